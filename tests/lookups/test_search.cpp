// The search catalogue and its statements, run on the sandbox environment.
#include "framework/listviews.h"
#include "lookups/logic/search.h"
#include "support/casenames.h"
#include "support/dbtest.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace velmor;
using namespace velmor::test;

namespace {

// The first column of every row the statement lists.
QStringList firstColumn(const SearchStatement& s)
{
    QStringList out;
    Recordset rs = Abre_prm(s.sql, s.params);
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions need a function
    // returning void. A statement that does not open prints its SQL, and control still goes on to
    // the loop.
    EXPECT_TRUE(rs.isOpen()) << s.sql.toStdString();
    for (; !rs.eof(); rs.moveNext())
        out << rs.text(0);
    return out;
}

// Fixture for the tests that run statements against the database. The insert helpers make the rows
// and search() goes from a code and a typed phrase to the first column of the result, so a test
// can compare plain lists of codes.
class SearchCatalogue : public DbTest {
protected:
    // The phrase becomes a pattern before the statement is built, and the member session goes in
    // with it. A test therefore sets branch, level or userKey before calling. An unknown code
    // fails the test and gives an empty list.
    QStringList search(const QString& code, const QString& typed, const QString& filter = QString(),
                       bool onlyCancelled = false, bool anywhere = false)
    {
        const SearchEntry* e = searchEntry(code);
        EXPECT_TRUE(e) << code.toStdString();
        // The EXPECT_TRUE above does not leave the function, so this return keeps a null entry
        // from being dereferenced below.
        if (!e)
            return {};
        return firstColumn(searchStatement(*e, filter, searchPattern(typed, anywhere), onlyCancelled, session));
    }
    // Returns the generated obra_rgt, not the code. That key is what patient() needs to tie a
    // patient to the coverage.
    int coverage(const QString& code, const QString& name)
    {
        return Rspt_sql(QStringLiteral("insert into [OBRASOCI_PRIN] (obra_obr, nomb_obr) values (%1, %2) "
                                       "returning obra_rgt")
                            .arg(Lite_txt(code), Lite_txt(name)))
            .toInt();
    }
    // The obra key is stored as given, without looking for its coverage, so a test can make a
    // patient whose coverage does not exist. A cancelled row has the current time in anul and a
    // live one has Null there.
    int patient(const QString& code, const QString& name, int obra, bool cancelled = false)
    {
        // The arg() overload with several texts fills the places in a single pass, so a name that
        // itself contains something like %1 is not taken for a place to fill.
        return Rspt_sql(QStringLiteral("insert into [PACIENTE_PRIN] (paci_pac, nomb_pac, obra_rgt, anul) "
                                       "values (%1, %2, %3, %4) returning paci_rgt")
                            .arg(Lite_txt(code), Lite_txt(name), QString::number(obra),
                                 cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
            .toInt();
    }
    // Returns void because it uses ASSERT_TRUE. The type lands in tcrg_crg, and
    // FiltersOfTheEntries selects charges by that value through the filter of CARG.
    void charge(const QString& code, const QString& name, const QString& type, bool cancelled = false)
    {
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg, anul) "
                                            "values (%1, %2, %3, %4)")
                                 .arg(Lite_txt(code), Lite_txt(name), Lite_txt(type),
                                      cancelled ? QStringLiteral("now()") : QStringLiteral("Null"))));
    }
    // Starts with its defaults for each test, since gtest builds a new fixture every time. Changes
    // made by one test do not reach the next.
    SearchSession session;
};

// Both texts are UTF-8 literals and are turned into QString only inside the test, which keeps
// accented cases such as ÑANDÚ intact.
struct PatternCase {
    const char* typed;
    bool anywhere;
    const char* pattern;
};
// gtest finds this by argument lookup and uses it to describe the parameter in its messages, so
// the case AB*C with the flag set reads "AB*C anywhere" and not a dump of bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.typed << (c.anywhere ? " anywhere" : ""); }

class SearchPatterns : public testing::TestWithParam<PatternCase> {};

TEST_P(SearchPatterns, Build)
{
    EXPECT_EQ(searchPattern(QString::fromUtf8(GetParam().typed), GetParam().anywhere),
              QString::fromUtf8(GetParam().pattern));
}

