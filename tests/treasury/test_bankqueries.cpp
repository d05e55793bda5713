// The bank and cash-box queries: a bank account's movements by document date with its opening
// balance and a foreign cheque counted at its rate, the accreditation dates changed from the
// financial query, and the cash boxes with their totals per value type.
#include "framework/output.h"
#include "framework/templates.h"
#include "support/workbookrows.h"
#include "treasury/logic/valuequeries.h"
#include "treasuryfixtures.h"

#include <QTemporaryDir>

#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor::test {
namespace {

// These tests drive the bank and cash-box queries of the form FrmCBAN through its toolbar and
// compare the rows listed with sums worked out by hand. SetUp empties the document, reconciliation
// and box tables and records one account, customer and supplier, so the keys and balances of a
// test come from its own documents. A test records documents first, through deposited() or item
// texts of its own, then opens the form, sets its filters, triggers Act::Actualizar with bar() and
// reads the list with rows(). Changes made straight in the tables show only after another
// Actualizar.
class BankQueries : public TreasuryTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, since the deletes and the fixture calls below already
        // work on its database.
        TreasuryTest::SetUp();
        // Detail tables come before the heads they belong to, such as CONCBANC_MOVI before
        // CONCBANC_PRIN. Later subqueries such as "select caja_rgt from [CAJAS_PRIN]" name no row
        // and need the single one their test inserts, so these tables must start empty.
        for (const char* t : {"CONCBANC_MOVI", "CONCBANC_PRIN", "COMPROBA_DETA", "COMPROBA_IMPO", "COMPROBA_PRIN",
                              "TIPOCOMP_DETA", "TIPOCOMP_PRIN", "CAJAS_PRIN"})
            run(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        // The bank is recorded before the account because its key is the account's owner.
        const int bank = fixture::entity({.type = "BAN", .code = "0011", .name = "BANCO ONCE"});
        account =
            fixture::entity({.type = "CUE", .code = "0001", .name = "CUENTA ONCE", .currency = "P", .owner = bank});
        customer = fixture::entity({.type = "CLI", .code = "0005", .name = "CLIENTE CINCO"});
        supplier = fixture::entity({.type = "PRO", .code = "0009", .name = "PROVEEDOR NUEVE"});
        fixture::valueType({.code = "CH", .name = "CHEQUE DE TERCEROS", .entityType = "BAN"});
        fixture::valueType({.code = "CP", .name = "CHEQUE PROPIO", .entityType = "CUE"});
        receipt = fixture::docType(QStringLiteral("RCB"), QStringLiteral("CCB"), "C", "E");
        deposit = fixture::docType(QStringLiteral("DEP"), QStringLiteral("INB"), "C", "E");
        payment = fixture::docType(QStringLiteral("OPA"), QStringLiteral("OPB"), "C", "E");
    }
    // Builds the item text of a document for one value. The entity is given as a three-letter
    // type, one separator and the code, and is split in two fields: line("I", "CH", "BAN 0011",
    // "111", 1 May 2026, "P", "200.00") gives {I|CH|BAN|0011|111|20260501|0|1|P|200.00|||||||0|}.
    // The last field is the key of a value already recorded, or 0 when the item brings a new one.
    static QString line(const char* move, const char* type, const char* entity, const char* number, const QDate& due,
                        const char* currency, const char* amount, int clearing = 0, const QString& value = "0")
    {
        // The strings go in through one call of arg(), which replaces all the places in a single
        // pass, so a "%" inside an argument is not taken for another place.
        return QStringLiteral("{%1|%2|%3|%4|%5|%6|1|%7|%8|||||||%9|}")
            .arg(QLatin1String(move), QLatin1String(type),
                 QLatin1String(entity).left(3) + QLatin1Char('|') + QLatin1String(entity).mid(4), QLatin1String(number),
                 due.toString(QStringLiteral("yyyyMMdd")), QString::number(clearing), QLatin1String(currency),
                 QLatin1String(amount), value);
    }
    // A cheque of the bank received from the customer and deposited in the account.
    QString deposited(const char* number, const QDate& received, const QDate& depositedOn, const char* currency,
                      const char* amount, const QString& rate, int clearing = 0)
    {
        // Each call uses two document numbers, the receipt's and then the deposit's: the first
        // call of a test makes RCB00000001 and DEP00000002, the second RCB00000003 and
        // DEP00000004. The rate is given to the receipt only.
        fixture::document(receipt, customer, QString::number(++numbered).rightJustified(8, u'0'), received,
                          line("I", "CH", "BAN 0011", number, received, currency, amount, clearing),
                          QLatin1String(currency), rate);
        // The receipt must be recorded by now, as it creates the value whose key the deposit
        // carries. The lookup goes by cheque number alone, so a test has to use each number once.
        const QString value = q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = ")
                                + Lite_txt(QLatin1String(number)));
        fixture::document(deposit, account, QString::number(++numbered).rightJustified(8, u'0'), depositedOn,
                          line("E", "CH", "BAN 0011", number, received, currency, amount, clearing, value));
        return value;
    }
    // Triggers the toolbar action whose data equals the word, then pumps so that what the action
    // left pending is done before the caller reads the form. A word that no action carries
    // triggers nothing.
    static void bar(Form* f, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
            if (a->data().toString() == word)
                a->trigger();
        pump();
    }
    // Gives each top-level row as its chosen columns, trimmed and joined by "|". An empty cell
    // still leaves its bar, so a row read on four columns has three bars even when it shows only a
    // balance.
    static QStringList rows(Form* f, std::initializer_list<int> columns)
    {
        QStringList out;
        auto* list = find<QTreeWidget>(f, "Anal_lvw");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c : columns)
                cells << list->topLevelItem(i)->text(c).trimmed();
            out << cells.join(u'|');
        }
        return out;
    }
    // Opens the query and sets account and period but does not run it, so a test can change more
    // filters before Act::Actualizar. It returns null when the form does not open, which callers
    // must check before going on.
    Form* bankQuery(const char* code, const QDate& from, const QDate& to)
    {
        Form* f = openCode(code, "FrmCBAN");
        if (!f)
            return nullptr;
        Sele_cbx(combo(f, "Enti_cbx"), QString::number(account));
        find<QDateEdit>(f, "Fini_trb")->setDate(from);
        find<QDateEdit>(f, "Ffin_trb")->setDate(to);
        return f;
    }

    // The dates of the tests are counted from this one: day.addDays(6) is 17/05/2026 and
    // day.addDays(30) is 10/06/2026.
    const QDate day{2026, 5, 11};
    int account = 0, customer = 0, supplier = 0, receipt = 0, deposit = 0, payment = 0;
    int numbered = 0; // the documents' numbers, from the first of each test
};

