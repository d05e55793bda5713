// The attention queries: the rows of every kind on a few stored attentions, the counts per month,
// and the form opened from its menu codes with its workbook read back.
#include "clinical/attentions/logic/attentionqueries.h"

#include "admin/dispatch.h"
#include "clinical/attentionfixtures.h"
#include "clinical/attentions/FrmCATE.h"
#include "clinical/deskfixtures.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"
#include "support/dbtest.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {
namespace {

using namespace cate;

// Joins the cells of a row with bars, starting at `from`, so a whole result compares as a list of
// strings. An empty cell shows as two bars side by side; a `from` of 2 leaves out the stored key
// and the cell after it, whose values the expected texts do not spell out.
QStringList texts(const QList<AttentionRow>& rows, int from = 0)
{
    QStringList out;
    for (const AttentionRow& r : rows)
        out << r.cells.mid(from).join(QLatin1Char('|'));
    return out;
}

// Two professionals named GÓMEZ (codes P1 in CLI, P2 in CAR) and ZAPATA (P3 in CAR), two patients,
// attentions of 2031: P1 two in March and one in May, P2 one in March, P3 one cancelled in May;
// one without a professional, one of 2030.
class Attentions : public DbTest {
protected:
    // Professionals and patients go in first, since the attentions refer to them by the keys the
    // fixtures return. The counts and lists expected in the tests below are worked out from these
    // seven attentions, so one more or one moved changes several of them.
    void SetUp() override
    {
        DbTest::SetUp();
        ana = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
        luis = fixture::patient({.number = QStringLiteral("1002"), .name = QStringLiteral("PAZ, LUIS")});
        p1 = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("GÓMEZ"), QStringLiteral("CLI"));
        p2 = fixture::bookedProfessional(QStringLiteral("P2"), QStringLiteral("GÓMEZ"), QStringLiteral("CAR"));
        p3 = fixture::bookedProfessional(QStringLiteral("P3"), QStringLiteral("ZAPATA"), QStringLiteral("CAR"));
        // Just P1 gets a title. His histories therefore open with "DR.: GÓMEZ", while those of P2,
        // who shares the surname, open with ".: GÓMEZ", which tells the two apart in the history
        // texts.
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set titu_prf = 'DR' where prof_rgt = %1").arg(p1));
        // `bookedProfessional` stores a new speciality with its code as its name. Giving both
        // specialities other names lets the per-speciality rows prove that code and name come from
        // different columns.
        Grab_sql(QStringLiteral("update [ESPECIAL_PRIN] set nomb_esp = 'CARDIOLOGIA' where espe_esp = 'CAR'"));
        Grab_sql(QStringLiteral("update [ESPECIAL_PRIN] set nomb_esp = 'CLINICA' where espe_esp = 'CLI'"));
        const auto at = [](int month, int day, int h, int m) {
            return QDateTime(QDate(2031, month, day), QTime(h, m));
        };
        // The key is kept because the general list is checked to carry it in its first cell. The
        // text has a Windows line break, which the histories must give back as a plain one.
        first = fixture::attention({.number = QStringLiteral("00000001"),
                                    .patient = ana,
                                    .professional = p1,
                                    .when = at(3, 10, 9, 0),
                                    .text = QStringLiteral("Dolor de cabeza\r\nSe indica reposo")});
        // This one serves three checks: 23:59 tests the upper end of a period, the apostrophe
        // tests the phrase search, and the admission makes its row come back as admitted.
        fixture::attention({.number = QStringLiteral("00000002"),
                            .patient = luis,
                            .professional = p1,
                            .when = at(3, 10, 23, 59),
                            .text = QStringLiteral("Control d'alta"),
                            .admission = 7});
        fixture::attention(
            {.number = QStringLiteral("00000003"), .patient = ana, .professional = p1, .when = at(5, 2, 10, 0)});
        fixture::attention(
            {.number = QStringLiteral("00000004"), .patient = luis, .professional = p2, .when = at(3, 11, 8, 0)});
        fixture::attention({.number = QStringLiteral("00000005"),
                            .patient = ana,
                            .professional = p3,
                            .when = at(5, 3, 8, 0),
                            .cancelled = true});
        // With no professional this attention appears in the general list but is missing from the
        // histories and from the three counts per month, even the one by patient.
        fixture::attention({.number = QStringLiteral("00000006"), .patient = luis, .when = at(3, 10, 12, 0)});
        // Same day, month and professional as the first one but a year earlier, so a count that
        // looked at the month alone would give P1 three in March instead of two.
        fixture::attention({.number = QStringLiteral("00000007"),
                            .patient = ana,
                            .professional = p1,
                            .when = QDateTime(QDate(2030, 3, 10), QTime(9, 0))});
    }

