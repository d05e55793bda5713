// The availability queries (per bed, by day, by half-hour) with their workbook, and the
// reservation query of a bed type and day.
#include "inpatient/beds/FrmCDSP.h"
#include "inpatient/beds/FrmCRES.h"

#include "admin/dispatch.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "inpatient/beds/logic/bedqueries.h"
#include "inpatient/queryfixtures.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace inpatient;

// Exercises the two functions behind the hour graphic on their own: halfHours turns transits into
// one mark per half-hour of a day, and kindList turns the two check boxes into the list of kinds
// to ask for.
TEST(HalfHours, ATransitMarksTheHalfHoursWhoseStartLiesInsideIt)
{
    const QDate day(2026, 3, 10);
    const auto at = [&](int h, int m) { return QDateTime(day, QTime(h, m)); };
    // Turns marks into readable times: index 17 is 17 / 2 = 8 hours and (17 % 2) * 30 = 30
    // minutes, so "08:30".
    const auto marked = [](const QList<bool>& marks) {
        QStringList out;
        for (int i = 0; i < marks.size(); ++i)
            if (marks[i])
                out << QTime(i / 2, (i % 2) * 30).toString(QStringLiteral("HH:mm"));
        return out;
    };
    // The half-hour of 08:00 began before the entry at 08:10 and stays unmarked. The end counts as
    // inside, so leaving at 10:00 still marks 10:00.
    EXPECT_EQ(marked(halfHours({{"ING", at(8, 10), at(10, 0)}}, day)),
              (QStringList{"08:30", "09:00", "09:30", "10:00"}));
    // An open stay is occupied through the end of the day; one from the day before from 00:00.
    EXPECT_EQ(marked(halfHours({{"TRA", at(22, 0), QDateTime()}}, day)),
              (QStringList{"22:00", "22:30", "23:00", "23:30"}));
    // An entry on an earlier day is cut at the start of this one, and the exit at 01:00 marks that
    // half-hour too.
    EXPECT_EQ(marked(halfHours({{"ING", at(-0, 0).addDays(-1), at(1, 0)}}, day)),
              (QStringList{"00:00", "00:30", "01:00"}));
    // The first flag brings the stays, ING and TRA, and the second the reservations and
    // disablings, RES and DES. Each kind is already quoted for SQL, and with neither flag the text
    // is empty.
    EXPECT_EQ(kindList(true, true), QStringLiteral("'ING','TRA','RES','DES'"));
    EXPECT_EQ(kindList(false, true), QStringLiteral("'RES','DES'"));
    EXPECT_TRUE(kindList(false, false).isEmpty());
}

// Seeds two beds with slots and a cancelled one without, around the fixed date d10, for the
// queries that share one form. A test opens the form by its menu code with query(), sets type or
// bed and period, presses "Actualizar" and then reads the grid or the saved sheet. Nothing is
// queried by the choice alone, so a test that skips the press reads the previous result.
class BedQueries : public QueryFormTest<FrmCDSP> {
protected:
    void SetUp() override
    {
        QueryFormTest::SetUp();
        beds::clear();
        deliver("FrmCDSP");
        // The clock gives the form its starting date and also the date used when a heading holds
        // none, so it has to equal d10.
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
        type = beds::bedType("UTI", "TERAPIA INTENSIVA");
        a = beds::bed(type, "01", "CAMA A");
        b = beds::bed(type, "02", "CAMA B");
        c = beds::bed(type, "03", "CAMA C", true); // cancelled, without slots
        ana = beds::patient("100", "ANA");
        beto = beds::patient("200", "BETO");
        // CAMA A: the 10th free, the 11th partly held, no slots the 12th. CAMA B: the 10th all
        // held, the 11th free.
        for (int bed : {a, b})
            for (const QDate& d : {d10, d10.addDays(1)})
                beds::daySlots(bed, d, 60);
        // One hour of the 11th, held by a reservation, is enough to make that day partly held.
        beds::hold(a, QDateTime(d10.addDays(1), QTime(8, 0)), QDateTime(d10.addDays(1), QTime(9, 0)), ana, "R");
        beds::hold(b, QDateTime(d10, QTime(0, 0)), QDateTime(d10.addDays(1), QTime(0, 0)), beto);
    }

