// The document query and the authorisation queue opened from their menu codes as the menu opens
// them: the per-area set-up, the commands on a list of saved documents, the state dialog, the
// order of authorisers, and the workbooks they deliver read back.
#include "docqueries/FrmCAUT.h"
#include "docqueries/FrmCCOM.h"

#include "docqueries/docfixtures.h"
#include "documents/docform/logic/documentauthorisation.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/startparams.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Drives the document query the way a user does: a test saves documents dated today, opens the
// form by its menu code, presses toolbar commands, and checks the list, the database or the saved
// workbook. The codes given to users, types, entities and articles here start with Q, and the user
// clean-up in TearDown relies on that prefix. QueueForm builds on this set-up for the
// authorisation queue, so a change here reaches those tests too.
class QueryForms : public QueryFormTest<FrmCCOM> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        // The program's clock held at the day the documents are dated by, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        // Cleared here as well as in TearDown, so that a test does not depend on the one before it
        // having reached its end.
        docs::clean();
        fixture::documentAreas();
        deliver("FrmCCOM");
        // Not used by the tests of FrmCCOM themselves: QueueForm runs this same set-up and opens
        // the queue form.
        deliver("FrmCAUT");
        // The expected texts rest on these masks: a total of 1234.5 must read 1.234,50, grouped
        // and with two decimals. Changing a mask changes the strings compared in the lists and in
        // the sheets.
        inicio().Fevl_par = QStringLiteral("###,###,##0.00");
        inicio().Fecn_par = QStringLiteral("#####0.00");
        inicio().Fepr_par = QStringLiteral("#####0.00");
        docs::type(QStringLiteral("QFA"), QStringLiteral("FACTURA"), QStringLiteral("MNV"), 1);
        // The -1 is the sign the totals test counts on: a QNC saved for 34,50 is listed as -34,50,
        // while a QFA keeps its positive sign.
        docs::type(QStringLiteral("QNC"), QStringLiteral("NOTA DE CREDITO"), QStringLiteral("MNV"), -1);
        docs::entity(QStringLiteral("CLI"), QStringLiteral("Q0001"), QStringLiteral("CLIENTE UNO"));
        screw = docs::article(QStringLiteral("QA1"), QStringLiteral("TORNILLO"));
    }
    void TearDown() override
    {
        docs::clean();
        // Covers the users the tests add, such as QBAJO, QALTO and QANA. It runs before the base
        // is torn down, as it still goes through the database.
        Grab_sql("delete from [USUARIOS_PRIN] where usua_usu like 'Q%'");
        QueryFormTest::TearDown();
    }

    // Saves a sale to entity Q0001 dated today. The total is text with a decimal comma, as a user
    // would type it, and with no lines given the document has a header only.
    int sale(const char* type, const char* number, const char* total, const QList<docs::Line>& lines = {})
    {
        return docs::save({.type = QLatin1String(type),
                           .number = QLatin1String(number),
                           .date = day,
                           .entity = QStringLiteral("Q0001"),
                           .total = QLatin1String(total),
                           .lines = lines});
    }
    // Joins the cells of each row with bars, leaving out column 0, which holds the key. Empty
    // cells keep their place: a totals line with only its count and its amount reads
    // ||2|||1.200,00|, seven cells and six bars.
    static QStringList rows(const QTreeWidget* list, int from = 1, int to = 7)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = from; c <= to; ++c)
                cells << list->topLevelItem(r)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Making an item current also selects it in the tree's usual selection modes. The row must
    // exist, so callers check the row count first.
    static void select(QTreeWidget* list, int row) { list->setCurrentItem(list->topLevelItem(row)); }
    // Gives the count as text. Tests compare it before and after a command instead of expecting a
    // fixed number, since the log may already hold rows for that action.
    static QString workLog(const QString& action)
    {
        return Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb=") + Lite_txt(action));
    }

    int screw = 0;
    // Today, read once: the documents' day and the program's.
    const QDate day = QDate::currentDate();
};

