// Price, parity, account, tax-category, look-up and explosion functions on the sandbox.
#include "rawtxtest.h"

#include "core/sqlexec.h"
#include "schema/server.h"
#include "support/casenames.h"
#include "support/sandbox.h"

#include <memory>
#include <ostream>

namespace velmor::test {
namespace {

// The functions are tested on the rows written here alone: no trigger adds its own.
class ServerFunctions : public RawTransactionTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: "set local" lasts until the end of the current
        // transaction and has no effect outside one.
        RawTransactionTest::SetUp();
        // In this role ordinary triggers do not fire, and neither do those that enforce foreign
        // keys. Tests can therefore use keys without a parent row, such as warehouse 3 or cash box
        // 7.
        run("set local session_replication_role = replica");
        // Makes 'P' the local currency, on which the conversions and the parity of 1 in the tests
        // below depend.
        run("insert into parametr_prin (usua_rgt, mone_par) values (0, 'P')");
    }
};

// ---------------------------------------------------------------------------------------------
// Paridad

struct ParityCase {
    // currency and date are pieces of SQL with their own quotes, so a case can pass a bare null as
    // well as "'D'". expected is the text that val returns, in which a null reads "<null>".
    const char* currency;
    const char* date;
    const char* expected;
};

// GoogleTest finds this by argument-dependent look-up, so it must stay in the namespace of
// ParityCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.currency << " at " << c.date; }

class ParityTest : public ServerFunctions, public testing::WithParamInterface<ParityCase> {};

TEST_P(ParityTest, RateOfTheCurrencyAtTheDate)
{
    // The rate in force is the latest one dated on or before the day asked for. The 'E' row is
    // older than both 'D' rates, so a look-up that ignored the currency would answer 2 where 'D'
    // on 9 January must give null.
    run("insert into paridade_prin (mone_prd, fech_prd, pari_prd) values "
        "('D', '2024-01-10', 350.5), ('D', '2024-02-01', 400.123456), ('E', '2024-01-01', 2)");
    const ParityCase& c = GetParam();
    EXPECT_EQ(val(QStringLiteral("select Paridad(%1, %2)").arg(QLatin1String(c.currency), QLatin1String(c.date))),
              QLatin1String(c.expected));
}

// With rates on 10 January and 1 February, 31 January at 23:00 still takes 350.5. The expected
// text has six decimals because results are compared as text, not as numbers.
INSTANTIATE_TEST_SUITE_P(Cases, ParityTest,
                         testing::Values(ParityCase{"'P'", "'1990-01-01'", "1.000000"}, // local currency at any date
                                         ParityCase{"'P'", "null", "1.000000"},
                                         ParityCase{"null", "'2024-01-15'", "1.000000"}, // no currency
                                         ParityCase{"''", "'2024-01-15'", "1.000000"},
                                         ParityCase{"'D'", "'2024-01-09'", "<null>"},     // before its first rate
                                         ParityCase{"'D'", "'2024-01-10'", "350.500000"}, // on the day of a rate
                                         ParityCase{"'D'", "'2024-01-31 23:00'", "350.500000"},
                                         ParityCase{"'D'", "'2024-03-01'", "400.123456"}, // the latest one
                                         ParityCase{"'DX'", "'2024-03-01'", "400.123456"}),
                         velmor::test::ReadableName()); // cut to one character

// ---------------------------------------------------------------------------------------------
// Prc, PrcBnf, PrcVgn

class PriceTest : public ServerFunctions {
protected:
    void SetUp() override
    {
        ServerFunctions::SetUp();
        tart = articleType(QStringLiteral("MER"));
        art = article(QStringLiteral("A1"), QStringLiteral("ARTICULO UNO"), tart);
        gen = article(QStringLiteral("G1"), QStringLiteral("GENERICO"), tart);
        fam = article(QStringLiteral("F1"), QStringLiteral("FAMILIA"), tart);
        // Links A1 to its generic G1 and its family F1, so rows that a test attaches to either of
        // them can reach A1. No price exists yet; each test writes its own.
        run(QStringLiteral("update articulo_deta set arti_rgt_gene = %1, arti_rgt_fami = %2 where arti_rgt = %3")
                .arg(gen)
                .arg(fam)
                .arg(art));
        base = list(QStringLiteral("BASE"));
        ent = entity(QStringLiteral("CLI"), QStringLiteral("C1"), QStringLiteral("CLIENTE"));
    }
    // Asks for the price of A1 on the fixed day 2024-06-01, so parity rows must be dated on or
    // before it to count. An entity of 0 stands for none, and mone is the currency of the answer,
    // not of the stored price.
    QString prc(int l, int e = 0, const QString& mone = QStringLiteral("P"))
    {
        return val(QStringLiteral("select Prc(%1, %2, %3, '%4', '2024-06-01')").arg(art).arg(l).arg(e).arg(mone));
    }
    int tart = 0, art = 0, gen = 0, fam = 0, base = 0, ent = 0;
};

TEST_F(PriceTest, FirstPriceSetAndNotZeroInOrder)
{
    // A stored price of 0 counts as not set. The search therefore goes on past this row and
    // reaches the list's 12.5.
    run(QStringLiteral("insert into articulo_prec (arti_rgt, enti_rgt, prec_ars, mone_ars) values (%1, %2, 0, 'P')")
            .arg(art)
            .arg(ent));
    run(QStringLiteral("insert into listprec_arti (list_rgt, arti_rgt, prec_lpa, mone_lpa) values (%1, %2, 12.5, 'P')")
            .arg(base)
            .arg(art));
    EXPECT_EQ(prc(base, ent), "12.5000"); // the entity's 0 is passed over
    // The generic's entity price comes before the list's price of the article.
    run(QStringLiteral("insert into articulo_prec (arti_rgt, enti_rgt, prec_ars, mone_ars) values (%1, %2, 9, 'P')")
            .arg(gen)
            .arg(ent));
    // The article's own entity price is still 0, so the generic's 9 is the first usable one and
    // wins over the list's 12.5. Without an entity both entity rows are out of play and the list
    // decides again.
    EXPECT_EQ(prc(base, ent), "9.0000");
    EXPECT_EQ(prc(base, 0), "12.5000");
    // Without article or list: 0.
    EXPECT_EQ(val(QStringLiteral("select Prc(null, %1, 0, 'P', '2024-06-01')").arg(base)), "0");
    // The text is a bare "0", not "0.0000", so the comparison also pins down the form of this
    // answer.
    EXPECT_EQ(val(QStringLiteral("select Prc(%1, null, 0, 'P', '2024-06-01')").arg(art)), "0");
}

