// The due-date query form as the menu opens it, its month drill-down and its workbook.
#include "accounts/FrmCVCC.h"
#include "ledger.h"

#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/scriptedseams.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace ledger;

// Each test starts from empty document tables and a fixed clock, inserts the documents it needs,
// opens the due-date form in one of its modes and puts a document-type filter in a button's Tag.
// Actualizar or F5 then fills the list, and the tests check its cells, the forms opened from its
// rows, the saved sheet or the rewritten rows of COMPVENC_PRIN. The filter has to be in place
// before the refresh, and expected messages are scripted before the action that raises them.
class Cvcc : public QueryFormTest<FrmCVCC> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        // The row counts and totals below are exact, so a document left over from another test
        // would break them. The due items carry the comp_rgt of their document and are deleted
        // ahead of comproba_prin. A failed delete ends SetUp here, and the test body does not run.
        for (const char* t : {"comprela_venc", "compvenc_nota", "compvenc_prin", "comproba_esta", "comproba_impo",
                              "comproba_deta", "comproba_prin"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // The monthly view's headings are counted from this date, so moving it to another month
        // shifts the expected names and the column of the April due date.
        scriptedSeams().fixedNow = QDateTime(QDate(2024, 3, 10), QTime(10, 0));
    }
    // Takes any widget, so it serves the form under test and the plain Form that the drill-down
    // opens.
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
    // RBBDB opens the weekly mode and RBBDA, further down, the general one; the window title tells
    // them apart.
    FrmCVCC* f = query("RBBDB");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CONSULTA DE VENCIMIENTOS SEMANALES (%1)").arg(par().Base_par));
    // isHidden is true only for a widget hidden itself, whereas isVisible would also be false
    // because of a hidden parent.
    EXPECT_TRUE(find<QGroupBox>(f, "Peri_frm")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(f, "Mone_frm")->isHidden());
    // The period is hidden in this mode: the first control shown takes the keyboard.
    EXPECT_EQ(f->focusWidget(), find<QPushButton>(f, "Pint_tcm"));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Tent_cbx")).text(), QStringLiteral("CLI"));
    // The filter is read from the button's Tag: the quoted codes in parentheses, then the column
    // they apply to between ## marks. Setting it directly skips the picker.
    find<QPushButton>(f, "Pint_tcm")->setProperty("Tag", QStringLiteral("('FZD')##tcom_tcm##"));
    press(f, "Actualizar");
    // One row and no totals row, unlike the monthly and general lists.
    ASSERT_EQ(list(f)->topLevelItemCount(), 1);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(5), QStringLiteral("500,00")); // 15 al 21
    // Column 7 adds up the weeks of the row; with a single due item it equals the one week filled.
    EXPECT_EQ(list(f)->topLevelItem(0)->text(7), QStringLiteral("500,00"));
    list(f)->setCurrentItem(list(f)->topLevelItem(0));
    // Counted before the press, so that the last form in the frame is known to be the one Ver
    // opened.
    const int before = int(frame->forms().size());
    press(f, "Ver");
    settle(frame.get());
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    Form* month = frame->forms().last();
    EXPECT_EQ(month->windowTitle(), QStringLiteral("CONSULTA DE VENCIMIENTOS GENERALES (%1)").arg(par().Base_par));
    EXPECT_EQ(find<QDateEdit>(month, "Fini_trb")->date(), QDate(2024, 2, 1));
    // 2024 is a leap year, so the period has to close on the 29th.
    EXPECT_EQ(find<QDateEdit>(month, "Ffin_trb")->date(), QDate(2024, 2, 29));

    // The period's due dates into the template's sheet of its own.
    deliver("FrmCCTE");
    // The drill-down has its own filter button, so the selection is made again on it.
    find<QPushButton>(month, "Pint_tcm")->setProperty("Tag", QStringLiteral("('FZD')##tcom_tcm##"));
    key(month, Qt::Key_F5);
    // The due item and the total.
    ASSERT_EQ(list(month)->topLevelItemCount(), 2);
    workbook::Workbook out;
    // The workbook is declared outside the call because the sheet is read from it until the end of
    // the test.
    workbook::Sheet* s =
        savedSheet([&] { press(month, "Guardar"); }, templates.filePath(QStringLiteral("v.xlsx")), out);
    ASSERT_TRUE(s);
    // The rows up to titleLastRow are the sheet's repeated headings; the band comes right under
    // them and the first due item one row further down.
    const int first = s->pageSetup().titleLastRow + 1;
    EXPECT_TRUE(s->value(first, 1).text().endsWith(QStringLiteral("    (01/02/2024 AL 29/02/2024)")));
    EXPECT_EQ(s->value(first + 1, 4).text(), QStringLiteral("6001"));
    // The sheet gives the plain number, where the list shows 500,00.
    EXPECT_EQ(s->value(first + 1, 6).text(), QStringLiteral("500"));
    // The title a grey band merged over its columns; the bar free again once the output ended.
    EXPECT_TRUE(s->merges().contains((workbook::Range{first, 1, first, 7})));
    EXPECT_TRUE(s->format(first, 1).font.bold);
    // Checked on the last merged column, so the fill is known to reach the far end of the band and
    // not just its first cell.
    EXPECT_EQ(s->format(first, 7).fill, std::optional<quint32>(0xC0C0C0));
    QAction* print = find<QToolBar>(month, "Anal_bar")->findChild<QAction*>(QStringLiteral("Guardar"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isEnabled());
}