// A typed star becomes the SQL wildcard, while a typed percent, underscore or backslash gets a
// backslash before it. So 50% gives 50\%%, where the first percent is literal and the last one is
// the wildcard that closes the pattern. Wildcards that would stand side by side collapse into one:
// a lone star or an empty phrase gives a single percent, with or without the flag, and GARC* does
// not end in two.
INSTANTIATE_TEST_SUITE_P(Typed, SearchPatterns,
                         testing::Values(PatternCase{"AB*C", false, "AB%C%"}, PatternCase{"AB*C", true, "%AB%C%"},
                                         PatternCase{"", false, "%"}, PatternCase{"", true, "%"},
                                         PatternCase{"*", false, "%"}, PatternCase{"GARC*", false, "GARC%"},
                                         PatternCase{"50%", false, "50\\%%"}, PatternCase{"A_B", false, "A\\_B%"},
                                         PatternCase{"C:\\", false, "C:\\\\%"}, PatternCase{"O'B", false, "O'B%"},
                                         PatternCase{"ÑANDÚ", true, "%ÑANDÚ%"}),
                         ReadableName());

// Both spellings have to be cleaned, the star as the user typed it and the percent as the built
// pattern holds it, so AB*C and %AB%C% both show as ABC.
TEST(SearchPhrase, TheBoxShowsThePhraseWithoutWildcards)
{
    EXPECT_EQ(shownPhrase("AB*C"), "ABC");
    EXPECT_EQ(shownPhrase("%AB%C%"), "ABC");
}

