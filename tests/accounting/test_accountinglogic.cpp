// The accounting folder's statements without a window: the chart and its listing, the centres an
// account offers, the model entries' lines and check, the index values and the calendar, the
// entry types' scripts.
#include "accounting/logic/amounts.h"
#include "accounting/logic/chart.h"
#include "accounting/logic/entrytypes.h"
#include "accounting/logic/indices.h"
#include "accounting/logic/models.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace accounting;

// Dereferences the parse unchecked, so the text must be one Decimal::parse accepts. Amounts here
// are written with a point (99.99), unlike the comma of the amounts a user types.
Decimal d(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

// A typed line amount reads whole, a negative one only where the grid takes it; before the save the
// first amount that does not read or does not fit its column, rounded to cents, is told by its line.
TEST(LineAmounts, ReadWholeAndFitTheirColumn)
{
    const QString wrong = QStringLiteral("Importe Incorrecto !!");
    const QString third = QStringLiteral("Importe no Puede Tener Más de 2 Decimales !!");
    const struct {
        const char* typed;
        // True refuses a negative amount: "-5" reads as -5 with false and is told as wrong with
        // true. The sign is judged before the decimals, so "-0,005" gets the general message and
        // "0,005" the one about decimals.
        bool positive;
        // The point is read by what follows it: "12.345" is twelve thousand three hundred and
        // forty-five, as three digits make a group, while "12.5" is twelve and a half. Blank text
        // reads as zero and is not refused.
        const char* read; // null: refused with the message
        QString told;
    } typed[] = {
        {"", true, "0", {}},
        {"  ", false, "0", {}},
        {"12,5", true, "12.5", {}},
        {"1.234,56", true, "1234.56", {}},
        {"12.345", true, "12345", {}},
        {"-5", false, "-5", {}},
        {"-5", true, nullptr, wrong},
        {"1,234.56", false, nullptr, wrong},
        {"1e5", false, nullptr, wrong},
        {"abc", true, nullptr, wrong},
        {"12.5", true, "12.5", {}},
        {"0,005", true, nullptr, third},
        {"-0,005", true, nullptr, wrong},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        // The 2 is the number of decimals admitted, which is why "0,005" is refused instead of
        // being rounded to a cent.
        const std::optional<Decimal> n = Impo_lee(QLatin1String(c.typed), c.positive, 2);
        // Both sides are compared as text, with "-" standing for a refusal; normalized() lets
        // 12.50 and 12.5 compare equal.
        EXPECT_EQ(n ? n->normalized().toString() : QStringLiteral("-"),
                  c.read ? QLatin1String(c.read) : QStringLiteral("-"));
        // The reason must agree with the reading: empty where Impo_lee gives an amount, the
        // message where it gives none.
        EXPECT_EQ(Impo_why(QLatin1String(c.typed), c.positive, 2), c.told);
    }

    // decimal (12,2): ten digits before the point.
    const auto check = [](const char* debit, const char* credit) {
        // A null pointer becomes an empty optional, the form in which an amount that did not read
        // reaches the range check.
        const auto read = [](const char* t) { return t ? Decimal::parse(QString::fromLatin1(t)) : std::nullopt; };
        // The first line is sound in each call, so the line under test is the second and a refusal
        // has to name "Renglón 2". The column's limits are found by table and column name.
        return Impo_rng({{d("1"), d("0")}, {read(debit), read(credit)}}, QStringLiteral("ASIEMODE_CUEN"),
                        QStringLiteral("debe_amc"));
    };
    EXPECT_EQ(check("9999999999.99", "0"), QString());
    // The range is judged after rounding to cents: .994 goes down to .99 and still fits, while
    // .995 below goes up to 10000000000.00, which has eleven digits before the point.
    EXPECT_EQ(check("9999999999.994", "0"), QString());
    EXPECT_EQ(check("0", "9999999999.995"), QStringLiteral("El Importe del Renglón 2 Está Fuera de Rango !!"));
    // The limit holds for the magnitude too, so an amount far below zero is out of range like one
    // far above it.
    EXPECT_EQ(check("-10000000000", "0"), QStringLiteral("El Importe del Renglón 2 Está Fuera de Rango !!"));
    // An amount that did not read gets the general message, without a line number, and not the one
    // about the range.
    EXPECT_EQ(check(nullptr, "0"), QStringLiteral("Importe Incorrecto !!"));
    EXPECT_EQ(Impo_rng({}, QStringLiteral("ASIEMODE_CUEN"), QStringLiteral("debe_amc")), QString());
}

// Starts each test from emptied accounting tables, so that counts, totals and listings come from
// the rows the test itself inserts. The helpers are static, which lets the lambdas in the tests
// call them without capturing the fixture.
class AccountingLogic : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        // Rows that point at others go first: model lines before models and accounts, an account's
        // centres and detail before the account, index values before their index. A new table
        // belongs ahead of the ones it refers to.
        for (const char* t : {"ASIEMODE_CUEN", "ASIEMODE_PRIN", "CUENTAS_CCNT", "CUENTAS_DETA", "CUENTAS_PRIN",
                              "CENTCONT_PRIN", "INDICONT_VALO", "INDICONT_PRIN", "CALENDAR_PRIN", "TIPOASIE_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    // ASSERT_TRUE needs a void function and leaves only this one: after a failed statement the
    // test is marked failed but its next lines still run.
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }
    // An account at a level under a parent code (none when empty); its key.
    static int account(const QString& code, const QString& name, int level, const QString& parent = {},
                       bool cancelled = false)
    {
        // The texts go in through one arg call, which replaces its markers in a single pass, so a
        // percent sign inside a name is not taken for a marker.
        const int key =
            q(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta, anul) values "
                             "(%1, %2, 'F', %3) returning cuen_rgt")
                  .arg(Lite_txt(code), Lite_txt(name), cancelled ? QStringLiteral("now()") : QStringLiteral("Null")))
                .toInt();
        // The detail row is updated, not inserted: it must already be there once the account is.
        // The parent is found by its code, so a parent has to be created before its children.
        run(QStringLiteral("update [CUENTAS_DETA] set nive_ctd = '%1', cuen_rgt_madr = %2, obse_ctd = 'OBS' where "
                           "cuen_rgt = %3")
                .arg(level)
                .arg(parent.isEmpty() ? QStringLiteral("Null") : Cuen_sub(parent))
                .arg(key));
        return key;
    }
};