TEST_F(PriceTest, ForeignPriceIsBroughtToTheLocalCurrency)
{
    run("insert into paridade_prin (mone_prd, fech_prd, pari_prd) values ('D', '2024-01-01', 350.123456)");
    // The price belongs to the generic, so the test also shows that a list price reaches A1
    // through its generic.
    run(QStringLiteral("insert into listprec_arti (list_rgt, arti_rgt, prec_lpa, mone_lpa) values (%1, %2, 10.5, 'D')")
            .arg(base)
            .arg(gen));
    EXPECT_EQ(prc(base), "3676.2963"); // 10.5 x 350.123456 = 3676.296288, four decimals
    // Asked for in its own currency, the price comes back without passing through the parity.
    EXPECT_EQ(prc(base, 0, QStringLiteral("D")), "10.5000");
}

TEST_F(PriceTest, DerivedListsApplyTheirRelationThenTheirMargin)
{
    run(QStringLiteral("insert into listprec_arti (list_rgt, arti_rgt, prec_lpa, mone_lpa, fech_lpa) "
                       "values (%1, %2, 100, 'P', '2024-02-03')")
            .arg(base)
            .arg(art));
    // A derived list names its source list and a relation made of an operator and a factor. From
    // the base price of 100 these give 100 x 1.10 = 110, 100 / 2 = 50 and 100 / 3 = 33.3333,
    // rounded to four decimals.
    const int times = list(QStringLiteral("MAY"), QString::number(base), QStringLiteral("*1.10"));
    const int half = list(QStringLiteral("MED"), QString::number(base), QStringLiteral("/2"));
    const int third = list(QStringLiteral("TER"), QString::number(base), QStringLiteral("/3"));
    EXPECT_EQ(prc(times), "110.0000");
    EXPECT_EQ(prc(half), "50.0000");
    EXPECT_EQ(prc(third), "33.3333");
    // The margin of the family counts when the article has none of its own.
    run(QStringLiteral("insert into listprec_marg values (%1, %2, 5)").arg(times).arg(fam));
    EXPECT_EQ(prc(times), "115.5000");
    // The article's own margin replaces the family's and is not added to it: 110 x 1.10 = 121.
    run(QStringLiteral("insert into listprec_marg values (%1, %2, 10)").arg(times).arg(art));
    EXPECT_EQ(prc(times), "121.0000");
    // Two levels: each list applies its own relation and margin on the way back.
    const int second = list(QStringLiteral("SEG"), QString::number(times), QStringLiteral("/2"));
    EXPECT_EQ(prc(second), "60.5000");
    // A list that is its own source derives nothing.
    const int self = list(QStringLiteral("AUTO"));
    // The source is set by an update because the list's key is not known until the row exists.
    // This case ends quietly with 0, unlike the cycle through two lists, which raises an error.
    run(QStringLiteral("update listprec_prin set list_rgt_rela = %1, rela_lis = '*2' where list_rgt = %1").arg(self));
    EXPECT_EQ(prc(self), "0");
    // The date of the price comes from the source list.
    EXPECT_EQ(val(QStringLiteral("select PrcVgn(%1, %2, 0)").arg(art).arg(second)), "2024-02-03 00:00:00");
    EXPECT_EQ(val(QStringLiteral("select PrcVgn(%1, %2, 0)").arg(art).arg(self)), "<null>");
}

TEST_F(PriceTest, CycleOfSourceListsIsReported)
{
    // CIC1 ends up deriving from CIC2 and CIC2 from CIC1. The second link needs an update, since
    // CIC2 has no key when CIC1 is inserted.
    const int a = list(QStringLiteral("CIC1"));
    const int b = list(QStringLiteral("CIC2"), QString::number(a), QStringLiteral("*1"));
    run(QStringLiteral("update listprec_prin set list_rgt_rela = %1, rela_lis = '*1' where list_rgt = %2")
            .arg(b)
            .arg(a));
    // The list named in the message is the one asked for: CIC1 here, CIC2 in the next check. More
    // statements follow in the same transaction, so failure has to leave it usable after the
    // server's error.
    EXPECT_EQ(failure(QStringLiteral("select Prc(%1, %2, 0, 'P', '2024-06-01')").arg(art).arg(a)),
              "Las Listas de Precios Derivadas Forman un Ciclo (Lista CIC1) !!");
    EXPECT_EQ(failure(QStringLiteral("select PrcVgn(%1, %2, 0)").arg(art).arg(b)),
              "Las Listas de Precios Derivadas Forman un Ciclo (Lista CIC2) !!");
    // A price anywhere on the chain ends the walk before the cycle closes.
    run(QStringLiteral("insert into listprec_arti (list_rgt, arti_rgt, prec_lpa) values (%1, %2, 8)").arg(b).arg(art));
    // CIC1 has no price, CIC2 has 8, and the relation "*1" leaves it at 8.
    EXPECT_EQ(prc(a), "8.0000");
    // A relation without a readable factor is reported too.
    const int bad = list(QStringLiteral("MALA"), QString::number(base), QStringLiteral("/0"));
    // Gives the source list a price, so the walk finds something to which the unreadable relation
    // would have to be applied.
    run(QStringLiteral("insert into listprec_arti (list_rgt, arti_rgt, prec_lpa) values (%1, %2, 8)")
            .arg(base)
            .arg(art));
    EXPECT_EQ(failure(QStringLiteral("select Prc(%1, %2, 0, 'P', '2024-06-01')").arg(art).arg(bad)),
              "La Relación \"/0\" de la Lista de Precios MALA no es Válida !!");
    // The factor takes a decimal point, as in "*1.10" above; a decimal comma is refused and not
    // read as 1 or 15.
    const int unread = list(QStringLiteral("ILEG"), QString::number(base), QStringLiteral("*1,5"));
    EXPECT_EQ(failure(QStringLiteral("select Prc(%1, %2, 0, 'P', '2024-06-01')").arg(art).arg(unread)),
              "La Relación \"*1,5\" de la Lista de Precios ILEG no es Válida !!");
}

