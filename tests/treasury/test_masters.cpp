// The treasury masters: every form by its menu code, the currencies and their admitted users,
// value types with their cash-box accounts, banks and card issuers, bank accounts.
#include "treasuryfixtures.h"

#include <QTreeWidget>

namespace velmor::test {
namespace {

// Drives the treasury master forms as a user would and then reads the tables to see what was kept.
// A test opens a form by its menu code, puts it into an action on a record with openRecord, fills
// the boxes and confirms with accept; q then fetches the stored row as one joined text. Messages a
// step should raise are queued on scriptedUi before that step, because the form asks for them
// while the step runs.
class Masters : public TreasuryTest {
protected:
    // Gives the checked rows as "name=account" from columns 1 and 2, joined by commas in list
    // order, so one comparison covers both which rows are ticked and what they hold. A ticked row
    // without an account still appears, as "CAJA CENTRAL=".
    static QString ticked(QTreeWidget* list)
    {
        QStringList names;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
                names << list->topLevelItem(i)->text(1).trimmed() + QLatin1Char('=')
                             + list->topLevelItem(i)->text(2).trimmed();
        // With nothing ticked this is an empty text, which compares equal to QString().
        return names.join(QLatin1Char(','));
    }
};

TEST_F(Masters, EveryFormOpensFromItsMenuCode)
{
    // The captions hold accented letters in UTF-8, hence QString::fromUtf8 where they are
    // compared.
    struct Opening {
        const char* code;
        const char* form;
        const char* caption;
    };
    // Several codes share a form: REDB and EDB both open FrmMONE, and FrmCVAL and FrmCBAN serve
    // several queries each. For those queries the form's name cannot tell one code from another,
    // so the caption is what proves that the right variant opened.
    const Opening openings[] = {{"REDB", "FrmMONE", "MONEDAS"},
                                {"EDB", "FrmMONE", "MONEDAS"},
                                {"REDA", "FrmPARI", "PARIDADES CONTRA MONEDA LOCAL"},
                                {"RECA", "FrmBANC", "ENTIDADES BANCARIAS"},
                                {"RECD", "FrmETRJ", "EMISORAS DE TARJETAS DE CRÉDITO"},
                                {"RECB", "FrmCTBN", "CUENTAS BANCARIAS"},
                                {"RECE", "FrmTRJT", "TARJETAS DE CRÉDITO"},
                                {"RECF", "FrmTVAL", "TIPOS DE VALORES"},
                                {"RECC", "FrmCHEQ", "CHEQUERAS"},
                                {"REBDA", "FrmCVAL", "SEGUIMIENTO DE VALORES"},
                                {"REBDC", "FrmCVAL", "CONSULTA DE VALORES SEGÚN ESTADO"},
                                {"REBDE", "FrmCVAL", "CONSULTA DE VALORES POSDATADOS"},
                                {"REBDG", "FrmCVAL", "CONSULTA DE VALORES SEGÚN ORIGEN"},
                                {"REBDI", "FrmCVAL", "CONSULTA DE VALORES SEGÚN DESTINO"},
                                {"REBBA", "FrmCBAN", "CONSULTA FINANCIERA DE MOVIMIENTO DE CUENTAS BANCARIAS"},
                                {"REBBB", "FrmCBAN", "CONSULTA CONTABLE DE MOVIMIENTO DE CUENTAS BANCARIAS"},
                                {"REBC", "FrmCBAN", "CONSULTA DE MOVIMIENTO DE CAJA"}};
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.code);
        Form* f = openCode(o.code, o.form);
        ASSERT_TRUE(f);
        // Only the part before the first " (" is compared, so a title such as "MONEDAS (...)"
        // passes as "MONEDAS"; a title without that suffix is compared whole.
        EXPECT_EQ(f->title().section(QStringLiteral(" ("), 0, 0), QString::fromUtf8(o.caption));
        // Closed inside the loop, so that no earlier form is left open when the next code asks for
        // the same kind.
        f->Cier_frm();
        pump();
    }
}