TEST_F(BankQueries, TheAccountingQueryCountsAForeignChequeAtItsRate)
{
    // Deposited on 6 May, before the period starts on the 11th, so it is seen only as the opening
    // balance of 200,00.
    deposited("111", day.addDays(-10), day.addDays(-5), "P", "200.00", QStringLiteral("1"));
    deposited("222", day, day.addDays(1), "D", "100.00", QStringLiteral("3.1"));
    // An own cheque issued into the portfolio, as the delivered type of the area "EVB" does it,
    // moves nothing of the account until the payment order pays it out.
    const int issue = fixture::docType(QStringLiteral("EGV"), QStringLiteral("EVB"), "C", "E");
    fixture::document(issue, account, QStringLiteral("00000098"), day.addDays(2),
                      line("I", "CP", "CUE 0001", "900", day.addDays(2), "P", "50.00"));
    // The payment order must deliver the cheque issued above and not a new one, so it is given the
    // key that the issue created.
    const QString own = q(QStringLiteral("select valo_rgt from [VALORES_PRIN] where nume_val = '900'"));
    fixture::document(payment, supplier, QStringLiteral("00000099"), day.addDays(2),
                      line("E", "CP", "CUE 0001", "900", day.addDays(2), "P", "50.00", 0, own));
    // A cancelled deposit moves nothing of the account.
    deposited("223", day, day.addDays(3), "P", "70.00", QStringLiteral("1"));
    // deposited() records the deposit after the receipt, so the highest key is the deposit's and
    // the receipt stays valid. The deposit is dated 14 May, inside the period asked for, and only
    // its cancellation keeps its 70,00 out.
    run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = (select max(comp_rgt) from "
                       "[COMPROBA_PRIN])"));

    Form* f = bankQuery("REBBB", day, day.addDays(6));
    ASSERT_TRUE(f);
    // Only the title up to " (" is compared; whatever follows in brackets is left out.
    EXPECT_EQ(f->title().section(QStringLiteral(" ("), 0, 0),
              QStringLiteral("CONSULTA CONTABLE DE MOVIMIENTO DE CUENTAS BANCARIAS"));
    bar(f, Act::Actualizar);
    // Date, document, entity, type, number, debit, credit, balance.
    EXPECT_EQ(rows(f, {2, 3, 4, 6, 7, 9, 10, 11}),
              (QStringList{QStringLiteral("|SALDO INICIAL||||||200,00"),
                           QStringLiteral("12/05/2026|DEP00000004|0001|CH|222|310,00||510,00"),
                           QStringLiteral("13/05/2026|OPA00000099|0009|CP|900||50,00|460,00")}));
    // The query leaves an entry in TRABAJOS_PRIN with the account's name and the period. It is
    // counted after a single Actualizar.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Consulta' and deta_trb = "
                               "'CUENTA ONCE (11/05/2026-17/05/2026)'")),
              QStringLiteral("1"));

    // A value without a rate is told, and counted at its face amount.
    run(QStringLiteral("update [VALORES_DETA] set pari_vad = Null where valo_rgt = (select valo_rgt from "
                       "[VALORES_PRIN] where nume_val = '222')"));
    // The message is announced before the refresh that shows it. At face amount the balance runs
    // 200,00 + 100,00 = 300,00, then 300,00 - 50,00 = 250,00.
    scriptedUi().expect(QStringLiteral("Existen Valores sin Paridad, Computados por su Importe de Origen: 222 !!"));
    bar(f, Act::Actualizar);
    EXPECT_EQ(rows(f, {7, 9, 11}), (QStringList{QStringLiteral("||200,00"), QStringLiteral("222|100,00|300,00"),
                                                QStringLiteral("900||250,00")}));
    // One counted in the opening balance is named too.
    run(QStringLiteral("update [VALORES_DETA] set pari_vad = 0 where valo_rgt = (select valo_rgt from "
                       "[VALORES_PRIN] where nume_val = '111')"));
    scriptedUi().expect(
        QStringLiteral("Existen Valores sin Paridad, Computados por su Importe de Origen: 111, 222 !!"));
    bar(f, Act::Actualizar);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(rows(f, {7, 11}),
              (QStringList{QStringLiteral("|200,00"), QStringLiteral("222|300,00"), QStringLiteral("900|250,00")}));

    // The list into the accounting sheet, below its titles, the amounts as numbers.
    QTemporaryDir templates;
    // The folder needs its closing slash here, as QTemporaryDir::path() gives the path without
    // one.
    par().Plan_par = templates.path() + QLatin1Char('/');
    deliverTemplate(templates.path(), QStringLiteral("FrmCBAN"));
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { bar(f, Act::Guardar); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Contable"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("CUENTA ONCE       11/05/2026  <>  17/05/2026"));
    // Row 5 holds the opening balance, so the first movement is in row 6. The sheet gives 100.00
    // and 0.00 where the list shows "100,00" and an empty credit, and the balance of 300.00 still
    // counts cheque 222 at its face amount.
    EXPECT_EQ(rowTexts(s, 6, 11), (QStringList{"12/05/2026", "DEP00000004", "0001", "CUENTA ONCE", "CH", "222",
                                               "11/05/2026", "100.00", "0.00", "300.00", ""}));
    EXPECT_EQ(underlinedColumns(s, 7, 11).size(), 11);
    // Of two rows chosen, only they go, in the list's order, the line under the last.
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // The current row is set first because setCurrentItem can replace the selection; the other row
    // is then added to it.
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(2)->setSelected(true);
    workbook::Workbook chosen;
    s = savedSheet([&] { bar(f, Act::Guardar); }, templates.filePath(QStringLiteral("elegidas.xlsx")), chosen);
    ASSERT_TRUE(s);
    // The opening balance stays in row 5 and the payment order moves up to row 6, as the unchosen
    // row between them leaves no gap. Row 7 must be empty, and the underline is now on row 6. The
    // date column is dropped by mid(1).
    EXPECT_EQ(rowTexts(s, 5, 6).mid(1), (QStringList{"SALDO INICIAL", "", "", "", ""}));
    EXPECT_EQ(rowTexts(s, 6, 6).mid(1), (QStringList{"OPA00000099", "0009", "PROVEEDOR NUEVE", "CP", "900"}));
    EXPECT_EQ(rowTexts(s, 7, 11), QStringList(11));
    EXPECT_EQ(underlinedColumns(s, 6, 11).size(), 11);
    resetOutputHooks();
    // The template is closed while its folder still exists; QTemporaryDir removes the folder when
    // the test ends.
    plantilla().close();

    // Without an account there is nothing to ask.
    Form* other = openCode("REBBB", "FrmCBAN");
    scriptedUi().expect(QStringLiteral("Ausencia de Información Suficiente para Realizar la Consulta !!"));
    bar(other, Act::Actualizar);
}