// Each entry's columns (heading, width in twips, alignment when not left) and its order, as the
// catalogue is described; a width or an order copied wrongly shows here.
TEST(SearchCatalogueLayouts, ColumnsAndOrderOfEveryEntry)
{
    // The columns are flattened into one text, so a failure shows the whole layout of an entry
    // side by side with the expected one.
    struct Expected {
        const char* code;
        const char* columns;
        const char* order;
    };
    // Each column reads heading, space, twips, then a letter if it is not left aligned: "Importe
    // 1130 R" is the heading Importe, 1130 twips wide, aligned right. Spaces count. DIAG starts
    // with " 0" because its first column has an empty heading and no width, and the two spaces
    // before Código in CPOS belong to the heading.
    const Expected entries[] = {
        {"ALMA", "Código 705, Descripción 3550, Observaciones 3680", "nomb_alm"},
        {"ARTI", "Código 1560, Descripción 4450, Alternativo 1930", "nomb_art"},
        {"ASMO", "Código 705, Nombre 3090, Tipo 1340, Afectación 2495", "nomb_asm"},
        {"ATEN", "Nº Atenc. 1035, Fecha 1180, C.U.I.C. 1105, Paciente 2725, Profesional 2425", "fech_ate desc"},
        {"ATRI", "Código 705, Descripción 6835", "nomb_atr"},
        {"CARG", "Código 930, Descripción 5305, Observaciones 2060", "carg_crg"},
        {"CIRU", "Nº Cirug. 990, Fecha 1180, C.U.I.C. 1105, Paciente 2725, Observaciones 2285", "fech_cir desc"},
        {"COMP", "Número 840, Fecha 1180, Entidad Relacionada 2990, Importe 1130 R, Observaciones 2330",
         "fech_com desc, nume_com desc"},
        {"CONT", "Código 930, Descripción 4945, Observaciones 2060", "cont_con"},
        {"CPOS", "  Código 880, Localidad 4185, P. 220, Provincia 2610", "loca_cdp"},
        {"CUEN", "Código 1110, Nombre 3765, Tipo 1205, Niv. 440 C, Cta. Madre 1235", "cuen_cta"},
        {"DIAG", " 0, Código 840, Descripción 3280, Observaciones 3770", "diag_dia"},
        {"ENTI", "Código 705, Razón Social* 3905, Observaciones 3320", "nomb_ent"},
        {"ESTA", "Código 705, Descripción 4135, Tipo 440, Orden 550 R", "nomb_ehc"},
        {"ESTU", "Nº Estud. 1035, Fecha 1180, C.U.I.C. 1105, Paciente 2725, Profesional 2425", "fech_est desc"},
        {"FARM", "Código 705, Razón Social 3345, Teléfono 1825, Contacto 2185", "nomb_far"},
        {"FOND", "Nº Movim. 990, Fecha 1180, Usuario 995, Imputación 2270, Importe 905 R, Observaciones 2150",
         "fech_fnd desc"},
        {"FPAG", "Código 840, Descripción 3280, Observaciones 3770", "fpag_fpg"},
        {"IMPC", "Código 840, Descripción 3280, Observaciones 3770", "apli_apl"},
        {"INTA", "Nº Alta 905, Fecha 1180, C.U.I.C. 1105, Paciente 2725, Tp 220, Observaciones 2060", "fech_ina desc"},
        {"LIQU", "Nº Liquid. 1145, Fecha 1180, Desde 1000, Hasta 1045, Importe 905 R", "fech_liq desc"},
        {"MANU", "Nº Inter. 1035, Fecha 1180, C.U.I.C. 1105, Paciente 2725, Observaciones 2465", "fech_man desc"},
        {"MEDI", "Código 750, Descripción 4045, Venta 550 C, Psc. 440 C, Est. 440 C, Laboratorio 1930", "nomb_med"},
        {"OBRA", "Código 705, Razón Social 3345, Teléfono 1825, Contacto 2140", "nomb_obr"},
        {"OPCI", "Código 705, Descripción 4135, Tipo 440, Orden 550 R", "nomb_eho"},
        {"PACI", "C.U.I.C. 1105, Apellido y Nombres 3420, Nº Afiliado 1705, Nº de Doc. 1100 R, Cobertura Médica 1760",
         "nomb_pac"},
        {"PLAZ", "Código 705, Descripción 2740, Tipo 1835, Observaciones 2735", "plaz_pla"},
        {"PPAC", "Código 705, Descripción 4135, Tipo 440, Orden 550 R", "nomb_ppc"},
        {"PRAC", "Código 930, Descripción 5305, Observaciones 2060", "prac_pra"},
        {"PROF", "Código 705, Nombre 2955, Celular 1760, Especialidad 2580", "nomb_prf"},
        {"PROR", "Nº Pror. 970, Fecha 1180, C.U.I.C. 1105, Paciente 2725, Observaciones 2465", "fech_prg desc"},
        {"PROT", "Nº Estud. 1035, Fecha 1180, C.U.I.C. 1105, Paciente 2725", "fech_prt desc"},
        {"PRSN", "Código 705, Presentación 4155, Precio 975 R, Vigencia 1105", "nomb_mes"},
        {"PRST", "Código 705, Razón Social 3345, Teléfono 1825, Contacto 2140", "nomb_pre"},
        {"RECE", "Nº Medic. 1035, Fecha 1180, C.U.I.C. 1105, Paciente 2725, Profesional 2425", "fech_rec desc"},
        {"RESE",
         "Número 840, Fecha 1180, CUIC 935, Apellido y Nombre 2860, Tipo de Plaza 2240, Plaza 1720, Fecha de Ingreso 1850, Fecha de Egreso 1785",
         "tran_tra"},
        {"TART", "Código 705, Descripción 3550, A. 220, Observaciones 3410", "nomb_tar"},
        {"TCOM", "Código 705, Descripción* 3660, Observaciones 3680", "nomb_tcm"},
        {"TENT", "Código 705, Descripción* 3660, Observaciones 3680", "nomb_ten"},
        {"TICK", "Nº Ticket 1035, Fecha 1180, Paciente 2230, Profesional 2650, FP 220 C, Importe 995 R",
         "fech_tck desc"},
        {"TRAN",
         "Número 840, Fecha 1180, CUIC 935, Apellido y Nombre 2860, Plaza 1720, Fecha de Ingreso 1850, Fecha de Egreso 1785",
         "tran_tra"},
        {"USUA", "Código 1110, Nombre* 3560, Niv. 440 R, Correo Electrónico 2970", "nomb_usu"},
        // Small masters searched under the plain caption, in the columns of a search without a code.
        {"CCRG", "Código 1020, Descripción 3955, Observaciones 3320", "ccrg_ccr"},
        {"CMPJ", "Código 1020, Descripción 3955, Observaciones 3320", "comp_cmp"},
        {"ESPE", "Código 1020, Descripción 3955, Observaciones 3320", "espe_esp"},
        {"FMPR", "Código 1020, Descripción 3955, Observaciones 3320", "fmpr_fmp"},
        {"INST", "Código 1020, Descripción 3955, Observaciones 3320", "inst_ins"},
        {"PERF", "Código 1020, Descripción 3955, Observaciones 3320", "nomb_per"},
        {"SECT", "Código 1020, Descripción 3955, Observaciones 3320", "nomb_sec"},
        {"SERV", "Código 1020, Descripción 3955, Observaciones 3320", "serv_srv"},
        {"TPLA", "Código 1020, Descripción 3955, Observaciones 3320", "tpla_tpl"},
        {"UCRG", "Código 1020, Descripción 3955, Observaciones 3320", "nomb_ucr"},
    };
    for (const Expected& x : entries) {
        const SearchEntry* e = searchEntry(QLatin1String(x.code));
        // A missing entry ends the test here, since its layout is read next. The comparisons below
        // use EXPECT_EQ, so several wrong layouts show up in one run, each with its code.
        ASSERT_TRUE(e) << x.code;
        QStringList columns;
        // Rebuilds the text in the format of the table above; the letter L is left out, so a
        // column without a letter in the table must be left aligned.
        for (const SearchColumn& c : e->layout)
            columns << c.heading + QLatin1Char(' ') + QString::number(c.twips)
                           + (c.align == 'L' ? QString() : QStringLiteral(" ") + QLatin1Char(c.align));
        EXPECT_EQ(columns.join(QStringLiteral(", ")), QString::fromUtf8(x.columns)) << x.code;
        // Takes off one-letter table aliases, so p.nomb_pac compares as nomb_pac. The word
        // boundary keeps longer prefixes as they are, and remove() takes out each match, which
        // matters for orders with two keys such as the one of COMP.
        static const QRegularExpression alias(QStringLiteral("\\b[a-z]\\."));
        EXPECT_EQ(QString(e->order).remove(alias), QString::fromUtf8(x.order)) << x.code;
    }
    EXPECT_EQ(searchTitle(*searchEntry("ESPE"), QString()), "INFORMACIÓN") << "the window keeps its caption";
}

