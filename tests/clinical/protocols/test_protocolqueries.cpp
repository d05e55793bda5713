// The protocol queries: the rows of every kind on one laboratory, the practice counts and the
// pending determinations, and the form opened from its menu codes with its workbook read back.
#include "clinical/protocols/logic/protocolqueries.h"

#include "admin/dispatch.h"
#include "clinical/protocols/FrmCPRT.h"
#include "clinical/protocols/labfixtures.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"
#include "support/dbtest.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace cprt;

// Flattens each row into one string so that a whole result, with its order, is compared at once.
// Cell 0 holds a database key that differs between runs and is skipped by default; a leading bar
// means that cell 1 is empty.
QStringList texts(const QList<ProtocolRow>& rows, int from = 1)
{
    QStringList out;
    for (const ProtocolRow& r : rows)
        out << r.cells.mid(from).join(QLatin1Char('|'));
    return out;
}

// Runs the queries on the laboratory scene, whose build() must come after the base set-up. The
// expected rows follow from the protocols and requests of that scene.
class ProtocolQueries : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        lab.build();
    }
    // Builds a filter for days of March 2031, by default the 10th alone, for the user ADMIN.
    // Service, practice and the practices switch are left as the filter starts them.
    ProtocolFilter period(const QString& kind, int firstDay = 10, int lastDay = 10) const
    {
        ProtocolFilter f;
        f.kind = kind;
        f.from = QDate(2031, 3, firstDay);
        f.to = QDate(2031, 3, lastDay);
        f.user = QStringLiteral("ADMIN");
        return f;
    }
    fixture::lab::LabScene lab;
};

TEST_F(ProtocolQueries, ProtocolKindsListWhatEachKindTakesAndNeverACancelledProtocol)
{
    // GEN: one row per protocol with practices, to the last minute of the day; p5 has none.
    const QList<ProtocolRow> general = Cons_prt(period(GEN));
    EXPECT_EQ(texts(general), (QStringList{"|00000001|10/03/2031|LABORATORIO|1001|GÓMEZ, ANA|ALVAREZ|",
                                           "|00000006|10/03/2031|RADIOLOGIA|1002|PAZ, LUIS||",
                                           "|00000002|10/03/2031|LABORATORIO|1002|PAZ, LUIS||OTRO"}));
    // The first cell, left out of the texts, is the protocol's key.
    EXPECT_EQ(general[0].cells[0].toInt(), lab.p1);
    // Protocol 1 is an outpatient's and protocol 2, the last row, an admission's.
    EXPECT_FALSE(general[0].admitted);
    EXPECT_TRUE(general[2].admitted);
    EXPECT_TRUE(general[2].icon);

    // With the practices: a protocol's further practices are rows with its key alone.
    ProtocolFilter f = period(GEN);
    f.withPractices = true;
    // The service leaves out protocol 6, which belongs to radiology.
    f.service = QString::number(lab.lab);
    const QList<ProtocolRow> detailed = Cons_prt(f);
    EXPECT_EQ(texts(detailed), (QStringList{"|00000001|10/03/2031|LABORATORIO|1001|GÓMEZ, ANA|ALVAREZ||HEM|HEMOGRAMA",
                                            "||||||||GLU|GLUCEMIA",
                                            "|00000002|10/03/2031|LABORATORIO|1002|PAZ, LUIS||OTRO|HEM|HEMOGRAMA"}));
    // The further row is blank up to the practice but keeps the key, so it still leads to its
    // protocol.
    EXPECT_EQ(detailed[1].cells[0].toInt(), lab.p1);

    // END lists the finished ones, practices or not; AUT those of the user's services still
    // waiting; PND those in process of the user's services, whatever their date.
    EXPECT_EQ(texts(Cons_prt(period(END))), (QStringList{"|00000001|10/03/2031|LABORATORIO|1001|GÓMEZ, ANA|",
                                                         "|00000005|10/03/2031|LABORATORIO|1002|PAZ, LUIS|",
                                                         "|00000006|10/03/2031|RADIOLOGIA|1002|PAZ, LUIS|",
                                                         "|00000002|10/03/2031|LABORATORIO|1002|PAZ, LUIS|"}));
    // A fresh filter, since f still carries the practices switch and the other service.
    f = period(END);
    f.service = QString::number(lab.rad);
    // Starts at cell 2 because the empty cell 1 is of no interest here.
    EXPECT_EQ(texts(Cons_prt(f), 2), (QStringList{"00000006|10/03/2031|RADIOLOGIA|1002|PAZ, LUIS|"}));
    EXPECT_EQ(texts(Cons_prt(period(AUT))),
              (QStringList{"00000001|10/03/2031|1001|GÓMEZ, ANA||", "00000005|10/03/2031|1002|PAZ, LUIS||"}));
    // The period is 1 March alone, yet the row expected is dated 11 March: this kind must ignore
    // the dates.
    ProtocolFilter pnd = period(PND, 1, 1);
    pnd.withPractices = true;
    EXPECT_EQ(texts(Cons_prt(pnd)), (QStringList{"|00000003|11/03/2031|||1001|GÓMEZ, ANA|||GLU|GLUCEMIA"}));
    // The scene gives OTRO no service with protocols in process, so the same filter finds nothing.
    pnd.user = QStringLiteral("OTRO");
    EXPECT_TRUE(Cons_prt(pnd).isEmpty());
}

