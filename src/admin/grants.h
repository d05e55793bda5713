#pragma once

#include <QString>
#include <QStringList>

namespace velmor {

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
// user or the group, or the user is not restricted (rest_usd 0).
bool mayJumpTo(const QString& code);

} // namespace velmor
