// What the account forms read of an entity besides its documents, the statements of their
// filters, and a claim's rows, on a real database without windows.
#include "accounts/logic/claims.h"
#include "accounts/logic/entityfacts.h"
#include "accounts/logic/pickers.h"
#include "ledger.h"

#include "core/recordset.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace accounts;
using namespace ledger;

// Reads one column of every row, trimmed so that padded codes compare equal to their literals; a
// statement without rows gives an empty list.
QStringList column(const QString& sql, int c = 0)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
        out << rs.text(c).trimmed();
    return out;
}

// The client is kept in currency D and the other entity is given none, so a test can tell an
// entity's own data from a neighbour's and a set currency from a missing one.
class Facts : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        client =
            entity({.code = QStringLiteral("7001"), .name = QStringLiteral("ACME"), .currency = QStringLiteral("D")});
        other = entity({.code = QStringLiteral("7002"), .name = QStringLiteral("OTRA")});
    }

    QString valueType(const char* code, int numbered)
    {
        return q(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl, nume_tvl_soli) values ('%1', '%1', "
                                "%2) returning tval_rgt")
                     .arg(QLatin1String(code))
                     .arg(numbered));
    }
    // A state that is already in the table is used again by its lowest key; min over no rows reads
    // as an empty text, and then the state is inserted.
    static QString state(const char* code)
    {
        const QString found =
            q(QStringLiteral("select min(eval_rgt) from [ESTAVALO_PRIN] where eval_evl='%1'").arg(QLatin1String(code)));
        return found.isEmpty()
                   ? q(QStringLiteral("insert into [ESTAVALO_PRIN] (eval_evl) values ('%1') returning eval_rgt")
                           .arg(QLatin1String(code)))
                   : found;
    }
    // A value received from `from`, in `currency` at `parity` ("Null": none).
    static void value(const QString& type, const QString& st, const QString& number, const QDate& date,
                      const char* amount, int from, const char* currency = "Null", const char* parity = "1")
    {
        // The insert goes to [VALORES_PRIN] alone and the rest is written by an update of
        // [VALORES_DETA], so the detail row must exist as soon as the value does; without it the
        // update would change nothing and the value would have no date or amount.
        const QString key = q(QStringLiteral("insert into [VALORES_PRIN] (tval_rgt, nume_val, eval_rgt) values (%1, "
                                             "%2, %3) returning valo_rgt")
                                  .arg(type, Lite_txt(number), st));
        // The entity's key goes into both entity columns. Currency and parity are pasted as SQL
        // text, which is why callers pass 'D' with its quotes or a bare Null.
        run(QStringLiteral("update [VALORES_DETA] set fech_vad=%1, impo_vad=%2, enti_rgt_orig=%3, enti_rgt=%3, "
                           "mone_vad=%4, pari_vad=%5 where valo_rgt=%6")
                .arg(Lite_fch(date), QLatin1String(amount))
                .arg(from)
                .arg(QLatin1String(currency), QLatin1String(parity), key));
    }

    int client = 0, other = 0;
};

