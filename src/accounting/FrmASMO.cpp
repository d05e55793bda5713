/*
 * Edits a model entry: a header record bound to its boxes, and a grid of account lines with a
 * debit and a credit. Reading a code runs Asmo_lee, which rebuilds the grid and then fills the
 * header; leaving a cell runs Cuen_dej, which completes the account's name or handles the amount.
 * The name column doubles as the mark of a line: the balance check and the save skip rows where it
 * is empty. On confirmation Vali_frm stops unreadable figures before totals are made, and Grab_frm
 * writes the header before the lines, which go under its key.
 */
#include "accounting/FrmASMO.h"

#include "accounting/accountgrid.h"

#include "accounting/logic/chart.h"
#include "accounting/logic/entries.h"
#include "accounting/logic/models.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace velmor {

using namespace accounting;
using accountgrid::amountAt;
using accountgrid::putAmount;

namespace {

// Blank rows added below the stored lines at each read, to leave room for new accounts: a model
// with 5 lines shows 21 rows.
constexpr int EmptyRows = 16;

QString text(const QTableWidget* grid, int row, int column) { return cellText(grid, row, column); }

// Fills a heading with trailing blanks up to the width: "Cuenta" with 16 gets 10 of them. A longer
// heading is kept whole. Decoding from UTF-8 comes first so that an accented letter counts as one
// character.
QString pad(const char* heading, int width)
{
    return QString::fromUtf8(heading).leftJustified(width, QLatin1Char(' '));
}

} // namespace

FrmASMO::FrmASMO() : Form(QStringLiteral("FrmASMO"), QStringLiteral("ASIENTOS MODELO"))
{
    setStretch(QStringLiteral("V"));
    Arma_bar({Act::ABM});
    Asmo_trb = Narr_box(rec.key(addCode(QStringLiteral("Asmo_frm"), QStringLiteral("Asmo_trb")),
                                QStringLiteral("asmo_asm"), QStringLiteral("Asiento Modelo")),
                        4);
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_asm"), {0, 0, 1, 2}, Bind::Required);
    Tipo_trb =
        grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo"),
                                 {{QStringLiteral("Tipo_trb(0)"), QStringLiteral("Importes"), QStringLiteral("I")},
                                  {QStringLiteral("Tipo_trb(1)"), QStringLiteral("Porcentajes"), QStringLiteral("P")}}),
                 1, 0);
    rec.bind(Tipo_trb, QStringLiteral("tipo_asm"));
    Afec_cbx = grid.field<QComboBox>(rec, QStringLiteral("Afec_cbx"), QStringLiteral("Afectación"),
                                     QStringLiteral("afec_rgt"), {1, 1}, Bind::Required);
    Llen_mae(Afec_cbx, QStringLiteral("AFECTACI_PRIN"), QString(), true);
    setMasterLookup(Afec_cbx, QStringLiteral("RFCB"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_asm"), {2, 0, 1, 2});
    QGroupBox* detalle =
        grid.frame(QStringLiteral("Detalle"), QStringLiteral("Detalle de Cuentas Contables"), 3, 0, 1, 2, Lay::Stack);
    Cuen_hoj = Ctrl_new<QTableWidget>(detalle, QStringLiteral("Cuen_hoj"));
    Form_hoj(Cuen_hoj, QStringLiteral("<") + pad("Cuenta", 16) + QStringLiteral("|<") + pad("Nombre", 115)
                           + QStringLiteral("|>") + pad("Debe", 17) + QStringLiteral("|>") + pad("Haber", 16));
    Cuen_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Cuen_hoj->installEventFilter(this);
    connect(Cuen_hoj, &QTableWidget::currentCellChanged, this,
            [this](int, int, int row, int column) { Cuen_dej(row, column); });
    grid.stretch(1);
    grid.stretchRow(3);

    // The first list is empty, so no other table is named as holding a model's key; the second
    // names the header and its lines, which share asmo_rgt.
    rec.keyRule(QString(), QStringLiteral("[ASIEMODE_PRIN].asmo_rgt,[ASIEMODE_CUEN].asmo_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    // Replaces the plain header read, because the lines have to be loaded with it; Asmo_lee calls
    // rec.read itself.
    read.fill = [this](const Recordset* row) { Asmo_lee(row); };
    setCodeRead(read);
    Sele_foc(Asmo_trb);
    setLookup(Asmo_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("ASMO"), Asmo_trb, QString()); });
    Tabi_ord({Asmo_trb, Nomb_trb, Tipo_trb->buttons().at(0), Tipo_trb->buttons().at(1), Afec_cbx, Obse_trb, Cuen_hoj});
    resize(860, 620);
}

void FrmASMO::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    Prop_trb(Asmo_trb, Prop_tab(QStringLiteral("ASIEMODE_PRIN"), QStringLiteral("asmo_asm"), action));
    Asmo_trb->selectAll();
}