TEST_F(QueryForms, EachMenuCodeSetsTheQueryUpForItsArea)
{
    // One row per menu code: the area it must open, the caption of the second radio button, and
    // the text the entity field keeps in its Tag.
    struct Case {
        const char* code;
        const char* area;
        QString second;
        const char* types;
    };
    const Case cases[] = {
        {"RBBAA", "COV", QStringLiteral("&Valores"), "('','CLI','CLA','REM')##nomb_ten##"},
        {"RABAA", "MNV", QStringLiteral("&Artículos"), "('','CLI','CLA','REM')##nomb_ten##"},
        {"RDBAB", "APC", QStringLiteral("&Comprobantes"), "('','PRO','PRA','DES')##nomb_ten##"},
        {"RGBAD", "IEX", QStringLiteral("&Artículos"), "('','SEC')##nomb_ten##"},
    };
    for (const Case& c : cases) {
        // The checks are the same for every code, so a failure message needs the code to tell
        // which case broke.
        SCOPED_TRACE(c.code);
        FrmCCOM* f = query(c.code);
        ASSERT_TRUE(f);
        // The area's name is read from its table, not written here, so the caption check holds
        // whatever the area is called in the database.
        const QString name =
            Rspt_sql(QStringLiteral("select nomb_atc from [AREATCOM_PRIN] where atcm_atc = '%1'").arg(c.area));
        EXPECT_EQ(f->windowTitle(),
                  QStringLiteral("CONSULTA DE COMPROBANTES ") + name + QStringLiteral(" (") + par().Base_par + ')');
        EXPECT_EQ(find<QRadioButton>(f, "Deta_trb_arti")->text(), c.second);
        EXPECT_EQ(find(f, "Pint_ten")->property("Tag").toString(), QLatin1String(c.types));
        // The period opens on the first of the current month and ends today: on the 14th it spans
        // 14 days, and on the 1st both dates are the same.
        EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), QDate(day.year(), day.month(), 1));
        EXPECT_EQ(find<QDateEdit>(f, "Ffin_trb")->date(), day);
        EXPECT_TRUE(find(f, "Pint_tcm")->isVisibleTo(f));
        EXPECT_FALSE(find(f, "Pint_tar")->isVisibleTo(f));
        // The sales area has a type that moves the current account.
        if (QLatin1String(c.area) == QLatin1String("MNV")) {
            EXPECT_TRUE(find<QCheckBox>(f, "Ccte_trb")->isChecked());
            // The article view shows its own filters and "Ver"; the documents view hides them again.
            QAction* ver = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QStringLiteral("Ver"));
            ASSERT_TRUE(ver);
            EXPECT_FALSE(ver->isVisible());
            find<QRadioButton>(f, "Deta_trb_arti")->click();
            EXPECT_TRUE(ver->isVisible());
            for (const char* name : {"Pint_tar", "Pend_trb", "Repi_trb"})
                EXPECT_TRUE(find(f, name)->isVisibleTo(f)) << name;
            find<QRadioButton>(f, "Deta_trb_comp")->click();
            EXPECT_FALSE(ver->isVisible());
            EXPECT_FALSE(find(f, "Pend_trb")->isVisibleTo(f));
        }
        f->close();
    }
}