// In portfolio whatever its date, delivered only while its value date is ahead; the entity's own,
// of a numbered type; oldest first.
TEST_F(Facts, TheValuesInHandAreThoseInPortfolioOrDeliveredAhead)
{
    const QString cheque = valueType("ZQ", 1), cash = valueType("ZE", 0);
    const QString inHand = state("C"), delivered = state("E"), rejected = state("Q");
    // The delivered values are dated from the real current day, because whether they are still
    // ahead depends on the day the test runs; a fixed date would fall behind in time.
    const QDate now = QDate::currentDate();
    value(cheque, inHand, QStringLiteral("1001"), QDate(2024, 5, 15), "100", client);
    value(cheque, delivered, QStringLiteral("1002"), now.addDays(-1), "900", client);
    value(cheque, delivered, QStringLiteral("1003"), now.addDays(5), "50.5", client);
    value(cheque, rejected, QStringLiteral("1005"), now.addDays(5), "7", client);
    // In portfolio and of a numbered type, but received from the other entity, so it must not
    // appear for 7001.
    value(cheque, inHand, QStringLiteral("1006"), QDate(2024, 5, 1), "8", other);
    // In portfolio and the client's own, yet of the type without a number, so it is left out.
    value(cash, inHand, QStringLiteral("1007"), QDate(2024, 5, 1), "9", client);

    const ValuesInHand v = Valo_ent(QStringLiteral("CLI"), QStringLiteral("7001"), QStringLiteral("P"));
    ASSERT_EQ(v.rows.size(), 2);
    EXPECT_EQ(v.rows[0].cells[0], QStringLiteral("15/05/2024"));
    EXPECT_EQ(v.rows[0].cells.mid(2, 4), (QStringList{QStringLiteral("7001"), QStringLiteral("ACME"),
                                                      QStringLiteral("ZQ"), QStringLiteral("1001")}));
    EXPECT_EQ(v.rows[1].cells[5], QStringLiteral("1003"));
    // The total runs over the listed rows, 100 and then 50.5. These values were stored without a
    // currency, and that does not make them unrated.
    EXPECT_EQ(v.rows[1].running, Decimal::read(u"150.5"));
    EXPECT_TRUE(v.unrated.isEmpty());
    EXPECT_TRUE(Valo_ent(QStringLiteral("CLI"), QStringLiteral("7999"), QStringLiteral("P")).rows.isEmpty());
}

// A foreign value counts at its parity, rounded to the cent, its own amount kept; one without a
// parity, or with a parity of 0, is left out of the total and named.
TEST_F(Facts, TheRunningTotalCountsEachValueAtItsParityAndNamesThoseWithout)
{
    const QString cheque = valueType("ZQ", 1), inHand = state("C");
    value(cheque, inHand, QStringLiteral("1001"), QDate(2024, 5, 15), "100", client, "'D'", "2");
    value(cheque, inHand, QStringLiteral("1004"), QDate(2024, 5, 20), "30", client, "'D'", "Null");
    value(cheque, inHand, QStringLiteral("1008"), QDate(2024, 5, 25), "40", client, "'D'", "0");
    // Its currency is the P that Valo_ent is asked with, so it needs no parity and counts as it
    // stands.
    value(cheque, inHand, QStringLiteral("1003"), QDate(2024, 6, 1), "50.5", client, "'P'", "Null");
    // Each converted where it is converted, to the cent the total shows.
    value(cheque, inHand, QStringLiteral("1010"), QDate(2024, 6, 2), "1", client, "'D'", "0.005");
    // One at 0.005 is 0.005, which rounds to 0.01 for each of the two values, so the total goes
    // 250.50, 250.51, 250.52. Adding first and rounding afterwards would end on 250.51.
    value(cheque, inHand, QStringLiteral("1011"), QDate(2024, 6, 3), "1", client, "'D'", "0.005");

    const ValuesInHand v = Valo_ent(QStringLiteral("CLI"), QStringLiteral("7001"), QStringLiteral("P"));
    ASSERT_EQ(v.rows.size(), 6);
    QList<Decimal> running;
    for (const ValueInHand& r : v.rows)
        running << r.running;
    // The two values without a usable parity keep their rows and repeat the total before them,
    // 200.
    EXPECT_EQ(running, (QList<Decimal>{200, 200, 200, Decimal::read(u"250.5"), Decimal::read(u"250.51"),
                                       Decimal::read(u"250.52")}));
    EXPECT_EQ(v.rows[0].amount, Decimal::read(u"100"));
    EXPECT_EQ(v.unrated, (QStringList{QStringLiteral("ZQ 1004"), QStringLiteral("ZQ 1008")}));
}