    static QTableWidget* grid(QWidget* f) { return find<QTableWidget>(f, "Anal_hoj"); }
    // A cell without an item and one without a brush both count as uncoloured and give 0.
    static int colour(QWidget* f, int row, int column)
    {
        const QTableWidgetItem* item = grid(f)->item(row, column);
        return item && item->background().style() != Qt::NoBrush ? systemFromColor(item->background().color()) : 0;
    }
    static QStringList headings(const QTableWidget* g)
    {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            out << g->horizontalHeaderItem(c)->text();
        return out;
    }
    // The texts of one row, hidden or untitled columns included, so the bed's number and code can
    // be checked as well.
    static QStringList row(const QTableWidget* g, int r)
    {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            out << cellText(g, r, c);
        return out;
    }
    // The half-hours of the bed column marked in the hour graphic.
    static QStringList marked(QWidget* f, int column)
    {
        // Reads from row 1 because row 0 holds the bed numbers; column 1 holds the time of each
        // half-hour, which is what is returned.
        QStringList out;
        for (int r = 1; r < grid(f)->rowCount(); ++r)
            if (colour(f, r, column) == Occupancy::Transit)
                out << cellText(grid(f), r, 1);
        return out;
    }
    static void period(QWidget* f, const QDate& from, const QDate& to)
    {
        find<QDateEdit>(f, "Ffin_trb")->setDate(to);
        find<QDateEdit>(f, "Fini_trb")->setDate(from);
    }
    // Only selects the type; the caller still has to ask for the query.
    void chooseType(QWidget* f) { Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(type)); }
    // Presses "Guardar" and reads the file it writes. The caller supplies the workbook and has to
    // keep it alive while it uses the returned sheet.
    workbook::Sheet* save(Form* f, workbook::Workbook& out)
    {
        return savedSheet([&] { press(f, "Guardar"); }, templates.filePath(QStringLiteral("salida.xlsx")), out);
    }

    const QDate d10{2026, 3, 10};
    int type = 0, a = 0, b = 0, c = 0, ana = 0, beto = 0;
};

// The three codes open the same form, and what changes is which controls are shown: a bed or a
// type to choose, one or two dates, and which of the two view actions is offered.
TEST_F(BedQueries, EachMenuCodeSetsUpItsQuery)
{
    struct Case {
        const char* code;
        const char* caption;
        bool bed, ver, until;
    };
    // Only the query by bed asks for a bed and offers the voucher, and only the one by hour works
    // on a single date.
    const Case cases[] = {
        {"JNFD", "CONSULTA DE DISPONIBILIDAD POR PLAZA", true, false, true},
        {"JNFF", "CONSULTA GRÁFICA DE DISPONIBILIDADES", false, true, true},
        {"JNFH", "CONSULTA GRÁFICA HORARIA DE DISPONIBILIDADES", false, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        FrmCDSP* f = query(k.code);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(k.caption) + " (" + par().Base_par + ")");
        EXPECT_EQ(find<QGroupBox>(f, "Plaz_frm")->isVisible(), k.bed);
        EXPECT_EQ(find<QGroupBox>(f, "Tpla_frm")->isVisible(), !k.bed);
        auto* bar = find<QToolBar>(f, "Anal_bar");
        EXPECT_EQ(bar->findChild<QAction*>(QStringLiteral("Ver"))->isVisible(), k.ver);
        EXPECT_EQ(bar->findChild<QAction*>(QStringLiteral("VerComprobante"))->isVisible(), !k.ver);
        EXPECT_EQ(find<QDateEdit>(f, "Ffin_trb")->isVisible(), k.until);
        // With a single date the label reads "Fecha", as there is no end for it to be the start
        // of.
        EXPECT_EQ(find<QLabel>(f, "Peri_lbl_desd")->text(),
                  k.until ? QStringLiteral("Desde :") : QStringLiteral("Fecha"));
        EXPECT_TRUE(find<QCheckBox>(f, "Tipo_trb(0)")->isChecked());
        EXPECT_TRUE(find<QCheckBox>(f, "Tipo_trb(1)")->isChecked());
        EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), d10);
        // Closes the form before the next code opens another, and checks that nothing holds the
        // closing back.
        EXPECT_TRUE(f->Cier_frm());
    }
}

