// Every form that saves a record, on the month the money road leaves: each record opened with
// "Abrir" and accepted with nothing changed leaves every table row for row as it was (the work
// log and the save's own time stamps aside), first as the record was made and again after what
// came later took it up (an invoice that took its lines, a receipt that pays it).
#include "app/resave.h"

#include "framework/listviews.h"

namespace velmor::test {
namespace {

const ResaveWalk
    money("Resave.EveryRecordOpenedAndAcceptedUnchangedLeavesEveryTableAsItWas",
          {QStringLiteral("FrmLIQU"), QStringLiteral("frmCUEN"), QStringLiteral("frmAFEC"), QStringLiteral("FrmTCOM"),
           QStringLiteral("frmMERC"), QStringLiteral("FrmTVAL"), QStringLiteral("FrmBANC"), QStringLiteral("FrmCTBN"),
           QStringLiteral("FrmIMPC"), QStringLiteral("FrmIMPU"), QStringLiteral("FrmCLPR"), QStringLiteral("FrmOBRA"),
           QStringLiteral("FrmCARG"), QStringLiteral("FrmPROF"), QStringLiteral("FrmPACI"), QStringLiteral("FrmASIE"),
           QStringLiteral("FrmPGEN"), QStringLiteral("FrmGENE"), QStringLiteral("FrmATCM"), QStringLiteral("FrmCMPJ"),
           QStringLiteral("FrmCOND"), QStringLiteral("FrmCTIM"), QStringLiteral("FrmESPE"), QStringLiteral("FrmESTA"),
           QStringLiteral("FrmFPAG"), QStringLiteral("FrmMCTU"), QStringLiteral("FrmNUME"), QStringLiteral("FrmRESP"),
           QStringLiteral("FrmSERV"), QStringLiteral("FrmTART"), QStringLiteral("FrmTENT"), QStringLiteral("FrmTLQI"),
           QStringLiteral("frmALMA"), QStringLiteral("frmPUNT"), QStringLiteral("frmSUCU"), QStringLiteral("frmZONA"),
           QStringLiteral("FrmSECT"), QStringLiteral("FrmFOND"), QStringLiteral("frmLPRE"), QStringLiteral("frmCONC"),
           QStringLiteral("FrmATEN")});

TEST_F(Resave, EveryRecordOpenedAndAcceptedUnchangedLeavesEveryTableAsItWas)
{
    firstMasters();
    attentions();
    authorise();
    liquidate();
    // The liquidation as it was made, and again once its invoice billed it.
    const Case liquidated = {QStringLiteral("liquidación"), "FrmLIQU",
                             record("LAA", "FrmLIQU", "Liqu_trb", QStringLiteral("00000001"))};
    resave(liquidated);
    invoiceLiquidation();
    purchase();
    directSale();
    unpaidSale();
    creditNote();
    fundMovements();
    manualEntry();

    const QStringList sales = {QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!")};
    const Case made[] = {
        // The masters as the road typed them.
        {QStringLiteral("cuenta 1110000000"), "frmCUEN", record("RFCA", "frmCUEN", "Cuen_trb", "1110000000")},
        {QStringLiteral("afectación GEN"), "frmAFEC", record("RFCB", "frmAFEC", "Afec_trb", "GEN")},
        {QStringLiteral("tipo FCA"), "FrmTCOM", record("RXDD", "FrmTCOM", "Tcom_trb", "FCA")},
        {QStringLiteral("mercado R"), "frmMERC", record("RXAG", "frmMERC", "Merc_trb", "R")},
        {QStringLiteral("tipo de valor CH"), "FrmTVAL", record("RECF", "FrmTVAL", "Tval_trb", "CH")},
        {QStringLiteral("banco 0001"), "FrmBANC", record("RECA", "FrmBANC", "Enti_trb", "0001")},
        {QStringLiteral("cuenta bancaria 0001"), "FrmCTBN", record("RECB", "FrmCTBN", "Enti_trb", "0001")},
        {QStringLiteral("imputación de caja chica"), "FrmIMPC", record("PR", "FrmIMPC", "Impc_trb", "0001")},
        {QStringLiteral("impuesto 1"), "FrmIMPU", record("RNCC", "FrmIMPU", "Impu_trb", "1")},
        {QStringLiteral("cliente 0002"), "FrmCLPR", record("RACA", "FrmCLPR", "Enti_trb", "0002")},
        {QStringLiteral("obra social 0002"), "FrmOBRA", record("VIA", "FrmOBRA", "Obra_trb", "0002")},
        {QStringLiteral("cargo RX"), "FrmCARG", record("LT", "FrmCARG", "Carg_trb", "RX")},
        {QStringLiteral("profesional 0002"), "FrmPROF", record("VC", "FrmPROF", "Prof_trb", "0002")},
        {QStringLiteral("paciente 1"), "FrmPACI", record("VAA", "FrmPACI", "Paci_trb", "1")},
        {QStringLiteral("asiento manual"),
         "FrmASIE",
         [this]() -> Form* {
             Form* f = openCode("RFAA", "FrmASIE");
             if (!f)
                 return nullptr;
             choose(f, QStringLiteral("Abrir"));
             select(f, "Tasi_cbx", QStringLiteral("DIA"));
             box(f, "Nume_trb")->setFocus(Qt::TabFocusReason);
             box(f, "Nume_trb")->clear();
             type(f, QStringLiteral("Nume_trb"),
                  q(QStringLiteral("select nume_asi from [ASIENTOS_PRIN] a where a.anul is null and not exists "
                                   "(select 1 from [COMPROBA_PRIN] c where c.asie_rgt = a.asie_rgt)")));
             key(f, Qt::Key_Tab);
             return f;
         },
         {QStringLiteral("Disponga la Impresora para Impresión de Asiento !!")}},
        {QStringLiteral("parámetros generales"), "FrmPGEN",
         [this]() -> Form* {
             Form* f = openCode("RXFA", "FrmPGEN");
             if (f)
                 choose(f, QStringLiteral("Abrir"));
             return f;
         }},
        // The documents as their forms saved them.
        {QStringLiteral("factura de compra"), "FrmGENE", document("RCAA", bought)},
        {QStringLiteral("venta al particular"), "FrmGENE", document("RAAA", sold), sales},
        {QStringLiteral("venta a la obra social"), "FrmGENE", document("RAAA", unpaid), sales},
        {QStringLiteral("nota de crédito"), "FrmGENE", document("RAAA", credited), sales},
    };
    for (const Case& c : made)
        resave(c);
    // The masters the environment is delivered with, or that the road made, each by the first
    // code its search lists.
    const struct {
        const char* menu;
        const char* form;
        const char* codeBox;
        const char* scope = nullptr; // the box of the area a code is kept within, and its area
        const char* area = nullptr;
    } masters[] = {
        {"RXDC", "FrmATCM", "Atcm_trb"}, {"YI", "FrmCMPJ", "Cmpj_trb"},
        {"RXAB", "FrmCOND", "Cond_trb"}, {"RNCE", "FrmCTIM", "Ctim_trb"},
        {"YK", "FrmESPE", "Espe_trb"},   {"YC", "FrmESTA", "Esta_trb"},
        {"PT", "FrmFPAG", "Fpag_trb"},   {"AE", "FrmMCTU", "Mctu_trb"},
        {"RXDG", "FrmNUME", "Nume_trb"}, {"RXAD", "FrmRESP", "Resp_trb"},
        {"GT", "FrmSERV", "Serv_trb"},   {"RXBI", "FrmTART", "Tart_trb"},
        {"RXDF", "FrmTENT", "Tent_trb"}, {"RNCG", "FrmTLQI", "Tlqi_trb"},
        {"GCB", "frmALMA", "Alma_trb"},  {"RXAF", "frmPUNT", "Emis_trb", "Sucu_cbx", "0"},
        {"RXAE", "frmSUCU", "Sucu_trb"}, {"RXCA", "frmZONA", "Zona_trb"},
        {"YF", "FrmSECT", "Sect_trb"},   {"PA", "FrmFOND", "Fond_trb"},
    };
    for (const auto& m : masters)
        resave(masterCase(m.menu, m.form, m.codeBox, m.scope, m.area));
    // The delivered price lists and products hold what their forms ask for.
    for (const Case& c : {Case{QStringLiteral("lista de ventas"), "frmLPRE",
                               record("RXAAA", "frmLPRE", "List_trb", QStringLiteral("0001"))},
                          Case{QStringLiteral("lista de costos"), "frmLPRE",
                               record("RXAAA", "frmLPRE", "List_trb", QStringLiteral("0002"))},
                          Case{QStringLiteral("concepto EXENTOS"), "frmCONC",
                               record("NP", "frmCONC", "Arti_trb", QStringLiteral("EXENTOS"))}})
        resave(c);

    // The private patient pays his sale in cash and by cheque, the cheque goes to the bank.
    receipts();
    // While the cheque is in the portfolio its receipt is written again as it was.
    resave({QStringLiteral("recibo con el cheque en cartera"), "FrmGENE", document("RBAA", holderOf(paidByCheque))});
    deposit();
    const Case later[] = {
        // A receipt whose applications its application document holds: that one is written
        // again under its own key and number.
        {QStringLiteral("recibo en efectivo"), "FrmGENE", document("RBAA", holderOf(paidInCash))},
        {QStringLiteral("depósito"), "FrmGENE", document("REAA", holderOf(deposited))},
        // Its cheque deposited since, the receipt would take it back into the portfolio.
        {QStringLiteral("recibo con el cheque depositado"),
         "FrmGENE",
         document("RBAA", holderOf(paidByCheque)),
         {},
         false,
         {QStringLiteral("Al Menos Un Valor Posee Movimiento Posterior !!")}},
        // What later documents took up is not opened to change, and nothing is written.
        {QStringLiteral("venta cobrada"),
         "FrmGENE",
         document("RAAA", sold),
         {},
         false,
         {QStringLiteral("Comprobante No Modificable !!"), QStringLiteral("Número Incorrecto !!")}},
        {QStringLiteral("liquidación facturada"),
         "FrmLIQU",
         liquidated.open,
         {QStringLiteral("Liquidación Facturada en el Comprobante FAA000000010001, Debe Anular Primero la Factura !!")},
         false},
        // The attention of the day before the month, left out of the liquidation, and one of it.
        {QStringLiteral("atención sin liquidar"), "FrmATEN",
         record("DA", "FrmATEN", "Aten_trb", QStringLiteral("00000004"))},
        {QStringLiteral("atención liquidada"),
         "FrmATEN",
         record("DA", "FrmATEN", "Aten_trb", QStringLiteral("00000001")),
         {QStringLiteral("Existen Cargos Liquidados !!")},
         false},
    };
    for (const Case& c : later)
        resave(c);
    // The stock stands where the documents left it: ten in, two and three out.
    EXPECT_EQ(stock(), QStringList{QStringLiteral("DESCARTABLES|GENE|5.00")});

    EXPECT_EQ(covered, walkedBy(QStringLiteral("Resave.EveryRecordOpenedAndAcceptedUnchangedLeavesEveryTableAsItWas")));
}

// Every form registered to save a record is walked by one test.
TEST_F(Resave, EveryFormThatSavesIsWalked)
{
    QStringList missing;
    const QMap<QString, QString> saving = savingForms();
    for (auto it = saving.cbegin(); it != saving.cend(); ++it)
        if (!resaveWalks().contains(it.key())) {
            Form* f = nullptr;
            Abre_prs(it.value());
            pump();
            f = frame->forms().isEmpty() ? nullptr : frame->forms().last();
            QString code = f && f->codeBox() ? f->codeBox()->objectName() : QStringLiteral("-");
            missing << it.key() + QLatin1Char(' ') + it.value() + QLatin1Char(' ') + code;
            if (f)
                f->Cier_frm(CloseReason::Program);
            pump();
        }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
    for (auto it = resaveWalks().cbegin(); it != resaveWalks().cend(); ++it)
        EXPECT_NE(it.value(), QStringLiteral("twice")) << it.key().toStdString() << " is claimed by two tests";
}

// A sale opened again in the form that has just saved another customer's is posted to its own
// customer's account, the one it was saved with.
TEST_F(Resave, ASaleOpenedWhereAnotherWasJustSavedPostsToItsOwnAccount)
{
    firstMasters();
    purchase();
    directSale();
    FrmGENE* f = newDocument("RAAA", QStringLiteral("0002"));
    ASSERT_TRUE(f);
    line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("1"), QStringLiteral("40"));
    ASSERT_FALSE(save(f, true).isEmpty());
    const QString posted =
        QStringLiteral(
            "select string_agg(u.cuen_cta || ' ' || c.debe_asc || ' ' || c.habe_asc, ', ' order by c.item_asc) "
            "from [COMPROBA_PRIN] d join [ASIENTOS_CUEN] c on c.asie_rgt = d.asie_rgt join [CUENTAS_PRIN] u on "
            "u.cuen_rgt = c.cuen_rgt where d.comp_rgt = ")
        + sold;
    const QString before = q(posted);
    ASSERT_TRUE(before.startsWith(QStringLiteral("1131000000 121.00 0.00"))) << before.toStdString();
    // The same form, "Abrir" on the private patient's sale: shown with the account it was saved with.
    reopen(f, sold);
    EXPECT_EQ(box(f, "Cuen_trb_tota")->text(), QStringLiteral("1131000000"));
    EXPECT_EQ(box(f, "Nomb_trb_cuen")->text(), QStringLiteral("DEUDORES PARTICULARES"));
    ASSERT_FALSE(save(f, true).isEmpty());
    EXPECT_EQ(q(posted), before);
}

// A receipt opened again with its applications changed writes them under the application
// document it has: the same key and number, no other drawn, what it applies moved.
TEST_F(Resave, AReceiptsChangedApplicationsAreWrittenAgainUnderItsOwnApplicationDocument)
{
    firstMasters();
    purchase();
    directSale();
    creditNote();
    const QString made =
        receipt(QStringLiteral("0003"),
                {{QStringLiteral("1"), QStringLiteral("EF"), QStringLiteral("10"), QStringLiteral("30")}}, sold,
                QStringLiteral("30"));
    ASSERT_FALSE(made.isEmpty());
    const QString paid = holderOf(made);
    ASSERT_NE(paid, made) << "the receipt has no application document";
    const QString companion =
        QStringLiteral("select d.comp_rgt_rela || ' ' || c.comp_com from [COMPROBA_DETA] d join [COMPROBA_PRIN] c on "
                       "c.comp_rgt = d.comp_rgt_rela where d.comp_rgt = ")
        + paid;
    const QString before = q(companion);
    ASSERT_TRUE(before.startsWith(made + QStringLiteral(" APV"))) << before.toStdString();
    const QString pending = QStringLiteral("select string_agg(pend_coc::numeric(12,2)::text, ' ' order by comp_rgt) "
                                           "from [COMPVENC_PRIN] where comp_rgt in (%1, %2)")
                                .arg(sold, credited);
    ASSERT_EQ(q(pending), QStringLiteral("91.00 24.20"));

    auto* f = qobject_cast<FrmGENE*>(document("RBAA", paid)());
    ASSERT_TRUE(f && f->Datos()->isEnabled()) << "the receipt is not open to change";
    valuesPage(f);
    // The credit note taken in as well, the sale's line paying the two.
    panel(f, "Apli", QStringLiteral("Pegar"));
    auto* lines = find<QTreeWidget>(f, "Apli_lvw");
    for (int i = lines->topLevelItemCount() - 1; i >= 0; --i) {
        const QString key = lines->topLevelItem(i)->text(ApliCol::Clave);
        if (key != sold && key != credited && key != QLatin1String("0")) {
            lines->clearSelection();
            lines->topLevelItem(i)->setSelected(true);
            panel(f, "Apli", QStringLiteral("Eliminar"));
        }
    }
    ASSERT_EQ(lines->topLevelItemCount(), 3);
    for (int i = 0; i < lines->topLevelItemCount(); ++i)
        if (lines->topLevelItem(i)->text(ApliCol::Clave) == sold) {
            lines->setCurrentItem(lines->topLevelItem(i));
            panel(f, "Apli", QStringLiteral("Abrir"));
            panelField(f, "Apli", ApliCol::Debe, QStringLiteral("54,20"));
            find<QPushButton>(f, "Apli_acc_ok")->click();
            pump();
        }
    ASSERT_FALSE(save(f).isEmpty());
    close(f);
    EXPECT_EQ(q(companion), before);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [COMPROBA_PRIN] where tcom_com = 'APV'")), QStringLiteral("1"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(abs(impo_cow)::numeric(12,2)::text, ' ' order by comp_rgt_rela) "
                               "from [COMPRELA_VENC] where comp_rgt = ")
                + made),
              QStringLiteral("54.20 24.20 30.00"));
    EXPECT_EQ(q(pending), QStringLiteral("66.80 0.00"));
}

