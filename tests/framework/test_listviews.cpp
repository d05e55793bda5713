// Column specs, list views and grids: widths, sorts that know dates and amounts, exact totals.
#include "framework/listviews.h"

#include "framework/convert.h"
#include "support/casenames.h"
#include "support/dbtest.h"

#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

using namespace velmor;

namespace {

// Checks how a column spec becomes the columns of a list view or grid, and how rows are then
// filled, sorted and totalled. A spec goes to Cols_lvw or Form_hoj first, because alignment, width
// and hiding come from it; rows follow through Agre_lvw, Llen_lvw or setCell. Cells carry a typed
// value beside the text they show, so sorts and totals are checked against values while the
// helpers column and gridColumn read back the text. Spec strings and grid sorts run as
// parameterized tests, with the expected results written next to each input.
struct Col {
    QString heading;
    Qt::Alignment align;
    int twips;
    QString key;
};
// cols lists the hidden columns too, in spec order, because the test compares the column count
// before anything else.
struct SpecCase {
    QString spec;
    QList<Col> cols;
};

// GoogleTest finds this by argument type and prints the spec itself when a case fails; without it
// the report would show the raw bytes of the struct.
void PrintTo(const SpecCase& c, std::ostream* os) { *os << c.spec.toStdString(); }

class Spec : public testing::TestWithParam<SpecCase> {};

TEST_P(Spec, ColumnsOfAListView)
{
    QTreeWidget list;
    Cols_lvw(&list, GetParam().spec);
    const QList<Col>& want = GetParam().cols;
    ASSERT_EQ(list.columnCount(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list.headerItem()->text(i), want[i].heading);
        // Only the horizontal part is compared, so a vertical flag set on the heading does not
        // matter.
        EXPECT_EQ(list.headerItem()->textAlignment(i) & Qt::AlignHorizontal_Mask, int(want[i].align));
        EXPECT_EQ(columnTwips(&list, i), want[i].twips);
        EXPECT_EQ(columnKey(&list, i), want[i].key);
        // Zero twips means hidden. A part made only of blanks still has a width and stays visible,
        // as the 135 twips of three blanks show.
        EXPECT_EQ(list.isColumnHidden(i), want[i].twips == 0);
        // Qt reports width 0 for a hidden column, so the pixel width is compared for visible ones
        // only.
        if (want[i].twips) {
            // The twips' width, or the heading's in the list's font where they do not hold it.
            const int heading = list.header()->fontMetrics().horizontalAdvance(want[i].heading)
                                + 2 * list.header()->style()->pixelMetric(QStyle::PM_HeaderMargin);
            EXPECT_EQ(list.columnWidth(i), std::max(twipsToPx(want[i].twips), heading));
        }
    }
}

const Qt::Alignment L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter;

// Each character of a heading counts 110 twips and each blank after it 45: "Código" with 17 blanks
// gives 6 * 110 + 17 * 45 = 1425. A blank inside a heading counts as a character, so "Sin marca"
// is 9 * 110 = 990. The marks <, > and ^ align left, right and centre, and no mark means left; of
// two marks the first decides and neither shows, as in "^>Total ". The heading "12" leaves its
// column without a key.
INSTANTIATE_TEST_SUITE_P(
    Specs, Spec,
    testing::Values(
        SpecCase{
            "<Código                 |<Descripción                                                           |>Cantidad    ",
            {{"Código", L, 1425, "Código"},
             {"Descripción", L, 3865, "Descripción"},
             {"Cantidad", R, 1060, "Cantidad"}}},
        SpecCase{"|<Asunto                      |<Fecha              ||||",
                 {{"", L, 0, ""},
                  {"Asunto", L, 6 * 110 + 22 * 45, "Asunto"},
                  {"Fecha", L, 5 * 110 + 14 * 45, "Fecha"},
                  {"", L, 0, ""},
                  {"", L, 0, ""},
                  {"", L, 0, ""},
                  {"", L, 0, ""}}},
        SpecCase{"<Usuario                           ||^Act. |^MCm. ",
                 {{"Usuario", L, 1985, "Usuario"}, {"", L, 0, ""}, {"Act.", C, 485, "Act."}, {"MCm.", C, 485, "MCm."}}},
        SpecCase{">Nro. |<Vencimiento |>Importe        |<Observaciones                               |   |    ",
                 {{"Nro.", R, 485, "Nro."},
                  {"Vencimiento", L, 1255, "Vencimiento"},
                  {"Importe", R, 1130, "Importe"},
                  {"Observaciones", L, 2825, "Observaciones"},
                  {"", L, 135, ""},
                  {"", L, 180, ""}}},
        SpecCase{">12 |^>Total |Sin marca",
                 {{"12", R, 265, ""}, {"Total", C, 595, "Total"}, {"Sin marca", L, 990, "Sin marca"}}}),
    velmor::test::ReadableName());

// Reads the shown texts from top to bottom. Here c counts from 0, while Orde_lvw counts its
// columns from 1.
QStringList column(const QTreeWidget& list, int c)
{
    QStringList out;
    for (int r = 0; r < list.topLevelItemCount(); ++r)
        out << list.topLevelItem(r)->text(c);
    return out;
}

// The position counts from 1 and 0 appends: "y" at 0 lands after "x", then "z" at 1 goes in front,
// which gives z, x, y.
TEST(ListView, AgreLvwAppendsOrInsertsWithItsSubItems)
{
    QTreeWidget list;
    Cols_lvw(&list, "<A |<B ");
    Agre_lvw(&list, {"x", "1"});
    Agre_lvw(&list, {"y", "2"}, 0);
    Agre_lvw(&list, {"z", "3"}, 1);
    EXPECT_EQ(column(list, 0), QStringList({"z", "x", "y"}));
    EXPECT_EQ(column(list, 1), QStringList({"3", "1", "2"}));
}

// The data is chosen so that text order would give other results: "07/03/2007" would come before
// "15/01/2006", and "1250,5" before "9,9". The steps depend on each other, since sorting the same
// column again reverses it.
TEST(ListView, OrdeLvwSortsDatesAndAmountsByTheirValues)
{
    QTreeWidget list;
    Cols_lvw(&list, "<Fecha |>Importe |<Texto ");
    Agre_lvw(&list, {QDate(2007, 3, 7), QVariant::fromValue(Decimal::fromUnits(125050, 2)), "b"});
    Agre_lvw(&list, {QDate(2006, 12, 31), QVariant::fromValue(Decimal::fromUnits(99, 1)), "A"});
    Agre_lvw(&list, {QDate(2006, 1, 15), QVariant::fromValue(Decimal::fromUnits(15000000, 2)), "c"});
    EXPECT_EQ(column(list, 0), QStringList({"07/03/2007", "31/12/2006", "15/01/2006"}));
    Orde_lvw(&list, 1);
    EXPECT_EQ(column(list, 0), QStringList({"15/01/2006", "31/12/2006", "07/03/2007"}));
    Orde_lvw(&list, 1);
    EXPECT_EQ(column(list, 0), QStringList({"07/03/2007", "31/12/2006", "15/01/2006"})) << "second click reverses";
    // The last call left the column descending, so a plain call and one with true would both go
    // back to ascending here; what is checked is that true ends in ascending order.
    Orde_lvw(&list, 1, true);
    EXPECT_EQ(column(list, 0), QStringList({"15/01/2006", "31/12/2006", "07/03/2007"})) << "ascending only";
    Orde_lvw(&list, 2);
    // Without a mask an amount drops its trailing zeros: 125050 units with 2 decimals is 1250.50
    // and shows as "1250,5".
    EXPECT_EQ(column(list, 1), QStringList({"9,9", "1250,5", "150000"}));
    EXPECT_TRUE(sortedAscending(&list));
    Orde_lvw(&list, 3);
    EXPECT_EQ(column(list, 2), QStringList({"A", "b", "c"}));
    // The list was just sorted by its third column, where "a" would not belong after "c"; Agre_lvw
    // appends it all the same, so a caller who wants order must sort after adding.
    Agre_lvw(&list, {QDate(2000, 1, 1), 0, "a"});
    ASSERT_EQ(column(list, 2).size(), 4);
    EXPECT_EQ(column(list, 2).last(), "a") << "rows added later are not sorted in";
}

// The first column is right aligned too but stays empty; only the fourth, right aligned and not
// first, gets a single blank.
TEST(ListView, BlanLvwFillsOnlyRightAlignedColumnsAfterTheFirst)
{
    QTreeWidget list;
    Cols_lvw(&list, ">N |<L |^C |>R ");
    Agre_lvw(&list, {"", "", "", ""});
    Blan_lvw(&list);
    auto* item = list.topLevelItem(0);
    EXPECT_EQ(item->text(0), "");
    EXPECT_EQ(item->text(1), "");
    EXPECT_EQ(item->text(2), "");
    EXPECT_EQ(item->text(3), " ");
}

// The mask rounds what is shown, not what is stored: 1234.56 shows as "1.235", yet with 0.01 the
// total is 1234.57. Adding up the shown texts would give 1235.
TEST(ListView, MaskedCellsKeepTheirExactValueForTotals)
{
    QTreeWidget list;
    Cols_lvw(&list, "<A |>Importe ");
    auto* a = Agre_lvw(&list, {"a"});
    auto* b = Agre_lvw(&list, {"b"});
    setCell(a, 1, QVariant::fromValue(Decimal::fromUnits(123456, 2)), "#,##0");
    setCell(b, 1, QVariant::fromValue(Decimal::fromUnits(1, 2)), "#,##0");
    EXPECT_EQ(a->text(1), "1.235");
    // Suma_lvw counts columns from 0, so 1 is "Importe", whereas Orde_lvw would call that column
    // 2.
    EXPECT_EQ(Suma_lvw(&list, 1), Decimal::fromUnits(123457, 2));
}

using ListDb = velmor::test::DbTest;

// Sorting column 2, the dates, puts the Null row first, then 2006, then 2007. Suma_lvw on index 2
// adds 10.50 and 9.25 to 19.75, the Null amount adding nothing.
TEST_F(ListDb, LlenLvwKeepsTypedValues)
{
    QTreeWidget list;
    Cols_lvw(&list, "<Código |<Fecha |>Importe ");
    Llen_lvw(&list, "select * from (values ('1', date '2007-03-07', 10.50::numeric), "
                    "('2', date '2006-11-20', 9.25::numeric), ('3', Null, Null)) as t(c, f, i)");
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(column(list, 1), QStringList({"07/03/2007", "20/11/2006", ""}));
    Orde_lvw(&list, 2);
    EXPECT_EQ(column(list, 0), QStringList({"3", "2", "1"}));
    EXPECT_EQ(Suma_lvw(&list, 2), Decimal::fromUnits(1975, 2));
}

QStringList gridColumn(const QTableWidget& g, int c)
{
    QStringList out;
    for (int r = 0; r < g.rowCount(); ++r)
        out << cellText(&g, r, c);
    return out;
}

// Builds two columns and fills them with plain strings, so a sort over this grid has to tell dates
// and amounts from the text alone. The caller keeps ownership; the returned pointer is the same
// grid.
QTableWidget* grid(QTableWidget& g, const QList<QStringList>& rows)
{
    Form_hoj(&g, "<A       |<B     ");
    g.setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            setCell(&g, r, c, rows[r][c]);
    return &g;
}

// A cell longer than its heading gave room for is shown whole once painted: a date and time
// under "Fecha", codes under four-letter headings, in a list view and in a grid. Hidden columns
// stay hidden.
TEST(ListView, PaintedCellsAreShownWhole)
{
    // The date and time has 19 characters under a heading whose spec grants 5 * 110 + 5 * 45 = 775
    // twips, about half an inch, so the column must grow to hold it.
    const QStringList texts{QStringLiteral("30/12/2026 10:30:00"), QStringLiteral("UNICO"), QStringLiteral("0001")};
    QTreeWidget list;
    Cols_lvw(&list, QStringLiteral("|<Fecha     |Plan|Prof"));
    QTableWidget grid(1, 0);
    Form_hoj(&grid, QStringLiteral("|<Fecha     |Plan|Prof"));
    grid.setRowCount(1);
    Agre_lvw(&list, {QStringLiteral("7"), texts[0], texts[1], texts[2]});
    // Column 0 is the hidden one, so the texts start at column 1 in both views.
    for (int c = 0; c < 3; ++c)
        setCell(&grid, 0, c + 1, texts[c]);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(&list), static_cast<QAbstractItemView*>(&grid)}) {
        view->resize(600, 200);
        view->show();
    }
    // Painting happens inside the event loop, and widening a column can queue further layout and
    // paint events, hence several rounds.
    for (int round = 0; round < 10; ++round)
        QApplication::processEvents();
    // What the cell needs, as its view draws it.
    const auto needs = [](QAbstractItemView* view, const QModelIndex& cell) {
        QStyleOptionViewItem option;
        option.initFrom(view);
        return view->itemDelegate()->sizeHint(option, cell).width();
    };
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(texts[c - 1].toStdString());
        EXPECT_EQ(list.topLevelItem(0)->text(c), texts[c - 1]);
        // Proves that the measure is stricter than the bare text width: the delegate's hint
        // includes its margins, so the two width checks below cannot pass with the text cut at the
        // edge.
        EXPECT_GT(needs(&list, list.model()->index(0, c)), list.fontMetrics().horizontalAdvance(texts[c - 1]));
        EXPECT_GE(list.columnWidth(c), needs(&list, list.model()->index(0, c)));
        EXPECT_GE(grid.columnWidth(c), needs(&grid, grid.model()->index(0, c)));
    }
    EXPECT_TRUE(list.isColumnHidden(0));
    EXPECT_TRUE(grid.isColumnHidden(0));
}

