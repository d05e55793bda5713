// The ledgers and the balances over a small chart: running balances and totals, a grouping
// account's subtree, reconciliation ticks, the roll-up up the tree, and a sales invoice posted by
// the document side found in the ledger of its accounts.
#include "bookfixtures.h"
#include "core/recordset.h"
#include "core/values.h"
#include "documents/docform/logic/documentposting.h"
#include "framework/startparams.h"
#include "ledgers/FrmCASI.h"
#include "ledgers/FrmCBAL.h"
#include "ledgers/FrmCMAY.h"
#include "ledgers/logic/ledgerquery.h"
#include "support/masterform.h"
#include "support/painting.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>

namespace velmor::test {
namespace {

using namespace ledgers;

TEST_F(Books, TheLedgerOfAnAccountRunsItsBalanceFromTheOpeningOne)
{
    scene();
    auto* f = static_cast<FrmCMAY*>(ledger("RFBBAA", QStringLiteral("111")));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("MAYORES CONTABLES POR CUENTA CONTABLE")));
    f->Cons_may();
    QTreeWidget* list = find<QTreeWidget>(f, "Anal_lvw");
    // The cancelled entry and the budget entry stay out; 300 came before the period.
    EXPECT_EQ(rows(list, {2, 4, 5, 7, 8, 9}),
              (QStringList{QStringLiteral("|01/03/2026|SALDO INICIAL|||300,00"),
                           QStringLiteral("00000002|05/03/2026|REF 00000002|100,00||400,00"),
                           QStringLiteral("00000003|08/03/2026|REF 00000003||50,00|350,00"),
                           QStringLiteral("||T O T A L E S|100,00|50,00|50,00")}));

    // A grouping account covers its whole subtree: the bank line, a grandchild of 1, shows too.
    box(f, "Cuen_trb")->setText(QStringLiteral("1"));
    f->Cons_may();
    EXPECT_EQ(rows(list, {2, 7, 8, 9}),
              (QStringList{QStringLiteral("|||300,00"), QStringLiteral("00000002|100,00||400,00"),
                           QStringLiteral("00000003|50,00||450,00"), QStringLiteral("00000003||50,00|400,00"),
                           QStringLiteral("|150,00|50,00|100,00")}));

    // A tick is stored on its line and shown again by the next query; the totals rows take none.
    list->clearSelection();
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(4)->setSelected(true);
    QToolBar* bar = find<QToolBar>(f, "Anal_bar");
    for (QAction* a : bar->actions())
        if (a->data().toString() == QLatin1String("Tildar"))
            a->trigger();
    EXPECT_EQ(q(QStringLiteral("select count(*) from [ASIENTOS_CUEN] where fech_asc_conc is not null")),
              QStringLiteral("1"));

    // An entry on the first day is a line of the period, not of the opening balance; one on the
    // last day is listed too.
    entry("DIA", "00000005", "2026-03-01", {{"1110000000", 10}, {"4000000000", -10}});
    entry("DIA", "00000006", "2026-03-31", {{"1120000000", 5}, {"1110000000", -5}});
    box(f, "Cuen_trb")->setText(QStringLiteral("111"));
    f->Cons_may();
    EXPECT_EQ(rows(list, {2, 4, 9}),
              (QStringList{QStringLiteral("|01/03/2026|300,00"), QStringLiteral("00000005|01/03/2026|310,00"),
                           QStringLiteral("00000002|05/03/2026|410,00"), QStringLiteral("00000003|08/03/2026|360,00"),
                           QStringLiteral("00000006|31/03/2026|355,00"), QStringLiteral("||55,00")}));
}

