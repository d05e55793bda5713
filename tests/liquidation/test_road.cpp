// The road of a charge through the forms as the menus open them: an attention's charges are
// authorised, liquidated to the coverage over a month, invoiced through the document form's own
// confirmation, and the invoice leaves the customer's due item and the liquidation billed once.
#include "admin/FrmPGEN.h"
#include "admin/dispatch.h"
#include "admin/logic/seeding.h"
#include "documents/docform/FrmGENE.h"
#include "framework/convert.h"
#include "framework/startparams.h"
#include "liquidation/FrmFACT.h"
#include "liquidation/FrmLIQU.h"
#include "liquidation/liqfixtures.h"
#include "schema/environment.h"
#include "support/masterform.h"
#include "support/sandbox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

namespace velmor::test {
namespace {

// Each test starts from one clinic with a May tariffing of two lines, a June one of a single line
// and a sales area that proposes the invoice type FCZ. The tests change these rows in place, so
// the numbers they expect follow from what SetUp stores.
class Road : public MasterFormTest, public fixture::Clinic {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ARANCELA_CARG", "ARANCELA_PRIN", "LIQUIDAC_ARAN", "LIQUIDAC_DETA", "LIQUIDAC_PRIN"});
        inicio().Sucu_par = QStringLiteral("1");
        // This point comes back as "0001" in the invoice's Emis_trb and in the saved punt_com.
        inicio().Punt_par = QStringLiteral("0001");
        build();
        // The sales area proposes its invoice, billed on the customer's current account.
        invoiceType = q("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, emis_tcm, emis_tcm_vali, ccte_tcm, "
                        "ccrd_tcm, cont_tcm_infl, nume_tcm) values ('FCZ', 'FACTURA LIQUIDACIONES', 'MNV', 1, 0, 1, 0, "
                        "0, 'NFCZ') returning tcom_rgt");
        // The key is the one the type names in nume_tcm. With the last number at 0, the first
        // invoice is expected to take 00000001.
        run("insert into [NUMERADO_PRIN] (nume_num, ulti_num) values ('NFCZ', 0)");
        run(QStringLiteral("update [AREATCOM_PRIN] set tent_atc_habi = 'CLI', clav_atc = 'TIP,NUM,PUN,', "
                           "pant_atc = 'ART,VEN,', tcom_rgt_habi = %1 where atcm_atc = 'MNV'")
                .arg(invoiceType));
        // The customer pays in 30 days, in pesos.
        run("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' "
            "where not exists (select 1 from [TIPOENTI_PRIN] where tent_ten = 'CLI')");
        // The currency code set here and the MONEDAS_PRIN row added below have to agree. The row
        // is inserted only where it is missing.
        inicio().Mone_par = QStringLiteral("P");
        run("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) select 'P', 'PESOS' "
            "where not exists (select 1 from [MONEDAS_PRIN] where mone_mon = 'P')");
        // The new row's key is kept because the instalment and the customer's record below both
        // refer to it.
        const QString condition = q("insert into [CONDPAGO_PRIN] (cond_cnd, nomb_cnd, tipo_cnd) values ('CC30', "
                                    "'CUENTA CORRIENTE 30', 'F') returning cond_rgt");
        // A single instalment carries the whole amount, so the invoice of 233.33 is expected to
        // leave one due item of 233.33.
        run(QStringLiteral("insert into [CONDPAGO_VENC] (cond_rgt, item_cnv, dias_cnv, porc_cnv) values (%1, 1, 30, "
                           "100)")
                .arg(condition));
        // The update that follows would change nothing, and raise no error, if the customer had no
        // detail row; this insert makes sure there is one.
        run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                           "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
                .arg(customer));
        run(QStringLiteral("update [ENTIDADE_DETA] set cond_rgt = %1 where enti_rgt = %2")
                .arg(condition)
                .arg(customer));
        // The attention's charges: the last minute of May and the first of June.
        may = fixture::charged({.patient = patient, .at = QDateTime(QDate(2026, 5, 31), QTime(23, 59))});
        line(may, rx, 2, ruiz);
        line(may, lab, 1, paz);
        // One minute after the May charge, so a period ending on 31/05 has to take the whole of
        // its last day and nothing of the next.
        june = fixture::charged({.patient = patient, .at = QDateTime(QDate(2026, 6, 1), QTime(0, 0))});
        line(june, rx, 1, ruiz);
        // Another kind's liquidation took the number before.
        run("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq) values ('00000011', 'PRF')");
    }

