#include "admin/seeding.h"
#include "admin/seed_documents.h"

#include <algorithm>

namespace velmor {

// One line per phase; the seeding sorts them by number, so each family's lines may stand in
// any order here.
QList<SeedPhase> seedPhases()
{
    QList<SeedPhase> phases{
        {14, QString(), QString(), QStringLiteral("ZERN"), false, -1, [] { return Inco_ecm() && Inco_num(); }},
        {15, QString(), QString(), QStringLiteral("ZERN"), false, -1, &Inco_tcm},
        {16, QString(), QString(), QStringLiteral("ZERN"), false, -1, [] { return Inco_ten() && Inco_tli(); }},
    };
    std::stable_sort(phases.begin(), phases.end(),
                     [](const SeedPhase& a, const SeedPhase& b) { return a.number < b.number; });
    return phases;
}

} // namespace velmor