TEST(Grid, FormHojHidesColumnsWithoutHeading)
{
    QTableWidget g;
    Form_hoj(&g, "||<Fecha          |<Práctica     ");
    ASSERT_EQ(g.columnCount(), 4);
    EXPECT_TRUE(g.isColumnHidden(0));
    EXPECT_TRUE(g.isColumnHidden(1));
    EXPECT_FALSE(g.isColumnHidden(2));
    // "Fecha" with 10 blanks follows the same rule as in a list view: 550 + 450 = 1000 twips.
    EXPECT_EQ(columnTwips(&g, 2), 5 * 110 + 10 * 45);
    EXPECT_EQ(g.horizontalHeaderItem(3)->text(), "Práctica");
    EXPECT_EQ(g.rowCount(), 0);
}

// Shown at the least size its layout may give it, the month still shows every day of six weeks.
TEST(Grid, AMonthGridShowsItsSixWeeksWithoutScrolling)
{
    // The host owns the grid and destroys it at the end of the test.
    QWidget host;
    auto* g = new QTableWidget(&host);
    Form_mes(g);
    // Numbers the cells 1 to 42, so all six weeks are full and the last one sits at row 5, column
    // 6, under Saturday.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c)
            g->setItem(r, c, new QTableWidgetItem(QString::number(r * 7 + c + 1)));
    g->resize(g->minimumSize());
    host.show();
    ASSERT_EQ(g->columnCount(), 7);
    EXPECT_EQ(g->horizontalHeaderItem(6)->text(), QStringLiteral("Sáb."));
    // The bottom right cell is the farthest from the origin; if its whole rectangle lies inside
    // the viewport, no row or column before it needs scrolling.
    const QRect last = g->visualItemRect(g->item(5, 6));
    EXPECT_TRUE(g->viewport()->rect().contains(last))
        << last.x() << "," << last.y() << " in " << g->viewport()->width() << "x" << g->viewport()->height();
}

