// The totals of a commercial document computed from plain figures: the rounding of each running
// sum, taxes with their categories, related taxes and minimums, bonuses and the document's
// discount, values in other currencies, the cash proposal and the due-date amounts.
#include "documents/docform/logic/documenttotals.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// The parse result is dereferenced without a check, so the text has to be a number that parses,
// written with a point as its decimal mark.
Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// The default category "G" matches the "G," that tax() lists by default, so a plain line falls in
// the base of a plain tax without either naming a category.
TotalsLine line(const char* q, const char* p, const char* bonus = "0", const char* category = "G")
{
    return {.quantity = dec(q), .price = dec(p), .bonus = dec(bonus), .taxCategory = QString::fromLatin1(category)};
}

// In categories and related each code is followed by a comma, the last one included. The fixed
// flag, the base and the amount are not set here; a test that needs them fills them in afterwards.
TotalsTax tax(const char* code, const char* rate, const char* categories = "G,", const char* related = "",
              const char* minimum = "0")
{
    return {.code = QString::fromLatin1(code),
            .rate = dec(rate),
            .categories = QString::fromLatin1(categories),
            .related = QString::fromLatin1(related),
            .minimum = dec(minimum)};
}

TotalsValue value(const char* movement, const char* currency, const char* amount)
{
    return {
        .movement = QString::fromLatin1(movement), .currency = QString::fromLatin1(currency), .amount = dec(amount)};
}

// A base input that recomputes ("Nuevo"), in the local currency, for a type whose movement is "I":
// values marked "I" then add to the subtotal and those marked "E" subtract from it.
TotalsInput document()
{
    TotalsInput in;
    in.action = QStringLiteral("Nuevo");
    in.currency = QStringLiteral("P");
    in.localCurrency = QStringLiteral("P");
    in.valueMovement = QStringLiteral("I");
    return in;
}

// The figures the form would hold after writing the totals back, to compute them again.
TotalsInput writtenBack(TotalsInput in, const DocumentTotals& out)
{
    // Taxes are paired by position, so the output must list them in the order and number of the
    // input. Lines and discount stay as typed; only the computed figures go back in.
    for (qsizetype i = 0; i < in.taxes.size(); ++i) {
        in.taxes[i].base = out.taxes[i].base;
        in.taxes[i].amount = out.taxes[i].amount;
    }
    return in;
}

TEST(DocumentTotals, BonusAndTaxGiveTheExactTotal)
{
    TotalsInput in = document();
    // 2 × 100 = 200, less 10 % = 180; 21 % of 180 is 37.80 and the total 217.80. The points are
    // that total rounded to a whole number, 218.
    in.lines = {line("2", "100.00", "10")};
    in.taxes = {tax("IVA", "21")};
    const DocumentTotals out = Tota_cal(in);
    ASSERT_TRUE(out.ok() && out.recomputed);
    EXPECT_EQ(out.subtotal, dec("200"));
    EXPECT_EQ(out.discount, dec("20"));
    EXPECT_EQ(out.net, dec("180"));
    ASSERT_EQ(out.taxes.size(), 1);
    EXPECT_EQ(out.taxes[0].base, dec("180"));
    EXPECT_EQ(out.taxes[0].amount, dec("37.80"));
    EXPECT_EQ(out.total, dec("217.80"));
    EXPECT_EQ(out.totalShown, QStringLiteral("217,80"));
    EXPECT_EQ(out.points, 218);
}

// A tax whose related list names an earlier tax and itself: only the earlier one joins its base,
// so writing the figures back and computing again changes nothing.
TEST(DocumentTotals, ComputingTwiceChangesNothing)
{
    TotalsInput in = document();
    // The second product, 33.333, enters the sums as 33.33, so the repeated computations also run
    // over a rounded figure.
    in.lines = {line("2", "100", "10"), line("1", "33.333", "0", "")};
    in.taxes = {tax("IVA", "21"), tax("PERC", "3", "G,", "IVA,PERC,")};
    in.discountPercent = dec("5");
    const DocumentTotals first = Tota_cal(in);
    ASSERT_TRUE(first.ok());
    // PERC's base is IVA's base plus IVA's amount. If its own amount joined too, each write-back
    // would raise the base and the total would grow at every pass.
    EXPECT_EQ(first.taxes[1].base - first.taxes[0].amount, first.taxes[0].base);
    const DocumentTotals second = Tota_cal(writtenBack(in, first));
    // The third pass starts from the second's figures, so a drift that builds up from one pass to
    // the next would show here as well.
    const DocumentTotals third = Tota_cal(writtenBack(in, second));
    for (const DocumentTotals* again : {&second, &third}) {
        EXPECT_EQ(again->total, first.total);
        EXPECT_EQ(again->discount, first.discount);
        for (qsizetype i = 0; i < first.taxes.size(); ++i) {
            EXPECT_EQ(again->taxes[i].base, first.taxes[i].base);
            EXPECT_EQ(again->taxes[i].amount, first.taxes[i].amount);
        }
    }
}

