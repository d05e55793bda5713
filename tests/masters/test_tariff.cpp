// The price of a charge, the co-payment of a charges grid, the guard of liquidated charges and the
// consumption limits, against stored coverages, plans, contracts and tariffings.
#include "framework/listviews.h"
#include "masters/chargesgrid.h"
#include "masters/fixtures.h"
#include "masters/logic/tariff.h"
#include "support/casenames.h"
#include "support/dbtest.h"

#include <QTableWidget>

using namespace velmor;
using namespace velmor::test;

namespace {

// Every test runs in a transaction that is rolled back, as a save under the lock would hold it.
using TariffDb = RolledBackTest;

// --- Prices and co-payments ---------------------------------------------------------------

// Coverage TOS1 (contract TC1) with plans A and B (contract TC2) and C (none); coverage TOS2 with
// nothing. Charges X, Y, Z, W, V priced at the four levels; professionals P1 (prices X) and P2.
class Prices : public TariffDb {
protected:
    // The base SetUp comes before the stored rows, so that they belong to the transaction each
    // test rolls back.
    void SetUp() override
    {
        TariffDb::SetUp();
        using namespace fixture;
        tos1 = coverage({.code = "TOS1", .contract = "TC1"});
        tos2 = coverage({.code = "TOS2"});
        // Plans A and B share a contract, so what separates them is only what is stored for the
        // plan itself. C has no contract, so a line under it has to fall back to the coverage's
        // contract, TC1.
        plan(tos1, "A", "TC2");
        plan(tos1, "B", "TC2");
        plan(tos1, "C");
        contract("TC1");
        contract("TC2");
        // The hash is keyed by the single letter while the stored code carries the prefix: 'X'
        // leads to the charge TAR-X.
        for (const char* c : {"X", "Y", "Z", "W", "V"})
            charges[*c] = charge({.code = QStringLiteral("TAR-%1").arg(QLatin1String(c))});
        const int x = charges['X'], y = charges['Y'], z = charges['Z'], w = charges['W'], v = charges['V'];
        // X has a different amount at each level, so a result tells which level gave it: 150 from
        // the plan, 120 from the coverage, 110 from the plan's contract, 100 from the coverage's
        // contract.
        planPrice({.charge = x, .coverage = tos1, .plan = "A", .price = "150.00"});
        coveragePrice({.charge = x, .coverage = tos1, .price = "120.00"});
        contractLine({.contract = "TC2", .charge = x, .price = "110.00", .copayment = "4.00"});
        contractLine({.contract = "TC1", .charge = x, .price = "100.00", .copayment = "3.00"});
        // The co-payment set for the plan itself must win over the 4.00 and 3.00 of the contracts.
        // Plan B has none, so it takes the 4.00 of TC2.
        copayment(x, tos1, "A", "12.50");

        // Y is priced in contracts alone, which shows their order: plan B gives 90 through TC2,
        // and plan C, a blank plan or an unknown plan gives 80 through TC1.
        contractLine({.contract = "TC2", .charge = y, .price = "90.00", .copayment = "8.00"});
        contractLine({.contract = "TC1", .charge = y, .price = "80.00", .copayment = "5.00"});

        // A plan price left empty falls through; a plan price of 0 decides.
        planPrice({.charge = z, .coverage = tos1, .plan = "A"});
        planPrice({.charge = z, .coverage = tos1, .plan = "B", .price = "0.00"});
        coveragePrice({.charge = z, .coverage = tos1, .price = "70.00"});
        contractLine({.contract = "TC2", .charge = z, .price = "60.00", .copayment = "6.00"});
        // This co-payment row exists but holds no amount, so the look-up has to go on to the 6.00
        // of TC2 instead of taking the row as zero.
        copayment(z, tos1, "A", QString());

        // A contract that lists the charge three times: its first line with a price decides.
        contractLine({.contract = "TC1", .charge = w});
        contractLine({.contract = "TC1", .charge = w, .price = "55.00", .copayment = "2.25"});
        contractLine({.contract = "TC1", .charge = w, .price = "65.00", .copayment = "9.00"});

        // The coverage has a row for V without a price; the row alone must not end the search, and
        // the 45.00 of the contract is the answer.
        coveragePrice({.charge = v, .coverage = tos1});
        contractLine({.contract = "TC1", .charge = v, .price = "45.00"});

        p1 = professional("TP1");
        p2 = professional("TP2");
        professionalPrice(x, p1, "200.00");
        // A professional's row without a price has no further level to fall to, so the expected
        // price is 0.
        professionalPrice(y, p2, QString());
    }

