/*
 * Writes and deletes the prices a coverage keeps for its charges, in one of two tables with the
 * same layout but for the plan. Rang_lpd finds a price too large for the column; Grab_lpd turns
 * the whole list into one SQL value table and runs a delete, an update and an insert against it.
 * Elim_lpd clears both tables.
 */
#include "masters/logic/pricelists.h"

#include "core/literals.h"
#include "core/sqlexec.h"

#include <QStringList>

namespace velmor {

namespace {

// The columns of the table of a layout.
struct PriceTable {
    QString table, price, plan, keeps;
};

// `keeps` is the condition that a row holds nothing besides its price, which is what allows
// Grab_lpd to delete it.
PriceTable tableOf(bool perPlan)
{
    if (perPlan)
        return {QStringLiteral("[CARGOS_PLAN]"), QStringLiteral("impo_crp"), QStringLiteral("plan_crp"),
                QStringLiteral("alte_crp is Null and maxm_crp is Null and maxa_crp is Null and auto_crp is Null")};
    return {QStringLiteral("[CARGOS_OBRA]"), QStringLiteral("impo_cro"), QString(),
            QStringLiteral("alte_cro is Null and maxm_cro is Null and maxa_cro is Null and auto_cro is Null")};
}

// The listed prices as a table "v" (carg_rgt, plan, impo); a cleared price is Null.
QString listedValues(const QList<ListPrice>& prices)
{
    // The casts give the columns a type even when each price listed is Null, which has none of its
    // own.
    QStringList rows;
    rows.reserve(prices.size());
    for (const ListPrice& p : prices)
        rows << QStringLiteral("(%1, cast(%2 as varchar(8)), cast(%3 as numeric(12,2)))")
                    .arg(QString::number(p.charge), p.plan.isEmpty() ? QStringLiteral("''") : Lite_txt(p.plan),
                         p.price ? p.price->toString() : QStringLiteral("Null"));
    return QStringLiteral("(values ") + rows.join(QStringLiteral(", "))
           + QStringLiteral(") as v (carg_rgt, plan, impo)");
}

} // namespace

// Ten digits are left before the decimals, so the limit is 10000000000. Rounding comes first:
// 9999999999.996 would become 10000000000.00 and is reported.
int Rang_lpd(const QList<ListPrice>& prices)
{
    static const Decimal limit(10000000000LL);
    for (int i = 0; i < prices.size(); ++i)
        if (prices[i].price && prices[i].price->rounded(2).abs() >= limit)
            return i;
    return -1;
}

bool Grab_lpd(int coverage, bool perPlan, const QList<ListPrice>& prices)
{
    // A "values" list without rows is not valid SQL.
    if (prices.isEmpty())
        return true;
    const PriceTable t = tableOf(perPlan);
    const QString v = listedValues(prices);
    const QString obra = QString::number(coverage);
    // Ties a listed price to its stored row; the three statements share it, so they agree on which
    // row is meant.
    const QString same =
        t.table + QStringLiteral(".carg_rgt = v.carg_rgt and ") + t.table + QStringLiteral(".obra_rgt = ") + obra
        + (perPlan ? QStringLiteral(" and ") + t.table + QStringLiteral(".plan_crp = v.plan") : QString());
    // A cleared price leaves no row behind unless the row holds what the charge record owns.
    const QString removed =
        QStringLiteral("delete from %1 using %2 where %3 and v.impo is Null and %4").arg(t.table, v, same, t.keeps);
    // "is distinct from" compares Null as a value; with "<>" a price could neither replace a Null
    // nor be cleared to one. Rows whose price is unchanged are not touched.
    const QString changed =
        QStringLiteral("update %1 set %2 = v.impo from %3 where %4 and %1.%2 is distinct from v.impo")
            .arg(t.table, t.price, v, same);
    const QString added = QStringLiteral("insert into %1 (carg_rgt, obra_rgt, %2%3) "
                                         "select v.carg_rgt, %4, %5v.impo from %6 "
                                         "where v.impo is not Null "
                                         "and exists (select 1 from [CARGOS_PRIN] where [CARGOS_PRIN].carg_rgt = "
                                         "v.carg_rgt) "
                                         "and not exists (select 1 from %1 where %7)")
                              .arg(t.table, perPlan ? QStringLiteral("plan_crp, ") : QString(), t.price, obra,
                                   perPlan ? QStringLiteral("v.plan, ") : QString(), v, same);
    // A cleared price whose row also holds a maximum survives the delete and gets Null from the
    // update; one without a row is passed over by all three. The first failure stops the rest.
    return Elim_sql(removed) && Grab_sql(changed) && Grab_sql(added);
}

// Takes no layout, so prices left in the table the coverage does not use now go as well.
bool Elim_lpd(int coverage)
{
    const QString obra = QString::number(coverage);
    return Elim_sql(QStringLiteral("delete from [CARGOS_OBRA] where obra_rgt = ") + obra)
           && Elim_sql(QStringLiteral("delete from [CARGOS_PLAN] where obra_rgt = ") + obra);
}

} // namespace velmor
