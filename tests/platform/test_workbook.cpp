/*
 * Drives the workbook layer through round trips: a workbook is made blank or loaded from a
 * template built in memory, changed through its sheets, saved to a file or to bytes, and loaded
 * again into a second Workbook. What the second one reads shows that writer and reader agree; in
 * several tests the saved package is also opened with libzip and searched for exact XML, so that a
 * mistake common to both sides still shows. Failing calls return false or null and leave a Spanish
 * message in Workbook::error(), also when the call was made on a sheet. Damaged inputs are mostly
 * listingTemplate() with a part altered, packed by makeZip().
 */
#include "platform/workbook/workbook.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <limits>
#include <map>
#include <string>

using namespace velmor::workbook;

namespace {

using Files = std::map<std::string, std::string>;

// Reads an archive with libzip directly, so the checks do not rest on the layer's own reader.
Files unzip(const QByteArray& bytes)
{
    Files out;
    zip_error_t err;
    zip_error_init(&err);
    // The 0 leaves the buffer with the caller: libzip reads from bytes itself, which must stay
    // unchanged until the archive is closed.
    zip_source_t* src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    zip_error_fini(&err);
    if (!za) {
        // The archive takes the source over only when it opens; after a failure the source is
        // still ours to free.
        if (src)
            zip_source_free(src);
        // An archive that cannot be opened gives an empty map, so its parts count as missing.
        return out;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(za, zip_uint64_t(i), 0, &st);
        std::string data(st.size, '\0');
        zip_file_t* f = zip_fopen_index(za, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        out[st.name] = data;
    }
    zip_discard(za);
    return out;
}

// Packs the parts with libzip, so the layer's reader is tried on archives it did not write itself.
// zip_open() works on a path, hence the temporary folder and the reading back.
QByteArray makeZip(const Files& files)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.zip"));
    int e = 0;
    zip_t* za = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    // zip_source_buffer() keeps a pointer and copies nothing, so files must stay alive until
    // zip_close().
    for (const auto& [name, data] : files)
        zip_file_add(za, name.c_str(), zip_source_buffer(za, data.data(), data.size(), 0), ZIP_FL_ENC_UTF_8);
    // libzip writes the archive here, not when a file is added, so it cannot be read any earlier.
    zip_close(za);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

const std::string kDecl = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
// Attributes, not a tag: they go inside the start tag of a workbook or sheet. The r prefix has to
// be declared there for r:id to be valid.
const std::string kMain =
    R"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships")";
// A start tag only: whoever uses it must add the closing one.
const std::string kRels = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
const std::string kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
// The length is given because the first byte is NUL; without it the string would be empty.
const std::string kPrinter = std::string("\x00\x01\x02PRN\xff\x10", 8);

// A listing template as Excel keeps one: shared strings, its own styles, a logo drawing and
// printer settings on the first sheet, print titles, a calculation chain and a second sheet.
Files listingTemplate()
{
    Files f;
    // The workbook is declared with the template type here. A save must turn it into the type of a
    // plain workbook.
    f["[Content_Types].xml"] =
        kDecl
        + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
          R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
          R"(<Default Extension="xml" ContentType="application/xml"/>)"
          R"(<Default Extension="bin" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.printerSettings"/>)"
          R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml"/>)"
          R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
          R"(<Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
          R"(<Override PartName="/xl/drawings/drawing1.xml" ContentType="application/vnd.openxmlformats-officedocument.drawing+xml"/>)"
          R"(<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>)"
          R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
          R"(<Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/>)"
          "</Types>";
    f["_rels/.rels"] = kDecl + kRels + R"(<Relationship Id="rId1" Type=")" + kRelNs
                       + R"(officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    // activeTab and localSheetId count sheets from 0, so 1 is Resumen. They are positions, not
    // ids, and can change when a sheet is added or deleted.
    f["xl/workbook.xml"] =
        kDecl + "<workbook " + kMain
        + R"(><bookViews><workbookView activeTab="1"/></bookViews>)"
          R"(<sheets><sheet name="Listado" sheetId="1" r:id="rId1"/><sheet name="Resumen" sheetId="2" r:id="rId2"/></sheets>)"
          R"(<definedNames><definedName name="_xlnm.Print_Titles" localSheetId="0">Listado!$1:$2</definedName>)"
          R"(<definedName name="_xlnm.Print_Area" localSheetId="1">Resumen!$A$1:$C$9</definedName></definedNames>)"
          R"(<calcPr calcId="191029"/></workbook>)";
    // The styles, shared strings and calculation chain are found by the type of their
    // relationship, as nothing in workbook.xml names their ids. Several tests cut or rename these
    // entries by their exact text, so a change here must be followed there.
    f["xl/_rels/workbook.xml.rels"] =
        kDecl + kRels + R"(<Relationship Id="rId1" Type=")" + kRelNs + R"(worksheet" Target="worksheets/sheet1.xml"/>)"
        + R"(<Relationship Id="rId2" Type=")" + kRelNs + R"(worksheet" Target="worksheets/sheet2.xml"/>)"
        + R"(<Relationship Id="rId3" Type=")" + kRelNs + R"(styles" Target="styles.xml"/>)"
        + R"(<Relationship Id="rId4" Type=")" + kRelNs + R"(sharedStrings" Target="sharedStrings.xml"/>)"
        + R"(<Relationship Id="rId5" Type=")" + kRelNs + R"(calcChain" Target="calcChain.xml"/></Relationships>)";
    // Cells refer to this list by position, from 0. The second entry is split into two runs, "Có"
    // and "digo", which must read as one text.
    f["xl/sharedStrings.xml"] =
        kDecl
        + R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">)"
          R"(<si><t>LISTADO DE PACIENTES</t></si><si><r><t>Có</t></r><r><rPr><b/></rPr><t>digo</t></r></si><si><t>Nombre</t></si></sst>)";
    // A cell's s is a position in cellXfs, from 0: 1 has the bold font, 2 has format 164,
    // dd/mm/yy.
    f["xl/styles.xml"] =
        kDecl
        + R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
          R"(<numFmts count="1"><numFmt numFmtId="164" formatCode="dd/mm/yy"/></numFmts>)"
          R"(<fonts count="2"><font><sz val="10"/><name val="Arial"/></font><font><b/><sz val="12"/><color rgb="FF1F3864"/><name val="Arial"/></font></fonts>)"
          R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
          R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
          R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
          R"(<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
          R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
          R"(<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
          R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";
    // One col element covers columns 1 to 3, so a change to one of them has to split it. C2 is
    // 45000 with style 2, the day number of 15/03/2023. The rId1 and rId2 at the end lead to the
    // printer settings and the drawing through the sheet's own relationships.
    f["xl/worksheets/sheet1.xml"] =
        kDecl + "<worksheet " + kMain
        + R"(><dimension ref="A1:B2"/>)"
          R"(<sheetViews><sheetView tabSelected="1" workbookViewId="0"/></sheetViews><cols><col min="1" max="3" width="14" customWidth="1"/></cols>)"
          R"(<sheetData><row r="1" spans="1:2"><c r="A1" s="1" t="s"><v>0</v></c></row>)"
          R"(<row r="2" spans="1:2"><c r="A2" s="1" t="s"><v>1</v></c><c r="B2" s="1" t="s"><v>2</v></c><c r="C2" s="2"><v>45000</v></c></row></sheetData>)"
          R"(<pageMargins left="0.5" right="0.5" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>)"
          R"(<pageSetup paperSize="9" orientation="landscape" r:id="rId1"/><drawing r:id="rId2"/></worksheet>)";
    f["xl/worksheets/_rels/sheet1.xml.rels"] =
        kDecl + kRels + R"(<Relationship Id="rId1" Type=")" + kRelNs
        + R"(printerSettings" Target="../printerSettings/printerSettings1.bin"/>)" + R"(<Relationship Id="rId2" Type=")"
        + kRelNs + R"(drawing" Target="../drawings/drawing1.xml"/></Relationships>)";
    f["xl/printerSettings/printerSettings1.bin"] = kPrinter;
    f["xl/drawings/drawing1.xml"] =
        kDecl + R"(<xdr:wsDr xmlns:xdr="http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"/>)";
    f["xl/worksheets/sheet2.xml"] = kDecl + "<worksheet " + kMain
                                    + R"(><sheetData><row r="1"><c r="A1"><v>7</v></c></row></sheetData></worksheet>)";
    f["xl/calcChain.xml"] =
        kDecl
        + R"(<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A1" i="2"/></calcChain>)";
    return f;
}

