// The current-account form as the menu opens it: its modes, one entity's statement and pending
// items, the balances' drill-down, interest on the list and a document's state change.
#include "accounts/FrmCCTE.h"
#include "ledger.h"

#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "platform/workbook/workbook.h"
#include "support/queryformtest.h"
#include "support/scriptedseams.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace ledger;

// The day the forms take as the current one, set as fixedNow below. The expected default dates,
// overdue rows and the proposed date of the next claim call are worked out from it.
const QDate Today(2024, 6, 30);

// Starts each test with an empty ledger, one client, 8001 ACME, and a debit and a credit type, so
// the balances a test reads come from its own documents. The tests open the form through query,
// which takes a menu code, or through newForm and open when they set the mode themselves, and then
// act on it by widget name.
class Ccte : public QueryFormTest<FrmCCTE> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        // Rows that hang from others go first, the claims' due dates before the claims and the
        // due-date tables before the documents, so that no row is deleted while another still
        // refers to it. With rows left over, the balances and counts expected below would be off.
        for (const char* t : {"reclamos_comp", "reclamos_prin", "comprela_venc", "compvenc_nota", "compvenc_prin",
                              "comproba_esta", "comproba_impo", "comproba_deta", "comproba_prin"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // Codes that begin with 8 are the tests' own. They are removed with their details first,
        // so that 8001 and the others can be inserted again by the next test.
        Elim_sql(QStringLiteral("delete from [ENTIDADE_DETA] where enti_rgt in (select enti_rgt from [ENTIDADE_PRIN] "
                                "where enti_ent like '8%')"));
        Elim_sql(QStringLiteral("delete from [ENTIDADE_PRIN] where enti_ent like '8%'"));
        // Set before a form is opened, since the form fills its dates on opening.
        scriptedSeams().fixedNow = QDateTime(Today, QTime(10, 0));
        // The modes for other entity types need these rows; the insert is skipped where the type
        // is there already, so an existing row keeps its name.
        for (const char* t : {"PRO", "TRJ"})
            Grab_sql(
                QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) select '%1', '%1' where not exists "
                               "(select 1 from [TIPOENTI_PRIN] where tent_ten='%1')")
                    .arg(QLatin1String(t)));
        invoice = docType(QStringLiteral("FZB"), 1);
        receipt = docType(QStringLiteral("RZB"), -1);
        client = entity({.code = QStringLiteral("8001"), .name = QStringLiteral("ACME")});
    }

    static QTreeWidget* list(QWidget* f) { return find<QTreeWidget>(f, "Anal_lvw"); }
    // Gives columns 1 to 7 and leaves out column 0, which holds the row's key. Index 0 of the
    // result is the text of column 1, so mid(4) gives debit, credit and balance.
    static QStringList row(const QTreeWidget* l, int i)
    {
        QStringList out;
        for (int c = 1; c <= 7; ++c)
            out << l->topLevelItem(i)->text(c);
        return out;
    }
    // Joins the first column of the rows with semicolons, so one comparison checks the number of
    // rows, their order and their contents.
    static QString rows(const QString& sql)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
            out << rs.text(0);
        return out.join(QLatin1Char(';'));
    }
    // A command the bar does not have counts as not shown.
    static bool shown(Form* f, const char* word)
    {
        QAction* a = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QLatin1String(word));
        return a && a->isVisible();
    }
    // The entity typed and left, as the user does.
    void enter(Form* f, const QString& code)
    {
        auto* box = find<QLineEdit>(f, "Enti_trb");
        box->setFocus();
        box->setText(code);
        // QLineEdit does not emit editingFinished on setText, and the form reacts to the box being
        // left, so the signal is sent by hand.
        emit box->editingFinished();
        pump();
    }
    // The statement query on a 1366x768 screen with an entity of that name typed by its code.
    FrmCCTE* namedOnScreen(const QString& name)
    {
        entity({.code = QStringLiteral("8002"), .name = name});
        frame->resize(1366, 768 - 70);
        // Shown before the form is opened, so that the layouts give the boxes real widths to
        // measure.
        frame->show();
        pump();
        FrmCCTE* f = query("RBBBA");
        // The ASSERT macros return without a value and cannot be used in a function with a result,
        // so null goes back to the caller, whose ASSERT_TRUE stops the test.
        if (!f)
            return nullptr;
        enter(f, QStringLiteral("8002"));
        EXPECT_EQ(find<QLineEdit>(f, "Nomb_trb_enti")->text(), name);
        return f;
    }
    // A document of the client with one due date of its whole total.
    void dueDocument(int type, const char* code, const QDate& date, const char* total, const QDate& due)
    {
        // Total and due date carry the same amount, so the whole document is pending until
        // something is applied to it.
        document({.type = type,
                  .typeCode = QLatin1String(code),
                  .entity = client,
                  .date = date,
                  .total = QLatin1String(total),
                  .dues = {{QLatin1String(total), due}}});
    }
    // The client's pending items, as the menu opens the form and the user asks them.
    FrmCCTE* pendingItems()
    {
        FrmCCTE* f = query("RBBBA");
        // A null form skips the typing and is left for the caller to assert.
        if (f) {
            enter(f, QStringLiteral("8001"));
            key(f, Qt::Key_F5);
        }
        return f;
    }
    // The interest panel's rate and tax, applied on 1 July 2024, computed.
    static void computeInterest(FrmCCTE* f, const char* rate, const char* tax)
    {
        // Box 0 takes the monthly rate and box 5 the tax on the interest. After the click box 2
        // holds the interest, box 3 its tax and box 4 the sum of both.
        find<QLineEdit>(f, "Inte_dat(0)")->setText(QLatin1String(rate));
        find<QLineEdit>(f, "Inte_dat(5)")->setText(QLatin1String(tax));
        // Interest runs from a row's due date to this one; a due date of 1 June gives 30 days.
        find<QDateEdit>(f, "Fapl_trb")->setDate(QDate(2024, 7, 1));
        find<QPushButton>(f, "Inte_cal")->click();
    }
    int invoice = 0, receipt = 0, client = 0;
};

TEST_F(Ccte, TheMenuOpensEachModeSetUp)
{
    // The menu code picks both the mode and the entity type: RBBBA opens the query of one client,
    // RDBCA further down the balances of suppliers.
    FrmCCTE* f = query("RBBBA");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CONSULTA PUNTUAL DE CUENTAS CORRIENTES (%1)").arg(par().Base_par));
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb(0)")->isChecked());
    EXPECT_FALSE(find<QGroupBox>(f, "Fech_frm")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(f, "Peri_frm")->isHidden());
    EXPECT_EQ(find<QDateEdit>(f, "Fech_trb")->date(), Today);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Tent_cbx")).text(), QStringLiteral("CLI"));
    // What is typed on opening goes into the entity code, the first control shown.
    EXPECT_EQ(f->focusWidget(), find<QLineEdit>(f, "Enti_trb"));
    EXPECT_EQ(list(f)->columnCount(), 12);
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    // Both commands are used in collection management and stay hidden in a plain query.
    EXPECT_FALSE(shown(f, "Gestionar"));
    EXPECT_FALSE(shown(f, "Bibliografia"));
    EXPECT_TRUE(shown(f, "Anotar"));
    // "Histórica" shows the period and hides the pending-only commands; "Pendiente" brings them back.
    find<QRadioButton>(f, "Tipo_trb(1)")->click();
    EXPECT_TRUE(find<QGroupBox>(f, "Fech_frm")->isHidden());
    EXPECT_FALSE(find<QGroupBox>(f, "Peri_frm")->isHidden());
    EXPECT_FALSE(shown(f, "Anotar"));
    EXPECT_FALSE(shown(f, "Vencimiento"));
    find<QRadioButton>(f, "Tipo_trb(0)")->click();
    EXPECT_TRUE(shown(f, "VerNotas"));

    FrmCCTE* balances = query("RDBCA");
    ASSERT_TRUE(balances);
    EXPECT_EQ(balances->windowTitle(),
              QStringLiteral("CONSULTA DE SALDOS EN CUENTA CORRIENTE (%1)").arg(par().Base_par));
    EXPECT_EQ(Codi_cbx(find<QComboBox>(balances, "Tent_cbx")).text(), QStringLiteral("PRO"));
    // The same radio buttons serve the balances under other captions; the mixed kind and the box
    // for a single entity are hidden there.
    EXPECT_EQ(find<QRadioButton>(balances, "Tipo_trb(1)")->text(), QStringLiteral("A Fecha"));
    EXPECT_TRUE(find<QRadioButton>(balances, "Tipo_trb_mixt")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(balances, "Enti_frm")->isHidden());
    EXPECT_FALSE(shown(balances, "CambiarEstado"));

    FrmCCTE* cards = query("REBEA");
    ASSERT_TRUE(cards);
    EXPECT_TRUE(find<QGroupBox>(cards, "Pint_frm")->isHidden());
}