    // QHash::value gives 0 for a letter that is not stored, which is how the '0' of a price case
    // becomes the key 0. Being const, it also adds no entry.
    int key(char c) const { return charges.value(c); }
    QString coverageCode(int coverage) const
    {
        // Stored lines hold the coverage's key while Aran_fnc takes its code, so the comparison of
        // both ways needs this translation. The key 0, a line without coverage, becomes a null
        // string.
        return coverage == tos1 ? QStringLiteral("TOS1") : coverage == tos2 ? QStringLiteral("TOS2") : QString();
    }

    int tos1 = 0, tos2 = 0, p1 = 0, p2 = 0;
    QHash<char, int> charges;
};

// With the kind OBR the code is that of a coverage; with PRF it is that of a professional. The
// expected price is text, so that it is parsed exactly and never passes through a double.
struct PriceCase {
    const char* kind;
    char charge; // '0' is the key 0
    const char* code;
    const char* plan;
    const char* price;
};
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of its
// struct.
void PrintTo(const PriceCase& c, std::ostream* os)
{
    *os << c.kind << " " << c.charge << " " << c.code << " plan " << c.plan << " is " << c.price;
}

class PriceOf : public Prices, public testing::WithParamInterface<PriceCase> {};

TEST_P(PriceOf, isTheFirstLevelWithAPrice)
{
    const PriceCase& c = GetParam();
    const Decimal price = Aran_fnc(c.kind, key(c.charge), c.code, c.plan);
    EXPECT_EQ(price, *Decimal::parse(QString::fromLatin1(c.price))) << price.toString().toStdString();
}

// The PRF cases show that the plan plays no part for a professional. The last case asks for a
// professional's code as if it were a coverage's, which finds nothing and gives 0, like the
// unknown code NOPE.
INSTANTIATE_TEST_SUITE_P(
    Tariff, PriceOf,
    testing::Values(PriceCase{"OBR", 'X', "TOS1", "A", "150"},
                    // The coverage's own price comes before every contract.
                    PriceCase{"OBR", 'X', "TOS1", "B", "120"}, PriceCase{"OBR", 'X', "TOS1", "", "120"},
                    PriceCase{"OBR", 'X', "TOS1", "C", "120"}, PriceCase{"OBR", 'Y', "TOS1", "B", "90"},
                    PriceCase{"OBR", 'Y', "TOS1", "", "80"}, PriceCase{"OBR", 'Y', "TOS1", "C", "80"},
                    PriceCase{"OBR", 'Y', "TOS1", "NOPLAN", "80"}, PriceCase{"OBR", 'Z', "TOS1", "A", "70"},
                    PriceCase{"OBR", 'Z', "TOS1", "B", "0"}, PriceCase{"OBR", 'W', "TOS1", "", "55"},
                    PriceCase{"OBR", 'V', "TOS1", "", "45"}, PriceCase{"OBR", 'X', "TOS2", "A", "0"},
                    PriceCase{"OBR", 'X', "NOPE", "", "0"}, PriceCase{"OBR", '0', "TOS1", "A", "0"},
                    PriceCase{"PRF", 'X', "TP1", "", "200"}, PriceCase{"PRF", 'X', "TP1", "A", "200"},
                    PriceCase{"PRF", 'X', "TP2", "", "0"}, PriceCase{"PRF", 'Y', "TP2", "", "0"},
                    PriceCase{"PRF", 'Y', "TP1", "", "0"}, PriceCase{"OBR", 'X', "TP1", "", "0"}),
    ReadableName());

TEST_F(Prices, anotherKindGivesNothingWithoutAStatement)
{
    // The statement counter is compared before and after, because a zero price alone would not
    // show that the database was left alone.
    const qint64 before = Cant_sql;
    EXPECT_TRUE(Aran_fnc("PLA", key('X'), "TOS1", "A").isZero());
    EXPECT_TRUE(Aran_fnc("", key('X'), "TOS1", "A").isZero());
    EXPECT_EQ(Cant_sql, before);
}

// The set pricing of stored lines gives, line by line, what the one-line look-up gives.
TEST_F(Prices, setPricingEqualsTheLookUpLineByLine)
{
    using namespace fixture;
    // The qualifier is needed: the new variable is already in scope in its own initializer and
    // hides the function of the same name.
    const int patient = fixture::patient({.number = QStringLiteral("TARP1")});
    const int first = tariffing(patient, QDate(2026, 3, 1), "ATE", looseVoucher());
    const int second = tariffing(patient, QDate(2026, 3, 2), "ATE", looseVoucher());
    // This tariffing is left out of the calls to Aran_lot. Its one line would make the results
    // larger than the list of expected lines if the set were not restricted to the tariffings
    // asked for.
    const int other = tariffing(patient, QDate(2026, 3, 3), "ATE", looseVoucher());
    struct Line {
        int tariffing, charge, coverage;
        QString plan;
        int professional;
    };
    QList<Line> lines;
    int n = 0;
    // Five charges by three coverages by five plans make 75 lines. The counter spreads them over
    // both tariffings and over P1, P2 and no professional, so that the combinations are mixed
    // within each tariffing.
    for (const char c : {'X', 'Y', 'Z', 'W', 'V'})
        for (const int coverage : {tos1, tos2, 0})
            for (const char* plan : {"A", "B", "C", "", "NOPLAN"}) {
                const int professional = QList<int>{p1, p2, 0}.at(n % 3);
                lines.append({n++ % 2 ? first : second, key(c), coverage, QString::fromLatin1(plan), professional});
            }
    // A line with the charge key 0 must still get an entry in the result, with the price 0.
    lines.append({first, 0, tos1, "A", p1});
    for (const Line& l : lines)
        professionalLine({.tariffing = l.tariffing, .charge = l.charge, .coverage = l.coverage, .plan = l.plan},
                         l.professional);
    tariffLine({.tariffing = other, .charge = key('X'), .coverage = tos1, .plan = "A"});

    const QHash<TariffLineKey, Decimal> byCoverage = Aran_lot("OBR", {first, second});
    const QHash<TariffLineKey, Decimal> byProfessional = Aran_lot("PRF", {first, second});
    // The sizes are asserted first, since value() below returns a default Decimal for a missing
    // key and a lost line priced at zero could go unnoticed. Lines without a price count as
    // entries too.
    ASSERT_EQ(byCoverage.size(), lines.size());
    ASSERT_EQ(byProfessional.size(), lines.size());
    QHash<int, int> sequence;
    int priced = 0;
    for (const Line& l : lines) {
        const TariffLineKey k{l.tariffing, ++sequence[l.tariffing]};
        const QString professional = l.professional == p1 ? "TP1" : l.professional == p2 ? "TP2" : "";
        const Decimal coverage = Aran_fnc("OBR", l.charge, coverageCode(l.coverage), l.plan);
        const Decimal byHim = Aran_fnc("PRF", l.charge, professional, QString());
        EXPECT_EQ(byCoverage.value(k), coverage) << "line " << k.tariffing << "/" << k.sequence;
        EXPECT_EQ(byProfessional.value(k), byHim) << "line " << k.tariffing << "/" << k.sequence;
        priced += coverage.isZero() ? 0 : 1;
    }
    // The count reaches 24: X, Y, W and V have a price under TOS1 with each of the five plans, and
    // Z with four of them, as its plan B price is 0.
    EXPECT_GT(priced, 20); // the fixture prices most lines, so equal zeros prove little
    EXPECT_TRUE(Aran_lot("XXX", {first}).isEmpty());
    EXPECT_TRUE(Aran_lot("OBR", {}).isEmpty());
}

// The charge '?' stands for a code with no stored charge. The quantity is kept as text because it
// is read as a grid cell shows it, with a comma or a unit behind the number.
struct CopaymentCase {
    const char* name;
    char charge;
    const char* quantity;
    const char* plan;
    const char* amount;
};
void PrintTo(const CopaymentCase& c, std::ostream* os)
{
    *os << c.name << " " << c.charge << " x" << c.quantity << " plan " << c.plan << " is " << c.amount;
}

class CopaymentOf : public Prices, public testing::WithParamInterface<CopaymentCase> {};

TEST_P(CopaymentOf, aLineIsItsFirstCopaymentTimesItsQuantity)
{
    const CopaymentCase& c = GetParam();
    const QString code = c.charge == '?' ? QStringLiteral("TAR-NONE") : QStringLiteral("TAR-%1").arg(QChar(c.charge));
    // Unlike the price look-up, a charge line names its coverage by key, and its charge by code.
    const Decimal amount = Cose_fnc(QList<ChargeLine>{{code, c.name, c.quantity, tos1, c.plan}});
    EXPECT_EQ(amount, *Decimal::parse(QString::fromLatin1(c.amount))) << amount.toString().toStdString();
}

// Examples are 3 x 12.50 = 37.50 for X under plan A, 1.5 x 8.00 = 12 for Y under plan B, and 2 x
// 5.00 = 10 for "2 U" under plan C, which falls back to TC1. An empty name, an empty or wordy
// quantity or an unknown charge brings the line to 0.
INSTANTIATE_TEST_SUITE_P(
    Tariff, CopaymentOf,
    testing::Values(CopaymentCase{"RX", 'X', "3", "A", "37.50"}, CopaymentCase{"RX", 'X', "1", "B", "4"},
                    // A blank plan takes the coverage contract's co-payment.
                    CopaymentCase{"RX", 'X', "1", "", "3"}, CopaymentCase{"RX", 'Y', "1,5", "B", "12"},
                    CopaymentCase{"RX", 'Y', "1.5", "B", "12"}, CopaymentCase{"RX", 'Y', "2 U", "C", "10"},
                    CopaymentCase{"RX", 'Z', "1", "A", "6"}, CopaymentCase{"RX", 'W', "2", "", "4.50"},
                    CopaymentCase{"", 'X', "3", "A", "0"}, CopaymentCase{"RX", 'X', "", "A", "0"},
                    CopaymentCase{"RX", 'X', "UNO", "A", "0"}, CopaymentCase{"RX", '?', "1", "A", "0"}),
    ReadableName());

// The grid's lines add up exactly, read from its cells below the header.
TEST_F(Prices, copaymentOfAGridIsTheExactSumOfItsLines)
{
    // The grid has six columns but the lines fill only 1 to 5, so column 0 stays without an item.
    // With no rows at all the sum is zero.
    QTableWidget grid(0, 6);
    EXPECT_TRUE(Cose_fnc(&grid).isZero());
    // Two rows must add nothing: the second has no name, though it would otherwise bring 5 x 8.00
    // = 40, and the fourth is under TOS2, which has no co-payment for Y.
    const QList<QStringList> rows = {{"TAR-X", "RX", "3", QString::number(tos1), "A"},
                                     {"TAR-Y", "", "5", QString::number(tos1), "B"},
                                     {"TAR-W", "RX", "1,5", QString::number(tos1), ""},
                                     {"TAR-Y", "RX", "1", QString::number(tos2), "B"}};
    for (const QStringList& cells : rows) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        // The shift by one leaves column 0 free. The grid takes ownership of each item, so nothing
        // is deleted here.
        for (int column = 0; column < cells.size(); ++column)
            grid.setItem(row, column + 1, new QTableWidgetItem(cells.at(column)));
    }
    // The sum keeps its third decimal: 37.50 + 3.375. Rounding each line to cents would show up
    // here.
    EXPECT_EQ(Cose_fnc(&grid), *Decimal::parse(u"40.875")); // 3 x 12.50 + 1.5 x 2.25

