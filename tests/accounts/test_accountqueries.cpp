// The account statements on a real ledger: pending due dates now and rebuilt at a past date, the
// statement of a period with its opening balance, the mixed view, several entities, balances.
#include "accounts/logic/accountqueries.h"
#include "accounts/logic/duequeries.h"
#include "accounts/logic/listing.h"
#include "ledger.h"

#include "core/recordset.h"
#include "core/values.h"
#include "support/dbtest.h"

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace accounts;
using namespace ledger;

const QDate Today(2024, 6, 30);

// A row as "Comprobante/NºC./Vencim./Debe/Haber/Saldo", "!" ahead when painted red.
QString shape(const ListRow& r)
{
    const QString s = QStringList{r.cells[1].left(3), r.cells[2], r.cells[4], r.cells[5], r.cells[6], r.cells[7]}.join(
        QLatin1Char('/'));
    return (r.red ? QStringLiteral("!") : QString()) + s;
}

QStringList shapes(const ListRows& rows)
{
    QStringList out;
    for (const ListRow& r : rows)
        out << shape(r);
    return out;
}

class Accounts : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        invoice = docType(QStringLiteral("FZA"), 1);
        receipt = docType(QStringLiteral("RZA"), -1);
        collection = docType(QStringLiteral("COC"), -1);
        noAccount = docType(QStringLiteral("RMZ"), 0);
        client = entity({.code = QStringLiteral("9001"), .name = QStringLiteral("ACME")});
        f.entityType = QStringLiteral("CLI");
        f.userCurrency = QStringLiteral("P");
        f.userKey = QStringLiteral("1");
    }

    int doc(int t, const QString& code, int who, const QDate& date, const QString& total, const QList<Due>& dues = {})
    {
        return document({.type = t, .typeCode = code, .entity = who, .date = date, .total = total, .dues = dues});
    }

    ListRows pending(const QDate& at)
    {
        Recordset rs = Abre_rst(Pend_sql(f, client, at, Today));
        EXPECT_TRUE(rs.isOpen());
        return Fill_ent(rs, Kind::Pending, Decimal(), QDate(), Today);
    }

    int invoice = 0, receipt = 0, collection = 0, noAccount = 0, client = 0;
    AccountFilter f;
};

TEST_F(Accounts, PendingNowReadsStoredAmountsAndAtAPastDateRebuildsThem)
{
    // 1000 in two due dates; 200 paid before the 20th of June, the rest of the first after it.
    const int a = doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 5, 20), QStringLiteral("1000"),
                      {{QStringLiteral("600"), QDate(2024, 6, 1)}, {QStringLiteral("400"), QDate(2024, 7, 10)}});
    apply(doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 10), QStringLiteral("200")), a, 1,
          QStringLiteral("200"));
    apply(doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 25), QStringLiteral("400")), a, 1,
          QStringLiteral("400"));
    // Dated on the date itself: already applied at that date.
    apply(doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 20), QStringLiteral("50")), a, 2,
          QStringLiteral("50"));
    // Dated after the 20th: it is pending now and was not at that date.
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 22), QStringLiteral("300"),
        {{QStringLiteral("300"), QDate(2024, 6, 28)}});
    // Falling due today: not yet overdue, not red.
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 21), QStringLiteral("80"),
        {{QStringLiteral("80"), Today}});
    // Dated on the date itself: already owed at that date.
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 20), QStringLiteral("20"),
        {{QStringLiteral("20"), QDate(2024, 6, 25)}});

    EXPECT_EQ(shapes(pending(Today)),
              (QStringList{QStringLiteral("SAL/////0,00"), QStringLiteral("!FZA/1/25/06/2024/20,00/ /20,00"),
                           QStringLiteral("!FZA/1/28/06/2024/300,00/ /320,00"),
                           QStringLiteral("FZA/1/30/06/2024/80,00/ /400,00"),
                           QStringLiteral("FZA/2/10/07/2024/350,00/ /750,00")}));
    // The first due date settled after the date is back with what was still owed then, and red:
    // it fell due before today.
    EXPECT_EQ(shapes(pending(QDate(2024, 6, 20))),
              (QStringList{QStringLiteral("SAL/////0,00"), QStringLiteral("!FZA/1/01/06/2024/400,00/ /400,00"),
                           QStringLiteral("!FZA/1/25/06/2024/20,00/ /420,00"),
                           QStringLiteral("FZA/2/10/07/2024/350,00/ /770,00")}));
}

// A credit document's due date paid in part, the application on its credit side as the document
// form pastes it: what is still pending falls, on that same side.
TEST_F(Accounts, AnApplicationToACreditDocumentLowersWhatItStillOwes)
{
    const int note = doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 1), QStringLiteral("100"),
                         {{QStringLiteral("100"), QDate(2024, 7, 1)}});
    apply(doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 10), QStringLiteral("30")), note, 1,
          QStringLiteral("30"), true);
    EXPECT_EQ(q(QStringLiteral("select pend_coc from [COMPVENC_PRIN] where comp_rgt=%1").arg(note)).toDouble(), 70.0);
    EXPECT_EQ(shapes(pending(Today)).value(1), QStringLiteral("RZA/1/01/07/2024/ /70,00/-70,00"));
    EXPECT_EQ(shapes(pending(QDate(2024, 6, 5))).value(1), QStringLiteral("RZA/1/01/07/2024/ /100,00/-100,00"));
}

TEST_F(Accounts, PendingListsTheGroupedEntitiesAndNeverCancelledOrSignlessDocuments)
{
    const int branch = entity({.code = QStringLiteral("9002"), .name = QStringLiteral("ACME SUR"), .group = client});
    doc(invoice, QStringLiteral("FZA"), branch, QDate(2024, 6, 1), QStringLiteral("50"),
        {{QStringLiteral("50"), QDate(2024, 7, 1)}});
    const int cancelled = doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 1), QStringLiteral("70"),
                              {{QStringLiteral("70"), QDate(2024, 7, 1)}});
    run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1").arg(cancelled));
    doc(noAccount, QStringLiteral("RMZ"), client, QDate(2024, 6, 1), QStringLiteral("90"),
        {{QStringLiteral("90"), QDate(2024, 7, 1)}});
    EXPECT_EQ(shapes(pending(Today)),
              (QStringList{QStringLiteral("SAL/////0,00"), QStringLiteral("FZA/1/01/07/2024/50,00/ /50,00")}));
}