// The centre's ledger lists the lines of its centre whatever their account, the mixed one those of
// the account and the centre; a line of another centre or of none stays out, the opening balance
// too, and a cancelled entry is in neither.
TEST_F(Books, TheCentreAndMixedLedgersKeepToTheLinesOfTheirCentre)
{
    scene();
    const QString adm =
        q(QStringLiteral("insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn) values ('ADM', 'ADMINISTRACION') "
                         "returning ccnt_rgt"));
    const QString lab = q(QStringLiteral(
        "insert into [CENTCONT_PRIN] (ccnt_ccn, nomb_ccn) values ('LAB', 'LABORATORIO') returning ccnt_rgt"));
    const auto centred = [&](int entryKey, int item, const QString& centre) {
        run(QStringLiteral("update [ASIENTOS_CUEN] set ccnt_rgt = %1 where asie_rgt = %2 and item_asc = %3")
                .arg(centre)
                .arg(entryKey)
                .arg(item));
    };
    centred(entry("DIA", "00000011", "2026-02-25", {{"1110000000", 20}, {"4000000000", -20}}), 1, adm);
    centred(entry("DIA", "00000012", "2026-03-10", {{"1110000000", 70}, {"4000000000", -70}}), 1, adm);
    centred(entry("DIA", "00000013", "2026-03-12", {{"1110000000", 40}, {"4000000000", -40}}), 1, lab);
    const int moved = entry("DIA", "00000014", "2026-03-15", {{"1120000000", 15}, {"1110000000", -15}});
    centred(moved, 1, adm);
    centred(moved, 2, lab);
    centred(
        entry("DIA", "00000015", "2026-03-20", {{"1110000000", 999}, {"4000000000", -999}}, Cancelled::KeepingLines), 1,
        adm);

    const struct {
        const char* menu;
        QString account;
        QStringList shown;
    } cases[] = {
        {"RFBBBA",
         QString(),
         {QStringLiteral("|||20,00"), QStringLiteral("00000012|70,00||90,00"), QStringLiteral("00000014|15,00||105,00"),
          QStringLiteral("|85,00|0,00|85,00")}},
        {"RFBBCA",
         QStringLiteral("111"),
         {QStringLiteral("|||20,00"), QStringLiteral("00000012|70,00||90,00"), QStringLiteral("|70,00|0,00|70,00")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        auto* f = static_cast<FrmCMAY*>(ledger(c.menu, c.account));
        ASSERT_TRUE(f);
        Sele_cbx(combo(f, "Ccnt_cbx"), adm);
        ASSERT_EQ(Codi_cbx(combo(f, "Ccnt_cbx")).text(), adm);
        f->Cons_may();
        EXPECT_EQ(rows(find<QTreeWidget>(f, "Anal_lvw"), {2, 7, 8, 9}), c.shown);
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

TEST_F(Books, LeavingTheAccountBoxShowsTheAccountsName)
{
    auto* f = static_cast<FrmCMAY*>(openCode("RFBBAA", "FrmCMAY"));
    ASSERT_TRUE(f);
    QLineEdit* account = box(f, "Cuen_trb");
    QLineEdit* name = box(f, "Nomb_trb_cuen");
    struct Case {
        const char* way;
        std::function<void()> leave;
        QString shown;
    };
    const Case cases[] = {
        {"Tab", [&] { QTest::keyClick(account, Qt::Key_Tab); }, QStringLiteral("CAJA")},
        {"Enter", [&] { QTest::keyClick(account, Qt::Key_Return); }, QStringLiteral("CAJA")},
        {"click elsewhere", [&] { find<QDateEdit>(f, "Fini_trb")->setFocus(Qt::MouseFocusReason); },
         QStringLiteral("CAJA")},
        // Another window taking the keyboard for a while is no leaving of the box.
        {"window",
         [&] {
             QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
             QCoreApplication::sendEvent(account, &out);
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        name->clear();
        account->setFocus(Qt::TabFocusReason);
        pump();
        ASSERT_TRUE(account->hasFocus());
        account->selectAll();
        QTest::keyClicks(account, QStringLiteral("111"));
        c.leave();
        pump();
        EXPECT_EQ(name->text(), c.shown);
    }
}

TEST_F(Books, TheBalancesRollEveryAccountUpToItsAncestors)
{
    scene();
    Filters f;
    const QList<ChartRow> chart = Suma_bal(f, QDate(2026, 3, 1), QDate(2026, 3, 31));
    QStringList shown;
    for (const ChartRow& r : chart)
        shown << r.code + QLatin1Char(' ') + r.debit.toString(2) + QLatin1Char(' ') + r.credit.toString(2)
                     + QLatin1Char(' ') + r.balance.toString(2);
    EXPECT_EQ(
        shown,
        (QStringList{QStringLiteral("1000000000 150.00 50.00 400.00"), QStringLiteral("1100000000 150.00 50.00 400.00"),
                     QStringLiteral("1110000000 100.00 50.00 350.00"), QStringLiteral("1120000000 50.00 0.00 50.00"),
                     QStringLiteral("4000000000 0.00 100.00 -400.00")}));
    f.area = QStringLiteral("P");
    EXPECT_EQ(Suma_bal(f, QDate(2026, 3, 1), QDate(2026, 3, 31)).at(0).balance, Decimal(7000));

    // The trial balance on the form, down to level 2, with its totals.
    Form* form = openCode("RFBCAA", "FrmCBAL");
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("BALANCE DE SUMAS Y SALDOS")));
    find<QDateEdit>(form, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(form, "Ffin_trb")->setDate(QDate(2026, 3, 31));
    find<QSlider>(form, "Nive_trb")->setValue(2);
    static_cast<FrmCBAL*>(form)->Suma_bal();
    EXPECT_EQ(rows(find<QTreeWidget>(form, "Anal_lvw"), {0, 3, 4, 5, 6}),
              (QStringList{QStringLiteral("1000000000|150,00|50,00|100,00|400,00"),
                           QStringLiteral("1100000000|150,00|50,00|100,00|400,00"),
                           QStringLiteral("4000000000||100,00|-100,00|-400,00"), QStringLiteral("|150,00|150,00||")}));

    // The first and the last day of the period are in its sums.
    entry("DIA", "00000005", "2026-03-01", {{"1110000000", 10}, {"4000000000", -10}});
    entry("DIA", "00000006", "2026-03-31", {{"1120000000", 5}, {"1110000000", -5}});
    static_cast<FrmCBAL*>(form)->Suma_bal();
    EXPECT_EQ(rows(find<QTreeWidget>(form, "Anal_lvw"), {0, 3, 4, 5, 6}),
              (QStringList{QStringLiteral("1000000000|165,00|55,00|110,00|410,00"),
                           QStringLiteral("1100000000|165,00|55,00|110,00|410,00"),
                           QStringLiteral("4000000000||110,00|-110,00|-410,00"), QStringLiteral("|165,00|165,00||")}));

    // The presentation balance at the last day: each balance in the column of its level.
    Form* presentation = openCode("RFBCAB", "FrmCBAL");
    ASSERT_TRUE(presentation);
    find<QDateEdit>(presentation, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(presentation, "Ffin_trb")->setDate(QDate(2026, 3, 31));
    find<QDateEdit>(presentation, "Fech_trb")->setDate(QDate(2026, 3, 31));
    static_cast<FrmCBAL*>(presentation)->Suma_bal();
    EXPECT_EQ(rows(find<QTreeWidget>(presentation, "Anal_lvw"), {0, 9, 10, 11}),
              (QStringList{QStringLiteral("1000000000|||410,00"), QStringLiteral("1100000000||410,00|"),
                           QStringLiteral("1110000000|355,00||"), QStringLiteral("1120000000|55,00||"),
                           QStringLiteral("4000000000|||-410,00")}));
}

// The balance opens on the latest entry's day, a cancelled one too, and the first of its month.
TEST_F(Books, TheBalanceOpensOnTheDayOfTheLatestEntry)
{
    scene();
    Form* f = openCode("RFBCAB", "FrmCBAL");
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QDateEdit>(f, "Fech_trb")->date(), QDate(2026, 3, 9));
    EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), QDate(2026, 3, 1));
    EXPECT_EQ(find<QDateEdit>(f, "Ffin_trb")->date(), QDate(2026, 3, 9));
}

TEST_F(Books, ASalesInvoicePostedByTheDocumentSideIsInTheLedgerOfItsAccounts)
{
    run(QStringLiteral("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('VTA', 'VENTAS', 'D')"));
    const int type =
        q(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm, cont_tcm_infl) values "
                         "('FCB', 'FACTURA B', 'MNV', 1) returning tcom_rgt"))
            .toInt();
    run(QStringLiteral("update [TIPOCOMP_CONT] set tasi_tcc = 'VTA', afec_rgt = %1 where tcom_rgt = %2")
            .arg(afec)
            .arg(type));
    const int document =
        q(QStringLiteral("insert into [COMPROBA_PRIN] (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, "
                         "nume_com, fech_com) values ('A', 'FCB000000150002', %1, 'FCB', '0002', "
                         "'00000015', '2026-03-10') returning comp_rgt")
              .arg(type))
            .toInt();
    Entry posted;
    EntryLine debtors;
    debtors.account = QStringLiteral("1110000000");
    debtors.debit = Decimal(1210);
    debtors.original = Decimal(1210);
    EntryLine sales;
    sales.account = QStringLiteral("4000000000");
    sales.credit = Decimal(1210);
    sales.original = Decimal(-1210);
    posted << debtors << sales;
    ASSERT_TRUE(Grab_asi(document, posted, QString(), QString(), afec));

    auto* f = static_cast<FrmCMAY*>(ledger("RFBBAA", QStringLiteral("4")));
    ASSERT_TRUE(f);
    f->Cons_may();
    EXPECT_EQ(rows(find<QTreeWidget>(f, "Anal_lvw"), {1, 2, 8, 9}),
              (QStringList{QStringLiteral("|||0,00"), QStringLiteral("VTA|00000001|1.210,00|-1.210,00"),
                           QStringLiteral("||1.210,00|-1.210,00")}));
}

TEST_F(Books, TheEntryQueriesListCancelledEntriesAndTheLinesUnderTheirEntry)
{
    scene();
    auto* general = static_cast<FrmCASI*>(openCode("RFBAAAA", "FrmCASI"));
    ASSERT_TRUE(general);
    EXPECT_TRUE(general->windowTitle().startsWith(QStringLiteral("CONSULTA GENERAL DE ASIENTOS DE DIARIO (")));
    EXPECT_TRUE(find<QPushButton>(general, "Pint_cta")->isHidden());
    find<QDateEdit>(general, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(general, "Ffin_trb")->setDate(QDate(2026, 3, 31));
    general->Cons_asi();
    EXPECT_EQ(rows(find<QTreeWidget>(general, "Anal_lvw"), {1, 2, 3, 5}),
              (QStringList{QStringLiteral("05/03/2026|DIA|00000002|REF 00000002"),
                           QStringLiteral("08/03/2026|DIA|00000003|REF 00000003"),
                           QStringLiteral("09/03/2026|DIA|00000004|A N U L A D O")}));

    // With the time boxes the period runs on the stamp of the last save, to the minute.
    run(QStringLiteral("update [ASIENTOS_PRIN] set alta = fech_asi + interval '23 hours 59 minutes 30 seconds'"));
    find<QPushButton>(general, "Peri_acc")->click();
    EXPECT_EQ(box(general, "Hora_trb_fina")->text(), QStringLiteral("23:59"));
    find<QDateEdit>(general, "Ffin_trb")->setDate(QDate(2026, 3, 8));
    general->Cons_asi();
    EXPECT_EQ(rows(find<QTreeWidget>(general, "Anal_lvw"), {3}), QStringList{QStringLiteral("00000002")});
    find<QPushButton>(general, "Peri_acc")->click();
    EXPECT_TRUE(box(general, "Hora_trb_inic")->text().isEmpty());

    auto* detailed = static_cast<FrmCASI*>(openCode("RFBAAAB", "FrmCASI"));
    ASSERT_TRUE(detailed);
    find<QDateEdit>(detailed, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(detailed, "Ffin_trb")->setDate(QDate(2026, 3, 31));
    // Only the bank's lines: its entry, and no other.
    find<QPushButton>(detailed, "Pint_cta")->setProperty("Tag", QStringLiteral("('', '1120000000')##cuen_cta##"));
    detailed->Cons_asi();
    EXPECT_EQ(rows(find<QTreeWidget>(detailed, "Anal_lvw"), {3, 4, 7, 8}),
              (QStringList{QStringLiteral("00000003|1120000000|50,00|")}));
    find<QPushButton>(detailed, "Pint_cta")->setProperty("Tag", QStringLiteral("not ('')##cuen_cta##"));
    detailed->Cons_asi();
    EXPECT_EQ(rows(find<QTreeWidget>(detailed, "Anal_lvw"), {3, 4, 7, 8}),
              (QStringList{QStringLiteral("00000002|1110000000|100,00|"), QStringLiteral("|4000000000||100,00"),
                           QStringLiteral("00000003|1120000000|50,00|"), QStringLiteral("|1110000000||50,00"),
                           QStringLiteral("00000004|||")}));
}

TEST_F(Books, TheJournalBookOfAMonth)
{
    scene();
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmLASI"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    inicio().Fevl_par = QStringLiteral("###,###,##0.00");
    scriptedSeams().fixedNow = QDateTime(QDate(2026, 3, 31), QTime(9, 0));
    Form* f = openCode("RFBAAB", "FrmLASI");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("ASIENTOS DE DIARIO (")));
    workbook::Workbook book;
    workbook::Sheet* s =
        savedSheet([&] { choose(f, QStringLiteral("Guardar")); }, dir.filePath(QStringLiteral("diario.xlsx")), book);
    ASSERT_TRUE(s);
    const int first = 6;
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("01/03/2026  <>  31/03/2026"));
    const QList<QStringList> expected{
        {"00000002", "05/03/2026  ->  REF 00000002", "", "", ""},
        {"1110000000", "CAJA", "100,00", "", ""},
        {"4000000000", "VENTAS", "", "100,00", ""},
        {"00000003", "08/03/2026  ->  REF 00000003", "", "", ""},
        {"1120000000", "BANCO", "50,00", "", ""},
        {"1110000000", "CAJA", "", "50,00", ""},
        {"00000004", "09/03/2026  ->  REF 00000004", "", "", ""},
        {"", " ***** A N U L A D O ***** ", "", "", ""},
        {"", "T O T A L E S", "150,00", "150,00", ""},
    };
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowTexts(s, first + i, 5), expected[i]);
    }
    EXPECT_TRUE(s->format(first, 1).font.bold);
    EXPECT_EQ(underlinedColumns(s, first + 8, 5), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(Books, TheLedgerBookHasASectionPerAccountWithLines)
{
    scene();
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmLMAY"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    inicio().Fevl_par = QStringLiteral("###,###,##0.00");
    scriptedSeams().fixedNow = QDateTime(QDate(2026, 3, 31), QTime(9, 0));
    Form* f = openCode("RFBBAB", "FrmLMAY");
    ASSERT_TRUE(f);
    workbook::Workbook book;
    workbook::Sheet* s =
        savedSheet([&] { choose(f, QStringLiteral("Guardar")); }, dir.filePath(QStringLiteral("mayor.xlsx")), book);
    ASSERT_TRUE(s);
    // Grouping accounts have no section; cash has an opening balance of 300.
    const QList<QStringList> expected{
        {"(1110000000) CAJA", "", "", "", "", "", ""},
        {"", "01/03/26", "SALDO INICIAL", "", "", "", "300,00"},
        {"00000002", "05/03/26", "REF 00000002", "", "100,00", "", "400,00"},
        {"00000003", "08/03/26", "REF 00000003", "", "", "50,00", "350,00"},
        {"(1120000000) BANCO", "", "", "", "", "", ""},
        {"", "01/03/26", "SALDO INICIAL", "", "", "", "0,00"},
        {"00000003", "08/03/26", "REF 00000003", "", "50,00", "", "50,00"},
        {"(4000000000) VENTAS", "", "", "", "", "", ""},
        {"", "01/03/26", "SALDO INICIAL", "", "", "", "-300,00"},
        {"00000002", "05/03/26", "REF 00000002", "", "", "100,00", "-400,00"},
    };
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowTexts(s, 6 + i, 7), expected[i]);
    }
    EXPECT_EQ(rowTexts(s, 16, 1), QStringList{QString()});
    EXPECT_EQ(underlinedColumns(s, 15, 7), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    // No branch chosen: the branches the list offers, each by its code.
    find<QComboBox>(f, "Sucu_cbx")->setCurrentIndex(-1);
    workbook::Workbook again;
    s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); }, dir.filePath(QStringLiteral("mayor2.xlsx")), again);
    ASSERT_TRUE(s);
    EXPECT_EQ(rowTexts(s, 8, 7), expected[2]);

    // The renumbering asked for shows each entry under its new number.
    run(QStringLiteral("update [ASIENTOS_PRIN] set renu_asi = lpad((90 + cast(nume_asi as int))::text, 8, '0')"));
    find<QCheckBox>(f, "Renu_trb")->setChecked(true);
    workbook::Workbook renumbered;
    s = savedSheet([&] { choose(f, QStringLiteral("Guardar")); }, dir.filePath(QStringLiteral("mayor3.xlsx")),
                   renumbered);
    ASSERT_TRUE(s);
    EXPECT_EQ(rowTexts(s, 8, 7), (QStringList{"00000092", "05/03/26", "REF 00000002", "", "100,00", "", "400,00"}));
    EXPECT_EQ(rowTexts(s, 9, 7), (QStringList{"00000093", "08/03/26", "REF 00000003", "", "", "50,00", "350,00"}));
}

