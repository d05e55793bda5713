// The price list of a coverage: its layouts, typing prices, the rewrite of the prices, cleared
// prices, "Eliminar" and "Ver".
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "masters/FrmCNTD.h"
#include "masters/coverageformtest.h"
#include "masters/fixtures.h"
#include "masters/logic/tariff.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QTabBar>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Types prices into the grids of FrmCNTD and compares the price rows stored for a coverage with
// exact strings. SetUp builds five charges and three coverages: one with a single price, one
// priced per plan and one per plan that has no plans. A test usually adds price rows, opens the
// form, chooses an action, picks a coverage, types through price() and confirms, then reads
// CARGOS_OBRA and CARGOS_PLAN back through rows(). The action has to be chosen before the coverage
// is picked, and again after each confirmation that succeeds.
class Cntd : public CoverageFormTest {
protected:
    void SetUp() override
    {
        CoverageFormTest::SetUp();
        // The tests compare whole strings and counts, so rows left by an earlier test would break
        // them. A failed delete stops the set-up here.
        for (const char* t : {"TRABAJOS_PRIN", "CARGOS_OBRA", "CARGOS_PLAN", "CARGOS_DETA", "CARGOS_PRIN",
                              "OBRASOCI_PLAN", "OBRASOCI_DETA", "OBRASOCI_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        consulta = fixture::charge({.code = QStringLiteral("420101"), .name = QStringLiteral("CONSULTA")});
        ecg = fixture::charge({.code = QStringLiteral("170101"), .name = QStringLiteral("ELECTROCARDIOGRAMA")});
        // The cancelled charge never appears in a grid, but it can own price rows. That lets the
        // tests see what the form does with rows it does not show.
        vieja = fixture::charge({.code = QStringLiteral("000001"), .name = QStringLiteral("VIEJA"), .cancelled = true});
        aspirina = fixture::charge(
            {.code = QStringLiteral("M0001"), .name = QStringLiteral("ASPIRINA"), .type = QStringLiteral("M")});
        gasas = fixture::charge(
            {.code = QStringLiteral("O0001"), .name = QStringLiteral("GASAS"), .type = QStringLiteral("O")});
        unica = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("UNICA")});
        planes = fixture::coverage({.code = QStringLiteral("0002"), .name = QStringLiteral("PLANES"), .perPlan = true});
        // The plans are added out of order on purpose: the headings must come out as A10, B20,
        // C|3, which puts A10 in column 3, B20 in 4 and C|3 in 5.
        fixture::plan(planes, QStringLiteral("B20"));
        fixture::plan(planes, QStringLiteral("A10"));
        fixture::plan(planes, QStringLiteral("C|3")); // a code that is no layout
        sinPlanes =
            fixture::coverage({.code = QStringLiteral("0003"), .name = QStringLiteral("SIN PLANES"), .perPlan = true});
    }