QString tempPath(QTemporaryDir& dir, const char* name) { return dir.filePath(QString::fromLatin1(name)); }

// Ranges give first row, first column, last row, last column, so {1, 3, 1, 5} is C1 to E1.
// setFont() changes the font fields it is given and leaves the others, while setAlignment()
// replaces the alignment as a whole.
TEST(Workbook, AlignmentAndWrappingSurviveSaveAndLoadAndLaterFormatChanges)
{
    QTemporaryDir dir;
    Workbook wb = Workbook::blank();
    Sheet* s = wb.sheet(1);
    ASSERT_TRUE(s->set(1, 3, QStringLiteral("un resultado largo\nen dos líneas")));
    s->setFont(Range::cell(1, 3), {.bold = true});
    s->setAlignment(Range{1, 3, 1, 5}, {HAlign::Left, VAlign::Top, true});
    // A later font or border change keeps the alignment, and a new alignment replaces it.
    s->setFont(Range::cell(1, 3), {.italic = true});
    s->setAlignment(Range::cell(1, 5), {HAlign::Right, VAlign::Center, false});
    const QString path = tempPath(dir, "alineado.xlsx");
    ASSERT_TRUE(wb.save(path)) << wb.error().toStdString();

    Workbook back;
    ASSERT_TRUE(back.load(path)) << back.error().toStdString();
    const CellFormat c = back.sheet(1)->format(1, 3);
    EXPECT_EQ(c.alignment, (Alignment{HAlign::Left, VAlign::Top, true}));
    EXPECT_TRUE(c.font.bold);
    EXPECT_TRUE(c.font.italic);
    // D1 has a format but was never given a value; the format must be saved all the same.
    EXPECT_EQ(back.sheet(1)->format(1, 4).alignment, (Alignment{HAlign::Left, VAlign::Top, true}));
    EXPECT_EQ(back.sheet(1)->format(1, 5).alignment, (Alignment{HAlign::Right, VAlign::Center, false}));
    EXPECT_EQ(back.sheet(1)->format(1, 1).alignment, Alignment{});
}

} // namespace