TEST_F(Accounts, ARestrictedEntityTheUserMayNotSeeHasNoKey)
{
    entity({.code = QStringLiteral("9003"), .name = QStringLiteral("OCULTA"), .restricted = 1});
    EXPECT_EQ(Enti_key(QStringLiteral("CLI"), QStringLiteral("9003"), QStringLiteral("1")), 0);
    EXPECT_EQ(Enti_key(QStringLiteral("CLI"), QStringLiteral("9001"), QStringLiteral("1")), client);
    // Without a key every statement selects nothing: only the opening row, at zero.
    Recordset rs = Abre_rst(Pend_sql(f, 0, Today, Today));
    EXPECT_EQ(shapes(Fill_ent(rs, Kind::Pending, Decimal(), QDate(), Today)),
              QStringList{QStringLiteral("SAL/////0,00")});
}

TEST_F(Accounts, HistoricOpensWithTheEarlierBalanceAndListsThePeriod)
{
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 4, 1), QStringLiteral("1000"),
        {{QStringLiteral("1000"), QDate(2024, 5, 1)}});
    doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 4, 15), QStringLiteral("250"));
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 3), QStringLiteral("100"),
        {{QStringLiteral("60"), QDate(2024, 7, 3)}, {QStringLiteral("40"), QDate(2024, 8, 3)}});
    doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 5), QStringLiteral("300"));
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 6), QStringLiteral("0"));
    // The first and the last day belong to the period, not to the opening balance; a cancelled
    // document to neither.
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 1), QStringLiteral("20"));
    doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 30), QStringLiteral("5"));
    const int cancelled = doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 1), QStringLiteral("900"));
    run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1").arg(cancelled));

    const QDate from(2024, 6, 1), to(2024, 6, 30);
    const Decimal opening = Valr_mon(Rspt_sql(Inic_sql(f, client, from)));
    EXPECT_EQ(opening, Decimal(750));
    Recordset rs = Abre_rst(Hist_sql(f, client, from, to));
    const ListRows rows = Fill_ent(rs, Kind::Historic, opening, from, Today);
    // One row per document, its first due date only; a total of 0 leaves both sides blank.
    EXPECT_EQ(shapes(rows),
              (QStringList{QStringLiteral("SAL/////750,00"), QStringLiteral("FZA///20,00/ /770,00"),
                           QStringLiteral("FZA//03/07/2024/100,00/ /870,00"), QStringLiteral("RZA/// /300,00/570,00"),
                           QStringLiteral("FZA/// / /570,00"), QStringLiteral("RZA/// /5,00/565,00")}));
    EXPECT_EQ(rows[0].cells[3], QStringLiteral("01/06/2024"));

    // A period that ends before it starts lists nothing of it; the opening balance still shows.
    Recordset none = Abre_rst(Hist_sql(f, client, to, from));
    EXPECT_EQ(Fill_ent(none, Kind::Historic, opening, to, Today).size(), 1);
}

// Every amount of a statement as the amount mask writes it: converted amounts rounded half away
// from zero to two decimals, points between thousands past the mask's places, the balance's sign
// ahead, and the balance the sum of the amounts shown.
TEST_F(Accounts, TheStatementWritesItsAmountsAsTheAmountMask)
{
    const QDate day(2024, 6, 1);
    document({.type = invoice,
              .typeCode = QStringLiteral("FZA"),
              .entity = client,
              .date = day,
              .total = QStringLiteral("1"),
              .currency = QStringLiteral("D"),
              .parity = QStringLiteral("0.005")});
    doc(invoice, QStringLiteral("FZA"), client, day, QStringLiteral("99999999.99"));
    doc(receipt, QStringLiteral("RZA"), client, day, QStringLiteral("1234567890.12"));
    document({.type = receipt,
              .typeCode = QStringLiteral("RZA"),
              .entity = client,
              .date = day,
              .total = QStringLiteral("1"),
              .currency = QStringLiteral("D"),
              .parity = QStringLiteral("0.0004")});
    Recordset rs = Abre_rst(Hist_sql(f, client, day, day));
    const ListRows rows = Fill_ent(rs, Kind::Historic, Decimal(), day, Today);
    ASSERT_EQ(rows.size(), 5);
    const struct {
        const char *debit, *credit, *balance;
    } expected[] = {
        {"0,01", " ", "0,01"},                    // 1 at 0,005, converted and rounded where converted
        {"99.999.999,99", " ", "100.000.000,00"}, // that cent carries into a new group
        {" ", "1.234.567.890,12", "-1.134.567.890,12"},
        {" ", " ", "-1.134.567.890,12"}, // 1 at 0,0004 converts to nothing and moves no cent
    };
    for (int i = 0; i < 4; ++i) {
        const ListRow& r = rows[i + 1];
        EXPECT_EQ(r.cells[5], QLatin1String(expected[i].debit)) << i;
        EXPECT_EQ(r.cells[6], QLatin1String(expected[i].credit)) << i;
        EXPECT_EQ(r.cells[7], QLatin1String(expected[i].balance)) << i;
        EXPECT_EQ(r.cells[3], QStringLiteral("01/06/2024")) << i;
    }
}

TEST_F(Accounts, MixedAddsThePeriodsApplicationsButNotThoseOfCollections)
{
    const int a = doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 5, 1), QStringLiteral("500"),
                      {{QStringLiteral("500"), QDate(2024, 6, 15)}});
    apply(doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 10), QStringLiteral("120")), a, 1,
          QStringLiteral("120"));
    apply(doc(collection, QStringLiteral("COC"), client, QDate(2024, 6, 12), QStringLiteral("80")), a, 1,
          QStringLiteral("80"));
    Recordset rs = Abre_rst(Mixt_sql(f, client, QDate(2024, 6, 1), QDate(2024, 6, 30)), true);
    const ListRows rows = Fill_ent(rs, Kind::Mixed, Decimal(), QDate(), Today);
    // No opening row, nothing red; the application shows the applied document, item 0.
    EXPECT_EQ(shapes(rows), (QStringList{QStringLiteral("FZA/1/15/06/2024/300,00/ /300,00"),
                                         QStringLiteral("FZA/0/15/06/2024/120,00/ /420,00")}));
    EXPECT_FALSE(rows[1].notes);
}

