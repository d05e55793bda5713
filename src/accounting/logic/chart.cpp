#include "accounting/logic/chart.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor::accounting {

QString Cuen_cod(const QString& typed)
{
    return (Norm_txt(typed) + QString(AccountWidth, QLatin1Char('0'))).left(AccountWidth);
}

QString Cuen_exh(int level, const QString& name) { return QString(2 * level, QLatin1Char(' ')) + name; }

bool Cuen_cic(int account, int parent)
{
    if (account == 0 || parent == 0)
        return false;
    // Walks up from the parent; "union" stops at a cycle already stored.
    const QString sql = QStringLiteral("with recursive up(k) as (select %1 union select d.cuen_rgt_madr from "
                                       "[CUENTAS_DETA] d join up on d.cuen_rgt = up.k where d.cuen_rgt_madr is "
                                       "not null) select count(*) as rspt from up where k = %2")
                            .arg(parent)
                            .arg(account);
    return Rspt_sql(sql).toInt() > 0;
}

int Cuen_key(const QString& code)
{
    if (code.trimmed().isEmpty())
        return 0;
    return Rspt_sql(QStringLiteral("select ") + Cuen_sub(code)).toInt();
}

int Cuen_niv(const QString& code)
{
    if (code.trimmed().isEmpty())
        return 0;
    return Rspt_sql(QStringLiteral("select d.nive_ctd as rspt from [CUENTAS_PRIN] c join [CUENTAS_DETA] d on "
                                   "d.cuen_rgt = c.cuen_rgt where c.cuen_cta = %1")
                        .arg(Lite_nrm(code)))
        .trimmed()
        .toInt();
}

} // namespace velmor::accounting
