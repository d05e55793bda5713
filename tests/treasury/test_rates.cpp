// The exchange rates of a week: typed, saved, read back; the days a save replaces; the rates
// refused before anything is written.
#include "framework/sheet.h"
#include "treasury/logic/rates.h"
#include "treasuryfixtures.h"

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QTableWidget>

namespace velmor::test {
namespace {

// Types exchange rates into the weekly grid and compares the grid and the rate table before and
// after a save. The helper week opens the form and builds the grid, cell types into it as a user
// would, and stored renders the whole table as one short text. The calendar and the local currency
// set up for each test must exist before the grid is built.
class Rates : public TreasuryTest {
protected:
    void SetUp() override
    {
        TreasuryTest::SetUp();
        // Three whole weeks, 23/02/2026 to 15/03/2026: the week under test with one on either
        // side.
        fixture::calendar(monday.addDays(-7), monday.addDays(13));
        // The local currency gets no column of its own in the grid, as the first test of a week
        // checks.
        inicio().Mone_par = QStringLiteral("P");
    }
    // The grid of the week from `from` to `to`, built as leaving "Hasta :" builds it.
    Form* week(const QString& action, const QDate& from, const QDate& to)
    {
        Form* f = openCode("REDA", "FrmPARI");
        if (!f)
            return nullptr;
        // The action comes first, then the two dates, and the grid is built last from both of
        // them.
        choose(f, action);
        find<QDateEdit>(f, "Fini_trb")->setDate(from);
        find<QDateEdit>(f, "Ffin_trb")->setDate(to);
        // setDate does not emit editingFinished, which Qt sends on Enter or loss of focus, so it
        // is emitted by hand to have the grid built.
        Q_EMIT find<QDateEdit>(f, "Ffin_trb")->editingFinished();
        pump();
        return f;
    }
    // Rows of a Sheet count from 1 and those of the QTableWidget from 0: sheet row 1 is table row
    // 0. The helper cell takes sheet rows and subtracts one.
    static Sheet* sheet(Form* f) { return Sheet::of(find<QTableWidget>(f, "Pari_hoj")); }
    // Looks a currency up by its heading, so that no test depends on the column order; -1 says it
    // has no column.
    static int column(Form* f, const QString& name)
    {
        const auto* g = find<QTableWidget>(f, "Pari_hoj");
        for (int c = 0; c < g->columnCount(); ++c)
            if (g->horizontalHeaderItem(c)->text() == name)
                return c;
        return -1;
    }
    // Types into a cell and leaves it for the next row.
    void cell(Form* f, int row, int c, const QString& text)
    {
        auto* g = find<QTableWidget>(f, "Pari_hoj");
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row - 1, c);
        pump();
        // Empties the cell first, so an empty text leaves it blank and any other text replaces the
        // old rate.
        QTest::keyClick(g, Qt::Key_Delete);
        type(f, QStringLiteral("Pari_hoj"), text);
        // Moving to the date column ends the edit; only then does the cell show the rate in its
        // final form.
        g->setCurrentCell(row - 1, 0);
        pump();
    }
    // Gives entries such as "D02=3.100000": currency, day of the month, rate. The month is left
    // out but the sorting uses the full date. An empty table gives an empty text, since string_agg
    // over no rows is null.
    static QString stored()
    {
        return q(QStringLiteral("select string_agg(mone_prd || to_char(fech_prd, 'DD') || '=' || pari_prd::text, ' ' "
                                "order by fech_prd, mone_prd) from [PARIDADE_PRIN]"));
    }
    // A Monday of the calendar built for the test.
    const QDate monday{2026, 3, 2};
};

TEST(RateLogic, RatesThatFitTheColumn)
{
    // Rates are rounded to six decimals: 1.2345678 gives 1.234568 and 0.0000004 gives zero, which
    // is accepted. 9999.999999 is the largest that fits.
    const std::pair<const char*, const char*> cases[] = {
        {"3.1", "3.100000"}, {"9999.999999", "9999.999999"}, {"0.0000004", "0.000000"}, {"1.2345678", "1.234568"}};
    for (const auto& [typed, kept] : cases) {
        const auto rate = Pari_col(*Decimal::parse(QString::fromLatin1(typed)));
        ASSERT_TRUE(rate) << typed;
        EXPECT_EQ(rate->toString(6), QLatin1String(kept)) << typed;
    }
    // The middle one is below 10000 as typed but rounds up to 10000.000000, so the limit has to
    // hold for the rounded rate.
    for (const char* wrong : {"10000", "9999.9999996", "-0.5"})
        EXPECT_FALSE(Pari_col(*Decimal::parse(QString::fromLatin1(wrong)))) << wrong;
}

TEST_F(Rates, AWeekIsSavedAndReadBack)
{
    // A rate outside the week stays; those inside it for the euro, its last day's too, are shown
    // and kept.
    run(QStringLiteral(
            "insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', %1, 2), ('E', %2, 4.5), "
            "('E', %3, 5)")
            .arg(Lite_fch(monday.addDays(-1)), Lite_fch(monday.addDays(2)), Lite_fch(monday.addDays(6))));
    Form* f = week(QStringLiteral("Nuevo"), monday, monday.addDays(6));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Datos()->isEnabled());
    ASSERT_EQ(sheet(f)->lines(), 7);
    EXPECT_EQ(sheet(f)->text(1, 0), QStringLiteral("02/03/2026"));
    const int dolar = column(f, QStringLiteral("DOLAR"));
    const int euro = column(f, QStringLiteral("EURO"));
    // Column 0 holds the dates and -1 means not found, so a currency's column must be above zero.
    ASSERT_GT(dolar, 0);
    ASSERT_GT(euro, 0);
    EXPECT_EQ(column(f, QStringLiteral("PESO")), -1); // the local currency has no column
    // Row 3 is Monday plus two days, 04/03, and row 7 is Sunday, 08/03.
    EXPECT_EQ(sheet(f)->text(3, euro), QStringLiteral("4,500000"));
    EXPECT_EQ(sheet(f)->text(7, euro), QStringLiteral("5,000000"));

