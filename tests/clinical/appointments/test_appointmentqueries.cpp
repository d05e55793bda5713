// The appointment queries: the rows of every mode on one small agenda, the month grids' counts,
// and the form with its workbook.
#include "clinical/appointments/logic/appointmentqueries.h"

#include "admin/dispatch.h"
#include "clinical/appointments/FrmCTUR.h"
#include "clinical/deskfixtures.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"
#include "support/dbtest.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace ctur;

// The cells of the rows, each row joined by "|".
QStringList texts(const QueryResult& r, int from = 1)
{
    // The first cell is left out by default because in the list modes it holds a key and not a
    // shown value. The month grids start with a visible cell, the month or the hour, so their
    // checks pass 0.
    QStringList out;
    for (const QueryRow& row : r.rows)
        out << row.cells.mid(from).join(QLatin1Char('|'));
    return out;
}

// Two professionals (ZAPATA in speciality CAR, ALVAREZ in CLI) on one day of 2031: ALVAREZ has
// a given slot at 09:00 and an added one at 08:00 with a patient without coverage, ZAPATA a given
// slot at 10:00 and a free one at 10:30.
class Queries : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        fixture::user({.code = QStringLiteral("RECEP")});
        const int os = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
        ana = fixture::patient({.number = QStringLiteral("1001"),
                                .name = QStringLiteral("GÓMEZ, ANA"),
                                .coverage = os,
                                .plan = QStringLiteral("A")});
        luis = fixture::patient({.number = QStringLiteral("1002"), .name = QStringLiteral("PAZ, LUIS")});
        // ZAPATA is created before ALVAREZ, and the 09:00 slot before the 08:00 one, so the order
        // expected in the tests must come from the query and not from insertion.
        zapata = fixture::bookedProfessional(QStringLiteral("P2"), QStringLiteral("ZAPATA"), QStringLiteral("CAR"));
        alvarez = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"), QStringLiteral("CLI"));
        s9 = fixture::slot({.professional = alvarez,
                            .day = day,
                            .time = QStringLiteral("09:00"),
                            .patient = ana,
                            .observation = QStringLiteral("CONTROL"),
                            .givenAt = QDateTime(day.addDays(-3), QTime(11, 5))});
        s8 = fixture::slot({.professional = alvarez,
                            .day = day,
                            .time = QStringLiteral("08:00"),
                            .patient = luis,
                            .origin = QStringLiteral("A"),
                            .givenAt = QDateTime(day.addDays(-2), QTime(9, 0))});
        s10 = fixture::slot({.professional = zapata,
                             .day = day,
                             .time = QStringLiteral("10:00"),
                             .patient = ana,
                             .givenAt = QDateTime(day.addDays(-1), QTime(16, 40))});
        // The free slot's number is not kept, since no test needs to change it afterwards.
        fixture::slot({.professional = zapata, .day = day, .time = QStringLiteral("10:30")});
    }

    QueryFilter filter(const QString& mode) const
    {
        QueryFilter f;
        f.mode = mode;
        // All three dates get the same day, so that the modes by day and the modes by period look
        // at the same agenda.
        f.day = f.from = f.to = day;
        return f;
    }

    // A fixed date lets the tests expect literal texts. In the month grids it is row 2, March, and
    // cell 14.
    const QDate day{2031, 3, 14};
    int ana = 0, luis = 0, zapata = 0, alvarez = 0, s8 = 0, s9 = 0, s10 = 0;
};

