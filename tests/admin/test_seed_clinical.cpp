/*
 * Tests the copy of the clinical masters from an optional reference catalog into the environment:
 * diagnoses, practices, charges, the medicine tables and specialities. The fixture empties the
 * target tables and creates a catalog named "zern3"; a test gives it small tables, selects it with
 * Seed_cat and runs the Inco_ functions, which read from it and write to the environment. Results
 * are read back through envRows as text, with "|" between fields and "-" for Null. One test looks
 * instead at the phase list that offers these copies, and another at how a faulty reference ends a
 * copy.
 */
#include "admin/logic/seed_clinical.h"
#include "admin/logic/seed_masters.h"
#include "admin/logic/seeding.h"
#include "core/sqlexec.h"
#include "seedtest.h"
#include "support/dbtest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using namespace velmor;
using namespace velmor::test;
using testing::ElementsAre;

namespace {

// A default QVariant holds no value; the sample rows use it wherever the reference is to have
// Null.
const QVariant null;

// SetUp empties these before each test. The tests compare literal keys, such as carg_rgt 1 for
// CRG1, so a table that a new test checks by key or by its full contents belongs in this list too.
const QStringList clinicalTables{"DIAGNOST_PRIN", "PRACTICA_PRIN", "CARGOS_PRIN",   "CARGOS_DETA",
                                 "CARGOS_ESTR",   "UNIDCARG_PRIN", "ESPECIAL_PRIN", "MEDICAME_PRIN",
                                 "MEDICAME_DETA", "MEDICAME_PRES", "TERAPEUT_PRIN", "MEDICAME_TERA",
                                 "DROGAS_PRIN",   "MEDICAME_DROG", "LABORATO_PRIN", "MEDICAME_PREC"};

// A made-up sample of the optional catalog: the real one is licensed and never delivered. The
// reference also carries columns the seeding must not copy (keys, states, bar codes...).
class ClinicalSeed : public DbTest {
protected:
    // Optional so that it can be built in SetUp, after the base class has done its own set-up, and
    // not together with the fixture object.
    std::optional<SeedCatalog> zern3;

    void SetUp() override
    {
        DbTest::SetUp();
        emptyTables(clinicalTables);
        // Lower case here while the tests ask for "Zern3", so each run also depends on the lookup
        // ignoring letter case.
        zern3.emplace(QStringLiteral("zern3"));
    }

