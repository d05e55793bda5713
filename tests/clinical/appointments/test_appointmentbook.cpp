// The appointment book opened from its menu code, on a fixed day: the month coloured by
// occupancy, a give with its charges and the warning of later appointments, a cancel of another
// user's booking with the notice to him and the waiting list, two workstations giving one slot,
// and a day move that keeps the booking's charges.
#include "admin/dispatch.h"
#include "appointmentbookfixtures.h"
#include "clinical/appointments/FrmTLES.h"
#include "clinical/appointments/FrmTURN.h"
#include "clinical/appointments/logic/appointments.h"
#include "clinical/appointments/logic/confirmation.h"
#include "clinical/fixtures.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/outputtarget.h"
#include "framework/templates.h"
#include "masters/fixtures.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"
#include "support/cutsave.h"
#include "support/masterform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// 1 March 2030 is a Friday: day D of the month stands in row (D + 4) / 7, column (D + 4) % 7.
const QDate Today(2030, 3, 4);
// The point holds the column in x and the row in y, so callers hand y first to item() and
// setCurrentCell(). Day 4 gives x = 8 % 7 = 1 and y = 8 / 7 = 1, the Monday of the second row. The
// offset fits only a month that begins on a Friday; for April it yields a cell of the same grid
// but another day.
QPoint cellOf(int day) { return {(day + 4) % 7, (day + 4) / 7}; }

// Common ground of the tests: two professionals of one speciality, so that a choice of one can be
// told from a choice of all, two patients without coverage or bookings, and one cancellation
// reason. Slots are left to each test, which makes the ones it needs before or after the form
// opens.
class Book : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // PLANTILL_PRIN is not among the tables named here, which is why the ticket test deletes
        // its own row from it at the end.
        start({"TURNOS_PRIN", "TURNOS_LIQU", "TURNOS_HIST", "TURNOS_CANC", "TURNOS_CARG", "TURNOS_RESE",
               "PROFESIO_PRIN", "PROFESIO_HORA", "PROFESIO_PLAN", "ESPECIAL_PRIN", "PACIENTE_PRIN", "PACIENTE_DETA",
               "PACIENTE_IMAG", "CARGOS_PRIN", "CARGOS_DETA", "MENSAJES_PRIN", "MOTICATU_PRIN"});
        // With the clock at ten on Monday the 4th, a 09:00 slot of that day is an hour old, yet
        // the tests give and cancel it: what the book refuses is an earlier day, such as the 1st
        // or the 3rd, not an earlier hour.
        scriptedSeams().fixedNow = QDateTime(Today, QTime(10, 0));
        fixture::speciality(QStringLiteral("CLI"), QStringLiteral("CLÍNICA"));
        p1 = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("ALVAREZ"), QStringLiteral("CLI"));
        p2 = fixture::bookedProfessional(QStringLiteral("P2"), QStringLiteral("BENITEZ"), QStringLiteral("CLI"));
        juan = fixture::patient({.number = QStringLiteral("100"), .name = QStringLiteral("PEREZ JUAN")});
        ana = fixture::patient({.number = QStringLiteral("200"), .name = QStringLiteral("GOMEZ ANA")});
        run("insert into [MOTICATU_PRIN] (mctu_mct, nomb_mct) values ('CH', 'CAMBIO DE HORARIO')");
    }
    void TearDown() override
    {
        // A null time takes the fixed day off again, so that it does not outlast the test.
        scriptedSeams().fixedNow = QDateTime();
        MasterFormTest::TearDown();
    }
    // Opens the book by its menu code and picks the speciality, then the professional. An empty
    // professional code leaves the whole speciality chosen. The result is null when the code opens
    // something other than a FrmTURN, so callers assert it before use.
    FrmTURN* openBook(const QString& professional = QStringLiteral("P1"))
    {
        auto* f = qobject_cast<FrmTURN*>(openCode("AA", "FrmTURN"));
        if (f) {
            Sele_cbx(combo(f, "Espe_cbx"), QStringLiteral("CLI"));
            Sele_cbx(combo(f, "Prof_cbx"), professional);
        }
        return f;
    }
    static QTableWidget* calendar(Form* f) { return find<QTableWidget>(f, "Cale_hoj"); }
    static QTreeWidget* dayList(Form* f) { return find<QTreeWidget>(f, "Turn_lvw"); }
    // Moves the calendar to a day of March 2030. Qt signals a change of current cell only when the
    // cell differs, so a test that has added a slot while its day was current goes to another day
    // and back to have the list read it.
    static void goTo(Form* f, int day)
    {
        const QPoint c = cellOf(day);
        calendar(f)->setCurrentCell(c.y(), c.x());
        pump();
    }
    // Selects the day list's row of the hour.
    static void pickHour(Form* f, const QString& hour)
    {
        QTreeWidget* list = dayList(f);
        // The hour is compared as the list shows it, such as "09:00". When no row matches, the
        // current item stays as it was; when several do, the last one wins.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(3) == hour)
                list->setCurrentItem(list->topLevelItem(i));
        // The tests follow with Insert, Delete or Plus, keys meant for the list and not for the
        // box that had the focus before.
        list->setFocus();
    }
    // Enters a patient number as a user would. The box is emptied first because one form gets
    // several numbers in turn, and the focus then goes to the day list, out of the box, before the
    // patient panel is read.
    void patientBox(Form* f, const QString& number)
    {
        box(f, "Paci_trb")->setFocus();
        box(f, "Paci_trb")->clear();
        type(f, QStringLiteral("Paci_trb"), number);
        dayList(f)->setFocus();
        pump();
    }
    // A click on the button of the word in the named tool bar.
    static void trigger(Form* f, const char* bar, const char* word)
    {
        // Buttons are found by the word in their data, not by their caption. A word that matches
        // nothing passes silently, and so does a disabled button, since QAction::trigger() has no
        // effect on one; a test that cares about the state has to ask isEnabled() itself.
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == QLatin1String(word))
                a->trigger();
        pump();
    }
    static void press(Form* f, const char* button)
    {
        // click() does nothing on a disabled button, so the checks that follow a press are what
        // prove that it worked.
        find<QPushButton>(f, button)->click();
        pump();
    }
    // Makes one slot in March 2030 and returns its turn_rgt. A patient of 0 leaves it free, a
    // professional of 0 stands for p1, and an origin of "A" makes it an extra slot. So slot(7,
    // "09:30", ana) is Ana's booking with p1 on the 7th.
    int slot(int day, const QString& hour, int patient = 0, int professional = 0, const QString& by = {},
             const QString& origin = QStringLiteral("N"))
    {
        return fixture::slot({.professional = professional ? professional : p1,
                              .day = QDate(2030, 3, day),
                              .hour = hour,
                              .patient = patient,
                              .origin = origin,
                              .givenBy = by});
    }
    static QString charges(int slot)
    {
        return q(QStringLiteral("select string_agg(g.secu_tug || '=' || c.carg_crg || 'x' || g.cant_tug, ' ' "
                                "order by g.secu_tug) from [TURNOS_CARG] g inner join [CARGOS_PRIN] c "
                                "on c.carg_rgt = g.carg_rgt where g.turn_rgt = %1")
                     .arg(slot));
    }
    // Gives the number of the patient who has the slot, or "-" for a free one. The left join keeps
    // the row of a free slot, so "-" also proves that the slot still exists.
    static QString holder(int slot)
    {
        return q(QStringLiteral("select coalesce(c.paci_pac, '-') from [TURNOS_PRIN] t left join [PACIENTE_PRIN] c "
                                "on c.paci_rgt = t.paci_rgt where t.turn_rgt = %1")
                     .arg(slot));
    }
    // Record keys filled in by SetUp, not the codes typed on the form: juan is the key of patient
    // "100", p1 that of professional "P1".
    int p1 = 0, p2 = 0, juan = 0, ana = 0;
};

