// The reservation form: the period rule, the availability check inside the save, the slots it
// holds, frees and marks again, and the requirements it keeps.
#include "inpatient/beds/logic/beds.h"
#include "inpatient/fixtures.h"
#include "support/masterform.h"
#include "support/saveunderway.h"

#include <QComboBox>
#include <QTreeWidget>

#include <tuple>

namespace velmor::test {
namespace {

// Everything happens on one day, 10 January 2027; the next midnight is written at(0).addDays(1).
QDateTime at(int hour, int minute = 0) { return QDateTime(QDate(2027, 1, 10), QTime(hour, minute)); }

// Drives the reservation form against one bed with half-hour slots for the whole day and two
// patients, so each test can reason about which starts are held and by whom.
class Reservations : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"RESERVAS_REQU", "RESERVAS_DETA", "RESERVAS_PRIN", "PLAZAS_REQU", "PLAZAS_DISP", "PLAZAS_PRIN",
               "TIPOPLAZ_REQU", "TIPOPLAZ_PRIN", "TRANSITO_DETA", "TRANSITO_PRIN"});
        type = fixture::bedType(QStringLiteral("CM"), QStringLiteral("CAMA"));
        // Numbers 4 and 7 differ from the positions 1 and 2 on purpose: what a reservation stores
        // can then be told apart from the row it was ticked on.
        run(QStringLiteral("insert into [TIPOPLAZ_REQU] (tpla_rgt, rtpl_tpq, nomb_tpq, orde_tpq) values "
                           "(%1, 4, 'OXIGENO', 1), (%1, 7, 'TELEVISOR', 2)")
                .arg(type));
        bed = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
        fixture::freeSlots(bed, at(0), at(0).addDays(1));
        ana = fixture::patient({.number = QStringLiteral("101"), .name = QStringLiteral("ANA")});
        beto = fixture::patient({.number = QStringLiteral("102"), .name = QStringLiteral("BETO")});
    }
    Form* openForm() { return openCode("JVB", "FrmRESE"); }
    // A new reservation of the patient for the bed over the period, filled in and not confirmed.
    void fill(Form* f, const char* patient, const QDateTime& from, const QDateTime& to, bool withBed = true)
    {
        enter(f, "Paci_trb", QLatin1String(patient));
        QComboBox* types = combo(f, "Tpla_cbx");
        types->setCurrentIndex(types->findText(QStringLiteral("CAMA")));
        // Setting the index from code does not emit activated, which Qt sends only when the user
        // chooses, so it is sent by hand. It comes before the bed is looked up, in the order a
        // user would follow.
        emit types->activated(types->currentIndex());
        QComboBox* beds = combo(f, "Plaz_cbx");
        beds->setCurrentIndex(beds->findText(withBed ? QStringLiteral("CAMA UNO") : QStringLiteral("<NINGUNA>")));
        period(f, from, to);
    }
    void period(Form* f, const QDateTime& from, const QDateTime& to)
    {
        enter(f, "Fech_trb_inic", from.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_inic", from.time().toString(QStringLiteral("HH:mm")));
        enter(f, "Fech_trb_fina", to.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_fina", to.time().toString(QStringLiteral("HH:mm")));
    }
    Form* newReservation(const char* patient, const QDateTime& from, const QDateTime& to)
    {
        Form* f = openForm();
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_TRUE(f->Datos()->isEnabled());
        fill(f, patient, from, to);
        return f;
    }
    // The slots held, as "HH:mm<state><patient>".
    QString held() const
    {
        // Free slots are left out, and so would be a held one without a state, since a null makes
        // its whole entry null.
        return q(QStringLiteral("select string_agg(to_char(fech_pld, 'HH24:MI') || esta_pld || paci_rgt, ',' order by "
                                "fech_pld) from [PLAZAS_DISP] where paci_rgt is not null"));
    }
    QString mark(int hour, int minute, int patient) const
    {
        // Always with the state R, so it describes a reserved slot: mark(9, 30, ana) gives
        // "09:30R" and Ana's id. An occupied one has to be written out, as the tests below do.
        return QStringLiteral("%1:%2R%3")
            .arg(hour, 2, 10, QLatin1Char('0'))
            .arg(minute, 2, 10, QLatin1Char('0'))
            .arg(patient);
    }
    int type = 0, bed = 0, ana = 0, beto = 0;
};

TEST_F(Reservations, AStayOfLessThanThirtyMinutesIsRefusedAndThirtyAreReserved)
{
    Form* f = newReservation("101", at(10), at(10));
    EXPECT_EQ(box(f, "Rese_trb")->text(), QStringLiteral("00000001"));
    // Both sides of the limit: no stay at all and 29 minutes are refused with nothing stored, and
    // the form stays in Nuevo, so the same one is corrected until exactly 30 minutes pass.
    for (const QDateTime& exit : {at(10), at(10, 29)}) {
        period(f, at(10), exit);
        scriptedUi().expect(QStringLiteral(
            "Fecha y Hora de Egreso Deben Ser Mayores que las de Ingreso en por lo Menos 30 Minutos !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_PRIN]")), QStringLiteral("0"));
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    }
    period(f, at(10), at(10, 30));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select rese_res || ' ' || paci_rgt || ' ' || tpla_rgt || ' ' || plaz_rgt || ' ' || "
                               "fech_res_inic || ' ' || fech_res_fina from [RESERVAS_PRIN]")),
              QStringLiteral("00000001 %1 %2 %3 2027-01-10 10:00:00 2027-01-10 10:30:00").arg(ana).arg(type).arg(bed));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_DETA]")), QStringLiteral("1"));
    // Thirty minutes take two slots, because the one that starts at the exit minute is held too.
    EXPECT_EQ(held(), mark(10, 0, ana) + QLatin1Char(',') + mark(10, 30, ana));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000001 - 101  ANA"));
}

