/*
 * Replaces a year of budgets by a delete followed by inserts, each sent as its own statement, so
 * the caller's transaction is what makes the year change as one. The save repeats neither the year
 * check nor the column rounding: the caller applies both beforehand.
 */
#include "funds/logic/budgets.h"

#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDate>
#include <QStringList>

namespace velmor {

bool Anio_ok(int year) { return year >= 1900 && year <= 2078; }

std::optional<Decimal> Pres_col(const Decimal& amount)
{
    static const Decimal limit(10000000000LL);
    const Decimal kept = amount.rounded(2);
    // Tested after rounding: 9999999999.995 becomes 10000000000.00 and is refused, while
    // 9999999999.99 still fits.
    if (!(kept.abs() < limit))
        return std::nullopt;
    return kept;
}

bool Grab_pres(int year, const QList<int>& imputations, const QList<MonthBudget>& budgets)
{
    // An empty list would leave "in ()", which is not valid SQL.
    if (imputations.isEmpty())
        return true;
    QStringList keys;
    for (int k : imputations)
        keys << QString::number(k);
    if (!Elim_sql(
            QStringLiteral("delete from [PRESUPUE_PRIN] where apli_rgt in (%1) and fech_pmf >= %2 and fech_pmf < %3")
                .arg(keys.join(u','), Lite_fch(QDate(year, 1, 1)), Lite_fch(QDate(year + 1, 1, 1)))))
        return false;
    for (const MonthBudget& b : budgets) {
        // Months at zero or below get no row; the delete has already removed the old one.
        if (!(b.amount > Decimal(0)))
            continue;
        if (!Grab_prm(QStringLiteral("insert into [PRESUPUE_PRIN] (apli_rgt, fech_pmf, impo_pmf) values ($1, $2, "
                                     "$3::numeric)"),
                      {b.imputation, QDate(year, b.month, 1), b.amount.toString()}))
            return false;
    }
    return true;
}

} // namespace velmor
