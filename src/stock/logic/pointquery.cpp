/*
 * Reads what is known of one article and copies each row into plain structs, so callers hold no
 * open recordset. Cpnt_art turns a code into the article's key, and the other functions start from
 * such a key. The functions that return lists give an empty one both when nothing matches and when
 * the recordset does not open, so a caller cannot tell the two apart.
 */
#include "stock/logic/pointquery.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

// The outer join keeps an article whose state has no row in ESTAARTI_PRIN; an inner join would
// make its code look unknown.
PointArticle Cpnt_art(const QString& code)
{
    const Recordset rs =
        Abre_rst(QStringLiteral("select v.arti_rgx, v.nomb_ent_orig, s.nomb_ear from [ARTICULO_VIEW] v "
                                "left outer join [ESTAARTI_PRIN] s on s.eart_rgt=v.eart_rgt "
                                "where v.arti_art=")
                 + Lite_nrm(code));
    if (!rs.isOpen() || rs.eof())
        return {};
    return {rs.text(0), rs.text(1), rs.text(2)};
}

QList<QStringList> Reem_art(const QString& article)
{
    QList<QStringList> rows;
    // The inner join leaves out a replacement whose article no longer has a row, and item_arr sets
    // the order.
    for (Recordset rs = Abre_rst(QStringLiteral("select r.tipo_arr, a.arti_art, a.nomb_art from [ARTICULO_REEM] r "
                                                "inner join [ARTICULO_PRIN] a on a.arti_rgt=r.arti_rgt_reem "
                                                "where r.arti_rgt=%1 order by r.item_arr")
                                     .arg(Lite_rgt(article)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        rows.append({rs.text(0), rs.text(1), rs.text(2)});
    return rows;
}

QList<PointPrice> Prec_pnt(const QString& article, bool history, const QString& currency)
{
    const QString key = Lite_rgt(article);
    // Both statements yield code, name, currency, price and date in that order, so one loop reads
    // either. The history shows each price in its stored currency and ignores the currency
    // argument. The current price is computed in an inner select because a where clause cannot use
    // an alias of its own select; the outer test then drops null prices as well as zero ones.
    const QString sql =
        history
            ? QStringLiteral("select l.list_lis, l.nomb_lis, h.mone_lph, h.prec_lph, h.fech_lph from [LISTPREC_PRIN] l "
                             "inner join [LISTPREC_ARTI_HIST] h on h.list_rgt=l.list_rgt and h.arti_rgt=%1 "
                             "where l.anul is Null order by h.fech_lph desc, l.list_lis")
                  .arg(key)
            : QStringLiteral("select list_lis, nomb_lis, mone_lis, prec_lpa, fech_lpa from (select l.list_lis, "
                             "l.nomb_lis, l.mone_lis, l.oexh_lis, ->Prc(%1,l.list_rgt,Null,%2,now()::timestamp) as "
                             "prec_lpa, ->PrcVgn(%1,l.list_rgt,Null) as fech_lpa from [LISTPREC_PRIN] l "
                             "where l.anul is Null and l.exhi_lis=0) p where prec_lpa>0 "
                             "order by oexh_lis nulls first, list_lis")
                  .arg(key, Lite_var(currency));
    QList<PointPrice> rows;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext())
        rows.append({rs.text(0), rs.text(1), rs.text(2), rs.field(3), rs.field(4)});
    return rows;
}

QList<PointStock> Exis_pnt(const QString& article, bool trace)
{
    const QString key = Lite_rgt(article);
    const QString sql =
        trace
            ? QStringLiteral("select a.alma_alm, a.nomb_alm, t.traz_trz, e.cant_exz from [EXISTENC_TRAZ] e "
                             "inner join [ALMACENE_PRIN] a on a.alma_rgt=e.alma_rgt inner join [TRAZABIL_PRIN] t on "
                             "t.traz_rgt=e.traz_rgt where e.cant_exz<>0 and e.arti_rgt=%1 order by a.alma_alm")
                  .arg(key)
            : QStringLiteral("select a.alma_alm, a.nomb_alm, s.eexi_eex, e.ubic_exi, e.cant_exi from [EXISTENC_PRIN] e "
                             "inner join [ALMACENE_PRIN] a on a.alma_rgt=e.alma_rgt inner join [ESTAEXIS_PRIN] s on "
                             "s.eexi_rgt=e.eexi_rgt where (e.cant_exi<>0 or e.ubic_exi is not null) and "
                             "e.arti_rgt=%1 order by a.alma_alm")
                  .arg(key);
    // The quantity comes right after the texts, so one number is both the count of texts and the
    // quantity's column. With trace, columns 0 to 2 are texts and 3 is the quantity; without it, 0
    // to 3 are texts and 4 is the quantity. A column added to either query must keep this layout.
    const int last = trace ? 3 : 4;
    QList<PointStock> rows;
    for (Recordset rs = Abre_rst(sql); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        PointStock row;
        for (int c = 0; c < last; ++c)
            row.texts << rs.text(c).trimmed();
        row.quantity = rs.field(last);
        rows.append(row);
    }
    return rows;
}

QList<PointMovement> Movi_pnt(const QString& branch, const QString& kind, const QString& entity, const QString& article)
{
    // The kind "V" gives the types 'MNV' and 'RMV', and "C" gives 'MNC' and 'RMC'. The entity key
    // is used only for other kinds, so it may be left empty for these two.
    const QString filter = kind == u"V" || kind == u"C" ? QStringLiteral(" and v.atcm_atc in ('MN%1','RM%1')").arg(kind)
                                                        : QStringLiteral(" and v.enti_rgt=") + Lite_rgt(entity);
    Recordset rs =
        Abre_rst(QStringLiteral(
                     "select v.comp_rgx, v.fech_com, v.comp_com, v.nomb_ent, v.desc_coi_porc, a.cant_coa, a.prec_coa, "
                     "a.boni_coa from [COMPROBA_VIEW] v inner join [COMPARTI_VIEW] a on a.comp_rgx=v.comp_rgx "
                     "where v.sucu_com=%1%2 and a.arti_rgt=%3 order by v.fech_com desc limit 25")
                     .arg(Lite_txt(branch), filter, Lite_rgt(article)),
                 true);
    QList<PointMovement> rows;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Stays unset when either percentage is null, which keeps "no data" apart from a true
        // bonus of zero.
        std::optional<Decimal> bonus;
        if (!rs.isNull(4) && !rs.isNull(7)) {
            const Decimal hundred(100);
            const Decimal kept =
                (hundred - Decimal::fromVariant(rs.field(7))) * (hundred - Decimal::fromVariant(rs.field(4)));
            // The percentages are applied in turn, not added: a line bonus of 10 and a discount of
            // 5 give 90 * 95 = 8550, divided by 100 is 85.5 kept, so the bonus is 14.5 and not 15.
            bonus = hundred - Decimal::divide(kept, hundred, 4).value_or(Decimal(0));
        }
        rows.append({rs.text(0), rs.field(1), rs.text(2), rs.text(3), rs.field(5), rs.field(6), bonus});
    }
    return rows;
}

} // namespace velmor
