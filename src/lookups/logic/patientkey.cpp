/*
 * Turns codes into database keys: Paci_key runs its query at once, while Cuen_sub only returns a
 * subselect for the caller to place in a statement.
 */
#include "lookups/logic/patientkey.h"

#include "core/literals.h"
#include "core/sqlexec.h"

namespace velmor {

int Paci_key(const QString& code)
{
    if (code.isEmpty())
        return 0;
    return Rspt_sql(QStringLiteral("select paci_rgt from [PACIENTE_PRIN] where paci_pac = %1").arg(Lite_txt(code)))
        .toInt();
}

QString Cuen_sub(const QString& code)
{
    if (code.trimmed().isEmpty())
        return QStringLiteral("Null");
    return QStringLiteral("(select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = %1)").arg(Lite_nrm(code));
}

} // namespace velmor
