/*
 * Runs the reference build tool as a child process over a small made-up source tree, checking its
 * exit code, error text and databases, and then examines the catalogs of the real build. The
 * RefBuild tests start from the sound tree SetUp writes, change an input where they need a fault,
 * and call build(). The BuiltReference tests open finished catalogs through builtCatalog and
 * compare them with dispatch.def, expected sheet layouts and table lists. The last test covers the
 * search order of referenceDatabase and swaps the shared par().Ubic_par while it runs.
 */
#include "core/params.h"
#include "platform/db/sqliteconnection.h"
#include "platform/office/office.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace velmor;
using testing::HasSubstr;

namespace {

// Creates the missing parent folders and replaces a file that is already there, which lets SetUp
// run twice over one tree. The ASSERT leaves only this helper: after a failed open the test is
// marked failed, but its caller carries on.
void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// What one run leaves to check: the exit code, and standard error decoded as UTF-8 because the
// expected messages hold accents and «». Standard output is not kept.
struct ToolRun {
    int code = -1;
    QString errors;
};

// A small source tree for the tool: two menu codes, their names, one template, one catalog.
class RefBuild : public testing::Test {
protected:
    // Sources, templates, data and output all live under this folder, which is new for each test
    // and removed with the fixture.
    QTemporaryDir dir;
    QString data() const { return dir.filePath(QStringLiteral("data")); }
    QString out() const { return dir.filePath(QStringLiteral("out")); }

    // Also called by hand from FaultsNameTableAndRow to put the sound tree back, so it must keep
    // working over files that already exist.
    void SetUp() override
    {
        // The codes need folders for all their shorter prefixes: AA needs A, and RXAB needs R, RX
        // and RXA, which are just the rows of folders.tsv. ZZ opens nothing, so it needs neither a
        // folder nor a name.
        writeFile(dir.filePath("dispatch.def"), "# test table\nAA   FrmTURN new -\nRXAB FrmCOND new -\nZZ - none -\n");
        writeFile(data() + "/Zern0/menu/items.tsv", "FrmTURN\tTURNOS\nFrmCOND\tCONDICIONES DE PAGO\n");
        writeFile(data() + "/Zern0/menu/folders.tsv", "A\tTURNOS\nR\tCOMERCIAL\nRX\tTABLAS\nRXA\tENTIDADES\n");
        writeFile(dir.filePath("templates/FrmTEST.txt"),
                  "name \"PRUEBA\"\nsheet \"Uno\"\nheadings A2 \"a\" \"b\"\ntitles 1 2\n");
        // The header names the columns, and ":int" marks one that is stored as an integer. REP
        // carries ctim_rgt 1, which CATEIMPO_PRIN holds; ESC leaves both integers empty, which
        // must give Null and must not count as a broken reference.
        writeFile(data() + "/ZERN/TIPOARTI_PRIN.tsv",
                  "tart_tar\tnomb_tar\texis_tar:int\tctim_rgt:int\nREP\tREPUESTOS\t1\t1\nESC\tESCRITOS\t\t\n");
        // The rows stand out of order on purpose, 2 B before 1 A. The tree is still sound, so the
        // sequence rule goes by the value of ctim_rgt and not by the position in the file.
        writeFile(data() + "/ZERN/CATEIMPO_PRIN.tsv",
                  "ctim_rgt:int\tctim_cti\tnomb_cti\n2\tB\tSEGUNDA\n1\tA\tPRIMERA\n");
        writeFile(data() + "/ZERN/TIPOCOMP_PRIN.tsv",
                  "tcom_rgt:int\ttcom_tcm\tnomb_tcm\n1\tFAC\tFACTURA\n2\tLIQ\tLIQUIDACIÓN\n");
        // The char (3) of TART_TAR is the limit behind the fault case where REPU, four characters
        // long, is refused.
        writeFile(dir.filePath("tables.def"),
                  "table TIPOARTI_PRIN | Tabl_sqv | ART\ncolumn TART_RGT | int identity (1,1) | not null\n"
                  "column TART_TAR | char (3) | not null\ncolumn NOMB_TAR | varchar (64) | null\n");
        // Most fault cases break one of these rules, so changing a rule means changing its case
        // too. TIPOENTI_PRIN has a rule but no file here, and the build still succeeds: a rule
        // applies only once its table is delivered.
        writeFile(data() + "/checks.txt", "Zern0 PRESTACI_PRIN menu\nZern0 PLANTILL_PRIN templates\n"
                                          "ZERN TIPOARTI_PRIN has tart_tar REP ESC\n"
                                          "ZERN CATEIMPO_PRIN sequence ctim_rgt ctim_cti\n"
                                          "ZERN TIPOCOMP_PRIN unique tcom_tcm\n"
                                          "ZERN TIPOCOMP_PRIN excludes tcom_tcm VAL ESC CLI\n"
                                          "ZERN TIPOCOMP_PRIN has tcom_tcm LIQ\n"
                                          "ZERN TIPOENTI_PRIN has tent_ten CLI\n"
                                          "ZERN TIPOARTI_PRIN refers ctim_rgt CATEIMPO_PRIN ctim_rgt\n");
    }

