// Grids and list views to and from spreadsheet files: positional rows, cells as text, read back
// into the type their column holds.
#include "framework/exchange.h"

#include "core/decimal.h"
#include "core/params.h"
#include "core/ui.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "platform/office/office.h"
#include "platform/workbook/workbook.h"
#include "support/scriptedseams.h"
#include "support/scriptedui.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace velmor;
using workbook::Value;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid decimal. It is written
// with a point here, while exported cells carry a comma.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// Each test gets a fresh fixture, and so a folder of its own. A file dialog is played by queuing
// its answer in the scripted seams before the call that opens it; the result is then checked in
// the file on disk or in the table.
class Exchange : public testing::Test {
protected:
    void SetUp() override
    {
        // The start parameters are shared by the whole process, so each test begins from defaults.
        // Exce_par must then be set, since exports are refused without it.
        inicio() = StartParams();
        inicio().Exce_par = true;
        ASSERT_TRUE(dir.isValid());
    }
    // Keeps the Exce_par and Sali_par values a test leaves behind from reaching tests outside this
    // fixture.
    void TearDown() override { inicio() = StartParams(); }

    QString file(const QString& name) const { return dir.filePath(name); }

    static workbook::Workbook read(const QString& path)
    {
        workbook::Workbook book;
        // EXPECT rather than ASSERT: a fatal assertion needs a void function and this one returns
        // the book. After a failed load the test goes on with the book as it stands.
        EXPECT_TRUE(book.load(path)) << book.error().toStdString();
        return book;
    }

    // Rows of a first sheet, column A onward, written through the workbook layer.
    QString writeBook(const QString& name, const QList<QList<Value>>& rows) const
    {
        workbook::Workbook book = workbook::Workbook::blank();
        // The lists count from 0 and the sheet from 1, so rows[3][0] lands in A4. Rows may differ
        // in length, and an empty Value is skipped, which leaves its cell unwritten.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) {
                    EXPECT_TRUE(book.sheet(1)->set(r + 1, c + 1, rows[r][c]));
                }
        const QString path = file(name);
        EXPECT_TRUE(book.save(path)) << book.error().toStdString();
        return path;
    }

    // One piece between bars per column gives three columns and no data rows. Tests that need rows
    // add them afterwards.
    static void grid3(QTableWidget& grid) { Form_hoj(&grid, QStringLiteral("<Código |>Importe    |<Fecha     ")); }
    static void list3(QTreeWidget& list) { Cols_lvw(&list, QStringLiteral("<Código |>Importe    |<Fecha     ")); }

    // Deletes the folder with all its files when the fixture is destroyed, after TearDown.
    QTemporaryDir dir;
};

TEST_F(Exchange, GridExportsDataRowsWithTheirKinds)
{
    QTableWidget grid;
    Form_hoj(&grid, QStringLiteral("<Código |>Importe    |>Cant.|<Fecha     |<Obs.      "));
    grid.setRowCount(2);
    // The leading zeros show that a code stays text: as a number it would come back as 12.
    setCell(&grid, 0, 0, QStringLiteral("0012"));
    // The mask is there to be ignored: the file must hold 1234567890123,45 without the thousands
    // separators the mask would show.
    setCell(&grid, 0, 1, QVariant::fromValue(dec("1234567890123.45")), QStringLiteral("#,##0.00"));
    setCell(&grid, 0, 2, QVariant::fromValue(qlonglong(7)));
    setCell(&grid, 0, 3, QDate(2024, 2, 29));
    setCell(&grid, 0, 4, QStringLiteral("a, b"));
    setCell(&grid, 1, 0, QStringLiteral("0013"));
    // Columns 2 to 4 of this row are left unset, to see that gaps stay gaps in the file.
    setCell(&grid, 1, 1, QVariant::fromValue(dec("-0.10")));

    const QString path = file(QStringLiteral("lineas.xlsx"));
    test::scriptedSeams().expect(QStringLiteral("save"), path);
    Expo_hoj(&grid, QString());
    EXPECT_EQ(inicio().Sali_par, path);

    workbook::Workbook book = read(path);
    workbook::Sheet* s = book.sheet(1);
    ASSERT_TRUE(s);
    // Row 1 is the first data row: no heading row.
    EXPECT_EQ(s->value(1, 1), Value(QStringLiteral("0012")));
    // Every value as text in a text column, exactly as held (not as a mask shows it).
    EXPECT_EQ(s->value(1, 2), Value(QStringLiteral("1234567890123,45")));
    EXPECT_EQ(s->value(1, 3), Value(QStringLiteral("7")));
    EXPECT_EQ(s->value(1, 4), Value(QStringLiteral("29/02/2024")));
    EXPECT_EQ(s->value(1, 5), Value(QStringLiteral("a, b")));
    // -0.10 loses its trailing zero on the way out, and the point becomes a comma.
    EXPECT_EQ(s->value(2, 2), Value(QStringLiteral("-0,1")));
    // "@" is the spreadsheet's text format. It keeps a program that opens the book from treating
    // the amount as a number when the cell is edited.
    EXPECT_EQ(s->format(1, 2).numberFormat, QStringLiteral("@"));
    EXPECT_TRUE(s->value(2, 3).isEmpty());
    EXPECT_TRUE(s->value(2, 4).isEmpty());
    EXPECT_EQ(s->lastRow(), 2);
}