    // The grid of the charge type (1 practices, 2 medicines, 3 other concepts) and its sheet.
    static QTableWidget* grid(FrmCNTD* f, int n)
    {
        return find<QTableWidget>(f, QStringLiteral("Carg_hoj(%1)").arg(n));
    }
    static Sheet* sheet(FrmCNTD* f, int n) { return Sheet::of(grid(f, n)); }
    FrmCNTD* openForm() { return openCode<FrmCNTD>(QStringLiteral("LPD"), QStringLiteral("FrmCNTD")); }
    static QStringList headings(const QTableWidget* g)
    {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            out << g->horizontalHeaderItem(c)->text();
        return out;
    }
    // Column 1 holds the charge code. Lines start at 1, so 0 can stand for a code that is not
    // listed, and price() relies on that.
    static int rowOf(const Sheet* s, const QString& code)
    {
        for (int r = 1; r <= s->lines(); ++r)
            if (s->text(r, 1) == code)
                return r;
        return 0;
    }
    // Types into the cell of the charge's line and leaves it.
    void price(FrmCNTD* f, int index, const QString& code, int column, const QString& text)
    {
        Sheet* s = sheet(f, index + 1);
        const int row = rowOf(s, code);
        // A fatal assertion leaves only this helper. The calling test goes on, and its later
        // comparisons run without the price.
        ASSERT_GT(row, 0) << code.toStdString();
        find<QTabBar>(f, QStringLiteral("Detalle"))->setCurrentIndex(index);
        QTableWidget* g = grid(f, index + 1);
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row - 1, column);
        pump();
        // Twelve strokes are more than the longest text these tests put in a cell, the eleven
        // figures of 12345678901.
        for (int i = 0; i < 12; ++i)
            QTest::keyClick(g, Qt::Key_Backspace);
        type(f, g->objectName(), text);
        // Moving to the description column ends the edit, and that is when the typed text is
        // checked and shown through the mask.
        g->setCurrentCell(row - 1, 2);
        pump();
    }
    // Every price row of the coverage: charge code, plan, price, maxima, in order.
    QString rows(int coverage) const
    {
        return Rspt_sql(
            QStringLiteral(
                "select string_agg(x, ' ' order by x) from ("
                "select c.carg_crg || '=' || coalesce(o.impo_cro::text, 'N') || '/' || coalesce(o.maxm_cro::text, 'N') x "
                "from [CARGOS_OBRA] o join [CARGOS_PRIN] c on c.carg_rgt = o.carg_rgt where o.obra_rgt = %1 "
                "union all select c.carg_crg || ':' || p.plan_crp || '=' || coalesce(p.impo_crp::text, 'N') || '/' || "
                "coalesce(p.maxm_crp::text, 'N') from [CARGOS_PLAN] p join [CARGOS_PRIN] c on c.carg_rgt = p.carg_rgt "
                "where p.obra_rgt = %1) t")
                .arg(coverage));
    }

    int consulta = 0, ecg = 0, vieja = 0, aspirina = 0, gasas = 0;
    int unica = 0, planes = 0, sinPlanes = 0;
};

TEST_F(Cntd, LayoutFollowsTheCoveragePricing)
{
    fixture::coveragePrice({.charge = consulta, .coverage = unica, .price = QStringLiteral("150.00")});
    // A10 gets no price, so the first price column of PLANES must be blank while the B20 and C|3
    // columns are filled.
    fixture::planPrice(
        {.charge = consulta, .coverage = planes, .plan = QStringLiteral("B20"), .price = QStringLiteral("80.50")});
    fixture::planPrice(
        {.charge = consulta, .coverage = planes, .plan = QStringLiteral("C|3"), .price = QStringLiteral("7.00")});
    FrmCNTD* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    struct Layout {
        const char* coverage;
        QStringList practices; // headings of the practices grid
        QString consulta;      // the first price of CONSULTA as shown
    };
    const Layout layouts[] = {
        {"UNICA", {"", "Práctica", "Detalle", "Importe"}, "150,00"},
        {"PLANES", {"", "Práctica", "Detalle", "A10", "B20", "C|3"}, ""},
        {"SIN PLANES", {"", "Práctica", "Detalle"}, ""},
    };
    // The same open form goes through the three coverages, so each pick must also take away the
    // columns of the one before.
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.coverage);
        pick(f, QLatin1String(l.coverage));
        ASSERT_TRUE(f->Datos()->isEnabled());
        QTableWidget* practices = grid(f, 1);
        EXPECT_EQ(headings(practices), l.practices);
        EXPECT_TRUE(practices->isColumnHidden(0));
        // Price columns are at least as wide as the layout asks and show the mask's widest value.
        for (int c = 3; c < practices->columnCount(); ++c) {
            EXPECT_GE(columnTwips(practices, c), 705);
            EXPECT_GT(practices->columnWidth(c), practices->fontMetrics().horizontalAdvance("999999,99"));
        }
        // Live charges only, each in the grid of its type, in code order.
        ASSERT_EQ(sheet(f, 1)->lines(), 2);
        EXPECT_EQ(sheet(f, 1)->text(1, 1), QStringLiteral("170101"));
        EXPECT_EQ(sheet(f, 1)->text(2, 2), QStringLiteral("CONSULTA"));
        EXPECT_EQ(headings(grid(f, 2)).value(1), QStringLiteral("Medicam."));
        EXPECT_EQ(sheet(f, 2)->text(1, 1), QStringLiteral("M0001"));
        EXPECT_EQ(headings(grid(f, 3)).value(1), QStringLiteral("Concepto"));
        EXPECT_EQ(sheet(f, 3)->text(1, 1), QStringLiteral("O0001"));
        // SIN PLANES has only the three fixed columns, so there is no price cell to read.
        if (practices->columnCount() > 3) {
            EXPECT_EQ(sheet(f, 1)->text(2, 3), l.consulta);
        }
    }
    // The plan price sits under its plan's heading.
    pick(f, QStringLiteral("PLANES"));
    // The columns follow the sorted plan codes: B20 is column 4 with 80.50, A10 is column 3 and
    // blank, and C|3 is column 5 with 7. The bar in that last code must not upset its heading or
    // the match with its price.
    EXPECT_EQ(sheet(f, 1)->amount(2, 4), Decimal::fromVariant(QStringLiteral("80.50")));
    EXPECT_TRUE(sheet(f, 1)->isBlank(2, 3));
    EXPECT_EQ(sheet(f, 1)->amount(2, 5), Decimal(7));

    // The tabs show one grid at a time.
    find<QTabBar>(f, QStringLiteral("Detalle"))->setCurrentIndex(1);
    EXPECT_FALSE(grid(f, 1)->isVisible());
    EXPECT_TRUE(grid(f, 2)->isVisible());
}

