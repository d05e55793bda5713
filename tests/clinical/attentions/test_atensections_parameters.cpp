// The statistical parameters of an attention: the grid and the tree over one book of values,
// stored by kind, and their evolution as a list and a chart.
#include "clinical/atenevolution.h"
#include "clinical/attentions/atenparameters.h"
#include "clinical/attentions/atentree.h"
#include "clinical/attentions/logic/attentionsections.h"

#include "clinical/atensectionfixtures.h"
#include "support/dbtest.h"

#include <QImage>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>

#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {
namespace {

using namespace atensections;

TEST(AttentionParameterValues, TypedNumbersKeepTheirValueAndZeroIsNone)
{
    const struct {
        // With a comma after it, a point parts the thousands and is dropped, so "1.234,56" becomes
        // "1234,56". A point by itself is the decimal sign, so "12.5" becomes "12,5".
        const char* typed;
        const char* value;
    } cases[] = {{"12,5", "12,5"},         {"0", ""},        {"", ""},      {"1.234,56", "1234,56"}, {"7", "7"},
                 {"-3,25", "-3,25"},       {"12.5", "12,5"}, // a text that is no number read whole is held as typed
                 {"1,234.56", "1,234.56"}, {"1E5", "1E5"},   {"ABC", "ABC"}};
    for (const auto& c : cases)
        EXPECT_EQ(numberValue(QString::fromUtf8(c.typed)), QString::fromUtf8(c.value)) << c.typed;
    // The two functions undo each other: a list of codes is stored as one text, each code in
    // double quotes with commas between.
    EXPECT_EQ(quotedCodes(QStringLiteral("\"A\",\"BC\"")), (QStringList{"A", "BC"}));
    EXPECT_EQ(quoteCodes({"A", "BC"}), QStringLiteral("\"A\",\"BC\""));
}

TEST(AttentionEvolutionAxis, WidensTheRangeByWholeIntervals)
{
    // The interval is given as text, so that a fraction such as 2.5 is read as a decimal and
    // doesn't pass through a double.
    auto range = [](int min, int max, const char* interval) {
        return EvolutionRange{Decimal(min), Decimal(max), Decimal::read(QString::fromLatin1(interval))};
    };
    // In the first case 43 moves the minimum two intervals down, from 50 to 30, though 40 would
    // already hold it, and 117 moves the maximum two up, to 120. The 90 between them in steps of
    // 10 make 9 divisions. In the last case 54 in steps of 4 are 13.5, counted as 14.
    const struct {
        EvolutionRange range;
        QList<Decimal> values;
        double minimum, maximum;
        int divisions;
    } cases[] = {
        {range(50, 100, "10"), {Decimal(43), Decimal(117)}, 30, 120, 9},
        {range(50, 100, "10"), {Decimal(20), Decimal(40)}, 30, 100, 7},  // the later value sets the minimum
        {range(50, 100, "10"), {Decimal(50), Decimal(100)}, 50, 100, 5}, // a bound changes nothing
        {range(50, 100, "2.5"), {Decimal(101)}, 50, 102, 26},            // 2.5 is used as 2
        {range(50, 100, "3.5"), {Decimal(101)}, 50, 104, 14},            // 3.5 as 4
    };
    // The halves 2.5 and 3.5 become 2 and 4, the nearest even number, so an ordinary rounding up
    // would fail the fourth case with 3.
    for (const auto& c : cases) {
        const EvolutionAxis axis = Evol_eje(c.range, c.values);
        EXPECT_EQ(axis.minimum, c.minimum);
        EXPECT_EQ(axis.maximum, c.maximum);
        EXPECT_EQ(axis.divisions, c.divisions);
    }
    // No interval: the axis only reaches the values.
    const EvolutionAxis loose = Evol_eje({Decimal(50), Decimal(100), Decimal(0)}, {Decimal(120)});
    // With an interval of 0 there is nothing to divide by: the maximum goes straight to the value,
    // 120, and no divisions are counted.
    EXPECT_EQ(loose.maximum, 120);
    EXPECT_EQ(loose.divisions, 0);
}

class AttentionParameters : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        clearSectionTables();
        // One parameter for each kind, plus a second text, T02, for the tree. T01 and N01 hang
        // from U01, so the tree has to be searched below its top level.
        parameter({.code = "U01", .kind = "U", .order = 0});
        parameter({.code = "T01", .kind = "T", .order = 1, .parent = "U01"});
        parameter({.code = "N01", .kind = "N", .order = 2, .parent = "U01"});
        parameter({.code = "F01", .kind = "F", .order = 3});
        parameter({.code = "O01", .kind = "O", .order = 4, .frequency = "O"});
        parameter({.code = "C01", .kind = "C", .order = 5});
        parameter({.code = "T02", .kind = "T", .order = 6});
        option("O01", "A", "ALFA");
        option("O01", "B", "BETA");
        // The last argument marks GAMA as cancelled. It comes third in the order, and the tree
        // must still offer it.
        option("O01", "G", "GAMA", true);
        option("C01", "X", "EQUIS");
        patient = fixture::patient({.number = "P0000001"});
        prof = professional("MED", "MEDICA UNO");
        context.attention = attention("00000001", patient, prof, QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
        context.patient = patient;
        context.patientCode = QStringLiteral("P0000001");
        context.action = QStringLiteral("Nuevo");
    }