TEST_F(BankQueries, TheFinancialQueryPlacesValuesByAccreditationAndKeepsReconciledDates)
{
    // The clearing of 48 moves the accreditation of this cheque from 11 to 13 May, so it is listed
    // after cheque 444, though both were deposited on the same day.
    const QString cleared = deposited("333", day, day, "P", "80.00", QStringLiteral("1"), 48);
    const QString reconciled = deposited("444", day, day, "P", "20.00", QStringLiteral("1"));
    run(QStringLiteral("insert into [CONCBANC_PRIN] (cncb_cnc, nomb_cnc, enti_rgt) values ('0001', 'MAYO', %1)")
            .arg(account));
    // The value has a line in its receipt and one in its deposit. The filter on 'E' ties the
    // reconciliation to the deposit, which is the movement of the account. The inner select works
    // because CONCBANC_PRIN holds just the row inserted above.
    run(QStringLiteral("insert into [CONCBANC_MOVI] (cncb_rgt, item_cnm, comp_rgt, item_cnm_rela) select "
                       "(select cncb_rgt from [CONCBANC_PRIN]), 1, m.comp_rgt, m.item_cov from [COMPVALO_PRIN] m "
                       "where m.valo_rgt = %1 and m.movi_cov = 'E'")
            .arg(reconciled));
    // A rejection ("RCZ") is placed by its document's date; a deposit on the cut-off day counts,
    // one of the day after does not, though both fall in the period.
    const int rejection = fixture::docType(QStringLiteral("RCZ"), QStringLiteral("OPB"), "C", "E");
    // The document is of 13 May and its cheque falls due on 31 May, so the row's date shows which
    // of the two was used.
    fixture::document(rejection, supplier, QStringLiteral("00000097"), day.addDays(2),
                      line("E", "CP", "CUE 0001", "902", day.addDays(20), "P", "7.00"));
    deposited("555", day.addDays(30), day.addDays(30), "P", "5.00", QStringLiteral("1"));
    deposited("666", day.addDays(31), day.addDays(31), "P", "9.00", QStringLiteral("1"));
    Form* f = bankQuery("REBBA", day, day.addDays(40));
    ASSERT_TRUE(f);
    find<QDateEdit>(f, "Fech_trb")->setDate(day.addDays(30));
    EXPECT_EQ(find<QDateEdit>(f, "Fech_trb")->text(), QStringLiteral("10/06/2026"));
    bar(f, Act::Actualizar);
    // The balance runs 0,00 + 20,00 + 80,00 - 7,00 + 5,00 = 98,00. The credit column is not read,
    // so 902 shows only its effect on the balance. Cheque 666, of 11/06, lies inside the period
    // but after the cut-off of 10/06.
    EXPECT_EQ(rows(f, {2, 7, 9, 11, 13}),
              (QStringList{QStringLiteral("|||0,00|"), QStringLiteral("11/05/2026|444|20,00|20,00|MAYO"),
                           QStringLiteral("13/05/2026|333|80,00|100,00|"), QStringLiteral("13/05/2026|902||93,00|"),
                           QStringLiteral("10/06/2026|555|5,00|98,00|")}));
    // Reconciled "Si" lists only the reconciled movement, "No" all the others.
    find<QRadioButton>(f, "Conc_trb_conc")->click();
    bar(f, Act::Actualizar);
    EXPECT_EQ(rows(f, {7}), (QStringList{QString(), QStringLiteral("444")}));
    find<QRadioButton>(f, "Conc_trb_noco")->click();
    bar(f, Act::Actualizar);
    EXPECT_EQ(rows(f, {7}),
              (QStringList{QString(), QStringLiteral("333"), QStringLiteral("902"), QStringLiteral("555")}));
    // All movements are listed again because the next steps choose rows by position: 1 is the
    // reconciled cheque 444 and 2 is cheque 333.
    find<QRadioButton>(f, "Conc_trb_todo")->click();
    bar(f, Act::Actualizar);

    // Both rows chosen and given a new date: the reconciled one keeps its own.
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    list->setCurrentItem(list->topLevelItem(1));
    list->topLevelItem(2)->setSelected(true);
    bar(f, Act::Vencimiento);
    ASSERT_TRUE(find<QGroupBox>(f, "Fech_act")->isVisible());
    // The date offered is that of cheque 444, the current row; cheque 333, also chosen, stands at
    // 13/05.
    EXPECT_EQ(find<QDateEdit>(f, "Facr_trb")->text(), QStringLiteral("11/05/2026"));
    find<QDateEdit>(f, "Facr_trb")->setDate(day.addDays(3));
    scriptedUi().expect(QStringLiteral("Los Movimientos Conciliados Conservan su Fecha de Acreditación !!"));
    find<QPushButton>(f, "Fech_acc_ok")->click();
    pump();
    // Cheque 333 was recorded first and has the lower key, so "14,11" reads as 333 moved to the
    // 14th and 444 kept on the 11th.
    EXPECT_EQ(q(QStringLiteral("select string_agg(to_char(fech_vad_acre, 'DD'), ',' order by valo_rgt) from "
                               "[VALORES_DETA] where valo_rgt in (%1, %2)")
                    .arg(cleared, reconciled)),
              QStringLiteral("14,11"));
    // The list shows the new date without another Actualizar, and the change of two chosen rows
    // leaves one entry in TRABAJOS_PRIN.
    EXPECT_EQ(list->topLevelItem(2)->text(2), QStringLiteral("14/05/2026"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Vencimiento'")),
              QStringLiteral("1"));
}

TEST_F(BankQueries, TheCashQueryTotalsEachTypeHeldInBoxes)
{
    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('01', 'CAJA CENTRAL')"));
    const QString box = q(QStringLiteral("select caja_rgt from [CAJAS_PRIN]"));
    fixture::valueType({.code = "EF", .name = "EFECTIVO", .numbered = false, .cash = true});
    // Records a document with one cash item in the field order of line(). Cash has no entity or
    // number, so those fields stay empty, and the box goes in the fifteenth field. The box is
    // always the one read above.
    const auto cash = [&](int type, int entity, const char* number, const QDate& on, const char* move,
                          const char* amount, const char* currency, const QString& rate) {
        fixture::document(type, entity, QLatin1String(number), on,
                          QStringLiteral("{%1|EF||||%2|0|1|%3|%4|||||%5|0|0|}")
                              .arg(QLatin1String(move), on.toString(QStringLiteral("yyyyMMdd")),
                                   QLatin1String(currency), QLatin1String(amount), box),
                          QLatin1String(currency), rate);
    };
    cash(receipt, customer, "00000001", day.addDays(-1), "I", "40.00", "P", QStringLiteral("1"));
    cash(receipt, customer, "00000002", day, "I", "10.00", "D", QStringLiteral("3.1"));
    cash(payment, supplier, "00000003", day, "E", "5.00", "P", QStringLiteral("1"));
    // Cancelled: counted nowhere.
    cash(receipt, customer, "00000004", day, "I", "1000.00", "P", QStringLiteral("1"));
    // The cancellation picks the document with the highest key, so it must run before the next
    // receipt is recorded.
    run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = (select max(comp_rgt) from "
                       "[COMPROBA_PRIN])"));
    // The day after the period: in no line, total or balance.
    cash(receipt, customer, "00000006", day.addDays(1), "I", "500.00", "P", QStringLiteral("1"));
    Form* f = openCode("REBC", "FrmCBAN");
    ASSERT_TRUE(f);
    Sele_cbx(combo(f, "Caja_cbx"), QString());
    find<QDateEdit>(f, "Fini_trb")->setDate(day);
    find<QDateEdit>(f, "Ffin_trb")->setDate(day);
    bar(f, Act::Actualizar);
    // Date, document, entity or type, name, debit, credit, balance; a foreign value at its rate.
    EXPECT_EQ(rows(f, {2, 3, 4, 5, 9, 10, 11}),
              (QStringList{QStringLiteral("||||||40,00"),
                           QStringLiteral("11/05/2026|OPA00000003|0009|PROVEEDOR NUEVE||5,00|35,00"),
                           QStringLiteral("11/05/2026|RCB00000002|0005|CLIENTE CINCO|31,00||66,00"),
                           QStringLiteral("||EF|EFECTIVO|31,00|5,00|66,00")}));

    // A foreign value without a rate, none or 0, counts at its face amount and is told, by its
    // document when it has no number.
    const QStringList faceAmount{QStringLiteral("||||||40,00"),
                                 QStringLiteral("11/05/2026|OPA00000003|0009|PROVEEDOR NUEVE||5,00|35,00"),
                                 QStringLiteral("11/05/2026|RCB00000002|0005|CLIENTE CINCO|10,00||45,00"),
                                 QStringLiteral("||EF|EFECTIVO|10,00|5,00|45,00")};
    for (const char* rate : {"Null", "0"}) {
        SCOPED_TRACE(rate);
        // Only the values in "D" lose their rate, so the 40,00 and 5,00 in "P" stay as they were
        // and the balance closes at 35,00 + 10,00 = 45,00.
        run(QStringLiteral("update [VALORES_DETA] set pari_vad = %1 where mone_vad = 'D'").arg(QLatin1String(rate)));
        scriptedUi().expect(
            QStringLiteral("Existen Valores sin Paridad, Computados por su Importe de Origen: RCB00000002 !!"));
        bar(f, Act::Actualizar);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(rows(f, {2, 3, 4, 5, 9, 10, 11}), faceAmount);
    }
    // In its own currency no rate is asked for.
    Sele_cbx(combo(f, "Mone_cbx"), QStringLiteral("D"));
    bar(f, Act::Actualizar);
    EXPECT_EQ(rows(f, {3, 9, 10, 11}),
              (QStringList{QStringLiteral("|||0,00"), QStringLiteral("RCB00000002|10,00||10,00"),
                           QStringLiteral("|10,00||10,00")}));

    // With one box chosen, only what went through it.
    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('02', 'CAJA GUARDIA')"));
    const QString other = q(QStringLiteral("select caja_rgt from [CAJAS_PRIN] where caja_caj = '02'"));
    // Written out because the cash helper always uses the first box. Its 7,00 is dated inside the
    // period, so only the choice of box keeps it out of the rows below.
    fixture::document(
        receipt, customer, QStringLiteral("00000005"), day,
        QStringLiteral("{I|EF||||%1|0|1|P|7.00|||||%2|0|0|}").arg(day.toString(QStringLiteral("yyyyMMdd")), other));
    Sele_cbx(combo(f, "Mone_cbx"), QString());
    Sele_cbx(combo(f, "Caja_cbx"), box);
    // The rate is put back, as the loop left it at 0, and the foreign receipt counts 31,00 again.
    run(QStringLiteral("update [VALORES_DETA] set pari_vad = 3.1 where mone_vad = 'D'"));
    bar(f, Act::Actualizar);
    EXPECT_EQ(rows(f, {3, 9, 10, 11}),
              (QStringList{QStringLiteral("|||40,00"), QStringLiteral("OPA00000003||5,00|35,00"),
                           QStringLiteral("RCB00000002|31,00||66,00"), QStringLiteral("|31,00|5,00|66,00")}));
}