TEST_F(Book, TheMonthIsColouredByOccupancy)
{
    // Each day stands for one case of the colouring: the 4th free, the 5th partly booked, the 6th
    // full with an extra slot, the 7th full without one, the 8th without slots, and the 11th with
    // a slot of the other professional only.
    slot(4, "09:00");
    slot(4, "09:30"); // nothing booked
    slot(5, "09:00", juan);
    slot(5, "09:30"); // partly booked
    slot(6, "09:00", juan);
    slot(6, "12:00", ana, 0, {}, QStringLiteral("A")); // all booked, an extra slot
    slot(7, "09:00", juan);
    slot(7, "09:30", ana);    // all booked
    slot(11, "09:00", 0, p2); // another professional of the speciality
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    QTableWidget* cal = calendar(f);
    EXPECT_EQ(find<QLineEdit>(f, "Peri_trb")->text(), QStringLiteral("03/2030"));
    // The 1st falls in row 0, column 5, as (1 + 4) % 7 = 5, and the cell before it is blank. The
    // 31st gives 35, so row 5, column 0: this month needs the sixth row.
    EXPECT_EQ(cal->item(0, 5)->text(), QStringLiteral("1"));
    EXPECT_EQ(cal->item(0, 4)->text(), QString());
    EXPECT_EQ(cal->item(5, 0)->text(), QStringLiteral("31"));
    // Yields the system colour number of a day's cell, or 0 for an unpainted one. The brush style
    // is asked first because a brush without a style still reports a colour.
    const auto colour = [&](int day) {
        const QPoint c = cellOf(day);
        const QBrush b = cal->item(c.y(), c.x())->background();
        return b.style() == Qt::NoBrush ? 0 : systemFromColor(b.color());
    };
    // These four numbers are the book's states in the order of the slots made above: free, partly
    // booked, full with an extra slot, full.
    EXPECT_EQ(colour(4), 12648384);
    EXPECT_EQ(colour(5), 12648447);
    EXPECT_EQ(colour(6), 16761087);
    EXPECT_EQ(colour(7), 12632319);
    EXPECT_EQ(colour(8), 0);
    // The 11th stays unpainted while P1 is chosen, as its only slot belongs to P2; it takes the
    // colour of a free day once the whole speciality is shown.
    EXPECT_EQ(colour(11), 0);
    Sele_cbx(combo(f, "Prof_cbx"), QString()); // "<TODOS>": the whole speciality
    pump();
    EXPECT_EQ(colour(11), 12648384);
    goTo(f, 5);
    EXPECT_EQ(dayList(f)->topLevelItemCount(), 2);
    // The bar measures bookings against slots: the 5th has two slots and one patient, hence 1 of
    // 2.
    EXPECT_EQ(find<QProgressBar>(f, "Ocup_ind")->maximum(), 2);
    EXPECT_EQ(find<QProgressBar>(f, "Ocup_ind")->value(), 1);
    // The next month has no slots.
    trigger(f, "Cale_bar", "Avance");
    EXPECT_EQ(find<QLineEdit>(f, "Peri_trb")->text(), QStringLiteral("04/2030"));
    // The cell asked here showed 4 March as free a moment ago and now belongs to an April day, so
    // this proves that colours of the month left behind are taken off.
    EXPECT_EQ(colour(4), 0);
}

