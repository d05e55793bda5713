// One month of a small clinic on a newly generated environment, driven through the forms as their
// menu codes open them: its first masters, then charges liquidated and invoiced, sales, receipts,
// a purchase, fund movements and a manual entry; the books, the current accounts, the stock, the
// bank and the tax book are read back through the program's own queries and must tie out.
#include "app/moneyroad.h"

namespace velmor::test {
namespace {

TEST_F(MoneyRoad, OneMonthOfAClinicTiesOutInTheBooks)
{
    firstMasters();

    // The month's charges, liquidated to the coverage and invoiced to its customer.
    attentions();
    authorise();
    liquidate();
    invoiceLiquidation();

    // Disposables bought, then sold to the private patient and to the coverage's customer.
    purchase();
    directSale();
    unpaidSale();
    EXPECT_EQ(stock(), QStringList{QStringLiteral("DESCARTABLES|GENE|5.00")}); // ten in, two and three out
    creditNote();

    // The private patient pays in cash and by cheque; the cheque goes to the bank.
    receipts();
    // Each receipt's application document is numbered from the first number on.
    EXPECT_EQ(q("select string_agg(nume_com, ',' order by comp_rgt) from [COMPROBA_PRIN] where tcom_com = 'APV'"),
              QStringLiteral("00000001,00000002"));
    deposit();
    EXPECT_EQ(chequeFollowUp(), (QStringList{QStringLiteral("I|REC"), QStringLiteral("P|DEP")}));
    depositAgain();

    // The cash fund's month, and its expense taken to the books by hand.
    fundMovements();
    EXPECT_EQ(fundBalance().toString(2), QStringLiteral("379.50"));
    manualEntry();

    booksTieOut();
    liquidationsTieOut();
    // The private patient keeps the credit note's credit; the coverage's customer owes both invoices.
    EXPECT_EQ(currentAccount(QStringLiteral("0003"), false).toString(2), QStringLiteral("-24.20"));
    EXPECT_EQ(currentAccount(QStringLiteral("0002"), false).toString(2), QStringLiteral("2626.35"));

    // The coverage's invoices are left unpaid and cancelled: their entries leave the books, the
    // tax book drops them, the stock comes back and the liquidation can be invoiced again.
    cancel("RAAA", liquidationInvoice);
    cancel("RAAA", unpaid);
    EXPECT_EQ(stock(), QStringList{QStringLiteral("DESCARTABLES|GENE|8.00")});
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_PRIN] a join [COMPROBA_PRIN] c on c.asie_rgt = "
                               "a.asie_rgt where c.comp_rgt = %1 and a.anul is null")
                    .arg(liquidationInvoice)),
              QStringLiteral("0"));
    EXPECT_TRUE(
        q(QStringLiteral("select comp_rgt from [LIQUIDAC_PRIN] where liqu_rgt = %1").arg(liquidation)).isEmpty());
    EXPECT_EQ(billable(), 1);
    booksTieOut();
    liquidationsTieOut();
    EXPECT_EQ(currentAccount(QStringLiteral("0002"), false).toString(2), QStringLiteral("0.00"));
}