TEST_F(PriceTest, BonusOfArticleFamilyOrGeneric)
{
    EXPECT_EQ(val(QStringLiteral("select PrcBnf(%1, %2)").arg(art).arg(base)), "0.00");
    // The family's 0 is passed over as not set, so the generic's 7.5 applies. The article's own 3,
    // added below, then comes before both.
    run(QStringLiteral("insert into listprec_boni values (%1, %2, 7.5), (%1, %3, 0)").arg(base).arg(gen).arg(fam));
    EXPECT_EQ(val(QStringLiteral("select PrcBnf(%1, %2)").arg(art).arg(base)), "7.50");
    run(QStringLiteral("insert into listprec_boni values (%1, %2, 3)").arg(base).arg(art));
    EXPECT_EQ(val(QStringLiteral("select PrcBnf(%1, %2)").arg(art).arg(base)), "3.00");
    // Without a list the answer is the bare text "0", while a list that has no bonus for the
    // article gives "0.00".
    EXPECT_EQ(val(QStringLiteral("select PrcBnf(%1, null)").arg(art)), "0");
}

// ---------------------------------------------------------------------------------------------
// Accounts and tax categories

class AccountTest : public ServerFunctions {
protected:
    // posts goes into cont_tcm_infl: 1 for a type that posts to accounts, 0 for one that does not.
    // The key returned is that of the tipocomp_prin row.
    int docType(const QString& code, const QString& area, int posts)
    {
        const int k = key(QStringLiteral("insert into tipocomp_prin (tcom_tcm, atcm_tcm, cont_tcm_infl) "
                                         "values ('%1', '%2', %3) returning tcom_rgt")
                              .arg(code, area)
                              .arg(posts));
        // Makes sure that the type has a detail row without ever adding a second one. The
        // tax-category test updates that row and would change nothing if it were absent.
        run(QStringLiteral("insert into tipocomp_deta (tcom_rgt) select %1 where not exists "
                           "(select 1 from tipocomp_deta where tcom_rgt = %1)")
                .arg(k));
        return k;
    }
};

TEST_F(AccountTest, ArticleAccountsByKindAndFallback)
{
    const int tart = articleType(QStringLiteral("MER"));
    const int art = article(QStringLiteral("A1"), QStringLiteral("UNO"), tart);
    const int fam = article(QStringLiteral("F1"), QStringLiteral("FAMILIA"), tart);
    run(QStringLiteral("update articulo_deta set arti_rgt_fami = %1 where arti_rgt = %2").arg(fam).arg(art));
    const int comp = account(QStringLiteral("1.1.01"));
    const int vent = account(QStringLiteral("4.1.01"));
    const int cost = account(QStringLiteral("5.1.01"));
    const int merc = account(QStringLiteral("4.9.99"));
    // The article has just a purchase account and its family just the sale and cost accounts. The
    // fallback must therefore work account by account: finding a row for the article is not enough
    // to stop the search.
    run(QStringLiteral("insert into articulo_cont (arti_rgt, cuen_rgt_comp) values (%1, %2)").arg(art).arg(comp));
    run(QStringLiteral("insert into articulo_cont (arti_rgt, cuen_rgt_vent, cuen_rgt_cost) values (%1, %2, %3)")
            .arg(fam)
            .arg(vent)
            .arg(cost));
    // The market gives the same account for sale and purchase and is the last resort, so "4.9.99"
    // in a result shows that article and family had nothing to offer.
    const int market = key(QStringLiteral("insert into mercados_prin (merc_mer, cuen_rgt_vent, cuen_rgt_comp) "
                                          "values ('L', %1, %1) returning merc_rgt")
                               .arg(merc));
    const int sale = docType(QStringLiteral("FAC"), QStringLiteral("MNV"), 1);
    const int purchase = docType(QStringLiteral("FCC"), QStringLiteral("MNC"), 1);
    const int purchaseB = docType(QStringLiteral("FCB"), QStringLiteral("MNB"), 1);
    const int quiet = docType(QStringLiteral("PRE"), QStringLiteral("MNV"), 0);
    // The last argument selects the kind of account. "DIR" follows the area of the document type,
    // while "CMP" and "CST" ask for purchase and cost whatever the area, so they are also tried
    // with a sale type.
    auto cuen = [&](int a, int t, const char* fuen) {
        return val(
            QStringLiteral("select CuenArti(%1, %2, %3, '%4')").arg(a).arg(market).arg(t).arg(QLatin1String(fuen)));
    };
    EXPECT_EQ(cuen(art, sale, "DIR"), "4.1.01");      // sale: the family's
    EXPECT_EQ(cuen(art, purchase, "DIR"), "1.1.01");  // purchase area: the article's
    EXPECT_EQ(cuen(art, purchaseB, "DIR"), "1.1.01"); // "B" areas are purchase too
    EXPECT_EQ(cuen(art, sale, "CMP"), "1.1.01");
    EXPECT_EQ(cuen(art, sale, "CST"), "5.1.01");
    // The family is asked about directly here and has no purchase account of its own.
    EXPECT_EQ(cuen(fam, purchase, "CMP"), "4.9.99"); // the market's
    for (const char* f : {"DIR", "CMP", "CST"})
        EXPECT_EQ(cuen(art, quiet, f), "") << f; // the type does not post
    // An unknown kind gives an empty text and no error, the same answer as a type that does not
    // post.
    EXPECT_EQ(cuen(art, sale, "XXX"), "");

    // Centre of an account, by code.
    const int centre = key("insert into centcont_prin (ccnt_ccn) values ('ADM') returning ccnt_rgt");
    run(QStringLiteral("update cuentas_prin set ccnt_rgt = %1 where cuen_rgt = %2").arg(centre).arg(vent));
    EXPECT_EQ(val("select CentCuen('4.1.01')"), "ADM");
    EXPECT_EQ(val("select CentCuen('1.1.01')"), "");
    // This code is exactly ten characters long, so the "XX" added in the call is what gets cut and
    // the account is still found.
    const int longer = account(QStringLiteral("4.1.01.001"));
    run(QStringLiteral("update cuentas_prin set ccnt_rgt = %1 where cuen_rgt = %2").arg(centre).arg(longer));
    EXPECT_EQ(val("select CentCuen('4.1.01.001XX')"), "ADM"); // cut to ten characters
}