TEST_F(Accounts, AUnifiedCurrencyConvertsByParityAndAChosenOneListsOnlyItself)
{
    document({.type = invoice,
              .typeCode = QStringLiteral("FZA"),
              .entity = client,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("100"),
              .dues = {{QStringLiteral("100"), QDate(2024, 7, 1)}},
              .currency = QStringLiteral("D"),
              .parity = QStringLiteral("2.5")});
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 2), QStringLiteral("10"),
        {{QStringLiteral("10"), QDate(2024, 7, 2)}});
    const QStringList unified = shapes(pending(Today));
    EXPECT_EQ(unified.value(1), QStringLiteral("FZA/1/01/07/2024/250,00/ /250,00"));
    EXPECT_EQ(unified.value(2), QStringLiteral("FZA/1/02/07/2024/10,00/ /260,00"));
    f.currency = QStringLiteral("D");
    EXPECT_EQ(shapes(pending(Today)),
              (QStringList{QStringLiteral("SAL/////0,00"), QStringLiteral("FZA/1/01/07/2024/100,00/ /100,00")}));
}

TEST_F(Accounts, AMissingRateShowsNoAmountAndIsNeverSummedUnconverted)
{
    document({.type = invoice,
              .typeCode = QStringLiteral("FZA"),
              .entity = client,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("100"),
              .dues = {{QStringLiteral("100"), QDate(2024, 7, 1)}},
              .currency = QStringLiteral("D"),
              .parity = QStringLiteral("Null")});
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 2), QStringLiteral("10"),
        {{QStringLiteral("10"), QDate(2024, 7, 2)}});
    EXPECT_EQ(shapes(pending(Today)),
              (QStringList{QStringLiteral("SAL/////0,00"), QStringLiteral("FZA/1/01/07/2024/ / /0,00"),
                           QStringLiteral("FZA/1/02/07/2024/10,00/ /10,00")}));
}

TEST_F(Accounts, SeveralEntitiesRestartTheBalanceAtEachAndCloseWithTheTotal)
{
    const int other =
        entity({.code = QStringLiteral("9004"), .name = QStringLiteral("BETA"), .phone = QStringLiteral("555")});
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 1), QStringLiteral("100"),
        {{QStringLiteral("100"), QDate(2024, 7, 1)}});
    doc(invoice, QStringLiteral("FZA"), other, QDate(2024, 6, 1), QStringLiteral("40"),
        {{QStringLiteral("40"), QDate(2024, 6, 20)}});
    f.entityTag = QStringLiteral("('9001','9004')##nomb_ent##");
    Recordset rs = Abre_rst(Mult_pen_sql(f, Today, Today), true);
    const ListRows rows = Fill_mul(rs, Kind::Pending, Today);
    EXPECT_EQ(shapes(rows), (QStringList{QStringLiteral("ACM/////"), QStringLiteral("FZA/1/01/07/2024/100,00/ /100,00"),
                                         QStringLiteral("BET/////"), QStringLiteral("!FZA/1/20/06/2024/40,00/ /40,00"),
                                         QStringLiteral("/////"), QStringLiteral("TOT/////140,00")}));
    EXPECT_EQ(rows[0].cells[0], QStringLiteral("E%1").arg(client));
    EXPECT_EQ(rows[2].cells[1], QStringLiteral("BETA   (9004)"));
    EXPECT_EQ(rows[2].cells[8], QStringLiteral("555"));

    // The historic view opens each entity with its own opening balance, dated the first day.
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 5, 1), QStringLiteral("30"));
    Recordset hist = Abre_rst(Mult_his_sql(f, QDate(2024, 6, 1), QDate(2024, 6, 30)), true);
    const ListRows h = Fill_mul(hist, Kind::Historic, Today);
    EXPECT_EQ(shapes(h), (QStringList{QStringLiteral("ACM/////"), QStringLiteral("SAL///30,00/ /30,00"),
                                      QStringLiteral("FZA//01/07/2024/100,00/ /130,00"), QStringLiteral("BET/////"),
                                      QStringLiteral("FZA//20/06/2024/40,00/ /40,00"), QStringLiteral("/////"),
                                      QStringLiteral("TOT/////170,00")}));
    EXPECT_EQ(h[1].cells[3], QStringLiteral("01/06/2024"));

    Recordset mixed = Abre_rst(Mult_mix_sql(f, QDate(2024, 6, 1), QDate(2024, 6, 30)), true);
    EXPECT_EQ(Fill_mul(mixed, Kind::Mixed, Today).size(), 6);
}

