// Due dates of a payment condition: their dates from the document date, the shares of the total
// that never lose a cent, and the condition read with its instalments in order.
#include "documents/docform/logic/duedates.h"

#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The parse result is dereferenced unchecked, so pass only literals that parse as a decimal.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(DueDates, DatesFromTheDocumentOrTheEndOfItsMonth)
{
    // Kind "M" moves to the end of the document's month before adding the days: 15 February 2024
    // becomes the 29th, and 30 days more give 30 March. Kind "D" counts from the document itself
    // and gives 16 March. A trailing blank, as in "M ", does not change the kind.
    const struct {
        QDate document;
        int days;
        const char* kind;
        QDate due;
    } cases[] = {
        {QDate(2024, 2, 15), 30, "M", QDate(2024, 3, 30)}, {QDate(2024, 2, 15), 30, "", QDate(2024, 3, 16)},
        {QDate(2024, 2, 15), 30, "D", QDate(2024, 3, 16)}, {QDate(2024, 12, 10), 0, "M", QDate(2024, 12, 31)},
        {QDate(2023, 2, 1), 1, "M ", QDate(2023, 3, 1)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Venc_fch(c.document, c.days, QString::fromLatin1(c.kind)), c.due) << c.kind << c.days;
}

TEST(DueDates, LaidOutRowsCarryTheirTermForANewDate)
{
    // The second instalment has no percentage, so its row has no share to compute.
    const PaymentCondition condition{.kind = QStringLiteral("M"),
                                     .instalments = {{.item = 1, .days = 30, .percentage = dec("50"), .note = "A"},
                                                     {.item = 2, .days = 60, .percentage = std::nullopt}}};
    const QList<DueDate> rows = Venc_lay(condition, QDate(2024, 2, 15));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].number, QStringLiteral("0001"));
    EXPECT_EQ(rows[1].number, QStringLiteral("0002"));
    EXPECT_EQ(rows[0].date, QDate(2024, 3, 30));
    EXPECT_EQ(rows[0].note, QStringLiteral("A"));
    // The term joins days and kind, so a row can be dated again later without its condition.
    EXPECT_EQ(rows[0].term, QStringLiteral("30M"));
    EXPECT_EQ(rows[0].percentage, dec("50"));
    EXPECT_FALSE(rows[0].amount);
    EXPECT_FALSE(rows[1].percentage);

    // A row without a percentage keeps the amount it was given. The 7 is not taken off the total
    // either: the first row still receives the whole 80.01.
    QList<DueDate> priced = rows;
    priced[1].amount = dec("7");
    Venc_asg(priced, dec("80.01"));
    EXPECT_EQ(priced[0].amount, dec("80.01")); // the only share, and what it leaves of the total
    EXPECT_EQ(priced[1].amount, dec("7"));

    // "60M" read back from 2 April goes to 30 April and then adds 60 days. A term without a kind
    // counts plain days, one without days adds none, and a null term gives no date.
    EXPECT_EQ(Venc_ter(rows[1].term, QDate(2024, 4, 2)), QDate(2024, 4, 30).addDays(60));
    EXPECT_EQ(Venc_ter(QStringLiteral("15"), QDate(2024, 4, 2)), QDate(2024, 4, 17));
    EXPECT_EQ(Venc_ter(QStringLiteral("M"), QDate(2024, 4, 2)), QDate(2024, 4, 30));
    EXPECT_FALSE(Venc_ter(QString(), QDate(2024, 4, 2)));
}

