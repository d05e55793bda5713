/*
 * Runs the reception desk for one day's appointments: it lists them, opens a panel to confirm or
 * cancel a patient's arrival, and stores the result. Turn_lst fills the list and keeps its day in
 * listed_. Asis_cnf and Asis_cnc test that day and the recorded user before Asis_pnl loads the
 * selected row into the panel. Atur_acc_Click then checks the panel, records or undoes the
 * arrival, closes the panel and refills the list. While the panel is open or the list is filling,
 * Parametros stays disabled, and running() reads that state. After a stored arrival, a voucher,
 * notices and a ticket may follow.
 */
#include "clinical/appointments/FrmATUR.h"

#include "admin/dispatch.h"
#include "clinical/appointments/logic/attendance.h"
#include "clinical/patients/FrmPACI.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/formwait.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/messages.h"
#include "framework/panels.h"
#include "framework/required.h"
#include "framework/seams.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "masters/chargelookup.h"
#include "masters/chargesframe.h"
#include "masters/chargesgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The cells are read by position elsewhere, so these captions, the values added in Turn_lst and
// the indexes in Asis_pnl must change together. Columns 0 and 5 have no caption: they carry the
// appointment key and the professional's code.
const QString ListColumns = QStringLiteral(
    "|<Hora     |^Est|<C.U.I.C. |<Paciente                                         ||<Profesional                 "
    "|<Observaciones               |<Asist.|<Usuario As.|<Atenc.|<Usuario At.");
const QString GridColumns = QStringLiteral(
    "|<Cargo        |<Detalle                                                       |>Cant.|Obra|Plan|Prof||");
// The two panel modes. Asis_pnl keeps the mode in the panel's "Tag" property, and Atur_acc_Click
// reads it back to choose between storing and undoing.
const QString Arrive = QStringLiteral("+");
const QString Undo = QStringLiteral("-");

// Holds the one voucher callback shared by the whole program. Being a local static, it is built on
// first use, so it can be set from another unit's start-up code. The reference lets setFundVoucher
// replace it in place.
FundVoucher& fundVoucher()
{
    static FundVoucher print;
    return print;
}
constexpr int Red = 255;

QString amountText(const Decimal& d) { return formatNumber(d, QStringLiteral("#####0.00")); }

} // namespace

// A later call replaces the earlier callback. An empty one is allowed: Atur_acc_Click tests it
// before calling and shows a notice instead.
void setFundVoucher(FundVoucher print) { fundVoucher() = std::move(print); }

