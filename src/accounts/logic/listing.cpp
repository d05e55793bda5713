/*
 * Builds the SQL texts of the listing and runs none of them. For statements, Lct_ent_sql picks the
 * entities, then Lct_ini_sql and Lct_his_sql are built for one entity key at a time and split its
 * documents at the `from` date. Lct_pen_sql needs no such loop, as it covers the picked entities
 * in one statement. The three document queries share the same limits: types that move the account,
 * the market choice and no voided documents.
 */
#include "accounts/logic/listing.h"

#include "accounts/logic/conversion.h"

#include "core/literals.h"
#include "core/values.h"

namespace velmor::accounts {

namespace {

// Documents without a market pass any market selection, as in the account queries.
QString market(const ListingFilter& f)
{
    // In SQL a comparison with Null is never true, so without the second test documents with no
    // market would drop out even under a "not" selection. The parentheses keep the "or" from
    // loosening the conditions around it.
    return QStringLiteral(" and (COMPROBA_VIEW.merc_rgt %1 or COMPROBA_VIEW.merc_rgt is Null)")
        .arg(Filt_sel(f.marketTag));
}

QString order(const ListingFilter& f)
{
    // Anything but enti_ent sorts by name, so only these two column names can reach the "order
    // by".
    return Text_sel(f.entityTag) == u"enti_ent" ? QStringLiteral("enti_ent") : QStringLiteral("nomb_ent");
}

QString entityOrGrouped(int entity)
{
    // Takes in the entity's own documents and those of entities grouped under it. The parentheses
    // are needed because callers join this with "and".
    return QStringLiteral("(COMPROBA_VIEW.enti_rgt=%1 or COMPROBA_VIEW.enti_rgt_agru=%1)").arg(Lite_rgt(entity));
}

QString unrated(const ListingFilter& f) { return Conv_vsinp({true, true, f.userCurrency}); }

} // namespace

QString Lct_ent_sql(const ListingFilter& f)
{
    // The code as second sort key gives entities with the same name a fixed order.
    return QStringLiteral("select enti_rgt, enti_ent, nomb_ent from [ENTIDADE_PRIN] where [ENTIDADE_PRIN].tent_ent=%1 "
                          "and [ENTIDADE_PRIN].enti_ent %2 order by %3, enti_ent")
        .arg(Lite_txt(f.entityType), Filt_sel(f.entityTag), order(f));
}

QString Lct_ini_sql(const ListingFilter& f, int entity, const QDate& from)
{
    // The date test is strictly before `from`, while Lct_his_sql starts on that day, so no
    // document falls in both: from 1 March, 28 February is in the opening and 1 March in the
    // history. An aggregate without grouping returns one row even when nothing matches, and the
    // sum is then Null. The join text stands directly before "where", so it must end in a blank
    // when it is not empty.
    return QStringLiteral("select sum(%3), string_agg(distinct %4, ', ') "
                          "from COMPROBA_VIEW %5where COMPROBA_VIEW.ccte_tcm<>0 and %1 and COMPROBA_VIEW.fech_com<%2")
               .arg(entityOrGrouped(entity), Lite_fch(from), Conv_vdoc({true, true, f.userCurrency}), unrated(f),
                    Conv_vdjn({true, true, f.userCurrency}, false))
           + market(f) + QStringLiteral(" and COMPROBA_VIEW.anul is Null");
}

QString Lct_his_sql(const ListingFilter& f, int entity, const QDate& from, const QDate& to)
{
    // The empty secu_com and the document date repeated as venc_com give the rows the column names
    // that Lct_pen_sql uses for real due dates. The document key settles the order within a day.
    return QStringLiteral("select COMPROBA_VIEW.sucu_com, COMPROBA_VIEW.tcom_tcm, COMPROBA_VIEW.punt_com, "
                          "COMPROBA_VIEW.nume_com, '' as secu_com, COMPROBA_VIEW.fech_com, COMPROBA_VIEW.fech_com as "
                          "venc_com, %5 as impo_com, COMPROBA_VIEW.obse_cod "
                          "from COMPROBA_VIEW %6where COMPROBA_VIEW.ccte_tcm<>0 and "
                          "->Enti_vus(COMPROBA_VIEW.enti_rgt,%1)=COMPROBA_VIEW.enti_rgt and %2 and "
                          "COMPROBA_VIEW.fech_com between %3 and %4")
               .arg(Lite_rgt(f.userKey), entityOrGrouped(entity), Lite_fch(from), Lite_fch(to),
                    Conv_vdoc({true, true, f.userCurrency}), Conv_vdjn({true, true, f.userCurrency}, false))
           + market(f)
           + QStringLiteral(" and COMPROBA_VIEW.anul is Null order by COMPROBA_VIEW.fech_com, COMPROBA_VIEW.comp_rgx");
}

QString Lct_pen_sql(const ListingFilter& f)
{
    // Each due date is a row, and a document without any is left out by the inner join. Sorting by
    // the entity key after the name keeps namesakes from mixing. The ordering text is filled by
    // its own arg call, so its %1 and %2 are the user key and the sort column, not the entity type
    // and selection above.
    return QStringLiteral(
               "select COMPROBA_VIEW.enti_ent, COMPROBA_VIEW.nomb_ent, COMPROBA_VIEW.sucu_com, "
               "COMPROBA_VIEW.tcom_tcm, COMPROBA_VIEW.punt_com, COMPROBA_VIEW.nume_com, "
               "[COMPVENC_PRIN].item_coc as secu_com, COMPROBA_VIEW.fech_com, [COMPVENC_PRIN].fech_coc_venc as "
               "venc_com, %3 as impo_com, "
               "COMPROBA_VIEW.obse_cod, COMPROBA_VIEW.enti_rgt from COMPROBA_VIEW inner join [COMPVENC_PRIN] "
               "on [COMPVENC_PRIN].comp_rgt=COMPROBA_VIEW.comp_rgx %5where %4 and "
               "COMPROBA_VIEW.ccte_tcm<>0 and COMPROBA_VIEW.tent_ent=%1 and COMPROBA_VIEW.enti_ent %2")
               .arg(Lite_txt(f.entityType), Filt_sel(f.entityTag), Conv_vpen({true, true, f.userCurrency}),
                    Conv_vpnz({true, true, f.userCurrency}), Conv_vpjn({true, true, f.userCurrency}))
           + market(f)
           + QStringLiteral(
                 " and ->Enti_vus(COMPROBA_VIEW.enti_rgt,%1)=COMPROBA_VIEW.enti_rgt and COMPROBA_VIEW.anul is "
                 "Null order by COMPROBA_VIEW.%2, COMPROBA_VIEW.enti_rgt, [COMPVENC_PRIN].fech_coc_venc, "
                 "COMPROBA_VIEW.comp_rgx")
                 .arg(Lite_rgt(f.userKey), order(f));
}

} // namespace velmor::accounts
