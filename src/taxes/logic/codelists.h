#pragma once

// The code lists a tax keeps of its categories and related taxes (cids_imp_*): four-character
// codes each followed by a comma, no blanks, each code once; Null when empty. The document
// totals test membership by a plain substring search, so the format must not drift.
#include <QString>
#include <QStringList>

namespace velmor {

// At most this many members fit in the 64 characters of a list.
constexpr int CodeListMembers = 12;

// The list of the codes in the order given (duplicates kept once).
QString Cids_arm(const QStringList& codes);
// The list of the codes given, those `stored` holds where they stand in it and the others after
// them in the order given: a list written again with the same members reads as it was.
QString Cids_ret(const QString& stored, const QStringList& codes);
// The list with every occurrence of `code` followed by "," taken out.
QString Cids_sac(const QString& list, const QString& code);
// The list with `code` appended at the end, or as it is when `code` is a member already.
QString Cids_agr(const QString& list, const QString& code);
// The members of a list.
int Cids_cnt(const QString& list);
// The list as an SQL literal: Null when empty.
QString Cids_lit(const QString& list);

} // namespace velmor
