// Warehouses and stock states, and the stock follow-up: the movements of one article with its
// running balance, its stock per warehouse at a date and the stock by article.
#include "core/decimal.h"
#include "core/recordset.h"
#include "framework/FrmMDIS.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
#include "stock/FrmCEXI.h"
#include "stock/frmALMA.h"
#include "stock/frmLPRE.h"
#include "stock/logic/stockqueries.h"
#include "support/fixtures.h"
#include "support/masterform.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Runs the stock, warehouse and price list forms against a real database: the fixture seeds one
// stock state, one article type and one article, then the tests store warehouses and documents
// through its helpers, open a form by its code, press its toolbar actions and compare the tree
// rows, the exported sheet or the stored rows with literal text. The keys read in the set-up feed
// the insert helpers, so these work only after it has run. The expected dates and defaults hang on
// the clock being fixed there.
class Stock : public MasterFormTest {
protected:
    void SetUp() override
    {
        // Names FormTest's set-up directly, so nothing that MasterFormTest might add in an
        // override of its own runs; the start call below gives this fixture's own list of tables
        // instead. Warehouses are later inserted without a guard and some checks read
        // ALMACENE_PRIN with no filter, so the tests count on that table being empty here.
        FormTest::SetUp();
        start({"COMPARTI_PRIN", "COMPEXIS_PRIN", "EXISTENC_PRIN", "ALMACENE_USUA", "ALMACENE_UBIC", "ALMACENE_PRIN"});
        // Forms that get no date from a test still show 10/03/2027 as the end of their period, and
        // a price typed today gets this date. Documents dated 11 March or 1 April are therefore
        // later than today throughout.
        scriptedSeams().fixedNow = QDateTime(QDate(2027, 3, 10), QTime(9, 0));
        // The masks are written with a comma for thousands and a point for decimals, yet the forms
        // are expected to show "10,00": the text in the checks follows the display's separators,
        // not the mask's.
        inicio().Fecn_par = QStringLiteral("#,##0.00");
        inicio().Fevl_par = QStringLiteral("#,##0.00");
        // State, type and article are inserted only where absent, as their tables are not in the
        // list given to start and may still hold the rows of an earlier test.
        run(QStringLiteral("insert into [ESTAEXIS_PRIN] (eexi_eex, nomb_eex) select 'R', 'REAL' where not exists "
                           "(select 1 from [ESTAEXIS_PRIN] where eexi_eex = 'R')"));
        // The key is read back with a select of its own, because a guarded insert that finds the
        // row already there would return no row and so no key.
        real = q(QStringLiteral("select eexi_rgt from [ESTAEXIS_PRIN] where eexi_eex = 'R'")).toInt();
        run(QStringLiteral("insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, exis_tar) select 'ZST', 'STOCK', 1 where "
                           "not exists (select 1 from [TIPOARTI_PRIN] where tart_tar = 'ZST')"));
        // The article takes both the type's key and its code from the type's row, so the type must
        // be stored first. Without it the select yields no row, nothing is inserted, and the
        // article key read below comes out as 0.
        run(QStringLiteral("insert into [ARTICULO_PRIN] (arti_art, nomb_art, tart_rgt, tart_art) select 'ZS1', "
                           "'TUERCA', tart_rgt, tart_tar from [TIPOARTI_PRIN] where tart_tar = 'ZST' and not exists "
                           "(select 1 from [ARTICULO_PRIN] where arti_art = 'ZS1')"));
        article = q(QStringLiteral("select arti_rgt from [ARTICULO_PRIN] where arti_art = 'ZS1'")).toInt();
        // The query helper enters just the code ZS1 and no type, while the article is stored under
        // type ZST; this parameter names that type for the session.
        inicio().Tart_par = QStringLiteral("ZST");
    }
    // Stores an unrestricted warehouse and returns its key, which movements and combo boxes take.
    // The code and name go into the statement as they are, so neither may hold an apostrophe.
    // There is no guard against an existing code: each test uses a code once.
    int warehouse(const char* code, const char* name)
    {
        return q(QStringLiteral(
                     "insert into [ALMACENE_PRIN] (alma_alm, nomb_alm, rest_alm, nega_alm) values ('%1', '%2', "
                     "0, 0) returning alma_rgt")
                     .arg(QLatin1String(code), QLatin1String(name)))
            .toInt();
    }
    // A stored document with one stock line of the article.
    int movement(const char* code, const char* date, int warehouseKey, const char* quantity, const char* value)
    {
        // One argument fills several columns: the date is both document date and entry date, and
        // the code also makes the place. "COMPRA 1" is stored with the place "LOC COMPRA 1", the
        // text expected in the last column of the movements list. The document gets no type and no
        // entity, unlike those made by trade.
        const int key = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, fech_com, alta, loca_com) "
                                         "values ('A', '%1', '%2', '%2', 'LOC %1') returning comp_rgt")
                              .arg(QLatin1String(code), QLatin1String(date)))
                            .toInt();
        // The sign of the quantity gives the direction: "5" comes in, "-3" goes out, and the value
        // carries the same sign. Both are passed as text, so the server gets the digits exactly as
        // the test wrote them, without a trip through a floating point number.
        run(QStringLiteral("insert into [COMPEXIS_PRIN] (comp_rgt, item_coe, arti_rgt, alma_rgt, eexi_rgt, cant_coe, "
                           "impo_coe) values (%1, 1, %2, %3, %4, %5, %6)")
                .arg(key)
                .arg(article)
                .arg(warehouseKey)
                .arg(real)
                .arg(QLatin1String(quantity), QLatin1String(value)));
        return key;
    }
    // Opens the form for a menu code and puts the article in its box, without pressing anything,
    // so a test can still set a warehouse or a date. Null comes back when the form does not open,
    // hence the ASSERT_TRUE in each caller. The static_cast checks nothing at run time: the code
    // must be one that opens FrmCEXI.
    FrmCEXI* query(const char* code)
    {
        auto* f = static_cast<FrmCEXI*>(openCode(code, "FrmCEXI"));
        if (f) {
            box(f, "Arti_trb")->setText(QStringLiteral("ZS1"));
        }
        return f;
    }
    // Finds the action by the word kept in its data, not by its visible label, and lets pending
    // events run before the caller reads the result. A word that matches no action triggers
    // nothing and raises no error here; the test then fails at its next check.
    static void press(Form* f, const char* bar, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    // Turns each top-level row into one text with a bar between cells, so a whole list is compared
    // at once. Empty cells stay as nothing between two bars, which is why an opening row reads
    // "SALDO INICIAL|01/03/2027|||||10,00||": nine cells, the seventh being the balance. Column 0
    // is left out unless the caller passes 0 as the start.
    static QStringList rows(Form* f, const char* name, int from = 1)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, name);
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = from; c < list->columnCount(); ++c)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // A document of the area with one line of the article, with all COMPROBA_VIEW joins: the area,
    // a type of it and an entity; the insert triggers make the detail rows the view reads.
    void trade(const char* area, const char* branch, const char* code, const char* date, const char* quantity,
               bool cancelled = false)
    {
        // These supporting rows are shared by the documents of a test, which calls this helper
        // several times; the guards let the second and later calls reuse them.
        run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'ZSE', 'ZSE' where not exists "
                           "(select 1 from [TIPOENTI_PRIN] where tent_ten = 'ZSE')"));
        run(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) select 'ZSE', 'ZS1', 'CLIENTE "
                           "UNO' where not exists (select 1 from [ENTIDADE_PRIN] where tent_ent = 'ZSE' and enti_ent "
                           "= 'ZS1')"));
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc) select '%1', '%1' where not exists "
                           "(select 1 from [AREATCOM_PRIN] where atcm_atc = '%1')")
                .arg(QLatin1String(area)));
        // The type's code is Z plus the last two letters of the area: MNV gives ZNV, RMV gives
        // ZMV, MNC gives ZNC. Two areas that end alike would share one type, and the guard would
        // leave it in the first area, so a new area here must differ in its last two letters.
        run(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm) select 'Z%1', 'Z%1', '%2' "
                           "where not exists (select 1 from [TIPOCOMP_PRIN] where tcom_tcm = 'Z%1')")
                .arg(QLatin1String(area).right(2), QLatin1String(area)));
        // The select joins one type row with one entity row, so exactly one document is made; if
        // either were missing, no row would be inserted and the key would be 0. The cancellation
        // mark has no quotes around its placeholder, since it receives either a quoted date or the
        // bare word Null.
        const int key = q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, fech_com, "
                                         "enti_rgt, alta, anul) select '%1', '%2', t.tcom_rgt, '%3', e.enti_rgt, "
                                         "'%3', %4 from [TIPOCOMP_PRIN] t, [ENTIDADE_PRIN] e where t.tcom_tcm = 'Z%5' "
                                         "and e.tent_ent = 'ZSE' and e.enti_ent = 'ZS1' returning comp_rgt")
                              .arg(QLatin1String(branch), QLatin1String(code), QLatin1String(date),
                                   cancelled ? QStringLiteral("'2027-03-09'") : QStringLiteral("Null"),
                                   QLatin1String(area).right(2)))
                            .toInt();
        // A fatal assertion leaves only this helper, not the test that called it, so the test goes
        // on and shows further failures. It also needs a function that returns void, which is why
        // the key is not handed back.
        ASSERT_GT(key, 0);
        run(QStringLiteral("insert into [COMPARTI_PRIN] (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa) values "
                           "(%1, 1, %2, %3, 10)")
                .arg(key)
                .arg(article)
                .arg(QLatin1String(quantity)));
    }
    // Key of the stock state with code R, read by the set-up and written on every movement line.
    int real = 0;
    // Key of article ZS1. A value of 0 after the set-up means that the article was not stored.
    int article = 0;
};

