/*
 * Builds the list of seeding phases that Inic_ent walks through, each tying a progress caption, a
 * question, a reference catalog and checklist entries to the function that does the work. The
 * table is written in no particular order and sorted by number before it is returned, so the
 * number alone decides when a phase runs. That order matters: a phase may rely on the rows written
 * by earlier ones and on the catalog they left open.
 */
#include "admin/logic/seed_masters.h"
#include "admin/logic/seed_menu.h"
#include "admin/logic/seeding.h"

#include "admin/logic/seed_clinical.h"
#include "admin/logic/seed_commercial.h"
#include "admin/logic/seed_documents.h"
#include "admin/logic/seed_end.h"
#include "admin/logic/seed_taxes.h"
#include "admin/logic/seed_values.h"

#include <algorithm>

namespace velmor {

// One line per phase; the seeding sorts them by number, so each family's lines may stand in
// any order here.
QList<SeedPhase> seedPhases()
{
    // Each entry gives number, caption, question, catalog, optional, ticks and run. Ticks are not
    // phase numbers: phase 1 ticks entry 2, and phase 10 alone ticks 9 to 17, while entries 0 and
    // 1 belong to Gene_ent. An empty catalog leaves the open one in place, so phase 3 still finds
    // the Zern0 that phase 1 opened; in the same way ZERN is opened at 13 and serves up to 22.
    // Where a lambda joins two steps with &&, the second runs only if the first succeeded.
    QList<SeedPhase> phases{
        {7,
         QStringLiteral("Incorporamos los diagnósticos estadísticos ..."),
         QStringLiteral("Desea Incorporar los Diagnósticos Estadísticos ?"),
         QStringLiteral("Zern3"),
         true,
         {7},
         &Inco_dia},
        {8,
         QStringLiteral("Incorporamos las prácticas y estudios nomenclados ..."),
         QStringLiteral("Desea Incorporar el Nomenclador Nacional de Prácticas ?"),
         QStringLiteral("Zern3"),
         true,
         {8},
         &Inco_pra},
        {9,
         QStringLiteral("Incorporamos los Cargos ..."),
         QStringLiteral("Desea Incorporar los Cargos Estandar ?"),
         QStringLiteral("Zern3"),
         true,
         {},
         &Inco_crg},
        {10,
         QString(),
         QStringLiteral("Desea Incorporar el Vademécum ?"),
         QStringLiteral("Zern3"),
         true,
         {9, 10, 11, 12, 13, 14, 15, 16, 17},
         &Inco_med},
        {11,
         QStringLiteral("Incorporamos las especialidades ..."),
         QString(),
         QStringLiteral("Zern3"),
         true,
         {18},
         &Inco_esp},
        {12,
         QStringLiteral("Incorporamos los parámetros estadísticos ..."),
         QString(),
         QStringLiteral("Zern2"),
         false,
         {},
         &Inco_ehc},
        {13, QString(), QString(), QStringLiteral("ZERN"), false, {}, [] { return Inco_imp() && Inco_tdt(); }},
        {1,
         QStringLiteral("Generamos el menú en forma de árbol con el acceso a las prestaciones ..."),
         QString(),
         QStringLiteral("Zern0"),
         false,
         {2},
         &Inco_prs},
        {2,
         QStringLiteral("Incorporamos los usuarios y grupos de trabajo ..."),
         QString(),
         QString(),
         false,
         {3},
         &Inco_usu},
        {3,
         QStringLiteral("Incorporamos las Plantillas de Impresión ..."),
         QString(),
         QStringLiteral("Zern0"),
         false,
         {},
         &Inco_pln},
        {4, QStringLiteral("Incorporamos el profesional Valdemiro ..."), QString(), QString(), false, {4}, &Inco_prf},
        {5,
         QStringLiteral("Habilitamos la diponibilidad de horarios de Valdemiro ..."),
         QString(),
         QString(),
         false,
         {5},
         [] { return Inco_tur(); }},
        {6,
         QStringLiteral("Incorporamos los informes predefinidos ..."),
         QString(),
         QStringLiteral("Zern1"),
         false,
         {6},
         &Inco_inf},
        {14, QString(), QString(), QStringLiteral("ZERN"), false, {}, [] { return Inco_ecm() && Inco_num(); }},
        {15, QString(), QString(), QStringLiteral("ZERN"), false, {}, &Inco_tcm},
        {16, QString(), QString(), QStringLiteral("ZERN"), false, {}, [] { return Inco_ten() && Inco_tli(); }},
        {19, QString(), QString(), QStringLiteral("ZERN"), false, {}, &Seed_ent},
        {20, QString(), QString(), QStringLiteral("ZERN"), false, {}, &Seed_art},
        {17, QString(), QString(), QStringLiteral("ZERN"), false, {}, &seedValues},
        {18, QString(), QString(), QStringLiteral("ZERN"), false, {}, &seedArticleTypesAndAreas},
        {21, QString(), QString(), QStringLiteral("ZERN"), false, {}, &Inco_cia},
        {22,
         QStringLiteral("Incorporamos los códigos postales ..."),
         QStringLiteral("Desea Incorporar los Códigos Postales ?"),
         QStringLiteral("ZERN"),
         false,
         {},
         &Inco_cdp},
        {23, QString(), QString(), QString(), false, {}, [] { return Inco_cal() && Fina_ent(); }},
    };
    // Phases 19 and 20 stand above 17 and 18 in the table, yet run after them because of this
    // sort. Being stable, it would keep two phases of equal number in the order listed.
    std::stable_sort(phases.begin(), phases.end(),
                     [](const SeedPhase& a, const SeedPhase& b) { return a.number < b.number; });
    return phases;
}

} // namespace velmor