TEST_F(Book, AGiveStoresItsChargesAndWarnsOfLaterAppointments)
{
    fixture::charge({.code = QStringLiteral("420101"), .name = QStringLiteral("CONSULTA")});
    // The slot to be given stays free, so it is not itself among the appointments the warning
    // lists.
    const int given = slot(4, "09:00");
    slot(4, "11:00", juan);      // later the same day
    slot(10, "08:00", juan);     // a later day
    slot(12, "08:00", juan, p2); // another professional: not listed
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    goTo(f, 4);
    patientBox(f, QStringLiteral("100"));
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("PEREZ JUAN"));
    // The count takes in all three of Juan's bookings, the one with P2 included, whereas the
    // warning below is limited to the professional of the slot and names two.
    EXPECT_EQ(box(f, "Comp_trb_soli")->text(), QStringLiteral("3"));
    pickHour(f, QStringLiteral("09:00"));
    // The answer has to be scripted before the key goes out, because the warning comes up while
    // the key is being handled. Appointments are listed by day and hour, with the day in two
    // digits.
    scriptedUi().expect(QStringLiteral("Atención, Turnos Asignados para \r\n04/03/2030 11:00\r\n10/03/2030 08:00"));
    key(f, Qt::Key_Insert);
    ASSERT_TRUE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    // The choice of speciality, professional and patient is locked while the panel is open, so the
    // give cannot change its subject halfway.
    EXPECT_FALSE(find<QGroupBox>(f, "Parametros")->isEnabled());
    EXPECT_EQ(find<QGroupBox>(f, "Ctur_frm")->title(), QStringLiteral("ASIGNACIÓN DE TURNOS"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("primera vez"));

    QTableWidget* grid = find<QTableWidget>(f, "Carg_hoj");
    EXPECT_EQ(grid->rowCount(), 15);
    // The update has no condition because the test made a single charge. It comes before the code
    // is typed, so the requirements are there when the line is looked up.
    run("update [CARGOS_DETA] set requ_crd_rtfs = '<p>Orden médica</p>'");
    press(f, "Requ_acc");
    // The button's hint now offers to hide the requirements, which tells that the press has shown
    // them.
    EXPECT_EQ(find<QPushButton>(f, "Requ_acc")->toolTip(), QStringLiteral("Ocultar Requisitos"));
    grid->setFocus();
    grid->setCurrentCell(1, 1); // the second line: its number is kept
    type(f, QStringLiteral("Carg_hoj"), QStringLiteral("420101"));
    // Leaving the code's cell makes the form look the charge up and fill in its name and a
    // quantity of 1.
    grid->setCurrentCell(2, 3);
    pump();
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("CONSULTA"));
    EXPECT_EQ(grid->item(1, 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(box(f, "Impo_trb")->text(), QStringLiteral("0,00")); // the co-payment, through its mask
    // The line's general requirements show while its line, or an empty one below it, is current.
    EXPECT_EQ(find<QTextEdit>(f, "Requ_trb_gene")->toPlainText(), QStringLiteral("Orden médica"));
    // Button 0 of the panel confirms, for a give as for a cancel; button 1 closes it without
    // saving.
    press(f, "Ctur_acc(0)");
    EXPECT_FALSE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    EXPECT_EQ(holder(given), QStringLiteral("100"));
    // The note typed in small letters is stored in capitals, together with the user who gave the
    // slot.
    EXPECT_EQ(
        q(QStringLiteral("select obse_tur || '|' || usua_tur_otor from [TURNOS_PRIN] where turn_rgt = %1").arg(given)),
        QStringLiteral("PRIMERA VEZ|ADMIN"));
    EXPECT_EQ(charges(given), QStringLiteral("2=420101x1"));
    // A give also leaves one history row with the slot and the patient, in addition to the booking
    // itself.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TURNOS_HIST] where turn_rgt = %1 and paci_rgt = %2")
                    .arg(given)
                    .arg(juan)),
              QStringLiteral("1"));
    // The list has been read again after the save, yet the slot just given is still the current
    // row, now with its patient's number.
    EXPECT_EQ(dayList(f)->currentItem()->text(4), QStringLiteral("100"));

    // The next give starts with an empty grid.
    const int next = slot(4, "09:30");
    // The 09:30 slot was added while the 4th was on view, so the day is left and entered again to
    // bring it into the list.
    goTo(f, 5);
    goTo(f, 4);
    pickHour(f, QStringLiteral("09:30"));
    // The text is the same as for the first give: the 09:00 booking just made is Juan's too, but
    // it lies before the 09:30 slot and is not a later appointment.
    scriptedUi().expect(QStringLiteral("Atención, Turnos Asignados para \r\n04/03/2030 11:00\r\n10/03/2030 08:00"));
    key(f, Qt::Key_Insert);
    // An empty cell may have no item at all or one without text; both count as empty here.
    EXPECT_EQ(grid->item(1, 2) ? grid->item(1, 2)->text() : QString(), QString());
    press(f, "Ctur_acc(0)");
    // A give without charge lines is allowed: the slot is taken and no line is stored.
    EXPECT_EQ(charges(next), QString());
}

// A charge code made of the Spanish letters past "Ñ" is typed under the tab it was typed on:
// the line leaves the view with the other tabs and is stored with the give as typed.
TEST_F(Book, AChargeCodeOfSpanishLettersIsTypedUnderItsTabAndStored)
{
    // The type "M" is what ties this charge to the medicines' tab.
    fixture::charge({.code = QStringLiteral("ÚÜÓ"), .name = QStringLiteral("ÓPTICA"), .type = QStringLiteral("M")});
    const int given = slot(4, "09:00");
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    goTo(f, 4);
    patientBox(f, QStringLiteral("100"));
    pickHour(f, QStringLiteral("09:00"));
    // No warning is scripted, since Juan has no other appointment in this test.
    key(f, Qt::Key_Insert);
    ASSERT_TRUE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    auto* tabs = find<QTabBar>(f, "Cargos");
    // The tab is chosen before the code is typed because the new line belongs to the tab that is
    // current at that time.
    tabs->setCurrentIndex(1); // "Medicamentos"
    QTableWidget* grid = find<QTableWidget>(f, "Carg_hoj");
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    type(f, QStringLiteral("Carg_hoj"), QStringLiteral("úüó"));
    // Capitals appear while the cell is still being edited; the name in column 2 comes only after
    // the cell is left.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("ÚÜÓ"));
    grid->setCurrentCell(1, 1);
    pump();
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("ÓPTICA"));
    tabs->setCurrentIndex(0); // "Prácticas"
    EXPECT_TRUE(grid->isRowHidden(0)) << "a medicine's line is not shown among the practices";
    tabs->setCurrentIndex(1);
    EXPECT_FALSE(grid->isRowHidden(0));
    press(f, "Ctur_acc(0)");
    EXPECT_EQ(charges(given), QStringLiteral("1=ÚÜÓx1"));
}

