// The journal entry's rules without its window: the number proposed, the balances and the summary
// gathered at their date boundaries, the date window, and the reads and checks of a stored entry.
#include "accounting/logic/entrychecks.h"
#include "accounting/logic/entryproposals.h"
#include "accounting/logic/entryreads.h"
#include "accounting/logic/entryrelated.h"
#include "accounting/logic/entrysave.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace accounting;

// Each row gives Nume_prp one answer and what must come of it. With 42 from a numerator, a new
// entry gets 42 and an existing one gets 41, the last number given. With -8 the same split gives 8
// and 7. With 0 a new entry starts at 1, while an existing one stays at 0 and does not fall to -1.
TEST(EntryNumbers, TheProposalFollowsTheNumeratorOrTheStoredEntries)
{
    const struct {
        int answer; // a numerator's next number, or minus the next after the stored entries (0: none)
        // The typed number counts only when this is false: "00000007" gives 7 against an answer of
        // 42, while "00000003" on a new entry is ignored and the proposal stays 8.
        bool nuevo;
        const char* typed;
        long long number;
        bool fixed; // drawn again by the save, not to be typed
    } cases[] = {
        {42, true, "", 42, true},         {42, false, "", 41, false}, {42, false, "00000007", 7, false},
        {-8, true, "00000003", 8, false}, {-8, false, "", 7, false},  {0, true, "", 1, false},
        {0, false, "", 0, false},
    };
    for (const auto& c : cases) {
        // Both traces are needed to tell a failing row, since the same answer appears in more than
        // one of them.
        SCOPED_TRACE(c.answer);
        SCOPED_TRACE(c.nuevo);
        const NumberProposal p = Nume_prp(c.answer, c.nuevo, QLatin1String(c.typed));
        EXPECT_EQ(p.number, c.number);
        // One expected value serves both flags: only a new entry with a numerator's positive
        // answer is read-only and numbered.
        EXPECT_EQ(p.readOnly, c.fixed);
        EXPECT_EQ(p.numbered, c.fixed);
    }
}

