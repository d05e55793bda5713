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

class Lcte : public QueryFormTest<FrmLCTE> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        for (const char* t : {"comprela_venc", "compvenc_nota", "compvenc_prin", "comproba_esta", "comproba_impo",
                              "comproba_deta", "comproba_prin"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        scriptedSeams().fixedNow = QDateTime(QDate(2024, 6, 30), QTime(10, 0));
        deliver("FrmLCTE");
        inicio().Exce_par = true;
    }
};

TEST_F(Lcte, TheHistoricListingBandsEachEntityWithItsOpeningBalance)
{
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
    EXPECT_EQ(f->windowTitle().left(16), QStringLiteral("CUENTA CORRIENTE"));
    find<QRadioButton>(f, "Tipo_trb_hist")->click();
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('5001','5002')##nomb_ent##"));
    const QString file = templates.filePath(QStringLiteral("listado.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), file);
    choose(f, QStringLiteral("Guardar"));
    workbook::Workbook book;
    ASSERT_TRUE(book.load(file)) << book.error().toStdString();
    workbook::Sheet* s = book.sheet(1);
    const int first = s->pageSetup().titleLastRow + 1;
    EXPECT_EQ(s->value(first, 1).text(), QStringLiteral("ACME    (5001)"));
    EXPECT_EQ(rowTexts(s, first + 1, 7).value(0), QStringLiteral("SALDO INICIAL"));
    EXPECT_EQ(s->value(first + 1, 7).text(), QStringLiteral("300"));
    EXPECT_EQ(s->value(first + 2, 5).text(), QStringLiteral("100"));
    EXPECT_EQ(s->value(first + 2, 7).text(), QStringLiteral("400"));
    EXPECT_EQ(s->value(first + 3, 6).text(), QStringLiteral("50"));
    EXPECT_EQ(s->value(first + 3, 7).text(), QStringLiteral("350"));
    EXPECT_EQ(s->lastRow(), first + 3);
}

TEST_F(Lcte, NoEntityPickedIsToldAndNothingIsMade)
{
    FrmLCTE* f = query("RBBBC");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('')##nomb_ent##"));
    scriptedSeams().expect(QStringLiteral("save"), templates.filePath(QStringLiteral("nada.xlsx")));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Guardar"));
    EXPECT_FALSE(QFile::exists(templates.filePath(QStringLiteral("nada.xlsx"))));
}

} // namespace
} // namespace velmor::test
