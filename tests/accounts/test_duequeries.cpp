// The open due dates of a type's entities: of a period, by week of the month, by month ahead.
#include "accounts/logic/duequeries.h"
#include "ledger.h"

#include "support/dbtest.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace accounts;
using namespace ledger;

// Holds two document types, one entity and the filter the views are asked with. A test adds
// documents, runs a view's statement through Abre_rst and reads the recordset with the Fill_
// function of the same view, so the rows compared are display texts with a decimal comma.
class DueDates : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        // The sign decides the side of an amount: due dates of type FZC add to the sums, those of
        // type NZC are taken away.
        invoice = docType(QStringLiteral("FZC"), 1);
        credit = docType(QStringLiteral("NZC"), -1);
        client = entity({.code = QStringLiteral("7001"), .name = QStringLiteral("ACME")});
        f.entityType = QStringLiteral("CLI");
        f.userCurrency = QStringLiteral("P");
        f.userKey = QStringLiteral("1");
        f.typeTag = QStringLiteral("('FZC','NZC')##tcom_tcm##");
    }
    // The total goes to a single due date and the document date stays on 1 January, so a test
    // varies just the amount and the day it falls due.
    void due(int t, const char* code, const QString& amount, const QDate& when)
    {
        document({.type = t,
                  .typeCode = QLatin1String(code),
                  .entity = client,
                  .date = QDate(2024, 1, 1),
                  .total = amount,
                  .dues = {{amount, when}}});
    }
    int invoice = 0, credit = 0, client = 0;
    DueFilter f;
};

TEST_F(DueDates, MonthsAheadAgeFromTodayInWholeCalendarMonths)
{
    // The amounts are powers of two, so a sum tells which due dates it holds: 6,00 is the 2 of
    // today and the 4 of 31 May. The dates sit close to the limits: 16 May is overdue, today is
    // not, 1 June starts the next month, and 1 September falls in the column after August.
    const QDate today(2024, 5, 17);
    const struct {
        const char* amount;
        QDate when;
    } cases[] = {{"1", QDate(2024, 5, 16)},  {"2", today},
                 {"4", QDate(2024, 5, 31)},  {"8", QDate(2024, 6, 1)},
                 {"16", QDate(2024, 7, 31)}, {"32", QDate(2024, 8, 31)},
                 {"64", QDate(2024, 9, 1)}};
    for (const auto& c : cases)
        due(invoice, "FZC", QLatin1String(c.amount), c.when);
    due(credit, "NZC", QStringLiteral("100"), QDate(2024, 5, 1)); // a credit lowers what is overdue

    Recordset rs = Abre_rst(Vmn_sql(f, today), true);
    const ListRows rows = Fill_vmn(rs);
    ASSERT_EQ(rows.size(), 2);
    // Overdue is 1 less the credit of 100, which gives -99,00, and the row's total is 127 less
    // 100. The total is the net of debits and credits.
    EXPECT_EQ(rows[0].cells.mid(1),
              (QStringList{QStringLiteral("7001"), QStringLiteral("ACME"), QStringLiteral("-99,00"),
                           QStringLiteral("6,00"), QStringLiteral("8,00"), QStringLiteral("16,00"),
                           QStringLiteral("32,00"), QStringLiteral("64,00"), QStringLiteral("27,00")}));
    EXPECT_EQ(rows[1].cells[2], QStringLiteral("T O T A L E S"));
    EXPECT_EQ(rows[1].cells[9], QStringLiteral("27,00"));
}

TEST_F(DueDates, WeeksOfTheMonthRunOnInTheirTotalAndThePeriodKeepsItsEnds)
{
    // Each amount equals its day, and the days lie at the ends of the weeks: 7 closes the first, 8
    // and 14 make 22,00 in the second, 15 and 21 make 36,00 in the third, and 22 opens the fourth.
    // The month adds up to 87,00.
    const int days[] = {7, 8, 14, 15, 21, 22};
    for (int d : days)
        due(invoice, "FZC", QString::number(d), QDate(2024, 3, d));
    due(invoice, "FZC", QStringLiteral("100"), QDate(2024, 4, 1));
    Recordset rs = Abre_rst(Vsm_sql(f), true);
    const ListRows weeks = Fill_vsm(rs);
    ASSERT_EQ(weeks.size(), 2);
    EXPECT_EQ(weeks[0].cells,
              (QStringList{QLocale().monthName(3).toUpper(), QStringLiteral("03"), QStringLiteral("2024"),
                           QStringLiteral("7,00"), QStringLiteral("22,00"), QStringLiteral("36,00"),
                           QStringLiteral("22,00"), QStringLiteral("87,00"), QStringLiteral("87,00")}));
    // The last column runs on from row to row, 87,00 of March plus 100,00 of April, while the one
    // before it starts again with each month.
    EXPECT_EQ(weeks[1].cells.mid(3),
              (QStringList{QStringLiteral("100,00"), {}, {}, {}, QStringLiteral("100,00"), QStringLiteral("187,00")}));

    // Both ends count: 7 and 22 March are listed, 1 April is not. Six items and the total row make
    // seven.
    Recordset period = Abre_rst(Vnc_sql(f, QDate(2024, 3, 7), QDate(2024, 3, 22)), true);
    const ListRows items = Fill_vnc(period);
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0].cells[4], QStringLiteral("07/03/2024"));
    EXPECT_EQ(items[5].cells[4], QStringLiteral("22/03/2024"));
    EXPECT_EQ(items[6].cells[0], QStringLiteral("T O T A L"));
    EXPECT_EQ(items[6].cells[8], QStringLiteral("87,00"));
}