// Copes with a null row: the lines are asked for by the code in the box, not taken from the row,
// so the grid is rebuilt in either case.
void FrmASMO::Asmo_lee(const Recordset* row)
{
    // Removing rows and setting the current cell fire currentCellChanged, which would run Cuen_dej
    // on rows still being filled; the flag holds it off until the end.
    loading_ = true;
    Cuen_hoj->setRowCount(0);
    // Sets all four cells of the new row at once, because the colouring below uses item(r, c)
    // without testing it, and that is null for a cell never set.
    const auto addRow = [this] {
        const int r = Cuen_hoj->rowCount();
        Cuen_hoj->insertRow(r);
        for (int c = 0; c < 4; ++c)
            setCell(Cuen_hoj, r, c, QString());
        return r;
    };
    for (const ModelLine& l : Asmo_lin(Asmo_trb->text())) {
        const int r = addRow();
        setCell(Cuen_hoj, r, 0, l.account);
        // The " (CC)" suffix is for display only: the save sends the account from column 0, and
        // uses this column just to see whether it is empty.
        setCell(Cuen_hoj, r, 1, l.name + (l.centres ? QStringLiteral(" (CC)") : QString()));
        putAmount(Cuen_hoj, r, 2, l.debit);
        putAmount(Cuen_hoj, r, 3, l.credit);
    }
    for (int i = 0; i < EmptyRows; ++i)
        addRow();
    // Column 1 is left out of the colouring: its name is filled in from the account.
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        for (int c : {0, 2, 3})
            Cuen_hoj->item(r, c)->setBackground(colorFromSystem(normalColor()));
    Cuen_hoj->setCurrentCell(0, 0);
    rec.read(row);
    // Without a row, or with a stored type that is blank, "Importes" is chosen, so that Cntr_asm
    // has a type to pick its test by.
    if (!row || Tipo_trb->code().isEmpty())
        Tipo_trb->setCode(QStringLiteral("I"));
    loading_ = false;
}

bool FrmASMO::eventFilter(QObject* watched, QEvent* e)
{
    // The grid has no cell editors (NoEditTriggers), so its keys are handled by Cuen_key. A key it
    // takes stops here; one it declines goes on to the base form.
    if (watched == Cuen_hoj && e->type() == QEvent::KeyPress && Cuen_key(static_cast<QKeyEvent*>(e)))
        return true;
    return Form::eventFilter(watched, e);
}

bool FrmASMO::Cuen_key(QKeyEvent* k) { return accountgrid::Cuen_key({Cuen_hoj, {QStringLiteral("CUEN")}}, k); }

// Receives the cell being left, not the one entered. The row is -1 when no cell was current
// before, and can lie past the end once rows have been removed, hence the range test.
void FrmASMO::Cuen_dej(int row, int column)
{
    if (loading_ || row < 0 || row >= Cuen_hoj->rowCount() || !Cuen_hoj->isEnabled())
        return;
    if (column == 0) {
        // The name is worked out again whenever the account cell is left, and its being empty or
        // not decides whether the row counts in Cntr_asm and Grab_frm.
        setCell(Cuen_hoj, row, 1, accountgrid::Cuen_nom({Cuen_hoj, {QStringLiteral("CUEN")}}, row));
    } else if (column == 2 || column == 3) {
        // Debit and credit are both checked against the column debe_amc, here and in Vali_frm, so
        // one limit serves the two.
        accountgrid::Impo_dej(Cuen_hoj, row, column, false, QStringLiteral("ASIEMODE_CUEN"),
                              QStringLiteral("debe_amc"));
    }
}

bool FrmASMO::Cntr_asm()
{
    // Only the lines that are saved count: a row whose account was refused is no line.
    QList<TypedLine> lines;
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        if (!text(Cuen_hoj, r, 1).isEmpty())
            lines << TypedLine{amountAt(Cuen_hoj, r, 2), amountAt(Cuen_hoj, r, 3)};
    // An empty answer means the lines pass; otherwise it is the message to show. Under "Importes",
    // a debit of 100 against credits of 60 and 40 balances.
    const QString why = Asmo_ctr(lines, Tipo_trb->code() == QLatin1String("P"), inicio().Fevl_par);
    if (why.isEmpty())
        return true;
    Mens_box(why, MB::Exclamation);
    return false;
}

bool FrmASMO::Vali_frm(const QString& action)
{
    // A figure that does not read or does not fit its column is told before any total is made of it.
    if (action == Act::Nuevo || action == Act::Abrir) {
        if (const QString why = accountgrid::Impo_ref(Cuen_hoj, {2, 3}, false, QStringLiteral("ASIEMODE_CUEN"),
                                                      QStringLiteral("debe_amc"));
            !why.isEmpty()) {
            Mens_box(why, MB::Exclamation);
            // Run only for the messages of the base check; its result is dropped because the
            // figures already refuse the save.
            Form::Vali_frm(action);
            return false;
        }
    }
    // Called before the base check and kept in a variable so that both always run and report.
    // Placed after the && it would be skipped whenever the base check fails.
    const bool lines = Cntr_asm();
    return Form::Vali_frm(action) && lines;
}

bool FrmASMO::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    // Other actions, such as Eliminar, store no typed lines and end with the header.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    QList<ModelSave> lines;
    // The first value is the grid row plus one, not a running count, so skipped rows leave gaps:
    // accounts in rows 0 and 2 are saved with 1 and 3.
    for (int r = 0; r < Cuen_hoj->rowCount(); ++r)
        if (!text(Cuen_hoj, r, 1).isEmpty())
            lines << ModelSave{r + 1, text(Cuen_hoj, r, 0), amountAt(Cuen_hoj, r, 2), amountAt(Cuen_hoj, r, 3)};
    return Asmo_grb(rec.key(), lines);
}

} // namespace velmor