    // The src folder passed as --sources exists only in the test that writes it, so the tool has
    // to accept a missing one. A timeout marks the test failed but still returns a result.
    ToolRun build()
    {
        QProcess p;
        p.start(QStringLiteral(VELMOR_REFBUILD),
                {"--data", data(), "--templates", dir.filePath("templates"), "--tables", dir.filePath("tables.def"),
                 "--dispatch", dir.filePath("dispatch.def"), "--sources", dir.filePath("src"), "--out", out()});
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }
};

TEST_F(RefBuild, SoundDataBuildsTypedTablesAndTheMenu)
{
    const ToolRun r = build();
    ASSERT_EQ(r.code, 0) << r.errors.toStdString();

    QString error;
    auto db = db::SqliteConnection::open(out() + "/ZERN.db", false, true, &error);
    ASSERT_TRUE(db) << error.toStdString();
    // Ordering by rowid follows the order of insertion, so REP then ESC also shows that rows are
    // stored in the order of the file.
    auto st = db->prepare("select tart_tar, exis_tar from TIPOARTI_PRIN order by rowid", &error);
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.value(0).toString(), "REP");
    // Without the ":int" in the header taking effect, the value would not come back as a 64-bit
    // integer.
    EXPECT_EQ(st.value(1).typeId(), QMetaType::LongLong);
    ASSERT_TRUE(st.step());
    EXPECT_TRUE(st.value(1).isNull()) << "an empty field is Null";
    EXPECT_FALSE(db->exec("insert into TIPOARTI_PRIN (tart_tar) values ('X')", &error)) << "opened read-only";

    auto menu = db::SqliteConnection::open(out() + "/Zern0.db", false, true, &error);
    ASSERT_TRUE(menu);
    // A one-letter code has a null parent, written here as "-" so that it can be told apart in the
    // joined row.
    auto m = menu->prepare(
        "select pres_prs, coalesce(pres_prs_madr, '-'), nomb_prs, tipo_prs from PRESTACI_PRIN order by pres_prs",
        &error);
    QStringList rows;
    while (m.step())
        rows << QStringList{m.value(0).toString(), m.value(1).toString(), m.value(2).toString(), m.value(3).toString()}
                    .join('|');
    // The parent is the code less its last letter, so RXAB hangs from RXA. Folders carry type C
    // and take their names from folders.tsv; items carry P and are named through their form, as AA
    // is by FrmTURN.
    EXPECT_EQ(rows, (QStringList{"A|-|TURNOS|C", "AA|A|TURNOS|P", "R|-|COMERCIAL|C", "RX|R|TABLAS|C",
                                 "RXA|RX|ENTIDADES|C", "RXAB|RXA|CONDICIONES DE PAGO|P"}))
        << "a code that opens nothing is no menu item";
}