// The monthly view names this month and the next three, and a row opens that entity's account.
TEST_F(Cvcc, TheMonthlyViewOpensTheEntitysAccount)
{
    const int invoice = docType(QStringLiteral("FZD"), 1);
    const int client = entity({.code = QStringLiteral("6002"), .name = QStringLiteral("BETA")});
    document({.type = invoice,
              .typeCode = QStringLiteral("FZD"),
              .entity = client,
              .date = QDate(2024, 1, 5),
              .total = QStringLiteral("80"),
              .dues = {{QStringLiteral("80"), QDate(2024, 4, 2)}}});
    // Made without query because the mode and the entity type have to be set on the form before
    // open runs.
    Form* f = newForm(QStringLiteral("FrmCVCC"));
    ASSERT_TRUE(f);
    find<QLabel>(f, "Tcns_fij")->setProperty("Tag", QStringLiteral("VMN"));
    Sele_cbx(find<QComboBox>(f, "Tent_cbx"), QStringLiteral("CLI"));
    open(f, QStringLiteral("BBEA"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CONSULTA DE VENCIMIENTOS MENSUALES (%1)").arg(par().Base_par));
    QStringList months;
    // Columns 4 to 7 are the four months, 4 being the month of the fixed clock.
    for (int c = 4; c <= 7; ++c)
        months << list(f)->headerItem()->text(c);
    // The names come from the default locale, so the check holds in whatever language the test
    // runs; March to June follow from 10 March.
    EXPECT_EQ(months, (QStringList{QLocale().monthName(3), QLocale().monthName(4), QLocale().monthName(5),
                                   QLocale().monthName(6)}));
    find<QPushButton>(f, "Pint_tcm")->setProperty("Tag", QStringLiteral("('FZD')##tcom_tcm##"));
    press(f, "Actualizar");
    // The entity's row and the totals row.
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    EXPECT_EQ(list(f)->topLevelItem(0)->text(5), QStringLiteral("80,00")); // April, next month
    // A column with nothing in it shows a single space, neither 0,00 nor an empty text.
    EXPECT_EQ(list(f)->topLevelItem(0)->text(3), QStringLiteral(" "));
    list(f)->setCurrentItem(list(f)->topLevelItem(0));
    const int before = int(frame->forms().size());
    // Emitting the signal does not move the current row, hence the setCurrentItem before it.
    emit list(f)->itemDoubleClicked(list(f)->topLevelItem(0), 0);
    settle(frame.get());
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    Form* account = frame->forms().last();
    EXPECT_EQ(find<QLineEdit>(account, "Enti_trb")->text(), QStringLiteral("6002"));
    EXPECT_EQ(find<QLineEdit>(account, "Nomb_trb_enti")->text(), QStringLiteral("BETA"));
    // The totals row names no entity: it opens nothing.
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    emit list(f)->itemDoubleClicked(list(f)->topLevelItem(1), 0);
    // Still one more than at the start: the account opened from the first row.
    EXPECT_EQ(int(frame->forms().size()), before + 1);
}

// The general view's due-date change: the selected due items rewritten, their cells with them.
TEST_F(Cvcc, TheDueDateChangeWritesTheSelectedDueItems)
{
    const int invoice = docType(QStringLiteral("FZD"), 1);
    const int client = entity({.code = QStringLiteral("6003"), .name = QStringLiteral("GAMA")});
    const int doc =
        document({.type = invoice,
                  .typeCode = QStringLiteral("FZD"),
                  .entity = client,
                  .date = QDate(2024, 2, 1),
                  .total = QStringLiteral("90"),
                  .dues = {{QStringLiteral("50"), QDate(2024, 3, 5)}, {QStringLiteral("40"), QDate(2024, 3, 8)}}});
    FrmCVCC* f = query("RBBDA");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Pint_tcm")->setProperty("Tag", QStringLiteral("('FZD')##tcom_tcm##"));
    press(f, "Actualizar");
    ASSERT_EQ(list(f)->topLevelItemCount(), 3); // two due items and the total
    // The item due on 5 March comes first, so index 1 is the one due on the 8th, item 2.
    QTreeWidgetItem* second = list(f)->topLevelItem(1);
    ASSERT_EQ(second->text(1), QStringLiteral("2"));
    list(f)->setCurrentItem(second);
    second->setSelected(true);
    // Selected along with the due item to check that the change passes over a row with nothing to
    // write.
    list(f)->topLevelItem(2)->setSelected(true); // the total carries no due item
    // Reads the document's due items afresh on each call as one text: item, due date, estimated
    // date and note, for example 1/05/03/-/DOC. The coalesce calls matter: in SQL a null joined
    // with || makes the whole piece null, and string_agg would then drop that item unnoticed.
    const auto dues = [&] {
        return Rspt_sql(QStringLiteral("select string_agg(item_coc || '/' || to_char(fech_coc_venc, 'DD/MM') || '/' || "
                                       "coalesce(to_char(fech_coc_esti, 'DD/MM'), '-') || '/' || coalesce(obse_coc, "
                                       "'-'), ' ' order by item_coc) from [COMPVENC_PRIN] where comp_rgt=%1")
                            .arg(doc));
    };
    // A due date that does not exist, or does not read, is refused at the confirmation: nothing
    // of the panel is written and the row keeps its cells.
    const QString before = dues();
    // The first reads as a date but February has no 31st; the second has a letter in the day.
    for (const char* typed : {"31/02/2027", "1A/03/2024"}) {
        SCOPED_TRACE(typed);
        press(f, "Vencimiento");
        ASSERT_TRUE(find<QGroupBox>(f, "Venc_act")->isVisible());
        find<QLineEdit>(f, "Venc_dat(2)")->clear();
        // A good note goes in beside the bad date, so unchanged rows show that the panel is not
        // written in part.
        type(f, QStringLiteral("Venc_dat(2)"), QStringLiteral("avisado"));
        find<QLineEdit>(f, "Venc_dat(0)")->clear();
        type(f, QStringLiteral("Venc_dat(0)"), QLatin1String(typed));
        // Told as the box is left for the button, and again by the confirmation's own check.
        scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
        scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
        auto* ok = find<QPushButton>(f, "Venc_acc_ok");
        // click() does not move the focus. Without this line the date box would not be left and
        // only one of the two messages would come.
        ok->setFocus(Qt::MouseFocusReason);
        ok->click();
        EXPECT_TRUE(scriptedUi().allShown());
        // The panel closes on a refusal too, so each pass opens it again with Vencimiento.
        EXPECT_FALSE(find<QGroupBox>(f, "Venc_act")->isVisible());
        EXPECT_EQ(dues(), before);
        EXPECT_EQ(second->text(4), QStringLiteral("08/03/2024"));
        EXPECT_EQ(second->text(9), QStringLiteral("DOC"));
    }
    press(f, "Vencimiento");
    ASSERT_TRUE(find<QGroupBox>(f, "Venc_act")->isVisible());
    // The panel starts from the row's own due date, not from the text refused before.
    EXPECT_EQ(find<QLineEdit>(f, "Venc_dat(0)")->text(), QStringLiteral("08/03/2024"));
    find<QLineEdit>(f, "Venc_dat(0)")->setText(QStringLiteral("20/03/2024"));
    find<QLineEdit>(f, "Venc_dat(1)")->setText(QStringLiteral("18/03/2024"));
    find<QLineEdit>(f, "Venc_dat(2)")->setText(QStringLiteral("avisado"));
    find<QPushButton>(f, "Venc_acc_ok")->click();
    EXPECT_FALSE(find<QGroupBox>(f, "Venc_act")->isVisible());
    // Item 2 takes 20/03 as due date and 18/03 as estimated date, while item 1 is untouched. The
    // note is stored in capitals, though the cell below keeps it as typed.
    EXPECT_EQ(dues(), QStringLiteral("1/05/03/-/DOC 2/20/03/18/03/AVISADO"));
    EXPECT_EQ(second->text(4), QStringLiteral("20/03/2024"));
    EXPECT_EQ(second->text(5), QStringLiteral("18/03/2024"));
    EXPECT_EQ(second->text(9), QStringLiteral("avisado"));
    // The row that was not selected keeps its date.
    EXPECT_EQ(list(f)->topLevelItem(0)->text(4), QStringLiteral("05/03/2024"));
}

// The weekly view converts as the others do: 100 at 2,5 and a local 10 due in one week are 260,
// and a due date without a rate is left out and told. The session is as the menu leaves it: the
// local currency is the environment's, never none.
TEST_F(Cvcc, TheWeeklyViewConvertsForeignAmountsAndTellsThoseWithoutARate)
{
    const int invoice = docType(QStringLiteral("FZD"), 1);
    const int client = entity({.code = QStringLiteral("6002"), .name = QStringLiteral("BETA")});
    // One invoice with a single due item for its whole total; returns its comp_rgt, which the
    // expected message needs to find the document's name.
    const auto due = [&](const char* total, const char* currency, const char* parity, const QDate& when) {
        return document({.type = invoice,
                         .typeCode = QStringLiteral("FZD"),
                         .entity = client,
                         .date = QDate(2024, 1, 5),
                         .total = QLatin1String(total),
                         .dues = {{QLatin1String(total), when}},
                         .currency = QLatin1String(currency),
                         .parity = QLatin1String(parity)});
    };
    // 1 and 7 February are the two ends of the first week, so both amounts must fall in column 3.
    due("100", "D", "2.5", QDate(2024, 2, 1));
    due("10", "P", "1", QDate(2024, 2, 7));
    // Due in that same week, so it would change the sum if it were counted: 300 at a parity of 1.
    const int unrated = due("40", "D", "Null", QDate(2024, 2, 7));
    FrmCVCC* f = query("RBBDB");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Pint_tcm")->setProperty("Tag", QStringLiteral("('FZD')##tcom_tcm##"));
    // The document is named by its trimmed type code, point and number, read back from its row.
    scriptedUi().expect(
        QStringLiteral("Existen Comprobantes sin Paridad, no Computados en los Importes: %1 !!")
            .arg(q(QStringLiteral("select concat(trim(tcom_com), punt_com, nume_com) from [COMPROBA_PRIN] where "
                                  "comp_rgt=%1")
                       .arg(unrated))));
    press(f, "Actualizar");
    EXPECT_TRUE(scriptedUi().allShown());
    ASSERT_EQ(list(f)->topLevelItemCount(), 1);
    // 100 x 2.5 + 10 x 1 = 260.
    EXPECT_EQ(list(f)->topLevelItem(0)->text(3), QStringLiteral("260,00"));
    EXPECT_EQ(list(f)->topLevelItem(0)->text(7), QStringLiteral("260,00"));
}

} // namespace
} // namespace velmor::test
