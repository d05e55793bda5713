/*
 * Builds the SQL of three views of open due items and turns their results into rows: a listing
 * over a date range, totals per month split by days, and totals per entity over the coming months.
 * The three queries share their sources and conditions through frame and their amount through
 * pending, so they count the same items in the same way. Each fill function reads its query by
 * column alias and puts out cells in the order of the matching column header, so an alias, a cell
 * and a header must change together. Documents without a rate travel beside the amounts, in the
 * unrated field of a row.
 */
#include "accounts/logic/duequeries.h"

#include "accounts/logic/accountqueries.h"
#include "accounts/logic/conversion.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/values.h"

#include <QLocale>

namespace velmor::accounts {

namespace {

// An empty currency asks for all currencies, converted; a chosen one makes the rate 1 and leaves
// amounts as they stand. The values follow the field order of Conversion.
Conversion conversion(const DueFilter& f) { return {f.currency.isEmpty(), f.storedParity, f.userCurrency}; }

// A due date's signed pending amount as the views show it, converted as every view converts it;
// Null without a rate, so that a foreign amount is never summed as it stands.
QString pending(const DueFilter& f) { return Conv_vpen(conversion(f)); }

// The documents a sum leaves out for want of a rate, named so that they are told.
QString unrated(const DueFilter& f)
{
    // string_agg skips Null, so the column is Null when each document has a rate. The closing
    // blank matters, since the text of frame follows directly.
    return QStringLiteral("string_agg(distinct %1, ', ') as sinp_cte ").arg(Conv_vsinp(conversion(f)));
}

// The documents with their open due dates, each under its attributed entity, and the conditions
// every view shares.
QString frame(const DueFilter& f, const QString& period = {})
{
    // The amounts from pending read ap_pen, the join that Conv_vpjn adds, so they work only in a
    // statement built on frame. That join has at most one row per item, so it cannot multiply the
    // sums, and it must follow [COMPVENC_PRIN], which it refers to.
    QString s = QStringLiteral("from COMPROBA_VIEW inner join [COMPVENC_PRIN] on "
                               "[COMPVENC_PRIN].comp_rgt=COMPROBA_VIEW.comp_rgx ")
                + Conv_vpjn(conversion(f));
    // For a type ending in A a document stands under its own entity; for others it stands under
    // the entity that enti_rgt_agru names, so several entities can add up in one row.
    s += f.entityType.endsWith(QLatin1Char('A'))
             ? QStringLiteral("inner join ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=COMPROBA_VIEW.enti_rgt ")
             : QStringLiteral("inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=COMPROBA_VIEW.enti_rgt "
                              "inner join ENTIDADE_VIEW on ENTIDADE_VIEW.enti_rgx=[ENTIDADE_DETA].enti_rgt_agru ");
    // The optional conditions up to the pending test end in "and", and those after it begin with
    // "and". The pending test is always there, so no combination leaves a dangling "and"; a period
    // must begin with its own.
    s += QStringLiteral("where ");
    if (const QString branch = Sucu_whr(f.branch, QStringLiteral("COMPROBA_VIEW.sucu_com")); !branch.isEmpty())
        s += branch + QStringLiteral(" and ");
    if (!f.currency.isEmpty())
        s += QStringLiteral("COMPROBA_VIEW.mone_coi=%1 and ").arg(Lite_txt(f.currency));
    // An item without a rate has a Null converted amount but still passes here while its stored
    // pend_coc is not 0, which is how it gets to be named as unrated.
    s += Conv_vpnz(conversion(f)) + QStringLiteral(" and COMPROBA_VIEW.ccte_tcm<>0 and ") + Enti_ver(f.userKey)
         + QStringLiteral(" and ENTIDADE_VIEW.tent_ent=%1 ").arg(Lite_txt(f.entityType));
    // A tag that contains (0) puts no condition on the market; ('') does the same for the document
    // type below.
    if (!f.marketTag.contains(QLatin1String("(0)")))
        s += QStringLiteral(" and COMPROBA_VIEW.merc_rgt ") + Filt_sel(f.marketTag);
    if (!f.typeTag.contains(QLatin1String("('')")))
        s += QStringLiteral(" and COMPROBA_VIEW.tcom_tcm ") + Filt_sel(f.typeTag);
    s += period;
    return s + QStringLiteral(" and COMPROBA_VIEW.anul is Null ");
}

const QString Shape = QStringLiteral("dd/MM/yyyy");

QString dateText(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(Shape) : QString();
}

} // namespace

// The first two columns have no title and carry the document and item keys of the row.
QString vncColumns()
{
    return QStringLiteral("||<Comprobante         |<Nº |<Fch. Venc.|<Fch. Prev.|<Cdg.   |<Razón Social                 "
                          "|>Saldo          |<Observación        ");
}

QString vsmColumns()
{
    return QStringLiteral("<Mes                   ||>Año     |>1 al 7          |>8 al 14         |>15 al 21        "
                          "|>22 al 31        |>Total          |>Acumulado  ");
}

QString vmnColumns()
{
    return QStringLiteral("|<Código|<Razón Social                                            |>Vencido        "
                          "|>Mes          |>Prox1          |>Prox2          |>Prox3          |>En Adelante    "
                          "|>Total          ");
}

// Both ends of the range are included. Document and item break ties on the due date, so the order
// is stable.
QString Vnc_sql(const DueFilter& f, const QDate& from, const QDate& to)
{
    return QStringLiteral("select COMPROBA_VIEW.comp_rgx, COMPROBA_VIEW.tcom_tcm, COMPROBA_VIEW.punt_com, "
                          "COMPROBA_VIEW.nume_com, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, "
                          "[COMPVENC_PRIN].fech_coc_venc, [COMPVENC_PRIN].fech_coc_esti, [COMPVENC_PRIN].item_coc, ")
           + pending(f) + QStringLiteral(" as pend_cte, COMPROBA_VIEW.obse_cod ")
           + frame(
               f,
               QStringLiteral(" and [COMPVENC_PRIN].fech_coc_venc between %1 and %2").arg(Lite_fch(from), Lite_fch(to)))
           + QStringLiteral("order by [COMPVENC_PRIN].fech_coc_venc, COMPROBA_VIEW.comp_rgx, [COMPVENC_PRIN].item_coc");
}

// Converted as the other views are: the weeks of a month hold amounts of several currencies.
QString Vsm_sql(const DueFilter& f)
{
    // Days 1 to 7, 8 to 14, 15 to 21 and 22 to the month's end: an item due on 15 March counts in
    // terc_cte alone, so the four sums add up to the total.
    const QString day = QStringLiteral("extract(day from [COMPVENC_PRIN].fech_coc_venc)");
    const QString amount = pending(f);
    const auto bucket = [&](const QString& when, const char* name) {
        return QStringLiteral("sum(case when %1 then %2 else 0 end) as %3, ").arg(when, amount, QLatin1String(name));
    };
    // Grouping and order go by position, so year and month must stay the first two columns. No
    // period is passed to frame: open items of past and future months are all read.
    return QStringLiteral("select extract(year from [COMPVENC_PRIN].fech_coc_venc)::int as anio_cte, "
                          "extract(month from [COMPVENC_PRIN].fech_coc_venc)::int as mess_cte, ")
           + bucket(day + QStringLiteral("<=7"), "prim_cte")
           + bucket(day + QStringLiteral(">=8 and ") + day + QStringLiteral("<=14"), "segu_cte")
           + bucket(day + QStringLiteral(">=15 and ") + day + QStringLiteral("<=21"), "terc_cte")
           + bucket(day + QStringLiteral(">=22"), "cuar_cte") + QStringLiteral("sum(") + amount
           + QStringLiteral(") as tota_cte, ") + unrated(f) + frame(f) + QStringLiteral("group by 1, 2 order by 1, 2");
}

QString Vmn_sql(const DueFilter& f, const QDate& today)
{
    // Counting from the first of the month keeps addMonths from clipping the day, as it would from
    // 31 January to the end of February.
    const QDate first(today.year(), today.month(), 1);
    const QString amount = pending(f);
    const auto between = [&](const QDate& a, const QDate& b, const char* name) {
        return QStringLiteral(
                   "sum(case when [COMPVENC_PRIN].fech_coc_venc between %1 and %2 then %3 else 0 end) as %4, ")
            .arg(Lite_fch(a), Lite_fch(b), amount, QLatin1String(name));
    };
    // For 15 May the ranges are before 15 May, 15 to 31 May, June, July, August, and from 1
    // September on. They neither overlap nor leave a gap, and an item due today counts in the
    // month, not as overdue.
    const QString body =
        QStringLiteral("sum(case when [COMPVENC_PRIN].fech_coc_venc<%1 then %2 else 0 end) as venc_cte, ")
            .arg(Lite_fch(today), amount)
        + between(today, first.addMonths(1).addDays(-1), "mese_cte")
        + between(first.addMonths(1), first.addMonths(2).addDays(-1), "prx1_cte")
        + between(first.addMonths(2), first.addMonths(3).addDays(-1), "prx2_cte")
        + between(first.addMonths(3), first.addMonths(4).addDays(-1), "prx3_cte")
        + QStringLiteral("sum(case when [COMPVENC_PRIN].fech_coc_venc>=%1 then %2 else 0 end) as adel_cte, ")
              .arg(Lite_fch(first.addMonths(4)), amount)
        + QStringLiteral("sum(%1) as tota_cte, ").arg(amount) + unrated(f) + frame(f);
    // The same body runs twice: grouped by entity, then ungrouped for the totals, which gives one
    // row even when no item is open. orden keeps that row last whatever the entity names are.
    return QStringLiteral("select 0 as orden, ENTIDADE_VIEW.enti_rgx, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent, ")
           + body
           + QStringLiteral("group by ENTIDADE_VIEW.enti_rgx, ENTIDADE_VIEW.enti_ent, ENTIDADE_VIEW.nomb_ent union all "
                            "select 1 as orden, Null as enti_rgx, Null as enti_ent, 'T O T A L E S' as nomb_ent, ")
           + body + QStringLiteral("order by orden, nomb_ent, enti_ent");
}

ListRows Fill_vnc(Recordset& rs)
{
    ListRows rows;
    Decimal total;
    for (; !rs.eof(); rs.moveNext()) {
        // Null is tested apart from the value, so an item without a rate shows a blank cell and is
        // named in unrated, while a known amount of zero shows as 0.00.
        const bool known = !rs.isNull(rs.fieldIndex(QStringLiteral("pend_cte")));
        const Decimal amount = Conv_val(rs.field(QStringLiteral("pend_cte")));
        total += amount;
        ListRow r;
        if (!known)
            r.unrated = rs.text(QStringLiteral("tcom_tcm")) + rs.text(QStringLiteral("punt_com"))
                        + rs.text(QStringLiteral("nume_com"));
        r.cells = {rs.text(QStringLiteral("comp_rgx")),
                   rs.text(QStringLiteral("item_coc")),
                   rs.text(QStringLiteral("tcom_tcm")) + rs.text(QStringLiteral("punt_com"))
                       + rs.text(QStringLiteral("nume_com")),
                   rs.text(QStringLiteral("item_coc")),
                   dateText(rs.field(QStringLiteral("fech_coc_venc"))),
                   dateText(rs.field(QStringLiteral("fech_coc_esti"))),
                   rs.text(QStringLiteral("enti_ent")),
                   rs.text(QStringLiteral("nomb_ent")),
                   known ? Conv_txt(amount) : QString(),
                   rs.text(QStringLiteral("obse_cod"))};
        rows << r;
    }
    // Added even when there are no items. Its label sits in cell 0, where the other rows hold the
    // document key, so code that reads keys must not take this row for a document.
    ListRow t;
    t.cells = QStringList(10);
    t.cells[0] = QStringLiteral("T O T A L");
    t.cells[8] = Conv_txt(total);
    rows << t;
    return rows;
}

ListRows Fill_vsm(Recordset& rs)
{
    ListRows rows;
    // Runs on across years and relies on the query's order: months of 100 and -30 show 100 and
    // then 70. A month without open items has no row.
    Decimal running;
    for (; !rs.eof(); rs.moveNext()) {
        const int year = rs.text(QStringLiteral("anio_cte")).toInt(),
                  month = rs.text(QStringLiteral("mess_cte")).toInt();
        const Decimal total = Conv_val(rs.field(QStringLiteral("tota_cte")));
        running += total;
        ListRow r;
        // The month name depends on the locale; the two-digit number in the untitled second column
        // does not.
        r.cells = {QLocale().monthName(month, QLocale::LongFormat).toUpper(),
                   QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')),
                   QString::number(year),
                   Conv_cel(Conv_val(rs.field(QStringLiteral("prim_cte")))),
                   Conv_cel(Conv_val(rs.field(QStringLiteral("segu_cte")))),
                   Conv_cel(Conv_val(rs.field(QStringLiteral("terc_cte")))),
                   Conv_cel(Conv_val(rs.field(QStringLiteral("cuar_cte")))),
                   Conv_cel(total),
                   Conv_cel(running)};
        r.unrated = rs.text(QStringLiteral("sinp_cte"));
        rows << r;
    }
    return rows;
}

ListRows Fill_vmn(Recordset& rs)
{
    ListRows rows;
    for (; !rs.eof(); rs.moveNext()) {
        ListRow r;
        r.cells = {rs.text(QStringLiteral("enti_rgx")), rs.text(QStringLiteral("enti_ent")),
                   rs.text(QStringLiteral("nomb_ent"))};
        // In header order, from Vencido to Total.
        for (const char* c : {"venc_cte", "mese_cte", "prx1_cte", "prx2_cte", "prx3_cte", "adel_cte", "tota_cte"}) {
            const QString s = Conv_cel(Conv_val(rs.field(QLatin1String(c))));
            // A zero becomes a single blank here, not the empty text that Fill_vsm leaves, so
            // isEmpty is false for these cells.
            r.cells << (s.isEmpty() ? QStringLiteral(" ") : s);
        }
        // The totals row names the unrated documents of all the entities again, so whoever gathers
        // these texts meets them twice.
        r.unrated = rs.text(QStringLiteral("sinp_cte"));
        rows << r;
    }
    return rows;
}

} // namespace velmor::accounts
