// The contracts' rules on the sandbox: the code proposals, the lines listed and stored, and the
// prices computed from fee structures, by a percentage and from another contract.
#include "core/sqlexec.h"
#include "fixtures.h"
#include "masters/logic/contracts.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// For literals that are known to parse, written with a decimal point: the parsed optional is
// dereferenced without a check.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class Contracts : public DbTest {
protected:
    // Empties the contracts, the charges and the tables their prices are computed from, so that
    // proposals such as 0001 and the exact lists of lines depend on nothing but the rows a test
    // adds.
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char* t : {"CONTRATO_CARG", "CONTRATO_DETA", "CONTRATO_PRIN", "CARGOS_ESTR", "UNIDCARG_PRIN",
                              "CARGOS_DETA", "CARGOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    static QString stored(const char* contract) { return fixture::contractLines(QLatin1String(contract)); }
};

TEST_F(Contracts, CodesAreProposedFromTheHighestContract)
{
    // With no contract stored the first code is 0001. Later the highest code counts and gaps are
    // not filled: with 0007 and 0041 stored, a new contract gets 0042, while the other actions
    // propose 0041, the highest that exists.
    EXPECT_EQ(Cont_prp(QStringLiteral("Nuevo")), QStringLiteral("0001"));
    fixture::contract(QStringLiteral("0007"));
    fixture::contract(QStringLiteral("0041"));
    EXPECT_EQ(Cont_prp(QStringLiteral("Nuevo")), QStringLiteral("0042"));
    for (const char* action : {"Abrir", "Ver", "Anular", "Eliminar"})
        EXPECT_EQ(Cont_prp(QLatin1String(action)), QStringLiteral("0041")) << action;
}

TEST_F(Contracts, PercentagesRoundToCentsHalfAwayFromZero)
{
    // The result is price × (100 + percent) / 100, brought to two decimals. 0.05 with 10 gives
    // 0.055 and so 0.06, and its negative mirrors it as -0.06; 33.33 with 33.333 gives 44.4398...
    // and so 44.44. A percentage of -100 leaves 0.00.
    struct Case {
        const char *price, *percent, *result;
    } const cases[] = {{"100", "10", "110.00"},  {"100", "-10", "90.00"}, {"0.05", "10", "0.06"},
                       {"-0.05", "10", "-0.06"}, {"12.34", "0", "12.34"}, {"33.33", "33.333", "44.44"},
                       {"80", "-100", "0.00"}};
    for (const Case& c : cases)
        EXPECT_EQ(Porc_prc(dec(c.price), dec(c.percent)).toString(), QLatin1String(c.result))
            << c.price << " " << c.percent;
}

TEST_F(Contracts, StandardValuesComeFromTheFeeStructure)
{
    // Each line of a structure is worth factor × quantity × the value of its unit, and a charge is
    // worth the sum of its lines. 420101 is 2 × 3 × 1.5 = 9.00.
    fixture::chargeUnit(QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("1.5000"));
    fixture::chargeUnit(QStringLiteral("H"), QStringLiteral("H"), QStringLiteral("0.0050"));
    fixture::chargeUnit(QStringLiteral("Z"), QStringLiteral("Z"), QStringLiteral("0"));
    const int plain = fixture::charge({.code = QStringLiteral("420101")});
    fixture::feeStructure(plain, QStringLiteral("GAS"), QStringLiteral("2"), 3, QStringLiteral("G"));
    const int summed = fixture::charge({.code = QStringLiteral("420102")});
    fixture::feeStructure(summed, QStringLiteral("HON"), QStringLiteral("1"), 1, QStringLiteral("G"));
    fixture::feeStructure(summed, QStringLiteral("GAS"), QStringLiteral("1.25"), 1, QStringLiteral("H"));
    // The unit is worth 0, so the total is 4 × 2 × 0 = 0. Such a charge is left out of the result,
    // just like one that has no structure at all.
    const int zero = fixture::charge({.code = QStringLiteral("420103")});
    fixture::feeStructure(zero, QStringLiteral("HON"), QStringLiteral("4"), 2, QStringLiteral("Z"));
    fixture::charge({.code = QStringLiteral("420104")}); // no structure

    const QHash<QString, Decimal> values = Valo_std(
        {QStringLiteral("420101"), QStringLiteral("420102"), QStringLiteral("420103"), QStringLiteral("420104")});
    EXPECT_EQ(values.value(QStringLiteral("420101")).toString(), QStringLiteral("9.00"));
    // 1.5 + 0.00625: the sum is rounded once, half away from zero.
    EXPECT_EQ(values.value(QStringLiteral("420102")).toString(), QStringLiteral("1.51"));
    EXPECT_FALSE(values.contains(QStringLiteral("420103")));
    EXPECT_FALSE(values.contains(QStringLiteral("420104")));
    EXPECT_TRUE(Valo_std({}).isEmpty());
}