FrmATUR::FrmATUR() : Form(QStringLiteral("FrmATUR"), QStringLiteral("ASISTENCIA DE PACIENTES"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});

    Parametros = Fram_new(this, QStringLiteral("Parametros"), QString());
    Parametros->setFlat(true);
    auto* row = new QHBoxLayout(Parametros);
    Esta_frm = new OptionGroup(Parametros, QStringLiteral("Esta_frm"), QStringLiteral("Estado"),
                               {{QStringLiteral("Esta_trb(1)"), QStringLiteral("&Todos"), QStringLiteral("1")},
                                {QStringLiteral("Esta_trb(0)"), QStringLiteral("&Ausentes"), QStringLiteral("0")}});
    row->addWidget(Esta_frm);
    QGroupBox* fecha = Fram_new(Parametros, QStringLiteral("Fech_frm"), QStringLiteral("Fecha"));
    row->addWidget(fecha);
    Fech_trb = addDate(fecha, QStringLiteral("Fech_trb"), QString());
    row->addStretch(1);
    addToBody(Parametros);

    // The bar's buttons arrive in command() as words, so a new button needs a branch there as
    // well.
    const Results results =
        Arma_res(QStringLiteral("Detalle de Pacientes"), {Act::Actualizar, Act::Sep, Act::Autorizar, Act::Prohibir},
                 [this](const QString& word) { command(word); });
    Anal_bar = results.bar;
    Anal_lvw = results.list;
    Anal_lvw->setRootIsDecorated(false);
    Cols_lvw(Anal_lvw, ListColumns);
    Tips_ctl({{Anal_bar->findChild<QWidget*>(QStringLiteral("Autorizar")), QStringLiteral("Confirmar")},
              {Anal_bar->findChild<QWidget*>(QStringLiteral("Prohibir")), QStringLiteral("Cancelar")}});
    // The arrival time in column 8 decides the direction: empty confirms, filled cancels. That
    // cell may be out of date by now, so both methods read the arrival's user again before opening
    // the panel.
    connect(Anal_lvw, &QTreeWidget::itemDoubleClicked, this, [this] {
        QTreeWidgetItem* item = selected();
        if (!item)
            Mens_box(QStringLiteral("HV"));
        else if (item->text(8).isEmpty())
            Asis_cnf();
        else
            Asis_cnc();
    });
    // The filter sees the keys before the list does, which is what lets eventFilter turn Enter,
    // Insert, Delete, + and - into actions.
    Anal_lvw->installEventFilter(this);

    // The panel.
    Atur_frm = Fram_new(this, QStringLiteral("Atur_frm"), QStringLiteral("Asistencia"));
    Grid panel(Atur_frm);
    // The captions take the panel's colours (labels_).
    const QList<QPair<QString, QString>> captions{{QStringLiteral("Fech_lbl"), QStringLiteral("Fecha / Hora :")},
                                                  {QStringLiteral("Prof_lbl"), QStringLiteral("Profesional :")},
                                                  {QStringLiteral("Paci_lbl"), QStringLiteral("Paciente :")},
                                                  {QStringLiteral("Obra_lbl"), QStringLiteral("Cob. Médica :")}};
    for (int r = 0; r < captions.size(); ++r) {
        auto* l = panel.add<QLabel>(captions[r].first, captions[r].second, r, 0);
        l->setAutoFillBackground(true);
        labels_ << l;
    }
    Ftua_trb = Show_box(panel.add<QLineEdit>(QStringLiteral("Ftua_trb"), 0, 1));
    Hora_trb = Show_box(panel.add<QLineEdit>(QStringLiteral("Hora_trb"), 0, 2));
    // Carries the appointment key from the chosen row to the confirm button, so saving does not
    // depend on what the list has selected by then.
    Clav_trb = Hide_box(Atur_frm, QStringLiteral("Clav_trb"));
    Prof_trb = Show_box(panel.add<QLineEdit>(QStringLiteral("Prof_trb"), 1, 1));
    Nomb_prf = Show_box(panel.add<QLineEdit>(QStringLiteral("Nomb_prf"), 1, 2));
    Paci_trb = Show_box(panel.add<QLineEdit>(QStringLiteral("Paci_trb"), 2, 1));
    Nomb_pac = Show_box(panel.add<QLineEdit>(QStringLiteral("Nomb_pac"), 2, 2));
    Obra_cbx = panel.add<QComboBox>(QStringLiteral("Obra_cbx"), 3, 1);
    Plan_cbx = panel.add<QComboBox>(QStringLiteral("Plan_cbx"), 3, 2);
    Impu_trb = Hide_box(Atur_frm, QStringLiteral("Impu_trb"));

    // Both combos must exist before this call, since the frame receives their pointers. The
    // professional is passed as a function because its box is still empty here and is filled each
    // time the panel opens.
    charges_ = new ChargesFrame(
        Atur_frm, Obra_cbx, Plan_cbx, [this] { return Prof_trb->text(); }, GridColumns);
    charges_->Cose_cal = [this] { Cose_cal(); };
    charges_->onCharge = [this](int row) { Requ_lee(row); };
    Carg_hoj = charges_->grid();
    panel.put(charges_->tabs(), 4, 0, 1, 4);
    panel.put(Carg_hoj, 5, 0, 1, 4);

    Requ_acc = panel.add<QPushButton>(QStringLiteral("Requ_acc"), QStringLiteral(">"), 4, 4);
    Requ_frm = panel.frame(QStringLiteral("Requ_frm"), QStringLiteral("Requisitos y Condiciones Particulares"), {5, 4},
                           Lay::Stack);
    Requ_trb_gene = Ctrl_new<QTextEdit>(Requ_frm, QStringLiteral("Requ_trb_gene"));
    Requ_trb_part = Ctrl_new<QTextEdit>(Requ_frm, QStringLiteral("Requ_trb_part"));
    for (QTextEdit* t : {Requ_trb_gene, Requ_trb_part})
        t->setReadOnly(true);
    // Visibility also works as a switch: Requ_lee runs no queries while this frame is hidden.
    Requ_frm->hide();

    Impo_frm = panel.frame(QStringLiteral("Impo_frm"), QStringLiteral("Coseguro"), 6, 0, 1, 2);
    Impo_trb = Row_add<QLineEdit>(Impo_frm, QStringLiteral("Impo_trb"), QString());
    Impo_trb->setAlignment(Qt::AlignRight);
    Fpag_frm = panel.frame(QStringLiteral("Fpag_frm"), QStringLiteral("Forma de Pago"), {6, 2, 1, 2}, Lay::Row);
    Fpag_cbx = Ctrl_new<QComboBox>(Fpag_frm, QStringLiteral("Fpag_cbx"));
    Avis_trb = panel.add<QCheckBox>(QStringLiteral("Avis_trb"), QStringLiteral("Enviar Aviso"), 7, 0);
    Impr_trb_turn = panel.add<QCheckBox>(QStringLiteral("Impr_trb_turn"), QStringLiteral("Emitir Ticket"), 7, 1);
    // Set once. Asis_pnl shows or hides the box but leaves its tick alone, so the user's last
    // choice carries over to the next arrival.
    Impr_trb_turn->setChecked(true);
    Atur_acc0 = panel.add<QPushButton>(QStringLiteral("Atur_acc(0)"), QStringLiteral(" V"), 7, 2);
    Atur_acc1 = panel.add<QPushButton>(QStringLiteral("Atur_acc(1)"), QStringLiteral("X"), 7, 3);
    Tips_ctl({{Requ_acc, QStringLiteral("Exhibir Requisitos")},
              {Atur_acc0, QStringLiteral("Confirmar")},
              {Atur_acc1, QStringLiteral("Cerrar")}});
    addToBody(Atur_frm);
    Atur_frm->hide();

    connect(Atur_acc0, &QPushButton::clicked, this, [this] { Atur_acc_Click(0); });
    connect(Atur_acc1, &QPushButton::clicked, this, [this] { Atur_acc_Click(1); });
    connect(Requ_acc, &QPushButton::clicked, this, [this] { Requ_acc_Click(); });
    // Qt emits activated for a user's choice and not for a change made in code. Asis_pnl can
    // therefore load the stored coverage and plan without setting off these handlers, which would
    // clear the plan and replace the imputation.
    connect(Obra_cbx, &QComboBox::activated, this, [this] { Obra_cbx_Click(); });
    connect(Plan_cbx, &QComboBox::activated, this, [this] { Plan_cbx_Click(); });
    Esta_frm->onChange([this](const QString&) { Turn_lst(); });
    Impo_trb->installEventFilter(this);

    Tabi_ord({Anal_lvw, Carg_hoj, Atur_acc0, Fpag_cbx, Impo_trb, Obra_cbx, Plan_cbx, Fech_trb});
    // Takes the same clock that Asis_cnf and Asis_cnc compare with, so the day proposed at opening
    // is one they accept.
    Fech_trb->setDate(seams().now().date());
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
    Obra_cbx->setCurrentIndex(-1);
    Llen_mae(Fpag_cbx, QStringLiteral("FORMPAGO_PRIN"));
    Sele_cbx(Fpag_cbx, QStringLiteral("E"));
    resize(twipsToPx(11400), twipsToPx(7200));
}