// Each fault names the table and the row, and nothing is written.
TEST_F(RefBuild, FaultsNameTableAndRow)
{
    // The file is relative to data(), its text replaces or adds to the sound tree, and all the
    // expected fragments must appear in the error output.
    struct Case {
        const char* file;
        QByteArray text;
        std::vector<const char*> expected;
    };
    const std::vector<Case> cases = {
        {"ZERN/TIPOARTI_PRIN.tsv", "tart_tar\nESC\n", {"ZERN/TIPOARTI_PRIN", "tart_tar = «REP»"}},
        {"ZERN/TIPOCOMP_PRIN.tsv", "tcom_tcm\nLIQ\nFAC\nLIQ\n", {"ZERN/TIPOCOMP_PRIN", "línea 4", "línea 2"}},
        {"ZERN/TIPOCOMP_PRIN.tsv", "tcom_tcm\nLIQ\nESC\n", {"ZERN/TIPOCOMP_PRIN", "línea 3", "«ESC» está reservado"}},
        {"ZERN/TIPOCOMP_PRIN.tsv", "tcom_tcm\nFAC\n", {"ZERN/TIPOCOMP_PRIN", "«LIQ»"}},
        {"ZERN/CATEIMPO_PRIN.tsv",
         "ctim_rgt:int\tctim_cti\n1\tA\n3\tB\n",
         {"ZERN/CATEIMPO_PRIN", "línea 3", "se esperaba 2"}},
        {"ZERN/CATEIMPO_PRIN.tsv",
         "ctim_rgt:int\tctim_cti\n1\tB\n2\tA\n",
         {"ZERN/CATEIMPO_PRIN", "línea 3", "ctim_cti"}},
        {"ZERN/TIPOENTI_PRIN.tsv", "tent_ten\tnomb_ten\nPRO\tPROVEEDORES\n", {"ZERN/TIPOENTI_PRIN", "«CLI»"}},
        {"ZERN/TIPOENTI_PRIN.tsv", "nomb_ten\nCLIENTES\n", {"ZERN/TIPOENTI_PRIN", "falta la columna tent_ten"}},
        {"ZERN/TIPOARTI_PRIN.tsv",
         "tart_tar\texis_tar:int\nREP\t1\nESC\tsi\n",
         {"TIPOARTI_PRIN.tsv", "línea 3", "exis_tar"}},
        {"ZERN/TIPOARTI_PRIN.tsv", "tart_tar\tnomb_tar\nREP\n", {"TIPOARTI_PRIN.tsv", "línea 2", "1 campos"}},
        {"ZERN/TIPOARTI_PRIN.tsv",
         "tart_tar\nREP\nESC\nREPU\n",
         {"ZERN/TIPOARTI_PRIN", "línea 4", "«REPU» pasa de 3 caracteres"}},
        {"ZERN/TIPOARTI_PRIN.tsv",
         "tart_tar\tctim_rgt:int\nREP\t2\nESC\t\nOTR\t3\n",
         {"ZERN/TIPOARTI_PRIN", "línea 4", "ctim_rgt = «3» no está en CATEIMPO_PRIN"}},
        {"Zern0/menu/folders.tsv", "A\tTURNOS\nR\tCOMERCIAL\nRXA\tENTIDADES\n", {"folders.tsv", "carpeta RX"}},
        {"Zern0/menu/folders.tsv", "A\tT\nR\tC\nRX\tT\nRXA\tE\nQ\tSOBRA\n", {"folders.tsv", "línea 5", "Q"}},
        {"Zern0/menu/items.tsv", "FrmTURN\tTURNOS\n", {"items.tsv", "RXAB (FrmCOND)"}},
        {"Zern0/menu/folders.tsv", "A\tMISMO\nR\tMISMO\nRX\tT\nRXA\tE\n", {"PRESTACI_PRIN", "A y R se llaman igual"}},
        {"Zern0/PRESTACI_PRIN.tsv", "pres_prs\nAA\n", {"Zern0/PRESTACI_PRIN", "se genera"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + std::string(": ") + c.text.toStdString());
        // Files added by an earlier case, such as TIPOENTI_PRIN.tsv or Zern0/PRESTACI_PRIN.tsv,
        // are not overwritten by SetUp and would bring their fault into the next case, so the
        // whole folder goes first.
        QDir(data()).removeRecursively();
        QDir(out()).removeRecursively();
        SetUp();
        writeFile(data() + "/" + c.file, c.text);
        const ToolRun r = build();
        EXPECT_EQ(r.code, 1);
        for (const char* e : c.expected)
            EXPECT_THAT(r.errors.toStdString(), HasSubstr(e));
        // In the Zern0 cases this also shows that a fault in one catalog holds back the other.
        EXPECT_FALSE(QFile::exists(out() + "/ZERN.db"));
    }
}

// However a source names the template it opens, the build wants it delivered.
TEST_F(RefBuild, TemplateOpenedByAFormMustBeDelivered)
{
    struct Case {
        const char* file;
        const char* text;
    } const cases[] = {
        {"FrmOTRO.cpp", "void f() { Abre_pln(par().Plan_par, QStringLiteral(\"FrmOTRO\"), 1); }\n"},
        {"FrmOTRO.cpp", "bool f() { return openListingSheet(par().Plan_par, QStringLiteral(\"FrmOTRO\"), 2); }\n"},
        {"FrmOTRO.cpp", "const QString Template = QStringLiteral(\"FrmOTRO\");\n"
                        "void f() { Abre_pln(par().Plan_par, Template, 0); }\n"},
        // Through a helper of another file that hands its parameter on, itself through another.
        {"FrmOTRO.cpp", "void f() { Impr_hoj(QStringLiteral(\"Listo\"), QStringLiteral(\"FrmOTRO\"), 1); }\n"},
    };
    // Written once for all the cases. The commented-out FrmNADA must not be demanded, nor may
    // Impr_tip, whose code is only known at run time, cause a fault. In the last case FrmOTRO is
    // the second argument of Impr_hoj, goes on as the second of Open_hoj and reaches Abre_pln as
    // code, while "Listo" must not be taken for a template.
    writeFile(dir.filePath("src/sheets.cpp"), "// Abre_pln(par().Plan_par, QStringLiteral(\"FrmNADA\"))\n"
                                              "bool Open_hoj(int sheet, const QString& code)\n"
                                              "{\n    return Abre_pln(par().Plan_par, code, sheet);\n}\n\n"
                                              "void Impr_hoj(const QString& prompt, const QString& code, int n)\n"
                                              "{\n    Mens_box(prompt);\n    Open_hoj(n, code);\n}\n\n"
                                              "void Impr_tip(int type)\n{\n    const QString code = Plan_tcd(type);\n"
                                              "    Abre_pln(par().Plan_par, code, 0);\n}\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The previous case left the template delivered, which would hide the fault expected here.
        QFile::remove(dir.filePath("templates/FrmOTRO.txt"));
        writeFile(dir.filePath("src/forms/") + QLatin1String(c.file), c.text);
        ToolRun r = build();
        EXPECT_EQ(r.code, 1);
        // The message names the form that supplies the code, even where the opening call itself
        // stands in sheets.cpp.
        EXPECT_THAT(r.errors.toStdString(), HasSubstr("falta la plantilla FrmOTRO que abre FrmOTRO.cpp"));

        // Nothing but the template changes before the second run, so its success shows that the
        // missing template was the only fault.
        writeFile(dir.filePath("templates/FrmOTRO.txt"), "sheet \"Hoja\"\ntext A1 \"x\"\n");
        r = build();
        EXPECT_EQ(r.code, 0) << r.errors.toStdString();
    }
}

TEST_F(RefBuild, BadTemplateDescriptionNamesTheLine)
{
    // Rows count from 1, so A0 is no cell. It stands on the third line of the description, the one
    // the message must name.
    writeFile(dir.filePath("templates/FrmTEST.txt"), "name \"PRUEBA\"\nsheet \"Uno\"\ntext A0 \"x\"\n");
    const ToolRun r = build();
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.errors.toStdString(), HasSubstr("FrmTEST.txt, línea 3"));
}

