/*
 * Builds the SQL text of the fund and ticket queries and runs none of it. The movement statements
 * share one from-and-where text, so the opening balance, the listing and the yearly figures choose
 * movements by the same joins and filters. Detail, opening and total rows come back in one result
 * through unions, told apart by an order column and sorted by column position, so moving a
 * selected column also means changing the order by.
 */
#include "funds/logic/fundqueries.h"

#include "core/literals.h"
#include "core/values.h"

#include <QDateTime>
#include <QTime>

namespace velmor {

namespace {

// The painted selection's condition on `column` (never Null), or none when it keeps everything:
// the condition that keeps every row, "x is not distinct from x", looks rare to the planner, which
// then walks the movements once per imputation and form of payment.
QString painted(const QString& selection, const QString& column)
{
    // Just the default set is dropped; another set becomes a condition even if it happens to name
    // every code.
    if (selectionSet(selection).trimmed() == QLatin1String("not ('')"))
        return {};
    return QStringLiteral(" and ") + column + Filt_sel(selection, column);
}

// A cancelled movement moves no money: it is left out as a cancelled ticket is.
QString movements(const FundQuery& q)
{
    // The aliases f, a, p and u are the ones the callers select from. These are inner joins, so a
    // movement without its imputation, form of payment or user is missing from balance and listing
    // alike.
    QString sql = QStringLiteral("from [FONDOS_PRIN] f join [APLICACI_PRIN] a on a.apli_rgt = f.apli_rgt "
                                 "join [FORMPAGO_PRIN] p on p.fpag_fpg = f.fpag_fnd "
                                 "join [USUARIOS_PRIN] u on u.usua_usu = f.usua_fnd "
                                 "where f.anul is null")
                  + painted(q.imputations, QStringLiteral("a.apli_apl"))
                  + painted(q.payments, QStringLiteral("p.fpag_fpg"));
    if (!q.user.isEmpty())
        sql += QStringLiteral(" and u.usua_usu = ") + Lite_txt(q.user);
    return sql;
}

QString period(const FundQuery& q)
{
    // Both ends are included, from 00:00 of the first day to 23:59 of the last. Fond_sal stops
    // strictly before that same 00:00, so no movement counts in both the balance and the period.
    return QStringLiteral(" and f.fech_fnd between %1 and %2")
        .arg(Lite_fhr(QDateTime(q.from, QTime(0, 0))), Lite_fhr(QDateTime(q.to, QTime(23, 59))));
}

} // namespace

QString Fond_sal(const FundQuery& q)
{
    // The direction signs the amount: 100 with movi_fnd 1 and 30 with -1 give 70. Without earlier
    // movements the sum is null, which coalesce turns into 0.
    return QStringLiteral("select coalesce(sum(f.impo_fnd * f.movi_fnd), 0) ") + movements(q)
           + QStringLiteral(" and f.fech_fnd < ") + Lite_fhr(QDateTime(q.from, QTime(0, 0)));
}

QString Fond_sql(const FundQuery& q)
{
    // The same text fills both halves of the union, so the totals add up exactly the rows listed.
    const QString rows = movements(q) + period(q);
    // Within a date and number, incomes (1) sort before expenses (-1). An empty period still
    // returns the totals row, with null sums.
    return QStringLiteral("select 0 as orden, f.fond_fnd, f.fech_fnd, u.nomb_usu, a.nomb_apl, p.fpag_fpg, p.nomb_fpg, "
                          "f.movi_fnd, case when f.movi_fnd = 1 then f.impo_fnd else 0 end as ingreso, "
                          "case when f.movi_fnd = -1 then f.impo_fnd else 0 end as egreso, f.obse_fnd %1 "
                          "union all select 1, null, null, null, 'T O T A L  E S', null, null, null, "
                          "sum(case when f.movi_fnd = 1 then f.impo_fnd else 0 end), "
                          "sum(case when f.movi_fnd = -1 then f.impo_fnd else 0 end), null %1 "
                          "order by 1, 3, 2, 8 desc, 6")
        .arg(rows);
}

QString Anua_sql(const FundQuery& q)
{
    QString months;
    // For month 3 this yields the column me03. Each piece ends in a comma and a space, so the text
    // can stand directly before the yearly sum.
    for (int m = 1; m <= 12; ++m)
        months += QStringLiteral("sum(case when extract(month from f.fech_fnd) = %1 then f.impo_fnd * f.movi_fnd "
                                 "else 0 end) as me%2, ")
                      .arg(m)
                      .arg(m, 2, 10, QLatin1Char('0'));
    QString zeros;
    // Twelve zeros hold the place of me01 to me12, since the parts of a union need equally many
    // columns.
    for (int m = 1; m <= 12; ++m)
        zeros += QStringLiteral("0, ");
    const QString rows =
        movements(q) + QStringLiteral(" and extract(year from f.fech_fnd) = ") + QString::number(q.year);
    // The rows of order 1 come from the whole imputation table, unfiltered, so an imputation
    // without movements still shows, at zero. The sort by name and code before order puts that row
    // right after the one with the sums.
    return QStringLiteral(
               "select 'P' as grp, 0 as orden, a.apli_apl, a.nomb_apl, %1sum(f.impo_fnd * f.movi_fnd) as tota "
               "%2 group by a.nomb_apl, a.apli_apl "
               "union all select 'P', 1, a.apli_apl, a.nomb_apl, %3 0 from [APLICACI_PRIN] a "
               "union all select 'T', 2, '', 'TOTALES', %1coalesce(sum(f.impo_fnd * f.movi_fnd), 0) %2 "
               "order by 1, 4, 3, 2")
        .arg(months, rows, zeros);
}

QString Tick_sql(const FundQuery& q)
{
    // The left join keeps tickets that have no professional; choosing one below drops them, as a
    // null key equals nothing.
    QString from = QStringLiteral("from [TICKETS_PRIN] t join [PACIENTE_PRIN] pa on pa.paci_rgt = t.paci_rgt "
                                  "left join [PROFESIO_PRIN] pr on pr.prof_rgt = t.prof_rgt "
                                  "join [FORMPAGO_PRIN] p on p.fpag_fpg = t.fpag_tck "
                                  "join [USUARIOS_PRIN] u on u.usua_usu = t.usua_tck where t.anul is null");
    if (!q.user.isEmpty())
        from += QStringLiteral(" and u.usua_usu = ") + Lite_txt(q.user);
    if (q.professional)
        from += QStringLiteral(" and pr.prof_rgt = ") + QString::number(q.professional);
    const QString period = QStringLiteral(" and t.fech_tck between %1 and %2")
                               .arg(Lite_fhr(QDateTime(q.from, QTime(0, 0))), Lite_fhr(QDateTime(q.to, QTime(23, 59))));
    const QString before = QStringLiteral(" and t.fech_tck < ") + Lite_fhr(QDateTime(q.from, QTime(0, 0)));
    // In the totals row the signo column holds the number of tickets, not money.
    return QStringLiteral(
               "select 1 as orden, t.tick_tck, t.fech_tck, u.nomb_usu, pa.nomb_pac, pr.nomb_prf, p.nomb_fpg, t.movi_tck, "
               "case when t.movi_tck = 1 then t.impo_tck else 0 end as ingreso, "
               "case when t.movi_tck = -1 then t.impo_tck else 0 end as egreso, t.impo_tck * t.movi_tck as signo, "
               "t.obse_tck %1%2 "
               "union all select 0, null, null, 'SALDO INICIAL', null, null, null, null, 0, 0, "
               "coalesce(sum(t.impo_tck * t.movi_tck), 0), null %1%3 "
               "union all select 2, null, null, 'TOTALES', null, null, null, null, "
               "sum(case when t.movi_tck = 1 then t.impo_tck else 0 end), "
               "sum(case when t.movi_tck = -1 then t.impo_tck else 0 end), count(*), null %1%2 "
               "order by 1, 3, 2, 8 desc, 7")
        .arg(from, period, before);
}

QString Comp_sql(const FundQuery& q)
{
    // The budget rows know no user, so the actual amounts are taken from every user to be
    // comparable.
    FundQuery anyone = q;
    anyone.user.clear();
    const QString year = QString::number(q.year);
    // With movi_apl -1, an outgoing movement of 500 (movi_fnd -1) counts as 500 * -1 * -1 = 500,
    // which compares directly with a positive budget. The form of payment filter reaches the
    // actual amounts alone.
    return QStringLiteral(
               "select a.apli_apl, a.nomb_apl, 0 as orden, 0 as mes, 0::numeric as impo from [APLICACI_PRIN] a "
               "union all select a.apli_apl, a.nomb_apl, 1, extract(month from b.fech_pmf)::int, sum(b.impo_pmf) "
               "from [PRESUPUE_PRIN] b join [APLICACI_PRIN] a on a.apli_rgt = b.apli_rgt where "
               "extract(year from b.fech_pmf) = %2%1 group by a.apli_apl, a.nomb_apl, 4 "
               "union all select a.apli_apl, a.nomb_apl, 2, extract(month from f.fech_fnd)::int, "
               "sum(f.impo_fnd * a.movi_apl * f.movi_fnd) %3 and extract(year from f.fech_fnd) = %2 "
               "group by a.apli_apl, a.nomb_apl, 4 order by 2, 1, 3")
        .arg(painted(q.imputations, QStringLiteral("a.apli_apl")), year, movements(anyone));
}

} // namespace velmor