TEST_F(Cntd, SinglePricesAreStoredExactlyAndKeepWhatTheChargeRecordOwns)
{
    // The monthly maximum cannot be typed in this form, so a rewrite of the price has to carry it
    // over.
    fixture::coveragePrice({.charge = ecg, .coverage = unica, .price = QStringLiteral("10.00"), .monthly = 2});
    fixture::coveragePrice({.charge = vieja, .coverage = unica, .price = QStringLiteral("5.00")});
    // A coverage price on a coverage that works per plan is a row this form does not show. Saving
    // another coverage must leave it alone.
    fixture::coveragePrice({.charge = consulta, .coverage = planes, .price = QStringLiteral("1.00")});
    FrmCNTD* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("UNICA"));
    // A decimal comma, a point, and letters that are no number.
    price(f, 0, QStringLiteral("420101"), 3, QStringLiteral("12,5"));
    EXPECT_EQ(sheet(f, 1)->text(rowOf(sheet(f, 1), QStringLiteral("420101")), 3), QStringLiteral("12,50"));
    // With a comma present the point only groups thousands, so the text is stored as 1234.57.
    price(f, 0, QStringLiteral("170101"), 3, QStringLiteral("1.234,57"));
    // The message comes on leaving the cell, and the letters stay there. Confirming asks again,
    // which is why the same message is expected a second time below.
    scriptedUi().expect(QStringLiteral("Importe no es un Número Válido !!"));
    price(f, 1, QStringLiteral("M0001"), 3, QStringLiteral("ABC"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(sheet(f, 2)->text(1, 3), QStringLiteral("ABC"));
    price(f, 2, QStringLiteral("O0001"), 3, QStringLiteral("0,75"));
    // The letters stop the confirmation, though their grid is behind another tab: nothing is saved.
    const QString before = rows(unica);
    scriptedUi().expect(QStringLiteral("Importe no es un Número Válido !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(rows(unica), before);
    // Emptying the cell with letters is enough for the confirmation to pass, and a blank price on
    // a charge without a row creates none: M0001 is missing from the result.
    price(f, 1, QStringLiteral("M0001"), 3, QString());
    accept(f);
    // The typed value is what is stored, whatever the mask shows; the maxima stay; the cancelled
    // charge and the other coverage are not touched.
    EXPECT_EQ(rows(unica), QStringLiteral("000001=5.00/N 170101=1234.57/2 420101=12.50/N O0001=0.75/N"));
    EXPECT_EQ(rows(planes), QStringLiteral("420101=1.00/N"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select deta_trb from [TRABAJOS_PRIN]")), QStringLiteral("UNICA"));

    // Reopened, the prices show through the mask.
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("UNICA"));
    EXPECT_EQ(sheet(f, 1)->text(rowOf(sheet(f, 1), QStringLiteral("170101")), 3), QStringLiteral("1234,57"));
}

// A bare row has no maximum beside its price. For UNICA 420101 is bare and goes, while 170101
// keeps its monthly 2 with a Null price. For PLANES the A10 row goes and the B20 row stays for its
// yearly 9.
TEST_F(Cntd, ClearedPriceRemovesABareRowAndNullsOneThatKeepsMaxima)
{
    fixture::coveragePrice({.charge = ecg, .coverage = unica, .price = QStringLiteral("10.00"), .monthly = 2});
    fixture::coveragePrice({.charge = consulta, .coverage = unica, .price = QStringLiteral("20.00")});
    fixture::planPrice(
        {.charge = consulta, .coverage = planes, .plan = QStringLiteral("A10"), .price = QStringLiteral("30.00")});
    fixture::planPrice({.charge = consulta,
                        .coverage = planes,
                        .plan = QStringLiteral("B20"),
                        .price = QStringLiteral("40.00"),
                        .yearly = 9});
    FrmCNTD* f = openForm();
    ASSERT_TRUE(f);
    // The second round repeats the same typing over the result of the first. Clearing what is
    // already cleared must neither delete the row with a maximum nor add one, and the 7 must land
    // on the row that now exists.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        choose(f, QStringLiteral("Abrir"));
        pick(f, QStringLiteral("UNICA"));
        price(f, 0, QStringLiteral("170101"), 3, QString());
        price(f, 0, QStringLiteral("420101"), 3, QString());
        accept(f);
        // The look-ups skip a Null price and never see a row without one.
        EXPECT_EQ(rows(unica), QStringLiteral("170101=N/2"));

        choose(f, QStringLiteral("Abrir"));
        pick(f, QStringLiteral("PLANES"));
        price(f, 0, QStringLiteral("420101"), 3, QString());
        price(f, 0, QStringLiteral("420101"), 4, QString());
        // Column 3 is plan A10, so this creates a plan row for a charge that had none.
        price(f, 0, QStringLiteral("170101"), 3, QStringLiteral("7"));
        accept(f);
        EXPECT_EQ(rows(planes), QStringLiteral("170101:A10=7.00/N 420101:B20=N/N"));
    }
    // rows() shows only the monthly maximum, so the yearly one that keeps the B20 row alive is
    // read on its own.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select maxa_crp from [CARGOS_PLAN] where plan_crp = 'B20'")),
              QStringLiteral("9"));
}

TEST_F(Cntd, ATypedZeroIsAPriceThatStopsTheLookUp)
{
    // The common set-up does not empty the contract lines, and a leftover line could change what
    // the look-up finds.
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [CONTRATO_CARG]")));
    fixture::contractLine({.contract = QStringLiteral("K1"), .charge = consulta, .price = QStringLiteral("80.00")});
    // This gives the look-up something to fall back on: the coverage's own price of 50 comes
    // first, and contract K1 with 80 after it.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set cont_obr = 'K1' where obra_rgt = %1").arg(unica)));
    fixture::coveragePrice({.charge = consulta, .coverage = unica, .price = QStringLiteral("50.00")});
    fixture::planPrice(
        {.charge = consulta, .coverage = planes, .plan = QStringLiteral("A10"), .price = QStringLiteral("30.00")});
    // Asks the price function again at each call, so it reads what is stored after each
    // confirmation.
    const auto lookUp = [&] { return Aran_fnc(QStringLiteral("OBR"), consulta, QStringLiteral("0001"), QString()); };
    FrmCNTD* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("UNICA"));
    price(f, 0, QStringLiteral("420101"), 3, QStringLiteral("0"));
    EXPECT_EQ(sheet(f, 1)->text(rowOf(sheet(f, 1), QStringLiteral("420101")), 3), QStringLiteral("0,00"));
    accept(f);
    EXPECT_EQ(rows(unica), QStringLiteral("420101=0.00/N"));
    EXPECT_TRUE(lookUp().isZero()) << "the contract's 80 is not reached";

    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("PLANES"));
    // Column 4 is B20, where 170101 has no row yet, and column 3 is A10, where 420101 has 30. The
    // zero must work both as a new row and as a change to an existing one.
    price(f, 0, QStringLiteral("170101"), 4, QStringLiteral("0,00"));
    price(f, 0, QStringLiteral("420101"), 3, QStringLiteral("0"));
    accept(f);
    EXPECT_EQ(rows(planes), QStringLiteral("170101:B20=0.00/N 420101:A10=0.00/N"));

    // Read again it shows as a price; emptied, the look-up falls to the contract.
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("UNICA"));
    const int row = rowOf(sheet(f, 1), QStringLiteral("420101"));
    // A zero read back must count as filled. If it loaded as blank, the next confirmation would
    // take the price away.
    EXPECT_FALSE(sheet(f, 1)->isBlank(row, 3));
    price(f, 0, QStringLiteral("420101"), 3, QString());
    accept(f);
    // The row held nothing but its price, so emptying the cell deletes it, and the look-up reaches
    // the 80 of the contract.
    EXPECT_EQ(rows(unica), QString());
    EXPECT_EQ(lookUp(), Decimal(80));
}

