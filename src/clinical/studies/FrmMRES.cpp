/*
 * Edits a result model: its header record, its stored spreadsheet template and the ordered grid of
 * its parameters. The constructor binds the header boxes to `rec` and makes Mres_lee the fill step
 * of the code read, so reading a code loads the header and the parameter grid together. Sheet
 * counts lines from 1 while the table widget counts rows from 0, hence the `r - 1` wherever both
 * are used. On saving, Vali_frm commits the grid first; Grab_frm then collects it through
 * Para_lin, lets Mres_ref check it and writes header, template and parameters in that order.
 */
#include "clinical/studies/FrmMRES.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/sheet.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "masters/templatefield.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Modelo de Resultado");

// The grid's columns: the code as read, the mark of stored results, name, type and order.
constexpr int CodeColumn = 0, MarkColumn = 1, NameColumn = 2, TypeColumn = 3, OrderColumn = 4;
// Blank lines added below the stored parameters at each read: a model with 3 parameters opens with
// 19 lines.
constexpr int FreeRows = 16;
constexpr int Cap = 64;
// Mres_lee writes this mark, and Para_tec and Para_lin compare the cell with it, so the cell
// itself carries the state.
const QString Marked = QStringLiteral("*");

} // namespace

FrmMRES::FrmMRES() : Form(QStringLiteral("FrmMRES"), QStringLiteral("MODELOS DE RESULTADOS DE ESTUDIOS"))
{
    Arma_bar({Act::ABM});
    Mres_trb =
        rec.key(addCode(QStringLiteral("Mres_frm"), QStringLiteral("Mres_trb")), QStringLiteral("mres_mre"), Kind);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_mre"), {0, 0, 1, 2}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_mre"), {1, 0});
    const TemplateField plantilla = Plnt_fld(grid.frame(QStringLiteral("Plnt_frm"), QStringLiteral("Plantilla"), 1, 1));
    Plnt_trb = plantilla.mark;
    Plnt_acc = plantilla.remove;

    QGroupBox* para = grid.frame(QStringLiteral("Para_frm"), QStringLiteral("Parámetros"), {2, 0, 1, 2}, Lay::Stack);
    Para_hoj = Ctrl_new<QTableWidget>(para, QStringLiteral("Para_hoj"));
    Form_hoj(Para_hoj, QStringLiteral("||<Nombre") + QString(111, QLatin1Char(' ')) + QStringLiteral("|<Tipo|>Orden"));
    Para_hoj->verticalHeader()->hide();
    Para_hoj->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    Para_hoj->setMinimumHeight(220);
    sheet_ = new Sheet(Para_hoj);
    sheet_->setColumn(NameColumn, {SheetColumn::Text, Cap, {}});
    sheet_->setColumn(OrderColumn, {SheetColumn::Text, Cap, {}});
    sheet_->onKey([this](QKeyEvent* k) { return Para_tec(k->key()); });
    grid.stretch(0);

    // Study requests name their model, and results are stored under it (parked ones too).
    rec.rule(QStringLiteral("[MODEREST_PRIN].mres_mre,[MODEREST_PARA].mres_mrp"),
             QStringLiteral("[ESTUDIOS_DETA].mres_esd,[ESTUDIOS_RESU].mres_esr"));
    rec.readAlso(QStringLiteral("coalesce(length([MODEREST_PRIN].xlts_mre), 0) as plnt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Mres_lee(row); };
    setCodeRead(read);
    Sele_foc(Mres_trb);
    Busq_box(Mres_trb, QStringLiteral("MRES"));
    Tabi_ord({Mres_trb, Nomb_trb, Obse_trb, Para_hoj});
    resize(640, 560);
}

void FrmMRES::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Mres_trb, Prop_tab(QStringLiteral("MODEREST_PRIN"), QStringLiteral("mres_mre"), action));
    // The proposed code is left selected, so the first character typed replaces it.
    Mres_trb->selectAll();
}

// ---- reading ----

