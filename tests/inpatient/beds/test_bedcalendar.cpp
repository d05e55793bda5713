// The availability calendar: where the days fall, their colours, and the beds, holders and
// generic reservations of a day.
#include "inpatient/beds/FrmCDIS.h"

#include "admin/dispatch.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "inpatient/beds/logic/bedqueries.h"
#include "inpatient/queryfixtures.h"
#include "support/formtest.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace inpatient;

// Checks the two grid functions against each other without opening a form. Rows count from 1 and
// columns from 0, which is Sunday; calendarDate gives an invalid date for a cell outside the
// month.
TEST(CalendarGrid, DaysFallOnTheirWeekdayFromSunday)
{
    struct Case {
        QDate first;
        int day, row, column;
    };
    // August 2026 starts in column 6, so its 31st lies 6 + 30 = 36 cells after the grid's first:
    // five full rows and one cell, which is row 6, column 1.
    const Case cases[] = {
        {QDate(2026, 2, 1), 1, 1, 0},  // begins on a Sunday
        {QDate(2026, 2, 1), 28, 4, 6}, // a common February fills four rows
        {QDate(2026, 8, 1), 1, 1, 6},  // begins on a Saturday
        {QDate(2026, 8, 1), 31, 6, 1}, // and reaches the sixth row
        {QDate(2026, 1, 1), 1, 1, 4},  // a Thursday
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toString().toStdString() + " day " + std::to_string(c.day));
        const CalendarCell at = calendarCell(c.first, c.day);
        EXPECT_EQ(at.row, c.row);
        EXPECT_EQ(at.column, c.column);
        // The way back must return the same day for the cell just computed.
        EXPECT_EQ(calendarDate(c.first, c.row, c.column), QDate(c.first.year(), c.first.month(), c.day));
    }
    // February 2026 starts on a Sunday and has 28 days, so it ends exactly with row 4 and the two
    // rows below hold no date.
    for (int column = 0; column < 7; ++column) {
        EXPECT_FALSE(calendarDate(QDate(2026, 2, 1), 5, column).isValid());
        EXPECT_FALSE(calendarDate(QDate(2026, 2, 1), 6, column).isValid());
    }
    EXPECT_FALSE(calendarDate(QDate(2026, 8, 1), 1, 5).isValid()); // July 31st is not August's
}

// Seeds three beds over the 3rd to the 5th of February 2026 so that the days come out partly held,
// wholly held and free, and the remaining days have no slots. A test opens the form, chooses a
// type to make the month appear, and moves the cursor to a day to fill the lists and counters
// beside it. The helpers colour() and enterDay() work out cells from February 2026, so they suit
// only that month or one laid out alike.
class BedCalendar : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        beds::clear();
        // The form opens on the month of this clock, so it has to be fixed before openCalendar();
        // the helpers and the expected titles depend on February 2026.
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 2, 10), QTime(9, 0));
        type = beds::bedType("UTI", "TERAPIA INTENSIVA");
        other = beds::bedType("SAL", "SALA COMUN");
        // A cancelled type, there to prove that the combo leaves it out and that opening the
        // calendar on it selects nothing.
        beds::bedType("BAJ", "DADO DE BAJA", 60, true);
        a = beds::bed(type, "01", "CAMA 1");
        b = beds::bed(type, "02", "CAMA 2");
        c = beds::bed(type, "03", "CAMA 3");
        ana = beds::patient("100", "ANA");
        beto = beds::patient("200", "BETO");
        ciro = beds::patient("300", "CIRO");
        // The 3rd: bed 1 held all day, bed 2 by two patients one after the other (one of them
        // by a reservation), bed 3 free. The 4th: all held. The 5th: only bed 3, free.
        const QDate d3(2026, 2, 3), d4(2026, 2, 4), d5(2026, 2, 5);
        for (int bed : {a, b, c})
            for (const QDate& d : {d3, d4})
                beds::daySlots(bed, d, 60);
        beds::daySlots(c, d5, 60);
        // The end of a hold is exclusive: up to the 5th at 00:00 covers the 3rd and the 4th and
        // leaves the 5th alone.
        beds::hold(a, QDateTime(d3, QTime(0, 0)), QDateTime(d5, QTime(0, 0)), ana);
        beds::hold(b, QDateTime(d3, QTime(8, 0)), QDateTime(d3, QTime(12, 0)), beto);
        // The gap from 12:00 to 14:00 keeps the two holders of bed 2 apart, which gives the bed
        // two rows in the day's list.
        beds::hold(b, QDateTime(d3, QTime(14, 0)), QDateTime(d3, QTime(16, 0)), ciro, "R");
        beds::hold(b, QDateTime(d4, QTime(0, 0)), QDateTime(d5, QTime(0, 0)), beto);
        beds::hold(c, QDateTime(d4, QTime(0, 0)), QDateTime(d5, QTime(0, 0)), ciro);
    }

    // Returns null if the new form is of another class or did not open.
    FrmCDIS* openCalendar()
    {
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("JNFB"));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        return qobject_cast<FrmCDIS*>(frame->forms().value(before));
    }
    static QTableWidget* grid(QWidget* f) { return find<QTableWidget>(f, "Cale_hoj"); }
    static QString text(QWidget* f, const char* label) { return find<QLabel>(f, label)->text(); }
    // Gives 0 for a cell without a brush of its own, which is how a day without slots is told from
    // a coloured one. The row is lowered by one because calendarCell counts from 1 and the table
    // from 0.
    static int colour(QWidget* f, int day)
    {
        const CalendarCell at = calendarCell(QDate(2026, 2, 1), day);
        const QTableWidgetItem* item = grid(f)->item(at.row - 1, at.column);
        return item->background().style() == Qt::NoBrush ? 0 : systemFromColor(item->background().color());
    }
    // Moves the cursor onto the cell of a day of February, as the user does.
    static void enterDay(QWidget* f, int day)
    {
        const CalendarCell at = calendarCell(QDate(2026, 2, 1), day);
        grid(f)->setCurrentCell(at.row - 1, at.column);
        pump();
    }

    int type = 0, other = 0, a = 0, b = 0, c = 0, ana = 0, beto = 0, ciro = 0;
};