TEST_F(Exchange, GridWithoutDataRowsSavesAnEmptySheet)
{
    QTableWidget grid;
    grid3(grid);
    const QString path = file(QStringLiteral("vacia.xlsx"));
    test::scriptedSeams().expect(QStringLiteral("save"), path);
    Expo_hoj(&grid);
    workbook::Workbook book = read(path);
    // Row 0 as last row means nothing was written, headings included; the file itself must still
    // exist, or the load in read fails.
    EXPECT_EQ(book.sheet(1)->lastRow(), 0);
}

TEST_F(Exchange, ListExportsItemsAndSubItemsUpToTheCap)
{
    QTreeWidget list;
    list3(list);
    // Three more than the 65500 rows an export writes, so items 65501 to 65503 must be dropped.
    constexpr int items = 65503;
    // Each item carries its own 1-based position as text, so sheet row n must read n. A shift by
    // one would show at both the first and the last row.
    for (int i = 0; i < items; ++i)
        Agre_lvw(&list, {QString::number(i + 1), QVariant::fromValue(dec("10.25")), QDate(2023, 12, 31)});

    const QString path = file(QStringLiteral("lista"));
    test::scriptedSeams().expect(QStringLiteral("save"), path);
    Expo_lvw(&list, QString());
    // A name without the workbook extension gets it.
    EXPECT_EQ(inicio().Sali_par, path + QStringLiteral(".xlsx"));

    workbook::Workbook book = read(path + QStringLiteral(".xlsx"));
    workbook::Sheet* s = book.sheet(1);
    EXPECT_EQ(s->lastRow(), 65500);
    EXPECT_EQ(s->value(1, 1), Value(QStringLiteral("1")));
    EXPECT_EQ(s->value(65500, 1), Value(QStringLiteral("65500")));
    EXPECT_EQ(s->value(65500, 2), Value(QStringLiteral("10,25")));
    EXPECT_EQ(s->value(65500, 3), Value(QStringLiteral("31/12/2023")));
}

