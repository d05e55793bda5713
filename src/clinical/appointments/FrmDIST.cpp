/*
 * Creates or removes appointment slots over a range of days, for one professional or a picked
 * group. Area_fij_Change fixes the direction once and hides the opposite button; starting the
 * remaining action enables the fields through actionSet, and Aceptar leads to Dist_cnf. That
 * method checks the period, turns the choice into a condition with professionals() and hands both
 * to Disp_per inside one exclusive save. Events are processed during the run, so running_ is what
 * keeps further toolbar commands out.
 */
#include "clinical/appointments/FrmDIST.h"

#include "clinical/appointments/logic/availability.h"
#include "core/params.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace velmor {

namespace {

// The two mode words accepted from Area_fij; other texts leave the form without a mode.
const QString HAB = QStringLiteral("HAB");
const QString DES = QStringLiteral("DES");
// Codes of the options in Tipo_frm. They decide which chooser is visible, which one
// professionals() reads and which one is painted on an error.
const QString Individual = QStringLiteral("I");
const QString Grupal = QStringLiteral("G");
// The picking button's Tag at design time: every professional.
const QString Everyone = QStringLiteral("not ('')##nomb_prf##");
const QString Active = QStringLiteral("turn_prf = 1");

} // namespace

FrmDIST::FrmDIST() : Form(QStringLiteral("FrmDIST"), QStringLiteral("DISPONIBILIDAD DE TURNOS"))
{
    Arma_bar({Act::Nuevo, Act::Sep, Act::Eliminar, Act::Sep, Act::Aceptar});
    // "Aceptar" runs the period, not a save of a record.
    disconnect(Comm_bar(), &CommandBar::chosen, this, &Form::choose);
    // The base handler is replaced, not added to: command() keeps Aceptar for itself and passes
    // the other words on to choose(). With both connected, one click would be handled twice.
    connect(Comm_bar(), &CommandBar::chosen, this, &FrmDIST::command);

    Para_frm = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Area_fij = Row_add<QLabel>(Para_frm, QStringLiteral("Area_fij"), QString());
    // The frame is only a carrier for Area_fij, through which the mode arrives, so it is never
    // shown.
    Para_frm->hide();
    addToBody(Para_frm);

    Grid period(Inicial_frm());
    Peri_frm = period.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0);
    Fini_trb = addDate(Peri_frm, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(Peri_frm, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    period.stretch(1);

    Grid data(Datos());
    Tipo_frm = data.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Proceso"),
                                        {{QStringLiteral("Tipo_trb(0)"), QStringLiteral("Individual"), Individual},
                                         {QStringLiteral("Tipo_trb(1)"), QStringLiteral("Grupal"), Grupal}}),
                        0, 0);
    Prof_frm = data.frame(QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 0, 1);
    Prof_cbx = addCombo(Prof_frm, QStringLiteral("Prof_cbx"), QString());
    Pint_frm = data.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 0, 2);
    Pint_prf = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_prf"), QStringLiteral("Profesionales"));
    Pint_prf->setProperty("Tag", Everyone);
    data.stretch(1);
    // Matches the individual type that actionSet selects; Tipo_trb_Click swaps the two frames
    // afterwards.
    Pint_frm->hide();

    setEntry(Inicial_frm(), Fini_trb);
    Tabi_ord({Fini_trb, Ffin_trb, Tipo_frm->button(Individual), Tipo_frm->button(Grupal), Pint_prf, Prof_cbx});
    Tipo_frm->onChange([this](const QString& code) { Tipo_trb_Click(code); });
    Peri_ord(Fini_trb, Ffin_trb);
    connect(Pint_prf, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_prf, QStringLiteral("select prof_prf as col1, nomb_prf as col2 from [PROFESIO_PRIN]"),
                 QStringLiteral("prof_prf"), QStringLiteral("nomb_prf"),
                 QStringLiteral("<Código|<Apellido y Nombres") + QString(34, QLatin1Char(' ')));
    });
    setMasterLookup(Prof_cbx, QStringLiteral("VC"), QStringLiteral("PROF"));

    // The combo lists only professionals with turn_prf = 1, and the count tested next depends on
    // that condition.
    Llen_mae(Prof_cbx, QStringLiteral("PROFESIO_PRIN"), {}, false, Active);
    // With one professional taking appointments the form works on him alone.
    if (Prof_cbx->count() == 1) {
        Prof_cbx->setEnabled(false);
        Tipo_frm->hide();
        Prof_frm->setEnabled(false);
    }
    // Nobody is chosen until an action starts. A sole professional is selected by actionSet, since
    // his disabled combo cannot be used by hand.
    Prof_cbx->setCurrentIndex(-1);
    // Stays disabled until actionSet receives Nuevo or Eliminar.
    Datos()->setEnabled(false);
    resize(twipsToPx(6600), twipsToPx(3600));
}

void FrmDIST::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    Area_fij_Change();
}