// Accounts CAJA (1100000000), VENTAS (4100000000) and PROVEEDORES (2100000000, with the cost
// centre 01); entry types DIA and OTR of the diary, PRE of the budget; pesos (P) and dollars (D).
class EntryLogic : public RolledBackTest {
protected:
    void SetUp() override
    {
        // The base set-up comes before the first statement, and the tables are emptied before the
        // seed goes in, so the tests can count on exact contents. One of them reads COMPROBA_PRIN
        // without a where clause and expects its single row.
        RolledBackTest::SetUp();
        for (const char* t :
             {"ASIENTOS_PRIN", "ASIENTOS_DETA", "ASIENTOS_CUEN", "ASIENTOS_PARI", "ASIENTOS_OBSE", "ASIENTOS_RELA",
              "TIPOASIE_PRIN", "CUENTAS_CCNT", "CENTCONT_PRIN", "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN",
              "MONEDAS_PRIN", "PARIDADE_PRIN", "PARAMETR_PRIN", "COMPROBA_PRIN", "ASIEMODE_PRIN", "ASIEMODE_CUEN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // Several rows are here to be left out or to mark a boundary. EUROS has a rate but is
        // cancelled; the dollar changes from 2 to 3 on 10 March, the day many entries are dated;
        // centre 02 exists but is not linked to any account. Changing a value here changes
        // expected results in several tests.
        for (const char* sql : {
                 "insert into [PARAMETR_PRIN] (usua_rgt, mone_par, fech_par_infe, fech_par_supe) values (0, 'P', "
                 "'2026-01-01', '2026-12-31')",
                 "insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS'), ('D', 'DOLARES')",
                 "insert into [MONEDAS_PRIN] (mone_mon, nomb_mon, anul) values ('E', 'EUROS', now())",
                 "insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('D', '2026-01-01', 2), ('D', "
                 "'2026-03-10', 3), ('E', '2026-01-01', 4)",
                 "insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas, proc_tas_inic) values ('DIA', 'DIARIO', "
                 "'D', 'select 1'), ('OTR', 'OTRO', 'D', Null), ('PRE', 'PRESUPUESTO', 'P', Null)",
                 "insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1100000000', 'CAJA', 'F'), "
                 "('4100000000', 'VENTAS', 'F')",
                 "insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta, ccnt_cta) values ('2100000000', "
                 "'PROVEEDORES', 'F', 1)",
                 "insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn) values ('01', 'ADMINISTRACION'), ('02', 'VENTAS')",
                 "insert into [CUENTAS_CCNT] (cuen_rgt, ccnt_rgt) select c.cuen_rgt, n.ccnt_rgt from [CUENTAS_PRIN] "
                 "c, [CENTCONT_PRIN] n where c.cuen_cta = '2100000000' and n.ccnt_ccn = '01'",
                 "insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL'), ('OTR', 'OTRA')",
             })
            run(QLatin1String(sql));
        // The key is assigned by the database, so it is read back by code. This must follow the
        // inserts, and entry() falls back on it.
        general = Rspt_sql(QStringLiteral("select afec_rgt from [AFECTACI_PRIN] where afec_afe = 'GEN'")).toInt();
    }
    // A failed ASSERT_TRUE leaves only this function, so the failure is recorded with the
    // statement's text but the calling test goes on.
    static void run(const QString& sql) { ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString(); }

    // Whole units are enough, as the expected texts add the two decimals themselves.
    struct Line {
        const char* account;
        int debit, credit;
    };
    // Tests fill this with designated initializers, which must follow the order of declaration.
    // Moving a field breaks the calls that name it, and a new field needs a default so that the
    // others can leave it out.
    struct Entry {
        QString type = QStringLiteral("DIA");
        int number = 1;
        QDate date{};
        QList<Line> lines{};
        QString branch = QStringLiteral("A");
        QString currency = QStringLiteral("P");
        int rate = 1;
        int assignment = 0; // 0: GENERAL
        QString reference{};
    };
    // Saved as the form saves it; its key.
    int entry(const Entry& x) const
    {
        EntryRecord e;
        e.branch = x.branch;
        e.type = x.type;
        // Pads to eight digits, so type DIA and number 1 are later looked up as DIA00000001.
        e.number = QStringLiteral("%1").arg(x.number, 8, 10, QLatin1Char('0'));
        e.date = x.date;
        e.assignment = x.assignment ? x.assignment : general;
        e.currency = x.currency;
        // The local currency stays P whatever the entry's own currency, which is what makes an
        // entry in D a foreign one.
        e.localCurrency = QStringLiteral("P");
        e.rate = x.rate;
        e.reference = x.reference;
        int item = 0;
        // Items are numbered from 1 in the order the test lists the lines. An entry without lines
        // is saved too, and several tests use one when only its heading matters.
        for (const Line& l : x.lines)
            e.lines.append({++item, QLatin1String(l.account), QString(), QString(), l.debit, l.credit});
        const Saved s = Grab_asie(e, true, 0);
        // A refused save fails the test with the reason given, but does not stop it: the key is
        // still returned.
        EXPECT_TRUE(s.ok) << s.refusal.toStdString();
        return s.key;
    }
    // A cancelled entry that still carries lines, as older data may hold them.
    void cancelKeepingLines(int key) const
    {
        // The lines are set aside before the cancellation because the update leaves the entry
        // without them. Copying them back afterwards restores the same rows; were they still
        // there, the insert would double them.
        run(QStringLiteral("create temporary table kept as select * from [ASIENTOS_CUEN] where asie_rgt = %1")
                .arg(key));
        run(QStringLiteral("update [ASIENTOS_PRIN] set anul = now() where asie_rgt = %1").arg(key));
        run(QStringLiteral("insert into [ASIENTOS_CUEN] select * from kept"));
        // Dropped at once so that a later call on the same connection can create the table again.
        run(QStringLiteral("drop table kept"));
    }
    // Turns each line into one text, such as "1100000000 CAJA 0.00/150.00", so that a whole list
    // is compared in one go, order included. The mark (CC) appears only on accounts that take cost
    // centres.
    static QStringList shown(const QList<ProposedLine>& lines)
    {
        QStringList out;
        for (const ProposedLine& l : lines)
            out << QStringLiteral("%1 %2%3 %4/%5")
                       .arg(l.account, l.name, l.centres ? QStringLiteral(" (CC)") : QString(), l.debit.toString(2),
                            l.credit.toString(2));
        return out;
    }
    // Type and number are joined and followed by the ISO date, as in "DIA00000002 2026-03-01".
    static QStringList shown(const QList<RelatedEntry>& entries)
    {
        QStringList out;
        for (const RelatedEntry& e : entries)
            out << e.type + e.number + QLatin1Char(' ') + e.date.toString(Qt::ISODate);
        return out;
    }
    int general = 0;
};

// The balances a closing pastes: every entry of the area and branch up to the end of the day,
// none cancelled, none of the day after; an account whose balance is zero gives no line.
TEST_F(EntryLogic, TheBalancesAreThoseAtTheEndOfTheDayOfTheAreaAndBranch)
{
    const QDate day(2026, 3, 10);
    entry({.number = 1, .date = QDate(2026, 1, 1), .lines = {{"1100000000", 100, 0}, {"4100000000", 0, 100}}});
    entry({.number = 2, .date = day, .lines = {{"1100000000", 50, 0}, {"4100000000", 0, 50}}});
    entry({.number = 3, .date = day.addDays(1), .lines = {{"1100000000", 7, 0}, {"4100000000", 0, 7}}});
    // This entry and the next bring PROVEEDORES to 20 - 20 = 0 and leave CAJA as it was, so the
    // account has movements but must give no line.
    entry({.number = 4, .date = QDate(2026, 3, 3), .lines = {{"2100000000", 20, 0}, {"1100000000", 0, 20}}});
    entry({.number = 5, .date = QDate(2026, 3, 4), .lines = {{"1100000000", 20, 0}, {"2100000000", 0, 20}}});
    // Were this entry counted, PROVEEDORES would reappear with 30 and VENTAS would rise from 150
    // to 180.
    cancelKeepingLines(
        entry({.number = 6, .date = QDate(2026, 3, 5), .lines = {{"2100000000", 30, 0}, {"4100000000", 0, 30}}}));
    entry({.number = 7,
           .date = QDate(2026, 3, 2),
           .lines = {{"2100000000", 9, 0}, {"4100000000", 0, 9}},
           .branch = QStringLiteral("B")});
    // The same number 1 as the first entry, under another type. Only its area keeps it out of the
    // diary's balances.
    entry({.type = QStringLiteral("PRE"),
           .number = 1,
           .date = QDate(2026, 3, 2),
           .lines = {{"2100000000", 11, 0}, {"4100000000", 0, 11}}});
    // Makes sure the cancelled entry really holds its two lines. Without them the balances would
    // come out right even if cancelled entries were not filtered.
    ASSERT_EQ(Rspt_sql(QStringLiteral("select count(*) from [ASIENTOS_CUEN] l join [ASIENTOS_PRIN] a on a.asie_rgt = "
                                      "l.asie_rgt where a.anul is not null")),
              QStringLiteral("2"));
    // The proposed lines carry each balance on the opposite side, so that pasting them closes the
    // account. CAJA has 100 + 50 - 20 + 20 = 150 in debit and is proposed with 150 in credit.
    EXPECT_EQ(
        shown(Sald_cta(QStringLiteral("A"), day, QStringLiteral("D"))),
        (QStringList{QStringLiteral("1100000000 CAJA 0.00/150.00"), QStringLiteral("4100000000 VENTAS 150.00/0.00")}));
    // One day earlier the entry of 10 March drops out, and both balances go from 150 to 100.
    EXPECT_EQ(
        shown(Sald_cta(QStringLiteral("A"), day.addDays(-1), QStringLiteral("D"))),
        (QStringList{QStringLiteral("1100000000 CAJA 0.00/100.00"), QStringLiteral("4100000000 VENTAS 100.00/0.00")}));
    // Asking for area P turns the filter round: only the budget entry of 11 remains.
    EXPECT_EQ(shown(Sald_cta(QStringLiteral("A"), day, QStringLiteral("P"))),
              (QStringList{QStringLiteral("2100000000 PROVEEDORES 0.00/11.00"),
                           QStringLiteral("4100000000 VENTAS 11.00/0.00")}));
}

// A summary of March gathers the base entries of its first and last days, not those of the days
// around them, of another assignment, cancelled, or gathered by another entry; an entry gathered
// by the summary itself stays in it. Its lines total each side per account.
TEST_F(EntryLogic, ASummaryGathersTheBaseEntriesOfItsPeriodThatNoOtherEntryGathers)
{
    const int other = Rspt_sql(QStringLiteral("select afec_rgt from [AFECTACI_PRIN] where afec_afe = 'OTR'")).toInt();
    const QList<Line> sale{{"1100000000", 100, 0}, {"4100000000", 0, 100}};
    entry({.number = 1, .date = QDate(2026, 2, 28), .lines = sale});
    entry({.number = 2, .date = QDate(2026, 3, 1), .lines = sale});
    // Its sides are the reverse of a sale, so that totals per side can be told from a net balance.
    entry({.number = 3, .date = QDate(2026, 3, 31), .lines = {{"4100000000", 40, 0}, {"1100000000", 0, 40}}});
    entry({.number = 4, .date = QDate(2026, 4, 1), .lines = sale});
    entry({.number = 5, .date = QDate(2026, 3, 10), .lines = sale, .assignment = other});
    cancelKeepingLines(entry({.number = 6, .date = QDate(2026, 3, 11), .lines = sale}));
    const int elsewhere = entry({.number = 7, .date = QDate(2026, 3, 12), .lines = sale});
    const int mine = entry({.number = 8, .date = QDate(2026, 3, 13), .lines = sale});
    // The two gathering entries are of type OTR and have no lines. As the summary asks for DIA,
    // they cannot appear among the entries gathered.
    const int gatherer = entry({.type = QStringLiteral("OTR"), .number = 1, .date = QDate(2026, 3, 31)});
    const int summary = entry({.type = QStringLiteral("OTR"), .number = 2, .date = QDate(2026, 3, 31)});
    // Each row ties a gathering entry to the one it gathers: entry 7 goes to the gatherer, entry 8
    // to the summary that is reopened below.
    run(QStringLiteral("insert into [ASIENTOS_RELA] (asie_rgt, item_asr, asie_rgt_rela) values (%1, 1, %2), (%3, 1, "
                       "%4)")
            .arg(gatherer)
            .arg(elsewhere)
            .arg(summary)
            .arg(mine));

    // The key is that of the summary being edited, whose own gathered entries stay in the list; 0
    // stands for one not yet saved.
    const auto gathered = [&](int key) {
        return Resu_pro(QStringLiteral("A"), QStringLiteral("DIA"), QString::number(general), QDate(2026, 3, 1),
                        QDate(2026, 3, 31), key);
    };
    const SummaryProposal reopened = gathered(summary);
    // The order is by date, not by number: entry 8 of 13 March comes before entry 3 of 31 March.
    EXPECT_EQ(shown(reopened.entries),
              (QStringList{QStringLiteral("DIA00000002 2026-03-01"), QStringLiteral("DIA00000008 2026-03-13"),
                           QStringLiteral("DIA00000003 2026-03-31")}));
    EXPECT_EQ(reopened.entries.first().number, QStringLiteral("00000002"));
    // Entries 2 and 8 give 100 each and entry 3 gives 40 on the other side. CAJA therefore shows
    // 200.00/40.00 and not a net 160.
    EXPECT_EQ(shown(reopened.lines), (QStringList{QStringLiteral("1100000000 CAJA 200.00/40.00"),
                                                  QStringLiteral("4100000000 VENTAS 40.00/200.00")}));
    // A new summary leaves out the entry the other one gathers.
    EXPECT_EQ(shown(gathered(0).entries),
              (QStringList{QStringLiteral("DIA00000002 2026-03-01"), QStringLiteral("DIA00000003 2026-03-31")}));
}

TEST_F(EntryLogic, TheDateWindowTakesBothItsEndsAndNoDayWithoutOne)
{
    // Each end is tried together with the day just beyond it. Only the first pair names its type,
    // which settles the type of the whole list.
    for (const auto& [day, inside] : {std::pair{QDate(2026, 1, 1), true},
                                      {QDate(2026, 12, 31), true},
                                      {QDate(2025, 12, 31), false},
                                      {QDate(2027, 1, 1), false}})
        EXPECT_EQ(Fech_per(day), inside) << day.toString(Qt::ISODate).toStdString();
    // A missing upper end closes the window altogether; it does not leave it open from 1 January
    // onwards.
    run(QStringLiteral("update [PARAMETR_PRIN] set fech_par_supe = Null"));
    EXPECT_FALSE(Fech_per(QDate(2026, 6, 1)));
}

// An entry in dollars is shown in dollars; one in the local currency in its amounts. The related
// panel's reversal swaps the sides of the entry it names.
TEST_F(EntryLogic, AnEntryIsReadInItsOwnCurrencyAndReversedWithItsSidesSwapped)
{
    // The entry's rate is 2 although the stored rate for 10 March is 3, so the amounts read below
    // show that the entry's own rate is the one applied.
    const int dollars = entry({.number = 1,
                               .date = QDate(2026, 3, 10),
                               .lines = {{"1100000000", 10, 0}, {"4100000000", 0, 10}},
                               .currency = QStringLiteral("D"),
                               .rate = 2,
                               .reference = QStringLiteral("VENTA")});
    entry({.number = 2, .date = QDate(2026, 3, 10), .lines = {{"4100000000", 0, 5}, {"2100000000", 5, 0}}});

    const std::optional<EntryHead> head = Asie_cab(QStringLiteral("A"), QStringLiteral("DIA00000001"));
    // Stops the test here if the entry is not found, as the lines below dereference the result.
    ASSERT_TRUE(head);
    EXPECT_EQ(head->key, QString::number(dollars));
    EXPECT_EQ(head->currency, QStringLiteral("D"));
    EXPECT_TRUE(head->foreign());
    EXPECT_EQ(head->reference.toString(), QStringLiteral("VENTA"));
    EXPECT_FALSE(head->cancelled);
    // The last figure is the signed amount, positive for a debit and negative for a credit.
    const auto amounts = [](const QList<EntryRow>& rows) {
        QStringList out;
        for (const EntryRow& r : rows)
            out << r.account + QLatin1Char(' ') + r.debit.toString(2) + QLatin1Char('/') + r.credit.toString(2)
                       + QLatin1Char(' ') + r.amount.toString(2);
        return out;
    };
    EXPECT_EQ(
        amounts(Asie_lin(QStringLiteral("A"), QStringLiteral("DIA00000001"), true)),
        (QStringList{QStringLiteral("1100000000 10.00/0.00 10.00"), QStringLiteral("4100000000 0.00/10.00 -10.00")}));
    // With false the sides come in pesos, 10 x 2 = 20, while the signed amount stays in dollars.
    EXPECT_EQ(
        amounts(Asie_lin(QStringLiteral("A"), QStringLiteral("DIA00000001"), false)),
        (QStringList{QStringLiteral("1100000000 20.00/0.00 10.00"), QStringLiteral("4100000000 0.00/20.00 -10.00")}));
    const std::optional<EntryHead> local = Asie_cab(QStringLiteral("A"), QStringLiteral("DIA00000002"));
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->foreign());
    // The same type and number in a branch that has no such entry gives no heading at all.
    EXPECT_FALSE(Asie_cab(QStringLiteral("B"), QStringLiteral("DIA00000001")));

    // The entry was saved with VENTAS first, yet the reversal lists PROVEEDORES first. Its debit
    // of 5 becomes a credit, and the credit of VENTAS a debit.
    EXPECT_EQ(shown(Asie_rev(QStringLiteral("A"), QStringLiteral("DIA00000002"))),
              (QStringList{QStringLiteral("2100000000 PROVEEDORES (CC) 0.00/5.00"),
                           QStringLiteral("4100000000 VENTAS 5.00/0.00")}));
}

// What the entry's boxes check against what is stored: a typed entry (cancelled or not), an
// entry posted by a document, an entry type, an account's cost centre, the type's scripts.
TEST_F(EntryLogic, TheChecksOfATypedEntryTypeCentreAndDocument)
{
    const int live = entry({.number = 1, .date = QDate(2026, 3, 10), .reference = QStringLiteral("APERTURA")});
    const int cancelled = entry({.number = 2, .date = QDate(2026, 3, 10)});
    run(QStringLiteral("update [ASIENTOS_PRIN] set anul = now() where asie_rgt = %1").arg(cancelled));

    const EntryReference found = Asie_ref(QStringLiteral("A"), QStringLiteral("DIA00000001"));
    EXPECT_TRUE(found.found && !found.cancelled);
    EXPECT_EQ(found.reference, QStringLiteral("APERTURA"));
    const EntryReference gone = Asie_ref(QStringLiteral("A"), QStringLiteral("DIA00000002"));
    EXPECT_TRUE(gone.found && gone.cancelled);
    EXPECT_FALSE(Asie_ref(QStringLiteral("B"), QStringLiteral("DIA00000001")).found);
    // Asie_anu returns a statement to be run, not an answer. An empty result means the entry is
    // not cancelled.
    EXPECT_EQ(Rspt_sql(Asie_anu(live)), QString());
    EXPECT_FALSE(Rspt_sql(Asie_anu(cancelled)).isEmpty());

    // Checked before the document exists, so that the key found further down can only come from
    // the row inserted next.
    EXPECT_EQ(Asie_cmp(QStringLiteral("A"), QStringLiteral("DIA00000001")), QString());
    run(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, asie_rgt) values ('A', 'FAA0001-00000001', "
                       "%1)")
            .arg(live));
    EXPECT_EQ(Asie_cmp(QStringLiteral("A"), QStringLiteral("DIA00000001")),
              Rspt_sql(QStringLiteral("select comp_rgt from [COMPROBA_PRIN]")));
    EXPECT_EQ(Asie_cmp(QStringLiteral("B"), QStringLiteral("DIA00000001")), QString());

