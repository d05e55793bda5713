/*
 * Works out stock by summing the signed quantities (cant_coe) of the document lines up to a limit.
 * A limit is a column and a literal, Colu_lim and Lite_lim, and both depend on whether a time was
 * typed. Exis_art and Exis_dif only return the SQL, and expect keys already written as literals;
 * Movi_art and Alma_art take plain keys and codes, make the literals themselves and run the query.
 * Exis_ctl reads the kept stock instead of the movements, to be set beside their sum.
 */
#include "stock/logic/stockqueries.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"

namespace velmor {

// The statement is a chain of three named queries: "s" sums the movements, "r" adds article,
// warehouse and kept stock and applies the filters, and "p" prices each distinct article of "r".
// Even with `withZero`, a warehouse appears only if the article has some movement there within the
// limit.
QString Exis_art(const StockByArticle& s)
{
    // The movements are summed per article and warehouse before they meet the article view, so
    // that the grouping runs over the movements alone (and in parallel on a large table). The
    // price is the article's at the valuation date, the same in every warehouse: it is asked
    // once per article shown, not once per row.
    const QString moved =
        QStringLiteral("with s as (select x.arti_rgt, x.alma_rgt, x.eexi_rgt, sum(x.cant_coe) as cant_exi, "
                       "max(c.%1) as fumv_com "
                       "from [COMPROBA_PRIN] c inner join [COMPEXIS_PRIN] x on x.comp_rgt=c.comp_rgt "
                       "where c.%1<=%2 and x.eexi_rgt=%3")
            .arg(s.column, s.limit, s.state)
        + (s.warehouse.isEmpty() ? QString() : QStringLiteral(" and x.alma_rgt=") + s.warehouse)
        + QStringLiteral(" group by x.arti_rgt, x.alma_rgt, x.eexi_rgt")
        + (s.withZero ? QString() : QStringLiteral(" having sum(x.cant_coe)<>0")) + QStringLiteral("), ");
    // The kept stock is joined from the left: a balance without a row in EXISTENC_PRIN still
    // shows, with Null location and kept quantity. The filters follow "where 1=1", so each must
    // start with " and", and an empty text is valid.
    const QString shown =
        QStringLiteral("r as (select v.arti_rgx, v.arti_art, v.tart_tar, v.nomb_art, m.alma_alm, s.cant_exi, "
                       "e.ubic_exi, e.cant_exi as ccnt_exi, s.fumv_com "
                       "from s inner join [ARTICULO_VIEW] v on v.arti_rgx=s.arti_rgt "
                       "inner join [ALMACENE_PRIN] m on m.alma_rgt=s.alma_rgt "
                       "left outer join [EXISTENC_PRIN] e on e.alma_rgt=s.alma_rgt and e.arti_rgt=s.arti_rgt and "
                       "e.eexi_rgt=s.eexi_rgt where 1=1")
        + s.filters + QStringLiteral("), ");
    // Materialised, so that the planner does not fold the price back into every row.
    const QString priced = QStringLiteral("p as materialized (select a.arti_rgx, ->Prc(a.arti_rgx,%1,0, %2,%3) as prec "
                                          "from (select distinct arti_rgx from r) a) ")
                               .arg(s.list, s.currency, s.valuedAt);
    // The amount is the quantity times the price of the article, so 3 units at 2.50 give 7.50; an
    // article whose price is Null keeps its row, with a Null amount.
    return moved + shown + priced
           + QStringLiteral("select r.arti_rgx, r.arti_art, r.tart_tar, r.nomb_art, r.alma_alm, r.cant_exi, "
                            "r.cant_exi*p.prec as impo_exi, r.ubic_exi, r.ccnt_exi, r.fumv_com "
                            "from r inner join p on p.arti_rgx=r.arti_rgx order by r.arti_art, r.alma_alm");
}

// A time of "14:30" is appended after a blank to the day written as dd/MM/yyyy; a time of blanks
// alone counts as none and leaves the day by itself.
QString Lite_lim(const QDate& day, const QString& time)
{
    const QString text = day.toString(QStringLiteral("dd/MM/yyyy"));
    return Lite_fpr(time.trimmed().isEmpty() ? text : text + QLatin1Char(' ') + time);
}

// Uses the same blank test as Lite_lim, so that a literal with a time is compared with the
// creation and a plain day with the document's date. Keep both tests alike.
QString Colu_lim(const QString& time)
{
    return time.trimmed().isEmpty() ? QStringLiteral("fech_com") : QStringLiteral("alta");
}

QString Eexi_rea() { return Rspt_sql(QStringLiteral("select eexi_rgt from [ESTAEXIS_PRIN] where eexi_eex='R'")); }

// Runs two queries over the same joins and conditions: one sums everything before the period, the
// other lists the period, and the balance is carried from row to row in memory. An opening of 10
// followed by movements of 5 and -3 leaves balances of 15 and 12.
Movements Movi_art(const MovementQuery& m)
{
    // The start's time alone chooses the column, and the opening and both ends of the period are
    // compared on it.
    const QString column = Colu_lim(m.fromTime);
    const QString from = Lite_lim(m.from, m.fromTime);
    // Shared by the opening and the listing: a condition added to only one of them would make the
    // balances start from the stock of another selection.
    QString where =
        QStringLiteral(" where a.arti_art=%1 and x.eexi_rgt=%2").arg(Lite_nrm(m.article), Lite_rgt(m.state));
    if (!m.warehouse.isEmpty())
        where += QStringLiteral(" and x.alma_rgt=") + Lite_rgt(m.warehouse);
    // The entity is joined from the left, since a document without one still moves stock and must
    // count in the balance.
    const QString tables =
        QStringLiteral(" from [COMPROBA_PRIN] c inner join [COMPEXIS_PRIN] x on x.comp_rgt=c.comp_rgt "
                       "inner join [ARTICULO_PRIN] a on a.arti_rgt=x.arti_rgt "
                       "left outer join [ENTIDADE_PRIN] e on e.enti_rgt=c.enti_rgt "
                       "inner join [ALMACENE_PRIN] m on m.alma_rgt=x.alma_rgt ");
    Movements out;
    // Strictly before the start, while the listing's "between" includes it: a document exactly at
    // the limit is counted once, as a row.
    out.opening = Valr_mon(Rspt_sql(QStringLiteral("select sum(x.cant_coe)") + tables + where
                                    + QStringLiteral(" and c.%1<%2").arg(column, from)));
    // The join of the details is placed ahead of the shared where, as SQL requires. The document's
    // key breaks ties within one date, so that the running balances come out in the same order
    // each time.
    Recordset rs =
        Abre_rst(QStringLiteral("select c.comp_rgt, c.comp_com, c.%1 as fecha, m.alma_alm, x.cant_coe, "
                                "c.loca_com, d.obse_cod, e.nomb_ent")
                         .arg(column)
                     + tables + QStringLiteral("left outer join [COMPROBA_DETA] d on d.comp_rgt=c.comp_rgt") + where
                     + QStringLiteral(" and c.%1 between %2 and %3 order by c.%1, c.comp_rgt")
                           .arg(column, from, Lite_lim(m.to, m.toTime)),
                 true);
    Decimal balance = out.opening;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const Decimal moved = Decimal::fromVariant(rs.field(4));
        if (moved.isZero())
            continue;
        balance += moved;
        // The fields are read by position in the select above: 5 is the locator, 6 the notes and 7
        // the entity's name. A column inserted there shifts these numbers.
        out.rows.append({rs.text(0), rs.text(1), rs.field(2).toDate(), rs.text(3).trimmed(), rs.text(7), moved, balance,
                         rs.text(6), rs.text(5)});
    }
    return out;
}

