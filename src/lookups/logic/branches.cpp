/*
 * Writes the rule of which branches a user may query as SQL. Sucu_sql lists the branches that meet
 * Sucu_cnd, and Sucu_bar counts those that fail it, from which Sucu_tod gets its answer. Sucu_whr
 * runs no query and works on the scope passed in.
 */
#include "lookups/logic/branches.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

QString Sucu_cnd(const QVariant& user)
{
    // The coalesce keeps this test from turning Null: Sucu_bar's "not" would leave it Null, and
    // the barred branch would go uncounted.
    return QStringLiteral("([SUCURSAL_PRIN].anul is Null and (coalesce([SUCURSAL_PRIN].rest_suc, 1) = 0 or exists "
                          "(select 1 from [SUCURSAL_USUA] su where su.sucu_rgt = [SUCURSAL_PRIN].sucu_rgt and "
                          "su.usua_rgt = %1)))")
        .arg(Lite_rgt(user));
}

QString Sucu_sql(const QVariant& user)
{
    return QStringLiteral("select [SUCURSAL_PRIN].sucu_suc, [SUCURSAL_PRIN].nomb_suc from [SUCURSAL_PRIN] where %1 "
                          "order by [SUCURSAL_PRIN].nomb_suc, [SUCURSAL_PRIN].sucu_suc")
        .arg(Sucu_cnd(user));
}

QString Sucu_whr(const BranchScope& scope, const QString& column)
{
    if (!scope.chosen.isEmpty())
        return column + QLatin1Char('=') + Lite_txt(scope.chosen);
    if (scope.every)
        return {};
    QStringList codes;
    for (const QString& b : scope.offered)
        if (!b.isEmpty())
            codes << Lite_txt(b);
    // With no code left the condition is "false", as an empty text would lift the limit.
    return codes.isEmpty() ? QStringLiteral("false")
                           : column + QStringLiteral(" in (") + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

std::optional<int> Sucu_bar(const QVariant& user)
{
    // The anul test is repeated outside the "not", or cancelled branches would count as barred.
    const Recordset rs =
        Abre_rst(QStringLiteral("select count(*) from [SUCURSAL_PRIN] where [SUCURSAL_PRIN].anul is Null and not ")
                 + Sucu_cnd(user));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    return rs.field(0).toInt();
}

std::optional<bool> Sucu_tod(const QVariant& user)
{
    const std::optional<int> barred = Sucu_bar(user);
    if (!barred)
        return std::nullopt;
    return *barred == 0;
}

} // namespace velmor