// True during a list fill and also while the panel is open, because both disable Parametros. Code
// that disables it for another reason would block F5 too.
bool FrmATUR::running() const { return !Parametros->isEnabled(); }

void FrmATUR::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    // The option is set only if none is chosen yet, so hiding the form and showing it again keeps
    // the user's filter.
    if (Esta_frm->code().isEmpty())
        Esta_frm->setCode(QStringLiteral("0"));
}

bool FrmATUR::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Impo_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Impo_trb);
    // Leaving the box rewrites a valid amount in the common format. When Valr_col gives no value
    // the text stays as typed, and the confirm button runs the same check again before saving.
    if (watched == Impo_trb && e->type() == QEvent::FocusOut) {
        LineField box(Impo_trb);
        if (const std::optional<Decimal> value =
                Valr_col(box, QStringLiteral("Coseguro"), QStringLiteral("TURNOS_LIQU"), QStringLiteral("impo_tuq")))
            Impo_trb->setText(amountText(*value));
    }
    if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // F5 is ignored while running(), since a refill would delete the rows under an open panel
        // and enable the filters again at its end.
        if (k->key() == Qt::Key_F5 && !(k->modifiers() & Qt::ShiftModifier) && !running()
            && (watched == this || watched == Anal_lvw)) {
            Turn_lst();
            return true;
        }
        // With an empty list these keys fall through to the base class instead of acting on no
        // row.
        if (watched == Anal_lvw && Anal_lvw->topLevelItemCount() > 0) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Sending the list's own signal makes Enter follow the double-click path, so the
                // choice between confirming and cancelling stays in one place.
                emit Anal_lvw->itemDoubleClicked(selected(), 0);
                return true;
            }
            // Insert is known by its key code, while + is compared as text, so it works from the
            // main keyboard or the keypad whatever the layout.
            if (k->key() == Qt::Key_Insert || k->text() == QLatin1String("+")) {
                Asis_cnf();
                return true;
            }
            if (k->key() == Qt::Key_Delete || k->text() == QLatin1String("-")) {
                Asis_cnc();
                return true;
            }
        }
    }
    return Form::eventFilter(watched, e);
}