void FrmDIST::Area_fij_Change()
{
    const QString m = Area_fij->text();
    // The first valid mode stays for the life of the form; an invalid text changes nothing, so a
    // later show can try again.
    if (!mode_.isEmpty() || (m != HAB && m != DES))
        return;
    mode_ = m;
    const bool generate = m == HAB;
    // Hiding the other button keeps the action in step with mode_: HAB leaves Nuevo, DES leaves
    // Eliminar. Dist_cnf relies on it, as it takes the direction from mode_ and the action's name
    // from the toolbar.
    Comm_bar()->action(generate ? QString(Act::Eliminar) : QString(Act::Nuevo))->setVisible(false);
    setWindowTitle((generate ? QStringLiteral("HABILITACIÓN DE DISPONIBILIDAD DE TURNOS")
                             : QStringLiteral("DESHABILITACIÓN DE DISPONIBILIDAD DE TURNOS"))
                   + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
}

void FrmDIST::command(const QString& word)
{
    // Clicks delivered while Disp_per processes events are dropped here, so a run cannot be
    // started or cancelled from inside another.
    if (running_)
        return;
    if (word == Act::Aceptar)
        Dist_cnf(action());
    else
        choose(word);
}

void FrmDIST::actionSet(const QString& action)
{
    // Other actions leave the fields as they are.
    if (action != Act::Nuevo && action != Act::Eliminar)
        return;
    Datos()->setEnabled(true);
    const QDate today = seams().now().date();
    Fini_trb->setDate(today);
    // The end day is cut to the length of its month: a start on 30 November gives the last day of
    // February.
    Ffin_trb->setDate(today.addMonths(3));
    Fini_trb->setFocus(Qt::OtherFocusReason);
    Tipo_frm->setCode(Individual);
    // Removes the error colour a failed attempt may have left on either chooser.
    Colr_fnd(Pint_prf, normalColor());
    Colr_fnd(Prof_cbx, normalColor());
    if (Prof_cbx->count() == 1)
        Prof_cbx->setCurrentIndex(0);
}

void FrmDIST::Tipo_trb_Click(const QString& code)
{
    Prof_frm->setVisible(code == Individual);
    Pint_frm->setVisible(code == Grupal);
}

// Only the chooser of the current type is read, so a selection left in the hidden one has no
// effect. An empty result is the sign of an invalid choice and must not be used as a condition,
// since it would name no restriction.
QString FrmDIST::professionals() const
{
    if (Tipo_frm->code() == Individual && Prof_cbx->currentIndex() >= 0 && !Codi_cbx(Prof_cbx).isEmpty())
        return Prof_cod(Codi_cbx(Prof_cbx).text());
    const QString picked = Pint_prf->property("Tag").toString();
    if (Tipo_frm->code() == Grupal && Vali_sel(picked))
        return Prof_sel(picked);
    return {};
}

void FrmDIST::Dist_cnf(const QString& action)
{
    // Nothing has been touched yet at this point. An action other than the two known ones also
    // ends here, before the professionals are looked at.
    if (Foco_cnf(this, action) || (action != Act::Nuevo && action != Act::Eliminar) || !Peri_val(this))
        return;
    const QString chosen = professionals();
    // The control the professionals are chosen with is painted when none is: the combo or the
    // group's button.
    Colr_fnd(Tipo_frm->code() == Grupal ? static_cast<QWidget*>(Pint_prf) : Prof_cbx,
             chosen.isEmpty() ? ErrorColor : normalColor());
    if (chosen.isEmpty()) {
        Falt_inf();
        return;
    }
    const bool generate = mode_ == HAB;
    const QDate first = Fini_trb->date();
    const QDate last = Ffin_trb->date();
    // Set before the save and cleared right after it, ahead of the messages and Fina_abm, so that
    // the form is no longer busy when they run.
    running_ = true;
    // The removal of the old free slots and the new ones are one transaction inside the lock:
    // a run that fails leaves the agendas as they were.
    const SaveResult result = Grab_exc(this, process().toUpper(), [&] {
        Agre_trb(this, action, first.toString(DateShape) + QStringLiteral(" - ") + last.toString(DateShape));
        Relo_cur(true);
        Acti_vnt(QStringLiteral("I"),
                 generate ? QStringLiteral("Generando Disponibilidad") : QStringLiteral("Eliminando Disponibilidad"));
        // The callback keeps the window responsive during a long period. The result is what the
        // lambda returns to Grab_exc; the activity notice and the cursor are restored first,
        // whether it succeeded or not.
        const bool ok = Disp_per(generate, first, last, chosen, [] { ui().processEvents(); });
        Acti_vnt(QStringLiteral("F"), QString());
        Relo_cur(false);
        return ok;
    });
    running_ = false;
    // A refused save ends without a message from this method; other failures are reported below.
    // In both cases the period and the choice stay on screen for another try.
    if (result == SaveResult::Refused)
        return;
    if (result != SaveResult::Committed) {
        Mens_fal();
        return;
    }
    Fina_abm(this);
}

} // namespace velmor