TEST_F(QueryForms, DocumentsWithTheirSignedTotalsOutToTheWorkbook)
{
    sale("QFA", "00000001", "1.234,50");
    sale("QNC", "00000002", "34,50");
    const int annulled = sale("QFA", "00000003", "500");
    // The annulment is written straight to the header. The totals must then be 1.234,50 less
    // 34,50, that is 1.200,00 over 2 documents; counting the annulled 500 would give 1.700,00 over
    // 3.
    docs::run(QStringLiteral("update [COMPROBA_PRIN] set anul = now() where comp_rgt = %1").arg(annulled));
    FrmCCOM* f = query("RABAA");
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");

    // Only the totals line: no data, nothing goes out and no output is logged.
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2001, 1, 1));
    find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2001, 1, 2));
    press(f, "Actualizar");
    // A query that finds nothing still lists one row, the totals line, so an empty result is a
    // count of 1 and not 0.
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QString logged = workLog(QStringLiteral("Imprimir"));
    // The message must be scripted before the press, because it comes up while the command is
    // running.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    press(f, "Imprimir");
    EXPECT_EQ(workLog(QStringLiteral("Imprimir")), logged);

    find<QDateEdit>(f, "Fini_trb")->setDate(day);
    find<QDateEdit>(f, "Ffin_trb")->setDate(day);
    // Changing the dates does not list again by itself, so without this press the list would still
    // show the empty period.
    press(f, "Actualizar");
    const QString today = day.toString(QStringLiteral("dd/MM/yyyy"));
    // Signed by the current account; the annulled document listed and left out of the totals.
    EXPECT_EQ(rows(list), (QStringList{today + "|QFA|0001-00000003|Q0001|A N U L A D O|500,00|",
                                       today + "|QNC|0001-00000002|Q0001|CLIENTE UNO|-34,50|",
                                       today + "|QFA|0001-00000001|Q0001|CLIENTE UNO|1.234,50|", "||2|||1.200,00|"}));
    // Column 0 is outside what rows() reads, so it is checked apart. The totals line carries 0
    // where the other lines carry their document's key.
    EXPECT_EQ(list->topLevelItem(3)->text(0), QStringLiteral("0"));

    workbook::Workbook book;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("ccom.xlsx")), book);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->value(3, 1).text(), today + QStringLiteral(" <> ") + today);
    // Lines start at sheet row 5, so the three documents fill rows 5 to 7 and the totals land on
    // row 8.
    EXPECT_EQ(rowTexts(s, 5, 7), (QStringList{today, "QFA", "0001-00000003", "Q0001", "A N U L A D O", "500,00", ""}));
    EXPECT_EQ(rowTexts(s, 8, 7), (QStringList{"", "", "2", "", "", "1.200,00", ""}));
    // Eight columns are looked at although the table has seven: the closing line must stop at the
    // last one.
    EXPECT_EQ(underlinedColumns(s, 8, 8), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // The caption ends in the bracketed database name when the form opens, so a closing bracket
    // here shows that the output left no text of its own behind it.
    EXPECT_EQ(f->windowTitle().endsWith(QLatin1Char(')')), true);

    // Two lines selected: only those go out, in list order.
    list->clearSelection();
    list->topLevelItem(0)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    workbook::Workbook picked;
    s = savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("ccom2.xlsx")), picked);
    ASSERT_TRUE(s);
    // List rows 0 and 2 go to sheet rows 5 and 6, so document 1 follows document 3 directly. Row 7
    // stays empty, which shows that the totals line was not added to a partial output.
    EXPECT_EQ(s->value(6, 3).text(), QStringLiteral("0001-00000001"));
    EXPECT_EQ(s->value(7, 3).text(), QString());
}