    // The grid row of the parameter, -1 when it has none.
    static int gridRow(const QTableWidget* grid, const QString& code)
    {
        // A cell that was never set has no item, so the pointer is tested before its text is read.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 0) && grid->item(r, 0)->text() == code)
                return r;
        return -1;
    }
    // Types into column 4 of the parameter's grid row and leaves the cell.
    static void typeInGrid(QTableWidget* grid, const QString& code, const QString& text)
    {
        // The assertion leaves this helper alone, not the test that called it; a missing row is
        // recorded as a failure and the test goes on.
        const int row = gridRow(grid, code);
        ASSERT_GE(row, 0) << code.toStdString();
        grid->setCurrentCell(row, 4);
        QTest::keyClicks(grid, text);
        // Moving to column 3 ends the edit in column 4. The value is taken when the cell is left,
        // so without this step the typed text wouldn't reach the book.
        grid->setCurrentCell(row, 3);
    }
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& name)
    {
        // The search goes down through the levels, as a parameter may sit below its parent. The
        // match is on the whole shown name, "PARAM " and the code.
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    static QString shown(QTableWidget* grid, const QString& code)
    {
        const int row = gridRow(grid, code);
        return row < 0 ? QStringLiteral("<none>") : grid->item(row, 4) ? grid->item(row, 4)->text() : QString();
    }

    int patient = 0, prof = 0;
    AttentionContext context;
};