    // Comma and point both serve as the decimal mark when alone; when both appear, as in
    // "1.234,5", the point groups thousands and the result is 1234.5.
    cell(f, 1, dolar, QStringLiteral("3,1"));
    cell(f, 2, dolar, QStringLiteral("3.1"));
    cell(f, 3, dolar, QStringLiteral("1.234,5"));
    EXPECT_EQ(sheet(f)->text(1, dolar), QStringLiteral("3,100000"));
    EXPECT_EQ(sheet(f)->text(3, dolar), QStringLiteral("1234,500000"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(stored(),
              QStringLiteral("D01=2.000000 D02=3.100000 D03=3.100000 D04=1234.500000 E04=4.500000 E08=5.000000"));
    // The save also leaves one entry in TRABAJOS_PRIN that names the first and last day of the
    // grid.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where deta_trb = '02/03/2026 - 08/03/2026'")),
              QStringLiteral("1"));

    // Read back, a rate blanked and saved: that day loses it, the others stay.
    f = week(QStringLiteral("Nuevo"), monday, monday.addDays(6));
    ASSERT_TRUE(f);
    EXPECT_EQ(sheet(f)->text(2, dolar), QStringLiteral("3,100000"));
    // A day without a rate reads back blank, not as zero.
    EXPECT_TRUE(sheet(f)->isBlank(5, dolar));
    cell(f, 2, dolar, QString());
    accept(f);
    EXPECT_EQ(stored(), QStringLiteral("D01=2.000000 D02=3.100000 D04=1234.500000 E04=4.500000 E08=5.000000"));
}

TEST_F(Rates, LeavingHastaWithTabTakesTheRatesTypedNext)
{
    Form* f = openCode("REDA", "FrmPARI");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    auto* to = find<QDateEdit>(f, "Ffin_trb");
    find<QDateEdit>(f, "Fini_trb")->setDate(monday);
    // Typed to its last figure, so that Tab leaves it.
    type(f, QStringLiteral("Ffin_trb"), monday.addDays(2).toString(QStringLiteral("ddMMyyyy")));
    ASSERT_EQ(to->date(), monday.addDays(2));
    // Here the focus really leaves the box, where week only emits the signal. The grid must be
    // built and take the focus by then, or the figures typed next would go elsewhere.
    key(f, Qt::Key_Tab);
    pump();
    ASSERT_EQ(sheet(f)->lines(), 3);
    EXPECT_EQ(QApplication::focusWidget(), find<QTableWidget>(f, "Pari_hoj"));
    type(f, QStringLiteral("Pari_hoj"), QStringLiteral("3,1"));
    // Leaves the cell, so that the typed text is taken up as a rate.
    key(f, Qt::Key_Down);
    pump();
    EXPECT_EQ(sheet(f)->text(1, column(f, QStringLiteral("DOLAR"))), QStringLiteral("3,100000"));
}

TEST_F(Rates, ASaveReplacesTheDaysTheGridShows)
{
    const QDate today = QDate::currentDate();
    // A rate for the very day the pickers return to: a save that went by the pickers instead of
    // the grid would replace it.
    run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', %1, 7)")
            .arg(Lite_fch(today)));
    Form* f = week(QStringLiteral("Nuevo"), monday, monday.addDays(1));
    ASSERT_TRUE(f);
    const int dolar = column(f, QStringLiteral("DOLAR"));
    cell(f, 1, dolar, QStringLiteral("5"));
    // Back into "Desde :": the pickers start again from today, the grid keeps its days.
    find<QDateEdit>(f, "Fini_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), today);
    accept(f);
    // The full date is needed here, because today may fall in any month. The second day of the
    // grid was left blank and adds no row.
    EXPECT_EQ(q(QStringLiteral("select string_agg(to_char(fech_prd, 'YYYYMMDD') || '=' || pari_prd::text, ' ' "
                               "order by fech_prd) from [PARIDADE_PRIN]")),
              QStringLiteral("20260302=5.000000 ") + today.toString(QStringLiteral("yyyyMMdd"))
                  + QStringLiteral("=7.000000"));
}

TEST_F(Rates, ARateThatDoesNotFitIsRefusedAndNothingChanges)
{
    run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', %1, 2)")
            .arg(Lite_fch(monday)));
    // One rate above 9999.999999 and one below zero.
    for (const char* wrong : {"12345", "-3"}) {
        SCOPED_TRACE(wrong);
        Form* f = week(QStringLiteral("Nuevo"), monday, monday.addDays(2));
        ASSERT_TRUE(f);
        const int dolar = column(f, QStringLiteral("DOLAR"));
        // Row 2 is 03/03/2026, the day the message has to name.
        cell(f, 2, dolar, QLatin1String(wrong));
        scriptedUi().expect(QStringLiteral("La Paridad de DOLAR del 03/03/2026 Está Fuera de Rango !!"));
        accept(f);
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        // The rate of the first day was in the grid too; finding it unchanged shows that the
        // refusal came before any day was replaced.
        EXPECT_EQ(stored(), QStringLiteral("D02=2.000000"));
        f->Cier_frm();
        pump();
    }
    // "Eliminar" empties the days shown, of every currency.
    Form* f = week(QStringLiteral("Eliminar"), monday, monday.addDays(2));
    ASSERT_TRUE(f);
    accept(f);
    EXPECT_EQ(stored(), QString());
}

} // namespace
} // namespace velmor::test
