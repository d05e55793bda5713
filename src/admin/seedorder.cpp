#include "admin/seeding.h"
#include "admin/seed_commercial.h"

#include <algorithm>

namespace velmor {

// One line per phase; the seeding sorts them by number, so each family's lines may stand in
// any order here.
QList<SeedPhase> seedPhases()
{
    QList<SeedPhase> phases{
        {19, QString(), QString(), QStringLiteral("ZERN"), false, -1, &Seed_ent},
        {20, QString(), QString(), QStringLiteral("ZERN"), false, -1, &Seed_art},
    };
    std::stable_sort(phases.begin(), phases.end(),
                     [](const SeedPhase& a, const SeedPhase& b) { return a.number < b.number; });
    return phases;
}

} // namespace velmor