TEST_F(AccountTest, ValueAccountByCashBoxTypeOrEntity)
{
    const int box = account(QStringLiteral("1.1.1"));
    const int own = account(QStringLiteral("1.1.2"));
    const int ent = account(QStringLiteral("2.1.1"));
    const int tval = key(
        QStringLiteral("insert into tipovalo_prin (tval_tvl, cuen_rgt) values ('CH', %1) returning tval_rgt").arg(own));
    // There is no column list, so the values depend on the table's column order: value type, cash
    // box, account.
    run(QStringLiteral("insert into tipovalo_caja values (%1, 7, %2)").arg(tval).arg(box));
    const int e = entity(QStringLiteral("BAN"), QStringLiteral("B1"), QStringLiteral("BANCO"));
    run(QStringLiteral("insert into entidade_deta (enti_rgt, cuen_rgt) values (%1, %2)").arg(e).arg(ent));
    // The most specific account wins: box 7 has its own, while box 8 and a null box fall back to
    // the value type's. An unknown value type falls back to the entity's account, and with an
    // unknown entity as well the result is empty.
    EXPECT_EQ(val("select CuenValo('CH', 7, 'BAN', 'B1')"), "1.1.1");
    EXPECT_EQ(val("select CuenValo('CH', 8, 'BAN', 'B1')"), "1.1.2");
    EXPECT_EQ(val("select CuenValo('CH', null, 'BAN', 'B1')"), "1.1.2");
    EXPECT_EQ(val("select CuenValo('XX', 7, 'BAN', 'B1')"), "2.1.1");
    EXPECT_EQ(val("select CuenValo('XX', 7, 'BAN', 'B2')"), "");
}

TEST_F(AccountTest, TaxCategoryOnlyWhenTheTypeNamesOne)
{
    auto cat = [&](const QString& code) {
        return key(QStringLiteral("insert into cateimpo_prin (ctim_cti) values ('%1') returning ctim_rgt").arg(code));
    };
    const int general = cat(QStringLiteral("GRAL")), own = cat(QStringLiteral("PROP")),
              family = cat(QStringLiteral("FAMI")), type = cat(QStringLiteral("TIPO")),
              esc = cat(QStringLiteral("ESCA"));
    const int tart = articleType(QStringLiteral("MER"));
    // The category of article type "ESC" serves as the last fallback, although A1 itself is of
    // type "MER".
    articleType(QStringLiteral("ESC"));
    run(QStringLiteral("update tipoarti_prin set ctim_rgt = %1 where tart_tar = 'ESC'").arg(esc));
    const int art = article(QStringLiteral("A1"), QStringLiteral("UNO"), tart);
    const int fam = article(QStringLiteral("F1"), QStringLiteral("FAMILIA"), tart);
    const int named = docType(QStringLiteral("FAC"), QStringLiteral("MNV"), 1);
    const int plain = docType(QStringLiteral("REM"), QStringLiteral("MNV"), 1);
    // The category on the document type works as a switch. "GRAL" is never a result below: it
    // merely makes CtimArti look for a category, while the type without one gets an empty text.
    run(QStringLiteral("update tipocomp_deta set ctim_rgt = %1 where tcom_rgt = %2").arg(general).arg(named));
    auto ctim = [&](int t) { return val(QStringLiteral("select CtimArti(%1, %2)").arg(art).arg(t)); };
    EXPECT_EQ(ctim(plain), "");
    // From here each update adds a nearer source and leaves the earlier ones in place, so every
    // new answer proves precedence: fallback type, article's type, family, article.
    EXPECT_EQ(ctim(named), "ESCA");
    run(QStringLiteral("update tipoarti_prin set ctim_rgt = %1 where tart_rgt = %2").arg(type).arg(tart));
    EXPECT_EQ(ctim(named), "TIPO");
    run(QStringLiteral("update articulo_deta set arti_rgt_fami = %1 where arti_rgt = %2").arg(fam).arg(art));
    run(QStringLiteral("update articulo_deta set ctim_rgt = %1 where arti_rgt = %2").arg(family).arg(fam));
    EXPECT_EQ(ctim(named), "FAMI");
    run(QStringLiteral("update articulo_deta set ctim_rgt = %1 where arti_rgt = %2").arg(own).arg(art));
    EXPECT_EQ(ctim(named), "PROP");
}

// ---------------------------------------------------------------------------------------------
// Look-ups