TEST_F(Queries, DayByProfessionalHeadsEachProfessionalAndListsFreeSlotsOnlyWithAll)
{
    QueryResult r = Anal_lle(filter(TXP));
    // The free 10:30 slot is absent because the filter does not ask for all. A heading repeats the
    // professional's name in each of its nine shown cells, which lets the form merge them. PAZ,
    // LUIS has no coverage, so coverage, plan and observation are blank.
    ASSERT_EQ(texts(r), QStringList({
                            "ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ",
                            "08:00|A|1002|PAZ, LUIS||||RECEP|12/03/2031 09:00",
                            "09:00|N|1001|GÓMEZ, ANA|OBRA UNO|A|CONTROL|RECEP|11/03/2031 11:05",
                            "ZAPATA|ZAPATA|ZAPATA|ZAPATA|ZAPATA|ZAPATA|ZAPATA|ZAPATA|ZAPATA",
                            "10:00|N|1001|GÓMEZ, ANA|OBRA UNO|A||RECEP|13/03/2031 16:40",
                        }));
    EXPECT_TRUE(r.rows[0].heading);
    EXPECT_FALSE(r.rows[1].heading);
    // The backgrounds are keyed by cell number: an added slot colours cell 1, its hour, and a
    // normal slot has no entry at all.
    EXPECT_EQ(r.rows[1].background.value(1), AddedColour);
    EXPECT_TRUE(r.rows[2].background.isEmpty());
    EXPECT_EQ(r.rows[1].cells[0], QString::number(s8)); // the key for the export

    QueryFilter all = filter(TXP);
    all.all = true;
    // The filter text is a list of codes followed by a name between "##". This one keeps only P2,
    // and mid(1) then drops the ZAPATA heading.
    all.professionals = QStringLiteral("('','P2')##nomb_prf##");
    EXPECT_EQ(texts(Anal_lle(all)).mid(1),
              QStringList({"10:00|N|1001|GÓMEZ, ANA|OBRA UNO|A||RECEP|13/03/2031 16:40", "10:30|N|||||||"}));
    all.professionals = everything(QStringLiteral("nomb_prf"));
    // With "not" in front the list excludes. Without speciality CAR only ALVAREZ is left: a
    // heading and two slots make 3 rows.
    all.specialities = QStringLiteral("not ('','CAR')##nomb_esp##");
    EXPECT_EQ(Anal_lle(all).rows.size(), 3);
}

TEST_F(Queries, PatientAttendanceAndCancellationModes)
{
    QueryFilter f = filter(TXA);
    f.patient = QStringLiteral("1001");
    // Both slots are on the same day, and the later hour comes first, the reverse of the order by
    // professional.
    EXPECT_EQ(texts(Anal_lle(f)),
              QStringList({"14/03/2031|10:00|N|P2|ZAPATA||RECEP", "14/03/2031|09:00|N|P1|ALVAREZ|CONTROL|RECEP"}));
    // Without a patient the query returns nothing rather than everyone's slots.
    f.patient.clear();
    EXPECT_TRUE(Anal_lle(f).rows.isEmpty());

    // Attendance: only patients with a coverage; amounts summed with Null as 0.
    Grab_sql(QStringLiteral("update [TURNOS_LIQU] set impo_tuq = 150.5 where turn_rgt = %1").arg(s9));
    // Only this slot is marked as arrived. The one at 10:00 is listed all the same, with its
    // arrival and user blank, so the mode does not depend on arrival.
    fixture::attended(s9, QStringLiteral("asis"), QDateTime(day, QTime(8, 52)), QStringLiteral("RECEP"));
    f = filter(ASI);
    QueryResult r = Anal_lle(f);
    EXPECT_EQ(texts(r),
              QStringList({"14/03/2031|09:00|N|1001|GÓMEZ, ANA|OS1|OBRA UNO|P1|ALVAREZ|08:52|RECEP|150,50",
                           "14/03/2031|10:00|N|1001|GÓMEZ, ANA|OS1|OBRA UNO|P2|ZAPATA|||", "||||TOTAL|||||||150,50"}));
    // The hidden cells 6 and 8 hold the codes of the coverage, OS1, and of the professional, P1.
    // Their names stand beside them in 7 and 9.
    EXPECT_EQ(r.hidden, QList<int>({6, 8}));

    // Cancellations: the last day counts to 23:59, the next day's midnight does not.
    Grab_sql(QStringLiteral("insert into [MOTICATU_PRIN] (mctu_mct, nomb_mct) values ('CH', 'CAMBIO DE HORARIO')"));
    // The rows are written straight into the table so that the test can choose the minute of the
    // cancel. They name PAZ, LUIS although the slot belongs to GÓMEZ, ANA: the listing must take
    // its patient from the cancellation, not from the slot.
    const auto cancel = [&](const QDateTime& when, const QString& reason) {
        Grab_sql(
            QStringLiteral("insert into [TURNOS_CANC] (turn_rgt, paci_rgt, fech_tuc_canc, usua_tuc_canc, moti_tuc) "
                           "values (%1, %2, %3, 'RECEP', %4)")
                .arg(s10)
                .arg(luis)
                .arg(Lite_fhr(when), reason.isEmpty() ? QStringLiteral("Null") : Lite_txt(reason)));
    };
    // The first two stand on the edges of the day and count, while the third falls on the next
    // midnight and does not, hence "Total = 2".
    cancel(QDateTime(day, QTime(0, 0)), QStringLiteral("CH"));
    cancel(QDateTime(day, QTime(23, 59)), QString());
    cancel(QDateTime(day.addDays(1), QTime(0, 0)), QStringLiteral("CH"));
    f = filter(CAN);
    EXPECT_EQ(texts(Anal_lle(f)),
              QStringList({"14/03/2031 00:00|RECEP|14/03/2031|10:00|1002|PAZ, LUIS|P2|ZAPATA|CAMBIO DE HORARIO",
                           "14/03/2031 23:59|RECEP|14/03/2031|10:00|1002|PAZ, LUIS|P2|ZAPATA|", "Total = 2||||||||"}));
    // The cancel without a reason drops out as soon as a reason is asked for, which leaves one of
    // the two.
    f.reason = QStringLiteral("CH");
    EXPECT_EQ(texts(Anal_lle(f)).last(), QStringLiteral("Total = 1||||||||"));
}

