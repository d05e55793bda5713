// The bed slots: generation and removal, the availability check, marking and freeing.
#include "inpatient/beds/logic/beds.h"

#include "framework/convert.h"
#include "framework/lookups.h"
#include "inpatient/fixtures.h"
#include "masters/fixtures.h"
#include "support/masterform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Hours fall in January 2027, so at(2, 0) is the midnight that closes the 1st.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2027, 1, day), QTime(hour, minute)); }

// Calls the slot functions directly, with no form open: one bed of a type whose step is 30
// minutes, and two patients to compete for it.
class Slots : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        type = fixture::bedType(QStringLiteral("XX"), QStringLiteral("SALA"), 30);
        // The bed stores the id of the type created just before, so the type has to exist first.
        bed = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
        ana = fixture::patient({.number = QStringLiteral("101"), .name = QStringLiteral("ANA")});
        beto = fixture::patient({.number = QStringLiteral("102"), .name = QStringLiteral("BETO")});
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    // The bed's slots as "HH:mm state patient" in start order, over one day.
    QString day(int d) const
    {
        // Both columns need the coalesce: a null joined with || makes the whole text null and
        // string_agg leaves nulls out, so a free slot would vanish from the list instead of
        // reading "00:00 - -".
        return q(QStringLiteral("select string_agg(to_char(fech_pld, 'HH24:MI') || ' ' || coalesce(esta_pld, '-') || "
                                "' ' || coalesce(cast(paci_rgt as varchar), '-'), ',' order by fech_pld) "
                                "from [PLAZAS_DISP] where plaz_rgt = %1 and fcor_pld = '2027-01-%2'")
                     .arg(bed)
                     .arg(d, 2, 10, QLatin1Char('0')));
    }
    QString held(int patient) const
    {
        // Looks for the patient on whatever bed and day, hence the day in each entry. There is no
        // coalesce here: a slot held without a state would drop out of the text.
        return q(QStringLiteral("select string_agg(to_char(fech_pld, 'DD HH24:MI') || esta_pld, ',' order by "
                                "fech_pld) from [PLAZAS_DISP] where paci_rgt = %1")
                     .arg(patient));
    }
    int type = 0, bed = 0, ana = 0, beto = 0;
};

TEST_F(Slots, JanuaryGivesEachBedFortyEightSlotsADay)
{
    const int other = fixture::bed(QStringLiteral("0002"), QStringLiteral("CAMA DOS"), type);
    // The last date is included: 31 days of 48 half hours make 1488 slots, the last one starting
    // at 23:30 on the 31st.
    ASSERT_TRUE(Gene_pla({.bed = bed}, QDate(2027, 1, 1), QDate(2027, 1, 31)));
    // count(paci_rgt) skips nulls, so its 0 says that new slots carry no patient.
    EXPECT_EQ(q(QStringLiteral("select count(*) || ' ' || min(fech_pld) || ' ' || max(fech_pld) || ' ' || "
                               "count(distinct fcor_pld) || ' ' || count(paci_rgt) from [PLAZAS_DISP]")),
              QStringLiteral("1488 2027-01-01 00:00:00 2027-01-31 23:30:00 31 0"));
    // Generating again adds nothing; a painted group takes the other bed as well.
    ASSERT_TRUE(Gene_pla({.selection = QStringLiteral("('0001','0002')##0001, 0002##")}, QDate(2027, 1, 1),
                         QDate(2027, 1, 31)));
    // Still 1488 and not 2976: a start the bed already has is not inserted twice, while the second
    // bed gets a full month from the same call.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_DISP] where plaz_rgt = %1").arg(bed)),
              QStringLiteral("1488"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_DISP] where plaz_rgt = %1").arg(other)),
              QStringLiteral("1488"));
}

