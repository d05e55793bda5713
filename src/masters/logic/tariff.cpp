/*
 * Prices charges, adds up co-payments, detects liquidated charges and checks consumption limits,
 * all by reading the database. Prices and co-payments follow a ladder of sources from the most
 * specific to the most general, where the first amount that is not Null wins. The price ladder is
 * written twice: Aran_fnc asks for one charge, while Aran_sql gives the same order as joins, which
 * Aran_lot uses for many stored lines at once. A change in precedence has to be made in both.
 * Cose_fnc and Limi_ctr read the typed quantities through lineQuantity.
 */
#include "masters/logic/tariff.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "masters/logic/vouchercharges.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace velmor {

namespace {

// The first column of the first row as an exact number; no row or Null is 0.
Decimal firstAmount(const QString& sql)
{
    // A price that is missing and a price of 0 look the same to the caller; the queries themselves
    // leave Null amounts out so that a stored 0 can still win.
    const Recordset rs = Abre_rst(sql);
    return rs.eof() ? Decimal() : Decimal::fromVariant(rs.field(0));
}

// The contract lines priced per contract and charge: where a contract lists a charge more than
// once, its first line (by sequence) with a value in the column decides.
QString firstContractLines(const QString& column)
{
    // PostgreSQL's distinct on keeps the first row of each contract and charge in the order given,
    // so secu_cog must stay last in the order by. With Null at sequence 1, 150 at 2 and 90 at 3,
    // the value is 150. At most one row per pair also means that a join to it cannot multiply the
    // charge lines.
    return QStringLiteral("(select distinct on (cont_cog, carg_rgt) cont_cog, carg_rgt, %1 as valor "
                          "from [CONTRATO_CARG] where %1 is not Null order by cont_cog, carg_rgt, secu_cog)")
        .arg(column);
}

} // namespace

Decimal lineQuantity(const QString& quantity)
{
    // Anchored at the start only: "3 u" reads as 3 and "2," as 2, while "-2" and a text with a
    // leading blank do not match and give 0.
    static const QRegularExpression number(QStringLiteral("^([0-9]+)(?:[.,]([0-9]+))?"));
    const QRegularExpressionMatch m = number.match(quantity);
    if (!m.hasMatch())
        return {};
    // The parts are joined again with a point whichever separator was typed, so "1,5" is parsed as
    // 1.5. Without decimals the point is left out.
    const QString digits = m.captured(2).isEmpty() ? m.captured(1) : m.captured(1) + u'.' + m.captured(2);
    return Decimal::parse(digits).value_or(Decimal());
}

Decimal Aran_fnc(const QString& kind, int charge, const QString& code, const QString& plan)
{
    const QString key = Lite_rgt(charge);
    const QString codeSql = Lite_txt(code);
    // If several professionals share the code, the one with the lowest key that has an amount for
    // the charge decides, so the answer does not depend on the order in which the server finds
    // them.
    if (kind == u"PRF")
        return firstAmount(QStringLiteral("select f.impo_crf from [CARGOS_PROF] f "
                                          "inner join [PROFESIO_PRIN] p on p.prof_rgt = f.prof_rgt "
                                          "where f.carg_rgt = %1 and p.prof_prf = %2 and f.impo_crf is not Null "
                                          "order by f.prof_rgt limit 1")
                               .arg(key, codeSql));
    if (kind != u"OBR")
        return {};
    const QString planSql = Lite_txt(plan);
    // Each branch carries its rank in orden and drops Null amounts, so the sort and limit 1 pick
    // the best level that has a price. With a Null plan price, 120 for the coverage and 100 in the
    // plan's contract, the result is 120. Within a contract the lowest secu_cog decides; the first
    // two levels have no sequence and use 0.
    return firstAmount(
        QStringLiteral("select precio from ("
                       "select 1 as orden, 0 as secu, p.impo_crp as precio from [CARGOS_PLAN] p "
                       "inner join [OBRASOCI_PRIN] o on o.obra_rgt = p.obra_rgt "
                       "where p.carg_rgt = %1 and o.obra_obr = %2 and p.plan_crp = %3 and p.impo_crp is not Null "
                       "union all "
                       "select 2, 0, c.impo_cro from [CARGOS_OBRA] c "
                       "inner join [OBRASOCI_PRIN] o on o.obra_rgt = c.obra_rgt "
                       "where c.carg_rgt = %1 and o.obra_obr = %2 and c.impo_cro is not Null "
                       "union all "
                       "select 3, g.secu_cog, g.prec_cog from [CONTRATO_CARG] g "
                       "inner join [OBRASOCI_PLAN] l on l.cont_obp = g.cont_cog "
                       "inner join [OBRASOCI_PRIN] o on o.obra_rgt = l.obra_rgt "
                       "where g.carg_rgt = %1 and o.obra_obr = %2 and l.plan_obp = %3 and g.prec_cog is not Null "
                       "union all "
                       "select 4, g.secu_cog, g.prec_cog from [CONTRATO_CARG] g "
                       "inner join [OBRASOCI_PRIN] o on o.cont_obr = g.cont_cog "
                       "where g.carg_rgt = %1 and o.obra_obr = %2 and g.prec_cog is not Null"
                       ") niveles order by orden, secu limit 1")
            .arg(key, codeSql, planSql));
}