TEST_F(Reservations, AnotherPatientsReservationOrADisablingRefusesTheBed)
{
    newReservation("101", at(10), at(12));
    accept(currentForm(QStringLiteral("FrmRESE")));
    // Ending at the minute another patient's slot starts is refused.
    Form* f = newReservation("102", at(8), at(10));
    scriptedUi().expect(BedTaken);
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_PRIN]")), QStringLiteral("1"));

    // A bed in quarantine takes no one over the disabled hours.
    fixture::disabling(bed, at(14), at(16));
    // From 15:30 to 17:00 is clear of Ana's slots, so only the disabling that ends at 16:00 can
    // refuse it.
    period(f, at(15, 30), at(17));
    scriptedUi().expect(BedTaken);
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_PRIN]")), QStringLiteral("1"));

    // Without a bed nothing is held and nothing refuses.
    QComboBox* beds = combo(f, "Plaz_cbx");
    beds->setCurrentIndex(beds->findText(QStringLiteral("<NINGUNA>")));
    // The period is still the one just refused; with no bed chosen, the disabling no longer
    // matters.
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_PRIN] where plaz_rgt is null")), QStringLiteral("1"));
    // The distinct count skips the free slots, so its 1 is Ana: Beto's reservation was stored
    // without holding any.
    EXPECT_EQ(q(QStringLiteral("select count(distinct paci_rgt) from [PLAZAS_DISP]")), QStringLiteral("1"));
}

TEST_F(Reservations, OfTwoWorkstationsReservingOneBedTheSecondIsRefused)
{
    // Another workstation is in the middle of its save: it holds the save lock and has marked the
    // bed for its patient, not yet committed, when this one confirms the same bed and period.
    SaveUnderWay other;
    // The marks are 10:00, 10:30 and 11:00, and the period confirmed below overlaps the last two.
    // Until they are committed this connection cannot see them, so a check made before getting the
    // save lock would find the bed free.
    ASSERT_TRUE(other.start(
        {QStringLiteral("update plazas_disp set paci_rgt = %1, esta_pld = 'R' where plaz_rgt = %2 and fech_pld "
                        "between '2027-01-10 10:00' and '2027-01-10 11:00'")
             .arg(ana)
             .arg(bed)}));
    Form* f = newReservation("102", at(10, 30), at(12));
    scriptedUi().expect(BedTaken);
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // The other save had finished by the time this one was refused, so the check ran after the
    // wait for the lock and saw the committed marks.
    EXPECT_TRUE(other.committed());
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(held(), mark(10, 0, ana) + QLatin1Char(',') + mark(10, 30, ana) + QLatin1Char(',') + mark(11, 0, ana));
    // The other workstation only marks slots, so a row here could only come from the refused save.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_PRIN]")), QStringLiteral("0"));
}