TEST_F(Slots, RegenerationKeepsHeldSlotsAndRemovalOnlyTakesFreeOnes)
{
    // Half-hour slots over the whole day, so that most of them lie off the 90-minute grid
    // generated below.
    fixture::freeSlots(bed, at(1, 0), at(2, 0));
    // Both ends are included: 10 to 11 holds three slots, 10:00, 10:30 and 11:00.
    fixture::hold(bed, at(1, 10), at(1, 11), ana, SlotReserved);
    // A longer step: the held slots keep their starts, the free ones are rebuilt every hour and a
    // new start beside a held one is added.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [TIPOPLAZ_PRIN] set inte_tpl = 90 where tpla_rgt = %1").arg(type)));
    ASSERT_TRUE(Gene_pla({.bed = bed}, QDate(2027, 1, 1), QDate(2027, 1, 1)));
    // Steps of 90 minutes from midnight give 16 starts. 10:30 is one of them and is already held,
    // so it keeps its patient and is not doubled; 10:00 and 11:00 lie off the grid and stay only
    // because they are held. That leaves 15 free and 3 held. Old free starts such as 00:30 are
    // gone. arg() replaces each %1 in the text, so one call fills the three.
    EXPECT_EQ(day(1), QStringLiteral("00:00 - -,01:30 - -,03:00 - -,04:30 - -,06:00 - -,07:30 - -,09:00 - -,"
                                     "10:00 R %1,10:30 R %1,11:00 R %1,12:00 - -,13:30 - -,15:00 - -,16:30 - -,"
                                     "18:00 - -,19:30 - -,21:00 - -,22:30 - -")
                          .arg(ana));
    // A selection can also exclude: "not" before the list takes the beds outside it, and this bed,
    // 0001, is one of them. The held slots survive although their bed and day are both in the
    // removal.
    ASSERT_TRUE(Remo_pla({.selection = QStringLiteral("not ('0002')##TODAS MENOS 0002##")}, QDate(2027, 1, 1),
                         QDate(2027, 1, 1)));
    EXPECT_EQ(day(1), QStringLiteral("10:00 R %1,10:30 R %1,11:00 R %1").arg(ana));
}

TEST_F(Slots, GenerationOccupiesTheSlotsOfAnAdmittedPatient)
{
    // The admission is written by hand as three linked rows: the stay, its period, and the
    // patient's row pointing to both stay and bed. They are stored before the slots exist, so the
    // marking can only come from the generation itself.
    const int stay = Rspt_sql(QStringLiteral("insert into [INTERNAC_PRIN] (inte_int, paci_rgt) values ('00000001', %1) "
                                             "returning inte_rgt")
                                  .arg(beto))
                         .toInt();
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [INTERNAC_DETA] (inte_rgt, fech_itd_inic, fech_itd_fina) "
                                        "values (%1, '2027-01-01 08:10', '2027-01-01 09:30')")
                             .arg(stay)));
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = %1, plaz_rgt = %2 where paci_rgt = %3")
                             .arg(stay)
                             .arg(bed)
                             .arg(beto)));
    ASSERT_TRUE(Gene_pla({.bed = bed}, QDate(2027, 1, 1), QDate(2027, 1, 1)));
    // The stay runs from 08:10 to 09:30. The 08:00 slot began before the entry and stays free,
    // 08:30 is the first one taken, and 09:30 is taken too because the slot starting at the exit
    // minute counts.
    EXPECT_EQ(held(beto), QStringLiteral("01 08:30O,01 09:00O,01 09:30O"));
}

