// The due-date query form as the menu opens it, its month drill-down and its workbook.
#include "accounts/FrmCVCC.h"
#include "ledger.h"

#include "core/sqlexec.h"
#include "framework/combos.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/scriptedseams.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace ledger;

class Cvcc : public QueryFormTest<FrmCVCC> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        for (const char* t : {"comprela_venc", "compvenc_nota", "compvenc_prin", "comproba_esta", "comproba_impo",
                              "comproba_deta", "comproba_prin"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        scriptedSeams().fixedNow = QDateTime(QDate(2024, 3, 10), QTime(10, 0));
    }
    static QTreeWidget* list(QWidget* f) { return find<QTreeWidget>(f, "Anal_lvw"); }
};

TEST_F(Cvcc, TheWeeklyViewOpensItsMonthsDueDates)
{
    const int invoice = docType(QStringLiteral("FZD"), 1);
    const int client = entity({.code = QStringLiteral("6001"), .name = QStringLiteral("ACME")});
    document({.type = invoice,
              .typeCode = QStringLiteral("FZD"),
              .entity = client,
              .date = QDate(2024, 1, 5),
              .total = QStringLiteral("500"),
              .dues = {{QStringLiteral("500"), QDate(2024, 2, 20)}}});
    FrmCVCC* f = query("RBBDB");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CONSULTA DE VENCIMIENTOS SEMANALES (%1)").arg(par().Base_par));
    EXPECT_TRUE(find<QGroupBox>(f, "Peri_frm")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(f, "Mone_frm")->isHidden());
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Tent_cbx")).text(), QStringLiteral("CLI"));
    find<QPushButton>(f, "Pint_tcm")->setProperty("Tag", QStringLiteral("('FZD')##tcom_tcm##"));
    press(f, "Actualizar");
    ASSERT_EQ(list(f)->topLevelItemCount(), 1);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(5), QStringLiteral("500,00")); // 15 al 21
    EXPECT_EQ(list(f)->topLevelItem(0)->text(7), QStringLiteral("500,00"));
    list(f)->setCurrentItem(list(f)->topLevelItem(0));
    const int before = int(frame->forms().size());
    press(f, "Ver");
    settle(frame.get());
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    Form* month = frame->forms().last();
    EXPECT_EQ(month->windowTitle(), QStringLiteral("CONSULTA DE VENCIMIENTOS GENERALES (%1)").arg(par().Base_par));
    EXPECT_EQ(find<QDateEdit>(month, "Fini_trb")->date(), QDate(2024, 2, 1));
    EXPECT_EQ(find<QDateEdit>(month, "Ffin_trb")->date(), QDate(2024, 2, 29));

    // The period's due dates into the template's sheet of its own.
    deliver("FrmCCTE");
    find<QPushButton>(month, "Pint_tcm")->setProperty("Tag", QStringLiteral("('FZD')##tcom_tcm##"));
    key(month, Qt::Key_F5);
    ASSERT_EQ(list(month)->topLevelItemCount(), 2);
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(month, "Guardar"); }, templates.filePath(QStringLiteral("v.xlsx")), out);
    ASSERT_TRUE(s);
    const int first = s->pageSetup().titleLastRow + 1;
    EXPECT_TRUE(s->value(first, 1).text().endsWith(QStringLiteral("    (01/02/2024 AL 29/02/2024)")));
    EXPECT_EQ(s->value(first + 1, 4).text(), QStringLiteral("6001"));
    EXPECT_EQ(s->value(first + 1, 6).text(), QStringLiteral("500"));
}

} // namespace
} // namespace velmor::test
