/*
 * Supplies the picking lists as SQL texts that share the column names col1 and col2, so a picker
 * can read them alike. Only Tent_nom runs its query and returns the value itself.
 */
#include "accounts/logic/pickers.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor::accounts {

QString Merc_lst_sql() { return QStringLiteral("select merc_rgt as col1, nomb_mer as col2 from [MERCADOS_PRIN]"); }

QString Enti_lst_sql(const QString& entityType)
{
    return QStringLiteral("select enti_ent as col1, nomb_ent as col2 from [ENTIDADE_PRIN] where "
                          "[ENTIDADE_PRIN].tent_ent=")
           + Lite_txt(entityType);
}

QString Tcom_lst_sql(const QString& entityType)
{
    // The entity type is tested on the document type's area, so a type whose area has no row is
    // not offered.
    return QStringLiteral("select tcom_tcm as col1, nomb_tcm as col2 from [TIPOCOMP_PRIN] inner join "
                          "[AREATCOM_PRIN] on [AREATCOM_PRIN].atcm_atc=[TIPOCOMP_PRIN].atcm_tcm where "
                          "[TIPOCOMP_PRIN].ccte_tcm<>0 and [AREATCOM_PRIN].tent_atc_habi=")
           + Lite_txt(entityType);
}

QString Tent_nom(const QString& entityType)
{
    return Rspt_sql(QStringLiteral("select nomb_ten from [TIPOENTI_PRIN] where tent_ten=") + Lite_txt(entityType));
}

} // namespace velmor::accounts