TEST_F(Slots, TheCheckRefusesAnotherPatientsSlotsAndADisablingInForce)
{
    fixture::freeSlots(bed, at(1, 0), at(2, 0));
    // Holds 12:00, 12:30 and 13:00 for Ana; the cases below ask for periods around these three.
    fixture::hold(bed, at(1, 12), at(1, 13), ana, SlotReserved);
    const QString disabled = fixture::disabling(bed, at(1, 18), at(1, 20));
    // The last argument stores this disabling as cancelled, so the same table has one in force and
    // one that must not count.
    fixture::disabling(bed, at(1, 21), at(1, 22), true);
    // "taken" says whether Disp_why is to give a reason; an empty answer means the bed can be had.
    // The end minute belongs to the period: leaving at 12:00 meets Ana's 12:00 slot, leaving at
    // 11:59 does not. A period written backwards matches no slot and is let through here, so the
    // order of the two dates is for the caller to check. Days without generated slots do not
    // refuse either.
    struct Case {
        const char* what;
        QDateTime from, to;
        int patient;
        bool taken;
    } cases[] = {
        {"ends at the minute another's slot starts", at(1, 10), at(1, 12), beto, true},
        {"before it", at(1, 10), at(1, 11, 59), beto, false},
        {"the patient's own slots", at(1, 11), at(1, 14), ana, false},
        {"no slots generated", at(5, 11), at(5, 14), beto, false},
        {"start after end", at(1, 13), at(1, 12), beto, false},
        {"overlaps a disabling", at(1, 19, 30), at(1, 23), beto, true},
        {"a disabling blocks its own patient too", at(1, 17), at(1, 18), ana, true},
        {"a cancelled disabling does not", at(1, 21), at(1, 22), beto, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!Disp_why(bed, c.from, c.to, c.patient).isEmpty(), c.taken);
    }
    // Disp_pla answers the other way round from what its name may suggest: true means the bed is
    // taken and the message was shown. The message is announced before the call because it comes
    // up during it.
    scriptedUi().expect(BedTaken);
    EXPECT_TRUE(Disp_pla(QStringLiteral("Abrir"), bed, at(1, 10), at(1, 12), beto));
    EXPECT_TRUE(scriptedUi().allShown());
    // The same bed, period and patient as the refusal above: only the action differs, and with
    // these three the taken bed neither refuses nor brings up a message.
    for (const char* action : {"Ver", "Anular", "Eliminar"})
        EXPECT_FALSE(Disp_pla(QLatin1String(action), bed, at(1, 10), at(1, 12), beto));
    EXPECT_FALSE(disabled.isEmpty());
}

TEST_F(Slots, MarkingAndFreeingLeaveOtherStaysAlone)
{
    fixture::freeSlots(bed, at(1, 0), at(2, 0));
    // Start and end are the same time, which holds exactly one slot.
    fixture::hold(bed, at(1, 12), at(1, 12), beto, SlotOccupied);
    fixture::hold(bed, at(1, 11), at(1, 11), ana, SlotOccupied);
    // From 10:15: the slot begun before the period stays free; Beto's and Ana's own occupation stay.
    ASSERT_TRUE(Marc_pla(bed, at(1, 10, 15), at(1, 12, 15), ana, SlotReserved));
    // The marking covers 10:15 to 12:15. 10:30 and 11:30 were free and become reserved; 11:00 was
    // already Ana's occupation and is not lowered to a reservation; 10:00 began before the period
    // and is left out.
    EXPECT_EQ(held(ana), QStringLiteral("01 10:30R,01 11:00O,01 11:30R"));
    // 12:00 lies inside the period just marked, but it is held by another patient: marking does
    // not take it over and still returns true. The refusal belongs to the availability check,
    // which has to come before.
    EXPECT_EQ(held(beto), QStringLiteral("01 12:00O"));
    // Freeing the reservation leaves the admission's slot; an occupation takes over reserved ones.
    ASSERT_TRUE(Libe_pla(bed, at(1, 10), at(1, 13), ana, SlotReserved));
    // The state passed to Libe_pla chooses what is freed: 10:30 and 11:30 were reserved and go,
    // 11:00 is occupied and stays, though all three are Ana's and in the period.
    EXPECT_EQ(held(ana), QStringLiteral("01 11:00O"));
    ASSERT_TRUE(Marc_pla(bed, at(1, 10), at(1, 10, 30), ana, SlotReserved));
    // The opposite direction to the marking above: over the patient's own slots an occupation
    // replaces a reservation, so 10:00 and 10:30 go from R to O and the free 11:30 is taken as
    // well.
    ASSERT_TRUE(Marc_pla(bed, at(1, 10), at(1, 12), ana, SlotOccupied));
    EXPECT_EQ(held(ana), QStringLiteral("01 10:00O,01 10:30O,01 11:00O,01 11:30O"));
    EXPECT_EQ(held(beto), QStringLiteral("01 12:00O"));
}