TEST_F(QueryForms, ArticleLinesOutToTheirSheetOverColumnsAToJ)
{
    docs::type(QStringLiteral("QRM"), QStringLiteral("REMITO"), QStringLiteral("MNV"), 0, 1);
    // A line is article, quantity and price, and the totals agree with them: 2 by 5 is 10 here,
    // and 2 by 6,25 is 12,50 on the invoice.
    const int note = sale("QRM", "00000001", "10", {{screw, "2", "5"}});
    const int invoice = sale("QFA", "00000002", "12,50", {{screw, "2", "6,25"}});
    // The invoice's line took the delivery note's.
    docs::run(QStringLiteral("insert into [COMPRELA_ARTI] (comp_rgt, item_col, comp_rgt_rela, item_col_rela) select "
                             "comp_rgt, item_coa, %2, 1 from [COMPARTI_PRIN] where comp_rgt = %1")
                  .arg(invoice)
                  .arg(note));
    FrmCCOM* f = query("RABAA");
    ASSERT_TRUE(f);
    find<QRadioButton>(f, "Deta_trb_arti")->click();
    // Lets the events raised by the change of view run before the list is asked for.
    pump();
    press(f, "Actualizar");
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The related document is written as type, number and line in one string: QRM, then 00000001,
    // then 0001 for the first line of the note.
    EXPECT_EQ(list->topLevelItem(0)->text(11), QStringLiteral("QRM000000010001"));

    workbook::Workbook book;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("articulos.xlsx")), book);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Artículos"));
    const QString today = day.toString(QStringLiteral("dd/MM/yyyy"));
    // The period the query opens on: the month up to today.
    EXPECT_EQ(s->value(3, 1).text(), QDate(day.year(), day.month(), 1).toString(QStringLiteral("dd/MM/yyyy"))
                                         + QStringLiteral(" <> ") + today);
    // The related document's cell stays out: K is empty.
    EXPECT_EQ(rowTexts(s, 5, 11), (QStringList{today, "QFA", "0001-00000002", "Q0001", "CLIENTE UNO", "QA1", "TORNILLO",
                                               "2,00", "", "6,25", ""}));
    // The ninth cell shows how much of the line was taken: 2,00 here, because the invoice took
    // both units of the note. Nothing took the invoice's own line, so the same cell is blank in
    // the row above.
    EXPECT_EQ(rowTexts(s, 6, 11), (QStringList{today, "QRM", "0001-00000001", "Q0001", "CLIENTE UNO", "QA1", "TORNILLO",
                                               "2,00", "2,00", "5,00", ""}));
    // Eleven columns are looked at and ten come back: the closing line ends at J, just as the data
    // does.
    EXPECT_EQ(underlinedColumns(s, 6, 11), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(QueryForms, TheStateDialogOffersWhatMayFollowAndMarksTheLine)
{
    const int doc = sale("QFA", "00000001", "10");
    // The set-up does not keep the key of type QFA, so it is looked up here; the states have to be
    // tied to it.
    const int type = Rspt_sql("select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm = 'QFA'").toInt();
    // Adds a state and returns its key. A previous state of 0 is stored as Null, meaning that no
    // other state has to come first.
    const auto state = [type](const char* code, const char* name, int order, int previous) {
        const int key = Rspt_sql(QStringLiteral("insert into [ESTACOMP_PRIN] (ecmp_ecm, nomb_ecm, orde_ecm, fina_ecm, "
                                                "ecmp_rgt_prev) values ('%1', '%2', %3, 0, %4) returning ecmp_rgt")
                                     .arg(QLatin1String(code), QLatin1String(name))
                                     .arg(order)
                                     .arg(previous ? QString::number(previous) : QStringLiteral("Null")))
                            .toInt();
        // Ties the state to the document's type; the insert above only defines it.
        docs::run(
            QStringLiteral("insert into [TIPOCOMP_ESTA] (tcom_rgt, ecmp_rgt) values (%1, %2)").arg(type).arg(key));
        return key;
    };
    const int open = state("QA", "ABIERTO", 1, 0);
    const int closed = state("QC", "CERRADO", 2, open);
    // The three states form a chain, ABIERTO, CERRADO, ARCHIVADO, and the last two share order 2.
    // The shared order is what lets ARCHIVADO be listed ahead of the current state later on.
    state("QR", "ARCHIVADO", 2, closed);
    FrmCCOM* f = query("RABAA");
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    press(f, "Actualizar");
    ASSERT_EQ(list->topLevelItemCount(), 2);

    // Row 1 is the totals line, which stands for no document, so the dialog must stay hidden and
    // only the message appear.
    select(list, 1);
    scriptedUi().expect(QStringLiteral("No Dispone de Estados para Asignar !!"));
    press(f, "CambiarEstado");
    EXPECT_FALSE(find(f, "Ecmp_frm")->isVisibleTo(f));

    select(list, 0);
    press(f, "CambiarEstado");
    ASSERT_TRUE(find(f, "Ecmp_frm")->isVisibleTo(f));
    // The rest of the form is locked while the dialog is up, and must be usable again once a state
    // is accepted.
    EXPECT_FALSE(find(f, "Datos")->isEnabled());
    auto* states = find<QComboBox>(f, "Ecmp_cbx");
    // A document without a state is offered ABIERTO alone, since CERRADO waits for ABIERTO and
    // ARCHIVADO for CERRADO. Nothing is chosen yet, hence the empty code.
    ASSERT_EQ(states->count(), 1);
    EXPECT_EQ(Codi_cbx(states).text(), QString());
    Sele_cbx(states, QString::number(open));
    find<QPushButton>(f, "Ecmp_acc_ok")->click();
    pump();
    EXPECT_FALSE(find(f, "Ecmp_frm")->isVisibleTo(f));
    EXPECT_TRUE(find(f, "Datos")->isEnabled());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select ecmp_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(doc)).toInt(),
              open);
    // Actualizar is not pressed in between, so the icon shows that the accepted state marks the
    // existing line in place.
    EXPECT_EQ(list->topLevelItem(0)->data(10, CellRole::ReportIconKey).toString(), QStringLiteral("Estado"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_cos from [COMPROBA_ESTA] where comp_rgt = %1").arg(doc)),
              par().Usua_par);

    // Opened again, the dialog stands on the document's current state, wherever it is listed.
    const auto offered = [states] {
        QStringList names;
        for (int i = 0; i < states->count(); ++i)
            names << states->itemText(i).trimmed();
        return names;
    };
    press(f, "CambiarEstado");
    ASSERT_TRUE(find(f, "Ecmp_frm")->isVisibleTo(f));
    EXPECT_EQ(offered(), (QStringList{"ABIERTO", "CERRADO"}));
    EXPECT_EQ(Codi_cbx(states).text(), QString::number(open));
    // CERRADO is on offer now because the state it requires, ABIERTO, has been given.
    Sele_cbx(states, QString::number(closed));
    find<QPushButton>(f, "Ecmp_acc_ok")->click();
    pump();
    press(f, "CambiarEstado");
    // ABIERTO has order 1 and is gone once the document stands at order 2. The two that remain
    // share that order and come out by name, although CERRADO was created first.
    EXPECT_EQ(offered(), (QStringList{"ARCHIVADO", "CERRADO"}));
    EXPECT_EQ(Codi_cbx(states).text(), QString::number(closed));
    // Accepted as it stands, the current state is given again: no history row is added.
    find<QPushButton>(f, "Ecmp_acc_ok")->click();
    pump();
    EXPECT_EQ(Rspt_sql(QStringLiteral("select ecmp_rgt from [COMPROBA_PRIN] where comp_rgt = %1").arg(doc)).toInt(),
              closed);
    // One row for ABIERTO and one for CERRADO; a third would mean that accepting the current state
    // had been recorded as a change.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [COMPROBA_ESTA] where comp_rgt = %1").arg(doc)),
              QStringLiteral("2"));
}