TEST_F(BedQueries, TheGraphicByDayColoursEachBedsDaysByTheShareHeld)
{
    FrmCDSP* f = query("JNFF");
    // No type: the day columns and no rows.
    period(f, d10, d10.addDays(2));
    press(f, "Actualizar");
    // Two untitled columns for the bed's number and code come before its name, so the first day is
    // in column 3. Both ends of the period are included, giving three dates.
    EXPECT_EQ(headings(grid(f)), (QStringList{"", "", "Plaza", "10/03/2026", "11/03/2026", "12/03/2026"}));
    EXPECT_EQ(grid(f)->rowCount(), 0);
    // The message has to be announced before the press that raises it. A grid with headings and no
    // rows counts as empty.
    scriptedUi().expect("Hoja Vacía !!");
    press(f, "Guardar");

    chooseType(f);
    key(f, Qt::Key_F5);
    ASSERT_EQ(grid(f)->rowCount(), 2); // the bed without slots has no row
    EXPECT_EQ(row(grid(f), 0).mid(0, 3), (QStringList{QString::number(a), "01", "CAMA A"}));
    EXPECT_EQ(cellText(grid(f), 1, 2), QStringLiteral("CAMA B"));
    EXPECT_EQ(colour(f, 0, 3), Occupancy::Free);
    EXPECT_EQ(colour(f, 0, 4), Occupancy::Partly); // a reserved slot is held
    // The 12th has no slots for CAMA A, so its cell has no colour, which is different from the
    // colour of a free day.
    EXPECT_EQ(colour(f, 0, 5), 0);
    EXPECT_EQ(colour(f, 1, 3), Occupancy::Full);
    EXPECT_EQ(colour(f, 1, 4), Occupancy::Free);

    // A shorter period must drop the columns of the longer one: three for the bed and one day make
    // four.
    period(f, d10, d10);
    press(f, "Actualizar");
    EXPECT_EQ(grid(f)->columnCount(), 4);
}

TEST_F(BedQueries, TheGraphicByDayGoesToItsSheetWithTheTakenDaysMarked)
{
    FrmCDSP* f = query("JNFF");
    chooseType(f);
    // From the 10th of March, 39 days on is forty days counting both ends, more than the sheet
    // takes.
    period(f, d10, d10.addDays(39)); // forty days: only 28 go to the sheet
    press(f, "Actualizar");
    workbook::Workbook out;
    workbook::Sheet* s = save(f, out);
    ASSERT_TRUE(s);
    // The corner cell, above the bed names, carries the name of the bed type.
    EXPECT_EQ(rowTexts(s, 1, 4), (QStringList{"TERAPIA INTENSIVA", "10/03/2026", "11/03/2026", "12/03/2026"}));
    // The 28 dates fill columns 2 to 29, and the last is 27 days after the 10th of March, the 6th
    // of April.
    EXPECT_EQ(s->value(1, 29).text(), QStringLiteral("06/04/2026"));
    EXPECT_TRUE(s->value(1, 30).text().isEmpty());
    // A day with nothing held is no occupation; a partly or wholly held one is.
    EXPECT_EQ(rowTexts(s, 2, 4), (QStringList{"CAMA A", "", "Ocupada", ""}));
    EXPECT_EQ(rowTexts(s, 3, 4), (QStringList{"CAMA B", "Ocupada", "", ""}));
    // The fill goes with the word: the held day of CAMA B has one and its free day has none.
    EXPECT_TRUE(s->format(3, 2).fill.has_value());
    EXPECT_FALSE(s->format(3, 3).fill.has_value());
    // The line under the last bed covers the name and the 28 days, 29 columns, and does not reach
    // the thirtieth.
    EXPECT_EQ(underlinedColumns(s, 3, 30).size(), 29);
    EXPECT_EQ(f->Comm_bar()->tag(), QStringLiteral("Guardar"));
}

