// The journal-entry form's lines: the line panel, the grid's cells, the balance and what the
// columns hold, and the pastes of a model entry and of the balances.
#include "accounting/FrmASIE.h"
#include "accounting/FrmCCNT.h"
#include "accounting/accountgrid.h"
#include "accounting/entrycells.h"
#include "accounting/logic/amounts.h"
#include "accounting/logic/entries.h"
#include "accounting/logic/entrychecks.h"
#include "accounting/logic/entryproposals.h"
#include "admin/dispatch.h"
#include "core/ui.h"
#include "core/values.h"
#include "documents/docform/recordopening.h"
#include "framework/FrmMDIS.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/exchange.h"
#include "framework/panels.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "schema/definitions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

using namespace accounting;
using namespace entrycells;
using accountgrid::amountAt;
using accountgrid::putAmount;

namespace {

// The table and the column must exist in the definitions, as neither pointer is tested.
bool holds(const char* table, const char* column, const Decimal& value)
{
    return schema::Definitions::instance()
        .table(QLatin1String(table))
        ->column(QLatin1String(column))
        ->parsedType.holds(value);
}

} // namespace

// The sum is debit less credit over the whole grid: 100 against 60 shows 40, 60 against 100 shows
// -40, and a balanced entry leaves the box empty. It only informs; Bala_asi is what refuses.
void FrmASIE::Dife_cal()
{
    Decimal total;
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        total = total + amountAt(Cuen_hoj, r, 3) - amountAt(Cuen_hoj, r, 4);
    Impo_trb->setText(total.isZero() ? QString() : formatNumber(total, inicio().Fevl_par));
}

QString FrmASIE::Rang_asi() const
{
    // What the columns cannot hold is told here: the server would refuse it with its own text.
    const Decimal rate = typedRate();
    // The same rate is tested against the entry's column and the lines' column, so it must fit
    // both.
    if (!holds("ASIENTOS_DETA", "pari_asd", rate) || !holds("ASIENTOS_CUEN", "pari_asc", rate))
        return QStringLiteral("La Paridad Está Fuera de Rango !!");
    // The sheet counts its rows from 1 and the table widget from 0, hence the r + 1.
    for (int r = 0; r < Pari_hoj->rowCount(); ++r)
        if (!holds("ASIENTOS_PARI", "pari_asp", Pari_sht->amount(r + 1, 2)))
            return QStringLiteral("La Paridad de %1 Está Fuera de Rango !!").arg(text(Pari_hoj, r, 0));
    QList<TypedLine> typed;
    QList<int> rows;
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        if (!text(Cuen_hoj, r, 2).isEmpty()) {
            typed << TypedLine{amountAt(Cuen_hoj, r, 3), amountAt(Cuen_hoj, r, 4)};
            rows << r;
        }
    // The lines are stored converted to the local currency, beside their amount as typed.
    const QList<StoredLine> stored = Conv_lin(typed, rate, false);
    for (int i = 0; i < stored.size(); ++i) {
        const StoredLine& s = stored[i];
        // Both forms are tested, since an amount that fits as typed may no longer fit once
        // converted. The loop relies on Conv_lin giving one stored line for each typed one, in the
        // same order.
        if (!holds("ASIENTOS_CUEN", "debe_asc", s.debit) || !holds("ASIENTOS_CUEN", "habe_asc", s.credit)
            || !holds("ASIENTOS_CUEN", "impo_asc", s.amount) || !holds("ASIENTOS_CUEN", "debe_asc", typed[i].debit)
            || !holds("ASIENTOS_CUEN", "habe_asc", typed[i].credit))
            return QStringLiteral("El Importe del Renglón %1 Está Fuera de Rango !!").arg(rows[i] + 1);
    }
    return QString();
}

bool FrmASIE::Bala_asi()
{
    QList<TypedLine> lines;
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        lines << TypedLine{amountAt(Cuen_hoj, r, 3), amountAt(Cuen_hoj, r, 4)};
    // Rows left blank add zero on both sides, so they need no filter here.
    const Decimal gap = Bala_dif(lines);
    if (gap.isZero())
        return true;
    Mens_box(QStringLiteral("El Asiento No Balancea, Existe Una Diferencia De ") + formatNumber(gap, inicio().Fevl_par)
                 + QStringLiteral(" Entre Debe y Haber !!"),
             MB::Critical);
    return false;
}