// On a 1366x768 screen the give panel that a double click on a free slot opens lies below the
// day list: it is brought into view whole, its buttons included, with the focus in it.
TEST_F(Book, TheGivePanelOfADoubleClickIsInViewAt1366x768)
{
    // Twelve slots, 08:00 to 19:00, give the day list some length. The padding turns 8 into
    // "08:00", the form in which hours are stored and compared.
    for (int hour = 8; hour < 20; ++hour)
        slot(4, QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    frame->statusBar()->show();
    frame->resize(1366, 768 - 70);
    pump();
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    // The book fills the frame before anything is measured, so the positions below are those of a
    // maximised window.
    frame->area()->activeSubWindow()->showMaximized();
    pump();
    goTo(f, 4);
    patientBox(f, QStringLiteral("100"));
    QTreeWidget* list = dayList(f);
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(3) == QLatin1String("09:00"))
            row = list->topLevelItem(i);
    ASSERT_TRUE(row);
    // Both the list and the form's body may be scrolled, so the row is first brought into the
    // list's view and then the list into the body's; a click at a point out of sight would not be
    // what a user can do.
    list->scrollToItem(row);
    f->bodyArea()->ensureWidgetVisible(list->viewport(), 0, 0);
    pump();
    // The position is relative to the list's viewport, as visualItemRect() is: near the left edge
    // and at mid-height of the row.
    const QPoint at(8, list->visualItemRect(row).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    pump();
    QGroupBox* panel = find<QGroupBox>(f, "Ctur_frm");
    ASSERT_TRUE(panel->isVisible());
    // With no focus widget at all the next check would have nothing to ask about, so the test
    // stops here in that case.
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
    // Two frames limit what can be seen: the scrolled body of the form and the main window's work
    // area. Both are turned into screen coordinates, so that the panel and its buttons, which have
    // different parents, can be compared with them directly.
    const QRect body(f->bodyArea()->viewport()->mapToGlobal(QPoint()), f->bodyArea()->viewport()->size());
    const QRect room(frame->area()->viewport()->mapToGlobal(QPoint()), frame->area()->viewport()->size());
    // The panel and each visible button have to lie whole within both rectangles. Hidden buttons
    // are left out, as their place on the form tells nothing about what the user sees.
    QList<QWidget*> seen{panel};
    for (QPushButton* b : panel->findChildren<QPushButton*>())
        if (b->isVisible())
            seen << b;
    for (QWidget* w : seen) {
        const QRect r(w->mapToGlobal(QPoint()), w->size());
        EXPECT_TRUE(body.contains(r) && room.contains(r)) << w->objectName().toStdString();
    }
    press(f, "Ctur_acc(1)");
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Book, ThePatientPanelCountsBookingsCancellationsAndAbsences)
{
    const int coverage = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("ALFA")});
    fixture::plan(coverage, QStringLiteral("A1"));
    fixture::planName(coverage, QStringLiteral("A1"), QStringLiteral("BÁSICO"));
    fixture::patient({.number = QStringLiteral("300"),
                      .name = QStringLiteral("RIOS LUZ"),
                      .coverage = coverage,
                      .plan = QStringLiteral("A1")});
    fixture::patient({.number = QStringLiteral("400"), .name = QStringLiteral("SOSA EVA"), .coverage = coverage});
    const QDate today = QDate::currentDate(); // absences are counted against the server's clock
    // The class's slot() makes slots in March 2030 only; these bookings are placed around the real
    // date, so they go to the fixture directly.
    const auto booked = [&](const QDate& day, const char* hour) {
        fixture::slot({.professional = p1, .day = day, .hour = QLatin1String(hour), .patient = juan});
    };
    booked(today.addDays(-7), "09:00"); // last week, no arrival
    booked(today, "23:59");             // later today, no arrival: counted already
    booked(today.addDays(7), "09:00");  // next week
    // The cancellations need no real slot: a row with the patient is enough to be counted, and
    // turn_rgt is 0 in both.
    for (int i = 0; i < 2; ++i)
        run(QStringLiteral("insert into [TURNOS_CANC] (turn_rgt, paci_rgt) values (0, %1)").arg(juan));
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    // Reads the panel afresh at each call, in this order: bookings, cancellations, absences,
    // coverage text, coverage code, plan code.
    const auto panel = [&] {
        return QStringList{box(f, "Comp_trb_soli")->text(),       box(f, "Comp_trb_canc")->text(),
                           box(f, "Comp_trb_ause")->text(),       box(f, "Cobe_trb")->text(),
                           Codi_cbx(combo(f, "Obra_cbx")).text(), Codi_cbx(combo(f, "Plan_cbx")).text()};
    };
    patientBox(f, QStringLiteral("100"));
    // Three slots and two cancellations make the 5 in the first box, so a cancelled booking still
    // counts as asked for. The 2 absences are last week's slot and today's at 23:59; next week's
    // is not one yet. Juan has no coverage, hence the three empty texts.
    EXPECT_EQ(panel(), (QStringList{"5", "2", "2", "", "", ""}));
    patientBox(f, QStringLiteral("300"));
    // A patient without bookings shows blank counters, not zeros.
    EXPECT_EQ(panel(), (QStringList{"", "", "", "ALFA - BÁSICO  ()", QString::number(coverage), "A1"}));
    patientBox(f, QStringLiteral("400")); // a coverage without a plan
    // Without a plan the coverage's code is still selected, but the descriptive text stays empty.
    EXPECT_EQ(panel(), (QStringList{"", "", "", "", QString::number(coverage), ""}));
    // An unknown number leaves the panel as it was.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    patientBox(f, QStringLiteral("999"));
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QString());
    // Element 4 is the coverage code: it is still that of patient 400, while the name box has been
    // emptied.
    EXPECT_EQ(panel().at(4), QString::number(coverage));
}

TEST_F(Book, ATicketIsPreviewedWhenTheProfessionalPrintsThem)
{
    // The last argument makes this the professional who prints tickets; the print box of the give
    // panel is ticked because of it, without a click in the test.
    const int p3 =
        fixture::bookedProfessional(QStringLiteral("P3"), QStringLiteral("CASTRO"), QStringLiteral("CLI"), true);
    fixture::slot({.professional = p3, .day = Today, .hour = QStringLiteral("09:00")});
    QStringList written;
    // The step looks into the workbook while the ticket is being made and copies eight cells of
    // sheet 2: six of row 2, then two of row 4. It holds a reference to a local list, so it has to
    // be unregistered before the test ends.
    registerTemplateStep(QStringLiteral("FrmTURN.ZERN"), [&](workbook::Workbook& book) {
        workbook::Sheet* data = book.sheet(2);
        for (int c = 1; c <= 6; ++c)
            written << data->value(2, c).text();
        written << data->value(4, 1).text() << data->value(4, 2).text();
    });
    // The ticket template as the build delivers it to every new environment.
    QString error;
    // The template is read from a database built out of the reference folder, not written by hand,
    // so the test fails if the delivered template no longer suits the form.
    auto db = db::SqliteConnection::open(referenceDatabase(QStringLiteral("Zern0"), {builtReferenceFolder()}), false,
                                         true, &error);
    ASSERT_TRUE(db) << error.toStdString();
    auto st = db->prepare("select deta_pln from PLANTILL_PRIN where plnt_pln = 'FrmTURN'", &error);
    ASSERT_TRUE(st.step()) << error.toStdString();
    // Any row of that name goes first, so that the delivered template is the only one. Its content
    // is passed as a parameter because it is binary data that could not stand in the text of the
    // statement.
    run("delete from [PLANTILL_PRIN] where plnt_pln = 'FrmTURN'");
    ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, deta_pln) values ('FrmTURN', $1)"),
                         {st.value(0).toByteArray()}));
    QTemporaryDir templates; // no template files: the environment's own is used
    par().Plan_par = templates.path() + QLatin1Char('/');
    // A file output chosen beforehand shows whether the preview disturbs the user's choice; it has
    // to be the same after the ticket.
    setTarget(OutputTarget::file(QStringLiteral("/tmp/otro.xlsx")));
    FrmTURN* f = openBook(QStringLiteral("P3"));
    ASSERT_TRUE(f);
    goTo(f, 4);
    patientBox(f, QStringLiteral("100"));
    pickHour(f, QStringLiteral("09:00"));
    key(f, Qt::Key_Insert);
    EXPECT_TRUE(find<QCheckBox>(f, "Impr_trb_turn")->isChecked());
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("ayuno"));
    // The preview needs a screen, which the test platform has not.
    scriptedUi().expect(
        QStringLiteral("No Hay una Pantalla Disponible para Mostrar la Vista Preliminar: Elija Otra Salida !!"));
    press(f, "Ctur_acc(0)");
    registerTemplateStep(QStringLiteral("FrmTURN.ZERN"), {});
    run("delete from [PLANTILL_PRIN] where plnt_pln = 'FrmTURN'");
    // Only one slot in the test has a patient, so this finds the one just given without knowing
    // its key.
    const QString key = q("select turn_rgt from [TURNOS_PRIN] where paci_rgt is not null");
    // The ticket writes the day without a leading zero, "4/03/2030", unlike the warning of later
    // appointments, and the note in capitals as stored.
    EXPECT_EQ(written, (QStringList{key, "4/03/2030", "09:00", "CASTRO", "AYUNO", "ADMIN", "100", "PEREZ JUAN"}));
    EXPECT_EQ(currentTarget().text, QStringLiteral("/tmp/otro.xlsx"));
}

