// The masters of this folder that go through the common cycle, keyed by menu code.
#include "inpatient/fixtures.h"
#include "inpatient/forms.h"
#include "support/mastercycle.h"

#include <QComboBox>

namespace velmor::test {
namespace {

const char* const BedTables = "PLAZAS_REQU PLAZAS_DISP PLAZAS_PRIN TIPOPLAZ_REQU TIPOPLAZ_PRIN";

const char* const Held = "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad "
                         "Relacional (PLAZAS OCUPADAS O RESERVADAS) !!";

int typeKey() { return Rspt_sql(QStringLiteral("select min(tpla_rgt) from [TIPOPLAZ_PRIN]")).toInt(); }

// A reserved slot of the bed of the code.
void holdBed(const QString& code)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PLAZAS_DISP] (plaz_rgt, fech_pld, paci_rgt, esta_pld) "
                                        "select plaz_rgt, '2027-01-01 10:00', 1, 'R' from [PLAZAS_PRIN] "
                                        "where plaz_pla = %1")
                             .arg(Lite_txt(code))));
}

const MasterCase Cases[] = {
    // Bed types: refused while a bed of the type holds a stay.
    {"JTP", "FrmTPLA", "Tpla_trb", "Tipo de Plaza", "TIPOPLAZ_PRIN", "tpla_tpl", "nomb_tpl", "AA BB CC ZZ", BedTables,
     [](const QString& c, const QString& n) { fixture::bedType(c, n); },
     [](const QString& c) {
         const int type =
             Rspt_sql(QStringLiteral("select tpla_rgt from [TIPOPLAZ_PRIN] where tpla_tpl = %1").arg(Lite_txt(c)))
                 .toInt();
         fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA"), type);
         holdBed(QStringLiteral("0001"));
     },
     "PLAZAS_DISP", Held},
    // Beds: refused while one of its slots holds a patient; a new bed needs its type.
    {"JTB", "FrmPLAZ", "Plaz_trb", "Plaza", "PLAZAS_PRIN", "plaz_pla", "nomb_pla", "0001 0002 0003 0099", BedTables,
     [](const QString& c, const QString& n) { fixture::bed(c, n, typeKey()); }, holdBed, "PLAZAS_DISP", Held, nullptr,
     nullptr, [] { fixture::bedType(QStringLiteral("XX"), QStringLiteral("SALA")); }, nullptr,
     [](Form* f) {
         auto* type = f->findChild<QComboBox*>(QStringLiteral("Tipo_cbx"));
         ASSERT_TRUE(type);
         type->setCurrentIndex(type->findText(QStringLiteral("SALA")));
     }},
    // Surgical team members: refused while a surgery or a surgery type's usual team holds them; a
    // new member needs its role.
    {"JFW", "FrmEQUI", "Equi_trb", "Profesional", "EQUIQUIR_PRIN", "equi_eqr", "nomb_eqr", "0001 0002 0003 0099",
     "EQUIQUIR_PRIN CIRUGIAS_EQUI TIPOCIRU_EQUI",
     [](const QString& c, const QString& n) {
         ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [EQUIQUIR_PRIN] (equi_eqr, nomb_eqr, aqui_rgt) "
                                             "select %1, %2, aqui_rgt from [ACTIQUIR_PRIN] where aqui_aqr = 'CIR'")
                                  .arg(Lite_txt(c), Lite_txt(n))));
     },
     [](const QString& c) {
         ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CIRUGIAS_EQUI] (ciru_rgt, equi_rgt) "
                                             "select 1, equi_rgt from [EQUIQUIR_PRIN] where equi_eqr = %1")
                                  .arg(Lite_txt(c))));
     },
     "CIRUGIAS_EQUI", HeldIn, nullptr, nullptr, nullptr, nullptr,
     [](Form* f) {
         auto* role = f->findChild<QComboBox*>(QStringLiteral("Aqui_cbx"));
         ASSERT_TRUE(role);
         role->setCurrentIndex(role->findText(QStringLiteral("AYUDANTE"), Qt::MatchStartsWith));
     }},
    // Surgery types: refused while a surgery is of the type.
    {"JFU", "FrmTPCR", "Tpcr_trb", "Tipo de Cirugía", "TIPOCIRU_PRIN", "tpcr_tcg", "nomb_tcg", "0001 0002 0003 0099",
     "TIPOCIRU_PRIN TIPOCIRU_CONS TIPOCIRU_EQUI CIRUGIAS_PRIN",
     [](const QString& c, const QString& n) {
         ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [TIPOCIRU_PRIN] (tpcr_tcg, nomb_tcg) values (%1, %2)")
                                  .arg(Lite_txt(c), Lite_txt(n))));
     },
     [](const QString& c) {
         ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CIRUGIAS_PRIN] (ciru_cir, tpcr_rgt) "
                                             "select '00000001', tpcr_rgt from [TIPOCIRU_PRIN] where tpcr_tcg = %1")
                                  .arg(Lite_txt(c))));
     },
     "CIRUGIAS_PRIN", HeldIn},
};

INSTANTIATE_TEST_SUITE_P(Inpatient, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

TEST_F(MasterTable, HoldsEveryMasterOfTheInpatientFolder) { holdsEveryMaster(inpatient::registerForms, Cases); }

} // namespace
} // namespace velmor::test
