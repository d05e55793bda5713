// The value follow-up: a third party's cheque received and deposited, followed by its movements,
// found by its state and by the entity it came from; a cheque of a cheque book annulled, and its
// annulment kept when the book is saved again.
#include "admin/dispatch.h"
#include "documents/docform/FrmGENE.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "support/fixtures.h"
#include "support/workbookrows.h"
#include "treasuryfixtures.h"

#include <QTemporaryDir>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// Fixture that drives the FrmCVAL window as a user would. The documents are stored straight into
// the database; then a kind of query is opened by its menu code, its fields are filled, a toolbar
// action is triggered and the list is read back as text.
class ValueFollowUp : public TreasuryTest {
protected:
    void SetUp() override
    {
        TreasuryTest::SetUp();
        // Starts without documents or document types, so the lists and counts below contain just
        // what the test itself creates. Documents go first because they refer to their type.
        for (const char* t : {"COMPROBA_DETA", "COMPROBA_IMPO", "COMPROBA_PRIN", "TIPOCOMP_DETA", "TIPOCOMP_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        bank = fixture::entity({.type = "BAN", .code = "0011", .name = "BANCO ONCE"});
        account =
            fixture::entity({.type = "CUE", .code = "0001", .name = "CUENTA ONCE", .currency = "P", .owner = bank});
        customer = fixture::entity({.type = "CLI", .code = "0005", .name = "CLIENTE CINCO"});
        cheque = fixture::valueType({.code = "CH", .name = "CHEQUE DE TERCEROS", .entityType = "BAN"});
        receipt = fixture::docType(QStringLiteral("RCB"), QStringLiteral("CCB"), "C", "E");
        deposit = fixture::docType(QStringLiteral("DEP"), QStringLiteral("INB"), "C", "E");
    }
    // The cheque 12345 of the bank, received from the customer and deposited in the account.
    void receivedAndDeposited()
    {
        const QString line = QStringLiteral("|CH|BAN|0011|12345|%1|0|1|P|1500.00|AL DIA||||||%2|}");
        const QString due = day.toString(QStringLiteral("yyyyMMdd"));
        fixture::document(receipt, customer, QStringLiteral("00000001"), day,
                          QStringLiteral("{I") + line.arg(due, QStringLiteral("0")));
        // The deposit has to name the value that the receipt has just created, so its key is read
        // here, between the two documents.
        value = q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = '12345'"));
        fixture::document(deposit, account, QStringLiteral("00000002"), day.addDays(1),
                          QStringLiteral("{E") + line.arg(due, value));
    }
    // One window answers several menu codes: REBDA follows the movements of a value, REBDC finds
    // values by state, REBDE lists the own cheques by due date and REBDG finds values by the
    // entity they came from.
    Form* openKind(const char* code)
    {
        Form* f = openCode(code, "FrmCVAL");
        return f;
    }
    // The movements of the cheque 12345 of the bank, asked as the user does.
    Form* movements()
    {
        Form* f = openKind("REBDA");
        if (!f)
            return nullptr;
        // The type goes first: choosing it sets the kind of the issuer to BAN, and the issuer's
        // code typed next is looked up among entities of that kind.
        Sele_cbx(combo(f, "Tval_cbx"), QString::number(cheque));
        enter(f, "Enti_trb", QStringLiteral("11"));
        enter(f, "Nume_trb", QStringLiteral("12345"));
        bar(f, Act::Actualizar);
        return f;
    }
    // Triggers the toolbar action whose data is the given word, so the test does not depend on the
    // button's caption. If no action carries the word, nothing happens and the checks that follow
    // have to notice it.
    static void bar(Form* f, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    // Returns one text per row of the list, with the chosen columns joined by "|" in the order
    // asked for. It reads the cells as shown, so dates and amounts appear in the user's format.
    static QStringList rows(Form* f, std::initializer_list<int> columns)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c : columns)
                cells << list->topLevelItem(i)->text(c);
            out << cells.join(u'|');
        }
        return out;
    }