TEST_F(Book, ACancelOfAnotherUsersBookingTellsHimAndOffersTheWaitingList)
{
    const int luis = fixture::user({.code = QStringLiteral("LUIS"), .name = QStringLiteral("LUIS")});
    // The booking is Luis's while the test works as ADMIN, which is the condition for a notice.
    const int freed = slot(4, "09:00", juan, 0, QStringLiteral("LUIS"));
    // The line has no charge key, so charges() would not show it; the check after the cancel
    // counts the rows of the table instead.
    run(QStringLiteral("insert into [TURNOS_CARG] (turn_rgt, secu_tug, carg_rgt, cant_tug) values (%1, 1, null, 1)")
            .arg(freed));
    // An entry for the same professional is what makes the book offer the waiting list once the
    // slot is free.
    ASSERT_TRUE(turnos::Rese_agr(p1, ana, QStringLiteral("mañana")));
    const int entry = q("select trsv_rgt from [TURNOS_RESE]").toInt();
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    goTo(f, 4);
    pickHour(f, QStringLiteral("09:00"));
    // A cancel uses the same panel as a give, told apart by its title and already filled with the
    // patient of the booking.
    key(f, Qt::Key_Delete);
    ASSERT_TRUE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    EXPECT_EQ(find<QGroupBox>(f, "Ctur_frm")->title(), QStringLiteral("CANCELACIÓN DE TURNOS"));
    EXPECT_EQ(box(f, "Ptur_trb")->text(), QStringLiteral("100"));
    // The giver is told as soon as the panel opens.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', asun_mns, tipo_mns, prio_mns, area_mns) from [MENSAJES_PRIN] "
                               "where usua_rgt_dest = %1")
                    .arg(luis)),
              QStringLiteral("Eliminación de Turno|S|1|1"));
    EXPECT_EQ(
        q(QStringLiteral("select deta_mns from [MENSAJES_PRIN] where usua_rgt_dest = %1").arg(luis)),
        QStringLiteral("Profesional : ALVAREZ\r\nFecha y Hora : 4/03/2030 - 09:00\r\nPaciente : 100 - PEREZ JUAN"));
    Sele_cbx(combo(f, "Mctu_cbx"), QStringLiteral("CH"));
    // The question follows the cancel, so its answer decides only whether the waiting list opens,
    // not whether the slot is freed.
    scriptedUi().expect(QStringLiteral("Acceso a Pacientes en Lista de Espera !!"), Answer::Ok);
    press(f, "Ctur_acc(0)");
    EXPECT_EQ(holder(freed), QStringLiteral("-"));
    EXPECT_EQ(q("select moti_tuc from [TURNOS_CANC]"), QStringLiteral("CH"));
    // The charge lines go with the booking, so the next patient does not inherit them.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TURNOS_CARG] where turn_rgt = %1").arg(freed)),
              QStringLiteral("0"));
    ASSERT_TRUE(find<QGroupBox>(f, "Espe_frm")->isVisible());
    QTableWidget* waiting = find<QTableWidget>(f, "Espe_hoj");
    ASSERT_EQ(waiting->rowCount(), 1);
    EXPECT_EQ(waiting->item(0, 2)->text(), QStringLiteral("GOMEZ ANA"));
    EXPECT_EQ(waiting->item(0, 4)->text(), QStringLiteral("MAÑANA"));

    // Taking the entry opens the give for that patient; the entry goes only with the saved give.
    press(f, "Espe_acc(0)");
    EXPECT_FALSE(find<QGroupBox>(f, "Espe_frm")->isVisible());
    ASSERT_TRUE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    // The patient box had no part in this: the patient comes from the waiting entry, though the
    // slot is the one freed a moment ago.
    EXPECT_EQ(box(f, "Ptur_trb")->text(), QStringLiteral("200"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TURNOS_RESE] where trsv_rgt = %1").arg(entry)),
              QStringLiteral("1"));
    press(f, "Ctur_acc(0)");
    // The slot and the entry change together: the give is stored and the waiting list is empty
    // after the same press.
    EXPECT_EQ(holder(freed), QStringLiteral("200"));
    EXPECT_EQ(q("select count(*) from [TURNOS_RESE]"), QStringLiteral("0"));
}

TEST_F(Book, CancellingOwnOrArrivedBookings)
{
    const int own = slot(4, "09:00", juan, 0, QStringLiteral("ADMIN"));
    const int arrived = slot(4, "09:30", ana, 0, QStringLiteral("ADMIN"));
    // The arrival is written straight into the table, before the book opens. It blocks the cancel
    // until it is annulled.
    run(QStringLiteral("update [TURNOS_PRIN] set fech_tur_asis = localtimestamp(0) where turn_rgt = %1").arg(arrived));
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    goTo(f, 4);
    pickHour(f, QStringLiteral("09:30"));
    // The refusal comes on the key itself, so the panel does not open and nothing is written for
    // this booking.
    scriptedUi().expect(QStringLiteral("Turno con Asistencia Registrada, Anule Primero la Asistencia !!"));
    key(f, Qt::Key_Delete);
    EXPECT_FALSE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    pickHour(f, QStringLiteral("09:00"));
    key(f, Qt::Key_Delete);
    ASSERT_TRUE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    press(f, "Ctur_acc(0)"); // no waiting list, no question
    EXPECT_EQ(holder(own), QStringLiteral("-"));
    EXPECT_EQ(holder(arrived), QStringLiteral("200"));
    // The canceller is the one who gave the slot, so no notice is written.
    EXPECT_EQ(q("select count(*) from [MENSAJES_PRIN]"), QStringLiteral("0"));
    // A cancel without a chosen reason is accepted and recorded with a null one. The refused
    // cancel of 09:30 leaves no row here.
    EXPECT_EQ(q("select coalesce(moti_tuc, '-') from [TURNOS_CANC]"), QStringLiteral("-"));
}

