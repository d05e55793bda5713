// The masters of this folder that go through the common cycle, keyed by menu code.
#include "core/literals.h"
#include "support/mastercycle.h"

namespace velmor::test {
namespace {

void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

const MasterCase Cases[] = {
    // A folder is read with its detail row; entries hold it by its key.
    {"RFCD", "FrmCARP", "Carp_trb", "Carpeta", "CARPETAS_PRIN", "carp_cpt", "nomb_cpt", "A1 B2 C3 Z9",
     "CARPETAS_CARA CARPETAS_DETA CARPETAS_PRIN ASIENTOS_DETA",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [CARPETAS_PRIN] (carp_cpt, nomb_cpt) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
         run(QStringLiteral("insert into [CARPETAS_DETA] (carp_rgt) select carp_rgt from [CARPETAS_PRIN] p "
                            "where carp_cpt = %1 and not exists (select 1 from [CARPETAS_DETA] d "
                            "where d.carp_rgt = p.carp_rgt)")
                 .arg(Lite_txt(c)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [ASIENTOS_DETA] (asie_rgt, carp_rgt) select 1, carp_rgt "
                            "from [CARPETAS_PRIN] where carp_cpt = %1")
                 .arg(Lite_txt(c)));
     },
     "ASIENTOS_DETA", "Transgrede las Reglas de Integridad Relacional al Menos en"},
};

INSTANTIATE_TEST_SUITE_P(Lookups, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

} // namespace
} // namespace velmor::test