TEST_F(Queries, WaitingRoomAndAttentionCountMinutesFromTheWorkstationClock)
{
    fixture::attended(s8, QStringLiteral("asis"), QDateTime(day, QTime(7, 40)), QStringLiteral("RECEP"));
    fixture::attended(s9, QStringLiteral("asis"), QDateTime(day, QTime(8, 50)), QStringLiteral("RECEP"));
    fixture::attended(s10, QStringLiteral("asis"), QDateTime(day, QTime(9, 0)), QStringLiteral("RECEP"));
    // Once attention has begun the patient leaves the waiting list and appears in the attention
    // mode instead.
    fixture::attended(s10, QStringLiteral("aten"), QDateTime(day, QTime(9, 58)));
    QueryFilter f = filter(ESP);
    f.now = QDateTime(day, QTime(8, 55));
    // The last two cells are the minutes since the slot's hour and since arrival. At 08:55 the
    // 08:00 slot has 55 and, from 07:40, 75. The 09:00 slot is not due yet and shows 0, not -5,
    // with 5 minutes since 08:50.
    EXPECT_EQ(texts(Anal_lle(f)), QStringList({"08:00|A|1002|PAZ, LUIS|P1|ALVAREZ|07:40|RECEP|55|75",
                                               "09:00|N|1001|GÓMEZ, ANA|P1|ALVAREZ|08:50|RECEP|0|5"}));
    f.mode = ATE;
    f.now = QDateTime(day, QTime(10, 20));
    // The 22 minutes run from the start of attention at 09:58 to 10:20. Counted from the slot's
    // hour they would be 20.
    EXPECT_EQ(texts(Anal_lle(f)), QStringList({"10:00|N|1001|GÓMEZ, ANA|ZAPATA|09:58||22"}));

    // From 00:03 to 00:10 is 7 minutes, so slots given by order number need no case of their own.
    EXPECT_EQ(waitMinutes(QTime(0, 10), QStringLiteral("00003")), 7); // an order number reads as 00:03
    EXPECT_EQ(waitMinutes(QTime(9, 0), QString()), 0);
}