    // The number of forms open before the call is the index at which the new one will stand. If no
    // form was opened, value() gives null, and the cast also gives null for a form of another
    // class, so callers check the result before using it.
    template <class F>
    F* menu(const char* code)
    {
        const int before = int(frame->forms().size());
        Abre_prs(QLatin1String(code));
        settle(frame.get());
        return qobject_cast<F*>(frame->forms().value(before));
    }
    // Triggers the toolbar action as a click would, but only once it is found and enabled. A
    // failed ASSERT here returns from press alone: the failure is recorded and the calling test
    // runs on.
    static void press(Form* f, const char* word)
    {
        QAction* a = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QLatin1String(word));
        ASSERT_TRUE(a && a->isEnabled()) << word;
        a->trigger();
        pump();
    }

    QString invoiceType;
    // Keys of the two tariffings. May's is created first, and the checks that order by aran_rgt
    // rely on May's lines coming before June's.
    int may = 0, june = 0;
};

// The stages run in one session, and each works on what the previous one stored. The authorisation
// form stays open throughout and is used again after the liquidation, to try to withdraw what has
// been liquidated by then.
TEST_F(Road, AnAttentionsChargesAreAuthorisedLiquidatedAndInvoicedOnce)
{
    // Authorised one tariffing at a time; the coverage liquidates only what is authorised.
    Form* auth = menu<Form>("LI");
    ASSERT_TRUE(auth);
    press(auth, "Actualizar");
    auto* pending = find<QTreeWidget>(auth, "Anal_lvw");
    // One row for each tariffing, not for each charge: three charges lie under two rows.
    ASSERT_EQ(pending->topLevelItemCount(), 2);
    // The rows are taken by position, which counts on an authorised row keeping its place until
    // the list is loaded again. Each message is announced before the press that brings it up.
    for (int i = 0; i < 2; ++i) {
        pending->setCurrentItem(pending->topLevelItem(i));
        scriptedUi().expect(QStringLiteral("Confirma la Autorización del Arancelamiento para GÓMEZ, ANA !!"));
        press(auth, "Autorizar");
    }
    // Two confirmations stamp three charges, since authorising a tariffing covers all of its
    // lines.
    EXPECT_EQ(q("select count(*) from [ARANCELA_CARG] where fech_arg_auto is not null"), QStringLiteral("3"));

    // May is liquidated to the coverage: the 31/05 23:59 lines in, the 01/06 00:00 line out.
    auto* liq = menu<FrmLIQU>("LAA");
    ASSERT_TRUE(liq);
    choose(liq, QStringLiteral("Nuevo"));
    pump();
    find<QLineEdit>(liq, "Fini_trb")->setText(QStringLiteral("01/05/2026"));
    find<QLineEdit>(liq, "Ffin_trb")->setText(QStringLiteral("31/05/2026"));
    auto* obra = find<QComboBox>(liq, "Obra_cbx");
    // Only the start of the entry's text is matched. Were there no such entry, findText would give
    // -1 and the combo would be left with nothing selected.
    obra->setCurrentIndex(obra->findText(QStringLiteral("OSDE"), Qt::MatchStartsWith));
    liq->Anal_cmd(QStringLiteral("Actualizar"));
    // The number follows 00000011, which belongs to a liquidation of kind PRF: the kinds share one
    // sequence.
    EXPECT_EQ(find<QLineEdit>(liq, "Liqu_trb")->text(), QStringLiteral("00000012"));
    ASSERT_EQ(find<QTreeWidget>(liq, "Anal_lvw")->topLevelItemCount(), 3); // two lines and the totals
    choose(liq, QStringLiteral("Aceptar"));
    pump();
    // The key is looked up by number once the form has saved, and serves the checks on the charges
    // and on the billing further down.
    const QString liquidation = q("select liqu_rgt from [LIQUIDAC_PRIN] where liqu_liq = '00000012'");
    ASSERT_FALSE(liquidation.isEmpty());
    // This amount is followed down the road: it has to come back as the price of the invoice's
    // line and as the customer's due item.
    EXPECT_EQ(q("select impo_liq::text from [LIQUIDAC_PRIN] where liqu_liq = '00000012'"), QStringLiteral("233.33"));
    // Each charge is written as tariffing:liquidation, with "-" where it has none. The chained arg
    // calls fill the lowest marker left, so may goes to %1, june to %2 and the liquidation to %3,
    // which gives two May lines with the liquidation and June's without.
    EXPECT_EQ(q(QStringLiteral("select string_agg(aran_rgt || ':' || coalesce(liqu_rgt_obra::text, '-'), ' ' "
                               "order by aran_rgt, secu_arg) from [ARANCELA_CARG]")),
              QStringLiteral("%1:%3 %1:%3 %2:-").arg(may).arg(june).arg(liquidation));
    // Accepting the liquidation also leaves a document of its own, found by "LIQ" and the number,
    // whose article's name spells out the period.
    EXPECT_EQ(q("select r.nomb_art from [COMPARTI_PRIN] a join [ARTICULO_PRIN] r on r.arti_rgt = a.arti_rgt "
                "join [COMPROBA_PRIN] c on c.comp_rgt = a.comp_rgt where c.comp_com = 'LIQ00000012'"),
              QStringLiteral("Liquidación Nº00000012  Ambulatorio de 01/05/2026 a 31/05/2026"));
    liq->Cier_frm(CloseReason::Program);
    pump();

    // The liquidated tariffing keeps its authorisation, so that the liquidation stays whole; June's
    // is withdrawn.
    find<QRadioButton>(auth, "Esta_trb(1)")->click();
    // The two days take in both tariffings, the liquidated one and the one left out.
    find<QDateEdit>(auth, "Fini_trb")->setDate(QDate(2026, 5, 31));
    find<QDateEdit>(auth, "Ffin_trb")->setDate(QDate(2026, 6, 1));
    press(auth, "Actualizar");
    ASSERT_EQ(pending->topLevelItemCount(), 2);
    pending->setCurrentItem(pending->topLevelItem(0));
    pending->setFocus(Qt::OtherFocusReason);
    // May's row brings two messages in this order, the question and then the notice of liquidated
    // charges. June's row below brings the question alone.
    scriptedUi().expect(QStringLiteral("Arancelamiento ya Autorizado, Desea Desautorizarlo !!"));
    scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
    key(auth, Qt::Key_Return);
    pending->setCurrentItem(pending->topLevelItem(1));
    scriptedUi().expect(QStringLiteral("Arancelamiento ya Autorizado, Desea Desautorizarlo !!"));
    key(auth, Qt::Key_Return);
    // Checked before the stored data: all the announced messages must have come up, the notice for
    // May among them.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select string_agg(aran_rgt || ':' || coalesce(usua_arg_auto, '-'), ' ' order by "
                               "aran_rgt, secu_arg) from [ARANCELA_CARG]")),
              QStringLiteral("%1:ADMIN %1:ADMIN %2:-").arg(may).arg(june));
    // The tariffing's own record has to agree with its lines: May's keeps its user and June's has
    // none.
    EXPECT_EQ(q(QStringLiteral("select string_agg(coalesce(usua_ara_auto, '-'), ' ' order by aran_rgt) from "
                               "[ARANCELA_PRIN]")),
              QStringLiteral("ADMIN -"));

    // Invoiced from the period's list into a new sales document of the coverage's customer.
    auto* fact = menu<FrmFACT>("LD");
    ASSERT_TRUE(fact);
    // The day is read back from the stored liquidation instead of taken from the clock, so the
    // one-day period set below matches it even if midnight passes during the run.
    const QDate listed = QDate::fromString(
        q("select to_char(fech_liq, 'YYYY-MM-DD') from [LIQUIDAC_PRIN] where liqu_liq = '00000012'"), Qt::ISODate);
    find<QDateEdit>(fact, "Fini_trb")->setDate(listed);
    find<QDateEdit>(fact, "Ffin_trb")->setDate(listed);
    press(fact, "Actualizar");
    auto* billable = find<QTreeWidget>(fact, "Anal_lvw");
    // The PRF liquidation stored by SetUp has no date and no coverage, and is not expected in the
    // list.
    ASSERT_EQ(billable->topLevelItemCount(), 1);
    EXPECT_EQ(billable->topLevelItem(0)->text(1), QStringLiteral("00000012"));
    billable->topLevelItem(0)->setSelected(true);
    press(fact, "Exportar");
    settle(frame.get());
    FrmGENE* invoice = nullptr;
    // The document form is opened by the action and not through menu(), so it is searched for
    // among the open forms. If there were several of its class, the last one would be taken.
    for (Form* open : frame->forms())
        if (auto* g = qobject_cast<FrmGENE*>(open))
            invoice = g;
    ASSERT_TRUE(invoice);
    EXPECT_EQ(find<QLabel>(invoice, "Atcm_fij")->text(), QStringLiteral("MNV"));
    EXPECT_EQ(find<QLineEdit>(invoice, "Enti_trb")->text(), QStringLiteral("OSDE"));
    // The type comes from the area's tcom_rgt_habi, which SetUp pointed at FCZ.
    EXPECT_EQ(Codi_cbx(find<QComboBox>(invoice, "Txxx_cbx")).text(), QStringLiteral("FCZ"));
    // The locked header boxes were looked up and proposed: the customer and the user's point.
    EXPECT_EQ(find<QLineEdit>(invoice, "Nomb_trb_enti")->text(), QStringLiteral("OSDE S.A."));
    EXPECT_EQ(find<QLineEdit>(invoice, "Emis_trb")->text(), QStringLiteral("0001"));

    // The user takes the number the form proposes; the data open with the liquidation's line.
    auto* number = find<QLineEdit>(invoice, "Nume_trb");
    // Entering the number box is what brings the proposal: the counter stands at 0, so 1 is shown,
    // filled with zeros to eight digits. The box has to be left with Tab before the data open.
    number->setFocus(Qt::OtherFocusReason);
    pump();
    EXPECT_EQ(number->text(), QStringLiteral("00000001"));
    key(invoice, Qt::Key_Tab);
    pump();
    ASSERT_TRUE(invoice->Datos()->isEnabled());
    auto* grid = find<QTableWidget>(invoice, "Arti_hoj_comp");
    // A cell that was never filled has no item, so its presence is asserted before its text is
    // read.
    ASSERT_TRUE(grid->item(0, 3));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("LIQUIDACION INTERNACIÓN Nº 00000012"));

    choose(invoice, QStringLiteral("Aceptar"));
    pump();
    // The type is part of the search because the liquidation's own document lies in the same
    // table.
    const QString saved = q("select comp_rgt from [COMPROBA_PRIN] where tcom_com = 'FCZ'");
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', c.nume_com, c.punt_com, e.enti_ent) from [COMPROBA_PRIN] c join "
                               "[ENTIDADE_PRIN] e on e.enti_rgt = c.enti_rgt where c.comp_rgt = %1")
                    .arg(saved)),
              QStringLiteral("00000001|0001|OSDE"));
    // One unit at 233.33. The casts to two decimals make the text compared independent of the
    // scale stored.
    EXPECT_EQ(q(QStringLiteral("select string_agg(concat_ws('|', r.nomb_art, a.cant_coa::numeric(12,2), "
                               "a.prec_coa::numeric(12,2)), ' ') from [COMPARTI_PRIN] a join [ARTICULO_PRIN] r "
                               "on r.arti_rgt = a.arti_rgt where a.comp_rgt = %1")
                    .arg(saved)),
              QStringLiteral("LIQUIDACION INTERNACIÓN Nº 00000012|1.00|233.33"));
    // The customer owes the invoice.
    EXPECT_EQ(q(QStringLiteral("select string_agg(impo_coc::numeric(12,2)::text, ' ') from [COMPVENC_PRIN] "
                               "where comp_rgt = %1")
                    .arg(saved)),
              QStringLiteral("233.33"));
    // The liquidation now points at its invoice, and that link is what the emptied list below goes
    // with.
    EXPECT_EQ(q(QStringLiteral("select comp_rgt from [LIQUIDAC_PRIN] where liqu_rgt = %1").arg(liquidation)), saved);

    // Billed: the period lists it no more.
    press(fact, "Actualizar");
    EXPECT_EQ(billable->topLevelItemCount(), 0);
}