// A receipt's values typed with Tab at 1366x768, the form maximised, after the user has scrolled
// the body down a little to see what lies below the values panel: the body stays where he left
// it while the fields he reaches are in view, so that "V" and "X" stay under the pointer.
TEST_F(MoneyRoad, TabThroughAReceiptsValuesLeavesItsButtonsWhereTheyAre)
{
    chartOfAccounts();
    bank();
    customers();
    FrmGENE* f = newDocument("RBAA", QStringLiteral("0003"));
    ASSERT_TRUE(f);
    qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
    valuesPage(f);
    panel(f, "Valo", QStringLiteral("Nuevo"));
    QScrollArea* area = f->bodyArea();
    QScrollBar* bar = area->verticalScrollBar();
    QWidget* view = area->viewport();
    QWidget* values = find(f, "Valo_act");
    const auto inView = [view](const QWidget* w) {
        return view->rect().contains(QRect(w->mapTo(view, QPoint()), w->size()));
    };
    ASSERT_TRUE(inView(values)) << "the panel opens in view";
    // The panel's top brought to the top of the view: the list above it goes out of sight.
    bar->setValue(bar->value() + values->mapTo(view, QPoint()).y());
    pump();
    ASSERT_TRUE(inView(values));
    const QList<QWidget*> buttons = {find(f, "Valo_acc_ok"), find(f, "Valo_acc_nok")};
    const auto placed = [&] {
        QStringList at;
        for (QWidget* b : buttons)
            at << QStringLiteral("%1,%2").arg(b->mapToGlobal(QPoint()).x()).arg(b->mapToGlobal(QPoint()).y());
        return at.join(QLatin1Char(' ')).toStdString();
    };
    // The cheque as the guide types it: each field typed, then Tab.
    const QMap<QString, QString> typed = {{QStringLiteral("Valo_dat(1)"), QStringLiteral("CH")},
                                          {QStringLiteral("Valo_dat(3)"), QStringLiteral("0001")},
                                          {QStringLiteral("Valo_dat(5)"), QStringLiteral("45120077")},
                                          {QStringLiteral("Valo_dat(7)"), QStringLiteral("48")},
                                          {QStringLiteral("Valo_dat(10)"), QStringLiteral("500")}};
    QStringList passed;
    for (int i = 0; i < 20; ++i) {
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at);
        if (!values->isAncestorOf(at) || buttons.contains(at))
            break;
        passed << at->objectName();
        SCOPED_TRACE(at->objectName().toStdString());
        if (typed.contains(at->objectName()))
            QTest::keyClicks(at, typed.value(at->objectName()));
        const int scrolled = bar->value();
        const std::string before = placed();
        key(f, Qt::Key_Tab);
        ASSERT_TRUE(inView(QApplication::focusWidget()));
        EXPECT_EQ(bar->value(), scrolled);
        EXPECT_EQ(placed(), before);
    }
    EXPECT_TRUE(passed.contains(QStringLiteral("Valo_dat(10)"))) << passed.join(QLatin1Char(' ')).toStdString();
}

// The liquidation's invoice refused for the salesman it lacks, with the user on the articles'
// page: the refusal brings the page that holds the salesman to the front, with the keyboard in it.
TEST_F(MoneyRoad, ARefusedSaleShowsTheTabOfTheBoxItLacks)
{
    firstMasters();
    attentions();
    authorise();
    liquidate();
    FrmGENE* sale = proposeInvoice();
    ASSERT_TRUE(sale);
    auto* number = find<QLineEdit>(sale, "Nume_trb");
    number->setFocus(Qt::OtherFocusReason);
    pump();
    key(sale, Qt::Key_Tab);
    ASSERT_TRUE(sale->Datos()->isEnabled());
    auto* pages = find<QTabWidget>(sale, "Detalle");
    pages->setCurrentIndex(0);
    QComboBox* salesman = combo(sale, "Resp_cbx");
    ASSERT_TRUE(salesman);
    ASSERT_TRUE(Codi_cbx(salesman).isEmpty());
    if (auto* c = sale->findChild<QComboBox*>(QStringLiteral("Almp_cbx")); c && reachable(c, sale))
        select(sale, "Almp_cbx", q(QStringLiteral("select alma_rgt from [ALMACENE_PRIN] where alma_alm = 'GENE'")));
    pages->setCurrentIndex(0);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(sale, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(sale->atRest());
    EXPECT_EQ(pages->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), salesman);
    close(sale);
}

// The supplier's credit note, the pending documents pasted: Ctrl+A on the invoice's line, the
// keyboard in the applications, opens that line's panel, whatever the values' list beside it holds.
TEST_F(MoneyRoad, CtrlAOnAnApplicationLineOpensItsPanel)
{
    firstMasters();
    servicesSupplier();
    services =
        purchaseOf(QStringLiteral("0003"), QStringLiteral("FCB"), QStringLiteral("3310"),
                   {QStringLiteral("VARIOS"), QStringLiteral("1"), QStringLiteral("300")}, QStringLiteral("363,00"));
    ASSERT_FALSE(services.isEmpty());
    FrmGENE* f = supplierDocument(QStringLiteral("0003"), QStringLiteral("NCP"), QStringLiteral("912"));
    ASSERT_TRUE(f);
    line(f, QStringLiteral("PRO"), QStringLiteral("VARIOS"), QStringLiteral("1"), QStringLiteral("50"));
    valuesPage(f);
    panel(f, "Apli", QStringLiteral("Pegar"));
    auto* lines = find<QTreeWidget>(f, "Apli_lvw");
    QTreeWidgetItem* invoice = nullptr;
    for (int i = 0; i < lines->topLevelItemCount(); ++i)
        if (lines->topLevelItem(i)->text(ApliCol::Clave) == services)
            invoice = lines->topLevelItem(i);
    ASSERT_TRUE(invoice);
    ASSERT_TRUE(find(f, "Valo_frm_comp")->isVisibleTo(f)) << "the values' list stands beside the applications";
    lines->setCurrentItem(invoice);
    lines->setFocus(Qt::MouseFocusReason);
    pump();
    QTest::keyClick(lines, Qt::Key_A, Qt::ControlModifier);
    pump();
    EXPECT_TRUE(find(f, "Apli_act")->isVisibleTo(f)) << "the application's panel is open";
    EXPECT_FALSE(find(f, "Valo_act")->isVisibleTo(f));
    close(f);
}

