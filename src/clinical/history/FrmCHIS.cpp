/*
 * Builds the history browser's window and keeps its six tabs in step through one shared ChisState.
 * Leaving the patient box runs Paci_lee, which resolves the patient and refills the two filter
 * combos; the change of a combo leads through Filt_clk to Filt_act. Filt_act copies the boxes into
 * state_ and then has each tab reload. The tabs hold a pointer to state_, so it must be written
 * before they are called. Output words travel the other way, from a tab through Chis_sal to the
 * export callback kept in the state.
 */
#include "clinical/history/FrmCHIS.h"

#include "clinical/attentions/logic/attentions.h"
#include "clinical/history/chisattentions.h"
#include "clinical/history/chisgeneral.h"
#include "clinical/history/chisimages.h"
#include "clinical/history/chismedication.h"
#include "clinical/history/chisstudies.h"
#include "clinical/history/historyexport.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/queryframes.h"
#include "framework/twips.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <utility>

namespace velmor {

// Sali_cns is asked first; the export runs only if it answers true and a callback has been set in
// the state.
void Chis_sal(const ChisState& state, const QString& word)
{
    if (Sali_cns(state.form, word) && state.exportHistory)
        state.exportHistory();
}

// Guard for commands that work on a list: with 0 rows it shows the message "HV" and returns false,
// so the caller stops; with 1 or more it stays silent.
bool Chis_fil(int rows)
{
    if (rows > 0)
        return true;
    Mens_box(QStringLiteral("HV"));
    return false;
}

namespace {

const QString All = QStringLiteral("<TODOS>");

// A frame of the filters' row; `row` gives it a row of controls of its own.
QGroupBox* rowFrame(QGroupBox* parent, const QString& name, const QString& caption, int stretch, bool row = false)
{
    QGroupBox* frame = Fram_new(parent, name, caption);
    if (row)
        new QHBoxLayout(frame);
    // The cast is unchecked, so the parent must already have a box layout. Parametros gets its
    // QHBoxLayout before the first call.
    static_cast<QBoxLayout*>(parent->layout())->addWidget(frame, stretch);
    return frame;
}

} // namespace

FrmCHIS::FrmCHIS() : Form(QStringLiteral("FrmCHIS"), QStringLiteral("CONSULTA DE HISTORIAS CLÍNICAS"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    state_.form = this;
    // The number is read when the export runs, not now, so it is the patient last loaded by
    // Filt_act rather than whatever is being typed in the box.
    state_.exportHistory = [this] { Hist_xls(state_.number); };

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    new QHBoxLayout(Parametros);
    addToBody(Parametros);
    QGroupBox* paci = rowFrame(Parametros, QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 3, true);
    Paci_trb = Ctrl_new<QLineEdit>(paci, QStringLiteral("Paci_trb"));
    Long_txt(Paci_trb, Long_col(QStringLiteral("PACIENTE_PRIN"), QStringLiteral("paci_pac")));
    Nomb_pac = Ctrl_new<QLineEdit>(paci, QStringLiteral("Nomb_pac"));
    Nomb_pac->setEnabled(false);
    // Hidden box that carries the patient's numeric key as text: Paci_lee writes it and Filt_act
    // turns it back into a number.
    Paci_rgx = Hide_box(paci, QStringLiteral("Paci_rgx"));
    Paci_acc = Ctrl_new<QPushButton>(paci, QStringLiteral("Paci_acc"));
    Paci_acc->setIcon(actionIcon(Act::Ver));
    Paci_acc->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    Paci_acc->setToolTip(QStringLiteral("Ver Datos del Paciente"));
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    Diag_cbx = addCombo(rowFrame(Parametros, QStringLiteral("Diag_frm"), QStringLiteral("Diagnóstico"), 2),
                        QStringLiteral("Diag_cbx"), QString());
    Epis_cbx = addCombo(rowFrame(Parametros, QStringLiteral("Epis_frm"), QStringLiteral("Episodio"), 2),
                        QStringLiteral("Epis_cbx"), QString());
    QGroupBox* prof = rowFrame(Parametros, QStringLiteral("Prof_frm"), QStringLiteral("Profesional"), 2, true);
    Prof_trb = Hide_box(prof, QStringLiteral("Prof_trb"));
    Nomb_prf = Ctrl_new<QLineEdit>(prof, QStringLiteral("Nomb_prf"));
    Nomb_prf->setEnabled(false);

    QGroupBox* datos = Datos();
    datos->setTitle(QString());
    datos->setEnabled(true);
    growFrame(datos);
    new QVBoxLayout(datos);
    Detalle = Ctrl_new<QTabWidget>(datos, QStringLiteral("Detalle"));
    const auto page = [this](int index, const QString& caption) {
        return Page_add(Detalle, QStringLiteral("Detalle(%1)").arg(index), caption);
    };
    const auto plug = [](QWidget* on, QWidget* section) {
        on->layout()->addWidget(section);
        return section;
    };
    QWidget* p0 = page(0, QStringLiteral("&General"));
    QWidget* p1 = page(1, QStringLiteral("&Libre"));
    QWidget* p2 = page(2, QStringLiteral("&Parámetros"));
    QWidget* p3 = page(3, QStringLiteral("&Imágenes"));
    QWidget* p4 = page(4, QStringLiteral("&Sol. de Estudios"));
    QWidget* p5 = page(5, QStringLiteral("&Medicación"));
    // Each section receives the address of state_, not a copy, so what Filt_act writes later
    // reaches them without another call. medication_ has to stay the last one assigned, because
    // eventFilter takes it as the sign that all six exist.
    plug(p0, general_ = new ChisGeneral(p0, &state_));
    plug(p1, libre_ = new ChisLibre(p1, &state_));
    plug(p2, parameters_ = new ChisParameters(p2, &state_));
    plug(p3, images_ = new ChisImages(p3, &state_));
    plug(p4, studies_ = new ChisStudies(p4, &state_));
    plug(p5, medication_ = new ChisMedication(p5, &state_));

    // The user's professional marks the events of the others in the summary.
    const UserProfessional own = Chis_prf(par().Urgt_par.toInt());
    Prof_trb->setText(own.code);
    Nomb_prf->setText(own.name);

    // Connected only after the tabs exist, since Filt_act uses all six section pointers without
    // testing them.
    connect(Diag_cbx, &QComboBox::currentIndexChanged, this, [this](int i) { Filt_clk(Diag_cbx, i); });
    connect(Epis_cbx, &QComboBox::currentIndexChanged, this, [this](int i) { Filt_clk(Epis_cbx, i); });
    // The name box is filled only for a patient that was found, so an empty one means there is
    // nobody to open.
    connect(Paci_acc, &QPushButton::clicked, this, [this] {
        if (!Nomb_pac->text().isEmpty())
            FrmPACI::Ver_pac(Paci_trb->text());
    });
    Paci_trb->installEventFilter(this);
    Detalle->tabBar()->installEventFilter(this);
    setEntry(Parametros, Paci_trb);

    // The names must match the object names set inside the sections, and the sections must already
    // be built: findChild returns null for a name it does not find.
    QList<QWidget*> order{Paci_trb, Detalle};
    for (const char* name :
         {"Libr_lvw", "Fras_trb", "Fras_acc(0)", "Fras_acc(1)", "Libr_trb", "Estu_trb", "Estu_lvw_Resu"})
        order << findChild<QWidget*>(QLatin1String(name));
    Tabi_ord(order);
    resize(twipsToPx(11700), twipsToPx(7800));
}

void FrmCHIS::frameActivation(bool active)
{
    // The opener's automatic action only marks the bar: the browser has no action to run. The
    // patient it was given is shown at once, as if the number had been typed and left.
    const QString tag = Comm_bar()->tag();
    // The tag has the form "AUTO(X)": mid(5) drops the five characters of "AUTO(", leaving "X)",
    // and chopped(1) drops the bracket, leaving "X". If Perm_aut refuses that word, the tag stays
    // as it is and the patient is not loaded here.
    bool first = active && tag.startsWith(QLatin1String("AUTO("));
    if (first && !Perm_aut(tag.mid(5).chopped(1)))
        first = false;
    // Done before the base call, so the base finds the bare word on the bar and not the "AUTO("
    // form.
    if (first)
        Comm_bar()->setTag(tag.mid(5).chopped(1));
    Form::frameActivation(active);
    if (first && !Paci_trb->text().isEmpty())
        Paci_lee();
    // exchange returns the old flag and sets it, so the focus is moved at the first activation
    // only; a deactivation stops at "active" and leaves the flag alone. The zero timer puts the
    // focus change off until control is back in the event loop, and it is dropped if the box is
    // destroyed first.
    if (active && !std::exchange(focused_, true)) {
        QTimer::singleShot(0, Paci_trb, [box = Paci_trb] { box->setFocus(Qt::OtherFocusReason); });
    }
}

void FrmCHIS::actionSet(const QString& action)
{
    // The base goes first, so that whatever it does to the data frame for the action, the tabs end
    // up enabled and can be browsed.
    Form::actionSet(action);
    Datos()->setEnabled(true);
}

// Resolves the typed patient, then lets the refill of the diagnoses raise the rebuild of the tabs;
// it never calls Filt_act itself.
void FrmCHIS::Paci_lee()
{
    Paci_trb->setText(Norm_txt(Paci_trb->text()));
    if (!Paci_trb->isEnabled())
        return;
    const QString name = Paci_fnc(Paci_trb, QStringLiteral("O"), true);
    Nomb_pac->setText(name);
    const int key = Paci_key(Paci_trb->text());
    // Stored before the combos are filled, because the rebuild raised by that fill reads the key
    // from this box.
    Paci_rgx->setText(QString::number(key));
    // Without a name the method ends before the combos are touched, so they raise no rebuild, and
    // the false flag makes the attention and prescription lists skip their own reloads.
    state_.shown = !name.isEmpty();
    if (name.isEmpty())
        return;
    // The episode of the previous patient is not read by the rebuild the diagnoses' fill raises.
    Epis_cbx->setEnabled(false);
    Epis_cbx->clear();
    // Diag_cbx is still enabled, so its fill passes Filt_clk and rebuilds the tabs while the
    // episode combo is empty. The fill of Epis_cbx is ignored because that combo is disabled,
    // which spares a second rebuild.
    Llen_cbx(Diag_cbx, Diag_sql(key), QString(), All);
    Llen_cbx(Epis_cbx, Epis_sql(key), QString(), All);
    // Enabled again only after its fill, so that from here on a choice made by the user does
    // rebuild the tabs.
    Epis_cbx->setEnabled(true);
}

void FrmCHIS::Filt_clk(QComboBox* combo, int index)
{
    // Qt reports index -1 when a combo is emptied; that and any change in a disabled combo are not
    // choices of a filter.
    if (index >= 0 && combo->isEnabled())
        Filt_act();
}

void FrmCHIS::Filt_act()
{
    // The whole state is refreshed before the first tab is called, so all six read the same
    // patient and filters.
    state_.number = Paci_trb->text();
    state_.key = Paci_rgx->text().toInt();
    state_.name = Nomb_pac->text();
    state_.shown = !state_.name.isEmpty();
    state_.professional = Prof_trb->text();
    // toInt gives 0 for a code that is not a number, so an entry without a numeric code becomes
    // filter 0.
    state_.filters = {Codi_cbx(Diag_cbx).text().toInt(), Codi_cbx(Epis_cbx).text().toInt()};
    general_->Arma_his();
    // The empty phrase drops any search made in this tab; the medication tab is reloaded the same
    // way.
    libre_->Aten_crg(QString());
    parameters_->Estr_crg();
    images_->Imgs_crg();
    studies_->Estu_crg();
    medication_->Rece_crg(QString());
}

bool FrmCHIS::keys(QKeyEvent* k)
{
    // Keys of the numeric pad carry a modifier of their own, which would make the exact
    // comparisons below fail.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (k->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
        // The attentions are reloaded; the common F5 follows.
        libre_->Aten_crg(QString());
        // Returning false leaves the key unconsumed, so eventFilter still hands it to the base.
        return false;
    }
    // The Ctrl shortcuts belong to the "General" tab, index 0. There Ctrl+G, for example, finds
    // Act::Guardar in the map and goes to Hist_bot; on another tab the key passes on untouched.
    if (mods != Qt::ControlModifier || Detalle->currentIndex() != 0)
        return false;
    static const QHash<int, QString> words{
        {Qt::Key_V, QString(Act::Ver)}, {Qt::Key_I, QString(Act::Imprimir)}, {Qt::Key_G, QString(Act::Guardar)}};
    const auto w = words.constFind(k->key());
    if (w == words.constEnd())
        return false;
    general_->Hist_bot(*w);
    return true;
}

bool FrmCHIS::eventFilter(QObject* watched, QEvent* e)
{
    if (!medication_) // still being built
        return Form::eventFilter(watched, e);
    if (watched == Paci_trb) {
        if (e->type() == QEvent::FocusIn)
            Sele_txt(Paci_trb);
        else if (e->type() == QEvent::FocusOut && leftByUser(e))
            Paci_lee();
    }
    if (watched == Detalle->tabBar() && e->type() == QEvent::FocusIn) {
        // The current tab's main control takes the keyboard.
        QWidget* into = Detalle->currentIndex() == 0   ? static_cast<QWidget*>(general_->grid())
                        : Detalle->currentIndex() == 2 ? static_cast<QWidget*>(parameters_->tree())
                                                       : nullptr;
        if (into && into->isEnabled() && into->isVisible())
            into->setFocus(Qt::OtherFocusReason);
    }
    if (e->type() == QEvent::KeyPress) {
        QWidget* f = QApplication::focusWidget();
        // Qt offers a key press that a widget ignores to its parents too. The shortcut is taken at
        // the widget with the focus, or at the form when the focus is nowhere or outside it, so
        // one press is not handled again on its way up.
        const bool here = watched == f || (watched == this && (!f || !isAncestorOf(f)));
        if (here && keys(static_cast<QKeyEvent*>(e)))
            return true;
    }
    return Form::eventFilter(watched, e);
}

} // namespace velmor
