#include "ledgers/logic/ledgerquery.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

#include <QHash>

namespace velmor::ledgers {

QStringList Filt_suc(const Filters& f)
{
    QStringList where;
    if (const QString branch = Sucu_whr(f.branch, QStringLiteral("v.sucu_asi")); !branch.isEmpty())
        where << branch;
    if (f.market != 0)
        where << QStringLiteral("v.merc_rgt = %1").arg(f.market);
    return where;
}

QString Filt_asi(const Filters& f)
{
    QStringList where = Filt_suc(f);
    if (!f.cancelled)
        where << QStringLiteral("v.anul is null");
    where << QStringLiteral("v.area_tas = ") + Lite_txt(f.area);
    if (f.assignments != AllAssignments)
        where << QStringLiteral("v.afec_rgt") + Filt_sel(f.assignments);
    if (const QString folders = Filt_cpt(f.folders); !folders.isEmpty())
        where << folders;
    return where.join(QStringLiteral(" and "));
}

QString Filt_cpt(const QString& folders)
{
    if (folders == AllFolders)
        return {};
    // The window writes the shorter of its lists, so a list left out stands for the folders ticked:
    // either way an entry filed in no folder is out.
    return QStringLiteral("f.carp_cpt") + Filt_sel(folders);
}

QString Mayo_com(const Ledger& l)
{
    QString sql = QStringLiteral("from [ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx join "
                                 "[CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt left join [CARPETAS_PRIN] f on "
                                 "f.carp_rgt = v.carp_rgt where ")
                  + Filt_asi(l.filters);
    // The account's ledger covers its whole subtree, as the balances do. The subtree's keys are read
    // first and given as a list: walked inside the statement, the planner cannot tell how many lines
    // they hold and reads every entry of the period to join them.
    if (l.byAccount) {
        const QString keys = Rspt_sql(QStringLiteral("with recursive t(k) as (select %1 union select d.cuen_rgt from "
                                                     "[CUENTAS_DETA] d join t on d.cuen_rgt_madr = t.k) select "
                                                     "string_agg(k::text, ',' order by k) as rspt from t")
                                          .arg(Lite_rgt(l.account)));
        sql += QStringLiteral(" and l.cuen_rgt in (%1)").arg(keys.isEmpty() ? Lite_rgt(l.account) : keys);
    }
    if (l.byCentre)
        sql += QStringLiteral(" and l.ccnt_rgt = %1").arg(Lite_rgt(l.centre));
    return sql;
}

Decimal Mayo_ini(const Ledger& l)
{
    return Valr_dbl(Rspt_sql(QStringLiteral("select sum(l.sald_asc) as rspt ") + Mayo_com(l)
                             + QStringLiteral(" and v.fech_asi < ") + Lite_fch(l.from)));
}

QString Mayo_lin(const Ledger& l)
{
    return QStringLiteral("select v.asie_rgx, v.sucu_asi, v.tasi_tas, v.nume_asi, v.renu_asi, l.item_asc, v.fech_asi, "
                          "v.refe_asd, v.deta_asd, l.fech_asc_conc, l.debe_asc, l.habe_asc, l.sald_asc, l.obse_asc ")
           + Mayo_com(l)
           + QStringLiteral(" and v.fech_asi >= %1 and v.fech_asi < %2 order by v.fech_asi, v.asie_rgx, l.item_asc")
                 .arg(Lite_fch(l.from), Lite_fch(l.to.addDays(1)));
}

QString Mayo_tot(const Ledger& l)
{
    return QStringLiteral("select sum(l.debe_asc), sum(l.habe_asc), sum(l.sald_asc) ") + Mayo_com(l)
           + QStringLiteral(" and v.fech_asi >= %1 and v.fech_asi < %2")
                 .arg(Lite_fch(l.from), Lite_fch(l.to.addDays(1)));
}

namespace {

// The lines of the ledger book's entries, `join` joined after the line's account, and the
// ledger's conditions.
QString bookLines(const Ledger& l, const QString& join)
{
    QString sql = QStringLiteral("from [ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx join "
                                 "[CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt left join [CARPETAS_PRIN] f on "
                                 "f.carp_rgt = v.carp_rgt ")
                  + join + QStringLiteral(" where ") + Filt_asi(l.filters);
    if (l.byCentre)
        sql += QStringLiteral(" and l.ccnt_rgt = %1").arg(Lite_rgt(l.centre));
    return sql;
}

} // namespace

QString Mayo_lib(const Ledger& l, const QString& choice)
{
    const QString from = Lite_fch(l.from);
    // The chosen accounts' subtrees folded to one row per account with the chosen accounts it counts
    // under (a line counts under each, as the ledgers of those accounts one by one list it): joined
    // to the lines as the walk's pairs, the planner guesses millions of rows and spends longer
    // compiling the statement than running it. The balance before the period is summed per
    // account first, so that only the period's lines are carried whole.
    return QStringLiteral(
               "with recursive t(top, k) as (select c.cuen_rgt, c.cuen_rgt from [CUENTAS_PRIN] c where c.tipo_cta in "
               "('F','R') and c.cuen_cta%1 union select t.top, d.cuen_rgt from [CUENTAS_DETA] d join t on "
               "d.cuen_rgt_madr = t.k), u as (select k, array_agg(top) as tops from t group by k), "
               "o as (select l.cuen_rgt, sum(l.sald_asc) as sald_asc %2 and v.fech_asi < %3 group by l.cuen_rgt), "
               "m as (select w.top, v.asie_rgx, v.sucu_asi, v.tasi_tas, v.nume_asi, v.renu_asi, l.item_asc, "
               "v.fech_asi, v.refe_asd, v.deta_asd, l.fech_asc_conc, l.debe_asc, l.habe_asc, l.sald_asc, l.obse_asc "
               "%4 and v.fech_asi >= %3 and v.fech_asi < %5), "
               "b as (select w.top, sum(o.sald_asc) as sald from o join u on u.k = o.cuen_rgt cross join "
               "unnest(u.tops) w(top) group by w.top) "
               "select a.cuen_rgt, a.cuen_cta, a.nomb_cta, 0 as orden, null::int as asie_rgx, null as sucu_asi, "
               "null as tasi_tas, null as nume_asi, null as renu_asi, null::int as item_asc, null::timestamp as "
               "fech_asi, null as refe_asd, null as deta_asd, null::timestamp as fech_asc_conc, null::numeric as "
               "debe_asc, null::numeric as habe_asc, coalesce(b.sald, 0) as sald_asc, null as obse_asc from "
               "(select distinct top from m) h join [CUENTAS_PRIN] a on a.cuen_rgt = h.top left join b on b.top = "
               "h.top union all select a.cuen_rgt, a.cuen_cta, a.nomb_cta, 1, m.asie_rgx, m.sucu_asi, m.tasi_tas, "
               "m.nume_asi, m.renu_asi, m.item_asc, m.fech_asi, m.refe_asd, m.deta_asd, m.fech_asc_conc, m.debe_asc, "
               "m.habe_asc, m.sald_asc, m.obse_asc from m join [CUENTAS_PRIN] a on a.cuen_rgt = m.top "
               "order by 2, 1, 4, 11, 5, 10")
        .arg(Filt_sel(choice), bookLines(l, QString()), from,
             bookLines(l, QStringLiteral("join u on u.k = l.cuen_rgt cross join unnest(u.tops) w(top)")),
             Lite_fch(l.to.addDays(1)));
}

namespace {

QString journalWhere(const Journal& j)
{
    QString where = QStringLiteral(" where v.sucu_asi = %1 and v.fech_asi >= %2 and v.fech_asi < %3 and v.area_tas = "
                                   "%4 and v.afec_rgt%5")
                        .arg(Lite_nrm(j.branch), Lite_fch(j.from), Lite_fch(j.to.addDays(1)), Lite_txt(j.area),
                             Filt_sel(j.assignments));
    if (!j.type.isEmpty())
        where += QStringLiteral(" and v.tasi_tas = ") + Lite_txt(j.type);
    return where;
}

} // namespace

QString Diar_fil(const Journal& j) { return QStringLiteral(" from [ASIENTOS_VIEW] v") + journalWhere(j); }

QString Diar_sql(const Journal& j)
{
    // One statement for the book, not one per entry: a month holds thousands of entries.
    const QString order =
        j.byAccount ? QStringLiteral("sign(l.sald_asc) desc, c.cuen_cta, l.item_asc") : QStringLiteral("l.item_asc");
    // A line whose account the chart lacks comes with a Null account and is not listed.
    return QStringLiteral("select v.asie_rgx, v.fech_asi, v.nume_asi, v.renu_asi, v.anul, v.refe_asd, v.deta_asd, "
                          "c.cuen_cta, c.nomb_cta, l.debe_asc, l.habe_asc, l.obse_asc from [ASIENTOS_VIEW] v left join "
                          "[ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx and v.anul is null left join [CUENTAS_PRIN] c "
                          "on c.cuen_rgt = l.cuen_rgt")
           + journalWhere(j) + QStringLiteral(" order by v.fech_asi, v.renu_asi, v.nume_asi, v.asie_rgx, ") + order;
}

namespace {

QString sumsFrom(const Filters& f)
{
    return QStringLiteral("from [ASIENTOS_VIEW] v join [ASIENTOS_CUEN] l on l.asie_rgt = v.asie_rgx join "
                          "[CUENTAS_PRIN] c on c.cuen_rgt = l.cuen_rgt left join [CARPETAS_PRIN] f on f.carp_rgt = "
                          "v.carp_rgt where ")
           + Filt_asi(f);
}

} // namespace

QString Suma_tot(const Filters& f, const QDate& from, const QDate& to)
{
    return QStringLiteral("select round(sum(l.debe_asc), 2), round(sum(l.habe_asc), 2), round(sum(l.sald_asc), 2) ")
           + sumsFrom(f)
           + QStringLiteral(" and v.fech_asi >= %1 and v.fech_asi < %2").arg(Lite_fch(from), Lite_fch(to.addDays(1)));
}

namespace {

// The chart in code order, with where each code stands.
QList<ChartRow> loadChart(QHash<QString, int>& at)
{
    QList<ChartRow> chart;
    for (Recordset rs =
             Abre_rst(QStringLiteral("select c.cuen_cta, d.exhi_ctd, d.nive_ctd, m.cuen_cta from "
                                     "[CUENTAS_PRIN] c join [CUENTAS_DETA] d on d.cuen_rgt = c.cuen_rgt left "
                                     "join [CUENTAS_PRIN] m on m.cuen_rgt = d.cuen_rgt_madr order by "
                                     "c.cuen_cta"));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        ChartRow r;
        r.code = rs.text(0);
        r.name = rs.text(1);
        r.level = rs.text(2).trimmed().toInt();
        r.parent = rs.text(3);
        at.insert(r.code, int(chart.size()));
        chart << r;
    }
    return chart;
}

} // namespace

QList<ChartRow> Suma_bal(const Filters& f, const QDate& from, const QDate& to, QStringList* missing)
{
    QHash<QString, int> at;
    QList<ChartRow> chart = loadChart(at);
    if (chart.isEmpty())
        return chart;
    // One pass over the lines up to the end: the period's debits and credits, and the balance.
    const QString inPeriod = QStringLiteral("v.fech_asi >= ") + Lite_fch(from);
    const QString sql =
        QStringLiteral("select c.cuen_cta, round(sum(case when %1 then l.debe_asc else 0 end), 2), "
                       "round(sum(case when %1 then l.habe_asc else 0 end), 2), "
                       "round(sum(l.sald_asc), 2) ")
            .arg(inPeriod)
        + sumsFrom(f)
        + QStringLiteral(" and v.fech_asi < %1 group by c.cuen_cta order by 1").arg(Lite_fch(to.addDays(1)));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const Decimal debit = Decimal::fromVariant(rs.field(1));
        const Decimal credit = Decimal::fromVariant(rs.field(2));
        const Decimal balance = Decimal::fromVariant(rs.field(3));
        QString code = rs.text(0);
        // A stored cycle would walk for ever: no account is visited twice.
        for (int steps = 0; !code.isEmpty() && steps <= chart.size(); ++steps) {
            const auto it = at.constFind(code);
            if (it == at.cend()) {
                if (missing)
                    *missing << code;
                break;
            }
            ChartRow& r = chart[*it];
            r.debit += debit;
            r.credit += credit;
            r.balance += balance;
            code = r.parent;
        }
    }
    return chart;
}

