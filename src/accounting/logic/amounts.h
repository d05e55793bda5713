#pragma once

// The amounts of the lines of an entry or a model as typed, without a screen: how a typed text
// reads, and the check before the save that every amount reads and fits its column.
#include "core/decimal.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmor::accounting {

// A line amount as typed: a blank text reads 0, any other the number it writes whole
// (typedNumber); nothing for a text that is no number, for one with more decimals than the
// `decimals` its column holds (it would be stored rounded), or for a negative one when `positive`.
std::optional<Decimal> Impo_lee(const QString& typed, bool positive, int decimals);
// Why Impo_lee reads nothing: "Importe no Puede Tener Más de N Decimales !!" for a number with too
// many decimals, "Importe Incorrecto !!" for any other; "" when it reads.
QString Impo_why(const QString& typed, bool positive, int decimals);
// The first line (counted from 1) whose amount reads as nothing ("Importe Incorrecto !!") or does
// not fit the column of the table once rounded to its scale ("El Importe del Renglón N Está Fuera
// de Rango !!"); "" when every amount is sound. A column not described takes any amount.
QString Impo_rng(const QList<QList<std::optional<Decimal>>>& lines, const QString& table, const QString& column);

} // namespace velmor::accounting