TEST_F(Reservations, EditingKeepsTheRequirementsAndMovesTheSlots)
{
    Form* f = newReservation("101", at(10), at(11));
    auto* requ = find<QTreeWidget>(f, "Requ_lvw");
    ASSERT_EQ(requ->topLevelItemCount(), 2);
    // Ticks the second requirement shown, the one numbered 7.
    requ->topLevelItem(1)->setCheckState(0, Qt::Checked);
    accept(f);
    // An admission of the same patient meanwhile occupies one of the slots.
    fixture::hold(bed, at(11), at(11), ana, SlotOccupied);

    openRecord(f, QStringLiteral("Abrir"), "Rese_trb", QStringLiteral("1"));
    EXPECT_EQ(box(f, "Rese_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(requ->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(requ->topLevelItem(0)->checkState(0), Qt::Unchecked);
    period(f, at(13), at(13, 30));
    accept(f);
    // One row with 7: saving again neither loses the tick nor stores it twice, and it keeps the
    // type's own number and not the row's position.
    EXPECT_EQ(q(QStringLiteral("select string_agg(cast(rtpl_rsq as varchar), ',') from [RESERVAS_REQU]")),
              QStringLiteral("7"));
    // Moving the period frees 10:00 and 10:30, which were still reserved, and marks 13:00 and
    // 13:30. The 11:00 slot was Ana's as well but is occupied by now, so the reservation does not
    // free it.
    EXPECT_EQ(held(), QStringLiteral("11:00O%1,").arg(ana) + mark(13, 0, ana) + QLatin1Char(',') + mark(13, 30, ana));
}

TEST_F(Reservations, AReservationSavedAgainIsCheckedForTheBedButNotAgainstItsOwnSlots)
{
    accept(newReservation("101", at(10), at(11)));
    Form* f = currentForm(QStringLiteral("FrmRESE"));
    choose(f, QStringLiteral("Nuevo"));
    fill(f, "102", at(13), at(14));
    accept(f);
    const QString stored = QStringLiteral("select string_agg(rese_res || ' ' || paci_rgt || ' ' || "
                                          "to_char(fech_res_inic, 'HH24:MI') || '-' || to_char(fech_res_fina, "
                                          "'HH24:MI'), ',' order by rese_res) from [RESERVAS_PRIN]");
    struct Case {
        const char* what;
        const char* number;
        const char* patient;
        QDateTime from, to;
        bool refused;
    };
    // In this order: each accepted row is the stored state of the next.
    const Case cases[] = {
        {"saved again as it stands", "1", "101", at(10), at(11), false},
        {"widened over its own slots and free ones", "1", "101", at(9, 30), at(11, 30), false},
        {"widened into another patient's slots", "2", "102", at(11), at(14), true},
        {"moved onto another patient's slots", "2", "102", at(9), at(10), true},
        {"its own slots given to another patient", "1", "102", at(9, 30), at(11, 30), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read before each row, because the accepted ones change the stored state and a refusal
        // has to leave it exactly as it found it.
        const QString before = q(stored);
        openRecord(f, QStringLiteral("Abrir"), "Rese_trb", QLatin1String(c.number));
        ASSERT_TRUE(f->Datos()->isEnabled());
        enter(f, "Paci_trb", QLatin1String(c.patient));
        period(f, c.from, c.to);
        if (c.refused)
            scriptedUi().expect(BedTaken);
        accept(f);
        if (c.refused) {
            EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
            EXPECT_EQ(q(stored), before);
        } else {
            EXPECT_TRUE(f->atRest());
        }
    }
    EXPECT_EQ(q(stored), QStringLiteral("00000001 %1 09:30-11:30,00000002 %2 13:00-14:00").arg(ana).arg(beto));
    QStringList marks;
    // Five slots for 9:30 to 11:30 and three for 13:00 to 14:00, exit minutes included. The
    // refused moves freed none and marked none. Only the first entry names std::tuple; the others
    // take their type from it.
    for (const auto& [hour, minute, patient] : {std::tuple{9, 30, ana},
                                                {10, 0, ana},
                                                {10, 30, ana},
                                                {11, 0, ana},
                                                {11, 30, ana},
                                                {13, 0, beto},
                                                {13, 30, beto},
                                                {14, 0, beto}})
        marks << mark(hour, minute, patient);
    EXPECT_EQ(held(), marks.join(QLatin1Char(',')));
}

TEST_F(Reservations, CancellingFreesTheSlotsAndRestoringTakesThemAgain)
{
    accept(newReservation("101", at(10), at(10, 30)));
    Form* f = currentForm(QStringLiteral("FrmRESE"));
    // The one action works both ways: on a reservation in force it cancels, on a cancelled one it
    // restores, and there the record says it is cancelled as it is opened.
    openRecord(f, QStringLiteral("Anular"), "Rese_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(held(), QString());
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Rese_trb", QStringLiteral("1"));
    accept(f);
    // A null in anul is what marks the reservation as in force again.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_PRIN] where anul is null")), QStringLiteral("1"));
    EXPECT_EQ(held(), mark(10, 0, ana) + QLatin1Char(',') + mark(10, 30, ana));

    // Cancelled again, its slots taken by another patient meanwhile: the restore is refused.
    openRecord(f, QStringLiteral("Anular"), "Rese_trb", QStringLiteral("1"));
    accept(f);
    // Only the second of the two slots is taken. 10:00 is still free, but one slot in other hands
    // is enough to refuse the restore.
    fixture::hold(bed, at(10, 30), at(10, 30), beto, SlotOccupied);
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Rese_trb", QStringLiteral("1"));
    // Two messages in turn: the first comes on opening the record, this one on confirming, so it
    // is announced between the two steps.
    scriptedUi().expect(BedTaken);
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // The refused restore leaves the reservation cancelled.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [RESERVAS_PRIN] where anul is null")), QStringLiteral("0"));

    // Deleting removes its rows and leaves the other patient's slot.
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Rese_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(
        q(QStringLiteral("select (select count(*) from [RESERVAS_PRIN]) + (select count(*) from [RESERVAS_DETA])")),
        QStringLiteral("0"));
    // The deleted reservation covered 10:30 as well, but that slot is Beto's by now and keeps its
    // patient and state.
    EXPECT_EQ(held(), QStringLiteral("10:30O%1").arg(beto));
}

} // namespace
} // namespace velmor::test