// A customer's name longer than the boxes that show it reads from its start, where the current
// account and a document show it beside his code.
TEST_F(MoneyRoad, ALongNameIsShownFromItsStart)
{
    chartOfAccounts();
    customers();
    const QString name = QStringLiteral("PRESTACIONES MEDICAS INTEGRALES DEL SUR SOCIEDAD ANONIMA");
    Form* customer = openCode("RACA", "FrmCLPR");
    ASSERT_TRUE(customer);
    master(customer, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("0002"), name);
    close(customer);
    const auto fromStart = [&name](QLineEdit* shown) {
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text(), name);
        EXPECT_EQ(shown->cursorPosition(), 0) << shown->objectName().toStdString();
    };
    Form* account = openCode("RBBBA", "FrmCCTE");
    ASSERT_TRUE(account);
    enter(account, "Enti_trb", QStringLiteral("0002"));
    fromStart(box(account, "Nomb_trb_enti"));
    close(account);
    FrmGENE* sale = header("RAAA", QStringLiteral("0002"), QString());
    ASSERT_TRUE(sale);
    fromStart(box(sale, "Nomb_trb_enti"));
    close(sale);
}

// A month of purchases on a new environment: a second supplier, the clinic's own cheques, an
// invoice with stock and one of services, the services' credit note applied, a part payment by
// own cheque and the rest of the services in cash, the petty cash's movements.
TEST_F(MoneyRoad, OneMonthOfPurchasesTiesOutInTheBooks)
{
    firstMasters();
    servicesSupplier();
    ownCheques();
    // The egress of values posts nothing, as delivered: its cheques stay on the bank's account.
    EXPECT_EQ(q("select a.afec_afe || ':' || t.cont_tcm_infl from [TIPOCOMP_PRIN] t join [TIPOCOMP_CONT] c on "
                "c.tcom_rgt = t.tcom_rgt join [AFECTACI_PRIN] a on a.afec_rgt = c.afec_rgt where t.tcom_tcm = 'EGV'"),
              QStringLiteral("BAN:0"));

    purchase();
    services =
        purchaseOf(QStringLiteral("0003"), QStringLiteral("FCB"), QStringLiteral("3310"),
                   {QStringLiteral("VARIOS"), QStringLiteral("1"), QStringLiteral("300")}, QStringLiteral("363,00"));
    ASSERT_FALSE(services.isEmpty());
    // Only the invoice of the disposables moves stock.
    EXPECT_EQ(stock(), QStringList{QStringLiteral("DESCARTABLES|GENE|10.00")});
    supplierCreditNote();

    issueOwnCheque();
    payments();
    EXPECT_EQ(q("select string_agg(nume_com, ',' order by comp_rgt) from [COMPROBA_PRIN] where tcom_com = 'APC'"),
              QStringLiteral("00000001,00000002"));
    fundMovements();
    EXPECT_EQ(fundBalance().toString(2), QStringLiteral("379.50"));

    purchasesTieOut();
}