Decimal Cose_fnc(const QList<ChargeLine>& lines)
{
    Decimal total;
    for (const ChargeLine& line : lines) {
        // Lines without a name are skipped before any statement is sent; each named line costs one
        // query.
        if (line.name.isEmpty())
            continue;
        const QString code = Lite_txt(line.code);
        const QString coverage = Lite_rgt(line.coverage);
        const QString plan = Lite_txt(line.plan);
        // Here the charge comes as a code and the coverage as a key, the reverse of Aran_fnc,
        // hence the joins to CARGOS_PRIN. The ladder has three levels: the amount for coverage and
        // plan, the plan's contract, the coverage's contract. As in Aran_fnc, a stored 0 ends the
        // search and a Null does not.
        const Decimal copayment = firstAmount(
            QStringLiteral("select coseguro from ("
                           "select 1 as orden, 0 as secu, c.impo_crc as coseguro from [CARGOS_PACI] c "
                           "inner join [CARGOS_PRIN] k on k.carg_rgt = c.carg_rgt "
                           "where k.carg_crg = %1 and c.obra_rgt = %2 and c.plan_crc = %3 and c.impo_crc is not Null "
                           "union all "
                           "select 2, g.secu_cog, g.cose_cog from [CONTRATO_CARG] g "
                           "inner join [CARGOS_PRIN] k on k.carg_rgt = g.carg_rgt "
                           "inner join [OBRASOCI_PLAN] l on l.cont_obp = g.cont_cog "
                           "where k.carg_crg = %1 and l.obra_rgt = %2 and l.plan_obp = %3 and g.cose_cog is not Null "
                           "union all "
                           "select 3, g.secu_cog, g.cose_cog from [CONTRATO_CARG] g "
                           "inner join [CARGOS_PRIN] k on k.carg_rgt = g.carg_rgt "
                           "inner join [OBRASOCI_PRIN] o on o.cont_obr = g.cont_cog "
                           "where k.carg_crg = %1 and o.obra_rgt = %2 and g.cose_cog is not Null"
                           ") niveles order by orden, secu limit 1")
                .arg(code, coverage, plan));
        // A co-payment of 50 for a quantity of "1,5" adds 75. A line with no amount found, or with
        // an unreadable quantity, adds 0.
        total += copayment * lineQuantity(line.quantity);
    }
    return total;
}

bool Liqu_ctr(const QString& command, const QString& origin, const QString& voucher)
{
    if (command != u"Abrir" && command != u"Anular" && command != u"Eliminar")
        return false;
    // Supplies the table and column names put into the query; an origin it does not know has no
    // table to join.
    const VoucherTable* source = voucherTable(origin);
    if (!source)
        return false;
    // The appointment is named by its key; every other voucher by its code.
    const QString number = origin == u"TUR" ? Lite_rgt(voucher) : Lite_txt(voucher);
    // One charge line with either liquidation key filled is enough, so limit 1 suffices and only
    // the presence of a row is read.
    const Recordset rs =
        Abre_rst(QStringLiteral(
                     "select a.aran_rgt from [ARANCELA_PRIN] a "
                     "inner join [%1] v on v.%2 = a.cmpr_rgt "
                     "where a.tcmp_ara = %3 and v.%4 = %5 and exists (select 1 from [ARANCELA_CARG] c "
                     "where c.aran_rgt = a.aran_rgt and (c.liqu_rgt_obra is not Null or c.liqu_rgt_prof is not Null)) "
                     "limit 1")
                     .arg(QLatin1String(source->table), QLatin1String(source->key), Lite_txt(origin),
                          QLatin1String(source->number), number));
    return !rs.eof();
}