    void sample()
    {
        SeedCatalog& z = *zern3;
        // The reference keys 7, 3, 9 are out of order, so the result shows whether rows follow the
        // table or its keys. The other values cover a trailing space in a code, an apostrophe that
        // has to survive quoting, and a name made of blanks.
        z.table("DIAGNOST_PRIN", "diag_rgt, diag_dia, nomb_dia, obse_dia",
                {{7, "A00", "DIAGNÓSTICO DE MUESTRA", "NO SE COPIA"},
                 {3, "B01 ", "D'ORIGEN DESCONOCIDO ", null},
                 {9, "Z99", "   ", null}});
        // comp_pra, auto_pra, carg_pra and pres_pra hold values that differ from those the copy is
        // expected to write, so a plain column-by-column copy would fail the test.
        z.table("PRACTICA_PRIN", "prac_pra, nomb_pra, alte_pra, comp_pra, auto_pra, carg_pra, pres_pra",
                {{"010101", "CONSULTA DE MUESTRA", "C1", "A", 1, 1, "PRE1"},
                 {"020202", "PRÁCTICA DE MUESTRA", null, "C", 1, 1, "X"}});
        // Keys 17, 42, 5 cannot match the new numbering 1, 2, 3, and CRG3 has no structure row, so
        // a charge must be copied even when nothing refers to it.
        z.table("CARGOS_PRIN", "carg_rgt, carg_crg, nomb_crg, tcrg_crg, subt_crg",
                {{17, "CRG1", "CARGO UNO", "PRA", "CON"},
                 {42, "CRG2", "CARGO DOS", "MED", null},
                 {5, "CRG3", "CARGO SIN ESTRUCTURA", "PRA", null}});
        // The structures name their charge by code and start with CRG2, the second charge, so a
        // link made by row position would go wrong. The Null factor and quantity have to come out
        // as 0.
        z.table("CARGOS_ESTR", "carg_cre, tucr_cre, fact_cre, ucrg_cre, cant_cre",
                {{"CRG2", "HON", 1.5, "G", 2}, {"CRG2", "GAS", null, "A", null}, {"CRG1", "HON", 2, "G", 1}});
        z.table("UNIDCARG_PRIN", "ucrg_ucr, nomb_ucr, impo_ucr",
                {{"G", "UNIDAD DE MUESTRA", 12.3456}, {"A", "GASTO", null}});
        z.table("MEDICAME_PRIN", "medi_med, nomb_med, esta_med",
                {{"0000001", "MEDICAMENTO DE MUESTRA", "X"}, {"0000002", "OTRO MEDICAMENTO ", "X"}});
        // Laboratory L9999 is not in the LABORATO_PRIN sample below: the code is to be carried
        // over as it stands, without a lookup that rejects it.
        z.table("MEDICAME_DETA", "medi_mdd, labo_mdd, orig_mdd, psic_mdd, estu_mdd, vent_mdd",
                {{"0000001", "L0001", "NAC", "N", "S", "L"}, {"0000002", "L9999", "IMP", "S", "N", "R"}});
        // Medicine 0000002 has two presentations, so prsn_mes is needed beside the medicine code
        // to tell the rows apart; the prices below use the same pair.
        z.table("MEDICAME_PRES", "medi_mes, prsn_mes, nomb_mes, barr_mes",
                {{"0000001", "01", "COMPRIMIDOS X 10", "7790000000001"},
                 {"0000002", "01", "JARABE", null},
                 {"0000002", "02", "GOTAS", null}});
        z.table("TERAPEUT_PRIN", "tera_ter, nomb_ter, esta_ter", {{"T001", "EFECTO DE MUESTRA", "X"}});
        z.table("MEDICAME_TERA", "medi_met, tera_met, espe_met", {{"0000001", "T001", "X"}, {"0000002", "T001", "X"}});
        z.table("DROGAS_PRIN", "drog_dro, nomb_dro", {{"D001", "MONODROGA DE MUESTRA"}, {"D002", "OTRA MONODROGA"}});
        z.table("MEDICAME_DROG", "medi_meg, drog_meg", {{"0000001", "D001"}, {"0000002", "D002"}});
        z.table("LABORATO_PRIN", "labo_lab, nomb_lab, esta_lab", {{"L0001", "LABORATORIO DE MUESTRA", "X"}});
        // Three cases for the price: amount and date both present, both Null, and a date one day
        // before 1900 beside a valid amount.
        z.table("MEDICAME_PREC", "medi_mep, prsn_mep, prec_mep, fech_mep",
                {{"0000001", "01", 123.45, "2024-03-01 10:30:00"},
                 {"0000002", "01", null, null},
                 {"0000002", "02", 10, "1899-12-31 00:00:00"}});
        z.table("ESPECIAL_PRIN", "espe_rgt, espe_esp, nomb_esp", {{4, "CAR", "CARDIOLOGÍA"}, {8, "PED", "PEDIATRÍA"}});
    }
};

TEST_F(ClinicalSeed, CopiesEveryTableOfTheSample)
{
    sample();
    // Stale rows: the diagnoses and the medicines are emptied first, the rest is not.
    ASSERT_TRUE(Grab_sql("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('VIEJO', 'ANTERIOR')"));
    // This row must be gone afterwards, whereas the GEN speciality inserted next must stay and
    // keep its place ahead of the copied ones.
    ASSERT_TRUE(Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('9999999', 'ANTERIOR')"));
    ASSERT_TRUE(Grab_sql("insert into [ESPECIAL_PRIN] (espe_esp, nomb_esp) values ('GEN', 'GENERAL')"));

    ASSERT_TRUE(Seed_has("Zern3")) << "the file is found whatever its letter case";
    ASSERT_TRUE(Seed_cat("Zern3"));
    // Created after Seed_cat, so the captions and ticks compared at the end come from the five
    // Inco_ calls alone.
    ProgressLog log;
    ASSERT_TRUE(Inco_dia());
    ASSERT_TRUE(Inco_pra());
    ASSERT_TRUE(Inco_crg());
    ASSERT_TRUE(Inco_med());
    ASSERT_TRUE(Inco_esp());

    // Keys start at 2 because the deleted VIEJO row had taken 1 and deleting does not wind the
    // numbering back. Rows follow the reference table, not its keys 7, 3, 9. "B01 " keeps its
    // trailing space, the blank name becomes Null and obse_dia is not copied.
    EXPECT_THAT(envRows("select diag_rgt, diag_dia, nomb_dia, obse_dia from [DIAGNOST_PRIN] order by diag_rgt"),
                ElementsAre("2|A00|DIAGNÓSTICO DE MUESTRA|-", "3|B01 |D'ORIGEN DESCONOCIDO |-", "4|Z99|-|-"));
    // Both rows end with the same fixed values although the reference differs: comp_pra is B
    // whether it was A or C, the two flags go from 1 to 0, and pres_pra is Null. Only code, name
    // and alte_pra come from the reference.
    EXPECT_THAT(envRows("select prac_pra, nomb_pra, comp_pra, auto_pra, carg_pra, pres_pra, alte_pra, tipo_pra "
                        "from [PRACTICA_PRIN] order by prac_rgt"),
                ElementsAre("010101|CONSULTA DE MUESTRA|B|0|0|-|C1|-", "020202|PRÁCTICA DE MUESTRA|B|0|0|-|-|-"));

    // Charges get new keys in the order of the file; structures find theirs by code.
    EXPECT_THAT(envRows("select carg_rgt, carg_crg, nomb_crg, tcrg_crg, subt_crg from [CARGOS_PRIN] order by carg_rgt"),
                ElementsAre("1|CRG1|CARGO UNO|PRA|CON", "2|CRG2|CARGO DOS|MED|-", "3|CRG3|CARGO SIN ESTRUCTURA|PRA|-"));
    // Each charge gets a detail row, even CRG3 without structures, and its criteria stay Null.
    EXPECT_THAT(envRows("select carg_rgt, crit_crd, prec_crd from [CARGOS_DETA] order by carg_rgt"),
                ElementsAre("1|-|-", "2|-|-", "3|-|-"));
    // CRG2, key 42 in the reference, was stored under 2, so its two structures carry 2. The Null
    // factor and quantity of GAS read 0, and 1.5 is shown with a decimal comma.
    EXPECT_THAT(
        envRows(
            "select carg_rgt, tucr_cre, fact_cre, ucrg_cre, cant_cre from [CARGOS_ESTR] order by carg_rgt, tucr_cre"),
        ElementsAre("1|HON|2|G|1", "2|GAS|0|A|0", "2|HON|1,5|G|2"));
    EXPECT_THAT(envRows("select ucrg_ucr, nomb_ucr, impo_ucr from [UNIDCARG_PRIN] order by ucrg_ucr"),
                ElementsAre("A|GASTO|0", "G|UNIDAD DE MUESTRA|12,3456"));

    // The states were "X" in the reference and are Null here, and the trailing space of the second
    // name is kept.
    EXPECT_THAT(envRows("select medi_med, nomb_med, esta_med from [MEDICAME_PRIN] order by medi_med"),
                ElementsAre("0000001|MEDICAMENTO DE MUESTRA|-", "0000002|OTRO MEDICAMENTO |-"));
    EXPECT_THAT(
        envRows(
            "select medi_mdd, labo_mdd, orig_mdd, psic_mdd, estu_mdd, vent_mdd from [MEDICAME_DETA] order by medi_mdd"),
        ElementsAre("0000001|L0001|NAC|N|S|L", "0000002|L9999|IMP|S|N|R"));
    EXPECT_THAT(
        envRows("select medi_mes, prsn_mes, nomb_mes, barr_mes from [MEDICAME_PRES] order by medi_mes, prsn_mes"),
        ElementsAre("0000001|01|COMPRIMIDOS X 10|-", "0000002|01|JARABE|-", "0000002|02|GOTAS|-"));
    EXPECT_THAT(envRows("select tera_ter, nomb_ter, esta_ter from [TERAPEUT_PRIN]"),
                ElementsAre("T001|EFECTO DE MUESTRA|-"));
    EXPECT_THAT(envRows("select medi_met, tera_met, espe_met from [MEDICAME_TERA] order by medi_met"),
                ElementsAre("0000001|T001|-", "0000002|T001|-"));
    EXPECT_THAT(envRows("select drog_dro, nomb_dro from [DROGAS_PRIN] order by drog_dro"),
                ElementsAre("D001|MONODROGA DE MUESTRA", "D002|OTRA MONODROGA"));
    EXPECT_THAT(envRows("select medi_meg, drog_meg from [MEDICAME_DROG] order by medi_meg"),
                ElementsAre("0000001|D001", "0000002|D002"));
    EXPECT_THAT(envRows("select labo_lab, nomb_lab, esta_lab from [LABORATO_PRIN]"),
                ElementsAre("L0001|LABORATORIO DE MUESTRA|-"));
    // No amount is 0; no date, or one before 1900, is Null.
    EXPECT_THAT(
        envRows("select medi_mep, prsn_mep, prec_mep, fech_mep from [MEDICAME_PREC] order by medi_mep, prsn_mep"),
        ElementsAre("0000001|01|123,45|01/03/2024 10:30:00", "0000002|01|0|-", "0000002|02|10|-"));

    // Ordered by key: GEN was there first, and CAR and PED follow with new keys in place of 4 and
    // 8.
    EXPECT_THAT(envRows("select espe_esp, nomb_esp from [ESPECIAL_PRIN] order by espe_rgt"),
                ElementsAre("GEN|GENERAL", "CAR|CARDIOLOGÍA", "PED|PEDIATRÍA"));

    // The first caption belongs to the charges: the diagnoses and practices, copied before them,
    // announce nothing.
    EXPECT_THAT(
        log.captions,
        ElementsAre(
            "Incorporamos las Estructuras de Valorización de Cargos ...", "Incorporamos las Unidades de Valoración ...",
            "Incorporamos los medicamentos al vademécum (1º etapa) ...",
            "Incorporamos los medicamentos al vademécum (2º etapa) ...",
            "Incorporamos las distintas presentaciones de medicamentos al vademécum ...\r\n\r\n"
            "Dado el gran volumen de información a almacenar, los procesos que siguen a continuación, "
            "demandarán un tiempo considerable",
            "Incorporamos los efectos terapéuticos al vademécum ...",
            "Incorporamos los enlaces que vinculan los medicamentos con los efectos terapéuticos al vademécum ...",
            "Incorporamos las monodrogas al vademécum ...",
            "Incorporamos los enlaces que vinculan los medicamentos con las monodrogas al vademécum ...",
            "Incorporamos los laboratorios al vademécum ...", "Incorporamos los precios de los medicamentos ..."));
    // Ticks 9 to 17, within the 7 to 18 that the phase list gives for the whole block.
    EXPECT_THAT(log.ticks, ElementsAre(9, 10, 11, 12, 13, 14, 15, 16, 17));
}

// The demonstration professional brings his speciality when none is there; the catalog's copy
// then keeps it, as any code already held, instead of refusing the seeding on the unique code.
TEST_F(ClinicalSeed, SpecialitiesAlreadyHeldAreKept)
{
    // Needs no catalog and runs before one is selected; it leaves speciality CM in place for the
    // copy to meet.
    ASSERT_TRUE(Inco_prf());
    // CM is already in the environment under another name, and CAR comes twice within the
    // reference itself: both kinds of duplicate must be skipped.
    zern3->table(
        "ESPECIAL_PRIN", "espe_esp, nomb_esp",
        {{"CAR", "CARDIOLOGÍA"}, {"CM", "CLÍNICA MÉDICA DE LA REFERENCIA"}, {"PED", "PEDIATRÍA"}, {"CAR", "REPETIDA"}});
    ASSERT_TRUE(Seed_cat("Zern3"));
    ASSERT_TRUE(Inco_esp());
    // CM keeps the name it had, and of the two CAR rows the first one wins.
    EXPECT_THAT(envRows("select espe_esp, nomb_esp from [ESPECIAL_PRIN] order by espe_rgt"),
                ElementsAre("CM|CLÍNICA MÉDICA", "CAR|CARDIOLOGÍA", "PED|PEDIATRÍA"));
    // The professional refers to the speciality by code, so the link still holds after the copy.
    EXPECT_THAT(envRows("select espe_prf from [PROFESIO_PRIN]"), ElementsAre("CM"));
}

// The optional block stands in the order as one catalog, each group with its question.
TEST_F(ClinicalSeed, BlockIsOptionalAndAsksBeforeEachGroup)
{
    QList<SeedPhase> block;
    // The five phases are picked by number, so renumbering the phase list means changing this
    // range.
    for (const SeedPhase& p : seedPhases())
        if (p.number >= 7 && p.number <= 11)
            block << p;
    ASSERT_EQ(block.size(), 5);
    QStringList questions;
    QList<int> ticks;
    for (const SeedPhase& p : block) {
        EXPECT_TRUE(p.optional) << p.number;
        EXPECT_EQ(p.catalog, "Zern3") << p.number;
        questions << p.question;
        ticks << p.ticks;
    }
    EXPECT_THAT(questions,
                ElementsAre("Desea Incorporar los Diagnósticos Estadísticos ?",
                            "Desea Incorporar el Nomenclador Nacional de Prácticas ?",
                            "Desea Incorporar los Cargos Estandar ?", "Desea Incorporar el Vademécum ?", ""));
    // The ticks of the five phases laid end to end must run from 7 to 18 with no gap or repeat.
    EXPECT_THAT(ticks, ElementsAre(7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18));
}

// What the reference gets wrong stops the copy with a message, having written what came before.
TEST_F(ClinicalSeed, FaultsOfTheReferenceStopTheCopy)
{
    zern3->table("CARGOS_PRIN", "carg_crg, nomb_crg, tcrg_crg, subt_crg", {{"CRG1", "CARGO UNO", "PRA", null}});
    // The first structure is good and the second names an unknown code. Its key lookup yields
    // Null, which the server's not-null constraint refuses.
    zern3->table("CARGOS_ESTR", "carg_cre, tucr_cre, fact_cre, ucrg_cre, cant_cre",
                 {{"CRG1", "HON", 1, "G", 1}, {"NOESTA", "HON", 1, "G", 1}});
    zern3->table("DIAGNOST_PRIN", "diag_dia", {{"A00"}});
    ASSERT_TRUE(Seed_cat("Zern3"));

    // The expected message is queued before the call that raises it, as with the two further down.
    scriptedUi().expectFailure(
        QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
        QStringLiteral("null value in column \"carg_rgt\" of relation \"cargos_estr\" violates not-null constraint"));
    EXPECT_FALSE(Inco_crg()) << "a structure of a charge code that is not among the charges";
    // The row before the faulty one stays: the copy is not undone as a whole.
    EXPECT_THAT(envRows("select carg_rgt, tucr_cre from [CARGOS_ESTR]"), ElementsAre("1|HON"));
    // The units come after the structures, so the failure keeps them from being reached.
    EXPECT_TRUE(envRows("select * from [UNIDCARG_PRIN]").isEmpty());

    scriptedUi().expect(
        "La Tabla DIAGNOST_PRIN de la Base de Referencia zern3 No Tiene la Columna nomb_dia, No es Posible Continuar con la Generación !!");
    EXPECT_FALSE(Inco_dia()) << "a column missing in the reference";
    // The column fault is found before any diagnosis is written.
    EXPECT_TRUE(envRows("select * from [DIAGNOST_PRIN]").isEmpty());

    // An absent table surfaces as the catalog engine's own error, unlike the absent column above,
    // which has a message of the program.
    scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
                               QStringLiteral("no such table: PRACTICA_PRIN"));
    EXPECT_FALSE(Inco_pra()) << "a table missing in the reference";
}

} // namespace
