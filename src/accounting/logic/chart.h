#pragma once

// The rules of the chart of accounts that hold without a screen: codes, display texts, the tree.
#include "lookups/logic/patientkey.h"

#include <QString>

namespace velmor::accounting {

// The width of every account code.
inline constexpr int AccountWidth = 10;

// A code typed on the chart form: normalised, then completed with zeros to ten characters and
// cut to ten ("11" is "1100000000").
QString Cuen_cod(const QString& typed);
// The display text of an account: two blanks per level, then its name.
QString Cuen_exh(int level, const QString& name);
// True when `parent` is `account` or one of the accounts below it: that parent would close a
// cycle in the tree. Keys; 0 for none.
bool Cuen_cic(int account, int parent);
// The key of the account of the code, read (0 when there is none); as a value of a statement,
// Cuen_sub.
int Cuen_key(const QString& code);
// The level of the account of the code (0 when there is none or it holds none).
int Cuen_niv(const QString& code);

} // namespace velmor::accounting