QStringList Limi_ctr(const QString& command, const QString& patient, const QList<ChargeLine>& lines, const QDate& date,
                     int ownTariffing)
{
    if (command != u"Nuevo" && command != u"Abrir")
        return {};
    // The limits are measured in the calendar month and year of this day. For 15 March the ranges
    // are 1 March up to but not including 1 April, and 1 January up to but not including the next
    // 1 January; the open end also takes in times on the last day.
    const QDate day = date.isValid() ? date : clockNow().date();
    const QDate month(day.year(), day.month(), 1);
    const QDate year(day.year(), 1, 1);
    QStringList messages;
    for (const ChargeLine& line : lines) {
        if (line.name.isEmpty())
            continue;
        const QString coverage = Lite_rgt(line.coverage);
        // One round trip brings both the coverage's switch and the charge's key. The key comes
        // from a scalar subselect, so an unknown charge code leaves a Null in that column instead
        // of removing the row.
        const Recordset head = Abre_rst(QStringLiteral("select o.limi_obr_prac, (select carg_rgt from [CARGOS_PRIN] "
                                                       "where carg_crg = %1) from [OBRASOCI_PRIN] o "
                                                       "where o.obra_rgt = %2")
                                            .arg(Lite_txt(line.code), coverage));
        // Only a switch of exactly 1 turns the limits on; a missing coverage, a Null or any other
        // value lets the line through.
        if (head.eof() || head.field(0).toInt() != 1)
            continue;
        const QString charge = Lite_rgt(head.field(1));
        const QString plan = Lite_txt(line.plan);
        // The largest maximum any of the four sources gives, for the month and for the year apart.
        const Recordset rs = Abre_rst(
            QStringLiteral(
                "select f.m, f.a, u.mes, u.anio from "
                "(select max(m) as m, max(a) as a from ("
                "select maxm_cro as m, maxa_cro as a from [CARGOS_OBRA] where carg_rgt = %1 and obra_rgt = %2 "
                "union all "
                "select maxm_crp, maxa_crp from [CARGOS_PLAN] where carg_rgt = %1 and obra_rgt = %2 and plan_crp = %3 "
                "union all "
                "select g.maxm_cog, g.maxa_cog from [CONTRATO_CARG] g "
                "inner join [OBRASOCI_PRIN] o on o.cont_obr = g.cont_cog where g.carg_rgt = %1 and o.obra_rgt = %2 "
                "union all "
                "select g.maxm_cog, g.maxa_cog from [CONTRATO_CARG] g "
                "inner join [OBRASOCI_PLAN] l on l.cont_obp = g.cont_cog "
                "where g.carg_rgt = %1 and l.obra_rgt = %2 and l.plan_obp = %3) fuentes) f "
                "cross join (select sum(case when h.fech_ara >= %4 and h.fech_ara < %5 then d.cant_arg end) as mes, "
                "sum(d.cant_arg) as anio from [ARANCELA_CARG] d "
                "inner join [ARANCELA_PRIN] h on h.aran_rgt = d.aran_rgt "
                "inner join [PACIENTE_PRIN] p on p.paci_rgt = h.paci_rgt "
                "where d.carg_rgt = %1 and d.obra_rgt = %2 and p.paci_pac = %6 and h.anul is Null "
                "and h.fech_ara >= %7 and h.fech_ara < %8 and h.aran_rgt is distinct from %9) u")
                .arg(charge, coverage, plan, Lite_fch(month), Lite_fch(month.addMonths(1)), Lite_txt(patient),
                     Lite_fch(year), Lite_fch(year.addYears(1)), Lite_rgt(ownTariffing)));
        // Both sides of the cross join are aggregates without a group by and give one row each
        // even when nothing matches, so a patient without consumption still reaches the checks
        // below, with Null sums.
        if (rs.eof())
            continue;
        // Null and negative maxima become 0, which the next test takes as no limit.
        const int monthlyMax = std::max(0, rs.field(0).toInt());
        const int yearlyMax = std::max(0, rs.field(1).toInt());
        // A maximum of 0 is an empty cell of the catalogue: no limit of that kind.
        if (monthlyMax == 0 && yearlyMax == 0)
            continue;
        // The stored sums leave out the voucher's own tariffing, so the typed quantity is added
        // here. With a maximum of 10 and 8 already used, a line of 2 reaches 10 and passes, while
        // a line of 3 reaches 11 and is reported.
        const Decimal quantity = lineQuantity(line.quantity);
        const Decimal monthly = Decimal::fromVariant(rs.field(2)) + quantity;
        const Decimal yearly = Decimal::fromVariant(rs.field(3)) + quantity;
        const QString heading = QStringLiteral("Excede Límite de Cargos en ") + line.code + QStringLiteral(" - ")
                                + line.name + QStringLiteral("\r\n");
        // The month is tested first and the year only when the month raises nothing, so a line
        // gives at most one message even when it exceeds both.
        if (monthlyMax > 0 && monthly > Decimal(monthlyMax))
            messages << heading + QStringLiteral("Máximo Mensual Admitido=") + QString::number(monthlyMax)
                            + QStringLiteral("\r\nConsumo Mensual Actual =")
                            + regionalText(QVariant::fromValue(monthly)) + QStringLiteral("\r\n !!");
        else if (yearlyMax > 0 && yearly > Decimal(yearlyMax))
            messages << heading + QStringLiteral("Máximo Anual Admitido=") + QString::number(yearlyMax)
                            + QStringLiteral("\r\nConsumo Anual Actual =") + regionalText(QVariant::fromValue(yearly))
                            + QStringLiteral("\r\n !!");
    }
    return messages;
}