TEST_F(Accounts, CurrentBalancesSplitAtTheDateWithCreditAndShares)
{
    run(QStringLiteral("update [ENTIDADE_DETA] set cred_end=150 where enti_rgt=%1").arg(client));
    const int other = entity({.code = QStringLiteral("9005"), .name = QStringLiteral("ZETA")});
    doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 1), QStringLiteral("200"),
        {{QStringLiteral("50"), QDate(2024, 6, 29)}, {QStringLiteral("150"), Today}});
    doc(invoice, QStringLiteral("FZA"), other, QDate(2024, 6, 1), QStringLiteral("300"),
        {{QStringLiteral("300"), QDate(2024, 6, 1)}});
    // Cancelled out: not listed.
    const int quits = entity({.code = QStringLiteral("9006"), .name = QStringLiteral("OMEGA")});
    doc(invoice, QStringLiteral("FZA"), quits, QDate(2024, 6, 1), QStringLiteral("10"),
        {{QStringLiteral("10"), QDate(2024, 6, 1)}});
    doc(receipt, QStringLiteral("RZA"), quits, QDate(2024, 6, 1), QStringLiteral("10"),
        {{QStringLiteral("10"), QDate(2024, 6, 1)}});
    f.entityTag = QStringLiteral("('9001','9005','9006')##nomb_ent##");

    Recordset rs = Abre_rst(Sald_act_sql(f, Today), true);
    const ListRows rows = Fill_act(rs);
    ASSERT_EQ(rows.size(), 3);
    // Due on the date: not yet due. Over its credit maximum: red; no credit at all: red too.
    EXPECT_EQ(
        rows[0].cells.mid(1),
        (QStringList{QStringLiteral("9001"), QStringLiteral("ACME"), QStringLiteral("50,00"), QStringLiteral("150,00"),
                     QStringLiteral("200,00"), QStringLiteral("40,00"), QStringLiteral("150,00")}));
    EXPECT_TRUE(rows[0].red);
    EXPECT_EQ(rows[1].cells.mid(3), (QStringList{QStringLiteral("300,00"), QString(), QStringLiteral("300,00"),
                                                 QStringLiteral("60,00"), QString()}));
    EXPECT_TRUE(rows[1].red);
    EXPECT_EQ(rows[2].cells.mid(2, 4), (QStringList{QStringLiteral("T O T A L E S"), QStringLiteral("350,00"),
                                                    QStringLiteral("150,00"), QStringLiteral("500,00")}));

    // Within its credit: not red.
    run(QStringLiteral("update [ENTIDADE_DETA] set cred_end=200 where enti_rgt=%1").arg(client));
    Recordset again = Abre_rst(Sald_act_sql(f, Today), true);
    EXPECT_FALSE(Fill_act(again)[0].red);

    // At a date: every document up to it.
    Recordset dated = Abre_rst(Sald_fec_sql(f, QDate(2024, 6, 1)), true);
    const ListRows d = Fill_fec(dated);
    ASSERT_EQ(d.size(), 3);
    EXPECT_EQ(d[0].cells.mid(3), (QStringList{QStringLiteral(" 200,00"), QStringLiteral("40,00")}));
    EXPECT_EQ(d[2].cells[3], QStringLiteral("500,00"));
}

// A restricted entity is in the balances only of a user it names, or whose group it names; an entity
// whose restriction is Null is open to all.
TEST_F(Accounts, TheBalancesListARestrictedEntityOnlyToTheUsersItNamesOrTheirGroup)
{
    const QString group =
        q(QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu) values ('GRUPO') returning usua_rgt"));
    const QString user = q(QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu, usua_rgt_grup) values ('CAJA', %1) "
                                          "returning usua_rgt")
                               .arg(group));
    const int hidden = entity({.code = QStringLiteral("9007"), .name = QStringLiteral("RESERVADA"), .restricted = 1});
    const int open = entity({.code = QStringLiteral("9008"), .name = QStringLiteral("SIN MARCA")});
    run(QStringLiteral("update [ENTIDADE_PRIN] set rest_ent=Null where enti_rgt=%1").arg(open));
    for (const int who : {client, hidden, open})
        doc(invoice, QStringLiteral("FZA"), who, QDate(2024, 6, 1), QStringLiteral("70"),
            {{QStringLiteral("70"), QDate(2024, 6, 1)}});
    f.userKey = user;
    f.entityTag = QStringLiteral("('9001','9007','9008')##nomb_ent##");
    const auto listed = [this] {
        QStringList now, dated;
        Recordset rs = Abre_rst(Sald_act_sql(f, Today), true);
        for (const ListRow& r : Fill_act(rs))
            now << r.cells[1];
        Recordset at = Abre_rst(Sald_fec_sql(f, Today), true);
        for (const ListRow& r : Fill_fec(at))
            dated << r.cells[1];
        EXPECT_EQ(now, dated);
        return now.join(QLatin1Char(' ')).simplified();
    };
    EXPECT_EQ(listed(), QStringLiteral("9001 9008"));
    run(QStringLiteral("insert into [ENTIDADE_USUA] (enti_rgt, usua_rgt) values (%1, %2)").arg(hidden).arg(user));
    EXPECT_EQ(listed(), QStringLiteral("9001 9007 9008"));
    run(QStringLiteral("update [ENTIDADE_USUA] set usua_rgt=%1 where enti_rgt=%2").arg(group).arg(hidden));
    EXPECT_EQ(listed(), QStringLiteral("9001 9007 9008"));
    // Another user of no group named: hidden again.
    f.userKey = q(QStringLiteral("insert into [USUARIOS_PRIN] (usua_usu) values ('OTRO') returning usua_rgt"));
    EXPECT_EQ(listed(), QStringLiteral("9001 9008"));
}

TEST_F(Accounts, BalancesOfATypeNotEndingInAGoToTheGroupingEntity)
{
    const int branch = entity({.code = QStringLiteral("9007"), .name = QStringLiteral("ACME NORTE"), .group = client});
    doc(invoice, QStringLiteral("FZA"), branch, QDate(2024, 6, 1), QStringLiteral("70"),
        {{QStringLiteral("70"), QDate(2024, 7, 1)}});
    f.entityTag = QStringLiteral("('9001','9007')##enti_ent##");
    Recordset rs = Abre_rst(Sald_act_sql(f, Today), true);
    const ListRows rows = Fill_act(rs);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].cells[1], QStringLiteral("9001"));
    EXPECT_EQ(rows[0].cells[4], QStringLiteral("70,00"));
}