TEST_F(ProtocolQueries, PracticeCountsSplitOutpatientsFromAdmissionsAndCloseWithTheTotal)
{
    // The columns are outpatients, admissions and their sum. Protocol 1 has HEM and GLU, protocol
    // 6 GLU, and protocol 2, an admission, HEM. This gives GLU 2 + 0 and HEM 1 + 1, and the total
    // 3 + 1 = 4.
    EXPECT_EQ(texts(Cons_prt(period(PRA))), (QStringList{"GLU|GLUCEMIA|2|0|2", "HEM|HEMOGRAMA|1|1|2", "TOTAL||3|1|4"}));
    ProtocolFilter f = period(PRA);
    f.service = QString::number(lab.rad);
    EXPECT_EQ(texts(Cons_prt(f)), (QStringList{"GLU|GLUCEMIA|1|0|1", "TOTAL||1|0|1"}));
    // The total row is there even when no practice matches, with zeros.
    EXPECT_EQ(texts(Cons_prt(period(PRA, 20, 21))), (QStringList{"TOTAL||0|0|0"}));
}

TEST_F(ProtocolQueries, PendingDeterminationsListEachPatientsRequestsThenResultsUnderTheParameterColumns)
{
    // The practice's parameters decide both the column headings and the order of the result cells,
    // so the query is given the same list.
    const QList<PracticeParameter> parameters = Para_prc(QStringLiteral("HEM"));
    ASSERT_EQ(parameters.size(), 2);
    // The display order, not the numbers.
    EXPECT_EQ(parameters[0].key, QStringLiteral("HB [2]"));
    EXPECT_EQ(parameters[1].key, QStringLiteral("GR [1]"));
    // The parameter columns are added after the fixed ones, in display order.
    EXPECT_TRUE(detColumns(parameters).endsWith(QStringLiteral("|HB [2]|GR [1]")));

    // The period reaches to the 12th to take in request 4, which has no protocol yet.
    ProtocolFilter f = period(DET, 10, 12);
    f.practice = QStringLiteral("HEM");
    const QList<ProtocolRow> rows = Cons_prt(f, parameters);
    // For each patient the request rows come first and the result rows after them, with the
    // patient's cells blank. The values stand under HB and GR: protocol 1 has 13 and 4.5, while
    // protocol 2 has HB 12 and an empty GR.
    EXPECT_EQ(texts(rows),
              (QStringList{"00000004||12/03/2031|1001|GÓMEZ, ANA||", "00000001|00000001|10/03/2031|1001|GÓMEZ, ANA||",
                           "00000001|00000001|10/03/2031|||13|4.5", "00000002|00000002|10/03/2031|1002|PAZ, LUIS||",
                           "00000002|00000002|10/03/2031|||12|"}));
    // The key's meaning depends on the row: the request's in this request row, the protocol's in
    // the result row checked below. The result flag tells them apart, so a key must not be used
    // without looking at it.
    EXPECT_EQ(rows[0].cells[0].toInt(), lab.r4);
    EXPECT_FALSE(rows[0].result);
    EXPECT_EQ(rows[2].cells[0].toInt(), lab.p1);
    EXPECT_TRUE(rows[2].result);

    // Without a practice there is nothing to search for, even if parameters are passed.
    f.practice = QString();
    EXPECT_TRUE(Cons_prt(f, parameters).isEmpty());
}