PriceSql Aran_sql(const QString& kind, const QString& line)
{
    // Left joins keep a charge line for which no source has a price; it then falls through the
    // coalesce to 0. The coalesce follows the order of Aran_fnc: plan, coverage, plan's contract,
    // coverage's contract. Lines with a blank plan skip the two plan levels.
    if (kind == u"OBR")
        return {
            // The joins text ends with a blank, which Aran_lot relies on because it writes its
            // where clause directly after it. The tar_ aliases must not clash with those of the
            // surrounding statement.
            QStringLiteral("left join [OBRASOCI_PRIN] tar_o on tar_o.obra_rgt = %1.obra_rgt "
                           "left join [OBRASOCI_PLAN] tar_l on tar_l.obra_rgt = tar_o.obra_rgt "
                           "and tar_l.plan_obp = %1.plan_arg and rtrim(%1.plan_arg) <> '' "
                           "left join [CARGOS_PLAN] tar_p on tar_p.carg_rgt = %1.carg_rgt "
                           "and tar_p.obra_rgt = tar_o.obra_rgt and tar_p.plan_crp = %1.plan_arg "
                           "and rtrim(%1.plan_arg) <> '' "
                           "left join [CARGOS_OBRA] tar_c on tar_c.carg_rgt = %1.carg_rgt "
                           "and tar_c.obra_rgt = tar_o.obra_rgt "
                           "left join %2 tar_lp on tar_lp.cont_cog = tar_l.cont_obp and tar_lp.carg_rgt = %1.carg_rgt "
                           "left join %2 tar_lc on tar_lc.cont_cog = tar_o.cont_obr and tar_lc.carg_rgt = %1.carg_rgt ")
                .arg(line, firstContractLines(QStringLiteral("prec_cog"))),
            QStringLiteral("coalesce(tar_p.impo_crp, tar_c.impo_cro, tar_lp.valor, tar_lc.valor, 0)")};
    // The stored line already holds the professional's key, so no look-up by code is needed here.
    if (kind == u"PRF")
        return {QStringLiteral("left join [CARGOS_PROF] tar_f on tar_f.carg_rgt = %1.carg_rgt "
                               "and tar_f.prof_rgt = %1.prof_rgt ")
                    .arg(line),
                QStringLiteral("coalesce(tar_f.impo_crf, 0)")};
    // An unknown kind still yields a valid statement: nothing joined and a constant price of 0.
    return {QString(), QStringLiteral("0")};
}

QHash<TariffLineKey, Decimal> Aran_lot(const QString& kind, const QList<int>& tariffings)
{
    QHash<TariffLineKey, Decimal> prices;
    // Leaves before any statement when the kind has no prices or there is nothing to look up.
    if ((kind != u"OBR" && kind != u"PRF") || tariffings.isEmpty())
        return prices;
    const PriceSql price = Aran_sql(kind, QStringLiteral("a"));
    // The keys travel as one bound text that the server splits again: 12 and 15 go as "12,15". The
    // statement text stays the same however many tariffings are asked for.
    const QString sql = QStringLiteral("select a.aran_rgt, a.secu_arg, %1 from [ARANCELA_CARG] a %2"
                                       "where a.aran_rgt in (select unnest(string_to_array($1, ','))::int)")
                            .arg(price.price, price.joins);
    QStringList keys;
    keys.reserve(tariffings.size());
    for (const int key : tariffings)
        keys << QString::number(key);
    // Each stored line has its entry, with 0 when no source prices it, so a key absent from the
    // result means that the line was not read.
    for (Recordset rs = Abre_prm(sql, {keys.join(u',')}); !rs.eof(); rs.moveNext())
        prices.insert({rs.field(0).toInt(), rs.field(1).toInt()}, Decimal::fromVariant(rs.field(2)));
    return prices;
}

} // namespace velmor
