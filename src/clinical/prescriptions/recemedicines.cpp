/*
 * Runs the editable medicine grid of a prescription: it builds the columns, fills them from stored
 * rows and turns the rows back into lines to save. Key presses go through key(), which handles
 * deletion and the "+" that starts a search; leaving a cell goes through Line_med(), which looks
 * up the names for the codes. Those names matter beyond display, because lines() accepts a coded
 * row only when its medicine name is filled. Sheet rows count from 1, the table widget's from 0.
 */
#include "clinical/prescriptions/recemedicines.h"

#include "clinical/vademecum/FrmMEDI.h"
#include "core/literals.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMap>
#include <QTableWidget>

namespace velmor {

namespace {

constexpr int EmptyRows = 16;
constexpr int FreeWidth = 4830;

QString table() { return QStringLiteral("RECETAS_MEDI"); }

} // namespace

ReceMedicines::ReceMedicines(QWidget* parent, QComboBox* coverage) : QObject(parent), coverage_(coverage)
{
    Medi_hoj = Ctrl_new<QTableWidget>(parent, QStringLiteral("Medi_hoj"));
    Form_hoj(Medi_hoj, QStringLiteral("<Medic.  |<Prs.|<Nombre") + QString(32, QLatin1Char(' '))
                           + QStringLiteral("|<Presentación") + QString(15, QLatin1Char(' '))
                           + QStringLiteral("|<Medicamento") + QString(84, QLatin1Char(' ')) + QStringLiteral("|<Dosis")
                           + QString(74, QLatin1Char(' ')));
    sheet_ = new Sheet(Medi_hoj);
    // The code gets 0 where the other columns get their database width; tooLong() checks it
    // against medi_rem instead.
    sheet_->setColumn(Code, {SheetColumn::Text, 0, {}, false});
    sheet_->setColumn(Presentation, {SheetColumn::Text, Long_col(table(), QStringLiteral("prsn_rem")), {}, false});
    sheet_->setColumn(Free, {SheetColumn::Text, Long_col(table(), QStringLiteral("deta_rem")), {}, false});
    sheet_->setColumn(Dose, {SheetColumn::Text, Long_col(table(), QStringLiteral("dosi_rem")), {}, false});
    sheet_->onKey([this](QKeyEvent* k) { return key(k); });
    sheet_->onLeave([this](int row, int column) { Line_med(row, column); });
    // Column visibility is set before show(), which picks its starting cell by whether Code is
    // hidden.
    setFreeEntry(false);
    show({});
}

// Only hides or reveals columns: the cells keep their contents, and lines() reads hidden ones too.
// Dose stays visible in both modes.
void ReceMedicines::setFreeEntry(bool free)
{
    for (int c : {Code, Presentation, Name, PresentationName})
        Medi_hoj->setColumnHidden(c, free);
    Medi_hoj->setColumnHidden(Free, !free);
    if (free)
        Medi_hoj->setColumnWidth(Free, twipsToPx(FreeWidth));
}

void ReceMedicines::show(const QList<PrescriptionRow>& rows)
{
    // Lines keep their row numbers, so that saving again keeps what was recorded on them.
    int last = 0;
    // Stored row numbers may have gaps, so the highest one sizes the grid, not the count: lines at
    // rows 1 and 4 give 4 + 16 = 20 rows, with 2 and 3 left blank.
    for (const PrescriptionRow& r : rows)
        last = std::max(last, r.row);
    sheet_->clearLines();
    for (int r = 0; r < last + EmptyRows; ++r)
        sheet_->addLine();
    for (const PrescriptionRow& r : rows) {
        sheet_->setText(r.row, Code, r.code);
        sheet_->setText(r.row, Presentation, r.presentation);
        sheet_->setText(r.row, Name, r.name);
        sheet_->setText(r.row, PresentationName, r.presentationName);
        sheet_->setText(r.row, Free, r.detail);
        sheet_->setText(r.row, Dose, r.dose);
    }
    sheet_->paint();
    if (Medi_hoj->rowCount() > 0)
        Medi_hoj->setCurrentCell(0, Medi_hoj->isColumnHidden(Code) ? Free : Code);
}

void ReceMedicines::commit() { sheet_->commit(); }

// A code without a name counts as not found: the row is dropped, or goes out as free text with
// empty code and presentation when it has a text. A row holding only a dose is skipped. Skipped
// rows leave gaps in the numbering, since each line carries its grid row.
QList<PrescriptionLine> ReceMedicines::lines() const
{
    QList<PrescriptionLine> out;
    for (int r = 1; r <= sheet_->lines(); ++r) {
        const QString code = sheet_->text(r, Code).trimmed();
        const bool found = !code.isEmpty() && !sheet_->text(r, Name).trimmed().isEmpty();
        const QString detail = Norm_txt(sheet_->text(r, Free));
        if (!found && detail.isEmpty())
            continue;
        out << PrescriptionLine{r, found ? code : QString(),
                                found ? sheet_->text(r, Presentation).trimmed() : QString(), detail,
                                Norm_txt(sheet_->text(r, Dose))};
    }
    return out;
}

// Looks at the code alone, found or not, and returns the first offending row; rows start at 1,
// which frees 0 to mean none.
int ReceMedicines::tooLong() const
{
    const int width = Long_col(table(), QStringLiteral("medi_rem"));
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (sheet_->text(r, Code).trimmed().size() > width)
            return r;
    return 0;
}

bool ReceMedicines::key(QKeyEvent* k)
{
    const int column = Medi_hoj->currentColumn();
    // With no current cell the widget gives -1, which becomes row 0 and is turned away below.
    const int row = Medi_hoj->currentRow() + 1;
    if (row < 1 || column < 0)
        return false;
    const bool back = k->key() == Qt::Key_Backspace;
    if (back || k->key() == Qt::Key_Delete) {
        // Backspace clears only the name that depended on the edited code, while Delete clears
        // what hangs on the cell: on Code the whole row, on Free the dose as well.
        static const QMap<int, QList<int>> onBack{
            {Code, {Name}}, {Presentation, {PresentationName}}, {Free, {}}, {Dose, {}}};
        static const QMap<int, QList<int>> onDelete{{Code, {Presentation, Name, PresentationName, Free, Dose}},
                                                    {Presentation, {PresentationName}},
                                                    {Free, {Dose}},
                                                    {Dose, {}}};
        const auto& rule = back ? onBack : onDelete;
        // The two name columns have no rule, so the key is consumed and their text stays.
        if (!rule.contains(column))
            return true;
        const QString text = sheet_->text(row, column);
        // Backspace takes the last character, "123" becoming "12"; the lower bound covers an empty
        // cell.
        sheet_->setText(row, column, back ? text.left(std::max(0, int(text.size()) - 1)) : QString());
        for (int c : rule.value(column))
            sheet_->setText(row, c, QString());
        return true;
    }
    if (k->text() != QLatin1String("+") || (column != Code && column != Presentation))
        return false;
    // The sign stays in the cell until a code is chosen.
    if (sheet_->takesInput(row, column))
        sheet_->setText(row, column, sheet_->text(row, column) + QLatin1Char('+'));
    // A new medicine search empties the rest of the row, as presentation and dose belonged to the
    // previous code. A presentation search keeps the row and is given its medicine code.
    if (column == Code) {
        for (int c : {Presentation, Name, PresentationName, Free, Dose})
            sheet_->setText(row, c, QString());
        Busq_abr(QStringLiteral("MEDI"), Medi_hoj, Codi_cbx(coverage_).text());
    } else {
        Busq_abr(QStringLiteral("PRSN"), Medi_hoj, sheet_->text(row, Code));
    }
    return true;
}

void ReceMedicines::Line_med(int row, int column)
{
    if (row < 1 || !Medi_hoj->isEnabled())
        return;
    const QString typed = sheet_->text(row, column);
    const bool plus = typed.contains(QLatin1Char('+'));
    if (column == Code) {
        // A leftover "+" means no code was chosen, so the names are cleared and lines() cannot
        // take the row for a found medicine.
        if (typed.trimmed().isEmpty() || plus) {
            // A free-text line keeps its text and dose: its code cell is empty by nature.
            const bool freeLine = !sheet_->isBlank(row, Free);
            for (int c : {Presentation, Name, PresentationName})
                sheet_->setText(row, c, QString());
            if (!freeLine)
                sheet_->setText(row, Dose, QString());
            return;
        }
        // This name is what makes the row count in lines(). A coverage code that is not a number
        // is passed as 0.
        sheet_->setText(row, Name, Medi_fnc(Medi_hoj, QStringLiteral("N"), Codi_cbx(coverage_).text().toInt()));
    } else if (column == Presentation) {
        if (typed.trimmed().isEmpty() || plus) {
            sheet_->setText(row, PresentationName, QString());
            return;
        }
        sheet_->setText(row, PresentationName, Prsn_fnc(Medi_hoj, sheet_->text(row, Code), QStringLiteral("N")));
    } else if (column == Free || column == Dose) {
        // The same normalising as in lines(), so the cell shows the text that will be saved.
        sheet_->setText(row, column, Norm_txt(typed));
    }
}

} // namespace velmor
