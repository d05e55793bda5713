/*
 * These helpers fill the entry form's grids, addLine building on the others: it appends a blank
 * row, writes the proposed account into it and then paints the cells open to typing.
 */
#include "accounting/entrycells.h"

#include "accounting/accountgrid.h"
#include "accounting/logic/entryproposals.h"
#include "core/values.h"
#include "framework/convert.h"
#include "framework/listviews.h"

#include <QTableWidget>

namespace velmor::entrycells {

QString text(const QTableWidget* grid, int row, int column) { return cellText(grid, row, column); }

void put(QTableWidget* grid, int row, int column, const QString& value) { setCell(grid, row, column, value); }

void paintEditable(QTableWidget* grid, int row)
{
    // Column 2, the account's name, is left out because it is not typed.
    for (int c : {0, 1, 3, 4, 5})
        if (QTableWidgetItem* item = grid->item(row, c))
            item->setBackground(colorFromSystem(normalColor()));
}

void addRow(QTableWidget* grid)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    for (int c = 0; c < grid->columnCount(); ++c)
        put(grid, row, c, QString());
}

QString rate(const QVariant& value) { return Form_num(value, RateMask); }

void addLine(QTableWidget* grid, const accounting::ProposedLine& line)
{
    addRow(grid);
    const int r = grid->rowCount() - 1;
    put(grid, r, 0, line.account);
    // The "(CC)" mark is more than display: Cuen_cmd looks for it in the name to decide whether
    // the line's centre can be edited.
    put(grid, r, 2, line.name + (line.centres ? QStringLiteral(" (CC)") : QString()));
    accountgrid::putAmount(grid, r, 3, line.debit);
    accountgrid::putAmount(grid, r, 4, line.credit);
    paintEditable(grid, r);
}

} // namespace velmor::entrycells