    // A quantity shown through a mask without decimals still counts as it was given.
    setCell(&grid, 2, 3, QVariant::fromValue(*Decimal::parse(u"1.5")), "0");
    // The shown text must really be "2" for the next check to mean anything: a sum read from the
    // text would be 37.50 + 2 x 2.25 = 42.
    ASSERT_EQ(cellText(&grid, 2, 3), "2");
    EXPECT_EQ(Cose_fnc(&grid), *Decimal::parse(u"40.875"));
}

struct QuantityCase {
    const char* text;
    const char* value;
};
void PrintTo(const QuantityCase& c, std::ostream* os) { *os << '"' << c.text << "\" is " << c.value; }

// Reading a quantity needs no stored data, so this fixture does without the transaction.
class QuantityOf : public testing::TestWithParam<QuantityCase> {};

TEST_P(QuantityOf, isTheNumberTheCellBeginsWith)
{
    EXPECT_EQ(lineQuantity(QString::fromUtf8(GetParam().text)), *Decimal::parse(QString::fromLatin1(GetParam().value)));
}

// Comma and point both serve as decimal sign, and reading stops at the first character that no
// longer fits: "2.5.1" gives 2.5 and "2," gives 2. A text that starts with no digit, a minus sign
// included, gives 0.
INSTANTIATE_TEST_SUITE_P(Tariff, QuantityOf,
                         testing::Values(QuantityCase{"3", "3"}, QuantityCase{"1,5", "1.5"}, QuantityCase{"1.5", "1.5"},
                                         QuantityCase{"12,25 CC", "12.25"}, QuantityCase{"2,", "2"},
                                         QuantityCase{"", "0"}, QuantityCase{"UNO", "0"}, QuantityCase{"-2", "0"},
                                         QuantityCase{"2.5.1", "2.5"}),
                         ReadableName());