// 100 at a parity of 2,5 and a local 10 due in the same week are 260, not 110; a foreign due
// date without a rate is left out of every sum and named; a cancelled document never counts.
TEST_F(DueDates, EveryViewSumsForeignAmountsConvertedAndNamesThoseWithoutARate)
{
    const QDate today(2024, 3, 17);
    // Returns the document's type and number fields joined as Sinp_doc names it, so that the
    // result can be compared with the list of documents left out.
    const auto foreign = [&](const QDate& when, const char* parity) {
        const int key = document({.type = invoice,
                                  .typeCode = QStringLiteral("FZC"),
                                  .entity = client,
                                  .date = QDate(2024, 1, 1),
                                  .total = QStringLiteral("100"),
                                  .dues = {{QStringLiteral("100"), when}},
                                  .currency = QStringLiteral("D"),
                                  .parity = QLatin1String(parity)});
        return q(QStringLiteral("select concat(trim(tcom_com), punt_com, nume_com) from [COMPROBA_PRIN] where "
                                "comp_rgt=%1")
                     .arg(key));
    };
    // The first and last day of the period and of the week, and today.
    foreign(QDate(2024, 3, 8), "2.5");
    due(invoice, "FZC", QStringLiteral("10"), QDate(2024, 3, 14));
    const QString unrated = foreign(today, "Null");
    // It falls due on the same day as the foreign 100, so if it counted, the second week would
    // read 760,00.
    const int cancelled = document({.type = invoice,
                                    .typeCode = QStringLiteral("FZC"),
                                    .entity = client,
                                    .date = QDate(2024, 1, 1),
                                    .total = QStringLiteral("500"),
                                    .dues = {{QStringLiteral("500"), QDate(2024, 3, 8)}}});
    run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1").arg(cancelled));

    Recordset weeks = Abre_rst(Vsm_sql(f), true);
    const ListRows w = Fill_vsm(weeks);
    ASSERT_EQ(w.size(), 1);
    EXPECT_EQ(w[0].cells.mid(3),
              (QStringList{{}, QStringLiteral("260,00"), {}, {}, QStringLiteral("260,00"), QStringLiteral("260,00")}));
    EXPECT_EQ(Sinp_doc(w), QStringList{unrated});

    Recordset months = Abre_rst(Vmn_sql(f, today), true);
    const ListRows m = Fill_vmn(months);
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].cells.mid(3, 2), (QStringList{QStringLiteral("260,00"), QStringLiteral(" ")}));
    EXPECT_EQ(m[1].cells[9], QStringLiteral("260,00"));
    EXPECT_EQ(Sinp_doc(m), QStringList{unrated});

    Recordset period = Abre_rst(Vnc_sql(f, QDate(2024, 3, 8), today), true);
    const ListRows items = Fill_vnc(period);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].cells[8], QStringLiteral("250,00"));
    // The unrated due date keeps its row with an empty amount, so the period has three items and
    // the total.
    EXPECT_EQ(items[2].cells[8], QString());
    EXPECT_EQ(items[3].cells[8], QStringLiteral("260,00"));
    EXPECT_EQ(Sinp_doc(items), QStringList{unrated});

    // A chosen currency lists its own amounts as they stand, and asks for no rate.
    f.currency = QStringLiteral("D");
    // 100 and 100 in D make 200,00; the local 10 is not of that currency and drops out.
    Recordset own = Abre_rst(Vsm_sql(f), true);
    const ListRows o = Fill_vsm(own);
    ASSERT_EQ(o.size(), 1);
    EXPECT_EQ(o[0].cells[7], QStringLiteral("200,00"));
    EXPECT_TRUE(Sinp_doc(o).isEmpty());

    // At today's rate, 2 a dollar, every foreign due date has one.
    run(QStringLiteral("delete from [PARIDADE_PRIN] where mone_prd='D'"));
    run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', '2024-01-01', 2)"));
    // With storedParity off the rate comes from the table filled above instead of the one on the
    // document: 100 at 2 plus the local 10 are 210,00 overdue, and the document that had no rate
    // now counts as 200,00.
    f.currency.clear();
    f.storedParity = false;
    Recordset current = Abre_rst(Vmn_sql(f, today), true);
    const ListRows c = Fill_vmn(current);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0].cells.mid(3, 2), (QStringList{QStringLiteral("210,00"), QStringLiteral("200,00")}));
    EXPECT_TRUE(Sinp_doc(c).isEmpty());
}

} // namespace
} // namespace velmor::test
