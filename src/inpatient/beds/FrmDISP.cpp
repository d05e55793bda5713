/*
 * Generates the availability slots of beds over a range of days, or removes them, according to the
 * mode text found in Area_fij. Showing the form turns that text into mode_, which sets the title
 * and the visible action. On saving, Guar_frm checks the period and that a bed or group is chosen,
 * then goes on to the base class; Grab_frm passes the beds and both dates to Gene_pla or Remo_pla.
 * Both take the choice from chosenBeds, so the check and the write see the same beds.
 */
#include "inpatient/beds/FrmDISP.h"

#include "core/params.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/logic/beds.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Generate = QStringLiteral("HAB");
const QString Remove = QStringLiteral("DES");
// These codes must match the third value of the Tipo_trb options, since the choice is compared by
// code.
const QString Individual = QStringLiteral("I");
const QString Group = QStringLiteral("G");
// Nothing painted yet.
const QString NoneChosen = QStringLiteral("('')");

} // namespace

FrmDISP::FrmDISP() : Form(QStringLiteral("FrmDISP"), QStringLiteral("DISPONIBILIDAD DE PLAZAS"))
{
    Arma_bar({Act::Nuevo, Act::Sep, Act::Eliminar, Act::Sep, Act::Aceptar});
    QGroupBox* para = Fram_new(this, QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Area_fij = Row_add<QLabel>(para, QStringLiteral("Area_fij"), QString());
    para->hide();

    Grid grid(Datos());
    QGroupBox* peri = grid.frame(QStringLiteral("Peri_frm"), QStringLiteral("Período"), 0, 0, 1, 2);
    Fini_trb = addDate(peri, QStringLiteral("Fini_trb"), QStringLiteral("Desde :"));
    Ffin_trb = addDate(peri, QStringLiteral("Ffin_trb"), QStringLiteral("Hasta :"));
    Tipo_trb = grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Proceso"),
                                        {{"Tipo_trb(0)", "Individual", "I"}, {"Tipo_trb(1)", "Grupal", "G"}}),
                        1, 0);
    Plaz_frm = grid.frame(QStringLiteral("Plaz_frm"), QStringLiteral("Plaza"), {1, 1}, Lay::Stack);
    Plaz_cbx = Ctrl_new<QComboBox>(Plaz_frm, QStringLiteral("Plaz_cbx"));
    Pint_frm = grid.frame(QStringLiteral("Pint_frm"), QStringLiteral("Pintados"), 2, 1);
    Pint_pla = Row_add<QPushButton>(Pint_frm, QStringLiteral("Pint_pla"), QStringLiteral("Plazas"));
    Pint_pla->setProperty("Tag", NoneChosen);
    grid.stretch(1);
    setEntry(Datos(), Fini_trb);

    // The list is filled before it is counted: the one-bed case below depends on count().
    Llen_mae(Plaz_cbx, QStringLiteral("PLAZAS_PRIN"), {}, true);
    // With one bed the form always works on it.
    if (Plaz_cbx->count() == 1) {
        Plaz_cbx->setEnabled(false);
        Tipo_trb->hide();
        Plaz_frm->setEnabled(false);
    }
    Tipo_trb->onChange([this](const QString& code) {
        Plaz_frm->setVisible(code == Individual);
        Pint_frm->setVisible(code == Group);
    });
    connect(Pint_pla, &QPushButton::clicked, this, [this] {
        Pint_lst(Pint_pla, QStringLiteral("select plaz_pla as col1, nomb_pla as col2 from [PLAZAS_PRIN]"),
                 QStringLiteral("plaz_pla"), QStringLiteral("nomb_pla"),
                 QStringLiteral("<Código|<Plaza") + QString(47, QLatin1Char(' ')));
    });
    Peri_ord(Fini_trb, Ffin_trb);
    QList<QWidget*> order{Fini_trb, Ffin_trb};
    for (QRadioButton* option : Tipo_trb->buttons())
        order << option;
    Tabi_ord(order << Pint_pla << Plaz_cbx);
    resize(520, 300);
}

void FrmDISP::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // The constructor is too early for this: it creates Area_fij with empty text. Later showings
    // with the same text change nothing.
    Area_fij_Change();
}

