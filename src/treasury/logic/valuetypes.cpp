#include "treasury/logic/valuetypes.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor {

bool Tval_grb(int type, const QString& entityType, const QString& entityCode, const QList<CashAccount>& boxes)
{
    if (!Grab_prm(QStringLiteral("update [TIPOVALO_PRIN] set enti_rgt = (select enti_rgt from [ENTIDADE_PRIN] "
                                 "where tent_ent = $2 and enti_ent = $3 limit 1) where tval_rgt = $1"),
                  {type, entityType, Norm_txt(entityCode)}))
        return false;
    if (!Grab_prm(QStringLiteral("delete from [TIPOVALO_CAJA] where tval_rgt = $1"), {type}))
        return false;
    for (const CashAccount& b : boxes)
        if (!Grab_prm(QStringLiteral("insert into [TIPOVALO_CAJA] (tval_rgt, caja_rgt, cuen_rgt) values ($1, $2, "
                                     "(select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = $3 limit 1))"),
                      {type, b.box, b.account}))
            return false;
    return true;
}

} // namespace velmor
