// What the charge catalogue's save decides from data: the supply code proposal, the structure
// kinds, the range of typed values and the in-place writing of a detail line on the sandbox.
#include "core/sqlexec.h"
#include "masters/fixtures.h"
#include "masters/logic/charges.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// A proposal is the leading digits of the highest code, padded to seven places, and "Nuevo" adds
// one. "12X" reads as 12 and gives 0000013, while "ABC12" has no leading digits, counts as zero
// and gives 0000001. The other actions tried do not advance: "Abrir" keeps 0000042, and "Ver" on
// an empty code gives 0000000.
TEST(ChargeCodes, SupplyCodeFollowsTheLeadingDigitsOfTheHighest)
{
    const struct {
        const char* highest;
        const char* action;
        const char* proposed;
    } cases[] = {
        {"0000042", "Nuevo", "0000043"}, {"0000042", "Abrir", "0000042"}, {"", "Nuevo", "0000001"},
        {"", "Ver", "0000000"},          {"ABC12", "Nuevo", "0000001"},   {"12X", "Nuevo", "0000013"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        EXPECT_EQ(Prop_sum(QString::fromLatin1(c.highest), QString::fromLatin1(c.action)),
                  QString::fromLatin1(c.proposed));
    }
}

TEST(ChargeCodes, StructureKindsAndMirrorArticleTypes)
{
    const QStringList kinds{QStringLiteral("HON"), QStringLiteral("ANE"), QStringLiteral("AYU"), QStringLiteral("GAS")};
    // Kinds are numbered from 1 while the list starts at 0, hence i - 1. Both directions are
    // checked, so a code and its number must stay a matching pair, and the list needs an entry for
    // each number up to StructureKinds.
    for (int i = 1; i <= StructureKinds; ++i) {
        EXPECT_EQ(Tucr_cod(i), kinds[i - 1]);
        EXPECT_EQ(Tucr_idx(kinds[i - 1]), i);
    }
    // Numbers just outside the range, 0 and 5, give an empty string, and an unknown code gives 0,
    // which is no valid kind.
    EXPECT_EQ(Tucr_cod(0), QString());
    EXPECT_EQ(Tucr_cod(5), QString());
    EXPECT_EQ(Tucr_idx(QStringLiteral("ONE")), 0); // straddles two kinds in the packed text
    EXPECT_EQ(Tart_crg(QStringLiteral("P")), QStringLiteral("PRA"));
    EXPECT_EQ(Tart_crg(QStringLiteral("O")), QStringLiteral("OTR"));
    EXPECT_EQ(Tart_crg(QStringLiteral("M")), QStringLiteral("MED"));
    // Only a whole one-letter type maps: "PM" joins two valid letters and still yields nothing.
    EXPECT_EQ(Tart_crg(QStringLiteral("PM")), QString());
    EXPECT_EQ(Tart_crg(QStringLiteral("X")), QString());
}

// Pairs sit on either side of each limit: 32767 is the largest smallint, alte_cro takes 16
// characters, and half a cent over the largest amount is already refused. A null value fits.
TEST(ChargeCodes, ValuesOutsideTheirColumnAreNamed)
{
    const struct {
        const char* table;
        const char* column;
        QVariant value;
        bool fits;
    } cases[] = {
        {"CARGOS_OBRA", "maxm_cro", 32767, true},
        {"CARGOS_OBRA", "maxm_cro", 32768, false},
        {"CARGOS_OBRA", "impo_cro", QVariant::fromValue(*Decimal::parse(u"9999999999.99")), true},
        {"CARGOS_OBRA", "impo_cro", QVariant::fromValue(*Decimal::parse(u"9999999999.995")), false},
        {"CARGOS_OBRA", "impo_cro", QVariant::fromValue(*Decimal::parse(u"-10000000000")), false},
        {"CARGOS_COST", "porc_crs", QVariant::fromValue(*Decimal::parse(u"9999.99")), true},
        {"CARGOS_COST", "porc_crs", QVariant::fromValue(*Decimal::parse(u"10000")), false},
        {"CARGOS_OBRA", "alte_cro", QStringLiteral("1234567890123456"), true},
        {"CARGOS_OBRA", "alte_cro", QStringLiteral("12345678901234567"), false},
        {"CARGOS_OBRA", "impo_cro", QVariant(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.value.toString().toStdString());
        const QString why = Deta_unfit(QString::fromLatin1(c.table), {QString::fromLatin1(c.column), c.value},
                                       QStringLiteral("Importe para OSDE"));
        EXPECT_EQ(why.isEmpty(), c.fits) << why.toStdString();
        if (!c.fits) {
            // The refusal has to carry the caller's label, so the user can tell which value was
            // rejected.
            EXPECT_TRUE(why.contains(QStringLiteral("Importe para OSDE")));
        }
    }
}

class DetailLines : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // rows() reads the whole table without filtering by charge, so leftover lines would change
        // the expected strings. Lines go before the professionals they point to through prof_rgt.
        for (const char* t : {"CARGOS_PROF", "CARGOS_PRIN", "CARGOS_DETA", "PROFESIO_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        charge = fixture::charge({.code = QStringLiteral("C1")});
        kept = fixture::professional(QStringLiteral("P1"));
        emptied = fixture::professional(QStringLiteral("P2"));
        fresh = fixture::professional(QStringLiteral("P3"));
        fixture::professionalPrice(charge, kept, QStringLiteral("10.00"));
        fixture::professionalPrice(charge, emptied, QStringLiteral("20.00"));
        // Only P1 gets a value in alte_crf, the column write() never sets; P3 has no line at all.
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("update [CARGOS_PROF] set alte_crf = 'SUYO' where prof_rgt = %1").arg(kept)));
    }
    void write(int professional, const QVariant& price)
    {
        const DetailTable table{
            QStringLiteral("CARGOS_PROF"), QStringLiteral("carg_rgt"), {QStringLiteral("alte_crf")}};
        // A null price makes the last field false, marking the line as emptied.
        const DetailLine line{
            {{QStringLiteral("prof_rgt"), professional}}, {{QStringLiteral("impo_crf"), price}}, !price.isNull()};
        Tran_ini();
        // One line may need several statements, so they run in order inside a single transaction.
        for (const QString& sql : Deta_sql(table, QString::number(charge), line))
            ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString();
        ASSERT_TRUE(Tran_fin());
    }
    static QString rows()
    {
        // Without coalesce a null price would make the whole concatenation null, and string_agg
        // would drop that line from the result. Ordering by code keeps the text stable.
        return Rspt_sql(QStringLiteral("select string_agg(f.prof_prf || '=' || coalesce(c.impo_crf::text, '-') || '/' "
                                       "|| coalesce(c.alte_crf, '-'), ',' order by f.prof_prf) from [CARGOS_PROF] c "
                                       "join [PROFESIO_PRIN] f on f.prof_rgt = c.prof_rgt"));
    }
    int charge = 0, kept = 0, emptied = 0, fresh = 0;
};

TEST_F(DetailLines, AStoredLineIsRewrittenInPlaceAndANewOneInserted)
{
    write(kept, QVariant::fromValue(*Decimal::parse(u"12.5")));
    write(fresh, QVariant::fromValue(*Decimal::parse(u"7")));
    // SUYO surviving beside the new 12.50 shows that P1 was updated, not replaced; P2 was not
    // written and stays as it was.
    EXPECT_EQ(rows(), QStringLiteral("P1=12.50/SUYO,P2=20.00/-,P3=7.00/-"));
}

TEST_F(DetailLines, AnEmptiedLineGoesUnlessItKeepsWhatTheScreenDoesNotShow)
{
    write(emptied, QVariant());
    write(kept, QVariant());
    // P2 had nothing but its price, so its row is deleted. P1 still holds SUYO, so its row stays
    // with a null price, shown as a dash.
    EXPECT_EQ(rows(), QStringLiteral("P1=-/SUYO"));
}

} // namespace
} // namespace velmor::test