void FrmASIE::Cuen_cmd(const QString& word)
{
    // The shared line commands run first for any word; the branches below add what this form needs
    // on top of them.
    Item_hoj(word, Cuen_bar, Cuen_hoj, Cuen_act, Cuen_dat);
    Dife_cal();
    if (word == Act::Nuevo || word == Act::Abrir) {
        // The centre's box opens only for an account whose name carries the "(CC)" mark. Cuen_ok
        // later reads this read-only state back to choose how it looks the centre up.
        static_cast<QLineEdit*>(Cuen_dat[1])->setReadOnly(!entryText(Cuen_dat[2]).contains(QStringLiteral("(CC)")));
    } else if (word == Act::GuardarExcel) {
        Expo_hoj(Cuen_hoj, QString());
    } else if (word == Act::PegarExcel) {
        Impo_hoj(Cuen_hoj);
        // The balance taken above was that of the lines before the paste.
        Dife_cal();
    } else if (word == Act::Ver) {
        const int r = Cuen_hoj->currentRow();
        if (r < 0)
            return;
        if (Form* f = newForm(QStringLiteral("frmCUEN"))) {
            // The code is put in its box before Most_frm shows the form.
            if (auto* code = f->findChild<QLineEdit*>(QStringLiteral("Cuen_trb")))
                code->setText(text(Cuen_hoj, r, 0));
            Most_frm(f, QStringLiteral("FCA"), QString(), true, Act::Ver);
        }
    } else if (word == Act::PegarExistencias) {
        Asmo_pro();
    } else if (word == Act::Pegar || word == Act::CerrarAbrir) {
        // Both words paste the balances; CerrarAbrir also ticks the closing box, which makes the
        // save of a new entry run in two passes.
        Sald_pro(word == Act::CerrarAbrir);
    } else if (word == Act::VerComprobante) {
        if (const QString document = Asie_cmp(Sucu_fij->text(), entryId()); !document.isEmpty())
            Comp_abr(document);
    }
}

bool FrmASIE::Cuen_key(QKeyEvent* k) { return accountgrid::Cuen_key({Cuen_hoj, LineSearches}, k); }

void FrmASIE::Cuen_dej(int row, int column)
{
    // A cell can be left while its row is already gone, the grid is disabled for the model choice
    // or an entry is loading; no look-up or check may run then, only the balance.
    if (row < 0 || row >= Cuen_hoj->rowCount() || !Cuen_hoj->isEnabled() || loading_) {
        Dife_cal();
        return;
    }
    const QString cell = text(Cuen_hoj, row, column);
    if (column == 0) {
        // An empty code gives an empty name, and a row without a name is not saved as a line.
        put(Cuen_hoj, row, 2, accountgrid::Cuen_nom({Cuen_hoj, LineSearches}, row));
    } else if (column == 1 && !cell.isEmpty() && !cell.contains(QLatin1Char('+'))) {
        // The centre is looked up together with the account in column 0; one with a "+" is still
        // being searched and is left alone.
        put(Cuen_hoj, row, 1, Ccnt_cta(text(Cuen_hoj, row, 0), cell));
    } else if (column == 3 || column == 4) {
        // Debit and credit are booked as positive amounts, each on its side.
        accountgrid::Impo_dej(Cuen_hoj, row, column, true, QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("debe_asc"));
    } else if (column == 5) {
        // The result is not needed: the cell stays painted, and Conf_abm repeats the check before
        // the save.
        accountgrid::Text_dej(Cuen_hoj, row, 5, QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("obse_asc"));
    }
    Dife_cal();
}

// A rate that does not read comes back as zero, which Guar_frm refuses along with negative ones.
Decimal FrmASIE::typedRate() const
{
    return typedNumber(Pari_trb->text(), Deci_col(QStringLiteral("ASIENTOS_DETA"), QStringLiteral("pari_asd")))
        .value_or(Decimal());
}

// Box numbers follow the grid's columns, 3 for the debit and 4 for the credit. No value means the
// text was refused, while a blank box is expected to read as zero.
std::optional<Decimal> FrmASIE::panelAmount(int box) const
{
    return Impo_lee(entryText(Cuen_dat[box]), true,
                    Deci_col(QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("debe_asc")));
}

