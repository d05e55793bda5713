/*
 * Stores the three scripts of an entry type in a single update, so they change together or not at
 * all.
 */
#include "accounting/logic/entrytypes.h"

#include "core/literals.h"
#include "core/sqlexec.h"

#include <QStringList>

namespace velmor::accounting {

bool Tasi_grb(int type, const QString (&scripts)[3])
{
    // scripts[i] goes to the column TypeScripts[i], so callers pass control, start and end in that
    // order.
    QStringList set;
    for (int i = 0; i < 3; ++i)
        set << QLatin1String(TypeScripts[i]) + QLatin1Char('=') + Lite_nrm(scripts[i]);
    return Grab_sql(QStringLiteral("update [TIPOASIE_PRIN] set ") + set.join(QLatin1Char(','))
                    + QStringLiteral(" where tasi_rgt=") + Lite_rgt(type));
}

} // namespace velmor::accounting