TEST_F(BedQueries, TheGraphicByHourMarksTheHalfHoursOfLiveCurrentTransits)
{
    const auto at = [&](int h, int m) { return QDateTime(d10, QTime(h, m)); };
    // Three of these transits must show and three must not: one replaced by another number, one
    // cancelled and one that ended the day before. The last three use beds that also have a valid
    // transit, so a stray mark would appear as an extra time in that column.
    beds::transit(
        {.number = "00000001", .kind = "ING", .bed = a, .patient = ana, .entry = at(8, 10), .exit = at(10, 0)});
    beds::transit({.number = "00000002", .kind = "TRA", .bed = b, .patient = beto, .entry = at(20, 0)}); // still there
    // A disabling has no patient. It lies on the cancelled bed, which still gets a column in this
    // graphic.
    beds::transit({.number = "00000003", .kind = "DES", .bed = c, .entry = at(12, 0), .exit = at(13, 0)});
    beds::transit({.number = "00000004",
                   .kind = "ING",
                   .bed = c,
                   .patient = ana,
                   .entry = at(1, 0),
                   .exit = at(2, 0),
                   .replacedBy = "00000005"});
    beds::transit({.number = "00000006",
                   .kind = "ING",
                   .bed = c,
                   .patient = beto,
                   .entry = at(3, 0),
                   .exit = at(4, 0),
                   .cancelled = true});
    beds::transit({.number = "00000007",
                   .kind = "ING",
                   .bed = a,
                   .patient = beto,
                   .entry = at(-0, 0).addDays(-2),
                   .exit = at(23, 0).addDays(-1)}); // ended the day before

    FrmCDSP* f = query("JNFH");
    press(f, "Actualizar");
    EXPECT_EQ(grid(f)->rowCount(), 0); // no type: nothing built
    chooseType(f);
    press(f, "Actualizar");
    EXPECT_EQ(headings(grid(f)), (QStringList{"", "Hora", "CAMA A", "CAMA B", "CAMA C"}));
    // One row of bed numbers and 48 half-hours; the row of numbers lets a column be traced back to
    // its bed.
    ASSERT_EQ(grid(f)->rowCount(), 49);
    EXPECT_EQ(row(grid(f), 0), (QStringList{"", "", QString::number(a), QString::number(b), QString::number(c)}));
    EXPECT_EQ(cellText(grid(f), 1, 1), QStringLiteral("00:00"));
    EXPECT_EQ(cellText(grid(f), 48, 1), QStringLiteral("23:30"));
    EXPECT_EQ(marked(f, 2), (QStringList{"08:30", "09:00", "09:30", "10:00"}));
    // BETO has not left, so the stay runs on to 23:30, the last half-hour of the day.
    EXPECT_EQ(marked(f, 3), (QStringList{"20:00", "20:30", "21:00", "21:30", "22:00", "22:30", "23:00", "23:30"}));
    EXPECT_EQ(marked(f, 4), (QStringList{"12:00", "12:30", "13:00"}));

    // Each change of the boxes is followed by a refresh, since ticking alone does not ask again.
    // Old marks must go when their kind is no longer wanted.
    find<QCheckBox>(f, "Tipo_trb(1)")->setChecked(false); // only stays
    press(f, "Actualizar");
    EXPECT_TRUE(marked(f, 4).isEmpty());
    EXPECT_EQ(marked(f, 2).size(), 4);
    find<QCheckBox>(f, "Tipo_trb(0)")->setChecked(false);
    find<QCheckBox>(f, "Tipo_trb(1)")->setChecked(true); // only reservations and disablings
    press(f, "Actualizar");
    EXPECT_TRUE(marked(f, 2).isEmpty());
    EXPECT_EQ(marked(f, 4).size(), 3);
    // With no kind ticked the grid is still built but bears no mark, not the marks of every kind.
    find<QCheckBox>(f, "Tipo_trb(1)")->setChecked(false); // neither: nothing marked
    press(f, "Actualizar");
    EXPECT_TRUE(marked(f, 4).isEmpty());

    press(f, "AltoAmp");
    EXPECT_EQ(grid(f)->rowHeight(5), twipsToPx(240));
}

