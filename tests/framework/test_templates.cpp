// Spreadsheet templates: where a template comes from, filling it and the post-fill steps.
#include "framework/templates.h"

#include "core/decimal.h"
#include "core/sqlexec.h"
#include "framework/startparams.h"
#include "support/dbtest.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

using namespace velmor;
using velmor::test::scriptedUi;
using workbook::Value;
using workbook::Workbook;

namespace {

// Builds small workbooks in memory, offers them to Abre_pln as a file, a stored row or plain
// bytes, and checks the open template that results. That template is global state reached through
// plantilla(): Llen_rng, Fila_tit, Sele_hoj and Ejec_mac all work on it, so Abre_pln has to come
// first and the fixture closes it before and after each test. The output target in
// inicio().Sali_par is shared in the same way and may be changed by opening a template. The last
// two tests need no database and check column letters and the conversion of database values to
// cells.
const QString kNoSheet = QStringLiteral("La Hoja que Intenta Utilizar no Existe !!");

// A template of `sheets` sheets; sheet k holds "hoja k" in A1, sheet 1 prints rows 1 to 4 as
// titles and holds a formula reading the data sheet.
QByteArray templateBytes(int sheets, const QString& mark = QStringLiteral("hoja"))
{
    Workbook wb = Workbook::blank();
    workbook::PageSetup ps;
    ps.titleFirstRow = 1;
    ps.titleLastRow = 4;
    wb.sheet(1)->setPageSetup(ps);
    // Copies the sheet before it each time, so 3 sheets take two copies and 1 sheet takes none.
    for (int k = 2; k <= sheets; ++k)
        wb.copySheet(k - 1);
    // Done after the copying, so that each sheet gets its own number: with 3 sheets, A1 reads
    // "hoja 1", "hoja 2" and "hoja 3".
    for (int k = 1; k <= sheets; ++k)
        wb.sheet(k)->set(1, 1, Value(QStringLiteral("%1 %2").arg(mark).arg(k)));
    // ENTORNO is a workbook name that has its value once Abre_pln has run. Setting the formula
    // after the copies keeps it on sheet 1 alone.
    wb.sheet(1)->set(2, 1, Value::formula(QStringLiteral("ENTORNO")));
    return *wb.saveBytes();
}

class Templates : public velmor::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(folder_.isValid());
        par().Plan_par = folder_.path() + QLatin1Char('/');
        // These two values are expected back in the opened workbook as the names ENTORNO and
        // USUARIO.
        par().Base_par = QStringLiteral("CLINICA");
        par().Usua_par = QStringLiteral("jperez");
        // IMPRESORA is the target that a stored template may replace with its own printer, so the
        // tests start from it.
        inicio().Sali_par = QStringLiteral("IMPRESORA");
        plantilla().close();
        // Test codes all begin with TST in some letter case; upper() also catches rows stored as
        // "TstListado".
        Grab_sql("delete from [PLANTILL_PRIN] where upper(plnt_pln) like 'TST%'");
    }
    void TearDown() override
    {
        plantilla().close();
        // The target is global, so it must not stay on IMPRESORA for the tests that follow.
        inicio().Sali_par = QStringLiteral("PANTALLA");
        DbTest::TearDown();
    }

    // Inserts over an admin connection with bound parameters, so the workbook's bytes need no
    // quoting in the SQL text.
    void store(const QString& code, const QByteArray& bytes, const QString& printer)
    {
        auto admin = velmor::test::adminConnection(velmor::test::testDatabase());
        ASSERT_TRUE(admin
                        ->execParams("insert into plantill_prin (plnt_pln, deta_pln, impr_pln) "
                                     "values ($1, $2, $3)",
                                     {code, bytes, printer})
                        .ok());
    }
    // The file is closed on return, so its contents are complete on disk when Abre_pln looks for
    // it.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(folder_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Saves the open template and reads it back as the delivery would hand it on.
    Workbook saved()
    {
        // This lands in the templates folder itself, so a test that checks that folder for being
        // empty cannot call saved().
        const QString path = folder_.filePath(QStringLiteral("salida.xlsx"));
        EXPECT_TRUE(plantilla().book.save(path)) << plantilla().book.error().toStdString();
        Workbook wb;
        EXPECT_TRUE(wb.load(path)) << wb.error().toStdString();
        return wb;
    }

    // Each test gets a new fixture object and with it an empty directory, which is deleted along
    // with the object.
    QTemporaryDir folder_;
};