    // Sets kind and period and leaves the other filter fields at their defaults, so a test adds
    // just the condition it is about.
    static AttentionFilter period(const QString& kind, const QDate& from, const QDate& to)
    {
        AttentionFilter f;
        f.kind = kind;
        f.from = from;
        f.to = to;
        return f;
    }

    int ana = 0, luis = 0, p1 = 0, p2 = 0, p3 = 0, first = 0;
};

TEST_F(Attentions, PerMonthKindsCountOnTheServerByCodeAndMonthWithTheirTotals)
{
    struct Case {
        QString kind;
        QStringList rows; // code|name|months 1 to 12|total
    };
    // A row has 15 cells: code, name, twelve months and total. In "P1|GÓMEZ|||2||1||||||||3"
    // January and February are empty, March is 2, April is empty, May is 1, seven empty months
    // follow and the total is 3. A month without attentions is blank, not 0, and the closing row
    // fills in nothing but the grand total.
    const QList<Case> cases = {
        // Two professionals of one name are two rows; the cancelled attention counts; the one
        // without a professional and the other year's do not.
        {AXP, {"P1|GÓMEZ|||2||1||||||||3", "P2|GÓMEZ|||1||||||||||1", "P3|ZAPATA|||||1||||||||1", "||||||||||||||5"}},
        {AXE, {"CAR|CARDIOLOGIA|||1||1||||||||2", "CLI|CLINICA|||2||1||||||||3", "||||||||||||||5"}},
        {AXH, {"1001|GÓMEZ, ANA|||1||2||||||||3", "1002|PAZ, LUIS|||2||||||||||2", "||||||||||||||5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        AttentionFilter f;
        f.kind = c.kind;
        f.year = QStringLiteral("2031");
        EXPECT_EQ(texts(Cons_ate(f)), c.rows);
    }
}

TEST_F(Attentions, PerMonthSelectionsAndAYearThatIsNoNumber)
{
    AttentionFilter f;
    f.kind = AXP;
    f.year = QStringLiteral("2031");
    // A selection is written as a list in brackets followed by a field name between double hashes.
    // Here it keeps speciality CAR, which leaves P2 with one and P3 with his cancelled one, 2 in
    // total.
    f.chosen = QStringLiteral("('CAR')##nomb_esp##");
    EXPECT_EQ(texts(Cons_ate(f), 0),
              (QStringList{"P2|GÓMEZ|||1||||||||||1", "P3|ZAPATA|||||1||||||||1", "||||||||||||||2"}));
    // A selection may start with "not" to exclude. It adds to the speciality already chosen: CAR
    // without P3 leaves P2 and the total row, hence two rows.
    f.professionals = QStringLiteral("not ('P3')##nomb_prf##");
    EXPECT_EQ(texts(Cons_ate(f)).size(), 2);
    // Starts from an empty filter, otherwise the speciality and professional selections above
    // would still narrow the count by patient.
    f = AttentionFilter();
    f.kind = AXH;
    f.year = QStringLiteral("2031");
    // For the count by patient the same field `chosen` selects patients, so what it holds depends
    // on the kind.
    f.chosen = QStringLiteral("('1002')##nomb_pac##");
    EXPECT_EQ(texts(Cons_ate(f)), (QStringList{"1002|PAZ, LUIS|||2||||||||||2", "||||||||||||||2"}));
    // A year that cannot be read as a number is no error: the result is still the total row, with
    // 0 in its last cell.
    for (const char* year : {"", "AB", "-"}) {
        SCOPED_TRACE(year);
        f.year = QString::fromLatin1(year);
        EXPECT_EQ(texts(Cons_ate(f)), QStringList{"||||||||||||||0"});
    }
}

TEST_F(Attentions, GeneralListsThePeriodsValidAttentionsToTheLastMinuteOfTheEndDay)
{
    // The period starts and ends on the same day, yet the attention of 23:59 must be in it. The
    // rows follow the time and not the number: 09:00, 12:00, 23:59, so 00000006 comes before
    // 00000002.
    const QList<AttentionRow> rows = Cons_ate(period(GEN, QDate(2031, 3, 10), QDate(2031, 3, 10)));
    EXPECT_EQ(texts(rows, 2),
              (QStringList{"00000001|10/03/2031|1001|GÓMEZ, ANA|GÓMEZ", "00000006|10/03/2031|1002|PAZ, LUIS|",
                           "00000002|10/03/2031|1002|PAZ, LUIS|GÓMEZ"}));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].cells[0], QString::number(first));
    // The flag follows the admission stored with the attention; of the three, 00000002 is the one
    // that has it.
    EXPECT_EQ((QList<bool>{rows[0].admitted, rows[1].admitted, rows[2].admitted}), (QList<bool>{false, false, true}));
    // A cancelled attention is left out.
    EXPECT_TRUE(Cons_ate(period(GEN, QDate(2031, 5, 3), QDate(2031, 5, 3))).isEmpty());
}