// Covers which movements enter the list and how the balance runs: earlier ones are summed into the
// opening row, while those of another warehouse, of no quantity or after the period are left out.
// The same rows are then listed over every warehouse and saved to a workbook.
TEST_F(Stock, MovementsOfOneArticleRunFromTheOpeningBalance)
{
    const int central = warehouse("ZC", "CENTRAL");
    const int north = warehouse("ZN", "NORTE");
    movement("SALDO", "2027-02-20", central, "10", "100");
    movement("COMPRA 1", "2027-03-02", central, "5", "50");
    movement("OTRO", "2027-03-03", north, "7", "70");
    movement("CERO", "2027-03-04", central, "0", "0");
    movement("VENTA 1", "2027-03-05", central, "-3", "-30");
    // Dated after the fixed day, so it must stay out of both lists; counted by mistake, it would
    // turn the last balance from 12 into 13.
    movement("LUEGO", "2027-04-01", central, "1", "10");

    FrmCEXI* f = query("RGBBAA");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mode(), QStringLiteral("SGA"));
    Sele_cbx(combo(f, "Alma_cbx"), QString::number(central));
    press(f, "Movi_bar", QStringLiteral("Actualizar"));
    // Ten before the month, a purchase of five, a sale of three; a line of no quantity moves nothing.
    EXPECT_EQ(rows(f, "Movi_lvw"),
              (QStringList{"SALDO INICIAL|01/03/2027|||||10,00||", "COMPRA 1|02/03/2027|ZC||5,00||15,00||LOC COMPRA 1",
                           "VENTA 1|05/03/2027|ZC|||3,00|12,00||LOC VENTA 1"}));
    // Running the query leaves one row in the work log. The count has no filter, so it has to be
    // read before the next press of the button.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("1"));

    // Over every warehouse the other one's purchase counts too.
    Sele_cbx(combo(f, "Alma_cbx"), QString());
    press(f, "Movi_bar", QStringLiteral("Actualizar"));
    // The balance is now 10 + 5 + 7 - 3 = 19, against 12 for the central warehouse alone.
    EXPECT_EQ(rows(f, "Movi_lvw").last(), QStringLiteral("VENTA 1|05/03/2027|ZC|||3,00|19,00||LOC VENTA 1"));

    // Into its sheet of the template: the subject, the rows as shown, a line under the last one.
    QTemporaryDir dir;
    // The template goes into a temporary directory that is removed when the test ends. The forms'
    // template path is set with a closing slash, as the parameter holds a directory that a file
    // name can be appended to.
    deliverTemplate(dir.path(), QStringLiteral("FrmCEXI"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    workbook::Workbook out;
    // The save is passed as a function, so that the helper can press the button itself and then
    // read the file it expects at the given path. The workbook is declared outside and stays alive
    // for as long as the sheet pointer is used.
    workbook::Sheet* sheet = savedSheet([&] { press(f, "Movi_bar", QStringLiteral("Guardar")); },
                                        dir.filePath(QStringLiteral("movimientos.xlsx")), out);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->value(5, 1).text(), QStringLiteral("ZS1   ( 01/03/2027 - 10/03/2027 )"));
    // The list starts at row 6, under the subject in row 5. Four rows are listed, so the last one
    // is in row 9, which is where the closing line is looked for.
    EXPECT_EQ(rowTexts(sheet, 6, 9).join(QLatin1Char('|')), QStringLiteral("SALDO INICIAL|01/03/2027|||||10,00||"));
    EXPECT_EQ(rowTexts(sheet, 9, 9).join(QLatin1Char('|')),
              QStringLiteral("VENTA 1|05/03/2027|ZC|||3,00|19,00||LOC VENTA 1"));
    EXPECT_EQ(underlinedColumns(sheet, 9, 9), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // An unknown article is told and nothing is listed anew.
    box(f, "Arti_trb")->setText(QStringLiteral("NOEXISTE"));
    scriptedUi().expectAny();
    scriptedUi().expect(QStringLiteral("Ausencia de Información Suficiente para Realizar la Consulta !!"));
    press(f, "Movi_bar", QStringLiteral("Actualizar"));
    // The four rows are those of the last good query: opening, purchase, the other warehouse's
    // purchase and sale. A list cleared before the article was checked would give 0 here.
    EXPECT_EQ(rows(f, "Movi_lvw").size(), 4);
}

// A zero balance shows through the quantity mask: opening with nothing, and back to nothing on
// the last day of the period; a movement of the day after is not counted.
TEST_F(Stock, AZeroBalanceIsShownInTheQuantityMask)
{
    const int north = warehouse("ZN", "NORTE");
    // Dated on the first day of the period, so it must be listed as a movement and not be
    // swallowed by the opening balance, which stays at 0,00.
    movement("ENTRA", "2027-03-01", north, "7", "70");
    movement("SALE", "2027-03-10", north, "-7", "-70");
    movement("LUEGO", "2027-03-11", north, "2", "20");
    FrmCEXI* f = query("RGBBAA");
    ASSERT_TRUE(f);
    Sele_cbx(combo(f, "Alma_cbx"), QString::number(north));
    press(f, "Movi_bar", QStringLiteral("Actualizar"));
    // The outgoing quantity is stored as -7 and shown without its sign in a column of its own; the
    // balance goes 0, 7, 0. Each zero has to read "0,00" and not an empty cell.
    EXPECT_EQ(rows(f, "Movi_lvw"),
              (QStringList{"SALDO INICIAL|01/03/2027|||||0,00||", "ENTRA|01/03/2027|ZN||7,00||7,00||LOC ENTRA",
                           "SALE|10/03/2027|ZN|||7,00|0,00||LOC SALE"}));
}

// Follows the same few movements through three views: one article by warehouse, stock by article
// at a limit date, and the difference between two dates. Movements are added halfway through, so
// each later figure builds on the earlier ones.
TEST_F(Stock, TheStockOfOneArticlePerWarehouseAndOfEveryArticleAtADate)
{
    const int central = warehouse("ZC", "CENTRAL");
    const int north = warehouse("ZN", "NORTE");
    movement("SALDO", "2027-02-20", central, "10", "100");
    movement("VENTA", "2027-03-05", central, "-3", "-30");
    movement("NORTE", "2027-03-06", north, "-2", "-20");
    movement("LUEGO", "2027-04-01", central, "1", "10");

    FrmCEXI* f = query("RGBBB");
    ASSERT_TRUE(f);
    // The first 24 characters are exactly the length of the expected title; whatever the form adds
    // after them is not checked.
    EXPECT_EQ(f->windowTitle().left(24), QStringLiteral("EXISTENCIAS POR ARTÍCULO"));
    press(f, "Alma_bar", QStringLiteral("Actualizar"));
    // The central warehouse has 10 - 3 = 7 and a value of 100 - 30 = 70; the April movement is
    // after the fixed day and does not count. The north is below zero and lowers the totals to 5
    // and 50.
    EXPECT_EQ(rows(f, "Alma_lvw"),
              (QStringList{"ZC|CENTRAL|7,00|70,00|", "ZN|NORTE|-2,00|-20,00|", "|T O T A L E S|5,00|50,00|"}));
    // Row 1 is the north with its stock of -2: a negative quantity is drawn in red.
    EXPECT_EQ(find<QTreeWidget>(f, "Alma_lvw")->topLevelItem(1)->foreground(1).color(), QColor(Qt::red));

    // By article at the limit date: the stored stock (eight, with April's) differs and is shown.
    FrmCEXI* g = static_cast<FrmCEXI*>(openCode("RGBBC", "FrmCEXI"));
    ASSERT_TRUE(g);
    // The limit is moved to the last day of March, so the movement of 1 April falls just one day
    // outside.
    find<QDateEdit>(g, "Fech_trb")->setDate(QDate(2027, 3, 31));
    press(g, "Arti_bar", QStringLiteral("Actualizar"));
    const QStringList stock = rows(g, "Arti_lvw");
    ASSERT_EQ(stock.size(), 4);
    EXPECT_EQ(stock[0], QStringLiteral("ZST|ZS1|TUERCA|7,00|0,00|ZC |05/03/2027"));
    EXPECT_EQ(stock[1], QStringLiteral("ZST|ZS1|TUERCA|-2,00|0,00|ZN |06/03/2027"));
    EXPECT_EQ(stock[2], QStringLiteral("||T O T A L E S|5,00|0,00||"));
    // The control total takes the stored stock, which knows no date: 10 - 3 + 1 = 8 in the centre
    // and -2 in the north make 6. The total above it is summed up to the limit date and gives 5;
    // the gap of 1 is April's movement.
    EXPECT_EQ(stock[3], QStringLiteral("||T O T A L E S   D E   C O N T R O L (DIRECTO)|6,00|||"));
    // Blue marks the row where the stock at the date, 7, is not the stored one, 8.
    EXPECT_EQ(find<QTreeWidget>(g, "Arti_lvw")->topLevelItem(0)->foreground(1).color(), QColor(Qt::blue));

    // A movement on the limit date counts; a warehouse back to nothing shows only with "Incluye
    // Sin Exist.".
    movement("LIMITE", "2027-03-31", central, "4", "40");
    // Two units come in and go out again before the limit, so this warehouse has movements but a
    // stock of 0 and gets no row at first: row 2 is still the totals row, with 11 - 2 = 9.
    const int south = warehouse("ZS", "SUR");
    movement("ENTRA", "2027-03-06", south, "2", "20");
    movement("SALE", "2027-03-07", south, "-2", "-20");
    press(g, "Arti_bar", QStringLiteral("Actualizar"));
    EXPECT_EQ(rows(g, "Arti_lvw").value(0), QStringLiteral("ZST|ZS1|TUERCA|11,00|0,00|ZC |31/03/2027"));
    EXPECT_EQ(rows(g, "Arti_lvw").value(2), QStringLiteral("||T O T A L E S|9,00|0,00||"));
    find<QCheckBox>(g, "Cero_trb")->setChecked(true);
    press(g, "Arti_bar", QStringLiteral("Actualizar"));
    // With the box ticked, the empty warehouse takes row 2 and pushes the totals down. Only the
    // cells from the warehouse on are compared; the date is that of its last movement.
    EXPECT_EQ(rows(g, "Arti_lvw").value(2).section(QLatin1Char('|'), 5), QStringLiteral("ZS |07/03/2027"));

    // "Diferencia": the stock at the end of the first day and at the end of the last one.
    find<QRadioButton>(g, "Tipo_trb(1)")->click();
    find<QDateEdit>(g, "Fini_trb")->setDate(QDate(2027, 3, 5));
    find<QDateEdit>(g, "Ffin_trb")->setDate(QDate(2027, 3, 31));
    press(g, "Arti_bar", QStringLiteral("Actualizar"));
    const QStringList difference = rows(g, "Arti_lvw");
    ASSERT_EQ(difference.size(), 2);
    // The warehouses are added together here. At the end of 5 March there is 10 - 3 = 7; at the
    // end of 31 March there is 7 + 4 - 2 + 2 - 2 = 9, so the difference is 2. The second row is
    // the totals row.
    EXPECT_EQ(difference[0].section(QLatin1Char('|'), 0, 5), QStringLiteral("ZST|ZS1|TUERCA|7,00|9,00|2,00"));

    // Into a sheet of its own, over A to H: the period in the title, the rows as shown, the line
    // under the totals row.
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmCEXI"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    workbook::Workbook out;
    workbook::Sheet* sheet = savedSheet([&] { press(g, "Arti_bar", QStringLiteral("Guardar")); },
                                        dir.filePath(QStringLiteral("diferencias.xlsx")), out);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->name(), QStringLiteral("Diferencias"));
    EXPECT_EQ(sheet->value(4, 6).text(), QStringLiteral("Diferencia"));
    EXPECT_EQ(sheet->value(5, 1).text(), QStringLiteral("<TODOS>   ( 05/03/2027 - 31/03/2027 )"));
    EXPECT_EQ(rowTexts(sheet, 6, 8).join(QLatin1Char('|')), difference[0]);
    EXPECT_EQ(rowTexts(sheet, 7, 8).join(QLatin1Char('|')), difference[1]);
    // Nine columns are looked at and eight are expected: the line has to stop at H and leave the
    // ninth column alone.
    EXPECT_EQ(underlinedColumns(sheet, 7, 9), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// The stock by article of a large table is scanned in parallel; its price, of a list derived
// from another, is read in the same statement all the same.
TEST_F(Stock, TheStockByArticleValuedByADerivedListScansInParallel)
{
    const int central = warehouse("ZC", "CENTRAL");
    const int north = warehouse("ZN", "NORTE");
    movement("SALDO", "2027-02-20", central, "7", "70");
    movement("LIMITE", "2027-03-31", central, "4", "40");
    movement("NORTE", "2027-03-06", north, "-2", "-20");
    movement("LUEGO", "2027-04-01", central, "1", "10");
    // The list codes are inserted below without a guard, so rows left by an earlier run are
    // removed first.
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0021', '0022')"));
    const QString base = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values "
                                          "('0021', 'BASE', 'P', 0) returning list_rgt"));
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa) values (%1, %2, 10, 'P')")
            .arg(base)
            .arg(article));
    // The statement's parts are given as SQL text, not as values: dates and currency carry their
    // own quotes, while the state and the list are plain keys. Leaving the quotes out would change
    // the statement itself.
    StockByArticle s;
    s.limit = QStringLiteral("'20270331'");
    s.state = QString::number(real);
    // The derived list has no price of its own for the article: it names the base list and the
    // formula "*1.5", so the price must be worked out as 10 x 1.5 = 15 while the statement runs.
    s.list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis, list_rgt_rela, "
                              "rela_lis) values ('0022', 'DERIVADA', 'P', 0, %1, '*1.5') returning list_rgt")
                   .arg(base));
    s.currency = QStringLiteral("'P'");
    s.valuedAt = QStringLiteral("'20270331'");

    // Costs that make the server take a parallel plan over these few rows.
    const QStringList costs{QStringLiteral("parallel_setup_cost"), QStringLiteral("parallel_tuple_cost"),
                            QStringLiteral("min_parallel_table_scan_size")};
    // These settings last for the whole database session. They help only if the statements below
    // run on the same connection, and they would also change the plans of later tests if they were
    // left in place.
    for (const QString& c : costs)
        run(QStringLiteral("set %1 = 0").arg(c));
    QString plan;
    // The server answers with one text row for each line of the plan. Costs are switched off,
    // which leaves only the shape of the plan to search.
    for (Recordset rs = Abre_rst(QStringLiteral("explain (costs off) ") + Exis_art(s)); rs.isOpen() && !rs.eof();
         rs.moveNext())
        plan += rs.text(0) + QLatin1Char('\n');
    QStringList stock;
    // The warehouse code comes padded and is trimmed, and the numbers lose their trailing zeros,
    // so 165.0000 and 165 compare alike.
    for (Recordset rs = Abre_rst(Exis_art(s)); rs.isOpen() && !rs.eof(); rs.moveNext())
        stock << QStringList{rs.text(4).trimmed(), Decimal::fromVariant(rs.field(5)).normalized().toString(),
                             Decimal::fromVariant(rs.field(6)).normalized().toString()}
                     .join(QLatin1Char('|'));
    // The settings are put back before any check is made: plan and rows are already collected, so
    // a failed check cannot leave the session changed.
    for (const QString& c : costs)
        run(QStringLiteral("reset %1").arg(c));

    // A Gather node is present only in a parallel plan. The search is for part of the text, so a
    // "Gather Merge" satisfies it too, and a failure prints the whole plan.
    EXPECT_TRUE(plan.contains(QLatin1String("Gather"))) << plan.toStdString();
    // The limit date counts, the day after does not; 1.5 times the base list's price.
    EXPECT_EQ(stock, (QStringList{"ZC|11|165", "ZN|-2|-30"}));
}