// An application document without values ("APLICACIÓN DE COBRANZA", which neither posts nor
// moves the account) moves pending amounts only between items whose debits and credits balance:
// the invoice's line alone, left at 19,36, is refused with the two sums and nothing is saved; the
// invoice against the customer's credit note, 24,20 each, is saved, and the pending items, the
// statement and the ledger tell one balance.
TEST_F(MoneyRoad, AnApplicationWithoutValuesMovesOnlyWhatBalances)
{
    firstMasters();
    purchase();
    directSale();

    FrmGENE* f = newDocument("RBAB", QStringLiteral("0003"));
    ASSERT_TRUE(f);
    valuesPage(f);
    panel(f, "Apli", QStringLiteral("Pegar"));
    ASSERT_EQ(find<QTreeWidget>(f, "Apli_lvw")->topLevelItemCount(), 1);
    applyOn(f, sold, QStringLiteral("19,36"));
    scriptedUi().expect(
        QStringLiteral("No Coincide Debe (19,36) con Haber (0,00) en la Aplicación, No se Registró Ningún Cambio !!"),
        Answer::Ok);
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->atRest()) << "the form stays in its action";
    close(f);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'APL'"), QStringLiteral("0"));
    EXPECT_EQ(pendingOf(sold), QStringLiteral("121.00"));
    EXPECT_EQ(currentAccount(QStringLiteral("0003"), false).toString(2), QStringLiteral("121.00"));
    EXPECT_EQ(currentAccount(QStringLiteral("0003"), true).toString(2), QStringLiteral("121.00"));

    creditNote();
    f = newDocument("RBAB", QStringLiteral("0003"));
    ASSERT_TRUE(f);
    valuesPage(f);
    panel(f, "Apli", QStringLiteral("Pegar"));
    ASSERT_EQ(find<QTreeWidget>(f, "Apli_lvw")->topLevelItemCount(), 2);
    applyOn(f, sold, QStringLiteral("24,20"));
    EXPECT_FALSE(save(f).isEmpty());
    close(f);
    EXPECT_EQ(pendingOf(sold), QStringLiteral("96.80"));
    EXPECT_EQ(pendingOf(credited), QStringLiteral("0.00"));
    EXPECT_EQ(currentAccount(QStringLiteral("0003"), false).toString(2), QStringLiteral("96.80"));
    EXPECT_EQ(currentAccount(QStringLiteral("0003"), true).toString(2), QStringLiteral("96.80"));
    EXPECT_EQ(ledgerBalance("1131000000").toString(2), QStringLiteral("96.80"));
}

// A cheque deposited is no longer in the portfolio. Two deposit windows take it while it is (one
// of them another workstation's): the first saves, the second is refused inside its save and
// saves nothing; a deposit begun afterwards is offered it neither by its number nor by the
// paste of the values in portfolio. The bank account and the values to deposit move it once.
TEST_F(MoneyRoad, AChequeDepositedIsDepositedOnce)
{
    firstMasters();
    purchase();
    directSale();
    receipts();

    FrmGENE* mine = newDocument("REAA", QStringLiteral("0001"));
    ASSERT_TRUE(mine);
    ASSERT_TRUE(takeCheque(mine));
    FrmGENE* theirs = secondDeposit();
    ASSERT_TRUE(takeCheque(theirs));
    deposited = save(theirs);
    ASSERT_FALSE(deposited.isEmpty());
    close(theirs);
    EXPECT_EQ(q(QStringLiteral("select tcom_com || ' ' || punt_com || '-' || nume_com from [COMPROBA_PRIN] where "
                               "comp_rgt = %1")
                    .arg(deposited)),
              QStringLiteral("DEP 0001-00000001"));
    scriptedUi().expect(QStringLiteral("El Valor CH 45120077 Ya Salió de Cartera por el Comprobante DEP 0001-00000001, "
                                       "No se Registró Ningún Cambio !!"),
                        Answer::Ok);
    choose(mine, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(mine->atRest());
    close(mine);
    EXPECT_EQ(q("select count(*) from [COMPROBA_PRIN] where tcom_com = 'DEP'"), QStringLiteral("1"));

    FrmGENE* again = newDocument("REAA", QStringLiteral("0001"));
    ASSERT_TRUE(again);
    scriptedUi().expect(
        QStringLiteral("No Hay Valores en Cartera con el Número 45120077 que Este Comprobante Pueda Tomar !!"));
    EXPECT_FALSE(takeCheque(again)) << "the number of a deposited cheque is offered";
    panel(again, "Valo", QStringLiteral("Nuevo"));
    panelField(again, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
    find<QToolButton>(again, "Valo_acc_impo")->click();
    pump();
    EXPECT_EQ(find<QTreeWidget>(again, "Valo_lvw")->topLevelItemCount(), 0) << "the paste offers it";
    close(again);

    EXPECT_EQ(chequeFollowUp(), (QStringList{QStringLiteral("I|REC"), QStringLiteral("P|DEP")}));
    EXPECT_EQ(bankMoved().toString(2), QStringLiteral("71.00"));
    EXPECT_EQ(ledgerBalance("1120000000").toString(2), QStringLiteral("71.00"));
    EXPECT_EQ(ledgerBalance("1140000000").toString(2), QStringLiteral("0.00"));
}

} // namespace
} // namespace velmor::test