TEST(Workbook, BlankWorkbookFilledSavedAndReadBack)
{
    QTemporaryDir dir;
    Workbook wb = Workbook::blank();
    ASSERT_TRUE(wb.isOpen());
    ASSERT_EQ(wb.sheetCount(), 1);
    Sheet* s = wb.sheet(1);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Hoja1"));

    ASSERT_TRUE(s->set(1, 1, QStringLiteral("Paciente")));
    // 19 digits, more than a double can keep, so the value has to travel as text the whole way.
    ASSERT_TRUE(s->set(1, 2, Value::decimal(QStringLiteral("1234567890.123456789"))));
    ASSERT_TRUE(s->set(1, 3, QDate(2024, 2, 29)));
    ASSERT_TRUE(s->set(1, 4, 0.1));
    // Given with the equals sign that a user would type; the file and the value read back hold the
    // formula without it.
    ASSERT_TRUE(s->set(1, 5, Value::formula(QStringLiteral("=SUM(B2:B4)"))));
    // Three traps in one text: outer spaces, which need xml:space to be kept; the character
    // U+000B, which XML cannot hold; and _x0041_, plain text that looks like an escape for A. The
    // file must have _x000B_ for the second and _x005F_x0041_ for the third, so that each comes
    // back as it was.
    ASSERT_TRUE(s->set(1, 6, QStringLiteral(" a\u000Bb _x0041_ ñ ")));
    ASSERT_TRUE(s->set(1, 7, Value::boolean(true)));
    // Written out of order: cells and rows must still land sorted.
    ASSERT_TRUE(s->set(3, 2, 3));
    // Has to keep its last zero: passed through a double it would come back as -0.5.
    ASSERT_TRUE(s->set(2, 2, Value::decimal(QStringLiteral("-0.50"))));
    ASSERT_TRUE(s->set(2, 1, QStringLiteral("antes")));

    s->setFont(Range::cell(1, 1), {.bold = true, .color = 0xC00000});
    s->setFont(Range::cell(1, 1), {.size = 14.0}); // keeps the bold and the colour
    // Rows come first: this is B2:B3, not B2:C2.
    s->setNumberFormat(Range{2, 2, 3, 2}, QStringLiteral("#,##0.00"));
    s->setBorder(*Range::parse(QStringLiteral("A1:C1")), Border::box(Line::Thin, 0x123456));
    s->setFill(Range::cell(1, 1), 0xFFFF00);
    s->merge(*Range::parse(QStringLiteral("A5:D5")));
    s->setColumnWidth(2, 18.5);
    s->setRowHeight(1, 24);
    PageSetup p;
    p.orientation = Orientation::Landscape;
    p.paperSize = 9;
    p.left = 0.4;
    p.fitToPage = true;
    p.fitWidth = 1;
    // One page wide and, with 0, as many pages high as the rows need.
    p.fitHeight = 0;
    // The file keeps title rows as a defined name in workbook.xml and not in the sheet's page
    // setup, so both parts have to be written and read for these two fields.
    p.titleFirstRow = 1;
    p.titleLastRow = 2;
    s->setPageSetup(p);
    wb.setName(QStringLiteral("USUARIO"), QStringLiteral("ADMIN"));
    wb.setName(QStringLiteral("ENTORNO"), QStringLiteral("Clínica \"Central\""));

    const QString path = tempPath(dir, "libro.xlsx");
    ASSERT_TRUE(wb.save(path)) << wb.error().toStdString();

    Workbook back;
    ASSERT_TRUE(back.load(path)) << back.error().toStdString();
    Sheet* r = back.sheet(1);
    EXPECT_EQ(r->value(1, 1), Value(QStringLiteral("Paciente")));
    EXPECT_EQ(r->value(1, 2).text(), QStringLiteral("1234567890.123456789"));
    EXPECT_EQ(r->value(1, 3).kind(), Value::Kind::Date);
    EXPECT_EQ(r->value(1, 3).date(), QDate(2024, 2, 29));
    EXPECT_EQ(r->value(1, 4).text(), QStringLiteral("0.1"));
    EXPECT_EQ(r->value(1, 5), Value::formula(QStringLiteral("SUM(B2:B4)")));
    EXPECT_EQ(r->value(1, 6).text(), QStringLiteral(" a\u000Bb _x0041_ ñ "));
    EXPECT_EQ(r->value(1, 7), Value::boolean(true));
    EXPECT_EQ(r->value(2, 2).text(), QStringLiteral("-0.50"));
    EXPECT_EQ(r->value(2, 1).text(), QStringLiteral("antes"));
    EXPECT_TRUE(r->value(9, 9).isEmpty());
    EXPECT_EQ(r->lastRow(), 3); // a merge alone adds no row

    const CellFormat a1 = r->format(1, 1);
    EXPECT_TRUE(a1.font.bold);
    EXPECT_EQ(a1.font.size, 14);
    EXPECT_EQ(a1.font.color, 0xC00000u);
    EXPECT_EQ(a1.fill, std::optional<quint32>(0xFFFF00));
    EXPECT_EQ(a1.border, Border::box(Line::Thin, 0x123456));
    EXPECT_EQ(r->format(3, 2).numberFormat, QStringLiteral("#,##0.00"));
    // No format was set for C1; a date gets this one by itself, as it would show as the number
    // 45351 otherwise.
    EXPECT_EQ(r->format(1, 3).numberFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_FALSE(r->format(2, 1).font.bold);
    EXPECT_EQ(r->merges(), QList<Range>{*Range::parse(QStringLiteral("A5:D5"))});
    EXPECT_EQ(r->columnWidth(2), 18.5);
    // 0 stands for a column with no width of its own.
    EXPECT_EQ(r->columnWidth(3), 0);
    EXPECT_EQ(r->rowHeight(1), 24);
    const PageSetup q = r->pageSetup();
    EXPECT_EQ(q.orientation, Orientation::Landscape);
    EXPECT_EQ(q.paperSize, 9);
    EXPECT_EQ(q.left, 0.4);
    EXPECT_TRUE(q.fitToPage);
    EXPECT_EQ(q.fitHeight, 0);
    EXPECT_EQ(q.titleFirstRow, 1);
    EXPECT_EQ(q.titleLastRow, 2);
    // Names are found in any letter case.
    EXPECT_EQ(back.name(QStringLiteral("entorno")), QStringLiteral("Clínica \"Central\""));
    EXPECT_EQ(back.name(QStringLiteral("USUARIO")), QStringLiteral("ADMIN"));
    EXPECT_FALSE(back.name(QStringLiteral("OTRO")));

    // The package itself, read with libzip.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    Files z = unzip(f.readAll());
    const std::string& xml = z["xl/worksheets/sheet1.xml"];
    // The index 6 depends on how formats are numbered in the styles, so a change in that numbering
    // breaks this check even if the file is still good.
    EXPECT_NE(xml.find(R"(s="6"><v>1234567890.123456789</v></c>)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<c r="C1" s=")"), std::string::npos);
    EXPECT_NE(xml.find(R"(<v>45351</v>)"), std::string::npos); // 29/02/2024 as a serial day
    EXPECT_NE(xml.find(R"(<f>SUM(B2:B4)</f>)"), std::string::npos);
    EXPECT_NE(xml.find(R"(<t xml:space="preserve"> a_x000B_b _x005F_x0041_ ñ </t>)"), std::string::npos);
    // A2 has no s attribute, as it was given no format, and stands before B2 although it was set
    // later.
    EXPECT_NE(xml.find(R"(<row r="2"><c r="A2" t="inlineStr"><is><t>antes</t></is></c><c r="B2")"), std::string::npos);
    EXPECT_LT(xml.find(R"(<row r="2")"), xml.find(R"(<row r="3")"));
    // G comes from the boolean in column 7 and 3 from the last row with a cell; the merge in row 5
    // is not counted.
    EXPECT_NE(xml.find(R"(<dimension ref="A1:G3"/>)"), std::string::npos);
    // The schema fixes the order of these elements, and Excel reports a sheet that breaks it as
    // damaged.
    EXPECT_LT(xml.find("<sheetData"), xml.find("<mergeCells"));
    EXPECT_LT(xml.find("<mergeCells"), xml.find("<pageMargins"));
    EXPECT_NE(xml.find(R"(<pageMargins left="0.4" right="0.7")"), std::string::npos);
    const std::string& book = z["xl/workbook.xml"];
    // Each quote inside the text is doubled, and the one that closes the string makes three at the
    // end.
    EXPECT_NE(book.find(R"(<definedName name="ENTORNO">"Clínica ""Central"""</definedName>)"), std::string::npos)
        << book;
    EXPECT_NE(book.find(R"(<definedName name="_xlnm.Print_Titles" localSheetId="0">'Hoja1'!$1:$2</definedName>)"),
              std::string::npos);
    // Asks the program that opens the file to compute the formulas, so that their results do not
    // depend on what was saved.
    EXPECT_NE(book.find(R"(fullCalcOnLoad="1")"), std::string::npos);
}

// A date-time cell is written with its fraction of a day in a format that shows the time, and
// read back whole; a plain date stays a date, and a template's own time format is kept.
TEST(Workbook, ADateTimeKeepsItsTimeThroughSaveAndLoad)
{
    QTemporaryDir dir;
    Workbook wb = Workbook::blank();
    Sheet* s = wb.sheet(1);
    ASSERT_TRUE(s);
    // Half past ten is 0.4375 of a day, so this moment is day number 45721.4375.
    const QDateTime morning(QDate(2025, 3, 5), QTime(10, 30));
    // 86399/86400 of a day has no exact double, so reading has to round to the second; cutting the
    // rest off could give 23:59:58.
    const QDateTime precise(QDate(2025, 3, 5), QTime(23, 59, 59));
    // Midnight adds no fraction: the number is 45351, the same as for the plain date. The format
    // with a time in it is what tells the two apart on reading.
    const QDateTime midnight(QDate(2024, 2, 29), QTime(0, 0));
    ASSERT_TRUE(s->set(1, 1, morning));
    ASSERT_TRUE(s->set(1, 2, precise));
    ASSERT_TRUE(s->set(1, 3, midnight));
    ASSERT_TRUE(s->set(1, 4, QDate(2025, 3, 5)));
    // Set before the value, so the test sees that a date-time does not replace a format the cell
    // already has.
    s->setNumberFormat(Range::cell(1, 5), QStringLiteral("yyyy-mm-dd hh:mm"));
    ASSERT_TRUE(s->set(1, 5, morning));
    const QString path = tempPath(dir, "momentos.xlsx");
    ASSERT_TRUE(wb.save(path)) << wb.error().toStdString();

    Workbook back;
    ASSERT_TRUE(back.load(path)) << back.error().toStdString();
    Sheet* r = back.sheet(1);
    EXPECT_EQ(r->value(1, 1).dateTime(), morning);
    EXPECT_EQ(r->format(1, 1).numberFormat, QStringLiteral("dd/mm/yyyy hh:mm"));
    EXPECT_EQ(r->value(1, 2).dateTime(), precise);
    // Seconds are shown when there are some; 10:30:00 above got the shorter format.
    EXPECT_EQ(r->format(1, 2).numberFormat, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    EXPECT_TRUE(r->value(1, 3).hasTime());
    EXPECT_EQ(r->value(1, 3).dateTime(), midnight);
    EXPECT_FALSE(r->value(1, 4).hasTime());
    EXPECT_EQ(r->value(1, 4), Value(QDate(2025, 3, 5)));
    EXPECT_EQ(r->value(1, 5).dateTime(), morning);
    EXPECT_EQ(r->format(1, 5).numberFormat, QStringLiteral("yyyy-mm-dd hh:mm"));
    EXPECT_EQ(r->value(1, 1).text(), QStringLiteral("2025-03-05T10:30:00"));
}

TEST(Workbook, TemplateFromBytesKeepsWhatItDoesNotTouch)
{
    const Files tpl = listingTemplate();
    Workbook wb;
    ASSERT_TRUE(wb.loadBytes(makeZip(tpl))) << wb.error().toStdString();
    ASSERT_EQ(wb.sheetCount(), 2);
    Sheet* s = wb.sheet(1);
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("LISTADO DE PACIENTES"));
    EXPECT_EQ(s->value(2, 1).text(), QStringLiteral("Código")); // rich text runs joined
    // The cell holds just the number 45000; its format dd/mm/yy makes it read as a date.
    EXPECT_EQ(s->value(2, 3).date(), QDate(2023, 3, 15));
    EXPECT_TRUE(s->format(2, 2).font.bold);
    EXPECT_EQ(s->format(2, 2).font.color, 0x1F3864u);
    EXPECT_EQ(s->columnWidth(2), 14);
    EXPECT_EQ(s->pageSetup().titleLastRow, 2);
    EXPECT_EQ(s->pageSetup().orientation, Orientation::Landscape);

    // Rows below the print titles; a width changed inside a span splits it.
    QList<QList<Value>> rows;
    // The block goes in at row 3 and i runs from 0, so "Paciente 2" lands in row 5.
    for (int i = 0; i < 3; ++i)
        rows.append(
            {Value(i + 1), Value(QStringLiteral("Paciente %1").arg(i)), Value::decimal(QStringLiteral("10.25"))});
    ASSERT_TRUE(s->setRows(3, 1, rows));
    s->setColumnWidth(2, 30);
    EXPECT_EQ(s->columnWidth(1), 14);
    EXPECT_EQ(s->columnWidth(2), 30);
    EXPECT_EQ(s->columnWidth(3), 14);

    // The copy goes right behind its source and takes number 2, which moves Resumen to 3. s is
    // still used afterwards, so adding a sheet must leave the pointers to the others valid.
    Sheet* copy = wb.copySheet(1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->number(), 2);
    EXPECT_EQ(copy->name(), QStringLiteral("Listado (2)"));
    EXPECT_EQ(copy->value(5, 2).text(), QStringLiteral("Paciente 2"));
    copy->set(5, 2, QStringLiteral("solo en la copia"));
    EXPECT_EQ(s->value(5, 2).text(), QStringLiteral("Paciente 2"));
    EXPECT_EQ(copy->pageSetup().titleFirstRow, 1);
    ASSERT_EQ(wb.sheetCount(), 3);
    EXPECT_EQ(wb.sheet(3)->name(), QStringLiteral("Resumen"));
    // The template's active tab and its print area both point to Resumen, so deleting it affects
    // workbook.xml in two more places than the sheet list.
    ASSERT_TRUE(wb.deleteSheet(3));
    EXPECT_EQ(wb.sheetCount(), 2);
    wb.setName(QStringLiteral("ENTORNO"), QStringLiteral("velmor_prueba"));

    auto bytes = wb.saveBytes();
    ASSERT_TRUE(bytes) << wb.error().toStdString();
    Files out = unzip(*bytes);
    // styles.xml can stay the same because the new cells bring no new format, and
    // sharedStrings.xml because new texts are written into the cells themselves.
    for (const char* kept :
         {"xl/printerSettings/printerSettings1.bin", "xl/drawings/drawing1.xml", "xl/sharedStrings.xml",
          "xl/styles.xml", "_rels/.rels", "xl/worksheets/_rels/sheet1.xml.rels"})
        EXPECT_EQ(out[kept], tpl.at(kept)) << kept;
    // The copy has parts of its own; the deleted sheet and the stale calculation chain are gone.
    EXPECT_EQ(out["xl/printerSettings/printerSettings2.bin"], kPrinter);
    EXPECT_EQ(out["xl/drawings/drawing2.xml"], tpl.at("xl/drawings/drawing1.xml"));
    // The copy is sheet3.xml although it is second in the book: sheet2.xml still belonged to
    // Resumen when it was made.
    EXPECT_NE(out["xl/worksheets/_rels/sheet3.xml.rels"].find("../drawings/drawing2.xml"), std::string::npos);
    EXPECT_FALSE(out.count("xl/worksheets/sheet2.xml"));
    EXPECT_FALSE(out.count("xl/calcChain.xml"));
    // The declarations must match the parts: one for the new sheet, none for the calculation
    // chain, and the workbook as a plain one and no longer a template.
    const std::string& types = out["[Content_Types].xml"];
    EXPECT_NE(types.find("spreadsheetml.sheet.main+xml"), std::string::npos);
    EXPECT_EQ(types.find("template.main+xml"), std::string::npos);
    EXPECT_EQ(types.find("calcChain"), std::string::npos);
    EXPECT_NE(types.find(R"(/xl/worksheets/sheet3.xml)"), std::string::npos);
    const std::string& book = out["xl/workbook.xml"];
    // localSheetId is the position from 0, so 1 is the copy. Its name has a space and brackets and
    // so needs the quotes.
    EXPECT_NE(book.find(R"(<definedName name="_xlnm.Print_Titles" localSheetId="1">'Listado (2)'!$1:$2</definedName>)"),
              std::string::npos)
        << book;
    EXPECT_EQ(book.find("Print_Area"), std::string::npos); // it belonged to the deleted sheet
    // Two sheets are left, so 1 is the last position that still exists.
    EXPECT_NE(book.find(R"(activeTab="1")"), std::string::npos);
    const std::string& sheet = out["xl/worksheets/sheet1.xml"];
    EXPECT_NE(sheet.find(R"(<c r="B3" t="inlineStr"><is><t>Paciente 0</t></is></c>)"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(R"(<pageSetup paperSize="9" orientation="landscape" r:id="rId1"/><drawing r:id="rId2"/>)"),
              std::string::npos);

    Workbook back;
    ASSERT_TRUE(back.loadBytes(*bytes)) << back.error().toStdString();
    EXPECT_EQ(back.sheet(2)->value(5, 2).text(), QStringLiteral("solo en la copia"));
    EXPECT_EQ(back.sheet(1)->value(4, 3).text(), QStringLiteral("10.25"));
    EXPECT_EQ(back.sheet(1)->value(2, 1).text(), QStringLiteral("Código"));
    EXPECT_EQ(back.name(QStringLiteral("ENTORNO")), QStringLiteral("velmor_prueba"));
}

// Each case damages the input in one way and must fail on loading with a message that holds the
// expected words. After that the workbook must be closed, give no sheet and refuse to save. The
// second half makes refused calls on an open workbook, which stays usable.
TEST(Workbook, BadInputGivesSpanishErrors)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* expected;
    };
    Files noSheet = listingTemplate();
    // The part goes, but workbook.xml and its relationships still name it.
    noSheet.erase("xl/worksheets/sheet2.xml");
    Files badXml = listingTemplate();
    badXml["xl/worksheets/sheet1.xml"] = "<worksheet><sheetData>";
    // No relationship names the styles, and the part left in their usual place is broken.
    Files brokenStyles = listingTemplate();
    std::string& wbRels = brokenStyles["xl/_rels/workbook.xml.rels"];
    // Cuts from the start of rId3 up to the start of rId4, which is the whole relationship of the
    // styles. The searched text must match listingTemplate() exactly.
    wbRels.erase(wbRels.find(R"(<Relationship Id="rId3")"),
                 wbRels.find(R"(<Relationship Id="rId4")") - wbRels.find(R"(<Relationship Id="rId3")"));
    brokenStyles["xl/styles.xml"] = "<styleSheet><fonts>";
    // Puts rows into the second sheet and leaves the rest whole, so loading has to look into that
    // sheet too to find the damage.
    auto withSheet = [](const std::string& data) {
        Files f = listingTemplate();
        f["xl/worksheets/sheet2.xml"] =
            kDecl + "<worksheet " + kMain + "><sheetData>" + data + "</sheetData></worksheet>";
        return makeZip(f);
    };
    Files sharedPart = listingTemplate();
    std::string& rels = sharedPart["xl/_rels/workbook.xml.rels"];
    // 21 is the length of the replaced name. Both sheets then lead to sheet1.xml.
    rels.replace(rels.find("worksheets/sheet2.xml"), 21, "worksheets/sheet1.xml");
    Files missingStyles = listingTemplate();
    missingStyles.erase("xl/styles.xml");
    // Damaged relationship names: the sheet must not be found through a nameless relationship.
    Files namelessRel = listingTemplate();
    std::string& nameless = namelessRel["xl/_rels/workbook.xml.rels"];
    // The sheet entry loses its id as well, in the next change: if an absent id were read as empty
    // text, the two would match and the sheet would seem found. The lengths 9 and 11 cover the
    // whole attribute.
    nameless.replace(nameless.find(R"(Id="rId1")"), 9, R"(Md="rId1")");
    std::string& entries = namelessRel["xl/workbook.xml"];
    entries.replace(entries.find(R"(r:id="rId1")"), 11, R"(rXid="rId1")");
    Files repeatedRel = listingTemplate();
    std::string& repeated = repeatedRel["xl/_rels/workbook.xml.rels"];
    // rId2 now stands for a sheet and for the shared strings, so it no longer says which one is
    // meant.
    repeated.replace(repeated.find(R"(Id="rId4")"), 9, R"(Id="rId2")");
    // XFD, column 16384, and row 1048576 are the last ones. A cell or row without a number follows
    // the one before it, so the cell after XFD1 would be in column 16385 and the row after 1048576
    // would be 1048577. 99999999999 does not fit in 32 bits and must be refused, not wrapped round
    // to some valid row. Where the file gives a reference, the message quotes it.
    const Case cases[] = {
        {"vacío", QByteArray(), "no son un libro de Excel"},
        {"faltan los estilos", makeZip(missingStyles), "falta la parte «xl/styles.xml»"},
        {"estilos dañados sin relación", makeZip(brokenStyles), "la parte «xl/styles.xml» no es XML válido"},
        {"columna de cinco letras", withSheet(R"(<row r="1"><c r="ZZZZZ1"><v>1</v></c><c r="A1"><v>2</v></c></row>)"),
         "fuera de la hoja («ZZZZZ1»)"},
        {"columna tras XFD", withSheet(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"), "fuera de la hoja («XFE1»)"},
        {"celda sin número tras XFD", withSheet(R"(<row r="1"><c r="XFD1"/><c><v>2</v></c></row>)"),
         "fuera de la hoja"},
        {"fila enorme", withSheet(R"(<row r="99999999999"><c r="A1"><v>1</v></c></row>)"),
         "fuera de la hoja («99999999999»)"},
        {"fila tras la última", withSheet(R"(<row r="1048576"/><row><c r="A1"><v>1</v></c></row>)"),
         "fuera de la hoja"},
        {"hojas en una misma parte", makeZip(sharedPart), "la hoja «Resumen» comparte sus partes"},
        {"texto", QByteArray("esto no es un zip"), "no son un libro de Excel"},
        {"zip sin libro", makeZip({{"hola.txt", "hola"}}), "falta la parte"},
        {"falta una hoja", makeZip(noSheet), "falta la hoja «Resumen»"},
        {"XML roto", makeZip(badXml), "no es XML válido"},
        {"relación sin nombre", makeZip(namelessRel), "una relación de «xl/_rels/workbook.xml.rels» no tiene nombre"},
        {"relación repetida", makeZip(repeatedRel), "no tiene nombre o lo repite"},
    };
    for (const Case& c : cases) {
        Workbook wb;
        EXPECT_FALSE(wb.loadBytes(c.bytes)) << c.what;
        EXPECT_FALSE(wb.isOpen()) << c.what;
        EXPECT_TRUE(wb.error().contains(QString::fromUtf8(c.expected))) << c.what << ": " << wb.error().toStdString();
        EXPECT_EQ(wb.sheet(1), nullptr);
        EXPECT_FALSE(wb.saveBytes());
    }

    Workbook missing;
    EXPECT_FALSE(missing.load(QStringLiteral("/no/existe/plantilla.xltx")));
    EXPECT_EQ(missing.error(), QStringLiteral("No se puede leer el archivo «/no/existe/plantilla.xltx»."));

    Workbook wb = Workbook::blank();
    EXPECT_EQ(wb.sheet(5), nullptr);
    EXPECT_EQ(wb.error(), QStringLiteral("La hoja 5 no existe en el libro (tiene 1)."));
    EXPECT_FALSE(wb.deleteSheet(1));
    EXPECT_EQ(wb.error(), QStringLiteral("No se puede eliminar la única hoja del libro."));
    Sheet* s = wb.sheet(1);
    // A decimal takes a point and no comma, although the messages are in Spanish.
    EXPECT_FALSE(s->set(1, 1, Value::decimal(QStringLiteral("12,50"))));
    EXPECT_TRUE(wb.error().startsWith(QStringLiteral("Número inválido para la celda A1 de la hoja «Hoja1»")));
    // 32,767 characters is the most that Excel keeps in one cell.
    EXPECT_FALSE(s->set(1, 1, QString(40000, u'x')));
    EXPECT_TRUE(wb.error().contains(QStringLiteral("32.767")));
    // Excel's day numbers begin in 1900, so an earlier date has none.
    EXPECT_FALSE(s->set(1, 1, QDate(1850, 1, 1)));
    EXPECT_FALSE(s->set(0, 1, 1));
    // None of the refused values has left anything in A1.
    EXPECT_TRUE(s->value(1, 1).isEmpty());
    // One bad value in a block does not stop the others.
    EXPECT_FALSE(s->setRows(2, 1, {{Value(1), Value::decimal(QStringLiteral("x")), Value(3)}}));
    // The block starts at A2, so the refused value was meant for B2 and the 3 belongs in C2.
    EXPECT_EQ(s->value(2, 3).text(), QStringLiteral("3"));
    EXPECT_TRUE(wb.saveBytes());
}

// A part is read in the encoding it declares; one whose bytes are not that encoding's, or that
// holds NUL, is refused rather than read with replaced or cut letters.
TEST(Workbook, APartIsReadInTheEncodingItDeclaresOrRefused)
{
    // The text goes in as raw bytes, so it can disagree with the encoding that the declaration
    // names.
    const auto withText = [](const std::string& encoding, const std::string& text) {
        Files f = listingTemplate();
        f["xl/worksheets/sheet2.xml"] = R"(<?xml version="1.0" encoding=")" + encoding + R"("?><worksheet )" + kMain
                                        + R"(><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>)" + text
                                        + "</t></is></c></row></sheetData></worksheet>";
        return makeZip(f);
    };
    struct Case {
        const char* what;
        std::string encoding, text;
        const char* read; // nullptr: refused
    };
    // The literals are split after a hex escape, as the A of AND would be read as one more hex
    // digit. The raw NUL case gives its length of 5, or the string would end at AB. In the two
    // reference cases the bytes are plain ASCII, and the NUL appears only when the reference is
    // resolved. The last case is refused for its declared encoding, though UNO has the same bytes
    // in UTF-8.
    const Case cases[] = {
        {"UTF-8", "UTF-8",
         "\xc3\x91"
         "AND\xc3\x9a",
         "ÑANDÚ"},
        {"ISO-8859-1 declarado", "ISO-8859-1",
         "\xd1"
         "AND\xda",
         "ÑANDÚ"},
        {"Latin-1 sin declararlo", "UTF-8",
         "\xd1"
         "AND\xda",
         nullptr},
        {"CP1252 sin declararlo", "UTF-8",
         "\x93"
         "UNO\x94",
         nullptr},
        {"forma larga", "UTF-8", "A\xc0\xaf", nullptr},
        {"suplente", "UTF-8", "A\xed\xa0\x80", nullptr},
        {"NUL", "UTF-8", std::string("AB\0CD", 5), nullptr},
        {"NUL por referencia", "UTF-8", "AB&#0;CD", nullptr},
        {"NUL por referencia hexadecimal", "UTF-8", "AB&#x00;CD", nullptr},
        {"codificación que no se lee", "windows-1252", "UNO", nullptr},
    };
    for (const Case& c : cases) {
        Workbook wb;
        // sheet() is not called after a failed load, as it could set a message of its own in place
        // of the one to be checked.
        Sheet* s = wb.loadBytes(withText(c.encoding, c.text)) ? wb.sheet(2) : nullptr;
        if (c.read) {
            ASSERT_TRUE(s) << c.what << ": " << wb.error().toStdString();
            EXPECT_EQ(s->value(1, 1).text(), QString::fromUtf8(c.read)) << c.what;
        } else {
            EXPECT_EQ(s, nullptr) << c.what;
            EXPECT_TRUE(
                wb.error().contains(QStringLiteral("no está escrita en UTF-8 ni en la codificación que declara")))
                << c.what << ": " << wb.error().toStdString();
        }
    }
}

// A position that does not come after the one before it is replaced by the next one. The cell
// after XFC says column A, so it moves on to XFD; row 3 follows row 1048575, so it becomes
// 1048576, the last row there is.
TEST(Workbook, CellsOutOfOrderAreRenumberedUpToTheSheetsLastCell)
{
    Files f = listingTemplate();
    f["xl/worksheets/sheet2.xml"] =
        kDecl + "<worksheet " + kMain
        + "><sheetData>"
          R"(<row r="1048575"><c r="XFC1048575"><v>1</v></c><c r="A1048575"><v>2</v></c></row>)"
          R"(<row r="3"><c r="$B$3"><v>3</v></c></row></sheetData></worksheet>)";
    Workbook wb;
    ASSERT_TRUE(wb.loadBytes(makeZip(f))) << wb.error().toStdString();
    Sheet* s = wb.sheet(2);
    EXPECT_EQ(s->value(1048575, 16383).text(), QStringLiteral("1"));
    EXPECT_EQ(s->value(1048575, 16384).text(), QStringLiteral("2")); // renumbered to XFD
    // The $ signs in $B$3 do no harm: the column is still B, and the row comes from the
    // renumbering.
    EXPECT_EQ(s->value(1048576, 2).text(), QStringLiteral("3"));     // the row after the last one
    EXPECT_EQ(cellName(1048576, 16384), QStringLiteral("XFD1048576"));
    // Far beyond the last column: the largest int must still give letters, with no overflow on the
    // way.
    EXPECT_EQ(columnName(std::numeric_limits<int>::max()), QStringLiteral("FXSHRXW"));
}

// With no relationship to name them, the styles are found in their usual place. Saving must then
// add the relationship but no second declaration of the part, which would make the package
// invalid.
TEST(Workbook, AStylesPartNoRelationshipNamesIsTakenOnce)
{
    Files f = listingTemplate();
    std::string& rels = f["xl/_rels/workbook.xml.rels"];
    rels.erase(rels.find(R"(<Relationship Id="rId3")"),
               rels.find(R"(<Relationship Id="rId4")") - rels.find(R"(<Relationship Id="rId3")"));
    Workbook wb;
    ASSERT_TRUE(wb.loadBytes(makeZip(f))) << wb.error().toStdString();
    EXPECT_TRUE(wb.sheet(1)->format(2, 2).font.bold);
    auto bytes = wb.saveBytes();
    ASSERT_TRUE(bytes);
    Files out = unzip(*bytes);
    EXPECT_EQ(out["xl/styles.xml"], f["xl/styles.xml"]);
    const std::string& types = out["[Content_Types].xml"];
    // The first and the last hit are the same, so there is no second declaration.
    EXPECT_EQ(types.find("/xl/styles.xml"), types.rfind("/xl/styles.xml")) << types;
    EXPECT_NE(out["xl/_rels/workbook.xml.rels"].find("styles"), std::string::npos);
}

// Puts 5000 rows of 10 cells through setRows() and saveBytes(). Work that grew with the square of
// the rows would show here.
TEST(Workbook, LargeListingFillsAndSavesQuickly)
{
    QList<QList<Value>> rows;
    for (int r = 0; r < 5000; ++r) {
        QList<Value> row;
        for (int c = 0; c < 5; ++c)
            row.append(Value(QStringLiteral("Texto %1-%2").arg(r).arg(c)));
        // c * 25 is padded to two digits, so the decimals run 00, 25, 50, 75.
        for (int c = 0; c < 4; ++c)
            row.append(Value::decimal(QStringLiteral("%1.%2").arg(r).arg(c * 25, 2, 10, QLatin1Char('0'))));
        row.append(Value(QDate(2024, 1, 1).addDays(r % 365)));
        rows.append(row);
    }
    Workbook wb;
    ASSERT_TRUE(wb.loadBytes(makeZip(listingTemplate())));
    // The clock covers filling and saving; building the rows and loading the template are left
    // out.
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(wb.sheet(1)->setRows(3, 1, rows));
    auto bytes = wb.saveBytes();
    const qint64 ms = t.elapsed();
    ASSERT_TRUE(bytes);
    EXPECT_LT(ms, 2000);
    Workbook back;
    ASSERT_TRUE(back.loadBytes(*bytes));
    // Row 3 plus 4999 more. Column 8 is the third of the decimals in columns 6 to 9, so the last
    // row has 4999.50 there. 4999 % 365 is 254, so its date is 254 days after 1 January.
    EXPECT_EQ(back.sheet(1)->lastRow(), 5002);
    EXPECT_EQ(back.sheet(1)->value(5002, 8).text(), QStringLiteral("4999.50"));
    EXPECT_EQ(back.sheet(1)->value(5002, 10).date(), QDate(2024, 1, 1).addDays(4999 % 365));
}

namespace {

// The title rows are kept in a defined name that spells out the sheet's name, so rename() has to
// change that too, or 'Hoja1'!$1:$3 would point to a sheet that is gone.
TEST(Workbook, RenamedSheetKeepsItsPrintTitles)
{
    Workbook wb = Workbook::blank();
    Sheet* s = wb.sheet(1);
    PageSetup p;
    p.titleFirstRow = 1;
    p.titleLastRow = 3;
    s->setPageSetup(p);
    ASSERT_TRUE(wb.copySheet(1));
    ASSERT_TRUE(s->rename(QStringLiteral("Bloqueos")));
    EXPECT_FALSE(wb.sheet(2)->rename(QStringLiteral("BLOQUEOS"))) << "names are unique in any letter case";
    EXPECT_FALSE(wb.error().isEmpty());
    // The last of these has 32 characters, one more than Excel allows. The others are empty, hold
    // a character that Excel forbids in sheet names, or begin with the quote that encloses a name
    // in a reference.
    for (const char* bad : {"", "a/b", "a:b", "[x]", "'x", "1234567890123456789012345678901X"})
        EXPECT_FALSE(wb.sheet(2)->rename(QString::fromUtf8(bad))) << bad;
    ASSERT_TRUE(wb.sheet(2)->rename(QStringLiteral("Por Usuario %2")));
    wb.sheet(2)->setPageSetup(p); // a "%2" in the name is no place holder

    auto bytes = wb.saveBytes();
    ASSERT_TRUE(bytes) << wb.error().toStdString();
    Workbook back;
    ASSERT_TRUE(back.loadBytes(*bytes)) << back.error().toStdString();
    EXPECT_EQ(back.sheet(1)->name(), QStringLiteral("Bloqueos"));
    EXPECT_EQ(back.sheet(2)->name(), QStringLiteral("Por Usuario %2"));
    for (int n : {1, 2}) {
        EXPECT_EQ(back.sheet(n)->pageSetup().titleFirstRow, 1) << n;
        EXPECT_EQ(back.sheet(n)->pageSetup().titleLastRow, 3) << n;
    }
    const std::string book = unzip(*bytes)["xl/workbook.xml"];
    EXPECT_NE(book.find("'Por Usuario %2'!$1:$3"), std::string::npos) << book;
    // The old name must be gone both from the sheet list and from the defined names.
    EXPECT_EQ(book.find("Hoja1"), std::string::npos) << book;
}

} // namespace

// The copy must stand by itself: its source is deleted before the save, and the copy's values,
// titles and name still have to come back.
TEST(Workbook, ACopiedSheetOutlivesItsSourceThroughSaveAndLoad)
{
    Workbook wb;
    ASSERT_TRUE(wb.loadBytes(makeZip(listingTemplate()))) << wb.error().toStdString();
    Sheet* copy = wb.copySheet(1);
    ASSERT_TRUE(copy);
    // A name with a placeholder in it must come back as it was given.
    ASSERT_TRUE(copy->rename(QStringLiteral("Copia %2")));
    copy->set(3, 1, QStringLiteral("copiada"));
    // The copy moves up to number 1, which is where it is looked for after loading.
    ASSERT_TRUE(wb.deleteSheet(1));
    auto bytes = wb.saveBytes();
    ASSERT_TRUE(bytes) << wb.error().toStdString();

    Workbook back;
    ASSERT_TRUE(back.loadBytes(*bytes)) << back.error().toStdString();
    ASSERT_EQ(back.sheetCount(), 2);
    EXPECT_EQ(back.sheet(1)->name(), QStringLiteral("Copia %2"));
    // In the template this cell is an index into the shared strings, so that table must outlive
    // the source sheet as well.
    EXPECT_EQ(back.sheet(1)->value(1, 1).text(), QStringLiteral("LISTADO DE PACIENTES"));
    EXPECT_EQ(back.sheet(1)->value(3, 1).text(), QStringLiteral("copiada"));
    EXPECT_EQ(back.sheet(2)->name(), QStringLiteral("Resumen"));
    // The print titles were a defined name tied to the source; the copy must have one of its own.
    EXPECT_EQ(back.sheet(1)->pageSetup().titleLastRow, 2);
}
