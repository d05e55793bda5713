/*
 * Composes the SQL text of a tax book and reads the column layout it depends on. Libr_col comes
 * first: its columns go to the detail, totals and summary statements, which share one source of
 * rows and one way of summing, so a document is selected and signed alike in all three. The stored
 * book is different: it reads amounts already saved by column number and needs just the count of
 * columns. Apart from Libr_col nothing here runs a query; the callers get the statements as
 * strings.
 */
#include "taxes/logic/taxbook.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QHash>

namespace velmor {

namespace {

// Picks the field of the tax line an origin stands for; an origin other than "B" or "A" falls to
// the tax amount. With noRates a rate counts as 0, because rates added over several documents mean
// nothing.
QString valueOf(const QString& origin, bool noRates)
{
    if (origin == u"B")
        return QStringLiteral("h.impo_coh_base");
    if (origin == u"A")
        return noRates ? QStringLiteral("0") : QStringLiteral("h.alic_coh");
    return QStringLiteral("h.impo_coh_dete");
}

// A column's amount per document: each tax line's value, converted and signed unless the column
// is a rate column, rounded to cents line by line, then summed. A line carries one tax, so the
// column's taxes are one choice on it; a tax the column takes twice adds both of its values.
QString amountOf(const BookColumn& c, bool noRates)
{
    if (c.taxes.isEmpty())
        return QStringLiteral("sum(0) as c%1").arg(c.position);
    QStringList codes;
    QHash<QString, QStringList> values;
    for (const auto& [code, origin] : c.taxes) {
        // The hash has no order of its own, so codes remembers the first appearance of each tax
        // and keeps the statement text the same from run to run.
        if (!values.contains(code))
            codes << code;
        values[code] << valueOf(origin, noRates);
    }
    QString choice = QStringLiteral("case h.impu_coh");
    for (const QString& code : codes)
        choice += QStringLiteral(" when %1 then %2").arg(Lite_txt(code), values.value(code).join(QStringLiteral("+")));
    choice += QStringLiteral(" else 0 end");
    // A line of 100 at a parity of 1.5 in a document type with sign -1 counts as -150; in a rate
    // column the same 100 stays 100. A missing parity counts as 1.
    const QString factor = c.rate ? QString() : QStringLiteral("*coalesce(i.pari_coi,1)*t.acti_tlt");
    return QStringLiteral("sum(round((case when c.anul is null then %1 else 0 end)%2,2)) as c%3")
        .arg(choice, factor)
        .arg(c.position);
}

// Every amount starts with a comma, so the caller's select must already have a field before it.
QString amounts(const QList<BookColumn>& columns, bool noRates)
{
    QString out;
    for (const BookColumn& c : columns)
        out += QStringLiteral(", ") + amountOf(c, noRates);
    return out;
}

// Shared source of rows: one row per document and tax line, so a document with three taxes appears
// three times and one without taxes still appears once. The inner join on the type's document list
// both filters the documents and supplies their sign. The end date is taken as "before the next
// day", which keeps documents of the last day that carry a time.
QString tail(const BookSelection& s)
{
    // Each optional condition ends in "and ", as fixed conditions always follow it.
    QString where;
    if (!s.branch.isEmpty())
        where += QStringLiteral("c.sucu_com=%1 and ").arg(Lite_txt(s.branch));
    if (!s.point.isEmpty())
        where += QStringLiteral("c.punt_com=%1 and ").arg(Lite_txt(s.point));
    // Documents and entities without their detail rows are in the book all the same; a document
    // held by another liquidation of the type is not.
    return QStringLiteral(
               " from [COMPROBA_PRIN] c "
               "inner join [TIPOLIQI_TCOM] t on t.tcom_rgt=c.tcom_rgt "
               "left join [ENTIDADE_PRIN] e on e.enti_rgt=c.enti_rgt "
               "left join [ENTIDADE_DETA] d on d.enti_rgt=c.enti_rgt "
               "left join [COMPROBA_IMPO] i on i.comp_rgt=c.comp_rgt "
               "left join [COMPROBA_IMPU] h on h.comp_rgt=c.comp_rgt "
               "left join [IMPUESTO_PRIN] p on p.impu_imp=h.impu_coh "
               "where %1t.tlqi_tlt=%2 and c.fech_com >= %3::date and c.fech_com < %4::date + 1 "
               "and not exists (select 1 from [LIQUIMPU_COMP] lc inner join [LIQUIMPU_PRIN] lp on "
               "lp.liqi_lqi=lc.liqi_lqc where lc.comp_rgt=c.comp_rgt and lp.tlqi_lqi=%2 and lp.liqi_lqi<>%5) ")
        .arg(where, Lite_txt(s.type), Lite_txt(s.from), Lite_txt(s.to), Lite_txt(s.number));
}

const QString Fixed = QStringLiteral(
    "c.comp_rgt, c.comp_com, c.fech_com, c.tcom_com, c.punt_com, c.nume_com, "
    "case when c.anul is null then e.nomb_ent else '**ANULADO**' end as nomb_ent, "
    "case when c.anul is null then coalesce(d.fiva_end,'')||' '||coalesce(d.cuit_end,'') else '' end as cuit_end");

// Must name every plain field that Fixed uses, also those inside its case expressions, or the
// grouped statement is rejected.
const QString GroupFixed = QStringLiteral("c.comp_rgt, c.comp_com, c.fech_com, c.tcom_com, c.punt_com, c.nume_com, "
                                          "e.nomb_ent, d.fiva_end, d.cuit_end, c.anul");

} // namespace

QList<BookColumn> Libr_col(const QString& type)
{
    QList<BookColumn> columns;
    int previous = -1;
    for (Recordset rs = Abre_rst(QStringLiteral("select k.colu_tlc, k.nomb_tlc, k.anch_tlc, k.inde_tlc, m.impu_tlm, "
                                                "m.cori_tlm from [TIPOLIQI_COLU] k left join [TIPOLIQI_IMPU] m on "
                                                "m.tlqi_tlm=k.tlqi_tlc and m.colu_tlm=k.colu_tlc "
                                                "where k.tlqi_tlc=%1 order by k.colu_tlc, m.secu_tlm")
                                     .arg(Lite_txt(type)));
         rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int at = rs.field(0).toInt();
        // Rows of one column arrive together thanks to the order, so a change of place opens a new
        // column. Stored places 2 and 5 become positions 1 and 2.
        if (at != previous) {
            BookColumn c;
            // Places run 1 to n whatever gaps the type leaves.
            c.position = int(columns.size()) + 1;
            c.title = rs.text(1).trimmed();
            c.width = rs.field(2).toInt();
            c.rate = rs.field(3).toInt() == 1;
            columns << c;
            previous = at;
        }
        // The left join gives a column without taxes a single row with a null tax; it stays in the
        // list with no taxes and sums to 0.
        if (!rs.isNull(4))
            columns.last().taxes << qMakePair(rs.text(4).trimmed(), rs.text(5).trimmed());
    }
    return columns;
}

// The inner select groups by document, the outer one adds the entity and the order. The document's
// total repeats on each of its tax lines, so it is taken with max; a sum would multiply it by
// their number.
QString Libr_det(const BookSelection& s, const QList<BookColumn>& columns)
{
    // The test uses the raw stored values, before conversion, sign and rounding, and counts rates
    // too. A bounded book without column taxes gets "having false" and lists nothing.
    QStringList held;
    for (const BookColumn& c : columns)
        for (const auto& [code, origin] : c.taxes)
            held << QStringLiteral("sum(case when h.impu_coh=%1 and c.anul is null then %2 else 0 end) <> 0")
                        .arg(Lite_txt(code), valueOf(origin, false));
    // A bounded book lists only the documents with a value in some column tax.
    const QString having = !s.bounded       ? QString()
                           : held.isEmpty() ? QStringLiteral(" having false")
                                            : QStringLiteral(" having ") + held.join(QStringLiteral(" or "));
    QString sums;
    for (const BookColumn& c : columns)
        sums += QStringLiteral(", q.c%1").arg(c.position);
    // The tax lines are summed by the document alone (its key decides its own fields); its
    // entity joins the summed rows, one each, so that grouping neither sorts nor compares names.
    return QStringLiteral("select q.comp_rgt, q.comp_com, q.fech_com, q.tcom_com, q.punt_com, q.nume_com, "
                          "case when q.anul is null then e.nomb_ent else '**ANULADO**' end as nomb_ent, "
                          "case when q.anul is null then coalesce(d.fiva_end,'')||' '||coalesce(d.cuit_end,'') "
                          "else '' end as cuit_end, q.tota_coi")
           + sums
           + QStringLiteral(" from (select c.comp_rgt, c.comp_com, c.fech_com, c.tcom_com, c.punt_com, c.nume_com, "
                            "c.anul, c.enti_rgt, max(case when c.anul is null then "
                            "round(coalesce(i.tota_coi,0)*coalesce(i.pari_coi,1)*t.acti_tlt,2) else 0 end) as tota_coi")
           + amounts(columns, false) + tail(s) + QStringLiteral("group by c.comp_rgt") + having
           + QStringLiteral(") q left join [ENTIDADE_PRIN] e on e.enti_rgt=q.enti_rgt "
                            "left join [ENTIDADE_DETA] d on d.enti_rgt=q.enti_rgt order by q.fech_com, q.comp_rgt");
}

// With no group by, this yields one row even when no document matches, its sums then being null.
// The bounded flag plays no part here.
QString Libr_tot(const BookSelection& s, const QList<BookColumn>& columns)
{
    return QStringLiteral("select 0 as tota_coi") + amounts(columns, true) + tail(s);
}

// Grouping goes by tax code, so two taxes of equal name keep separate rows; max merely picks the
// one name of the group. A tax outside the columns still gets its row, with zeros.
QString Libr_res(const BookSelection& s, const QList<BookColumn>& columns)
{
    return QStringLiteral("select d.fiva_end, max(p.nomb_imp) as nomb_imp") + amounts(columns, true) + tail(s)
           + QStringLiteral("group by d.fiva_end, h.impu_coh order by d.fiva_end, h.impu_coh");
}

// Amounts come as stored, with no conversion or sign applied again; just the document total is
// worked out anew. The type's document list is joined loosely here, so a document type it has
// since dropped stays in the book with sign 1.
QString Libr_grb(const QString& number, int columns)
{
    QString sums;
    // Turns stored rows into columns: for k = 2 the rows with colu_lqm 2 are summed as c2, and a
    // document without such a row shows 0.
    for (int k = 1; k <= columns; ++k)
        sums += QStringLiteral(", sum(case when m.colu_lqm=%1 then m.impo_lqm else 0 end) as c%1").arg(k);
    return QStringLiteral("select ") + Fixed
           + QStringLiteral(", max(case when c.anul is null then "
                            "round(coalesce(i.tota_coi,0)*coalesce(i.pari_coi,1)*coalesce(t.acti_tlt,1),2) else 0 end) "
                            "as tota_coi")
           + sums
           + QStringLiteral(" from [LIQUIMPU_COMP] lc "
                            "inner join [LIQUIMPU_PRIN] lp on lp.liqi_lqi=lc.liqi_lqc "
                            "inner join [COMPROBA_PRIN] c on c.comp_rgt=lc.comp_rgt "
                            "left join [TIPOLIQI_TCOM] t on t.tlqi_tlt=lp.tlqi_lqi and t.tcom_rgt=c.tcom_rgt "
                            "left join [ENTIDADE_PRIN] e on e.enti_rgt=c.enti_rgt "
                            "left join [ENTIDADE_DETA] d on d.enti_rgt=c.enti_rgt "
                            "left join [COMPROBA_IMPO] i on i.comp_rgt=c.comp_rgt "
                            "left join [LIQUIMPU_IMPO] m on m.liqi_lqm=lc.liqi_lqc and m.item_lqm=lc.item_lqc "
                            "where lc.liqi_lqc=")
           + Lite_txt(number) + QStringLiteral(" group by ") + GroupFixed + QStringLiteral(", lc.item_lqc")
           + QStringLiteral(" order by c.fech_com, c.comp_rgt");
}

} // namespace velmor