TEST_F(Book, OfTwoWorkstationsGivingOneSlotOneWinsAndTheOtherIsTold)
{
    const int contested = slot(4, "09:00");
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    goTo(f, 4);
    patientBox(f, QStringLiteral("100"));
    pickHour(f, QStringLiteral("09:00"));
    key(f, Qt::Key_Insert);
    ASSERT_TRUE(find<QGroupBox>(f, "Ctur_frm")->isVisible());

    // The other workstation, on its own session, gives the slot while this panel is open.
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, par().Base_par));
    // The logic works on the main connection, so exchanging the two makes Turn_grb run on the
    // other session. The result is asserted only after the exchange back: a failed assertion
    // returns at once and would otherwise leave the connections crossed.
    std::swap(Cnx_prin, Cnx_auxi);
    const turnos::Outcome other = turnos::Turn_grb(nullptr, contested, ana, QStringLiteral("otra"), {});
    std::swap(Cnx_prin, Cnx_auxi);
    ASSERT_EQ(other, turnos::Outcome::Done);

    // The panel was opened when the slot was free, so the save itself has to find out that it is
    // taken.
    scriptedUi().expect(QStringLiteral("Turno Ocupado !!"));
    press(f, "Ctur_acc(0)");
    EXPECT_FALSE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
    EXPECT_EQ(holder(contested), QStringLiteral("200"));
    // One history row, that of the winner: the losing give leaves no trace.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TURNOS_HIST] where turn_rgt = %1").arg(contested)),
              QStringLiteral("1"));
    // The list shows the other booking.
    ASSERT_GT(dayList(f)->topLevelItemCount(), 0);
    EXPECT_EQ(dayList(f)->topLevelItem(0)->text(4), QStringLiteral("200"));
    // Opening the give again is refused at once.
    pickHour(f, QStringLiteral("09:00"));
    scriptedUi().expect(QStringLiteral("Turno Ocupado !!"));
    // Plus opens a give just as Insert does. The list now shows the slot as taken, so the refusal
    // comes before the panel.
    key(f, Qt::Key_Plus);
    EXPECT_FALSE(find<QGroupBox>(f, "Ctur_frm")->isVisible());
}

// The link cut at each request of a give: the slot is given with its history and charges, or
// nothing is, the panel keeps the patient and the user is told so; a lost answer is never read
// as the slot being taken.
TEST_F(Book, AGiveCutAtAnyRequestIsWholeOrToldNotKept)
{
    fixture::charge({.code = QStringLiteral("420101"), .name = QStringLiteral("CONSULTA")});
    const int given = slot(4, "09:00");
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    // The form and its panel live through all the rounds; whether the panel is open tells a kept
    // save from one to be repeated.
    QGroupBox* panel = find<QGroupBox>(f, "Ctur_frm");
    cutAtEachRequest({.tables = {"turnos_prin", "turnos_hist", "turnos_carg"},
                      .prepare =
                          [&] {
                              if (panel->isVisible())
                                  return; // a save not kept: confirmed again as it stands
                              // Going to another day and back makes the list read the slot's
                              // present state at the start of each round.
                              goTo(f, 5);
                              goTo(f, 4);
                              patientBox(f, QStringLiteral("100"));
                              pickHour(f, QStringLiteral("09:00"));
                              key(f, Qt::Key_Insert);
                              type(f, QStringLiteral("Obse_trb"), QStringLiteral("primera vez"));
                              QTableWidget* grid = find<QTableWidget>(f, "Carg_hoj");
                              grid->setFocus();
                              grid->setCurrentCell(0, 1);
                              type(f, QStringLiteral("Carg_hoj"), QStringLiteral("420101"));
                              grid->setCurrentCell(1, 3);
                              pump();
                          },
                      .confirm = [&] { press(f, "Ctur_acc(0)"); },
                      .state =
                          [&] {
                              // One string joins the three things a give writes: "-||0" with
                              // nothing stored, "100|1=420101x1|1" after a first whole give. A
                              // give stored in part would show up as a mixture of the two.
                              return holder(given) + '|' + charges(given) + '|'
                                     + q(QStringLiteral("select count(*) from [TURNOS_HIST]"));
                          },
                      .keeps = [&] { return panel->isVisible() && box(f, "Ptur_trb")->text() == "100"; },
                      .never = {QStringLiteral("Turno Ocupado !!")}});
}

TEST_F(Book, ADayMoveKeepsTheBookingsCharges)
{
    const int charge = fixture::charge({.code = QStringLiteral("420101"), .name = QStringLiteral("CONSULTA")});
    const int source = slot(4, "09:00", juan, 0, QStringLiteral("ADMIN"));
    // A quantity of 2, not the 1 that a new line gets by itself, shows that the lines are copied
    // and not made anew.
    run(QStringLiteral("insert into [TURNOS_CARG] (turn_rgt, secu_tug, carg_rgt, cant_tug) values (%1, 1, %2, 2)")
            .arg(source)
            .arg(charge));
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    const auto click = [&](const char* word) { trigger(f, "Cale_bar", word); };
    // A past day cannot be cut.
    goTo(f, 3);
    scriptedUi().expect(QStringLiteral("Fecha Anterior a la Actual !!"));
    click("Cortar");
    goTo(f, 4);
    // The cut only marks the day; bookings move on the paste, after a question that names the day
    // they come from.
    click("Cortar");
    goTo(f, 6);
    scriptedUi().expect(QStringLiteral("Desea Trasladar la Ocupación del Día 4/03/2030 ??"), Answer::Ok);
    click("Pegar");
    // The 6th had no slots, so the move has to make one there at the same hour, with state "A". No
    // such row gives 0, which the next line catches.
    const int target = q(QStringLiteral("select turn_rgt from [TURNOS_PRIN] where fech_tur = '2030-03-06' "
                                        "and hora_tur = '09:00' and esta_tur = 'A'"))
                           .toInt();
    ASSERT_GT(target, 0);
    EXPECT_EQ(holder(target), QStringLiteral("100"));
    EXPECT_EQ(charges(target), QStringLiteral("1=420101x2"));
    // The source slot is not deleted: it stays on the 4th, free and without charges.
    EXPECT_EQ(holder(source), QStringLiteral("-"));
    EXPECT_EQ(charges(source), QString());
    EXPECT_FALSE(find<QToolBar>(f, "Cale_bar")->actions().last()->isEnabled()); // "Pegar" waits for a new cut
}