TEST_F(AccountingLogic, TheChartListingGoesDownToItsLevelInTheOrderChosen)
{
    account(QStringLiteral("1000000000"), QStringLiteral("ACTIVO"), 1);
    account(QStringLiteral("1100000000"), QStringLiteral("CAJA"), 2, QStringLiteral("1000000000"));
    // A cancelled account is still part of the chart.
    account(QStringLiteral("1200000000"), QStringLiteral("BANCOS"), 2, QStringLiteral("1000000000"), true);
    account(QStringLiteral("1110000000"), QStringLiteral("CAJA CHICA"), 3, QStringLiteral("1100000000"));
    // Joins the fields of a line with bars, so an empty one still shows: a top account has no
    // parent and gives two bars in a row, as in "|1|F||OBS".
    const auto shown = [](const QList<ChartLine>& lines) {
        QStringList out;
        for (const ChartLine& l : lines)
            out << QStringList{l.shown, l.level, l.type, l.parent, l.remarks}.join(QLatin1Char('|'));
        return out;
    };
    // The selection travels as one text with ## between its parts: first the accounts wanted, then
    // the column that orders them. This one takes the whole chart by code.
    const QString all = QStringLiteral("not ('')##cuen_cta##");
    // The name is indented three blanks a level: three at level 1, six at level 2. CAJA CHICA, at
    // level 3, is left out.
    EXPECT_EQ(shown(Lcta_lin(2, all)), QStringList({QStringLiteral("   1000000000 - ACTIVO|1|F||OBS"),
                                                    QStringLiteral("      1100000000 - CAJA|2|F|1000000000|OBS"),
                                                    QStringLiteral("      1200000000 - BANCOS|2|F|1000000000|OBS")}));
    // The count must follow the same level and selection as the lines: three accounts down to
    // level 2, four once level 3 is let in.
    EXPECT_EQ(Lcta_cnt(2, all), 3);
    EXPECT_EQ(Lcta_cnt(3, all), 4);
    // Chosen accounts, by name.
    const QString chosen = QStringLiteral("('1100000000','1110000000','1200000000')##nomb_cta##");
    QStringList byName;
    // Level 9 is deeper than any account here, so the list of codes alone limits the result and
    // ACTIVO stays out.
    for (const ChartLine& l : Lcta_lin(9, chosen))
        byName << l.shown.trimmed();
    // BANCOS comes first though its code is the highest of the three, which shows that the order
    // is by name.
    EXPECT_EQ(byName, QStringList({QStringLiteral("1200000000 - BANCOS"), QStringLiteral("1100000000 - CAJA"),
                                   QStringLiteral("1110000000 - CAJA CHICA")}));
    EXPECT_EQ(Lcta_cnt(9, chosen), 3);
    // The picker's statement offers the same accounts down to the level.
    EXPECT_EQ(q(QStringLiteral("select string_agg(col1, ',' order by col1) as rspt from (%1) x").arg(Lcta_pin(1))),
              QStringLiteral("1000000000"));
}

