#pragma once

// The exchange rates of the currencies against the local one, per day (PARIDADE_PRIN).
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QPair>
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

// Every currency but the local one, cancelled ones too (their rates stay to be seen), by name:
// code and name.
QList<QPair<QString, QString>> Mone_ext(const QString& local);
// The days of the calendar from `from` to `to`, both included, each with its rates by currency;
// a day without any comes once, with no currency and no rate.
struct CalendarRate {
    QDate day;
    QString currency;
    std::optional<Decimal> rate;
};
QList<CalendarRate> Pari_cal(const QDate& from, const QDate& to);

} // namespace velmor