// --- The catalogs this build made -------------------------------------------------------------

std::unique_ptr<db::SqliteConnection> builtCatalog(const QString& catalog)
{
    // Searches only the folder of the build, so a catalog in a base folder cannot stand in for the
    // built one. A missing catalog gives null, and since ASSERT cannot be used in a function that
    // returns a value, each caller has to assert the pointer before using it.
    const QString path = referenceDatabase(catalog, {builtReferenceFolder()});
    QString error;
    auto db = path.isEmpty() ? nullptr : db::SqliteConnection::open(path, false, true, &error);
    EXPECT_TRUE(db) << catalog.toStdString() << ": " << error.toStdString();
    return db;
}

TEST(BuiltReference, MenuTreeCoversTheDispatcher)
{
    auto db = builtCatalog(QStringLiteral("ZERN0"));
    ASSERT_TRUE(db);
    QString error;
    auto st = db->prepare("select pres_prs, pres_prs_madr, nomb_prs, tipo_prs, esta_prs from PRESTACI_PRIN", &error);
    QHash<QString, QStringList> items;
    // The lists are read by position below: 0 parent, 1 name, 2 type, 3 state.
    while (st.step())
        items.insert(st.value(0).toString(),
                     {st.value(1).toString(), st.value(2).toString(), st.value(3).toString(), st.value(4).toString()});
    ASSERT_FALSE(items.isEmpty()) << error.toStdString();

    QFile def(QStringLiteral(VELMOR_SOURCE_DIR "/src/admin/dispatch.def"));
    ASSERT_TRUE(def.open(QIODevice::ReadOnly));
    int codes = 0;
    for (const QString& line : QString::fromUtf8(def.readAll()).split('\n')) {
        // simplified() turns runs of blanks and tabs into one space, so the column padding of the
        // table does not shift the fields: 0 is the code, 2 the word that is "none" for a code
        // without an item.
        const QStringList f = line.simplified().split(' ', Qt::SkipEmptyParts);
        if (f.size() < 3 || f[0].startsWith('#') || f[2] == "none")
            continue;
        ++codes;
        const QString& code = f[0];
        ASSERT_TRUE(items.contains(code)) << code.toStdString();
        EXPECT_EQ(items[code][2], "P") << code.toStdString();
        // Walks the proper prefixes, for RXAB these are R, RX and RXA. Each must exist and must
        // not be an item itself, or the tree would have a gap or a leaf with children.
        for (int n = 1; n < code.size(); ++n) {
            ASSERT_TRUE(items.contains(code.left(n))) << code.left(n).toStdString();
            EXPECT_NE(items[code.left(n)][2], "P") << code.left(n).toStdString();
        }
    }
    // An exact count, so lines the parsing above skips by mistake are noticed. Adding or removing
    // a command in dispatch.def means changing this number as well.
    EXPECT_EQ(codes, 328);
    for (auto it = items.begin(); it != items.end(); ++it) {
        // For a one-letter code both sides are empty, as a null parent reads as an empty string.
        EXPECT_EQ(it.value()[0], it.key().left(it.key().size() - 1)) << it.key().toStdString();
        EXPECT_FALSE(it.value()[1].isEmpty()) << it.key().toStdString();
        EXPECT_LE(it.value()[1].size(), 64) << it.key().toStdString();
        EXPECT_EQ(it.value()[3], "A");
    }
    EXPECT_EQ(items.value("YTD").value(1), "BLOQUEOS EN CURSO");
}