TEST_F(Masters, ACurrencyKeepsItsAdmittedUsersAndCannotGoWhileARateNamesIt)
{
    // The key of the user, not the code, is what the link table stores; it is kept for the
    // comparisons below.
    const int perez = fixture::user({.code = QStringLiteral("PEREZ"), .name = QStringLiteral("PEREZ")});
    // Frees the code 'Y', so that "Nuevo" makes the record and the counts at the end speak of this
    // one alone.
    run(QStringLiteral("delete from [MONEDAS_PRIN] where mone_mon = 'Y'"));
    Form* f = openCode("REDB", "FrmMONE");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Mone_trb", QStringLiteral("y"));
    EXPECT_EQ(box(f, "Mone_trb")->text(), QStringLiteral("Y"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("yen"));
    // Four letters go in and three stay: "jpyx" becomes "JPY".
    type(f, QStringLiteral("Alte_trb"), QStringLiteral("jpyx"));
    EXPECT_EQ(box(f, "Alte_trb")->text(), QStringLiteral("JPY"));
    // The restriction and the users are stored apart: the tick goes to rest_mon on the currency,
    // the admitted users to rows of MONEDAS_USUA.
    check(f, "Rest_trb")->setChecked(true);
    auto* list = find<QTreeWidget>(f, "Rest_lvw");
    // The row is found by the user's code in column 0, the column that also carries the check box.
    // If PEREZ were not listed nothing would be ticked, and the joined query after the save would
    // show it.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QLatin1String("PEREZ"))
            list->topLevelItem(i)->setCheckState(0, Qt::Checked);
    accept(f);
    // The inner join yields a row only if the user's link was written with the currency's key, so
    // a currency saved without its user fails here too.
    EXPECT_EQ(q(QStringLiteral("select m.nomb_mon || ':' || m.alte_mon || ':' || m.rest_mon || ':' || u.usua_rgt "
                               "from [MONEDAS_PRIN] m join [MONEDAS_USUA] u on u.mone_rgt = m.mone_rgt "
                               "where m.mone_mon = 'Y'")),
              QStringLiteral("YEN:JPY:1:%1").arg(perez));

    // The rate refers to the currency by its code, not by its key.
    run(QStringLiteral("insert into [PARIDADE_PRIN] (mone_prd, fech_prd, pari_prd) values ('Y', '2026-01-02', 0.5)"));
    // The wording of the refusal is left open here; the row still being there is what proves it.
    scriptedUi().expectAny();
    openRecord(f, QStringLiteral("Eliminar"), "Mone_trb", QStringLiteral("Y"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [MONEDAS_PRIN] where mone_mon = 'Y'")), QStringLiteral("1"));
    run(QStringLiteral("delete from [PARIDADE_PRIN]"));
    // The same deletion as before, now with no rate naming the currency, so the rate alone
    // accounts for the different outcome.
    openRecord(f, QStringLiteral("Eliminar"), "Mone_trb", QStringLiteral("Y"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [MONEDAS_PRIN] m where mone_mon = 'Y'")), QStringLiteral("0"));
    // Counted by user, since the currency whose key the link carried is gone: deleting a currency
    // must take its user links along.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [MONEDAS_USUA] where usua_rgt = %1").arg(perez)),
              QStringLiteral("0"));
}

TEST_F(Masters, AValueTypeKeepsTheAccountOfEachCashBoxTicked)
{
    // Only the boxes and accounts inserted below remain, which lets the row count of the list and
    // the look-ups be exact.
    run(QStringLiteral("delete from [CAJAS_PRIN]"));
    run(QStringLiteral("delete from [CUENTAS_PRIN]"));
    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('01', 'CAJA CENTRAL'), "
                       "('02', 'CAJA GUARDIA')"));
    // A filled anul marks the box as cancelled; this third box is there to be left out of the
    // list.
    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj, anul) values ('03', 'CAJA VIEJA', now())"));
    // One code begins the other on purpose: typing "12" passes through "1", which exists but is of
    // type 'A' and is not accepted as the account of a box, before it reaches '12' of type 'F'.
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('12', 'BANCOS', 'F'), "
                       "('1', 'ACTIVO', 'A')"));
    const int bank = fixture::entity({.type = "BAN", .code = "0007", .name = "BANCO SIETE"});
    Form* f = openCode("RECF", "FrmTVAL");
    ASSERT_TRUE(f);
    // The trailing blank is dropped and the letter raised, so "c " and "C" name the same type.
    openRecord(f, QStringLiteral("Nuevo"), "Tval_trb", QStringLiteral("c "));
    EXPECT_EQ(box(f, "Tval_trb")->text(), QStringLiteral("C"));
    auto* cajas = find<QTreeWidget>(f, "Caja_lvw");
    ASSERT_EQ(cajas->topLevelItemCount(), 2); // cancelled boxes are not listed
    EXPECT_EQ(ticked(cajas), QString());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cheque de terceros"));
    Sele_cbx(combo(f, "Tent_cbx"), QStringLiteral("BAN"));
    // isVisibleTo asks whether the group would show if the form did, so the answer does not depend
    // on the window being on screen. Choosing an entity type is what brings the group up.
    EXPECT_TRUE(find<QGroupBox>(f, "Enti_frm")->isVisibleTo(f));
    // The short number is completed to the four figures of the stored code, 7 to 0007, before the
    // bank is looked up.
    enter(f, "Enti_trb", QStringLiteral("7"));
    EXPECT_EQ(box(f, "Nomb_trb_enti")->text(), QStringLiteral("BANCO SIETE"));
    // Of the two requirements only this one is ticked, so the stored row must read 1 for
    // nume_tvl_soli and 0 for fech_tvl_soli.
    check(f, "Exig_trb_nume")->setChecked(true);

    // Digits typed on a row look the account up whole; Backspace and Delete shorten and empty it.
    QTreeWidgetItem* central = cajas->topLevelItem(0);
    // The tick alone gives the box no account. The digits go to the current row of the list, so it
    // must have the focus and this row must be current before any key is sent.
    central->setCheckState(0, Qt::Checked);
    cajas->setFocus(Qt::OtherFocusReason);
    cajas->setCurrentItem(central);
    QTest::keyClicks(cajas, QStringLiteral("1"));
    EXPECT_EQ(central->text(3), QString()); // "1" is a grouping account
    // The 2 completes "12" and brings its name; the x is not a digit and is dropped.
    QTest::keyClicks(cajas, QStringLiteral("2x"));
    EXPECT_EQ(ticked(cajas), QStringLiteral("CAJA CENTRAL=12"));
    EXPECT_EQ(central->text(3), QStringLiteral("BANCOS"));
    // Shortening looks the account up again: "12" becomes "1", which gives no name, so the number
    // stays while the old name must go.
    QTest::keyClick(cajas, Qt::Key_Backspace);
    EXPECT_EQ(central->text(2) + u'/' + central->text(3), QStringLiteral("1/"));
    // Puts the account back to "12", because the save below must find a complete one.
    QTest::keyClicks(cajas, QStringLiteral("2"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The joins reach the cash box and the account through their keys, so the text proves that the
    // link row points at the right records and not merely that it exists. The unticked CAJA
    // GUARDIA has no row in the link table.
    EXPECT_EQ(q(QStringLiteral("select p.nomb_tvl || ':' || p.tent_tvl || ':' || p.enti_rgt || ':' || p.nume_tvl_soli "
                               "|| ':' || p.fech_tvl_soli || ':' || c.nomb_caj || ':' || k.cuen_cta "
                               "from [TIPOVALO_PRIN] p join [TIPOVALO_CAJA] t on t.tval_rgt = p.tval_rgt "
                               "join [CAJAS_PRIN] c on c.caja_rgt = t.caja_rgt "
                               "join [CUENTAS_PRIN] k on k.cuen_rgt = t.cuen_rgt where p.tval_tvl = 'C'")),
              QStringLiteral("CHEQUE DE TERCEROS:BAN:%1:1:0:CAJA CENTRAL:12").arg(bank));

    // Read again, the type shows what it keeps; a type that a value uses is not deleted.
    openRecord(f, QStringLiteral("Abrir"), "Tval_trb", QStringLiteral("C"));
    EXPECT_EQ(ticked(cajas), QStringLiteral("CAJA CENTRAL=12"));
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0007"));
    // The form is opened afresh for the deletion; cajas and central belong to the closed one and
    // must not be used past this point.
    f->Cier_frm();
    pump();
    // Inserts one value for each type in the table, so 'C' is in use whatever other types are
    // present.
    run(QStringLiteral("insert into [VALORES_PRIN] (tval_rgt, nume_val) select tval_rgt, '1' from [TIPOVALO_PRIN]"));
    f = openCode("RECF", "FrmTVAL");
    scriptedUi().expectAny();
    openRecord(f, QStringLiteral("Eliminar"), "Tval_trb", QStringLiteral("C"));
    accept(f);
    // The link to the cash box is counted rather than the type itself: a refused deletion must
    // leave the dependent rows in place too.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TIPOVALO_CAJA]")), QStringLiteral("1"));
}

TEST_F(Masters, ABankSavedAgainKeepsWhatItsFormDoesNotShow)
{
    // The table is left with a single account, which the update further down relies on: its
    // subselect takes cuen_rgt without a condition, and PostgreSQL raises an error if such a
    // subselect returns two rows.
    run(QStringLiteral("delete from [CUENTAS_PRIN]"));
    run(QStringLiteral(
        "insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1110100000', 'BANCO', 'F')"));
    Form* f = openCode("RECA", "FrmBANC");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("15"));
    EXPECT_EQ(box(f, "Enti_trb")->text(), QStringLiteral("0015"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("banco quince"));
    type(f, QStringLiteral("Cuit_trb"), QStringLiteral("30500010912"));
    type(f, QStringLiteral("Inbr_trb"), QStringLiteral("ib-77"));
    accept(f);
    // The name is raised to capitals while inbr_end keeps its small letters, and the tax number is
    // stored without hyphens, as typed. The 'N' stands for a null: this form leaves the VAT
    // condition unset.
    EXPECT_EQ(q(QStringLiteral("select nomb_ent || ':' || d.cuit_end || ':' || d.inbr_end || ':' || "
                               "coalesce(d.fiva_end, 'N') from [ENTIDADE_PRIN] p join [ENTIDADE_DETA] d on "
                               "d.enti_rgt = p.enti_rgt where tent_ent = 'BAN' and enti_ent = '0015'")),
              QStringLiteral("BANCO QUINCE:30500010912:ib-77:N"));
    // An account, a restriction and a validity given elsewhere survive a re-save here.
    run(QStringLiteral("update [ENTIDADE_PRIN] set vali_ent_inic = '2020-01-01', vali_ent_fina = '2021-01-01', "
                       "rest_ent = 1 where enti_ent = '0015'"));
    run(QStringLiteral("update [ENTIDADE_DETA] set cuen_rgt = (select cuen_rgt from [CUENTAS_PRIN]) where enti_rgt = "
                       "(select enti_rgt from [ENTIDADE_PRIN] where enti_ent = '0015')"));
    openRecord(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("15"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("BANCO QUINCE"));
    // A change to one box that the form does show, so that the save has something of its own to
    // write; the stored "X" proves that the second save took place.
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("x"));
    accept(f);
    // The first part is three values run together: 2020 and 2021 from the validity dates and 1
    // from rest_ent give "202020211". A save that cleared any of them would make the whole
    // concatenation null.
    EXPECT_EQ(q(QStringLiteral("select to_char(vali_ent_inic, 'YYYY') || to_char(vali_ent_fina, 'YYYY') || rest_ent "
                               "|| ':' || k.cuen_cta || ':' || d.obse_end from [ENTIDADE_PRIN] p join [ENTIDADE_DETA] "
                               "d on d.enti_rgt = p.enti_rgt join [CUENTAS_PRIN] k on k.cuen_rgt = d.cuen_rgt "
                               "where enti_ent = '0015'")),
              QStringLiteral("202020211:1110100000:X"));
}

TEST_F(Masters, ACardIssuerNeedsItsVatConditionAndAValidTaxId)
{
    Form* f = openCode("RECD", "FrmETRJ");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("emisora"));
    // The VAT condition starts unchosen, so the refusal below comes from a box the user has not
    // touched.
    EXPECT_EQ(combo(f, "Fiva_cbx")->currentIndex(), -1);
    // Both messages come from one confirmation: the empty tax number is told first, then the
    // missing information. They are queued before accept, in the order in which they appear.
    scriptedUi().expect(QStringLiteral("La C.U.I.T. no es Válida, Verifíquela !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // A refused confirmation leaves the form in its action, which lets the test mend the same
    // record without opening it again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    Sele_cbx(combo(f, "Fiva_cbx"), QStringLiteral("I"));
    // Selecting a code the list does not have would leave the combo empty; stopping here tells
    // missing seed data apart from a failure of the form.
    ASSERT_FALSE(Codi_cbx(combo(f, "Fiva_cbx")).text().isEmpty()) << "no seeded VAT condition I";
    // The last figure is a check digit that must suit the others: with weights 5 4 3 2 7 6 5 4 3 2
    // the sum is 64, 64 mod 11 is 9, and 11 - 9 is 2. A changed number needs its check digit
    // worked out again.
    enter(f, "Cuit_trb", QStringLiteral("30500010912"));
    EXPECT_EQ(box(f, "Cuit_trb")->text(), QStringLiteral("30-50001091-2"));
    accept(f);
    // Here the hyphens shown in the box are stored as well, unlike the bank's number in the test
    // above.
    EXPECT_EQ(q(QStringLiteral("select d.cuit_end || ':' || d.fiva_end from [ENTIDADE_PRIN] p join [ENTIDADE_DETA] d "
                               "on d.enti_rgt = p.enti_rgt where tent_ent = 'TAR'")),
              QStringLiteral("30-50001091-2:I"));
}

TEST_F(Masters, ABankAccountNamesItsBankAndCurrency)
{
    // Set before the form is opened, since a new account proposes the local currency and the check
    // below expects to find it chosen.
    inicio().Mone_par = QStringLiteral("P");
    const int bank = fixture::entity({.type = "BAN", .code = "0001", .name = "BANCO UNO"});
    Form* f = openCode("RECB", "FrmCTBN");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("3"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(Codi_cbx(combo(f, "Mone_cbx")).text(), QStringLiteral("P"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cuenta corriente"));
    type(f, QStringLiteral("Alte_trb"), QStringLiteral("123-4"));
    // The list is searched by the bank's key, not by its code 0001.
    Sele_cbx(combo(f, "Enti_cbx"), QString::number(bank));
    accept(f);
    // Only ctim_rgt may be null, and coalesce turns it into 'N'. A null in any other part would
    // make the whole text null, so a missing bank or currency cannot pass unnoticed.
    EXPECT_EQ(q(QStringLiteral("select enti_ent || ':' || nomb_ent || ':' || alte_ent || ':' || d.mone_end || ':' || "
                               "d.enti_rgt_agru || ':' || coalesce(d.ctim_rgt::text, 'N') from [ENTIDADE_PRIN] p "
                               "join [ENTIDADE_DETA] d on d.enti_rgt = p.enti_rgt where tent_ent = 'CUE'")),
              QStringLiteral("0003:CUENTA CORRIENTE:123-4:P:%1:N").arg(bank));
}

// A bank account needs its bank and a card its issuer and currency, when it is made and when it is
// edited: each missing choice is refused, nothing is written and the action stays.
TEST_F(Masters, AnAccountOrCardWithoutItsOwnerOrCurrencyIsRefused)
{
    inicio().Mone_par = QStringLiteral("P");
    const int bank = fixture::entity({.type = "BAN", .code = "0001", .name = "BANCO UNO"});
    const int issuer = fixture::entity({.type = "TAR", .code = "0001", .name = "EMISORA UNA"});
    // Each case leaves out exactly one of the two choices, so the refusal can only be due to that
    // one.
    struct Case {
        const char *menu, *form, *kind;
        int owner;
        bool chooseOwner, chooseCurrency;
    };
    // The coalesce calls matter: string_agg skips nulls, so without them a record written without
    // its currency or owner would vanish from the text and look like nothing written. With them it
    // would show as "0005:CUENTA:D:-".
    const QString stored = QStringLiteral("select string_agg(p.enti_ent || ':' || p.nomb_ent || ':' || "
                                          "coalesce(d.mone_end, '-') || ':' || coalesce(d.enti_rgt_agru::text, '-'), "
                                          "',') from [ENTIDADE_PRIN] p join [ENTIDADE_DETA] d on d.enti_rgt = "
                                          "p.enti_rgt where p.tent_ent = '%1'");
    // Two actions by four cases make eight rounds, each starting without a record of its kind.
    for (const char* action : {"Nuevo", "Abrir"})
        for (const Case& c :
             {Case{"RECB", "FrmCTBN", "CUE", bank, false, true}, Case{"RECB", "FrmCTBN", "CUE", bank, true, false},
              Case{"RECE", "FrmTRJT", "TRJ", issuer, false, true},
              Case{"RECE", "FrmTRJT", "TRJ", issuer, true, false}}) {
            SCOPED_TRACE(std::string(action) + " " + c.form + (c.chooseOwner ? " sin moneda" : " sin entidad"));
            const bool edit = QLatin1String(action) == QLatin1String("Abrir");
            Form* f = openCode(c.menu, c.form);
            ASSERT_TRUE(f);
            // "Abrir" needs a record to open, so a complete one is first saved through the same
            // form, with both choices made.
            if (edit) {
                // The record as it was saved whole.
                openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("5"));
                type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cuenta"));
                Sele_cbx(combo(f, "Enti_cbx"), QString::number(c.owner));
                Sele_cbx(combo(f, "Mone_cbx"), QStringLiteral("D"));
                accept(f);
                ASSERT_TRUE(f->atRest());
            }
            // Taken after the complete record is saved and before the faulty attempt: empty for
            // "Nuevo", the whole record for "Abrir".
            const QString before = q(stored.arg(QLatin1String(c.kind)));
            openRecord(f, QLatin1String(action), "Enti_trb", QStringLiteral("5"));
            ASSERT_TRUE(f->Datos()->isEnabled());
            if (!edit)
                type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cuenta"));
            // Leaving a choice out means clearing it: an opened record arrives with its owner
            // already chosen.
            if (c.chooseOwner)
                Sele_cbx(combo(f, "Enti_cbx"), QString::number(c.owner));
            else
                combo(f, "Enti_cbx")->setCurrentIndex(-1);
            // The same holds for the currency, which a new bank account also fills in by itself
            // from the local one.
            if (c.chooseCurrency)
                Sele_cbx(combo(f, "Mone_cbx"), QStringLiteral("D"));
            else
                combo(f, "Mone_cbx")->setCurrentIndex(-1);
            scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
            accept(f);
            EXPECT_EQ(f->action(), QLatin1String(action));
            EXPECT_EQ(q(stored.arg(QLatin1String(c.kind))), before);
            // The refused action is still open, so closing asks about losing what was typed. The
            // message must be queued before close() raises it.
            scriptedUi().expect(
                QStringLiteral("Atención, Si Sale Puede Perder La Información Ingresada y No Confirmada !!"));
            f->close();
            pump();
            // Details go first, because they are found through the entity rows; with those deleted
            // the subselect would return nothing and the details would stay. The next round uses
            // number 5 again.
            run(QStringLiteral("delete from [ENTIDADE_DETA] where enti_rgt in (select enti_rgt from [ENTIDADE_PRIN] "
                               "where tent_ent = '%1')")
                    .arg(QLatin1String(c.kind)));
            run(QStringLiteral("delete from [ENTIDADE_PRIN] where tent_ent = '%1'").arg(QLatin1String(c.kind)));
        }
}

// A ledger account the look-up refused stays in its box as typed and stops the save; mended, the
// record is saved with it. Cancelled accounts are refused as missing ones are.
TEST_F(Masters, AnAccountOrCardIsNotSavedWithoutTheLedgerAccountTypedIntoIt)
{
    inicio().Mone_par = QStringLiteral("P");
    const int bank = fixture::entity({.type = "BAN", .code = "0001", .name = "BANCO UNO"});
    const int issuer = fixture::entity({.type = "TAR", .code = "0001", .name = "EMISORA UNA"});
    run(QStringLiteral("delete from [CUENTAS_PRIN]"));
    // Both accounts are of type 'F' and differ in anul, so the refusal of the second can only come
    // from its being cancelled.
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta, anul) values "
                       "('1110000000', 'BANCOS', 'F', Null), ('1120000000', 'VIEJA', 'F', now())"));
    // Pairs what is typed into the ledger account box with the message the look-up gives for it.
    struct Case {
        const char *menu, *form, *kind;
        int owner;
        const char* typed;
        const char* told;
    };
    // 999 matches no account at all, while 112 is completed to 1120000000 and finds the cancelled
    // one, hence the two messages.
    for (const Case& c : {Case{"RECB", "FrmCTBN", "CUE", bank, "999", "Ítem Inexistente !!"},
                          Case{"RECE", "FrmTRJT", "TRJ", issuer, "999", "Ítem Inexistente !!"},
                          Case{"RECB", "FrmCTBN", "CUE", bank, "112", "Ítem Anulado !!"}}) {
        SCOPED_TRACE(std::string(c.form) + " " + c.typed);
        // Clears at the start of the round, as RECB comes twice and the count of zero below must
        // concern this round only.
        run(QStringLiteral("delete from [ENTIDADE_DETA] where enti_rgt in (select enti_rgt from [ENTIDADE_PRIN] "
                           "where tent_ent = '%1')")
                .arg(QLatin1String(c.kind)));
        run(QStringLiteral("delete from [ENTIDADE_PRIN] where tent_ent = '%1'").arg(QLatin1String(c.kind)));
        Form* f = openCode(c.menu, c.form);
        ASSERT_TRUE(f);
        openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("5"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cuenta"));
        Sele_cbx(combo(f, "Enti_cbx"), QString::number(c.owner));
        Sele_cbx(combo(f, "Mone_cbx"), QStringLiteral("P"));
        scriptedUi().expect(QString::fromUtf8(c.told));
        enter(f, "Cuen_trb", QLatin1String(c.typed));
        // Checked before the same text is queued again; otherwise one showing on leaving the box
        // and one on confirming could not be told apart.
        EXPECT_TRUE(scriptedUi().allShown());
        // What was refused must remain for the user to correct. An emptied box would let the
        // record be saved without an account and without a word.
        EXPECT_FALSE(box(f, "Cuen_trb")->text().isEmpty());
        // The refusal is told again by the confirmation, which writes nothing.
        scriptedUi().expect(QString::fromUtf8(c.told));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        EXPECT_EQ(
            q(QStringLiteral("select count(*) from [ENTIDADE_PRIN] where tent_ent = '%1'").arg(QLatin1String(c.kind))),
            QStringLiteral("0"));
        // Mended, the account is saved with the record.
        enter(f, "Cuen_trb", QStringLiteral("111"));
        // The name beside the box shows that 111 was completed to 1110000000 and found.
        EXPECT_EQ(box(f, "Nomb_trb_cuen")->text(), QStringLiteral("BANCOS"));
        accept(f);
        // The record holds the account's key, so the code is read back through the join; without a
        // linked account the result would be empty.
        EXPECT_EQ(
            q(QStringLiteral("select c.cuen_cta from [ENTIDADE_PRIN] p join [ENTIDADE_DETA] d on d.enti_rgt = "
                             "p.enti_rgt join [CUENTAS_PRIN] c on c.cuen_rgt = d.cuen_rgt where p.tent_ent = '%1'")
                  .arg(QLatin1String(c.kind))),
            QStringLiteral("1110000000"));
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
