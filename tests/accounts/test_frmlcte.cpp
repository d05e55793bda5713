// The current-account listing straight into its workbook.
#include "accounts/FrmLCTE.h"
#include "ledger.h"

#include "core/sqlexec.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/scriptedseams.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace ledger;

// Each test starts from empty document tables on 30 June 2024, inserts documents and applications,
// and opens the listing with RBBBC. It then picks the historic or pending kind where that matters,
// puts the entity codes in a button's Tag, scripts the save path and chooses Guardar. The results
// are read by loading the saved file again, so the checks cover what reached the disk; rows are
// counted from the first one under the sheet's repeated headings.
class Lcte : public QueryFormTest<FrmLCTE> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        // The sheets are checked down to their last row, so a leftover document would show as an
        // extra line or a different balance. The due items go before the documents they belong to,
        // and a failed delete stops the test.
        for (const char* t : {"comprela_venc", "compvenc_nota", "compvenc_prin", "comproba_esta", "comproba_impo",
                              "comproba_deta", "comproba_prin"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // The last day of June: the listing's period is that month, and documents dated in May go
        // into the opening balance.
        scriptedSeams().fixedNow = QDateTime(QDate(2024, 6, 30), QTime(10, 0));
        deliver("FrmLCTE");
        // Set on the shared session object, not on the form, and before a test opens one.
        inicio().Exce_par = true;
    }
};

TEST_F(Lcte, TheHistoricListingBandsEachEntityWithItsOpeningBalance)
{
    // The sign decides the side: 1 puts the amount in column 5 and raises the balance, -1 puts it
    // in column 6 and lowers it.
    const int invoice = docType(QStringLiteral("FZE"), 1);
    const int receipt = docType(QStringLiteral("RZE"), -1);
    const int acme = entity({.code = QStringLiteral("5001"), .name = QStringLiteral("ACME")});
    const int idle = entity({.code = QStringLiteral("5002"), .name = QStringLiteral("BETA")});
    // Without a market: listed (a document without a market passes every market selection).
    document({.type = invoice,
              .typeCode = QStringLiteral("FZE"),
              .entity = acme,
              .date = QDate(2024, 5, 1),
              .total = QStringLiteral("300")});
    document({.type = invoice,
              .typeCode = QStringLiteral("FZE"),
              .entity = acme,
              .date = QDate(2024, 6, 3),
              .total = QStringLiteral("100")});
    document({.type = receipt,
              .typeCode = QStringLiteral("RZE"),
              .entity = acme,
              .date = QDate(2024, 6, 4),
              .total = QStringLiteral("50")});
    // A balance but nothing in the period: left out.
    document({.type = invoice,
              .typeCode = QStringLiteral("FZE"),
              .entity = idle,
              .date = QDate(2024, 5, 1),
              .total = QStringLiteral("70")});

    FrmLCTE* f = query("RBBBC");
    ASSERT_TRUE(f);
    // CUENTA CORRIENTE is exactly 16 characters; the rest of the title is not checked.
    EXPECT_EQ(f->windowTitle().left(16), QStringLiteral("CUENTA CORRIENTE"));
    find<QRadioButton>(f, "Tipo_trb_hist")->click();
    // Both entities are selected, so the second one can be missing from the sheet only because it
    // has no movement in the period.
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('5001','5002')##nomb_ent##"));
    const QString file = templates.filePath(QStringLiteral("listado.xlsx"));
    // The path has to be scripted before Guardar, which asks for it.
    scriptedSeams().expect(QStringLiteral("save"), file);
    choose(f, QStringLiteral("Guardar"));
    workbook::Workbook book;
    ASSERT_TRUE(book.load(file)) << book.error().toStdString();
    workbook::Sheet* s = book.sheet(1);
    // The entity's band, then its opening balance, then its movements by date.
    const int first = s->pageSetup().titleLastRow + 1;
    // The name, four spaces and the code in parentheses.
    EXPECT_EQ(s->value(first, 1).text(), QStringLiteral("ACME    (5001)"));
    EXPECT_EQ(rowTexts(s, first + 1, 7).value(0), QStringLiteral("SALDO INICIAL"));
    // The May invoice, which lies before the period and is therefore carried in the balance and
    // not listed as a movement.
    EXPECT_EQ(s->value(first + 1, 7).text(), QStringLiteral("300"));
    EXPECT_EQ(s->value(first + 2, 5).text(), QStringLiteral("100"));
    // Column 7 is a running balance: 300 + 100 = 400, and the receipt brings it to 400 - 50 = 350.
    EXPECT_EQ(s->value(first + 2, 7).text(), QStringLiteral("400"));
    EXPECT_EQ(s->value(first + 3, 6).text(), QStringLiteral("50"));
    EXPECT_EQ(s->value(first + 3, 7).text(), QStringLiteral("350"));
    // The receipt is the last row: no band for the idle entity and no totals row.
    EXPECT_EQ(s->lastRow(), first + 3);
}