void FrmASIE::Cuen_ok()
{
    const std::optional<Decimal> typedDebit = panelAmount(3), typedCredit = panelAmount(4);
    // An amount the line cannot store as typed is told; the panel keeps it for the user to mend.
    for (int box : {3, 4})
        if (!(box == 3 ? typedDebit : typedCredit))
            Mens_box(Impo_why(entryText(Cuen_dat[box]), true,
                              Deci_col(QStringLiteral("ASIENTOS_CUEN"), QStringLiteral("debe_asc"))),
                     MB::Exclamation);
    const Decimal debit = typedDebit.value_or(Decimal()), credit = typedCredit.value_or(Decimal());
    const bool locked = static_cast<QLineEdit*>(Cuen_dat[1])->isReadOnly();
    const QString centre = FrmCCNT::Ccnt_fnc(Cuen_dat[1], locked ? QStringLiteral("N") : QStringLiteral("O"));
    // Exactly one side must hold an amount: 100 and 0 passes, while 0 and 0 or 100 and 50 do not.
    const bool valid = typedDebit && typedCredit && (debit.isZero() != credit.isZero())
                       && !entryText(Cuen_dat[2]).isEmpty() && !centre.isEmpty();
    // A text longer than its box keeps the line in the panel, its amounts in their boxes.
    if (!Long_ent(Cuen_hoj, Cuen_dat)) {
        Dife_cal();
        return;
    }
    if (valid) {
        // The amounts go into the grid as values: the mask shows them, it does not cut them.
        setEntryText(Cuen_dat[3], QString());
        setEntryText(Cuen_dat[4], QString());
    }
    // Taken before Item_hoj_ok, these tell an added line from an edited one: a count going from 5
    // to 6 means the new row 5, an unchanged count means the row that was current.
    const int before = Cuen_hoj->rowCount();
    const int current = Cuen_hoj->currentRow();
    Item_hoj_ok(Cuen_bar, Cuen_hoj, Cuen_act, Cuen_dat, valid);
    if (valid) {
        const int row = Cuen_hoj->rowCount() > before ? Cuen_hoj->rowCount() - 1 : current;
        putAmount(Cuen_hoj, row, 3, debit);
        putAmount(Cuen_hoj, row, 4, credit);
        paintEditable(Cuen_hoj, row);
    }
    Dife_cal();
}

void FrmASIE::Asmo_pro()
{
    // The bar and the grid stay locked while a model is chosen, so the lines cannot change
    // meanwhile; Asmo_fin must run to free them.
    lockBar(Cuen_bar, true);
    Cuen_hoj->setEnabled(false);
    // Refilling the combo would lose its choice, so the code is kept and selected again.
    const QString kept = Codi_cbx(Asmo_cbx).text();
    Llen_mae(Asmo_cbx, QStringLiteral("ASIEMODE_PRIN"));
    Sele_cbx(Asmo_cbx, kept);
    Asmo_frm->show();
    Asmo_cbx->setFocus();
}

void FrmASIE::Asmo_fin()
{
    Cuen_hoj->setEnabled(true);
    Asmo_frm->hide();
    lockBar(Cuen_bar, false);
}

void FrmASIE::Asmo_ok()
{
    // All cells are emptied first, or amounts of earlier lines would stand beside the model's
    // accounts.
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        for (int c = 0; c < Cuen_hoj->columnCount(); ++c)
            put(Cuen_hoj, r, c, QString());
    const ModelLines model = Asmo_asi(Codi_cbx(Asmo_cbx).text());
    // An assignment the user has already chosen wins over the model's.
    if (!model.lines.isEmpty() && Codi_cbx(Afec_cbx).isEmpty())
        Sele_cbx(Afec_cbx, model.assignment);
    for (int row = 0; row < model.lines.size(); ++row) {
        // A model longer than the grid gets the rows it needs: no line of it is dropped.
        if (row >= Cuen_hoj->rowCount())
            addRow(Cuen_hoj);
        // Only the account and its name come from the model; the amounts stay blank, and Conf_abm
        // refuses a line until one is typed.
        put(Cuen_hoj, row, 0, model.lines[row].account);
        put(Cuen_hoj, row, 2, model.lines[row].name);
        paintEditable(Cuen_hoj, row);
    }
    Asmo_fin();
}

void FrmASIE::Sald_pro(bool closing)
{
    // The box is set both ways, so pasting plain balances after a closing takes the tick off
    // again.
    Cier_trb->setChecked(closing);
    Cuen_hoj->setRowCount(0);
    for (const ProposedLine& line : Sald_cta(Sucu_fij->text(), Fech_trb->date(), area_))
        addLine(Cuen_hoj, line);
    // Half of EmptyRows, 16 blank rows, follows the proposal for lines typed by hand: 10 proposed
    // lines give a grid of 26.
    for (int i = 0; i < EmptyRows / 2; ++i)
        addRow(Cuen_hoj);
}

} // namespace velmor