// Falls back to the first row when none is current, so Enter right after a fill acts on the top
// appointment. The result is null only for an empty list, and the pointer is valid only until
// Turn_lst clears the rows.
QTreeWidgetItem* FrmATUR::selected() const
{
    if (Anal_lvw->topLevelItemCount() == 0)
        return nullptr;
    return Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
}

void FrmATUR::command(const QString& word)
{
    if (word == Act::Actualizar) {
        Turn_lst();
        return;
    }
    // Refreshing is handled above this test because it is the one command that makes sense on an
    // empty list.
    if (Anal_lvw->topLevelItemCount() == 0) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Autorizar)
        Asis_cnf();
    else if (word == Act::Prohibir)
        Asis_cnc();
}

// Rebuilds the list from the database. The filters and the bar are locked first and released last,
// and the two Acti_vnt calls must stay paired around the work.
void FrmATUR::Turn_lst()
{
    Parametros->setEnabled(false);
    lockBar(Anal_bar, true);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RIS"));
    // The day is fixed here, and later checks and the stored arrival use it. If the user then
    // changes the date box without refilling, the rows still count as belonging to the day they
    // were read for.
    listed_ = Fech_trb->date();
    Anal_lvw->clear();
    // Option "0" asks the query for the narrower list; any other code passes false.
    for (Recordset rs = Abre_rst(Turn_lst_sql(listed_, Esta_frm->code() == QLatin1String("0"))); !rs.eof();
         rs.moveNext()) {
        // A null time becomes an empty cell, not a formatted blank date. The double-click handler
        // relies on that emptiness to know that the patient has not arrived.
        const QVariant arrived = rs.field(QStringLiteral("fech_tur_asis"));
        const QVariant started = rs.field(QStringLiteral("fech_tur_aten"));
        QTreeWidgetItem* item =
            Agre_lvw(Anal_lvw, {rs.text(QStringLiteral("turn_rgt")), rs.text(QStringLiteral("hora_tur")),
                                rs.text(QStringLiteral("esta_tur")), rs.text(QStringLiteral("paci_pac")),
                                rs.text(QStringLiteral("nomb_pac")), rs.text(QStringLiteral("prof_prf")),
                                rs.text(QStringLiteral("nomb_prf")), rs.text(QStringLiteral("obse_tur")),
                                arrived.isNull() ? QString() : arrived.toDateTime().toString(QStringLiteral("HH:mm")),
                                rs.text(QStringLiteral("usua_tur_asis")),
                                started.isNull() ? QString() : started.toDateTime().toString(QStringLiteral("HH:mm")),
                                rs.text(QStringLiteral("usua_tur_aten"))});
        Icrp_lvw(item, arrived.isNull() ? QStringLiteral("Blanco") : QStringLiteral("Usuario"));
    }
    Acti_vnt(QStringLiteral("F"), QString());
    lockBar(Anal_bar, false);
    Parametros->setEnabled(true);
}