TEST_F(Cntd, ConfirmingTheLoadedGridAgainChangesNothing)
{
    fixture::coveragePrice({.charge = ecg, .coverage = unica, .price = QStringLiteral("10.00"), .monthly = 2});
    // A row with a yearly maximum and no price loads as a blank cell. Confirming must not take
    // that blank for a price just cleared and drop the row.
    fixture::coveragePrice({.charge = consulta, .coverage = unica, .yearly = 3});
    FrmCNTD* f = openForm();
    ASSERT_TRUE(f);
    const QString before = rows(unica);
    // In PostgreSQL xmin is the transaction that wrote the current version of a row. An update
    // that stores equal values still changes it, so it shows rewrites that the values cannot.
    const QString xmin = Rspt_sql(QStringLiteral("select string_agg(xmin::text, ',') from [CARGOS_OBRA]"));
    choose(f, QStringLiteral("Abrir"));
    pick(f, QStringLiteral("UNICA"));
    accept(f);
    EXPECT_EQ(rows(unica), before);
    // Not even rewritten with the same values.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select string_agg(xmin::text, ',') from [CARGOS_OBRA]")), xmin);
}

// The deletion goes by coverage and not by what the grid shows. The rows set up here include a
// coverage price under a coverage that works per plan, a row with maxima and one of a cancelled
// charge without a price, and none may remain.
TEST_F(Cntd, EliminarRemovesEveryPriceRowOfTheCoverage)
{
    fixture::coveragePrice({.charge = ecg, .coverage = planes, .price = QStringLiteral("10.00"), .monthly = 2});
    fixture::planPrice({.charge = consulta,
                        .coverage = planes,
                        .plan = QStringLiteral("A10"),
                        .price = QStringLiteral("30.00"),
                        .yearly = 1});
    fixture::planPrice({.charge = vieja, .coverage = planes, .plan = QStringLiteral("A10")});
    fixture::coveragePrice({.charge = ecg, .coverage = unica, .price = QStringLiteral("11.00")});
    FrmCNTD* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Eliminar"));
    pick(f, QStringLiteral("PLANES"));
    // The data frame is locked for a deletion, but the two practices are still listed to be looked
    // at.
    EXPECT_FALSE(f->Datos()->isEnabled());
    EXPECT_EQ(sheet(f, 1)->lines(), 2);
    accept(f);
    EXPECT_EQ(rows(planes), QString());
    EXPECT_EQ(rows(unica), QStringLiteral("170101=11.00/N"));
}