// Every entry reads tables and columns that exist, with and without a filter, and its layout
// has the widths of its columns.
TEST_F(SearchCatalogue, EveryEntryRunsOnTheEnvironment)
{
    // Pins the size of the catalogue: adding or dropping an entry means changing this number as
    // well, and an entry lost by accident is noticed.
    EXPECT_EQ(searchCatalogue().size(), 41 + 42);
    // Given values because some results depend on the session: the documents of COMP follow the
    // branch, and the users of USUA follow the level and the user key.
    session.branch = "1";
    session.level = "9";
    session.userKey = "1";
    for (const SearchEntry& e : searchCatalogue()) {
        // Adds the entry's code to any failure in this round of the loop, including those whose
        // own message does not name it.
        SCOPED_TRACE(e.code.toStdString());
        EXPECT_EQ(e.code.size(), 4);
        // Four statements per entry, two filters times both states of the cancelled flag. A
        // misspelled table or column makes the open fail even when there are no rows, so the test
        // needs no data.
        for (const QString& filter : {QString(), QStringLiteral("AAA0001  0001")})
            for (bool cancelled : {false, true}) {
                const SearchStatement s = searchStatement(e, filter, searchPattern("X*", true), cancelled, session);
                EXPECT_TRUE(Abre_prm(s.sql, s.params).isOpen()) << s.sql.toStdString();
                // The row cap has to be the last thing in the text, after the order, so that it
                // cuts the sorted list and not an arbitrary part of it.
                EXPECT_TRUE(s.sql.endsWith(" limit 1000"));
            }
        // A round trip: layoutSpec writes the layout as the text of a list header and Pars_col
        // reads it back. Heading, width and alignment must survive it unchanged.
        const QList<ColumnSpec> columns = Pars_col(layoutSpec(e.layout));
        // Must be fatal, because the loop uses the same index for both lists.
        ASSERT_EQ(columns.size(), e.layout.size());
        for (int i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].heading, e.layout[i].heading);
            EXPECT_EQ(columns[i].twips, e.layout[i].twips) << e.layout[i].heading.toStdString();
            // R and C are the two letters with a meaning of their own here; whatever else the
            // layout holds is expected to come out as left.
            const Qt::Alignment align = e.layout[i].align == 'R'   ? Qt::AlignRight
                                        : e.layout[i].align == 'C' ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
            EXPECT_EQ(columns[i].alignment, align);
        }
    }
    EXPECT_EQ(searchEntry("paci"), nullptr) << "codes compare exactly";
}