// The day checked is the one the list shows: a date changed without refilling does not count.
void FrmATUR::Asis_cnf()
{
    QTreeWidgetItem* item = selected();
    if (!item)
        return;
    if (listed_ != seams().now().date()) {
        Mens_box(QStringLiteral("Fecha Distinta a la Actual !!"), MB::Exclamation);
        return;
    }
    // Asks the database and not the row, because another desk may have recorded the arrival since
    // the list was filled. An empty user means that nobody has, and only then does the panel open.
    if (arrivalUser(item->text(0).toInt()).isEmpty()) {
        Asis_pnl(Arrive);
        return;
    }
    // The refill comes before the message, so the list behind it already shows the arrival. It
    // also deletes the row that item points to, so item must not be used after this line.
    Turn_lst();
    Mens_box(QStringLiteral("Asistencia ya Informada !!"), MB::Exclamation);
}

void FrmATUR::Asis_cnc()
{
    QTreeWidgetItem* item = selected();
    if (!item)
        return;
    if (listed_ != seams().now().date()) {
        Mens_box(QStringLiteral("Fecha Distinta de la Actual !!"), MB::Exclamation);
        return;
    }
    // Only the user who recorded the arrival gets the panel. Asis_anu can still answer OtherUser
    // on confirming, and Atur_acc_Click handles that answer.
    if (arrivalUser(item->text(0).toInt()) == par().Usua_par)
        Asis_pnl(Undo);
    else
        Mens_box(QStringLiteral("Asistencia Dada por Otro Usuario !!"), MB::Exclamation);
}

// Prepares the single panel for either mode and fills it from the selected row and the stored
// visit. Callers must already have checked that a row exists, because item is used without a test.
void FrmATUR::Asis_pnl(const QString& mode)
{
    const QTreeWidgetItem* item = selected();
    const bool arrive = mode == Arrive;
    Atur_frm->setTitle((arrive ? QStringLiteral("CONFIRMACIÓN") : QStringLiteral("CANCELACIÓN"))
                       + QStringLiteral(" DE ASISTENCIA"));
    Atur_frm->setProperty("Tag", mode);
    for (QWidget* w : {static_cast<QWidget*>(Impr_trb_turn), static_cast<QWidget*>(Avis_trb),
                       static_cast<QWidget*>(Impo_frm), static_cast<QWidget*>(Fpag_frm)})
        w->setVisible(arrive);
    // An undo shows the coverage and plan for information only, so they cannot be changed in that
    // mode.
    Obra_cbx->setEnabled(arrive);
    Plan_cbx->setEnabled(arrive);
    const QColor back = arrive ? Fpag_frm->palette().color(QPalette::Window) : colorFromSystem(Red);
    for (QWidget* w : QList<QWidget*>{Atur_frm} + QList<QWidget*>(labels_.begin(), labels_.end())) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, back);
        w->setPalette(p);
        w->setAutoFillBackground(true);
    }

    Clav_trb->setText(item->text(0));
    Ftua_trb->setText(listed_.toString(QStringLiteral("dd/MM/yyyy")));
    Hora_trb->setText(item->text(1));
    Prof_trb->setText(item->text(5));
    Nomb_prf->setText(item->text(6));
    Paci_trb->setText(item->text(3));
    Nomb_pac->setText(item->text(4));

    const int turn = Clav_trb->text().toInt();
    const VisitCoverage v = visitCoverage(turn);
    if (v.found) {
        // A coverage of 0 means none. It is shown as an unselected combo, which Cbx_req later
        // examines before an arrival is saved.
        Sele_cbx(Obra_cbx, v.coverage ? QString::number(v.coverage) : QString());
        if (!v.coverage)
            Obra_cbx->setCurrentIndex(-1);
        // The plans offered depend on the coverage, so the list must be refilled before the stored
        // plan can be selected in it.
        FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
        Sele_cbx(Plan_cbx, v.plan);
        Impu_trb->setText(v.imputation ? QString::number(v.imputation) : QString());
        defaultCharge_ = v.defaultCharge;
        Impo_trb->setText(amountText(v.fixedAmount));
    }

    // Comes after the combos and the professional are set, because the lines are requested with
    // those values. A blank coverage turns into 0 through toInt.
    charges_->show(visitLines(turn, defaultCharge_, Codi_cbx(Obra_cbx).text().toInt(), Codi_cbx(Plan_cbx).text(),
                              Prof_trb->text()));

    Atur_frm->show();
    // Disabling Parametros makes running() true, which stops F5 from refilling the list behind the
    // panel. closePanel reverses these steps.
    Parametros->setEnabled(false);
    Datos()->setEnabled(false);
    Carg_hoj->setFocus();
}