TEST_F(BedCalendar, OpensEmptyAndShowsTheMonthOnceATypeIsChosen)
{
    FrmCDIS* f = openCalendar();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle().section(QStringLiteral(" ("), 0, 0), QStringLiteral("DISPONIBILIDAD DE PLAZAS"));
    auto* combo = find<QComboBox>(f, "Tpla_cbx");
    ASSERT_EQ(combo->count(), 2); // the cancelled type is not offered
    // SALA COMUN comes first although it was seeded second, so the list does not follow the order
    // of entry.
    EXPECT_EQ(combo->itemText(0), QStringLiteral("SALA COMUN"));
    EXPECT_TRUE(Codi_cbx(combo).isEmpty());
    for (const char* name : {"Cale_frm", "Ocup_frm", "Rese_frm", "Disp_frm"})
        EXPECT_FALSE(find<QGroupBox>(f, name)->isVisible()) << name;
    EXPECT_EQ(find<QLineEdit>(f, "Peri_trb")->text(), QStringLiteral("02/2026"));

    Sele_cbx(combo, QString::number(type));
    pump();
    for (const char* name : {"Cale_frm", "Ocup_frm", "Rese_frm", "Disp_frm"})
        EXPECT_TRUE(find<QGroupBox>(f, name)->isVisible()) << name;
    EXPECT_EQ(grid(f)->horizontalHeaderItem(0)->text(), QStringLiteral("Dom."));
    EXPECT_EQ(grid(f)->horizontalHeaderItem(6)->text(), QStringLiteral("Sáb."));
    EXPECT_EQ(grid(f)->item(0, 0)->text(), QStringLiteral("1"));
    // With February ending in the last column of the fourth row, the fifth row has to stay blank.
    EXPECT_EQ(grid(f)->item(3, 6)->text(), QStringLiteral("28"));
    EXPECT_TRUE(grid(f)->item(4, 0)->text().isEmpty());
    // The cursor ends on the first cell, whose day is shown with its detail.
    EXPECT_EQ(text(f, "Peri_trb_desc"), QStringLiteral("1 / febrero / 2026"));
    // Day 1 has no slots at all, and a bed without slots is not counted as free.
    EXPECT_EQ(text(f, "Libr_lbl"), QStringLiteral("0"));
}