// --- The billed-charge guard ----------------------------------------------------------------

class Guard : public TariffDb {
protected:
    // A voucher of the origin with a tariffing of one line, liquidated as asked.
    int voucher(const QString& origin, const QString& code, std::optional<int> coverageLiquidation,
                std::optional<int> professionalLiquidation = {})
    {
        using namespace fixture;
        const int key = sourceVoucher(origin, code);
        const int header = tariffing(patient, QDate(2026, 3, 1), origin, key);
        // The first line stays unliquidated, so the guard has to find a liquidation on any line of
        // the tariffing, not just on the first.
        tariffLine({.tariffing = header, .charge = charge});
        tariffLine({.tariffing = header,
                    .charge = charge,
                    .coverageLiquidation = coverageLiquidation,
                    .professionalLiquidation = professionalLiquidation});
        // The key of the voucher is returned, not that of its tariffing, because an origin looked
        // up by key needs it as its number.
        return key;
    }
    void SetUp() override
    {
        TariffDb::SetUp();
        // The qualifiers are needed because the members patient and charge hide the fixture
        // functions of the same names.
        patient = fixture::patient({.number = QStringLiteral("TARG1")});
        charge = fixture::charge({.code = "TAR-G"});
    }
    int patient = 0, charge = 0;
};

class GuardOf : public Guard, public testing::WithParamInterface<const char*> {};