TEST_F(Attentions, HistoriesByProfessionalCarryWhoAttendedThePatientAndTheText)
{
    // March holds four attentions of 2031. Leaving out the one without a professional gives three:
    // 00000001 and 00000002 of P1, then 00000004 of P2.
    AttentionFilter f = period(HXP, QDate(2031, 3, 1), QDate(2031, 3, 31));
    const QList<AttentionRow> rows = Cons_ate(f);
    // The attention without a professional is not listed.
    EXPECT_EQ(texts(rows, 0).size(), 3);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].cells,
              (QStringList{"00000001", "", "10/03/2031 09:00",
                           "DR.: GÓMEZ\nPaciente: GÓMEZ, ANA (1001)\nDolor de cabeza\nSe indica reposo"}));
    // The expected heights come to 240 for each line break in the text: three breaks make 720
    // here, and the two breaks of the attention without a text make 480 below.
    EXPECT_EQ(rows[0].height, 720);
    EXPECT_EQ(rows[2].cells[3], QStringLiteral(".: GÓMEZ\nPaciente: PAZ, LUIS (1002)\n"));
    EXPECT_EQ(rows[2].height, 480);

    struct Case {
        const char* phrase;
        QString professional;
        QStringList numbers;
    };
    // An empty phrase or professional sets no condition. P1 alone gives two numbers, since his May
    // attention lies outside the period of March that the filter keeps.
    const QList<Case> cases = {
        {"reposo", QString(), {"00000001"}},
        {"d'alta", QString(), {"00000002"}}, // the apostrophe as typed
        {"50%", QString(), {}},              // "%" is searched, not a wildcard
        {"", QString::number(p2), {"00000004"}},
        {"", QString::number(p1), {"00000001", "00000002"}},
    };
    // The filter is reused, so both fields are written on each pass, even when empty; a phrase
    // left from the case before would hide rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phrase);
        f.phrase = QString::fromUtf8(c.phrase);
        f.professional = c.professional;
        QStringList numbers;
        for (const AttentionRow& r : Cons_ate(f))
            numbers << r.cells[0];
        EXPECT_EQ(numbers, c.numbers);
    }
}

// ---- the form, opened from its menu codes, and its workbook