// A receipt or payment whose application document was cancelled in its own form is no longer
// held by it: applied again, it gets an application document of its own under the next number,
// the cancelled one keeps what its cancellation freed, an unchanged re-save writes nothing, and
// the document is cancelled with its new application document.
TEST_F(Resave, ADocumentWhoseApplicationDocumentWasCancelledGetsAnotherAndStaysCancellable)
{
    firstMasters();
    purchase();
    directSale();
    const struct {
        const char* name;
        const char* menu;        // the document's form
        const char* application; // the application document's own form
        QString entity, owed;    // who pays and what he owes
        QString total, left;     // the amount owed, and left after a payment of 50,00
        const char* account;     // his ledger account, and the side it stands on
        int side;
        const char* statement;
        QString companion; // the application document the re-save makes
    } roads[] = {
        {"recibo", "RBAA", "RBAB", QStringLiteral("0003"), sold, QStringLiteral("121.00"), QStringLiteral("71.00"),
         "1131000000", 1, "RBBBA", QStringLiteral("APV 0001-00000002 true")},
        {"pago", "RDAA", "RDAB", QStringLiteral("0002"), bought, QStringLiteral("96.80"), QStringLiteral("46.80"),
         "2110000000", -1, "RDBBA", QStringLiteral("APC 0001-00000002 true")},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.name);
        const auto standing = [&](const QString& owed) {
            EXPECT_EQ(pendingOf(r.owed), owed);
            EXPECT_EQ(currentAccount(r.entity, false, r.statement).toString(2), owed);
            EXPECT_EQ((ledgerBalance(r.account) * Decimal(r.side)).toString(2), owed);
        };
        const QString made =
            receipt(r.entity, {{QStringLiteral("1"), QStringLiteral("EF"), QStringLiteral("10"), QStringLiteral("50")}},
                    r.owed, QStringLiteral("50"), r.menu);
        ASSERT_FALSE(made.isEmpty());
        const QString paid = holderOf(made);
        ASSERT_NE(paid, made) << "no application document";
        ASSERT_EQ(pendingOf(r.owed), r.left);
        cancel(r.application, made);
        ASSERT_EQ(pendingOf(r.owed), r.total);
        // Cancelled, and holding nothing.
        const QString cancelled = QStringLiteral("select (anul is not null) || ' ' || (select count(*) from "
                                                 "[COMPRELA_VENC] where comp_rgt = %1) from [COMPROBA_PRIN] where "
                                                 "comp_rgt = %1")
                                      .arg(made);
        ASSERT_EQ(q(cancelled), QStringLiteral("true 0"));
        const QString companion =
            QStringLiteral("select c.tcom_com || ' ' || c.punt_com || '-' || c.nume_com || ' ' || (c.anul is null) "
                           "from [COMPROBA_DETA] d join [COMPROBA_PRIN] c on c.comp_rgt = d.comp_rgt_rela where "
                           "d.comp_rgt = ")
            + paid;

        auto* f = qobject_cast<FrmGENE*>(document(r.menu, paid)());
        ASSERT_TRUE(f && f->Datos()->isEnabled()) << "not open to change";
        valuesPage(f);
        paste(f, r.owed, QStringLiteral("50"));
        ASSERT_FALSE(save(f).isEmpty());
        close(f);
        EXPECT_EQ(q(companion), r.companion);
        EXPECT_EQ(q(cancelled), QStringLiteral("true 0"));
        standing(r.left);

        resave({QLatin1String(r.name), "FrmGENE", document(r.menu, paid)});
        EXPECT_EQ(q(companion), r.companion);

        const QString renewed = q(QStringLiteral("select comp_rgt_rela from [COMPROBA_DETA] where comp_rgt = ") + paid);
        cancel(r.menu, paid);
        EXPECT_EQ(q(QStringLiteral("select (anul is not null) || ' ' || (select count(*) from [COMPRELA_VENC] where "
                                   "comp_rgt = %1) from [COMPROBA_PRIN] where comp_rgt = %1")
                        .arg(renewed)),
                  QStringLiteral("true 0"));
        standing(r.total);
    }
}