TEST_F(Exchange, ExportRefusedOrCancelledWritesNothing)
{
    QTableWidget grid;
    grid3(grid);
    QTreeWidget list;
    list3(list);

    // Refused before any dialog: the scripted seams fail on an unexpected one.
    inicio().Exce_par = false;
    // Filled beforehand so that the check below proves a refused export empties it, rather than
    // finding it empty from the start.
    inicio().Sali_par = QStringLiteral("PANTALLA");
    test::scriptedUi().expect(QStringLiteral("Prestación Deshabilitada por Auditoría !!"));
    Expo_hoj(&grid);
    EXPECT_EQ(inicio().Sali_par, QString());
    test::scriptedUi().expect(QStringLiteral("Prestación Deshabilitada por Auditoría !!"));
    Expo_lvw(&list);

    // Cancelled: nothing, silently.
    inicio().Exce_par = true;
    // An empty path is how the dialog reports that the user cancelled.
    test::scriptedSeams().expect(QStringLiteral("save"), QString());
    Expo_hoj(&grid);
    test::scriptedSeams().expect(QStringLiteral("save"), QString());
    Expo_lvw(&list);
    // One look at the folder covers all four calls, the refused pair and the cancelled pair.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(Exchange, GridImportReadsUpToTheFirstEmptyColumnA)
{
    // The grid has three columns, so "fuera" in the fourth must not come in. The fifth row has no
    // column A and ends the reading, so A6 is never reached although it is filled.
    const QString path =
        writeBook(QStringLiteral("entrada.xlsx"), {{"A1", Value::decimal("1.10"), QDate(2024, 1, 1), "fuera"},
                                                   {"A2", Value::decimal("99999999999999.99"), Value(), "fuera"},
                                                   {"A3", Value(), QDate(2024, 3, 3)},
                                                   {"A4", Value::decimal("-5")},
                                                   {Value(), Value::decimal("1")}, // ends the rows
                                                   {"A6", Value::decimal("6")}});
    QTableWidget grid;
    grid3(grid);
    // More rows than the book supplies: ending with 4 shows that the import replaces the rows
    // instead of adding to them or leaving old ones at the end.
    grid.setRowCount(7);
    // Makes column 1 one that holds Decimal values. The 3.00 itself must be gone afterwards, which
    // the sum at the end confirms.
    setCell(&grid, 0, 1, QVariant::fromValue(dec("3.00")));

    test::scriptedSeams().expect(QStringLiteral("open"), path);
    Impo_hoj(&grid);
    ASSERT_EQ(grid.rowCount(), 4);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(cellValue(&grid, 0, 0), QVariant(QStringLiteral("A1")));
    EXPECT_EQ(cellValue(&grid, 0, 1).value<Decimal>(), dec("1.1"));
    // Near 10^14 a double moves in steps of 1/64 and cannot hold .99 exactly, so equality here
    // needs the digits carried as a decimal.
    EXPECT_EQ(cellValue(&grid, 1, 1).value<Decimal>(), dec("99999999999999.99"));
    // Nothing was held in this column before the import, and the date cell still arrives as a
    // QDate.
    EXPECT_EQ(cellValue(&grid, 0, 2), QVariant(QDate(2024, 1, 1)));
    EXPECT_EQ(cellText(&grid, 1, 2), QString());
    EXPECT_EQ(cellText(&grid, 2, 1), QString());
    EXPECT_EQ(cellValue(&grid, 3, 1).value<Decimal>(), dec("-5"));
    // 1.10 + 99999999999999.99 - 5 = 99999999999996.09. The blank amount in the third row adds
    // nothing.
    EXPECT_EQ(Suma_hoj(&grid, 1), dec("99999999999996.09"));
}

TEST_F(Exchange, ListImportKeepsWholeNumbersAndTextWhereTheColumnHeldThem)
{
    const QString path =
        writeBook(QStringLiteral("lista.xlsx"), {{Value::decimal("12"), Value::decimal("7"), Value::decimal("2.50")},
                                                 {"x", Value::decimal("8"), Value::decimal("3")}});
    QTreeWidget list;
    list3(list);
    // This item sets the type of each column: text, whole number, Decimal. The import takes the
    // types from it and then replaces it, so two items remain and not three.
    Agre_lvw(&list, {QStringLiteral("0001"), QVariant::fromValue(qlonglong(1)), QVariant::fromValue(dec("1"))});

    test::scriptedSeams().expect(QStringLiteral("open"), path);
    Impo_lvw(&list);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    const QTreeWidgetItem* first = list.topLevelItem(0);
    EXPECT_EQ(cellValue(first, 0), QVariant(QStringLiteral("12"))); // a code stays text
    EXPECT_EQ(cellValue(first, 1), QVariant(qlonglong(7)));
    EXPECT_EQ(cellValue(first, 2).value<Decimal>(), dec("2.5"));
    // A whole 3 still becomes a Decimal because the column held one, just as 7 became a qlonglong
    // in the column beside it.
    EXPECT_EQ(cellValue(list.topLevelItem(1), 2).value<Decimal>(), dec("3"));
}

TEST_F(Exchange, EmptySheetLeavesGridHeadingsAndEmptyList)
{
    // A1 is empty, so reading ends before the first row. Neither B1 nor the filled A2 counts.
    const QString path = writeBook(QStringLiteral("hueca.xlsx"), {{Value(), "B1"}, {"A2"}});
    QTableWidget grid;
    grid3(grid);
    grid.setRowCount(3);
    QTreeWidget list;
    list3(list);
    Agre_lvw(&list, {QStringLiteral("viejo")});

    test::scriptedSeams().expect(QStringLiteral("open"), path);
    Impo_hoj(&grid);
    test::scriptedSeams().expect(QStringLiteral("open"), path);
    Impo_lvw(&list);
    // A readable book with no rows clears the old ones, whereas a cancelled or unreadable one
    // leaves them in place.
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(list.topLevelItemCount(), 0);
    // An empty book is a normal result, told to nobody.
    EXPECT_TRUE(test::scriptedUi().shown().isEmpty());
}

TEST_F(Exchange, ImportCancelledOrUnreadableLeavesTheTable)
{
    QTableWidget grid;
    grid3(grid);
    grid.setRowCount(2);
    setCell(&grid, 0, 0, QStringLiteral("queda"));

    test::scriptedSeams().expect(QStringLiteral("open"), QString());
    Impo_hoj(&grid);
    EXPECT_EQ(grid.rowCount(), 2);

    const QString junk = file(QStringLiteral("basura.xlsx"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no es un libro");
    // Closing writes the buffered text to disk before the import opens the file.
    f.close();
    test::scriptedSeams().expect(QStringLiteral("open"), junk);
    // The path appears twice: once in the import's own words and once in the reason that follows
    // them.
    test::scriptedUi().expect(QStringLiteral("No se Puede Leer el Libro de Excel ") + junk + QStringLiteral(" :\r\n«")
                              + junk + QStringLiteral("» no es un libro de Excel (.xlsx o .xltx) o está dañado. !!"));
    Impo_hoj(&grid);
    EXPECT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(cellText(&grid, 0, 0), QStringLiteral("queda"));
}

QStringList privateLeftovers()
{
    // The temporary path is looked up at each call, so the answer follows TMPDIR. Two lists
    // compare only if TMPDIR was the same for both.
    return QDir(QDir::tempPath()).entryList({QStringLiteral("velmor-hoja-*")}, QDir::Dirs);
}

TEST_F(Exchange, OldFormatBooksGoThroughTheSpreadsheetProgram)
{
    if (!Office::available())
        GTEST_SKIP() << "sin programa de hojas de cálculo";
    // A temporary folder of this test's own: other test processes make and remove theirs in the
    // shared one meanwhile.
    QTemporaryDir tmp;
    const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    // Locals are destroyed in reverse order, so the guard below puts the variable back before tmp
    // deletes its folder, also when an ASSERT leaves the test early.
    qputenv("TMPDIR", tmp.path().toUtf8());
    // Unset again when it was: an empty TMPDIR left for the later tests stops the spreadsheet
    // program they start.
    const auto restore = qScopeGuard([&] { hadTmp ? qputenv("TMPDIR", oldTmp) : qunsetenv("TMPDIR"); });
    // Taken after TMPDIR is switched, so that it looks in the same folder as the check at the end.
    const QStringList before = privateLeftovers();

    // A list imported from an .xls the spreadsheet program wrote.
    const QString xlsx = writeBook(
        QStringLiteral("origen.xlsx"),
        {{"P1", Value::decimal("1234.56"), QDate(2024, 5, 17)}, {"P2", Value::decimal("-0.01")}, {Value(), "B3"}});
    QString error;
    const QString xls = Office::convert(xlsx, Office::Kind::Xls, dir.path(), &error);
    ASSERT_FALSE(xls.isEmpty()) << error.toStdString();
    QTreeWidget list;
    list3(list);
    test::scriptedSeams().expect(QStringLiteral("open"), xls);
    Impo_lvw(&list);
    // The third row written has only B3, and its empty column A ends the list at two.
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(cellValue(list.topLevelItem(0), 0), QVariant(QStringLiteral("P1")));
    // The list had no items to take types from; the number and date cells of the book still give a
    // Decimal and a QDate.
    EXPECT_EQ(cellValue(list.topLevelItem(0), 1).value<Decimal>(), dec("1234.56"));
    EXPECT_EQ(cellValue(list.topLevelItem(0), 2), QVariant(QDate(2024, 5, 17)));
    EXPECT_EQ(cellValue(list.topLevelItem(1), 1).value<Decimal>(), dec("-0.01"));

    // A grid saved as .xls and read back gives its rows again.
    QTableWidget grid;
    grid3(grid);
    grid.setRowCount(2);
    setCell(&grid, 0, 0, QStringLiteral("G1"));
    setCell(&grid, 0, 1, QVariant::fromValue(dec("0.30")));
    setCell(&grid, 0, 2, QDate(1999, 12, 31));
    setCell(&grid, 1, 0, QStringLiteral("G2"));
    setCell(&grid, 1, 1, QVariant::fromValue(dec("100")));
    const QString target = file(QStringLiteral("grilla.xls"));
    test::scriptedSeams().expect(QStringLiteral("save"), target);
    Expo_hoj(&grid);
    ASSERT_TRUE(QFile::exists(target));
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // An .xlsx file is a zip package and starts with "PK". Finding that here would mean only the
    // name was changed, not the format.
    EXPECT_FALSE(saved.read(2).startsWith("PK")) << "an .xlsx package under an .xls name";
    saved.close();

    QTableWidget back;
    grid3(back);
    test::scriptedSeams().expect(QStringLiteral("open"), target);
    Impo_hoj(&back);
    ASSERT_EQ(back.rowCount(), 2);
    // A grid with no rows left tells nothing of its columns' types: the rows come back as text.
    EXPECT_EQ(cellValue(&back, 0, 0), QVariant(QStringLiteral("G1")));
    // The grid export wrote 0.30 as the text "0,3", and text is what comes back, unlike the real
    // number cells read into the list above.
    EXPECT_EQ(cellValue(&back, 0, 1), QVariant(QStringLiteral("0,3")));
    EXPECT_EQ(cellValue(&back, 0, 2), QVariant(QStringLiteral("31/12/1999")));
    EXPECT_EQ(cellValue(&back, 1, 1), QVariant(QStringLiteral("100")));
    EXPECT_EQ(cellText(&back, 1, 2), QString());

    // Runs while TMPDIR still points at tmp: the imports and the export must have removed the
    // working folders they made.
    EXPECT_EQ(privateLeftovers(), before);
}

} // namespace

namespace {

TEST_F(Exchange, ExportStartsFromTheCallersTemplateAndRunsItsStep)
{
    par().Plan_par = dir.path() + QLatin1Char('/');
    workbook::Workbook tpl = workbook::Workbook::blank();
    // Column 5 lies beyond the grid's three columns, so the exported rows cannot overwrite it. If
    // it survives, the book began as the template.
    ASSERT_TRUE(tpl.sheet(1)->set(1, 5, Value(QStringLiteral("PLANTILLA DE PRUEBA"))));
    ASSERT_TRUE(tpl.save(file(QStringLiteral("listado.xlsx"))));
    // The step writes to column 6, apart from both the rows and the template's mark, so each of
    // the three sources is checked by a cell of its own.
    registerTemplateStep(QStringLiteral("LISTADO.ZERN"),
                         [](workbook::Workbook& b) { b.sheet(1)->set(1, 6, Value(QStringLiteral("PASO"))); });

    QTableWidget grid;
    grid3(grid);
    grid.setRowCount(1);
    setCell(&grid, 0, 0, QStringLiteral("A1"));
    const QString target = file(QStringLiteral("salida.xlsx"));
    test::scriptedSeams().expect(QStringLiteral("save"), target);
    Expo_hoj(&grid, QStringLiteral("LISTADO"));
    // An empty step takes the place of the test's one under the same key, so that later exports do
    // not run it.
    registerTemplateStep(QStringLiteral("LISTADO.ZERN"), {});

    workbook::Workbook out = read(target);
    EXPECT_EQ(out.sheet(1)->value(1, 1), Value(QStringLiteral("A1")));
    EXPECT_EQ(out.sheet(1)->value(1, 5), Value(QStringLiteral("PLANTILLA DE PRUEBA")));
    EXPECT_EQ(out.sheet(1)->value(1, 6), Value(QStringLiteral("PASO")));
    // TearDown resets only inicio(), so the template folder held in par() has to be cleared here.
    par().Plan_par.clear();
}

} // namespace