// Hides the panel without emptying its boxes; the next Asis_pnl writes over them.
void FrmATUR::closePanel()
{
    Atur_frm->hide();
    Parametros->setEnabled(true);
    Datos()->setEnabled(true);
}

// A new coverage makes the old plan meaningless, so the plans are reloaded and none is left
// selected. The imputation follows the coverage, and the charge lines are stamped last, once both
// combos have their new state.
void FrmATUR::Obra_cbx_Click()
{
    FrmPACI::Plan_lle(Plan_cbx, Obra_cbx);
    Plan_cbx->setCurrentIndex(-1);
    const ComboCode coverage = Codi_cbx(Obra_cbx);
    Impu_trb->setText(
        coverage.isEmpty()
            ? QString()
            : Rspt_sql(QStringLiteral("select apli_rgt from [OBRASOCI_PRIN] where obra_rgt = ") + Codn_cbx(Obra_cbx)));
    charges_->stampCoverage();
}

void FrmATUR::Plan_cbx_Click() { charges_->stampPlan(); }

void FrmATUR::Requ_lee(int row)
{
    if (Requ_frm->isVisible()) {
        const QString code = Lite_txt(charges_->sheet()->text(row, ChargesFrame::Code));
        // The rich texts are stored as typed.
        Requ_trb_gene->setHtml(
            Rspt_sql(QStringLiteral("select d.requ_crd_rtfs from [CARGOS_DETA] d inner join "
                                    "[CARGOS_PRIN] c on c.carg_rgt = d.carg_rgt where c.carg_crg = %1")
                         .arg(code)));
        // The three values go in through one arg call, which replaces all markers in a single
        // pass. Chained calls would also replace a marker such as %2 if it appeared inside the
        // charge code.
        Requ_trb_part->setHtml(Rspt_sql(
            QStringLiteral("select q.requ_crq_rtfs from [CARGOS_REQU] q inner join [CARGOS_PRIN] c on "
                           "c.carg_rgt = q.carg_rgt where c.carg_crg = %1 and q.obra_rgt = %2 and q.plan_crq = %3")
                .arg(code, Lite_rgt(Codi_cbx(Obra_cbx).text()), Cods_cbx(Plan_cbx))));
    }
}

void FrmATUR::Cose_cal()
{
    // The velmor:: prefix is needed: without it the name would find this member, which hides the
    // free function that does the calculation.
    Impo_trb->setText(amountText(velmor::Cose_cal(Prof_trb->text(), Codi_cbx(Obra_cbx).text().toInt(),
                                                  Codi_cbx(Plan_cbx).text(), chargeLines(Carg_hoj))));
}

void FrmATUR::Requ_acc_Click()
{
    // The button's caption is the state: ">" means the frame is hidden and the next click shows
    // it. Changing the caption elsewhere would put the two out of step.
    const bool show = Requ_acc->text() == QLatin1String(">");
    Requ_frm->setVisible(show);
    Requ_acc->setText(show ? QStringLiteral("<") : QStringLiteral(">"));
    Requ_acc->setToolTip((show ? QStringLiteral("Ocultar") : QStringLiteral("Exhibir"))
                         + QStringLiteral(" Requisitos"));
}

