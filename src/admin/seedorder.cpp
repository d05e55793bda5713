#include "admin/seeding.h"
#include "admin/seed_values.h"

#include <algorithm>

namespace velmor {

// One line per phase; the seeding sorts them by number, so each family's lines may stand in
// any order here.
QList<SeedPhase> seedPhases()
{
    QList<SeedPhase> phases{
        {17, QString(), QString(), QStringLiteral("ZERN"), false, -1, &seedValues},
        {18, QString(), QString(), QStringLiteral("ZERN"), false, -1, &seedArticleTypesAndAreas},
    };
    std::stable_sort(phases.begin(), phases.end(),
                     [](const SeedPhase& a, const SeedPhase& b) { return a.number < b.number; });
    return phases;
}

} // namespace velmor