TEST_F(BedQueries, TheRecordsOfABedListItsTransitsAndReservationsOfThePeriod)
{
    // Here the first argument is a number of days from d10 and the second an hour, so at(1, 6) is
    // the 11th at 06:00.
    const auto at = [&](int day, int h) { return QDateTime(d10.addDays(day), QTime(h, 0)); };
    beds::transit({.number = "00000001", .kind = "ING", .bed = a, .patient = ana, .entry = at(0, 8), .exit = at(1, 6)});
    beds::transit({.number = "00000002", .kind = "DES", .bed = a, .entry = at(2, 0), .exit = at(2, 6)});
    beds::transit({.number = "00000003", .kind = "TRA", .bed = b, .patient = beto, .entry = at(0, 8)}); // other bed
    // Same bed but over four days before the period begins, so it must not be listed.
    beds::transit(
        {.number = "00000004", .kind = "ING", .bed = a, .patient = beto, .entry = at(-5, 8), .exit = at(-4, 8)});
    const int r = beds::reservation({.type = type, .bed = a, .patient = beto, .from = at(1, 10), .to = at(1, 12)});
    beds::reservation({.type = type, .bed = a, .patient = ana, .from = at(1, 14), .to = at(1, 15), .cancelled = true});
    // The reservation gets its number when it is seeded, so it is read back to compare it with the
    // first cell of its row.
    const QString number = Rspt_sql(QStringLiteral("select rese_res from [RESERVAS_PRIN] where rese_rgt = %1").arg(r));

    FrmCDSP* f = query("JNFD");
    press(f, "Actualizar");
    EXPECT_EQ(headings(grid(f)), (QStringList{"", "Tipo", "Desde", "Hasta", "CUIC", "Paciente"}));
    EXPECT_EQ(grid(f)->rowCount(), 0); // no bed chosen
    Sele_cbx(find<QComboBox>(f, "Plaz_cbx"), QString::number(a));
    period(f, d10, d10.addDays(2));
    press(f, "Actualizar");
    // Transits and reservations come in one list ordered by their start: the 10th at 08:00, the
    // 11th at 10:00 and the 12th at 00:00. The cancelled reservation of the 11th is missing.
    ASSERT_EQ(grid(f)->rowCount(), 3);
    EXPECT_EQ(row(grid(f), 0), (QStringList{"00000001", "ING", "10/03/2026 08:00", "11/03/2026 06:00", "100", "ANA"}));
    EXPECT_EQ(row(grid(f), 1), (QStringList{number, "RES", "11/03/2026 10:00", "11/03/2026 12:00", "200", "BETO"}));
    EXPECT_EQ(row(grid(f), 2), (QStringList{"00000002", "DES", "12/03/2026 00:00", "12/03/2026 06:00", "", ""}));

    // Without the second box both the reservation and the disabling go, which leaves ANA's stay.
    find<QCheckBox>(f, "Tipo_trb(1)")->setChecked(false);
    press(f, "Actualizar");
    EXPECT_EQ(grid(f)->rowCount(), 1);
    // Ticked and asked again so that the grid holds all three records for the steps below.
    find<QCheckBox>(f, "Tipo_trb(1)")->setChecked(true);
    press(f, "Actualizar");

    // A stay opens no voucher.
    const int open = int(frame->forms().size());
    grid(f)->setCurrentCell(0, 0);
    press(f, "VerComprobante");
    EXPECT_EQ(frame->forms().size(), open);

    workbook::Workbook out;
    workbook::Sheet* s = save(f, out);
    ASSERT_TRUE(s);
    // The sheet puts the kind before the number and names both columns, while the grid starts with
    // the number under an empty heading.
    EXPECT_EQ(rowTexts(s, 1, 6), (QStringList{"Tipo", "Número", "Desde", "Hasta", "CUIC", "Paciente"}));
    EXPECT_EQ(rowTexts(s, 2, 6),
              (QStringList{"ING", "00000001", "10/03/2026 08:00", "11/03/2026 06:00", "100", "ANA"}));
    // Row 1 is the headings, so the third record is in row 4.
    EXPECT_EQ(rowTexts(s, 4, 2), (QStringList{"DES", "00000002"}));
}

