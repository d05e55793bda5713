/*
 * Maintains the types of surgery with their standard charges and usual team. Reading a code goes
 * through Tpcr_lee, which fills the charges grid, the team list and then the bound fields; saving
 * goes through Grab_frm, which writes the record first because the charges and the team are stored
 * under its key. The three tabs are views over one grid: each line carries the letter of its kind,
 * and changing the tab merely hides or shows rows.
 */
#include "inpatient/FrmTPCR.h"

#include "core/recordset.h"
#include "framework/candidates.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "inpatient/logic/surgerymasters.h"
#include "lookups/logic/codes.h"
#include "masters/chargelookup.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// Kind has an empty caption in the grid's format. The order must agree with that format and with
// the values given to addLine.
enum GridColumn { Kind, Code, Name, Quantity };
// Indexed by tab, so the order must match the captions added in the constructor: tab 1,
// Medicamentos, is "M".
const QStringList TabKeys{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("O")};
// Empty rows offered below the stored lines for new ones.
constexpr int EntryRows = 16;
constexpr int RowTwips = 240;

} // namespace

FrmTPCR::FrmTPCR() : Form(QStringLiteral("FrmTPCR"), QStringLiteral("TIPOS DE CIRUGÍA"))
{
    Arma_bar({Act::ABM});
    Tpcr_trb = rec.key(addCode(QStringLiteral("Tpcr_frm"), QStringLiteral("Tpcr_trb")), QStringLiteral("tpcr_tcg"),
                       QStringLiteral("Tipo de Cirugía"));
    setLookup(Tpcr_trb, [this] { Busq_abr(QStringLiteral("TPCR"), Tpcr_trb, QString()); });

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_tcg"), {0, 0, 1, 2}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_tcg"), {1, 0, 1, 2});

    QGroupBox* carg = grid.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargos Estandar"), 2, 0);
    auto* cargLayout = new QVBoxLayout(carg);
    Cargos = Ctrl_new<QTabBar>(carg, QStringLiteral("Cargos"));
    // The position of each caption decides the letter stored for the lines typed under it.
    for (const QString& caption :
         {QStringLiteral("Prácticas"), QStringLiteral("Medicamentos"), QStringLiteral("Otros Conceptos")})
        Cargos->addTab(caption);
    cargLayout->addWidget(Cargos);
    Carg_hoj = Ctrl_new<QTableWidget>(carg, QStringLiteral("Carg_hoj"));
    Carg_hoj->verticalHeader()->hide();
    Form_hoj(Carg_hoj,
             QStringLiteral("|<Cargo        |<Detalle                                                       |>Cant."));
    cargLayout->addWidget(Carg_hoj);
    charges_ = new Sheet(Carg_hoj);
    charges_->setColumn(Code,
                        {SheetColumn::Text, Long_col(QStringLiteral("CARGOS_PRIN"), QStringLiteral("carg_crg")), {}});
    charges_->setColumn(Quantity, {SheetColumn::Whole, 4, QStringLiteral("####")});
    charges_->onKey([this](QKeyEvent* k) { return Carg_tec(k); });
    charges_->onLeave([this](int r, int c) { Carg_lee(r, c); });
    // A tab shows the lines of its kind; lines not typed yet stay in every tab.
    connect(Cargos, &QTabBar::currentChanged, this, [this](int tab) {
        for (int r = 1; r <= charges_->lines(); ++r)
            if (!charges_->isBlank(r, Kind)) {
                const bool shown = charges_->text(r, Kind) == TabKeys.value(tab);
                Carg_hoj->setRowHidden(r - 1, !shown);
                if (shown)
                    Carg_hoj->setRowHeight(r - 1, twipsToPx(RowTwips));
            }
    });

    QGroupBox* equi = grid.frame(QStringLiteral("Equi_frm"), QStringLiteral("Equipo Habitual"), 2, 1);
    Equi_lvw = Ctrl_new<QTreeWidget>(equi, QStringLiteral("Equi_lvw"));
    (new QVBoxLayout(equi))->addWidget(Equi_lvw);
    Cols_lvw(Equi_lvw, QStringLiteral("<Profesional") + QString(48, QLatin1Char(' ')));
    grid.stretch(0);

    // Surgeries keep their type by its key; the type's charges and team go with it.
    rec.keyRule(QStringLiteral("[CIRUGIAS_PRIN].tpcr_rgt"),
                QStringLiteral("[TIPOCIRU_PRIN].tpcr_rgt,[TIPOCIRU_CONS].tpcr_rgt,[TIPOCIRU_EQUI].tpcr_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // This takes the place of the record's own fill, so Tpcr_lee must itself call rec.read, or the
    // bound fields would stay as they were.
    read.fill = [this](const Recordset* row) { Tpcr_lee(row); };
    setCodeRead(read);
    Sele_foc(Tpcr_trb);
    Tabi_ord({Tpcr_trb, Nomb_trb, Obse_trb, Carg_hoj});
    resize(900, 520);
}

void FrmTPCR::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Tpcr_trb, Prop_tab(QStringLiteral("TIPOCIRU_PRIN"), QStringLiteral("tpcr_tcg"), action));
    Tpcr_trb->selectAll();
}

