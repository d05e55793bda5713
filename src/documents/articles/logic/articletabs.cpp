/*
 * Builds the queries behind the tabs of an article form and reads a percentage box; nothing here
 * touches the database. Each query function returns one complete select whose column order is what
 * its reader depends on. An article is given by key or by code, and where both are accepted a key
 * of 0 means that the code decides. Typed codes become literals before they enter a statement, and
 * finished pieces are joined by concatenation so that their text is not searched for place markers
 * again.
 */
#include "documents/articles/logic/articletabs.h"

#include "core/literals.h"

namespace velmor {

// Examples: "12.7" gives 12, "150" gives 100 and "-2.5" gives -3. There is no lower limit, so
// negative values come back as negative.
Decimal Part_val(const QString& typed)
{
    Decimal whole = Decimal::read(typed).truncated(0);
    // Cutting the decimals moves a negative number up, from -2.5 to -2; taking one away makes it
    // rounded down.
    if (whole > Decimal::read(typed))
        whole -= Decimal(1);
    return whole > Decimal(100) ? Decimal(100) : whole;
}

namespace {

// Gives the test that ties a row of `table` to the article. With key 42 it compares arti_rgt with
// 42 and ignores the code. With key 0 the key is looked up by code, and a code that no article has
// gives Null, which equals nothing, so the query returns no rows.
QString articleCondition(const QString& table, int article, const QString& code)
{
    if (article != 0)
        return QStringLiteral("[%1].arti_rgt=").arg(table) + Lite_rgt(article);
    return QStringLiteral("[%1].arti_rgt=(select arti_rgt from [ARTICULO_PRIN] where arti_art=%2)")
        .arg(table, Lite_txt(code));
}

} // namespace

// The entity key ends the ordering so that rows with the same item_are keep a steady order between
// reads.
QString Enar_sql(int article, const QString& code)
{
    return QStringLiteral("select [ENTIDADE_PRIN].tent_ent, [ENTIDADE_PRIN].enti_ent, [ENTIDADE_PRIN].nomb_ent, "
                          "[ARTICULO_ENTI].alte_are, [ARTICULO_ENTI].part_are, [ARTICULO_ENTI].lead_are, "
                          "[ARTICULO_ENTI].cant_are_mini, [ARTICULO_ENTI].cant_are_maxi, [ARTICULO_ENTI].prio_are, "
                          "[ARTICULO_ENTI].tipo_are from [ARTICULO_ENTI] "
                          "inner join [ENTIDADE_PRIN] on [ENTIDADE_PRIN].enti_rgt=[ARTICULO_ENTI].enti_rgt where ")
           + articleCondition(QStringLiteral("ARTICULO_ENTI"), article, code)
           + QStringLiteral(" order by [ARTICULO_ENTI].item_are, [ARTICULO_ENTI].enti_rgt");
}

// A row with quantity 0 still appears when it has a location, and a negative quantity appears too
// because the test is "not 0". A Null quantity does not pass that test, so such a row needs a
// location.
QString Exis_sql(const QString& code)
{
    return QStringLiteral("select [ALMACENE_PRIN].alma_alm, [ALMACENE_PRIN].nomb_alm, [ESTAEXIS_PRIN].eexi_eex, "
                          "[EXISTENC_PRIN].ubic_exi, [EXISTENC_PRIN].mini_exi, [EXISTENC_PRIN].maxi_exi, "
                          "[EXISTENC_PRIN].cant_exi from (([EXISTENC_PRIN] "
                          "inner join [ARTICULO_PRIN] on [ARTICULO_PRIN].arti_rgt=[EXISTENC_PRIN].arti_rgt) "
                          "inner join [ALMACENE_PRIN] on [ALMACENE_PRIN].alma_rgt=[EXISTENC_PRIN].alma_rgt) "
                          "inner join [ESTAEXIS_PRIN] on [ESTAEXIS_PRIN].eexi_rgt=[EXISTENC_PRIN].eexi_rgt "
                          "where [ARTICULO_PRIN].arti_art=")
           + Lite_txt(code)
           + QStringLiteral(" and ([EXISTENC_PRIN].cant_exi<>0 or [EXISTENC_PRIN].ubic_exi is not Null) "
                            "order by [ALMACENE_PRIN].alma_alm, [ESTAEXIS_PRIN].eexi_eex");
}

// Five selects are stacked with "union all", so their ten columns must agree in number, order and
// type. The closing "order by" uses the column names of the first select; `orden` comes last in
// it, so a list's heading row precedes its details. A list where the article has a price and a
// margin, and which the user may update, gives rows 0, 1, 2 and 3; without any of these it gives
// row 0 alone. Cancelled lists are left out of all five parts.
QString Prec_sql(const QString& code, const QString& userKey)
{
    const QString article = Lite_txt(code);
    // The article's code follows the table's name: a "%1" typed in the code is not a place marker.
    const auto joined = [&article](const char* table) {
        // Only the table's name changes between the price, margin and bonus parts, which share
        // this join and filter.
        return QStringLiteral(" from ([LISTPREC_PRIN] inner join [%1] on [%1].list_rgt=[LISTPREC_PRIN].list_rgt) "
                              "inner join [ARTICULO_PRIN] on [ARTICULO_PRIN].arti_rgt=[%1].arti_rgt "
                              "where [LISTPREC_PRIN].anul is Null and [ARTICULO_PRIN].arti_art=")
                   .arg(QLatin1String(table))
               + article;
    };
    // The casts on Null give the empty columns of the first select a definite type for the later
    // parts to match. In the part of orden 1, a list with rest_lis 0 or Null is open to every
    // user, and a restricted one needs a LISTPREC_USUA row of this user with actu_lpu 1. The join
    // to that table is not limited to the user, so an open list with three user rows yields three
    // rows of orden 1.
    return QStringLiteral("select 0 as orden, [LISTPREC_PRIN].oexh_lis, [LISTPREC_PRIN].list_rgt, "
                          "[LISTPREC_PRIN].list_lis, [LISTPREC_PRIN].nomb_lis, [LISTPREC_PRIN].mone_lis as mone_lpa, "
                          "Null::numeric as prec_lpa, Null::numeric as marg_lpm, Null::numeric as boni_lpb, "
                          "current_date::timestamp as fech_lpa "
                          "from [LISTPREC_PRIN] where [LISTPREC_PRIN].anul is Null union all "
                          "select 1 as orden, [LISTPREC_PRIN].oexh_lis, [LISTPREC_PRIN].list_rgt, "
                          "[LISTPREC_PRIN].list_lis, Null as nomb_lis, Null as mone_lpa, Null as prec_lpa, "
                          "Null as marg_lpm, Null as boni_lpb, Null as fech_lpa from [LISTPREC_PRIN] "
                          "left outer join [LISTPREC_USUA] on [LISTPREC_USUA].list_rgt=[LISTPREC_PRIN].list_rgt "
                          "where [LISTPREC_PRIN].anul is Null and (coalesce([LISTPREC_PRIN].rest_lis, 0)=0 or "
                          "([LISTPREC_USUA].actu_lpu=1 and [LISTPREC_USUA].usua_rgt=")
           + Lite_rgt(userKey)
           + QStringLiteral(")) union all "
                            "select 2 as orden, [LISTPREC_PRIN].oexh_lis, [LISTPREC_PRIN].list_rgt, "
                            "[LISTPREC_PRIN].list_lis, [LISTPREC_PRIN].nomb_lis, [LISTPREC_ARTI].mone_lpa, "
                            "[LISTPREC_ARTI].prec_lpa, Null as marg_lpm, Null as boni_lpb, [LISTPREC_ARTI].fech_lpa")
           + joined("LISTPREC_ARTI")
           + QStringLiteral(" union all select 3 as orden, [LISTPREC_PRIN].oexh_lis, [LISTPREC_PRIN].list_rgt, "
                            "[LISTPREC_PRIN].list_lis, [LISTPREC_PRIN].nomb_lis, Null as mone_lpa, Null as prec_lpa, "
                            "[LISTPREC_MARG].marg_lpm, Null as boni_lpb, Null as fech_lpa")
           + joined("LISTPREC_MARG")
           + QStringLiteral(" union all select 4 as orden, [LISTPREC_PRIN].oexh_lis, [LISTPREC_PRIN].list_rgt, "
                            "[LISTPREC_PRIN].list_lis, [LISTPREC_PRIN].nomb_lis, Null as mone_lpa, Null as prec_lpa, "
                            "Null as marg_lpm, [LISTPREC_BONI].boni_lpb, Null as fech_lpa")
           + joined("LISTPREC_BONI") + QStringLiteral(" order by oexh_lis, list_lis, list_rgt, orden");
}

// Starts from the entities, not from the prices, so that one without a price for this article
// still gets a line where it can be entered; its ARTICULO_PREC columns are then Null.
QString Pren_sql(int article, const QString& code)
{
    // Only the right side of the comparison, either the key or a lookup by code. An unknown code
    // gives Null, which matches no price, so the entities are listed with empty prices.
    const QString condition =
        article != 0 ? Lite_rgt(article)
                     : QStringLiteral("(select arti_rgt from [ARTICULO_PRIN] where arti_art=%1)").arg(Lite_txt(code));
    // The article's condition is added to the "on" of the outer join. Moved to the "where", it
    // would drop the entities that have no price for the article.
    return QStringLiteral("select [ENTIDADE_PRIN].enti_rgt, [ENTIDADE_PRIN].tent_ent, [ENTIDADE_PRIN].nomb_ent, "
                          "[ARTICULO_PREC].prec_ars, [ARTICULO_PREC].obse_ars, [ARTICULO_PREC].mone_ars, "
                          "[ARTICULO_PREC].marg_ars, [ARTICULO_PREC].boni_ars, [ARTICULO_PREC].fech_ars "
                          "from ([ENTIDADE_PRIN] "
                          "inner join [ENTIDADE_DETA] on [ENTIDADE_DETA].enti_rgt=[ENTIDADE_PRIN].enti_rgt) "
                          "left outer join [ARTICULO_PREC] on [ARTICULO_PREC].enti_rgt=[ENTIDADE_PRIN].enti_rgt "
                          "and [ARTICULO_PREC].arti_rgt=")
           + condition
           + QStringLiteral(" where [ENTIDADE_DETA].prec_end=1 "
                            "order by [ENTIDADE_PRIN].nomb_ent, [ENTIDADE_PRIN].enti_rgt");
}

} // namespace velmor
