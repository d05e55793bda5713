// The masters of this folder that go through the common cycle, keyed by menu code.
#include "core/literals.h"
#include "lookups/fixtures.h"
#include "lookups/forms.h"
#include "support/mastercycle.h"

namespace velmor::test {
namespace {

void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

const char* const Integrity = HeldIn;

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
     "ASIENTOS_DETA", Integrity},
    // Data types are kept within an area that has its title row; articles keep a type's code.
    {"RXDE", "FrmTDAT", "Tipo_trb", "Tipo de Dato", "TIPODATO_PRIN", "tdat_tdt", "nomb_tdt", "KG LB MT ZZ",
     "TIPODATO_PRIN ARTICULO_DETA",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('ZZA', %1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [ARTICULO_DETA] (arti_rgt, area_ard) values (1, %1)").arg(Lite_txt(c)));
     },
     "ARTICULO_DETA", nullptr, "Area_trb", "ZZA",
     [] { run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('ZZA', '*', 'Z')")); },
     "tdat_tdt <> '*'"},
    // Attributes are kept within the patients' area; patients keep their values when one goes.
    {"VAJ", "FrmATRI", "Atri_trb", "Atributo", "ATRIBUTO_PRIN", "atri_atr", "nomb_atr", "0001 0002 0003 0009",
     "ATRIBUTO_PRIN ATRIBUTO_CATE PACIENTE_ATRI",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [ATRIBUTO_PRIN] (tatr_atr, atri_atr, nomb_atr) values ('PAC', %1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [PACIENTE_ATRI] (paci_rgt, tatr_paa, atri_paa, cate_paa) "
                            "values (1, 'PAC', %1, '0001')")
                 .arg(Lite_txt(c)));
     },
     "PACIENTE_ATRI", nullptr, "Tatr_cbx", "PAC"},
    // The entity types allowed a profile hold it by its key.
    {"RXDH", "FrmPERF", "Perf_trb", "Perfil", "PERFILES_PRIN", "perf_per", "nomb_per", "0001 0002 0003 0009",
     "PERFILES_PRIN PERFILES_CATE TIPOENTI_PERF",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [PERFILES_PRIN] (perf_per, nomb_per) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [TIPOENTI_PERF] (tent_rgt, perf_rgt) select 1, perf_rgt "
                            "from [PERFILES_PRIN] where perf_per = %1")
                 .arg(Lite_txt(c)));
     },
     "TIPOENTI_PERF", Integrity},
    // Predefined texts are articles of the type "TEX", written by the article procedure; a
    // document type's line holds one by its key.
    {"RXBF", "frmTEXT", "Arti_trb", "Texto Predefinido", "ARTICULO_PRIN", "arti_art", "nomb_art", "0001 0002 0003 0009",
     "TIPOCOMP_DETA", [](const QString& c, const QString& n) { fixture::text(c, n); },
     [](const QString& c) {
         run(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt, arti_rgt) select 1, arti_rgt "
                            "from [ARTICULO_PRIN] where arti_art = %1")
                 .arg(Lite_txt(c)));
     },
     "TIPOCOMP_DETA",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (TIPOS DE COMPROBANTES) !!",
     nullptr, nullptr, [] { fixture::noTexts(); }, "tart_art = 'TEX'"},
};

INSTANTIATE_TEST_SUITE_P(Lookups, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

TEST_F(MasterTable, HoldsEveryMasterOfTheLookupsFolder) { holdsEveryMaster(lookups::registerForms, Cases); }

} // namespace
} // namespace velmor::test