TEST_F(Slots, BedsAndTypesWithHeldSlotsAreKnown)
{
    const int other = fixture::bedType(QStringLiteral("YY"), QStringLiteral("OTRA"));
    fixture::freeSlots(bed, at(1, 0), at(1, 2));
    // Free slots alone do not make a bed or its type count as occupied; one slot with a patient
    // does.
    EXPECT_FALSE(Plaz_ocu(bed));
    EXPECT_FALSE(Tpla_ocu(type));
    fixture::hold(bed, at(1, 1), at(1, 1), ana, SlotReserved);
    EXPECT_TRUE(Plaz_ocu(bed));
    EXPECT_TRUE(Tpla_ocu(type));
    // The answer for a type goes through its beds: this one has none, so the slot held under the
    // other type must not reach it.
    EXPECT_FALSE(Tpla_ocu(other));
}

// The slot form as the menu opens it in each mode.
class SlotForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        // The tables are named from the dependent ones to those they refer to: slots before beds,
        // beds before types.
        start({"PLAZAS_REQU", "PLAZAS_DISP", "PLAZAS_PRIN", "TIPOPLAZ_PRIN"});
        const int type = fixture::bedType(QStringLiteral("XX"), QStringLiteral("SALA"));
        bed = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
        fixture::bed(QStringLiteral("0002"), QStringLiteral("CAMA DOS"), type);
    }
    // Leaves the form on January 2027 with its action chosen. The choice of beds, one from the
    // combo or a painted group, is left to the test.
    Form* ready(const char* menu, const QString& action)
    {
        Form* f = openCode(menu, "FrmDISP");
        choose(f, action);
        find<QDateEdit>(f, "Fini_trb")->setDate(QDate(2027, 1, 1));
        find<QDateEdit>(f, "Ffin_trb")->setDate(QDate(2027, 1, 31));
        return f;
    }
    int bed = 0;
};

TEST_F(SlotForm, GeneratesTheChosenBedsMonthAndRemovesItsFreeSlots)
{
    // The same form class serves two menu entries. JTGA opens it to enable slots, with its own
    // title and without the delete button; JTGB below opens it to remove them, without the new
    // one.
    Form* f = ready("JTGA", QStringLiteral("Nuevo"));
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("HABILITACIÓN DE DISPONIBILIDAD DE PLAZAS (")));
    EXPECT_FALSE(f->Comm_bar()->action(QStringLiteral("Eliminar"))->isVisible());
    QComboBox* beds = combo(f, "Plaz_cbx");
    beds->setCurrentIndex(beds->findText(QStringLiteral("CAMA UNO")));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The second bed exists but was not chosen, so the slots belong to a single bed.
    EXPECT_EQ(q(QStringLiteral("select count(*) || ' ' || count(distinct plaz_rgt) from [PLAZAS_DISP]")),
              QStringLiteral("1488 1"));
    // The save also leaves a row in the work log: the action and the period, with dates as
    // day/month/year.
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|01/01/2027 - 31/01/2027"));

    // Only one bed has slots, so the time alone picks a single row. The patient id is just a
    // number here: for the removal the slot only has to be held.
    run(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = 1, esta_pld = 'O' where fech_pld = '2027-01-15 10:00'"));
    Form* g = ready("JTGB", QStringLiteral("Eliminar"));
    EXPECT_TRUE(g->windowTitle().startsWith(QStringLiteral("DESHABILITACIÓN DE DISPONIBILIDAD DE PLAZAS (")));
    EXPECT_FALSE(g->Comm_bar()->action(QStringLiteral("Nuevo"))->isVisible());
    find<QRadioButton>(g, "Tipo_trb(1)")->click();
    auto* group = find<QPushButton>(g, "Pint_pla");
    // Taken before the refusal, because the checks below compare with the colour the button had at
    // rest.
    const QColor unpainted = shownColor(group);
    // Nothing painted: refused, nothing removed, the button that paints the beds painted itself,
    // with the keyboard on it.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(g);
    // A refused save leaves the form in its action, so the missing choice can be filled in and
    // confirmed again without starting over.
    EXPECT_EQ(g->action(), QStringLiteral("Eliminar"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_DISP]")), QStringLiteral("1488"));
    EXPECT_NE(shownColor(group), unpainted);
    EXPECT_EQ(QApplication::focusWidget(), group);
    // Bed one picked in the window the button opens: the button is painted back.
    const auto window = lookupWindows().pick;
    // Stands in for the lookup window. The choice comes back in the Tag property of the control
    // that opened it, as the list of codes, "##", the text to show and "##", the same form the
    // selection argument of Gene_pla takes.
    lookupWindows().pick = [](QWidget* origin, const QString&, const QString&, const QString&, const QString&) {
        origin->setProperty("Tag", QStringLiteral("('0001')##0001##"));
    };
    group->click();
    // The picker is shared by whatever opens a lookup window, so the previous one is put back as
    // soon as the click has used the replacement.
    lookupWindows().pick = window;
    EXPECT_EQ(shownColor(group), unpainted);
    accept(g);
    // Of the 1488 slots only the one given a patient above is left.
    EXPECT_EQ(q(QStringLiteral("select count(*) || ' ' || min(fech_pld) from [PLAZAS_DISP]")),
              QStringLiteral("1 2027-01-15 10:00:00"));
}

// Covers the forms of the bed types and of the beds. PLAZAS_REQU is not among the tables named in
// SetUp, so a test that reads it has to empty it itself.
class BedMasters : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"PLAZAS_DISP", "PLAZAS_PRIN", "TIPOPLAZ_REQU", "TIPOPLAZ_PRIN"});
    }
    // Leaves the box for the next control, as Tab does.
    void leave(Form* f, const char* name, const QString& text)
    {
        box(f, name)->setFocus(Qt::TabFocusReason);
        // Clearing first lets an empty text count as typed: nothing is entered and the box is left
        // blank.
        box(f, name)->clear();
        type(f, QLatin1String(name), text);
        key(f, Qt::Key_Tab);
        pump();
    }
};