// The width a box gives its text, inside its frame and margins.
int textRoom(QLineEdit* box)
{
    // The style answers for the state it is given, so the option is filled from the box itself,
    // with the frame width the style uses for it.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    // The two pixels taken off each side are the margin QLineEdit keeps around its text within the
    // contents rectangle; without them a name could be cut and still pass.
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).adjusted(2, 0, -2, 0).width();
}

// On a 1366x768 screen the entity's name is shown whole in every kind of query: the period and
// the date, each hidden by a kind, keep their room, and the name its width.
TEST_F(Ccte, AnEntitysNameIsShownWholeInEveryKindOfQueryAt1366x768)
{
    const QString name = QStringLiteral("GARCIA LUCIA ELENA");
    FrmCCTE* f = namedOnScreen(name);
    ASSERT_TRUE(f);
    auto* box = find<QLineEdit>(f, "Nomb_trb_enti");
    // The order ends on the kind the form opens with, so each click is a real change that swaps
    // the date and period groups.
    for (const char* kind : {"Tipo_trb(1)", "Tipo_trb_mixt", "Tipo_trb(0)"}) {
        find<QRadioButton>(f, kind)->click();
        // The new layout is applied when events are processed; measuring before that could read
        // the old width.
        pump();
        EXPECT_GE(textRoom(box), box->fontMetrics().horizontalAdvance(name)) << kind;
    }
}