// The sums are grouped by warehouse and by the location of its kept stock, joined from the left so
// that a warehouse without a kept row still appears.
WarehouseStocks Alma_art(const QString& article, const QString& state, const QDate& at, const QString& time)
{
    Recordset rs = Abre_rst(
        QStringLiteral("select m.alma_alm, m.nomb_alm, sum(x.cant_coe) as cant_exi, sum(x.impo_coe) as impo_exi, "
                       "s.ubic_exi from [COMPROBA_PRIN] c inner join [COMPEXIS_PRIN] x on x.comp_rgt=c.comp_rgt "
                       "inner join [ARTICULO_PRIN] a on a.arti_rgt=x.arti_rgt "
                       "inner join [ALMACENE_PRIN] m on m.alma_rgt=x.alma_rgt "
                       "left outer join [EXISTENC_PRIN] s on s.alma_rgt=x.alma_rgt and s.arti_rgt=x.arti_rgt and "
                       "s.eexi_rgt=x.eexi_rgt "
                       "where c.%1<=%2 and x.eexi_rgt=%3 and a.arti_art=%4 "
                       "group by m.alma_alm, m.nomb_alm, s.ubic_exi "
                       "having sum(x.cant_coe)<>0 or sum(x.impo_coe)<>0 order by m.alma_alm")
            .arg(Colu_lim(time), Lite_lim(at, time), Lite_rgt(state), Lite_nrm(article)),
        true);
    WarehouseStocks out;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const WarehouseStock row{rs.text(0).trimmed(), rs.text(1), Decimal::fromVariant(rs.field(2)),
                                 Decimal::fromVariant(rs.field(3)), rs.text(4)};
        // The totals add only the listed rows, yet cover all the warehouses: those left out by the
        // having have neither quantity nor amount to add.
        out.rows.append(row);
        out.quantity += row.quantity;
        out.amount += row.amount;
    }
    return out;
}