// The ledger book reads in one statement what the ledgers of its accounts read one by one: a
// results account holds its child's lines as the child does, lines on the period's first and last
// days are in it, those just outside go to the opening balance or nowhere, a cancelled entry
// nowhere; a painted selection keeps its accounts only.
TEST_F(Books, TheLedgerBookListsWhatTheLedgerOfEachOfItsAccountsLists)
{
    account("5000000000", "RESULTADOS", "R", 1, nullptr);
    account("5100000000", "COBROS", "F", 2, "5000000000");
    scene();
    entry("DIA", "00000005", "2026-03-01", {{"1110000000", 20}, {"5100000000", -20}});
    entry("DIA", "00000006", "2026-03-31", {{"5100000000", 5}, {"1120000000", -5}});
    entry("DIA", "00000007", "2026-02-28", {{"5100000000", 7}, {"1120000000", -7}});
    entry("DIA", "00000008", "2026-04-01", {{"5100000000", 9}, {"1120000000", -9}});
    entry("DIA", "00000009", "2026-03-15", {{"5100000000", 11}, {"1120000000", -11}}, Cancelled::KeepingLines);
    Ledger l;
    l.filters.branch = QStringLiteral("A");
    l.from = QDate(2026, 3, 1);
    l.to = QDate(2026, 3, 31);
    for (const QString& choice :
         {QStringLiteral("not ('')##cuen_cta##"), QStringLiteral("('5000000000','1120000000')##cuen_cta##")}) {
        SCOPED_TRACE(choice.toStdString());
        QStringList oneByOne;
        for (Recordset acc = Abre_rst(QStringLiteral("select cuen_rgt, cuen_cta from [CUENTAS_PRIN] c where "
                                                     "c.tipo_cta in ('F','R') and c.cuen_cta")
                                      + Filt_sel(choice) + QStringLiteral(" order by cuen_cta"));
             !acc.eof(); acc.moveNext()) {
            l.account = acc.field(0).toInt();
            Recordset rs = Abre_rst(Mayo_lin(l));
            if (rs.eof())
                continue;
            oneByOne << acc.text(1) + QLatin1Char('|') + Mayo_ini(l).toString(2);
            for (; !rs.eof(); rs.moveNext())
                oneByOne << acc.text(1) + QLatin1Char('|') + rs.text(3) + QLatin1Char('|') + rs.text(5)
                                + QLatin1Char('|') + Decimal::fromVariant(rs.field(12)).toString(2);
        }
        QStringList book;
        for (Recordset rs = Abre_rst(Mayo_lib(l, choice)); !rs.eof(); rs.moveNext())
            book << rs.text(1) + QLatin1Char('|')
                        + (rs.field(3).toInt() == 0 ? QString()
                                                    : rs.text(7) + QLatin1Char('|') + rs.text(9) + QLatin1Char('|'))
                        + Decimal::fromVariant(rs.field(16)).toString(2);
        EXPECT_EQ(book, oneByOne);
        EXPECT_TRUE(book.contains(QStringLiteral("5000000000|00000006|1|5.00")));
        EXPECT_TRUE(book.contains(QStringLiteral("5000000000|7.00")));
    }
}