TEST_F(QueryForms, F5RunsTheQueryAndAnOutputGivenUpIsStillLoggedAndLeavesTheCaption)
{
    sale("QFA", "00000001", "10");
    FrmCCOM* f = query("RABAA");
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    key(f, Qt::Key_F5);
    pump();
    // One document and the totals line, the same as pressing Actualizar would list.
    EXPECT_EQ(list->topLevelItemCount(), 2);
    const QString title = f->windowTitle();
    const int logged = workLog(QStringLiteral("Guardar")).toInt();
    inicio().Exce_par = true;
    // The answer has to be scripted before the press, as the command asks where to save while it
    // runs.
    scriptedSeams().expect(QStringLiteral("save"), QString());
    press(f, "Guardar");
    // Unlike the output of an empty list, which is not logged, this one had lines to send, so it
    // counts even though no file was chosen.
    EXPECT_EQ(workLog(QStringLiteral("Guardar")).toInt(), logged + 1);
    EXPECT_EQ(f->windowTitle(), title);
    EXPECT_TRUE(f->Comm_bar()->tag().isEmpty());
    // Choosing another state empties the list; the dates do not.
    find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2001, 1, 1));
    EXPECT_EQ(list->topLevelItemCount(), 2);
    auto* states = find<QComboBox>(f, "Esta_cbx");
    // The signal is emitted directly because QComboBox sends activated only for a choice made by
    // the user; setCurrentIndex would not send it, and the list would not be emptied.
    states->activated(0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

TEST_F(QueryForms, AUserBelowLevelSixSeesNoBranchFrame)
{
    // The user is logged in before the form is opened, and the form is closed and opened again for
    // the second user. Levels 5 and 6 are the two sides of the limit: 5 hides the frame and 6
    // shows it.
    logIn(QStringLiteral("QBAJO"), QStringLiteral("5"));
    FrmCCOM* f = query("RABAA");
    ASSERT_TRUE(f);
    EXPECT_FALSE(find(f, "Sucu_frm")->isVisibleTo(f));
    f->close();
    logIn(QStringLiteral("QALTO"), QStringLiteral("6"));
    f = query("RABAA");
    ASSERT_TRUE(f);
    EXPECT_TRUE(find(f, "Sucu_frm")->isVisibleTo(f));
}

TEST_F(QueryForms, AUserWhoMayNotUseEveryBranchGetsOnlyTheBranchesOffered)
{
    // The two branches differ in rest_suc: QUNO is open to this user, while QDOS is restricted and
    // so is not offered.
    docs::run("insert into [SUCURSAL_PRIN] (sucu_suc, nomb_suc, rest_suc) values ('1', 'QUNO', 0), ('2', 'QDOS', 1)");
    sale("QFA", "00000001", "10");
    docs::save({.type = QStringLiteral("QFA"),
                .number = QStringLiteral("00000002"),
                .date = day,
                .entity = QStringLiteral("Q0001"),
                .total = QStringLiteral("20"),
                .branch = QStringLiteral("2")});
    // The default is deliberately the restricted branch, so the form cannot simply select it on
    // opening.
    inicio().Sucu_par = QStringLiteral("2");
    FrmCCOM* f = query("RABAA");
    ASSERT_TRUE(f);
    auto* branches = find<QComboBox>(f, "Sucu_cbx");
    // No "<TODAS>", and the default branch is not among those offered: nothing is chosen.
    EXPECT_EQ(branches->findText(QStringLiteral("<TODAS>")), -1);
    EXPECT_EQ(branches->currentIndex(), -1);
    press(f, "Actualizar");
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // Even with no branch chosen the query keeps to those offered: the document of branch 2 is
    // left out, and one document and the totals line remain.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(3), QStringLiteral("0001-00000001"));
    // These settings are shared by the whole program, so the branch set for this test is cleared
    // again.
    inicio().Sucu_par.clear();
}

// Requisitions of area RQC that need two authorisers in turn: ANA with order 1, then the logged-in
// user with order 2. The queue under test is always the second user's, so a new request starts out
// blocked by ANA.
class QueueForm : public QueryForms {
protected:
    void SetUp() override
    {
        QueryForms::SetUp();
        type = docs::type(QStringLiteral("QRQ"), QStringLiteral("REQUISICION"), QStringLiteral("RQC"));
        docs::entity(QStringLiteral("PRO"), QStringLiteral("Q0009"), QStringLiteral("PROVEEDOR"));
        ana = fixture::user({.code = QStringLiteral("QANA"), .name = QStringLiteral("ANA")});
        me = par().Urgt_par.toInt();
        // The authorisers must be in place before a request is saved, because saving is what gives
        // a document its waiting rows.
        docs::authoriser(type, ana, 1);
        docs::authoriser(type, me, 2);
    }
    // The entity type is given explicitly because Q0009 is a supplier, added under PRO and not
    // under the CLI of the sales.
    int request(const char* number, const QList<docs::Line>& lines)
    {
        return docs::save({.type = QStringLiteral("QRQ"),
                           .number = QLatin1String(number),
                           .date = day,
                           .entityType = QStringLiteral("PRO"),
                           .entity = QStringLiteral("Q0009"),
                           .total = QStringLiteral("10"),
                           .lines = lines});
    }
    int type = 0, ana = 0, me = 0;
};

TEST_F(QueueForm, TheQueueRefusesWhileALowerOrderWaitsAndMergesEachDocumentsLines)
{
    // Two lines here and three in the next request: the merging checks need documents of different
    // length, and the article view has to list 5 rows.
    request("00000001", {{screw, "1", "2"}, {screw, "2", "3"}});
    request("00000002", {{screw, "3", "4"}, {screw, "4", "5"}, {screw, "5", "6"}});
    FrmCAUT* q = query<FrmCAUT>("RCBQ");
    ASSERT_TRUE(q);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(q, "Atcm_cbx")).text(), QStringLiteral("RQC"));
    EXPECT_TRUE(q->windowTitle().startsWith(QStringLiteral("AUTORIZACIÓN DE COMPROBANTES ")));
    auto* list = find<QTreeWidget>(q, "Anal_lvw");
    press(q, "Actualizar");
    // Two requests give two rows: the queue has no totals line, unlike the document query.
    ASSERT_EQ(list->topLevelItemCount(), 2);

    select(list, 0);
    // Each missing name is followed by a comma and a space, and the closing part starts with a
    // space of its own, hence the two spaces after the comma.
    scriptedUi().expect(QStringLiteral("Faltan las Autorizaciones de ANA,  !!"));
    press(q, "Tildar");

    find<QRadioButton>(q, "Deta_trb_arti")->click();
    pump();
    // Changing the view empties the list, so it has to be asked for again before anything can go
    // out.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    press(q, "Actualizar");
    ASSERT_EQ(list->topLevelItemCount(), 5);
    workbook::Workbook book;
    workbook::Sheet* s =
        savedSheet([&] { press(q, "Guardar"); }, templates.filePath(QStringLiteral("caut.xlsx")), book);
    ASSERT_TRUE(s);
    // Document X's two lines merged under its header cells and closed by a dashed line; Y's three
    // are left open and the last closes the sheet.
    QStringList merges;
    for (const workbook::Range& r : s->merges())
        merges << r.toString();
    // The first request fills sheet rows 5 and 6, and its five header cells, A to E, are merged
    // over them. The article cells stay separate, as each line has its own.
    EXPECT_EQ(merges, (QStringList{"A5:A6", "B5:B6", "C5:C6", "D5:D6", "E5:E6"}));
    EXPECT_EQ(s->format(6, 10).border.bottom, workbook::Line::Dashed);
    // Row 8 is the middle line of the second request, which fills rows 7 to 9, so no border may
    // cut through it.
    EXPECT_EQ(s->format(8, 1).border.bottom, workbook::Line::None);
    EXPECT_EQ(underlinedColumns(s, 9, 10), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The first five header cells are skipped. The last line is the one saved with quantity 5 and
    // price 6.
    EXPECT_EQ(rowTexts(s, 9, 9).mid(5), (QStringList{"QA1", "TORNILLO", "5,00", "6,00"}));
}

