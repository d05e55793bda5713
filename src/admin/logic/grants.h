#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// The key of the user or work group of the code (0 when there is none).
int Usua_key(const QString& code);

// The menu codes granted to a user or work group by its own rows (PRESTACI_USUA), in code order.
QStringList ownGrants(int key);

// Replaces the grants of a user or work group by the codes, in their order (inside the
// caller's save). False when a statement failed.
bool replaceGrants(int key, const QStringList& codes);

// The menu codes the logged user may use: those granted to the user and to the user's work
// group, each once, in code order. Nobody sees every code by default: without grants the list
// is empty, and only an access level with full rights (the built-in administrators) reaches
// every code, which `everyCode` tells.
struct MenuGrants {
    bool everyCode = false;
    QStringList codes;
    bool allows(const QString& code) const { return everyCode || codes.contains(code); }
};
MenuGrants userGrants(int userKey, const QString& level);
// The same for the logged user (Urgt_par, Acce_par).
MenuGrants loggedUserGrants();

// Whether the logged user may open a form of the menu code through a "+" jump: granted to the
// user or the group, the user is not restricted (rest_usd 0), or has full access.
bool mayJumpTo(const QString& code);

// One item of PRESTACI_PRIN as the menu trees show it.
struct MenuItem {
    QString code;   // pres_prs
    QString parent; // pres_prs_madr
    QString name;   // nomb_prs
    QString type;   // tipo_prs: "P" opens a window, anything else is a folder
    QString state;  // esta_prs: "A" is active
    bool runnable() const { return type == QLatin1String("P"); }
    bool active() const { return state == QLatin1String("A"); }
};

// The items a menu tree shows, in code order. `everyItem` tells the whole table (placed by
// pres_prs_madr); otherwise they are granted items (placed by their code prefixes).
struct MenuView {
    bool everyItem = false;
    QList<MenuItem> items;
};
// The main menu: the items of `userGrants`, or every item for full access.
MenuView menuView(int userKey, const QString& level);
// The prefix tree: the items whose code begins with the prefix, granted to the user himself,
// else to his work group, else every such item for full access; nothing for anybody else.
MenuView branchView(int userKey, const QString& level, const QString& prefix);
// Whether the environment holds no menu item at all.
bool menuIsEmpty();

} // namespace velmor
