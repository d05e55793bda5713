#include "lookups/branchcombo.h"

#include "core/params.h"
#include "framework/combos.h"
#include "framework/queryframes.h"
#include "lookups/logic/branches.h"

#include <QComboBox>

namespace velmor {

bool Sucu_llen(QComboBox* combo, const QString& selected)
{
    const QString user = par().Urgt_par;
    const std::optional<bool> all = Sucu_tod(user);
    if (!all) {
        combo->clear();
        Filt_ile(combo, QStringLiteral("No se Pudieron Leer las Sucursales Habilitadas, Cierre y Vuelva a Abrir la "
                                       "Ventana !!"));
        return false;
    }
    Filt_ile(combo, QString());
    Llen_cbx(combo, Sucu_sql(user), selected, *all ? QStringLiteral("<TODAS>") : QString());
    return *all;
}

} // namespace velmor