TEST_F(Queries, GivenPerDayOfTheYearByMonthFromTheCalendar)
{
    // The grid takes its days from the calendar table, so the year has to be there before the
    // query runs.
    fixture::calendarYear(2031);
    fixture::slot({.professional = zapata, .day = QDate(2031, 3, 2), .time = QStringLiteral("10:00"), .patient = luis});
    QueryFilter f = filter(OTO);
    f.year = QStringLiteral("2031");
    QueryResult r = Anal_lle(f);
    ASSERT_EQ(r.rows.size(), 13);
    EXPECT_EQ(r.rows[0].cells[0], QStringLiteral("enero"));
    // A month with nothing given has an empty sum, not a 0.
    EXPECT_EQ(r.rows[0].cells[32], QString());
    EXPECT_EQ(r.rows[2].cells[0], QStringLiteral("marzo"));
    EXPECT_EQ(r.rows[2].cells[2], QStringLiteral("1"));
    // The three given slots of the 14th count, the added one included, but the free one does not.
    // With the slot of the 2nd, the month's sum in cell 32 is 1 + 3 = 4.
    EXPECT_EQ(r.rows[2].cells[14], QStringLiteral("3"));
    EXPECT_EQ(r.rows[2].cells[32], QStringLiteral("4"));
    EXPECT_EQ(r.rows[12].cells[0], QStringLiteral("T O T A L"));
    EXPECT_EQ(r.rows[12].cells[32], QStringLiteral("4"));
    // 33 cells are the month's name, 31 days whatever the month's length, and the sum.
    EXPECT_EQ(r.rows[2].cells.size(), 33);

    f.specialities = QStringLiteral("('','CLI')##nomb_esp##");
    // Speciality CLI leaves only the two slots of ALVAREZ.
    EXPECT_EQ(Anal_lle(f).rows[12].cells[32], QStringLiteral("2"));
    f.year = QStringLiteral("XX");
    // A year that is not a number matches no calendar day, so the months disappear. The total row
    // remains with all 33 cells and shows its 0, unlike the sum of an empty month.
    EXPECT_EQ(texts(Anal_lle(f), 0),
              QStringList({QStringLiteral("T O T A L") + QString(31, QLatin1Char('|')) + QStringLiteral("|0")}));
}

TEST_F(Queries, AbsencesCountPastDaysUpToYesterdayOnly)
{
    // The day is asked of the database, so that the test's yesterday is also the server's.
    const QDate today = QDate::fromString(Rspt_sql(QStringLiteral("select current_date::text")), Qt::ISODate);
    fixture::calendarYear(today.year());
    const QDate yesterday = today.addDays(-1);
    const QDate earlier = today.addDays(-2);
    fixture::slot({.professional = zapata, .day = today, .time = QStringLiteral("10:00"), .patient = luis});
    // This is the only slot that counts as an absence: it is past, given and without an arrival.
    // The others each fail one condition, being of today, attended or free.
    fixture::slot({.professional = zapata, .day = yesterday, .time = QStringLiteral("10:00"), .patient = luis});
    const int came = fixture::slot({.professional = zapata, .day = yesterday, .time = "11:00", .patient = ana});
    fixture::attended(came, QStringLiteral("asis"), QDateTime(yesterday, QTime(10, 55)), QStringLiteral("RECEP"));
    fixture::slot({.professional = zapata, .day = earlier, .time = QStringLiteral("10:00")});
    QueryFilter f = filter(AUS);
    f.year = QString::number(today.year());
    const QueryResult r = Anal_lle(f);
    // Twelve months and the total, each with its 31 days and the month's sum.
    ASSERT_EQ(r.rows.size(), 13);
    for (const QueryRow& row : r.rows)
        ASSERT_EQ(row.cells.size(), 33);
    // The months are added up here so that the total row is checked against the rows above it, not
    // just against an expected number.
    int total = 0;
    for (const QueryRow& row : r.rows.mid(0, r.rows.size() - 1))
        total += row.cells[32].toInt();
    // Months start at row 0 and days at cell 1, because cell 0 holds the month's name: 14 March is
    // rows[2].cells[14].
    const auto cell = [&](const QDate& d) { return r.rows[d.month() - 1].cells[d.day()]; };
    // On 1 January yesterday belongs to a year that the query does not cover. Its cell cannot be
    // looked up then, and the total expected at the end is 0 instead of 1.
    if (yesterday.year() == today.year()) {
        EXPECT_EQ(cell(yesterday), QStringLiteral("1"));
    }
    if (earlier.year() == today.year()) {
        EXPECT_EQ(cell(earlier), QString()); // a past day of free slots only
    }
    EXPECT_EQ(cell(today), QString());
    EXPECT_EQ(r.rows.last().cells[32], QString::number(total));
    EXPECT_EQ(total, yesterday.year() == today.year() ? 1 : 0);
}