TEST_P(GuardOf, findsTheVoucherOfItsOriginByNumber)
{
    const QString origin = QString::fromLatin1(GetParam());
    // Vouchers of the origin TUR are looked up by their key written as a number, the others by the
    // eight-digit number they were stored with.
    const bool byKey = origin == u"TUR";
    // A liquidated and an open voucher stand side by side under one origin, so a guard that looked
    // at the origin alone would fail the second check.
    const int liquidated = voucher(origin, "00000071", 9);
    const int open = voucher(origin, "00000072", std::nullopt);
    const QString number = byKey ? QString::number(liquidated) : QStringLiteral("00000071");
    EXPECT_TRUE(Liqu_ctr("Anular", origin, number));
    EXPECT_FALSE(Liqu_ctr("Anular", origin, byKey ? QString::number(open) : QStringLiteral("00000072")));
    // The same number under another origin is another voucher.
    EXPECT_FALSE(Liqu_ctr("Anular", byKey ? "ATE" : "TUR", number));
}

INSTANTIATE_TEST_SUITE_P(Tariff, GuardOf,
                         testing::Values("ADI", "ATE", "CIR", "EST", "INA", "INT", "PRT", "REC", "TUR"),
                         ReadableName());

TEST_F(Guard, guardsOnlyReopeningCancellingAndDeleting)
{
    voucher("ATE", "00000081", 5);
    // The coverage's liquidation is empty here, so this voucher is caught only if the
    // professional's liquidation is checked as well.
    voucher("ATE", "00000082", std::nullopt, 6);
    for (const char* command : {"Abrir", "Anular", "Eliminar"}) {
        EXPECT_TRUE(Liqu_ctr(command, "ATE", "00000081")) << command;
        EXPECT_TRUE(Liqu_ctr(command, "ATE", "00000082")) << command << ": liquidated for a professional only";
    }
    // The counter is read after the guarded calls. What follows up to the comparison, other
    // commands and an unknown origin, has to be answered without a statement, even though voucher
    // 00000081 is liquidated.
    const qint64 before = Cant_sql;
    for (const char* command : {"Nuevo", "Ver", "Aceptar", ""})
        EXPECT_FALSE(Liqu_ctr(command, "ATE", "00000081")) << command;
    EXPECT_FALSE(Liqu_ctr("Anular", "XYZ", "00000081"));
    EXPECT_EQ(Cant_sql, before);
    // This stands after the comparison because both command and origin are guarded ones here, so
    // that the number has to be looked up before it is known to be absent.
    EXPECT_FALSE(Liqu_ctr("Anular", "ATE", "00000099"));
}

// --- Consumption limits ---------------------------------------------------------------------

const QDate Day(2026, 3, 15);

// Coverage TLIM limits consumption (contract TL1; plan A with contract TL2); TNOL does not.
class Limits : public TariffDb {
protected:
    void SetUp() override
    {
        TariffDb::SetUp();
        using namespace fixture;
        // Both coverages share the contract TL1, so the difference that matters between them is
        // whether they limit consumption.
        limited = coverage({.code = "TLIM", .contract = "TL1", .limits = true});
        unlimited = coverage({.code = "TNOL", .contract = "TL1"});
        plan(limited, "A", "TL2");
        contract("TL1");
        contract("TL2");
        patient = fixture::patient({.number = QStringLiteral("TLP1")});
        other = fixture::patient({.number = QStringLiteral("TLP2")});
    }
    // With neither maximum given no coverage row is stored at all, which is a charge without
    // limits. With one given, the other is stored empty.
    int newCharge(const QString& code, std::optional<int> monthly, std::optional<int> yearly)
    {
        const int key = fixture::charge({.code = code, .name = QStringLiteral("RX ") + code});
        if (monthly || yearly)
            fixture::coveragePrice({.charge = key, .coverage = limited, .monthly = monthly, .yearly = yearly});
        return key;
    }
    // A stored tariffing of the patient with one line of the charge.
    int consumed(int charge, const QDate& date, int quantity, int who = 0, int coverage = 0,
                 const QString& origin = QStringLiteral("ATE"))
    {
        const int header = fixture::tariffing(who ? who : patient, date, origin, fixture::looseVoucher());
        fixture::tariffLine(
            {.tariffing = header, .charge = charge, .quantity = quantity, .coverage = coverage ? coverage : limited});
        return header;
    }
    // The quantity is text, as in a grid, and the name follows the "RX " plus code pattern that
    // the expected messages are built with.
    ChargeLine line(const QString& code, const QString& quantity, const QString& plan = QString(),
                    int coverage = 0) const
    {
        return {code, QStringLiteral("RX ") + code, quantity, coverage ? coverage : limited, plan};
    }
    // The patient is passed by number, not by key. The last argument is the tariffing whose stored
    // lines are to be left out of the consumption; 0 leaves none out.
    QStringList check(const QList<ChargeLine>& lines, const QDate& date = Day, int own = 0) const
    {
        return Limi_ctr("Nuevo", "TLP1", lines, date, own);
    }
    // The text is compared whole, line ends and spaces included. arg() replaces both places of %1
    // at once, and the consumption is the stored quantity plus that of the checked line.
    static QString monthly(const QString& code, int maximum, int consumption)
    {
        return QStringLiteral("Excede Límite de Cargos en %1 - RX %1\r\nMáximo Mensual Admitido=%2\r\n"
                              "Consumo Mensual Actual =%3\r\n !!")
            .arg(code)
            .arg(maximum)
            .arg(consumption);
    }
    static QString yearly(const QString& code, int maximum, int consumption)
    {
        return QStringLiteral("Excede Límite de Cargos en %1 - RX %1\r\nMáximo Anual Admitido=%2\r\n"
                              "Consumo Anual Actual =%3\r\n !!")
            .arg(code)
            .arg(maximum)
            .arg(consumption);
    }