TEST_F(Facts, AnEntitysCurrencyMailNameAndSheetFields)
{
    run(QStringLiteral("update [ENTIDADE_DETA] set mail_end='cuentas@acme.test', cont_end='SRA. PAZ' where "
                       "enti_rgt=%1")
            .arg(client));
    const QString key = QString::number(client);
    EXPECT_EQ(Enti_mon(key), QStringLiteral("D"));
    EXPECT_EQ(Enti_mon(QString::number(other)), QString());
    EXPECT_EQ(Enti_mai(key), QStringLiteral("cuentas@acme.test"));

    const EntityName n = Enti_nom(key);
    EXPECT_TRUE(n.found);
    EXPECT_EQ(QStringList({n.type.trimmed(), n.code, n.name}),
              (QStringList{QStringLiteral("CLI"), QStringLiteral("7001"), QStringLiteral("ACME")}));
    // Key 0 belongs to no entity: the lookup reports it through found, and the two field lists
    // further down come back empty, not filled with blanks.
    EXPECT_FALSE(Enti_nom(QStringLiteral("0")).found);

    const QStringList sheet = Enti_hoj(client);
    ASSERT_EQ(sheet.size(), 13);
    EXPECT_EQ(sheet[1], QStringLiteral("7001"));
    EXPECT_EQ(sheet[12], QStringLiteral("SRA. PAZ"));
    const QStringList viewed = Enti_vie(key);
    ASSERT_EQ(viewed.size(), 12);
    EXPECT_EQ(viewed.mid(1, 2), (QStringList{QStringLiteral("7001"), QStringLiteral("ACME")}));
    EXPECT_TRUE(Enti_hoj(0).isEmpty());
    EXPECT_TRUE(Enti_vie(QStringLiteral("0")).isEmpty());
}

// A restricted branch is the user's only when given to them; a cancelled one is neither offered
// nor counted as barred.
TEST_F(Facts, TheBranchesAUserMayQuery)
{
    const QString user = QStringLiteral("99001");
    // The database may already hold restricted branches, so the test compares with the count found
    // before it adds its own. Should that count be missing, -1 stands in, and a later empty result
    // equals no number, so the comparison fails.
    const int barredBefore = Sucu_bar(user).value_or(-1);
    const auto branch = [](const char* code, int restricted, bool cancelled) {
        return q(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc, anul) values ('%1', "
                                "'RAMA %1', %2, %3) returning sucu_rgt")
                     .arg(QLatin1String(code))
                     .arg(restricted)
                     .arg(cancelled ? QStringLiteral("now()") : QStringLiteral("Null")));
    };
    branch("V", 0, false);
    // Of the four branches W alone adds to the barred count: V is not restricted, X is given to
    // the user below, and Y is cancelled.
    const QString barred = branch("W", 1, false);
    const QString given = branch("X", 1, false);
    branch("Y", 1, true);
    run(QStringLiteral("insert into [SUCURSAL_USUA] (sucu_rgt, usua_rgt) values (%1, %2)").arg(given, user));

    EXPECT_EQ(Sucu_bar(user), barredBefore + 1);
    const QStringList listed = column(Sucu_sql(user));
    for (const char* code : {"V", "X"})
        EXPECT_TRUE(listed.contains(QLatin1String(code))) << code;
    for (const char* code : {"W", "Y"})
        EXPECT_FALSE(listed.contains(QLatin1String(code))) << code;

    // Once W is given to the user too, the count goes back to where it started.
    run(QStringLiteral("insert into [SUCURSAL_USUA] (sucu_rgt, usua_rgt) values (%1, %2)").arg(barred, user));
    EXPECT_EQ(Sucu_bar(user), barredBefore);
}