// A document one of whose values another document moved since is not opened to change, and
// nothing of it is written: each document that moves a value, once another document moved that
// value on. While the value stands where the document left it, the document is opened and saved.
TEST_F(Resave, ADocumentWhoseValueMovedOnIsNotOpenedToChange)
{
    firstMasters();
    purchase();
    directSale();
    ownCheques();
    using Field = std::pair<int, QString>;
    // A cheque of the patient's bank received, and one taken from where it stands by its number.
    const auto received = [&](const QString& number) {
        return QList<Field>{{ValueCol::Tipo, QStringLiteral("CH")},
                            {ValueCol::Enti, QStringLiteral("0001")},
                            {ValueCol::Nume, number},
                            {ValueCol::Fech, last.toString(QStringLiteral("dd/MM/yyyy"))},
                            {ValueCol::Clea, QStringLiteral("48")},
                            {ValueCol::Impo, QStringLiteral("30")}};
    };
    const auto taken = [](const QString& type, const QString& number) {
        return QList<Field>{{ValueCol::Tipo, type}, {ValueCol::Enti, QStringLiteral("0001")}, {ValueCol::Nume, number}};
    };
    // A document of the menu code for the entity that moves one value: its number's look-up tells
    // `told`; a payment order pays the supplier's invoice `pays` with it. Its own key, not its
    // application document's.
    const auto moves = [&](const char* menu, const QString& entity, const QList<Field>& value,
                           const QString& told = QString(), const QString& pays = QString()) {
        FrmGENE* f = newDocument(menu, entity);
        if (!f)
            return QString();
        valuesPage(f);
        panel(f, "Valo", QStringLiteral("Nuevo"));
        for (const auto& [field, text] : value) {
            if (field == ValueCol::Nume && !told.isEmpty())
                scriptedUi().expect(told);
            panelField(f, "Valo", field, text);
        }
        EXPECT_TRUE(scriptedUi().allShown());
        acceptValue(f);
        if (!pays.isEmpty())
            paste(f, bought, pays);
        const QString saved = save(f);
        close(f);
        EXPECT_FALSE(saved.isEmpty()) << menu;
        return saved.isEmpty() ? saved : holderOf(saved);
    };
    const QStringList refused = {QStringLiteral("Al Menos Un Valor Posee Movimiento Posterior !!")};
    const auto movedOn = [&](const char* name, const char* menu, const QString& document) {
        resave({QLatin1String(name), "FrmGENE", this->document(menu, document), {}, false, refused});
    };
    const QString bank = QStringLiteral("Valor Entregado a NACIÓN CUENTA CORRIENTE !!");
    const QString supplier = QStringLiteral("Valor Entregado a DROGUERÍA DEL SUR !!");

    // A receipt, its cheque deposited; the deposit, the cheque taken back by another receipt.
    const QString receivedA = moves("RBAA", QStringLiteral("0003"), received(QStringLiteral("30000001")));
    resave({QStringLiteral("recibo, el cheque en cartera"), "FrmGENE", document("RBAA", receivedA)});
    const QString depositedA = moves("REAA", QStringLiteral("0001"), taken(QStringLiteral("CH"), "30000001"));
    movedOn("recibo, el cheque depositado", "RBAA", receivedA);
    moves("RBAA", QStringLiteral("0003"), taken(QStringLiteral("CH"), "30000001"), bank);
    movedOn("depósito, el cheque devuelto", "REAA", depositedA);
    // A receipt, its cheque endorsed to the supplier; the payment order, the cheque given back.
    const QString receivedB = moves("RBAA", QStringLiteral("0003"), received(QStringLiteral("30000002")));
    const QString deliveredB =
        moves("RDAA", QStringLiteral("0002"), taken(QStringLiteral("CH"), "30000002"), QString(), QStringLiteral("30"));
    movedOn("recibo, el cheque entregado", "RBAA", receivedB);
    moves("RBAA", QStringLiteral("0003"), taken(QStringLiteral("CH"), "30000002"), supplier);
    movedOn("orden de pago, el cheque devuelto", "RDAA", deliveredB);
    // A value egress, its own cheque paying the supplier; the payment, the cheque given back.
    issueOwnCheque();
    resave({QStringLiteral("egreso de valores, el cheque en cartera"), "FrmGENE", document("REAC", issued)});
    const QString paidX =
        moves("RDAA", QStringLiteral("0002"), taken(QStringLiteral("CP"), ownCheque), QString(), QStringLiteral("50"));
    movedOn("egreso de valores, el cheque propio entregado", "REAC", issued);
    moves("RBAA", QStringLiteral("0003"), taken(QStringLiteral("CP"), ownCheque), supplier);
    movedOn("pago con cheque propio, el cheque devuelto", "RDAA", paidX);

    // A receipt of a card's coupon, the coupon presented to the card; the presentation, the coupon
    // taken back by another receipt.
    {
        Form* issuers = openCode("RECD", "FrmETRJ");
        ASSERT_TRUE(issuers);
        master(issuers, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("0001"), QStringLiteral("emisora del sur"),
               [&] {
                   select(issuers, "Fiva_cbx", QStringLiteral("I"));
                   enter(issuers, "Cuit_trb", QStringLiteral("30500010912"));
               });
        close(issuers);
        Form* cards = openCode("RECE", "FrmTRJT");
        ASSERT_TRUE(cards);
        master(cards, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("0001"), QStringLiteral("tarjeta sur"), [&] {
            select(cards, "Enti_cbx",
                   keyOf("select enti_rgt from [ENTIDADE_PRIN] where tent_ent = 'TAR' and enti_ent = '0001'"));
            select(cards, "Mone_cbx", inicio().Mone_par);
            enter(cards, "Cuen_trb", QStringLiteral("1140000000"));
        });
        close(cards);
    }
    const QString coupon = moves("RBAA", QStringLiteral("0003"),
                                 {{ValueCol::Tipo, QStringLiteral("TC")},
                                  {ValueCol::Enti, QStringLiteral("0001")},
                                  {ValueCol::Nume, QStringLiteral("5001")},
                                  {ValueCol::Ctas, QStringLiteral("1")},
                                  {ValueCol::Impo, QStringLiteral("40")}});
    const QString presented = moves("READ", QStringLiteral("0001"), taken(QStringLiteral("TC"), "5001"));
    movedOn("recibo, el cupón presentado", "RBAA", coupon);
    moves("RBAA", QStringLiteral("0003"), taken(QStringLiteral("TC"), "5001"),
          QStringLiteral("Valor Entregado a TARJETA SUR !!"));
    movedOn("presentación de cupones, el cupón devuelto", "READ", presented);

    // The receipts take the bank's cheques back rejected, and the deposits take rejected ones.
    const QString receivedC = moves("RBAA", QStringLiteral("0003"), received(QStringLiteral("30000003")));
    moves("REAA", QStringLiteral("0001"), taken(QStringLiteral("CH"), "30000003"));
    {
        Form* f = openCode("RXDD", "FrmTCOM");
        ASSERT_TRUE(f);
        typeValues(f, "REC", [&] { select(f, "Eval_cbx_ingr", rejectedState()); });
        typeValues(f, "DEP", [&] { admitRejected(f, "Eval_lvw_pasa"); });
        close(f);
    }
    const QString rejectedC = moves("RBAA", QStringLiteral("0003"), taken(QStringLiteral("CH"), "30000003"), bank);
    resave({QStringLiteral("rechazo, el cheque rechazado"), "FrmGENE", document("RBAA", rejectedC)});
    moves("REAA", QStringLiteral("0001"), taken(QStringLiteral("CH"), "30000003"));
    movedOn("rechazo, el cheque depositado otra vez", "RBAA", rejectedC);
    EXPECT_FALSE(receivedC.isEmpty());

    // Each cheque moved once by each document, the last one standing.
    EXPECT_EQ(q("select string_agg(v.nume_val || ':' || s.eval_evl || ':' || d.ocur_vad || ':' || (select count(*) "
                "from [COMPVALO_PRIN] l where l.valo_rgt = v.valo_rgt), ' ' order by v.nume_val) from "
                "[VALORES_PRIN] v join [VALORES_DETA] d on d.valo_rgt = v.valo_rgt join [ESTAVALO_PRIN] s on "
                "s.eval_rgt = v.eval_rgt where exists (select 1 from [COMPVALO_PRIN] l where l.valo_rgt = "
                "v.valo_rgt)"),
              QStringLiteral("%1:C:3:3 30000001:C:3:3 30000002:C:3:3 30000003:E:4:4 5001:C:3:3").arg(ownCheque));
}