    int limited = 0, unlimited = 0, patient = 0, other = 0;
};

TEST_F(Limits, monthlyAndYearlyMessagesAtTheirBounds)
{
    const int c = newCharge("TL-M", 2, 10);
    // One in March and eight in January make 9 for the year. One more reaches both maxima exactly,
    // which is still allowed.
    consumed(c, QDate(2026, 3, 2), 1);
    consumed(c, QDate(2026, 1, 20), 8, 0, 0, "INT");      // every origin counts
    EXPECT_EQ(check({line("TL-M", "1")}), QStringList()); // 2 is not above 2, 10 not above 10
    // With 2 more, the month stands at 3 above 2 and the year at 11 above 10, yet one message is
    // expected: the monthly one goes first and replaces the yearly one.
    EXPECT_EQ(check({line("TL-M", "2")}), QStringList{monthly("TL-M", 2, 3)});

    const int y = newCharge("TL-Y", 5, 10);
    // The month stays within its 5, so the yearly message can appear: 9 + 2 = 11. Counting either
    // neighbouring year's 5 would also refuse the single unit that is accepted last.
    consumed(y, QDate(2026, 2, 10), 9);
    // The first day of the next year and the last of the one before are not this year's.
    consumed(y, QDate(2027, 1, 1), 5);
    consumed(y, QDate(2025, 12, 31), 5);
    EXPECT_EQ(check({line("TL-Y", "2")}), QStringList{yearly("TL-Y", 10, 11)});
    EXPECT_EQ(check({line("TL-Y", "1")}), QStringList());
}

TEST_F(Limits, onlyNewAndReopenedVouchersAreChecked)
{
    newCharge("TL-C", 1, 1);
    // A quantity of 5 against maxima of 1 exceeds both limits, so an empty answer can only come
    // from the command.
    const QList<ChargeLine> over = {line("TL-C", "5")};
    EXPECT_EQ(Limi_ctr("Abrir", "TLP1", over, Day).size(), 1);
    const qint64 before = Cant_sql;
    for (const char* command : {"Anular", "Eliminar", "Ver", ""})
        EXPECT_TRUE(Limi_ctr(command, "TLP1", over, Day).isEmpty()) << command;
    EXPECT_EQ(Cant_sql, before);
}

TEST_F(Limits, aCoverageThatDoesNotLimitNeverRefuses)
{
    const int c = newCharge("TL-N", 1, 1);
    // The maxima are stored for this coverage too, and 3 + 5 is far above them. Only the
    // coverage's own setting keeps the check silent.
    fixture::coveragePrice({.charge = c, .coverage = unlimited, .monthly = 1, .yearly = 1});
    consumed(c, Day, 3, 0, unlimited);
    EXPECT_TRUE(check({line("TL-N", "5", QString(), unlimited)}).isEmpty());
}

// Each of the four sources can raise the line's maxima above the others'.
struct SourceCase {
    const char* source;
};
void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.source; }

class LimitsFrom : public Limits, public testing::WithParamInterface<SourceCase> {};