// Takes a warehouse through its life on one open form: made, limited to users, kept while in use,
// deleted, cancelled and restored. The order matters, as each step works on what the step before
// it left stored.
TEST_F(Stock, AWarehouseMadeHereIsUsableAndKeptToItsList)
{
    const int group = fixture::group(QStringLiteral("DEPO"), QStringLiteral("DEPOSITO"));
    Form* f = openCode("RGCB", "frmALMA");
    ASSERT_TRUE(f);
    // The code is typed in small letters and must be stored as ZD, as the name typed below must
    // become DEPOSITO.
    openRecord(f, QStringLiteral("Nuevo"), "Alma_trb", QStringLiteral("zd"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    enter(f, "Nomb_trb", QStringLiteral("deposito"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select alma_alm || '|' || nomb_alm || '|' || rest_alm || '|' || nega_alm "
                               "from [ALMACENE_PRIN]")),
              QStringLiteral("ZD|DEPOSITO|0|0"));

    // A work group may be allowed; the warehouse is then kept to its list.
    openRecord(f, QStringLiteral("Abrir"), "Alma_trb", QStringLiteral("ZD"));
    // The pointer is taken once and used through the rest of the test, over many records. That
    // holds because the tree stays the same widget; its items are looked up again each time, as
    // opening a record may fill it anew.
    auto* list = find<QTreeWidget>(f, "Usua_lvw");
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QStringLiteral("DEPOSITO"))
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    accept(f);
    // Ticking one entry has two effects: a row with its key in the list of admitted users, and the
    // restriction flag going from 0 to 1. The group's key is stored in the same column as a
    // user's.
    EXPECT_EQ(q(QStringLiteral("select p.rest_alm || '|' || u.usua_rgt from [ALMACENE_PRIN] p join [ALMACENE_USUA] u "
                               "on u.alma_rgt = p.alma_rgt")),
              QStringLiteral("1|%1").arg(group));

    // A second warehouse kept to a user of its own: each warehouse's list ticks only its own.
    fixture::user({.code = QStringLiteral("FARM"), .name = QStringLiteral("FARMACEUTICO")});
    // Ticks one name and saves; ticks already there are left alone. A name that is not in the list
    // ticks nothing, and the later comparison of ticked names then shows it.
    const auto allow = [&](const char* code, const QString& name) {
        openRecord(f, QStringLiteral("Abrir"), "Alma_trb", QLatin1String(code));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == name)
                list->topLevelItem(i)->setCheckState(0, Qt::Checked);
        accept(f);
    };
    openRecord(f, QStringLiteral("Nuevo"), "Alma_trb", QStringLiteral("zf"));
    enter(f, "Nomb_trb", QStringLiteral("farmacia"));
    accept(f);
    allow("ZF", QStringLiteral("FARMACEUTICO"));
    // Reads which names a warehouse has ticked, then leaves the record without saving, so the next
    // call can start from a form at rest.
    const auto ticked = [&](const char* code) {
        openRecord(f, QStringLiteral("Abrir"), "Alma_trb", QLatin1String(code));
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                names << list->topLevelItem(i)->text(0);
        f->choose(QString());
        return names;
    };
    EXPECT_EQ(ticked("ZD"), QStringList{QStringLiteral("DEPOSITO")});
    EXPECT_EQ(ticked("ZF"), QStringList{QStringLiteral("FARMACEUTICO")});

    // A warehouse in use is not deleted; one that nothing names is, with its list.
    const int key = q(QStringLiteral("select alma_rgt from [ALMACENE_PRIN] where alma_alm = 'ZD'")).toInt();
    movement("USO", "2027-03-01", key, "1", "1");
    openRecord(f, QStringLiteral("Eliminar"), "Alma_trb", QStringLiteral("ZD"));
    // The message is announced before the save that raises it; the script has to know it by the
    // time the form shows it.
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [COMPEXIS_PRIN] !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ALMACENE_PRIN] where alma_rgt = %1").arg(key)),
              QStringLiteral("1"));
    // Both tables that can name the warehouse are emptied, the movement lines and the stored
    // stock, because either one alone could keep it from being deleted.
    run(QStringLiteral("delete from [COMPEXIS_PRIN]"));
    run(QStringLiteral("delete from [EXISTENC_PRIN]"));
    // The refused deletion leaves the record open, so the form is taken back to rest before the
    // same deletion is started again.
    f->choose(QString());
    openRecord(f, QStringLiteral("Eliminar"), "Alma_trb", QStringLiteral("ZD"));
    accept(f);
    // The two counts are joined as text, not added: "00" means no warehouse and no row in its list
    // of users.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ALMACENE_PRIN] where alma_rgt = %1").arg(key))
                  + q(QStringLiteral("select count(*) from [ALMACENE_USUA] where alma_rgt = %1").arg(key)),
              QStringLiteral("00"));
    // "Anular" toggles.
    warehouse("ZE", "OTRO");
    // The first pass cancels the warehouse and the second restores it. The message is expected
    // only in the second, when the opened record is already cancelled. Counting a column leaves
    // Nulls out, so the other warehouse, not cancelled, adds nothing and the result goes 1, then
    // 0.
    for (const char* expected : {"1", "0"}) {
        if (QLatin1String(expected) == QLatin1String("0"))
            scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        openRecord(f, QStringLiteral("Anular"), "Alma_trb", QStringLiteral("ZE"));
        accept(f);
        EXPECT_EQ(q(QStringLiteral("select count(anul) from [ALMACENE_PRIN]")), QLatin1String(expected));
    }
}

// Puts the look-up function through a table of cases with a plain text box, without opening the
// form: each mode decides what an empty, unknown or cancelled code answers.
TEST_F(Stock, TheWarehouseLookUpByMode)
{
    warehouse("ZC", "CENTRAL");
    run(QStringLiteral("update [ALMACENE_PRIN] set anul = now() where alma_alm = 'ZC'"));
    warehouse("ZV", "VIVO");
    QLineEdit b;
    // One case: the text in the box, the mode passed, the message expected and the returned text.
    // A null message means that none is announced for the case.
    struct Case {
        const char* text;
        const char* mode;
        const char* message;
        const char* answer;
    };
    // An empty box answers "_" in mode N and nothing in mode O. With no mode, the text comes back
    // unchecked, so XX is returned although no such warehouse exists. Two blanks are not an empty
    // box: they are looked up and not found. A cancelled warehouse is refused in mode O; a live
    // one answers with its name.
    const Case cases[] = {
        {"", "N", nullptr, "_"},
        {"", "O", nullptr, ""},
        {"XX", "", nullptr, "XX"},
        {"  ", "N", "Ítem Inexistente !!", ""},
        {"ZC", "O", "Ítem Anulado !!", ""},
        {"ZV", "N", nullptr, "VIVO"},
    };
    for (const Case& c : cases) {
        // Adds text and mode to any failure message, as the checks in the loop are the same lines
        // for every case.
        SCOPED_TRACE(std::string(c.text) + "/" + c.mode);
        b.setText(QLatin1String(c.text));
        if (c.message)
            scriptedUi().expect(QString::fromUtf8(c.message));
        EXPECT_EQ(frmALMA::Alma_fnc(&b, QLatin1String(c.mode)), QLatin1String(c.answer));
        // The box keeps what was typed, blanks included, even when the code is refused.
        EXPECT_EQ(b.text(), QLatin1String(c.text));
        EXPECT_TRUE(scriptedUi().allShown());
    }
}