TEST_F(Cntd, VerAndRefusalsStoreNothing)
{
    fixture::coveragePrice({.charge = ecg, .coverage = unica, .price = QStringLiteral("10.00")});
    FrmCNTD* f = openForm();
    ASSERT_TRUE(f);
    acceptWithoutCoverage(f);

    choose(f, QStringLiteral("Ver"));
    pick(f, QStringLiteral("UNICA"));
    // Under Ver the grid does take typing. What keeps the 99 out of the table is that Aceptar is
    // disabled.
    ASSERT_TRUE(f->Datos()->isEnabled());
    price(f, 0, QStringLiteral("170101"), 3, QStringLiteral("99"));
    EXPECT_FALSE(f->Comm_bar()->action(QStringLiteral("Aceptar"))->isEnabled());

    choose(f, QStringLiteral("Abrir"));
    // A price beyond what the column holds is refused and the form keeps what was typed.
    pick(f, QStringLiteral("UNICA"));
    // A valid price is typed beside the one out of range, to show that one refused line holds back
    // the others: the 5 stays on screen and is not stored.
    price(f, 0, QStringLiteral("420101"), 3, QStringLiteral("5"));
    price(f, 0, QStringLiteral("170101"), 3, QStringLiteral("12345678901"));
    scriptedUi().expect(QStringLiteral("El Importe de 170101 Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(sheet(f, 1)->amount(2, 3), Decimal(5));
    EXPECT_EQ(rows(unica), QStringLiteral("170101=10.00/N"));
    // Neither the refused confirmations nor Ver may leave an entry in the work log.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
