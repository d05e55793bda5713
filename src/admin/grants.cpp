/*
 * Reads and replaces the menu codes granted in PRESTACI_USUA and answers what a user may open.
 * Users and work groups share that table under the same kind of key, and usua_rgt_grup leads from
 * a user to the group whose rows count as well.
 */
#include "admin/grants.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "framework/form.h"

namespace velmor {

namespace {

QStringList codesOf(const QString& sql)
{
    QStringList codes;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        codes << rs[0].toString();
    return codes;
}

} // namespace

QStringList ownGrants(int key)
{
    return codesOf(QStringLiteral("select pres_pru from [PRESTACI_USUA] where [PRESTACI_USUA].usua_rgt=%1 "
                                  "order by pres_pru")
                       .arg(key));
}

bool replaceGrants(int key, const QStringList& codes)
{
    // The old rows go first, so an empty list leaves no grants. A failure further on returns with
    // the old rows already deleted, which is why the caller's save must be undone then.
    if (!Elim_sql(QStringLiteral("delete from [PRESTACI_USUA] where usua_rgt=%1").arg(key)))
        return false;
    for (const QString& code : codes)
        if (!Grab_sql(QStringLiteral("insert into [PRESTACI_USUA] (usua_rgt, pres_pru) values (%1, %2)")
                          .arg(key)
                          .arg(Lite_txt(code))))
            return false;
    return true;
}

MenuGrants userGrants(int userKey, const QString& level)
{
    MenuGrants g;
    g.everyCode = fullAccess(level);
    // The code list stays empty here, so callers must ask allows() and not search codes
    // themselves.
    if (g.everyCode)
        return g;
    // A code granted to both user and group comes back once. Without a group the subselect gives
    // null, which equals no key, and just the user's own rows match.
    g.codes = codesOf(QStringLiteral("select distinct pres_pru from [PRESTACI_USUA] "
                                     "where [PRESTACI_USUA].usua_rgt=%1 "
                                     "or [PRESTACI_USUA].usua_rgt=(select usua_rgt_grup from [USUARIOS_PRIN] "
                                     "where [USUARIOS_PRIN].usua_rgt=%1) "
                                     "order by pres_pru")
                          .arg(userKey));
    return g;
}

MenuGrants loggedUserGrants()
{
    return userGrants(par().Urgt_par.toInt(), par().Acce_par);
}

bool mayJumpTo(const QString& code)
{
    const QString user = QString::number(par().Urgt_par.toInt());
    const QString restricted =
        Rspt_sql(QStringLiteral("select rest_usd from [USUARIOS_DETA] where [USUARIOS_DETA].usua_rgt=") + user);
    // A user without a detail row, or with rest_usd unset, is restricted.
    if (restricted == QLatin1String("0"))
        return true;
    // Any matching row is enough. The access level is not consulted here, unlike in userGrants.
    return !Rspt_sql(QStringLiteral("select pres_pru from [PRESTACI_USUA] where [PRESTACI_USUA].pres_pru=%1 "
                                    "and ([PRESTACI_USUA].usua_rgt=%2 or [PRESTACI_USUA].usua_rgt="
                                    "(select usua_rgt_grup from [USUARIOS_PRIN] where [USUARIOS_PRIN].usua_rgt=%2))")
                         .arg(Lite_txt(code), user))
                .isEmpty();
}

} // namespace velmor