struct GridSort {
    const char* name;
    QStringList cells;
    QStringList sorted;
};

void PrintTo(const GridSort& c, std::ostream* os) { *os << c.name; }

class GridSortTest : public testing::TestWithParam<GridSort> {};

TEST_P(GridSortTest, OrdeHoj)
{
    QTableWidget g;
    QList<QStringList> rows;
    // The second column holds each row's original index, which later shows whether the cells of a
    // row stayed together.
    for (int i = 0; i < GetParam().cells.size(); ++i)
        rows << QStringList{GetParam().cells[i], QString::number(i)};
    grid(g, rows);
    // Orde_hoj is given no column, so the current cell is placed in the one to sort beforehand.
    g.setCurrentCell(0, 0);
    Orde_hoj(&g);
    EXPECT_EQ(gridColumn(g, 0), GetParam().sorted);
    // The rows move whole.
    for (int r = 0; r < g.rowCount(); ++r)
        EXPECT_EQ(cellText(&g, r, 0), GetParam().cells[cellText(&g, r, 1).toInt()]);
}

// What the cells hold decides the order. Dates go by calendar with the empty cell first, and
// amounts by value with or without thousands points, so "1.000,00" falls between "250" and
// "1250,50". Among eight-digit codes the comparison is by text: "9" ends up last, though as a
// number it would be first.
INSTANTIATE_TEST_SUITE_P(Sorts, GridSortTest,
                         testing::Values(GridSort{"Dates",
                                                  {"07/03/2007", "31/12/2006", "", "01/01/2007", "15/06/2006"},
                                                  {"", "15/06/2006", "31/12/2006", "01/01/2007", "07/03/2007"}},
                                         GridSort{"Amounts",
                                                  {"1250,50", "99,90", "1.000,00", "250"},
                                                  {"99,90", "250", "1.000,00", "1250,50"}},
                                         GridSort{"EightDigitCodes",
                                                  {"10000002", "00000013", "10000001", "9"},
                                                  {"00000013", "10000001", "10000002", "9"}},
                                         GridSort{"Text", {"beta", "Alfa", "gamma"}, {"Alfa", "beta", "gamma"}}),
                         [](const testing::TestParamInfo<GridSort>& i) { return std::string(i.param.name); });

