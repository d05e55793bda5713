/*
 * Adapts the shared RaisedSection to medicines. medicinesLayout() gives the base its names, grid
 * columns and the functions that read, write, remove and list prescriptions, while the overrides
 * convert between RaisedLine and grid cells. While the user types, key() handles erasing and the
 * "+" search, and Medi_lee() completes or clears the dependent cells when a cell is left. A row
 * therefore holds typed cells and looked-up names side by side, and both methods must keep them in
 * step.
 */
#include "clinical/attentions/atenmedicines.h"

#include "clinical/atenevolution.h"
#include "clinical/vademecum/FrmMEDI.h"
#include "core/literals.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/sheet.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QTableWidget>

namespace velmor {

namespace {

// These numbers are the grid's column positions, so their order must match the six headings of
// gridSpec in medicinesLayout().
enum Column { Code, Presentation, Name, PresentationName, Free, Dose };

RaisedSection::Layout medicinesLayout()
{
    RaisedSection::Layout l;
    l.name = QStringLiteral("AtenMedicines");
    l.tabs = QStringLiteral("Medicamentos");
    l.newTab = QStringLiteral("&Nuevos");
    l.codedFrame = QStringLiteral("Medi_frm_codi");
    l.grid = QStringLiteral("Medi_hoj");
    l.gridSpec =
        QStringLiteral(
            "<Medic.  |<Prs.|<Nombre                                |<Presentación               |<Medicamento")
        + QString(84, QLatin1Char(' ')) + QStringLiteral("|<Dosis") + QString(69, QLatin1Char(' '));
    l.detailFrame = QStringLiteral("Medi_frm_adic");
    l.detail = QStringLiteral("Medi_trb");
    l.assigneeFrame = QStringLiteral("Farm_frm");
    l.assigneeCaption = QStringLiteral("Farmacia Asignada");
    l.combo = QStringLiteral("Farm_cbx");
    l.assigneeTable = QStringLiteral("FARMACIA_PRIN");
    l.blank = QStringLiteral("<NINGUNA>");
    l.history = QStringLiteral("Medi_hoj_hist");
    l.historySpec = QStringLiteral(
        "||<Fecha         |<Medicamento                              |<Presentación               |<Dosis                                     |<Profesional   ");
    l.historyBar = QStringLiteral("Medi_bar_hist");
    l.voucherForm = QStringLiteral("FrmRECE");
    l.voucherBox = QStringLiteral("Rece_trb");
    l.which = QStringLiteral("medi");
    l.entryColumn = QStringLiteral("ingr_prf_rece");
    // These four functions are what links the general section to prescriptions; the base has no
    // other knowledge of them from here.
    l.read = Rece_lee;
    l.write = Rece_grb;
    l.remove = Rece_eli;
    l.earlier = Rece_his;
    // The coded columns and the free one are listed apart; Dose is in neither list because it goes
    // with both kinds of line.
    l.coded = {Code, Presentation, Name, PresentationName};
    l.free = Free;
    l.freeWidth = 4830;
    return l;
}

} // namespace

AtenMedicines::AtenMedicines(QWidget* parent) : RaisedSection(parent, medicinesLayout())
{
    // Text widths come from the database columns, so what is typed can be held to what
    // RECETAS_MEDI stores.
    const int text = Long_col(QStringLiteral("RECETAS_MEDI"), QStringLiteral("deta_rem"));
    sheet()->setColumn(Code, {SheetColumn::Text, 0, {}, false});
    sheet()->setColumn(
        Presentation,
        {SheetColumn::Text, Long_col(QStringLiteral("RECETAS_MEDI"), QStringLiteral("prsn_rem")), {}, false});
    sheet()->setColumn(Free, {SheetColumn::Text, text, {}, false});
    sheet()->setColumn(
        Dose, {SheetColumn::Text, Long_col(QStringLiteral("RECETAS_MEDI"), QStringLiteral("dosi_rem")), {}, false});
    // Both callbacks capture this and run on later typing, not during construction.
    sheet()->onKey([this](QKeyEvent* k) { return key(k); });
    sheet()->onLeave([this](int row, int column) { Medi_lee(row, column); });
}

QStringList AtenMedicines::historyCells(const HistoryLine& l) const
{
    // Seven cells in the order of historySpec: number and line fall under the two blank headings,
    // then date, medicine, presentation, dose and professional. Changing one list means changing
    // the other.
    return {l.number, QString::number(l.line), l.date.date().toString(QStringLiteral("dd/MM/yyyy")), l.detail, l.third,
            l.dose,   l.professional};
}

void AtenMedicines::showLine(const RaisedLine& l)
{
    sheet()->setText(l.row, Code, l.code);
    sheet()->setText(l.row, Presentation, l.presentation);
    sheet()->setText(l.row, Name, l.name);
    sheet()->setText(l.row, PresentationName, l.presentationName);
    sheet()->setText(l.row, Free, l.detail);
    sheet()->setText(l.row, Dose, l.dose);
}

std::optional<RaisedLine> AtenMedicines::lineOf(int row) const
{
    // The base decides from the code, name and free text whether the row counts; an empty result
    // is passed on, so such a row gives no line.
    std::optional<RaisedLine> l = countedLine(row, Code, Name, Free);
    if (!l)
        return l;
    // A presentation belongs to a coded medicine, so a line of free text is returned without
    // taking one from the cell.
    if (!l->code.isEmpty())
        l->presentation = sheet()->text(row, Presentation).trimmed();
    l->dose = Norm_txt(sheet()->text(row, Dose));
    return l;
}

bool AtenMedicines::key(QKeyEvent* k)
{
    const int column = grid()->currentColumn();
    // The table counts rows from 0 and the sheet from 1: current row 0 is sheet row 1, and with no
    // current row (-1) this is 0.
    const int row = grid()->currentRow() + 1;
    const bool back = k->key() == Qt::Key_Backspace;
    if (back || k->key() == Qt::Key_Delete) {
        // Each entry maps the current column to the cells that lose their meaning with it.
        // Backspace in Code drops only the name, as the code is still being corrected, whereas
        // Delete in Code empties the rest of the row.
        static const QMap<int, QList<int>> onBack{
            {Code, {Name}}, {Presentation, {PresentationName}}, {Free, {}}, {Dose, {}}};
        static const QMap<int, QList<int>> onDelete{{Code, {Presentation, Name, PresentationName, Free, Dose}},
                                                    {Presentation, {PresentationName}},
                                                    {Free, {Dose}},
                                                    {Dose, {}}};
        const auto& rule = back ? onBack : onDelete;
        // The two name columns have no entry: there the key is reported as handled and nothing is
        // erased, since their texts come from lookups.
        return !rule.contains(column) || erase(k, rule.value(column));
    }
    if (k->text() != QLatin1String("+") || (column != Code && column != Presentation))
        return false;
    if (column == Code) {
        // The coverage combo belongs to the surrounding form and may be absent; the search then
        // gets an empty coverage.
        const QComboBox* coverage = holder(this)->findChild<QComboBox*>(QStringLiteral("Obra_cbx"));
        search(Code, QStringLiteral("MEDI"), coverage ? Codi_cbx(coverage).text() : QString());
    } else {
        // Presentations are searched within the medicine of the same row, so the code should be
        // filled in first.
        search(Presentation, QStringLiteral("PRSN"), sheet()->text(row, Code));
    }
    return true;
}

void AtenMedicines::Medi_lee(int row, int column)
{
    // A disabled grid is left alone, so moving through it neither looks anything up nor alters
    // cells.
    if (row < 1 || !grid()->isEnabled())
        return;
    const QString typed = sheet()->text(row, column);
    if (column == Code) {
        // A "+" is the search key, not part of a code: a cell still holding one counts as empty.
        // Without a code every other cell of the row is cleared, free text and dose included.
        if (typed.trimmed().isEmpty() || typed.contains(QLatin1Char('+'))) {
            for (int c : {Presentation, Name, PresentationName, Free, Dose})
                sheet()->setText(row, c, QString());
            return;
        }
        sheet()->setText(row, Name, Medi_fnc(grid(), QStringLiteral("N")));
    } else if (column == Presentation) {
        // Only the presentation's name depends on this cell, so the medicine, free text and dose
        // stay.
        if (typed.trimmed().isEmpty() || typed.contains(QLatin1Char('+'))) {
            sheet()->setText(row, PresentationName, QString());
            return;
        }
        sheet()->setText(row, PresentationName, Prsn_fnc(grid(), sheet()->text(row, Code), QStringLiteral("N")));
    } else if (column == Free || column == Dose) {
        // Free text and dose are normalised on leaving, so the user sees the text in the form
        // lineOf() applies to the dose.
        sheet()->setText(row, column, Norm_txt(typed));
    }
}

} // namespace velmor