    const QDate day{2026, 4, 6};
    int bank = 0, account = 0, customer = 0, cheque = 0, receipt = 0, deposit = 0;
    // Empty until receivedAndDeposited() or the test itself has stored the cheque and read its
    // key.
    QString value;
};

TEST_F(ValueFollowUp, AChequeReceivedAndDepositedShowsBothMovements)
{
    receivedAndDeposited();
    ASSERT_FALSE(value.isEmpty());
    // Checks the stored result before opening the window: state E, two movements, the customer as
    // origin and the account as destination. If this fails, the fault is not in the form.
    EXPECT_EQ(q(QStringLiteral("select v.eval_evl || ':' || v.ocur_vad || ':' || v.nomb_ent_orig || ':' || "
                               "v.nomb_ent_dest from [VALORES_VIEW] v where v.valo_rgx = ")
                + value),
              QStringLiteral("E:2:CLIENTE CINCO:CUENTA ONCE"));

    Form* f = openKind("REBDA");
    ASSERT_TRUE(f);
    // Only the part of the title before " (" is compared, so whatever follows in brackets does not
    // matter.
    EXPECT_EQ(f->title().section(QStringLiteral(" ("), 0, 0), QStringLiteral("SEGUIMIENTO DE VALORES"));
    // Without a number there is nothing to follow.
    scriptedUi().expect(QStringLiteral("Ausencia de Información Suficiente para Realizar la Consulta !!"));
    // A message must be announced to the scripted interface before the action that raises it, here
    // an update with no type or number given.
    bar(f, Act::Actualizar);
    Sele_cbx(combo(f, "Tval_cbx"), QString::number(cheque));
    EXPECT_EQ(Codi_cbx(combo(f, "Tent_cbx")).text(), QStringLiteral("BAN"));
    EXPECT_TRUE(find<QGroupBox>(f, "Enti_frm")->isVisibleTo(f));
    // The short code is enough: 11 is completed to 0011 and the bank's name appears.
    enter(f, "Enti_trb", QStringLiteral("11"));
    EXPECT_EQ(box(f, "Nomb_trb_enti")->text(), QStringLiteral("BANCO ONCE"));
    scriptedUi().expect(QStringLiteral("Valor Inexistente !!"));
    // The number is checked as soon as it is entered. 999 raises the message announced above;
    // 12345 replaces it and raises none.
    enter(f, "Nume_trb", QStringLiteral("999"));
    enter(f, "Nume_trb", QStringLiteral("12345"));
    bar(f, Act::Actualizar);
    // Movement, date, type, number, entity, its name, position.
    EXPECT_EQ(rows(f, {1, 2, 3, 4, 5, 6, 8}),
              (QStringList{QStringLiteral("I|06/04/2026|RCB|00000001|0005|CLIENTE CINCO|1"),
                           QStringLiteral("E|07/04/2026|DEP|00000002|0001|CUENTA ONCE|2")}));

    // The movements into the first sheet: the type and number above them, a line under the last.
    QTemporaryDir templates;
    // The template folder is joined to a file name as plain text, hence the slash at its end.
    par().Plan_par = templates.path() + QLatin1Char('/');
    deliverTemplate(templates.path(), QStringLiteral("FrmCVAL"));
    workbook::Workbook out;
    // The action runs inside savedSheet, which reads the saved file into out. The workbook is
    // declared outside the call because the sheet is still read through s below.
    workbook::Sheet* s =
        savedSheet([&] { bar(f, Act::Guardar); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Seguimiento"));
    // Row 3 names the value followed. The deposit, the second and last movement, stands in row 6,
    // and the line under the list spans its seven columns.
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("CHEQUE DE TERCEROS       12345"));
    EXPECT_EQ(rowTexts(s, 6, 7),
              (QStringList{"E", "07/04/2026", "DEP", "00000002", "0001", "CUENTA ONCE", "DOC 00000002"}));
    EXPECT_EQ(underlinedColumns(s, 6, 7).size(), 7);
    // The output hooks are reset and the template is closed before the end of the test, when
    // QTemporaryDir removes the folder with its files.
    resetOutputHooks();
    plantilla().close();

    // The value's detail.
    find<QToolButton>(f, "Valo_acc")->click();
    pump();
    EXPECT_TRUE(find<QGroupBox>(f, "Deta_frm(0)")->isVisible());
    // The detail is filled from the same value: its internal key, its state, and the entities at
    // both ends of its path.
    EXPECT_EQ(box(f, "Deta_trb_regi")->text(), value);
    EXPECT_EQ(box(f, "Deta_trb_esta")->text(), QStringLiteral("E"));
    EXPECT_EQ(box(f, "Deta_trb_orig")->text() + u'/' + box(f, "Deta_trb_dest")->text(),
              QStringLiteral("CLIENTE CINCO/CUENTA ONCE"));
    // Only a cheque of the institution's cheque books, still in the book or in portfolio, is annulled.
    scriptedUi().expect(QStringLiteral("No es Posible Anularlo !!"));
    // This cheque is refused on both counts, being a third party's and already delivered. The
    // count after it proves that the refusal left the table alone.
    find<QToolButton>(f, "Anul_acc")->click();
    pump();
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null")), QStringLiteral("0"));
    // Nor is one in portfolio that no cheque book made.
    fixture::document(receipt, customer, QStringLiteral("00000003"), day,
                      QStringLiteral("{I|CH|BAN|0011|777|%1|0|1|P|10.00|AL DIA||||||0|}")
                          .arg(day.toString(QStringLiteral("yyyyMMdd"))));
    // Cheque 777 was only received, so its state is C. That removes the "already delivered" reason
    // and leaves the missing cheque book as the one cause of the refusal.
    enter(f, "Nume_trb", QStringLiteral("777"));
    find<QToolButton>(f, "Valo_acc")->click();
    pump();
    EXPECT_EQ(box(f, "Deta_trb_esta")->text(), QStringLiteral("C"));
    scriptedUi().expect(QStringLiteral("No es Posible Anularlo !!"));
    find<QToolButton>(f, "Anul_acc")->click();
    pump();
    // Checks that each announced message really appeared; without this, a refusal that stayed
    // silent would go unnoticed.
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null")), QStringLiteral("0"));
}

// A cancelled document moved the value in no way: its movement is not listed.
TEST_F(ValueFollowUp, AValuesMovementsLeaveOutThoseOfCancelledDocuments)
{
    receivedAndDeposited();
    // Cancels by document type, which is enough because the deposit is the only document of that
    // type. The receipt is left in force and must be the one row listed.
    run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where tcom_rgt = %1").arg(deposit));
    Form* f = movements();
    ASSERT_TRUE(f);
    EXPECT_EQ(rows(f, {1, 3, 4}), QStringList{QStringLiteral("I|RCB|00000001")});
}

TEST_F(ValueFollowUp, TheValueIsFoundByStateAndByItsOriginAndOpensItsMovements)
{
    receivedAndDeposited();
    // A second value in the state runs the total on; an annulled one is not listed.
    const int other = fixture::entity({.type = "CLI", .code = "0006", .name = "CLIENTE SEIS"});
    // Receives a cheque from the second customer, deposits it on the same day and returns its key.
    // The counter goes on between calls so that no document number repeats: the first call uses
    // 00000011 and 00000012, the second 00000013 and 00000014.
    const auto received = [&](const QString& number, const QString& amount) {
        static int n = 10;
        const QString line = QStringLiteral("|CH|BAN|0011|%1|%2|0|1|P|%3|AL DIA||||||%4|}");
        const QString due = day.toString(QStringLiteral("yyyyMMdd"));
        fixture::document(receipt, other, QString::number(++n).rightJustified(8, u'0'), day,
                          QStringLiteral("{I") + line.arg(number, due, amount, QStringLiteral("0")));
        const QString key =
            q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = ") + Lite_txt(number));
        fixture::document(deposit, account, QString::number(++n).rightJustified(8, u'0'), day,
                          QStringLiteral("{E") + line.arg(number, due, amount, key));
        return key;
    };
    const QString second = received(QStringLiteral("12346"), QStringLiteral("200.00"));
    // The value is created and deposited like the others and then annulled, so the annulment alone
    // can explain why it is missing from the list.
    run(QStringLiteral("update [VALORES_PRIN] set anul = now() where valo_rgt = ")
        + received(QStringLiteral("12347"), QStringLiteral("300.00")));
    const int holder = fixture::user({.code = QStringLiteral("TENE"), .name = QStringLiteral("TENEDOR")});
    Form* f = openKind("REBDC");
    ASSERT_TRUE(f);
    Sele_cbx(combo(f, "Eval_cbx"), QString::number(fixture::valueState("E")));
    Sele_cbx(combo(f, "Caja_cbx"), QString());
    // Both ends of the range are 6 April. Cheque 12345 is expected although its deposit is dated
    // the 7th, so the range does not go by the date of the deposit.
    find<QDateEdit>(f, "Fini_trb")->setDate(day);
    find<QDateEdit>(f, "Ffin_trb")->setDate(day);
    // The total runs from row to row: 1.500,00, then 1.500,00 + 200,00 = 1.700,00. The annulled
    // 300,00 would raise it if it were counted.
    bar(f, Act::Actualizar);
    // Date, issuer, type, number, amount, origin, destination, total, internal number.
    EXPECT_EQ(
        rows(f, {1, 2, 4, 5, 6, 10, 13, 14, 17}),
        (QStringList{QStringLiteral("06/04/2026|0011|CH|12345|1.500,00|CLIENTE CINCO|CUENTA ONCE|1.500,00|") + value,
                     QStringLiteral("06/04/2026|0011|CH|12346|200,00|CLIENTE SEIS|CUENTA ONCE|1.700,00|") + second}));

    // The holder of the chosen value changes, and only its own.
    auto* found = find<QTreeWidget>(f, "Anal_lvw");
    // Row 1 is the second cheque, 12346; the holder chosen below must go to this row and leave row
    // 0 untouched.
    found->setCurrentItem(found->topLevelItem(1));
    bar(f, Act::Entidades);
    Sele_cbx(combo(f, "Tene_cbx"), QString::number(holder));
    // The change is made only after a question, which has to be announced before the button is
    // clicked.
    scriptedUi().expect(QStringLiteral("Realmente Desea Cambiar el Tenedor del Valor ??"));
    find<QPushButton>(f, "Tene_acc_ok")->click();
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    // Reads both values in order of key, the older first, with a dash for no holder. The expected
    // text therefore means that the first has none and the second has the new one.
    EXPECT_EQ(q(QStringLiteral("select string_agg(coalesce(usua_rgt::text, '-'), ',' order by valo_rgt) from "
                               "[VALORES_PRIN] where valo_rgt in (%1, %2)")
                    .arg(value, second)),
              QStringLiteral("-,") + QString::number(holder));
    // The row already in the list shows the new holder's code, without a second update of the
    // query.
    EXPECT_EQ(found->topLevelItem(1)->text(15), QStringLiteral("TENE"));
    // The query left one entry in the work log, with its range of dates and the name of the state
    // asked for.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Consulta' and deta_trb = "
                               "'(06/04/2026-06/04/2026) ENTREGADO'")),
              QStringLiteral("1"));

    // "Ver" opens the movements of the row's value in a form of its own.
    find<QTreeWidget>(f, "Anal_lvw")->setCurrentItem(find<QTreeWidget>(f, "Anal_lvw")->topLevelItem(0));
    bar(f, Act::Ver);
    // Both windows have the same object name, so the new one is recognised by not being f.
    Form* movements = nullptr;
    for (Form* open : frame->forms())
        if (open != f && open->objectName() == QLatin1String("FrmCVAL"))
            movements = open;
    ASSERT_TRUE(movements);
    // The new window comes with the number and the issuer of the row already filled in, and an
    // update is all it takes to list the receipt and the deposit.
    EXPECT_EQ(box(movements, "Nume_trb")->text(), QStringLiteral("12345"));
    EXPECT_EQ(box(movements, "Enti_trb")->text(), QStringLiteral("0011"));
    bar(movements, Act::Actualizar);
    EXPECT_EQ(find<QTreeWidget>(movements, "Anal_lvw")->topLevelItemCount(), 2);

    // The customer's values, with the entity each went to.
    Form* origin = openKind("REBDG");
    ASSERT_TRUE(origin);
    // This kind of query starts with customers as the kind of entity, so entering 5 finds customer
    // 0005.
    EXPECT_EQ(Codi_cbx(combo(origin, "Tent_cbx")).text(), QStringLiteral("CLI"));
    find<QDateEdit>(origin, "Fini_trb")->setDate(day.addDays(-1));
    enter(origin, "Enti_trb", QStringLiteral("5"));
    bar(origin, Act::Actualizar);
    // Only the first customer's cheque is listed: 12346 came from customer 0006 and the total
    // stays at 1.500,00.
    EXPECT_EQ(rows(origin, {1, 5, 6, 10, 11}),
              (QStringList{QStringLiteral("06/04/2026|12345|1.500,00|CUENTA ONCE|1.500,00")}));
}

