#include "treasury/logic/rates.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor {

std::optional<Decimal> Pari_col(const Decimal& rate)
{
    static const Decimal limit(10000);
    const Decimal kept = rate.rounded(6);
    if (kept.isNegative() || !(kept < limit))
        return std::nullopt;
    return kept;
}

bool Grab_pari(const QDate& from, const QDate& to, const QList<DayRate>& rates)
{
    if (!from.isValid() || !to.isValid() || to < from)
        return true;
    if (!Elim_sql(QStringLiteral("delete from [PARIDADE_PRIN] where fech_prd >= %1 and fech_prd < %2")
                      .arg(Lite_fch(from), Lite_fch(to.addDays(1)))))
        return false;
    for (const DayRate& r : rates) {
        if (r.rate.isZero())
            continue;
        if (!Grab_prm(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) "
                                     "values ($1, $2, $3::numeric)"),
                      {r.currency, r.day, r.rate.toString()}))
            return false;
    }
    return true;
}

} // namespace velmor