TEST_F(BedQueries, AGraphicCellOpensTheRecordsOfItsBed)
{
    FrmCDSP* f = query("JNFF");
    chooseType(f);
    period(f, d10, d10.addDays(2));
    press(f, "Actualizar");
    const int before = int(frame->forms().size());
    // Row 1 is CAMA B and column 4 is headed 11/03/2026; both the bed and the date are handed on
    // to the list that opens.
    grid(f)->setCurrentCell(1, 4);
    press(f, "Ver");
    ASSERT_EQ(frame->forms().size(), before + 1);
    auto* list = qobject_cast<FrmCDSP*>(frame->forms().value(before));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->mode(), QStringLiteral("CDP"));
    EXPECT_EQ(find<QDateEdit>(list, "Fini_trb")->date(), d10.addDays(1));
    // The end is thirty days after the day chosen: the 11th is d10 + 1, so the list runs to d10 +
    // 31.
    EXPECT_EQ(find<QDateEdit>(list, "Ffin_trb")->date(), d10.addDays(31));
    auto* beds = find<QComboBox>(list, "Plaz_cbx");
    EXPECT_EQ(Codi_cbx(beds).text(), QString::number(b));
    EXPECT_EQ(beds->count(), 2);          // the cancelled bed is not offered
    EXPECT_EQ(grid(list)->rowCount(), 0); // the user asks for the query

    // From a heading that is no date: today and thirty days on.
    grid(f)->setCurrentCell(0, 2);
    press(f, "Ver");
    // The list opened first is still among the forms, so the second one is found one place further
    // on. The heading "Plaza" of column 2 is no date, and the clock's day is used.
    auto* other = qobject_cast<FrmCDSP*>(frame->forms().value(before + 1));
    ASSERT_TRUE(other);
    EXPECT_EQ(find<QDateEdit>(other, "Fini_trb")->date(), d10);
    EXPECT_EQ(find<QDateEdit>(other, "Ffin_trb")->date(), d10.addDays(30));
}

TEST_F(BedQueries, APeriodOutOfOrderIsKeptAsTypedAndToldWhenItRuns)
{
    FrmCDSP* f = query("JNFD");
    auto* from = find<QDateEdit>(f, "Fini_trb");
    auto* to = find<QDateEdit>(f, "Ffin_trb");
    to->setDate(d10);
    from->setDate(d10.addDays(5));
    // Setting a date from code does not raise editingFinished, so it is emitted by hand to run
    // whatever the form does when the user leaves the field.
    emit from->editingFinished();
    EXPECT_EQ(from->date(), d10.addDays(5));
    EXPECT_EQ(to->date(), d10);
    scriptedUi().expect(QStringLiteral("La Fecha Desde es Posterior a la Fecha Hasta !!"));
    press(f, "Actualizar");
    EXPECT_TRUE(scriptedUi().allShown());
    // The hour graphic's one date is free of its hidden end.
    FrmCDSP* hours = query("JNFH");
    // Only the start is moved here. The end date is hidden in this query, so it must neither pull
    // the day back nor limit it.
    auto* day = find<QDateEdit>(hours, "Fini_trb");
    day->setDate(d10.addDays(5));
    emit day->editingFinished();
    EXPECT_EQ(day->date(), d10.addDays(5));
}

using ReservationQuery = BedQueries;