// The institution's own cheques delivered, by their due date, with their running total; a third
// party's cheque delivered is not one of them.
TEST_F(ValueFollowUp, OwnPostDatedChequesRunTheirTotal)
{
    // Puts a third party's cheque, also delivered, next to the own ones; the expected rows show
    // that it is left out.
    receivedAndDeposited();
    fixture::valueType({.code = "CP", .name = "CHEQUE PROPIO", .entityType = "CUE"});
    const int supplier = fixture::entity({.type = "PRO", .code = "0009", .name = "PROVEEDOR NUEVE"});
    const int payment = fixture::docType(QStringLiteral("OPA"), QStringLiteral("OPB"), "C", "E");
    // Pays the supplier with an own cheque that falls due the given number of days after the
    // document. The line carries key 0, so the payment itself creates the value, with no cheque
    // book involved.
    const auto paid = [&](const char* document, const char* number, int days, const char* amount) {
        fixture::document(payment, supplier, QLatin1String(document), day,
                          QStringLiteral("{E|CP|CUE|0001|%1|%2|0|1|P|%3|||||||0|}")
                              .arg(QLatin1String(number), day.addDays(days).toString(QStringLiteral("yyyyMMdd")),
                                   QLatin1String(amount)));
    };
    paid("00000003", "900", 10, "50.00");
    paid("00000004", "901", 20, "25.00");
    Form* f = openKind("REBDE");
    ASSERT_TRUE(f);
    // The choice of value types and of entities is written straight into the Tag property of the
    // two buttons, as a condition followed by the column between ## marks, instead of being made
    // by clicking them.
    find<QPushButton>(f, "Pint_tvl")->setProperty("Tag", QStringLiteral("not ('')##tval_rgt##"));
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("not ('')##enti_ent##"));
    find<QDateEdit>(f, "Fini_trb")->setDate(day);
    // The cheques fall due on 16 and 26 April, inside the 30 days. The total is 50,00 after the
    // first and 50,00 + 25,00 = 75,00 after the second.
    find<QDateEdit>(f, "Ffin_trb")->setDate(day.addDays(30));
    bar(f, Act::Actualizar);
    // Number, amount, running total.
    EXPECT_EQ(rows(f, {4, 5, 10}), (QStringList{QStringLiteral("900|50,00|50,00"), QStringLiteral("901|25,00|75,00")}));
}

