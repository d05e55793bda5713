/*
 * Builds the form that queries current accounts and routes its keys, toolbar words and double
 * clicks. The constructor creates the parameters, the results list and the panels, and fills the
 * combos before connecting their signals. Toolbar words go through command, which weighs them
 * against the query mode, the chosen type and the rows present. The mode is the text of Tcns_fij
 * and a running query shows as a disabled Parametros frame, so both controls hold state that the
 * methods depend on.
 */
#include "accounts/FrmCCTE.h"

#include "accounts/accountlist.h"
#include "accounts/cctemodes.h"
#include "accounts/duepanel.h"
#include "accounts/statepanel.h"
#include "admin/dispatch.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/entitylookup.h"
#include "documents/entityopener.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/panels.h"
#include "framework/queryframes.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "lookups/branchcombo.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;
using namespace ccte;

FrmCCTE::FrmCCTE() : Form(QStringLiteral("FrmCCTE"), QStringLiteral("CUENTAS CORRIENTES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    buildParameters();

    // The callback hands command the word of the action, so a button added here does nothing until
    // command handles its word.
    const Results results =
        Arma_res(QStringLiteral("Detalle de Comprobantes"),
                 {Act::Actualizar,      Act::Sep,      Act::Anotar,         Act::Calcular,     Act::Vencimiento,
                  Act::CambiarEstado,   Act::Sep,      Act::VerComprobante, Act::Ver,          Act::VerNotas,
                  Act::IngresoValor,    Act::Sep,      Act::Gestionar,      Act::Bibliografia, Act::Sep,
                  Act::VistaPreliminar, Act::Imprimir, Act::Guardar,        Act::Publicar,     Act::Enviar},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    // Has to be set before the panels are built, because DuePanel receives this pointer.
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Anal_lvw->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Anal_lvw->setProperty("ImageList", QVariantMap{{QStringLiteral("Notas"), actionIcon(QStringLiteral("Notas"))},
                                                   {QStringLiteral("Estado"), actionIcon(Act::CambiarEstado)}});
    // Lets eventFilter see the keys typed in the list before the list does, Enter among them.
    Anal_lvw->installEventFilter(this);
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] { Anal_dbl(); });

    buildInterest();
    buildValues();

    // The due-date panel and the notes panel over the list.
    dues_ = std::make_unique<DuePanel>(this, Datos(), Anal_lvw, 2, true);
    buildNotes();
    buildManagement();

    // The state panel, outside the list's frame, which it disables while open.
    states_ = std::make_unique<StatePanel>(this, Datos());

    // The default range runs from the first of the current month through today. The day is read
    // once, so the dates agree even around midnight.
    const QDate now = today();
    Fini_trb->setDate(QDate(now.year(), now.month(), 1));
    Ffin_trb->setDate(now);
    Fech_trb->setDate(now);
    Fapl_trb->setDate(now);
    Pari_trb_hist->setChecked(true);

    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"), QStringLiteral("<UNIFICADA>"));
    Sucu_llen(Sucu_cbx, inicio().Sucu_par);
    Llen_mae(Tent_cbx, QStringLiteral("TIPOENTI_PRIN"));
    // No entity type is chosen at the start. The signal is not connected yet, so Tent_clk does not
    // run for this change.
    Tent_cbx->setCurrentIndex(-1);
    // The access level is compared as text: "5" hides the branch frame and "7" shows it.
    Sucu_frm->setVisible(par().Acce_par >= QStringLiteral("6"));
    Pint_ent->setProperty("Tag", QStringLiteral("not ('')##nomb_ent##"));
    Pint_mer->setProperty("Tag", QStringLiteral("not (0)##nomb_mer##"));

    connect(Tipo_trb0, &QRadioButton::clicked, this, [this] { Tipo_clk(0); });
    connect(Tipo_trb1, &QRadioButton::clicked, this, [this] { Tipo_clk(1); });
    connect(Tipo_trb_mixt, &QRadioButton::clicked, this, [this] { Mixt_clk(); });
    connect(Tent_cbx, &QComboBox::currentIndexChanged, this, [this] { Tent_clk(); });
    connect(Mone_cbx, &QComboBox::currentIndexChanged, this, [this] { Mone_clk(); });
    connect(Enti_trb, &QLineEdit::editingFinished, this, [this] { Enti_lost(); });
    Sele_foc(Enti_trb);
    // The entity opens only when its name is filled in; a code without a name is ignored.
    connect(Enti_acc, &QToolButton::clicked, this, [this] {
        if (!Nomb_trb_enti->text().isEmpty())
            Enti_abr(Codi_cbx(Tent_cbx).text(), Enti_trb->text());
    });
    connect(Pint_ent, &QPushButton::clicked, this, [this] { Enti_pint(Pint_ent, Tent_cbx); });
    connect(Pint_mer, &QPushButton::clicked, this, [this] { Merc_pint(Pint_mer); });
    // Called by hand because the currency combo was filled before its signal was connected.
    Mone_clk();

    Tips_ctl({{Enti_acc, QStringLiteral("Ver Datos de la Entidad")},
              {Anal_lvw, QStringLiteral("Hoja de Resultados de la Consulta")}});
    const QList<QPair<QString, QString>> tips = {
        {Act::Anotar, QStringLiteral("Tomar Notas")},
        {Act::Calcular, QStringLiteral("Cálculo de Intereses")},
        {Act::Vencimiento, QStringLiteral("Cambiar Vencimiento y Observaciones")},
        {Act::CambiarEstado, QStringLiteral("Cambio de Estado")},
        {Act::VerNotas, QStringLiteral("Ver Anotaciones")},
        {Act::IngresoValor, QStringLiteral("Exhibir Valores")},
        {Act::Gestionar, QStringLiteral("Agregar Contacto")},
        {Act::Bibliografia, QStringLiteral("Ver Histórico de Contactos")}};
    // Actions are found by their word as object name, and a word the bar lacks is skipped.
    for (const auto& [word, tip] : tips)
        if (QAction* a = Anal_bar->findChild<QAction*>(word))
            a->setToolTip(tip);
    tabOrder_ = {Fini_trb,      Ffin_trb,      Enti_trb,  Nota_dat,      Gest_trb_hist, Gehi_acc_nok,
                 Gest_trb_actu, Fech_trb_prox, Avis_trb,  Gest_trb_info, Anal_lvw,      Inte_rate,
                 Fapl_trb,      Inte_tax,      Tipo_trb0, Tent_cbx,      Circ_cbx};
    Tabi_ord(tabOrder_);
    // The parameter frames of every mode side by side: the design width would hide the last ones.
    resize(twipsToPx(14400), twipsToPx(6390) + 120);
}