TEST_F(AttentionParameters, BothTabsStoreEachValueOnceByKindAndReadItBack)
{
    // Each section in a page of its own, as the form's tabs hold them, made before the pages join
    // the window: both still share the window's one book.
    Host host;
    auto* gridPage = new QWidget;
    auto* grid = new AtenParameters(gridPage);
    auto* treePage = new QWidget;
    auto* tree = new AtenTree(treePage);
    new QVBoxLayout(gridPage);
    new QVBoxLayout(treePage);
    gridPage->layout()->addWidget(grid);
    treePage->layout()->addWidget(tree);
    host.add(gridPage);
    host.add(treePage);
    // The same pointer is required, not equal contents: what is entered in one tab has to be seen
    // in the other without a save.
    ASSERT_EQ(grid->book(), tree->book());
    host.show();
    grid->loadAttention(context);
    tree->loadAttention(context);
    auto* hoj = host.window.findChild<QTableWidget*>("Esta_hoj");
    auto* tvw = host.window.findChild<QTreeWidget*>("Estr_tvw");
    ASSERT_TRUE(hoj && tvw);

    typeInGrid(hoj, "T01", "HOLA");
    typeInGrid(hoj, "N01", "12,5");
    // Six digits are read as day, month and two-figure year: 050326 is shown as 05/03/2026.
    typeInGrid(hoj, "F01", "050326");
    // The option's code is typed and its name, EQUIS, is shown, while the stored value stays the
    // code X.
    typeInGrid(hoj, "C01", "X");
    EXPECT_EQ(shown(hoj, "C01"), QStringLiteral("EQUIS"));
    EXPECT_EQ(shown(hoj, "F01"), QStringLiteral("05/03/2026"));

    // The tree: options (a cancelled one is offered too) and a text that keeps its case.
    tvw->setCurrentItem(node(tvw, "PARAM O01"));
    auto* options = host.window.findChild<QTreeWidget*>("Estr_lvw_opci");
    ASSERT_EQ(options->topLevelItemCount(), 3);
    // The lists and boxes of the tree hand over their value when they lose the focus, so the focus
    // goes in before each change and back to the tree after it.
    options->setFocus();
    options->topLevelItem(0)->setCheckState(0, Qt::Checked); // ALFA
    options->topLevelItem(2)->setCheckState(0, Qt::Checked); // GAMA
    tvw->setFocus();
    tvw->setCurrentItem(node(tvw, "PARAM T02"));
    auto* text = host.window.findChild<QLineEdit*>("Estr_trb_text");
    text->setFocus();
    // The apostrophe must get through the SQL literal unharmed, and the two blanks at the end are
    // dropped in the stored text.
    text->setText(QStringLiteral("Presión 'alta'  "));
    tvw->setFocus();
    // The choice made in the tree is seen in the grid at once. Each option's name is followed by a
    // comma and a blank, the last one too.
    EXPECT_EQ(shown(hoj, "O01"), QStringLiteral("ALFA, GAMA, "));

    ASSERT_EQ(grid->checkAttention(context), QString());
    ASSERT_TRUE(saveSections({grid, tree}, context));
    // After the code come five fields: text, number, date, list of options and single option. Each
    // parameter fills just the field of its kind, and 12,5 is stored with two decimals as 12.50.
    const QStringList expected{"C01:||||X",           "F01:||05/03/2026||", "N01:|12.50|||",
                               "O01:|||\"A\",\"G\"|", "T01:HOLA||||",       "T02:Presión 'alta'||||"};
    EXPECT_EQ(storedValues(context.attention), expected);
    // The options of O01 are also stored one to a row, apart from the quoted list. The codes are
    // trimmed so that padding in the column doesn't matter.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(trim(opci_ato), ',' order by opci_ato) from [ATENCION_OPCI] "
                                      "where aten_rgt = %1")
                           .arg(context.attention)),
              QStringLiteral("A,G"));

    // Opened again: both views show the stored values, and a second save keeps one row each.
    grid->clearAttention();
    // The second load runs as for an existing attention, so the values shown below come from the
    // database.
    context.action = QStringLiteral("Abrir");
    grid->loadAttention(context);
    tree->loadAttention(context);
    EXPECT_EQ(shown(hoj, "N01"), QStringLiteral("12,5"));
    EXPECT_EQ(shown(hoj, "O01"), QStringLiteral("ALFA, GAMA, "));
    EXPECT_EQ(shown(hoj, "C01"), QStringLiteral("EQUIS"));
    tvw->setCurrentItem(node(tvw, "PARAM N01"));
    EXPECT_EQ(host.window.findChild<QLineEdit*>("Estr_trb_nume")->text(), QStringLiteral("12,5"));
    // The sections are saved in the opposite order this time; the result has to be the same rows.
    ASSERT_TRUE(saveSections({tree, grid}, context));
    EXPECT_EQ(storedValues(context.attention), expected);
}

