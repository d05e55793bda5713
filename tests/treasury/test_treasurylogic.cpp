// The statements of the value follow-up, the bank queries and the rates, without a window: a
// value found by its type and number and by its issuer, what may be annulled and the toggle of an
// annulment, the holder of a value, the branches a user may query, the latest document, a value's
// accreditation date, and the rates of the calendar's days.
#include "core/recordset.h"
#include "treasury/logic/bankqueries.h"
#include "treasury/logic/chequebooks.h"
#include "treasury/logic/entitysaves.h"
#include "treasury/logic/rates.h"
#include "treasury/logic/valuequeries.h"
#include "treasury/logic/valuetypes.h"
#include "treasuryfixtures.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Fixture shared by these tests. SetUp leaves no documents, then creates the entities, value types
// and document types and keeps their database keys in the members. A test that needs a cheque with
// a history calls receivedAndDeposited(), which fills value; the other tests prepare their own
// tables.
class TreasuryLogic : public TreasuryTest {
protected:
    void SetUp() override
    {
        TreasuryTest::SetUp();
        // Documents point to their type through tcom_rgt, so the COMPROBA tables are emptied
        // before the TIPOCOMP ones.
        for (const char* t : {"COMPROBA_DETA", "COMPROBA_IMPO", "COMPROBA_PRIN", "TIPOCOMP_DETA", "TIPOCOMP_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        bank = fixture::entity({.type = "BAN", .code = "0011", .name = "BANCO ONCE"});
        // The bank must exist by now, because its key goes in as the owner of the account.
        account =
            fixture::entity({.type = "CUE", .code = "0001", .name = "CUENTA ONCE", .currency = "P", .owner = bank});
        customer = fixture::entity({.type = "CLI", .code = "0005", .name = "CLIENTE CINCO"});
        cheque = fixture::valueType({.code = "CH", .name = "CHEQUE DE TERCEROS", .entityType = "BAN"});
        // Cash is given no entity type and is not numbered, which makes it the case of a value
        // type without an issuer further down.
        cash = fixture::valueType({.code = "EF", .name = "EFECTIVO", .numbered = false});
        own = fixture::valueType({.code = "CP", .name = "CHEQUE PROPIO", .entityType = "CUE"});
        receipt = fixture::docType(QStringLiteral("RCB"), QStringLiteral("CCB"), "C", "E");
        deposit = fixture::docType(QStringLiteral("DEP"), QStringLiteral("INB"), "C", "E");
    }
    // The third party's cheque 12345 received on the day and deposited the day after.
    void receivedAndDeposited()
    {
        const QString line = QStringLiteral("|CH|BAN|0011|12345|%1|0|1|P|1500.00|AL DIA||||||%2|}");
        const QString due = day.toString(QStringLiteral("yyyyMMdd"));
        fixture::document(receipt, customer, QStringLiteral("00000001"), day,
                          QStringLiteral("{I") + line.arg(due, QStringLiteral("0")));
        // The key has to be read between the two documents: saving the receipt creates the value,
        // and the deposit's line must name it so that the same cheque moves on.
        value = q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = '12345'"));
        fixture::document(deposit, account, QStringLiteral("00000002"), day.addDays(1),
                          QStringLiteral("{E") + line.arg(due, value));
    }
    // Looks a value up by its number alone, whatever its type or issuer, so a test may use it only
    // for a number that a single value has.
    static QString keyOf(const QString& number)
    {
        return q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = ") + Lite_txt(number));
    }

    // The receipt has this date and the deposit the next one, 7 April 2026; the expected dates are
    // derived from it.
    const QDate day{2026, 4, 6};
    int bank = 0, account = 0, customer = 0, cheque = 0, cash = 0, own = 0, receipt = 0, deposit = 0;
    // Key of cheque 12345 as text, ready to be joined to a statement. It stays empty until
    // receivedAndDeposited() has run.
    QString value;
};

TEST_F(TreasuryLogic, AValueIsFoundByItsTypeAndNumberAndByItsIssuer)
{
    receivedAndDeposited();
    // Comparing with a filled optional tells "not there" from "no answer": an empty optional is
    // equal to neither true nor false, so it fails these checks.
    EXPECT_EQ(Valo_exi(cheque, QStringLiteral("12345")), std::optional<bool>(true));
    // Trailing spaces in the number do not count, yet the number must match whole: 1234 does not
    // find 12345. The last check shows that the same number under another type is another value.
    EXPECT_EQ(Valo_exi(cheque, QStringLiteral("12345  ")), std::optional<bool>(true));
    EXPECT_EQ(Valo_exi(cheque, QStringLiteral("1234")), std::optional<bool>(false));
    EXPECT_EQ(Valo_exi(own, QStringLiteral("12345")), std::optional<bool>(false));

    // The third argument says whether the issuer's kind and code take part in the search. Here
    // they do, and bank 0011 is the cheque's issuer.
    const std::optional<QList<QVariant>> found =
        Deta_val(cheque, QStringLiteral("12345"), true, QStringLiteral("BAN"), QStringLiteral("0011"));
    ASSERT_TRUE(found);
    // The columns below are read by position up to 18, so a shorter row must stop the test here
    // before at() goes out of range.
    ASSERT_EQ(found->size(), 19);
    EXPECT_EQ(found->at(0).toString(), value);
    EXPECT_EQ(Decimal::fromVariant(found->at(4)), Decimal(1500));
    EXPECT_TRUE(found->at(14).isNull()); // not annulled
    // The last three columns are names, in this order: the issuer, the entity the cheque came from
    // and the entity it went to. They are trimmed so that padding makes no difference.
    EXPECT_EQ(found->at(16).toString().trimmed(), QStringLiteral("BANCO ONCE"));
    EXPECT_EQ(found->at(17).toString().trimmed(), QStringLiteral("CLIENTE CINCO"));
    EXPECT_EQ(found->at(18).toString().trimmed(), QStringLiteral("CUENTA ONCE"));
    // Another issuer has no such value; without the issuer the type and number find it.
    EXPECT_FALSE(Deta_val(cheque, QStringLiteral("12345"), true, QStringLiteral("BAN"), QStringLiteral("0012")));
    EXPECT_TRUE(Deta_val(cheque, QStringLiteral("12345"), false, QStringLiteral("BAN"), QStringLiteral("0012")));
    EXPECT_FALSE(Deta_val(cheque, QStringLiteral("99"), false, QString(), QString()));

    // The issuer's kind of a type, and the code of a state.
    EXPECT_EQ(Tval_ten(QString::number(cheque)), QStringLiteral("BAN"));
    // A type without an issuer gives an empty text, as does an empty state key two lines down;
    // neither is an error.
    EXPECT_EQ(Tval_ten(QString::number(cash)), QString());
    EXPECT_EQ(Eval_cod(QString::number(fixture::valueState("Q"))), QStringLiteral("Q"));
    EXPECT_EQ(Eval_cod(QString()), QString());
}

TEST_F(TreasuryLogic, OnlyAnOwnChequeStillInItsBookOrPortfolioIsAnnulledAndRestored)
{
    receivedAndDeposited();
    // Makes the own cheques 1 to 3 on the account. The cases below use the first two: one stays as
    // the book made it, two is moved on to state E.
    ASSERT_EQ(Cheq_grb({.code = QStringLiteral("1"), .type = own, .account = account, .first = 1, .last = 3}),
              QString());
    const QString one = keyOf(QStringLiteral("1")), two = keyOf(QStringLiteral("2"));
    // The second cheque issued: it left the institution.
    run(QStringLiteral("update [VALORES_PRIN] set eval_rgt = %1 where valo_rgt = %2")
            .arg(QString::number(fixture::valueState("E")), two));
    // Each row changes one condition: an own cheque untouched, an own cheque already issued, a
    // cheque that came from a third party, and no key at all. The name is printed when its row
    // fails.
    const struct {
        const char* name;
        QString key;
        bool annullable;
    } cases[] = {
        {"in its book", one, true},
        {"issued", two, false},
        {"third party's", value, false},
        {"none", QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Anul_vok(c.key), c.annullable) << c.name;

    // The toggle: annulled with a stamp, then restored.
    const std::optional<QVariant> annulled = Anul_tgl(one.toInt());
    // The result has two levels. An empty optional means that nothing was toggled, as with key 0
    // at the end; a filled one carries the new annulment stamp, and a null stamp inside it means
    // that the value was restored.
    ASSERT_TRUE(annulled);
    EXPECT_FALSE(annulled->isNull());
    // Counting over the whole table also proves that the toggle touched no other value.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null")), QStringLiteral("1"));
    const std::optional<QVariant> restored = Anul_tgl(one.toInt());
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->isNull());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null")), QStringLiteral("0"));
    EXPECT_FALSE(Anul_tgl(0));
}

TEST_F(TreasuryLogic, AValueChangesItsHolder)
{
    receivedAndDeposited();
    const int user = logIn(QStringLiteral("CAJERO"), QStringLiteral("9"));
    // Tene_cmb answers with the new holder's name to show, while Tene_val gives the holder's key
    // as text. Passing nullopt takes the holder away, which gives a null name and an empty key; a
    // value key of 0 gives an empty optional.
    const std::optional<QVariant> held = Tene_cmb(value.toInt(), user);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->toString().trimmed(), QStringLiteral("CAJERO"));
    EXPECT_EQ(Tene_val(value), QString::number(user));
    const std::optional<QVariant> none = Tene_cmb(value.toInt(), std::nullopt);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isNull());
    EXPECT_EQ(Tene_val(value), QString());
    EXPECT_FALSE(Tene_cmb(0, user));
}