TEST_F(Books, BalancesPerCurrencySplitTheBalanceAndWriteNoRate)
{
    run(QStringLiteral("delete from [MONEDAS_PRIN]"));
    run(QStringLiteral("delete from [PARIDADE_PRIN]"));
    run(QStringLiteral("insert into [MONEDAS_PRIN] (mone_mon, nomb_mon) values ('P', 'PESOS'), ('D', 'DOLARES')"));
    const int pesos = entry("DIA", "00000001", "2026-03-02", {{"1110000000", 300}, {"4000000000", -300}});
    const int dollars = entry("DIA", "00000002", "2026-03-03", {{"1110000000", 200}, {"4000000000", -200}});
    run(QStringLiteral("update [ASIENTOS_DETA] set mone_asd = 'P' where asie_rgt = %1").arg(pesos));
    run(QStringLiteral("update [ASIENTOS_DETA] set mone_asd = 'D' where asie_rgt = %1").arg(dollars));
    // The last day's entry late in the day counts; the next day's and a cancelled one do not.
    const int lastDay = entry("DIA", "00000003", "2026-03-31 18:00", {{"1110000000", 50}, {"4000000000", -50}});
    const int nextDay = entry("DIA", "00000004", "2026-04-01", {{"1110000000", 70}, {"4000000000", -70}});
    const int cancelled =
        entry("DIA", "00000005", "2026-03-31", {{"1110000000", 90}, {"4000000000", -90}}, Cancelled::KeepingLines);
    run(QStringLiteral("update [ASIENTOS_DETA] set mone_asd = 'D' where asie_rgt in (%1, %2, %3)")
            .arg(lastDay)
            .arg(nextDay)
            .arg(cancelled));
    Form* f = openCode("RFBDB", "FrmCBAL");
    ASSERT_TRUE(f);
    find<QDateEdit>(f, "Fech_trb")->setDate(QDate(2026, 3, 31));
    static_cast<FrmCBAL*>(f)->Suma_bal();
    // Columns: code, name, level, TOTAL, DOLARES, PESOS.
    EXPECT_EQ(rows(find<QTreeWidget>(f, "Anal_lvw"), {0, 3, 4, 5}),
              (QStringList{QStringLiteral("1000000000|550,00|250,00|300,00"),
                           QStringLiteral("1100000000|550,00|250,00|300,00"),
                           QStringLiteral("1110000000|550,00|250,00|300,00"),
                           QStringLiteral("4000000000|-550,00|-250,00|-300,00")}));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PARIDADE_PRIN]")), QStringLiteral("0"));
}