TEST_F(BedMasters, ATypeOffersSixtyMinutesKeepsThirtyAtLeastAndCompletesItsVisitingHours)
{
    Form* f = openCode("JTP", "FrmTPLA");
    openRecord(f, QStringLiteral("Nuevo"), "Tpla_trb", QStringLiteral("aa"));
    EXPECT_EQ(box(f, "Inte_trb")->text(), QStringLiteral("60"));
    // The minutes have a floor of 30: 15 is raised to it, and a text that is no number gives 30
    // and not the 60 first offered. Hours are completed from their digits, 8 to 08:00 and 830 to
    // 08:30, and an emptied hour stays empty. The order matters: the last value left in each box
    // is the one saved below.
    const struct {
        const char* box;
        const char* typed;
        const char* shown;
    } cases[] = {{"Inte_trb", "15", "30"},        {"Inte_trb", "xx", "30"},          {"Inte_trb", "45", "45"},
                 {"Visi_trb_inic", "8", "08:00"}, {"Visi_trb_fina", "830", "08:30"}, {"Visi_trb_fina", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        leave(f, c.box, QLatin1String(c.typed));
        EXPECT_EQ(box(f, c.box)->text(), QLatin1String(c.shown));
    }
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("sala"));
    accept(f);
    // The dash shows that the emptied visiting hour is stored as null: an empty string would pass
    // through the coalesce and leave nothing after 08:00. Code and name were typed in lower case
    // and are stored in capitals.
    EXPECT_EQ(
        q(QStringLiteral("select tpla_tpl || ' ' || nomb_tpl || ' ' || inte_tpl || ' ' || visi_tpl_inic || ' ' || "
                         "coalesce(visi_tpl_fina, '-') from [TIPOPLAZ_PRIN]")),
        QStringLiteral("AA SALA 45 08:00 -"));
}