// Runs on the data of BedQueries under another suite name, but opens the form of the reservations.
// A row is expected for a live reservation of the type that touches the day, with a column for
// each requirement of the type.
TEST_F(ReservationQuery, ListsTheLiveReservationsReachingIntoTheDayWithTheirRequirements)
{
    // The last number gives the order of the columns: OXIGENO 1, AISLAMIENTO 2, MONITOR 3. The
    // second is the code by which a reservation names the requirement, so the two orders differ on
    // purpose.
    beds::requirement(type, 1, "MONITOR", 3);
    beds::requirement(type, 2, "OXIGENO", 1);
    beds::requirement(type, 3, "AISLAMIENTO", 2);
    const int other = beds::bedType("SAL", "SALA");
    const int osde = beds::coverage("OSDE");
    const int zoe = beds::patient("300", "ZOE", osde, "210");
    const int uma = beds::patient("400", "UMA", osde, "310");
    const int nadie = beds::patient("500", "SIN COBERTURA");
    const auto at = [&](int day, int h) { return QDateTime(d10.addDays(day), QTime(h, 0)); };
    const int full = beds::reservation({.type = type,
                                        .bed = b,
                                        .patient = zoe,
                                        .from = at(0, 8),
                                        .to = at(0, 20),
                                        .detail = "TRASLADO",
                                        .requirements = {1, 2, 3}});
    const int generic = beds::reservation({.type = type, .patient = uma, .from = at(0, 9), .to = at(0, 10)});
    // Crosses midnight, from 22:00 to 06:00, so that it belongs to two days.
    const int night = beds::reservation(
        {.type = type, .bed = a, .patient = uma, .from = at(0, 22), .to = at(1, 6), .requirements = {2}});
    beds::reservation({.type = type, .bed = a, .patient = zoe, .from = at(0, 1), .to = at(0, 2), .cancelled = true});
    // This patient has no coverage, and the reservation is not among the rows expected below.
    beds::reservation({.type = type, .bed = a, .patient = nadie, .from = at(0, 3), .to = at(0, 4)});
    beds::reservation({.type = other, .patient = zoe, .from = at(0, 3), .to = at(0, 4)});
    // Belongs to the next day only: absent from the first list and present in the second.
    beds::reservation({.type = type, .patient = zoe, .from = at(1, 8), .to = at(1, 9)});

    auto* f = query<FrmCRES>("JVD");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "CONSULTA DE RESERVAS POR TIPOS DE PLAZAS (" + par().Base_par + ")");
    auto* list = find<QTreeWidget>(f, "Anal_lvw");
    press(f, "Actualizar");
    EXPECT_EQ(list->topLevelItemCount(), 0); // no type chosen

    // Choosing the type is enough to set up the columns, before any query runs: eight fixed ones
    // and three requirements make eleven.
    chooseType(f);
    pump();
    ASSERT_EQ(list->columnCount(), 11);
    EXPECT_EQ(list->headerItem()->text(8), QStringLiteral("OXIGENO"));
    EXPECT_EQ(list->headerItem()->text(10), QStringLiteral("MONITOR"));
    EXPECT_EQ(list->columnWidth(9), twipsToPx(700));
    key(f, Qt::Key_F5);
    const QString z = QString::number(zoe), u = QString::number(uma);
    // The rows follow the bed and not the hour: first the one without bed, then CAMA A at 22:00,
    // then CAMA B at 08:00. A "#" marks a requirement asked for, so the night's {2} falls under
    // OXIGENO, the first of the three.
    EXPECT_EQ(beds::listRows(list),
              (QStringList{QString::number(generic) + "||09:00|10:00|" + u + "|UMA|OSDE   310||||",
                           QString::number(night) + "|CAMA A|22:00|06:00|" + u + "|UMA|OSDE   310||#||",
                           QString::number(full) + "|CAMA B|08:00|20:00|" + z + "|ZOE|OSDE   210|TRASLADO|#|#|#"}));

    // The night's reservation shows on the next day too.
    find<QDateEdit>(f, "Fech_trb")->setDate(d10.addDays(1));
    press(f, "Actualizar");
    // The other row is the next day's reservation without bed, which comes first for that reason.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), QString::number(night));
}

} // namespace
} // namespace velmor::test