// The same cheque, its receipt and its deposit typed in the document form and accepted there.
class ValueFollowUpOfDocuments : public ValueFollowUp {
protected:
    // All that one document needs in the form. The type and the entity are given both as database
    // key and as code and name, and the two must agree, because the form is filled without looking
    // either of them up.
    struct Header {
        const char* menu;
        int type;
        const char* typeName;
        const char* typeCode;
        const char* number;
        const char* entityType;
        const char* entityCode;
        int entity;
        const char* entityName;
        QDate date;
        const char* total;
        QStringList value; // the one value line, in the list's columns
    };
    // The document of the menu code with its header and its value line filled in.
    FrmGENE* filled(const Header& h)
    {
        Abre_prs(QLatin1String(h.menu));
        pump();
        auto* f = qobject_cast<FrmGENE*>(documentForm(QLatin1String(h.menu)));
        // A helper that returns a value cannot use ASSERT, which returns without one. The failure
        // is recorded here and a null pointer is returned, which accepted() turns into false.
        EXPECT_TRUE(f) << h.menu;
        if (!f)
            return nullptr;
        settle(f);
        choose(f, QStringLiteral("Nuevo"));
        // The header step of the field that has the focus runs when it is left: before the fill.
        f->Situacion()->setFocus();
        pump();
        // setText does not emit editingFinished, so the steps that run when a user leaves a field
        // are not started. For that reason the keys and names are written as well as the codes.
        const auto text = [&](const char* name, const QString& value) { find<QLineEdit>(f, name)->setText(value); };
        find<QLabel>(f, "Sucu_fij")->setText(QStringLiteral("A"));
        find<QLabel>(f, "Clav_fij_form")->setText(QStringLiteral("TIP,NUM,"));
        auto* types = combo(f, "Txxx_cbx");
        // Adds the type to the box only if it is not offered yet, so that it can be selected and
        // does not appear twice. The currency is treated in the same way below.
        if (types->findData(QLatin1String(h.typeCode)) < 0)
            Agre_cbx(types, QLatin1String(h.typeName), QLatin1String(h.typeCode));
        Sele_cbx(types, QLatin1String(h.typeCode));
        text("Tcom_rgx", QString::number(h.type));
        text("Emis_trb", QStringLiteral("0001"));
        text("Nume_trb", QLatin1String(h.number));
        find<QLineEdit>(f, "Nume_trb")->setReadOnly(false);
        text("Tent_trb", QLatin1String(h.entityType));
        text("Enti_trb", QLatin1String(h.entityCode));
        text("Enti_rgx", QString::number(h.entity));
        text("Nomb_trb_enti", QLatin1String(h.entityName));
        find<QDateEdit>(f, "Fech_trb")->setDate(h.date);
        auto* currency = combo(f, "Mone_cbx");
        if (currency->findData(QStringLiteral("P")) < 0)
            Agre_cbx(currency, QStringLiteral("PESO"), QStringLiteral("P"));
        Sele_cbx(currency, QStringLiteral("P"));
        text("Pari_trb", QStringLiteral("1"));
        text("Tota_trb", QLatin1String(h.total));
        auto* values = find<QTreeWidget>(f, "Valo_lvw");
        // Leaves exactly one value line, and makes it the current one because the action "Ver" of
        // the values' toolbar works on the chosen line.
        values->clear();
        values->addTopLevelItem(new QTreeWidgetItem(h.value));
        values->setCurrentItem(values->topLevelItem(0));
        return f;
    }
    // Accepted: true when the document was saved.
    bool accepted(FrmGENE* f, const Header& h)
    {
        if (!f)
            return false;
        choose(f, QStringLiteral("Aceptar"));
        // Two signs are needed: the form has no action in progress any more, and a document with
        // this type and number exists in the table.
        return f->action().isEmpty()
               && !q(QStringLiteral("select comp_rgt from [COMPROBA_PRIN] where tcom_rgt = %1 and nume_com = %2")
                         .arg(QString::number(h.type), Lite_txt(QLatin1String(h.number))))
                       .isEmpty();
    }
    // A value line: movement, type, issuer, number, date, currency, amount, and the value moved.
    static QStringList line(const char* move, const QDate& date, const QString& value)
    {
        // Starts with 19 empty cells, as many as the list has columns here; those not set below
        // stay empty.
        QStringList r(19);
        r[0] = QLatin1String(move);
        r[1] = QStringLiteral("CH");
        r[2] = QStringLiteral("BAN");
        r[3] = QStringLiteral("0011");
        r[4] = QStringLiteral("BANCO ONCE");
        r[5] = QStringLiteral("12345");
        r[6] = date.toString(QStringLiteral("dd/MM/yyyy"));
        r[7] = QStringLiteral("0");
        r[8] = QStringLiteral("1");
        r[9] = QStringLiteral("P");
        r[10] = QStringLiteral("1.500,00");
        // The amount is written as the list shows it, so 1.500,00 is the same sum as the header's
        // total of 1500.
        r[11] = QStringLiteral("AL DIA");
        // Empty when the cheque is received, since it has no key yet; when it is deposited, the
        // key of the value being taken.
        r[17] = value;
        return r;
    }
};