// The phrase travels as a bound value: what the user types never becomes SQL, and typed "%",
// "_" and apostrophes are themselves.
TEST_F(SearchCatalogue, ThePhraseIsBoundAndItsWildcardsAreLiteral)
{
    // The patients hang from a real coverage, because PACI leaves out those without one and the
    // searches below would come back empty.
    const int obra = coverage("OS1", "OSDE");
    patient("001", "50% DESCUENTO", obra);
    patient("002", "500 PESOS", obra);
    patient("003", "A_B", obra);
    patient("004", "AXB", obra);
    patient("005", "O'BRIEN", obra);
    patient("006", "X'); DROP TABLE PACIENTE_PRIN; --", obra);

    // The pattern is 50\%%, so a percent sign must follow the 50 and "500 PESOS" stays out.
    // Without the typed percent the pattern is 50% and both names match.
    EXPECT_EQ(search("PACI", "50%"), QStringList({"001"}));
    EXPECT_EQ(search("PACI", "50"), QStringList({"001", "002"}));
    // The typed underscore is escaped and matches just itself, so AXB is left out. With the star
    // of the next line the pattern is A%B% and both names are found.
    EXPECT_EQ(search("PACI", "A_B"), QStringList({"003"}));
    EXPECT_EQ(search("PACI", "A*B"), QStringList({"003", "004"}));
    EXPECT_EQ(search("PACI", "O'B"), QStringList({"005"}));
    EXPECT_EQ(search("PACI", "X')"), QStringList({"006"}));
    // Without the flag the pattern is BRI%, which O'BRIEN does not begin with. With it the pattern
    // is %BRI% and the patient is found.
    EXPECT_EQ(search("PACI", "BRI", {}, false, false), QStringList());
    EXPECT_EQ(search("PACI", "BRI", {}, false, true), QStringList({"005"}));
    // Looks at the text itself: the phrase may be in the parameters but not in the SQL, whatever
    // the rows of the searches above show.
    const SearchStatement s = searchStatement(*searchEntry("PACI"), {}, searchPattern("O'B", false), false, session);
    EXPECT_FALSE(s.sql.contains("O'B"));
    // All six patients are still there, so the DROP TABLE inside the last name was stored and
    // searched as plain text.
    EXPECT_EQ(Rspt_sql("select count(*) from [PACIENTE_PRIN]"), "6");
}

TEST_F(SearchCatalogue, PatientsNeedAnExistingCoverageAndAreFoundByAnyPhraseColumn)
{
    const int obra = coverage("OS1", "GALENO");
    patient("100", "PEREZ JUAN", obra);
    // No coverage has the key 999999, so this live patient is missing from every list below, even
    // from the empty phrase.
    patient("101", "GOMEZ ANA", 999999);
    patient("102", "PEREZ LUIS", obra, true);
    EXPECT_EQ(search("PACI", ""), QStringList({"100"}));
    EXPECT_EQ(search("PACI", "GAL"), QStringList({"100"})) << "the coverage's name is a phrase column";
    // The numbers 100, 101 and 102 all begin with 10, but 101 has no coverage and 102 is
    // cancelled, which leaves one.
    EXPECT_EQ(search("PACI", "10"), QStringList({"100"}));
    EXPECT_EQ(search("PACI", "PEREZ", {}, true), QStringList({"102"})) << "only cancelled patients";
}

// A patient whose number, affiliate number, name and coverage all begin with the phrase is
// listed once; one without a name is still found by its number; all of them in name order.
TEST_F(SearchCatalogue, APatientMatchingSeveralPhraseColumnsIsListedOnce)
{
    const int abc = coverage("OS1", "ABC SALUD");
    const int other = coverage("OS2", "OTRA");
    const int both = patient("AB1", "ABEL JUAN", abc);
    // patient() has no parameter for the affiliate number, so it is set afterwards through the
    // returned key.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set afil_pac = 'AB77' where paci_rgt = %1").arg(both));
    patient("AB2", "ZOE ANA", other);
    patient("300", "MARIA ABRIL", abc);
    patient("301", "PEDRO", other);
    const int nameless = patient("AB3", "", other);
    // Makes sure the name is really Null, not an empty text: a Null compared with like is not
    // true, and the row must still be found through its number.
    Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set nomb_pac = Null where paci_rgt = %1").arg(nameless));
    patient("AB4", "ABEL LUIS", abc, true);
    // AB1 matches by number, affiliate number, name and coverage and still comes once. Patient 300
    // matches by the coverage ABC SALUD alone, since the AB of MARIA ABRIL is not at the start.
    // The order is ABEL, MARIA, ZOE and then the Null name, which PostgreSQL sorts last in an
    // ascending order.
    EXPECT_EQ(search("PACI", "AB"), QStringList({"AB1", "300", "AB2", "AB3"}));
    EXPECT_EQ(search("PACI", "AB77"), QStringList({"AB1"}));
    EXPECT_EQ(search("PACI", "AB", {}, true), QStringList({"AB4"}));
    // The star alone matches everything, so 301 joins in between MARIA and ZOE, and the nameless
    // patient stays at the end.
    EXPECT_EQ(search("PACI", "*"), QStringList({"AB1", "300", "301", "AB2", "AB3"}));
}