FrmCCTE::~FrmCCTE() = default;

QString FrmCCTE::mode() const { return Tcns_fij->text(); }

// The enabled state of Parametros is the only flag read here: anything that enables the frame
// during a query lets eventFilter start another.
bool FrmCCTE::running() const { return !Parametros->isEnabled(); }

void FrmCCTE::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // Qt sends a show event each time the form appears, so setUp has to bear repeated calls.
    setUp();
}

void FrmCCTE::showWord(const QString& word, bool on)
{
    if (QAction* a = Anal_bar->findChild<QAction*>(word))
        a->setVisible(on);
}

bool FrmCCTE::eventFilter(QObject* watched, QEvent* e)
{
    // A key that Tecl_act takes is consumed even while a query runs; only the new query is held
    // back.
    if (Tecl_act(this, watched, e)) {
        // A query under way is not started again from inside its own wait.
        if (!running())
            Cons_cte();
        return true;
    }
    // The event is not consumed here, so the field still gets its own focus handling.
    if (watched == Gest_trb_info && e->type() == QEvent::FocusOut)
        Info_lost();
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Esc is consumed only if a panel was open; otherwise it goes on to the base form.
        if (k->key() == Qt::Key_Escape && closePanel())
            return true;
        if (watched == Anal_lvw && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            Anal_dbl();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

// Esc closes the open panel, never the form under it.
bool FrmCCTE::closePanel()
{
    // The first open panel in this order is closed and the search stops, so two open panels take
    // two presses. Where a panel has its own cancel step, that step is called instead of a bare
    // hide; the state panel, for one, keeps the list's frame disabled while it is open.
    if (states_->isShown()) {
        states_->cancel();
        return true;
    }
    if (Inte_act->isVisible()) {
        Inte_act->hide();
        return true;
    }
    if (Nota_act->isVisible()) {
        Nota_nok();
        return true;
    }
    if (Gest_act->isVisible()) {
        Gest_nok();
        return true;
    }
    if (dues_->isShown()) {
        dues_->cancel();
        return true;
    }
    if (Valo_frm->isVisible()) {
        Valo_frm->hide();
        return true;
    }
    return false;
}

QTreeWidgetItem* FrmCCTE::selectedRow() const
{
    if (QTreeWidgetItem* item = Anal_lvw->currentItem())
        return item;
    // Falls back to the first row when none is current. The result is null only for an empty list,
    // which command rules out before it uses the row.
    return Anal_lvw->topLevelItemCount() ? Anal_lvw->topLevelItem(0) : nullptr;
}

QList<DueKey> FrmCCTE::selectedDues() const
{
    QList<DueKey> keys;
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        // toInt gives 0 for blank or non-numeric text, so rows without both numbers drop out.
        // Columns 0 and 2 reading 1520 and 2 give DueKey{1520, 2}; 1520 and a blank are skipped.
        if (item->isSelected() && item->text(0).toInt() > 0 && item->text(2).toInt() > 0)
            keys << DueKey{item->text(0).toInt(), item->text(2).toInt()};
    }
    return keys;
}

void FrmCCTE::command(const QString& word)
{
    const QString m = mode();
    // Handled before the test for an empty list, since a refresh must also work when there are no
    // rows yet.
    if (word == Act::Actualizar) {
        Cons_cte();
        return;
    }
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    // After the output words, every branch pairs its word with the mode or the Tipo_trb0 choice it
    // is valid for. A word that does not fit falls through the whole chain and nothing happens,
    // without a message.
    if (isOutput(word))
        output(word);
    else if (word == Act::Calcular && in(m, QStringLiteral("CNP,CNM,")))
        Inte_abr();
    else if ((word == Act::VerComprobante && in(m, DocumentModes)) || (word == Act::Ver && m == u"SLD"))
        Anal_dbl();
    else if (word == Act::CambiarEstado && in(m, DocumentModes))
        states_->open(selectedRow()->text(0));
    else if (word == Act::Vencimiento && Tipo_trb0->isChecked())
        dues_->open(selectedRow());
    else if (word == Act::Anotar && Tipo_trb0->isChecked() && !selectedRow()->text(0).isEmpty())
        Nota_abr(true);
    else if (word == Act::VerNotas && in(m, DocumentModes) && Tipo_trb0->isChecked())
        Nota_abr(false);
    else if (word == Act::IngresoValor && Tipo_trb0->isChecked())
        Valo_abr();
    else if ((word == Act::Gestionar || word == Act::Bibliografia) && in(m, QStringLiteral("GSC,GSP,")))
        Gest_abr(word == Act::Bibliografia);
}

} // namespace velmor