TEST_F(ValueFollowUpOfDocuments, AChequeReceivedInAReceiptAndDepositedShowsBothMovements)
{
    const int receipts = fixture::docType(QStringLiteral("RCO"), QStringLiteral("COV"), "C", "E");
    const int deposits = fixture::docType(QStringLiteral("DPO"), QStringLiteral("OPB"), "C", "E");
    const Header receipt{"RBAA", receipts, "RECIBO",        "RCO", "00000001", "CLI",
                         "0005", customer, "CLIENTE CINCO", day,   "1500",     line("I", day, QString())};
    // The receipt must be saved through the form first: the value it creates supplies the key for
    // the deposit's line.
    ASSERT_TRUE(accepted(filled(receipt), receipt));
    value = q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = '12345'"));
    ASSERT_FALSE(value.isEmpty());
    // After the receipt alone the value is in state C with one movement; the deposit will turn
    // this into state E with two.
    EXPECT_EQ(q(QStringLiteral("select v.eval_evl || ':' || v.ocur_vad || ':' || v.impo_vad || ':' || v.nomb_ent "
                               "|| ':' || v.nomb_ent_orig from [VALORES_VIEW] v where v.valo_rgx = ")
                + value),
              QStringLiteral("C:1:1500.00:BANCO ONCE:CLIENTE CINCO"));
    const Header deposit{"REAA", deposits, "DEPOSITO",    "DPO",          "00000002", "CUE",
                         "0001", account,  "CUENTA ONCE", day.addDays(1), "1500",     line("E", day, value)};
    // The deposit is filled in but not accepted yet, so that its value can be followed while the
    // document is still open.
    FrmGENE* depositForm = filled(deposit);
    ASSERT_TRUE(depositForm);

    // "Ver" on the deposit's line follows the value it takes: so far, only its receipt.
    for (QAction* a : find<QToolBar>(depositForm, "Valo_bar")->actions())
        if (a->data().toString() == Act::Ver)
            a->trigger();
    pump();
    // This is the first follow-up window opened in the test, so its object name is enough to find
    // it.
    Form* seen = nullptr;
    for (Form* open : frame->forms())
        if (open->objectName() == QLatin1String("FrmCVAL"))
            seen = open;
    ASSERT_TRUE(seen);
    settle(seen);
    EXPECT_EQ(Codi_cbx(combo(seen, "Tval_cbx")).text().toInt(), cheque);
    EXPECT_EQ(box(seen, "Nume_trb")->text(), QStringLiteral("12345"));
    bar(seen, Act::Actualizar);
    // The deposit is still only on the screen, so the stored receipt is the one movement listed.
    EXPECT_EQ(rows(seen, {1, 3, 4}), (QStringList{QStringLiteral("I|RCO|00000001")}));

    // The same form is accepted after the detour, which shows that opening the follow-up left the
    // document being typed intact.
    ASSERT_TRUE(accepted(depositForm, deposit));
    EXPECT_EQ(q(QStringLiteral("select v.eval_evl || ':' || v.ocur_vad || ':' || v.nomb_ent_dest from "
                               "[VALORES_VIEW] v where v.valo_rgx = ")
                + value),
              QStringLiteral("E:2:CUENTA ONCE"));

    Form* f = movements();
    ASSERT_TRUE(f);
    // Movement, date, type, number, entity, its name, position.
    EXPECT_EQ(rows(f, {1, 2, 3, 4, 5, 6, 8}),
              (QStringList{QStringLiteral("I|06/04/2026|RCO|00000001|0005|CLIENTE CINCO|1"),
                           QStringLiteral("E|07/04/2026|DPO|00000002|0001|CUENTA ONCE|2")}));
}