// The same road without a proposed type: type, point and number are visited one after another, and
// each box has to be open to the user by the time it is reached.
TEST_F(Road, ATypeTheAreaDoesNotProposeIsChosenByTheUserWithItsPoint)
{
    // Takes back the proposal made in SetUp, while the type FCZ and its counter stay as they were.
    run("update [AREATCOM_PRIN] set tcom_rgt_habi = Null where atcm_atc = 'MNV'");
    // The liquidation is stored directly, without charges, as only the invoicing matters here. It
    // is dated today because the test leaves the list's dates as the form opens them.
    const QString liquidation =
        q(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, fech_liq_inic, fech_liq_fina, "
                         "obra_rgt, impo_liq) values ('00000020', 'OBR', current_date, '2026-05-01', '2026-05-31', "
                         "%1, 50.25) returning liqu_rgt")
              .arg(osde));
    run(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(liquidation));
    auto* fact = menu<FrmFACT>("LD");
    ASSERT_TRUE(fact);
    press(fact, "Actualizar");
    auto* billable = find<QTreeWidget>(fact, "Anal_lvw");
    ASSERT_EQ(billable->topLevelItemCount(), 1);
    billable->topLevelItem(0)->setSelected(true);
    press(fact, "Exportar");
    settle(frame.get());
    FrmGENE* invoice = nullptr;
    for (Form* open : frame->forms())
        if (auto* g = qobject_cast<FrmGENE*>(open))
            invoice = g;
    ASSERT_TRUE(invoice);

    auto* type = find<QComboBox>(invoice, "Txxx_cbx");
    // Without a proposal the combo must stay empty. A type picked by default would hide that the
    // choice is the user's.
    EXPECT_TRUE(Codi_cbx(type).isEmpty());
    ASSERT_TRUE(type->isEnabled());
    type->setFocus(Qt::OtherFocusReason);
    pump();
    Sele_cbx(type, QStringLiteral("FCZ"));
    // The point comes before the number, and pump() runs after each focus change so that the
    // form's reactions are done before the next box is checked.
    for (const char* next : {"Emis_trb", "Nume_trb"}) {
        auto* box = find<QLineEdit>(invoice, next);
        ASSERT_TRUE(box->isEnabled()) << next;
        box->setFocus(Qt::OtherFocusReason);
        pump();
    }
    EXPECT_EQ(find<QLineEdit>(invoice, "Emis_trb")->text(), QStringLiteral("0001"));
    EXPECT_EQ(find<QLineEdit>(invoice, "Nume_trb")->text(), QStringLiteral("00000001"));
    key(invoice, Qt::Key_Tab);
    pump();
    ASSERT_TRUE(invoice->Datos()->isEnabled());
    choose(invoice, QStringLiteral("Aceptar"));
    pump();
    // The join goes through the liquidation's comp_rgt, so a single row shows both the document's
    // header and that liquidation 00000020 is billed by it.
    EXPECT_EQ(q("select concat_ws('|', c.tcom_com, c.punt_com, c.nume_com, l.liqu_liq) from [COMPROBA_PRIN] c "
                "join [LIQUIDAC_PRIN] l on l.comp_rgt = c.comp_rgt"),
              QStringLiteral("FCZ|0001|00000001|00000020"));
}