// Amounts in several currencies are summed converted at the statement's rate, whatever sum
// decides on a row: 100 at a parity of 2,5 less a local 100 owes 150. A document without a rate
// is never summed as it stands: it is named, and its entity stays listed so that it is seen.
class Currencies : public Accounts {
protected:
    void SetUp() override
    {
        Accounts::SetUp();
        other = entity({.code = QStringLiteral("9008"), .name = QStringLiteral("BETA")});
        foreign(client, QDate(2024, 6, 1), QStringLiteral("2.5"), QDate(2024, 7, 1));
        doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 1), QStringLiteral("100"));
        // On the date "at" of the balances and on the first day of the statement's period.
        foreign(client, At.addDays(1), QStringLiteral("2.5"), Today);
        doc(invoice, QStringLiteral("FZA"), client, At.addDays(2), QStringLiteral("70"),
            {{QStringLiteral("70"), QDate(2024, 7, 5)}});
        const int cancelled = doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 10), QStringLiteral("500"),
                                  {{QStringLiteral("500"), QDate(2024, 6, 10)}});
        run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1").arg(cancelled));
        unrated = foreign(other, QDate(2024, 6, 1), QStringLiteral("Null"), QDate(2024, 6, 20));
        f.entityTag = QStringLiteral("('9001','9008')##nomb_ent##");
    }
    // A document of 100 in the foreign currency; its designation.
    QString foreign(int who, const QDate& date, const QString& parity, const QDate& due)
    {
        const int key = document({.type = invoice,
                                  .typeCode = QStringLiteral("FZA"),
                                  .entity = who,
                                  .date = date,
                                  .total = QStringLiteral("100"),
                                  .dues = {{QStringLiteral("100"), due}},
                                  .currency = QStringLiteral("D"),
                                  .parity = parity});
        return q(QStringLiteral("select concat(trim(tcom_com), punt_com, nume_com) from [COMPROBA_PRIN] where "
                                "comp_rgt=%1")
                     .arg(key));
    }
    static QStringList balances(const ListRows& rows, int from, int to)
    {
        QStringList out;
        for (const ListRow& r : rows)
            out << QStringList(r.cells.mid(from, to - from + 1)).join(QLatin1Char('/'));
        return out;
    }
    const QDate At{2024, 6, 14};
    int other = 0;
    QString unrated;
};

TEST_F(Currencies, BalancesAtADateKeepAnEntityByItsConvertedSum)
{
    // The day before the second foreign document: 250 less 100; on its day 400.
    for (const auto& [at, acme] : {std::pair{At, "150,00"}, std::pair{At.addDays(1), "400,00"}}) {
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        Recordset rs = Abre_rst(Sald_fec_sql(f, at), true);
        const ListRows rows = Fill_fec(rs);
        EXPECT_EQ(balances(rows, 1, 3),
                  (QStringList{QStringLiteral("9001/ACME/ ") + QLatin1String(acme), QStringLiteral("9008/BETA/ "),
                               QStringLiteral("/T O T A L E S/") + QLatin1String(acme)}));
        EXPECT_EQ(Sinp_doc(rows), QStringList{unrated});
    }
    // Pending now: the second foreign due date falls due today, not yet due.
    Recordset rs = Abre_rst(Sald_act_sql(f, Today), true);
    const ListRows rows = Fill_act(rs);
    EXPECT_EQ(balances(rows, 1, 5),
              (QStringList{QStringLiteral("9001/ACME//570,00/570,00"), QStringLiteral("9008/BETA///"),
                           QStringLiteral("/T O T A L E S//570,00/570,00")}));
    EXPECT_EQ(Sinp_doc(rows), QStringList{unrated});

    // At today's rate every foreign document, the one without a stored parity too: 2 a dollar.
    run(QStringLiteral("delete from [PARIDADE_PRIN] where mone_prd='D'"));
    run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', '2024-01-01', 2)"));
    f.storedParity = false;
    Recordset today = Abre_rst(Sald_fec_sql(f, At), true);
    const ListRows current = Fill_fec(today);
    EXPECT_EQ(balances(current, 1, 3),
              (QStringList{QStringLiteral("9001/ACME/ 100,00"), QStringLiteral("9008/BETA/ 200,00"),
                           QStringLiteral("/T O T A L E S/300,00")}));
    EXPECT_TRUE(Sinp_doc(current).isEmpty());
}

TEST_F(Currencies, TheSeveralEntityStatementOpensWithTheConvertedBalance)
{
    Recordset rs = Abre_rst(Mult_his_sql(f, At.addDays(1), Today), true);
    const ListRows rows = Fill_mul(rs, Kind::Historic, Today);
    EXPECT_EQ(shapes(rows), (QStringList{QStringLiteral("ACM/////"), QStringLiteral("SAL///150,00/ /150,00"),
                                         QStringLiteral("FZA//30/06/2024/250,00/ /400,00"),
                                         QStringLiteral("FZA//05/07/2024/70,00/ /470,00"), QStringLiteral("BET/////"),
                                         QStringLiteral("SAL/// / /0,00"), QStringLiteral("/////"),
                                         QStringLiteral("TOT/////470,00")}));
    EXPECT_EQ(Sinp_doc(rows), QStringList{unrated});

    // One entity's opening balance says which document it left out.
    Recordset start = Abre_rst(Inic_sql(f, other, At.addDays(1)));
    EXPECT_TRUE(start.isNull(0));
    EXPECT_EQ(start.text(1), unrated);
}

TEST_F(Currencies, APendingItemWithoutARateKeepsItsRowAtAPastDate)
{
    for (const QDate& at : {Today, QDate(2024, 6, 20)}) {
        SCOPED_TRACE(at.toString(Qt::ISODate).toStdString());
        Recordset rs = Abre_rst(Pend_sql(f, other, at, Today));
        const ListRows rows = Fill_ent(rs, Kind::Pending, Decimal(), QDate(), Today);
        EXPECT_EQ(shapes(rows),
                  (QStringList{QStringLiteral("SAL/////0,00"), QStringLiteral("!FZA/1/20/06/2024/ / /0,00")}));
        EXPECT_EQ(Sinp_doc(rows), QStringList{unrated});
    }
}