TEST_F(ValueFollowUp, AChequeAnnulledFromItsDetailStaysAnnulledWhenItsBookIsSavedAgain)
{
    const int own = fixture::valueType({.code = "CP", .name = "CHEQUE PROPIO", .entityType = "CUE"});
    Form* books = openCode("RECC", "FrmCHEQ");
    ASSERT_TRUE(books);
    // The cheque book is made through its own form, numbers 1 to 50 on the account, so that cheque
    // 7 belongs to a book of the institution and can be annulled.
    openRecord(books, QStringLiteral("Nuevo"), "Cheq_trb", QStringLiteral("1"));
    type(books, QStringLiteral("Nomb_trb"), QStringLiteral("chequera"));
    Sele_cbx(combo(books, "Tval_cbx"), QString::number(own));
    Sele_cbx(combo(books, "Enti_cbx"), QString::number(account));
    enter(books, "Inic_trb", QStringLiteral("1"));
    enter(books, "Fina_trb", QStringLiteral("50"));
    accept(books);
    // Kept to prove later that saving the book again does not give cheque 7 a new key.
    const QString seven = q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = '7'"));

    Form* f = openKind("REBDA");
    ASSERT_TRUE(f);
    Sele_cbx(combo(f, "Tval_cbx"), QString::number(own));
    enter(f, "Enti_trb", QStringLiteral("1"));
    enter(f, "Nume_trb", QStringLiteral("7"));
    find<QToolButton>(f, "Valo_acc")->click();
    pump();
    ASSERT_EQ(box(f, "Deta_trb_regi")->text(), seven);
    // First the question is answered with Cancel, and nothing may be annulled; then it is asked
    // again and accepted.
    scriptedUi().expect(QStringLiteral("Realmente Desea Anular el Valor ??"), Answer::Cancel);
    find<QToolButton>(f, "Anul_acc")->click();
    pump();
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null")), QStringLiteral("0"));
    scriptedUi().expect(QStringLiteral("Realmente Desea Anular el Valor ??"));
    find<QToolButton>(f, "Anul_acc")->click();
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null and valo_rgt = ") + seven),
              QStringLiteral("1"));
    // The detail shows the annulment at once, without the value being looked up again.
    EXPECT_FALSE(box(f, "Deta_trb_anul")->text().isEmpty());
    // The annulment leaves one entry in the work log, naming the value by its type and number.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Anular' and deta_trb = "
                               "'CP - 7'")),
              QStringLiteral("1"));

    // The book saved again: cheque 7 keeps its key and its annulment; the others are made anew.
    openRecord(books, QStringLiteral("Abrir"), "Cheq_trb", QStringLiteral("1"));
    // Accepting the reopened book without a change is the step under test, as it stores the
    // cheques of the book once more.
    accept(books);
    EXPECT_EQ(
        q(QStringLiteral("select valo_rgt || ':' || (anul is not null) from [VALORES_PRIN] where nume_val = '7'")),
        seven + QStringLiteral(":true"));
    // 50 cheques less the annulled one leave 49. More would mean that cheque 7 had been made a
    // second time next to the annulled one.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is null")), QStringLiteral("49"));

    // A second annulment restores it.
    scriptedUi().expect(QStringLiteral("Realmente Desea Anular el Valor ??"));
    // The follow-up window still shows the detail of cheque 7 from before the book was saved. The
    // toggle works from there because the key has not changed.
    find<QToolButton>(f, "Anul_acc")->click();
    pump();
    EXPECT_EQ(q(QStringLiteral("select count(*) from [VALORES_PRIN] where anul is not null")), QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
