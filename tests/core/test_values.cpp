/*
 * Checks how text typed into date, time, percentage and number boxes is completed, read or
 * refused, and how values are shown through masks, compared, tested for emptiness and turned into
 * SQL filters. The tests walk tables of input and expected outcome and print the input with a
 * failure, so a new case is usually one more row. The box checks share a fixture that resets the
 * global parameters and fixes today's date; they write to a small in-memory box and announce their
 * messages to a scripted UI. The filter cases run as real queries on SQLite and on the PostgreSQL
 * server, against one table of expected row counts.
 */
#include "support/dbtest.h"

#include "core/decimal.h"
#include "core/params.h"
#include "core/values.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::DbTest;
using velmor::test::scriptedUi;

namespace {

// Gives UTF-8 text that compares by content with the literals in the tables and prints readably
// when a check fails.
std::string s(const QString& t) { return t.toStdString(); }

// The colour an accepted box gets while the parameters are at their defaults; setting Cfcn_par
// replaces it.
constexpr int normal = 16777152;

// A text box as the checks see it.
class Box final : public InputField {
public:
    explicit Box(const QString& t = QString()) : text_(t) {}
    QString text() const override { return text_; }
    void setText(const QString& t) override { text_ = t; }
    void setBackColor(int bgr) override { colour = bgr; }
    QString text_;
    // No check has painted the box yet. The value differs from `normal`, so an accepted box passes
    // only if the check really set its colour.
    int colour = -1;
};

// Today is fixed at 15 March 2007.
class Checks : public testing::Test {
protected:
    // Default parameters matter here: the colour of an accepted box is taken from them, and a test
    // may have changed it.
    void SetUp() override
    {
        par() = Parametros();
        // The provider is shared by the whole process, so the current one is kept before the next
        // line overwrites it.
        saved_ = todayProvider();
        todayProvider() = [] { return QDate(2007, 3, 15); };
    }
    // Without this, tests that run later in the same process would go on living in March 2007.
    void TearDown() override { todayProvider() = saved_; }