TEST_F(Queries, ProfessionalMonthColoursGivenAndFreeSlotsByDay)
{
    // This slot shares its hour with the given one of the 14th, so both must fall into one row,
    // under different days.
    fixture::slot({.professional = zapata, .day = QDate(2031, 3, 3), .time = QStringLiteral("10:00")});
    fixture::slot({.professional = zapata,
                   .day = QDate(2031, 3, 3),
                   .time = QStringLiteral("09:15"),
                   .origin = QStringLiteral("A")});
    QueryFilter f = filter(PXM);
    f.year = QStringLiteral("2031");
    f.month = QStringLiteral("3");
    f.professional = QStringLiteral("P2");
    const QueryResult r = Anal_lle(f);
    // There is one row per hour that occurs in the month. It has text only in the hour's cell, and
    // the days speak through their colour alone.
    ASSERT_EQ(texts(r, 0), QStringList({QStringLiteral("09:15") + QString(31, QLatin1Char('|')),
                                        QStringLiteral("10:00") + QString(31, QLatin1Char('|')),
                                        QStringLiteral("10:30") + QString(31, QLatin1Char('|'))}));
    EXPECT_EQ(r.rows[0].height, 30);
    // The key is the day of the month. A free added slot gets the same colour as any other free
    // slot.
    EXPECT_EQ(r.rows[0].background, (QHash<int, int>{{3, FreeColour}}));
    EXPECT_EQ(r.rows[1].height, 0);
    // The 10:00 row joins two days: the 3rd is free and the 14th is given to GÓMEZ, ANA.
    EXPECT_EQ(r.rows[1].background, (QHash<int, int>{{3, FreeColour}, {14, GivenColour}}));
    EXPECT_EQ(r.rows[2].background, (QHash<int, int>{{14, FreeColour}}));
    // The month is shown for one professional only, so an empty choice gives no rows.
    f.professional.clear();
    EXPECT_TRUE(Anal_lle(f).rows.isEmpty());
}

// ---- the form, opened from its menu codes, and its workbook

class CturForm : public QueryFormTest<FrmCTUR> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        deliver("FrmCTUR");
        // The program's clock held at the day the slots are dated by, so that the form proposes
        // that day though midnight passes during the test.
        scriptedSeams().fixedNow = QDateTime(today, QTime::currentTime());
    }

    // Column 0 is skipped by default because it holds the key, which the grid keeps at width 0.
    static QStringList rows(const QTableWidget* grid, int from = 1)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = from; c < grid->columnCount(); ++c)
                cells << cellText(grid, r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // The date is taken once, when the fixture is constructed and so before SetUp runs, and the
    // slots and expectations of a test all share it.
    const QDate today = QDate::currentDate();
};

TEST_F(CturForm, EachMenuCodeOpensItsModeWithItsCaptionAndFilters)
{
    struct Case {
        const char* code;
        const char* caption;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"AFAA", "CONSULTA DE TURNOS POR PROFESIONAL", {"Esta_frm", "Fech_frm", "Pint_frm"}},
        {"AFAB", "CONSULTA DE TURNOS POR MES", {"Mese_frm", "Anio_frm", "Prof_frm"}},
        {"AFB", "CONSULTA DE TURNOS POR PACIENTE", {"Paci_frm"}},
        {"AFC", "ASISTENCIAS DE PACIENTES", {"Peri_frm", "Pint_frm"}},
        {"AFD", "CANCELACIONES DE TURNOS", {"Peri_frm", "Mctu_frm"}},
        {"AFE", "CONSULTA DE PACIENTES EN SALA DE ESPERA", {"Pint_frm"}},
        {"AFF", "CONSULTA DE PACIENTES EN ATENCIÓN", {"Pint_frm"}},
        {"AFG", "CONSULTA DE TURNOS OTORGADOS POR MES", {"Anio_frm", "Pint_frm"}},
        {"AFH", "CONSULTA DE AUSENCIAS POR MES", {"Anio_frm", "Pint_frm"}},
    };
    // The visible frames are collected in the order of this list, so the names in each case above
    // must follow the same order for the comparison to hold.
    const QStringList frames{"Peri_frm", "Esta_frm", "Fech_frm", "Mese_frm", "Anio_frm",
                             "Paci_frm", "Pint_frm", "Mctu_frm", "Prof_frm"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        FrmCTUR* f = query(c.code);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->title().startsWith(QString::fromUtf8(c.caption) + QStringLiteral(" (")));
        QStringList shown;
        for (const QString& name : frames)
            if (find(f, name)->isVisibleTo(f))
                shown << name;
        EXPECT_EQ(shown, c.shown);
        f->close();
        pump();
    }
}