TEST(BuiltReference, ConsoleTemplateHasItsThreeSheets)
{
    auto db = builtCatalog(QStringLiteral("Zern0"));
    ASSERT_TRUE(db);
    QString error;
    auto st = db->prepare("select deta_pln, nomb_pln, tipo_pln from PLANTILL_PRIN where plnt_pln = 'FrmSIST'", &error);
    ASSERT_TRUE(st.step()) << error.toStdString();
    EXPECT_EQ(st.value(1).toString(), "CONSOLA DE ADMINISTRACIÓN DEL SISTEMA");
    EXPECT_EQ(st.value(2).toString(), "XLT");

    workbook::Workbook book;
    ASSERT_TRUE(book.loadBytes(st.value(0).toByteArray())) << book.error().toStdString();
    ASSERT_EQ(book.sheetCount(), 3);
    struct Sheet {
        const char* name;
        QStringList headings;
    };
    const Sheet sheets[] = {
        {"Actividades", {"Nº Sq.", "Fecha", "Usuario", "Acción", "Área", "Detalle"}},
        {"Por Usuario", {"Nº Sq.", "Fecha", "Acción", "Área", "Detalle"}},
        {"Bloqueos", {"Nº Sq.", "Usuario", "Fecha de Comienzo"}},
    };
    // Sheets are numbered from 1 in the workbook and from 0 in the array, hence s + 1.
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(sheets[s].name);
        workbook::Sheet* sh = book.sheet(s + 1);
        EXPECT_EQ(sh->name(), sheets[s].name);
        // The console writes its heading value above the last title row and its rows below it.
        EXPECT_EQ(sh->pageSetup().titleFirstRow, 1);
        EXPECT_EQ(sh->pageSetup().titleLastRow, 4);
        QStringList headings;
        // Reads row 4 up to the first blank cell, so an additional heading makes the list longer
        // and fails the comparison just as a missing one does.
        for (int c = 1; !sh->value(4, c).isEmpty(); ++c)
            headings << sh->value(4, c).text();
        EXPECT_EQ(headings, sheets[s].headings);
        EXPECT_TRUE(sh->value(3, 1).isEmpty());
        EXPECT_EQ(sh->value(2, 1).kind(), workbook::Value::Kind::Formula);
    }
    EXPECT_TRUE(book.sheet(3)->merges().contains(*workbook::Range::parse("C4:D4")))
        << "the lock rows write three values over A to D";
}

