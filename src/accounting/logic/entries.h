#pragma once

// The arithmetic of a journal entry that holds without a screen: its balance, the conversion of
// its lines to the local currency, and the numbers of entries.
#include "core/decimal.h"

#include <QList>
#include <QString>

namespace velmor::accounting {

// A line as typed, in the entry's currency.
struct TypedLine {
    Decimal debit, credit;
};
// A line as stored: local amounts and the signed amount in the entry's currency.
struct StoredLine {
    Decimal debit, credit, amount;
};

// The debit total less the credit total of the lines as they will be stored: each amount
// rounded to cents as the save rounds it (halves away from zero), the total then exact.
Decimal Bala_dif(const QList<TypedLine>& lines);
// Rounds to `decimals` with halves to the even digit.
Decimal evenRound(const Decimal& value, int decimals);
// The lines in the local currency at `rate`, each amount rounded to cents; `swap` exchanges debit
// and credit (an opening entry). A balanced entry stays balanced: what rounding leaves between
// the totals goes to the last line that carries an amount.
QList<StoredLine> Conv_lin(const QList<TypedLine>& lines, const Decimal& rate, bool swap);

// An entry number of eight digits ("00000042"); a text that is not a positive number stays.
QString Nume_fmt(const QString& typed);
// The value of an entry number text (0 when it is none).
long long Nume_val(const QString& text);

} // namespace velmor::accounting