TEST_F(ServerFunctions, EntityLookUpAndItsErrors)
{
    const int user = key("insert into usuarios_prin (usua_usu) values ('ANA') returning usua_rgt");
    const int group = key("insert into usuarios_prin (usua_usu) values ('GRUPO') returning usua_rgt");
    // Puts ANA in the group GRUPO, so that access granted to the group can be tested on one of its
    // members.
    run(QStringLiteral("update usuarios_prin set usua_rgt_grup = %1 where usua_rgt = %2").arg(group).arg(user));
    entity("CLI", "C1", "PEREZ JUAN");
    const int lopez = entity("CLI", "C2", "LOPEZ ANA");
    // Comes before LOPEZ ANA by name but is cancelled. With LOPEZ AAA of type "PRO" below, it
    // makes the search for "LOP" fail if either the state or the type is ignored.
    entity("CLI", "C3", "LOPEZ ABEL", "anul", "'2024-01-01'");
    entity("CLI", "C4", "GOMEZ", "anul, vali_ent_fina", "'2024-01-01', '2024-03-01'");
    const int rest = entity("CLI", "C5", "RESTRINGIDA", "rest_ent", "1");
    entity("PRO", "C6", "LOPEZ AAA");
    // Two rows for the same entity: the look-up must still return one row, and it shows the 2.
    run(QStringLiteral("insert into entidade_avis (enti_rgt, item_env) values (%1, 1), (%1, 2)").arg(lopez));
    // rows joins the fields with "|" and writes a null as "<null>". The last field is the error
    // text, which is empty when the entity can be used.
    auto look = [&](const char* code, const char* exrs, int u = 0) {
        return rows(QStringLiteral("select enti_ent, nomb_ent, item_env, erro_ent from Enti_fnc('CLI', '%1', %2, '%3', "
                                   "'2024-06-01')")
                        .arg(QLatin1String(code))
                        .arg(u)
                        .arg(QLatin1String(exrs)));
    };
    EXPECT_EQ(look("C1", ""), QStringList{"C1|PEREZ JUAN|<null>|"});
    // By the beginning of the name: the first active one by name, of that type only.
    EXPECT_EQ(look("LOP", ""), QStringList{"C2|LOPEZ ANA|2|"});
    EXPECT_EQ(look("lop", ""), QStringList{"C2|LOPEZ ANA|2|"});
    // An exact code finds a cancelled entity too. Its data comes back along with the error,
    // whereas the search by name skips it.
    EXPECT_EQ(look("C3", ""), QStringList{"C3|LOPEZ ABEL|<null>|Entidad Anulada !!"});
    // Cancelled and outside validity: the later test wins.
    EXPECT_EQ(look("C4", ""), QStringList{"C4|GOMEZ|<null>|Entidad Fuera del Período de Validez !!"});
    EXPECT_EQ(look("ZZ", ""), QStringList{"<null>|<null>|<null>|Entidad Inexistente !!"});
    // Restricted: out of reach only when the caller asks for it, and listed users reach it.
    EXPECT_EQ(look("C5", ""), QStringList{"C5|RESTRINGIDA|<null>|"});
    EXPECT_EQ(look("C5", "CNS", user), QStringList{"C5|RESTRINGIDA|<null>|Entidad Fuera de su Alcance !!"});
    EXPECT_EQ(val(QStringLiteral("select Enti_vus(%1, %2)").arg(rest).arg(user)), "<null>");
    // The group is listed, not ANA herself, so the restriction is lifted through her membership.
    run(QStringLiteral("insert into entidade_usua (enti_rgt, usua_rgt) values (%1, %2)").arg(rest).arg(group));
    EXPECT_EQ(look("C5", "CNS", user), QStringList{"C5|RESTRINGIDA|<null>|"});
    EXPECT_EQ(val(QStringLiteral("select Enti_vus(%1, %2)").arg(rest).arg(user)), QString::number(rest));
    // Enti_vus gives back the key it was asked about when the entity is within reach, and null
    // when it is not or does not exist.
    EXPECT_EQ(val(QStringLiteral("select Enti_vus(%1, 0)").arg(lopez)), QString::number(lopez));
    EXPECT_EQ(val("select Enti_vus(-5, 0)"), "<null>");
}

TEST_F(ServerFunctions, ArticleAndTypeLookUps)
{
    const int user = key("insert into usuarios_prin (usua_usu) values ('ANA') returning usua_rgt");
    const int mer = articleType("MER");
    const int ser = articleType("SER");
    run(QStringLiteral("update tipoarti_prin set rest_tar = 1 where tart_rgt = %1").arg(ser));
    run("insert into estaarti_prin (eart_ear, reem_ear) values ('REE', 1)");
    const int a1 = article("A1", "TORNILLO", mer);
    // The highest key in estaarti_prin is that of the "REE" row inserted just above.
    run(QStringLiteral(
            "update articulo_prin set alte_art = 'ALT1', eart_rgt = (select max(eart_rgt) from estaarti_prin) "
            "where arti_rgt = %1")
            .arg(a1));
    run(QStringLiteral("update articulo_deta set traz_ard = 1 where arti_rgt = %1").arg(a1));
    const int a2 = article("A2", "TUERCA", mer);
    // Cancelled and past its validity at once, to show which of the two errors is reported.
    run(QStringLiteral("update articulo_prin set anul = '2024-01-01', vali_art_fina = '2024-02-01' where arti_rgt = %1")
            .arg(a2));
    article("S1", "SERVICIO", ser, "SER");
    const QString longName(128, QLatin1Char('X'));
    article("L1", longName, mer);
    const int ent = entity("PRO", "P1", "PROVEEDOR");
    // The supplier's own code for A1, which is found only when that supplier is passed to the
    // look-up.
    run(QStringLiteral("insert into articulo_enti (arti_rgt, enti_rgt, alte_are) values (%1, %2, 'SUCOD')")
            .arg(a1)
            .arg(ent));
    // tart goes into the SQL as it stands, so it carries its own quotes or is a bare null for any
    // type. The code is quoted by the statement.
    auto look = [&](const char* tart, const char* code, int e = 0) {
        return rows(
            QStringLiteral("select arti_rgt is not null, tart_tar, arti_art, nomb_art, reem_ear, traz_ard, erro_art "
                           "from Arti_fnc(%1, '%2', %3, %4, '2024-06-01')")
                .arg(QLatin1String(tart), QLatin1String(code))
                .arg(e)
                .arg(user));
    };
    EXPECT_EQ(look("'MER'", "A1"), QStringList{"t|MER|A1|TORNILLO|1|1|"});
    EXPECT_EQ(look("null", "ALT1"), QStringList{"t|MER|A1|TORNILLO|1|1|"});
    // "tue" matches the beginning of the name TUERCA in any letter case. Of the article's two
    // errors the validity one is reported; clearing the end date further down brings out the
    // cancellation.
    EXPECT_EQ(look("'MER'", "tue"),
              QStringList{"t|MER|A2|TUERCA|<null>|<null>|Artículo Fuera del Período de Validez !!"});
    EXPECT_EQ(look("'MER'", "SUCOD", ent), QStringList{"t|MER|A1|TORNILLO|1|1|"});
    EXPECT_EQ(look("'MER'", "SUCOD"),
              QStringList{"f|<null>|<null>|<null>|<null>|<null>|SUCOD Artículo Inexistente !!"});
    // A1 exists but is of type "MER", so under another type it counts as non-existent.
    EXPECT_EQ(look("'SER'", "A1"), QStringList{"f|<null>|<null>|<null>|<null>|<null>|A1 Artículo Inexistente !!"});
    EXPECT_EQ(look("null", "S1"),
              QStringList{"t|<null>|S1|SERVICIO|<null>|<null>|Tipo de Artículo Fuera de su Alcance !!"});
    // Section 3 counts from zero, so it is the fourth field, the name: the 128 characters stored
    // come back cut to 126.
    EXPECT_EQ(look("null", "L1").value(0).section(QLatin1Char('|'), 3, 3).size(), 126);
    run(QStringLiteral("update articulo_prin set vali_art_fina = null where arti_rgt = %1").arg(a2));
    EXPECT_EQ(look("null", "A2"), QStringList{"t|MER|A2|TUERCA|<null>|<null>|A2 Artículo Anulado !!"});

    // When there is an error the code comes back empty while the name is still given if the type
    // exists, so a caller can tell refusal by the code alone.
    auto type = [&](const char* code) {
        return rows(QStringLiteral("select tart_tar, nomb_tar, erro_cnt from Tart_fnc('%1', %2)")
                        .arg(QLatin1String(code))
                        .arg(user));
    };
    EXPECT_EQ(type("MER"), QStringList{"MER|TIPO MER|"});
    EXPECT_EQ(type("SER"), QStringList{"|TIPO SER|Tipo de Artículo Fuera de su Alcance !!"});
    EXPECT_EQ(type("XXX"), QStringList{"|<null>|Tipo de Artículo Inexistente !!"});
    // Listing the user opens the restricted type, and the next statement cancels the open one, so
    // the two answers change places.
    run(QStringLiteral("insert into tipoarti_usua values (%1, %2)").arg(ser).arg(user));
    run(QStringLiteral("update tipoarti_prin set anul = '2024-01-01' where tart_rgt = %1").arg(mer));
    EXPECT_EQ(type("SER"), QStringList{"SER|TIPO SER|"});
    EXPECT_EQ(type("MER"), QStringList{"|TIPO MER|Tipo de Artículo Anulado !!"});
}