TEST_F(Contracts, PastedPricesAreTheOtherContractsLines)
{
    // Contract 0001 has two lines for A1 and one for B1 that carries a copayment but no price.
    // Only a line with a price gives an entry, and a repeated charge keeps the first one: 150.50,
    // not 99.00.
    fixture::contract(QStringLiteral("0001"));
    fixture::contract(QStringLiteral("0002"));
    const int a = fixture::charge({.code = QStringLiteral("A1")});
    const int b = fixture::charge({.code = QStringLiteral("B1")});
    const int c = fixture::charge({.code = QStringLiteral("C1")});
    fixture::contractLine({.contract = QStringLiteral("0001"), .charge = a, .price = QStringLiteral("150.50")});
    fixture::contractLine({.contract = QStringLiteral("0001"), .charge = a, .price = QStringLiteral("99.00")});
    fixture::contractLine({.contract = QStringLiteral("0001"), .charge = b, .copayment = QStringLiteral("5.00")});
    fixture::contractLine({.contract = QStringLiteral("0002"), .charge = c, .price = QStringLiteral("70.00")});

    const QHash<QString, Decimal> prices = Prec_ctr(QStringLiteral("0001"));
    EXPECT_EQ(prices.size(), 1);
    EXPECT_EQ(prices.value(QStringLiteral("A1")).toString(), QStringLiteral("150.50")); // its first line
    EXPECT_FALSE(prices.contains(QStringLiteral("B1")));                                // no price
    EXPECT_FALSE(prices.contains(QStringLiteral("C1")));                                // another contract's
}