TEST_F(BedCalendar, DaysAreColouredByTheShareOfSlotsHeld)
{
    FrmCDIS* f = openCalendar();
    Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(type));
    pump();
    // On the 3rd bed 1 is held all day, bed 2 for six hours and bed 3 not at all, so the month's
    // cell sums up the beds of the type together.
    EXPECT_EQ(colour(f, 3), Occupancy::Partly);  // a reserved slot counts as held
    // The calendar marks a wholly held day with FullDay, whereas the tiles of the bed board use
    // Full.
    EXPECT_EQ(colour(f, 4), Occupancy::FullDay); // light grey
    EXPECT_EQ(colour(f, 5), Occupancy::Free);
    EXPECT_EQ(colour(f, 6), 0); // no slots: the grid's own colour

    // Another type's month has none of these slots.
    Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(other));
    pump();
    EXPECT_EQ(colour(f, 3), 0);
}

TEST_F(BedCalendar, TheDayShowsEachHolderOfEachBedAndCountsEveryGenericReservation)
{
    // Two generic reservations cover the 3rd, one without patient; neither a cancelled one, one
    // of a bed, one of another type nor one ending the day before count.
    const QDate d3(2026, 2, 3);
    // Runs from the 2nd at 22:00 to the 5th at 10:00, so it reaches the 3rd without starting or
    // ending on it, and it also counts on the 5th further down.
    beds::reservation({.type = type,
                       .patient = ana,
                       .from = QDateTime(d3.addDays(-1), QTime(22, 0)),
                       .to = QDateTime(d3.addDays(2), QTime(10, 0))});
    // Having no patient, this one is listed with INHABILITADO in place of the patient's number and
    // an empty name.
    beds::reservation({.type = type, .from = QDateTime(d3, QTime(18, 0)), .to = QDateTime(d3, QTime(20, 0))});
    beds::reservation({.type = type,
                       .patient = beto,
                       .from = QDateTime(d3, QTime(1, 0)),
                       .to = QDateTime(d3, QTime(2, 0)),
                       .cancelled = true});
    beds::reservation({.type = type,
                       .bed = c,
                       .patient = beto,
                       .from = QDateTime(d3, QTime(1, 0)),
                       .to = QDateTime(d3, QTime(2, 0))});
    beds::reservation(
        {.type = other, .patient = beto, .from = QDateTime(d3, QTime(1, 0)), .to = QDateTime(d3, QTime(2, 0))});
    // Ends on the 2nd at 23:00, one hour before the day looked at begins.
    beds::reservation({.type = type,
                       .patient = ciro,
                       .from = QDateTime(d3.addDays(-3), QTime(1, 0)),
                       .to = QDateTime(d3.addDays(-1), QTime(23, 0))});

    FrmCDIS* f = openCalendar();
    Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(type));
    pump();
    enterDay(f, 3);
    EXPECT_EQ(text(f, "Peri_trb_desc"), QStringLiteral("3 / febrero / 2026"));
    // The end shown is the last minute held, so a hold until 12:00 reads 11:59 and bed 1, held
    // beyond the day, reads 23:59. A bed without holder keeps a row with empty cells.
    EXPECT_EQ(beds::listRows(find<QTreeWidget>(f, "Ocup_lvw")),
              (QStringList{"|01|CAMA 1|00:00|23:59|" + QString::number(ana) + "|ANA|",
                           "|02|CAMA 2|08:00|11:59|" + QString::number(beto) + "|BETO|",
                           "|02|CAMA 2|14:00|15:59|" + QString::number(ciro) + "|CIRO|", "|03|CAMA 3|||||"}));
    // Only bed 3 is free; bed 2 has free hours but is held for part of the day and does not count.
    EXPECT_EQ(text(f, "Libr_lbl"), QStringLiteral("1"));
    // The first cell of each row is left out of the comparison by using endsWith.
    const QStringList generic = beds::listRows(find<QTreeWidget>(f, "Gene_lvw"));
    ASSERT_EQ(generic.size(), 2);
    EXPECT_TRUE(generic[0].endsWith(QStringLiteral("|02/02/2026 22:00|05/02/2026 10:00|100|ANA")))
        << generic[0].toStdString();
    EXPECT_TRUE(generic[1].endsWith(QStringLiteral("|03/02/2026 18:00|03/02/2026 20:00|INHABILITADO|")));
    EXPECT_EQ(text(f, "Rese_lbl"), QStringLiteral("2"));
    // One free bed less two generic reservations gives -1; the balance is shown below zero and not
    // cut off at it.
    EXPECT_EQ(text(f, "Disp_lbl"), QStringLiteral("-1"));
    EXPECT_EQ(systemFromColor(find<QLabel>(f, "Label4")->palette().color(QPalette::WindowText)), 12632319);

    enterDay(f, 5);
    // On the 5th bed 3 is the one bed with slots and it is free, and ANA's reservation still runs
    // until 10:00, so 1 - 1 = 0.
    EXPECT_EQ(text(f, "Libr_lbl"), QStringLiteral("1"));
    EXPECT_EQ(text(f, "Rese_lbl"), QStringLiteral("1"));
    EXPECT_EQ(text(f, "Disp_lbl"), QStringLiteral("0"));

    // An empty cell clears both lists and blanks the counters.
    grid(f)->setCurrentCell(4, 2);
    // The cell just entered is in the table's fifth row, which February 2026 leaves blank, so
    // there is no day for enterDay() to compute it from.
    pump();
    EXPECT_EQ(find<QTreeWidget>(f, "Ocup_lvw")->topLevelItemCount(), 0);
    EXPECT_EQ(find<QTreeWidget>(f, "Gene_lvw")->topLevelItemCount(), 0);
    for (const char* label : {"Libr_lbl", "Rese_lbl", "Disp_lbl"})
        EXPECT_TRUE(text(f, label).isEmpty()) << label;
    EXPECT_EQ(text(f, "Peri_trb_desc"), QStringLiteral("febrero / 2026"));
}

