// The masters of this folder that go through the common cycle, keyed by menu code.
#include "admin/forms.h"
#include "support/fixtures.h"
#include "support/mastercycle.h"

namespace velmor::test {
namespace {

// A user is kept by its code; the contracts name the one who manages them by it. The logged
// user's own row stays out of what the cycle counts.
const MasterCase Cases[] = {
    {"YA", "FrmUSUA", "Usua_trb", "Usuario", "USUARIOS_PRIN", "usua_usu", "nomb_usu", "AB CD EF ZZ",
     "CONTRATO_PRIN PRESTACI_USUA USUARIOS_INTE USUARIOS_AUDI",
     [](const QString& c, const QString& n) {
         ASSERT_GT(fixture::user({.code = c, .name = n, .level = QStringLiteral("6")}), 0);
     },
     [](const QString& c) {
         ASSERT_TRUE(Grab_sql(
             QStringLiteral("insert into [CONTRATO_PRIN] (cont_con, usua_con) values ('C1', %1)").arg(Lite_txt(c))));
     },
     "CONTRATO_PRIN",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (CONTRATOS)!!",
     nullptr, nullptr, nullptr, "usua_usu <> 'ADMIN'"},
};

INSTANTIATE_TEST_SUITE_P(Admin, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

TEST_F(MasterTable, HoldsEveryMasterOfTheAdminFolder) { holdsEveryMaster(admin::registerForms, Cases); }

} // namespace
} // namespace velmor::test