TEST(ProtocolKinds, SheetsFollowTheKindsOrderAndUnknownKindsHaveNone)
{
    // Sheets count from 1 and 0 means none. "EN" is the start of END and makes sure that the kind
    // is compared whole.
    const QList<std::pair<QString, int>> cases{{GEN, 1},
                                               {PND, 2},
                                               {END, 3},
                                               {AUT, 4},
                                               {PRA, 5},
                                               {DET, 6},
                                               {QStringLiteral("XYZ"), 0},
                                               {QString(), 0},
                                               {QStringLiteral("EN"), 0}};
    for (const auto& [kind, sheet] : cases)
        EXPECT_EQ(protocolKindSheet(kind), sheet) << kind.toStdString();
}

// ---- the form

class CprtForm : public QueryFormTest<FrmCPRT> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        deliver("FrmCPRT");
        lab.build();
    }
    static void setPeriod(FrmCPRT* f, int first, int last)
    {
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2031, 3, first));
        find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2031, 3, last));
    }
    // Saves through the form's own button and reads the file back into out. The sheet belongs to
    // that workbook, so the caller keeps out alive while it uses the pointer.
    workbook::Sheet* saved(FrmCPRT* f, workbook::Workbook& out)
    {
        return savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    }
    fixture::lab::LabScene lab;
};

