/*
 * Checks the wording of amounts in Spanish: Impo_let turns a whole amount into words with its
 * cents as a fraction of 100, and Grup_let words one group of three digits. Tables pair each input
 * with the exact text expected. Amounts are rounded to cents before they are worded, and the limit
 * of a million millions applies to the rounded value.
 */
#include "core/amountwords.h"
#include "core/decimal.h"

#include <gtest/gtest.h>

using namespace velmor;

namespace {

// A text that does not parse becomes zero, so a mistyped amount in a table shows up as "con
// 00/100" and not as a parsing error.
Decimal dec(const char* text) { return Decimal::parse(QString::fromLatin1(text)).value_or(Decimal()); }

// "Uno" loses its ending before "mil" and "millones" but keeps it at the end: 21000021 has both,
// "veintiún millones veintiuno". A thousand millions stays "un mil millones", with no word of its
// own.
TEST(AmountWords, AmountsInWords)
{
    const struct {
        const char* amount;
        const char* words;
    } cases[] = {
        {"0", "con 00/100"},
        {"0.5", "con 50/100"},
        {"1", "uno con 00/100"},
        {"16", "dieciséis con 00/100"},
        {"21", "veintiuno con 00/100"},
        {"22", "veintidós con 00/100"},
        {"23", "veintitrés con 00/100"},
        {"26", "veintiséis con 00/100"},
        {"30", "treinta con 00/100"},
        {"31", "treinta y uno con 00/100"},
        {"99.99", "noventa y nueve con 99/100"},
        {"100", "cien con 00/100"},
        {"101", "ciento uno con 00/100"},
        {"115", "ciento quince con 00/100"},
        {"999", "novecientos noventa y nueve con 00/100"},
        {"1000", "un mil con 00/100"},
        {"1001", "un mil uno con 00/100"},
        {"21000", "veintiún mil con 00/100"},
        {"31500", "treinta y un mil quinientos con 00/100"},
        {"100000", "cien mil con 00/100"},
        {"1000000", "un millón con 00/100"},
        {"1500000", "un millón quinientos mil con 00/100"},
        {"2000000", "dos millones con 00/100"},
        {"21000021", "veintiún millones veintiuno con 00/100"},
        {"1000000000", "un mil millones con 00/100"},
        {"2500000000", "dos mil quinientos millones con 00/100"},
        {"999999999999.99", "novecientos noventa y nueve mil novecientos noventa y nueve millones novecientos "
                            "noventa y nueve mil novecientos noventa y nueve con 99/100"},
        {"-1234.5", "un mil doscientos treinta y cuatro con 50/100"}, // the sign is not written
        {"10.005", "diez con 01/100"},                                // cents rounded half away
        {"10.004", "diez con 00/100"},
        {"999999.995", "un millón con 00/100"}, // rounding carries into millions
    };
    for (const auto& c : cases)
        EXPECT_EQ(Impo_let(dec(c.amount)).toStdString(), c.words) << c.amount;
}

TEST(AmountWords, AMillionMillionsOrMoreIsRefused)
{
    // Refusal is an empty text, which zero never gives: it is worded "con 00/100".
    EXPECT_EQ(Impo_let(dec("1000000000000")), QString());
    EXPECT_EQ(Impo_let(dec("-1000000000000")), QString());
    EXPECT_EQ(Impo_let(dec("999999999999.995")), QString()); // rounds up to a million millions
}

TEST(AmountWords, VariantsAreReadAsNumbers)
{
    // In a text the dot parts the thousands and the comma the decimals, so this is 1234.56. A
    // variant without a value counts as zero.
    EXPECT_EQ(Impo_let(QVariant(QStringLiteral("1.234,56"))).toStdString(),
              "un mil doscientos treinta y cuatro con 56/100");
    EXPECT_EQ(Impo_let(QVariant(21.5)).toStdString(), "veintiuno con 50/100");
    EXPECT_EQ(Impo_let(QVariant()).toStdString(), "con 00/100");
}

TEST(AmountWords, GroupsAndTheirFlag)
{
    // The flag is 1 for the group that ends the number and 0 for one followed by "mil" or
    // "millones", where "uno" is shortened. The words keep a trailing blank so that the next ones
    // can be joined on.
    const struct {
        const char* group;
        int last;
        const char* words;
    } cases[] = {
        {"000", 1, ""},
        {"001", 0, "un "},
        {"001", 1, "uno "},
        {"021", 0, "veintiún "},
        {"021", 1, "veintiuno "},
        {"041", 0, "cuarenta y un "},
        {"041", 1, "cuarenta y uno "},
        {"100", 0, "cien "},
        {"110", 1, "ciento diez "},
        {"200", 1, "doscientos "},
        {"555", 1, "quinientos cincuenta y cinco "},
        {"790", 1, "setecientos noventa "},
        {"12", 1, ""}, // not three digits
        {"1a2", 1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Grup_let(QString::fromLatin1(c.group), c.last).toStdString(), c.words) << c.group << " " << c.last;
}

} // namespace