// The grid and the team show what is stored even when the outcome keeps the data closed.
void FrmTPCR::Tpcr_lee(const Recordset* row)
{
    // The grid stays disabled while its lines are replaced and is enabled again once the current
    // cell is set.
    Carg_hoj->setEnabled(false);
    charges_->clearLines();
    for (const ConsumedCharge& c : Cons_lee(Tpcr_trb->text())) {
        const int line = charges_->addLine({c.kind, c.code, c.name});
        charges_->setAmount(line, Quantity, c.quantity);
    }
    for (int i = 0; i < EntryRows; ++i)
        charges_->addLine();
    // Rows hidden by an earlier tab choice would otherwise stay hidden under the new lines.
    for (int r = 0; r < Carg_hoj->rowCount(); ++r)
        Carg_hoj->setRowHidden(r, false);
    charges_->paint();
    Carg_hoj->setCurrentCell(0, Code);
    Carg_hoj->setEnabled(true);

    // A code that is not stored has no row and asks for the team of key 0. Each item keeps its
    // member's key as text made by Equi_key, which Grab_frm turns back with Equi_rgt.
    Cand_lvw(Equi_lvw, Equi_sql(row ? rec.key() : 0), 1, [](QTreeWidgetItem* item, const Recordset& rs) {
        item->setData(0, Qt::UserRole, Equi_key(rs.field(2).toInt()));
    });
    rec.read(row);
}

bool FrmTPCR::Carg_tec(QKeyEvent* k)
{
    // The table's row is made a sheet line by adding 1; the column needs no shift.
    const int row = Carg_hoj->currentRow() + 1;
    const int column = Carg_hoj->currentColumn();
    if (column == Code && k->key() == Qt::Key_Delete) {
        // Delete on the code empties the whole line, the kind included, so the line counts as
        // untyped again and the tabs leave it alone.
        for (int c = 0; c < Carg_hoj->columnCount(); ++c)
            charges_->setText(row, c, QString());
        return true;
    }
    // The first printable character typed in a line stamps it with the kind of the current tab;
    // control characters below the space, such as Enter or Escape, do not. A "+" stamps it too, so
    // the line already has its kind when the search opens.
    if ((column == Code || column == Quantity) && !k->text().isEmpty() && k->text().at(0) >= QLatin1Char(' '))
        charges_->setText(row, Kind, TabKeys.value(Cargos->currentIndex()));
    if (column == Code && k->text() == QLatin1String("+")) {
        Busq_abr(QStringLiteral("CARG"), Carg_hoj, TabKeys.value(Cargos->currentIndex()));
        return true;
    }
    return false;
}

void FrmTPCR::Carg_lee(int row, int column)
{
    // A code with "+" in it is a search request and is not looked up.
    if (column != Code || charges_->isBlank(row, Code) || charges_->text(row, Code).contains(QLatin1Char('+')))
        return;
    const QString name = Carg_fnc(Carg_hoj, charges_->text(row, Kind), QStringLiteral("N"));
    // An answer of "_" is stored as an empty name, and Grab_frm skips lines without a name: a code
    // that gives none is not saved.
    charges_->setText(row, Name, name == QLatin1String("_") ? QString() : name);
    // The quantity 1 is only a default; one already typed is kept when the code changes.
    if (!charges_->isBlank(row, Name) && charges_->isBlank(row, Quantity))
        charges_->setText(row, Quantity, QStringLiteral("1"));
}

bool FrmTPCR::Grab_frm(const QString& action)
{
    // The record goes first, since a new type has its key only afterwards.
    if (!Grab_rec(rec, action))
        return false;
    // Charges and team are rewritten on a new or edited type; other actions end with the record.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    charges_->commit();
    const int type = rec.key();
    // Lines of every tab are stored, hidden or not, each under the number of its row.
    QList<ConsumedRow> rows;
    for (int r = 1; r <= charges_->lines(); ++r)
        if (!charges_->isBlank(r, Name))
            rows.append({r, charges_->text(r, Code), static_cast<int>(charges_->amount(r, Quantity).toLongLong())});
    QStringList members;
    // Just the ticked members are passed on; an item's position in the list plays no part.
    for (int i = 0; i < Equi_lvw->topLevelItemCount(); ++i)
        if (Equi_lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            members << QString::number(Equi_rgt(Equi_lvw->topLevelItem(i)->data(0, Qt::UserRole).toString()));
    // The team is not written when the charges fail, and either failure makes the whole save
    // report false.
    return Cons_grb(type, rows)
           && Cand_grb(QStringLiteral("TIPOCIRU_EQUI"), QStringLiteral("tpcr_rgt"), QString::number(type),
                       QStringLiteral("equi_rgt"), members);
}

} // namespace velmor