TEST_F(Stock, AStockStateKeepsItsOrderAsANumberAndStaysWhileInUse)
{
    // The table of stock states is not in the list given to start, so a state X left by an earlier
    // run is removed here.
    run(QStringLiteral("delete from [ESTAEXIS_PRIN] where eexi_eex = 'X'"));
    Form* f = openCode("RGDB", "FrmEEXI");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Eexi_trb", QStringLiteral("x"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    enter(f, "Nomb_trb", QStringLiteral("tránsito"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    // Joining with a Null gives Null in SQL, so the expected "X|TRÁNSITO|0" also shows that an
    // order nobody typed is stored as 0 and not left empty. The same query is reused after each
    // step.
    const QString stored = QStringLiteral("select eexi_eex || '|' || nomb_eex || '|' || orde_eex from [ESTAEXIS_PRIN] "
                                          "where eexi_eex = 'X'");
    EXPECT_EQ(q(stored), QStringLiteral("X|TRÁNSITO|0"));
    openRecord(f, QStringLiteral("Abrir"), "Eexi_trb", QStringLiteral("X"));
    EXPECT_EQ(box(f, "Orde_trb")->text(), QStringLiteral("0"));
    enter(f, "Orde_trb", QStringLiteral("7"));
    accept(f);
    EXPECT_EQ(q(stored), QStringLiteral("X|TRÁNSITO|7"));

    // A document type's secondary state keeps it.
    run(QStringLiteral("insert into [TIPOCOMP_EXIS] (tcom_rgt, eexi_rgt_secu) select 999999, eexi_rgt from "
                       "[ESTAEXIS_PRIN] where eexi_eex = 'X'"));
    openRecord(f, QStringLiteral("Eliminar"), "Eexi_trb", QStringLiteral("X"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [TIPOCOMP_EXIS] !!"));
    accept(f);
    EXPECT_EQ(q(stored), QStringLiteral("X|TRÁNSITO|7"));
    run(QStringLiteral("delete from [TIPOCOMP_EXIS] where tcom_rgt = 999999"));
    f->choose(QString());
    openRecord(f, QStringLiteral("Eliminar"), "Eexi_trb", QStringLiteral("X"));
    accept(f);
    // No row is left, and an empty answer compares equal to a null string.
    EXPECT_EQ(q(stored), QString());
}

// Opens the locations form from the list of a warehouse, checks how its measures are read, refused
// and stored, then refreshes the list. The warehouse chosen in the list is the one the new
// location must be stored under.
TEST_F(Stock, LocationsOfAWarehouseAreMadeFromItsList)
{
    const int central = warehouse("ZC", "CENTRAL");
    Form* f = openCode("RGCC", "FrmCUBI");
    ASSERT_TRUE(f);
    Sele_cbx(combo(f, "Alma_cbx"), QString::number(central));
    press(f, "Ubic_bar", QStringLiteral("Nuevo"));
    Form* u = nullptr;
    // The location form opens as a window of its own, not inside the form under test, so it is
    // searched by object name among every widget of the application. It stays null if the button
    // opened nothing.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QStringLiteral("FrmUBIC"))
            u = qobject_cast<Form*>(w);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->action(), QStringLiteral("Nuevo"));
    enter(u, "Ubic_trb", QStringLiteral("a-01"));
    ASSERT_TRUE(u->Datos()->isEnabled());
    EXPECT_EQ(box(u, "Prio_trb")->text(), QStringLiteral("0"));
    enter(u, "Dime_trb(0)", QStringLiteral("1,5"));
    // Measures are shown with three decimals once the box is left: "1,5" becomes "1,500", and an
    // emptied box becomes "0,000".
    EXPECT_EQ(box(u, "Dime_trb(0)")->text(), QStringLiteral("1,500"));
    enter(u, "Dime_trb(1)", QString());
    EXPECT_EQ(box(u, "Dime_trb(1)")->text(), QStringLiteral("0,000"));
    // A measure that is no number written whole stays as typed and stops the save.
    for (const char* typed : {"1,234.56", "1e5", "abc"}) {
        const QString told = QStringLiteral("P. Máx. (Kg) no es un Número Válido !!");
        scriptedUi().expect(told);
        enter(u, "Peso_trb", QLatin1String(typed));
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        EXPECT_EQ(box(u, "Peso_trb")->text(), QString::fromLatin1(typed).toUpper());
        // The same message is announced twice for each text: once when the box is left and again
        // when the save is tried. The text is compared in capitals, since the box turns "1e5" into
        // "1E5".
        scriptedUi().expect(told);
        accept(u);
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ALMACENE_UBIC] where alma_rgt = %1").arg(central)),
                  QStringLiteral("0"));
    }
    enter(u, "Peso_trb", QStringLiteral("12"));
    EXPECT_EQ(box(u, "Peso_trb")->text(), QStringLiteral("12,000"));
    // A priority of 0 is no priority.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(u);
    EXPECT_TRUE(scriptedUi().allShown());
    // A negative priority is accepted; only 0 counts as missing.
    enter(u, "Prio_trb", QStringLiteral("-2"));
    accept(u);
    EXPECT_EQ(q(QStringLiteral("select ubic_alu || '|' || prio_alu || '|' || anch_alu || '|' || alto_alu from "
                               "[ALMACENE_UBIC] where alma_rgt = %1")
                    .arg(central)),
              QStringLiteral("A-01|-2|1.5000|0.0000"));
    press(f, "Ubic_bar", QStringLiteral("Actualizar"));
    // The list of the first form is read again with its own button. It shows the width with three
    // decimals and leaves the remaining cells empty.
    EXPECT_EQ(rows(f, "Ubic_lvw"), QStringList{QStringLiteral("A-01|-2|1,500||")});
}

