/*
 * Keys typed into an account grid are applied to its cells here, and the cells are checked twice:
 * when the user leaves one and again before the save. Cuen_key edits the text, then Cuen_nom,
 * Impo_dej or Text_dej settles the cell that was left, and Impo_ref and Text_ref go over every
 * row. The only state is the grid itself: a name that is not empty marks a row whose account was
 * found, and a cell value that is not a string marks an amount already accepted.
 */
#include "accounting/accountgrid.h"

#include "accounting/logic/amounts.h"

#include "core/literals.h"
#include "core/ui.h"
#include "core/values.h"
#include "framework/bindings.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "framework/typing.h"
#include "lookups/accountlookup.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace velmor::accountgrid {

bool Cuen_key(const Layout& layout, QKeyEvent* k)
{
    QTableWidget* grid = layout.grid;
    const int r = grid->currentRow(), c = grid->currentColumn();
    if (r < 0 || c < 0 || grid->rowCount() == 0)
        return false;
    const int name = layout.nameColumn();
    QString cell = cellText(grid, r, c);
    if (k->key() == Qt::Key_Backspace) {
        // The name belongs to the look-up, so the key is swallowed and the cell kept.
        if (c == name)
            return true;
        cell.chop(1);
        setCell(grid, r, c, cell);
        // Only a changed code is another account: an amount shortened keeps its line.
        if (c < name)
            setCell(grid, r, name, QString());
        return true;
    }
    if (k->key() == Qt::Key_Delete) {
        if (c == 0)
            for (int i = 0; i < grid->columnCount(); ++i)
                setCell(grid, r, i, QString());
        else if (c != name)
            setCell(grid, r, c, QString());
        return true;
    }
    const QString typed = Mayu_tec(k->text());
    // Arrows, Enter and the like bring no text or a control character below 32; the grid must
    // still get them to move about.
    if (typed.size() != 1 || typed.at(0).unicode() < 32)
        return false;
    if (!typeable(typed.at(0)))
        return true;
    const bool found = !cellText(grid, r, name).isEmpty();
    // With two searches the name is column 2: columns 0 and 1 can be typed at once, column 3 only
    // when column 2 holds a name.
    if (!(c < name || (c > name && found)))
        return true;
    setCell(grid, r, c, cell + typed);
    // The "+" is already in the cell when the search opens, and Cuen_nom skips such a code, so a
    // half-made search never reaches the look-up.
    if (typed == u"+" && c < name)
        Busq_abr(layout.searches.at(c), grid, QString());
    return true;
}

QString Cuen_nom(const Layout& layout, int row)
{
    QTableWidget* grid = layout.grid;
    const QString code = cellText(grid, row, 0);
    if (code.isEmpty() || code.contains(QLatin1Char('+')))
        return {};
    // The look-up works on the grid's current cell: the one being left.
    const QSignalBlocker block(grid);
    // The user's position is saved before the move and restored after it; the blocked signals keep
    // both moves from running the handlers of a cell change.
    const int r = grid->currentRow(), c = grid->currentColumn();
    grid->setCurrentCell(row, 0);
    const QString name = Cuen_fnc(grid, QStringLiteral("('F')"), QStringLiteral("N"));
    grid->setCurrentCell(r, c);
    return name;
}

// Text that is no number counts as zero here, which suits sums. Code that must refuse such text
// has to call typedAmount.
Decimal amountAt(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return {};
    const QVariant v = item->data(CellRole::Value);
    if (v.isValid() && v.typeId() != QMetaType::QString)
        return Decimal::fromVariant(v);
    // A typed cell is read as its check read it.
    return typedNumber(item->text()).value_or(Decimal());
}

void putAmount(QTableWidget* grid, int row, int column, const Decimal& value)
{
    if (value.isZero())
        setCell(grid, row, column, QString());
    else
        setCell(grid, row, column, QVariant::fromValue(value), inicio().Fevl_par);
}

std::optional<Decimal> typedAmount(const QTableWidget* grid, int row, int column, bool positive, int decimals)
{
    const QTableWidgetItem* item = grid->item(row, column);
    if (!item)
        return Decimal();
    const QVariant v = item->data(CellRole::Value);
    if (!v.isValid() || v.typeId() == QMetaType::QString)
        return accounting::Impo_lee(item->text(), positive, decimals);
    // A value given by the program is tested for its sign only; the limit on decimals applies to
    // typed text.
    const Decimal n = Decimal::fromVariant(v);
    if (positive && n.isNegative())
        return std::nullopt;
    return n;
}

bool Impo_dej(QTableWidget* grid, int row, int column, bool positive, const QString& table, const QString& stored)
{
    const int decimals = Deci_col(table, stored);
    if (const std::optional<Decimal> v = typedAmount(grid, row, column, positive, decimals)) {
        // Writing the amount back turns the text into a value, so later reads no longer parse it.
        // A typed zero becomes an empty cell.
        putAmount(grid, row, column, *v);
        if (QTableWidgetItem* item = grid->item(row, column))
            item->setData(Qt::BackgroundRole, QVariant());
        return true;
    }
    QTableWidgetItem* item = grid->item(row, column);
    if (item)
        item->setBackground(colorFromSystem(ErrorColor));
    Mens_box(accounting::Impo_why(item ? item->text() : QString(), positive, decimals), MB::Exclamation);
    return false;
}

QString Impo_ref(const QTableWidget* grid, const QList<int>& columns, bool positive, const QString& table,
                 const QString& column)
{
    // Every amount is read first, row by row, and only when all of them read does Impo_rng test
    // them against the column. Nothing is painted or shown: the caller tells the message.
    const int decimals = Deci_col(table, column);
    QList<QList<std::optional<Decimal>>> lines;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QList<std::optional<Decimal>>& line = lines.emplace_back();
        for (int k : columns) {
            // A missing item reads as zero, so a failed read proves that the item exists and its
            // text can be quoted.
            line << typedAmount(grid, r, k, positive, decimals);
            // An amount that does not read is told as when it was left.
            if (!line.last())
                return accounting::Impo_why(grid->item(r, k)->text(), positive, decimals);
        }
    }
    return accounting::Impo_rng(lines, table, column);
}

namespace {

// Whether the cell's text fits the column as it will be stored.
bool fits(const QTableWidgetItem* item, int width)
{
    // A width of zero or less sets no limit, and the text is measured after Norm_txt, not as it
    // stands in the cell.
    return !item || width <= 0 || Norm_txt(item->text()).size() <= width;
}

QString heading(const QTableWidget* grid, int column)
{
    const QTableWidgetItem* h = grid->horizontalHeaderItem(column);
    return h ? h->text().trimmed() : QString();
}

} // namespace

bool Text_dej(QTableWidget* grid, int row, int column, const QString& table, const QString& stored)
{
    const int width = Long_col(table, stored);
    QTableWidgetItem* item = grid->item(row, column);
    if (fits(item, width)) {
        if (item)
            item->setBackground(colorFromSystem(normalColor()));
        return true;
    }
    // The item cannot be null here, because fits accepts a missing one.
    item->setBackground(colorFromSystem(ErrorColor));
    Mens_box(Long_why(heading(grid, column), width), MB::Exclamation);
    return false;
}

QString Text_ref(QTableWidget* grid, int column, const QString& table, const QString& stored)
{
    const int width = Long_col(table, stored);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem* item = grid->item(r, column); !fits(item, width)) {
            item->setBackground(colorFromSystem(ErrorColor));
            return Long_why(heading(grid, column), width);
        }
    return QString();
}

} // namespace velmor::accountgrid