// Each foreign amount is converted and rounded to the cent where it is converted: two values of
// 1,00 at a parity of 0,005 show 0,01 each and bring the balance to 0,02, in the bank account and
// in the cash box. The local currency is the environment's.
TEST_F(BankQueries, EachBalanceIsTheSumOfTheConvertedAmountsShown)
{
    deposited("771", day, day, "D", "1.00", QStringLiteral("0.005"));
    deposited("772", day, day, "D", "1.00", QStringLiteral("0.005"));
    Form* bank = bankQuery("REBBB", day, day);
    ASSERT_TRUE(bank);
    bar(bank, Act::Actualizar);
    // Each amount is 1,00 x 0,005 = 0,005, shown as 0,01. Adding before rounding would bring the
    // balance to 0,01, so the 0,02 tells the two ways apart.
    EXPECT_EQ(rows(bank, {7, 9, 11}), (QStringList{QStringLiteral("||0,00"), QStringLiteral("771|0,01|0,01"),
                                                   QStringLiteral("772|0,01|0,02")}));

    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('01', 'CAJA CENTRAL')"));
    fixture::valueType({.code = "EF", .name = "EFECTIVO", .numbered = false, .cash = true});
    // The numbers start at 11 because the deposits above already used receipt numbers 1 and 3.
    for (const char* number : {"00000011", "00000012"})
        fixture::document(
            receipt, customer, QLatin1String(number), day,
            QStringLiteral("{I|EF||||%1|0|1|D|1.00|||||%2|0|0|}")
                .arg(day.toString(QStringLiteral("yyyyMMdd")), q(QStringLiteral("select caja_rgt from [CAJAS_PRIN]"))),
            QStringLiteral("D"), QStringLiteral("0.005"));
    // Sets the parity on all the values in "D", the two cheques included, so the cash figures rest
    // on 0,005 whatever the documents stored.
    run(QStringLiteral("update [VALORES_DETA] set pari_vad = 0.005 where mone_vad = 'D'"));
    Form* cash = openCode("REBC", "FrmCBAN");
    ASSERT_TRUE(cash);
    Sele_cbx(combo(cash, "Caja_cbx"), QString());
    find<QDateEdit>(cash, "Fini_trb")->setDate(day);
    find<QDateEdit>(cash, "Ffin_trb")->setDate(day);
    bar(cash, Act::Actualizar);
    // The cheques of the bank part name no box and are not listed here. The total row must also
    // add the rounded amounts, 0,01 + 0,01.
    EXPECT_EQ(rows(cash, {3, 9, 11}),
              (QStringList{QStringLiteral("||0,00"), QStringLiteral("RCB00000011|0,01|0,01"),
                           QStringLiteral("RCB00000012|0,01|0,02"), QStringLiteral("|0,02|0,02")}));
}

