#include "stock/logic/stockqueries.h"

namespace velmor {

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
    return moved + shown + priced
           + QStringLiteral("select r.arti_rgx, r.arti_art, r.tart_tar, r.nomb_art, r.alma_alm, r.cant_exi, "
                            "r.cant_exi*p.prec as impo_exi, r.ubic_exi, r.ccnt_exi, r.fumv_com "
                            "from r inner join p on p.arti_rgx=r.arti_rgx order by r.arti_art, r.alma_alm");
}

} // namespace velmor