// A new environment as the generation leaves it, with its delivered settings: the sales area's
// invoice "FAB", its tabs and combos, the payment conditions. The clinic's masters are added on it.
class DeliveredRoad : public MasterFormTest, public fixture::Clinic {
protected:
    // The order matters: the environment is created, connected to and generated before the login,
    // the parameters are read after it, and only then are the clinic's rows added. An ASSERT
    // failing here skips the test's body, but TearDown still runs and drops the databases.
    void SetUp() override
    {
        FormTest::SetUp();
        // The clock stands at 10/06/2026 because the tests compare due dates: 30 days on, with
        // June's 30 days, is 10/07/2026.
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 6, 10), QTime(9, 0));
        // The process number keeps runs that go side by side from sharing a database.
        name = QStringLiteral("ROADGEN_%1").arg(getpid());
        // Clears what an interrupted run may have left under the same name.
        drop();
        QString error;
        ASSERT_TRUE(createEnvironment(name, &error)) << error.toStdString();
        ASSERT_TRUE(Abre_cnx(Cnx_prin, name));
        // Set before the generation starts, as is the answer to the question on postal codes,
        // which is asked while it runs.
        seedInitialPassword() = QStringLiteral("Inicial1");
        scriptedUi().expect(QStringLiteral("Desea Incorporar los Códigos Postales ?"), Answer::Cancel);
        ASSERT_TRUE(generateEnvironment(name, [] { return Gene_ent(); }));
        ASSERT_TRUE(scriptedUi().allShown());
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        // The parameters the program starts with on it.
        FrmPGEN::Leer_par(0);
        build();
        // The coverage's customer pays as the delivered condition "A 30 DÍAS" says.
        run(QStringLiteral("insert into [ENTIDADE_DETA] (enti_rgt) select %1 where not exists "
                           "(select 1 from [ENTIDADE_DETA] where enti_rgt = %1)")
                .arg(customer));
        // The condition is found by its delivered code 0002, since its key is given by the
        // generation.
        run(QStringLiteral("update [ENTIDADE_DETA] set cond_rgt = (select cond_rgt from [CONDPAGO_PRIN] where "
                           "cond_cnd = '0002') where enti_rgt = %1")
                .arg(customer));
        // The amount is an even number of cents, so two equal instalments come to 1000.55 each
        // with nothing left over. The date is the fixed day's.
        liquidation = q(QStringLiteral("insert into [LIQUIDAC_PRIN] (liqu_liq, tipo_liq, fech_liq, fech_liq_inic, "
                                       "fech_liq_fina, obra_rgt, impo_liq) values ('00000001', 'OBR', '2026-06-10', "
                                       "'2026-05-01', '2026-05-31', %1, 2001.10) returning liqu_rgt")
                            .arg(osde));
        run(QStringLiteral("insert into [LIQUIDAC_DETA] (liqu_rgt) values (%1)").arg(liquidation));
    }
    void TearDown() override
    {
        FormTest::TearDown();
        drop();
    }
    // Takes the environment's database and the two others named after it. It is called before
    // creation as well as at the end, so it has to cope with databases that do not exist.
    void drop() const { dropDatabases({name, buildDatabaseName(name), name + QStringLiteral("##")}); }
    // LD's "Facturar" on the period's one liquidation: the document form it opens.
    FrmGENE* invoiced()
    {
        // A function that returns a value cannot use ASSERT, so each EXPECT is followed by a
        // return of null, and the callers stop on that.
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("LD"));
        settle(frame.get());
        auto* fact = qobject_cast<FrmFACT*>(frame->forms().value(before));
        EXPECT_TRUE(fact);
        if (!fact)
            return nullptr;
        fact->Anal_cmd(QStringLiteral("Actualizar"));
        auto* list = find<QTreeWidget>(fact, "Anal_lvw");
        // Having exactly one row is part of the check: each call also shows that the liquidation
        // is still waiting to be billed.
        EXPECT_EQ(list->topLevelItemCount(), 1);
        if (list->topLevelItemCount() != 1)
            return nullptr;
        list->topLevelItem(0)->setSelected(true);
        fact->Anal_cmd(QStringLiteral("Exportar"));
        settle(frame.get());
        FrmGENE* opened = nullptr;
        for (Form* open : frame->forms())
            if (auto* g = qobject_cast<FrmGENE*>(open))
                opened = g;
        return opened;
    }

    // The invoice proposed, its number taken as the form proposes it: the data open with its line.
    FrmGENE* proposed()
    {
        // Goes one step beyond invoiced(): the number box is entered, which brings the number, and
        // left with Tab. Null comes back if the form did not open or its data stayed closed.
        FrmGENE* invoice = invoiced();
        if (!invoice)
            return nullptr;
        find<QLineEdit>(invoice, "Nume_trb")->setFocus(Qt::OtherFocusReason);
        pump();
        key(invoice, Qt::Key_Tab);
        pump();
        EXPECT_TRUE(invoice->Datos()->isEnabled());
        return invoice->Datos()->isEnabled() ? invoice : nullptr;
    }
    // The user chooses the combo's last item.
    static void pick(QComboBox* combo)
    {
        // Qt sends activated only for a user's own choice, not for setCurrentIndex, so the signal
        // is emitted by hand to let the form react. An empty combo gives index -1 and fails the
        // check on the code.
        combo->setCurrentIndex(combo->count() - 1);
        emit combo->activated(combo->currentIndex());
        EXPECT_FALSE(Codi_cbx(combo).text().isEmpty()) << combo->objectName().toStdString();
    }
    // Saved; its copy is not printed on a workstation without a printer.
    static void accepted(FrmGENE* invoice)
    {
        // Announced before the confirmation, since the question comes up while Aceptar is being
        // carried out. Cancel skips the printing and leaves the document saved, as the callers
        // then check.
        scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!"), Answer::Cancel);
        choose(invoice, QStringLiteral("Aceptar"));
        pump();
    }

    QString name, liquidation;
};