TEST_F(TreasuryLogic, TheBranchesAUserMayQueryTheLatestDocumentAndAnAccreditationDate)
{
    // The users' branches refer to the branches through sucu_rgt, so they are deleted first.
    run(QStringLiteral("delete from [SUCURSAL_USUA]"));
    run(QStringLiteral("delete from [SUCURSAL_PRIN]"));
    // A is open to everyone, B is restricted, C is restricted and cancelled, and D has a Null
    // restriction, which must count as restricted.
    run(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc, anul) values ('A', 'CENTRAL', 0, "
                       "Null), ('B', 'NORTE', 1, Null), ('C', 'CERRADA', 1, now()), ('D', 'SUR', Null, Null)"));
    const QString user = par().Urgt_par;
    // Sucu_cnd returns a condition to be placed after "where". The query is built and run again at
    // each call, so it sees the rows changed in between, and the codes come back joined in order,
    // such as AB.
    const auto offered = [&] {
        return q(QStringLiteral("select string_agg(sucu_suc, '' order by sucu_suc) from [SUCURSAL_PRIN] where ")
                 + Sucu_cnd(user));
    };
    // The restricted branch is not the user's, nor the one whose restriction is Null; the cancelled
    // one counts for nothing.
    EXPECT_EQ(offered(), QStringLiteral("A"));
    EXPECT_EQ(Sucu_tod(user), false);
    run(QStringLiteral("insert into [SUCURSAL_USUA] (sucu_rgt, usua_rgt) select sucu_rgt, %1 from [SUCURSAL_PRIN] "
                       "where sucu_suc = 'B'")
            .arg(user));
    EXPECT_EQ(offered(), QStringLiteral("AB"));
    // Having B is not enough for "all branches": D is still out of reach. Setting its restriction
    // to 0 makes the answer true, although the cancelled C was never granted.
    EXPECT_EQ(Sucu_tod(user), false);
    run(QStringLiteral("update [SUCURSAL_PRIN] set rest_suc = 0 where sucu_suc = 'D'"));
    EXPECT_EQ(Sucu_tod(user), true);

    // With no documents there is no latest date and the result is an invalid QDate. This must be
    // asked before receivedAndDeposited(), after which the deposit's date wins over the receipt's.
    EXPECT_FALSE(Ulti_cmp().isValid());
    receivedAndDeposited();
    EXPECT_EQ(Ulti_cmp(), day.addDays(1));

    ASSERT_TRUE(Acre_val(value.toInt(), QDate(2026, 4, 30)));
    EXPECT_EQ(q(QStringLiteral("select fech_vad_acre::date::text from [VALORES_DETA] where valo_rgt = ") + value),
              QStringLiteral("2026-04-30"));
}

