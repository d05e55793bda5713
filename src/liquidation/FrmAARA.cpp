/*
 * Keeps the authorisation queue of tariffings: Aara_arm fills the list from the filters, and
 * Aara_tgl flips the authorisation of one row after a confirmation. Toolbar words arrive in
 * command and key presses in eventFilter; both lead to those two methods, and command can also
 * open the voucher behind a row. The list itself carries the data between the steps, since keys
 * are read back from its cell text. A toggle writes to the database and leaves the list as it
 * stands until the next refresh.
 */
#include "liquidation/FrmAARA.h"

#include "clinical/opening.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/ui.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/queryframes.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "liquidation/logic/tariffauth.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

// Eleven columns, filled by position in Aara_arm. The blank headings at 0 and 6 carry the
// tariffing's key and the voucher value that command and Aara_tgl read back, so moving a column
// means changing Col and the value list too.
const QString Columns = QStringLiteral(
    "|<Admisión |<Fecha           |<CUIC            |<Paciente                              |Origen||<Usuario       "
    "|<Cargos                                                 |<Autorizó      |<Fecha Aut.  ");

enum Col { PatientName = 4, Origin = 5, Voucher = 6 };

QString when(const QDateTime& t) { return t.isValid() ? regionalText(t) : QString(); }

} // namespace

FrmAARA::FrmAARA() : Form(QStringLiteral("FrmAARA"), QStringLiteral("AUTORIZACIONES DE ARANCELAMIENTOS"))
{
    setStretch(QStringLiteral("VH"));
    // Whoever may open the menu code may authorise.
    setRightsFree(true);
    Arma_bar({});
    const AuthQueue q = Arma_aut(
        this, Columns, {}, [this](const QString& word) { command(word); }, [this] { Aara_tgl(); }, clockNow().date());
    Parametros = q.Parametros;
    Esta_trb = q.Esta_trb;
    Peri_frm = q.Peri_frm;
    Fini_trb = q.Fini_trb;
    Ffin_trb = q.Ffin_trb;
    Anal_bar = q.Anal_bar;
    Anal_lvw = q.Anal_lvw;
    // Beside the state and the period, in the queue's own grid.
    Grid filters(Parametros);
    QGroupBox* obra = filters.frame(QStringLiteral("Obra_frm"), QStringLiteral("Cobertura Médica"), {0, 2}, Lay::Row);
    filters.stretch(3);
    Obra_cbx = Ctrl_new<QComboBox>(obra, QStringLiteral("Obra_cbx"));
    Llen_mae(Obra_cbx, QStringLiteral("OBRASOCI_PRIN"), QStringLiteral("<TODAS>"), true);
    Obra_cbx->setCurrentIndex(0);
    Tips_ctl({{Anal_bar->findChild<QWidget*>(QStringLiteral("VerComprobante")), QStringLiteral("Ver Arancelamiento")}});
    Tabi_ord({Anal_lvw, Esta_trb->buttons()[0], Esta_trb->buttons()[1], static_cast<QWidget*>(Fini_trb), Ffin_trb});
    resize(twipsToPx(11400), twipsToPx(7200));
}

// The enabled state of the filter frame doubles as the busy flag; Cons_eje is handed the same
// frame.
bool FrmAARA::running() const { return !Parametros->isEnabled(); }

bool FrmAARA::eventFilter(QObject* watched, QEvent* e)
{
    // Tecl_act sees the event even during a query; the running check then blocks just the second
    // refresh.
    if (Tecl_act(this, watched, e) && !running())
        Aara_arm();
    if (watched == Anal_lvw && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Aara_tgl();
            // Consumed, so the list does not also act on the same key press.
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

// Falls back to the first row when none is current, so a command can act without a selection. Null
// means the list is empty.
QTreeWidgetItem* FrmAARA::current() const
{
    if (Anal_lvw->topLevelItemCount() == 0)
        return nullptr;
    return Anal_lvw->currentItem() ? Anal_lvw->currentItem() : Anal_lvw->topLevelItem(0);
}

void FrmAARA::command(const QString& word)
{
    // Handled before the row check, because a refresh has to work on an empty list.
    if (word == Act::Actualizar) {
        Aara_arm();
        return;
    }
    QTreeWidgetItem* row = current();
    if (!row) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    if (word == Act::Autorizar) {
        Aara_tgl();
    } else if (word == Act::VerComprobante) {
        const QString origin = row->text(Origin);
        // The form opens by number, so the row's origin and voucher value are turned into one
        // first. An origin other than ATE or ADI opens nothing.
        const QString number = Aara_num(origin, row->text(Voucher).toInt());
        if (origin == QLatin1String("ATE"))
            Abre_frm(QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb"), number, Act::Ver);
        else if (origin == QLatin1String("ADI"))
            Abre_frm(QStringLiteral("FrmMANU"), QStringLiteral("Manu_trb"), number, Act::Ver);
    }
}

void FrmAARA::Aara_arm()
{
    Cons_eje(Parametros, Anal_bar, [this] {
        const QList<TariffingRow> rows = Aara_lst(Esta_trb->code() != QLatin1String("T"), Fini_trb->date(),
                                                  Ffin_trb->date(), Codi_cbx(Obra_cbx).text().toInt());
        // Cleared after the query has returned, so the former rows stay up until the new ones are
        // in hand.
        Anal_lvw->clear();
        for (const TariffingRow& r : rows)
            Agre_lvw(Anal_lvw, {QString::number(r.key), r.admission, when(r.date), r.patient, r.patientName, r.origin,
                                QString::number(r.voucher), r.user, r.charges, r.authorisedBy, when(r.authorisedAt)});
    });
}

void FrmAARA::Aara_tgl()
{
    QTreeWidgetItem* row = current();
    if (!row) {
        Mens_box(QStringLiteral("HV"));
        return;
    }
    const int key = row->text(0).toInt();
    // The database decides, not the row: the list is not refreshed after a toggle.
    const bool authorised = Aara_est(key);
    // Example: a pending row is authorised and its cells still look pending; a second Enter reads
    // true from Aara_est and asks to withdraw.
    const QString question = authorised ? tariffauth::Withdraw : tariffauth::confirmText(row->text(PatientName));
    if (Mens_box(question, MB::OkCancel) != Answer::Ok)
        return;
    // Writes the opposite of the state read before the question. Done and Refused end with no
    // message from here.
    switch (Aara_grb(this, key, !authorised, par().Usua_par)) {
    case TariffAuth::Done:
    case TariffAuth::Refused:
        return;
    case TariffAuth::Liquidated:
        Mens_box(tariffauth::Liquidated, MB::Critical);
        return;
    case TariffAuth::Failed:
        Mens_fal();
        return;
    }
}

} // namespace velmor