TEST_F(DeliveredRoad, TheInvoiceProposedSavesOnceTheUserChoosesWhatTheAreaAsksTakenToEachField)
{
    // A 1366×768 screen under a title bar and a task strip.
    frame->resize(1366, 768 - 70);
    FrmGENE* invoice = proposed();
    ASSERT_TRUE(invoice);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(invoice, "Txxx_cbx")).text(), QStringLiteral("FAB"));
    // The delivered condition, 100 % at 30 days, carries the whole total once the lines are in.
    auto* dues = find<QTableWidget>(invoice, "Venc_hoj");
    // Row 0 holds the only instalment, with its date in column 1 and its amount in column 2. The
    // form writes 2001,10 with a comma, while the database checks below read 2001.10.
    ASSERT_TRUE(dues->item(0, 2));
    EXPECT_EQ(dues->item(0, 1)->text() + QLatin1Char(' ') + dues->item(0, 2)->text(),
              QStringLiteral("10/07/2026 2001,10"));

    // The refusal takes the user to the field the area asks for, on its tab, marked.
    auto* salesman = find<QComboBox>(invoice, "Resp_cbx");
    ASSERT_TRUE(salesman->isEnabled());
    // The refusal is only worth testing if the user could have chosen someone, and pick() needs an
    // item too.
    ASSERT_GT(salesman->count(), 0);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(invoice, QStringLiteral("Aceptar"));
    pump();
    EXPECT_EQ(QApplication::focusWidget(), salesman);
    EXPECT_TRUE(find<QTabWidget>(invoice, "Detalle")->currentWidget()->isAncestorOf(salesman));
    EXPECT_EQ(salesman->palette().color(QPalette::Base), colorFromSystem(ErrorColor));
    // The field's rectangle is carried over to the viewport's coordinates and has to fit in it
    // whole. Having the focus on the right tab would not be enough if the body were still scrolled
    // away from it.
    QWidget* body = invoice->bodyArea()->viewport();
    EXPECT_TRUE(body->rect().contains(QRect(salesman->mapTo(body, QPoint(0, 0)), salesman->size())))
        << "the field is out of the body's view";
    // The refused confirmation must leave no document behind, or the second one would make two.
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'FAB'"), QStringLiteral("0"));

    pick(salesman);
    accepted(invoice);
    const QString saved = q("select comp_rgt from [COMPROBA_PRIN] where tcom_com = 'FAB'");
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(q(QStringLiteral("select string_agg(to_char(fech_coc_venc, 'DD/MM/YYYY') || ' ' || "
                               "impo_coc::numeric(12,2), ' ') from [COMPVENC_PRIN] where comp_rgt = %1")
                    .arg(saved)),
              QStringLiteral("10/07/2026 2001.10"));
    EXPECT_EQ(q(QStringLiteral("select comp_rgt from [LIQUIDAC_PRIN] where liqu_rgt = %1").arg(liquidation)), saved);

    // Cancelled through the sales documents' form, the invoice frees the liquidation, which the
    // invoicing offers again.
    Abre_prs(QStringLiteral("RAAA"));
    pump();
    auto* sales = qobject_cast<FrmGENE*>(documentForm(QStringLiteral("RAAA")));
    ASSERT_TRUE(sales);
    settle(sales);
    choose(sales, QStringLiteral("Anular"));
    enter(sales, "Enti_trb", QStringLiteral("OSDE"));
    enter(sales, "Emis_trb", QStringLiteral("0001"));
    // The number is typed as "1", and the saved 00000001 is the document that has to be found and
    // cancelled.
    enter(sales, "Nume_trb", QStringLiteral("1"));
    choose(sales, QStringLiteral("Aceptar"));
    EXPECT_EQ(q(QStringLiteral("select (anul is not null)::int from [COMPROBA_PRIN] where comp_rgt = %1").arg(saved)),
              QStringLiteral("1"));
    // Cancelling keeps the invoice's row, marked in anul, but empties the liquidation's link to
    // it.
    EXPECT_EQ(q(QStringLiteral("select coalesce(comp_rgt::text, '-') from [LIQUIDAC_PRIN] where liqu_rgt = %1")
                    .arg(liquidation)),
              QStringLiteral("-"));
    // The count inside invoiced() is what shows that the liquidation is listed again.
    ASSERT_TRUE(invoiced());
}