TEST_F(CturForm, DayByProfessionalRunsOnF5AndTheHeadingRowsAreMergedAndBold)
{
    const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"));
    const int ana = fixture::patient({.number = QStringLiteral("1001"), .name = QStringLiteral("GÓMEZ, ANA")});
    fixture::slot({.professional = p,
                   .day = today,
                   .time = QStringLiteral("09:00"),
                   .patient = ana,
                   .origin = QStringLiteral("A"),
                   .givenAt = QDateTime(today, QTime(7, 30))});
    fixture::slot({.professional = p, .day = today, .time = QStringLiteral("09:30")});
    FrmCTUR* f = query("AFAA");
    auto* grid = find<QTableWidget>(f, "Anal_hoj");
    key(f, Qt::Key_F5);
    // The free 09:30 slot is missing because the form starts with given slots only.
    EXPECT_EQ(rows(grid), QStringList({"ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ|ALVAREZ",
                                       "09:00|A|1001|GÓMEZ, ANA||||RECEP|" + today.toString("dd/MM/yyyy") + " 07:30"}));
    // The span of 10 covers the hidden key column and the nine shown ones.
    EXPECT_EQ(grid->columnSpan(0, 0), 10);
    EXPECT_TRUE(grid->item(0, 0)->font().bold());
    // Column 1 is the hour, which carries the colour of an added slot.
    EXPECT_EQ(grid->item(1, 1)->background().color(), colorFromSystem(AddedColour));
    EXPECT_EQ(grid->columnWidth(0), 0);

    // "Todos" clears the grid; the next run lists the free slot too.
    find<QRadioButton>(f, "Esta_trb(1)")->click();
    pump();
    // Changing the option empties the grid at once, so old rows never stand under a new filter.
    // The slots return only with the next run.
    EXPECT_EQ(grid->rowCount(), 0);
    press(f, "Actualizar");
    EXPECT_EQ(grid->rowCount(), 3);
    // A merged heading must not reach into the rows below it after the grid is filled again, so
    // the first slot row keeps a span of 1.
    EXPECT_EQ(grid->columnSpan(1, 0), 1);
}

TEST_F(CturForm, OutputOfAnEmptyGridIsRefused)
{
    FrmCTUR* f = query("AFD");
    // The message has to be announced before the button is pressed, because it appears during the
    // press.
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Guardar");
    // With no cancellations the query still returns its total row, so the grid no longer counts as
    // empty.
    press(f, "Actualizar"); // only the total row: something to export
    EXPECT_EQ(rows(find<QTableWidget>(f, "Anal_hoj")), QStringList({"Total = 0||||||||"}));
}

TEST_F(CturForm, AttendanceGoesToItsSheetWithThePeriodAndTheTotalRowUnderlined)
{
    const int os = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
    const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"));
    for (const char* time : {"09:00", "09:30", "10:00"}) {
        // The patient's number is the hour without its colon, such as 0900, which gives each slot
        // a patient of its own. No name is set, and the sheet shows the number in its place.
        const int patient = fixture::patient({.number = QString::fromLatin1(time).remove(':'), .coverage = os});
        const int s =
            fixture::slot({.professional = p, .day = today, .time = QString::fromLatin1(time), .patient = patient});
        Grab_sql(QStringLiteral("update [TURNOS_LIQU] set impo_tuq = 100 where turn_rgt = %1").arg(s));
    }
    FrmCTUR* f = query("AFC");
    press(f, "Actualizar");
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Asistencias"));
    // The period is read from the form's own date field, so the check follows whatever format the
    // field displays.
    const QString day = find<QDateEdit>(f, "Fini_trb")->text();
    EXPECT_EQ(s->value(3, 2).text(), day + QStringLiteral(" - ") + day);
    // Sheet columns count from 1 and grid columns from 0, so the amount in grid column 12 is sheet
    // column 13. mid(1) drops the key. The codes OS1 and P1, hidden in the query's result, do
    // reach the sheet.
    EXPECT_EQ(rowTexts(s, 5, 13).mid(1), (QStringList{today.toString("dd/MM/yyyy"), "09:00", "N", "0900", "0900", "OS1",
                                                      "OBRA UNO", "P1", "ALVAREZ", "", "", "100,00"}));
    // The data starts at row 5, so three slots fill rows 5 to 7 and the total follows in row 8
    // with 3 x 100.
    EXPECT_EQ(rowTexts(s, 8, 13), (QStringList{"", "", "", "", "", "TOTAL", "", "", "", "", "", "", "300,00"}));
    EXPECT_EQ(s->lastRow(), 8);
    EXPECT_EQ(underlinedColumns(s, 8, 13).size(), 13);
}

