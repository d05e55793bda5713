/*
 * Turns the rows of a charges grid into plain lines and hands them to the tariff functions that do
 * the reckoning. Blank rows are kept, so a line's index is its table row counted from 0, and
 * callers may go back from one to the other.
 */
#include "masters/chargesgrid.h"

#include "core/literals.h"
#include "core/ui.h"
#include "framework/listviews.h"

#include <QTableWidget>

namespace velmor {

namespace {

// A quantity cell shown through a mask keeps its exact value beside its text: the value counts.
QString quantityOf(const QTableWidget* grid, int row)
{
    const QVariant value = cellValue(grid, row, 3);
    // A cell that holds 2.5 but shows 3 counts as 2.5; without a numeric value the text is taken
    // as it stands.
    return isNumberValue(value) ? Decimal::fromVariant(value).toString() : cellText(grid, row, 3);
}

} // namespace

QList<ChargeLine> chargeLines(const QTableWidget* grid)
{
    QList<ChargeLine> lines;
    if (!grid)
        return lines;
    lines.reserve(grid->rowCount());
    // A coverage cell that is blank or not a number reads as 0.
    for (int row = 0; row < grid->rowCount(); ++row)
        lines.append({.code = cellText(grid, row, 1),
                      .name = cellText(grid, row, 2),
                      .quantity = quantityOf(grid, row),
                      .coverage = cellText(grid, row, 4).trimmed().toInt(),
                      .plan = cellText(grid, row, 5)});
    return lines;
}

Decimal Cose_fnc(const QTableWidget* grid) { return Cose_fnc(chargeLines(grid)); }

bool Limi_ctr(const QString& command, const QString& patient, const QTableWidget* grid, const QDate& date,
              int ownTariffing)
{
    const QStringList messages = Limi_ctr(command, patient, chargeLines(grid), date, ownTariffing);
    for (const QString& message : messages)
        Mens_box(message, MB::Critical);
    return !messages.isEmpty();
}

} // namespace velmor
