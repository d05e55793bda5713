// The parity of a document: proposed from the recorded rates, typed and normalised, and never
// taken as 0 when no rate is recorded.
#include "documents/docform/logic/parity.h"

#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Dereferences the parse result without testing it, so callers must pass a literal that parses.
// Here they pass plain numbers with a point.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

TEST(Parity, TypedParityIsNormalisedOrRefused)
{
    // The shown text is empty exactly where the value is refused. A point before three closing
    // digits groups thousands, so "12.345" is read as 12345 and is over the maximum, while "1.25"
    // keeps its point as the decimal one. Trailing zeros don't count as decimals: "1,2345670"
    // passes as 1.234567. "0,0000001" is refused for its decimals, not as a zero.
    const struct {
        const char* typed;
        const char* value; // empty: refused
        const char* shown;
        const char* refusal;
    } cases[] = {
        {"1,25", "1.25", "1,250000", ""},
        {"1.25", "1.25", "1,250000", ""},
        {"1,2345678", "", "", "Paridad no Puede Tener Más de 6 Decimales !!"},
        {"1,2345670", "1.234567", "1,234567", ""},
        {"12.345", "", "", "La Paridad no Puede Ser Mayor a 9999,999999 !!"},
        {"1.234,5", "1234.5", "1234,500000", ""},
        {"2A", "", "", "Paridad no es un Número Válido !!"},
        {"1e5", "", "", "Paridad no es un Número Válido !!"},
        {"9999,999999", "9999.999999", "9999,999999", ""},
        {"", "", "", "Indique la Paridad !!"},
        {"  ", "", "", "Indique la Paridad !!"},
        {"0", "", "", "Paridad Incorrecta !!"},
        {"0,0000001", "", "", "Paridad no Puede Tener Más de 6 Decimales !!"},
        {"ABC", "", "", "Paridad no es un Número Válido !!"},
        {"-2", "", "", "Paridad Incorrecta !!"},
        {"10000", "", "", "La Paridad no Puede Ser Mayor a 9999,999999 !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ParityEntry e = Pari_lee(QString::fromLatin1(c.typed));
        EXPECT_EQ(e.refusal, QString::fromUtf8(c.refusal));
        // An empty value column marks a refusal. The ASSERT stops the test before an empty result
        // would be dereferenced.
        if (*c.value) {
            ASSERT_TRUE(e.value);
            EXPECT_EQ(*e.value, dec(c.value));
        } else {
            EXPECT_FALSE(e.value);
        }
        // Checked for refusals too: a missing parity must be shown as empty text, not as
        // "0,000000".
        EXPECT_EQ(Pari_txt(e.value), QString::fromLatin1(c.shown));
    }
}

class ParityRates : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PARIDADE_PRIN]")));
        // Two dated rates of one currency let a date fall before, between or on them. The rate of
        // 0 for Z checks that a recorded zero counts as none.
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values "
                                            "('D', '2026-01-01', 1000), ('D', '2026-06-01', 1100.5), "
                                            "('Z', '2026-01-01', 0)")));
    }
};

TEST_F(ParityRates, LatestRateOnOrBeforeTheDateElseNone)
{
    const QString local = QStringLiteral("P");
    // 1 March lies between the two rates, so the January one still applies. 1 June takes the rate
    // dated that same day, as the limit is inclusive.
    EXPECT_EQ(Pari_prp(QStringLiteral("D"), QDate(2026, 3, 1), local), dec("1000"));
    EXPECT_EQ(Pari_prp(QStringLiteral("D"), QDate(2026, 6, 1), local), dec("1100.5"));
    EXPECT_FALSE(Pari_prp(QStringLiteral("D"), QDate(2025, 12, 31), local));
    EXPECT_FALSE(Pari_prp(QStringLiteral("E"), QDate(2026, 3, 1), local));
    EXPECT_FALSE(Pari_prp(QStringLiteral("Z"), QDate(2026, 3, 1), local)); // a recorded 0 is no rate
    EXPECT_EQ(Pari_txt(Pari_prp(QStringLiteral("D"), QDate(2026, 3, 1), local)), QStringLiteral("1000,000000"));

    // The local currency and an empty currency code are both worth 1 by definition, so the
    // statement counter must not move.
    const qint64 before = Cant_sql;
    EXPECT_EQ(Pari_prp(local, QDate(2026, 3, 1), local), Decimal(1));
    EXPECT_EQ(Pari_prp(QString(), QDate(2026, 3, 1), local), Decimal(1));
    EXPECT_EQ(Pari_txt(Pari_prp(local, QDate(2026, 3, 1), local)), QStringLiteral("1,000000"));
    EXPECT_EQ(Cant_sql, before);

    // The repeated D gives one entry, and E, which has no rate, is left out instead of being
    // mapped to 0. Four codes asked therefore give two entries.
    const QHash<QString, Decimal> rates =
        Pari_map({QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("D"), local}, QDate(2026, 7, 1), local);
    EXPECT_EQ(rates.size(), 2);
    EXPECT_EQ(rates.value(QStringLiteral("D")), dec("1100.5"));
    EXPECT_EQ(rates.value(local), Decimal(1));
    EXPECT_FALSE(rates.contains(QStringLiteral("E")));
}

} // namespace
} // namespace velmor::test