TEST_F(CprtForm, EachMenuCodeOpensItsKindWithItsCaptionAndParameters)
{
    struct Case {
        const char* code;
        const char* caption;
        QStringList shown;
        // 0 means that the count is not checked for this kind, not that the list has no columns.
        int columns; // at opening
    };
    const QList<Case> cases = {
        {"KNB", "CONSULTA GENERAL DE PROTOCOLOS", {"Deta_frm", "Peri_frm", "Serv_frm"}, 0},
        {"KND", "CONSULTA DE PROTOCOLOS EN PROCESO", {"Deta_frm"}, 0},
        {"KNF", "CONSULTA DE PROTOCOLOS FINALIZADOS", {"Deta_frm", "Peri_frm", "Serv_frm"}, 8},
        {"KNH", "CONSULTA DE PROTOCOLOS PENDIENTES DE AUTORIZACIÓN", {"Deta_frm"}, 7},
        {"KNK", "CONSULTA DE PRÁCTICAS EFECTUADAS", {"Deta_frm", "Peri_frm", "Serv_frm"}, 6},
        {"KNM", "CONSULTA DE DETERMINACIONES PENDIENTES", {"Deta_frm", "Peri_frm", "Prac_frm"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FrmCPRT* f = query(c.code);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->windowTitle().startsWith(QString::fromUtf8(c.caption) + QStringLiteral(" (")));
        QStringList shown;
        // The frames are gathered in this fixed order, so the expected lists have to follow it.
        // isVisibleTo asks whether a frame would show within the form, whatever the state of the
        // form itself.
        for (const char* name : {"Para_frm", "Deta_frm", "Peri_frm", "Serv_frm", "Prac_frm"})
            if (find(f, name)->isVisibleTo(f))
                shown << QString::fromLatin1(name);
        EXPECT_EQ(shown, c.shown);
        const auto* list = find<QTreeWidget>(f, "Anal_lvw");
        // With 0 in the case both sides become 0 and the comparison passes.
        EXPECT_EQ(c.columns == 0 ? 0 : list->columnCount(), c.columns);
        EXPECT_EQ(find<QComboBox>(f, "Serv_cbx")->currentText(), QStringLiteral("<TODOS>"));
        EXPECT_EQ(find<QLabel>(f, "Peri_lbl_hast")->text(), QStringLiteral("Hasta :"));
        // Each form is closed, and the pending events run, before the next code opens the same
        // form class again.
        f->close();
        pump();
    }
}

TEST_F(CprtForm, GeneralWithPracticesGoesToItsSheetBelowThePeriodAndClosesUnderAToE)
{
    FrmCPRT* f = query("KNB");
    // Nothing has been searched yet, so saving is answered with the message that the sheet is
    // empty.
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Guardar");
    setPeriod(f, 10, 10);
    find<QCheckBox>(f, "Deta_trb")->setChecked(true);
    press(f, "Actualizar");
    const auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // Protocol 1 takes two rows, for its two practices, and protocols 6 and 2 one each.
    ASSERT_EQ(list->topLevelItemCount(), 4);
    EXPECT_EQ(list->columnCount(), 11);
    // The icon in column 1 tells an outpatient from an admission: the first row is protocol 1 and
    // the last protocol 2.
    EXPECT_EQ(list->topLevelItem(0)->data(1, CellRole::ReportIconKey).toString(), QStringLiteral("Ambulatorio"));
    EXPECT_EQ(list->topLevelItem(3)->data(1, CellRole::ReportIconKey).toString(), QStringLiteral("Internacion"));

    workbook::Workbook out;
    workbook::Sheet* s = saved(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("General"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("10/03/2031  -  10/03/2031"));
    // Data starts at sheet row 5, below the period in row 3. The sheet leaves out the patient's
    // code and the practice, which the list does show.
    EXPECT_EQ(rowTexts(s, 5, 8),
              (QStringList{"", "00000001", "10/03/2031", "LABORATORIO", "GÓMEZ, ANA", "ALVAREZ", "", ""}));
    // The protocol's second practice gives an empty row.
    EXPECT_EQ(rowTexts(s, 6, 7), QStringList(7, QString()));
    // The fourth list row lands on sheet row 5 + 3 = 8.
    EXPECT_EQ(rowTexts(s, 8, 7).mid(0, 7),
              (QStringList{"", "00000002", "10/03/2031", "LABORATORIO", "PAZ, LUIS", "", "OTRO"}));
    // The closing line runs under columns A to E of the last row alone, although that row has text
    // up to column 7.
    EXPECT_EQ(underlinedColumns(s, 8, 8), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(underlinedColumns(s, 7, 8).isEmpty());
}

TEST_F(CprtForm, PracticeCountsEndWithTheTotalRowAndOpenNothing)
{
    FrmCPRT* f = query("KNK");
    setPeriod(f, 10, 10);
    key(f, Qt::Key_F5);
    const auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // Two practices and the total.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    find<QTreeWidget>(f, "Anal_lvw")->setCurrentItem(list->topLevelItem(0));
    // Counted beforehand, so that the test does not depend on how many forms are already open.
    const auto open = frame->forms().size();
    press(f, "VerComprobante"); // no protocol form, no message
    EXPECT_EQ(frame->forms().size(), open);

    workbook::Workbook out;
    workbook::Sheet* s = saved(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Prácticas"));
    // The three list rows fill sheet rows 5 to 7, the total being the last and the one underlined.
    EXPECT_EQ(rowTexts(s, 5, 5), (QStringList{"GLU", "GLUCEMIA", "2", "0", "2"}));
    EXPECT_EQ(rowTexts(s, 7, 5), (QStringList{"TOTAL", "", "3", "1", "4"}));
    EXPECT_EQ(underlinedColumns(s, 7, 6), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(CprtForm, DeterminationsTakeTheirColumnsFromThePracticeAndWriteEveryListColumn)
{
    FrmCPRT* f = query("KNM");
    setPeriod(f, 10, 12);
    auto* practice = find<QLineEdit>(f, "Prac_trb");
    // setText does not move the focus, so the handler for leaving the box is called directly. It
    // turns the code into capitals, finds the name and sets the list's columns before any search.
    practice->setText(QStringLiteral("hem"));
    f->Prac_trb_LostFocus();
    EXPECT_EQ(practice->text(), QStringLiteral("HEM"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pra")->text(), QStringLiteral("HEMOGRAMA"));
    const auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // The key, five fixed columns and the two parameters of HEM make eight, so HB stands at index
    // 6.
    ASSERT_EQ(list->columnCount(), 8);
    EXPECT_EQ(list->headerItem()->text(6), QStringLiteral("HB [2]"));
    press(f, "Actualizar");
    ASSERT_EQ(list->topLevelItemCount(), 5);

    workbook::Workbook out;
    workbook::Sheet* s = saved(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Determinaciones"));
    // The third list row, protocol 1's results, goes to sheet row 5 + 2 = 7 with its values under
    // the parameter columns.
    EXPECT_EQ(rowTexts(s, 7, 7), (QStringList{"00000001", "00000001", "10/03/2031", "", "", "13", "4.5"}));
    // Five rows starting at row 5 end at row 9. The line below it spans seven columns, the list's
    // eight less the key.
    EXPECT_EQ(s->lastRow(), 9);
    EXPECT_EQ(underlinedColumns(s, 9, 8), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(CprtForm, DeterminationsShowAPatientsResultsOfAnyDateAndNeverACancelledProtocol)
{
    using namespace fixture::lab;
    // Ana's determinations of the minute before the period and of the minute after it.
    const auto finished = [&](const char* number, const QDateTime& when, const QList<LabResult>& results) {
        // Request and protocol share number and time, so a row can be traced to the call that made
        // it.
        const int request = studyRequest({.number = QLatin1String(number),
                                          .patient = lab.ana,
                                          .service = lab.lab,
                                          .when = when,
                                          .practices = {QStringLiteral("HEM")}});
        protocol({.number = QLatin1String(number),
                  .request = request,
                  .patient = lab.ana,
                  .when = when,
                  .practices = {QStringLiteral("HEM")},
                  .results = results});
    };
    // The third value in each result is the parameter's number: 2 is HB and 1 is GR. This protocol
    // has HB 11 and no GR, so its last cell must come out empty.
    finished("00000008", LabScene::at(3, 9, 23, 59), {{1, QStringLiteral("HEM"), 2, QStringLiteral("11")}});
    finished(
        "00000009", LabScene::at(3, 13, 0, 0),
        {{1, QStringLiteral("HEM"), 2, QStringLiteral("14")}, {1, QStringLiteral("HEM"), 1, QStringLiteral("4.8")}});

    FrmCPRT* f = query("KNM");
    // The period limits the request rows but not the results. Requests 8 and 9 lie just outside it
    // and get no row, while their results appear among Ana's. Newest first puts them in the order
    // 9, 1, 8, by date and not by number.
    setPeriod(f, 10, 12);
    // Here the code is typed and left with Tab, so the form's own focus handling has to find the
    // practice.
    type(f, QStringLiteral("Prac_trb"), QStringLiteral("hem"));
    key(f, Qt::Key_Tab);
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_pra")->text(), QStringLiteral("HEMOGRAMA"));
    key(f, Qt::Key_F5);
    const auto* list = find<QTreeWidget>(f, "Anal_lvw");
    QStringList rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        // Starts at 1 to skip the key, which differs between runs.
        for (int c = 1; c < list->columnCount(); ++c)
            cells << list->topLevelItem(r)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    // The requests of the period, then every finished protocol of the practice, newest first; the
    // cancelled one (HB 99) is not among them.
    EXPECT_EQ(rows,
              (QStringList{"00000004||12/03/2031|1001|GÓMEZ, ANA||", "00000001|00000001|10/03/2031|1001|GÓMEZ, ANA||",
                           "00000009|00000009|13/03/2031|||14|4.8", "00000001|00000001|10/03/2031|||13|4.5",
                           "00000008|00000008|09/03/2031|||11|", "00000002|00000002|10/03/2031|1002|PAZ, LUIS||",
                           "00000002|00000002|10/03/2031|||12|"}));
}

} // namespace
} // namespace velmor::test