TEST_F(Templates, FileInAnyLetterCaseIsFilledBelowThePrintTitles)
{
    // The name is all capitals on disk and mixed case in the call, so on a case-sensitive file
    // system an exact lookup would not find it.
    writeFile(QStringLiteral("TSTLISTADO.XLTX"), templateBytes(2));
    // The file wins over a stored row of the same code, and the target keeps "IMPRESORA".
    store(QStringLiteral("TstListado"), templateBytes(1, QStringLiteral("guardada")), QStringLiteral("Laser 2"));

    ASSERT_TRUE(Abre_pln(par().Plan_par, QStringLiteral("TstListado"), 0));
    EXPECT_EQ(plantilla().source, TemplateSource::File);
    EXPECT_EQ(plantilla().sheet, 1);
    // The stored row names "Laser 2"; an empty printer shows that the row was not used at all.
    EXPECT_TRUE(plantilla().printer.isEmpty());
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));

    const int row = Fila_tit();
    EXPECT_EQ(row, 4);
    Llen_rng(Value(QStringLiteral("Período: 01/03/2024 al 31/03/2024")), QStringLiteral("A"), row - 1);
    // A list puts one value in each column: A5, B5 and C5.
    Llen_rng({Value(QStringLiteral("García")), Value::decimal(QStringLiteral("1234.50")), Value(7)},
             QStringLiteral("A:C"), row + 1);
    Llen_rng({Value(QStringLiteral("uno")), Value(QStringLiteral("dos"))}, QStringLiteral("B:B"), row + 2);
    // A single value, unlike a list, is repeated over the whole span: D7, E7 and F7.
    Llen_rng(Value(QStringLiteral("x")), QStringLiteral("D:F"), row + 3);
    // A row below 1 is written to row 1, so this text is looked for in E1.
    Llen_rng(Value(QStringLiteral("arriba")), QStringLiteral("E"), -3);

    Workbook out = saved();
    ASSERT_EQ(out.sheetCount(), 2);
    EXPECT_EQ(out.name(QStringLiteral("ENTORNO")), QStringLiteral("CLINICA"));
    EXPECT_EQ(out.name(QStringLiteral("USUARIO")), QStringLiteral("jperez"));
    workbook::Sheet* s = out.sheet(1);
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("hoja 1"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("Período: 01/03/2024 al 31/03/2024"));
    EXPECT_EQ(s->value(5, 1).text(), QStringLiteral("García"));
    // The decimal keeps its final zero through saving and loading; a plain number would read
    // 1234.5.
    EXPECT_EQ(s->value(5, 2).text(), QStringLiteral("1234.50"));
    EXPECT_EQ(s->value(5, 3).number(), 7);
    // An array longer than its span writes only the span.
    EXPECT_EQ(s->value(6, 2).text(), QStringLiteral("uno"));
    // "dos" had no column left in B:B, so C6 stays empty.
    EXPECT_TRUE(s->value(6, 3).isEmpty());
    for (int c = 4; c <= 6; ++c)
        EXPECT_EQ(s->value(7, c).text(), QStringLiteral("x"));
    EXPECT_EQ(s->value(1, 5).text(), QStringLiteral("arriba"));
    // Opening, filling and saving must leave the template's own formula a formula and not turn it
    // into its result.
    EXPECT_EQ(s->value(2, 1).kind(), Value::Kind::Formula);
}

