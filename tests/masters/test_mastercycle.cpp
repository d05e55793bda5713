// The masters of this folder that go through the common cycle, keyed by menu code.
#include "framework/combos.h"
#include "masters/fixtures.h"
#include "masters/forms.h"
#include "support/mastercycle.h"

#include <QComboBox>

#include <vector>

namespace velmor::test {
namespace {

// For masters whose record can be stored from a code and a name alone; the others have fixture
// functions of their own.
void coded(const char* table, const char* codeColumn, const char* nameColumn, const QString& code, const QString& name)
{
    fixture::codedRow({QLatin1String(table), QLatin1String(codeColumn), QLatin1String(nameColumn), code, name});
}

// The lambdas in the table below capture nothing and have no test object, so they need a free
// function. A failed assertion returns from here only, not from the caller.
void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

// Holders that name the record by its code or by its key.
void professionalWith(const QString& assignment)
{
    // The assignment becomes part of the SQL as it is, so callers put each value through Lite_txt
    // first. The professional is stored first and then updated by its key.
    const int prof = fixture::professional(QStringLiteral("P1"));
    run(QStringLiteral("update [PROFESIO_PRIN] set %1 where prof_rgt = %2").arg(assignment).arg(prof));
}
// Works like professionalWith, for masters that a practice refers to by code or by key.
void practiceWith(const QString& assignment)
{
    const int prac = fixture::practice({.code = QStringLiteral("P1")});
    run(QStringLiteral("update [PRACTICA_PRIN] set %1 where prac_rgt = %2").arg(assignment).arg(prac));
}

// The expected refusal when a record in use is deleted. Rows with a null in this place are masters
// that can be deleted while in use, the holder keeping the code.
const char* const Integrity = HeldIn;

// A row gives the menu code, form, code box and title, then the table with its code and name
// columns, sample codes, and the tables to empty, separated by spaces. After these come a function
// that stores a record, one that makes another record hold it, the holder's table and the expected
// refusal. The optional functions at the end prepare other tables or fill in the form.
const MasterCase Cases[] = {
    {"YK", "FrmESPE", "Espe_trb", "Especialidad", "ESPECIAL_PRIN", "espe_esp", "nomb_esp", "AB CD EF ZZ",
     "ESPECIAL_PRIN PROFESIO_PRIN",
     [](const QString& c, const QString& n) { coded("ESPECIAL_PRIN", "espe_esp", "nomb_esp", c, n); },
     // A cancelled professional still holds its speciality.
     [](const QString& c) { professionalWith(QStringLiteral("espe_prf = %1, anul = now()").arg(Lite_txt(c))); },
     "PROFESIO_PRIN", Integrity},
    {"YF", "FrmSECT", "Sect_trb", "Sector", "SECTORES_PRIN", "sect_sec", "nomb_sec", "AB CD EF ZZ",
     "SECTORES_PRIN PROFESIO_PRIN",
     [](const QString& c, const QString& n) { coded("SECTORES_PRIN", "sect_sec", "nomb_sec", c, n); },
     [](const QString& c) {
         // The professional holds the sector by its key while the function is given a code, so a
         // subquery finds the key.
         professionalWith(
             QStringLiteral("sect_rgt = (select sect_rgt from [SECTORES_PRIN] where sect_sec = %1)").arg(Lite_txt(c)));
     },
     "PROFESIO_PRIN", Integrity},
    // Practices keep the complexity's code when it goes.
    {"YI", "FrmCMPJ", "Cmpj_trb", "Complejidad", "COMPLEJI_PRIN", "comp_cmp", "nomb_cmp", "AB CD EF ZZ",
     "COMPLEJI_PRIN PRACTICA_PRIN",
     [](const QString& c, const QString& n) { coded("COMPLEJI_PRIN", "comp_cmp", "nomb_cmp", c, n); },
     [](const QString& c) { practiceWith(QStringLiteral("comp_pra = %1").arg(Lite_txt(c))); }, "PRACTICA_PRIN",
     nullptr},
    {"LX", "FrmCCRG", "Ccrg_trb", "Factor de Costo", "COSTCARG_PRIN", "ccrg_ccr", "nomb_ccr", "AB CD EF ZZ",
     "COSTCARG_PRIN CARGOS_COST", [](const QString& c, const QString& n) { fixture::costFactor(c, n); },
     [](const QString& c) {
         // The cost is inserted from a select on the factor, which turns the code into its key in
         // the same statement. A code that is not stored would insert no row and so hold nothing.
         run(QStringLiteral("insert into [CARGOS_COST] (carg_rgt, ccrg_rgt, impo_crs) "
                            "select 1, ccrg_rgt, 10 from [COSTCARG_PRIN] where ccrg_ccr = %1")
                 .arg(Lite_txt(c)));
     },
     "CARGOS_COST", Integrity},
    // The structure lines keep the unit's code when it goes.
    {"LV", "FrmUCRG", "Ucrg_trb", "Unidad de Estructura de Cargos", "UNIDCARG_PRIN", "ucrg_ucr", "nomb_ucr", "A B C Z",
     "UNIDCARG_PRIN CARGOS_ESTR", [](const QString& c, const QString& n) { fixture::chargeUnit(c, n); },
     [](const QString& c) { fixture::feeStructure(1, QStringLiteral("HON"), QStringLiteral("1"), 2, c); },
     "CARGOS_ESTR", nullptr},
    {"GQ", "FrmFMPR", "Fmpr_trb", "Familia de Prácticas", "FAMIPRAC_PRIN", "fmpr_fmp", "nomb_fmp",
     "0001 0002 0003 0009", "FAMIPRAC_PRIN PRACTICA_PRIN",
     [](const QString& c, const QString& n) { fixture::practiceFamily(c, n); },
     [](const QString& c) {
         // The family is also held by key, unlike the complexity and the provider, which a
         // practice names by code.
         practiceWith(
             QStringLiteral("fmpr_rgt = (select fmpr_rgt from [FAMIPRAC_PRIN] where fmpr_fmp = %1)").arg(Lite_txt(c)));
     },
     "PRACTICA_PRIN", Integrity},
    {"VL", "FrmINST", "Inst_trb", "Institución", "INSTITUC_PRIN", "inst_ins", "nomb_ins", "0001 0002 0003 0009",
     "INSTITUC_PRIN PROFESIO_PRIN", [](const QString& c, const QString& n) { fixture::institution(c, n); },
     [](const QString& c) {
         // The same lookup from code to key as for the sector, in the institutions table.
         professionalWith(
             QStringLiteral("inst_rgt = (select inst_rgt from [INSTITUC_PRIN] where inst_ins = %1)").arg(Lite_txt(c)));
     },
     "PROFESIO_PRIN", Integrity},
    // A provider is stored in its main and detail tables; practices name it by its code.
    {"GUA", "FrmPRST", "Prst_trb", "Prestador", "PRESTADO_PRIN", "pres_pre", "nomb_pre", "0001 0002 0003 0009",
     "PRESTADO_PRAC PRESTADO_DETA PRESTADO_PRIN PRACTICA_PRIN",
     [](const QString& c, const QString& n) { fixture::provider(c, n); },
     [](const QString& c) { practiceWith(QStringLiteral("pres_pra = %1").arg(Lite_txt(c))); }, "PRACTICA_PRIN",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (PRÁCTICAS)!!"},
    // A coverage is stored with its detail row; patients hold it by its key.
    {"VIA", "FrmOBRA", "Obra_trb", "Cobertura Médica", "OBRASOCI_PRIN", "obra_obr", "nomb_obr", "0001 0002 0003 0009",
     "OBRASOCI_PLAN OBRASOCI_DETA OBRASOCI_PRIN PACIENTE_PRIN",
     [](const QString& c, const QString& n) { fixture::coverage({.code = c, .name = n}); },
     [](const QString& c) {
         // The patient fixture takes the key as a number, so the code is looked up beforehand and
         // not inside the statement.
         fixture::patient(
             {.number = QStringLiteral("P1"),
              .coverage =
                  Rspt_sql(QStringLiteral("select obra_rgt from [OBRASOCI_PRIN] where obra_obr = %1").arg(Lite_txt(c)))
                      .toInt()});
     },
     "PACIENTE_PRIN",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (PACIENTES)!!"},
    // Study requests hold a service by its key.
    {"GT", "FrmSERV", "Serv_trb", "Servicio", "SERVICIO_PRIN", "serv_srv", "nomb_srv", "AB CD EF ZZ",
     "SERVICIO_REQU SERVICIO_USUA SERVICIO_AUTO SERVICIO_PRIN ESTUDIOS_PRIN",
     [](const QString& c, const QString& n) { fixture::service(c, n); },
     [](const QString& c) {
         // The request needs the service's key, read here from the code the cycle stored.
         fixture::studyRequest(
             QStringLiteral("00000001"),
             Rspt_sql(QStringLiteral("select serv_rgt from [SERVICIO_PRIN] where serv_srv = %1").arg(Lite_txt(c)))
                 .toInt());
     },
     "ESTUDIOS_PRIN", HeldIn},
    // The plans of a coverage name a contract by its code.
    {"LPB", "FrmCONT", "Cont_trb", "Contrato Arancelario", "CONTRATO_PRIN", "cont_con", "nomb_con",
     "0001 0002 0003 0009", "CONTRATO_CARG CONTRATO_DETA CONTRATO_PRIN OBRASOCI_PLAN OBRASOCI_DETA OBRASOCI_PRIN",
     [](const QString& c, const QString& n) { fixture::contract(c, n); },
     [](const QString& c) {
         // A plan belongs to a coverage, so one is stored first and its plan then names the
         // contract. This is why the coverage tables are among those emptied for this row.
         fixture::plan(fixture::coverage({.code = QStringLiteral("OSDE")}), QStringLiteral("210"), c);
     },
     "OBRASOCI_PLAN", HeldIn},
    // A professional is stored with its detail row; appointments hold it by its key. A new one
    // starts with the general practice speciality, which it needs.
    {"VC", "FrmPROF", "Prof_trb", "Profesional", "PROFESIO_PRIN", "prof_prf", "nomb_prf", "0001 0002 0003 0009",
     "TURNOS_PRIN PROFESIO_PLAN PROFESIO_HORA PROFESIO_DETA PROFESIO_PRIN",
     [](const QString& c, const QString& n) { fixture::professionalCard(c, n); },
     [](const QString& c) {
         // The select gives the appointment the professional's key; the date and hour are fixed,
         // as only the link matters here.
         run(QStringLiteral("insert into [TURNOS_PRIN] (prof_rgt, fech_tur, hora_tur) select prof_rgt, "
                            "'2026-03-02', '08:00' from [PROFESIO_PRIN] where prof_prf = %1")
                 .arg(Lite_txt(c)));
     },
     "TURNOS_PRIN",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (TURNOS)!!",
     nullptr, nullptr,
     [] {
         // ESPECIAL_PRIN is not among the tables of this row, so it is emptied here. That leaves
         // CM as the only speciality, whatever earlier tests stored.
         run(QStringLiteral("delete from [ESPECIAL_PRIN]"));
         coded("ESPECIAL_PRIN", "espe_esp", "nomb_esp", QStringLiteral("CM"), QStringLiteral("CLINICA MEDICA"));
     }},
    // Practices have dotted codes and need a complexity; a composed practice names its components by code.
    {"KP", "FrmPRAC", "Prac_trb", "Práctica", "PRACTICA_PRIN", "prac_pra", "nomb_pra", "1.02.03 1.02.04 2.01 9.99",
     "PRACTICA_CARG PRACTICA_PAAB PRACTICA_PARA PRACTICA_ESTR PRACTICA_PRIN ESTUDIOS_PRAC OBRASOCI_PRAC PRESTADO_PRAC",
     [](const QString& c, const QString& n) { fixture::practice({.code = c, .name = n}); },
     [](const QString& c) { fixture::component(QStringLiteral("5.00"), 1, c); }, "PRACTICA_ESTR",
     "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (ESTRUCTURAS DE PRÁCTICAS)!!",
     nullptr, nullptr,
     [] {
         // As with the professional's speciality, the table is not in the row's list and is
         // emptied first. The code AC has to match the one the last function of this row selects
         // in the combo, or a new practice would have no complexity.
         run(QStringLiteral("delete from [COMPLEJI_PRIN]"));
         coded("COMPLEJI_PRIN", "comp_cmp", "nomb_cmp", QStringLiteral("AC"), QStringLiteral("BAJA"));
     },
     nullptr, [](Form* f) { Sele_cbx(f->findChild<QComboBox*>(QStringLiteral("Comp_cbx")), QStringLiteral("AC")); }},
};

// Every test of MasterCycle runs once for each row, so a master added to the table gets the whole
// common cycle without further code.
INSTANTIATE_TEST_SUITE_P(Masters, MasterCycle, ::testing::ValuesIn(Cases), masterCaseName);

// The check is given the folder's own registration, the table above, and two forms with the reason
// they have tests elsewhere. FrmPRAC is in both: it goes through the cycle and has further tests
// of its own.
TEST_F(MasterTable, HoldsEveryMasterOfTheMastersFolder)
{
    holdsEveryMaster(masters::registerForms, Cases,
                     {{"FrmCARG", "charges and supplies: prices, stock and their tabs, in test_frmcarg"},
                      {"FrmPRAC", "practices: their parameters and structure, in test_frmprac"}});
}

// The masters that propose a code: the next one for "Nuevo", the highest for every other action.
class CodeProposal : public MasterCycle {};

// The highest code is found by value and filled with zeros to four digits. With 0012 and 30
// stored, 30 is the higher and "Nuevo" proposes 0031. With nothing stored the highest counts as 0,
// so "Nuevo" gives 0001 and "Abrir" 0000. A cancelled record still counts, so its code is not
// proposed again.
TEST_P(CodeProposal, FollowsTheHighestStoredCodeAsANumber)
{
    struct Case {
        QStringList stored;
        const char* action;
        const char* proposed;
        bool highestCancelled = false;
        const char* told = nullptr;
    } const cases[] = {
        {{}, "Nuevo", "0001"},
        {{}, "Abrir", "0000"},
        {{"0012"}, "Nuevo", "0013"},
        {{"0012"}, "Eliminar", "0012"},
        {{"0012"}, "Ver", "0012", true},
        {{"0012"}, "Nuevo", "0013", true},
        // A code of letters is no higher; one typed short is.
        {{"0012", "A001"}, "Nuevo", "0013"},
        {{"0012", "30"}, "Nuevo", "0031"},
        // In a box of four characters 10000 is told, never cut to 1000 (another record's code).
        {{"9999"}, "Nuevo", "10000", false, "El Próximo Código 10000 Excede los 4 Caracteres Admitidos !!"},
        {{"9999"}, "Abrir", "9999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.join(QLatin1Char(',')).toStdString() + " " + c.action);
        // All the cases run within one test, so the tables of the row are emptied for each; a 9999
        // left behind would change the proposals after it.
        for (const QString& t : QString::fromLatin1(m().tables).split(QLatin1Char(' ')))
            run(QStringLiteral("delete from [%1]").arg(t));
        // The code serves as the name too, as names play no part in the proposal.
        for (const QString& code : c.stored)
            m().store(code, code);
        // The code is fixed in the statement, so a case that sets this flag has to store 0012 as
        // its highest.
        if (c.highestCancelled)
            run(QStringLiteral("update [%1] set anul = now() where %2 = '0012'")
                    .arg(QLatin1String(m().table), QLatin1String(m().codeColumn)));
        // The form is opened after the rows are stored, and again for each case.
        Form* f = openForm();
        ASSERT_TRUE(f);
        // 10000 has five characters. A box that admits fewer gives the message and stays empty; a
        // wider one takes the code and nothing is told, so the same case checks both kinds of
        // master.
        const bool told = c.told && box(f, m().codeBox)->maxLength() < 5;
        if (told)
            scriptedUi().expect(QString::fromUtf8(c.told));
        choose(f, QLatin1String(c.action));
        EXPECT_EQ(box(f, m().codeBox)->text(), told ? QString() : QLatin1String(c.proposed));
        box(f, m().codeBox)->clear(); // nothing to read when the form closes
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

// The rows come out in the order of Cases, not of the menu list, and a menu code without a row is
// passed over. Numeric codes alone do not bring a master in: LPB has them and is not listed.
std::vector<MasterCase> proposing()
{
    std::vector<MasterCase> found;
    for (const MasterCase& c : Cases)
        for (const char* menu : {"VC", "GQ", "VL", "GUA", "VIA"})
            if (qstrcmp(c.menu, menu) == 0)
                found.push_back(c);
    return found;
}

// A separate suite gets its own set of rows. These five masters run only the proposal test here,
// without repeating the common cycle they already go through above.
INSTANTIATE_TEST_SUITE_P(Masters, CodeProposal, ::testing::ValuesIn(proposing()), masterCaseName);

} // namespace
} // namespace velmor::test