TEST_F(Book, TheCalendarsVerQueriesTheChosenDay)
{
    slot(6, "09:00", juan);
    // Ana's slot gives the query something to show if it opened on today instead of the day chosen
    // in the calendar.
    slot(4, "09:00", ana); // today's
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    goTo(f, 6);
    trigger(f, "Cale_bar", "Ver");
    // The query opens as a form of its own, taken here as the last in the frame's list; its name
    // is checked before its controls are looked for.
    Form* query = frame->forms().constLast();
    ASSERT_EQ(query->objectName(), QStringLiteral("FrmCTUR"));
    EXPECT_EQ(find<QDateEdit>(query, "Fech_trb")->date(), QDate(2030, 3, 6));
    QStringList names;
    auto* grid = find<QTableWidget>(query, "Anal_hoj");
    // Searching each cell keeps the test independent of the grid's layout. Cells without an item
    // are skipped, and the single match proves that the booking is listed once.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c) && grid->item(r, c)->text().contains(QStringLiteral("PEREZ")))
                names << grid->item(r, c)->text().trimmed();
    EXPECT_EQ(names, QStringList{QStringLiteral("PEREZ JUAN")});
}

// A freed slot is pending confirmation again for whoever is given it next; a moved booking takes
// its confirmation along.
TEST_F(Book, ACancelOrAMoveTakesTheConfirmationOffTheFreedSlot)
{
    // The pending list asked at the end covers professionals whose appointments are to be
    // confirmed, so P1 is made one of them.
    run(QStringLiteral("update [PROFESIO_PRIN] set turn_prf_conf = 1 where prof_rgt = %1").arg(p1));
    const int cancelled = slot(4, "09:00", juan, 0, QStringLiteral("ADMIN"));
    const int moved = slot(4, "10:00", ana, 0, QStringLiteral("ADMIN"));
    // Without a condition the update confirms both bookings, the one to be cancelled and the one
    // to be moved.
    run("update [TURNOS_PRIN] set usua_tur_conf = 'LUIS', fech_tur_conf = '2030-03-01 12:00'");
    // Shows who confirmed and when, as day and time: "LUIS 01 12:00", or "- -" when both fields
    // are null.
    const auto confirmation = [](int slot) {
        return q(QStringLiteral("select coalesce(usua_tur_conf, '-') || ' ' || coalesce(to_char(fech_tur_conf, "
                                "'DD HH24:MI'), '-') from [TURNOS_PRIN] where turn_rgt = %1")
                     .arg(slot));
    };
    // The cancel is handed the booking as just read by Turn_lee. It comes before the move so that
    // only the 10:00 booking is left on the 4th, which is why the move reports 1.
    ASSERT_EQ(turnos::Turn_cnc(nullptr, cancelled, turnos::Turn_lee(cancelled), QString()), turnos::Outcome::Done);
    ASSERT_EQ(turnos::Ocup_tra(nullptr, QStringLiteral("P1"), QDate(2030, 3, 4), QDate(2030, 3, 6)), 1);
    const int target =
        q("select turn_rgt from [TURNOS_PRIN] where fech_tur = '2030-03-06' and hora_tur = '10:00'").toInt();
    EXPECT_EQ(confirmation(cancelled), QStringLiteral("- -"));
    EXPECT_EQ(confirmation(moved), QStringLiteral("- -"));
    EXPECT_EQ(confirmation(target), QStringLiteral("LUIS 01 12:00"));

    // The freed slot goes to another patient, who has confirmed nothing.
    ASSERT_EQ(turnos::Turn_grb(nullptr, cancelled, ana, QString(), {}), turnos::Outcome::Done);
    // The statement is wrapped as a subquery, so the test can reduce its rows to hour and day in a
    // fixed order.
    const QString pending = QStringLiteral("select string_agg(x.hora_tur || ' ' || to_char(x.fech_tur, 'DD'), ',' "
                                           "order by x.fech_tur, x.hora_tur) from (%1) x")
                                .arg(Conf_sql(true, Today, Today, Today));
    // Only the slot given anew is pending. Had the old confirmation stayed on it, the list would
    // be empty.
    EXPECT_EQ(q(pending), QStringLiteral("09:00 04"));
}

TEST_F(Book, TheDayListAddsExtraSlotsAndDeletesOnlyFreeOnes)
{
    const int given = slot(4, "09:00", juan);
    slot(4, "09:30");
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    const auto click = [&](const char* word) { trigger(f, "Turn_bar", word); };
    goTo(f, 8); // a day without slots: no list
    EXPECT_EQ(dayList(f)->topLevelItemCount(), 0);
    click("Nuevo");
    ASSERT_TRUE(find<QGroupBox>(f, "Turn_act")->isVisible());
    // The three digits are read as an hour and completed: "930" is stored as "09:30".
    type(f, QStringLiteral("Turn_dat(0)"), QStringLiteral("930"));
    press(f, "Turn_acc(0)");
    // The row reads as hour, state and patient: "09:30", "A" for an extra slot, "-" for nobody.
    EXPECT_EQ(q("select hora_tur || esta_tur || coalesce(paci_rgt::text, '-') from [TURNOS_PRIN] "
                "where fech_tur = '2030-03-08'"),
              QStringLiteral("09:30A-"));
    // Each slot has its companion row in TURNOS_LIQU, and one added by hand has to get it too.
    EXPECT_EQ(q("select count(*) from [TURNOS_LIQU] l inner join [TURNOS_PRIN] t on t.turn_rgt = l.turn_rgt "
                "where t.fech_tur = '2030-03-08'"),
              QStringLiteral("1"));
    ASSERT_EQ(dayList(f)->topLevelItemCount(), 1);
    // Column 3 is the hour, written in red for an extra slot.
    EXPECT_EQ(dayList(f)->topLevelItem(0)->foreground(3).color(), QColor(255, 0, 0));
    // The same hour again adds nothing and says nothing; a bad hour is told.
    click("Nuevo");
    box(f, "Turn_dat(0)")->clear();
    // "0930" and the earlier "930" mean the same hour, so the count further down stays at 1.
    type(f, QStringLiteral("Turn_dat(0)"), QStringLiteral("0930"));
    press(f, "Turn_acc(0)");
    click("Nuevo");
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    box(f, "Turn_dat(0)")->clear();
    // Read as 25:90, neither the hour nor the minutes exist.
    type(f, QStringLiteral("Turn_dat(0)"), QStringLiteral("2590"));
    press(f, "Turn_acc(0)");
    EXPECT_EQ(q("select count(*) from [TURNOS_PRIN] where fech_tur = '2030-03-08'"), QStringLiteral("1"));

    // Deleting a selection removes its free slots only, without a question.
    goTo(f, 4);
    // The selection holds one booked and one free slot; the booked one has to survive with its
    // patient.
    dayList(f)->selectAll();
    click("Eliminar");
    EXPECT_EQ(dayList(f)->topLevelItemCount(), 1);
    EXPECT_EQ(holder(given), QStringLiteral("100"));
    EXPECT_EQ(q("select count(*) from [TURNOS_PRIN] where fech_tur = '2030-03-04'"), QStringLiteral("1"));
    // Nothing is added or deleted on a past day.
    goTo(f, 1);
    scriptedUi().expect(QStringLiteral("Fecha Anterior a la Actual !!"));
    click("Nuevo");
}