// The folder selection of every query that takes one, made in the picking window as the user makes
// it: the folders ticked, whichever of its two lists the window writes.
class FolderBooks : public Books {
protected:
    // A folder made in the folders form.
    void folder(const QString& code, const QString& name)
    {
        Form* f = openCode("RFCD", "FrmCARP");
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Carp_trb", code);
        type(f, QStringLiteral("Nomb_trb"), name);
        accept(f);
        f->Cier_frm(CloseReason::Program);
        pump();
        ASSERT_EQ(
            q(QStringLiteral("select count(*) from [CARPETAS_PRIN] where carp_cpt = ") + Lite_txt(code.toUpper())),
            QStringLiteral("1"));
    }
    // The entry filed in the folder, as its "Datos Adicionales" leave it.
    void file(int entryKey, const QString& folder)
    {
        run(QStringLiteral("update [ASIENTOS_DETA] set carp_rgt = (select carp_rgt from [CARPETAS_PRIN] where "
                           "carp_cpt = %1) where asie_rgt = %2")
                .arg(Lite_txt(folder))
                .arg(entryKey));
    }
    struct Round {
        QStringList ticked; // none: the design Tag, nothing ticked
        QString tag;        // what the window writes
        QString entries;    // the numbers the entry queries list
        QString amount;     // the bank's debits the others sum (its balance, for the presentation balance)
    };
    // Each query opened over March, and each round ticked and read after "Actualizar".
    void walk(const QList<Round>& rounds)
    {
        // What a list shows: the numbers of its entries, or a column of the bank's row or of its last one.
        const auto numbers = [](QTreeWidget* list) {
            QStringList out;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (const QString n = list->topLevelItem(i)->text(3).trimmed(); !n.isEmpty())
                    out << n;
            return out.join(QLatin1Char(','));
        };
        const auto bank = [](int column) {
            return [column](QTreeWidget* list) {
                for (int i = 0; i < list->topLevelItemCount(); ++i)
                    if (list->topLevelItem(i)->text(0) == QLatin1String("1120000000"))
                        return list->topLevelItem(i)->text(column);
                return QStringLiteral("no bank row");
            };
        };
        const auto last = [](int column) {
            return [column](QTreeWidget* list) {
                const int n = list->topLevelItemCount();
                return n == 0 ? QString() : list->topLevelItem(n - 1)->text(column);
            };
        };
        // The bank's debits when the totals line agrees with them.
        const auto agreeing = [=](QTreeWidget* list) {
            const QString mine = bank(3)(list), total = last(3)(list);
            return mine == total ? mine : mine + QStringLiteral(" / totals ") + total;
        };
        const struct {
            const char* menu;
            const char* form;
            const char* bar;
            bool listsEntries;
            std::function<QString(QTreeWidget*)> read;
        } queries[] = {
            {"RFBAAAA", "FrmCASI", "Anal_bar", true, numbers},
            {"RFBAAAB", "FrmCASI", "Anal_bar", true, numbers},
            {"RFBDA", "FrmCASI", "Anal_bar", false, bank(15)},
            // The ledger's totals: the bank's debits.
            {"RFBBAA", "FrmCMAY", "Anal_bar", false, last(7)},
            {"RFBCAA", "FrmCBAL", "Bala_bar", false, agreeing},
            // The bank's balance in the column of its level, at the last day.
            {"RFBCAB", "FrmCBAL", "Bala_bar", false, bank(9)},
            {"RFBDB", "FrmCBAL", "Bala_bar", false, bank(3)},
        };
        for (const auto& c : queries) {
            SCOPED_TRACE(c.menu);
            Form* f = query(c.menu, c.form);
            ASSERT_TRUE(f);
            if (QLatin1String(c.form) == QLatin1String("FrmCMAY"))
                box(f, "Cuen_trb")->setText(QStringLiteral("112"));
            QTreeWidget* list = find<QTreeWidget>(f, "Anal_lvw");
            auto* folders = find<QPushButton>(f, "Pint_cpt");
            for (const Round& r : rounds) {
                SCOPED_TRACE(r.tag.toStdString());
                if (!r.ticked.isEmpty())
                    paint(folders, r.ticked);
                EXPECT_EQ(folders->property("Tag").toString(), r.tag);
                press(f, c.bar, Act::Actualizar);
                EXPECT_EQ(c.read(list), c.listsEntries ? r.entries : r.amount);
            }
            f->Cier_frm(CloseReason::Program);
            pump();
        }
    }
};