TEST_P(LimitsFrom, theLargestMaximumOfAnySourceCounts)
{
    using namespace fixture;
    const int c = fixture::charge({.code = "TL-S", .name = "RX TL-S"});
    const QString source = QString::fromLatin1(GetParam().source);
    // The source under test gets 4 a month and 20 a year and the other three get 2 and 10, so a
    // source that was skipped would bring the lower maxima into force.
    auto maxima = [&](const char* name) { return source == QLatin1String(name) ? std::pair{4, 20} : std::pair{2, 10}; };
    coveragePrice(
        {.charge = c, .coverage = limited, .monthly = maxima("coverage").first, .yearly = maxima("coverage").second});
    planPrice({.charge = c,
               .coverage = limited,
               .plan = "A",
               .monthly = maxima("plan").first,
               .yearly = maxima("plan").second});
    contractLine({.contract = "TL1",
                  .charge = c,
                  .monthly = maxima("coverage contract").first,
                  .yearly = maxima("coverage contract").second});
    contractLine({.contract = "TL2",
                  .charge = c,
                  .monthly = maxima("plan contract").first,
                  .yearly = maxima("plan contract").second});
    // An empty maximum is ignored.
    contractLine({.contract = "TL2", .charge = c});

    EXPECT_EQ(check({line("TL-S", "5", "A")}), QStringList{monthly("TL-S", 4, 5)});
    EXPECT_EQ(check({line("TL-S", "4", "A")}), QStringList());
    // The 17 fall in January, so March still has room for 4 while the year reaches 21 against 20.
    // This tests the yearly maximum of the same source.
    consumed(c, QDate(2026, 1, 5), 17);
    EXPECT_EQ(check({line("TL-S", "4", "A")}), QStringList{yearly("TL-S", 20, 21)});
}

INSTANTIATE_TEST_SUITE_P(Tariff, LimitsFrom,
                         testing::Values(SourceCase{"coverage"}, SourceCase{"plan"}, SourceCase{"coverage contract"},
                                         SourceCase{"plan contract"}),
                         ReadableName());

TEST_F(Limits, coverageAndPlanMaximaMergePerKind)
{
    const int c = newCharge("TL-P", 2, 10);
    // The larger value is taken for month and year separately: 2/10 from the coverage and 3/8 from
    // the plan make 3/10. Taking the plan's pair as a whole would refuse the first check, where
    // the year reaches 7 + 3 = 10.
    fixture::planPrice({.charge = c, .coverage = limited, .plan = "A", .monthly = 3, .yearly = 8});
    consumed(c, QDate(2026, 2, 1), 7);
    EXPECT_EQ(check({line("TL-P", "3", "A")}), QStringList());
    EXPECT_EQ(check({line("TL-P", "4", "A")}), QStringList{monthly("TL-P", 3, 4)});
    // Without the plan only the coverage's maxima hold.
    EXPECT_EQ(check({line("TL-P", "3")}), QStringList{monthly("TL-P", 2, 3)});
}

TEST_F(Limits, everyLineIsHeldToItsOwnMaximaAndGetsItsOwnMessage)
{
    newCharge("TL-1", 1, 5);
    newCharge("TL-2", std::nullopt, std::nullopt);
    newCharge("TL-3", 2, 5);
    // The third line has no name and is passed over: it gets no message, and its 9 is not added to
    // the TL-3 line after it, which reports 3. Messages come in the order of the lines.
    const QList<ChargeLine> lines = {
        line("TL-1", "2"), line("TL-2", "9"), {"TL-3", "", "9", limited, ""}, line("TL-3", "3")};
    EXPECT_EQ(check(lines), (QStringList{monthly("TL-1", 1, 2), monthly("TL-3", 2, 3)}));
}

TEST_F(Limits, theVouchersOwnStoredLinesCountOnce)
{
    const int c = newCharge("TL-O", 2, 10);
    const int own = consumed(c, Day, 1);
    // The voucher has two stored lines of 1, so leaving out its own consumption has to cover the
    // whole tariffing.
    fixture::tariffLine({.tariffing = own, .charge = c, .quantity = 1, .coverage = limited});
    const QList<ChargeLine> reopened = {line("TL-O", "2")};
    // With its own tariffing excluded, the reopened line counts 2 against 2 and passes. Without
    // the key the stored 2 are added to it and give 4.
    EXPECT_EQ(Limi_ctr("Abrir", "TLP1", reopened, Day, own), QStringList());
    EXPECT_EQ(Limi_ctr("Abrir", "TLP1", reopened, Day), QStringList{monthly("TL-O", 2, 4)});
}