TEST_F(TreasuryLogic, TheRatesOfTheCalendarsDaysAndTheForeignCurrencies)
{
    // The currency is inserted already cancelled, and only if its code is not there yet, so the
    // statement cannot add a second Y.
    run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon, anul) select 'Y', 'YEN', now() where not "
                       "exists (select 1 from [MONEDAS_PRIN] where mone_mon = 'Y')"));
    const QList<QPair<QString, QString>> currencies = Mone_ext(QStringLiteral("P"));
    QStringList codes, names;
    for (const auto& [code, name] : currencies) {
        codes << code;
        names << name;
    }
    EXPECT_FALSE(codes.contains(QStringLiteral("P")));
    EXPECT_TRUE(codes.contains(QStringLiteral("D")));
    EXPECT_TRUE(codes.contains(QStringLiteral("Y"))); // cancelled, still shown
    // The list is expected in order of name, not of code; a sorted copy of the names must
    // therefore equal the names as they came.
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);

    fixture::calendar(QDate(2026, 3, 1), QDate(2026, 3, 5));
    // E is inserted before D for 1 March, yet D is expected first, so the order must come from the
    // query. The two rates of 9 lie just outside the calendar, on 28 February and 6 March, and
    // would show at once if they were listed.
    run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('E', '2026-03-01', 2), "
                       "('D', '2026-03-01', 1.5), ('D', '2026-03-05', 1.6), ('D', '2026-03-06', 9), "
                       "('D', '2026-02-28', 9)"));
    // Writes each row as day, currency and rate. A day without rates has an empty currency and no
    // rate, which leaves two spaces before the dash, as in "02  -".
    const auto listed = [](const QDate& from, const QDate& to) {
        QStringList out;
        for (const CalendarRate& r : Pari_cal(from, to))
            out << r.day.toString(QStringLiteral("dd")) + u' ' + r.currency + u' '
                       + (r.rate ? r.rate->toString() : QStringLiteral("-"));
        return out.join(u',');
    };
    // Both days included, a day without rates once, a rate outside the calendar nowhere.
    EXPECT_EQ(listed(QDate(2026, 3, 1), QDate(2026, 3, 5)),
              QStringLiteral("01 D 1.500000,01 E 2.000000,02  -,03  -,04  -,05 D 1.600000"));
    // 6 March has a rate but is not a day of the calendar, so it is left out. A range whose end
    // comes before its start gives an empty list.
    EXPECT_EQ(listed(QDate(2026, 3, 5), QDate(2026, 3, 6)), QStringLiteral("05 D 1.600000"));
    EXPECT_EQ(listed(QDate(2026, 3, 2), QDate(2026, 3, 1)), QString());
}