void FrmDISP::Area_fij_Change()
{
    const QString m = Area_fij->text();
    // mode_ starts empty, so a label without text also ends here, with both actions left on the
    // bar.
    if (m == mode_)
        return;
    mode_ = m;
    QString caption = QStringLiteral("DISPONIBILIDAD DE PLAZAS");
    // HAB shows Nuevo and hides Eliminar, DES the reverse. Any other text leaves the two as they
    // are, under the general title.
    if (m == Generate || m == Remove) {
        caption = m == Generate ? QStringLiteral("HABILITACIÓN DE DISPONIBILIDAD DE PLAZAS")
                                : QStringLiteral("DESHABILITACIÓN DE DISPONIBILIDAD DE PLAZAS");
        Comm_bar()->action(m == Generate ? Act::Eliminar : Act::Nuevo)->setVisible(false);
        Comm_bar()->action(m == Generate ? Act::Nuevo : Act::Eliminar)->setVisible(true);
    }
    setWindowTitle(caption + QStringLiteral(" (") + par().Base_par + QLatin1Char(')'));
}

QStringList FrmDISP::confirmedActions() const { return {Act::Nuevo, Act::Eliminar}; }

void FrmDISP::actionSet(const QString&)
{
    const QDate today = seams().now().date();
    Fini_trb->setDate(today);
    // addMonths keeps to the length of the target month: from 31 January the period ends on the
    // last day of February.
    Ffin_trb->setDate(today.addMonths(1));
    Tipo_trb->setCode(Individual);
    // The same state the onChange handler gives for code I, set here directly.
    Plaz_frm->setVisible(true);
    Pint_frm->setVisible(false);
    Colr_fnd(Pint_pla, normalColor());
    Colr_fnd(Plaz_cbx, normalColor());
    // The combo is disabled when there is one bed, so the user could not pick it.
    if (Plaz_cbx->count() == 1)
        Plaz_cbx->setCurrentIndex(0);
    Fini_trb->setFocus(Qt::OtherFocusReason);
}

BedChoice FrmDISP::chosenBeds() const
{
    BedChoice beds;
    // A group is described by the button's Tag, an individual run by the number of the bed in the
    // combo; the other member keeps its default. Text that is no number gives bed 0.
    if (Tipo_trb->code() == Group)
        beds.selection = Pint_pla->property("Tag").toString();
    else if (Tipo_trb->code() == Individual || Plaz_cbx->count() == 1)
        beds.bed = Codi_cbx(Plaz_cbx).text().toInt();
    return beds;
}

QString FrmDISP::Deta_trb(const QString&) const
{
    return Fini_trb->date().toString(DateShape) + QStringLiteral(" - ") + Ffin_trb->date().toString(DateShape);
}

bool FrmDISP::Guar_frm(const QString& action)
{
    if (!Peri_val(this))
        return false;
    // The control the beds are chosen with is painted when none is: the group's button or the combo.
    const bool chosen = !chosenBeds().empty();
    // The cast gives the conditional operator one type, QWidget*; a button pointer and a combo
    // pointer have none in common.
    Colr_fnd(Tipo_trb->code() == Group ? static_cast<QWidget*>(Pint_pla) : Plaz_cbx,
             chosen ? normalColor() : ErrorColor);
    if (!chosen) {
        Falt_inf();
        return false;
    }
    return Form::Guar_frm(action);
}

bool FrmDISP::Grab_frm(const QString& action)
{
    const BedChoice beds = chosenBeds();
    // The old free slots go in the same transaction as the new ones: a generation that fails
    // leaves the period as it was.
    if (mode_ == Generate && action == Act::Nuevo) {
        Acti_vnt(QStringLiteral("A"), QStringLiteral("Generando Disponibilidad"));
        return Gene_pla(beds, Fini_trb->date(), Ffin_trb->date());
    }
    // Any mode other than HAB comes here with Eliminar. A mode and action that fit neither branch
    // change no slots and still return true.
    if (mode_ != Generate && action == Act::Eliminar) {
        Acti_vnt(QStringLiteral("A"), QStringLiteral("Eliminando Disponibilidad"));
        return Remo_pla(beds, Fini_trb->date(), Ffin_trb->date());
    }
    return true;
}

} // namespace velmor