class CateForm : public QueryFormTest<FrmCATE> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        // The program's clock held at the day the attentions are dated by, midnight or not.
        scriptedSeams().fixedNow = QDateTime(day, QTime::currentTime());
        deliver("FrmCATE");
    }

    // Reads the text of all columns, including those hidden by a width of 0, so the code of a
    // professional is in the result though the user does not see it.
    static QStringList rows(const QTreeWidget* list)
    {
        QStringList out;
        for (int r = 0; r < list->topLevelItemCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list->columnCount(); ++c)
                cells << list->topLevelItem(r)->text(c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Presses "Guardar" and hands back the sheet of the workbook it wrote in the test's folder.
    // The workbook belongs to the caller, so it is still there after this call, when the sheet is
    // read.
    workbook::Sheet* saved(FrmCATE* f, workbook::Workbook& out)
    {
        return savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    }

    // Today, read once: the attentions' day and the program's.
    const QDate day = QDate::currentDate();
};

TEST_F(CateForm, EachMenuCodeOpensItsKindWithItsCaptionFiltersAndResult)
{
    struct Case {
        const char* code;
        const char* caption;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"DFB", "CONSULTA GENERAL DE ATENCIONES", {"Peri_frm", "Anal_lvw"}},
        {"DFD", "CONSULTA DE HISTORIAS CLÍNICAS POR PROFESIONAL", {"Peri_frm", "Prof_frm", "Fras_frm", "Anal_hoj"}},
        {"DFF", "CONSULTA DE ATENCIONES POR PROFESIONAL Y MES", {"Anio_frm", "Pint_frm", "Anal_lvw"}},
        {"DFH", "CONSULTA DE ATENCIONES POR ESPECIALIDAD Y MES", {"Anio_frm", "Pint_frm", "Anal_lvw"}},
        {"DFJ", "CONSULTA DE ATENCIONES POR PACIENTE Y MES", {"Anio_frm", "Pint_frm", "Anal_lvw"}},
    };
    // The visible controls are gathered in this order, so the lists in the cases must follow it.
    // "Para_frm" is in no case and must therefore stay hidden for all five codes.
    const QStringList controls{"Para_frm", "Peri_frm", "Anio_frm", "Prof_frm",
                               "Fras_frm", "Pint_frm", "Anal_lvw", "Anal_hoj"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FrmCATE* f = query(c.code);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->title().startsWith(QString::fromUtf8(c.caption) + QStringLiteral(" (")));
        QStringList shown;
        // Asks whether the control would show if the form did, so the answer does not depend on
        // the form itself being on the screen.
        for (const QString& name : controls)
            if (find(f, name)->isVisibleTo(f))
                shown << name;
        EXPECT_EQ(shown, c.shown);
        // The count by patient reuses the button that selects specialities in the other counts:
        // its caption changes, and its Tag holds a selection on nomb_pac, written as the filter's
        // `chosen` is.
        if (QString::fromLatin1(c.code) == QLatin1String("DFJ")) {
            EXPECT_EQ(find<QPushButton>(f, "Pint_esp")->text(), QStringLiteral("Pacientes"));
            EXPECT_EQ(find(f, "Pint_esp")->property("Tag").toString(), QStringLiteral("not ('')##nomb_pac##"));
        }
        if (QString::fromLatin1(c.code) == QLatin1String("DFF")) {
            // The year starts as that of the program's clock, which this fixture holds at `day`.
            EXPECT_EQ(find<QLineEdit>(f, "Anio_trb")->text(), QString::number(day.year()));
            const QTreeWidget* list = find<QTreeWidget>(f, "Anal_lvw");
            // Code, name, twelve months and total make 15 columns, so January is column 2 and the
            // total column 14. The month is taken from the locale, as its name changes with the
            // language of the machine.
            EXPECT_EQ(list->columnCount(), 15);
            EXPECT_EQ(list->headerItem()->text(2), QLocale().monthName(1).left(3));
            EXPECT_EQ(list->headerItem()->text(14), QStringLiteral("Total"));
        }
        // Closes the form and lets the pending events run before the next code opens another one.
        f->close();
        pump();
    }
}