TEST_F(AccountingLogic, AnAccountsParentNameChildrenCentresAndDetail)
{
    const int top = account(QStringLiteral("1000000000"), QStringLiteral("ACTIVO"), 1);
    const int cash = account(QStringLiteral("1100000000"), QStringLiteral("CAJA"), 2, QStringLiteral("1000000000"));
    EXPECT_EQ(Cuen_nmb(QStringLiteral("1000000000")), QStringLiteral("ACTIVO"));
    EXPECT_EQ(Cuen_nmb(QStringLiteral("  ")), QString());
    // A code missing from the chart gives an empty name just as blanks do, so a caller cannot tell
    // the two apart by the result.
    EXPECT_EQ(Cuen_nmb(QStringLiteral("9900000000")), QString());
    // Counts the accounts that hang from the code: CAJA hangs from ACTIVO, and nothing hangs from
    // CAJA.
    EXPECT_EQ(Cuen_dep(QStringLiteral("1000000000")), 1);
    EXPECT_EQ(Cuen_dep(QStringLiteral("1100000000")), 0);
    // Cuen_mdr gives an expression to place in a select over CUENTAS_DETA; it turns the parent's
    // stored key into the parent's code.
    EXPECT_EQ(q(QStringLiteral("select %1 from [CUENTAS_DETA] where cuen_rgt = %2").arg(Cuen_mdr()).arg(cash)),
              QStringLiteral("1000000000"));

    // The centres offered: the ones not cancelled, by name, ticked where the account keeps them.
    const QString north = q(
        QStringLiteral("insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn) values ('0001', 'NORTE') returning ccnt_rgt"));
    run(QStringLiteral("insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn) values ('0002', 'ESTE')"));
    run(QStringLiteral("insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn, anul) values ('0003', 'ANULADO', now())"));
    run(QStringLiteral("insert into [CUENTAS_CCNT] (cuen_rgt, ccnt_rgt) values (%1, %2)").arg(cash).arg(north));
    // The alias list names the columns of Ccnt_can by position, so changing their order there
    // breaks this read. string_agg has no order of its own here, so the names show the order the
    // statement gives.
    const auto offered = [](int key) {
        return q(QStringLiteral("select string_agg(nomb_ccn || ':' || e::text, ',') as rspt from (%1) x(k, nomb_ccn, "
                                "e)")
                     .arg(Ccnt_can(key)));
    };
    EXPECT_EQ(offered(cash), QStringLiteral("ESTE:false,NORTE:true"));
    // Key 0 has no centres linked to it, so the same centres are offered with none ticked.
    EXPECT_EQ(offered(0), QStringLiteral("ESTE:false,NORTE:false"));

    // The detail written: level, parent and the name indented two blanks a level.
    ASSERT_TRUE(Cuen_grb(cash, true, 3, QStringLiteral("1000000000"), QStringLiteral("caja central")));
    // The flag is stored as 1, the parent as its key and not its code, and the name upper-cased
    // behind six blanks, two for each of three levels. The chart listing indents by three instead.
    EXPECT_EQ(q(QStringLiteral("select c.ccnt_cta_obli || '|' || d.nive_ctd || '|' || d.cuen_rgt_madr || '|' || "
                               "d.exhi_ctd from [CUENTAS_PRIN] c join [CUENTAS_DETA] d on d.cuen_rgt = c.cuen_rgt "
                               "where c.cuen_rgt = %1")
                    .arg(cash)),
              QStringLiteral("1|3|%1|      CAJA CENTRAL").arg(top));
    // Without a parent it is a top account.
    ASSERT_TRUE(Cuen_grb(cash, false, 1, QString(), QStringLiteral("caja")));
    // An empty parent code is stored as null. Without the coalesce the null would turn the whole
    // concatenated text into null and hide the flag as well.
    EXPECT_EQ(
        q(QStringLiteral("select c.ccnt_cta_obli || '|' || coalesce(d.cuen_rgt_madr::text, '-') from "
                         "[CUENTAS_PRIN] c join [CUENTAS_DETA] d on d.cuen_rgt = c.cuen_rgt where c.cuen_rgt = %1")
              .arg(cash)),
        QStringLiteral("0|-"));
}