TEST_F(Contracts, LinesAreListedPerChargeAndRewrittenAcrossTheGrids)
{
    // The rows cover what the listing must tell apart: a price, a price of 0, charges without a
    // line, a cancelled charge that has one, and a type (X) that belongs to no grid. Types P, M
    // and O go to grids 1, 2 and 3.
    fixture::contract(QStringLiteral("0005"));
    const int p1 = fixture::charge({.code = QStringLiteral("P1")});
    const int p2 = fixture::charge({.code = QStringLiteral("P2")});
    fixture::charge({.code = QStringLiteral("M1"), .type = QStringLiteral("M")});
    fixture::charge({.code = QStringLiteral("O1"), .type = QStringLiteral("O")});
    const int gone = fixture::charge({.code = QStringLiteral("P0"), .cancelled = true});
    fixture::charge({.code = QStringLiteral("X1"), .type = QStringLiteral("X")});
    fixture::contractLine(
        {.contract = QStringLiteral("0005"), .charge = p2, .price = QStringLiteral("20.00"), .monthly = 2});
    fixture::contractLine({.contract = QStringLiteral("0005"), .charge = gone, .price = QStringLiteral("7.00")});
    fixture::contractLine({.contract = QStringLiteral("0005"), .charge = p1, .price = QStringLiteral("0")});

    const QList<ContractRow> rows = Cont_lee(QStringLiteral("0005"));
    QStringList seen;
    // Writes each row as grid:charge:price:monthly maximum, with "-" where there is no price, so
    // that one comparison checks both the contents and the order by charge code.
    for (const ContractRow& r : rows)
        seen << QStringLiteral("%1:%2:%3:%4")
                    .arg(r.grid)
                    .arg(r.line.charge, r.line.price ? r.line.price->toString() : QStringLiteral("-"))
                    .arg(r.line.monthly);
    // Active charges of the three types only; the cancelled charge's line lands nowhere, and a
    // stored 0 is a price.
    EXPECT_EQ(seen.join(QLatin1Char(' ')), QStringLiteral("2:M1:-:0 3:O1:-:0 1:P1:0.00:0 1:P2:20.00:2"));

    // The screen hands them over grid by grid.
    QList<ContractLine> lines;
    // The order of this list becomes the stored sequence. Cont_lee gave M1, O1, P1, P2; regrouped
    // by grid they are P1, P2, M1, O1, which are stored as 1 to 4.
    for (int grid = 1; grid <= 3; ++grid)
        for (const ContractRow& r : rows)
            if (r.grid == grid)
                lines.append(r.line);
    // Returns a reference into lines, so the assignments below edit the list that is then saved. A
    // code that is not found falls back to the first line, so the list must not be empty.
    auto at = [&lines](const char* code) -> ContractLine& {
        for (ContractLine& l : lines)
            if (l.charge == QLatin1String(code))
                return l;
        return lines.first();
    };
    at("P1").authorised = true; // the mark beside its price of 0
    at("P2").price.reset();     // cleared, the maxima kept: stored with a Null price
    at("M1").copayment = dec("3.5");
    at("O1").group = QStringLiteral("G1"); // counts, never stored
    // The line of the cancelled P0 was never listed and so is not handed over, yet the save keeps
    // it and moves it behind the others, to sequence 5.
    ASSERT_TRUE(Grab_lin(QStringLiteral("0005"), lines));
    EXPECT_EQ(stored("0005"), QStringLiteral("1:P1:0.00:null:0:0:1 2:P2:null:null:2:0:0 3:M1:null:3.50:0:0:0 "
                                             "4:O1:null:null:0:0:0 5:P0:7.00:null"));

    // Saved again with every line emptied, only the line of the cancelled charge stays.
    for (ContractLine& l : lines)
        l = ContractLine{l.charge};
    // Each line now holds its charge code and nothing else, so none is worth storing. The four
    // rows go, and the kept line of P0 moves up to sequence 1.
    ASSERT_TRUE(Grab_lin(QStringLiteral("0005"), lines));
    EXPECT_EQ(stored("0005"), QStringLiteral("1:P0:7.00:null"));
}

TEST_F(Contracts, ValuesOutsideTheirColumnsAreRefusedByName)
{
    // Line_rng gives an empty text when the line fits its columns, otherwise a message naming the
    // value and the charge. The test stands on both sides of each limit: 32767 passes and 32768
    // does not, 9999999999.99 passes and 10000000000 does not.
    ContractLine l{QStringLiteral("P1")};
    EXPECT_TRUE(Line_rng(l).isEmpty());
    l.price = dec("9999999999.99");
    l.monthly = 32767;
    EXPECT_TRUE(Line_rng(l).isEmpty());
    l.yearly = 32768;
    EXPECT_EQ(Line_rng(l), QStringLiteral("El Valor de Max.Anl. para P1 Está Fuera de Rango !!"));
    // Put back in range, so that the next message can only be about the copayment.
    l.yearly = 0;
    l.copayment = dec("10000000000");
    EXPECT_EQ(Line_rng(l), QStringLiteral("El Valor de Coseguro para P1 Está Fuera de Rango !!"));
}

} // namespace
} // namespace velmor::test
