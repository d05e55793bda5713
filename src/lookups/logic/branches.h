#pragma once

// The branches a user may query: those not cancelled that are open (a restriction of 0), or that
// list the user among their admitted users. A branch whose restriction is Null is not open.
#include <QString>
#include <QVariant>

#include <optional>

namespace velmor {

// The condition on a row of [SUCURSAL_PRIN] (named so in the statement) that the user may query.
QString Sucu_cnd(const QVariant& user);
// The branches the user may query, code and name, by name: the statement of a branch combo.
QString Sucu_sql(const QVariant& user);
// How many branches not cancelled the user may not query; nothing when the count could not be
// read (the execution layer told why): a lost answer is no count.
std::optional<int> Sucu_bar(const QVariant& user);
// Whether the user may query every branch not cancelled: the combo then offers "<TODAS>";
// nothing when it could not be read.
std::optional<bool> Sucu_tod(const QVariant& user);

} // namespace velmor
