#include "treasury/logic/bankqueries.h"

#include "core/literals.h"
#include "core/sqlexec.h"

#include <QDateTime>
#include <QTime>

namespace velmor {

namespace {

QString bound(const QDate& day, const QString& time)
{
    const QTime t = QTime::fromString(time, QStringLiteral("HH:mm"));
    return Lite_fhr(QDateTime(day, t.isValid() ? t : QTime(0, 0)));
}

// The period's bounds on a date column: whole days, or the moments typed.
QString before(const BankQuery& q, const QString& column)
{
    return QStringLiteral("%1 < %2").arg(column, bound(q.from, q.fromTime));
}
QString within(const BankQuery& q, const QString& column)
{
    if (q.fromTime.isEmpty())
        return QStringLiteral("%1 >= %2 and %1 < %3").arg(column, Lite_fch(q.from), Lite_fch(q.to.addDays(1)));
    return QStringLiteral("%1 between %2 and %3").arg(column, bound(q.from, q.fromTime), bound(q.to, q.toTime));
}
QString upTo(const BankQuery& q, const QString& column)
{
    if (q.fromTime.isEmpty())
        return QStringLiteral("%1 < %2").arg(column, Lite_fch(q.to.addDays(1)));
    return QStringLiteral("%1 <= %2").arg(column, bound(q.to, q.toTime));
}

QString bankSql(const BankQuery& q)
{
    const bool timed = !q.fromTime.isEmpty();
    const QString docDate = timed ? QStringLiteral("c.alta") : QStringLiteral("c.fech_com");
    const QString account = QString::number(q.account);
    const QString when =
        q.kind == cban::CPF
            ? QStringLiteral("(case when tc.tcom_tcm = 'RCZ' then %1 else vd.fech_vad_acre end)").arg(docDate)
            : docDate;
    // Over the tables themselves: the views' other joins cost more than the rows they add. The
    // documents of the area that issues the institution's own values ("EVB", its delivered type
    // "EGV") only put a cheque into the portfolio: the bank sees it when it is paid out.
    QString rows =
        QStringLiteral("select c.comp_rgt as comp_rgx, m.item_cov, %1 as fmov, c.comp_com, e.enti_ent, e.nomb_ent, "
                       "tv.tval_tvl, v.nume_val, %2 as fech2, vd.obse_vad, v.valo_rgt as valo_rgx, r.nomb_cnc, "
                       "r.cncb_rgt, round(vd.impo_vad * coalesce(nullif(vd.pari_vad, 0), 1), 2) * "
                       "(case when m.enti_rgt_dest = %3 then 1 else -1 end) as signo, "
                       "(case when coalesce(vd.pari_vad, 0) = 0 then trim(v.nume_val) end) as sinp "
                       "from [COMPVALO_PRIN] m join [COMPROBA_PRIN] c on c.comp_rgt = m.comp_rgt "
                       "join [TIPOCOMP_PRIN] tc on tc.tcom_rgt = c.tcom_rgt "
                       "join [ENTIDADE_PRIN] e on e.enti_rgt = c.enti_rgt "
                       "join [VALORES_PRIN] v on v.valo_rgt = m.valo_rgt "
                       "join [VALORES_DETA] vd on vd.valo_rgt = v.valo_rgt "
                       "join [TIPOVALO_PRIN] tv on tv.tval_rgt = v.tval_rgt "
                       "left join (select x.comp_rgt, x.item_cnm_rela, min(k.nomb_cnc) as nomb_cnc, "
                       "min(k.cncb_rgt) as cncb_rgt from [CONCBANC_MOVI] x join [CONCBANC_PRIN] k "
                       "on k.cncb_rgt = x.cncb_rgt where k.enti_rgt = %3 group by x.comp_rgt, x.item_cnm_rela) r "
                       "on r.comp_rgt = m.comp_rgt and r.item_cnm_rela = m.item_cov "
                       "where c.anul is null and tc.atcm_tcm <> 'EVB' "
                       "and (m.enti_rgt_orig = %3 or m.enti_rgt_dest = %3)")
            .arg(when, q.kind == cban::CPF ? docDate : QStringLiteral("vd.fech_vad"), account);
    if (const QString branch = Sucu_whr(q.branch, QStringLiteral("c.sucu_com")); !branch.isEmpty())
        rows += QStringLiteral(" and ") + branch;
    // Every part of the query reads up to the period's end: rows past it are left out here, or
    // the planner takes the whole table into the shared rows.
    rows += QStringLiteral(" and ") + upTo(q, when);
    if (q.kind == cban::CPF) {
        rows += QStringLiteral(" and %1 < %2").arg(docDate, Lite_fch(q.cutOff.addDays(1)));
        if (q.reconciled == QLatin1String("S"))
            rows += QStringLiteral(" and r.cncb_rgt is not null");
        else if (q.reconciled == QLatin1String("N"))
            rows += QStringLiteral(" and r.cncb_rgt is null");
    }
    return QStringLiteral(
               "with t as (%1) "
               "select 0 as orden, 0 as comp_rgx, 0 as item_cov, null::timestamp as fmov, 'SALDO INICIAL' as comp_com, "
               "'' as enti_ent, '' as nomb_ent, '' as tval_tvl, '' as nume_val, null::timestamp as fech2, "
               "0::numeric as debe, 0::numeric as haber, sum(signo) as saldo, '' as obse_vad, '' as nomb_cnc, "
               "0 as cncb_rgt, 0 as valo_rgx, string_agg(distinct sinp, ', ') as sinp from t where %2 "
               "union all select 1, comp_rgx, item_cov, fmov, comp_com, enti_ent, nomb_ent, tval_tvl, nume_val, fech2, "
               "greatest(signo, 0), greatest(-signo, 0), 0, obse_vad, nomb_cnc, cncb_rgt, valo_rgx, sinp from t where %3 "
               "order by 1, 4, 5, 3")
        .arg(rows, before(q, QStringLiteral("fmov")), within(q, QStringLiteral("fmov")));
}

QString cashSql(const BankQuery& q)
{
    const bool timed = !q.fromTime.isEmpty();
    const QString docDate = timed ? QStringLiteral("c.alta") : QStringLiteral("c.fech_com");
    // A session that has not read the general parameters knows no local currency: the
    // environment's is taken, never none (which would count every value at its face).
    const QString local = q.localCurrency.trimmed().isEmpty()
                              ? QStringLiteral("(select max(rtrim(p.mone_par)) from [PARAMETR_PRIN] p where "
                                               "p.usua_rgt = 0)")
                              : Lite_nrm(q.localCurrency);
    // In the local currency, or in none: counted at its face. An unknown local currency leaves
    // every currency to be converted.
    const QString inLocal = QStringLiteral("coalesce(rtrim(vd.mone_vad), '') in ('', %1)").arg(local);
    // Converted and rounded to the cent where it is converted, so that the balances are the sum of
    // the amounts shown.
    const QString amount = q.currency.isEmpty()
                               ? QStringLiteral("(case when %1 then vd.impo_vad else round(vd.impo_vad * "
                                                "coalesce(nullif(vd.pari_vad, 0), 1), 2) end)")
                                     .arg(inLocal)
                               : QStringLiteral("vd.impo_vad");
    // A foreign value without a rate counts at its face amount and is named, by its number or
    // else its document, so that the user is told.
    const QString unrated = q.currency.isEmpty()
                                ? QStringLiteral("(case when %1 then null when coalesce(vd.pari_vad, 0) = 0 then "
                                                 "coalesce(nullif(trim(v.nume_val), ''), trim(c.comp_com)) end)")
                                      .arg(inLocal)
                                : QStringLiteral("null::text");
    // With one box, its own movements (passes in and out included); else the value lines that
    // come in or go out.
    const QString source =
        q.box ? QStringLiteral("from [COMPCAJA_PRIN] j join [COMPVALO_PRIN] m on m.comp_rgt = j.comp_rgt and "
                               "m.item_cov = j.item_coj_rela")
              : QStringLiteral("from [COMPVALO_PRIN] m");
    const QString direction = q.box ? QStringLiteral("j.movi_coj") : QStringLiteral("m.movi_cov");
    const QString item = q.box ? QStringLiteral("j.item_coj") : QStringLiteral("m.item_cov");
    // Over the tables themselves, as the bank accounts' query: the views' other joins cost more than
    // the rows they add.
    QString rows = QStringLiteral("select c.comp_rgt as comp_rgx, %1 as fmov, c.comp_com, e.enti_ent, e.nomb_ent, "
                                  "tv.tval_tvl, tv.nomb_tvl, v.nume_val, vd.fech_vad, vd.obse_vad, %2 as impo, "
                                  "%3 as dire, %5 as sinp, %6 as item %4 "
                                  "join [COMPROBA_PRIN] c on c.comp_rgt = m.comp_rgt "
                                  "join [ENTIDADE_PRIN] e on e.enti_rgt = c.enti_rgt "
                                  "join [VALORES_PRIN] v on v.valo_rgt = m.valo_rgt "
                                  "join [VALORES_DETA] vd on vd.valo_rgt = v.valo_rgt "
                                  "join [TIPOVALO_PRIN] tv on tv.tval_rgt = v.tval_rgt "
                                  "where c.anul is null and tv.caja_tvl = 1 and %3 in ('I', 'E')")
                       .arg(docDate, amount, direction, source, unrated, item);
    rows += QStringLiteral(" and ") + upTo(q, docDate);
    if (q.box)
        rows += QStringLiteral(" and j.caja_rgt = ") + QString::number(q.box);
    if (const QString branch = Sucu_whr(q.branch, QStringLiteral("c.sucu_com")); !branch.isEmpty())
        rows += QStringLiteral(" and ") + branch;
    if (!q.currency.isEmpty())
        rows += QStringLiteral(" and vd.mone_vad = ") + Lite_txt(q.currency);
    if (q.type)
        rows += QStringLiteral(" and v.tval_rgt = ") + QString::number(q.type);
    if (!q.user.isEmpty())
        rows += QStringLiteral(" and c.altabaja = ") + Lite_txt(q.user);
    const QString signedAmount = QStringLiteral("(case when dire = 'I' then impo else -impo end)");
    return QStringLiteral(
               "with t as (%1) "
               "select 0 as orden, 0 as comp_rgx, null::timestamp as fmov, '' as comp_com, '' as enti_ent, "
               "'' as nomb_ent, '' as tval_tvl, '' as nume_val, null::timestamp as fech_vad, 0::numeric as debe, "
               "0::numeric as haber, sum(%2) as saldo, '' as obse_vad, 0::numeric as impo, "
               "string_agg(distinct sinp, ', ') as sinp, 0 as item from t where %3 "
               "union all select 1, comp_rgx, fmov, comp_com, enti_ent, nomb_ent, tval_tvl, nume_val, fech_vad, "
               "case when dire = 'I' then impo else 0 end, case when dire = 'E' then impo else 0 end, 0, obse_vad, impo, "
               "sinp, item from t where %4 "
               "union all select 2, 0, null, '', tval_tvl, max(nomb_tvl), '', '', null, "
               "coalesce(sum(case when dire = 'I' and %4 then impo end), 0), "
               "coalesce(sum(case when dire = 'E' and %4 then impo end), 0), sum(%2), '', 0, null, 0 from t where %5 "
               "group by tval_tvl "
               "order by 1, 3, %6, 5, 2, 16")
        .arg(rows, signedAmount, before(q, QStringLiteral("fmov")), within(q, QStringLiteral("fmov")),
             upTo(q, QStringLiteral("fmov")), q.byAmount ? QStringLiteral("14") : QStringLiteral("4"));
}

} // namespace

QString Cban_sql(const BankQuery& q) { return q.kind == cban::CPJ ? cashSql(q) : bankSql(q); }

QDate Ulti_cmp()
{
    return QDate::fromString(Rspt_sql(QStringLiteral("select to_char(max(fech_com), 'YYYY-MM-DD') "
                                                     "from [COMPROBA_PRIN]")),
                             Qt::ISODate);
}

bool Acre_val(int valueKey, const QDate& date)
{
    return Grab_prm(QStringLiteral("update [VALORES_DETA] set fech_vad_acre = $2 where valo_rgt = $1"),
                    {valueKey, date});
}

} // namespace velmor