TEST_F(ServerFunctions, ValueTypeLookUp)
{
    const int bank = entity("CUE", "B1", "BANCO UNO");
    run(QStringLiteral(
            "insert into tipovalo_prin (tval_tvl, nomb_tvl, tent_tvl, enti_rgt, nume_tvl_soli, fech_tvl_soli) "
            "values ('CB', 'CUENTA BANCO', 'CUE', %1, 1, 1), ('EF', 'EFECTIVO', 'CAJ', null, 0, 0)")
            .arg(bank));
    run("insert into tipovalo_prin (tval_tvl, nomb_tvl, rest_tvl) values ('RS', 'RESTRINGIDO', 1)");
    // area goes into the SQL as it stands, so that null can be passed; the user is 0 in each call.
    auto look = [&](const char* code, const char* area) {
        return rows(QStringLiteral("select tval_tvl, nomb_tvl, nume_tvl_soli, tent_tvl, enti_ent, nomb_ent, erro_cnt "
                                   "from Tval_fnc('%1', %2, 0)")
                        .arg(QLatin1String(code), QLatin1String(area)));
    };
    EXPECT_EQ(look("CB", "'EVB'"), QStringList{"CB|CUENTA BANCO|1|CUE|B1|BANCO UNO|"});
    EXPECT_EQ(look("EF", "'COV'"), QStringList{"EF|EFECTIVO|0|CAJ|<null>|<null>|"});
    // In area "EVB" the type EF is reported as non-existent, although "COV" and a null area both
    // return it. CB, tied to an entity of type "CUE", is accepted there.
    EXPECT_EQ(look("EF", "'EVB'"), QStringList{"|<null>|<null>|<null>|<null>|<null>|Tipo de Valor Inexistente !!"});
    EXPECT_EQ(look("EF", "null"), QStringList{"EF|EFECTIVO|0|CAJ|<null>|<null>|"});
    // The restricted type keeps its name in the answer, but the code is emptied and the remaining
    // data is null.
    EXPECT_EQ(look("RS", "'COV'"),
              QStringList{"|RESTRINGIDO|<null>|<null>|<null>|<null>|Tipo de Valor Fuera de su Alcance !!"});
}

TEST_F(ServerFunctions, LineDataGathersArticlePriceAccountsAndStock)
{
    const int tart = articleType("MER");
    const int art = article("A1", "TORNILLO", tart);
    run(QStringLiteral("update articulo_deta set traz_ard = 1 where arti_rgt = %1").arg(art));
    const int base = list("BASE");
    const int cost = list("COST");
    // Just the sale list's price has a date, so the date expected in the result must come from
    // that list and not from the cost list.
    run(QStringLiteral(
            "insert into listprec_arti (list_rgt, arti_rgt, prec_lpa, fech_lpa) values (%1, %3, 20, '2024-05-05'), "
            "(%2, %3, 12, null)")
            .arg(base)
            .arg(cost)
            .arg(art));
    const int tcom = key(
        "insert into tipocomp_prin (tcom_tcm, atcm_tcm, cont_tcm_infl) values ('FAC', 'MNV', 1) returning tcom_rgt");
    run(QStringLiteral("insert into tipocomp_deta (tcom_rgt, omis_tcd_arti) values (%1, 1)").arg(tcom));
    // Links the document type to stock; the warehouse, quantity and location expected below need a
    // type that moves it.
    run(QStringLiteral("insert into tipocomp_exis (tcom_rgt, exis_tcx, traz_tcx) values (%1, -1, 1)").arg(tcom));
    const int vent = account("4.1");
    const int centre = key("insert into centcont_prin (ccnt_ccn) values ('VTA') returning ccnt_rgt");
    run(QStringLiteral("update cuentas_prin set ccnt_rgt = %1 where cuen_rgt = %2").arg(centre).arg(vent));
    run(QStringLiteral("insert into articulo_cont (arti_rgt, cuen_rgt_vent) values (%1, %2)").arg(art).arg(vent));
    // Warehouse 3 and state 1 have to match the "3, 1" near the end of the call below; otherwise
    // the 42 units would not be found.
    run(QStringLiteral(
            "insert into existenc_prin (alma_rgt, arti_rgt, eexi_rgt, cant_exi, ubic_exi) values (3, %1, 1, 42, 'EST-1')")
            .arg(art));
    // Kept as text because the same call is repeated after the article type has changed. The
    // document type is a sale one, so the result has account 4.1 with its centre VTA, and the
    // counterpart account stays empty.
    const QString line =
        QStringLiteral("select arti_art, tart_art, prec_lpa, cost_lpa, fech_lpa, cuen_cta, comp_cta, ccnt_ccn, "
                       "alma_rgt, cant_exi, ubic_exi, omis_tcd, traz_ard, erro_art "
                       "from APBFCC('MER', 'A1', %1, %2, 0, 'P', '2024-06-01', null, %3, 3, 1, 0)")
            .arg(base)
            .arg(cost)
            .arg(tcom);
    EXPECT_EQ(rows(line), QStringList{"A1|MER|20.0000|12.0000|2024-05-05 00:00:00|4.1||VTA|3|42.0000|EST-1|1|1|"});
    // A type that does not keep stock gives no warehouse.
    run(QStringLiteral("update tipoarti_prin set exis_tar = 0 where tart_rgt = %1").arg(tart));
    // Sections 8 to 10, counted from zero, are the warehouse, the quantity and the location.
    EXPECT_EQ(rows(line).value(0).section(QLatin1Char('|'), 8, 10), "<null>|<null>|<null>");
    // An unknown article still produces one row, with a null key and the message, so a caller can
    // read the error from it.
    EXPECT_EQ(rows(QStringLiteral(
                       "select arti_rgt, erro_art from APBFCC('MER', 'ZZ', %1, %2, 0, 'P', '2024-06-01', null, %3, "
                       "3, 1, 0)")
                       .arg(base)
                       .arg(cost)
                       .arg(tcom)),
              QStringList{"<null>|ZZ Artículo Inexistente !!"});
}