TEST_F(QueueForm, AuthorisingHandsTheDocumentToTheDocumentForm)
{
    const int doc = request("00000001", {});
    ASSERT_TRUE(Tran_ini());
    // ANA's authorisation is recorded first, inside a transaction as the calls around it show;
    // otherwise the command would stop at the message naming her.
    ASSERT_TRUE(docauth::Grab_aut(doc, ana, QStringLiteral("ANA")));
    ASSERT_TRUE(Tran_fin());
    FrmCAUT* q = query<FrmCAUT>("RCBQ");
    ASSERT_TRUE(q);
    auto* list = find<QTreeWidget>(q, "Anal_lvw");
    press(q, "Actualizar");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    select(list, 0);
    // The count taken beforehand is also the index at which the newly opened form will be found.
    const int before = int(frame->forms().size());
    press(q, "Tildar");
    settle(frame.get());
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    // An index past the end gives a null pointer and so does a form of another kind, and the check
    // below catches both.
    auto* gene = qobject_cast<Form*>(frame->forms().value(before));
    ASSERT_TRUE(gene);
    EXPECT_EQ(gene->objectName(), QStringLiteral("FrmGENE"));
    EXPECT_EQ(find<QLineEdit>(gene, "Nume_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(find<QLineEdit>(gene, "Enti_trb")->text(), QStringLiteral("Q0009"));
    // The form must open ready to authorise this very document, not just display it.
    EXPECT_EQ(gene->action(), QStringLiteral("Autorizar"));
    // The queue neither waits nor lists again: the row stays until the next listing.
    EXPECT_EQ(list->topLevelItemCount(), 1);
}

} // namespace
} // namespace velmor::test
