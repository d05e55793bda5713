// The pricing wrappers of document entry, each asked on a small set of lists, prices, bonuses
// and exchange rates, beside the server function it wraps.
#include "documents/docform/logic/pricing.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/articlerows.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace articlerows;

Decimal dec(const char* text) { return *Decimal::parse(QString::fromLatin1(text)); }

class PricingWrappers : public RolledBackTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, then the tables are emptied, and the rows follow in the
        // order of their keys: the family and the generic before the articles that name them, the
        // base list before the lists derived from it.
        RolledBackTest::SetUp();
        emptyTables();
        run(QStringLiteral("delete from [PARAMETR_PRIN] where usua_rgt = 0"));
        // The row of user 0 is replaced so that its currency is the same 'P' the tests pass as the
        // local one.
        run(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, mone_par) values (0, 'P')"));
        family = article(QStringLiteral("FAMI"));
        generic = article(QStringLiteral("GENE"));
        // The two articles take different paths: a belongs to the family and has a price of its
        // own, while b has no family and reaches a price through its generic.
        a = article(QStringLiteral("A1"), family);
        b = article(QStringLiteral("B1"), 0, generic);
        entity = articlerows::entity(QStringLiteral("CLI"), QStringLiteral("0001"), QStringLiteral("GOMEZ"), true);
        base = priceList({.code = QStringLiteral("BASE")});
        doubled = priceList({.code = QStringLiteral("DOBL"), .source = base, .relation = QStringLiteral("*2")});
        quarter = priceList({.code = QStringLiteral("CUAR"), .source = base, .relation = QStringLiteral("/4")});
        // With neither a source list nor prices, this list gives the "no price anywhere" case,
        // which must answer 0.
        empty = priceList({.code = QStringLiteral("VACI")});
        listPrice(base, a, QStringLiteral("12.5"), QStringLiteral("P"), QDate(2026, 1, 10));
        listPrice(base, generic, QStringLiteral("7"), QStringLiteral("P"), QDate(2026, 1, 10));
        // The margin is a percentage applied after the relation: 12.5 * 2 = 25, and 10 % more
        // makes 27.5.
        run(QStringLiteral("insert into [LISTPREC_MARG] (list_rgt, arti_rgt, marg_lpm) values (%1, %2, 10)")
                .arg(doubled)
                .arg(a));
        // The special price is 10 in currency D, so the result depends on the date: 10 * 1000 =
        // 10000 in March and 10 * 1100.5 = 11005 in July.
        run(QStringLiteral("insert into [ARTICULO_PREC] (arti_rgt, enti_rgt, prec_ars, mone_ars) values (%1, %2, 10, "
                           "'D')")
                .arg(a)
                .arg(entity));
        run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values "
                           "('D', '2026-01-01', 1000), ('D', '2026-06-01', 1100.5)"));
        // Both rows belong to the base list, as %1 stands in each of them and a single arg call
        // fills both places. The article's 5 and its family's 3 differ, so a result shows which
        // row it came from.
        run(QStringLiteral("insert into [LISTPREC_BONI] (list_rgt, arti_rgt, boni_lpb) values (%1, %2, 5), "
                           "(%1, %3, 3)")
                .arg(base)
                .arg(a)
                .arg(family));
    }
    int family = 0, generic = 0, a = 0, b = 0, entity = 0;
    int base = 0, doubled = 0, quarter = 0, empty = 0;
};