TEST_F(Limits, theVouchersDateChoosesMonthAndYear)
{
    const int c = newCharge("TL-D", 2, 3);
    consumed(c, QDate(2026, 3, 31), 2);
    // The whole calendar month counts, not just the days up to the voucher: the 2 of March 31
    // weigh on a voucher of March 1, and 2 + 1 = 3.
    EXPECT_EQ(check({line("TL-D", "1")}, QDate(2026, 3, 1)), QStringList{monthly("TL-D", 2, 3)});
    EXPECT_EQ(check({line("TL-D", "1")}, QDate(2026, 4, 1)), QStringList());
    EXPECT_EQ(check({line("TL-D", "2")}, QDate(2026, 4, 1)), QStringList{yearly("TL-D", 3, 4)});
    EXPECT_EQ(check({line("TL-D", "2")}, QDate(2027, 1, 1)), QStringList());
    // The year works the same way: the later consumption in March counts for February, but 2 + 1 =
    // 3 only reaches the yearly maximum.
    EXPECT_EQ(check({line("TL-D", "1")}, QDate(2026, 2, 28)), QStringList());

    // Without a date the check takes the workstation's.
    setClock([] { return QDateTime(QDate(2026, 3, 20), QTime(9, 0)); });
    EXPECT_EQ(Limi_ctr("Nuevo", "TLP1", {line("TL-D", "1")}), QStringList{monthly("TL-D", 2, 3)});
    setClock([] { return QDateTime(QDate(2026, 5, 20), QTime(9, 0)); });
    EXPECT_EQ(Limi_ctr("Nuevo", "TLP1", {line("TL-D", "1")}), QStringList());
    // The clock is not part of the rolled-back data, so it is reset by hand. The checks above use
    // EXPECT, so a failing one does not keep the test from getting here.
    setClock({});
}

TEST_F(Limits, onlyThePatientsLiveConsumptionOfTheChargeUnderTheCoverageCounts)
{
    const int c = newCharge("TL-K", 2, 10);
    const int elsewhere = newCharge("TL-L", std::nullopt, std::nullopt);
    // Each row here misses one condition: another patient, another coverage, another charge, and
    // last a cancelled tariffing. The new line uses up the monthly maximum of 2, so counting any
    // of these rows would bring a message.
    consumed(c, Day, 5, other);
    consumed(c, Day, 5, 0, unlimited);
    consumed(elsewhere, Day, 5);
    const int cancelled = consumed(c, Day, 5);
    // The cancellation is set on the tariffing's header by its key, while its line stays as it
    // was; the check has to look at the header.
    Grab_sql(QStringLiteral("update [ARANCELA_PRIN] set anul = now() where aran_rgt = %1").arg(cancelled));
    EXPECT_EQ(check({line("TL-K", "2")}), QStringList());
}

TEST_F(Limits, aMaximumOfZeroIsNoLimitOfItsKind)
{
    // The 0 switches off the monthly limit alone, and the yearly 5 still holds: 4 + 2 = 6 is
    // refused.
    const int c = newCharge("TL-Z", 0, 5);
    EXPECT_EQ(check({line("TL-Z", "3")}), QStringList());
    consumed(c, Day, 4);
    EXPECT_EQ(check({line("TL-Z", "2")}), QStringList{yearly("TL-Z", 5, 6)});
    // An empty yearly maximum acts likewise: 40 in January do not matter, while the monthly 2
    // still applies.
    const int m = newCharge("TL-W", 2, std::nullopt);
    consumed(m, QDate(2026, 1, 2), 40);
    EXPECT_EQ(check({line("TL-W", "2")}), QStringList());
    EXPECT_EQ(check({line("TL-W", "3")}), QStringList{monthly("TL-W", 2, 3)});
}

// The grid's check shows each message as a critical box and answers whether any was shown.
TEST_F(Limits, theGridCheckShowsEveryMessage)
{
    newCharge("TL-G", 1, 5);
    QTableWidget grid(0, 6);
    // Each row is measured by itself against the maximum of 1. The three are not added up, so the
    // row of exactly 1 passes between two that are refused.
    for (const char* quantity : {"2", "1", "1,5"}) {
        const int row = grid.rowCount();
        grid.insertRow(row);
        const QStringList cells = {"TL-G", "RX TL-G", quantity, QString::number(limited), ""};
        for (int column = 0; column < cells.size(); ++column)
            grid.setItem(row, column + 1, new QTableWidgetItem(cells.at(column)));
    }
    scriptedUi().expect(monthly("TL-G", 1, 2));
    // The message is written out because monthly() takes whole numbers only. The decimal quantity
    // is shown with a comma.
    scriptedUi().expect(QStringLiteral(
        "Excede Límite de Cargos en TL-G - RX TL-G\r\nMáximo Mensual Admitido=1\r\nConsumo Mensual Actual =1,5\r\n !!"));
    EXPECT_TRUE(Limi_ctr("Nuevo", "TLP1", &grid, Day));
    // This has to be an ASSERT, as the two accesses by index below need both boxes to exist.
    ASSERT_EQ(scriptedUi().shown().size(), 2);
    EXPECT_EQ(scriptedUi().shown().at(0).style, MB::Critical);
    EXPECT_EQ(scriptedUi().shown().at(1).style, MB::Critical);

    grid.removeRow(0);
    // After the first removal the rows have moved up, so row 1 is now the one with "1,5". The row
    // of 1 remains, which is within the limit and must show no further box.
    grid.removeRow(1);
    EXPECT_FALSE(Limi_ctr("Nuevo", "TLP1", &grid, Day));
    EXPECT_EQ(scriptedUi().shown().size(), 2);
}

} // namespace