TEST(DueDates, SharesGiveTheRoundingToTheFirstRow)
{
    // Each share is rounded to cents and the first takes whatever is missing: three times 33.33
    // leaves 0.01 of 100, so the first becomes 33.34. A negative total mirrors this. The list ends
    // at the first missing percentage, so 40 stands alone there and takes all 100.
    const struct {
        const char* total;
        QList<std::optional<Decimal>> percentages;
        QList<Decimal> amounts;
    } cases[] = {
        {"100", {dec("33.33"), dec("33.33"), dec("33.33")}, {dec("33.34"), dec("33.33"), dec("33.33")}},
        {"-100", {dec("33.33"), dec("33.33"), dec("33.33")}, {dec("-33.34"), dec("-33.33"), dec("-33.33")}},
        // 0.025 is a tie: to the even cent, the rest to the first.
        {"0.05", {dec("50"), dec("50")}, {dec("0.03"), dec("0.02")}},
        {"100", {dec("40"), std::nullopt, dec("60")}, {dec("100")}},
        {"100", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Venc_imp(dec(c.total), c.percentages), c.amounts) << c.total;
}

// However the total falls, instalments that make 100 % add up to it to the cent.
TEST(DueDates, InstalmentsNeverLoseACent)
{
    const QList<QList<std::optional<Decimal>>> conditions = {
        {dec("33.33"), dec("33.33"), dec("33.34")},
        {dec("10"), dec("20"), dec("30"), dec("40")},
        {dec("16.67"), dec("16.67"), dec("16.67"), dec("16.67"), dec("16.66"), dec("16.66")},
        {dec("100")},
    };
    for (const auto& percentages : conditions) {
        // A step of 997 changes the cents from one total to the next and crosses zero: -20.00,
        // -10.03, -0.06, 9.91.
        for (long long cents = -2000; cents <= 100003; cents += 997) {
            const Decimal total = Decimal::fromUnits(cents, 2);
            Decimal sum;
            for (const Decimal& a : Venc_imp(total, percentages)) {
                // The sum alone would not show this: shares with thousandths could still add up to
                // the total.
                EXPECT_LE(a.scale(), 2);
                sum += a;
            }
            ASSERT_EQ(sum, total) << total.toString().toStdString();
        }
    }
}

TEST(DueDates, RoundingToEven)
{
    // Only an exact tie goes to the even digit: 0.125 gives 0.12 and 0.135 gives 0.14, while
    // 0.1251 is past the tie and gives 0.13.
    const struct {
        const char* value;
        const char* rounded;
    } cases[] = {{"0.125", "0.12"},  {"0.135", "0.14"},    {"-0.125", "-0.12"},
                 {"0.1251", "0.13"}, {"-0.1349", "-0.13"}, {"2.5", "2.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(roundedToEven(dec(c.value), 2), dec(c.rounded)) << c.value;
}

class PaymentConditions : public RolledBackTest {
protected:
    // A failed assertion leaves only this helper; the calling test goes on.
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }
    static int condition(const QString& code, const QString& kind, const QString& valueType)
    {
        // The code serves as the name too. A reply that is no number becomes 0, which callers can
        // test as a failed insert.
        return Rspt_sql(QStringLiteral("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd, tval_cnd_omis) "
                                       "values (%1, %1, %2, %3) returning cond_rgt")
                            .arg(Lite_txt(code), Lite_txt(kind), Lite_txt(valueType)))
            .toInt();
    }
};

TEST_F(PaymentConditions, ReadInItemOrderWithTheValueType)
{
    // Deleted first so that the insert works whether or not the type was already there.
    run(QStringLiteral("delete from [TIPOVALO_PRIN] where tval_tvl = 'EF'"));
    run(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl) values ('EF', 'EFECTIVO')"));
    const int key = condition(QStringLiteral("T30"), QStringLiteral("M"), QStringLiteral("EF"));
    ASSERT_NE(key, 0);
    // Inserted as 3, 1, 2, so the order read back can only come from the item number.
    run(QStringLiteral("insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv, obse_cnv) values "
                       "(%1, 3, 90, null, 'ULTIMA'), (%1, 1, 30, 33.33, 'PRIMERA'), (%1, 2, 60, 33.33, null)")
            .arg(key));
    const std::optional<PaymentCondition> c = Cond_lee(key);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->kind, QStringLiteral("M"));
    EXPECT_FALSE(c->cash());
    EXPECT_EQ(c->defaultValueType, QStringLiteral("EF"));
    ASSERT_EQ(c->instalments.size(), 3);
    EXPECT_EQ(c->instalments[0].item, 1);
    EXPECT_EQ(c->instalments[0].days, 30);
    EXPECT_EQ(c->instalments[0].percentage, dec("33.33"));
    EXPECT_EQ(c->instalments[0].note, QStringLiteral("PRIMERA"));
    EXPECT_EQ(c->instalments[1].item, 2);
    EXPECT_EQ(c->instalments[2].item, 3);
    // A null percentage stays absent instead of becoming zero.
    EXPECT_FALSE(c->instalments[2].percentage);
}

// A cash condition without instalments still tells its kind and its value type.
TEST_F(PaymentConditions, WithoutInstalmentsOrMissing)
{
    const int key = condition(QStringLiteral("CONT"), QStringLiteral("I"), QStringLiteral("ZZ"));
    const std::optional<PaymentCondition> c = Cond_lee(key);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->cash());
    EXPECT_TRUE(c->instalments.isEmpty());
    EXPECT_TRUE(c->defaultValueType.isEmpty()); // no such value type
    // An unknown key gives no condition at all, unlike one without instalments, which gives an
    // empty list.
    EXPECT_FALSE(Cond_lee(key + 1000));
    // Taken after the lookup above, so only the call with key 0 is measured; that call must leave
    // the counter as it was.
    const qint64 before = Cant_sql;
    EXPECT_FALSE(Cond_lee(0));
    EXPECT_EQ(Cant_sql, before);
}

} // namespace
} // namespace velmor::test