// Builds three lists that name each other and checks which relations are refused. Only a list with
// a formula counts as related, so the same chain is accepted while one link lacks its formula and
// refused once it has one.
TEST_F(Stock, APriceListTakesTheRelatedListsPricesThroughItsFormulaAndNoRing)
{
    run(QStringLiteral("delete from [LISTPREC_USUA]"));
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0001', '0002', '0003')"));
    // The two origins are needed as rows so that the origin box has them to offer: R shows the
    // relation fields, M is used further down to save a list without a formula.
    for (const auto& [code, name] : {std::pair{"R", "RELACIONADA"}, std::pair{"M", "MANUAL"}})
        run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) select 'ODP', '%1', '%2' "
                           "where not exists (select 1 from [TIPODATO_PRIN] where area_tdt = 'ODP' and tdat_tdt = "
                           "'%1')")
                .arg(QLatin1String(code), QLatin1String(name)));
    run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select 'P', 'PESOS' where not exists "
                       "(select 1 from [MONEDAS_PRIN] where mone_mon = 'P')"));
    const int base = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, orig_lis, rest_lis) "
                                      "values ('0001', 'BASE', 'P', 'R', 0) returning list_rgt"))
                         .toInt();
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa) values (%1, %2, 105, 'P')")
            .arg(base)
            .arg(article));
    inicio().Mone_par = QStringLiteral("P");
    Form* f = openCode("RXAAA", "frmLPRE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "List_trb", QStringLiteral("0002"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The currency offered on a new list comes from the session parameter set just above.
    EXPECT_EQ(Codi_cbx(combo(f, "Mone_cbx")).text(), QStringLiteral("P"));
    enter(f, "Nomb_trb", QStringLiteral("mayorista"));
    QComboBox* origin = combo(f, "Orig_cbx");
    Sele_cbx(origin, QStringLiteral("R"));
    ASSERT_GE(origin->currentIndex(), 0);
    // Selecting an item in code does not emit Qt's activated signal, which is meant for a choice
    // made by the user. It is emitted by hand so that the form reacts and shows the relation
    // fields.
    emit origin->activated(origin->currentIndex());
    EXPECT_FALSE(find<QWidget>(f, "Rela_frm")->isHidden());
    Sele_cbx(combo(f, "Lisr_cbx"), QString::number(base));
    // A formula the server cannot compute is refused.
    enter(f, "Form_trb", QStringLiteral("*diez"));
    // Two messages come in this order: the reason for refusing the formula, then the general one
    // that the save was stopped.
    scriptedUi().expect(
        QStringLiteral("Fórmula de Relacionamiento Incorrecta: un Operador y un Número Distinto de Cero !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    enter(f, "Form_trb", QStringLiteral("*1.10"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    const int related = q(QStringLiteral("select list_rgt from [LISTPREC_PRIN] where list_lis = '0002'")).toInt();
    // The price is worked out by the server through the relation: 105 x 1.10 = 115.5, given with
    // four decimals.
    EXPECT_EQ(q(QStringLiteral("select ->Prc(%1, %2, 0, 'P', now()::timestamp)::text").arg(article).arg(related)),
              QStringLiteral("115.5000"));

    // The base list related back to the new one would close a ring.
    openRecord(f, QStringLiteral("Abrir"), "List_trb", QStringLiteral("0001"));
    emit origin->activated(origin->currentIndex());
    Refr_cbx(combo(f, "Lisr_cbx")); // F5: the list made since the form was opened
    Sele_cbx(combo(f, "Lisr_cbx"), QString::number(related));
    enter(f, "Form_trb", QStringLiteral("/2"));
    // The new list already takes its prices from the base list. With the base list taking them
    // from the new one, neither would have a price to start from.
    scriptedUi().expect(QStringLiteral("Relación Circular entre Listas de Precios !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // The refused save must leave the base list related to nothing, which the query shows as a
    // dash.
    EXPECT_EQ(
        q(QStringLiteral("select coalesce(list_rgt_rela::text, '-') from [LISTPREC_PRIN] where list_lis = '0001'")),
        QStringLiteral("-"));

    // A list that names another but has no formula relates to none: no ring closes through it.
    // The third list names the one made above, kept without a formula under another origin.
    QComboBox* lists = combo(f, "Lisr_cbx");
    openRecord(f, QStringLiteral("Nuevo"), "List_trb", QStringLiteral("0003"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    enter(f, "Nomb_trb", QStringLiteral("sin formula"));
    // The origin is set to R only to choose the related list, then changed to M before saving. The
    // form keeps the chosen list but stores no formula, which gives the half-made relation the
    // next steps need.
    Sele_cbx(origin, QStringLiteral("R"));
    emit origin->activated(origin->currentIndex());
    Sele_cbx(lists, QString::number(related));
    Sele_cbx(origin, QStringLiteral("M"));
    emit origin->activated(origin->currentIndex());
    accept(f);
    ASSERT_TRUE(f->atRest());
    // The select asks for the named list and the missing formula together, so a key other than 0
    // proves both.
    const int loose = q(QStringLiteral("select list_rgt from [LISTPREC_PRIN] where list_lis = '0003' and list_rgt_rela "
                                       "= %1 and rela_lis is null")
                            .arg(related))
                          .toInt();
    ASSERT_NE(loose, 0);
    // Fills in a relation but does not save it, so that the caller can first announce the message
    // it expects. The box of lists is refreshed before choosing, as lists made since the form was
    // opened would be absent from it.
    const auto relateTo = [&](const char* code, int to, const QString& formula) {
        openRecord(f, QStringLiteral("Abrir"), "List_trb", QLatin1String(code));
        Sele_cbx(origin, QStringLiteral("R"));
        emit origin->activated(origin->currentIndex());
        Refr_cbx(lists);
        Sele_cbx(lists, QString::number(to));
        enter(f, "Form_trb", formula);
    };
    // The base list may be related to it, its formula blanks (as older data may hold) or Null.
    for (const char* formula : {"'   '", "Null"}) {
        SCOPED_TRACE(formula);
        run(QStringLiteral("update [LISTPREC_PRIN] set rela_lis = %1 where list_rgt = %2")
                .arg(QLatin1String(formula))
                .arg(loose));
        // If the formula were not looked at, the walk would go from 0001 to 0003, 0002 and back to
        // 0001, and the save would be refused.
        relateTo("0001", loose, QStringLiteral("/2"));
        accept(f);
        ASSERT_TRUE(f->atRest());
        EXPECT_EQ(q(QStringLiteral("select list_rgt_rela from [LISTPREC_PRIN] where list_lis = '0001'")).toInt(),
                  loose);
    }
    // Its formula given, the third list would close a ring of three.
    relateTo("0003", related, QStringLiteral("*2"));
    scriptedUi().expect(QStringLiteral("Relación Circular entre Listas de Precios !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // The last pass of the loop stored a Null formula, and the refused save must leave it so.
    EXPECT_EQ(q(QStringLiteral("select coalesce(rela_lis, '-') from [LISTPREC_PRIN] where list_lis = '0003'")),
              QStringLiteral("-"));
    // Without a formula it relates to nothing, though the chain from the list it names comes back
    // to it: it is saved under a new name.
    openRecord(f, QStringLiteral("Abrir"), "List_trb", QStringLiteral("0003"));
    enter(f, "Nomb_trb", QStringLiteral("sin formula renombrada"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select nomb_lis || '|' || list_rgt_rela from [LISTPREC_PRIN] where list_lis = '0003'")),
              QStringLiteral("SIN FORMULA RENOMBRADA|%1").arg(related));
}

// A ring that an earlier build let be saved, as an environment may still hold it: a list related
// to one of the ring is saved, the walk from it coming to an end, while a list of the ring saved
// as it stands is refused.
TEST_F(Stock, AListRelatedToAnOldRingIsSavedAndTheRingsListsAreRefused)
{
    // The lists' admitted users are removed before the lists they belong to, so that no row is
    // left naming a deleted list.
    run(QStringLiteral("delete from [LISTPREC_USUA]"));
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0011', '0012', '0013', '0014')"));
    run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) select 'ODP', 'R', 'RELACIONADA' "
                       "where not exists (select 1 from [TIPODATO_PRIN] where area_tdt = 'ODP' and tdat_tdt = 'R')"));
    run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select 'P', 'PESOS' where not exists "
                       "(select 1 from [MONEDAS_PRIN] where mone_mon = 'P')"));
    QList<int> ring;
    // The lists are made first and related in a second pass, because each one needs the key of the
    // next and the last one needs the key of the first.
    for (const char* code : {"0011", "0012", "0013"})
        ring << q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, orig_lis, rest_lis) "
                                 "values ('%1', 'ANILLO %1', 'P', 'R', 0) returning list_rgt")
                      .arg(QLatin1String(code)))
                    .toInt();
    // The remainder closes the circle: list 0 names 1, 1 names 2 and 2 names 0, so 0011 leads to
    // 0012, 0013 and back to 0011. Writing this straight to the table goes round the form, which
    // would refuse it.
    for (int k = 0; k < 3; ++k)
        run(QStringLiteral("update [LISTPREC_PRIN] set list_rgt_rela = %1, rela_lis = '*2' where list_rgt = %2")
                .arg(ring[(k + 1) % 3])
                .arg(ring[k]));
    inicio().Mone_par = QStringLiteral("P");
    Form* f = openCode("RXAAA", "frmLPRE");
    ASSERT_TRUE(f);
    QComboBox* origin = combo(f, "Orig_cbx");
    QComboBox* lists = combo(f, "Lisr_cbx");

    // The fourth list, related to the ring's second: the walk goes round the ring without meeting it.
    openRecord(f, QStringLiteral("Nuevo"), "List_trb", QStringLiteral("0014"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    enter(f, "Nomb_trb", QStringLiteral("cuarta"));
    Sele_cbx(origin, QStringLiteral("R"));
    emit origin->activated(origin->currentIndex());
    Sele_cbx(lists, QString::number(ring[1]));
    enter(f, "Form_trb", QStringLiteral("/2"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select list_rgt_rela || '|' || rela_lis from [LISTPREC_PRIN] where list_lis = '0014'")),
              QStringLiteral("%1|/2").arg(ring[1]));

    // A list of the ring keeps it closed.
    openRecord(f, QStringLiteral("Abrir"), "List_trb", QStringLiteral("0012"));
    // Only the name is changed, yet the relation is checked again on saving: from 0012 the walk
    // passes 0013 and 0011 and is back at 0012. The name must stay as it was stored.
    enter(f, "Nomb_trb", QStringLiteral("anillo renombrada"));
    scriptedUi().expect(QStringLiteral("Relación Circular entre Listas de Precios !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select nomb_lis from [LISTPREC_PRIN] where list_lis = '0012'")),
              QStringLiteral("ANILLO 0012"));
}

// Checks how the two rights of an admitted user are shown, changed by a click on a column heading,
// and saved.
TEST_F(Stock, APriceListsAdmittedUsersShowTheirRightsAsIconsTurnedOverByTheirHeadings)
{
    run(QStringLiteral("delete from [LISTPREC_USUA]"));
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis = '0016'"));
    run(QStringLiteral("insert into [TIPODATO_PRIN] (area_tdt, tdat_tdt, nomb_tdt) select 'ODP', 'M', 'MANUAL' "
                       "where not exists (select 1 from [TIPODATO_PRIN] where area_tdt = 'ODP' and tdat_tdt = 'M')"));
    run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select 'P', 'PESOS' where not exists "
                       "(select 1 from [MONEDAS_PRIN] where mone_mon = 'P')"));
    const int list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, orig_lis, rest_lis) "
                                      "values ('0016', 'RESERVADA', 'P', 'M', 1) returning list_rgt"))
                         .toInt();
    const int user = fixture::user({.code = QStringLiteral("ZLD"), .name = QStringLiteral("ZZ ADMITIDO")});
    // The user starts with the first right and without the second, so two clicks should leave the
    // rights exactly swapped, which neither a missed click nor a double one would do.
    run(QStringLiteral("insert into [LISTPREC_USUA] (list_rgt, usua_rgt, actu_lpu, mcmp_lpu) values (%1, %2, 1, 0)")
            .arg(list)
            .arg(user));
    Form* f = openCode("RXAAA", "frmLPRE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "List_trb", QStringLiteral("0016"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    auto* users = find<QTreeWidget>(f, "Rest_lvw");
    QTreeWidgetItem* row = nullptr;
    // The row is found by the user's key in column 1, which does not depend on the order of the
    // list or on other users in it.
    for (int i = 0; i < users->topLevelItemCount(); ++i)
        if (users->topLevelItem(i)->text(1) == QString::number(user))
            row = users->topLevelItem(i);
    ASSERT_TRUE(row);
    // Reads the names of the icons from the items' data, since two QIcon objects cannot be
    // compared by content. The icons themselves are only checked for being present.
    const auto icons = [&](QTreeWidgetItem* r) {
        return r->data(0, CellRole::IconKey).toString() + QLatin1Char('|') + r->text(0) + QLatin1Char('|')
               + r->data(2, CellRole::ReportIconKey).toString() + QLatin1Char('|')
               + r->data(3, CellRole::ReportIconKey).toString();
    };
    EXPECT_EQ(row->checkState(0), Qt::Checked);
    EXPECT_EQ(icons(row), QStringLiteral("Usuario|ZZ ADMITIDO|Ok|Blanco"));
    EXPECT_FALSE(row->icon(0).isNull());
    EXPECT_FALSE(row->icon(2).isNull());
    EXPECT_EQ(users->headerItem()->text(2).trimmed(), QStringLiteral("Act."));

    // A heading turns the right over on the selected ticked row only.
    QTreeWidgetItem* other = users->topLevelItem(users->indexOfTopLevelItem(row) == 0 ? 1 : 0);
    ASSERT_EQ(other->checkState(0), Qt::Unchecked);
    users->clearSelection();
    // Both rows are selected but only one is ticked, so a change on the other would show that the
    // tick is not looked at.
    row->setSelected(true);
    other->setSelected(true);
    QHeaderView* headings = users->header();
    // Clicks the middle of each heading, away from the edges, where a press would start a change
    // of column width. The position is counted in the heading's viewport, which takes the scroll
    // into account.
    for (int column : {3, 2})
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(headings->sectionViewportPosition(column) + headings->sectionSize(column) / 2,
                                 headings->height() / 2));
    EXPECT_EQ(icons(row).section(QLatin1Char('|'), 2), QStringLiteral("Blanco|Ok"));
    EXPECT_EQ(other->data(3, CellRole::ReportIconKey).toString(), QStringLiteral("Blanco"));
    accept(f);
    // One row is expected, written as the key, a colon and the two rights: "01" means the first
    // was taken away and the second given.
    EXPECT_EQ(q(QStringLiteral("select string_agg(usua_rgt || ':' || actu_lpu || mcmp_lpu, ',') from [LISTPREC_USUA] "
                               "where list_rgt = %1")
                    .arg(list)),
              QStringLiteral("%1:01").arg(user));
}

// The look-up can be asked on behalf of a user: the right to update then decides whether a
// restricted list is found at all.
TEST_F(Stock, ThePriceListLookUpTestsTheUsersOwnUpdateRight)
{
    run(QStringLiteral("delete from [LISTPREC_USUA]"));
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0005')"));
    const int list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, rest_lis) values ('0005', "
                                      "'RESTRINGIDA', 1) returning list_rgt"))
                         .toInt();
    const int owner = fixture::user({.code = QStringLiteral("ZLA"), .name = QStringLiteral("A")});
    const int viewer = fixture::user({.code = QStringLiteral("ZLB"), .name = QStringLiteral("B")});
    // Both users are admitted to the list; only the first may update it. The one difference
    // between them is therefore the right under test.
    run(QStringLiteral("insert into [LISTPREC_USUA] (list_rgt, usua_rgt, actu_lpu, mcmp_lpu) values (%1, %2, 1, 0), "
                       "(%1, %3, 0, 0)")
            .arg(list)
            .arg(owner)
            .arg(viewer));
    QLineEdit b;
    b.setText(QStringLiteral("0005"));
    EXPECT_EQ(frmLPRE::List_fnc(&b, QStringLiteral("O"), owner), QStringLiteral("RESTRINGIDA"));
    // To a user without the right the list is reported as missing, not as forbidden, and the
    // answer is empty. Called without a user, as below, no right is asked for and the name comes
    // back.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    EXPECT_EQ(frmLPRE::List_fnc(&b, QStringLiteral("O"), viewer), QString());
    EXPECT_EQ(frmLPRE::List_fnc(&b, QStringLiteral("O")), QStringLiteral("RESTRINGIDA"));
    b.clear();
    EXPECT_EQ(frmLPRE::List_fnc(&b, QStringLiteral("N")), QStringLiteral("_"));
    EXPECT_TRUE(scriptedUi().allShown());
}

