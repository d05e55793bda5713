/*
 * Records one user's authorisation of a document and lists its authorisers, both from the
 * COMPROBA_AUTO rows, where a Null fech_cou means pending. Grab_aut stamps, thins out and then
 * counts those rows, and the count decides whether the document itself is stamped. Its statements
 * depend on each other, so it belongs inside the caller's save lock.
 */
#include "documents/docform/logic/documentauthorisation.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor::docauth {

bool Grab_aut(int documentKey, int userKey, const QString& userName)
{
    const QString k = Lite_rgt(documentKey), u = Lite_rgt(userKey);
    const QString mine = QStringLiteral("[COMPROBA_AUTO].comp_rgt=%1 and [COMPROBA_AUTO].usua_rgt=%2").arg(k, u);
    // A user who has already authorised keeps his first date and removes nobody, but the pending
    // count below still runs.
    if (Rspt_sql(QStringLiteral("select fech_cou from [COMPROBA_AUTO] where ") + mine).isEmpty()) {
        // The delete takes pending rows of users with the same order in the document's type; dated
        // rows stay. If users 5 and 6 share order 1 and user 7 has order 2, user 5 authorising
        // removes 6 and leaves 7 pending.
        if (!Grab_sql(QStringLiteral("update [COMPROBA_AUTO] set fech_cou=now() where ") + mine))
            return false;
        // Within one order a single authorisation is enough: the others of his order go.
        if (!Elim_sql(QStringLiteral("delete from [COMPROBA_AUTO] where [COMPROBA_AUTO].comp_rgt=%1 "
                                     "and [COMPROBA_AUTO].usua_rgt<>%2 and [COMPROBA_AUTO].fech_cou is Null "
                                     "and [COMPROBA_AUTO].usua_rgt in (select o.usua_rgt from [TIPOCOMP_AUTO] o "
                                     "inner join [TIPOCOMP_AUTO] m on m.tcom_rgt = o.tcom_rgt "
                                     "inner join [COMPROBA_PRIN] v on v.tcom_rgt = m.tcom_rgt "
                                     "where v.comp_rgt=%1 and m.usua_rgt=%2 and o.orde_tca = m.orde_tca)")
                          .arg(k, u)))
            return false;
    }
    const QString pending =
        Rspt_sql(QStringLiteral("select count(usua_rgt) from [COMPROBA_AUTO] where [COMPROBA_AUTO].comp_rgt=%1 "
                                "and [COMPROBA_AUTO].fech_cou is Null")
                     .arg(k));
    // A count always returns a row, so empty text means the query failed and gives false. "2" ends
    // here with true, as others are still pending; only "0" goes on.
    if (pending.toInt() != 0 || pending.isEmpty())
        return !pending.isEmpty();
    // Both values go in through one arg call, so a "%2" inside the user name is not replaced.
    return Grab_sql(
        QStringLiteral(
            "update [COMPROBA_DETA] set auto_cod_usua=%1,auto_cod_fech=now() where [COMPROBA_DETA].comp_rgt=%2")
            .arg(Lite_txt(userName), k));
}

// The count only decides whether to query at all; it does not limit the rows.
QList<Authoriser> Auto_crg_comp(int documentKey, int count)
{
    QList<Authoriser> list;
    if (count == 0)
        return list;
    // The outer join keeps authorisers no longer listed for the type; their order is Null and they
    // come first.
    Recordset rs = Abre_rst(
        QStringLiteral(
            "select [USUARIOS_PRIN].usua_usu, [USUARIOS_PRIN].nomb_usu, [COMPROBA_AUTO].fech_cou from "
            "(([COMPROBA_PRIN] inner join [COMPROBA_AUTO] on [COMPROBA_AUTO].comp_rgt = [COMPROBA_PRIN].comp_rgt) "
            "inner join [USUARIOS_PRIN] on [USUARIOS_PRIN].usua_rgt = [COMPROBA_AUTO].usua_rgt) "
            "left outer join [TIPOCOMP_AUTO] on [TIPOCOMP_AUTO].tcom_rgt = [COMPROBA_PRIN].tcom_rgt "
            "and [TIPOCOMP_AUTO].usua_rgt = [COMPROBA_AUTO].usua_rgt "
            "where [COMPROBA_PRIN].comp_rgt=%1 order by orde_tca nulls first, nomb_usu, usua_usu")
            .arg(Lite_rgt(documentKey)));
    for (; !rs.eof(); rs.moveNext())
        list.append({.code = rs.text(0).trimmed(),
                     .name = rs.text(1).trimmed(),
                     .date = rs.field(2).isNull() ? QDate() : rs.field(2).toDate()});
    return list;
}

} // namespace velmor::docauth
