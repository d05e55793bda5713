// The masters of this folder that go through the common cycle, keyed by menu code.
#include "clinical/forms.h"
#include "core/literals.h"
#include "framework/combos.h"
#include "support/fixtures.h"
#include "support/mastercycle.h"

#include <QComboBox>

namespace velmor::test {
namespace {

// Runs one statement and fails the test with its text when Grab_sql returns false. ASSERT_TRUE
// returns only from this function, so the calling lambda goes on with its next statement. It can
// stand only in a function that returns void.
void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// A card is saved with a coverage and one of its plans.
void coverCard(Form* f)
{
    // The coverage and its plan are stored before the combo is refilled below, since the form
    // already exists by then and ALFA must be in the list to be found.
    fixture::plan(fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("ALFA")}),
                  QStringLiteral("A1"));
    auto* coverage = f->findChild<QComboBox*>(QStringLiteral("Obra_cbx"));
    auto* plan = f->findChild<QComboBox*>(QStringLiteral("Plan_cbx"));
    // Both combos are checked before either is used; a missing one ends this function here, though
    // not its caller.
    ASSERT_TRUE(coverage && plan);
    Refr_cbx(coverage);
    // findText gives -1 for a text that is not in the list, and the combo is then left with no
    // selection.
    coverage->setCurrentIndex(coverage->findText(QStringLiteral("ALFA")));
    // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so it is
    // emitted by hand. This comes before the plan is searched, so that whatever the form does on a
    // chosen coverage has already run.
    emit coverage->activated(coverage->currentIndex());
    plan->setCurrentIndex(plan->findText(QStringLiteral("A1")));
}