    // One row for a box check. `shown` counts for refused input too, because short input is
    // completed first and judged afterwards: "3102" is refused, yet the box then reads
    // "31/02/2007".
    struct Case {
        const char* typed;
        const char* flag;
        const char* shown; // the box's text afterwards
        bool valid;
    };
    // Runs the check on each case; a refusal must show `message` with the exclamation icon.
    template <typename Check>
    void run(const std::vector<Case>& cases, const char* message, Check check)
    {
        for (const auto& c : cases) {
            Box box(QString::fromUtf8(c.typed));
            // Forgets the messages of the case before, so that what is looked at below belongs to
            // this case alone.
            scriptedUi().reset();
            // The message has to be announced before the check is called, since the check shows it
            // during the call.
            if (!c.valid)
                scriptedUi().expect(QString::fromUtf8(message));
            // The check both answers and changes the box, so the text and the colour can be
            // compared only after this line.
            EXPECT_EQ(check(box, QString::fromUtf8(c.flag)), c.valid) << "'" << c.typed << "'";
            EXPECT_EQ(s(box.text()), c.shown) << "'" << c.typed << "'";
            EXPECT_EQ(box.colour, c.valid ? normal : ErrorBackColor) << "'" << c.typed << "'";
            EXPECT_TRUE(scriptedUi().allShown()) << "'" << c.typed << "'";
            // A message that never came has already failed the line above; the test for empty only
            // keeps last() from being called on an empty list.
            if (!c.valid && !scriptedUi().shown().isEmpty()) {
                EXPECT_EQ(scriptedUi().shown().last().style, MB::Exclamation);
            }
        }
    }

private:
    std::function<QDate()> saved_;
};

// Missing parts come from today, 15/03/2007: "5" takes month and year, "0512" only the year.
// Two-figure years turn at 30, so "050330" is 1930 and "050329" is 2029. Completion goes by length
// and not by content, which is why "ab" becomes "ab/03/2007" before it is refused.
TEST_F(Checks, DateBoxCompletesShortDatesFromToday)
{
    // The flag decides only about an empty box here: "N" lets it pass, while no flag or "S"
    // refuses it. Blanks count as empty and are cleared from the box.
    run(
        {
            {"5", "", "05/03/2007", true},
            {"05", "S", "05/03/2007", true},
            {"0512", "", "05/12/2007", true},
            {"051206", "", "05/12/2006", true},
            {"050330", "", "05/03/1930", true},
            {"050329", "", "05/03/2029", true},
            {"25/12/2006", "", "25/12/2006", true},
            {"5/3/07  ", "", "05/03/2007", true},
            {"25-12-2006", "", "25/12/2006", true},
            {"25/12/2006 14:30", "", "25/12/2006", true},
            // A year before 1900 is stored as no date: refused, as typed.
            {"01/01/1850", "", "01/01/1850", false},
            {"31/12/1899", "", "31/12/1899", false},
            {"31121899", "", "31/12/1899", false},
            {"01/01/1900", "", "01/01/1900", true},
            {"", "N", "", true},
            {"   ", "N", "", true},
            {"31/02/2007", "", "31/02/2007", false},
            {"3102", "", "31/02/2007", false}, // completed, then refused
            {"ab", "", "ab/03/2007", false},
            {"123", "", "123", false},            // lengths 3 and 5 are not completed
            {"25122006", "", "25/12/2006", true}, // eight figures, as the date box takes them
            {"31022007", "", "31/02/2007", false},
            {"", "", "", false},
            {"", "S", "", false},
        },
        "Fecha Incorrecta !!", [](Box& b, const QString& f) { return Vali_fch(b, f); });
}

// One or two figures are the hour; with three or four, the last two are the minutes, so "930" is
// 09:30. Seconds are dropped. "960" becomes "09:60" and is refused in that form, while the five
// figures of "14300" fit no pattern and stay as typed.
TEST_F(Checks, TimeBoxCompletesShortTimes)
{
    run(
        {
            {"9", "", "09:00", true},
            {"12", "", "12:00", true},
            {"930", "", "09:30", true},
            {"1430", "", "14:30", true},
            {"9:5", "", "09:05", true},
            {"14:30:15", "", "14:30", true},
            {"0000", "", "00:00", true},
            {"", "N", "", true},
            {"2500", "", "25:00", false},
            {"960", "", "09:60", false},
            {"ab", "", "ab:00", false},
            {"14300", "", "14300", false},
            {"", "", "", false},
        },
        "Hora Incorrecta !!", [](Box& b, const QString& f) { return Vali_hor(b, f); });
    // The silent reading gives what the check writes back, and nothing where it refuses.
    const struct {
        const char* typed;
        // Null where the reading must give nothing.
        const char* time;
    } silent[] = {{"9", "09:00"}, {"930", "09:30"}, {"14:30:15 ", "14:30"}, {"2500", nullptr}, {"", nullptr}};
    for (const auto& c : silent) {
        // typedTime takes plain text, with neither box nor flag, so an empty text gives no time
        // here although the box check can accept it with "N".
        const std::optional<QString> t = typedTime(QString::fromUtf8(c.typed));
        EXPECT_EQ(t.has_value(), c.time != nullptr) << c.typed;
        // A wrong presence is reported by the line above; this keeps an empty optional from being
        // dereferenced.
        if (t && c.time) {
            EXPECT_EQ(*t, QString::fromUtf8(c.time)) << c.typed;
        }
    }
}

// The returned text and the box are looked at separately: "100" returns "100,00" while the box
// still holds "100". A refused entry comes back exactly as typed, so a caller that writes the
// result into the box loses nothing of what the user entered.
TEST_F(Checks, PercentageUpToAHundred)
{
    const struct {
        const char* typed;
        const char* result;
        // Accepted rows leave this out and take false.
        bool kept = false; // refused and kept as typed
    } cases[] = {
        {"100", "100,00"},
        {"100,00", "100,00"},
        {"12,345", "12,345", true}, // the two decimals shown would round it
        {"-5", "-5,00"},            // a negative percentage is accepted
        {"0", "0,00"},
        {"", "0,00"},
        {"100,01", "100,01", true},     // above 100 it stays as typed too, never emptied
        {"100.0001", "100.0001", true}, // four decimals where two are shown
        {"1.000,5", "1.000,5", true},   // read as 1000.5, not as 1
        {"12.345", "12.345", true},     // twelve thousand and more, never 12,35
        // no number written whole: kept as typed and refused
        {"abc", "abc", true},
        {"1e5", "1e5", true},
        {"1,234.56", "1,234.56", true},
        {"12abc", "12abc", true},
    };
    for (const auto& c : cases) {
        Box box(QString::fromUtf8(c.typed));
        const bool refused = !c.result || c.kept;
        if (refused)
            scriptedUi().expect("Porcentaje Incorrecto !!");
        EXPECT_EQ(s(Vali_por(box)), c.result ? c.result : "") << c.typed;
        // Unlike the date and time checks, this one must not write to the box.
        EXPECT_EQ(s(box.text()), c.typed); // the caller writes the result
        EXPECT_EQ(box.colour, refused ? ErrorBackColor : normal) << c.typed;
        EXPECT_TRUE(scriptedUi().allShown()) << c.typed;
    }
}

TEST_F(Checks, NormalColourComesFromTheParameters)
{
    // The parameter is text and the colour a number: "255" has to arrive in the box as 255, in
    // place of `normal`. The next SetUp puts the default back.
    par().Cfcn_par = QStringLiteral("255");
    Box box(QStringLiteral("5"));
    EXPECT_TRUE(Vali_fch(box, QString()));
    EXPECT_EQ(box.colour, 255);
    // Colr_fnd paints the colour it is handed, whatever the parameters say.
    Colr_fnd(box, 65280);
    EXPECT_EQ(box.colour, 65280);
}

// One reading of a typed number for every box: points that group the whole part in threes are a
// grouping, never a fraction; else one comma or point separates the decimals. A box refuses more
// decimals than its column holds, never rounding.
TEST(Values, TypedNumbersReadOneWay)
{
    // Whether a point groups depends on the figures around it. "12.345" is a full grouping and
    // reads 12345, whereas "1234.567" has four figures before the point, so the point separates
    // three decimals, too many for a box of two.
    const struct {
        const char* typed;
        // The most decimals the box accepts; -1 sets no limit, so "0,005" reads with -1 and is
        // refused with 2. With 0 a fraction such as "7,5" gets the message for an invalid number,
        // not the one about decimals.
        int decimals;
        const char* read;    // null: refused
        // An empty text reads as nothing and still has no message, so an empty refusal alone does
        // not prove that there is a number.
        const char* refusal; // the message for "Importe", "" when it reads
    } cases[] = {
        {"12.345", -1, "12345", ""}, // a grouping in a box with decimals too
        {"12.345", 2, "12345", ""},
        {"12.345", 0, "12345", ""},
        {"1.440", 2, "1440", ""},
        {"12.345.678", 2, "12345678", ""},
        {"1.234,5", 2, "1234.5", ""},
        {"-1.234,56", 2, "-1234.56", ""},
        {" +7 ", 0, "7", ""},
        {"12,5", -1, "12.5", ""},
        {"12.5", 2, "12.5", ""}, // no grouping: the point separates the decimals
        {"1,50", 1, "1.5", ""},  // a trailing zero holds nothing
        {"5,0", 0, "5", ""},
        {"", 2, nullptr, ""},
        {"0,005", 2, nullptr, "Importe no Puede Tener Más de 2 Decimales !!"},
        {"0.005", 2, nullptr, "Importe no Puede Tener Más de 2 Decimales !!"}, // a zero groups nothing
        {"12,345", 2, nullptr, "Importe no Puede Tener Más de 2 Decimales !!"},
        {"1234.567", 2, nullptr, "Importe no Puede Tener Más de 2 Decimales !!"},
        {"1.234.567,891", 2, nullptr, "Importe no Puede Tener Más de 2 Decimales !!"},
        {"0,005", -1, "0.005", ""},
        {"7,5", 0, nullptr, "Importe no es un Número Válido !!"},
        {"1.23.456", 2, nullptr, "Importe no es un Número Válido !!"},
        {"1.234.56", 2, nullptr, "Importe no es un Número Válido !!"},
        {"1.234.5", 2, nullptr, "Importe no es un Número Válido !!"},
        {".5", 2, nullptr, "Importe no es un Número Válido !!"},
        {"1,234.56", 2, nullptr, "Importe no es un Número Válido !!"},
        {"12,345,6", 2, nullptr, "Importe no es un Número Válido !!"},
        {"1e5", 2, nullptr, "Importe no es un Número Válido !!"},
        {"abc", 2, nullptr, "Importe no es un Número Válido !!"},
        {"1 234", 2, nullptr, "Importe no es un Número Válido !!"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const std::optional<Decimal> n = typedNumber(typed, c.decimals);
        // normalized() drops trailing zeros, so "1,50" compares as 1.5. The "-" stands for a
        // refusal on both sides.
        EXPECT_EQ(n ? s(n->normalized().toString()) : "-", c.read ? c.read : "-") << c.typed << " " << c.decimals;
        // The reading and its message are separate calls; given the same text and the same limit
        // they must agree.
        EXPECT_EQ(s(typedRefusal(typed, QStringLiteral("Importe"), c.decimals)), c.refusal)
            << c.typed << " " << c.decimals;
    }
}

// Three readings of one value. Valr_dbl keeps the decimals, while Valr_mon and Valr_imp round to
// four, halves away from zero: "-0,00005" gives -0.0001. In text without a comma Valr_imp takes
// points as grouping, so "12.5" is 125 there and 12.5 in the other two. Text that starts with
// figures gives those figures, and "abc" gives zero.
TEST(Values, AmountsFromText)
{
    const struct {
        // The type matters as well as the content: the number 12.5 stays 12.5 in Valr_imp, where
        // the text "12.5" becomes 125.
        QVariant in;
        const char* dbl;
        const char* mon;
        const char* imp;
    } cases[] = {
        {QStringLiteral("1.234,56"), "1234.56", "1234.56", "1234.56"}, // never 1.234
        {QStringLiteral("1.234.567,89"), "1234567.89", "1234567.89", "1234567.89"},
        {QStringLiteral("-1.234,5"), "-1234.5", "-1234.5", "-1234.5"},
        {QStringLiteral("1.234"), "1.234", "1.234", "1234"},
        {QStringLiteral("12,5"), "12.5", "12.5", "12.5"},
        {QStringLiteral("12.5"), "12.5", "12.5", "125"},
        {QStringLiteral("0,123456"), "0.123456", "0.1235", "0.1235"},
        {QStringLiteral("-0,00005"), "-0.00005", "-0.0001", "-0.0001"},
        {QStringLiteral(" 1 000 "), "1000", "1000", "1000"},
        {QStringLiteral("12AB"), "12", "12", "12"},
        {QStringLiteral("abc"), "0", "0", "0"},
        {QVariant(), "0", "0", "0"},
        {12.5, "12.5", "12.5", "12.5"},
        {0.1, "0.1", "0.1", "0.1"},
        {7, "7", "7", "7"},
        {QVariant::fromValue(*Decimal::parse(u"1234.56789")), "1234.56789", "1234.5679", "1234.5679"},
    };
    for (const auto& c : cases) {
        const std::string in = s(c.in.toString());
        EXPECT_EQ(s(Valr_dbl(c.in).normalized().toString()), c.dbl) << in;
        EXPECT_EQ(s(Valr_mon(c.in).normalized().toString()), c.mon) << in;
        // The scale is four even for a whole number such as 7; the comparison above cannot show
        // this, as it drops trailing zeros.
        EXPECT_EQ(Valr_mon(c.in).scale(), 4) << in;
        EXPECT_EQ(s(Valr_imp(c.in).normalized().toString()), c.imp) << in;
    }
}

// A value that is zero, Null or not a number shows as nothing, even under "0000". One that only
// rounds to zero still follows the mask: "-0,001" under "0.00" gives "0,00", without a sign, and
// 0.4 under a mask of # alone gives nothing.
TEST(Values, NumbersThroughDisplayMasks)
{
    const struct {
        QVariant in;
        // Masks are written with a comma for groups and a point for decimals, and the output has
        // them the other way round. A 0 forces a figure and a # does not. Other characters are
        // kept in place while figures fill from the right: 1234 under "00-00" is "12-34". An empty
        // mask leaves the text as it is.
        const char* mask;
        const char* out;
    } cases[] = {
        {0, "##0.00", ""},
        {QStringLiteral("0,00"), "#,##0.00", ""},
        {QVariant(), "##0.00", ""},
        {QStringLiteral("abc"), "0000", ""},
        {QStringLiteral("1234,5"), "##0.00", "1234,50"},
        {QStringLiteral("0,5"), "##0.00", "0,50"},
        {QStringLiteral("1234567,891"), "#,##0.00", "1.234.567,89"},
        {QStringLiteral("1234567,891"), "###,###,##0.00", "1.234.567,89"},
        // The money mask, written straight from the digits: the same text as any other mask.
        {QStringLiteral("0,5"), "###,###,##0.00", "0,50"},
        {QStringLiteral("999,995"), "###,###,##0.00", "1.000,00"},
        {QStringLiteral("-1234567,005"), "###,###,##0.00", "-1.234.567,01"},
        {QStringLiteral("-0,004"), "###,###,##0.00", "0,00"},
        {QStringLiteral("123456789012345678,5"), "###,###,##0.00", "123.456.789.012.345.678,50"},
        {QStringLiteral("12345678901234567,1"), "###,###,##0.00", "12.345.678.901.234.567,10"},
        {QStringLiteral("999,995"), "#,##0.00", "1.000,00"},
        {-1234, "#,##0.00", "-1.234,00"},
        {-1234.567, "##0.00", "-1234,57"},
        {QStringLiteral("-0,001"), "0.00", "0,00"}, // rounds to zero: no sign
        {12, "############", "12"},
        {0.4, "############", ""}, // rounds to no significant digit
        {123, "00000000", "00000123"},
        {123456789, "0000", "123456789"}, // more digits than places
        {2.5, "##0", "3"},
        {-2.5, "##0", "-3"},
        {1.5, "####0.000000", "1,500000"},
        {1.5, "0.##", "1,5"},
        {1.25, "0.0#", "1,25"},
        {QStringLiteral("123456789012,345"), "##########0.0000000000", "123456789012,3450000000"},
        {1234.5, "$ #,##0.00", "$ 1.234,50"},
        {42, "##-##", "-42"},
        {1234, "00-00", "12-34"},
        {QStringLiteral("1234,5"), "", "1234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(s(Form_num(c.in, QString::fromUtf8(c.mask))), c.out) << s(c.in.toString()) << " / " << c.mask;

    // Form_num also writes to the variable it is given: the text goes in and a Decimal is left
    // behind. Only the returned text is rounded, to "1235".
    QVariant value = QStringLiteral("1.234,56");
    EXPECT_EQ(s(Form_num(value, QStringLiteral("##0"))), "1235");
    // The test stops here on another type, since value<Decimal>() would then convert or give a
    // default and the next line would mislead.
    ASSERT_EQ(value.metaType(), QMetaType::fromType<Decimal>()); // the caller's value is its number
    EXPECT_EQ(s(value.value<Decimal>().toString()), "1234.56");  // the mask did not drop the cents
}

// Two values are compared as numbers or as dates when both read as such, otherwise as text; as
// text "12" would come before "9". The result is the operand itself in its own type, so "1,5"
// against 1.25 returns the text and not 1.5.
TEST(Values, GreaterAndSmallerOfTwoValues)
{
    const struct {
        QVariant a, b;
        QVariant greater, smaller;
    } cases[] = {
        {3, 5, 5, 3},
        {QStringLiteral("12"), QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("9")}, // as numbers
        {QStringLiteral("1,5"), 1.25, QStringLiteral("1,5"), 1.25},
        {QStringLiteral("05/03/2007"), QStringLiteral("01/04/2006"), QStringLiteral("05/03/2007"),
         QStringLiteral("01/04/2006")}, // as dates, not as text
        {QDate(2007, 3, 5), QStringLiteral("01/04/2007"), QStringLiteral("01/04/2007"), QDate(2007, 3, 5)},
        {QStringLiteral("abc"), QStringLiteral("abd"), QStringLiteral("abd"), QStringLiteral("abc")},
        {QVariant(), 5, 5, 5},                   // Null first gives the second
        {5, QVariant(), QVariant(), QVariant()}, // and so does Null second
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mayo_var(c.a, c.b), c.greater) << s(c.a.toString()) << " / " << s(c.b.toString());
        EXPECT_EQ(Meno_var(c.a, c.b), c.smaller) << s(c.a.toString()) << " / " << s(c.b.toString());
    }
    // Equal values give the second.
    EXPECT_EQ(Mayo_var(QStringLiteral("1,0"), 1).typeId(), QMetaType::Int);
    // The two operands are equal in value and differ in type, so an Int shows that the second one
    // came back.
    EXPECT_EQ(Meno_var(QStringLiteral("1,0"), 1).typeId(), QMetaType::Int);
    EXPECT_EQ(Mayo_ent(-2, 7), 7);
    EXPECT_EQ(Meno_ent(-2, 7), -2);
}

TEST(Values, EmptyValues)
{
    QVariant null;
    // The call replaces the Null in the caller's variable by a single blank, which the next line
    // looks at.
    EXPECT_TRUE(Vaci_val(null));
    EXPECT_EQ(s(null.toString()), " ");
    // Only text can be empty here: a zero, whether an int or a Decimal, is a value.
    const struct {
        QVariant in;
        bool empty;
    } cases[] = {
        {QString(), true}, {QStringLiteral("   "), true}, {QStringLiteral(" a "), false},
        {0, false},        {QDate(2007, 3, 5), false},    {QVariant::fromValue(Decimal()), false},
    };
    for (const auto& c : cases) {
        // Works on a copy, because Vaci_val may write to its argument and the original is needed
        // for the comparison.
        QVariant v = c.in;
        EXPECT_EQ(Vaci_val(v), c.empty) << s(c.in.toString());
        EXPECT_EQ(v, c.in); // only Null is replaced
    }
}

// A selection is a clause followed by a label between ## marks: "('A','B')##Varios##" holds the
// clause ('A','B') and the label Varios. Text_sel gives the label, Vali_sel tells whether anything
// is chosen, and Filt_sel gives the SQL that follows a column name.
TEST(Values, MultiSelections)
{
    const struct {
        const char* value;
        // Only the selection of everything, "not ('')", uses the column. With it the filter
        // compares the column with itself, which holds for Null as well; a plain "not in ('')"
        // would drop the rows with Null.
        const char* column;
        const char* filter;
        const char* set; // the caller's value afterwards
        const char* label;
        // False only for the clause "('')", which selects nothing; "not ('')" means everything and
        // counts as chosen.
        bool chosen;
    } cases[] = {
        {"('A','B')##Varios##", "", " in ('A','B')", "('A','B')", "Varios", true},
        {"not ('A')##Todos menos A##", "", " not in ('A')", "not ('A')", "Todos menos A", true},
        {"not ('')##nomb_pac##", "", " not in ('')", "not ('')", "nomb_pac", true},
        {"('')##Ninguno##", "", " in ('')", "('')", "Ninguno", false},
        {"not ('')##Todos##", "nomb", " is not distinct from nomb", "not ('')", "Todos", true},
        {"('A','B')##Varios##", "nomb", " in ('A','B')", "('A','B')", "Varios", true},
        {"not ('A')##x##", "nomb", " not in ('A')", "not ('A')", "x", true},
        // A code may hold the value's own marks: the order column is read from the end and the
        // negation only at the clause's start.
        {"('','G##H')##carp_cpt##", "", " in ('','G##H')", "('','G##H')", "carp_cpt", true},
        {"not ('','G##H')##carp_cpt##", "nomb", " not in ('','G##H')", "not ('','G##H')", "carp_cpt", true},
        {"('','a not (b')##carp_cpt##", "", " in ('','a not (b')", "('','a not (b')", "carp_cpt", true},
        {"not ('','not (##')####", "", " not in ('','not (##')", "not ('','not (##')", "", true},
    };
    for (const auto& c : cases) {
        QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(s(Text_sel(value)), c.label) << c.value;
        EXPECT_EQ(Vali_sel(value), c.chosen) << c.value;
        // Filt_sel has to come last: it cuts the value down to its clause, and the label that
        // Text_sel reads is gone afterwards.
        EXPECT_EQ(s(Filt_sel(value, QString::fromUtf8(c.column))), c.filter) << c.value;
        EXPECT_EQ(s(value), c.set) << c.value;
    }
    // The label lies between the last two marks. With no mark, or just one as in "una##", there is
    // no label.
    EXPECT_EQ(s(Text_sel("a##b##c##")), "c");
    EXPECT_EQ(s(Text_sel("sin marcas")), "");
    EXPECT_EQ(s(Text_sel("una##")), "");
}

// Rows with the column 'A', 'B', '', Null and two that hold the marks of a value: how many each
// selection lets through.
struct FilterCase {
    const char* selection;
    // Rows expected out of the six in `filterRows`. "not ('A')" gives 4: 'A' is excluded, and Null
    // drops out too because SQL's "not in" is not true for it.
    int rows;
};
const FilterCase filterCases[] = {
    {"not ('')##Todos##", 6}, {"('A','B')##Varios##", 2},  {"not ('A')##Menos A##", 4}, {"('B')##B##", 1},
    {"('','G##H')##G##", 2},  {"not ('','G##H')##x##", 3}, {"('','not (x')##x##", 2},
};
const char* const filterTable = "create table muestra_sel (nomb varchar(10))";
const char* const filterRows = "insert into muestra_sel values ('A'), ('B'), (''), (null), ('G##H'), ('not (x')";

// Builds the count for one selection. With `precededByFalse` the condition starts with "1 = 0
// and", so a filter that is a single condition lets nothing through. A filter with a bare "or"
// would still return rows, since "and" binds tighter.
QByteArray filterQuery(const FilterCase& c, bool precededByFalse)
{
    // The column is written here and Filt_sel's text, which starts with a blank, follows it:
    // "('B')##B##" ends as "nomb in ('B')".
    return (QStringLiteral("select count(*) from muestra_sel where ")
            + (precededByFalse ? QStringLiteral("1 = 0 and ") : QString()) + QStringLiteral("nomb")
            + Filt_sel(QString::fromUtf8(c.selection), QStringLiteral("nomb")))
        .toUtf8();
}

TEST(Values, FiltersAreOneConditionOnSqlite)
{
    QString error;
    auto db = db::SqliteConnection::open(QStringLiteral(":memory:"), true, false, &error);
    ASSERT_TRUE(db) << s(error);
    // The && stops at the first statement that fails, so `error` holds the message of that one.
    ASSERT_TRUE(db->exec(filterTable, &error) && db->exec(filterRows, &error)) << s(error);
    for (const auto& c : filterCases) {
        for (bool falseBefore : {false, true}) {
            auto st = db->prepare(filterQuery(c, falseBefore), &error);
            // A filter SQLite cannot parse fails here, with its selection and the message, before
            // the statement is stepped.
            ASSERT_FALSE(st.isNull()) << c.selection << ": " << s(error);
            // count(*) gives one row even when nothing matches, so the first step must find it.
            ASSERT_TRUE(st.step());
            EXPECT_EQ(st.value(0).toInt(), falseBefore ? 0 : c.rows) << filterQuery(c, falseBefore).constData();
        }
    }
}

class ServerValues : public DbTest {};

// Runs the same table, rows and expected counts as the SQLite test, so a filter that only one of
// the two engines accepts, or that they count differently, fails in one of them.
TEST_F(ServerValues, FiltersAreOneConditionOnTheServer)
{
    auto* pg = Cnx_prin->pg();
    ASSERT_TRUE(pg->exec(filterTable).ok());
    ASSERT_TRUE(pg->exec(filterRows).ok());
    for (const auto& c : filterCases) {
        for (bool falseBefore : {false, true}) {
            auto r = pg->exec(filterQuery(c, falseBefore));
            ASSERT_TRUE(r.ok()) << filterQuery(c, falseBefore).constData() << ": " << s(r.errorMessage());
            // The server's count arrives as text and is turned into a number before it is
            // compared.
            EXPECT_EQ(QByteArray(r.rawAt(0, 0)).toInt(), falseBefore ? 0 : c.rows)
                << filterQuery(c, falseBefore).constData();
        }
    }
}

} // namespace