TEST_F(Stock, ThePointQueryShowsTheArticlesPricesAndStock)
{
    const int central = warehouse("ZC", "CENTRAL");
    movement("SALDO", "2027-02-20", central, "10", "100");
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0007', '0008')"));
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0005', '0006')"));
    // A list whose display flag was never set is kept out as a limited one is.
    const int list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, oexh_lis, exhi_lis) "
                                      "values ('0007', 'PUBLICO', 'P', 1, 0), ('0008', 'OCULTA', 'P', 2, 1), "
                                      "('0006', 'SIN MARCA', 'P', 3, Null), ('0005', 'SIN PRECIO', 'P', 4, 0) "
                                      "returning list_rgt"))
                         .toInt();
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa) select list_rgt, %1, 105, "
                       "'P' from [LISTPREC_PRIN] where list_lis in ('0006', '0007', '0008')")
            .arg(article));
    (void)list;
    inicio().Mone_par = QStringLiteral("P");
    inicio().Fepr_par = QStringLiteral("#,##0.00");
    Form* f = newForm(QStringLiteral("FrmCPNT"));
    ASSERT_TRUE(f);
    Most_frm(f, QStringLiteral("ABG"), QString(), true, QString());
    pump();
    Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("ZST"));
    enter(f, "Arti_trb", QStringLiteral("ZS1"));
    EXPECT_EQ(box(f, "Nomb_trb_arti")->text(), QStringLiteral("TUERCA"));
    // A list of limited display is left out of the current prices, and so is one without a price.
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa) select list_rgt, %1, 0, "
                       "'P' from [LISTPREC_PRIN] where list_lis = '0005'")
            .arg(article));
    // The same article is entered a second time to make the form read the prices again, now with
    // the zero row stored.
    enter(f, "Arti_trb", QStringLiteral("ZS1"));
    EXPECT_EQ(rows(f, "Prec_lvw", 0), QStringList{QStringLiteral("0007|PUBLICO|P|105,00|")});
    // The purchase of February counts in full, as this list shows the present stock and not a
    // period.
    EXPECT_EQ(rows(f, "Exis_lvw", 0), QStringList{QStringLiteral("ZC|CENTRAL|R||10,00")});
    f->close();
}

// The recent transactions are the user's branch's, of the tab's areas; a cancelled document is
// listed as the statement reads every document.
TEST_F(Stock, ThePointQueryListsTheRecentTransactionsOfTheUsersBranch)
{
    // The documents differ in area, branch and date, so that each filter has something to leave
    // out: the two B documents share the areas of the A ones and are newer than some of them.
    trade("MNV", "A", "VENTA A", "2027-03-01", "3");
    trade("RMV", "A", "REMITO A", "2027-03-10", "2");
    trade("MNV", "A", "ANULADA A", "2027-03-05", "4", true);
    trade("MNV", "B", "VENTA B", "2027-03-08", "5");
    trade("MNC", "A", "COMPRA A", "2027-02-28", "6");
    trade("MNC", "B", "COMPRA B", "2027-03-09", "7");
    // The combined bonus takes the line's bonus and then the document's discount off the price:
    // 20 % and 10 % leave 72 %; a surcharge of the document raises what is left.
    const auto discounted = [this](const char* code, const char* bonus, const char* discount) {
        const QString key =
            q(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where comp_com = '%1'").arg(QLatin1String(code)));
        run(QStringLiteral("update [COMPARTI_PRIN] set boni_coa = %1 where comp_rgt = %2")
                .arg(QLatin1String(bonus), key));
        run(QStringLiteral("delete from [COMPROBA_IMPO] where comp_rgt = %1").arg(key));
        run(QStringLiteral("insert into [COMPROBA_IMPO] (comp_rgt, desc_coi_porc) values (%1, %2)")
                .arg(key, QLatin1String(discount)));
    };
    discounted("VENTA A", "20", "10");
    discounted("REMITO A", "0", "-10");
    inicio().Sucu_par = QStringLiteral("A");
    inicio().Fepr_par = QStringLiteral("#,##0.00");
    Form* f = newForm(QStringLiteral("FrmCPNT"));
    ASSERT_TRUE(f);
    Most_frm(f, QStringLiteral("ABG"), QString(), true, QString());
    pump();
    Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("ZST"));
    enter(f, "Arti_trb", QStringLiteral("ZS1"));
    // Newest first. For VENTA A, 0.80 x 0.90 = 0.72 leaves a bonus of 28; for REMITO A, the 10 %
    // surcharge gives 1.10 and shows as -10. The cancelled document has no bonus, so its last cell
    // is empty.
    EXPECT_EQ(rows(f, "Movi_lvw"), (QStringList{"10/03/2027|REMITO A|CLIENTE UNO|2,00|10,00|-10,00",
                                                "05/03/2027|ANULADA A|CLIENTE UNO|4,00|10,00|",
                                                "01/03/2027|VENTA A|CLIENTE UNO|3,00|10,00|28,00"}));
    // The second tab changes the areas read into the same list, so only the purchase of branch A
    // remains.
    find<QTabWidget>(f, "Movi_tab")->setCurrentIndex(1);
    pump();
    EXPECT_EQ(rows(f, "Movi_lvw"), QStringList{QStringLiteral("28/02/2027|COMPRA A|CLIENTE UNO|6,00|10,00|")});
    f->close();
}

// Follows one price through the ways it can be edited: left alone, typed on the grid, changed in
// the entry panel, and entered as a new row. The grid shows two decimals while the table holds
// four, so a save that took the shown text would lose digits.
TEST_F(Stock, ThePriceDetailKeepsUntouchedPricesAndTakesTypedOnesExactly)
{
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis = '0009'"));
    run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select 'P', 'PESOS' where not exists "
                       "(select 1 from [MONEDAS_PRIN] where mone_mon = 'P')"));
    const int list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values "
                                      "('0009', 'DETALLE', 'P', 0) returning list_rgt"))
                         .toInt();
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa, fech_lpa) values (%1, %2, "
                       "105.1234, 'P', '2027-01-01')")
            .arg(list)
            .arg(article));
    // Kept as text and run after each save, to tell whether the save added to the price history.
    const QString history = QStringLiteral("select count(*) from [LISTPREC_ARTI_HIST] where list_rgt = %1").arg(list);
    inicio().Fepr_par = QStringLiteral("#,##0.00");
    Form* f = openCode("RXAABA", "FrmLPRD");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    enter(f, "List_trb", QStringLiteral("0009"));
    EXPECT_EQ(box(f, "Nomb_lis")->text(), QStringLiteral("DETALLE"));
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    auto* grid = find<QTreeWidget>(f, "Arti_lvw");
    ASSERT_EQ(grid->topLevelItemCount(), 1);
    EXPECT_EQ(grid->topLevelItem(0)->text(4), QStringLiteral("105,12"));
    // Saved untouched, the price keeps its four decimals and no history row is added.
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select prec_lpa::text from [LISTPREC_ARTI] where list_rgt = %1").arg(list)),
              QStringLiteral("105.1234"));
    EXPECT_EQ(q(history), QStringLiteral("0"));

    // A price typed on the row goes to the price column; letters are refused.
    choose(f, QStringLiteral("Abrir"));
    enter(f, "List_trb", QStringLiteral("0009"));
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    grid->setCurrentItem(grid->topLevelItem(0));
    QTest::keyClick(grid, Qt::Key_Delete);
    // The x is dropped and the rest kept. While typing, the cell holds the raw "115,5"; the mask
    // is not applied to it.
    QTest::keyClicks(grid, QStringLiteral("11x5,5"));
    EXPECT_EQ(grid->topLevelItem(0)->text(4), QStringLiteral("115,5"));
    // The typed price had dated the row today; the date is replaced here by writing to its cell.
    grid->topLevelItem(0)->setText(7, QStringLiteral("05/03/2027"));
    // A row pasted with an article that does not exist is told and nothing is stored.
    Agre_lvw(grid, {QStringLiteral("ZST"), QStringLiteral("NOEXISTE"), QStringLiteral("X"), QStringLiteral("P"),
                    QStringLiteral("1")});
    scriptedUi().expect(QStringLiteral("Artículos Inexistentes (NOEXISTE) !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // One bad row stops the whole save: the good price typed on the first row is not stored
    // either.
    EXPECT_EQ(q(QStringLiteral("select prec_lpa::text from [LISTPREC_ARTI] where list_rgt = %1").arg(list)),
              QStringLiteral("105.1234"));
    // Deleting the item also takes it out of the tree, so the grid is left with the valid row and
    // the same save now goes through.
    delete grid->topLevelItem(1);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select prec_lpa::text from [LISTPREC_ARTI] where list_rgt = %1").arg(list)),
              QStringLiteral("115.5000"));
    EXPECT_EQ(q(history), QStringLiteral("1"));

    // A price changed through the entry panel is saved, not the exact one it was loaded with.
    choose(f, QStringLiteral("Abrir"));
    enter(f, "List_trb", QStringLiteral("0009"));
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    grid->setCurrentItem(grid->topLevelItem(0));
    press(f, "Arti_bar", QStringLiteral("Abrir"));
    enter(f, "Arti_dat(4)", QStringLiteral("99"));
    // The button carries the panel's values into the grid row; nothing is stored until the form
    // itself is accepted.
    find<QPushButton>(f, "Arti_acc_ok")->click();
    pump();
    EXPECT_EQ(grid->topLevelItem(0)->text(4), QStringLiteral("99,00"));
    accept(f);
    // The grid keeps the exact price a row was loaded with, here 115.5. After a change in the
    // panel, that kept value must give way to the new one.
    EXPECT_EQ(q(QStringLiteral("select prec_lpa::text from [LISTPREC_ARTI] where list_rgt = %1").arg(list)),
              QStringLiteral("99.0000"));

    // The entry panel starts from the list's price and keeps every digit typed, whatever the mask.
    run(QStringLiteral("update [LISTPREC_ARTI] set prec_lpa = 115.125 where list_rgt = %1").arg(list));
    choose(f, QStringLiteral("Abrir"));
    enter(f, "List_trb", QStringLiteral("0009"));
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    press(f, "Arti_bar", QStringLiteral("Nuevo"));
    enter(f, "Arti_dat(0)", QStringLiteral("ZST"));
    enter(f, "Arti_dat(1)", QStringLiteral("ZS1"));
    EXPECT_EQ(box(f, "Arti_dat(2)")->text(), QStringLiteral("TUERCA"));
    // The mask has two decimals, so three shown here prove that the panel takes the stored price
    // and not the text of the grid.
    EXPECT_EQ(box(f, "Arti_dat(4)")->text(), QStringLiteral("115,125"));
    enter(f, "Arti_dat(3)", QStringLiteral("P"));
    enter(f, "Arti_dat(4)", QStringLiteral("12,3456"));
    EXPECT_EQ(box(f, "Arti_dat(4)")->text(), QStringLiteral("12,3456"));
    enter(f, "Arti_dat(7)", QStringLiteral("06/03/2027"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    // The first button adds the row and leaves the panel open for another one; the second closes
    // it.
    find<QPushButton>(f, "Arti_acc_nok")->click();
    pump();
    ASSERT_EQ(grid->topLevelItemCount(), 2);
    // The grid now has two rows for the same article. The loaded one is removed, so that the price
    // saved can only come from the new row.
    delete grid->topLevelItem(0);
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select prec_lpa::text from [LISTPREC_ARTI] where list_rgt = %1").arg(list)),
              QStringLiteral("12.3456"));
}

// The price detail of a list as the grid and the entry panel work it: a price typed on the grid
// is dated today, so the price it replaces keeps its history row; a currency changed through the
// panel is saved with the price kept; the grid's keys; the work log names the list.
class PriceDetail : public Stock {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it stores the article whose key the inserts below use.
        Stock::SetUp();
        run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis = '0016'"));
        for (const char* c : {"P", "D"})
            run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select '%1', '%1' where not exists "
                               "(select 1 from [MONEDAS_PRIN] where mone_mon = '%1')")
                    .arg(QLatin1String(c)));
        list = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values ('0016', "
                                "'MAYORISTA', 'P', 0) returning list_rgt"))
                   .toInt();
        run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa, fech_lpa) values "
                           "(%1, %2, 100, 'P', '2027-01-01')")
                .arg(list)
                .arg(article));
        // The current price is given its history row as well, as if it had been saved by the form,
        // so that a later change should add a second entry and keep this one.
        run(QStringLiteral("insert into [LISTPREC_ARTI_HIST] (list_rgt, arti_rgt, fech_lph, prec_lph, mone_lph) "
                           "values (%1, %2, '2027-01-01', 100, 'P')")
                .arg(list)
                .arg(article));
        inicio().Fepr_par = QStringLiteral("#,##0.00");
    }
    // The list opened and its grid loaded.
    Form* loaded()
    {
        Form* f = openCode("RXAABA", "FrmLPRD");
        if (!f)
            return nullptr;
        choose(f, QStringLiteral("Abrir"));
        enter(f, "List_trb", QStringLiteral("0016"));
        press(f, "Arti_bar", QStringLiteral("Actualizar"));
        // Keys sent by the tests act on the current row, so the first row is made current and the
        // grid is given the focus. The list must have a price, or there would be no row to select.
        grid(f)->setCurrentItem(grid(f)->topLevelItem(0));
        grid(f)->setFocus();
        return f;
    }
    static QTreeWidget* grid(Form* f) { return find<QTreeWidget>(f, "Arti_lvw"); }
    // Gives the whole history as one text in date order, such as
    // "01/01/2027=100.00P,10/03/2027=120.00P". The price is cut to two decimals so that the text
    // does not depend on the column's scale.
    QString history() const
    {
        return q(QStringLiteral("select string_agg(to_char(fech_lph, 'dd/mm/yyyy') || '=' || prec_lph::numeric(12,2) "
                                "|| mone_lph, ',' order by fech_lph) from [LISTPREC_ARTI_HIST] where list_rgt = %1")
                     .arg(list));
    }
    // Gives price, currency and date run together, such as "120.00P10/03/2027". If any of the
    // three were Null the answer would be empty, so one comparison checks that each is filled.
    QString stored() const
    {
        return q(QStringLiteral("select prec_lpa::numeric(12,2) || mone_lpa || to_char(fech_lpa, 'dd/mm/yyyy') from "
                                "[LISTPREC_ARTI] where list_rgt = %1")
                     .arg(list));
    }
    // Key of list 0016, made again by the set-up for each test.
    int list = 0;
};

