#include "funds/logic/fundqueries.h"

#include "core/literals.h"
#include "core/values.h"

#include <QDateTime>
#include <QTime>

namespace velmor {

namespace {

// A cancelled movement moves no money: it is left out as a cancelled ticket is.
QString movements(const FundQuery& q)
{
    QString sql = QStringLiteral("from [FONDOS_PRIN] f join [APLICACI_PRIN] a on a.apli_rgt = f.apli_rgt "
                                 "join [FORMPAGO_PRIN] p on p.fpag_fpg = f.fpag_fnd "
                                 "join [USUARIOS_PRIN] u on u.usua_usu = f.usua_fnd "
                                 "where f.anul is null and a.apli_apl%1 and p.fpag_fpg%2")
                      .arg(Filt_sel(q.imputations, QStringLiteral("a.apli_apl")),
                           Filt_sel(q.payments, QStringLiteral("p.fpag_fpg")));
    if (!q.user.isEmpty())
        sql += QStringLiteral(" and u.usua_usu = ") + Lite_txt(q.user);
    return sql;
}

QString period(const FundQuery& q)
{
    return QStringLiteral(" and f.fech_fnd between %1 and %2")
        .arg(Lite_fhr(QDateTime(q.from, QTime(0, 0))), Lite_fhr(QDateTime(q.to, QTime(23, 59))));
}

} // namespace

QString Fond_sal(const FundQuery& q)
{
    return QStringLiteral("select coalesce(sum(f.impo_fnd * f.movi_fnd), 0) ") + movements(q)
           + QStringLiteral(" and f.fech_fnd < ") + Lite_fhr(QDateTime(q.from, QTime(0, 0)));
}

QString Fond_sql(const FundQuery& q)
{
    const QString rows = movements(q) + period(q);
    return QStringLiteral("select 0 as orden, f.fond_fnd, f.fech_fnd, u.nomb_usu, a.nomb_apl, p.fpag_fpg, p.nomb_fpg, "
                          "f.movi_fnd, case when f.movi_fnd = 1 then f.impo_fnd else 0 end as ingreso, "
                          "case when f.movi_fnd = -1 then f.impo_fnd else 0 end as egreso, f.obse_fnd %1 "
                          "union all select 1, null, null, null, 'T O T A L  E S', null, null, null, "
                          "sum(case when f.movi_fnd = 1 then f.impo_fnd else 0 end), "
                          "sum(case when f.movi_fnd = -1 then f.impo_fnd else 0 end), null %1 "
                          "order by 1, 3, 2, 8 desc, 6")
        .arg(rows);
}

} // namespace velmor
