#pragma once

// The adjustment indices without a screen: their values by date, read and written anew, and the
// calendar days a new series of values starts from.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

namespace velmor::accounting {

// A value of an index and the day it holds from.
struct IndexValue {
    QDate day;
    Decimal value;
};
// The values of the index of the code, by date.
QList<IndexValue> Iacn_val(const QString& index);
// The calendar's days from `from` on, that day included, in order.
QList<QDate> Pega_dia(const QDate& from);
// Inside the caller's save: the values of the index written anew, each to four decimals.
bool Iacn_grb(const QString& index, const QList<IndexValue>& values);

} // namespace velmor::accounting
