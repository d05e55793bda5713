/*
 * Fills a combo with the branches a user may query and later turns the combo into the scope of a
 * query. Sucu_llen records on the combo itself, in a dynamic property, whether all branches were
 * offered, and Sucu_scp reads it back, so the two need no other shared state.
 */
#include "lookups/branchcombo.h"

#include "core/params.h"
#include "framework/combos.h"
#include "framework/queryframes.h"
#include "lookups/logic/branches.h"

#include <QComboBox>

namespace velmor {

namespace {
const char* const EveryBranch = "velmorEveryBranch";
}

bool Sucu_llen(QComboBox* combo, const QString& selected)
{
    const QString user = par().Urgt_par;
    const std::optional<bool> all = Sucu_tod(user);
    if (!all) {
        combo->clear();
        combo->setProperty(EveryBranch, false);
        Filt_ile(combo, QStringLiteral("No se Pudieron Leer las Sucursales Habilitadas, Cierre y Vuelva a Abrir la "
                                       "Ventana !!"));
        return false;
    }
    Filt_ile(combo, QString());
    Llen_cbx(combo, Sucu_sql(user), selected, *all ? QStringLiteral("<TODAS>") : QString());
    combo->setProperty(EveryBranch, *all);
    return *all;
}

BranchScope Sucu_scp(const QComboBox* combo)
{
    BranchScope scope(Codi_cbx(combo).text());
    // A combo without the property gives an invalid value, which converts to false.
    scope.every = combo->property(EveryBranch).toBool();
    // An entry with an empty code names no branch and stays out of the list offered.
    for (int i = 0; i < combo->count(); ++i)
        if (const QString code = combo->itemData(i, ComboRole::Code).toString(); !code.isEmpty())
            scope.offered << code;
    return scope;
}

} // namespace velmor
