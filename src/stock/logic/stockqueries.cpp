#include "stock/logic/stockqueries.h"

namespace velmor {

QString Exis_art(const StockByArticle& s)
{
    // The price is the article's at the valuation date, the same for each of its movements: it
    // values the sum once per row instead of each movement.
    const QString price = QStringLiteral("->Prc(v.arti_rgx,%1,0, %2,%3)").arg(s.list, s.currency, s.valuedAt);
    return QStringLiteral("select v.arti_rgx, v.arti_art, v.tart_tar, v.nomb_art, m.alma_alm, sum(x.cant_coe) as "
                          "cant_exi, sum(x.cant_coe)*%1 as impo_exi, e.ubic_exi, avg(e.cant_exi) as ccnt_exi, "
                          "max(c.%2) as fumv_com "
                          "from [COMPROBA_PRIN] c inner join [COMPEXIS_PRIN] x on x.comp_rgt=c.comp_rgt "
                          "inner join [ARTICULO_VIEW] v on v.arti_rgx=x.arti_rgt "
                          "inner join [ALMACENE_PRIN] m on m.alma_rgt=x.alma_rgt "
                          "left outer join [EXISTENC_PRIN] e on e.alma_rgt=x.alma_rgt and e.arti_rgt=x.arti_rgt and "
                          "e.eexi_rgt=x.eexi_rgt "
                          "where c.%2<=%3 and x.eexi_rgt=%4")
               .arg(price, s.column, s.limit, s.state)
           + (s.warehouse.isEmpty() ? QString() : QStringLiteral(" and x.alma_rgt=") + s.warehouse) + s.filters
           + QStringLiteral(" group by v.arti_rgx, v.arti_art, v.tart_tar, v.nomb_art, m.alma_alm, e.ubic_exi ")
           + (s.withZero ? QString() : QStringLiteral("having sum(x.cant_coe)<>0 "))
           + QStringLiteral("order by v.arti_art, m.alma_alm");
}

} // namespace velmor