TEST_F(TreasuryLogic, AValueTypeListsTheActiveCashBoxesWithItsOwnAccounts)
{
    run(QStringLiteral("delete from [CAJAS_PRIN]"));
    run(QStringLiteral("delete from [CUENTAS_PRIN]"));
    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('01', 'CAJA CENTRAL'), "
                       "('02', 'CAJA GUARDIA'), ('04', 'CAJA SIN CUENTA')"));
    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj, anul) values ('03', 'CAJA VIEJA', now())"));
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('12', 'BANCOS', 'F'), "
                       "('1', 'ACTIVO', 'A'), ('13', 'RESULTADOS', 'R')"));
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta, anul) values ('14', 'VIEJA', 'F', "
                       "now())"));
    // The type's accounts: the central box's, the old box's (cancelled), and a box with none.
    run(QStringLiteral("insert into [TIPOVALO_CAJA] (tval_rgt, caja_rgt, cuen_rgt) select %1, c.caja_rgt, k.cuen_rgt "
                       "from [CAJAS_PRIN] c left join [CUENTAS_PRIN] k on k.cuen_cta = case c.caja_caj when '01' then "
                       "'12' when '03' then '12' end where c.caja_caj in ('01', '03', '04')")
            .arg(cheque));
    QStringList listed;
    // A box with a row for this type is written with "=", even if that row names no account: box
    // 04 gives "=/". Box 02 has no row, so own is false and the name stands alone. The cancelled
    // box 03 is not listed although it has a row.
    for (const TypeBox& b : Tval_caj(QStringLiteral("CH")))
        listed << b.name + (b.own ? QStringLiteral("=") + b.account + u'/' + b.accountName : QString());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("CAJA CENTRAL=12/BANCOS"), QStringLiteral("CAJA GUARDIA"),
                                   QStringLiteral("CAJA SIN CUENTA=/")}));
    // Another type has no box of its own.
    for (const TypeBox& b : Tval_caj(QStringLiteral("CP")))
        EXPECT_FALSE(b.own) << b.name.toStdString();

    // Only a final or results account not cancelled is named.
    const struct {
        // Account 1 has type A and account 14 is cancelled, so both give an empty name, just like
        // 99, which does not exist.
        const char *code, *name;
    } accounts[] = {{"12", "BANCOS"}, {"13", "RESULTADOS"}, {"1", ""}, {"14", ""}, {"99", ""}};
    for (const auto& a : accounts)
        EXPECT_EQ(Cuen_nom(QLatin1String(a.code)), QLatin1String(a.name)) << a.code;
}

