#pragma once

#include "core/decimal.h"

#include <QString>
#include <QVariant>

namespace velmor {

// The amount in Spanish words as printed documents carry it: "ciento uno con 50/100". The
// sign is never written; cents are rounded half away from zero. Amounts of a million millions
// or more do not fit the words and give an empty text (nothing is shown).
QString Impo_let(const Decimal& amount);
QString Impo_let(const QVariant& amount); // read as Valr_dbl reads it

// The words of a group of three digits ("" for "000"), each word followed by a blank. The flag
// is 0 for a group followed by "mil " or "millones " (one is "un ", 21 "veintiún ") and 1 for
// the units group ("uno ", "veintiuno "). A text that is not three digits gives "".
QString Grup_let(const QString& group, int last);

} // namespace velmor
