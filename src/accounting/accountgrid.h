#pragma once

// The account lines grid of the entry and model-entry forms: typed into a key at a time, the
// account's code (and the centre's, where the grid has one) in the code columns before the
// account's name, the name set by the look-up and never typed, the columns after it typed only
// once the account was found.
#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QKeyEvent;
class QTableWidget;

namespace velmor::accountgrid {

// The grid's layout: `searches` names the search of each code column ("CUEN", "CCNT"), from
// column 0; the name column follows them.
struct Layout {
    QTableWidget* grid = nullptr;
    QStringList searches;
    int nameColumn() const { return int(searches.size()); }
};

// Cuen_key: a key typed in the current cell; true when the grid must not see it. Backspace
// shortens a cell (a code cell shortened loses the name), Delete empties it (the row, on the
// account's code), a "+" in a code cell opens its search.
bool Cuen_key(const Layout& layout, QKeyEvent* k);

// The name of the account whose code stands in the row (the look-up completes the code and
// paints a missing account); empty for an empty code or one being searched.
QString Cuen_nom(const Layout& layout, int row);

// An amount of the grid: the exact value it was given, else what was typed.
Decimal amountAt(const QTableWidget* grid, int row, int column);
// An amount shown through the user's mask, the exact value kept; zero leaves the cell empty.
void putAmount(QTableWidget* grid, int row, int column, const Decimal& value);
// The amount of a cell read whole: the value it was given, 0 for a blank cell, the typed text as a
// number (Impo_lee) with the `decimals` of the amount's column; nothing for a text that is no
// number, one with more decimals, or one below zero when `positive`.
std::optional<Decimal> typedAmount(const QTableWidget* grid, int row, int column, bool positive, int decimals);
// Leaving an amount cell whose amount is stored in the table's column: a typed amount is shown
// through the mask; one that does not read stays as typed, painted, and is told (Impo_why).
// False when it was refused.
bool Impo_dej(QTableWidget* grid, int row, int column, bool positive, const QString& table, const QString& stored);
// Before the save: the first line whose amount in one of the columns does not read, or does not
// fit the table's column, with the house message; "" when every amount is sound.
QString Impo_ref(const QTableWidget* grid, const QList<int>& columns, bool positive, const QString& table,
                 const QString& column);
// Leaving a text cell whose text is stored in the table's column: a text longer than the column
// stays as typed, painted, and is told with the house message under the column's heading; it is
// never cut. False when it was refused.
bool Text_dej(QTableWidget* grid, int row, int column, const QString& table, const QString& stored);
// Before the save: the house message for the first line whose text in the column is longer than
// the table's column, that cell painted; "" when every text fits.
QString Text_ref(QTableWidget* grid, int column, const QString& table, const QString& stored);

} // namespace velmor::accountgrid