// A name as long as the column holds is shown whole in every kind of query, in the window as it
// opens at 1366x768 and maximised, where leaving the code box writes the name again.
TEST_F(Ccte, AnEntitysLongestNameIsShownWholeAsOpenedAndMaximised)
{
    const QString name = QStringLiteral("ASOCIACION MUTUAL DE EMPLEADOS DE LA OBRA SOCIAL CENTRAL DEL SUR");
    // Ties the sample name to the column: if the column is made longer, the test stops here
    // instead of passing with a name that is no longer the longest.
    ASSERT_EQ(name.size(), Long_col(QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent")));
    FrmCCTE* f = namedOnScreen(name);
    ASSERT_TRUE(f);
    auto* box = find<QLineEdit>(f, "Nomb_trb_enti");
    // The window as opened is checked first, because maximising is not undone within the test.
    for (const bool maximised : {false, true}) {
        if (maximised)
            qobject_cast<QMdiSubWindow*>(f->parentWidget())->showMaximized();
        for (const char* kind : {"Tipo_trb(1)", "Tipo_trb_mixt", "Tipo_trb(0)"}) {
            find<QRadioButton>(f, kind)->click();
            pump();
            EXPECT_GE(textRoom(box), box->fontMetrics().horizontalAdvance(name))
                << kind << (maximised ? " maximised" : "");
            // The name must not get its width by making the form wider than its window.
            EXPECT_FALSE(f->bodyArea()->horizontalScrollBar()->isVisible()) << kind;
        }
    }
}

TEST_F(Ccte, OneEntitysPendingItemsAndStatementFromTheKeyboard)
{
    const int a = document({.type = invoice,
                            .typeCode = QStringLiteral("FZB"),
                            .entity = client,
                            .date = QDate(2024, 5, 10),
                            .total = QStringLiteral("1000"),
                            .dues = {{QStringLiteral("1000"), QDate(2024, 6, 10)}}});
    // The receipt has no due dates of its own and is applied to due date 1 of the invoice: 1000
    // less 400 leaves 600 pending, and the receipt takes no row in the pending list.
    apply(document({.type = receipt,
                    .typeCode = QStringLiteral("RZB"),
                    .entity = client,
                    .date = QDate(2024, 6, 12),
                    .total = QStringLiteral("400")}),
          a, 1, QStringLiteral("400"));
    FrmCCTE* f = query("RBBBA");
    ASSERT_TRUE(f);
    // No entity chosen: F5 empties the list and writes nothing to the work log.
    const QString logged = Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
    key(f, Qt::Key_F5);
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
    // A query that did not run must leave the parameters open, so that the user can still type an
    // entity.
    EXPECT_TRUE(find<QGroupBox>(f, "Parametros")->isEnabled());

    enter(f, QStringLiteral("8001"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_trb_enti")->text(), QStringLiteral("ACME"));
    // F5 with Shift runs nothing; alone it runs the query.
    key(f, Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    // Pending items start from zero and the balance adds up the rows shown; the opening row is
    // there all the same.
    EXPECT_EQ(row(list(f), 0),
              (QStringList{QStringLiteral("SALDO INICIAL"), {}, {}, {}, {}, {}, QStringLiteral("0,00")}));
    EXPECT_EQ(row(list(f), 1).mid(1),
              (QStringList{QStringLiteral("1"), QStringLiteral("10/05/2024"), QStringLiteral("10/06/2024"),
                           QStringLiteral("600,00"), QStringLiteral(" "), QStringLiteral("600,00")}));
    EXPECT_EQ(list(f)->topLevelItem(1)->text(0), QString::number(a));
    // Overdue: red from the first sub-item on, the key kept in its colour.
    EXPECT_EQ(list(f)->topLevelItem(1)->foreground(3).color(), QColor(255, 0, 0));
    EXPECT_NE(list(f)->topLevelItem(1)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(find<QLineEdit>(f, "Enti_rgx")->text(), QString::number(client));

    // Another kind of query clears the list of the last, and its bar stays under the pointer.
    QWidget* bar = find(f, "Anal_bar");
    // Taken relative to the form before the click, as the switch shows one group and hides
    // another, which could shift what lies below.
    const QPoint at = bar->mapTo(f, QPoint());
    find<QRadioButton>(f, "Tipo_trb(1)")->click();
    pump();
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
    EXPECT_EQ(bar->mapTo(f, QPoint()), at);

    // The statement of June opens with May's balance.
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2024, 6, 1));
    press(f, "Actualizar");
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    // The statement works with whole documents and their dates: the invoice of 10 May lies before
    // the start, so its full 1000 is the opening balance, and the receipt of 12 June brings it to
    // 600,00.
    EXPECT_EQ(row(list(f), 0), (QStringList{QStringLiteral("SALDO INICIAL"),
                                            {},
                                            QStringLiteral("01/06/2024"),
                                            {},
                                            {},
                                            {},
                                            QStringLiteral("1.000,00")}));
    EXPECT_EQ(row(list(f), 1).mid(3),
              (QStringList{{}, QStringLiteral(" "), QStringLiteral("400,00"), QStringLiteral("600,00")}));

    // Another entity typed: the rows of the first are no longer there to act on.
    entity({.code = QStringLiteral("8002"), .name = QStringLiteral("BETA")});
    // Typing another code is enough to empty the list. Nothing has been queried for 8002 yet, and
    // a command run on the old rows would reach the wrong entity.
    enter(f, QStringLiteral("8002"));
    EXPECT_EQ(list(f)->topLevelItemCount(), 0);
}

TEST_F(Ccte, InterestOnASelectedRowAndEscClosesThePanelNotTheForm)
{
    // Due on 1 June and applied on 1 July, 1000 at 3 % a month for 30 days gives 30,00; the tax of
    // 21 % on it is 6,30, together 36,30.
    dueDocument(invoice, "FZB", QDate(2024, 5, 1), "1000", QDate(2024, 6, 1));
    FrmCCTE* f = pendingItems();
    ASSERT_TRUE(f);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    // Interest is worked out on the selected rows, so the row is selected before the command.
    list(f)->topLevelItem(1)->setSelected(true);
    press(f, "Calcular");
    auto* panel = find<QGroupBox>(f, "Inte_act");
    EXPECT_TRUE(panel->isVisible());
    computeInterest(f, "3", "21");
    EXPECT_EQ(find<QLineEdit>(f, "Inte_dat(2)")->text(), QStringLiteral("30,00"));
    EXPECT_EQ(find<QLineEdit>(f, "Inte_dat(3)")->text(), QStringLiteral("6,30"));
    EXPECT_EQ(find<QLineEdit>(f, "Inte_dat(4)")->text(), QStringLiteral("36,30"));
    // The choice of how to apply the interest is on screen once a result has been computed.
    EXPECT_TRUE(find<QGroupBox>(f, "Apli_frm")->isVisible());
    // Consolidated: one row "INTERESES", the balance run on from the opening row.
    find<QRadioButton>(f, "Apli_trb(1)")->click();
    find<QPushButton>(f, "Inte_acc_ok")->click();
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(list(f)->topLevelItemCount(), 3);
    // The added row is dated today and falls due on the date of application. Its amount goes to
    // the debit side, and 1.000,00 plus 36,30 gives the balance.
    EXPECT_EQ(row(list(f), 2), (QStringList{QStringLiteral("INTERESES"),
                                            {},
                                            QStringLiteral("30/06/2024"),
                                            QStringLiteral("01/07/2024"),
                                            QStringLiteral("36,30"),
                                            QStringLiteral(" "),
                                            QStringLiteral("1.036,30")}));
    EXPECT_EQ(list(f)->topLevelItem(0)->text(7), QStringLiteral("0,00"));

    press(f, "Calcular");
    EXPECT_TRUE(panel->isVisible());
    key(f, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(f->isVisible());
}

// An interest of a million and more, shown through the grouping amount mask longer than the
// result boxes' ten characters, is shown and consolidated whole, cents included.
TEST_F(Ccte, AnInterestLongerThanItsResultBoxesIsShownAndAddedWhole)
{
    // 41.152.263 at 3 % for 30 days is 1.234.567,89, twelve characters with its separators. A tax
    // of 10 % is 123.456,789, rounded to 123.456,79, and the sum is 1.358.024,68.
    dueDocument(invoice, "FZB", QDate(2024, 5, 1), "41152263", QDate(2024, 6, 1));
    FrmCCTE* f = pendingItems();
    ASSERT_TRUE(f);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    list(f)->topLevelItem(1)->setSelected(true);
    press(f, "Calcular");
    computeInterest(f, "3", "10");
    EXPECT_EQ(find<QLineEdit>(f, "Inte_dat(2)")->text(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(find<QLineEdit>(f, "Inte_dat(3)")->text(), QStringLiteral("123.456,79"));
    EXPECT_EQ(find<QLineEdit>(f, "Inte_dat(4)")->text(), QStringLiteral("1.358.024,68"));
    find<QRadioButton>(f, "Apli_trb(1)")->click();
    find<QPushButton>(f, "Inte_acc_ok")->click();
    ASSERT_EQ(list(f)->topLevelItemCount(), 3);
    // A text cut at ten characters would show up here as another amount.
    EXPECT_EQ(list(f)->topLevelItem(2)->text(5), QStringLiteral("1.358.024,68"));
}

// "Distribuida" grows each selected row's amount on the side it shows, a debit in "Debe" and a
// credit in "Haber", leaving the other side blank; the balances run again over the grown amounts.
TEST_F(Ccte, DistributedInterestGrowsEachRowOnItsOwnSide)
{
    dueDocument(invoice, "FZB", QDate(2024, 5, 1), "1000", QDate(2024, 6, 1));
    // Due one day later than the invoice, so the credit runs for 29 days: 100 at 3 % a month gives
    // 2,90.
    dueDocument(receipt, "RZB", QDate(2024, 5, 2), "100", QDate(2024, 6, 2));
    FrmCCTE* f = pendingItems();
    ASSERT_TRUE(f);
    ASSERT_EQ(list(f)->topLevelItemCount(), 3);
    list(f)->topLevelItem(1)->setSelected(true);
    list(f)->topLevelItem(2)->setSelected(true);
    press(f, "Calcular");
    // No tax, so the amounts grow by the bare interest.
    computeInterest(f, "3", "0");
    find<QRadioButton>(f, "Apli_trb(0)")->click();
    find<QPushButton>(f, "Inte_acc_ok")->click();
    // Thirty days at 3 % a month on 1.000,00; twenty-nine on the credit of 100,00.
    EXPECT_EQ(row(list(f), 1).mid(4),
              (QStringList{QStringLiteral("1.030,00"), QStringLiteral(" "), QStringLiteral("1.030,00")}));
    // The balance of the row above less this credit: 1.030,00 less 102,90 is 927,10.
    EXPECT_EQ(row(list(f), 2).mid(4),
              (QStringList{QStringLiteral(" "), QStringLiteral("102,90"), QStringLiteral("927,10")}));
}

// A rate or tax typed as no number read whole stays as typed, is told and computes nothing.
TEST_F(Ccte, AnInterestRateOrTaxThatDoesNotReadComputesNothing)
{
    dueDocument(invoice, "FZB", QDate(2024, 5, 1), "1000", QDate(2024, 6, 1));
    FrmCCTE* f = pendingItems();
    ASSERT_TRUE(f);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    list(f)->topLevelItem(1)->setSelected(true);
    press(f, "Calcular");
    find<QDateEdit>(f, "Fapl_trb")->setDate(QDate(2024, 7, 1));
    auto* rate = find<QLineEdit>(f, "Inte_dat(0)");
    auto* tax = find<QLineEdit>(f, "Inte_dat(5)");
    auto* net = find<QLineEdit>(f, "Inte_dat(2)");
    // The boxes take six characters.
    for (const char* typed : {"1,2.56", "1e5", "abc"}) {
        SCOPED_TRACE(typed);
        for (const auto& [box, caption] : {std::pair{rate, "% Interés Mens."}, std::pair{tax, "Impuestos"}}) {
            // Both boxes go back to good values first, so that one bad value is tried at a time
            // and the message names the box under test.
            rate->setText(QStringLiteral("3"));
            tax->setText(QStringLiteral("21"));
            // Emptied so that a result written by the click would be seen.
            net->clear();
            const QString told = QString::fromUtf8(caption) + QStringLiteral(" no es un Número Válido !!");
            box->setText(QLatin1String(typed));
            // The message is expected twice, once on leaving the box and once on the calculation,
            // because the button can be pressed with the bad value still there.
            scriptedUi().expect(told);
            emit box->editingFinished();
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(box->text(), QLatin1String(typed));
            scriptedUi().expect(told);
            find<QPushButton>(f, "Inte_cal")->click();
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(net->text(), QString());
        }
    }
    // A refused value blocks nothing for later: with both boxes readable the calculation works
    // again.
    rate->setText(QStringLiteral("3"));
    tax->setText(QStringLiteral("21"));
    find<QPushButton>(f, "Inte_cal")->click();
    EXPECT_EQ(net->text(), QStringLiteral("30,00"));
}

TEST_F(Ccte, TheBalancesRowOpensThatEntitysStatementAtTheirDate)
{
    document({.type = invoice,
              .typeCode = QStringLiteral("FZB"),
              .entity = client,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("100"),
              .dues = {{QStringLiteral("100"), QDate(2024, 7, 1)}}});
    FrmCCTE* f = query("RBBCA");
    ASSERT_TRUE(f);
    // The entities to query are read from the button's Tag, set here directly: a quoted list of
    // codes and a column name, each closed by ##.
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('8001')##nomb_ent##"));
    // Another day than today, so the date found in the opened statement must have come from this
    // form and not from its default.
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2024, 6, 15));
    press(f, "Actualizar");
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    // A row that stands for an entity has the entity's key after an E, which sets it apart from a
    // row with a document's key.
    EXPECT_EQ(list(f)->topLevelItem(0)->text(0), QStringLiteral("E%1").arg(client));
    EXPECT_EQ(list(f)->topLevelItem(0)->text(4), QStringLiteral("100,00"));
    EXPECT_EQ(list(f)->topLevelItem(1)->text(2), QStringLiteral("T O T A L E S"));
    list(f)->setCurrentItem(list(f)->topLevelItem(0));
    // Counted before the command, as the number of open forms shows whether one was added.
    const int before = int(frame->forms().size());
    press(f, "Ver");
    settle(frame.get());
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    Form* statement = frame->forms().last();
    EXPECT_EQ(statement->windowTitle(),
              QStringLiteral("CONSULTA PUNTUAL DE CUENTAS CORRIENTES (%1)").arg(par().Base_par));
    EXPECT_EQ(find<QLineEdit>(statement, "Enti_trb")->text(), QStringLiteral("8001"));
    EXPECT_EQ(find<QLineEdit>(statement, "Nomb_trb_enti")->text(), QStringLiteral("ACME"));
    EXPECT_EQ(find<QDateEdit>(statement, "Fech_trb")->date(), QDate(2024, 6, 15));
    // On the totals row nothing opens.
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    press(f, "Ver");
    EXPECT_EQ(int(frame->forms().size()), before + 1);
}

// Several entities: a double click on an entity's heading row opens that entity to be seen, shown
// whole, in the entity form of its type under that type's process; on the totals row nothing opens.
TEST_F(Ccte, ASeveralEntitiesHeadingRowOpensItsEntity)
{
    // A supplier is needed as well, because the card's process depends on the entity type: FRMCLIE
    // for CLI and FRMPROV for PRO.
    const int supplier = entity({.code = QStringLiteral("8002"), .name = QStringLiteral("DROGUERIA"), .type = "PRO"});
    struct Case {
        const char* menu;
        int entity;
        const char* type;
        const char* code;
        const char* name;
        const char* process;
    };
    const Case cases[] = {{"RBBBB", client, "CLI", "8001", "ACME", "FRMCLIE"},
                          {"RDBBB", supplier, "PRO", "8002", "DROGUERIA", "FRMPROV"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        document({.type = invoice,
                  .typeCode = QStringLiteral("FZB"),
                  .entity = c.entity,
                  .date = QDate(2024, 6, 1),
                  .total = QStringLiteral("100"),
                  .dues = {{QStringLiteral("100"), QDate(2024, 7, 1)}}});
        FrmCCTE* f = query(c.menu);
        ASSERT_TRUE(f);
        find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('%1')##nomb_ent##").arg(c.code));
        key(f, Qt::Key_F5);
        QTreeWidget* l = list(f);
        // The first and the last rows are both clicked below, so the heading and the totals must
        // be there with something between them.
        ASSERT_GE(l->topLevelItemCount(), 3);
        ASSERT_EQ(l->topLevelItem(0)->text(0), QStringLiteral("E%1").arg(c.entity));
        // As the window system sends it: a click, then a second press that is a double-click.
        const auto doubleClick = [this, l](QTreeWidgetItem* item) -> Form* {
            // Null is returned when no form was added, so the same helper serves the heading,
            // where a form must open, and the totals, where none may.
            const int before = int(frame->forms().size());
            const QPoint at = l->visualItemRect(item).center();
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
            settle(frame.get());
            return int(frame->forms().size()) > before ? frame->forms().last() : nullptr;
        };
        Form* card = doubleClick(l->topLevelItem(0));
        ASSERT_TRUE(card);
        // One form class serves both types; the process it runs under and the type label tell
        // which one it was opened for.
        EXPECT_EQ(card->objectName(), QStringLiteral("FrmCLPR"));
        EXPECT_EQ(card->process(), QLatin1String(c.process));
        EXPECT_EQ(card->action(), QStringLiteral("Ver"));
        EXPECT_EQ(find<QLabel>(card, "Tent_fij")->text(), QLatin1String(c.type));
        EXPECT_EQ(find<QLineEdit>(card, "Enti_trb")->text(), QLatin1String(c.code));
        EXPECT_EQ(find<QLineEdit>(card, "Nomb_trb")->text(), QLatin1String(c.name));
        EXPECT_TRUE(card->Datos()->isEnabled());
        EXPECT_FALSE(doubleClick(l->topLevelItem(l->topLevelItemCount() - 1)));
        // Each case leaves no forms open, so that last() in the next one cannot return a card of
        // this one.
        for (Form* w : frame->forms())
            w->close();
        pump();
    }
}

TEST_F(Ccte, AStateChangeWritesItsHistoryAndTheCurrentStateAgainStampsItsRow)
{
    const int doc = document({.type = invoice,
                              .typeCode = QStringLiteral("FZB"),
                              .entity = client,
                              .date = QDate(2024, 6, 1),
                              .total = QStringLiteral("100"),
                              .dues = {{QStringLiteral("100"), QDate(2024, 7, 1)}}});
    // States that the type already had could also be offered and upset the counts of the combo.
    run(QStringLiteral("delete from [TIPOCOMP_ESTA] where tcom_rgt=%1").arg(invoice));
    // Adds a state and links it to the invoice type, so that it can be offered for the document.
    // The last argument is the key of the state the document must have had before, or Null for
    // none.
    const auto state = [&](const char* code, int order, int final, const QString& previous) {
        const int key =
            q(QStringLiteral("insert into [ESTACOMP_PRIN] (ecmp_ecm, nomb_ecm, orde_ecm, rest_ecm, fina_ecm, "
                             "ecmp_rgt_prev) values ('%1', '%1', %2, 0, %3, %4) returning ecmp_rgt")
                  .arg(QLatin1String(code))
                  .arg(order)
                  .arg(final)
                  .arg(previous))
                .toInt();
        run(QStringLiteral("insert into [TIPOCOMP_ESTA] (tcom_rgt, ecmp_rgt) values (%1, %2)").arg(invoice).arg(key));
        return key;
    };
    const int open = state("ZAB", 1, 0, QStringLiteral("Null"));
    // Final, and open to a document that has had the first state, so it is missing from the first
    // list and present in the second.
    const int closed = state("ZCE", 2, 1, QString::number(open));
    state("ZOT", 3, 0, QString::number(closed + 1000)); // needs a state it never had

    FrmCCTE* f = query("RBBBA");
    ASSERT_TRUE(f);
    enter(f, QStringLiteral("8001"));
    key(f, Qt::Key_F5);
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    press(f, "CambiarEstado");
    auto* combo = find<QComboBox>(f, "Ecmp_cbx_asig");
    ASSERT_EQ(combo->count(), 1); // only the state that needs none before it
    EXPECT_EQ(combo->currentIndex(), -1);
    // The rest of the form is locked while the panel is open and comes back when it is accepted.
    EXPECT_FALSE(find<QGroupBox>(f, "Datos")->isEnabled());
    Sele_cbx(combo, QString::number(open));
    find<QPushButton>(f, "Ecmp_acc_ok")->click();
    EXPECT_TRUE(find<QGroupBox>(f, "Datos")->isEnabled());
    // Accepting writes in two places: the document takes the state, and the history gets item 1
    // with the state and the user.
    EXPECT_EQ(q(QStringLiteral("select ecmp_rgt from [COMPROBA_PRIN] where comp_rgt=%1").arg(doc)),
              QString::number(open));
    EXPECT_EQ(q(QStringLiteral("select item_cos || '/' || ecmp_rgt || '/' || usua_cos from [COMPROBA_ESTA] where "
                               "comp_rgt=%1")
                    .arg(doc)),
              QStringLiteral("1/%1/ADMIN").arg(open));

    // The current state again: its one row stamped anew.
    const QString stamped =
        q(QStringLiteral(
              "select to_char(fech_cos_cump, 'HH24:MI:SS.US') from [COMPROBA_ESTA] where comp_rgt=%1 and ecmp_rgt=%2")
              .arg(doc)
              .arg(open));
    press(f, "CambiarEstado");
    // The document has now had the first state, so the final one is offered beside it, and the
    // panel opens on the current state.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(Codi_cbx(combo).text(), QString::number(open));
    find<QPushButton>(f, "Ecmp_acc_ok")->click();
    // The time is read down to microseconds, as both changes can fall within the same second.
    EXPECT_NE(
        q(QStringLiteral(
              "select to_char(fech_cos_cump, 'HH24:MI:SS.US') from [COMPROBA_ESTA] where comp_rgt=%1 and ecmp_rgt=%2")
              .arg(doc)
              .arg(open)),
        stamped);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [COMPROBA_ESTA] where comp_rgt=%1").arg(doc)),
              QStringLiteral("1"));

    // The final state: its date on the document, the second history item.
    press(f, "CambiarEstado");
    Sele_cbx(combo, QString::number(closed));
    find<QPushButton>(f, "Ecmp_acc_ok")->click();
    // A state with its final flag set also dates the document and, being new to it, adds an item
    // to the history.
    EXPECT_EQ(q(QStringLiteral("select (fina_com is not null)::text from [COMPROBA_PRIN] where comp_rgt=%1").arg(doc)),
              QStringLiteral("true"));
    EXPECT_EQ(q(QStringLiteral("select max(item_cos) from [COMPROBA_ESTA] where comp_rgt=%1").arg(doc)),
              QStringLiteral("2"));
    // Esc closes the state panel, not the form.
    press(f, "CambiarEstado");
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(find<QGroupBox>(f, "Ecmp_frm_asig")->isHidden());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(Ccte, TheDueDateChangeAndNotesGoToEverySelectedDueDate)
{
    const int doc =
        document({.type = invoice,
                  .typeCode = QStringLiteral("FZB"),
                  .entity = client,
                  .date = QDate(2024, 6, 1),
                  .total = QStringLiteral("100"),
                  .dues = {{QStringLiteral("60"), QDate(2024, 7, 1)}, {QStringLiteral("40"), QDate(2024, 8, 1)}}});
    FrmCCTE* f = query("RBBBA");
    ASSERT_TRUE(f);
    enter(f, QStringLiteral("8001"));
    key(f, Qt::Key_F5);
    ASSERT_EQ(list(f)->topLevelItemCount(), 3);
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    // The panel opens with the data of the first of the two rows, the current one, and its changes
    // go to both.
    list(f)->topLevelItem(1)->setSelected(true);
    list(f)->topLevelItem(2)->setSelected(true);
    press(f, "Vencimiento");
    EXPECT_EQ(find<QLineEdit>(f, "Venc_dat(0)")->text(), QStringLiteral("01/07/2024"));
    // No new due date: each keeps its own; the expected date, observation and locator go to both.
    find<QLineEdit>(f, "Venc_dat(0)")->clear();
    find<QLineEdit>(f, "Venc_dat(1)")->setText(QStringLiteral("15/07/2024"));
    find<QLineEdit>(f, "Venc_dat(2)")->setText(QStringLiteral("caja 3"));
    find<QLineEdit>(f, "Venc_dat(3)")->setText(QStringLiteral("llamar"));
    find<QPushButton>(f, "Venc_acc_ok")->click();
    // An empty date box means no change, so the two due dates stay on 1 July and 1 August; the
    // expected date is the same in both, and the observation is stored in capitals.
    EXPECT_EQ(rows(QStringLiteral("select item_coc || '/' || to_char(fech_coc_venc, 'yyyymmdd') || '/' || "
                                  "to_char(fech_coc_esti, 'yyyymmdd') || '/' || obse_coc from [COMPVENC_PRIN] where "
                                  "comp_rgt=%1 order by item_coc")
                       .arg(doc)),
              QStringLiteral("1/20240701/20240715/LLAMAR;2/20240801/20240715/LLAMAR"));
    // The locator is kept on the document and not on a due date, so it is stored once for both
    // rows.
    EXPECT_EQ(q(QStringLiteral("select loca_com from [COMPROBA_PRIN] where comp_rgt=%1").arg(doc)),
              QStringLiteral("CAJA 3"));
    // The list takes the new text at once, without a new query.
    EXPECT_EQ(list(f)->topLevelItem(2)->text(8), find<QLineEdit>(f, "Venc_dat(3)")->text());

    // A note, typed as it is, on both due dates, numbered from 1; a second one is number 2.
    for (const char* text : {"Dijo que paga el lunes", "Volver a llamar"}) {
        press(f, "Anotar");
        // With the list locked the user cannot change the selection between opening the panel and
        // accepting it.
        EXPECT_FALSE(list(f)->isEnabled());
        find<QTextEdit>(f, "Nota_dat(0)")->setPlainText(QString::fromUtf8(text));
        find<QPushButton>(f, "Nota_acc_ok")->click();
        EXPECT_TRUE(list(f)->isEnabled());
    }
    // Notes are numbered within each due date, so both start at 1, and their text keeps its case,
    // unlike the observation.
    EXPECT_EQ(rows(QStringLiteral("select item_cox || '/' || nnot_cox || '/' || text_cox || '/' || usua_cox from "
                                  "[COMPVENC_NOTA] where comp_rgt=%1 order by item_cox, nnot_cox")
                       .arg(doc)),
              QStringLiteral("1/1/Dijo que paga el lunes/ADMIN;1/2/Volver a llamar/ADMIN;"
                             "2/1/Dijo que paga el lunes/ADMIN;2/2/Volver a llamar/ADMIN"));
    // The mark is set as soon as the note is accepted, before any refresh.
    EXPECT_FALSE(list(f)->topLevelItem(1)->icon(10).isNull());
    press(f, "VerNotas");
    EXPECT_TRUE(find<QTextEdit>(f, "Nota_dat(0)")->toPlainText().contains(QStringLiteral("Volver a llamar")));
    // Reading notes uses the same panel and text box as writing them, without the button that
    // saves.
    EXPECT_TRUE(find<QPushButton>(f, "Nota_acc_ok")->isHidden());
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(find<QGroupBox>(f, "Nota_act")->isHidden());
    EXPECT_TRUE(f->isVisible());
    // Refreshed, the pending rows carry the notes mark.
    key(f, Qt::Key_F5);
    EXPECT_FALSE(list(f)->topLevelItem(1)->icon(10).isNull());
}

// A locator stored longer than the due-date panel's box takes (the document form takes what its
// column holds) opens whole there, and a due date changed writes it back as it was.
TEST_F(Ccte, ADueDateChangeKeepsALocatorLongerThanItsBox)
{
    const int doc = document({.type = invoice,
                              .typeCode = QStringLiteral("FZB"),
                              .entity = client,
                              .date = QDate(2024, 6, 1),
                              .total = QStringLiteral("100"),
                              .dues = {{QStringLiteral("100"), QDate(2024, 7, 1)}}});
    const QString locator = QStringLiteral("CARPETA 2024 / CAJA 17 / ESTANTE");
    // Keeps the sample at the length the case needs, should someone reword it.
    ASSERT_EQ(locator.size(), 32);
    // Written straight to the table, as the panel's box takes less than this when typed into.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("update [COMPROBA_PRIN] set loca_com='%1' where comp_rgt=%2").arg(locator).arg(doc)));
    FrmCCTE* f = pendingItems();
    ASSERT_TRUE(f);
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    list(f)->setCurrentItem(list(f)->topLevelItem(1));
    list(f)->topLevelItem(1)->setSelected(true);
    press(f, "Vencimiento");
    EXPECT_EQ(find<QLineEdit>(f, "Venc_dat(2)")->text(), locator);
    // Just the due date is edited. Saving writes the locator as well, so a text cut on loading
    // would be lost here.
    find<QLineEdit>(f, "Venc_dat(0)")->setText(QStringLiteral("15/07/2024"));
    find<QPushButton>(f, "Venc_acc_ok")->click();
    EXPECT_EQ(
        q(QStringLiteral("select to_char(fech_coc_venc, 'yyyymmdd') from [COMPVENC_PRIN] where comp_rgt=%1").arg(doc)),
        QStringLiteral("20240715"));
    EXPECT_EQ(q(QStringLiteral("select loca_com from [COMPROBA_PRIN] where comp_rgt=%1").arg(doc)), locator);
    EXPECT_EQ(list(f)->topLevelItem(1)->text(9), locator);
}

TEST_F(Ccte, AClaimTakesItsSelectedDueDatesAndItsReminderInOneSave)
{
    const int doc =
        document({.type = invoice,
                  .typeCode = QStringLiteral("FZB"),
                  .entity = client,
                  .date = QDate(2024, 6, 1),
                  .total = QStringLiteral("100"),
                  .dues = {{QStringLiteral("60"), QDate(2024, 7, 1)}, {QStringLiteral("40"), QDate(2024, 8, 1)}}});
    // A credit due date, on the "Haber" side, is claimed for its amount too.
    const int credit = document({.type = receipt,
                                 .typeCode = QStringLiteral("RZB"),
                                 .entity = client,
                                 .date = QDate(2024, 6, 2),
                                 .total = QStringLiteral("30"),
                                 .dues = {{QStringLiteral("30"), QDate(2024, 7, 15)}}});
    // The collection mode is set by hand before opening: the mode word goes into the label's Tag
    // and the entity type into the combo, so both are in place when the form sets itself up.
    Form* f = newForm(QStringLiteral("FrmCCTE"));
    ASSERT_TRUE(f);
    find<QLabel>(f, "Tcns_fij")->setProperty("Tag", QStringLiteral("GSC"));
    Sele_cbx(find<QComboBox>(f, "Tent_cbx"), QStringLiteral("CLI"));
    open(f, QStringLiteral("BBCA"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("GESTIÓN DE COBRANZA (%1)").arg(par().Base_par));
    EXPECT_TRUE(find<QGroupBox>(f, "Tipo_frm")->isHidden());
    enter(f, QStringLiteral("8001"));
    key(f, Qt::Key_F5);
    // The opening row, the two due dates of the invoice and the one of the receipt.
    ASSERT_EQ(list(f)->topLevelItemCount(), 4);
    for (int i = 1; i <= 3; ++i)
        list(f)->topLevelItem(i)->setSelected(true);
    press(f, "Gestionar");
    // The next call is proposed a week ahead, 30 June plus 7 days, which is the 20240707 read from
    // the claim below.
    EXPECT_EQ(find<QDateEdit>(f, "Fech_trb_prox")->date(), Today.addDays(7));
    // The entity cannot be changed while its claim is being written.
    EXPECT_FALSE(find<QGroupBox>(f, "Enti_frm")->isEnabled());
    find<QTextEdit>(f, "Gest_trb_actu")->setPlainText(QStringLiteral("Promete pagar el día 5"));
    find<QCheckBox>(f, "Avis_trb")->setChecked(true);
    find<QTextEdit>(f, "Gest_trb_info")->setPlainText(QStringLiteral("Atiende de mañana"));
    // Other messages may exist already, so the reminder is checked as one more than before.
    const QString messages = q(QStringLiteral("select count(*) from [MENSAJES_PRIN]"));
    find<QPushButton>(f, "Gest_acc_ok")->click();
    EXPECT_TRUE(find<QGroupBox>(f, "Enti_frm")->isEnabled());
    const QString claim = q(QStringLiteral("select recl_rgt from [RECLAMOS_PRIN] where enti_rgt=%1").arg(client));
    ASSERT_FALSE(claim.isEmpty());
    EXPECT_EQ(q(QStringLiteral("select recl_rec || '/' || text_rec || '/' || to_char(fech_rec_prox, 'yyyymmdd') from "
                               "[RECLAMOS_PRIN] where recl_rgt=%1")
                    .arg(claim)),
              QStringLiteral("%1/Promete pagar el día 5/20240707").arg(claim.toInt(), 8, 10, QLatin1Char('0')));
    // Each due date is stored with the amount of its row, the receipt's 30.00 as a plain positive
    // number although it sits on the credit side.
    EXPECT_EQ(rows(QStringLiteral("select comp_rgt || '/' || item_rcc || '/' || impo_rcc from [RECLAMOS_COMP] where "
                                  "recl_rgt=%1 order by comp_rgt, item_rcc")
                       .arg(claim)),
              QStringLiteral("%1/1/60.00;%1/2/40.00;%2/1/30.00").arg(doc).arg(credit));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [MENSAJES_PRIN]")).toInt(), messages.toInt() + 1);
    // The information text is kept with the entity, not with the claim, and is saved by the same
    // button.
    EXPECT_EQ(q(QStringLiteral("select deta_end from [ENTIDADE_DETA] where enti_rgt=%1").arg(client)),
              QStringLiteral("Atiende de mañana"));

    // The history: the claim's header and its two due dates, the second indented.
    press(f, "Bibliografia");
    const QString history = find<QTextEdit>(f, "Gest_trb_hist")->toPlainText();
    EXPECT_TRUE(history.contains(QStringLiteral("Promete pagar el día 5"))) << history.toStdString();
    EXPECT_TRUE(history.contains(QStringLiteral("Reclamo : FZB  0001-"))) << history.toStdString();
    // Of the two FZB lines the first follows the caption and the second stands under it after
    // spaces, so the indented text is found once. The receipt's line is RZB and does not count.
    EXPECT_EQ(history.count(QStringLiteral("                 FZB  0001-")), 1) << history.toStdString();
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(find<QGroupBox>(f, "Gest_act")->isHidden());
    EXPECT_TRUE(f->isVisible());
}

// Reading the history and closing it leaves the entity's information text as it was, and the
// information box always holds the text of the entity on screen.
TEST_F(Ccte, TheHistoryRoadKeepsTheEntitysInformationText)
{
    const int other = entity({.code = QStringLiteral("8002"), .name = QStringLiteral("BETA")});
    for (const int who : {client, other})
        document({.type = invoice,
                  .typeCode = QStringLiteral("FZB"),
                  .entity = who,
                  .date = QDate(2024, 6, 1),
                  .total = QStringLiteral("100"),
                  .dues = {{QStringLiteral("100"), QDate(2024, 7, 1)}}});
    run(QStringLiteral("update [ENTIDADE_DETA] set deta_end='Atiende de mañana', deta_end_rtfs='<p>Atiende de "
                       "<b>mañana</b></p>' where enti_rgt=%1")
            .arg(client));
    // The second entity has plain text and no rich text, so the box must fall back on the plain
    // one.
    run(QStringLiteral("update [ENTIDADE_DETA] set deta_end='Pide factura', deta_end_rtfs=Null where enti_rgt=%1")
            .arg(other));
    // In SQL concat reads a null as empty text, so an entity without rich text gives 'Pide
    // factura|'; a save that turned the null into markup would change the result.
    const auto stored = [&](int who) {
        return q(QStringLiteral("select concat(deta_end, '|', deta_end_rtfs) from [ENTIDADE_DETA] where enti_rgt=%1")
                     .arg(who));
    };
    const QString acme = stored(client), beta = stored(other);
    Form* f = newForm(QStringLiteral("FrmCCTE"));
    ASSERT_TRUE(f);
    find<QLabel>(f, "Tcns_fij")->setProperty("Tag", QStringLiteral("GSC"));
    Sele_cbx(find<QComboBox>(f, "Tent_cbx"), QStringLiteral("CLI"));
    open(f, QStringLiteral("BBCA"));
    // One box serves the claim and the history, and one entity after another, so a text left in it
    // from before could be saved to the wrong entity.
    auto* info = find<QTextEdit>(f, "Gest_trb_info");

    // Recording a claim for the first entity shows its text; closing without a change writes nothing.
    enter(f, QStringLiteral("8001"));
    key(f, Qt::Key_F5);
    press(f, "Gestionar");
    EXPECT_EQ(info->toPlainText(), QStringLiteral("Atiende de mañana"));
    key(f, Qt::Key_Escape);
    EXPECT_EQ(stored(client), acme);

    // The history of the second: its own text, and Esc leaves both texts as they were.
    enter(f, QStringLiteral("8002"));
    key(f, Qt::Key_F5);
    press(f, "Bibliografia");
    // If the box still held the first entity's text here, closing could write it over the
    // second's.
    EXPECT_EQ(info->toPlainText(), QStringLiteral("Pide factura"));
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(find<QGroupBox>(f, "Gest_act")->isHidden());
    EXPECT_EQ(stored(other), beta);
    EXPECT_EQ(stored(client), acme);

    // A first history with nothing loaded before it keeps the text too.
    Form* g = newForm(QStringLiteral("FrmCCTE"));
    ASSERT_TRUE(g);
    find<QLabel>(g, "Tcns_fij")->setProperty("Tag", QStringLiteral("GSC"));
    Sele_cbx(find<QComboBox>(g, "Tent_cbx"), QStringLiteral("CLI"));
    open(g, QStringLiteral("BBCA"));
    enter(g, QStringLiteral("8001"));
    key(g, Qt::Key_F5);
    // No claim panel has been opened in this form, so the history itself must load the text; an
    // empty box saved on closing would wipe it.
    press(g, "Bibliografia");
    key(g, Qt::Key_Escape);
    EXPECT_EQ(stored(client), acme);
}

TEST_F(Ccte, TheStatementGoesToTheTemplateAndSeveralEntitiesEachToAFileOfTheirOwn)
{
    deliver("FrmCCTE");
    // The dots in the name matter for the file name checked at the end.
    const int other = entity({.code = QStringLiteral("8003"), .name = QStringLiteral("BETA S.A.")});
    document({.type = invoice,
              .typeCode = QStringLiteral("FZB"),
              .entity = client,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("1234.5"),
              .dues = {{QStringLiteral("1234.5"), QDate(2024, 7, 1)}}});
    document({.type = invoice,
              .typeCode = QStringLiteral("FZB"),
              .entity = other,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("10"),
              .dues = {{QStringLiteral("10"), QDate(2024, 7, 1)}}});
    inicio().Exce_par = true;

    FrmCCTE* f = query("RBBBA");
    ASSERT_TRUE(f);
    enter(f, QStringLiteral("8001"));
    key(f, Qt::Key_F5);
    const QString file = templates.filePath(QStringLiteral("resumen.xlsx"));
    // The answer for the save dialog is queued before the command, as the file is asked for while
    // press runs.
    scriptedSeams().expect(QStringLiteral("save"), file);
    press(f, "Guardar");
    workbook::Workbook book;
    ASSERT_TRUE(book.load(file)) << book.error().toStdString();
    workbook::Sheet* s = book.sheet(1);
    ASSERT_TRUE(s);
    // The sheet's title rows come first, and the data starts on the row after the last of them.
    const int first = s->pageSetup().titleLastRow + 1;
    EXPECT_EQ(s->value(first, 1).text(), QStringLiteral("ACME    (8001)"));
    EXPECT_EQ(rowTexts(s, first + 1, 8).mid(0, 2), (QStringList{QStringLiteral("SALDO INICIAL"), QString()}));
    // The cell holds the plain number and not the text 1.234,50 with its separators.
    EXPECT_EQ(s->value(first + 2, 5).text(), QStringLiteral("1234.5"));
    EXPECT_EQ(book.sheet(2)->value(1, 3).text(), QStringLiteral("ACME"));

    // Several entities, both headings selected: a workbook each, named after the entity.
    FrmCCTE* many = query("RBBBB");
    ASSERT_TRUE(many);
    find<QPushButton>(many, "Pint_ent")->setProperty("Tag", QStringLiteral("('8001','8003')##nomb_ent##"));
    key(many, Qt::Key_F5);
    ASSERT_EQ(list(many)->topLevelItemCount(), 6);
    list(many)->topLevelItem(0)->setSelected(true);
    list(many)->topLevelItem(2)->setSelected(true);
    // The name given is the base: each entity's file adds an underscore and its name, with the
    // dots of BETA S.A. dropped.
    const QString base = templates.filePath(QStringLiteral("varias.xlsx"));
    scriptedSeams().expect(QStringLiteral("save"), base);
    press(many, "Guardar");
    workbook::Workbook acme, beta;
    ASSERT_TRUE(acme.load(templates.filePath(QStringLiteral("varias_ACME.xlsx")))) << acme.error().toStdString();
    ASSERT_TRUE(beta.load(templates.filePath(QStringLiteral("varias_BETA SA.xlsx")))) << beta.error().toStdString();
    // The second sheet has the code in column 2 and the name in column 3 of its first row.
    EXPECT_EQ(beta.sheet(2)->value(1, 2).text(), QStringLiteral("8003"));
}

// The balances go to their own sheet, the others deleted: the date in the band, the type on every row.
TEST_F(Ccte, TheBalancesWorkbookHasTheTypeOnEveryRow)
{
    deliver("FrmCCTE");
    // Due on 10 June and seen on the 30th, so the 100 falls in the first amount column, the
    // overdue one, and the next stays empty.
    document({.type = invoice,
              .typeCode = QStringLiteral("FZB"),
              .entity = client,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("100"),
              .dues = {{QStringLiteral("100"), QDate(2024, 6, 10)}}});
    FrmCCTE* f = query("RBBCA");
    ASSERT_TRUE(f);
    find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('8001')##nomb_ent##"));
    press(f, "Actualizar");
    ASSERT_EQ(list(f)->topLevelItemCount(), 2);
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("saldos.xlsx")), out);
    ASSERT_TRUE(s);
    // The band with the date takes the first row under the titles, and the entities follow from
    // the next.
    const int band = s->pageSetup().titleLastRow + 1;
    EXPECT_EQ(s->value(band, 1).text(), QStringLiteral("*30/06/2024*"));
    EXPECT_EQ(rowTexts(s, band + 1, 6),
              (QStringList{QStringLiteral("CLI"), QStringLiteral("8001"), QStringLiteral("ACME"), QStringLiteral("100"),
                           QString(), QStringLiteral("100")}));
    EXPECT_EQ(rowTexts(s, band + 2, 3).value(0), QStringLiteral("CLI"));
    EXPECT_EQ(rowTexts(s, band + 2, 3).value(2), QStringLiteral("T O T A L E S"));
}

// The entity form's account image opens this form on that entity, its statement one key away.
TEST_F(Ccte, TheEntityFormOpensItsAccount)
{
    document({.type = invoice,
              .typeCode = QStringLiteral("FZB"),
              .entity = client,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("75"),
              .dues = {{QStringLiteral("75"), QDate(2024, 7, 1)}}});
    auto* card = newForm(QStringLiteral("FrmCLPR"));
    ASSERT_TRUE(card);
    // The card takes its entity type from the label's Tag and the entity from the code box, so
    // both are set before it opens.
    find<QLabel>(card, "Tent_fij")->setProperty("Tag", QStringLiteral("CLI"));
    find<QLineEdit>(card, "Enti_trb")->setText(QStringLiteral("8001"));
    open(card, QStringLiteral("ACA"), QStringLiteral("FRMCLIE"), true, QStringLiteral("Ver"));
    pump();
    // The card is itself one of the frame's forms, so the count is taken after it has opened.
    const int before = int(frame->forms().size());
    find<QToolButton>(card, "Ccte_acc")->click();
    settle(frame.get());
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    Form* account = frame->forms().last();
    EXPECT_EQ(account->windowTitle(),
              QStringLiteral("CONSULTA PUNTUAL DE CUENTAS CORRIENTES (%1)").arg(par().Base_par));
    EXPECT_EQ(find<QLineEdit>(account, "Enti_trb")->text(), QStringLiteral("8001"));
    EXPECT_EQ(find<QLineEdit>(account, "Nomb_trb_enti")->text(), QStringLiteral("ACME"));
    // The code and name are already filled in, so F5 runs the query without anything being typed.
    key(account, Qt::Key_F5);
    ASSERT_EQ(list(account)->topLevelItemCount(), 2);
    EXPECT_EQ(list(account)->topLevelItem(1)->text(7), QStringLiteral("75,00"));
}

// The values received from the entity: in portfolio whatever their date, delivered only when dated
// from today on; the last row's running total sums them all.
TEST_F(Ccte, TheValuesPanelListsTheEntitysValuesInHand)
{
    document({.type = invoice,
              .typeCode = QStringLiteral("FZB"),
              .entity = client,
              .date = QDate(2024, 6, 1),
              .total = QStringLiteral("75"),
              .dues = {{QStringLiteral("75"), QDate(2024, 7, 1)}}});
    const QString cheque = q(QStringLiteral("insert into [TIPOVALO_PRIN] (tval_tvl, nomb_tvl, nume_tvl_soli) values "
                                            "('ZQ', 'CHEQUE', 1) returning tval_rgt"));
    const auto state = [&](const char* code) {
        const QString found =
            q(QStringLiteral("select min(eval_rgt) from [ESTAVALO_PRIN] where eval_evl='%1'").arg(QLatin1String(code)));
        return found.isEmpty() ? q(QStringLiteral("insert into [ESTAVALO_PRIN] (eval_evl) values ('%1') returning "
                                                  "eval_rgt")
                                       .arg(QLatin1String(code)))
                               : found;
    };
    const QString inHand = state("C"), delivered = state("E");
    // No currency or parity is given, so the value counts as local money until an update below
    // sets them.
    const auto value = [&](const QString& st, const QString& number, const QDate& date, const char* amount) {
        const QString key =
            q(QStringLiteral("insert into [VALORES_PRIN] (tval_rgt, nume_val, eval_rgt) values (%1, %2, "
                             "%3) returning valo_rgt")
                  .arg(cheque, Lite_txt(number), st));
        run(QStringLiteral("update [VALORES_DETA] set fech_vad=%1, impo_vad=%2, enti_rgt_orig=%3, enti_rgt=%3 where "
                           "valo_rgt=%4")
                .arg(Lite_fch(date), QLatin1String(amount))
                .arg(client)
                .arg(key));
    };
    value(inHand, QStringLiteral("1001"), QDate(2024, 5, 15), "100");
    // Counted from the real day and not from Today: against 30 June 2024 this value would still be
    // ahead, and its 900 would enter the total.
    value(delivered, QStringLiteral("1002"), QDate::currentDate().addDays(-1), "900");
    value(delivered, QStringLiteral("1003"), QDate::currentDate().addDays(5), "50.5");

    FrmCCTE* f = query("RBBBA");
    ASSERT_TRUE(f);
    enter(f, QStringLiteral("8001"));
    key(f, Qt::Key_F5);
    press(f, "IngresoValor");
    auto* values = find<QTreeWidget>(f, "Valo_lvw");
    ASSERT_EQ(values->topLevelItemCount(), 2);
    EXPECT_EQ(values->topLevelItem(0)->text(4), QStringLiteral("1001"));
    EXPECT_EQ(values->topLevelItem(1)->text(4), QStringLiteral("1003"));
    EXPECT_EQ(values->topLevelItem(1)->text(10), QStringLiteral("150,50"));
    key(f, Qt::Key_Escape);
    EXPECT_TRUE(find<QGroupBox>(f, "Valo_frm")->isHidden());

    // A foreign value counts at its parity in the running total, its own amount shown as it is;
    // one without a parity is not added and is told. The local currency is the environment's.
    run(QStringLiteral("update [VALORES_DETA] set mone_vad='D', pari_vad=2 where valo_rgt=(select valo_rgt from "
                       "[VALORES_PRIN] where nume_val='1001')"));
    value(inHand, QStringLiteral("1004"), QDate(2024, 5, 20), "30");
    // Sets the currency once the value exists and leaves the parity null, the case the message
    // must name.
    run(QStringLiteral("update [VALORES_DETA] set mone_vad='D', pari_vad=Null where valo_rgt=(select valo_rgt from "
                       "[VALORES_PRIN] where nume_val='1004')"));
    scriptedUi().expect(QStringLiteral("Existen Valores sin Paridad, no Computados en el Acumulado: ZQ 1004 !!"));
    press(f, "IngresoValor");
    EXPECT_TRUE(scriptedUi().allShown());
    ASSERT_EQ(values->topLevelItemCount(), 3);
    EXPECT_EQ(values->topLevelItem(0)->text(5), QStringLiteral("100,00"));
    // 100 at 2 is 200,00. The second row adds nothing, and the third adds its local 50,50.
    EXPECT_EQ(values->topLevelItem(0)->text(10), QStringLiteral("200,00"));
    EXPECT_EQ(values->topLevelItem(1)->text(10), QStringLiteral("200,00"));
    EXPECT_EQ(values->topLevelItem(2)->text(10), QStringLiteral("250,50"));
}

// Every view of the form tells which documents it left out of its sums for want of a rate, and
// converts the others: 100 at 2,5 less a local 100, the local currency the environment's.
TEST_F(Ccte, EachViewTellsTheDocumentsWithoutARate)
{
    // The due date is 30 days after the document, so one of 1 May falls due on 31 May, the same
    // day as the receipt.
    const auto foreign = [&](const QDate& date, const char* parity) {
        return document({.type = invoice,
                         .typeCode = QStringLiteral("FZB"),
                         .entity = client,
                         .date = date,
                         .total = QStringLiteral("100"),
                         .dues = {{QStringLiteral("100"), date.addDays(30)}},
                         .currency = QStringLiteral("D"),
                         .parity = QLatin1String(parity)});
    };
    // 100 at 2,5 is 250,00 and the receipt takes off 100, hence the 150,00 expected in every case.
    // Were the unrated document added at face value, the result would be 250,00.
    foreign(QDate(2024, 5, 1), "2.5");
    document({.type = receipt,
              .typeCode = QStringLiteral("RZB"),
              .entity = client,
              .date = QDate(2024, 5, 1),
              .total = QStringLiteral("100"),
              .dues = {{QStringLiteral("100"), QDate(2024, 5, 31)}}});
    const int unrated = foreign(QDate(2024, 5, 2), "Null");
    // The message names a document by its stored type and number, so the name is read back and not
    // written out here.
    const QString told = QStringLiteral("Existen Comprobantes sin Paridad, no Computados en los Importes: ")
                         + q(QStringLiteral("select concat(trim(tcom_com), punt_com, nume_com) from [COMPROBA_PRIN] "
                                            "where comp_rgt=%1")
                                 .arg(unrated))
                         + QStringLiteral(" !!");
    const struct {
        const char* code;
        const char* option; // the kind of query chosen
        int column;         // where the entity's converted balance shows
        // The row where the balance is read. With one entity's pending items it is row 2, after
        // the opening row and the invoice; in the statement from 1 June it is the opening row, as
        // the documents of May lie before it.
        int row;
    } cases[] = {{"RBBBA", "Tipo_trb(0)", 7, 2},
                 {"RBBBA", "Tipo_trb(1)", 7, 0},
                 {"RBBBB", "Tipo_trb(0)", 7, 3},
                 {"RBBCA", "Tipo_trb(0)", 5, 0},
                 {"RBBCA", "Tipo_trb(1)", 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.option);
        FrmCCTE* f = query(c.code);
        ASSERT_TRUE(f);
        // Set in every case, although the one-entity mode goes by the code typed below and the
        // others by this list.
        find<QPushButton>(f, "Pint_ent")->setProperty("Tag", QStringLiteral("('8001')##nomb_ent##"));
        find<QRadioButton>(f, c.option)->click();
        // Matters for the statement, where it puts the documents of May into the opening balance.
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2024, 6, 1));
        if (f->mode() == u"CNP")
            enter(f, QStringLiteral("8001"));
        // Expected before the command, because the message comes up while press runs.
        scriptedUi().expect(told);
        press(f, "Actualizar");
        EXPECT_TRUE(scriptedUi().allShown());
        // Stops the test before it reads a row that is not there, for which topLevelItem returns
        // null.
        ASSERT_GT(list(f)->topLevelItemCount(), c.row);
        EXPECT_EQ(list(f)->topLevelItem(c.row)->text(c.column).trimmed(), QStringLiteral("150,00"));
        f->close();
    }
}

} // namespace
} // namespace velmor::test
