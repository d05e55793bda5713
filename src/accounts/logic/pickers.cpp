#include "accounts/logic/pickers.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor::accounts {

int Sucu_bar(const QString& userKey)
{
    return Rspt_sql(QStringLiteral("select count([SUCURSAL_PRIN].sucu_suc)-sum(case when "
                                   "[SUCURSAL_PRIN].rest_suc=0 or [SUCURSAL_USUA].usua_rgt is not Null "
                                   "then 1 else 0 end) from [SUCURSAL_PRIN] left outer join "
                                   "[SUCURSAL_USUA] on [SUCURSAL_USUA].sucu_rgt=[SUCURSAL_PRIN].sucu_rgt "
                                   "and [SUCURSAL_USUA].usua_rgt=%1 where [SUCURSAL_PRIN].anul is Null")
                        .arg(Lite_rgt(userKey)))
        .toInt();
}

QString Sucu_sql(const QString& userKey)
{
    return QStringLiteral("select distinct sucu_suc,nomb_suc from [SUCURSAL_PRIN] left outer join [SUCURSAL_USUA] on "
                          "[SUCURSAL_USUA].sucu_rgt=[SUCURSAL_PRIN].sucu_rgt where ([SUCURSAL_PRIN].rest_suc=0 or "
                          "[SUCURSAL_USUA].usua_rgt=%1) and [SUCURSAL_PRIN].anul is Null order by "
                          "[SUCURSAL_PRIN].nomb_suc")
        .arg(Lite_rgt(userKey));
}

QString Merc_lst_sql() { return QStringLiteral("select merc_rgt as col1, nomb_mer as col2 from [MERCADOS_PRIN]"); }

QString Enti_lst_sql(const QString& entityType)
{
    return QStringLiteral("select enti_ent as col1, nomb_ent as col2 from [ENTIDADE_PRIN] where "
                          "[ENTIDADE_PRIN].tent_ent=")
           + Lite_txt(entityType);
}

QString Tcom_lst_sql(const QString& entityType)
{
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