TEST_F(AttentionParameters, ClearedValuesAreRemovedAndTheTreeStoresAnEmptyNumberAsZero)
{
    // Both values are stored before the sections are made, so they are met as those of an earlier
    // save.
    Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, nume_ats) values (%1, 'N01', 8)")
                 .arg(context.attention));
    Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, text_ats) values (%1, 'T01', 'VIEJO')")
                 .arg(context.attention));
    Host host;
    auto* grid = host.add(new AtenParameters(&host.window));
    auto* tree = host.add(new AtenTree(&host.window));
    host.show();
    grid->loadAttention(context);
    auto* hoj = host.window.findChild<QTableWidget*>("Esta_hoj");
    // Delete empties the text: its row goes, the number stays.
    const int textRow = gridRow(hoj, "T01");
    // The cell is entered, emptied with Delete and then left, because leaving it is what takes the
    // change.
    hoj->setCurrentCell(textRow, 4);
    QTest::keyClick(hoj, Qt::Key_Delete);
    hoj->setCurrentCell(textRow, 3);
    ASSERT_TRUE(saveSections({grid}, context));
    // An emptied text loses its row and isn't kept as a row with nothing in it.
    EXPECT_EQ(storedValues(context.attention), QStringList{"N01:|8.00|||"});

    auto* tvw = host.window.findChild<QTreeWidget*>("Estr_tvw");
    // Only the grid was loaded above; the tree is expected to have its nodes all the same.
    ASSERT_TRUE(node(tvw, "PARAM N01"));
    tvw->setCurrentItem(node(tvw, "PARAM N01"));
    auto* number = host.window.findChild<QLineEdit*>("Estr_trb_nume");
    number->setFocus();
    number->clear();
    tvw->setFocus();
    ASSERT_TRUE(saveSections({tree}, context));
    // Here the row stays with 0.00, unlike the text emptied in the grid, whose row was removed.
    // The two views mustn't be taken for alike in this.
    EXPECT_EQ(storedValues(context.attention), QStringList{"N01:|0.00|||"});
}

// In either view a number typed with a comma and a point mixed up, an exponent or letters is told
// as it is left, stays as typed and stops the save; a good one is stored exactly.
TEST_F(AttentionParameters, ANumberThatDoesNotReadWholeIsToldKeptAsTypedAndStopsTheSave)
{
    Host host;
    auto* grid = host.add(new AtenParameters(&host.window));
    auto* tree = host.add(new AtenTree(&host.window));
    host.show();
    grid->loadAttention(context);
    tree->loadAttention(context);
    auto* hoj = host.window.findChild<QTableWidget*>("Esta_hoj");
    auto* tvw = host.window.findChild<QTreeWidget*>("Estr_tvw");
    auto* number = host.window.findChild<QLineEdit*>("Estr_trb_nume");
    ASSERT_TRUE(hoj && tvw && number && node(tvw, "PARAM N01"));
    // Each view has a way to enter a number and leave the field, and a way to read what the field
    // then holds, so the same cases run over both.
    const struct {
        const char* name;
        std::function<void(const QString&)> put;
        std::function<QString()> held;
    } views[] = {
        {"grid",
         [&](const QString& text) {
             const int row = gridRow(hoj, QStringLiteral("N01"));
             hoj->setFocus();
             hoj->setCurrentCell(row, 4);
             // A refused text stays in the cell, so it is deleted before the next one is typed. In
             // the tree setText replaces the old text by itself.
             QTest::keyClick(hoj, Qt::Key_Delete);
             QTest::keyClicks(hoj, text);
             hoj->setCurrentCell(row, 3);
         },
         [&] { return shown(hoj, QStringLiteral("N01")); }},
        {"tree",
         [&](const QString& text) {
             tvw->setCurrentItem(node(tvw, "PARAM N01"));
             number->setFocus();
             number->setText(text);
             tvw->setFocus();
         },
         [&] { return number->text(); }},
    };
    const QString told = QStringLiteral("PARAM N01 no es un Número Válido !!");
    const struct {
        // The three refused texts come first and the good one last. That one clears the refusal,
        // so the second view starts from a value that can be saved.
        const char* typed;
        const char* stored; // null: refused, nothing stored
    } cases[] = {{"1,234.56", nullptr}, {"1e5", nullptr}, {"abc", nullptr}, {"1.234,5", "N01:|1234.50|||"}};
    for (const auto& view : views) {
        SCOPED_TRACE(view.name);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            // The grid's round ends with 1234.50 stored, so in the tree's round a refused number
            // must leave that row as it was. That is why the rows are compared with a copy and not
            // with an empty list.
            const QStringList before = storedValues(context.attention);
            // The message appears inside put, at the moment the field is left, so it has to be
            // expected beforehand.
            if (!c.stored)
                scriptedUi().expect(told);
            view.put(QLatin1String(c.typed));
            EXPECT_TRUE(scriptedUi().allShown());
            if (c.stored) {
                // The check and the save ask both sections whichever view was used, since the
                // number is in the book they share.
                EXPECT_EQ(tree->checkAttention(context), QString());
                ASSERT_TRUE(saveSections({grid, tree}, context));
                EXPECT_EQ(storedValues(context.attention), QStringList{QLatin1String(c.stored)});
                continue;
            }
            EXPECT_EQ(view.held(), QLatin1String(c.typed));
            // The check before the save tells the same message a second time, so it is queued
            // again.
            scriptedUi().expect(told);
            EXPECT_EQ(grid->checkAttention(context), told);
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(storedValues(context.attention), before);
        }
    }
}