// A receipt opened while another window deposits its cheque is refused when it is accepted, and
// nothing of it is written: the cheque stays deposited once, and no second deposit takes it.
TEST_F(Resave, AReceiptWhoseChequeIsDepositedMeanwhileIsRefusedAndWritesNothing)
{
    firstMasters();
    purchase();
    directSale();
    receipts();
    auto* reopened = qobject_cast<FrmGENE*>(document("RBAA", holderOf(paidByCheque))());
    ASSERT_TRUE(reopened && reopened->Datos()->isEnabled());
    deposit();
    ASSERT_FALSE(deposited.isEmpty());
    const QMap<QString, QStringList> before = tables();
    chooseAsked(reopened);
    scriptedUi().expect(QStringLiteral("Al Menos Un Valor Posee Movimiento Posterior !!"));
    choose(reopened, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(reopened->action(), QStringLiteral("Abrir"));
    close(reopened);
    const QString changed = changes(before, tables());
    EXPECT_TRUE(changed.isEmpty()) << changed.toStdString();
    depositAgain();
    EXPECT_EQ(chequeFollowUp(), (QStringList{QStringLiteral("I|REC"), QStringLiteral("P|DEP")}));

    // Opened again now, the receipt says once why it is not opened to change, and "Aceptar" on it
    // once more why nothing is written.
    const QMap<QString, QStringList> later = tables();
    scriptedUi().expect(QStringLiteral("Al Menos Un Valor Posee Movimiento Posterior !!"));
    Form* again = document("RBAA", holderOf(paidByCheque))();
    ASSERT_TRUE(again);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(again->Datos()->isEnabled());
    const QStringList told = toldWhile([&] {
        choose(again, QStringLiteral("Aceptar"));
        pump();
    });
    EXPECT_LE(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(again->action(), QStringLiteral("Abrir"));
    close(again);
    const QString moved = changes(later, tables());
    EXPECT_TRUE(moved.isEmpty()) << moved.toStdString();
}

// A delivery note opened again while an invoice takes its lines is refused when it is accepted:
// written back as it was shown, its lines would have their pending quantities back.
TEST_F(Resave, ADeliveryNoteAnInvoiceTookMeanwhileIsRefusedAndKeepsItsPending)
{
    firstMasters();
    const QString delivered = deliveryNote(QStringLiteral("771"));
    ASSERT_FALSE(delivered.isEmpty());
    const QString pending =
        QStringLiteral("select sum(pend_coa)::numeric(12,2)::text from [COMPARTI_PRIN] where comp_rgt = ") + delivered;
    ASSERT_EQ(q(pending), QStringLiteral("10.00"));

    Form* reopened = document("RCAB", delivered)();
    ASSERT_TRUE(reopened && reopened->Datos()->isEnabled());
    // Meanwhile another workstation's invoice takes the note's lines.
    FrmGENE* invoice = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4472"));
    ASSERT_TRUE(invoice);
    takeNote(invoice, delivered);
    EXPECT_FALSE(save(invoice).isEmpty());
    close(invoice);
    ASSERT_EQ(q(pending), QStringLiteral("0.00"));

    const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
    scriptedUi().expect(QStringLiteral("Comprobante No Modificable !!"));
    choose(reopened, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(pending), QStringLiteral("0.00"));
    EXPECT_EQ(reopened->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
}

// A line taken from a delivery note under a relation that locks its quantity and price is locked
// when it is taken, and so again when its invoice is opened with "Abrir"; accepted unchanged, the
// invoice changes no row.
TEST_F(Resave, ALineTakenUnderALockingRelationStaysLockedWhenItsDocumentIsOpenedAgain)
{
    firstMasters();
    lockNotesLines(QStringLiteral("CNT,PRC"));
    const QString delivered = deliveryNote(QStringLiteral("772"));
    ASSERT_FALSE(delivered.isEmpty());
    FrmGENE* invoice = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4475"));
    ASSERT_TRUE(invoice);
    takeNote(invoice, delivered);
    ASSERT_EQ(find<QTableWidget>(invoice, "Arti_hoj_comp")->rowCount(), 1);
    EXPECT_EQ(lineBoxes(invoice, 0), QStringLiteral("1 1 0 0"));
    const QString invoiced = save(invoice);
    ASSERT_FALSE(invoiced.isEmpty());
    close(invoice);

    auto* again = qobject_cast<FrmGENE*>(document("RCAA", invoiced)());
    ASSERT_TRUE(again);
    EXPECT_EQ(lineBoxes(again, 0), QStringLiteral("1 1 0 0"));
    // Opened in its panel and accepted, the line keeps its locks.
    find<QTableWidget>(again, "Arti_hoj_comp")->setCurrentCell(0, 0);
    panel(again, "Arti", QStringLiteral("Abrir"));
    find<QPushButton>(again, "Arti_acc_ok")->click();
    pump();
    EXPECT_EQ(lineBoxes(again, 0), QStringLiteral("1 1 0 0"));
    close(again);
    resave({QStringLiteral("factura con la línea del remito"), "FrmGENE", document("RCAA", invoiced)});
}

// A line taken under a relation that locks its type, code, quantity and price keeps those locks
// to itself: a line typed by hand and opened after it, and a new or inserted one, take the
// document's own rule, on the invoice being made and on the invoice opened again.
TEST_F(Resave, ATakenLinesLocksShutTheBoxesOfThatLineAlone)
{
    firstMasters();
    lockNotesLines(QStringLiteral("TIP,CDG,CNT,PRC"));
    const QString delivered = deliveryNote(QStringLiteral("773"));
    ASSERT_FALSE(delivered.isEmpty());
    FrmGENE* invoice = supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4476"));
    ASSERT_TRUE(invoice);
    takeNote(invoice, delivered);
    // A line typed by hand with a price and no quantity: it adds no amount, nor a tax.
    line(invoice, QStringLiteral("PRO"), QStringLiteral("VARIOS"), QString(), QStringLiteral("5"));
    ASSERT_EQ(find<QTableWidget>(invoice, "Arti_hoj_comp")->rowCount(), 2);
    const QString total = find<QLineEdit>(invoice, "Tota_trb")->text();
    // The taken line opened and accepted: the totals that follow read none of its locks.
    find<QTableWidget>(invoice, "Arti_hoj_comp")->setCurrentCell(0, 0);
    panel(invoice, "Arti", QStringLiteral("Abrir"));
    find<QPushButton>(invoice, "Arti_acc_ok")->click();
    pump();
    EXPECT_EQ(find<QLineEdit>(invoice, "Tota_trb")->text(), total);
    const auto walk = [this](FrmGENE* f) {
        EXPECT_EQ(lineBoxes(f, 0), QStringLiteral("0 0 0 0"));
        EXPECT_EQ(lineBoxes(f, 1), QStringLiteral("1 1 1 1"));
        for (const QString& word : {QStringLiteral("Nuevo"), QStringLiteral("Insertar")}) {
            EXPECT_EQ(lineBoxes(f, 0), QStringLiteral("0 0 0 0"));
            EXPECT_EQ(lineBoxes(f, 1, word), QStringLiteral("1 1 1 1")) << word.toStdString();
        }
    };
    walk(invoice);
    const QString invoiced = save(invoice);
    ASSERT_FALSE(invoiced.isEmpty());
    close(invoice);
    auto* again = qobject_cast<FrmGENE*>(document("RCAA", invoiced)());
    ASSERT_TRUE(again);
    walk(again);
    close(again);
}

// The totals read the document's rule for a line's quantity, never the locks of the taken line
// open in the panel: a line typed by hand with a price and no quantity stays untaxed whichever
// recomputation runs while that panel is open, as with the panel closed, and is stored so. Once
// the area shuts the quantity, such a line counts one.
TEST_F(Resave, TheTotalsReadTheDocumentsRuleWhileATakenLineIsOpenInThePanel)
{
    firstMasters();
    lockNotesLines(QStringLiteral("TIP,CDG,CNT,PRC"));
    const auto discount = [this](FrmGENE* f) {
        auto* box = find<QLineEdit>(f, "Desc_trb_porc");
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        type(f, box->objectName(), QStringLiteral("10"));
        key(f, Qt::Key_Tab);
    };
    const auto condition = [this](FrmGENE* f) {
        QComboBox* c = combo(f, "Cond_cbx");
        emit c->activated(c->currentIndex());
        pump();
    };
    struct Road {
        const char* name;
        std::function<void(FrmGENE*)> recompute;
        bool open; // the taken line open in the panel meanwhile, then left with "X"
        const char* note;
        const char* number;
        bool shut = false; // the purchases' area shuts the quantity (from this road on)
        const char* taxes = "";
        const char* total = "0";
    };
    const Road roads[] = {
        {"descuento, panel cerrado", discount, false, "780", "4480"},
        {"descuento, panel abierto", discount, true, "781", "4481"},
        {"condición de pago, panel cerrado", condition, false, "782", "4482"},
        {"condición de pago, panel abierto", condition, true, "783", "4483"},
        // Taxed on one, less the discount; the subtotal takes the quantity as it stands.
        {"cantidad cerrada por el área, descuento, panel cerrado", discount, false, "784", "4484", true,
         "0001 4.50 0.95", "0,95"},
        {"cantidad cerrada por el área, condición de pago, panel abierto", condition, true, "785", "4485", true,
         "0001 5.00 1.05", "1,05"},
    };
    bool shut = false;
    for (const Road& r : roads) {
        SCOPED_TRACE(r.name);
        if (r.shut && !shut) {
            // As the areas' form keeps it: the quantity's "Modificable" unticked.
            Form* areas = openCode("RXDC", "FrmATCM");
            ASSERT_TRUE(areas);
            master(areas, QStringLiteral("Abrir"), "Atcm_trb", QStringLiteral("MNC"), QString(), [&] {
                find<QTabWidget>(areas, "Detalle")->setCurrentWidget(find(areas, "Arti_tab"));
                pump();
                auto* modifiable = find<QCheckBox>(areas, "Arti_trb_cant_modi");
                ASSERT_TRUE(modifiable->isChecked());
                modifiable->click();
            });
            close(areas);
            ASSERT_EQ(q(QStringLiteral("select arti_ato_cant_modi from [AREATCOM_OBJE] where atcm_ato = 'MNC'")),
                      QStringLiteral("0"));
            shut = true;
        }
        const QString delivered = deliveryNote(QLatin1String(r.note));
        ASSERT_FALSE(delivered.isEmpty());
        FrmGENE* invoice = supplierDocument(QStringLiteral("0002"), QString(), QLatin1String(r.number));
        ASSERT_TRUE(invoice);
        takeNote(invoice, delivered);
        line(invoice, QStringLiteral("PRO"), QStringLiteral("VARIOS"), QString(), QStringLiteral("5"));
        ASSERT_EQ(find<QTableWidget>(invoice, "Arti_hoj_comp")->rowCount(), 2);
        if (r.open) {
            find<QTableWidget>(invoice, "Arti_hoj_comp")->setCurrentCell(0, 0);
            panel(invoice, "Arti", QStringLiteral("Abrir"));
        }
        r.recompute(invoice);
        if (r.open) {
            find<QPushButton>(invoice, "Arti_acc_nok")->click();
            pump();
        }
        const QString invoiced = save(invoice);
        ASSERT_FALSE(invoiced.isEmpty());
        close(invoice);
        // The taken line comes without its price: nothing is owed for it, and no tax either.
        EXPECT_EQ(q(QStringLiteral("select string_agg(impu_coh || ' ' || impo_coh_base || ' ' || impo_coh_dete, ', ') "
                                   "from [COMPROBA_IMPU] where comp_rgt = ")
                    + invoiced),
                  QString::fromUtf8(r.taxes));
        EXPECT_EQ(q(QStringLiteral("select tota_coi from [COMPROBA_IMPO] where comp_rgt = ") + invoiced),
                  QString::fromUtf8(r.total));
    }
}

// A line typed with a price and no quantity is read back as it was typed, beside a line with one:
// in the grid and in the panel opened on it its warehouse stands under the main warehouse and none
// under the second, and accepted unchanged its document writes no row, a purchase and a sale.
TEST_F(Resave, ALineWithoutQuantityIsReadBackInTheWarehouseItWasTypedIn)
{
    firstMasters();
    const auto stores = [](FrmGENE* f) {
        QStringList shown;
        const auto* grid = find<QTableWidget>(f, "Arti_hoj_comp");
        for (int r = 0; r < grid->rowCount(); ++r)
            shown << cellText(grid, r, ArtiCol::MainStore) + QLatin1Char('|') + cellText(grid, r, ArtiCol::SecondStore);
        return shown;
    };
    const struct {
        const char* name;
        const char* menu;
        bool sale;
    } documents[] = {{"compra", "RCAA", false}, {"venta", "RAAA", true}};
    for (const auto& d : documents) {
        SCOPED_TRACE(d.name);
        FrmGENE* f = d.sale ? newDocument("RAAA", QStringLiteral("0003"))
                            : supplierDocument(QStringLiteral("0002"), QString(), QStringLiteral("4490"));
        ASSERT_TRUE(f);
        line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QString(), QStringLiteral("8"));
        line(f, QStringLiteral("PRO"), QStringLiteral("DESCARTABLES"), QStringLiteral("3"), QStringLiteral("8"));
        const QStringList typed = stores(f);
        ASSERT_EQ(typed.size(), 2);
        ASSERT_FALSE(typed[0].startsWith(QLatin1Char('|'))) << "the line takes no warehouse";
        const QString saved = save(f, d.sale);
        ASSERT_FALSE(saved.isEmpty());
        close(f);

        auto* again = qobject_cast<FrmGENE*>(document(d.menu, saved)());
        ASSERT_TRUE(again);
        EXPECT_EQ(stores(again), typed);
        find<QTableWidget>(again, "Arti_hoj_comp")->setCurrentCell(0, 0);
        panel(again, "Arti", QStringLiteral("Abrir"));
        EXPECT_EQ(find<QLineEdit>(again, QStringLiteral("Arti_dat(%1)").arg(ArtiCol::MainStore))->text()
                      + QLatin1Char('|')
                      + find<QLineEdit>(again, QStringLiteral("Arti_dat(%1)").arg(ArtiCol::SecondStore))->text(),
                  typed[0]);
        find<QPushButton>(again, "Arti_acc_nok")->click();
        pump();
        close(again);
        resave({QLatin1String(d.name), "FrmGENE", document(d.menu, saved),
                d.sale ? QStringList{QStringLiteral("Disponga la Impresora para Impresión de Comprobante !!")}
                       : QStringList()});
    }
}

} // namespace
} // namespace velmor::test
