#pragma once

// What the commercial masters compute without windows: the codes as they are read and stored,
// the instalments of a payment condition, the hours of a responsible's scheme, and the lists the
// document types fill their combos from.
#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmor {

// A numerator's code as it is read: a code that reads as a number other than 0 is written with
// four digits ("7" "0007"), any other (letters, a lone zero) stays as typed, upper case.
QString Nume_cod(const QString& typed);
// The whole number a text begins with, as text: "12AB" "12", "1,5" "1", "" and "AB" "0".
QString Lead_num(const QString& text);

// A percentage as typed (a comma or a point as the decimal separator), kept to its two
// decimals; nothing when the text holds no number.
std::optional<Decimal> Porc_val(const QString& typed);
// The percentage shown "##0.00" ("12,50"); "" when the text holds no number.
QString Porc_txt(const QString& typed);
// The instalments' percentages (as the list shows them) add up to exactly 100.00.
bool Venc_cien(const QStringList& percentages);

// The first hour given on two rows of a scheme (rows without an hour do not count), as
// written ("09:00"); "" when every hour is given once.
QString Hora_dup(const QStringList& hours);

// The statements the document types fill their combos from: the numerators and the branches
// not cancelled, by name, code first.
QString Nume_cbx_sql();
QString Sucu_cbx_sql();
// The points of issue of a branch not cancelled, by code (the branch as a literal).
QString Punt_cbx_sql(const QString& branchLiteral);

} // namespace velmor
