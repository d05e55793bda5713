#include "accounts/claims.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/messages.h"

#include <QDateTime>

namespace velmor {

int Recl_grb(SaveForm* form, const Claim& claim)
{
    if (claim.plain.trimmed().isEmpty())
        return 0;
    QString plain = claim.plain;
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
        const QString number = QStringLiteral("%1").arg(
            Rspt_sql(QStringLiteral("select coalesce(max(recl_rgt), 0)+1 from [RECLAMOS_PRIN]")).toInt(), 8, 10,
            QLatin1Char('0'));
        Recordset rs =
            Abre_prm(QStringLiteral("insert into [RECLAMOS_PRIN] (recl_rec, fech_rec, fech_rec_prox, enti_rgt, "
                                    "usua_rgt, text_rec, text_rec_rtfs, alta, altabaja) values ($1, now(), "
                                    "$2, $3, $4, $5, $6, now(), $7) returning recl_rgt"),
                     {number, claim.nextCall.toString(Qt::ISODate), claim.entity ? QVariant(claim.entity) : QVariant(),
                      user ? QVariant(user) : QVariant(), plain, claim.rich, Norm_txt(par().Usua_par)});
        if (!rs.isOpen() || rs.eof())
            return false;
        key = rs.text(0).toInt();
        for (const ClaimDue& d : claim.dues)
            if (!Grab_sql(
                    QStringLiteral("insert into [RECLAMOS_COMP] (recl_rgt, comp_rgt, item_rcc, impo_rcc) values "
                                   "(%1, %2, %3, %4)")
                        .arg(Lite_rgt(key), Lite_rgt(d.document), Lite_num(d.item), Lite_num(d.amount.toString()))))
                return false;
        return true;
    });
    if (r == SaveResult::Failed)
        Mens_fal();
    return r == SaveResult::Committed ? key : 0;
}

} // namespace velmor