// Every delivered template as the spreadsheet program prints it before the form has written
// anything: each cell a formula fills shows blank, never a 0 for a data cell left empty.
TEST(BuiltReference, EveryTemplateShowsBlankWhatTheFormLeavesEmpty)
{
    // Without LibreOffice this test fails and is not skipped.
    ASSERT_TRUE(Office::available())
        << "LibreOffice (soffice) no está instalado en este puesto: scripts/setup lo instala.";
    auto db = builtCatalog(QStringLiteral("Zern0"));
    ASSERT_TRUE(db);
    QString error;
    auto st = db->prepare("select plnt_pln, deta_pln from PLANTILL_PRIN order by plnt_pln", &error);
    QTemporaryDir dir;
    // A profile of its own: the many runs here keep no other test's conversion waiting its turn.
    const QString sharedProfile = Office::settings().profileDir;
    Office::settings().profileDir = dir.filePath(QStringLiteral("perfil"));
    // The asserts below can leave the test at many points, and the guard puts the shared profile
    // back on each of them. Being declared after dir, it runs before that folder is removed.
    const auto restore = qScopeGuard([&sharedProfile] { Office::settings().profileDir = sharedProfile; });
    int templates = 0;
    while (st.step()) {
        const QString code = st.value(0).toString();
        SCOPED_TRACE(code.toStdString());
        ++templates;
        workbook::Workbook built;
        ASSERT_TRUE(built.loadBytes(st.value(1).toByteArray())) << built.error().toStdString();
        const QString input = dir.filePath(code + QStringLiteral(".xlsx"));
        ASSERT_TRUE(built.save(input)) << built.error().toStdString();
        // Input and output are both xlsx, so the result goes to a folder named after the template,
        // apart from the file being converted.
        const QString output = Office::convert(input, Office::Kind::Xlsx, dir.filePath(code), &error);
        ASSERT_FALSE(output.isEmpty()) << error.toStdString();
        workbook::Workbook shown;
        ASSERT_TRUE(shown.load(output)) << shown.error().toStdString();
        ASSERT_EQ(shown.sheetCount(), built.sheetCount());
        for (int n = 1; n <= built.sheetCount(); ++n) {
            workbook::Sheet* before = built.sheet(n);
            workbook::Sheet* after = shown.sheet(n);
            // Replaces the formulas with their calculated results, so that text() below gives what
            // a reader of the sheet would see.
            after->formulasToValues();
            for (int row = 1; row <= before->lastRow(); ++row)
                for (int col = 1; col <= 64; ++col) {
                    // The formula is taken from the built sheet, because the converted one holds
                    // only values by now. Cells without a formula are passed over, and so are
                    // formulas that mention ENTORNO or USUARIO, which are not required to be
                    // blank.
                    const workbook::Value formula = before->value(row, col);
                    if (formula.kind() != workbook::Value::Kind::Formula
                        || formula.text().contains(QLatin1String("ENTORNO"))
                        || formula.text().contains(QLatin1String("USUARIO")))
                        continue;
                    EXPECT_EQ(after->value(row, col).text(), QString())
                        << before->name().toStdString() << "!"
                        << workbook::Range::cell(row, col).toString().toStdString() << " = "
                        << formula.text().toStdString();
                }
        }
    }
    // A failed query or an empty table would skip the loop and let the test pass without checking
    // a template.
    EXPECT_GT(templates, 0) << error.toStdString();
}