TEST_F(DeliveredRoad, TheInstalmentsOfEveryKindOfConditionCarryTheTotal)
{
    // From 10/06/2026 with 30 days, kinds F and D are due on 10/07/2026 and kind M on 30/07/2026.
    // The amount is the same for the three.
    const struct {
        const char* kind;
        const char* due;
    } kinds[] = {{"F", "10/07/2026"}, {"D", "10/07/2026"}, {"M", "30/07/2026"}};
    for (const auto& k : kinds) {
        // The kind is changed before the form is opened, so that the new invoice is worked out
        // with it.
        run(QStringLiteral("update [CONDPAGO_PRIN] set tipo_cnd = '%1' where cond_cnd = '0002'")
                .arg(QLatin1String(k.kind)));
        FrmGENE* invoice = proposed();
        ASSERT_TRUE(invoice) << k.kind;
        auto* dues = find<QTableWidget>(invoice, "Venc_hoj");
        // A missing cell gives an empty text, so the comparison fails with a message instead of
        // reading through a null item.
        const auto shown = [dues](int row) {
            return dues->item(row, 1) && dues->item(row, 2)
                       ? dues->item(row, 1)->text() + QLatin1Char(' ') + dues->item(row, 2)->text()
                       : QString();
        };
        EXPECT_EQ(shown(0), QLatin1String(k.due) + QStringLiteral(" 2001,10")) << k.kind;
        // Working the totals out once more must leave the instalment as it was, neither emptied
        // nor added to.
        invoice->Tota_cal(QStringLiteral("N"));
        EXPECT_EQ(shown(0), QLatin1String(k.due) + QStringLiteral(" 2001,10")) << k.kind;
        // Closed without saving, so the liquidation stays unbilled and the next round can propose
        // it again.
        invoice->Cier_frm(CloseReason::Program);
        pump();
    }
    // The user's choice of the delivered "A 30 Y 60 DÍAS" shares the total out.
    FrmGENE* invoice = proposed();
    ASSERT_TRUE(invoice);
    auto* condition = find<QComboBox>(invoice, "Cond_cbx");
    // The entry is found by the condition's key, held under the Code role, and not by its text.
    // The signal is then sent by hand, as in pick().
    condition->setCurrentIndex(
        condition->findData(q("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = '0003'"), ComboRole::Code));
    emit condition->activated(condition->currentIndex());
    pump();
    auto* dues = find<QTableWidget>(invoice, "Venc_hoj");
    ASSERT_TRUE(dues->item(1, 2));
    // 2001.10 shared between two instalments is 1000.55 and 1000.55, which add up to the total
    // again.
    EXPECT_EQ(dues->item(0, 2)->text() + QLatin1Char(' ') + dues->item(1, 2)->text(),
              QStringLiteral("1000,55 1000,55"));
}