// At its design Tag the selection sends no condition; once it differs, only the entries filed in the
// folders ticked count, whether the window wrote them or the folders left out. The bank moves 100 in
// OBRA1 on the period's first day, 20 in OBRA2, and 40 in no folder on its last day; a cancelled
// entry of OBRA1 is listed by the entry queries and summed by none. Of two folders, OBRA1 ticked is
// written as OBRA2 left out; of three, as OBRA1 kept, and OBRA1 with OBRA2 as OBRA3 left out.
TEST_F(FolderBooks, AFolderSelectionCountsOnlyTheEntriesFiledInTheFoldersTicked)
{
    folder(QStringLiteral("OBRA1"), QStringLiteral("OBRA UNO"));
    folder(QStringLiteral("OBRA2"), QStringLiteral("OBRA DOS"));
    file(entry("DIA", "00000001", "2026-03-01", {{"1120000000", 100}, {"4000000000", -100}}), QStringLiteral("OBRA1"));
    file(entry("DIA", "00000002", "2026-03-10", {{"1120000000", 20}, {"4000000000", -20}}), QStringLiteral("OBRA2"));
    entry("DIA", "00000003", "2026-03-31", {{"1120000000", 40}, {"4000000000", -40}});
    file(entry("DIA", "00000004", "2026-03-15", {{"1120000000", 999}, {"4000000000", -999}}, Cancelled::KeepingLines),
         QStringLiteral("OBRA1"));

    const Round design{{}, AllFolders, QStringLiteral("00000001,00000002,00000004,00000003"), QStringLiteral("160,00")};
    const Round first{{QStringLiteral("OBRA1")}, {}, QStringLiteral("00000001,00000004"), QStringLiteral("100,00")};
    Round firstOfTwo = first;
    firstOfTwo.tag = QStringLiteral("not ('','OBRA2')##carp_cpt##");
    walk({design, firstOfTwo});

    folder(QStringLiteral("OBRA3"), QStringLiteral("OBRA TRES"));
    Round firstOfThree = first;
    firstOfThree.tag = QStringLiteral("('','OBRA1')##carp_cpt##");
    walk({design,
          firstOfThree,
          {{QStringLiteral("OBRA1"), QStringLiteral("OBRA2")},
           QStringLiteral("not ('','OBRA3')##carp_cpt##"),
           QStringLiteral("00000001,00000002,00000004"),
           QStringLiteral("120,00")}});
}

