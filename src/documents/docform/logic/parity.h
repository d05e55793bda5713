#pragma once

// The parity of a commercial document: the rate of its currency to the default currency at the
// document date. A currency without a recorded rate has no parity: it is told, never taken as 0.
#include "core/decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {

// The parity field's mask; the document keeps six decimals.
inline constexpr int ParityDecimals = 6;
QString parityMask();

// The parity proposed for the currency at the date: exactly 1 for no currency or the default
// one (`localCurrency`), without a query; else the latest rate recorded on or before the date;
// nothing when there is none.
std::optional<Decimal> Pari_prp(const QString& currency, const QDate& date, const QString& localCurrency);
// The parity as its field shows it; "" when there is none.
QString Pari_txt(const std::optional<Decimal>& parity);

// A parity typed into the field, read whole as every number box reads it (typedNumber) with the
// six decimals its column holds. A blank, zero or negative entry, one that does not read whole or
// holds a decimal more, or one wider than the stored column, is refused with the reason.
struct ParityEntry {
    std::optional<Decimal> value = {};
    QString refusal = {};
};
ParityEntry Pari_lee(const QString& typed);

// The rates of the currencies at the date, keyed by code, as the totals convert values with
// them; a currency without a recorded rate is left out.
QHash<QString, Decimal> Pari_map(const QStringList& currencies, const QDate& date, const QString& localCurrency);

} // namespace velmor
