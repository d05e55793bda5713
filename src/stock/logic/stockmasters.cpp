/*
 * Answers look-ups of warehouses and price lists by code, reads the locations of a warehouse, and
 * builds the select texts that fill choices elsewhere. Both look-ups go through one reader that
 * goes by column position, so their selects must give the name first and the cancellation mark
 * second. The only write is the restriction flag of a warehouse, which leaves the transaction to
 * its caller.
 */
#include "stock/logic/stockmasters.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

// Judges by the first row alone. A query that does not open gives Missing, the same as no row, and
// a cancelled record comes back without its name.
CodeFound found(const QString& sql)
{
    const Recordset rs = Abre_rst(sql);
    if (!rs.isOpen() || rs.eof())
        return {};
    if (!rs.isNull(1))
        return {CodeFound::Cancelled, QString()};
    return {CodeFound::Found, rs.text(0)};
}

} // namespace

CodeFound Alma_bus(const QString& code)
{
    return found(QStringLiteral("select nomb_alm, anul from [ALMACENE_PRIN] where [ALMACENE_PRIN].alma_alm=")
                 + Lite_txt(code));
}

QString Alma_usu_sql(const QString& warehouse)
{
    // The warehouse is compared in the join and not in the where: there it would drop the users
    // without an admission row, who must be listed as not admitted.
    return QStringLiteral("select u.nomb_usu, u.usua_rgt, a.usua_rgt is not null, u.tipo_usu from [USUARIOS_PRIN] u "
                          "left outer join [ALMACENE_USUA] a on a.usua_rgt = u.usua_rgt and a.alma_rgt = %1 "
                          "where u.anul is null order by u.nomb_usu, u.usua_usu")
        .arg(Lite_rgt(warehouse));
}

bool Alma_res(const QString& warehouse, bool restricted)
{
    return Grab_sql(QStringLiteral("update [ALMACENE_PRIN] set rest_alm=%1 where alma_rgt=%2")
                        .arg(restricted ? QStringLiteral("1") : QStringLiteral("0"), Lite_rgt(warehouse)));
}

// The list is empty both when the warehouse has no locations and when the query does not open. The
// three measures stay variants, so that a Null is not taken for a zero.
QList<Location> Ubic_alm(const QString& warehouse)
{
    QList<Location> rows;
    for (Recordset rs = Abre_rst(QStringLiteral("select [ALMACENE_UBIC].* from [ALMACENE_UBIC] where "
                                                "[ALMACENE_UBIC].alma_rgt=%1 order by ubic_alu")
                                     .arg(Lite_rgt(warehouse)));
         rs.isOpen() && !rs.eof(); rs.moveNext())
        rows.append({rs.text(QStringLiteral("ubic_alu")), rs.text(QStringLiteral("prio_alu")),
                     rs.field(QStringLiteral("anch_alu")), rs.field(QStringLiteral("alto_alu")),
                     rs.field(QStringLiteral("prof_alu"))});
    return rows;
}

// A restricted list the user may not update gives Missing, just like a code that does not exist;
// the caller cannot tell them apart.
CodeFound List_bus(const QString& code, int user)
{
    QString sql =
        QStringLiteral("select nomb_lis, anul from [LISTPREC_PRIN] where [LISTPREC_PRIN].list_lis=") + Lite_txt(code);
    // Only the user's own admission with the update right opens a restricted list.
    if (user != 0)
        sql += QStringLiteral(" and ([LISTPREC_PRIN].rest_lis=0 or exists (select 1 from [LISTPREC_USUA] u where "
                              "u.list_rgt=[LISTPREC_PRIN].list_rgt and u.actu_lpu=1 and u.usua_rgt=%1))")
                   .arg(Lite_rgt(user));
    return found(sql);
}

QString Oexh_cbx_sql()
{
    return QStringLiteral("select 1,'1°' union all select 2,'2°' union all select 3,'3°' union all select 4,'4°' "
                          "union all select 5,'5°' union all select 6,'6°' union all select 7,'7°' union all "
                          "select 8,'8°' union all select 9,'9°' union all select 10,'10°'");
}

QString Orig_cbx_sql()
{
    return QStringLiteral("select tdat_tdt,nomb_tdt from [TIPODATO_PRIN] where [TIPODATO_PRIN].anul is Null and "
                          "[TIPODATO_PRIN].area_tdt='ODP' and [TIPODATO_PRIN].tdat_tdt<>'*' "
                          "order by [TIPODATO_PRIN].nomb_tdt");
}

} // namespace velmor