// Each converted amount is rounded once, where it is converted, and every balance, total and sum
// of a view is the sum of what it shows: two invoices of 1,00 at a parity of 0,005 show 0,01 each
// and 0,02 together, one of 1,00 at 0,004951 shows 0,00 and adds nothing; a cancelled one of the
// same day is in no view. The documents are dated on the date the pending view is rebuilt at.
TEST_F(Accounts, EveryViewSumsTheConvertedAmountsItShows)
{
    const QDate day(2024, 6, 14), due(2024, 7, 15);
    const auto cents = [&](const char* parity) {
        return document({.type = invoice,
                         .typeCode = QStringLiteral("FZA"),
                         .entity = client,
                         .date = day,
                         .total = QStringLiteral("1"),
                         .dues = {{QStringLiteral("1"), due}},
                         .currency = QStringLiteral("D"),
                         .parity = QLatin1String(parity)});
    };
    cents("0.005");
    cents("0.005");
    cents("0.004951");
    run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1").arg(cents("0.005")));
    f.entityTag = QStringLiteral("('9001')##nomb_ent##");
    DueFilter d;
    static_cast<AccountFilter&>(d) = f;
    d.typeTag = QStringLiteral("('FZA')##tcom_tcm##");
    const ListingFilter l{
        .entityType = f.entityType, .entityTag = f.entityTag, .userKey = f.userKey, .userCurrency = f.userCurrency};

    // The rows' amounts and the total of one entity's view: its last balance.
    const auto entityView = [&](const QString& sql, Kind kind) {
        Recordset rs = Abre_rst(sql);
        const ListRows rows = Fill_ent(rs, kind, Decimal(), QDate(), Today);
        QStringList out;
        for (const ListRow& r : rows.mid(kind == Kind::Mixed ? 0 : 1))
            out << r.cells[5].trimmed();
        return out << rows.last().cells[7];
    };
    const auto severalView = [&](const QString& sql, Kind kind) {
        Recordset rs = Abre_rst(sql);
        const ListRows rows = Fill_mul(rs, kind, Today);
        QStringList out;
        for (const ListRow& r : rows)
            if (r.cells[0].toInt() > 0)
                out << r.cells[5].trimmed();
        return out << rows.last().cells[7];
    };
    const auto listing = [&](const QString& sql) {
        QStringList out;
        Decimal sum;
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
            const Decimal amount = Valr_mon(rs.field(QStringLiteral("impo_com")));
            sum += amount;
            out << amount.toString(2);
        }
        return out << sum.toString(2);
    };
    const QStringList shown{QStringLiteral("0,01"), QStringLiteral("0,01"), QString(), QStringLiteral("0,02")};
    const QStringList raw{QStringLiteral("0.01"), QStringLiteral("0.01"), QStringLiteral("0.00"),
                          QStringLiteral("0.02")};
    const struct {
        const char* view;
        std::function<QStringList()> run;
        QStringList expected;
    } views[] = {
        {"pending today", [&] { return entityView(Pend_sql(f, client, Today, Today), Kind::Pending); }, shown},
        {"pending at the documents' date", [&] { return entityView(Pend_sql(f, client, day, Today), Kind::Pending); },
         shown},
        {"statement", [&] { return entityView(Hist_sql(f, client, day, Today), Kind::Historic); }, shown},
        {"mixed", [&] { return entityView(Mixt_sql(f, client, day, Today), Kind::Mixed); }, shown},
        {"several pending today", [&] { return severalView(Mult_pen_sql(f, Today, Today), Kind::Pending); }, shown},
        {"several pending at the documents' date",
         [&] { return severalView(Mult_pen_sql(f, day, Today), Kind::Pending); }, shown},
        {"several statements", [&] { return severalView(Mult_his_sql(f, day, Today), Kind::Historic); }, shown},
        {"opening balance",
         [&] { return QStringList{Valr_mon(q(Inic_sql(f, client, Today))).toString(2)}; },
         {QStringLiteral("0.02")}},
        {"several openings",
         [&] {
             Recordset rs = Abre_rst(Mult_his_sql(f, Today, Today));
             return QStringList{Valr_mon(rs.field(QStringLiteral("impo_com"))).toString(2)};
         },
         {QStringLiteral("0.02")}},
        {"balances now",
         [&] {
             Recordset rs = Abre_rst(Sald_act_sql(f, Today));
             const ListRows rows = Fill_act(rs);
             return QStringList{rows.value(0).cells.value(4), rows.last().cells[5]};
         },
         {QStringLiteral("0,02"), QStringLiteral("0,02")}},
        {"balances at a date",
         [&] {
             Recordset rs = Abre_rst(Sald_fec_sql(f, day));
             const ListRows rows = Fill_fec(rs);
             return QStringList{rows.value(0).cells.value(3).trimmed(), rows.last().cells[3]};
         },
         {QStringLiteral("0,02"), QStringLiteral("0,02")}},
        {"due dates of a period",
         [&] {
             Recordset rs = Abre_rst(Vnc_sql(d, day, due));
             QStringList out;
             for (const ListRow& r : Fill_vnc(rs))
                 out << r.cells[8];
             return out;
         },
         {QStringLiteral("0,01"), QStringLiteral("0,01"), QStringLiteral("0,00"), QStringLiteral("0,02")}},
        {"due dates by week",
         [&] {
             Recordset rs = Abre_rst(Vsm_sql(d));
             const ListRows rows = Fill_vsm(rs);
             return QStringList{rows.value(0).cells.value(5), rows.value(0).cells.value(7)};
         },
         {QStringLiteral("0,02"), QStringLiteral("0,02")}},
        {"due dates by month",
         [&] {
             Recordset rs = Abre_rst(Vmn_sql(d, Today));
             const ListRows rows = Fill_vmn(rs);
             return QStringList{rows.value(0).cells.value(5), rows.value(1).cells.value(9)};
         },
         {QStringLiteral("0,02"), QStringLiteral("0,02")}},
        {"listing's statement", [&] { return listing(Lct_his_sql(l, client, day, Today)); }, raw},
        {"listing's pending", [&] { return listing(Lct_pen_sql(l)); }, raw},
        {"listing's opening",
         [&] { return QStringList{Valr_mon(q(Lct_ini_sql(l, client, Today))).toString(2)}; },
         {QStringLiteral("0.02")}},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        EXPECT_EQ(v.run(), v.expected);
    }
}