QList<CurrencyRow> Suma_mon(const Filters& f, const QDate& upTo, const QStringList& currencies, QStringList* missing)
{
    QHash<QString, int> at;
    QList<CurrencyRow> chart;
    for (const ChartRow& r : loadChart(at))
        chart << CurrencyRow{r, QList<Decimal>(currencies.size())};
    if (chart.isEmpty())
        return chart;
    const QString sql = QStringLiteral("select c.cuen_cta, v.mone_asd, round(sum(l.sald_asc), 2) ") + sumsFrom(f)
                        + QStringLiteral(" and v.fech_asi < %1 group by c.cuen_cta, v.mone_asd order by 1")
                              .arg(Lite_fch(upTo.addDays(1)));
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const qsizetype column = currencies.indexOf(rs.text(1).trimmed());
        const Decimal balance = Decimal::fromVariant(rs.field(2));
        QString code = rs.text(0);
        for (int steps = 0; !code.isEmpty() && steps <= chart.size(); ++steps) {
            const auto it = at.constFind(code);
            if (it == at.cend()) {
                if (missing)
                    *missing << code;
                break;
            }
            CurrencyRow& r = chart[*it];
            r.account.balance += balance;
            if (column >= 0)
                r.balances[column] += balance;
            code = r.account.parent;
        }
    }
    return chart;
}

} // namespace velmor::ledgers

namespace velmor::ledgers {

QList<QPair<QString, QString>> Mone_lst()
{
    QList<QPair<QString, QString>> out;
    for (Recordset rs = Abre_rst(QStringLiteral("select mone_mon, nomb_mon from [MONEDAS_PRIN] where anul is null "
                                                "order by nomb_mon"));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        out.append({rs.text(0).trimmed(), rs.text(1)});
    return out;
}

} // namespace velmor::ledgers
