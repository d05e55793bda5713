#pragma once

// The exchange rates of the currencies against the local one, per day (PARIDADE_PRIN).
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor {

struct DayRate {
    QString currency;
    QDate day;
    Decimal rate;
};

// The rate as the column keeps it (six decimals, half away from zero), or nothing when it does
// not fit: negative, or more than four whole figures.
std::optional<Decimal> Pari_col(const Decimal& rate);

// The rates of the days from `from` to `to` replaced by `rates` (the zero ones store nothing),
// every currency's, the local one included; an empty period changes nothing. Inside the
// caller's transaction; false when a statement failed.
bool Grab_pari(const QDate& from, const QDate& to, const QList<DayRate>& rates);

} // namespace velmor