TEST_F(PriceDetail, APriceTypedOnTheGridIsDatedTodayAndKeepsTheHistoryBeforeIt)
{
    Form* f = loaded();
    ASSERT_TRUE(f);
    // Delete empties the currency and the date along with the price, so what is found in those
    // cells after typing must have been filled in by the grid.
    QTest::keyClick(grid(f), Qt::Key_Delete);
    EXPECT_EQ(grid(f)->topLevelItem(0)->text(3), QString());
    EXPECT_EQ(grid(f)->topLevelItem(0)->text(7), QString());
    QTest::keyClicks(grid(f), QStringLiteral("120"));
    // The list's currency for the emptied one, today's date.
    EXPECT_EQ(grid(f)->topLevelItem(0)->text(3), QStringLiteral("P"));
    EXPECT_EQ(grid(f)->topLevelItem(0)->text(7), QStringLiteral("10/03/2027"));
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("120.00P10/03/2027"));
    // The old entry keeps its own date and price; had the new price been saved under the old date,
    // the history could not show both.
    EXPECT_EQ(history(), QStringLiteral("01/01/2027=100.00P,10/03/2027=120.00P"));
    // The work log names the list by its name.
    EXPECT_EQ(q(QStringLiteral("select deta_trb from [TRABAJOS_PRIN] order by trab_trb desc limit 1")),
              QStringLiteral("MAYORISTA"));
}

TEST_F(PriceDetail, TheEntryPanelDatesTheRowTodayAndACurrencyChangedAloneIsSaved)
{
    Form* f = loaded();
    ASSERT_TRUE(f);
    // Enter opens the selected row: the validity becomes today, the currency stays.
    QTest::keyClick(grid(f), Qt::Key_Return);
    pump();
    ASSERT_FALSE(find<QWidget>(f, "Arti_act")->isHidden());
    EXPECT_EQ(box(f, "Arti_dat(1)")->text(), QStringLiteral("ZS1"));
    EXPECT_EQ(box(f, "Arti_dat(7)")->text(), QStringLiteral("10/03/2027"));
    EXPECT_EQ(box(f, "Arti_dat(3)")->text(), QStringLiteral("P"));
    // A date typed in the row stays when another box takes the focus.
    enter(f, "Arti_dat(7)", QStringLiteral("09/03/2027"));
    box(f, "Arti_dat(4)")->setFocus();
    pump();
    EXPECT_EQ(box(f, "Arti_dat(7)")->text(), QStringLiteral("09/03/2027"));
    find<QPushButton>(f, "Arti_acc_nok")->click();
    pump();
    // The form is closed without saving, so the date typed above is dropped and the next opening
    // reads the stored row.
    f->Cier_frm();

    // On a row dated today the panel changes no date: the currency changed alone is stored, the
    // price kept.
    run(QStringLiteral("update [LISTPREC_ARTI] set fech_lpa = '2027-03-10' where list_rgt = %1").arg(list));
    f = loaded();
    ASSERT_TRUE(f);
    QTest::keyClick(grid(f), Qt::Key_Return);
    pump();
    EXPECT_EQ(box(f, "Arti_dat(7)")->text(), QStringLiteral("10/03/2027"));
    enter(f, "Arti_dat(3)", QStringLiteral("D"));
    find<QPushButton>(f, "Arti_acc_ok")->click();
    pump();
    EXPECT_EQ(grid(f)->topLevelItem(0)->text(4), QStringLiteral("100,00"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(), QStringLiteral("100.00D10/03/2027"));

    // Insert opens the panel empty; its currency comes from the list when a box takes the focus.
    Form* g = loaded();
    ASSERT_TRUE(g);
    QTest::keyClick(grid(g), Qt::Key_Insert);
    pump();
    ASSERT_FALSE(find<QWidget>(g, "Arti_act")->isHidden());
    // The focus moving into a box is what fills the defaults, so it has to happen before currency
    // and date are read.
    box(g, "Arti_dat(1)")->setFocus();
    pump();
    EXPECT_EQ(box(g, "Arti_dat(3)")->text(), QStringLiteral("P"));
    EXPECT_EQ(box(g, "Arti_dat(7)")->text(), QStringLiteral("10/03/2027"));
}

// The description of a row reads from its start in the entry panel, however narrow its box: on a
// new row, where the article's code left with Tab writes it and Tab takes the keyboard into it,
// and on a row opened with Enter, while the keyboard is in the first box.
TEST_F(PriceDetail, TheEntryPanelShowsARowsDescriptionFromItsStart)
{
    const QString name = QStringLiteral("GUANTES DESCARTABLES DE LATEX EXAMINACION TALLE MEDIANO SCARTABLES CAJA");
    run(QStringLiteral("update [ARTICULO_PRIN] set nomb_art = '%1' where arti_rgt = %2").arg(name).arg(article));
    // Checks that a box holds the whole name and shows it from its first letter. The assertion on
    // the width guards the test itself: in a box wide enough for the name, the position would
    // prove nothing.
    const auto fromStart = [&name](QLineEdit* box, const char* where) {
        EXPECT_EQ(box->text(), name) << where;
        QStyleOptionFrame option;
        option.initFrom(box);
        // The style gives the room left for text inside the frame, which is less than the width of
        // the widget.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width();
        ASSERT_GT(box->fontMetrics().horizontalAdvance(name), room) << where << ": the box holds the name whole";
        EXPECT_EQ(box->cursorPosition(), 0) << where;
    };
    Form* f = loaded();
    ASSERT_TRUE(f);
    QTest::keyClick(grid(f), Qt::Key_Insert);
    pump();
    ASSERT_FALSE(find<QWidget>(f, "Arti_act")->isHidden());
    auto* type = box(f, "Arti_dat(0)");
    type->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(type, QStringLiteral("ZST"));
    QTest::keyClick(type, Qt::Key_Tab);
    pump();
    // The next keys go to the article's box, so the focus has to have moved there; otherwise the
    // code would be typed into the wrong one.
    ASSERT_EQ(QApplication::focusWidget(), box(f, "Arti_dat(1)"));
    QTest::keyClicks(box(f, "Arti_dat(1)"), QStringLiteral("ZS1"));
    QTest::keyClick(box(f, "Arti_dat(1)"), Qt::Key_Tab);
    pump();
    auto* description = box(f, "Arti_dat(2)");
    ASSERT_EQ(QApplication::focusWidget(), description);
    fromStart(description, "new row, reached with Tab");
    // Tab selects the text of the box it enters. Selecting in the usual direction leaves the
    // cursor at the end and scrolls a long text there, so having the whole name selected with the
    // cursor at 0 means the selection runs backwards.
    EXPECT_EQ(description->selectedText(), name) << "taken whole";
    find<QPushButton>(f, "Arti_acc_nok")->click();
    pump();

    grid(f)->setCurrentItem(grid(f)->topLevelItem(0));
    grid(f)->setFocus();
    QTest::keyClick(grid(f), Qt::Key_Return);
    pump();
    ASSERT_FALSE(find<QWidget>(f, "Arti_act")->isHidden());
    // The focus is elsewhere, so here the position must have been set when the text was written,
    // not on entering the box.
    ASSERT_NE(QApplication::focusWidget(), description);
    fromStart(description, "row opened");
}

// By entity every column is loaded in every view: Delete in the bonuses empties the currency,
// price, margin, bonus and validity, which marks the entity's price for removal.
TEST_F(PriceDetail, DeleteEmptiesTheRowsValuesWhateverTheView)
{
    run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'PRO', 'PROVEEDORES' where not exists "
                       "(select 1 from [TIPOENTI_PRIN] where tent_ten = 'PRO')"));
    run(QStringLiteral("delete from [ENTIDADE_PRIN] where tent_ent = 'PRO' and enti_ent = '90003'"));
    const int entity = q(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('PRO', "
                                        "'90003', 'PROVEEDOR D') returning enti_rgt"))
                           .toInt();
    // Any details row the entity already has is removed first, so that the one with currency D is
    // the only one.
    run(QStringLiteral("delete from [ENTIDADE_DETA] where enti_rgt = %1").arg(entity));
    run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt, mone_end) values (%1, 'D')").arg(entity));
    run(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, mone_ars, prec_ars, marg_ars, boni_ars, "
                       "fech_ars) values (%1, %2, 'P', 50, 10, 5, '2027-01-01')")
            .arg(article)
            .arg(entity));
    inicio().Fent_par = QStringLiteral("00000");
    Form* f = openCode("RXAABB", "FrmLPRD");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    Sele_cbx(combo(f, "Tent_cbx"), QStringLiteral("PRO"));
    enter(f, "Enti_trb", QStringLiteral("90003"));
    // The view is changed to the bonuses before loading, as the point is that Delete reaches the
    // columns of the other views too.
    find<QRadioButton>(f, "Area_trb_boni")->click();
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    ASSERT_EQ(grid(f)->topLevelItemCount(), 1);
    grid(f)->setCurrentItem(grid(f)->topLevelItem(0));
    QTest::keyClick(grid(f), Qt::Key_Delete);
    for (int c = 3; c <= 7; ++c)
        EXPECT_EQ(grid(f)->topLevelItem(0)->text(c), QString()) << c;
    accept(f);
    // The price row is gone altogether: a row without a single value is deleted on saving, not
    // stored empty.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ARTICULO_PREC] where enti_rgt = %1").arg(entity)),
              QStringLiteral("0"));

    // The entity's currency is the panel's default, and typing dates the row today.
    run(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, prec_ars, fech_ars) values (%1, %2, 50, "
                       "'2027-01-01')")
            .arg(article)
            .arg(entity));
    choose(f, QStringLiteral("Abrir"));
    Sele_cbx(combo(f, "Tent_cbx"), QStringLiteral("PRO"));
    enter(f, "Enti_trb", QStringLiteral("90003"));
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    ASSERT_EQ(grid(f)->topLevelItemCount(), 1);
    grid(f)->setCurrentItem(grid(f)->topLevelItem(0));
    grid(f)->setFocus();
    QTest::keyClicks(grid(f), QStringLiteral("5"));
    EXPECT_EQ(grid(f)->topLevelItem(0)->text(3), QStringLiteral("D"));
    EXPECT_EQ(grid(f)->topLevelItem(0)->text(7), QStringLiteral("10/03/2027"));
}