TEST_F(SearchCatalogue, FiltersOfTheEntries)
{
    charge("P01", "CONSULTA", "P");
    charge("M01", "AMOXICILINA", "M");
    charge("P02", "VIEJA", "P", true);
    // Without a filter both types are listed, by code, which puts M01 first although it was
    // inserted second. P02 is cancelled and appears only when the flag is set.
    EXPECT_EQ(search("CARG", ""), QStringList({"M01", "P01"}));
    EXPECT_EQ(search("CARG", "", "P"), QStringList({"P01"}));
    EXPECT_EQ(search("CARG", "", "P", true), QStringList({"P02"}));
    EXPECT_EQ(search("PRAC", ""), QStringList());

    // Entities need their type; without one nothing is listed.
    Grab_sql("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('PRO', '0001', 'ACME'), "
             "('CLI', '0002', 'ACME CLIENTE')");
    // Gives a detail row to each entity that lacks one. The not exists keeps the insert from
    // making a second row for an entity that already has it.
    Grab_sql("insert into [ENTIDADE_DETA] (enti_rgt) select enti_rgt from [ENTIDADE_PRIN] e where not exists "
             "(select 1 from [ENTIDADE_DETA] d where d.enti_rgt = e.enti_rgt)");
    // Both names begin with ACME, so the type in the filter is the only thing that tells them
    // apart.
    EXPECT_EQ(search("ENTI", "ACME", "PRO"), QStringList({"0001"}));
    EXPECT_EQ(search("ENTI", "ACME", ""), QStringList());

    // Articles: without a type only those whose type belongs to the consumption area.
    Grab_sql("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values ('INS', 'INSUMOS', 'CON'), "
             "('VEN', 'VENTA', 'VEN')");
    // The join takes the generated key of each type together with its code, so an article carries
    // both and they agree. GASA gets the type of the area CON and GASA FINA the one of VEN.
    Grab_sql("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_art, tart_rgt) select v.a, v.n, t.tart_tar, "
             "t.tart_rgt from (values ('A1', 'GASA', 'INS'), ('A2', 'GASA FINA', 'VEN')) v (a, n, t) "
             "join [TIPOARTI_PRIN] t on t.tart_tar = v.t");
    EXPECT_EQ(search("ARTI", "GASA"), QStringList({"A1"}));
    EXPECT_EQ(search("ARTI", "GASA", "VEN"), QStringList({"A2"}));

    // Diagnoses give their record key.
    const QString key =
        Rspt_sql("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('J00', 'RESFRIO') returning diag_rgt");
    // The first column is the generated key, not J00. The window hides that column, and a combo
    // box uses its value to find the item.
    EXPECT_EQ(search("DIAG", "RES"), QStringList({key}));

    // Liquidations of the kind, whatever phrase.
    Grab_sql("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq) values ('00000001', 'OBR', '2024-01-01'), "
             "('00000002', 'OBR', '2024-02-01'), ('00000003', 'PRF', '2024-03-01')");
    // ZZZ matches none of the rows and they are listed all the same. February comes before January
    // because the order is by date, newest first, and the PRF row is left out by the filter.
    EXPECT_EQ(search("LIQU", "ZZZ", "OBR"), QStringList({"00000002", "00000001"}));

    // Data types of one area without its title row, or of every area with "*".
    Grab_sql("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('ART', 'T1', 'UNO'), "
             "('CLI', 'T2', 'DOS'), ('ART', '*', 'ARTÍCULOS')");
    EXPECT_EQ(search("TDAT", "", "ART"), QStringList({"T1"}));
    // Has to run before the TAM rows below are inserted, since a search over every area would list
    // those too. The rows come by name: ARTÍCULOS, DOS, UNO.
    EXPECT_EQ(search("TDAT", "", "*"), QStringList({"*", "T2", "T1"}));

    // Model entries by their name alone, shown with their kind and their assignment: one that
    // lacks either is not listed.
    Grab_sql("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) values ('TAM', 'I', 'IMPORTES'), "
             "('TAM', 'P', 'PORCENTAJES')");
    Grab_sql("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL')");
    // The flag a decides whether the row gets an assignment and x whether it is cancelled. The
    // inner select has no condition, so it works only while AFECTACI_PRIN holds a single row; a
    // second one would make PostgreSQL reject the insert.
    Grab_sql("insert into [ASIEMODE_PRIN] (asmo_asm, nomb_asm, tipo_asm, afec_rgt, anul) select v.c, v.n, v.t, "
             "case when v.a then (select afec_rgt from [AFECTACI_PRIN]) end, case when v.x then now() end from "
             "(values ('0001', 'SUELDOS', 'P', true, false), ('0002', 'SUELDOS VIEJOS', 'I', true, true), "
             "('0003', 'SUELDOS SIN AFECTACION', 'I', false, false), ('0004', 'SUELDOS SIN TIPO', 'X', true, false), "
             "('0005', 'ALQUILER', 'I', true, false)) v (c, n, t, a, x)");
    // Four names begin with SUEL and one is left: 0002 is cancelled, 0003 has no assignment and
    // the type X of 0004 has no row in the area TAM.
    EXPECT_EQ(search("ASMO", "SUEL"), QStringList({"0001"}));
    EXPECT_EQ(search("ASMO", "000"), QStringList()) << "the code is no phrase column";
    EXPECT_EQ(search("ASMO", "", {}, true), QStringList({"0002"}));
    // Built by hand instead of through search(), which gives back the first column alone, while
    // the kind and the assignment are in the third and fourth.
    const SearchStatement models = searchStatement(*searchEntry("ASMO"), {}, searchPattern("", false), false, session);
    QStringList rows;
    // A statement that does not open leaves rows empty, and the comparison below then fails.
    for (Recordset rs = Abre_prm(models.sql, models.params); rs.isOpen() && !rs.eof(); rs.moveNext())
        rows << QStringList{rs.text(0), rs.text(1), rs.text(2), rs.text(3)}.join(u'|');
    EXPECT_EQ(rows, QStringList({"0005|ALQUILER|IMPORTES|GENERAL", "0001|SUELDOS|PORCENTAJES|GENERAL"}));
}

