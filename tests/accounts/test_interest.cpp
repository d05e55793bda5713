// Interest on the selected due dates and the balances recomputed after it is applied.
#include "accounts/logic/interest.h"

#include "core/values.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace accounts;

QStringList row(const QString& text, const QString& what, const QString& due, const QString& debe, const QString& haber,
                const QString& saldo)
{
    return {text, what, QString(), QString(), due, debe, haber, saldo, QString(), QString(), QString(), QString()};
}

TEST(Interest, MonthlyRateOverThirtyDayMonthsOnDebeLessHaber)
{
    const QDate reference(2024, 7, 31);
    struct Case {
        const char* name;
        QList<InterestRow> rows;
        const char *net, *tax, *gross;
    };
    const QList<Case> cases = {
        {"thirty days on 1.000,00",
         {{true, row("7", "FZA", "01/07/2024", "1.000,00", " ", "1.000,00")}},
         "30,00",
         "6,30",
         "36,30"},
        // Not selected, or no due date (heading, totals, opening balance): nothing.
        {"unselected and undated rows",
         {{false, row("7", "FZA", "01/07/2024", "1.000,00", " ", "")},
          {true, row("", "SALDO INICIAL", "", "", "", "500,00")}},
         "",
         "",
         ""},
        // Due on the reference date: 0; due later: negative; a credit lowers the interest.
        {"later and credit rows",
         {{true, row("7", "FZA", "31/07/2024", "900,00", " ", "")},
          {true, row("8", "FZA", "30/08/2024", "100,00", " ", "")},
          {true, row("9", "RZA", "01/07/2024", " ", "500,00", "")}},
         "-18,00",
         "-3,78",
         "-21,78"},
    };
    for (const Case& c : cases) {
        const Interest r = Inte_cal(c.rows, Decimal(3), Decimal(21), reference);
        const QString mask = centsMask(QStringLiteral("############"));
        EXPECT_EQ(Form_num(QVariant::fromValue(r.net), mask), QLatin1String(c.net)) << c.name;
        EXPECT_EQ(Form_num(QVariant::fromValue(r.tax), mask), QLatin1String(c.tax)) << c.name;
        EXPECT_EQ(Form_num(QVariant::fromValue(r.gross), mask), QLatin1String(c.gross)) << c.name;
    }
    EXPECT_EQ(Inte_fac(Decimal(3), 30), Decimal::parse(u"1.03").value());
}

TEST(Interest, RecomputedBalanceKeepsTheOpeningBalanceAndRestartsPerEntity)
{
    const QString mask = QStringLiteral("###,###,##0.00");
    // One entity: the opening balance is where the running sum starts.
    EXPECT_EQ(
        Sald_rec({row("", "SALDO INICIAL", "", "", "", "500,00"), row("7", "FZA", "01/07/2024", "1.030,00", " ", ""),
                  row("", "INTERESES", "31/07/2024", " ", "36,30", "")},
                 mask),
        (QStringList{QStringLiteral("500,00"), QStringLiteral("1.530,00"), QStringLiteral("1.493,70")}));
    // Several: each entity from 0 at its heading, the total over all of them.
    EXPECT_EQ(Sald_rec({row("E1", "ACME", "", "", "", ""), row("7", "FZA", "01/07/2024", "100,00", " ", ""),
                        row("E2", "BETA", "", "", "", ""), row("8", "FZA", "01/07/2024", "40,00", " ", ""),
                        row("", "", "", "", "", ""), row("", "TOTAL", "", "", "", "140,00")},
                       mask),
              (QStringList{QString(), QStringLiteral("100,00"), QString(), QStringLiteral("40,00"), QString(),
                           QStringLiteral("140,00")}));
}

} // namespace
} // namespace velmor::test