TEST_F(CturForm, AttendanceAmountsShowThroughTheAmountMaskAndKeepTheirExactValue)
{
    const int os = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
    const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"));
    // The amount is passed as text and placed in the statement unquoted, so that "Null" becomes a
    // real null and the decimals are not rounded through a double.
    const auto paid = [&](const QDate& day, const char* time, const char* amount) {
        const int patient = fixture::patient({.number = QString::fromLatin1(time).remove(':'), .coverage = os});
        const int s = fixture::slot({.professional = p, .day = day, .time = QLatin1String(time), .patient = patient});
        Grab_sql(QStringLiteral("update [TURNOS_LIQU] set impo_tuq = %1 where turn_rgt = %2")
                     .arg(QLatin1String(amount))
                     .arg(s));
    };
    paid(today, "09:00", "1234.50");
    paid(today, "09:30", "20000.05");
    paid(today, "10:00", "Null");
    paid(today.addDays(-1), "11:00", "7.25"); // outside the period
    FrmCTUR* f = query("AFC");
    press(f, "Actualizar");
    auto* grid = find<QTableWidget>(f, "Anal_hoj");
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r)
        shown << cellText(grid, r, 12);
    // The null amount shows as blank and adds 0: 1234.50 + 20000.05 = 21234.55. The 7.25 of the
    // day before is outside the proposed period.
    EXPECT_EQ(shown, QStringList({"1234,50", "20000,05", "", "21234,55"}));
    EXPECT_EQ(cellText(grid, 3, 5), QStringLiteral("TOTAL"));
    // Row 2 is left out because its amount is blank. In the others the cell must hold the Decimal
    // itself, not the text with a comma that it displays.
    for (const auto& [row, exact] : {std::pair{0, "1234.50"}, {1, "20000.05"}, {3, "21234.55"}}) {
        SCOPED_TRACE(row);
        const QVariant v = cellValue(grid, row, 12);
        ASSERT_STREQ(v.metaType().name(), QMetaType::fromType<Decimal>().name());
        EXPECT_EQ(v.value<Decimal>().toString(), QLatin1String(exact));
    }
}

TEST_F(CturForm, ProfessionalMonthColoursTheDaysInItsSheet)
{
    // The first two days exist in every month, so the test holds on whatever date it runs.
    const QDate first(today.year(), today.month(), 1);
    const int p = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"));
    const int ana = fixture::patient({.number = QStringLiteral("1001")});
    fixture::calendarYear(today.year());
    fixture::slot({.professional = p, .day = first, .time = QStringLiteral("08:00"), .patient = ana});
    fixture::slot({.professional = p, .day = first.addDays(1), .time = QStringLiteral("08:00")});
    FrmCTUR* f = query("AFAB");
    auto* profs = find<QComboBox>(f, "Prof_cbx");
    // The professional has to be chosen before the run. Month and year stay as the form proposes
    // them, which is the current month.
    Sele_cbx(profs, QStringLiteral("P1"));
    press(f, "Actualizar");
    workbook::Workbook out;
    workbook::Sheet* s =
        savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name(), QStringLiteral("Por Mes"));
    EXPECT_EQ(s->value(5, 1).text(), QStringLiteral("08:00"));
    // Column 1 holds the hour, so day d is in column d + 1: day 1 is given, day 2 is free, and day
    // 3, which has no slot, gets no fill.
    EXPECT_EQ(s->format(5, 2).fill, std::optional<quint32>(0xFF0000));
    EXPECT_EQ(s->format(5, 3).fill, std::optional<quint32>(0x00FF00));
    EXPECT_FALSE(s->format(5, 4).fill);
    EXPECT_TRUE(s->value(3, 1).text().startsWith(QStringLiteral("ALVAREZ   ")));
}

} // namespace
} // namespace velmor::test
