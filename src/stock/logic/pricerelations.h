#pragma once

// The relation of a price list to another: a formula of one operator ("*" multiplies, any other
// character divides) and a number, and the chain of related lists it starts.
#include <QString>

namespace velmor {

// Whether the server can compute the formula: an operator, then a number of at most four integer
// digits and two decimals written with ".", not zero.
bool Rela_vld(const QString& formula);
// Whether relating `list` to `related` by `formula` closes a ring: following the related lists
// from `related` comes back to `list` (a list related to itself, or by a blank formula, is no
// relation).
bool Rela_cir(int list, int related, const QString& formula);

} // namespace velmor