// Foreign invoices, paid in part or not at all, and every view of their entity that converts,
// the balance printed on a copy included, gives the one balance that its due items converted one
// by one, less what was applied to each converted on its own, add up to: 100,01 at 1,2345 in
// 50,00 and 50,01 owes 61,73 + 61,74, never the 123,46 of its total converted whole; 1,00 at
// 0,005 in two halves owes 0,00 + 0,00, never the 0,01 of its total, and so drops out of every
// balance; 25,00 paid on the first half, at the same rate, takes 30,86 off every view alike,
// never 30,86 off the statement and 30,87 off the pending items; a receipt paying two invoices
// takes off its own due item what they lost. One due item is overdue today,
// the other not yet due. Each case's documents are cancelled before the next one's.
TEST_F(Accounts, OneEntitysConvertedBalanceIsTheSameInEveryView)
{
    const QDate day(2024, 6, 14);
    const QList<Due> halves100{{QStringLiteral("50.00"), QDate(2024, 6, 20)},
                               {QStringLiteral("50.01"), QDate(2024, 7, 15)}};
    const QList<Due> halves1{{QStringLiteral("0.50"), QDate(2024, 6, 20)},
                             {QStringLiteral("0.50"), QDate(2024, 7, 15)}};
    // A receipt in the invoices' currency and rate paying `amount` of due item `item` of the
    // case's invoice number `invoice`.
    struct Payment {
        int invoice;
        int item;
        const char* amount;
    };
    const struct {
        const char* code;
        const char* total;
        const char* parity;
        QList<Due> dues;
        int invoices;
        QList<Payment> payments;
        const char* balance;
        // The payments made by one receipt, whose application document takes them off the
        // invoices and their sum off the receipt's own due item, as the document form saves it.
        bool oneReceipt = false;
    } cases[] = {
        {"9101", "100.01", "1.2345", halves100, 1, {}, "123.47"},
        {"9102", "1.00", "0.005", halves1, 1, {}, "0.00"},
        // 123,47 less 25,00 at 1,2345.
        {"9103", "100.01", "1.2345", halves100, 1, {{0, 1, "25.00"}}, "92.61"},
        // Two invoices, the first paid in part, the second's second half in full by two receipts:
        // 246,94 less 30,86, 12,35 and 49,39.
        {"9104", "100.01", "1.2345", halves100, 2, {{0, 1, "25.00"}, {1, 2, "10.00"}, {1, 2, "40.01"}}, "154.34"},
        // A due item paid in full by two receipts keeps the cent their conversions leave.
        {"9105", "100.01", "1.2345", halves100, 1, {{0, 1, "25.00"}, {0, 1, "25.00"}}, "61.75"},
        // One receipt of 50,00 paying 25,00 of each of two invoices: 246,94 less 61,73, the cent
        // the receipt's conversion leaves over what the invoices lost pending on its own item.
        {"9106", "100.01", "1.2345", halves100, 2, {{0, 1, "25.00"}, {1, 1, "25.00"}}, "185.21", true},
    };
    const int applications = docType(QStringLiteral("APZ"), 0, QStringLiteral("APV"));
    // An amount as the lists show it ("1.234,56"; nothing for 0).
    const auto read = [](const QString& shown) {
        return Decimal::read(
            QString(shown).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
    };
    // The invoices print a copy, which carries the entity's balance.
    run(QStringLiteral("insert into [TIPOCOMP_DETA] (tcom_rgt) select %1 where not exists (select 1 from "
                       "[TIPOCOMP_DETA] where tcom_rgt=%1)")
            .arg(invoice));
    run(QStringLiteral("update [TIPOCOMP_DETA] set sali_tcd=1, copi_tcd=1 where tcom_rgt=%1").arg(invoice));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const int who =
            entity({.code = QLatin1String(c.code), .name = QStringLiteral("CASO ") + QLatin1String(c.code)});
        QList<int> documents;
        for (int i = 0; i < c.invoices; ++i)
            documents << document({.type = invoice,
                                   .typeCode = QStringLiteral("FZA"),
                                   .entity = who,
                                   .date = day,
                                   .total = QLatin1String(c.total),
                                   .dues = c.dues,
                                   .currency = QStringLiteral("D"),
                                   .parity = QLatin1String(c.parity)});
        const int sold = documents.first();
        if (c.oneReceipt) {
            Decimal paid;
            for (const Payment& p : c.payments)
                paid += Decimal::read(QString::fromLatin1(p.amount));
            const int receipted = document({.type = receipt,
                                            .typeCode = QStringLiteral("RZA"),
                                            .entity = who,
                                            .date = day,
                                            .total = paid.toString(2),
                                            .dues = {{paid.toString(2), day}},
                                            .currency = QStringLiteral("D"),
                                            .parity = QLatin1String(c.parity)});
            const int applying = document({.type = applications,
                                           .typeCode = QStringLiteral("APZ"),
                                           .entity = who,
                                           .date = day,
                                           .total = QStringLiteral("0"),
                                           .currency = QStringLiteral("D"),
                                           .parity = QLatin1String(c.parity)});
            for (const Payment& p : c.payments)
                apply(applying, documents.at(p.invoice), p.item, QLatin1String(p.amount));
            apply(applying, receipted, 1, paid.toString(2), true);
            run(QStringLiteral("update [COMPROBA_DETA] set comp_rgt_rela=%1 where comp_rgt=%2")
                    .arg(applying)
                    .arg(receipted));
            documents << receipted << applying;
        }
        for (const Payment& p : c.oneReceipt ? QList<Payment>() : c.payments) {
            const int paid = document({.type = receipt,
                                       .typeCode = QStringLiteral("RZA"),
                                       .entity = who,
                                       .date = day,
                                       .total = QLatin1String(p.amount),
                                       .currency = QStringLiteral("D"),
                                       .parity = QLatin1String(c.parity)});
            apply(paid, documents.at(p.invoice), p.item, QLatin1String(p.amount));
            documents << paid;
        }
        f.entityTag = QStringLiteral("('%1')##nomb_ent##").arg(QLatin1String(c.code));
        const ListingFilter l{
            .entityType = f.entityType, .entityTag = f.entityTag, .userKey = f.userKey, .userCurrency = f.userCurrency};
        DueFilter d;
        static_cast<AccountFilter&>(d) = f;
        d.typeTag = QStringLiteral("('FZA','RZA')##tcom_tcm##");

        const auto one = [&](const QString& sql, Kind kind) {
            Recordset rs = Abre_rst(sql);
            return read(Fill_ent(rs, kind, Decimal(), QDate(), Today).last().cells[7]);
        };
        const auto several = [&](const QString& sql, Kind kind) {
            Recordset rs = Abre_rst(sql);
            return read(Fill_mul(rs, kind, Today).last().cells[7]);
        };
        const auto summed = [&](const QString& sql) {
            Decimal sum;
            for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
                sum += Valr_mon(rs.field(QStringLiteral("impo_com")));
            return sum;
        };
        const struct {
            const char* view;
            std::function<Decimal()> balance;
        } views[] = {
            {"statement", [&] { return one(Hist_sql(f, who, day, Today), Kind::Historic); }},
            {"opening balance", [&] { return Valr_mon(q(Inic_sql(f, who, Today))); }},
            {"pending today", [&] { return one(Pend_sql(f, who, Today, Today), Kind::Pending); }},
            {"pending at the invoice's date", [&] { return one(Pend_sql(f, who, day, Today), Kind::Pending); }},
            {"several statements", [&] { return several(Mult_his_sql(f, day, Today), Kind::Historic); }},
            {"several openings", [&] { return several(Mult_his_sql(f, Today, Today), Kind::Historic); }},
            {"several pending today", [&] { return several(Mult_pen_sql(f, Today, Today), Kind::Pending); }},
            {"several pending at the invoice's date",
             [&] { return several(Mult_pen_sql(f, day, Today), Kind::Pending); }},
            {"current balances",
             [&] {
                 Recordset rs = Abre_rst(Sald_act_sql(f, Today));
                 return read(Fill_act(rs).last().cells[5]);
             }},
            {"balances at today's date",
             [&] {
                 Recordset rs = Abre_rst(Sald_fec_sql(f, Today));
                 return read(Fill_fec(rs).last().cells[3]);
             }},
            {"due dates of the period",
             [&] {
                 Recordset rs = Abre_rst(Vnc_sql(d, day, Today.addMonths(2)));
                 return read(Fill_vnc(rs).last().cells[8]);
             }},
            {"listing's statement", [&] { return summed(Lct_his_sql(l, who, day, Today)); }},
            {"listing's opening", [&] { return Valr_mon(q(Lct_ini_sql(l, who, Today))); }},
            {"listing's pending", [&] { return summed(Lct_pen_sql(l)); }},
            {"printed copy",
             [&] {
                 return Valr_mon(
                     q(QStringLiteral("select ccte_cnt from ConsultaComprobante(%1, null, 'I')").arg(sold)));
             }},
        };
        for (const auto& v : views) {
            SCOPED_TRACE(v.view);
            EXPECT_EQ(v.balance().toString(2), QLatin1String(c.balance));
        }
        // The entity is in the balances exactly when it owes something.
        Recordset now = Abre_rst(Sald_act_sql(f, Today));
        Recordset dated = Abre_rst(Sald_fec_sql(f, Today));
        const bool owes = QLatin1String(c.balance) != QLatin1String("0.00");
        EXPECT_EQ(Fill_act(now).size(), owes ? 2 : 1);
        EXPECT_EQ(Fill_fec(dated).size(), owes ? 2 : 1);
        // Cancelled, they are in no view of the next case's entity.
        for (const int key : documents)
            run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1").arg(key));
    }
}

