/*
 * Turns the grant rows of PRESTACI_USUA and the access level into code lists and menu items, and
 * writes those rows back. Small builders return SQL conditions (user or group, code prefix) which
 * the queries splice together, and two readers run the finished text and collect its rows. Full
 * access normally skips the grants, but branchView looks at them first. No result is kept here
 * between calls, so each one queries again.
 */
#include "admin/logic/grants.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"

namespace velmor {

namespace {

QStringList codesOf(const QString& sql)
{
    QStringList codes;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        codes << rs[0].toString();
    return codes;
}

// The key of the user's work group, as a subquery.
QString groupOf(int userKey)
{
    // The parentheses let it stand after an equals sign. For a user without a group it gives null,
    // and comparing with null matches no row.
    return QStringLiteral("(select usua_rgt_grup from [USUARIOS_PRIN] where [USUARIOS_PRIN].usua_rgt=%1)").arg(userKey);
}

// The one condition of a grant row that reaches the user: his own or his group's.
QString toUserOrGroup(int userKey)
{
    // The outer parentheses hold the "or" together when a caller adds "and" plus another condition
    // after it.
    return QStringLiteral("([PRESTACI_USUA].usua_rgt=%1 or [PRESTACI_USUA].usua_rgt=%2)")
        .arg(userKey)
        .arg(groupOf(userKey));
}

// itemsOf reads these by position: 0 code, 1 name, 2 parent, 3 type, 4 state. Reordering them here
// means changing its indexes.
const QString ItemColumns = QStringLiteral("[PRESTACI_PRIN].pres_prs, [PRESTACI_PRIN].nomb_prs, "
                                           "[PRESTACI_PRIN].pres_prs_madr, [PRESTACI_PRIN].tipo_prs, "
                                           "[PRESTACI_PRIN].esta_prs");

QList<MenuItem> itemsOf(const QString& sql)
{
    QList<MenuItem> items;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        items.append({rs.text(0), rs.text(2), rs.text(1), rs.text(3), rs.text(4)});
    return items;
}

// A code granted to both the user and the group joins to two rows; distinct makes them one item.
QList<MenuItem> grantedItems(const QString& grantCondition, const QString& codeCondition = QString())
{
    return itemsOf(QStringLiteral("select distinct ") + ItemColumns + QStringLiteral(" from [PRESTACI_PRIN] ")
                   + QStringLiteral("inner join [PRESTACI_USUA] on [PRESTACI_USUA].pres_pru=[PRESTACI_PRIN].pres_prs ")
                   + QStringLiteral("where ") + grantCondition
                   + (codeCondition.isEmpty() ? QString() : QStringLiteral(" and ") + codeCondition)
                   + QStringLiteral(" order by [PRESTACI_PRIN].pres_prs"));
}

QList<MenuItem> everyItem(const QString& codeCondition = QString())
{
    return itemsOf(QStringLiteral("select ") + ItemColumns + QStringLiteral(" from [PRESTACI_PRIN] ")
                   + (codeCondition.isEmpty() ? QString() : QStringLiteral("where ") + codeCondition)
                   + QStringLiteral(" order by [PRESTACI_PRIN].pres_prs"));
}

// The codes that begin with the prefix; a "%" or "_" of the prefix is taken as itself.
QString codeBeginsWith(const QString& prefix)
{
    // The wildcard is added after Like_esc, since escaped with the prefix it would match only a
    // literal percent sign.
    return QStringLiteral("[PRESTACI_PRIN].pres_prs like ") + Lite_txt(Like_esc(prefix) + QLatin1Char('%'))
           + QStringLiteral(" escape '\\'");
}

} // namespace

int Usua_key(const QString& code)
{
    return Rspt_sql(
               QStringLiteral("select [USUARIOS_PRIN].usua_rgt from [USUARIOS_PRIN] where [USUARIOS_PRIN].usua_usu=")
               + Lite_txt(code))
        .toInt();
}

QStringList ownGrants(int key)
{
    return codesOf(QStringLiteral("select pres_pru from [PRESTACI_USUA] where [PRESTACI_USUA].usua_rgt=%1 "
                                  "order by pres_pru")
                       .arg(key));
}

bool replaceGrants(int key, const QStringList& codes)
{
    // An empty code list just clears the grants and succeeds. A failed insert leaves the old rows
    // already deleted, so the caller has to undo the whole save.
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
    // codes stays empty here, so callers must ask allows() instead of searching the list.
    if (g.everyCode)
        return g;
    g.codes = codesOf(QStringLiteral("select distinct pres_pru from [PRESTACI_USUA] where ") + toUserOrGroup(userKey)
                      + QStringLiteral(" order by pres_pru"));
    return g;
}

MenuGrants loggedUserGrants() { return userGrants(par().Urgt_par.toInt(), par().Acce_par); }

bool mayJumpTo(const QString& code)
{
    // Full access sees every menu item, so every jump is open to it too.
    if (fullAccess(par().Acce_par))
        return true;
    const int user = par().Urgt_par.toInt();
    const QString restricted =
        Rspt_sql(QStringLiteral("select rest_usd from [USUARIOS_DETA] where [USUARIOS_DETA].usua_rgt=%1").arg(user));
    // A user without a detail row, or with rest_usd unset, is restricted.
    if (restricted == QLatin1String("0"))
        return true;
    return !Rspt_sql(QStringLiteral("select pres_pru from [PRESTACI_USUA] where [PRESTACI_USUA].pres_pru=")
                     + Lite_txt(code) + QStringLiteral(" and ") + toUserOrGroup(user))
                .isEmpty();
}

MenuView menuView(int userKey, const QString& level)
{
    MenuView v;
    v.everyItem = fullAccess(level);
    v.items = v.everyItem ? everyItem() : grantedItems(toUserOrGroup(userKey));
    return v;
}

MenuView branchView(int userKey, const QString& level, const QString& prefix)
{
    MenuView v;
    const QString branch = codeBeginsWith(prefix);
    // Own grants hide the group's rather than adding to them: with one own code under the prefix
    // and five of the group, only the one is shown.
    v.items = grantedItems(QStringLiteral("[PRESTACI_USUA].usua_rgt=%1").arg(userKey), branch);
    if (v.items.isEmpty())
        v.items = grantedItems(QStringLiteral("[PRESTACI_USUA].usua_rgt=") + groupOf(userKey), branch);
    // Full access counts only when both lookups found nothing, so everyItem stays false for such a
    // user with grants in this branch.
    if (v.items.isEmpty() && fullAccess(level)) {
        v.everyItem = true;
        v.items = everyItem(branch);
    }
    return v;
}

bool menuIsEmpty() { return Rspt_sql(QStringLiteral("select count(*) from [PRESTACI_PRIN]")) == QLatin1String("0"); }

} // namespace velmor