TEST_F(CateForm, CountsPerMonthRunOnF5AndGoToTheirSheetWithTheYearAndTheTotalRow)
{
    const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"), QStringLiteral("CLI"));
    const int ana = fixture::patient({.number = QStringLiteral("1001")});
    int number = 0;
    // Two in March and one in May. The running number fills the last of eight digits, which holds
    // up to nine attentions.
    for (int month : {3, 3, 5})
        fixture::attention({.number = QStringLiteral("0000000%1").arg(++number),
                            .patient = ana,
                            .professional = p,
                            .when = QDateTime(QDate(2031, month, 1), QTime(9, 0))});
    FrmCATE* f = query("DFF");
    // The message is announced before the press that causes it. Nothing has been queried yet, so
    // there is no row to save.
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Guardar");
    // The form opens with the current year and the attentions are of 2031, so the year is typed
    // before F5 runs the query.
    find<QLineEdit>(f, "Anio_trb")->setText(QStringLiteral("2031"));
    key(f, Qt::Key_F5);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    EXPECT_EQ(rows(list), (QStringList{"P1|ALVAREZ|||2||1||||||||3", "||||||||||||||3"}));
    // The code column is in the list but hidden, and the sheet leaves it out: its rows start with
    // the name and have 14 columns instead of 15.
    EXPECT_EQ(list->columnWidth(0), 0);

    workbook::Workbook out;
    workbook::Sheet* s = saved(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Por Profesional"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("2031"));
    EXPECT_EQ(rowTexts(s, 5, 14), (QStringList{"ALVAREZ", "", "", "2", "", "1", "", "", "", "", "", "", "", "3"}));
    EXPECT_EQ(rowTexts(s, 6, 14).last(), QStringLiteral("3"));
    EXPECT_EQ(s->lastRow(), 6);
    // The total row is underlined across its 14 columns and the row above it in none, which sets
    // the total apart from the counts.
    EXPECT_EQ(underlinedColumns(s, 6, 14).size(), 14);
    EXPECT_TRUE(underlinedColumns(s, 5, 14).isEmpty());
    EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("  [Guardar]")));
}

TEST_F(CateForm, HistoriesGoToTheirSheetWithThePeriodAndOneRowClosedByAContinuousLine)
{
    const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"), QStringLiteral("CLI"));
    const int ana = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
    // Dated `day` because the test never sets a period: it relies on the one the form opens with.
    fixture::attention({.number = QStringLiteral("00000001"),
                        .patient = ana,
                        .professional = p,
                        .when = QDateTime(day, QTime(9, 30)),
                        .text = QStringLiteral("Fiebre")});
    FrmCATE* f = query("DFD");
    press(f, "Actualizar");
    auto* grid = find<QTableWidget>(f, "Anal_hoj");
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->columnWidth(0), 0);
    // Another professional empties the grid before the next query.
    auto* profs = find<QComboBox>(f, "Prof_cbx");
    EXPECT_EQ(profs->itemText(0), QStringLiteral("<TODOS>"));
    Sele_cbx(profs, QString::number(p));
    // Qt emits `activated` when a user picks an item, not when code changes the index, so the test
    // sends it itself to make the form react.
    emit profs->activated(profs->currentIndex());
    EXPECT_EQ(grid->rowCount(), 0);
    // Pressed twice on purpose: the second query must replace the rows of the first, so the grid
    // still has one.
    press(f, "Actualizar");
    press(f, "Actualizar");
    ASSERT_EQ(grid->rowCount(), 1);

    workbook::Workbook out;
    workbook::Sheet* s = saved(f, out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Historias"));
    // The shown start date is compared with both ends, as the period opens with the same day
    // twice. Reading it from the control avoids fixing its date format here.
    const QString shown = find<QDateEdit>(f, "Fini_trb")->text();
    EXPECT_EQ(s->value(3, 2).text(), shown + QStringLiteral(" <> ") + shown);
    EXPECT_EQ(rowTexts(s, 5, 3), (QStringList{"00000001", day.toString("dd/MM/yyyy") + " 09:30",
                                              ".: ALVAREZ\nPaciente: GÓMEZ, ANA (1001)\nFiebre"}));
    // The history has three lines of text but stays in one cell of one row, so its lower border
    // closes it and row 5 is the last.
    EXPECT_EQ(s->format(5, 3).border.bottom, workbook::Line::Thin);
    EXPECT_EQ(s->lastRow(), 5);
}