TEST_F(DeliveredRoad, OnATypeThatPostsTheInvoiceIsInTheBooksOrRefusedNamingWhatItsEntryLacks)
{
    // The clinic posts its invoices: a chart, the customer's account and the markets' sales
    // account; its invoices go to an entry type of sales it has not made yet, with no assignment.
    run("update [PARAMETR_PRIN] set cont_par = 'S' where usua_rgt = 0");
    // The parameters have to be read again after the update, since the program looks at inicio()
    // and not at the table. The assertion below stops the test if posting is still off.
    FrmPGEN::Leer_par(0);
    ASSERT_TRUE(inicio().Cont_par);
    // Inside this loop, name is the account's name and hides the fixture's database name.
    for (const auto& [code, name] : {std::pair{"1130000000", "DEUDORES POR VENTAS"}, {"4100000000", "VENTAS"}})
        run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('%1', '%2', 'F')")
                .arg(QLatin1String(code), QLatin1String(name)));
    run("update [TIPOCOMP_PRIN] set cont_tcm_infl = 1 where tcom_tcm = 'FAB'");
    // There is no condition, so whichever market the document falls in has the sales account.
    run("update [MERCADOS_PRIN] set cuen_rgt_vent = (select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = "
        "'4100000000')");
    run(QStringLiteral("update [ENTIDADE_DETA] set cuen_rgt = (select cuen_rgt from [CUENTAS_PRIN] where cuen_cta = "
                       "'1130000000') where enti_rgt = %1")
            .arg(customer));
    // The delivered assignment is noted before it is cleared, to be put back for the last part and
    // compared with the saved entry.
    const QString assignment = q("select afec_rgt::text from [TIPOCOMP_CONT] t join [TIPOCOMP_PRIN] p on p.tcom_rgt = "
                                 "t.tcom_rgt where p.tcom_tcm = 'FAB'");
    ASSERT_FALSE(assignment.isEmpty());
    // Two things are now lacking, the entry type VTA and the assignment. They are supplied one at
    // a time, so each refusal can be told from the other.
    run("update [TIPOCOMP_CONT] set afec_rgt = Null, tasi_tcc = 'VTA' where tcom_rgt = (select tcom_rgt from "
        "[TIPOCOMP_PRIN] where tcom_tcm = 'FAB')");

    FrmGENE* invoice = proposed();
    ASSERT_TRUE(invoice);
    // The liquidation's line posts to the sales account of the document's market.
    auto* grid = find<QTableWidget>(invoice, "Arti_hoj_comp");
    ASSERT_TRUE(grid->item(0, 13));
    // The first ten characters of the cell are the account's code.
    EXPECT_EQ(grid->item(0, 13)->text().left(10), QStringLiteral("4100000000"));
    pick(find<QComboBox>(invoice, "Resp_cbx"));
    // Run after each refusal: document, entry and the liquidation's link must all be absent, as a
    // refusal that left one of them would leave the books and the billing apart.
    const auto nothingStored = [this] {
        EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'FAB'"), QStringLiteral("0"));
        EXPECT_EQ(q("select count(*) from [ASIENTOS_PRIN]"), QStringLiteral("0"));
        EXPECT_EQ(q(QStringLiteral("select coalesce(comp_rgt::text, '-') from [LIQUIDAC_PRIN] where liqu_rgt = %1")
                        .arg(liquidation)),
                  QStringLiteral("-"));
    };
    scriptedUi().expect(QStringLiteral("Tipo de Asiento Contable Inexistente (VTA) !!"));
    choose(invoice, QStringLiteral("Aceptar"));
    pump();
    nothingStored();

    // The form stays open while the entry type is added, and the same invoice is confirmed again.
    // It gets past the first refusal and stops at the missing assignment.
    run("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('VTA', 'VENTAS', 'D')");
    scriptedUi().expect(QStringLiteral("Falta la Afectación del Asiento Contable !!"));
    choose(invoice, QStringLiteral("Aceptar"));
    pump();
    nothingStored();

    // The assignment the type names is taken by the type's step, on this road as on any.
    run(QStringLiteral("update [TIPOCOMP_CONT] set afec_rgt = %1 where tcom_rgt = (select tcom_rgt from "
                       "[TIPOCOMP_PRIN] where tcom_tcm = 'FAB')")
            .arg(assignment));
    // The open invoice was proposed while the type had no assignment. It is closed and proposed
    // anew so that the type is taken with the assignment restored.
    invoice->Cier_frm(CloseReason::Program);
    pump();
    invoice = proposed();
    ASSERT_TRUE(invoice);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(invoice, "Afec_cbx")).text(), assignment);
    pick(find<QComboBox>(invoice, "Resp_cbx"));
    accepted(invoice);
    const QString saved = q("select comp_rgt from [COMPROBA_PRIN] where tcom_com = 'FAB'");
    ASSERT_FALSE(saved.isEmpty());
    // The entry the ledgers read: balanced, on the customer's and the sales account.
    EXPECT_EQ(
        q(QStringLiteral("select concat_ws('|', v.afec_rgt, v.tasi_tas, string_agg(k.cuen_cta || ' ' || "
                         "coalesce(a.debe_asc, 0)::numeric(12,2) || ' ' || coalesce(a.habe_asc, 0)::numeric(12,2), "
                         "', ' order by a.item_asc)) from [COMPROBA_PRIN] c join ASIENTOS_VIEW v on v.asie_rgx = "
                         "c.asie_rgt join [ASIENTOS_CUEN] a on a.asie_rgt = c.asie_rgt join [CUENTAS_PRIN] k on "
                         "k.cuen_rgt = a.cuen_rgt where c.comp_rgt = %1 group by v.afec_rgt, v.tasi_tas")
              .arg(saved)),
        assignment + QStringLiteral("|VTA|1130000000 2001.10 0.00, 4100000000 0.00 2001.10"));
    // Posting does not change the billing: the liquidation is tied to this invoice as on a type
    // that does not post.
    EXPECT_EQ(q(QStringLiteral("select comp_rgt from [LIQUIDAC_PRIN] where liqu_rgt = %1").arg(liquidation)), saved);
}

} // namespace
} // namespace velmor::test