void FrmMRES::Mres_lee(const Recordset* row)
{
    // Para_tec ignores keys while the grid is disabled, so no line can be inserted during the
    // refill.
    Para_hoj->setEnabled(false);
    sheet_->clearLines();
    for (const ModelParameter& p : Mres_par(Mres_trb->text())) {
        const int r = sheet_->addLine({p.loaded, p.hasResults ? Marked : QString(), p.name, p.type});
        if (p.hasResults) {
            QFont bold = Para_hoj->font();
            bold.setBold(true);
            Para_hoj->item(r - 1, NameColumn)->setFont(bold);
        }
    }
    // Added before the numbering below, so free lines get an order too: after 3 parameters they
    // run from 40 to 190. Typing 15 gives a line a place between the first two.
    for (int i = 0; i < FreeRows; ++i)
        sheet_->addLine();
    // A model opened again shows its parameters in saved sequence, ordered in steps of ten.
    for (int r = 1; r <= sheet_->lines(); ++r)
        sheet_->setText(r, OrderColumn, QString::number(r * 10));
    sheet_->paint();
    Para_hoj->setCurrentCell(0, NameColumn);
    Para_hoj->setEnabled(true);
    rec.read(row);
    Plnt_crg(Plnt_trb, row && row->field(QStringLiteral("plnt")).toLongLong() > 0);
}

// Insert opens an empty row at the current one; Delete does not wipe the name of a parameter
// whose results are stored (it can still be shortened).
bool FrmMRES::Para_tec(int key)
{
    // With no current cell currentRow() is -1, so r becomes 0 and the range test below rejects the
    // key.
    const int r = Para_hoj->currentRow() + 1;
    const int c = Para_hoj->currentColumn();
    if (!Para_hoj->isEnabled() || r < 1 || r > sheet_->lines())
        return false;
    if (key == Qt::Key_Insert) {
        Para_hoj->insertRow(r - 1);
        // insertRow leaves cells without items. Blank texts give the new line an empty code and no
        // mark, so Para_lin returns it as a parameter without stored results.
        for (int col = 0; col < Para_hoj->columnCount(); ++col)
            sheet_->setText(r, col, QString());
        sheet_->paint();
        Para_hoj->setCurrentCell(r - 1, c);
        return true;
    }
    if (key == Qt::Key_Delete)
        return c == NameColumn && sheet_->text(r, MarkColumn) == Marked;
    return false;
}

// ---- saving ----

QList<ModelParameter> FrmMRES::Para_lin() const
{
    QList<ModelParameter> rows;
    // Free lines are returned as well; nothing is filtered here. The code as read travels with its
    // line, so a parameter given another name or order still carries its saved code.
    for (int r = 1; r <= sheet_->lines(); ++r)
        rows.append({sheet_->text(r, CodeColumn).trimmed(), sheet_->text(r, NameColumn), sheet_->text(r, TypeColumn),
                     sheet_->text(r, OrderColumn), sheet_->text(r, MarkColumn) == Marked});
    return rows;
}

bool FrmMRES::Vali_frm(const QString& action)
{
    // Commits the grid before the base validation, so the later reading in Para_lin finds the last
    // cell's text.
    sheet_->commit();
    return Form::Vali_frm(action);
}

bool FrmMRES::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    QList<ModelParameter> rows;
    if (writes) {
        rows = Para_lin();
        // Checked before Grab_rec, so a refused parameter list leaves the header unwritten.
        if (const QString why = Mres_ref(rows); !why.isEmpty())
            return refuse(why);
    }
    if (!Grab_rec(rec, action))
        return false;
    if (!writes)
        return true;
    const QString code = Mres_trb->text();
    QString why;
    // Must follow Grab_rec: this is an update, and for a new model the row it addresses exists
    // only once the header is written.
    if (!Grab_plnt(Plnt_trb,
                   QStringLiteral("update [MODEREST_PRIN] set xlts_mre=$1 where mres_mre = ") + Lite_txt(code), &why))
        return why.isEmpty() ? false : refuse(why);
    return Mres_grb(code, rows);
}

} // namespace velmor