TEST_F(SearchCatalogue, DocumentsOfTheBranchByTheirKey)
{
    Grab_sql("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('CLI', '0007', 'JUAN'), "
             "('CLI', '0008', 'ANA')");
    Grab_sql(
        "insert into [COMPROBA_PRIN] (sucu_com, tcom_com, punt_com, nume_com, fech_com, enti_rgt, anul, comp_com) "
        "select '1', 'FAC', '0001', '00000001', '2024-01-01'::timestamp, enti_rgt, Null, 'A' from [ENTIDADE_PRIN] where enti_ent = "
        "'0007' union all select '1', 'FAC', '0002', '00000002', '2024-01-02'::timestamp, enti_rgt, now(), 'B' from "
        "[ENTIDADE_PRIN] where enti_ent = '0008' union all select '2', 'FAC', '0001', '00000003', '2024-01-03'::timestamp, "
        "enti_rgt, Null, 'C' from [ENTIDADE_PRIN] where enti_ent = '0007'");
    // The third document belongs to branch 2 and so is missing from each result below, although
    // its type and point of 0001 would match.
    session.branch = "1";
    // The filter is read by position: three characters of type, four of punt_com, four of the
    // entity's code, with blanks for a part that is left open. "FAC0001" asks for the type and the
    // point; "FAC", four blanks and "0008" asks for the type and the entity.
    EXPECT_EQ(search("COMP", "", "FAC    "), QStringList({"00000002", "00000001"})) << "cancelled ones included";
    EXPECT_EQ(search("COMP", "", "FAC0001"), QStringList({"00000001"}));
    EXPECT_EQ(search("COMP", "", "FAC    0008"), QStringList({"00000002"}));
    EXPECT_EQ(search("COMP", "", "   0001"), QStringList()) << "no type lists nothing";
}

TEST_F(SearchCatalogue, TitlesThatDependOnTheFilter)
{
    // RESE and TRAN each serve several windows, and the filter chooses the title. PACI has one
    // title and keeps it whatever the filter says.
    EXPECT_EQ(searchTitle(*searchEntry("RESE"), "RES"), "RESERVAS DE PLAZAS");
    EXPECT_EQ(searchTitle(*searchEntry("RESE"), "DES"), "DESHABILITACIONES DE PLAZAS");
    EXPECT_EQ(searchTitle(*searchEntry("TRAN"), "ING"), "INGRESOS");
    EXPECT_EQ(searchTitle(*searchEntry("TRAN"), "TRA"), "TRASLADOS");
    EXPECT_EQ(searchTitle(*searchEntry("TRAN"), "EGR"), "EGRESOS");
    EXPECT_EQ(searchTitle(*searchEntry("PACI"), "x"), "PACIENTES");
}

