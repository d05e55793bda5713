#pragma once

// What the document form's due-date grid, taxes panel, currency and characteristics need beyond
// their widgets: the cells of a laid-out due date, a key typed into a cell, the amount proposed
// for a tax fixed by hand, and the statements that fill their combos and tabs.
#include "core/decimal.h"
#include "documents/docform/logic/duedates.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {

// Columns of the due-date grid `Venc_hoj`.
namespace VencCol {
constexpr int Number = 0, Date = 1, Amount = 2, Note = 3, Term = 4, Percentage = 5;
} // namespace VencCol
// Empty rows given for due dates typed by hand: after a condition's rows, and the whole grid of
// a new document (its heading counted, as the grid's first row).
inline constexpr int VencSpare = 64;

// The six cells of a row laid out from a payment condition; the amount is left to the totals.
QStringList Venc_cel(const DueDate& row);

// A character typed into a cell of the given column: the cell's new text, or nothing when the
// column takes no typing (the row number and the hidden term and percentage) or the character
// is not printable. Letters go upper case; a cell never grows past `width` (0: no limit).
std::optional<QString> Venc_tec(int column, const QString& cell, const QString& typed, int width);
// Backspace removes the last character, Delete empties the cell; nothing for the columns that
// take no typing.
std::optional<QString> Venc_bor(int column, const QString& cell, bool wholeCell);

// An amount as typed, read whole as every number box reads it (typedNumber) with the decimals of
// its column; nothing for a blank or zero entry, which the boxes show empty, nor for one that does
// not read (the box refuses it first, Valr_col).
std::optional<Decimal> Impo_lee(const QString& typed, int decimals);
// The amount in the user's amount mask; "" for none.
QString Impo_txt(const std::optional<Decimal>& amount, const QString& mask);
// The tax proposed from a base and a rate: their product to four decimals, divided by 100.
std::optional<Decimal> Impu_prp(const std::optional<Decimal>& base, const std::optional<Decimal>& rate);

// The condition's kind as its combo item shows it: a cash condition carries "<I>".
bool Cond_cash(const QString& comboText);

// The characteristics a document type asks for (orden 0, none chosen) and the options the
// document chose, with their texts (orden 1); characteristics by name, options by display order.
// A new document (key 0) gets only the type's.
QString Cara_sql_comp(int typeKey, int documentKey);

} // namespace velmor