// The seeding reads these tables; a catalog without one would stop it halfway.
TEST(BuiltReference, CatalogsHoldEveryTableTheSeedingReads)
{
    const std::map<QString, QStringList> catalogs = {
        {"Zern0", {"PRESTACI_PRIN", "PLANTILL_PRIN"}},
        {"Zern1",
         {"INFORMES_PRIN", "INFORMES_DETA", "INFORMES_PROC", "INFORMES_PARA", "INFORMES_USUA", "INFORMES_MACR",
          "INFORMES_COLU"}},
        {"Zern2", {"ESTADIST_PRIN", "ESTADIST_OPCI"}},
        {"ZERN", {"CATEIMPO_PRIN", "IMPUESTO_PRIN", "IMPUESTO_CTIM", "TIPODATO_PRIN", "ESTACOMP_PRIN", "TIPOCOMP_PRIN",
                  "TIPOCOMP_DETA", "TIPOCOMP_CONT", "TIPOCOMP_EXIS", "TIPOCOMP_RELA", "TIPOCOMP_ESTA", "TIPOCOMP_CIVA",
                  "TIPOENTI_PRIN", "TIPOLIQI_PRIN", "TIPOLIQI_COLU", "TIPOLIQI_IMPU", "TIPOLIQI_TCOM", "AFECTACI_PRIN",
                  "TIPOVALO_PRIN", "TIPOARTI_PRIN", "AREATCOM_PRIN", "AREATCOM_OBJE", "ENTIDADE_PRIN", "CONDPAGO_PRIN",
                  "CONDPAGO_VENC", "ARTICULO_PRIN", "ARTICULO_DETA", "PROVINCI_PRIN", "CODIPOST_PRIN"}},
    };
    for (const auto& [catalog, tables] : catalogs) {
        auto db = builtCatalog(catalog);
        ASSERT_TRUE(db);
        for (const QString& t : tables) {
            QString error;
            // count(*) gives a row even for an empty table, so this fails when the table is
            // missing and not when it has no rows. A table name cannot be bound as a parameter, so
            // it is put into the text.
            auto st = db->prepare(QStringLiteral("select count(*) from %1").arg(t).toUtf8(), &error);
            EXPECT_TRUE(st.step()) << catalog.toStdString() << "/" << t.toStdString() << ": " << error.toStdString();
        }
    }
    EXPECT_TRUE(referenceDatabase(QStringLiteral("Zern3"), {builtReferenceFolder()}).isEmpty())
        << "the optional catalog stays optional";
}

TEST(BuiltReference, ProvincesAreThe24Jurisdictions)
{
    auto db = builtCatalog(QStringLiteral("zern"));
    ASSERT_TRUE(db);
    QString error;
    // The two counts together rule out repeats: 24 rows with one code used twice would give 23
    // distinct codes, and a null code would not be counted either.
    auto st = db->prepare("select count(*), count(distinct pcia_cia) from PROVINCI_PRIN", &error);
    ASSERT_TRUE(st.step()) << error.toStdString();
    EXPECT_EQ(st.value(0).toInt(), 24);
    EXPECT_EQ(st.value(1).toInt(), 24);
}

TEST(ReferenceLookup, BaseFolderFirstAnyLetterCaseThenTheBuild)
{
    QTemporaryDir base;
    // An empty file is enough, since the lookup goes by name and does not need a valid database.
    writeFile(base.filePath("zern3.DB"), "");
    // The setting is shared by the whole process. The checks below are EXPECT, which do not leave
    // the test, so the line that restores it is still reached after a failure.
    const QString saved = par().Ubic_par;
    par().Ubic_par = base.path() + '/';
    EXPECT_EQ(referenceDatabase("Zern3"), QFileInfo(base.filePath("zern3.DB")).absoluteFilePath());
    // The base folder has no Zern0 yet, so the search falls through to the folder of the build.
    EXPECT_EQ(QFileInfo(referenceDatabase("Zern0")).absolutePath(),
              QFileInfo(builtReferenceFolder()).absoluteFilePath());
    // Once the base folder has its own copy, the same lookup must prefer it over the built one.
    writeFile(base.filePath("ZERN0.db"), "");
    EXPECT_EQ(referenceDatabase("Zern0"), QFileInfo(base.filePath("ZERN0.db")).absoluteFilePath());
    // Only a bare catalog name is accepted. "zern3.DB" is refused although that very file lies in
    // the base folder, because the extension is not part of the name; NoSuchCatalog is well formed
    // but found in neither place.
    for (const char* bad : {"", "../zern3", "zern3.DB", "Zern 3", "NoSuchCatalog"})
        EXPECT_TRUE(referenceDatabase(QString::fromUtf8(bad)).isEmpty()) << bad;
    par().Ubic_par = saved;
}

} // namespace