// Sends one message to each recipient found for the professional. The text is taken from the
// panel's boxes, with the patient's name on the first line and the hour on the second.
void FrmATUR::notify(int professional)
{
    const QString detail = Nomb_pac->text() + QStringLiteral("\r\n") + Hora_trb->text();
    for (int user : noticeRecipients(professional))
        Agre_mns(user, QDateTime(), QStringLiteral("Asistencia de Paciente"), detail, detail, 0, QStringLiteral("S"), 1,
                 QDateTime(), par().Urgt_par.toInt(), QStringLiteral("1"), 1);
}

// Index 1 closes without saving; index 0 confirms in the mode held in "Tag". For an arrival, each
// check returns early and leaves the panel open with its data, so the user can correct it and try
// again.
void FrmATUR::Atur_acc_Click(int index)
{
    if (index == 1) {
        closePanel();
        return;
    }
    // Must come before the grid is read, since the limit check, the refusal test and the stored
    // lines all work from its contents.
    charges_->commit();
    const int turn = Clav_trb->text().toInt();
    if (Atur_frm->property("Tag").toString() == Undo) {
        // Liquidated and OtherUser cannot be cured by trying again, so they tell the user and go
        // on to close and refill. Refused and Failed keep the panel open.
        switch (Asis_anu(this, turn, par().Usua_par)) {
        case DeskResult::Liquidated:
            Mens_box(QStringLiteral("Existen Cargos Liquidados !!"), MB::Critical);
            break;
        case DeskResult::OtherUser:
            Mens_box(QStringLiteral("Asistencia Dada por Otro Usuario !!"), MB::Exclamation);
            break;
        case DeskResult::Refused:
            return; // the lock told why; the panel stays for another try
        case DeskResult::Failed:
            Mens_fal();
            return;
        default:
            break;
        }
        // Close first, then refill: Turn_lst ends by enabling Parametros, which must not happen
        // while the panel is still showing.
        closePanel();
        Turn_lst();
        return;
    }
    if (Limi_ctr(QStringLiteral("Nuevo"), Paci_trb->text(), Carg_hoj))
        return;
    // The result is stored first so that both combos are checked even when one fails. Joining the
    // two calls with && would skip the second, and Falt_inf would follow a partial check.
    const bool coverage = Cbx_req(Obra_cbx);
    if (!Cbx_req(Plan_cbx) || !coverage) {
        Falt_inf();
        return;
    }
    // A charge quantity or a co-payment that does not read whole is told and nothing is saved.
    if (const QString why = charges_->sheet()->refusal(); !why.isEmpty()) {
        Mens_box(why, MB::Exclamation);
        return;
    }
    LineField box(Impo_trb);
    // Checked again although leaving the box already did so, because that step keeps an invalid
    // text in place. No value means nothing is saved.
    const std::optional<Decimal> copayment =
        Valr_col(box, QStringLiteral("Coseguro"), QStringLiteral("TURNOS_LIQU"), QStringLiteral("impo_tuq"));
    if (!copayment)
        return;
    // Gathers everything to be stored in one value, so Asis_ref judges exactly what Asis_grb will
    // write. The day is the list's, not the one in the date box.
    const Arrival a{.turn = turn,
                    .user = par().Usua_par,
                    .payForm = Codi_cbx(Fpag_cbx).text(),
                    .amount = *copayment,
                    .imputation = Impu_trb->text().toInt(),
                    .professional = Prof_trb->text(),
                    .patient = Paci_trb->text(),
                    .patientName = Nomb_pac->text(),
                    .day = listed_,
                    .time = Hora_trb->text(),
                    .lines = chargeLines(Carg_hoj)};
    if (const QString why = Asis_ref(a); !why.isEmpty()) {
        Mens_box(why, MB::Exclamation);
        return;
    }
    // Refused and Failed leave the panel open. AlreadyRecorded tells the user and still closes and
    // refills, but skips the voucher, the notices and the ticket, since each of those requires
    // Done.
    const ArrivalDone done = Asis_grb(this, a);
    if (done.result == DeskResult::Refused)
        return;
    if (done.result == DeskResult::Failed) {
        Mens_fal();
        return;
    }
    if (done.result == DeskResult::AlreadyRecorded)
        Mens_box(QStringLiteral("Asistencia ya Informada !!"), MB::Exclamation);
    // Printed once the movement is stored, outside the lock: the print asks the user first.
    if (done.result == DeskResult::Done && done.printVoucher && !done.fund.isEmpty()) {
        if (fundVoucher())
            fundVoucher()(done.fund);
        else
            showNotice(QStringLiteral("Fond_imp: Prestación No Disponible en Esta Versión"));
    }
    if (done.result == DeskResult::Done && Avis_trb->isChecked())
        notify(done.professional);
    // What the ticket is filled with is taken before the panel closes.
    const bool ticket = done.result == DeskResult::Done && Impr_trb_turn->isChecked();
    QList<QStringList> rows;
    const Sheet* s = Sheet::of(Carg_hoj);
    // Lines count from 1, and the loop does not run when no ticket is wanted. Columns are copied
    // from 0 up to Professional, so a cell's place in the list equals its column and Tick_emi can
    // write it back by the same index.
    for (int r = 1; ticket && s && r <= s->lines(); ++r) {
        QStringList cells;
        for (int c = 0; c <= ChargesFrame::Professional; ++c)
            cells << s->text(r, c);
        rows << cells;
    }
    const QString voucher = Ftua_trb->text() + QStringLiteral(" - ") + Hora_trb->text();
    const QString patient = Paci_trb->text();
    const QString professional = Prof_trb->text();
    const QString amount = Impo_trb->text();
    closePanel();
    Turn_lst();
    // Comes last because it opens another form and waits for it. By then the arrival is stored,
    // the list is fresh, and the ticket works from copies, not from the panel.
    if (ticket)
        Tick_emi(patient, professional, voucher, rows, amount);
}

