#include "admin/seeding.h"
#include "admin/seed_masters.h"
#include "admin/seed_menu.h"

#include <algorithm>

namespace velmor {

// One line per phase; the seeding sorts them by number, so each family's lines may stand in
// any order here.
QList<SeedPhase> seedPhases()
{
    QList<SeedPhase> phases{
        {1, QStringLiteral("Generamos el menú en forma de árbol con el acceso a las prestaciones ..."), QString(), QStringLiteral("Zern0"), false, 2, &Inco_prs},
        {2, QStringLiteral("Incorporamos los usuarios y grupos de trabajo ..."), QString(), QString(), false, 3, &Inco_usu},
        {3, QStringLiteral("Incorporamos las Plantillas de Impresión ..."), QString(), QStringLiteral("Zern0"), false, -1, &Inco_pln},
        {4, QStringLiteral("Incorporamos el profesional Valdemiro ..."), QString(), QString(), false, 4, &Inco_prf},
        {5, QStringLiteral("Habilitamos la diponibilidad de horarios de Valdemiro ..."), QString(), QString(), false, 5, [] { return Inco_tur(); }},
        {6, QStringLiteral("Incorporamos los informes predefinidos ..."), QString(), QStringLiteral("Zern1"), false, 6, &Inco_inf},
    };
    std::stable_sort(phases.begin(), phases.end(),
                     [](const SeedPhase& a, const SeedPhase& b) { return a.number < b.number; });
    return phases;
}

} // namespace velmor