TEST_F(TreasuryLogic, AnEntityKeepsWhatItsFormDoesNotShowOverAReSave)
{
    run(QStringLiteral("delete from [CUENTAS_PRIN]"));
    const QString ledger =
        q(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('12', 'BANCOS', 'F') "
                         "returning cuen_rgt"));
    run(QStringLiteral("update [ENTIDADE_PRIN] set vali_ent_inic = '2020-01-01', vali_ent_fina = '2021-01-01', "
                       "rest_ent = 1 where enti_rgt = %1")
            .arg(bank));
    run(QStringLiteral("update [ENTIDADE_DETA] set cuen_rgt = %1 where enti_rgt = %2").arg(ledger).arg(bank));
    // Puts the fields under test into one text, with a dash for each Null. Years 2020 and 2021
    // with restriction 1 give 202020211, then follow the ledger account's key and the alternative
    // name.
    const QString state =
        QStringLiteral("select coalesce(to_char(p.vali_ent_inic, 'YYYY'), '-') || "
                       "coalesce(to_char(p.vali_ent_fina, 'YYYY'), '-') || coalesce(p.rest_ent::text, "
                       "'-') || ':' || coalesce(d.cuen_rgt::text, '-') || ':' || coalesce(p.alte_ent, "
                       "'-') from [ENTIDADE_PRIN] p join [ENTIDADE_DETA] d on d.enti_rgt = "
                       "p.enti_rgt where p.enti_rgt = %1")
            .arg(bank);
    // What must survive is read before the fields are overwritten below. The entity is found by
    // kind and code together: code 0011 exists as BAN but not as CUE.
    const std::optional<EntityKept> kept = Enti_kep(QStringLiteral("BAN"), QStringLiteral("0011"));
    ASSERT_TRUE(kept);
    EXPECT_FALSE(Enti_kep(QStringLiteral("CUE"), QStringLiteral("0011")));
    // A save that wrote them over, then what was kept written back.
    run(QStringLiteral("update [ENTIDADE_PRIN] set vali_ent_inic = Null, vali_ent_fina = Null, rest_ent = Null "
                       "where enti_rgt = %1")
            .arg(bank));
    run(QStringLiteral("update [ENTIDADE_DETA] set cuen_rgt = Null where enti_rgt = %1").arg(bank));
    ASSERT_TRUE(Enti_res(bank, *kept));
    EXPECT_EQ(q(state), QStringLiteral("202020211:%1:-").arg(ledger));

    // The name is stored trimmed and in capitals: "bco once " becomes BCO ONCE. An empty one is
    // stored as Null, since the dash of the state text appears only for Null.
    ASSERT_TRUE(Alte_grb(bank, QStringLiteral("bco once ")));
    EXPECT_EQ(q(state), QStringLiteral("202020211:%1:BCO ONCE").arg(ledger));
    ASSERT_TRUE(Alte_grb(bank, QString()));
    EXPECT_EQ(q(state), QStringLiteral("202020211:%1:-").arg(ledger));
    // Deta_grb takes the assignment itself as SQL text. Here it clears the ledger account, and the
    // fields kept in ENTIDADE_PRIN stay as they were.
    ASSERT_TRUE(Deta_grb(bank, QStringLiteral("cuen_rgt = Null")));
    EXPECT_EQ(q(state), QStringLiteral("202020211:-:-"));
}

} // namespace
} // namespace velmor::test