// Access levels are numbers: a level-10 user sees level 9, a level-9 user does not see level 10.
TEST_F(SearchCatalogue, UsersBelowTheSearchersLevelAndHimself)
{
    // Leaves only the users made below, so whole lists can be compared. The detail rows go first
    // because they refer to the users by usua_rgt.
    Grab_sql("delete from [USUARIOS_DETA]");
    Grab_sql("delete from [USUARIOS_PRIN]");
    const int me = fixture::user({.code = "YO", .name = "YO MISMO", .level = "10"});
    fixture::user({.code = "NUEVE", .name = "N", .level = "9"});
    fixture::user({.code = "DIEZ", .name = "D", .level = "10"});
    fixture::user({.code = "ONCE", .name = "O", .level = "11"});
    fixture::group("CAJA", "CAJA", "2");
    Grab_sql("insert into [USUARIOS_DETA] (usua_rgt) select usua_rgt from [USUARIOS_PRIN] u where not exists "
             "(select 1 from [USUARIOS_DETA] d where d.usua_rgt = u.usua_rgt)");
    session.level = "10";
    session.userKey = QString::number(me);
    // NUEVE is below level 10 and is listed; compared as text, "9" would come after "10" and he
    // would be lost. DIEZ has the same level and ONCE a higher one, so both stay out, while YO
    // sees himself in spite of his own level.
    EXPECT_EQ(search("USUA", ""), QStringList({"CAJA", "NUEVE", "YO"}));
    // The filter U leaves the group CAJA out and keeps the users.
    EXPECT_EQ(search("USUA", "", "U"), QStringList({"NUEVE", "YO"}));
    session.level = "9";
    EXPECT_EQ(search("USUA", ""), QStringList({"CAJA", "YO"}));
    // With an empty level nobody counts as lower, the group included, and only the user's own row
    // remains.
    session.level = "";
    EXPECT_EQ(search("USUA", ""), QStringList({"YO"}));
}

// "Sólo Anulados" turns round the searched table's own rows only.
TEST_F(SearchCatalogue, OnlyCancelledConcernsTheSearchedTable)
{
    Grab_sql("insert into [ESTADIST_PRIN] (esta_ehc, nomb_ehc, anul) values ('P1', 'PESO', Null), "
             "('P2', 'TALLA', now())");
    Grab_sql("insert into [ESTADIST_OPCI] (esta_eho, opci_eho, nomb_eho) values ('P1', 'A', 'ALTO'), "
             "('P2', 'B', 'BAJO')");
    // Neither option is cancelled itself; what changes is the parameter it belongs to. The option
    // of P2 is therefore hidden from the normal list and appears with the flag.
    EXPECT_EQ(search("OPCI", "", "P1"), QStringList({"A"}));
    EXPECT_EQ(search("OPCI", "", "P2"), QStringList());
    EXPECT_EQ(search("OPCI", "", "P2", true), QStringList({"B"})) << "options of a cancelled parameter";

    const int obra = coverage("OS1", "OSDE");
    const int cancelledObra = coverage("OS2", "VIEJA");
    Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set anul = now() where obra_rgt = %1").arg(cancelledObra));
    // Three patients to separate the two conditions: 201 cancelled with a live coverage, 202
    // cancelled with a cancelled coverage, 203 live with a live coverage.
    patient("201", "ALTA VIVA", obra, true);
    patient("202", "ALTA OTRA", cancelledObra, true);
    patient("203", "ALTA VIVO", obra);
    const QString templ = "select p.paci_pac, p.nomb_pac from [PACIENTE_PRIN] p inner join [OBRASOCI_PRIN] o on "
                          "o.obra_rgt = p.obra_rgt where p.nomb_pac like #TECL# and p.anul is Null and o.anul is Null "
                          "order by p.paci_pac";
    EXPECT_EQ(firstColumn(templateStatement(templ, searchPattern("ALTA", false), false)), QStringList({"203"}));
    // Only the condition on p, the searched table, is turned round, and the one on o stays. 202
    // would appear here if both were turned.
    EXPECT_EQ(firstColumn(templateStatement(templ, searchPattern("ALTA", false), true)), QStringList({"201"}))
        << "cancelled patients of live coverages";
    const QString single = "select paci_pac from [PACIENTE_PRIN] where nomb_pac like #tecl# and anul is Null";
    // The marker is in small letters here and in capitals above, and the condition has no alias;
    // both forms have to be recognised.
    EXPECT_EQ(firstColumn(templateStatement(single, searchPattern("ALTA V", false), true)), QStringList({"201"}));
    // The pattern may also be written inside a quoted text of the template.
    const QString inside = "select paci_pac from [PACIENTE_PRIN] where nomb_pac like '%#tecl#' and 'x''y' = 'x''y' "
                           "order by 1";
    // The marker's pattern VIV% lands behind the percent already in the quotes, giving %VIV%. The
    // doubled apostrophe in x''y must not be taken for the end of a text. There is no condition on
    // anul, so the cancelled 201 is listed too.
    EXPECT_EQ(firstColumn(templateStatement(inside, searchPattern("VIV", false), false)), QStringList({"201", "203"}));
    // A template without the condition lists the same rows either way.
    const QString open = "select paci_pac from [PACIENTE_PRIN] where nomb_pac like #tecl# order by 1";
    EXPECT_EQ(firstColumn(templateStatement(open, searchPattern("ALTA", false), true)),
              QStringList({"201", "202", "203"}));
}

} // namespace