TEST_F(BankQueries, AValuePassedToABoxWithoutAStateStaysInTheCashAndValueQueries)
{
    run(QStringLiteral("insert into [CAJAS_PRIN] (caja_caj, nomb_caj) values ('01', 'CAJA CENTRAL'), "
                       "('02', 'CAJA GUARDIA')"));
    const QString first = q(QStringLiteral("select caja_rgt from [CAJAS_PRIN] where caja_caj = '01'"));
    const QString second = q(QStringLiteral("select caja_rgt from [CAJAS_PRIN] where caja_caj = '02'"));
    fixture::valueType({.code = "EF", .name = "EFECTIVO", .numbered = false, .cash = true});
    // The pass's type names no state for a pass: the value is left with none.
    const int pass = fixture::docType(QStringLiteral("PAS"), QStringLiteral("PCJ"), "C", "E");
    // Here the item names two boxes, the one the value is in or enters and the one it is passed
    // to, and the key of the value passed. The document's key is returned so that a test can
    // cancel exactly that one.
    const auto cash = [&](int type, int entity, const char* number, const QDate& on, const char* move,
                          const char* amount, const QString& from, const QString& to, const QString& value) {
        return fixture::document(type, entity, QLatin1String(number), on,
                                 QStringLiteral("{%1|EF||||%2|0|1|P|%3|||||%4|%5|%6|}")
                                     .arg(QLatin1String(move), on.toString(QStringLiteral("yyyyMMdd")),
                                          QLatin1String(amount), from, to, value));
    };
    // Received on the period's first day, passed on its last one; a cancelled receipt beside it.
    cash(receipt, customer, "00000001", day, "I", "40.00", first, QString(), QStringLiteral("0"));
    // The highest key is that of the receipt just recorded; the later receipt creates another
    // value, so it has to be read here. The pass needs this key to move the same value.
    const QString value = q(QStringLiteral("select max(valo_rgt) from [VALORES_PRIN]"));
    cash(pass, customer, "00000002", day.addDays(1), "P", "40.00", first, second, value);
    // Dated inside the period and received in the second box, so its 7,00 would show in two of the
    // cases below if the cancellation were not respected.
    const int cancelled =
        cash(receipt, customer, "00000003", day.addDays(1), "I", "7.00", second, QString(), QStringLiteral("0"));
    run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = %1").arg(cancelled));
    // The rest of the test means something only if the pass really left the value without a state,
    // so the test stops here otherwise.
    ASSERT_EQ(q(QStringLiteral("select coalesce(eval_rgt, 0) from [VALORES_PRIN] where valo_rgt = %1").arg(value)),
              QStringLiteral("0"));

    Form* f = openCode("REBC", "FrmCBAN");
    ASSERT_TRUE(f);
    find<QDateEdit>(f, "Fini_trb")->setDate(day);
    find<QDateEdit>(f, "Ffin_trb")->setDate(day.addDays(1));
    struct Case {
        QString box;
        QStringList rows; // document, debit, credit, balance
    };
    // With all boxes asked for, the pass is no movement and only the receipt shows. For the first
    // box it is a credit that brings 40,00 down to 0,00, and for the second a debit, so the same
    // document appears on opposite sides.
    for (const Case& c :
         {Case{QString(), {"|||0,00", "RCB00000001|40,00||40,00", "|40,00||40,00"}},
          Case{first, {"|||0,00", "RCB00000001|40,00||40,00", "PAS00000002||40,00|0,00", "|40,00|40,00|0,00"}},
          Case{second, {"|||0,00", "PAS00000002|40,00||40,00", "|40,00||40,00"}}}) {
        SCOPED_TRACE(c.box.toStdString());
        Sele_cbx(combo(f, "Caja_cbx"), c.box);
        bar(f, Act::Actualizar);
        EXPECT_EQ(rows(f, {3, 9, 10, 11}), c.rows);
    }

    // The values received from the customer list it too.
    ValueQuery v;
    v.kind = cval::CVO;
    v.entityType = QStringLiteral("CLI");
    v.entityCode = QStringLiteral("0005");
    v.from = day;
    v.to = day;
    // Cval_sql gives a select, which is wrapped to collect its keys. The result must be exactly
    // the one key: a value listed twice would give two keys with a comma, and one dropped for want
    // of a state would give none.
    EXPECT_EQ(q(QStringLiteral("select string_agg(valo_rgx::text, ',') from (%1) r").arg(Cval_sql(v))), value);
}

} // namespace
} // namespace velmor::test