// Figures are kept as text and turned into decimals in the loop. taxAmounts needs one entry for
// each tax, in the same order; quantityFixed comes last with a default so that a row may leave it
// out.
struct Case {
    const char* what;
    QList<TotalsLine> lines;
    QList<TotalsTax> taxes;
    const char* discountPercent;
    const char* subtotal;
    const char* discount;
    QList<const char*> taxAmounts;
    const char* total;
    bool quantityFixed = false;
};

TEST(DocumentTotals, TableOfDocuments)
{
    // The first two rows tell apart where rounding happens. Three lines of 0.005 give 3 × 0.01 =
    // 0.03, while rounding only their sum, 0.015, would give 0.02. The 15 % tax on 0.30 is 0.045,
    // so 0.05, while taxing each 0.10 line apart would give 3 × 0.02 = 0.06.
    const Case cases[] = {
        {"each line's product is rounded into the subtotal",
         {line("1", "0.005"), line("1", "0.005"), line("1", "0.005")},
         {},
         "0",
         "0.03",
         "0",
         {},
         "0.03"},
        {"the tax is rounded once, on its whole base",
         {line("1", "0.10"), line("1", "0.10"), line("1", "0.10")},
         {tax("IVA", "15")},
         "0",
         "0.30",
         "0",
         {"0.05"},
         "0.35"},
        {"two rates, each on its own categories",
         {line("1", "100", "0", "G"), line("2", "100", "0", "R")},
         {tax("IV21", "21"), tax("IV10", "10.5", "R,")},
         "0",
         "300",
         "0",
         {"21", "21"},
         "342"},
        {"an exempt line is in the subtotal and in no base",
         {line("1", "100"), line("1", "50", "0", "E")},
         {tax("IVA", "21")},
         "0",
         "150",
         "0",
         {"21"},
         "171"},
        {"a category is matched whole, never as a piece of another",
         {line("1", "100", "0", "1")},
         {tax("IVA", "21", "10,11,")},
         "0",
         "100",
         "0",
         {"0"},
         "100"},
        {"a line without category reaches every tax with a list, none without",
         {line("1", "100", "0", "")},
         {tax("IVA", "21"), tax("NADA", "50", "")},
         "0",
         "100",
         "0",
         {"21", "0"},
         "121"},
        {"the document's discount comes off the subtotal and every base",
         {line("1", "100")},
         {tax("IVA", "21")},
         "10",
         "100",
         "10",
         {"18.90"},
         "108.90"},
        {"the discount is taken on the subtotal net of bonuses",
         {line("2", "100", "10")},
         {tax("IVA", "21")},
         "5",
         "200",
         "29",
         {"35.91"},
         "206.91"},
        {"a negative bonus and a negative discount are surcharges",
         {line("2", "100", "-10")},
         {tax("IVA", "21")},
         "-10",
         "200",
         "-42",
         {"50.82"},
         "292.82"},
        {"a base equal to the minimum is taxed",
         {line("1", "100")},
         {tax("RET", "2", "G,", "", "100")},
         "0",
         "100",
         "0",
         {"2"},
         "102"},
        {"a base a cent below the minimum is not",
         {line("1", "99.99")},
         {tax("RET", "2", "G,", "", "100")},
         "0",
         "99.99",
         "0",
         {"0"},
         "99.99"},
        {"no quantity while it cannot be typed: the price still reaches the base",
         {line("0", "100", "10")},
         {tax("IVA", "21")},
         "0",
         "0",
         "0",
         {"18.90"},
         "18.90",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TotalsInput in = document();
        in.lines = c.lines;
        in.taxes = c.taxes;
        // Bonus and discount add up in out.discount. With 200, a 10 % bonus and a 5 % discount: 20
        // + 5 % of 180 = 29, the base is 171 and the tax 35.91. With both at -10: -20 - 22 = -42,
        // the base is 242 and the tax 50.82.
        in.discountPercent = dec(c.discountPercent);
        // With the quantity fixed at 0, the price less its bonus, 100 - 10 = 90, still forms the
        // tax base, giving 18.90, while the subtotal stays at 0.
        in.quantityFixed = c.quantityFixed;
        const DocumentTotals out = Tota_cal(in);
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out.subtotal, dec(c.subtotal)) << out.subtotal.toString().toStdString();
        EXPECT_EQ(out.discount, dec(c.discount)) << out.discount.toString().toStdString();
        // Stops the test on a different count, because the loop below indexes both lists together.
        ASSERT_EQ(out.taxes.size(), c.taxAmounts.size());
        for (qsizetype i = 0; i < c.taxAmounts.size(); ++i)
            EXPECT_EQ(out.taxes[i].amount, dec(c.taxAmounts[i])) << out.taxes[i].amount.toString().toStdString();
        EXPECT_EQ(out.total, dec(c.total)) << out.total.toString().toStdString();
        // Checks the total against the output's own rounded parts, whatever the table says:
        // subtotal less discount plus the sum of the tax amounts must match to the cent.
        EXPECT_EQ(
            out.total, out.subtotal - out.discount + [&] {
                Decimal sum;
                for (const TaxTotal& t : out.taxes)
                    sum += t.amount;
                return sum;
            }());
    }
}