// The pending listing lists what is still owed instalment by instalment: one paid in full is not
// listed, one paid in part shows what is left of it.
TEST_F(Lcte, ThePendingListingLeavesOutTheInstalmentsPaidInFull)
{
    const int invoice = docType(QStringLiteral("FZE"), 1);
    const int receipt = docType(QStringLiteral("RZE"), -1);
    const int acme = entity({.code = QStringLiteral("5004"), .name = QStringLiteral("ACME")});
    // Two instalments, 60 and 40, numbered 1 and 2 in the order given.
    const int owed =
        document({.type = invoice,
                  .typeCode = QStringLiteral("FZE"),
                  .entity = acme,
                  .date = QDate(2024, 6, 1),
                  .total = QStringLiteral("100"),
                  .dues = {{QStringLiteral("60"), QDate(2024, 7, 1)}, {QStringLiteral("40"), QDate(2024, 8, 1)}}});
    const int paid = document({.type = receipt,
                               .typeCode = QStringLiteral("RZE"),
                               .entity = acme,
                               .date = QDate(2024, 6, 10),
                               .total = QStringLiteral("70")});
    // The receipt's 70 is used up: 60 settles the first instalment and 10 goes to the second.
    // Nothing of the receipt is left over to be listed on its own.
    apply(paid, owed, 1, QStringLiteral("60"));
    apply(paid, owed, 2, QStringLiteral("10"));

    FrmLCTE* f = query("RBBBC");
    ASSERT_TRUE(f);
    find<QRadioButton>(f, "Tipo_trb_pend")->click();
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('5004')##nomb_ent##"));
    const QString file = templates.filePath(QStringLiteral("pendientes.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), file);
    choose(f, QStringLiteral("Guardar"));
    workbook::Workbook book;
    ASSERT_TRUE(book.load(file)) << book.error().toStdString();
    workbook::Sheet* s = book.sheet(1);
    const int first = s->pageSetup().titleLastRow + 1;
    EXPECT_EQ(s->value(first, 1).text(), QStringLiteral("ACME    (5004)"));
    // What is left of the second instalment, 40 - 10 = 30, and not its original amount.
    EXPECT_EQ(s->value(first + 2, 5).text(), QStringLiteral("30"));
    EXPECT_EQ(s->value(first + 2, 7).text(), QStringLiteral("30"));
    // With the sheet ending here, neither the settled instalment nor the receipt has a row after
    // it.
    EXPECT_EQ(s->lastRow(), first + 2);
}

TEST_F(Lcte, NoEntityPickedIsToldAndNothingIsMade)
{
    FrmLCTE* f = query("RBBBC");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('')##nomb_ent##"));
    // A path is on offer, so the missing file at the end is due to the refusal and not to the lack
    // of a place to save.
    scriptedSeams().expect(QStringLiteral("save"), templates.filePath(QStringLiteral("nada.xlsx")));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Guardar"));
    EXPECT_FALSE(QFile::exists(templates.filePath(QStringLiteral("nada.xlsx"))));
}

// Every amount reaches the listing in the user's currency, at its document's parity: an opening
// of 100 at 2,5 less a local 100 is 150. A document without a rate writes no amount, leaves the
// balance as it was and is named; a cancelled one is not listed. The local currency is the
// environment's.
TEST_F(Lcte, ForeignAmountsAreListedConvertedAndThoseWithoutARateTold)
{
    const int invoice = docType(QStringLiteral("FZE"), 1);
    const int receipt = docType(QStringLiteral("RZE"), -1);
    const int acme = entity({.code = QStringLiteral("5003"), .name = QStringLiteral("ACME")});
    // One document for acme with its whole total due 30 days after its date; returns its comp_rgt,
    // used to cancel it or look up its name.
    const auto doc = [&](int type, const char* code, const QDate& date, const char* total, const char* currency,
                         const char* parity) {
        return document({.type = type,
                         .typeCode = QLatin1String(code),
                         .entity = acme,
                         .date = date,
                         .total = QLatin1String(total),
                         .dues = {{QLatin1String(total), date.addDays(30)}},
                         .currency = QLatin1String(currency),
                         .parity = QLatin1String(parity)});
    };
    // Both are dated the day before the period opens, so they show only through the opening
    // balance: 100 x 2.5 - 100 = 150.
    doc(invoice, "FZE", QDate(2024, 5, 31), "100", "D", "2.5");
    doc(receipt, "RZE", QDate(2024, 5, 31), "100", "P", "1");
    // The first and the last day of the period.
    doc(invoice, "FZE", QDate(2024, 6, 1), "100", "D", "2.5");
    const int unrated = doc(invoice, "FZE", QDate(2024, 6, 30), "40", "D", "Null");
    // Dated inside the period and in local currency, so that only the cancellation can keep it out
    // of the sheet.
    const int cancelled = doc(invoice, "FZE", QDate(2024, 6, 30), "500", "P", "1");
    // A date in anul marks the document as cancelled; it is set afterwards, once the document
    // exists.
    run(QStringLiteral("update [COMPROBA_PRIN] set anul=now() where comp_rgt=%1").arg(cancelled));
    // Read before the listing is made, because both the expected message and the row's first
    // column carry this name.
    const QString name =
        q(QStringLiteral("select concat(trim(tcom_com), punt_com, nume_com) from [COMPROBA_PRIN] where comp_rgt=%1")
              .arg(unrated));

    FrmLCTE* f = query("RBBBC");
    ASSERT_TRUE(f);
    find<QRadioButton>(f, "Tipo_trb_hist")->click();
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('5003')##nomb_ent##"));
    const QString file = templates.filePath(QStringLiteral("divisas.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), file);
    scriptedUi().expect(QStringLiteral("Existen Comprobantes sin Paridad, no Computados en los Importes: ") + name
                        + QStringLiteral(" !!"));
    choose(f, QStringLiteral("Guardar"));
    EXPECT_TRUE(scriptedUi().allShown());
    workbook::Workbook book;
    ASSERT_TRUE(book.load(file)) << book.error().toStdString();
    workbook::Sheet* s = book.sheet(1);
    const int first = s->pageSetup().titleLastRow + 1;
    EXPECT_EQ(s->value(first + 1, 7).text(), QStringLiteral("150"));
    // The invoice of 1 June at its parity, 100 x 2.5 = 250, which takes the balance from 150 to
    // 400.
    EXPECT_EQ(s->value(first + 2, 5).text(), QStringLiteral("250"));
    EXPECT_EQ(s->value(first + 2, 7).text(), QStringLiteral("400"));
    EXPECT_EQ(s->value(first + 3, 1).text(), name);
    // QString compares null and empty texts as equal, so either form of an empty cell passes; a 0
    // would not.
    EXPECT_EQ(s->value(first + 3, 5).text(), QString());
    EXPECT_EQ(s->value(first + 3, 7).text(), QStringLiteral("400"));
    // The document without a rate is the last row, so the cancelled one of the same day has none.
    EXPECT_EQ(s->lastRow(), first + 3);

    // Pending: the same due dates, converted.
    find<QRadioButton>(f, "Tipo_trb_pend")->click();
    const QString pending = templates.filePath(QStringLiteral("pendiente.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), pending);
    scriptedUi().expect(QStringLiteral("Existen Comprobantes sin Paridad, no Computados en los Importes: ") + name
                        + QStringLiteral(" !!"));
    choose(f, QStringLiteral("Guardar"));
    EXPECT_TRUE(scriptedUi().allShown());
    workbook::Workbook due;
    ASSERT_TRUE(due.load(pending)) << due.error().toStdString();
    workbook::Sheet* d = due.sheet(1);
    // Nothing has been applied, so every converted amount is still pending: 250 + 250 - 100 = 400,
    // again without the 40 that has no rate.
    EXPECT_EQ(d->value(d->lastRow(), 7).text(), QStringLiteral("400"));
}

} // namespace
} // namespace velmor::test