    // A code typed in lower case comes back as it is stored, and an unknown one comes back empty.
    EXPECT_EQ(Tasi_cod(QStringLiteral("dia")), QStringLiteral("DIA"));
    EXPECT_EQ(Tasi_cod(QStringLiteral("XXX")), QString());
    EXPECT_EQ(Tasi_prc(QStringLiteral("DIA")).start, QStringLiteral("select 1"));
    EXPECT_EQ(Tasi_prc(QStringLiteral("XXX")).start, QString());
    EXPECT_EQ(Ccnt_cta(QStringLiteral("2100000000"), QStringLiteral("01")), QStringLiteral("01"));
    // Centre 02 exists but is not linked to PROVEEDORES, and CAJA has no centres, so both are
    // answered with an empty text.
    EXPECT_EQ(Ccnt_cta(QStringLiteral("2100000000"), QStringLiteral("02")), QString());
    EXPECT_EQ(Ccnt_cta(QStringLiteral("1100000000"), QStringLiteral("01")), QString());
}

// A new entry starts from the rate of the day of each currency still in use; a saved one keeps
// the rates it was saved with.
TEST_F(EntryLogic, TheRatesOfTheDayAndThoseAnEntryKeeps)
{
    const auto rates = [](const QList<EntryRate>& list) {
        QStringList out;
        for (const EntryRate& r : list)
            out << r.currency + QLatin1Char(' ') + Decimal::fromVariant(r.rate).toString(2);
        return out;
    };
    // On 9 March the rate of 1 January still holds; the new one counts from 10 March itself. The
    // cancelled euro is left out despite its rate, and so is P, the currency passed in.
    EXPECT_EQ(rates(Pari_dia(QDate(2026, 3, 9), QStringLiteral("P"))), QStringList{QStringLiteral("D 2.00")});
    EXPECT_EQ(rates(Pari_dia(QDate(2026, 3, 10), QStringLiteral("P"))), QStringList{QStringLiteral("D 3.00")});
    const int key = entry({.number = 1, .date = QDate(2026, 3, 10)});
    // A rate of 3.5 differs from both stored dollar rates, so reading it back proves that it comes
    // from the entry and not from the day.
    run(QStringLiteral("insert into [ASIENTOS_PARI] (asie_rgt, mone_asp, pari_asp) values (%1, 'D', 3.5)").arg(key));
    EXPECT_EQ(rates(Asie_par(key)), (QStringList{QStringLiteral("D 3.50"), QStringLiteral("P 1.00")}));
}

} // namespace
} // namespace velmor::test