TEST_F(AttentionParameters, AValueItsColumnCannotHoldIsRefusedBeforeTheSave)
{
    Host host;
    auto* tree = host.add(new AtenTree(&host.window));
    host.show();
    tree->loadAttention(context);
    auto* tvw = host.window.findChild<QTreeWidget*>("Estr_tvw");
    ASSERT_TRUE(node(tvw, "PARAM N01"));
    tvw->setCurrentItem(node(tvw, "PARAM N01"));
    auto* number = host.window.findChild<QLineEdit*>("Estr_trb_nume");
    number->setFocus();
    // Eleven digits read well as a number, so no message comes when the box is left. The size is
    // told later, by checkAttention, which is why the message is expected after the focus has
    // moved.
    number->setText(QStringLiteral("99999999999"));
    tvw->setFocus();
    scriptedUi().expect(QStringLiteral("PARAM N01 Fuera de Rango !!"));
    EXPECT_EQ(tree->checkAttention(context), QStringLiteral("PARAM N01 Fuera de Rango !!"));
}

TEST_F(AttentionParameters, TheEvolutionListsThePatientsValuesAndChartsANumberOffscreen)
{
    // The same range and interval as the first axis case above, 50 to 100 by 10, so its results
    // apply here too.
    parameter({.code = "PESO", .kind = "N", .order = 9, .minimum = "50", .maximum = "100", .interval = "10"});
    const int older = attention("00000002", patient, prof, QDateTime(QDate(2026, 1, 10), QTime(9, 0)));
    // Two attentions of one date and time, the higher number stored first: their numbers order them.
    const int sameTime = attention("00000005", patient, prof, QDateTime(QDate(2026, 2, 12), QTime(9, 0)));
    const int cancelled = attention("00000003", patient, prof, QDateTime(QDate(2026, 2, 12), QTime(9, 0)));
    // The value of another patient, dated between the others, must appear neither in the chart nor
    // in the lists.
    const int other = attention("00000004", fixture::patient({.number = "P0000002"}), prof,
                                QDateTime(QDate(2026, 2, 1), QTime(9, 0)));
    Grab_sql(QStringLiteral("update [ATENCION_PRIN] set anul = now() where aten_rgt = %1").arg(cancelled));
    // The context's own attention gets no PESO value, so three values of the patient are left to
    // show.
    for (const auto& [key, value] : QList<QPair<int, int>>{{older, 43}, {sameTime, 60}, {cancelled, 117}, {other, 70}})
        Grab_sql(QStringLiteral("insert into [ATENCION_ESTA] (aten_rgt, esta_ats, nume_ats) values (%1, 'PESO', %2)")
                     .arg(key)
                     .arg(value));

    Host host;
    auto* grid = host.add(new AtenParameters(&host.window));
    auto* tree = host.add(new AtenTree(&host.window));
    host.show();
    grid->loadAttention(context);
    auto* hoj = host.window.findChild<QTableWidget*>("Esta_hoj");
    // The evolution is that of the current row's parameter, so PESO's row has to be chosen before
    // the action.
    hoj->setCurrentCell(gridRow(hoj, "PESO"), 3);

    grid->Acci_est(QStringLiteral("Graficar"));
    auto* chart = host.window.findChild<EvolutionChart*>("Evol_chr");
    ASSERT_TRUE(chart && chart->isVisible());
    EXPECT_EQ(chart->labels(), (QStringList{"10/01", "12/02", "12/02"})); // oldest first, the cancelled one too
    // The lowest value, 43, takes the minimum to 30 and the highest, 117, the maximum to 120; 60
    // lies within the range and moves neither.
    EXPECT_EQ(chart->axis().minimum, 30);
    EXPECT_EQ(chart->axis().maximum, 120);
    const QImage image = chart->grab().toImage();
    ASSERT_FALSE(image.isNull());
    QSet<QRgb> colours;
    // One pixel in four is sampled each way. A blank chart would show a background and little
    // else, so more than two colours means that something was drawn.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 2) << "the chart was drawn blank";
    const auto kind = chart->kind();
    // The click goes to the viewport, the widget that receives the mouse in a scrolling view. It
    // changes the kind of chart and keeps the three points.
    QTest::mouseDClick(chart->viewport(), Qt::LeftButton);
    EXPECT_NE(chart->kind(), kind);
    EXPECT_EQ(chart->labels().size(), 3);

    // "Graficar" again closes the frame; "Ver" opens it on the list, newest first and one day's
    // attentions by their numbers.
    grid->Acci_est(QStringLiteral("Graficar"));
    EXPECT_FALSE(host.window.findChild<QWidget*>("Evol_frm")->isVisible());
    grid->Acci_est(QStringLiteral("Ver"));
    auto* list = host.window.findChild<QTableWidget*>("Evol_hoj");
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows << list->item(r, 0)->text() + QLatin1Char('|') + list->item(r, 1)->text();
    // The days run from the newest back, but within 12/02 the numbers rise: attention 00000003
    // with 117 comes before 00000005 with 60. Turning the chart's order round wouldn't give this
    // list.
    EXPECT_EQ(rows, (QStringList{"12/02/2026|117", "12/02/2026|60", "10/01/2026|43"}));
    EXPECT_EQ(list->item(0, 2)->text(), QStringLiteral("MEDICA UNO"));

    // The tree's list keeps the attention's key behind each line.
    tree->loadAttention(context);
    auto* tvw = host.window.findChild<QTreeWidget*>("Estr_tvw");
    ASSERT_TRUE(node(tvw, "PARAM PESO"));
    tvw->setCurrentItem(node(tvw, "PARAM PESO"));
    tree->Acci_str(QStringLiteral("Ver"));
    auto* lines = host.window.findChild<QTreeWidget*>("Evol_lvw_estr");
    QStringList keys;
    for (int i = 0; i < lines->topLevelItemCount(); ++i)
        keys << lines->topLevelItem(i)->text(0);
    // The first column of each line holds the aten_rgt, in the same order as the grid's list.
    EXPECT_EQ(keys, (QStringList{QString::number(cancelled), QString::number(sameTime), QString::number(older)}));
}

} // namespace
} // namespace velmor::test