// Each view that shows what is pending reads a due item's applications once, however many of its
// columns, sums and conditions show it: an application converted on its own looks up the paying
// document's own item and application document, and read once per mention those look-ups made
// the balances and the due dates by month several times slower than one read. The reads are the
// server's own count of the scans of the applications in this transaction: none may pass the due
// items there are, eight invoices in two items, each paid in part by two receipts, for each
// select of the view that reads them (the months' view reads them for its entities and again for
// its totals).
TEST_F(Accounts, EachViewReadsADueItemsApplicationsOnce)
{
    for (int i = 0; i < 8; ++i) {
        const int sold =
            doc(invoice, QStringLiteral("FZA"), client, QDate(2024, 6, 1 + i), QStringLiteral("100"),
                {{QStringLiteral("60"), QDate(2024, 6, 10 + i)}, {QStringLiteral("40"), QDate(2024, 7, 10 + i)}});
        for (const int item : {1, 2})
            apply(doc(receipt, QStringLiteral("RZA"), client, QDate(2024, 6, 5 + i), QStringLiteral("10")), sold, item,
                  QStringLiteral("10"));
    }
    const int items = q(QStringLiteral("select count(*) from [COMPVENC_PRIN]")).toInt();
    ASSERT_GE(items, 16);
    const auto reads = [] {
        return q(QStringLiteral("select coalesce(sum(seq_scan + coalesce(idx_scan, 0)), 0) from "
                                "pg_stat_xact_user_tables where relname = 'comprela_venc'"))
            .toInt();
    };
    DueFilter d;
    static_cast<AccountFilter&>(d) = f;
    const ListingFilter l{.entityType = f.entityType, .userKey = f.userKey, .userCurrency = f.userCurrency};
    const QDate day(2024, 6, 20);
    const struct {
        const char* view;
        QString sql;
        int selects = 1;
    } views[] = {
        {"pending today", Pend_sql(f, client, Today, Today)},
        {"pending at a past date", Pend_sql(f, client, day, Today)},
        {"several pending today", Mult_pen_sql(f, Today, Today)},
        {"several pending at a past date", Mult_pen_sql(f, day, Today)},
        {"current balances", Sald_act_sql(f, Today)},
        {"due dates of a period", Vnc_sql(d, QDate(2024, 6, 1), QDate(2024, 8, 31))},
        {"due dates by week", Vsm_sql(d)},
        {"due dates by month", Vmn_sql(d, Today), 2},
        {"listing's pending", Lct_pen_sql(l)},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        const int before = reads();
        int rows = 0;
        for (Recordset rs = Abre_rst(v.sql); rs.isOpen() && !rs.eof(); rs.moveNext())
            ++rows;
        EXPECT_GT(rows, 0);
        EXPECT_LE(reads() - before, v.selects * items);
    }
}

} // namespace
} // namespace velmor::test