// Values of 150000.00, 0.99 and 1250.50 show as "150.000", "1" and "1.251", the half rounding up.
// The total is 151251.49, where the shown texts would add up to 151252.
TEST(Grid, TypedCellsSortAndTotalByValue)
{
    QTableWidget g;
    Form_hoj(&g, ">Importe ");
    g.setRowCount(3);
    setCell(&g, 0, 0, QVariant::fromValue(Decimal::fromUnits(15000000, 2)), "#,##0");
    setCell(&g, 1, 0, QVariant::fromValue(Decimal::fromUnits(99, 2)), "#,##0");
    setCell(&g, 2, 0, QVariant::fromValue(Decimal::fromUnits(125050, 2)), "#,##0");
    EXPECT_EQ(cellText(&g, 1, 0), "1");
    g.setCurrentCell(0, 0);
    Orde_hoj(&g);
    EXPECT_EQ(gridColumn(g, 0), QStringList({"1", "1.251", "150.000"}));
    EXPECT_EQ(Suma_hoj(&g, 0), Decimal::fromUnits(15125149, 2)) << "the cents the mask hides are kept";
}

// A grid with headings and no rows has no current cell either, so the sort must cope with both.
TEST(Grid, OrdeHojOnHeadingOnlyDoesNothing)
{
    QTableWidget g;
    Form_hoj(&g, "<A ");
    Orde_hoj(&g);
    EXPECT_EQ(g.rowCount(), 0);
}

} // namespace
