#include "admin/seeding.h"
#include "admin/seed_end.h"

#include <algorithm>

namespace velmor {

// One line per phase; the seeding sorts them by number, so each family's lines may stand in
// any order here.
QList<SeedPhase> seedPhases()
{
    QList<SeedPhase> phases{
        {21, QString(), QString(), QStringLiteral("ZERN"), false, -1, &Inco_cia},
        {22, QStringLiteral("Incorporamos los códigos postales ..."), QStringLiteral("Desea Incorporar los Códigos Postales ?"), QStringLiteral("ZERN"), false, -1, &Inco_cdp},
        {23, QString(), QString(), QString(), false, -1, [] { return Inco_cal() && Fina_ent(); }},
    };
    std::stable_sort(phases.begin(), phases.end(),
                     [](const SeedPhase& a, const SeedPhase& b) { return a.number < b.number; });
    return phases;
}

} // namespace velmor