TEST_F(CateForm, GeneralListShowsTheKindOfEachAttentionAndRefusesToOpenFromAnEmptyList)
{
    const int ana = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
    FrmCATE* f = query("DFB");
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    scriptedUi().expect("Hoja Vacía !!");
    // There is no item to click in an empty list, so the signal is sent with a null one; the form
    // must answer with the message and not use the item.
    emit list->itemDoubleClicked(nullptr, 0);
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Ver");
    fixture::attention(
        {.number = QStringLiteral("00000001"), .patient = ana, .when = QDateTime(day, QTime(8, 0)), .admission = 3});
    press(f, "Actualizar");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Column 1 carries the kind as an icon key and not as text. An attention with an admission
    // gives "Internacion"; column 6, the professional, stays empty because none was stored.
    EXPECT_EQ(list->topLevelItem(0)->data(1, CellRole::ReportIconKey).toString(), QStringLiteral("Internacion"));
    EXPECT_EQ(list->topLevelItem(0)->text(2), QStringLiteral("00000001"));
    EXPECT_EQ(list->topLevelItem(0)->text(6), QString());
}

// A double click, "Ver", Return and Enter each tell an empty list so, and open the chosen row's
// attention read-only in its own form.
TEST_F(CateForm, EachWayOfOpeningTellsAnEmptyListAndOpensTheChosenAttention)
{
    FrmCATE* f = query("DFB");
    ASSERT_TRUE(f);
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    // The keys must reach the list, so it gets the focus again before they are sent; an earlier
    // way may have left it elsewhere.
    const auto focusList = [&] {
        settle(f);
        list->setFocus(Qt::OtherFocusReason);
    };
    // The same four ways run twice, first on the empty list and then on a filled one. They hold
    // references to the locals above, so they see the list as it is when called.
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        // As the window system sends it: a click, then a second press that is a double click.
        {"doble clic",
         [&] {
             // Aims at the middle of the current row, or at the middle of the empty area when
             // there is none, so one function serves both rounds.
             const QPoint at = list->currentItem() ? list->visualItemRect(list->currentItem()).center()
                                                   : list->viewport()->rect().center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
             pump();
         }},
        {"Ver", [&] { press(f, "Ver"); }},
        {"Return",
         [&] {
             focusList();
             key(f, Qt::Key_Return);
         }},
        {"Enter",
         [&] {
             focusList();
             // Qt reports the Enter of the numeric keypad as a key of its own, so handling Return
             // does not cover it.
             key(f, Qt::Key_Enter, Qt::KeypadModifier);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        focusList();
        scriptedUi().expect("Hoja Vacía !!");
        way.open();
        EXPECT_TRUE(scriptedUi().allShown());
        scriptedUi().reset(); // a box one way did not show is not left for the next
        // The query form is still the one form open, so no attention was opened along with the
        // message.
        EXPECT_EQ(frame->forms().size(), 1);
    }

    const int ana = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
    const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"));
    for (const char* number : {"00000001", "00000002"})
        fixture::attention(
            {.number = QLatin1String(number), .patient = ana, .professional = p, .when = QDateTime(day, QTime(8, 0))});
    press(f, "Actualizar");
    // Stops here if the second row is missing, since it is used right below. Both attentions have
    // the same time, so the test compares with the number of the chosen row and not with a fixed
    // one.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // The second row, so that an opening of the first one instead would show.
    QTreeWidgetItem* chosen = list->topLevelItem(1);
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Chosen again for each way, because the opening before it may have moved the current row.
        list->setCurrentItem(chosen);
        focusList();
        // The opened attentions are not closed between ways, so the count is taken anew each time:
        // 1 becomes 2, then 2 becomes 3, up to 5 after the fourth.
        const qsizetype before = frame->forms().size();
        way.open();
        ASSERT_EQ(frame->forms().size(), before + 1);
        // The check above found one form more, so the last of the list is taken as the one just
        // opened.
        Form* aten = frame->forms().constLast();
        EXPECT_EQ(aten->objectName(), QStringLiteral("FrmATEN"));
        EXPECT_EQ(find<QLineEdit>(aten, "Aten_trb")->text(), chosen->text(2));
        EXPECT_EQ(aten->action(), QStringLiteral("Ver"));
    }
}

} // namespace
} // namespace velmor::test
