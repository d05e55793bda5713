#pragma once

// The branches a user may query: those not cancelled that are not restricted, or that list the
// user among their admitted users. A branch whose restriction is Null is not restricted.
#include <QString>
#include <QVariant>

namespace velmor {

// The condition on a row of [SUCURSAL_PRIN] (named so in the statement) that the user may query.
QString Sucu_cnd(const QVariant& user);
// The branches the user may query, code and name, by name: the statement of a branch combo.
QString Sucu_sql(const QVariant& user);
// How many branches not cancelled the user may not query.
int Sucu_bar(const QVariant& user);
// Whether the user may query every branch not cancelled: the combo then offers "<TODAS>".
bool Sucu_tod(const QVariant& user);

} // namespace velmor