TEST_F(Book, AvailabilityIsMadeAndRemovedForThePickedDays)
{
    // Weekdays are numbered from Sunday as 1, so 2 is Monday and 3 is Tuesday.
    fixture::schemeLine(p1, 2, QStringLiteral("09:00"));    // Mondays
    fixture::schemeLine(p1, 3, QStringLiteral("08:00"), 2); // Tuesdays, two numbered slots
    FrmTURN* f = openBook();
    ASSERT_TRUE(f);
    QTableWidget* cal = calendar(f);
    const auto click = [&](const char* word) { trigger(f, "Cale_bar", word); };
    // The first two weeks from Sunday to Tuesday, the empty cells before the 1st included.
    cal->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 2), true);
    scriptedUi().expect(QStringLiteral("Desea Agregar la Disponibilidad Indicada ??"), Answer::Cancel);
    click("Nuevo");
    EXPECT_EQ(q("select count(*) from [TURNOS_PRIN]"), QStringLiteral("0"));
    scriptedUi().expect(QStringLiteral("Desea Agregar la Disponibilidad Indicada ??"), Answer::Ok);
    click("Nuevo");
    // A numbered slot keeps its number in the hour column, padded to five digits: the Tuesday line
    // with a count of 2 makes "00001" and "00002".
    EXPECT_EQ(q("select string_agg(extract(day from fech_tur) || ' ' || hora_tur, ', ' order by fech_tur, hora_tur) "
                "from [TURNOS_PRIN]"),
              QStringLiteral("4 09:00, 5 00001, 5 00002"));
    const QPoint c = cellOf(5);
    EXPECT_EQ(systemFromColor(cal->item(c.y(), c.x())->background().color()), 12648384);
    run(QStringLiteral("update [TURNOS_PRIN] set paci_rgt = %1 where hora_tur = '00001'").arg(juan));
    // setRangeSelected adds to what is already selected, so the old range is cleared first.
    cal->clearSelection();
    cal->setRangeSelected(QTableWidgetSelectionRange(1, 1, 1, 2), true);
    scriptedUi().expect(QStringLiteral("Desea Eliminar la Disponibilidad Indicada ??"), Answer::Ok);
    click("Eliminar");
    // The free slots of both days are gone, and the booked "00001" stays: removing availability
    // does not touch a patient's appointment.
    EXPECT_EQ(q("select string_agg(hora_tur, ', ') from [TURNOS_PRIN]"), QStringLiteral("00001"));
}

TEST_F(Book, TheWaitingListTakesTheBooksPatientAndProfessional)
{
    // The book opens on the whole speciality, where no professional is set for an entry to belong
    // to.
    FrmTURN* f = openBook(QString());
    ASSERT_TRUE(f);
    patientBox(f, QStringLiteral("100"));
    scriptedUi().expect(QStringLiteral("Indique el Profesional !!"));
    press(f, "Adic_acc(2)");
    Sele_cbx(combo(f, "Prof_cbx"), QStringLiteral("P2"));
    // With the professional now chosen, the missing patient is the next thing asked for; both are
    // needed before the waiting list opens.
    box(f, "Paci_trb")->clear();
    scriptedUi().expect(QStringLiteral("Indique el Paciente !!"));
    press(f, "Adic_acc(2)");
    patientBox(f, QStringLiteral("100"));
    press(f, "Adic_acc(2)");
    auto* list = frame->findChild<FrmTLES*>();
    ASSERT_TRUE(list);
    settle(list);
    // Professional and patient come over from the book, so the user only has the note left to
    // type.
    EXPECT_EQ(box(list, "Prof_trb")->text(), QStringLiteral("P2"));
    EXPECT_EQ(box(list, "Nomb_prf")->text(), QStringLiteral("BENITEZ"));
    EXPECT_EQ(box(list, "Nomb_pac")->text(), QStringLiteral("PEREZ JUAN"));
    type(list, QStringLiteral("Obse_trb"), QStringLiteral("por la tarde"));
    choose(list, Act::Aceptar);
    // The two comparisons turn the keys into "t", which spares the test from knowing them; the
    // last "t" says that the entry was dated although no date was typed.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', prof_rgt = %1, paci_rgt = %2, obse_tus, fech_tus is not null) "
                               "from [TURNOS_RESE]")
                    .arg(p2)
                    .arg(juan)),
              QStringLiteral("t|t|POR LA TARDE|t"));

    // Every professional's entries, by professional and then by age.
    ASSERT_TRUE(turnos::Rese_agr(p1, ana, QString()));
    // Opened by itself and not from the book, the form has no professional to limit it and lists
    // the entries of all.
    auto* again = new FrmTLES;
    open(again);
    QTreeWidget* entries = find<QTreeWidget>(again, "Espe_lvw");
    ASSERT_EQ(entries->topLevelItemCount(), 2);
    EXPECT_EQ(entries->topLevelItem(0)->text(1), QStringLiteral("ALVAREZ"));
    EXPECT_EQ(entries->topLevelItem(1)->text(3), QStringLiteral("PEREZ JUAN"));
    const auto click = [&](const char* word) { trigger(again, "Espe_bar", word); };
    // The first row is taken both times, as the second entry moves up once the first is deleted.
    for (int i = 0; i < 2; ++i) {
        entries->setCurrentItem(entries->topLevelItem(0));
        click("Eliminar");
    }
    EXPECT_EQ(q("select count(*) from [TURNOS_RESE]"), QStringLiteral("0"));
    // With no entries left, "Ver" has nothing to show and says so.
    scriptedUi().expect(QStringLiteral("Hoja Vacía !!"));
    click("Ver");
}

} // namespace
} // namespace velmor::test