TEST_F(AccountingLogic, AModelChecksItsTotalsAndKeepsItsLinesInTheirRows)
{
    const QString mask = QStringLiteral("###,###,##0.00");
    const struct {
        const char* name;
        // True makes the lines shares of a whole: both sides are added together and must reach
        // 100, so 60 and 40 pass on opposite sides, and 100 on each side gives 200,00.
        bool percentages;
        // A side written {} is an empty amount, not a typed zero.
        QList<TypedLine> lines;
        const char* told; // "" when sound
    } cases[] = {
        {"balanced", false, {{d("100"), {}}, {{}, d("60")}, {{}, d("40")}}, ""},
        {"a cent off",
         false,
         {{d("100"), {}}, {{}, d("99.99")}},
         "El Asiento No Balancea, Existe Una Diferencia De 0,01 Entre Debe y Haber !!"},
        // Half a cent goes to the even cent: none here, one there.
        {"half a cent to even", false, {{d("0.005"), {}}}, ""},
        {"half a cent up to even",
         false,
         {{d("0.015"), {}}},
         "El Asiento No Balancea, Existe Una Diferencia De 0,02 Entre Debe y Haber !!"},
        {"no lines", false, {}, ""},
        {"percentages of both sides", true, {{d("60"), {}}, {{}, d("40")}}, ""},
        {"percentages short", true, {{d("60"), {}}, {{}, d("39.99")}}, "Los Porcentajes no Suman 100% !! (99,99)"},
        {"percentages over", true, {{d("100"), d("100")}}, "Los Porcentajes no Suman 100% !! (200,00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Asmo_ctr(c.lines, c.percentages, mask), QString::fromUtf8(c.told));
    }

    // Lines are kept with their grid rows and read back in that order, a cancelled account too.
    account(QStringLiteral("1100000000"), QStringLiteral("CAJA"), 1);
    account(QStringLiteral("4100000000"), QStringLiteral("VENTAS"), 1, {}, true);
    run(QStringLiteral("update [CUENTAS_PRIN] set ccnt_cta = 1 where cuen_cta = '4100000000'"));
    const int model = q(QStringLiteral("insert into [ASIEMODE_PRIN] (asmo_asm, nomb_asm) values ('0007', 'VENTAS') "
                                       "returning asmo_rgt"))
                          .toInt();
    // The lines are given out of order, row 5 before row 1, and must come back by row. Rows need
    // not be consecutive.
    ASSERT_TRUE(Asmo_grb(
        model, {{5, QStringLiteral("4100000000"), {}, d("60")}, {1, QStringLiteral("1100000000"), d("60"), {}}}));
    // Lines are written by the model's key but read by its code. The side left empty comes back as
    // 0.00, and an account that takes centres is marked (CC).
    const auto read = [] {
        QStringList out;
        for (const ModelLine& l : Asmo_lin(QStringLiteral("0007")))
            out << QStringLiteral("%1 %2%3 %4/%5")
                       .arg(l.account, l.name, l.centres ? QStringLiteral(" (CC)") : QString(), l.debit.toString(2),
                            l.credit.toString(2));
        return out;
    };
    EXPECT_EQ(read(), QStringList({QStringLiteral("1100000000 CAJA 60.00/0.00"),
                                   QStringLiteral("4100000000 VENTAS (CC) 0.00/60.00")}));
    // Written again, the lines replace the old ones; none leaves none.
    ASSERT_TRUE(Asmo_grb(model, {{2, QStringLiteral("1100000000"), d("1.5"), {}}}));
    EXPECT_EQ(read(), QStringList({QStringLiteral("1100000000 CAJA 1.50/0.00")}));
    ASSERT_TRUE(Asmo_grb(model, {}));
    EXPECT_TRUE(read().isEmpty());
}

TEST_F(AccountingLogic, IndexValuesByDateAndTheCalendarFromADayOn)
{
    // The series holds four days, 27 and 28 February and 1 and 2 March, so it crosses the end of a
    // month.
    run(QStringLiteral("insert into [CALENDAR_PRIN] (dias_cal) select d from generate_series(date '2026-02-27', "
                       "date '2026-03-02', interval '1 day') d"));
    // From a day on, that day included.
    EXPECT_EQ(Pega_dia(QDate(2026, 3, 1)), QList<QDate>({QDate(2026, 3, 1), QDate(2026, 3, 2)}));
    EXPECT_EQ(Pega_dia(QDate(2026, 3, 2)), QList<QDate>({QDate(2026, 3, 2)}));
    EXPECT_TRUE(Pega_dia(QDate(2026, 3, 3)).isEmpty());
    // A day before the first one loaded is no error: all four days come back.
    EXPECT_EQ(Pega_dia(QDate(2026, 2, 1)).size(), 4);

    // A cancelled index keeps its values; they are written anew, to four decimals, read by date.
    run(QStringLiteral("insert into [INDICONT_PRIN] (iacn_iac, nomb_iac, anul) values ('0001', 'IPC', now()), "
                       "('0002', 'OTRO', Null)"));
    run(QStringLiteral("insert into [INDICONT_VALO] (iacn_iav, fech_iav, valo_iav) values ('0001', '2026-01-01', 9), "
                       "('0002', '2026-01-01', 5)"));
    // The values are given out of order and one has five decimals: 1.23456 is kept as 1.2346. The
    // 9 stored for January must disappear, and a value of zero is kept as a value.
    ASSERT_TRUE(
        Iacn_grb(QStringLiteral("0001"),
                 {{QDate(2026, 3, 31), d("1.23456")}, {QDate(2026, 3, 1), d("0")}, {QDate(2026, 2, 28), d("1234.5")}}));
    QStringList values;
    for (const IndexValue& v : Iacn_val(QStringLiteral("0001")))
        values << v.day.toString(Qt::ISODate) + QLatin1Char(' ') + v.value.toString(4);
    EXPECT_EQ(values, QStringList({QStringLiteral("2026-02-28 1234.5000"), QStringLiteral("2026-03-01 0.0000"),
                                   QStringLiteral("2026-03-31 1.2346")}));
    // Another index's values stay; none written leaves none.
    ASSERT_TRUE(Iacn_grb(QStringLiteral("0001"), {}));
    EXPECT_TRUE(Iacn_val(QStringLiteral("0001")).isEmpty());
    // The rewrite deletes by index code, so clearing 0001 leaves the single value of 0002 in
    // place.
    EXPECT_EQ(Iacn_val(QStringLiteral("0002")).size(), 1);
}

TEST_F(AccountingLogic, AnEntryTypesScriptsAreKeptNormalised)
{
    const int type = q(QStringLiteral("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas) values ('DIA', 'DIARIO') "
                                      "returning tasi_rgt"))
                         .toInt();
    // A null column shows as "-", which tells a script stored as null from one stored as empty
    // text.
    const auto stored = [type] {
        return q(QStringLiteral("select coalesce(proc_tas_cntr, '-') || '|' || coalesce(proc_tas_inic, '-') || '|' || "
                                "coalesce(proc_tas_fina, '-') from [TIPOASIE_PRIN] where tasi_rgt = %1")
                     .arg(type));
    };
    ASSERT_TRUE(Tasi_grb(type, {QStringLiteral("select 'x'"), QString(), QStringLiteral("update t set a = 1")}));
    // Upper-casing reaches inside quoted text too: 'x' is stored as 'X', so a script cannot rely
    // on lower-case literals. The empty second script is stored as null.
    EXPECT_EQ(stored(), QStringLiteral("SELECT 'X'|-|UPDATE T SET A = 1"));
    ASSERT_TRUE(Tasi_grb(type, {QString(), QString(), QString()}));
    EXPECT_EQ(stored(), QStringLiteral("-|-|-"));
}

} // namespace
} // namespace velmor::test