// ---------------------------------------------------------------------------------------------
// EXPL and MRP1

class ExplosionTest : public ServerFunctions {
protected:
    void SetUp() override
    {
        ServerFunctions::SetUp();
        const int tart = articleType("MER");
        a = article("A", "PRODUCTO A", tart);
        b = article("B", "SEMI B", tart);
        c = article("C", "MATERIAL C", tart);
        d = article("D", "MATERIAL D", tart);
        version(a);
        version(b);
        // One A takes 2 B, and one B takes 3 C and half a D. B is marked as not keeping stock, C
        // and D as keeping it, and the kinds of explosion differ on that mark.
        line(a, 1, b, "2", "1", 0);
        line(b, 1, c, "3", "1", 1);
        line(b, 2, d, "1", "2", 1); // base 2: half a D per B
    }
    // Adds version 1 of the article's structure, valid through 2024 unless told otherwise. line
    // writes to that same version, so its rows count just on dates within these limits.
    void version(int art, const char* from = "2024-01-01", const char* to = "2024-12-31")
    {
        run(QStringLiteral(
                "insert into articulo_nesa (arti_rgt, nesa_rgt, vali_ane_inic, vali_ane_fina) values (%1, 1, '%2', '%3')")
                .arg(art)
                .arg(QLatin1String(from), QLatin1String(to)));
    }
    // cant is the quantity of the component for base units of the product, so one unit takes cant
    // / base. exis tells whether the component keeps stock.
    void line(int art, int item, int comp, const char* cant, const char* base, int exis)
    {
        run(QStringLiteral(
                "insert into estrarti_prin (arti_rgt, nesa_rgt, item_esa, arti_rgt_rela, cant_esa, base_esa, "
                "exis_esa, mrp1_esa) values (%1, 1, %2, %3, %4, %5, %6, 1)")
                .arg(art)
                .arg(item)
                .arg(comp)
                .arg(QLatin1String(cant), QLatin1String(base))
                .arg(exis));
    }
    // Explodes 5 units of A, identified by key, starting at level 0. The columns selected must
    // stay in the order in which r builds its text.
    QStringList expl(const QString& kind, const char* date = "2024-06-01")
    {
        return rows(
            QStringLiteral(
                "select arti_exe, fech_exe, cant_exe, exis_exe, traz_exe from EXPL('N', '%1', '%2', 5, '%3', 0)")
                .arg(a)
                .arg(QLatin1String(date), kind));
    }
    // Builds the row that expl should return; the date is null in a plain explosion, and level
    // ends up compared with traz_exe.
    QString r(int art, const char* cant, int exis, int level)
    {
        return QStringLiteral("%1|<null>|%2|%3|%4").arg(art).arg(QLatin1String(cant)).arg(exis).arg(level);
    }
    int a = 0, b = 0, c = 0, d = 0;
};

TEST_F(ExplosionTest, KindsLevelsAndBase)
{
    // Kind "E" gives every level: 5 x 2 = 10 B, then 10 x 3 = 30 C and 10 x 1 / 2 = 5 D.
    EXPECT_EQ(expl("E"), (QStringList{r(b, "10.0000", 0, 0), r(c, "30.0000", 1, 1), r(d, "5.0000", 1, 1)}));
    EXPECT_EQ(expl("D"), QStringList{r(b, "10.0000", 0, 0)});
    // Kind "X" replaces B, which keeps no stock, with its components, while "D" above stops at the
    // first level.
    EXPECT_EQ(expl("X"), (QStringList{r(c, "30.0000", 1, 1), r(d, "5.0000", 1, 1)}));
    EXPECT_TRUE(expl("E", "2025-01-01").isEmpty()); // no version valid at the date
    // With 'C' the article is given by its code. The date is the last day of the version, which
    // still counts as valid, and a single B gives 3 C and 0.5 D.
    EXPECT_EQ(rows(QStringLiteral("select arti_exe, cant_exe from EXPL('C', 'B', '2024-12-31', 1, 'D', 3)")),
              (QStringList{QStringLiteral("%1|3.0000").arg(c), QStringLiteral("%1|0.5000").arg(d)}));
    // The last argument is the level at which counting starts, so the first components come back
    // with 3 and not 0.
    EXPECT_EQ(rows("select traz_exe from EXPL('C', 'B', '2024-12-31', 1, 'D', 3) limit 1"), QStringList{"3"});
    EXPECT_TRUE(rows("select * from EXPL('C', 'NOEXISTE', '2024-06-01', 1, 'E', 0)").isEmpty());
}

TEST_F(ExplosionTest, StructureThatContainsItselfIsReported)
{
    line(b, 3, a, "1", "1", 0); // B is made of A again
    const QString sql = QStringLiteral("select * from EXPL('N', '%1', '2024-06-01', 5, '%2', 0)");
    // The message names A, the article where the explosion started, although the line that closes
    // the circle belongs to B.
    EXPECT_EQ(failure(sql.arg(a).arg("E")), "La Estructura del Artículo A se Contiene a sí Misma !!");
    EXPECT_EQ(failure(sql.arg(a).arg("X")), "La Estructura del Artículo A se Contiene a sí Misma !!");
    // The first level alone does not go round.
    EXPECT_EQ(rows(sql.arg(a).arg("D")).size(), 1);
    // A component that keeps stock is not exploded by kind "X", so no cycle is followed there.
    run(QStringLiteral("update estrarti_prin set exis_esa = 1 where arti_rgt = %1 and item_esa = 3").arg(b));
    run(QStringLiteral("update estrarti_prin set exis_esa = 0 where arti_rgt = %1").arg(a));
    // B is passed through as before, and A now appears as a stocked component of B next to C and
    // D, which makes three rows.
    EXPECT_EQ(rows(sql.arg(a).arg("X")).size(), 3);
}