// The list's price, the generic's, the entity's special price in another currency at the rate of
// the day, derived lists by their relation and margin, and no price at all.
TEST_F(PricingWrappers, PriceOfEachSourceMatchesTheServer)
{
    // An entity of 0 asks for the price without any customer, which keeps the special price out of
    // the first rows.
    struct Case {
        const char* what;
        int article, list, entity;
        QDate date;
        const char* price;
    };
    const QDate march(2026, 3, 1);
    const Case cases[] = {
        {"list price", a, base, 0, march, "12.5"},
        {"generic's price", b, base, 0, march, "7"},
        {"special price at the March rate", a, base, entity, march, "10000"},
        {"special price at the July rate", a, base, entity, QDate(2026, 7, 1), "11005"},
        {"doubled, then the margin", a, doubled, 0, march, "27.5"},
        {"divided", a, quarter, 0, march, "3.125"},
        {"no price anywhere", a, empty, 0, march, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decimal price = Prec_fnc(c.article, c.list, c.entity, QStringLiteral("P"), c.date);
        EXPECT_EQ(price, dec(c.price)) << price.toString().toStdString();
        // The same question is put to the server function directly. The fixed price proves the
        // rule, and this comparison proves that the wrapper hands over its arguments in the right
        // order and form.
        EXPECT_EQ(price, Valr_mon(Rspt_sql(
                             QStringLiteral("select ->Prc(%1, %2, %3, 'P', %4)")
                                 .arg(Lite_rgt(c.article), Lite_rgt(c.list), Lite_rgt(c.entity), Lite_fch(c.date)))));
    }
}

TEST_F(PricingWrappers, BonusOfTheArticleElseItsFamily)
{
    // Made here and given no bonus row of its own, so it can get one only through the family.
    const int c = article(QStringLiteral("C1"), family);
    // Article a has both bonuses available and its own 5 wins over the family's 3. Article b has
    // neither a bonus nor a family and gets 0.
    const struct {
        int article;
        const char* bonus;
    } cases[] = {{a, "5"}, {c, "3"}, {b, "0"}};
    for (const auto& k : cases) {
        EXPECT_EQ(Boni_fnc(k.article, base), dec(k.bonus));
        EXPECT_EQ(Boni_fnc(k.article, base),
                  Valr_mon(Rspt_sql(QStringLiteral("select ->PrcBnf(%1, %2)").arg(k.article).arg(base))));
    }
}

TEST_F(PricingWrappers, ExchangeRateOfTheDayOrNone)
{
    // Where no rate is recorded on or before the date, this wrapper answers 0, unlike Pari_prp,
    // which returns no value. A caller must therefore test for 0 before using the rate.
    const struct {
        const char* currency;
        QDate date;
        const char* rate;
    } cases[] = {{"D", QDate(2026, 3, 1), "1000"},
                 {"D", QDate(2026, 6, 1), "1100.5"},
                 {"D", QDate(2025, 12, 31), "0"},
                 {"E", QDate(2026, 3, 1), "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.currency);
        EXPECT_EQ(Pari_fnc(QLatin1String(c.currency), c.date, QStringLiteral("P")), dec(c.rate));
    }
}

// Nothing to ask: no statement reaches the server and the answer is fixed.
TEST_F(PricingWrappers, MissingKeysAndLocalCurrencyAskNothing)
{
    const qint64 before = Cant_sql;
    EXPECT_EQ(Prec_fnc(0, base, entity, QStringLiteral("P"), QDate(2026, 3, 1)), Decimal(0));
    EXPECT_EQ(Prec_fnc(a, 0, entity, QStringLiteral("P"), QDate(2026, 3, 1)), Decimal(0));
    EXPECT_EQ(Boni_fnc(a, 0), Decimal(0));
    EXPECT_EQ(Boni_fnc(0, base), Decimal(0));
    EXPECT_EQ(Pari_fnc(QStringLiteral("P"), QDate(2026, 3, 1), QStringLiteral("P")), Decimal(1));
    EXPECT_EQ(Pari_fnc(QString(), QDate(2026, 3, 1), QStringLiteral("P")), Decimal(1));
    // Without an article code the recordset comes back closed, so callers have to test isOpen
    // before reading it.
    EXPECT_FALSE(Apbf_fnc({.code = QString(), .saleList = base}).isOpen());
    EXPECT_EQ(Cant_sql, before);
}

TEST_F(PricingWrappers, ArticleLineComesInOneRow)
{
    // Sets the current user to a stored one before Apbf_fnc runs below, since that call is given
    // no user.
    par().Urgt_par = QString::number(fixture::user({.code = QStringLiteral("ROSA"), .level = QStringLiteral("9")}));
    // Pins the whole argument list by position: fields left unset become Null, the texts and the
    // date are quoted, and the list and the user, here 7, go as bare numbers.
    EXPECT_EQ(Apbf_sql({.type = QStringLiteral("ART"),
                        .code = QStringLiteral("A1"),
                        .saleList = 3,
                        .date = QDate(2026, 3, 1),
                        .stockState = QStringLiteral("2")},
                       QStringLiteral("7")),
              QStringLiteral("select * from ->APBFCC('ART','A1',3,Null,Null,Null,'2026-03-01',Null,Null,Null,'2',7)"));
    // Price and bonus must arrive with the article in a single statement, so the counter rises by
    // exactly one. The values, 12.5 and 5, are those the separate wrappers give for the same
    // article and list.
    const qint64 before = Cant_sql;
    Recordset rs = Apbf_fnc({.code = QStringLiteral("A1"), .saleList = base, .date = QDate(2026, 3, 1)});
    EXPECT_EQ(Cant_sql, before + 1);
    ASSERT_TRUE(rs.isOpen() && !rs.eof());
    EXPECT_EQ(rs.text(QStringLiteral("arti_art")), QStringLiteral("A1"));
    EXPECT_EQ(Decimal::fromVariant(rs.field(QStringLiteral("prec_lpa"))), dec("12.5"));
    EXPECT_EQ(Decimal::fromVariant(rs.field(QStringLiteral("boni_lpb"))), dec("5"));
}

} // namespace
} // namespace velmor::test
