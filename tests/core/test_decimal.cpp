/*
 * Checks the decimal type end to end: strict and lenient reading of text, printing, rounding,
 * arithmetic, comparison, and conversion to and from double and QVariant. Most expectations go
 * through text: dec() builds the operand and str() prints the result, because equality between
 * decimals ignores the scale and would not notice a lost or added trailing zero. Cases sit in
 * tables, and each failure message carries the input that caused it. The tests share no state and
 * can run in any order.
 */
#include "core/decimal.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using velmor::Decimal;

namespace {

// A text that does not parse is recorded as a failure, but the test goes on with zero, so one bad
// operand does not hide the remaining cases.
Decimal dec(const char* text)
{
    const auto d = Decimal::parse(QString::fromLatin1(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

// Prints with the value's own scale: 12.50 and 12.5 are equal as decimals but differ here.
std::string str(const Decimal& d) { return d.toString().toStdString(); }

// Parse must consume the whole text or refuse it. An exponent moves the point and so sets the
// scale: 1e-5 has five decimals, 1.5E3 has none. Too many decimals are rounded, not refused, so
// 1e-30 becomes a zero with 18 decimals, while too large a value is refused. The largest accepted
// integer is 2^127 - 1.
TEST(Decimal, ParseIsStrictAndKeepsTheScale)
{
    const struct {
        const char* in;
        const char* out; // nullptr: refused
    } cases[] = {
        {"12.50", "12.50"},
        {"-0.05", "-0.05"},
        {"+7", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"1.5E3", "1500"},
        {"1e-5", "0.00001"},
        {"-2.5e-1", "-0.25"},
        {"000123.4500", "123.4500"},
        {"-0", "0"},
        // more decimals than the scale holds: rounded half away from zero to 18
        {"0.0000000000000000005", "0.000000000000000001"},
        {"-0.1234567890123456785", "-0.123456789012345679"},
        {"1e-30", "0.000000000000000000"},
        {"0.00", "0.00"},
        {"170141183460469231731687303715884105727", "170141183460469231731687303715884105727"},
        {"170141183460469231731687303715884105728", nullptr}, // beyond the mantissa
        {"1e39", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {".", nullptr},
        {"1,5", nullptr},
        {" 1", nullptr},
        {"1 ", nullptr},
        {"1.2.3", nullptr},
        {"1e", nullptr},
        {"1e+", nullptr},
        {"0x10", nullptr},
        {"1D3", nullptr}, // the D exponent belongs to the numeric reading only
    };
    for (const auto& c : cases) {
        const auto d = Decimal::parse(QString::fromLatin1(c.in));
        if (c.out) {
            // Stops the test here, since the next line dereferences the optional.
            ASSERT_TRUE(d.has_value()) << c.in;
            EXPECT_EQ(str(*d), c.out) << c.in;
        } else {
            // The message, and the dereference in it, is evaluated only when the expectation
            // fails, which is when d holds a value.
            EXPECT_FALSE(d.has_value()) << c.in << " read as " << str(*d);
        }
    }
}

// The lenient reading never refuses: it drops blanks, takes the longest numeric start and ignores
// the rest, giving 0 when there is none. "&O18" stops at the 8, which is no octal digit, and
// yields 1. A value too large is held at the limit, where parse would give nothing.
TEST(Decimal, NumericReadingOfText)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"", "0"},
        {"abc", "0"},
        {"12,50", "12"}, // the comma is not a decimal point
        {"1.234,5", "1.234"},
        {"1.2.3", "1.2"},
        {" 1 2 . 5 x", "12.5"}, // blanks anywhere are ignored
        {"\t-\n7", "-7"},
        {"+5", "5"},
        {"- 3", "-3"},
        {"12AB", "12"},
        {"A12", "0"},
        {".5", "0.5"},
        {"-3.5e2", "-350"},
        {"1D3", "1000"},
        {"2d-2", "0.02"},
        {"1E", "1"}, // an exponent without digits is not read
        {"1E+x", "1"},
        {"5-", "5"},
        {"&HFF", "255"},
        {"&hff", "255"},
        {"&HFFFF", "65535"}, // no 16-bit wrap to -1
        {"&O17", "15"},
        {"&O18", "1"},
        {"&H", "0"},
        {"&Z1", "0"},
        {"1e40", "170141183460469231731687303715884105727"}, // beyond the mantissa: its limit
    };
    // Normalizing drops trailing zeros, so this table checks values and not scales.
    for (const auto& c : cases)
        EXPECT_EQ(str(Decimal::read(QString::fromLatin1(c.in)).normalized()), c.out) << c.in;
}

// Rounding looks at the original digits once: 2.3449 gives 2.34, where going through 2.345 would
// give 2.35. It also pads to the asked decimals, so 5 becomes 5.00, while truncating leaves a
// shorter scale alone and gives 5.
TEST(Decimal, RoundingIsHalfAwayFromZero)
{
    const struct {
        const char* in;
        int decimals;
        const char* rounded;
        const char* truncated;
    } cases[] = {
        {"2.345", 2, "2.35", "2.34"},  {"-2.345", 2, "-2.35", "-2.34"}, {"2.3449", 2, "2.34", "2.34"},
        {"0.5", 0, "1", "0"},          {"-0.5", 0, "-1", "0"},          {"-0.004", 2, "0.00", "0.00"},
        {"9.999", 2, "10.00", "9.99"}, {"5", 2, "5.00", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(dec(c.in).rounded(c.decimals)), c.rounded) << c.in;
        EXPECT_EQ(str(dec(c.in).truncated(c.decimals)), c.truncated) << c.in;
    }
    EXPECT_EQ(dec("-0.004").rounded(2).sign(), 0); // no negative zero
}

TEST(Decimal, TextForms)
{
    EXPECT_EQ(str(dec("12.50")), "12.50");
    EXPECT_EQ(str(dec("12.50").normalized()), "12.5");
    EXPECT_EQ(str(dec("3.000").normalized()), "3");
    EXPECT_EQ(str(dec("0.000").normalized()), "0");
    EXPECT_EQ(dec("1234.5").toString(2).toStdString(), "1234.50");
    // With an explicit count the text is rounded as well as padded: -1234.567 prints as -1234,57.
    // A count of -1, as on the next line, keeps the value's own decimals.
    EXPECT_EQ(dec("-1234.567").toString(QLatin1Char(','), 2).toStdString(), "-1234,57");
    EXPECT_EQ(dec("0.001").toString(QLatin1Char(','), -1).toStdString(), "0,001");
    EXPECT_EQ(Decimal(0).toString(2).toStdString(), "0.00");
    // The second argument is the number of decimals in the units; a negative one multiplies, so
    // 12345 with -2 is 1234500. Scale 19 is one beyond the maximum, so 15 units, or 1.5e-18, round
    // away from zero to 2e-18.
    EXPECT_EQ(str(Decimal::fromUnits(12345, 2)), "123.45");
    EXPECT_EQ(str(Decimal::fromUnits(12345, -2)), "1234500");
    EXPECT_EQ(str(Decimal::fromUnits(15, 19)), "0.000000000000000002");
    EXPECT_EQ(str(Decimal::fromUnits(-15, 19)), "-0.000000000000000002");
}

// The result takes the larger scale of the two operands, even when it is zero: 1.25 - 1.25 prints
// 0.00.
TEST(Decimal, AdditionAndSubtractionAlignScales)
{
    EXPECT_EQ(str(dec("0.1") + dec("0.2")), "0.3");
    EXPECT_EQ(str(dec("1.25") + dec("-3")), "-1.75");
    EXPECT_EQ(str(dec("1.25") - dec("1.25")), "0.00");
    EXPECT_EQ(str(dec("-0.000000000000000001") - Decimal(1)), "-1.000000000000000001");
    EXPECT_EQ(str(Decimal(5) - dec("7.5")), "-2.5");
    Decimal total;
    // Ten times 0.10 must be exactly 1; the same sum in binary doubles falls just short.
    for (int i = 0; i < 10; ++i)
        total += dec("0.10");
    EXPECT_EQ(total, Decimal(1));
    // Far from the limits the sum stays exact even with 18 decimals on one side.
    EXPECT_EQ(str(dec("99999999999999999999.5") + dec("0.000000000000000001")),
              "99999999999999999999.500000000000000001");
}

// Scales add up first: 10 and 9 decimals make 19, so 1.5e-18 is rounded to 2e-18 at scale 18. When
// the digits do not fit, the scale shrinks further: the 23-digit integer part of the large product
// leaves room for 16 decimals.
TEST(Decimal, MultiplicationAddsScalesAndRoundsBackTo18)
{
    EXPECT_EQ(str(dec("12.50") * dec("3")), "37.50");
    EXPECT_EQ(str(dec("1.5") * dec("-0.25")), "-0.375");
    EXPECT_EQ(str(dec("0.0000000001") * dec("0.000000015")), "0.000000000000000002");
    EXPECT_EQ(str(dec("-0.0000000001") * dec("0.000000015")), "-0.000000000000000002");
    EXPECT_EQ(str(dec("99999999999.99") * dec("1.123456789012345678")), "112345678901.223333232109876543");
    // The product has more digits than the mantissa: decimals are given up, not the value.
    EXPECT_EQ(str(dec("12345678901234567890.123456789012345678") * dec("1000.5")),
              "12351851740685185174068.5185174068518508");
    // A realistic invoice line: quantity x unit price x (1 + rate).
    EXPECT_EQ((dec("3.5") * dec("1234.5678") * dec("1.21")).rounded(2).toString().toStdString(), "5228.39");
}

// The quotient has exactly the asked decimals, and ties round away from zero whatever the signs:
// -1/8 is -0.125 and gives -0.13.
TEST(Decimal, DivisionRoundsToTheAskedDecimals)
{
    const struct {
        const char* a;
        const char* b;
        int decimals;
        const char* q;
    } cases[] = {
        {"10", "3", 2, "3.33"},
        {"2", "3", 2, "0.67"},
        {"-2", "3", 2, "-0.67"},
        {"2", "-3", 2, "-0.67"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},
        {"1.5", "0.003", 0, "500"},
        // The divisor, scaled, passes 64 bits: the remainder is shifted across words.
        {"17612.977024578892552266", "8371.32", 2, "2.10"},
        {"0.000000000000000001", "3", 18, "0.000000000000000000"},
        {"1000000000000000000000", "0.000000000000000001", 0, nullptr}, // too large: limit
    };
    for (const auto& c : cases) {
        const auto q = Decimal::divide(dec(c.a), dec(c.b), c.decimals);
        ASSERT_TRUE(q.has_value());
        // A null q marks a quotient beyond the mantissa: 1e21 / 1e-18 is 1e39, which comes back as
        // the limit and not as an empty result.
        if (c.q)
            EXPECT_EQ(str(*q), c.q) << c.a << " / " << c.b;
        else
            EXPECT_EQ(str(*q), "170141183460469231731687303715884105727");
    }
    // Emptiness means division by zero, and a zero written with decimals counts as zero.
    EXPECT_FALSE(Decimal::divide(Decimal(1), dec("0.00"), 2).has_value());
}

// Comparing bare mantissas would fail here: -2.5 and -2.49 hold -25 and -249, which order the
// other way round, and 1e-18 and 1e-17 both hold 1.
TEST(Decimal, ComparisonIgnoresTheScale)
{
    EXPECT_EQ(dec("1.50"), dec("1.5"));
    EXPECT_EQ(dec("0.000"), Decimal());
    EXPECT_LT(dec("-1"), dec("0.5"));
    EXPECT_LT(dec("-2.5"), dec("-2.49"));
    EXPECT_GT(dec("100000000000000000000"), dec("99999999999999999999.999999999999999999"));
    EXPECT_LT(dec("0.000000000000000001"), dec("0.00000000000000001"));
    EXPECT_EQ(dec("2.5") <=> dec("2.50"), std::strong_ordering::equal);
}

// Converting through the shortest text that identifies the double gives 0.1 and not the long
// binary expansion behind it. Not-a-number becomes 0. Going to an integer rounds half away from
// zero and stops at the type's limit.
TEST(Decimal, DoublesGoThroughTheirShortText)
{
    EXPECT_EQ(str(Decimal::fromDouble(0.1)), "0.1");
    EXPECT_EQ(str(Decimal::fromDouble(1e-5)), "0.00001");
    EXPECT_EQ(str(Decimal::fromDouble(1234.5678)), "1234.5678");
    EXPECT_EQ(str(Decimal::fromDouble(-0.3)), "-0.3");
    EXPECT_EQ(str(Decimal::fromDouble(std::nan(""))), "0");
    EXPECT_DOUBLE_EQ(dec("1234.5678").toDouble(), 1234.5678);
    EXPECT_EQ(dec("2.5").toLongLong(), 3);
    EXPECT_EQ(dec("-2.5").toLongLong(), -3);
    EXPECT_EQ(dec("1e30").toLongLong(), std::numeric_limits<long long>::max());
}

TEST(Decimal, TravelsInVariants)
{
    const Decimal d = dec("12.50");
    const QVariant v = QVariant::fromValue(d);
    EXPECT_EQ(v.metaType(), QMetaType::fromType<Decimal>());
    EXPECT_EQ(v.value<Decimal>(), d);
    EXPECT_EQ(v, QVariant::fromValue(dec("12.5"))); // equality of the values, not of the scale
    EXPECT_TRUE(QMetaType::fromName("velmor::Decimal").isValid());

    // Integers must not pass through double: 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, and the unsigned case exceeds the signed 64-bit range. Text gets the lenient reading,
    // so "12,5" stops at the comma, and a decimal already inside keeps its scale.
    const struct {
        QVariant in;
        const char* out;
    } cases[] = {
        {QVariant(), "0"},
        {QVariant(42), "42"},
        {QVariant(qlonglong(9007199254740993LL)), "9007199254740993"},
        {QVariant(qulonglong(18446744073709551615ULL)), "18446744073709551615"},
        {QVariant(0.1), "0.1"},
        {QVariant(QStringLiteral(" 12.5 kg")), "12.5"},
        {QVariant(QStringLiteral("12,5")), "12"},
        {QVariant(QByteArray("-3.25")), "-3.25"},
        {QVariant(true), "1"},
        {v, "12.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(Decimal::fromVariant(c.in)), c.out) << c.in.typeName();
}

} // namespace