// A folder code that holds the marks of the selection ("##", "not (") is chosen as a code, kept
// and left out. The bank moves 100 in G##H, 20 in NOT (A, 5 in OBRA1 and 40 in no folder; a
// cancelled entry of G##H is listed and summed by none.
TEST_F(FolderBooks, AFolderCodeHoldingTheSelectionsMarksIsChosenAsACode)
{
    folder(QStringLiteral("g##h"), QStringLiteral("GRUPO H"));
    folder(QStringLiteral("not (a"), QStringLiteral("NO A"));
    folder(QStringLiteral("OBRA1"), QStringLiteral("OBRA UNO"));
    const QString gh = QStringLiteral("G##H"), notA = QStringLiteral("NOT (A"), obra = QStringLiteral("OBRA1");
    file(entry("DIA", "00000001", "2026-03-01", {{"1120000000", 100}, {"4000000000", -100}}), gh);
    file(entry("DIA", "00000002", "2026-03-10", {{"1120000000", 20}, {"4000000000", -20}}), notA);
    file(entry("DIA", "00000004", "2026-03-15", {{"1120000000", 999}, {"4000000000", -999}}, Cancelled::KeepingLines),
         gh);
    file(entry("DIA", "00000005", "2026-03-20", {{"1120000000", 5}, {"4000000000", -5}}), obra);
    entry("DIA", "00000003", "2026-03-31", {{"1120000000", 40}, {"4000000000", -40}});

    walk({
        {{}, AllFolders, QStringLiteral("00000001,00000002,00000004,00000005,00000003"), QStringLiteral("165,00")},
        {{gh},
         QStringLiteral("('','G##H')##carp_cpt##"),
         QStringLiteral("00000001,00000004"),
         QStringLiteral("100,00")},
        {{notA, obra},
         QStringLiteral("not ('','G##H')##carp_cpt##"),
         QStringLiteral("00000002,00000005"),
         QStringLiteral("25,00")},
        {{notA}, QStringLiteral("('','NOT (A')##carp_cpt##"), QStringLiteral("00000002"), QStringLiteral("20,00")},
        {{gh, obra},
         QStringLiteral("not ('','NOT (A')##carp_cpt##"),
         QStringLiteral("00000001,00000004,00000005"),
         QStringLiteral("105,00")},
    });
}

// The ledger and the balances go to their templates as listed, each balance on its own sheet: the
// trial balance with its period, the presentation balance with its day and each balance in the
// column of its level.
TEST_F(Books, TheLedgerAndTheBalancesGoToTheirTemplatesAsListed)
{
    scene();
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmCMAY"));
    deliverTemplate(dir.path(), QStringLiteral("FrmCBAL"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    auto* f = static_cast<FrmCMAY*>(ledger("RFBBAA", QStringLiteral("111")));
    ASSERT_TRUE(f);
    f->Cons_may();
    workbook::Workbook book;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Anal_bar", Act::Guardar); }, dir.filePath(QStringLiteral("mayor.xlsx")), book);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(6, 1).text(), QStringLiteral("CUENTA CONTABLE ( 1110000000 ) CAJA"));
    EXPECT_EQ(rowTexts(s, 7, 7), (QStringList{QString(), QStringLiteral("01/03/2026"), QStringLiteral("SALDO INICIAL"),
                                              QString(), QString(), QString(), QStringLiteral("300,00")}));
    EXPECT_EQ(rowTexts(s, 10, 7),
              (QStringList{QString(), QString(), QStringLiteral("T O T A L E S"), QString(), QStringLiteral("100,00"),
                           QStringLiteral("50,00"), QStringLiteral("50,00")}));
    EXPECT_EQ(underlinedColumns(s, 10, 7), (QList<int>{1, 2, 3, 4, 5, 6, 7}));

    auto* balance = static_cast<FrmCBAL*>(openCode("RFBCAA", "FrmCBAL"));
    ASSERT_TRUE(balance);
    find<QDateEdit>(balance, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(balance, "Ffin_trb")->setDate(QDate(2026, 3, 31));
    balance->Suma_bal();
    workbook::Workbook trial;
    s = savedSheet([&] { press(balance, "Bala_bar", Act::Guardar); }, dir.filePath(QStringLiteral("balance.xlsx")),
                   trial);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Sumas y Saldos"));
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("01/03/2026  <>  31/03/2026"));
    EXPECT_EQ(rowTexts(s, 6, 6),
              (QStringList{QStringLiteral("1000000000"), QStringLiteral("  ACTIVO"), QStringLiteral("150,00"),
                           QStringLiteral("50,00"), QStringLiteral("100,00"), QStringLiteral("400,00")}));
    EXPECT_EQ(rowTexts(s, 11, 2), (QStringList{QString(), QStringLiteral("T O T A L E S")}));

    // Opened on the latest entry's day; levels 9 to 1 in columns C to K.
    Form* presentation = openCode("RFBCAB", "FrmCBAL");
    ASSERT_TRUE(presentation);
    press(presentation, "Bala_bar", Act::Actualizar);
    workbook::Workbook shown;
    s = savedSheet([&] { press(presentation, "Bala_bar", Act::Guardar); },
                   dir.filePath(QStringLiteral("presentacion.xlsx")), shown);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Presentación"));
    EXPECT_EQ(s->value(1, 1).text(), QStringLiteral("09/03/2026"));
    const QString none;
    EXPECT_EQ(rowTexts(s, 6, 11), (QStringList{QStringLiteral("1000000000"), QStringLiteral("  ACTIVO"), none, none,
                                               none, none, none, none, none, none, QStringLiteral("400,00")}));
    EXPECT_EQ(rowTexts(s, 8, 11), (QStringList{QStringLiteral("1110000000"), QStringLiteral("      CAJA"), none, none,
                                               none, none, none, none, QStringLiteral("350,00"), none, none}));
    EXPECT_EQ(rowTexts(s, 10, 11).last(), QStringLiteral("-400,00"));
    EXPECT_EQ(underlinedColumns(s, 10, 11), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(Books, TheMonthlyEvolutionCountsMonthsOfTheirYearAndNoSummaryEntry)
{
    scene();
    run(QStringLiteral("insert into [TIPOASIE_PRIN] (tasi_tas, nomb_tas, area_tas) values ('RES', 'RESUMEN', 'R')"));
    // A summary entry inside the period, on its last day: never counted.
    entry("RES", "00000001", "2026-03-14", {{"1110000000", 400}, {"4000000000", -400}});
    // A year later, the same month: not the March column of this period.
    entry("DIA", "00000009", "2027-03-01", {{"1110000000", 1}, {"4000000000", -1}});
    auto* f = static_cast<FrmCASI*>(openCode("RFBDA", "FrmCASI"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("EVOLUCIÓN MENSUAL DE MOVIMIENTOS CONTABLES")));
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 2, 15));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 3, 14));
    f->Cons_asi();
    QTreeWidget* list = find<QTreeWidget>(f, "Anal_lvw");
    EXPECT_GT(list->columnWidth(3), 0);
    EXPECT_EQ(list->columnWidth(4), 0);
    // Cash: 300 in February, 100 - 50 + 7,000 of the budget in March; sales the opposite.
    EXPECT_EQ(
        rows(list, {0, 2, 3, 14, 15}),
        (QStringList{QStringLiteral("1110000000|300,00|7.050,00|3.675,00|7.350,00"),
                     QStringLiteral("1120000000||50,00|25,00|50,00"),
                     QStringLiteral("4000000000|-300,00|-7.100,00|-3.700,00|-7.400,00"), QStringLiteral("||||")}));
    EXPECT_EQ(list->topLevelItem(3)->text(1), QStringLiteral("T O T A L"));
    EXPECT_EQ(list->topLevelItem(3)->text(16), QStringLiteral("100,00"));

    // "Graficar" shows the months of the chosen row, the next click hides the chart.
    list->setCurrentItem(list->topLevelItem(0));
    const auto tool = [&](const char* word) {
        for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
            if (a->data().toString() == QLatin1String(word))
                a->trigger();
    };
    tool("Graficar");
    auto* chart = find<QChartView>(f, "Anal_chr");
    EXPECT_TRUE(chart->isVisibleTo(f));
    const auto* bars = static_cast<QBarSeries*>(chart->chart()->series().value(0));
    ASSERT_TRUE(bars);
    EXPECT_DOUBLE_EQ(bars->barSets().value(0)->at(1), 7050.0);
    tool("Graficar");
    EXPECT_FALSE(chart->isVisibleTo(f));

    // Into the third sheet: the months' short names, a zero second month as "0".
    QTemporaryDir dir;
    deliverTemplate(dir.path(), QStringLiteral("FrmCASI"));
    par().Plan_par = dir.path() + QLatin1Char('/');
    workbook::Workbook book;
    workbook::Sheet* s = savedSheet(
        [&] {
            for (QAction* a : find<QToolBar>(f, "Anal_bar")->actions())
                if (a->data().toString() == QLatin1String("Guardar"))
                    a->trigger();
        },
        dir.filePath(QStringLiteral("evolucion.xlsx")), book);
    ASSERT_TRUE(s);
    EXPECT_EQ(rowTexts(s, 4, 4).mid(2), (QStringList{QStringLiteral("FEB"), QStringLiteral("MAR")}));
    EXPECT_EQ(rowTexts(s, 6, 4),
              (QStringList{QStringLiteral("1120000000"), QStringLiteral("BANCO"), QString(), QStringLiteral("50,00")}));
    EXPECT_EQ(rowTexts(s, 8, 4).mid(1), (QStringList{QStringLiteral("T O T A L"), QString(), QStringLiteral("0")}));
}