// Reads the movements once, up to the second limit, and takes both balances from that pass. With
// 10 units at the first limit and 4 more afterwards the article shows 10 and 14; with 4 in and 4
// out it stays at 10 and is left out.
QString Exis_dif(const StockDifference& d)
{
    const QString column = Colu_lim(d.fromTime);
    // The quantity up to the first limit, as a conditional sum. It is used again in the having,
    // where standard SQL does not accept the name of an output column.
    const QString first =
        QStringLiteral("sum(case when c.%1<=%2 then x.cant_coe else 0 end)").arg(column, Lite_lim(d.from, d.fromTime));
    const QString price = QStringLiteral("->Prc(v.arti_rgx,%1,0, %2,%3)").arg(d.list, d.currency, Lite_fch(d.to));
    return QStringLiteral("select v.arti_rgx, v.arti_art, v.tart_tar, v.nomb_art, %1 as cini_exi, sum(x.cant_coe) "
                          "as cfin_exi, %2 as prec_exi")
               .arg(first, price)
           + QStringLiteral(" from [COMPROBA_PRIN] c inner join [COMPEXIS_PRIN] x on x.comp_rgt=c.comp_rgt "
                            "inner join [ARTICULO_VIEW] v on v.arti_rgx=x.arti_rgt ")
           + QStringLiteral("where c.%1<=%2 and x.eexi_rgt=%3").arg(column, Lite_lim(d.to, d.toTime), d.state)
           + d.filters + QStringLiteral("group by v.arti_rgx, v.arti_art, v.tart_tar, v.nomb_art having ") + first
           + QStringLiteral("<>sum(x.cant_coe) order by v.arti_art");
}

// Takes the filters written for the movements and turns their warehouse condition to the stock
// table. Only x.alma_rgt is rewritten: "x" does not exist in this query, so a filter on another of
// its columns would fail. The replacement works on a copy, leaving the caller's text as it was.
Decimal Exis_ctl(const QString& state, const QString& filters)
{
    QString sql = QStringLiteral("select sum(s.cant_exi) from [EXISTENC_PRIN] s inner join [ARTICULO_VIEW] v on "
                                 "v.arti_rgx=s.arti_rgt where s.eexi_rgt=")
                  + state;
    sql += QString(filters).replace(QStringLiteral("x.alma_rgt"), QStringLiteral("s.alma_rgt"));
    return Valr_mon(Rspt_sql(sql));
}

QString Tart_pnt() { return QStringLiteral("select tart_tar as col1, nomb_tar as col2 from [TIPOARTI_PRIN]"); }

// Here col1 is the line's key, while the types and families give their code; a condition built
// from the choice must compare the matching column.
QString Line_pnt() { return QStringLiteral("select line_rgt as col1, nomb_lin as col2 from [LINEAS_PRIN]"); }

// Families are themselves articles, those of type 'FAM', so they come from the article table.
QString Fami_pnt()
{
    return QStringLiteral("select arti_art as col1, nomb_art as col2 from [ARTICULO_PRIN] where "
                          "[ARTICULO_PRIN].tart_art='FAM'");
}

QString Traz_cbx_sql()
{
    return QStringLiteral("select traz_rgt,traz_trz from [TRAZABIL_PRIN] where [TRAZABIL_PRIN].anul is Null "
                          "order by [TRAZABIL_PRIN].traz_trz");
}

} // namespace velmor