TEST_F(BedCalendar, MonthsMoveByTheBarAndTheKeypad)
{
    FrmCDIS* f = openCalendar();
    Sele_cbx(find<QComboBox>(f, "Tpla_cbx"), QString::number(type));
    pump();
    auto* bar = find<QToolBar>(f, "Cale_bar");
    EXPECT_EQ(bar->findChild<QAction*>(QStringLiteral("Retroceso"))->toolTip(), QStringLiteral("Mes Anterior"));
    EXPECT_EQ(bar->findChild<QAction*>(QStringLiteral("Avance"))->toolTip(), QStringLiteral("Mes Siguiente"));
    bar->findChild<QAction*>(QStringLiteral("Avance"))->trigger();
    pump();
    EXPECT_EQ(find<QLineEdit>(f, "Peri_trb")->text(), QStringLiteral("03/2026"));
    EXPECT_EQ(grid(f)->item(0, 0)->text(), QStringLiteral("1")); // March 2026 begins on a Sunday
    // March 2026 has its 3rd in the same cell as February, which lets colour() read it. No brush
    // there shows that February's colours were cleared.
    EXPECT_EQ(colour(f, 3), 0);

    // The keys are sent to the grid with the keypad modifier. Two minuses go from March through
    // February to January, and one plus returns to February.
    grid(f)->setFocus();
    QTest::keyClick(grid(f), Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(grid(f), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(find<QLineEdit>(f, "Peri_trb")->text(), QStringLiteral("01/2026"));
    QTest::keyClick(grid(f), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(find<QLineEdit>(f, "Peri_trb")->text(), QStringLiteral("02/2026"));
    // Coming back to the month must colour it again for the type chosen before, without choosing
    // it anew.
    EXPECT_EQ(colour(f, 4), Occupancy::FullDay);
}

TEST_F(BedCalendar, AnotherFormOpensItOnItsBedType)
{
    // Abre_tpl hands back the opened form itself, so it is settled directly instead of being
    // looked up in the frame.
    FrmCDIS* f = FrmCDIS::Abre_tpl(QString::number(type));
    ASSERT_TRUE(f);
    settle(f);
    EXPECT_EQ(Codi_cbx(find<QComboBox>(f, "Tpla_cbx")).text(), QString::number(type));
    EXPECT_TRUE(find<QGroupBox>(f, "Cale_frm")->isVisible());
    EXPECT_EQ(colour(f, 4), Occupancy::FullDay);

    // SetUp does not keep the number of the cancelled type, so it is read by its code.
    const int cancelled = Rspt_sql("select tpla_rgt from [TIPOPLAZ_PRIN] where tpla_tpl = 'BAJ'").toInt();
    FrmCDIS* g = FrmCDIS::Abre_tpl(QString::number(cancelled));
    ASSERT_TRUE(g);
    settle(g);
    // The form does open for a cancelled type, but with nothing selected and the calendar hidden,
    // as if opened from the menu.
    EXPECT_TRUE(Codi_cbx(find<QComboBox>(g, "Tpla_cbx")).isEmpty());
    EXPECT_FALSE(find<QGroupBox>(g, "Cale_frm")->isVisible());
    // Without a type there is no form to open and the result is null.
    EXPECT_FALSE(FrmCDIS::Abre_tpl(QString()));
}

} // namespace
} // namespace velmor::test