TEST_F(BedMasters, StoredRequirementsKeepTheirNumbersAndNewOnesFollowTheTablesHighest)
{
    const int kept = fixture::bedType(QStringLiteral("AA"), QStringLiteral("SALA"));
    const int other = fixture::bedType(QStringLiteral("BB"), QStringLiteral("OTRA"));
    // The other type's number 9 is higher than both of this type's, which tells a numbering over
    // the whole table from one kept per type.
    run(QStringLiteral("insert into [TIPOPLAZ_REQU] (tpla_rgt, rtpl_tpq, nomb_tpq, orde_tpq) values "
                       "(%1, 4, 'OXIGENO', 1), (%1, 7, 'TELEVISOR', 2), (%2, 9, 'CUNA', 0)")
            .arg(kept)
            .arg(other));
    Form* f = openCode("JTP", "FrmTPLA");
    openRecord(f, QStringLiteral("Abrir"), "Tpla_trb", QStringLiteral("AA"));
    auto* grid = find<QTableWidget>(f, "Requ_hoj");
    // The grid shows the stored requirements followed by 16 blank rows, so with two stored the
    // first blank one is row 2.
    ASSERT_EQ(grid->rowCount(), 2 + 16);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("OXIGENO"));
    // The first emptied, a new one typed on the first blank row.
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(0, 1);
    key(f, Qt::Key_Delete);
    // Row 2 is still the first blank one: emptying the name in row 0 does not move the rows below
    // it.
    grid->setCurrentCell(2, 1);
    type(f, QStringLiteral("Requ_hoj"), QStringLiteral("biombo"));
    grid->setCurrentCell(2, 2);
    type(f, QStringLiteral("Requ_hoj"), QStringLiteral("3"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Number 4 goes with its emptied name and is not given out again, 7 is left as it was, and the
    // new row gets 10, one above the other type's 9, where counting within this type would have
    // given 8.
    EXPECT_EQ(
        q(QStringLiteral("select string_agg(rtpl_tpq || ' ' || nomb_tpq || ' ' || orde_tpq, ',' order by rtpl_tpq) "
                         "from [TIPOPLAZ_REQU] where tpla_rgt = %1")
              .arg(kept)),
        QStringLiteral("7 TELEVISOR 2,10 BIOMBO 3"));
}

TEST_F(BedMasters, ABedIsProposedTheNextCodeAndKeepsThirtyMinutesAtLeast)
{
    const int kept = fixture::bedType(QStringLiteral("AA"), QStringLiteral("SALA"));
    // Codes run from 0001 to 0012, padded to four digits. Twelve of them carry the proposal past
    // the change from one digit to two.
    for (int i = 1; i <= 12; ++i)
        fixture::bed(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("CAMA %1").arg(i), kept);
    Form* f = openCode("JTB", "FrmPLAZ");
    // The proposal depends on the action: opening offers the highest stored code, 0012, and a new
    // bed the one after it.
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Plaz_trb")->text(), QStringLiteral("0012"));
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Plaz_trb")->text(), QStringLiteral("0013"));
    // Return accepts the proposed code, and only then is the data part enabled; the assertion
    // stops the test before it types into boxes that are closed.
    key(f, Qt::Key_Return);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Inte_trb")->text(), QStringLiteral("30"));
    leave(f, "Inte_trb", QStringLiteral("20"));
    EXPECT_EQ(box(f, "Inte_trb")->text(), QStringLiteral("30"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cama trece"));
    QComboBox* types = combo(f, "Tipo_cbx");
    types->setCurrentIndex(types->findText(QStringLiteral("SALA")));
    accept(f);
    // The occupation charge was left blank and does not stop the save; a null there reads as 0.
    EXPECT_EQ(q(QStringLiteral("select nomb_pla || ' ' || tpla_rgt || ' ' || inte_pla || ' ' || coalesce(carg_rgt, 0) "
                               "from [PLAZAS_PRIN] where plaz_pla = '0013'")),
              QStringLiteral("CAMA TRECE %1 30 0").arg(kept));
}

// A bed deleted takes its free slots and their requirement rows with it; another bed keeps its own.
TEST_F(BedMasters, ADeletedBedTakesItsFreeSlotsAndTheirRequirements)
{
    const int type = fixture::bedType(QStringLiteral("AA"), QStringLiteral("SALA"));
    const int gone = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
    const int kept = fixture::bed(QStringLiteral("0002"), QStringLiteral("CAMA DOS"), type);
    const QDateTime nine(QDate(2027, 1, 10), QTime(9, 0));
    // The fixture's SetUp does not name this table, and the check at the end reads all of it, so
    // rows left from elsewhere would show up as other beds.
    run(QStringLiteral("delete from [PLAZAS_REQU]"));
    for (int bed : {gone, kept}) {
        fixture::freeSlots(bed, nine, nine.addSecs(3600));
        // A requirement row belongs to a slot through the bed and the start time, so it uses the
        // same nine o'clock as the first slot. Lite_fhr writes the time as a complete SQL value,
        // which is why %2 has no quotes around it.
        run(QStringLiteral("insert into [PLAZAS_REQU] (plaz_rgt, fech_plq, rtpl_plq) values (%1, %2, 1)")
                .arg(bed)
                .arg(Lite_fhr(nine)));
    }
    Form* f = openCode("JTB", "FrmPLAZ");
    openRecord(f, QStringLiteral("Eliminar"), "Plaz_trb", QStringLiteral("0001"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The three tables carry the bed's id in the same column, so one query serves them. An emptied
    // table fails as well: it would give an empty text and not the kept bed's id.
    for (const char* table : {"PLAZAS_PRIN", "PLAZAS_DISP", "PLAZAS_REQU"})
        EXPECT_EQ(
            q(QStringLiteral("select string_agg(distinct plaz_rgt::text, ',') from [%1]").arg(QLatin1String(table))),
            QString::number(kept))
            << table;
}

// A bed without its type is refused with the boxes left blank painted; the type combo keeps its
// colour.
TEST_F(BedMasters, ABedWithoutTypeIsRefusedWithoutPaintingTheTypeCombo)
{
    // The combo has a type to offer, so the refusal comes from none being chosen.
    fixture::bedType(QStringLiteral("AA"), QStringLiteral("SALA"));
    Form* f = openCode("JTB", "FrmPLAZ");
    choose(f, QStringLiteral("Nuevo"));
    key(f, Qt::Key_Return);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    const QColor before = shownColor(combo(f, "Tipo_cbx"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_FALSE(f->atRest());
    EXPECT_EQ(backColor(box(f, "Nomb_trb")), ErrorColor);
    EXPECT_EQ(shownColor(combo(f, "Tipo_cbx")), before);
    // With the name filled in, the missing type alone has to be enough to refuse the save.
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cama"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_FALSE(f->atRest());
    EXPECT_EQ(shownColor(combo(f, "Tipo_cbx")), before);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_PRIN]")), QStringLiteral("0"));
}

// The bed's occupation charge is a practice: a charge of another type is told as such, is not
// saved, and a practice typed in its place is.
TEST_F(BedMasters, TheOccupationChargeOfAnotherTypeIsToldToBeAPractice)
{
    fixture::bedType(QStringLiteral("AA"), QStringLiteral("SALA"));
    fixture::chargeType(QStringLiteral("P"), QStringLiteral("PRACTICA"), false);
    fixture::charge({.code = "ZMED", .name = "SUERO", .type = "M"});
    // No type is passed, so the fixture's default has to be the practice type for the last save of
    // this test to go through.
    const int practice = fixture::charge({.code = "ZDIA", .name = "DIA DE INTERNACION"});
    Form* f = openCode("JTB", "FrmPLAZ");
    choose(f, QStringLiteral("Nuevo"));
    key(f, Qt::Key_Return);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cama"));
    QComboBox* types = combo(f, "Tipo_cbx");
    types->setCurrentIndex(types->findText(QStringLiteral("SALA")));
    const QString told = QStringLiteral("El Cargo Debe Ser de Tipo PRACTICA !!");
    scriptedUi().expect(told);
    // The first telling comes on leaving the box: it is painted and the name beside it stays
    // blank, but the wrong code is still in it.
    leave(f, "Carg_trb", QStringLiteral("ZMED"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(backColor(box(f, "Carg_trb")), ErrorColor);
    EXPECT_EQ(box(f, "Nomb_crg")->text(), QString());
    // Confirming tells the same again: the save repeats the check, so a code left standing in the
    // box after the first message is not stored.
    scriptedUi().expect(told);
    accept(f);
    EXPECT_FALSE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_PRIN]")), QStringLiteral("0"));
    leave(f, "Carg_trb", QStringLiteral("ZDIA"));
    EXPECT_EQ(box(f, "Nomb_crg")->text(), QStringLiteral("DIA DE INTERNACION"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // What the bed stores is the charge's id, not the code that was typed.
    EXPECT_EQ(q(QStringLiteral("select carg_rgt from [PLAZAS_PRIN]")), QString::number(practice));
}

class Disablings : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"TRANSITO_DETA", "TRANSITO_PRIN", "PLAZAS_DISP", "PLAZAS_PRIN", "TIPOPLAZ_PRIN"});
        bed = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"),
                           fixture::bedType(QStringLiteral("XX"), QStringLiteral("SALA")));
    }
    int bed = 0;
};

TEST_F(Disablings, ANewDisablingTakesTheNextTransitNumberAndTakesTheBedOutOfService)
{
    // Disablings share table and numbering with the transfers. This transfer holds 00000040, so
    // the disabling is offered 00000041 although it is the first of its kind.
    run(QStringLiteral("insert into [TRANSITO_PRIN] (tran_tra, tipo_tra, plaz_rgt_dest) values ('00000040', 'TRA', %1)")
            .arg(bed));
    Form* f = openCode("JTF", "FrmDESH");
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Rese_trb")->text(), QStringLiteral("00000041"));
    // On this form choosing Nuevo is enough to enable the data part; no Return on the number is
    // needed first.
    ASSERT_TRUE(f->Datos()->isEnabled());
    QComboBox* beds = combo(f, "Plaz_cbx");
    beds->setCurrentIndex(beds->findText(QStringLiteral("CAMA UNO")));
    enter(f, "Fech_trb_ingr", QStringLiteral("10/01/2027"));
    enter(f, "Hora_trb_ingr", QStringLiteral("8"));
    enter(f, "Fech_trb_egre", QStringLiteral("12/01/2027"));
    enter(f, "Hora_trb_egre", QStringLiteral("1830"));
    // The apostrophe would end the SQL text early if it were joined in as typed; it has to arrive
    // whole in the row read below.
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("o'higgins"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select p.tran_tra || '|' || p.tipo_tra || '|' || p.plaz_rgt_dest || '|' || "
                               "p.fech_tra_ingr || '|' || p.fech_tra_egre || '|' || coalesce(p.mdpl_tra, '-') || '|' "
                               "|| d.obse_trd from [TRANSITO_PRIN] p inner join [TRANSITO_DETA] d on d.tran_trd = "
                               "p.tran_tra where p.tipo_tra = 'DES'")),
              QStringLiteral("00000041|DES|%1|2027-01-10 08:00:00|2027-01-12 18:30:00|-|O'HIGGINS").arg(bed));
    // The stay asked for begins at 18:30 on the 12th, the very minute the disabling ends, and is
    // refused: the end minute still belongs to the disabling. The patient is 0, as no one in
    // particular is asking.
    EXPECT_EQ(
        Disp_why(bed, QDateTime(QDate(2027, 1, 12), QTime(18, 30)), QDateTime(QDate(2027, 1, 13), QTime(9, 0)), 0),
        BedTaken);

    // The transfer's number is no disabling; cancelling one puts the bed back in service.
    scriptedUi().expect(QStringLiteral("Deshabilitación Inexistente !!"));
    openRecord(f, QStringLiteral("Abrir"), "Rese_trb", QStringLiteral("40"));
    EXPECT_TRUE(scriptedUi().allShown());
    openRecord(f, QStringLiteral("Anular"), "Rese_trb", QStringLiteral("41"));
    EXPECT_EQ(box(f, "Obse_trb")->text(), QStringLiteral("O'HIGGINS"));
    accept(f);
    // The morning of the 11th lies well inside the period, so only the cancelling can make the
    // reason empty.
    EXPECT_TRUE(Disp_why(bed, QDateTime(QDate(2027, 1, 11), QTime(0, 0)), QDateTime(QDate(2027, 1, 11), QTime(9, 0)), 0)
                    .isEmpty());
    // A cancelled record says so when it is opened, before the deletion is confirmed, and can
    // still be deleted.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Rese_trb", QStringLiteral("41"));
    accept(f);
    // The transfer with number 40 is the one row left, and the deleted disabling took its detail
    // row with it.
    EXPECT_EQ(q(QStringLiteral("select (select count(*) from [TRANSITO_PRIN]) || ' ' || (select count(*) from "
                               "[TRANSITO_DETA])")),
              QStringLiteral("1 0"));
}

} // namespace
} // namespace velmor::test