// The document types offered are those that move the account, on either side, of an area the
// entity type may use.
TEST_F(Facts, TheDocumentTypesPickedAreThoseOfTheAccountThatTheEntityTypeUses)
{
    // Area ZA1 is enabled for CLI and ZA2 for PRO. Of the types below, ZT0 fails on its sign of 0
    // and ZT2 on its area, which leaves ZT1 and ZT3.
    for (const char* a : {"ZA1", "ZA2"})
        run(QStringLiteral("insert into [AREATCOM_PRIN] (atcm_atc, nomb_atc, tent_atc_habi) values ('%1', '%1', %2)")
                .arg(QLatin1String(a), a == QLatin1String("ZA1") ? QStringLiteral("'CLI'") : QStringLiteral("'PRO'")));
    docType(QStringLiteral("ZT1"), 1, QStringLiteral("ZA1"));
    docType(QStringLiteral("ZT3"), -1, QStringLiteral("ZA1"));
    docType(QStringLiteral("ZT0"), 0, QStringLiteral("ZA1"));
    docType(QStringLiteral("ZT2"), 1, QStringLiteral("ZA2"));
    // The prefix sets this test's types apart from those already in the table, and sorting leaves
    // the order of the list out of the check.
    QStringList ours;
    for (const QString& t : column(Tcom_lst_sql(QStringLiteral("CLI"))))
        if (t.startsWith(QStringLiteral("ZT")))
            ours << t;
    ours.sort();
    EXPECT_EQ(ours, (QStringList{QStringLiteral("ZT1"), QStringLiteral("ZT3")}));
    EXPECT_EQ(Tent_nom(QStringLiteral("CLI")), q(QStringLiteral("select nomb_ten from [TIPOENTI_PRIN] where "
                                                                "tent_ten='CLI'")));
}

// The claim's number follows the highest key, its text and user as given, one row per due date.
TEST_F(Facts, AClaimIsNumberedAfterTheHighestAndKeepsItsDueDates)
{
    const int invoice = docType(QStringLiteral("FZC"), 1);
    const int doc =
        document({.type = invoice,
                  .typeCode = QStringLiteral("FZC"),
                  .entity = client,
                  .date = QDate(2024, 6, 1),
                  .total = QStringLiteral("100"),
                  .dues = {{QStringLiteral("60"), QDate(2024, 7, 1)}, {QStringLiteral("40"), QDate(2024, 8, 1)}}});
    // Read before the insert, as the expected number is one past the highest key at that moment;
    // on an empty table coalesce gives 0 and the number is 1.
    const int next = q(QStringLiteral("select coalesce(max(recl_rgt), 0)+1 from [RECLAMOS_PRIN]")).toInt();
    Claim c;
    c.entity = client;
    c.nextCall = QDate(2024, 7, 7);
    c.rich = QStringLiteral("<p>Llamar</p>");
    // The second amount is 40.25 while the due date is for 40, which shows that the amounts stored
    // are those of the claim and not read again from the document.
    c.dues = {{doc, 1, Decimal::read(u"60")}, {doc, 2, Decimal::read(u"40.25")}};
    const int key = Recl_ins(c, QStringLiteral("Llamar"), 0, QStringLiteral("ana"));
    ASSERT_GT(key, 0);
    // The number is padded with zeros to eight digits, so 12 is stored as 00000012, and the user
    // ana is stored in capitals.
    EXPECT_EQ(
        column(QStringLiteral("select recl_rec || '/' || fech_rec_prox::date || '/' || text_rec || '/' || "
                              "text_rec_rtfs || '/' || altabaja from [RECLAMOS_PRIN] where recl_rgt=%1")
                   .arg(key)),
        (QStringList{QStringLiteral("%1/2024-07-07/Llamar/<p>Llamar</p>/ANA").arg(next, 8, 10, QLatin1Char('0'))}));
    EXPECT_EQ(column(QStringLiteral("select item_rcc || '=' || impo_rcc from [RECLAMOS_COMP] where recl_rgt=%1 order "
                                    "by item_rcc")
                         .arg(key)),
              (QStringList{QStringLiteral("1=60.00"), QStringLiteral("2=40.25")}));
}

} // namespace
} // namespace velmor::test