// Opens a new ticket and fills it from the copied values. Returning early at any point affects
// only the ticket; the arrival is already stored.
void FrmATUR::Tick_emi(const QString& patient, const QString& professional, const QString& voucher,
                       const QList<QStringList>& rows, const QString& amount)
{
    // This form may be closed during the wait below. The guarded pointer then becomes null, where
    // a plain one would be left dangling.
    const QPointer<QObject> self(this);
    Form* t = newFormOrTell(QStringLiteral("FrmTICK"));
    if (!t)
        return;
    Most_frm(t, QStringLiteral("0"), QString(), true, Act::Nuevo);
    // The new ticket is ready once its number is accepted.
    Form* ticket = Espe_frm(self, t, {}, 10000);
    if (!ticket)
        return;
    // The ticket's boxes are found by object name, so renaming one there breaks this link without
    // a compile error. They are all tested before the first is written, so the ticket is never
    // left half filled for lack of a box.
    auto* paci = ticket->findChild<QLineEdit*>(QStringLiteral("Paci_trb"));
    auto* prof = ticket->findChild<QComboBox*>(QStringLiteral("Prof_cbx"));
    auto* comp = ticket->findChild<QLineEdit*>(QStringLiteral("Comp_trb"));
    auto* impo = ticket->findChild<QLineEdit*>(QStringLiteral("Impo_trb"));
    Sheet* grid = Sheet::of(ticket->findChild<QTableWidget*>(QStringLiteral("Carg_hoj")));
    if (!paci || !prof || !comp || !impo || !grid)
        return;
    paci->setText(patient);
    Sele_cbx(prof, professional);
    paci->setReadOnly(true);
    comp->setText(voucher);
    // Stops at the shorter of the two grids: with 12 copied rows and 10 ticket lines, rows 11 and
    // 12 are left out. Grid lines start at 1 and the copied list at 0, hence r - 1.
    for (int r = 1; r <= int(rows.size()) && r <= grid->lines(); ++r) {
        const QStringList& cells = rows.at(r - 1);
        if (cells.value(ChargesFrame::Code).trimmed().isEmpty())
            continue;
        for (int c = 0; c < int(cells.size()); ++c)
            grid->setText(r, c, cells.at(c));
    }
    grid->paint();
    impo->setText(amount);
}

} // namespace velmor
