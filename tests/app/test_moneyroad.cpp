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
    // The ledger tells the invoice's type from whom it goes to.
    EXPECT_TRUE(ledgerDetails("1130000000").contains(QStringLiteral("FACTURA A, A OSDE S.A.")))
        << ledgerDetails("1130000000").join(QLatin1Char('|')).toStdString();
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

// A name longer than the boxes that show it reads from its start: a customer's, where the current
// account and a document show it beside his code, and a cheque's bank in the value panel.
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

    // A cheque's bank, in a receipt's value panel.
    FrmGENE* receipt = chequeOfNewBank(QStringLiteral("BANCO DE LA PROVINCIA DE BUENOS AIRES SUCURSAL CENTRO"));
    ASSERT_TRUE(receipt);
    EXPECT_EQ(find<QLineEdit>(receipt, QStringLiteral("Valo_dat(%1)").arg(ValueCol::Nomb))->cursorPosition(), 0);
    close(receipt);
}

// A bank's name as long as its column holds is shown whole in a receipt's values panel, in the
// window as it opens at 1366x768 and maximised, and the panel needs no horizontal bar.
TEST_F(MoneyRoad, ABanksLongestNameIsShownWholeInTheValuesPanelAsOpenedAndMaximised)
{
    chartOfAccounts();
    customers();
    const QString name = QStringLiteral("BANCO DE LA NACION ARGENTINA SUCURSAL PLAZA DE MAYO CASA CENTRAL");
    ASSERT_EQ(name.size(), Long_col(QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent")));
    FrmGENE* receipt = chequeOfNewBank(name);
    ASSERT_TRUE(receipt);
    QLineEdit* bank = find<QLineEdit>(receipt, QStringLiteral("Valo_dat(%1)").arg(ValueCol::Nomb));
    for (const bool maximised : {false, true}) {
        if (maximised)
            qobject_cast<QMdiSubWindow*>(receipt->parentWidget())->showMaximized();
        pump();
        QStyleOptionFrame option;
        option.initFrom(bank);
        const int room =
            bank->style()->subElementRect(QStyle::SE_LineEditContents, &option, bank).adjusted(2, 0, -2, 0).width();
        EXPECT_GE(room, bank->fontMetrics().horizontalAdvance(name)) << (maximised ? "maximised" : "as opened");
        EXPECT_FALSE(receipt->bodyArea()->horizontalScrollBar()->isVisible())
            << (maximised ? "maximised" : "as opened");
    }
    close(receipt);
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

// Where a cheque received from the private patient stands after each movement a document gives
// it, each once with a date a month ahead and once with a date a year past: its state and holder,
// whether the portfolio's query lists it, and whether it counts in his values' credit. Only a
// value in the portfolio counts whatever its date; one delivered or deposited counts until its
// date, one rejected never. His sale is refused for the cent over the limit those values leave,
// and accepted at the limit.
TEST_F(MoneyRoad, AReceivedChequeStandsWhereItsLastMovementLeftIt)
{
    firstMasters();
    purchase();
    directSale();
    // His cheques count for credit.
    {
        Form* f = openCode("RECF", "FrmTVAL");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Abrir"), "Tval_trb", QStringLiteral("CH"), QString(),
               [&] { check(f, "Ccrd_trb")->setChecked(true); });
        close(f);
    }
    const QDate ahead = last.addMonths(1), past = last.addYears(-1);
    const struct Row {
        const char* movement;
        const char* state;  // after it
        const char* holder; // the entity holding it, "" none: the clinic holds it
        bool listed;        // in the portfolio's query
        bool countsAhead, countsPast;
        int amount; // of the cheque dated ahead; the one dated past, twice as much
    } rows[] = {
        {"received", "C", "", true, true, true, 1},
        {"deposited", "E", "CUE0001", false, true, false, 4},
        {"delivered to the supplier", "E", "PRO0002", false, true, false, 16},
        {"deposited, then taken back", "C", "", true, true, true, 64},
        {"deposited, then rejected", "R", "", false, false, false, 256},
        {"deposited, the deposit cancelled", "C", "", true, true, true, 1024},
        {"deposited, the deposit deleted", "C", "", true, true, true, 4096},
        {"deposited, taken back by a receipt since cancelled", "E", "CUE0001", false, true, false, 16384},
    };
    const auto number = [](int row, bool dated) { return QStringLiteral("77%1%2").arg(row).arg(dated ? 1 : 2); };
    const auto rowsOf = [&](const char* movement) {
        QList<int> out;
        for (int i = 0; i < int(std::size(rows)); ++i)
            if (QByteArray(rows[i].movement).startsWith(movement))
                out << i;
        return out;
    };
    // The cheques of the rows taken from the portfolio into a document's values, each by its bank
    // and number, its amount read from it.
    // A cheque taken back is told where it was.
    const auto take = [&](FrmGENE* f, const QList<int>& which, const QString& told = QString()) {
        valuesPage(f);
        for (int i : which)
            for (bool dated : {true, false}) {
                SCOPED_TRACE(number(i, dated).toStdString());
                if (find(f, "Valo_act")->isHidden())
                    panel(f, "Valo", QStringLiteral("Nuevo"));
                panelField(f, "Valo", ValueCol::Tipo, QStringLiteral("CH"));
                panelField(f, "Valo", ValueCol::Enti, QStringLiteral("0001"));
                if (!told.isEmpty())
                    scriptedUi().expect(told);
                panelField(f, "Valo", ValueCol::Nume, number(i, dated));
                EXPECT_TRUE(scriptedUi().allShown());
                EXPECT_EQ(shown(find<QLineEdit>(f, "Valo_dat(10)")->text()), Decimal(rows[i].amount * (dated ? 1 : 2)));
                find<QPushButton>(f, "Valo_acc_ok")->click();
                pump();
            }
        find<QPushButton>(f, "Valo_acc_nok")->click();
        pump();
        EXPECT_EQ(find<QTreeWidget>(f, "Valo_lvw")->topLevelItemCount(), 2 * int(which.size()));
    };
    const auto sum = [&](const QList<int>& which) {
        int total = 0;
        for (int i : which)
            total += 3 * rows[i].amount;
        return total;
    };

    // Every cheque received on one receipt.
    QList<QStringList> cheques;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        for (bool dated : {true, false})
            cheques << QStringList{QStringLiteral("1"),  QStringLiteral("CH"),
                                   QStringLiteral("3"),  QStringLiteral("0001"),
                                   QStringLiteral("5"),  number(i, dated),
                                   QStringLiteral("6"),  (dated ? ahead : past).toString(QStringLiteral("dd/MM/yyyy")),
                                   QStringLiteral("7"),  QStringLiteral("48"),
                                   QStringLiteral("10"), QString::number(rows[i].amount * (dated ? 1 : 2))};
    }
    // A receipt that applies nothing leaves what its cheques bring on his account.
    const auto pay = [&](FrmGENE* f) {
        EXPECT_FALSE(save(f).isEmpty());
        close(f);
    };
    {
        FrmGENE* f = newDocument("RBAA", QStringLiteral("0003"));
        ASSERT_TRUE(f);
        valuesPage(f);
        for (const QStringList& v : cheques) {
            panel(f, "Valo", QStringLiteral("Nuevo"));
            for (int i = 0; i + 1 < v.size(); i += 2)
                panelField(f, "Valo", v[i].toInt(), v[i + 1]);
            acceptValue(f);
        }
        pay(f);
    }

    // Deposited into the clinic's account.
    QList<int> deposited = rowsOf("deposited");
    for (int i : rowsOf("deposited, the deposit"))
        deposited.removeAll(i);
    {
        FrmGENE* f = newDocument("REAA", QStringLiteral("0001"));
        ASSERT_TRUE(f);
        take(f, deposited);
        ASSERT_FALSE(save(f).isEmpty());
        close(f);
    }
    // Deposited, and the deposit cancelled.
    {
        FrmGENE* f = newDocument("REAA", QStringLiteral("0001"));
        ASSERT_TRUE(f);
        take(f, rowsOf("deposited, the deposit cancelled"));
        const QString cancelled = save(f);
        ASSERT_FALSE(cancelled.isEmpty());
        close(f);
        cancel("REAA", cancelled);
    }
    // Deposited, and the deposit deleted: its number typed under "Eliminar".
    {
        FrmGENE* f = newDocument("REAA", QStringLiteral("0001"));
        ASSERT_TRUE(f);
        take(f, rowsOf("deposited, the deposit deleted"));
        const QString deleted = save(f);
        ASSERT_FALSE(deleted.isEmpty());
        const QString number =
            q(QStringLiteral("select nume_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(deleted));
        choose(f, QStringLiteral("Eliminar"));
        select(f, "Txxx_cbx",
               q(QStringLiteral("select tcom_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(deleted)));
        enter(f, "Emis_trb", QStringLiteral("0001"));
        box(f, "Nume_trb")->setFocus(Qt::OtherFocusReason);
        box(f, "Nume_trb")->clear();
        type(f, QStringLiteral("Nume_trb"), number);
        key(f, Qt::Key_Tab);
        ASSERT_EQ(find<QLineEdit>(f, "Comp_rgx")->text(), deleted);
        accept(f);
        EXPECT_EQ(q(QStringLiteral("select count(*) from [COMPROBA_PRIN] where comp_rgt = %1").arg(deleted)),
                  QStringLiteral("0"));
        close(f);
    }
    // Endorsed to the supplier, paying part of his invoice.
    {
        FrmGENE* f = newDocument("RDAA", QStringLiteral("0002"));
        ASSERT_TRUE(f);
        take(f, rowsOf("delivered"));
        paste(f, bought, QString::number(sum(rowsOf("delivered"))));
        ASSERT_FALSE(save(f).isEmpty());
        close(f);
    }
    // The bank gives back a deposited cheque: the patient's receipt takes it back into the
    // portfolio, on his account.
    const auto takeBack = [&](const QList<int>& which) {
        FrmGENE* f = newDocument("RBAA", QStringLiteral("0003"));
        if (!f)
            return QString();
        take(f, which, QStringLiteral("Valor Entregado a NACIÓN CUENTA CORRIENTE !!"));
        const QString saved = save(f);
        close(f);
        return saved;
    };
    ASSERT_FALSE(takeBack(rowsOf("deposited, then taken")).isEmpty());
    // The receipt that took one back cancelled: the bank holds it again.
    const QString takenBack = takeBack(rowsOf("deposited, taken back"));
    ASSERT_FALSE(takenBack.isEmpty());
    cancel("RBAA", takenBack);
    // Rejected ones come back through the receipts once their type takes values in as rejected.
    {
        Form* f = openCode("RXDD", "FrmTCOM");
        ASSERT_TRUE(f);
        typeValues(f, "REC", [&] { select(f, "Eval_cbx_ingr", rejectedState()); });
        close(f);
    }
    ASSERT_FALSE(takeBack(rowsOf("deposited, then rejected")).isEmpty());
    // Once the receipts take rejected cheques as well, the patient brings his in again: no bank
    // holds them any more, and none is told.
    {
        Form* f = openCode("RXDD", "FrmTCOM");
        ASSERT_TRUE(f);
        typeValues(f, "REC", [&] { admitRejected(f, "Eval_lvw_ingr"); });
        close(f);
    }
    {
        FrmGENE* f = newDocument("RBAA", QStringLiteral("0003"));
        ASSERT_TRUE(f);
        take(f, rowsOf("deposited, then rejected"));
        pay(f);
    }

    ValueQuery portfolio;
    portfolio.kind = cval::CVE;
    portfolio.state = keyOf("select eval_rgt from [ESTAVALO_PRIN] where eval_evl = 'C'").toInt();
    portfolio.from = past;
    portfolio.to = ahead;
    QStringList listed;
    for (Recordset rs = Abre_rst(Cval_sql(portfolio)); rs.isOpen() && !rs.eof(); rs.moveNext())
        listed << rs.text(QStringLiteral("nume_val")).trimmed();
    int counted = 0;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const Row& r = rows[i];
        for (bool dated : {true, false}) {
            SCOPED_TRACE(std::string(r.movement) + (dated ? ", dated ahead" : ", dated past"));
            const QString n = number(i, dated);
            EXPECT_EQ(q(QStringLiteral("select s.eval_evl from [VALORES_PRIN] v join [ESTAVALO_PRIN] s on s.eval_rgt = "
                                       "v.eval_rgt where v.nume_val = '%1'")
                            .arg(n)),
                      QLatin1String(r.state));
            EXPECT_EQ(q(QStringLiteral("select coalesce(e.tent_ent || e.enti_ent, '') from [VALORES_PRIN] v join "
                                       "[VALORES_DETA] d on d.valo_rgt = v.valo_rgt left join [ENTIDADE_PRIN] e on "
                                       "e.enti_rgt = d.enti_rgt_dest where v.nume_val = '%1'")
                            .arg(n)),
                      QLatin1String(r.holder));
            EXPECT_EQ(listed.contains(n), r.listed);
            if (dated ? r.countsAhead : r.countsPast)
                counted += r.amount * (dated ? 1 : 2);
        }
    }

    // His credit: a category of values only, the sales types checking it.
    {
        Form* f = openCode("RXDD", "FrmTCOM");
        ASSERT_TRUE(f);
        typeValues(f, "FAB", [&] { check(f, "Ccrd_trb")->setChecked(true); });
        close(f);
    }
    // No form keeps the credit categories.
    const QString category =
        q(QStringLiteral("insert into [CATECRED_PRIN] (ccrd_ccr, nomb_ccr, ccte_ccr_impo, ccte_ccr_venc, valo_ccr, "
                         "impo_ccr_valo, cred_ccr_enti) values ('0001', 'VALORES', 0, 0, 1, %1, 0) returning ccrd_rgt")
              .arg(counted - 1));
    ASSERT_FALSE(category.isEmpty());
    {
        Form* f = openCode("RACA", "FrmCLPR");
        ASSERT_TRUE(f);
        master(f, QStringLiteral("Abrir"), "Enti_trb", QStringLiteral("0003"), QString(), [&] {
            select(f, "Ccrd_cbx", category);
            enter(f, "Cred_trb", QStringLiteral("0"));
        });
        close(f);
    }
    const auto sale = [&] {
        FrmGENE* f = newDocument("RAAA", QStringLiteral("0003"));
        if (f)
            line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("1"), QStringLiteral("20"));
        return f;
    };
    FrmGENE* refused = sale();
    ASSERT_TRUE(refused);
    EXPECT_EQ(find<QLabel>(refused, "Ccrd_lbl")->text(), QStringLiteral("ACTIVO"));
    chooseAsked(refused);
    scriptedUi().expect(QStringLiteral("Excede el Límite Crediticio de Valores en 1,00 !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Ausencia de Datos !!"));
    choose(refused, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(refused->atRest());
    close(refused);
    // At the limit the sale stands.
    ASSERT_EQ(q(QStringLiteral("update [CATECRED_PRIN] set impo_ccr_valo = %1 where ccrd_rgt = %2 returning 1")
                    .arg(counted)
                    .arg(category)),
              QStringLiteral("1"));
    FrmGENE* accepted = sale();
    ASSERT_TRUE(accepted);
    EXPECT_FALSE(save(accepted, true).isEmpty());
    close(accepted);
}

// A sale to the private patient paid on the spot: the cash condition, its cash and a cheque typed
// into the value detail. The companion receipt posts what was taken: the cash box and the values
// to deposit hold it, and the patient's current account stands where his ledger account does.
TEST_F(MoneyRoad, ACashSalesReceiptPostsWhatWasTaken)
{
    firstMasters();
    purchase();

    FrmGENE* sale = newDocument("RAAA", QStringLiteral("0003"));
    ASSERT_TRUE(sale);
    line(sale, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("2"), QStringLiteral("50"));
    select(sale, "Cond_cbx", keyOf("select cond_rgt from [CONDPAGO_PRIN] where cond_cnd = '0001'"));
    emit combo(sale, "Cond_cbx")->activated(combo(sale, "Cond_cbx")->currentIndex());
    pump();
    EXPECT_EQ(find<QLineEdit>(sale, "Tota_trb")->text(), QStringLiteral("121,00"));
    auto* tabs = find<QTabWidget>(sale, "Detalle");
    const int page = tabs->indexOf(sale->Detalle_page(2));
    ASSERT_TRUE(tabs->isTabVisible(page) && tabs->isTabEnabled(page));
    EXPECT_EQ(tabs->tabText(page), QStringLiteral("Vencimientos"));
    tabs->setCurrentIndex(page);
    pump();
    ASSERT_TRUE(reachable(find(sale, "Deva_frm"), sale)) << "the value detail is not on the screen";
    // The cash, then the cheque of the patient's bank.
    const QList<QStringList> taken = {
        {QStringLiteral("1"), QStringLiteral("EF"), QStringLiteral("10"), QStringLiteral("50")},
        {QStringLiteral("1"), QStringLiteral("CH"), QStringLiteral("3"), QStringLiteral("0001"), QStringLiteral("5"),
         QStringLiteral("45120078"), QStringLiteral("6"), last.toString(QStringLiteral("dd/MM/yyyy")),
         QStringLiteral("7"), QStringLiteral("48"), QStringLiteral("10"), QStringLiteral("71")}};
    for (const QStringList& v : taken) {
        panel(sale, "Vaco", QStringLiteral("Nuevo"));
        for (int i = 0; i + 1 < v.size(); i += 2)
            panelField(sale, "Vaco", v[i].toInt(), v[i + 1]);
        find<QPushButton>(sale, "Vaco_acc_ok")->click();
        pump();
        find<QPushButton>(sale, "Vaco_acc_nok")->click();
        pump();
    }
    ASSERT_EQ(find<QTreeWidget>(sale, "Vaco_lvw")->topLevelItemCount(), 2);
    const QString receipt = save(sale, true);
    ASSERT_FALSE(receipt.isEmpty());
    close(sale);
    sold = q(QStringLiteral("select comp_rgt from [COMPROBA_DETA] where comp_rgt_rela = %1").arg(receipt));
    ASSERT_FALSE(sold.isEmpty()) << "the sale has no companion";
    EXPECT_EQ(q(QStringLiteral("select tcom_com from [COMPROBA_PRIN] where comp_rgt = %1").arg(receipt)),
              QStringLiteral("COC"));
    EXPECT_EQ(pendingOf(sold), QStringLiteral("0.00"));
    // The receipt's entry: the cash box and the values to deposit against the patient's account.
    EXPECT_EQ(q(QStringLiteral("select string_agg(k.cuen_cta || ' ' || c.debe_asc || ' ' || c.habe_asc, ', ' order by "
                               "k.cuen_cta) from [COMPROBA_PRIN] p join [ASIENTOS_CUEN] c on c.asie_rgt = p.asie_rgt "
                               "join [CUENTAS_PRIN] k on k.cuen_rgt = c.cuen_rgt where p.comp_rgt = %1")
                    .arg(receipt)),
              QStringLiteral("1110000000 50.00 0.00, 1131000000 0.00 121.00, 1140000000 71.00 0.00"));
    EXPECT_EQ(ledgerBalance("1110000000").toString(2), QStringLiteral("50.00"));
    EXPECT_EQ(ledgerBalance("1140000000").toString(2), QStringLiteral("71.00"));
    EXPECT_EQ(ledgerBalance("1131000000").toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(currentAccount(QStringLiteral("0003"), false).toString(2), QStringLiteral("0.00"));
    EXPECT_EQ(currentAccount(QStringLiteral("0003"), true).toString(2), QStringLiteral("0.00"));
    booksTieOut();
}

// Ctrl+A in a receipt's values and applications page works on the list the keyboard is in: in
// the applications' panel it opens no value and the documents applied stay, what is typed there
// is taken by its "V"; in the applications' list it opens the line, in the values' list the
// value, which leaves the documents applied as they were.
TEST_F(MoneyRoad, CtrlAInAReceiptWorksOnTheListTheKeyboardIsIn)
{
    firstMasters();
    purchase();
    directSale();

    FrmGENE* f = newDocument("RBAA", QStringLiteral("0003"));
    ASSERT_TRUE(f);
    valuesPage(f);
    panel(f, "Valo", QStringLiteral("Nuevo"));
    panelField(f, "Valo", 1, QStringLiteral("EF"));
    panelField(f, "Valo", 10, QStringLiteral("50"));
    acceptValue(f);
    paste(f, sold, QStringLiteral("50"));
    auto* applied = find<QTreeWidget>(f, "Apli_lvw");
    ASSERT_EQ(applied->topLevelItemCount(), 2);
    const auto ctrlA = [&] {
        QWidget* at = QApplication::focusWidget();
        EXPECT_TRUE(at && f->isAncestorOf(at));
        QTest::keyClick(at, Qt::Key_A, Qt::ControlModifier);
        pump();
    };
    const auto invoiceLine = [&]() -> QTreeWidgetItem* {
        for (int i = 0; i < applied->topLevelItemCount(); ++i)
            if (applied->topLevelItem(i)->text(ApliCol::Clave) == sold)
                return applied->topLevelItem(i);
        return nullptr;
    };
    ASSERT_TRUE(invoiceLine());
    const int side = invoiceLine()->text(ApliCol::Debe).trimmed().isEmpty() ? ApliCol::Haber : ApliCol::Debe;

    // In the applications' panel: nothing else opens, nothing is told, the list stays.
    applied->setCurrentItem(invoiceLine());
    panel(f, "Apli", QStringLiteral("Abrir"));
    auto* amount = find<QLineEdit>(f, QStringLiteral("Apli_dat(%1)").arg(side));
    amount->setFocus(Qt::OtherFocusReason);
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("40"));
    ctrlA();
    EXPECT_TRUE(find(f, "Valo_act")->isHidden()) << "the values' panel opened";
    EXPECT_FALSE(find(f, "Apli_act")->isHidden());
    EXPECT_EQ(applied->topLevelItemCount(), 2);
    key(f, Qt::Key_Tab);
    find<QPushButton>(f, "Apli_acc_ok")->click();
    pump();
    ASSERT_EQ(applied->topLevelItemCount(), 2);
    ASSERT_TRUE(invoiceLine());
    EXPECT_EQ(shown(invoiceLine()->text(side)).toString(2), QStringLiteral("40.00"));
    EXPECT_FALSE(find<QLineEdit>(f, side == ApliCol::Debe ? "Apli_trb_debe" : "Apli_trb_habe")->text().isEmpty());

    // In the applications' list it opens the current line; in the values' list, the value.
    find<QPushButton>(f, "Apli_acc_nok")->click();
    pump();
    applied->setFocus(Qt::OtherFocusReason);
    applied->setCurrentItem(invoiceLine());
    ctrlA();
    EXPECT_FALSE(find(f, "Apli_act")->isHidden());
    EXPECT_TRUE(find(f, "Valo_act")->isHidden());
    find<QPushButton>(f, "Apli_acc_nok")->click();
    pump();
    auto* values = find<QTreeWidget>(f, "Valo_lvw");
    values->setFocus(Qt::OtherFocusReason);
    values->setCurrentItem(values->topLevelItem(0));
    ctrlA();
    EXPECT_FALSE(find(f, "Valo_act")->isHidden());
    EXPECT_EQ(find<QLineEdit>(f, "Valo_dat(1)")->text(), QStringLiteral("EF"));
    // Looked at and left with "X", the value leaves the documents applied as they were.
    EXPECT_EQ(applied->topLevelItemCount(), 2);
    find<QPushButton>(f, "Valo_acc_nok")->click();
    pump();
    EXPECT_TRUE(find(f, "Valo_act")->isHidden());
    ASSERT_EQ(applied->topLevelItemCount(), 2);
    EXPECT_EQ(shown(invoiceLine()->text(side)).toString(2), QStringLiteral("40.00"));
    close(f);
}

} // namespace
} // namespace velmor::test
