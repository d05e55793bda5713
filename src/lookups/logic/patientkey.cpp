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

} // namespace velmor
