/*
 * Stores a claim and, when asked for, its reminder message inside one Grab_exc save, whose body
 * returns false as soon as either gives 0.
 */
#include "accounts/claims.h"

#include "core/params.h"
#include "framework/messages.h"

#include <QDateTime>

namespace velmor {

int Recl_grb(SaveForm* form, const accounts::Claim& claim)
{
    if (claim.plain.trimmed().isEmpty())
        return 0;
    QString plain = claim.plain;
    // Only trailing white space is cut; leading spaces and inner line breaks stay.
    while (!plain.isEmpty() && plain.back().isSpace())
        plain.chop(1);
    const int user = par().Urgt_par.toInt();
    int key = 0;
    const SaveResult r = Grab_exc(form, QStringLiteral("FRMCCTE"), [&] {
        if (claim.remind) {
            const QDateTime due(claim.nextCall, QTime(0, 0));
            if (Agre_mns(user, due, QStringLiteral("Gestión de Reclamos"),
                         claim.entityCode + QStringLiteral(" - ") + claim.entityName + QStringLiteral("\r\n") + plain,
                         QString(), 0, QStringLiteral("S"), 1, due.addDays(30), user, QStringLiteral("1"), 1)
                == 0)
                return false;
        }
        key = accounts::Recl_ins(claim, plain, user, par().Usua_par);
        return key != 0;
    });
    // The insert may have set a key in a save that did not commit, so the key counts only when the
    // result is Committed.
    if (r == SaveResult::Failed)
        Mens_fal();
    return r == SaveResult::Committed ? key : 0;
}

} // namespace velmor