// One grid shows the same article in several lists, and a single save has to write each row to its
// own list. Four rows cover a change, a change not permitted, an emptied price and a zero.
TEST_F(Stock, ByArticleEachRowSavesIntoItsOwnListUnlessTheUserMayNotUpdateIt)
{
    run(QStringLiteral("delete from [LISTPREC_USUA]"));
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0012', '0013', '0014', '0015')"));
    run(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values ('0012', "
                       "'ABIERTA', 'P', 0), ('0013', 'CERRADA', 'P', 1), ('0014', 'VACIADA', 'P', 0), ('0015', "
                       "'XCERO', 'P', 0)"));
    // Each list gets a price of its own, 50, 60, 70 and 80, so a row saved into the wrong list
    // would show in the final text.
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa) select list_rgt, %1, "
                       "case list_lis when '0012' then 50 when '0013' then 60 when '0014' then 70 else 80 end, 'P' "
                       "from [LISTPREC_PRIN] where list_lis in ('0012', '0013', '0014', '0015')")
            .arg(article));
    const int user = fixture::user({.code = QStringLiteral("ZLC"), .name = QStringLiteral("C")});
    // The user is admitted to the restricted list, so it is shown, but has no right to update it.
    run(QStringLiteral("insert into [LISTPREC_USUA] (list_rgt, usua_rgt, actu_lpu, mcmp_lpu) select list_rgt, %1, 0, "
                       "1 from [LISTPREC_PRIN] where list_lis = '0013'")
            .arg(user));
    // Makes this user the one at work, so the form tests the rights of this user.
    par().Urgt_par = QString::number(user);
    inicio().Fepr_par = QStringLiteral("#,##0.00");
    Form* f = openCode("RXAABC", "FrmLPRD");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("DETALLE DE LISTAS DE PRECIOS POR ARTÍCULO)")));
    choose(f, QStringLiteral("Abrir"));
    Sele_cbx(combo(f, "Tart_cbx"), QStringLiteral("ZST"));
    enter(f, "Arti_trb", QStringLiteral("zs1"));
    ASSERT_EQ(box(f, "Nomb_trb_arti")->text(), QStringLiteral("TUERCA"));
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    auto* grid = find<QTreeWidget>(f, "Arti_lvw");
    ASSERT_EQ(grid->topLevelItemCount(), 4);
    QStringList shown;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        shown << grid->topLevelItem(i)->text(1) + QLatin1Char('|') + grid->topLevelItem(i)->text(4);
    EXPECT_EQ(shown, (QStringList{"0012|50,00", "0013|60,00", "0014|70,00", "0015|80,00"}));

    // A new price, one on a list the user may not update, an emptied one and a typed zero, which
    // clears as an empty price does.
    const char* typed[] = {"75", "99", "", "0"};
    for (int i = 0; i < 4; ++i) {
        grid->setCurrentItem(grid->topLevelItem(i));
        QTest::keyClick(grid, Qt::Key_Delete);
        QTest::keyClicks(grid, QLatin1String(typed[i]));
    }
    accept(f);
    // The 99 is dropped and the list keeps its 60, without stopping the other rows. Lists 0014 and
    // 0015 are absent from the answer: an empty price and a zero both delete the row.
    EXPECT_EQ(q(QStringLiteral("select string_agg(l.list_lis || ':' || d.prec_lpa::numeric(12,2), ',' order by "
                               "l.list_lis) from [LISTPREC_ARTI] d join [LISTPREC_PRIN] l on l.list_rgt = d.list_rgt "
                               "where d.arti_rgt = %1 and l.list_lis in ('0012', '0013', '0014', '0015')")
                    .arg(article)),
              QStringLiteral("0012:75.00,0013:60.00"));
}

TEST_F(Stock, TheFillWizardCopiesABaseListsValuesIntoTheGridToBeSaved)
{
    run(QStringLiteral("delete from [LISTPREC_PRIN] where list_lis in ('0010', '0011')"));
    const int base = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values "
                                      "('0010', 'BASE W', 'P', 0) returning list_rgt"))
                         .toInt();
    const int target = q(QStringLiteral("insert into [LISTPREC_PRIN] (list_lis, nomb_lis, mone_lis, rest_lis) values "
                                        "('0011', 'DESTINO W', 'P', 0) returning list_rgt"))
                           .toInt();
    // The price has three decimals ending in 5, so that the two-decimal mask shows 100,00 and the
    // shown text can be told from the true value.
    run(QStringLiteral("insert into [LISTPREC_ARTI] (list_rgt, arti_rgt, prec_lpa, mone_lpa, fech_lpa) values (%1, %2, "
                       "99.995, 'P', '2027-02-01')")
            .arg(base)
            .arg(article));
    inicio().Fepr_par = QStringLiteral("#,##0.00");
    Form* f = openCode("RXAABA", "FrmLPRD");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    enter(f, "List_trb", QStringLiteral("0011"));
    press(f, "Arti_bar", QStringLiteral("Pegar"));
    ASSERT_FALSE(find<QWidget>(f, "Asis_act")->isHidden());
    // Esc closes the wizard and leaves the grid as it was; "Pegar" opens it again.
    QTest::keyClick(combo(f, "Tara_cbx"), Qt::Key_Escape);
    EXPECT_TRUE(find<QWidget>(f, "Asis_act")->isHidden());
    press(f, "Arti_bar", QStringLiteral("Pegar"));
    // The list chosen is the one to copy from; the one being edited is 0011, which has no price
    // yet, so the single row in the grid comes from the wizard.
    Sele_cbx(combo(f, "Lisa_cbx"), QString::number(base));
    find<QPushButton>(f, "Asis_acc_ok")->click();
    pump();
    auto* grid = find<QTreeWidget>(f, "Arti_lvw");
    ASSERT_EQ(grid->topLevelItemCount(), 1);
    EXPECT_EQ(grid->topLevelItem(0)->text(4), QStringLiteral("100,00"));
    accept(f);
    // The base's exact price, not the one the mask shows.
    EXPECT_EQ(q(QStringLiteral("select prec_lpa::text || '|' || mone_lpa from [LISTPREC_ARTI] where list_rgt = %1")
                    .arg(target)),
              QStringLiteral("99.9950|P"));
}

TEST_F(Stock, AnEntitysOwnPricesAreEditedInTheGridAndKeptWhileAnyValueRemains)
{
    run(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'PRO', 'PROVEEDORES' where not exists "
                       "(select 1 from [TIPOENTI_PRIN] where tent_ten = 'PRO')"));
    run(QStringLiteral("delete from [ENTIDADE_PRIN] where tent_ent = 'PRO' and enti_ent = '90002'"));
    const int entity = q(QStringLiteral("insert into [ENTIDADE_PRIN] (tent_ent, enti_ent, nomb_ent) values ('PRO', "
                                        "'90002', 'PROVEEDOR W') returning enti_rgt"))
                           .toInt();
    run(QStringLiteral("delete from [ENTIDADE_DETA] where enti_rgt = %1").arg(entity));
    // The details row is stored without the mark for own prices, so that the last check can show
    // the save setting it.
    run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) values (%1)").arg(entity));
    run(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, mone_ars, prec_ars, boni_ars) values (%1, %2, "
                       "'P', 50, 5)")
            .arg(article)
            .arg(entity));
    inicio().Fepr_par = QStringLiteral("#,##0.00");
    inicio().Fent_par = QStringLiteral("00000");
    Form* f = openCode("RXAABB", "FrmLPRD");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    Sele_cbx(combo(f, "Tent_cbx"), QStringLiteral("PRO"));
    enter(f, "Enti_trb", QStringLiteral("90002"));
    ASSERT_EQ(box(f, "Nomb_trb_enti")->text(), QStringLiteral("PROVEEDOR W"));
    press(f, "Arti_bar", QStringLiteral("Actualizar"));
    auto* grid = find<QTreeWidget>(f, "Arti_lvw");
    ASSERT_EQ(grid->topLevelItemCount(), 1);
    EXPECT_EQ(grid->topLevelItem(0)->text(6), QStringLiteral("5,00"));
    grid->setCurrentItem(grid->topLevelItem(0));
    // The price taken back character by character: Delete would empty the bonus as well.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClicks(grid, QStringLiteral("62,5"));
    accept(f);
    // Gathers every price row of the entity into one text, with a dash when there is none, so that
    // a deleted row and a changed one cannot be confused.
    const QString stored =
        QStringLiteral("select coalesce(string_agg(prec_ars::text || '|' || boni_ars::text, ','), '-') "
                       "from [ARTICULO_PREC] where enti_rgt = %1")
            .arg(entity);
    // The new price is stored and the bonus, which was not touched, is still 5.
    EXPECT_EQ(q(stored), QStringLiteral("62.5000|5.00"));
    EXPECT_EQ(q(QStringLiteral("select prec_end from [ENTIDADE_DETA] where enti_rgt = %1").arg(entity)),
              QStringLiteral("1"));
}

} // namespace
} // namespace velmor::test