TEST_F(Templates, StoredTemplateIsUsedWithoutAFileAndBringsItsPrinter)
{
    struct Case {
        const char* target;
        const char* printer;
        const char* expected;
    };
    // The stored printer replaces the target only when the target is IMPRESORA and the row names a
    // printer. The screen and a file path stay as they were.
    const Case cases[] = {
        {"IMPRESORA", "Laser Guardia", "Laser Guardia"},
        {"IMPRESORA", "", "IMPRESORA"},
        {"PANTALLA", "Laser Guardia", "PANTALLA"},
        {"c:/salidas/listado.xls", "Laser Guardia", "c:/salidas/listado.xls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Each pass stores the same code with another printer, so the row of the previous pass has
        // to go first.
        Grab_sql("delete from [PLANTILL_PRIN] where upper(plnt_pln) like 'TST%'");
        store(QStringLiteral("TSTVALE"), templateBytes(3, QStringLiteral("vale")), QString::fromUtf8(c.printer));
        inicio().Sali_par = QString::fromUtf8(c.target);

        // Asks for sheet 2 of 3, so current() must be the sheet whose A1 reads "vale 2".
        ASSERT_TRUE(Abre_pln(par().Plan_par, QStringLiteral("TSTVALE"), 2));
        EXPECT_EQ(plantilla().source, TemplateSource::Stored);
        EXPECT_EQ(plantilla().printer, QString::fromUtf8(c.printer));
        EXPECT_EQ(inicio().Sali_par, QString::fromUtf8(c.expected));
        EXPECT_EQ(plantilla().sheet, 2);
        EXPECT_EQ(plantilla().current()->value(1, 1).text(), QStringLiteral("vale 2"));
        EXPECT_EQ(plantilla().book.name(QStringLiteral("USUARIO")), QStringLiteral("jperez"));
    }
    // Nothing was written to the templates folder.
    EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(Templates, NoTemplateGivesABlankWorkbook)
{
    // A row under another code makes sure the blank workbook comes from the code not matching, not
    // from an empty table.
    store(QStringLiteral("TSTHAY"), templateBytes(3), QStringLiteral("Laser 2"));
    for (const QString& code : {QString(), QStringLiteral("TSTNOHAY")}) {
        SCOPED_TRACE(code.toStdString());
        // Finding no template is not a failure: the call returns true, shows no message and still
        // fills in the workbook names.
        ASSERT_TRUE(Abre_pln(par().Plan_par, code, 0));
        EXPECT_EQ(plantilla().source, TemplateSource::Blank);
        EXPECT_EQ(plantilla().book.sheetCount(), 1);
        // A workbook without print titles gives 1, not 0.
        EXPECT_EQ(Fila_tit(), 1);
        EXPECT_EQ(plantilla().book.name(QStringLiteral("ENTORNO")), QStringLiteral("CLINICA"));
        EXPECT_EQ(inicio().Sali_par, QStringLiteral("IMPRESORA"));
    }
}

TEST_F(Templates, UnreadableTemplateOrMissingSheetIsToldAndLeavesItClosed)
{
    store(QStringLiteral("TSTROTA"), QByteArray("no es un libro"), QString());
    // The message is queued before the call because it is shown while Abre_pln runs.
    scriptedUi().expect(QStringLiteral(
        "No se Pudo Abrir la Plantilla TSTROTA !!\nLos datos recibidos no son un libro de Excel (.xlsx o .xltx) o están dañados."));
    EXPECT_FALSE(Abre_pln(par().Plan_par, QStringLiteral("TSTROTA"), 0));
    EXPECT_FALSE(plantilla().isOpen());

    scriptedUi().expect(kNoSheet);
    // This form takes the workbook's bytes directly. Sheet 3 of 2 is refused, and the workbook,
    // though readable, does not stay open.
    EXPECT_FALSE(Abre_pln(templateBytes(2), 3));
    EXPECT_FALSE(plantilla().isOpen());
    EXPECT_EQ(plantilla().current(), nullptr);
    // Filling a closed template does nothing and does not fail.
    Llen_rng(Value(1), QStringLiteral("A:B"), 5);
    // A closed template gives the same 1 as one without titles.
    EXPECT_EQ(Fila_tit(), 1);
}

TEST_F(Templates, SheetSelectionKeepsOnlyTheChosenSheet)
{
    // Sheet 0 opens the first sheet, which then counts as sheet 1.
    ASSERT_TRUE(Abre_pln(templateBytes(4), 0));
    EXPECT_EQ(plantilla().source, TemplateSource::Bytes);

    scriptedUi().expect(kNoSheet);
    // Sheet 5 of 4 is refused before anything is removed: the selection stays at 1 and the four
    // sheets remain despite "Limpie".
    Sele_hoj(5, QStringLiteral("Limpie"));
    EXPECT_EQ(plantilla().sheet, 1);
    EXPECT_EQ(plantilla().book.sheetCount(), 4);

    Sele_hoj(3);
    EXPECT_EQ(plantilla().current()->value(1, 1).text(), QStringLiteral("hoja 3"));
    EXPECT_EQ(plantilla().book.sheetCount(), 4);

    // With "Limpie" the other three sheets are deleted. The chosen one becomes number 1, so the
    // selection moves from 2 to 1 while still pointing at "hoja 2".
    Sele_hoj(2, QStringLiteral("Limpie"));
    EXPECT_EQ(plantilla().book.sheetCount(), 1);
    EXPECT_EQ(plantilla().sheet, 1);
    EXPECT_EQ(plantilla().current()->value(1, 1).text(), QStringLiteral("hoja 2"));
}

TEST_F(Templates, RegisteredStepRunsAfterTheFillAndAMissingOneChangesNothing)
{
    writeFile(QStringLiteral("tstpaso.xlsx"), templateBytes(2));
    QString seen;
    // The key is the template code, a dot and the step name. It matches although the template is
    // opened as TSTPASO, so letter case does not count.
    registerTemplateStep(QStringLiteral("TstPaso.ZERN"), [&seen](Workbook& wb) {
        seen = wb.sheet(2)->value(1, 2).text();
        wb.sheet(1)->set(9, 1, Value(QStringLiteral("total")));
        wb.deleteSheet(2);
    });

    ASSERT_TRUE(Abre_pln(par().Plan_par, QStringLiteral("TSTPASO"), 2));
    // Goes to B1 of sheet 2, the cell the step reads, which proves that the step sees the filled
    // data.
    Llen_rng({Value(QStringLiteral("dato"))}, QStringLiteral("B:B"), 1);
    Ejec_mac(QStringLiteral("ZERN"));
    EXPECT_EQ(seen, QStringLiteral("dato"));
    EXPECT_EQ(plantilla().sheet, 1); // its sheet was removed by the step
    EXPECT_EQ(saved().sheet(1)->value(9, 1).text(), QStringLiteral("total"));

    // Another template has no step: it is left as filled.
    writeFile(QStringLiteral("TSTOTRA.xltx"), templateBytes(2));
    ASSERT_TRUE(Abre_pln(par().Plan_par, QStringLiteral("TSTOTRA"), 0));
    Llen_rng(Value(QStringLiteral("fila")), QStringLiteral("A"), 5);
    // Comparing the saved bytes catches a change anywhere in the workbook, not just in the cells
    // this test filled.
    const QByteArray before = *plantilla().book.saveBytes();
    Ejec_mac(QStringLiteral("ZERN"));
    EXPECT_EQ(*plantilla().book.saveBytes(), before);
    EXPECT_EQ(plantilla().book.sheetCount(), 2);

    // A step for every template runs when the template has none of its own; a failing one is
    // passed over.
    registerTemplateStep(QStringLiteral("zern"), [](Workbook& wb) {
        // Writes before throwing, so the test can tell that the step ran. The cell is still there
        // afterwards: what a failing step has already done is not undone.
        wb.sheet(1)->set(10, 1, Value(QStringLiteral("general")));
        throw std::runtime_error("falla");
    });
    Ejec_mac(QStringLiteral("ZERN"));
    EXPECT_EQ(plantilla().current()->value(10, 1).text(), QStringLiteral("general"));
    EXPECT_EQ(plantilla().current()->value(5, 1).text(), QStringLiteral("fila"));

    // The registered steps outlast the test and the first one holds a reference to the local
    // `seen`, so both are replaced by empty functions.
    registerTemplateStep(QStringLiteral("TstPaso.ZERN"), {});
    registerTemplateStep(QStringLiteral("ZERN"), {});
}

TEST(TemplateColumns, LettersOfAColumnNumber)
{
    // The letters count in 26s without a zero digit: 52 is 1*26+26, AZ; 53 is 2*26+1, BA; 702 is
    // 26*26+26, ZZ. Zero has no letters.
    const std::pair<int, const char*> cases[] = {
        {1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {256, "IV"}, {702, "ZZ"}, {0, ""},
    };
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(Colu_xls(n), QString::fromLatin1(letters)) << n;
}

TEST(TemplateCells, DatabaseValuesKeepTheirKind)
{
    EXPECT_EQ(cellValue(QVariant::fromValue(Decimal::read(u"1234.50"))), Value::decimal(QStringLiteral("1234.50")));
    // This is 2^53 + 1, which a double cannot hold; passing through one would give a last digit of
    // 2.
    EXPECT_EQ(cellValue(QVariant(qint64(9007199254740993))).text(), QStringLiteral("9007199254740993"));
    EXPECT_EQ(cellValue(QVariant(QDate(2024, 3, 1))), Value(QDate(2024, 3, 1)));
    // A timestamp keeps its time of day.
    const Value moment = cellValue(QVariant(QDateTime(QDate(2025, 3, 5), QTime(10, 30))));
    EXPECT_EQ(moment.kind(), Value::Kind::Date);
    EXPECT_EQ(moment.dateTime(), QDateTime(QDate(2025, 3, 5), QTime(10, 30)));
    EXPECT_EQ(cellValue(QVariant(QStringLiteral("texto"))), Value(QStringLiteral("texto")));
    // A null from the database becomes an empty cell, not a zero or a text.
    EXPECT_TRUE(cellValue(QVariant()).isEmpty());
}

} // namespace