// The fields are matched by position, and trailing ones a row leaves out are value-initialized. In
// each row the first lambda stores a master from a code and a name, and the second stores a row
// elsewhere that refers to the master by its code or key.
const MasterCase Cases[] = {
    // The patient card, numbered by hand (no numbering parameter); a cancelled appointment holds
    // the patient by his key.
    {"VAA", "FrmPACI", "Paci_trb", "Paciente", "PACIENTE_PRIN", "paci_pac", "nomb_pac", "101 102 103 999",
     "PACIENTE_PRIN PACIENTE_DETA PACIENTE_IMAG PACIENTE_EPIS PACIENTE_ATRI PACIENTE_ESTA PACIENTE_OPCI "
     "PACIENTE_AVIS OBRASOCI_PLAN OBRASOCI_DETA OBRASOCI_PRIN TURNOS_CANC PARAMETR_VELM",
     [](const QString& c, const QString& n) { fixture::patient({.number = c, .name = n}); },
     [](const QString& c) {
         // The card is held by paci_rgt, not by its visible number, so the key is read from the
         // card: for 101 the row gets turn_rgt 1 and that card's paci_rgt. With no such card the
         // select yields nothing and no row is added, so the patient must be stored first.
         run(QStringLiteral("insert into [TURNOS_CANC] (turn_rgt, paci_rgt) select 1, paci_rgt from [PACIENTE_PRIN] "
                            "where paci_pac = %1")
                 .arg(Lite_txt(c)));
     },
     "TURNOS_CANC",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional "
     "(TURNOS CANCELADOS)!!",
     nullptr, nullptr, nullptr, nullptr, coverCard},
    // The cancellation reasons: cancellations keep the code of a reason deleted.
    {"AE", "FrmMCTU", "Mctu_trb", "Motivo de Cancelación", "MOTICATU_PRIN", "mctu_mct", "nomb_mct", "M1 M2 M3 M9",
     "MOTICATU_PRIN TURNOS_CANC",
     [](const QString& c, const QString& n) {
         // The two-argument arg fills both places in one pass, so a %2 inside the code would not
         // be taken for a placeholder.
         run(QStringLiteral("insert into [MOTICATU_PRIN] (mctu_mct, nomb_mct) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // The cancellation stores the code itself, M1 for instance, so this insert does not read
         // the reason's row.
         run(QStringLiteral("insert into [TURNOS_CANC] (turn_rgt, moti_tuc) values (1, %1)").arg(Lite_txt(c)));
     },
     "TURNOS_CANC", nullptr},
    // The patients' statistical parameters: a value a patient holds keeps the parameter.
    {"VAH", "FrmPPAC", "Ppac_trb", "Parámetro Estadístico", "PARAPACI_PRIN", "ppac_ppc", "nomb_ppc",
     "0001 0002 0003 0009", "PARAPACI_PRIN PARAPACI_OPCI PACIENTE_ESTA",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [PARAPACI_PRIN] (ppac_ppc, nomb_ppc) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         // As with the patient card, the parameter must exist first: its ppac_rgt is looked up by
         // code, and an unknown code adds no row.
         run(QStringLiteral("insert into [PACIENTE_ESTA] (paci_rgt, ppac_rgt) select 1, ppac_rgt from [PARAPACI_PRIN] "
                            "where ppac_ppc = %1")
                 .arg(Lite_txt(c)));
     },
     "PACIENTE_ESTA",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional al Menos en "
     "[PACIENTE_ESTA] !!"},
    // The history's statistical parameters: an attention's value keeps the parameter.
    {"YC", "FrmESTA", "Esta_trb", "Parámetro Estadístico", "ESTADIST_PRIN", "esta_ehc", "nomb_ehc",
     "0001 0002 0003 0009", "ESTADIST_PRIN ESTADIST_OPCI ATENCION_ESTA ATENCION_OPCI",
     [](const QString& c, const QString& n) {
         // The type is the same 'T' in each row added here; only the code and the name vary.
         run(QStringLiteral("insert into [ESTADIST_PRIN] (esta_ehc, nomb_ehc, tipo_ehc) values (%1, %2, 'T')")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats) values (1, %1)").arg(Lite_txt(c)));
     },
     "ATENCION_ESTA",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional al Menos en "
     "[ATENCION_ESTA] !!"},
    // The pharmacies, with their detail row; a prescription names one by its code.
    {"IN", "FrmFARM", "Farm_trb", "Farmacia", "FARMACIA_PRIN", "farm_far", "nomb_far", "0001 0002 0003 0009",
     "FARMACIA_DETA FARMACIA_PRIN RECETAS_PRIN RECETAS_MEDI",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [FARMACIA_PRIN] (farm_far, nomb_far) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
         // The detail row repeats the pharmacy's code in farm_fad, which ties it to farm_far in
         // the main row.
         run(QStringLiteral("insert into [FARMACIA_DETA] (farm_fad) values (%1)").arg(Lite_txt(c)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [RECETAS_PRIN] (rece_rec, farm_rec) values ('00000001', %1)")
                 .arg(Lite_txt(c)));
     },
     "RECETAS_PRIN", HeldIn},
    // The result models: a study request that chose the model holds it.
    {"GR", "FrmMRES", "Mres_trb", "Modelo de Resultado", "MODEREST_PRIN", "mres_mre", "nomb_mre", "0001 0002 0003 0009",
     "MODEREST_PRIN MODEREST_PARA ESTUDIOS_DETA ESTUDIOS_RESU",
     [](const QString& c, const QString& n) {
         run(QStringLiteral("insert into [MODEREST_PRIN] (mres_mre, nomb_mre) values (%1, %2)")
                 .arg(Lite_txt(c), Lite_txt(n)));
     },
     [](const QString& c) {
         run(QStringLiteral("insert into [ESTUDIOS_DETA] (estu_rgt, mres_esd) values (1, %1)").arg(Lite_txt(c)));
     },
     "ESTUDIOS_DETA",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional al Menos "
     "en [ESTUDIOS_DETA] !!"},
};

// Each row of Cases becomes its own instance of the MasterCycle tests, named by masterCaseName.
// GoogleTest needs those names to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Clinical, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

TEST_F(MasterTable, HoldsEveryMasterOfTheClinicalFolder)
{
    // The same table is handed over with the folder's registration function. FrmDIAG has no row in
    // Cases, so it is listed apart with the reason.
    holdsEveryMaster(clinical::registerForms, Cases,
                     {{"FrmDIAG", "diagnoses: a searched code and the admitted charges, in test_frmdiag"}});
}

} // namespace
} // namespace velmor::test