TEST(DocumentTotals, FixedTaxKeepsItsFiguresAndCounts)
{
    TotalsInput in = document();
    in.lines = {line("1", "100")};
    TotalsTax fixed = tax("IVA", "21");
    fixed.fixed = true;
    // 7.77 is not 21 % of 50, nor is 50 the line's 100, so any recomputation of this tax would
    // change a figure the test compares.
    fixed.base = dec("50");
    fixed.amount = dec("7.77");
    // No line has category X. The base and amount set below are leftovers of an earlier
    // computation, and they must be cleared rather than added to the total.
    TotalsTax untouched = tax("NADA", "10", "X,");
    untouched.base = dec("999");
    untouched.amount = dec("99.90");
    in.taxes = {fixed, untouched};
    const DocumentTotals out = Tota_cal(in);
    EXPECT_EQ(out.taxes[0].base, dec("50"));
    EXPECT_EQ(out.taxes[0].amount, dec("7.77"));
    // Reached by no line: its base starts again from nothing.
    EXPECT_TRUE(out.taxes[1].base.isZero());
    EXPECT_TRUE(out.taxes[1].amount.isZero());
    EXPECT_EQ(out.total, dec("107.77"));
}

// Values count with the type's movement, those of another currency at its rate, into the
// document's currency through its parity; a rate that is missing refuses the computation.
TEST(DocumentTotals, ValuesInEveryCurrency)
{
    // Local document: 100 - 30 + 10 × 1000 + 1.5 = 10071.50. Foreign document with parity 1000:
    // 5000 / 1000 + 2 - 100 × 1050 / 1000 = 5 + 2 - 105 = -98.
    const struct {
        const char* what;
        const char* currency;
        const char* parity;
        QList<TotalsValue> values;
        const char* subtotal;
        const char* refusal;
    } cases[] = {
        {"local document",
         "P",
         "1",
         {value("I", "P", "100"), value("E", "P", "30"), value("I", "D", "10"), value("I", "", "1.5")},
         "10071.50",
         ""},
        {"foreign document",
         "D",
         "1000",
         {value("I", "P", "5000"), value("I", "D", "2"), value("E", "E", "100")},
         "-98",
         ""},
        {"a currency without rate",
         "P",
         "1",
         {value("I", "X", "1")},
         "0",
         "La Moneda X no Tiene Paridad a la Fecha del Comprobante !!"},
        {"a foreign document without parity",
         "D",
         "0",
         {value("I", "P", "1")},
         "0",
         "Indique la Paridad del Comprobante !!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TotalsInput in = document();
        in.currency = QString::fromLatin1(c.currency);
        in.parity = dec(c.parity);
        // Units of local currency for one of each foreign one. The local "P" needs no entry, while
        // "X" has none and brings the refusal.
        in.rates = {{QStringLiteral("D"), dec("1000")}, {QStringLiteral("E"), dec("1050")}};
        in.values = c.values;
        // The line's 7 is already in the document's currency: it joins the converted values in the
        // subtotal as it is, so -98 becomes -91 in the foreign document.
        in.lines = {line("1", "7")};
        const DocumentTotals out = Tota_cal(in);
        EXPECT_EQ(out.refusal, QString::fromLatin1(c.refusal));
        // The subtotal column counts only where the computation went through; a refusal must leave
        // recomputed false.
        if (out.ok())
            EXPECT_EQ(out.subtotal, dec(c.subtotal) + dec("7")) << out.subtotal.toString().toStdString();
        else
            EXPECT_FALSE(out.recomputed);
    }
}

TEST(DocumentTotals, ValueDetailAloneAndThePoints)
{
    // Halves round away from zero in the points: 1234.50 gives 1235 and -2.50 gives -3.
    const struct {
        QList<TotalsValue> values;
        const char* total;
        const char* points;
    } cases[] = {
        {{value("I", "P", "0.40")}, "0.40", ""},
        {{value("I", "P", "1000"), value("I", "P", "234.50")}, "1234.50", "1235"},
        {{value("E", "P", "2.50")}, "-2.50", "-3"},
    };
    for (const auto& c : cases) {
        TotalsInput in = document();
        in.mode = TotalsMode::ValueDetail;
        // If it were read, this line would add 5000 to each expected total.
        in.lines = {line("5", "1000")}; // not read
        in.values = c.values;
        const DocumentTotals out = Tota_cal(in);
        EXPECT_EQ(out.total, dec(c.total));
        EXPECT_EQ(out.pointsText, QString::fromLatin1(c.points));
    }
}

TEST(DocumentTotals, OnlyEditingActionsRecompute)
{
    for (const char* action : {"Ver", "Anular", "Eliminar", "Autorizar"}) {
        TotalsInput in = document();
        in.action = QString::fromLatin1(action);
        in.lines = {line("1", "5")};
        // For these actions the total already on the form is only formatted, with a point for
        // thousands and a comma for decimals; the line's 5 must not replace it.
        in.shownTotal = dec("1234.5");
        const DocumentTotals out = Tota_cal(in);
        EXPECT_FALSE(out.recomputed) << action;
        EXPECT_EQ(out.totalShown, QStringLiteral("1.234,50"));
    }
    for (const char* action : {"", "Nuevo", "Abrir", "Iniciar"}) {
        TotalsInput in = document();
        in.action = QString::fromLatin1(action);
        in.lines = {line("1", "5")};
        EXPECT_EQ(Tota_cal(in).total, dec("5")) << action;
    }
}

TEST(DocumentTotals, CashProposalAndDueAmountsOnCurrentAccount)
{
    TotalsInput in = document();
    in.lines = {line("1", "100")};
    in.taxes = {tax("IVA", "21")};
    in.currentAccount = 1;
    in.defaultValueType = QStringLiteral("EF");
    // The entry without a percentage ends the list: the 50 after it gives no amount. Of 121, 33.33
    // % is 40.3293, so 40.33, and 33.34 % is 40.3414, so 40.34; the three add up to 121 exactly.
    in.duePercentages = {dec("33.33"), dec("33.33"), dec("33.34"), std::nullopt, dec("50")};
    DocumentTotals out = Tota_cal(in);
    // The proposal is optional, so the test stops here before reading through an empty one.
    ASSERT_TRUE(out.proposedValue);
    EXPECT_EQ(out.proposedValue->amount, dec("121"));
    EXPECT_EQ(out.proposedValue->type, QStringLiteral("EF"));
    EXPECT_EQ(out.proposedValue->movement, QStringLiteral("I"));
    EXPECT_EQ(out.proposedValue->currency, QStringLiteral("P"));
    EXPECT_EQ(out.dueAmounts, (QList<Decimal>{dec("40.33"), dec("40.33"), dec("40.34")}));

    // From here one condition is broken at a time and then restored: a value detail already
    // filled, no default value type, and no current account.
    in.valueDetailEmpty = false;
    EXPECT_FALSE(Tota_cal(in).proposedValue);
    in.valueDetailEmpty = true;
    in.defaultValueType.clear();
    EXPECT_FALSE(Tota_cal(in).proposedValue);

    in.defaultValueType = QStringLiteral("EF");
    // Without a current account the due amounts go as well, although the percentages are still
    // set.
    in.currentAccount = 0;
    out = Tota_cal(in);
    EXPECT_FALSE(out.proposedValue);
    EXPECT_TRUE(out.dueAmounts.isEmpty());
}

} // namespace
} // namespace velmor::test