TEST_F(Books, TheMonthlyEvolutionKeepsToTheUsersBranchesAndItsShareIsExact)
{
    // A branch the user may not see, and no branch chosen: its entries stay out.
    run(QStringLiteral("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc) values ('B', 'RESERVADA', 1)"));
    // The first and the last day of the period, a cancelled entry, a day after it; the grand total
    // is seven cents, so that each account's share runs to fourteen digits.
    const int big = entry("DIA", "00000001", "2026-03-01", {});
    run(QStringLiteral("insert into [ASIENTOS_CUEN] (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc) select %1, "
                       "row_number() over (order by cuen_cta), cuen_rgt, case when cuen_cta = '1110000000' then "
                       "9876543210.98 else 0 end, case when cuen_cta = '4000000000' then 9876543210.91 else 0 end "
                       "from [CUENTAS_PRIN] where cuen_cta in ('1110000000', '4000000000')")
            .arg(big));
    const int other = entry("DIA", "00000002", "2026-03-31", {{"1110000000", 500}, {"4000000000", -400}});
    run(QStringLiteral("update [ASIENTOS_PRIN] set sucu_asi = 'B' where asie_rgt = %1").arg(other));
    entry("DIA", "00000003", "2026-03-31", {{"1110000000", 999}, {"4000000000", -1}}, Cancelled::KeepingLines);
    entry("DIA", "00000004", "2026-04-01", {{"1110000000", 77}, {"4000000000", -1}});
    auto* f = static_cast<FrmCASI*>(openCode("RFBDA", "FrmCASI"));
    ASSERT_TRUE(f);
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2026, 3, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 3, 31));
    auto* branches = find<QComboBox>(f, "Sucu_cbx");
    EXPECT_EQ(branches->findText(QStringLiteral("<TODAS>")), -1);
    branches->setCurrentIndex(-1);
    f->Cons_asi();
    QTreeWidget* list = find<QTreeWidget>(f, "Anal_lvw");
    // Code, March, average, total, share.
    EXPECT_EQ(rows(list, {0, 2, 14, 15, 16}),
              (QStringList{QStringLiteral("1110000000|9.876.543.210,98|9.876.543.210,98|9.876.543.210,98|"
                                          "14.109.347.444.257,14"),
                           QStringLiteral("4000000000|-9.876.543.210,91|-9.876.543.210,91|-9.876.543.210,91|"
                                          "-14.109.347.444.157,14"),
                           QStringLiteral("|0,07|0,07|0,07|100,00")}));

    // Over two months the average halves the total to the cent, half away from zero.
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2026, 4, 30));
    f->Cons_asi();
    EXPECT_EQ(rows(list, {0, 14, 15}), (QStringList{QStringLiteral("1110000000|4.938.271.643,99|9.876.543.287,98"),
                                                    QStringLiteral("4000000000|-4.938.271.605,96|-9.876.543.211,91"),
                                                    QStringLiteral("|38,04|76,07")}));
}

} // namespace
} // namespace velmor::test