TEST_F(ExplosionTest, MaterialRequirementsOfTheDocumentsOfAType)
{
    for (const char* day : {"2024-04-28", "2024-05-01", "2024-05-10", "2024-05-20", "2024-06-15"})
        run(QStringLiteral("insert into calendar_prin (dias_cal) values ('%1')").arg(QLatin1String(day)));
    const int ent = entity("CLI", "C1", "CLIENTE");
    // The 5 is the number of days taken off each line's date before it is looked up in the
    // calendar.
    run(QStringLiteral("insert into entidade_deta (enti_rgt, anti_end) values (%1, 5)").arg(ent));
    // anul goes into the SQL as it stands, either null or a quoted date. It is also appended to
    // the document number, which keeps the two "PED" documents apart.
    auto doc = [&](const char* type, const char* anul) {
        return key(QStringLiteral("insert into comproba_prin (sucu_com, comp_com, tcom_com, enti_rgt, anul) "
                                  "values ('A', '%1' || coalesce(%3::text, ''), '%1', %2, %3) returning comp_rgt")
                       .arg(QLatin1String(type))
                       .arg(ent)
                       .arg(QLatin1String(anul)));
    };
    const int ped = doc("PED", "null");
    const int other = doc("FAC", "null");
    const int cancelled = doc("PED", "'2024-05-02'");
    // Every line is for article A, so the requirements below are those of its components B, C and
    // D.
    auto artLine = [&](int comp, int item, const char* date, const char* cant) {
        run(QStringLiteral(
                "insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa, fech_coa) values (%1, %2, %3, %4, '%5')")
                .arg(comp)
                .arg(item)
                .arg(a)
                .arg(QLatin1String(cant), QLatin1String(date)));
    };
    artLine(ped, 1, "2024-05-15", "2");   // less 5 days: 10 May, a calendar day
    artLine(ped, 2, "2024-05-15", "1");   // same date: summed
    artLine(ped, 3, "2024-05-06", "1");   // 1 May: in the start's month; the date is before the start
    artLine(ped, 4, "2024-05-16", "1");   // 11 May: not a calendar day
    artLine(ped, 5, "2024-05-25", "1");   // 20 May
    artLine(ped, 6, "2024-05-25", "-1");  // nets to 0: dropped
    artLine(ped, 7, "2024-06-20", "1");   // after the end
    artLine(other, 1, "2024-05-15", "9"); // another type
    artLine(cancelled, 1, "2024-05-15", "9");
    // The query has no "order by", so the order of the rows is the function's own and is part of
    // what is checked.
    const QStringList got =
        rows("select arti_mrp, fech_mrp, cant_mrp from MRP1('A', 'PED', '2024-05-10', '2024-06-01', 0, '')");
    const QString day = QStringLiteral(" 00:00:00|");
    EXPECT_EQ(got,
              (QStringList{QString::number(b) + "|2024-05-09" + day + "2.0000", // moved to the day before the start
                           QString::number(c) + "|2024-05-09" + day + "6.0000",
                           QString::number(d) + "|2024-05-09" + day + "1.0000",
                           QString::number(b) + "|2024-05-15" + day + "6.0000",
                           QString::number(c) + "|2024-05-15" + day + "18.0000",
                           QString::number(d) + "|2024-05-15" + day + "3.0000"}));
}

// ---------------------------------------------------------------------------------------------
// Calls from the client with bound text parameters of unknown type.

TEST_F(SchemaDbTest, FunctionsTakeUntypedParametersFromTheClient)
{
    // This test does not use the ServerFunctions set-up. Its row has a currency of its own, 'U',
    // and is deleted by the last statement.
    ASSERT_TRUE(Grab_sql(
        QStringLiteral("insert into paridade_prin (mone_prd, fech_prd, pari_prd) values ('U', '2024-01-10', 1.25)")));
    QStringList args{QStringLiteral("U"), QStringLiteral("2024-02-01")};
    // The client gives the number with a decimal comma and without trailing zeros, whereas the
    // server's own text has a point and six decimals.
    EXPECT_EQ(Ejec_ret(QStringLiteral("Paridad"), args), "1,25");
    // This date is before the first rate, so the function returns null, which Ejec_ret hands over
    // as an empty text.
    QStringList none{QStringLiteral("U"), QStringLiteral("2024-01-01")};
    EXPECT_EQ(Ejec_ret(QStringLiteral("Paridad"), none), "");
    // The list is given as the word "Null" and the entity as a null QString. The answer is the 0
    // that Prc gives without a list, so neither may reach the server as a text it cannot convert.
    QStringList price{QStringLiteral("1"), QStringLiteral("Null"), QString(), QStringLiteral("P"),
                      QStringLiteral("2024-01-01")};
    EXPECT_EQ(Ejec_ret(QStringLiteral("Prc"), price), "0");
    // The invalid QVariant stands for a null article type, which lets the look-up search in any
    // type.
    Recordset rs =
        Ejec_rst(QStringLiteral("Arti_fnc"), {QVariant(), QStringLiteral("NADA"), 0, 0, QStringLiteral("2024-01-01")});
    ASSERT_TRUE(rs.isOpen());
    EXPECT_EQ(rs.field(QStringLiteral("erro_art")).toString(), "NADA Artículo Inexistente !!");
    // The same through the server-function marker of client SQL, with literal arguments.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select ->Paridad('U', '2024-03-01')")), "1,25");
    // The marker also works in the "from" clause, where the function returns a row and not a
    // single value.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select erro_cnt from ->Tart_fnc('ZZZ', 0)")), "Tipo de Artículo Inexistente !!");
    ASSERT_TRUE(Elim_sql(QStringLiteral("delete from paridade_prin where mone_prd = 'U'")));
}

} // namespace
} // namespace velmor::test
