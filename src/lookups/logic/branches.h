#pragma once

// The branches a user may query: those not cancelled that are open (a restriction of 0), or that
// list the user among their admitted users. A branch whose restriction is Null is not open.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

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

// The branches a query keeps: the one chosen in its branch combo; with none chosen, every branch
// when the combo offered "<TODAS>", else only those it offered (none when it offered none).
struct BranchScope {
    QString chosen;
    bool every = true;
    QStringList offered;
    BranchScope() = default;
    // A chosen branch, or every branch when empty: the scope of a caller that has no combo.
    BranchScope(QString branch) : chosen(std::move(branch)) {} // NOLINT(google-explicit-constructor)
};
// The condition on `column` that keeps the scope's rows; empty when it keeps every branch.
QString Sucu_whr(const BranchScope& scope, const QString& column);

} // namespace velmor
