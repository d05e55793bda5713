// The slot writers of the appointment book against the sandbox: creation and removal, the slots
// of a day's scheme, giving and cancelling with their history, the guards against what another
// workstation wrote meanwhile, and the day move with the booking's charges.
#include "appointmentbookfixtures.h"
#include "clinical/appointments/logic/appointments.h"
#include "clinical/fixtures.h"
#include "core/params.h"
#include "masters/fixtures.h"
#include "support/dbtest.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

using namespace turnos;

// Each test starts from emptied tables with one professional, P1, and two patients, numbered 100
// and 200. The writers under test are called directly, and the helpers then read the tables back
// as one string, so that a single comparison covers the rows present, their order and their
// content.
class Slots : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Some tests count the rows of a whole table, such as the 4 in TURNOS_LIQU, and that holds
        // only because the tables are emptied here. A failed delete ends SetUp, and GoogleTest
        // then skips the test body.
        for (const char* t :
             {"TURNOS_PRIN", "TURNOS_LIQU", "TURNOS_HIST", "TURNOS_CANC", "TURNOS_CARG", "TURNOS_RESE", "PROFESIO_PRIN",
              "PROFESIO_HORA", "PACIENTE_PRIN", "PACIENTE_DETA", "PACIENTE_IMAG", "CARGOS_PRIN", "CARGOS_DETA"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // Turn_grb stores this user as the one who gave the slot, so the tests expect ANA until
        // they set another.
        par().Usua_par = QStringLiteral("ANA");
        // The fixtures must come after the deletes, which would otherwise remove these rows too.
        prof = fixture::bookedProfessional(QStringLiteral("P1"), QStringLiteral("DR. UNO"), QStringLiteral("CLI"));
        patient = fixture::patient({.number = QStringLiteral("100"), .name = QStringLiteral("PEREZ JUAN")});
        other = fixture::patient({.number = QStringLiteral("200"), .name = QStringLiteral("GOMEZ ANA")});
    }
    static QString q(const QString& sql) { return Rspt_sql(sql); }
    // The slots of a day as "hour:patient number:origin", in hour order.
    QString day(const QDate& d) const
    {
        // The left join keeps free slots, shown with "-" as the patient. The hour has a colon of
        // its own: "09:00:100:N" is hour 09:00, patient 100, origin N. The hours sort as text, so
        // the order number 00001 comes before 09:00.
        return q(
            QStringLiteral("select string_agg(t.hora_tur || ':' || coalesce(c.paci_pac, '-') || ':' || t.esta_tur, "
                           "' ' order by t.hora_tur) from [TURNOS_PRIN] t left join [PACIENTE_PRIN] c "
                           "on c.paci_rgt = t.paci_rgt where t.prof_rgt = %1 and t.fech_tur = %2")
                .arg(prof)
                .arg(Lite_fch(d)));
    }
    static QString charges(int slot)
    {
        return q(
            QStringLiteral("select string_agg(g.secu_tug || '=' || coalesce(c.carg_crg, '?') || 'x' || g.cant_tug, "
                           "' ' order by g.secu_tug) from [TURNOS_CARG] g left join [CARGOS_PRIN] c "
                           "on c.carg_rgt = g.carg_rgt where g.turn_rgt = %1")
                .arg(slot));
    }
    static int count(const QString& table, int slot)
    {
        return q(QStringLiteral("select count(*) from [%1] where turn_rgt = %2").arg(table).arg(slot)).toInt();
    }
    // This date must stay a Monday, since scheme lines for weekday 2 are expected to fall on it
    // and those for weekday 3 are not.
    const QDate monday{2030, 3, 4};
    int prof = 0;
    int patient = 0;
    int other = 0;
};

TEST_F(Slots, OccupancyColoursFollowTheCountsInOrder)
{
    // The third number is weighed against the first: 0 of 10 is free, 9 of 10 partial, 10 of 10
    // complete. The middle one separates the two complete colours, 1 giving ColorCompletoAgregado
    // and 0 ColorCompleto. A day without slots gives 0, not the free colour.
    struct Case {
        DayCount c;
        int colour;
    } cases[] = {
        {{{}, 0, 0, 0}, 0},
        {{{}, 10, 0, 0}, ColorLibre},
        {{{}, 10, 1, 9}, ColorParcial},
        {{{}, 10, 1, 10}, ColorCompletoAgregado},
        {{{}, 10, 0, 10}, ColorCompleto},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ocup_col(c.c), c.colour) << c.c.total << "/" << c.c.booked << "/" << c.c.extra;
}

TEST_F(Slots, TheSchemeOfADayIsMadeOnceWithOrderNumbersFirst)
{
    fixture::schemeLine(prof, 2, QStringLiteral("09:00"));
    // A line with a count of 3 yields the order numbers 00001 to 00003 in place of its hour, so
    // 08:00 does not appear below. With the single 09:00 slot that makes 3 + 1 = 4.
    fixture::schemeLine(prof, 2, QStringLiteral("08:00"), 3);
    fixture::schemeLine(prof, 3, QStringLiteral("10:00")); // Tuesday: not this day
    EXPECT_EQ(Disp_dia(QStringLiteral("P1"), monday), 4);
    EXPECT_EQ(day(monday), QStringLiteral("00001:-:N 00002:-:N 00003:-:N 09:00:-:N"));
    // Every slot has its payment row.
    EXPECT_EQ(
        q(QStringLiteral("select count(*) from [TURNOS_PRIN] t left join [TURNOS_LIQU] l on l.turn_rgt = t.turn_rgt "
                         "where l.turn_rgt is null")),
        QStringLiteral("0"));
    // The patient is written straight into the table, so that the second run meets a booking it
    // could spoil.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt = %1 where hora_tur = '09:00'").arg(patient)));
    // A repeated run finds all four hours present and returns 0. The booking stays, and there are
    // still 4 payment rows, not 8.
    EXPECT_EQ(Disp_dia(QStringLiteral("P1"), monday), 0);
    EXPECT_EQ(day(monday), QStringLiteral("00001:-:N 00002:-:N 00003:-:N 09:00:100:N"));
    EXPECT_EQ(q("select count(*) from [TURNOS_LIQU]"), QStringLiteral("4"));
    // An hour already in the day is refused with 0, even when it is asked for with another origin.
    EXPECT_EQ(Turn_cre(prof, monday, QStringLiteral("09:00"), Agregado), 0);
    EXPECT_EQ(Disp_dia(QString(), monday), 0); // no professional chosen
}

TEST_F(Slots, RemovalTakesOnlyFreeSlotsAndTheirPaymentRows)
{
    const int given = fixture::slot({.professional = prof, .day = monday, .hour = "09:00", .patient = patient});
    fixture::slot({.professional = prof, .day = monday, .hour = "09:30"});
    fixture::slot({.professional = prof, .day = monday, .hour = "12:00", .origin = "A"});
    const int free = fixture::slot({.professional = prof, .day = monday.addDays(1), .hour = "09:00"});
    // The two removed are the free 09:30 and the free added 12:00: origin does not protect a slot,
    // a patient does. The next day's free slot is outside the call and is left for Turn_eli below.
    EXPECT_EQ(Disp_lib(QStringLiteral("P1"), monday), 2);
    EXPECT_EQ(day(monday), QStringLiteral("09:00:100:N"));
    EXPECT_EQ(count(QStringLiteral("TURNOS_LIQU"), given), 1);
    EXPECT_FALSE(Turn_eli(given));
    EXPECT_TRUE(Turn_eli(free));
    EXPECT_EQ(count(QStringLiteral("TURNOS_LIQU"), free), 0);
    // Counted over all days, the given slot is the only one left.
    EXPECT_EQ(q("select count(*) from [TURNOS_PRIN]"), QStringLiteral("1"));
}

TEST_F(Slots, AGiveAndItsCancelLeaveTheSlotFreeWithTheirRows)
{
    fixture::charge({.code = QStringLiteral("420101"), .name = QStringLiteral("CONSULTA")});
    const int s = fixture::slot({.professional = prof, .day = monday, .hour = "09:00", .origin = "A"});
    // The second charge line has a code that no charge carries and an empty quantity. It is still
    // stored, read back as "3=?x0", and it keeps its line number 3 rather than closing the gap
    // after 1.
    ASSERT_EQ(Turn_grb(nullptr, s, patient, QStringLiteral("control"),
                       {{1, QStringLiteral("420101"), QStringLiteral("2")}, {3, QStringLiteral("NOHAY"), QString()}}),
              Outcome::Done);
    // The observation is stored in capitals, and the time of giving is cut to the whole minute,
    // hence 0 seconds.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', paci_rgt = %1, obse_tur, usua_tur_otor, "
                               "extract(second from fech_tur_otor)::int) from [TURNOS_PRIN] where turn_rgt = %2")
                    .arg(patient)
                    .arg(s)),
              QStringLiteral("t|CONTROL|ANA|0"));
    EXPECT_EQ(charges(s), QStringLiteral("1=420101x2 3=?x0"));

    // Turn_cnc takes the booking as the caller last read it and compares it with the row, so it
    // has to be read after the give.
    const Booking b = Turn_lee(s);
    EXPECT_EQ(b.patient, patient);
    // With another user cancelling, the history shows who gave the slot and who freed it.
    par().Usua_par = QStringLiteral("LUIS");
    ASSERT_EQ(Turn_cnc(nullptr, s, b, QStringLiteral("CH")), Outcome::Done);
    // The slot survives its cancel and keeps its origin A; only the booking goes.
    EXPECT_EQ(day(monday), QStringLiteral("09:00:-:A"));
    // concat_ws leaves nulls out but would still put a "|" between two blank texts, so an empty
    // result means the fields were nulled, not merely blanked.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', obse_tur, usua_tur_otor, fech_tur_otor) from [TURNOS_PRIN] "
                               "where turn_rgt = %1")
                    .arg(s)),
              QString());
    EXPECT_EQ(count(QStringLiteral("TURNOS_CARG"), s), 0);
    // Two history rows are expected: the give, with the patient and ANA, and the cancel, with no
    // patient and LUIS. "nulls last" puts the cancel second.
    EXPECT_EQ(q(QStringLiteral("select string_agg(coalesce(paci_rgt::text, '-') || ':' || usua_tuh_otor, ' ' "
                               "order by paci_rgt nulls last) from [TURNOS_HIST] where turn_rgt = %1")
                    .arg(s)),
              QStringLiteral("%1:ANA -:LUIS").arg(patient));
    // The slot no longer knows its patient, so the cancellation row has to keep the patient along
    // with the reason and the user who cancelled.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', paci_rgt = %1, moti_tuc, usua_tuc_canc) from [TURNOS_CANC] "
                               "where turn_rgt = %2")
                    .arg(patient)
                    .arg(s)),
              QStringLiteral("t|CH|LUIS"));
}

TEST_F(Slots, WhatAnotherWorkstationWroteMeanwhileIsNeverOverwritten)
{
    const int s =
        fixture::slot({.professional = prof, .day = monday, .hour = "09:00", .patient = other, .givenBy = "LUIS"});
    // A give without a patient (deleted meanwhile) gives nothing.
    const int free = fixture::slot({.professional = prof, .day = monday, .hour = "10:00"});
    EXPECT_EQ(Turn_grb(nullptr, free, 0, QString(), {}), Outcome::Failed);
    // count over a column skips nulls, so 0 means that the slot is still without a patient.
    EXPECT_EQ(q(QStringLiteral("select count(paci_rgt) from [TURNOS_PRIN] where turn_rgt = %1").arg(free)),
              QStringLiteral("0"));
    // Removing this slot leaves only the 09:00 one in the strings compared below.
    ASSERT_TRUE(Turn_eli(free));
    // A give of a slot given meanwhile.
    EXPECT_EQ(Turn_grb(nullptr, s, patient, QString(), {}), Outcome::Taken);
    EXPECT_EQ(day(monday), QStringLiteral("09:00:200:N"));
    // A refused give leaves no history row either.
    EXPECT_EQ(count(QStringLiteral("TURNOS_HIST"), s), 0);

    // A cancel of a booking that was cancelled and given again meanwhile, or freed.
    const Booking seen = Turn_lee(s);
    // Only the patient changes here while the giver stays LUIS, so a different patient is enough
    // for Changed.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt = %1 where turn_rgt = %2").arg(patient).arg(s)));
    EXPECT_EQ(Turn_cnc(nullptr, s, seen, QString()), Outcome::Changed);
    EXPECT_EQ(day(monday), QStringLiteral("09:00:100:N"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt = null where turn_rgt = %1").arg(s)));
    // The copy in hand is outdated here as well, but a slot without a patient is reported as Free,
    // not as Changed.
    EXPECT_EQ(Turn_cnc(nullptr, s, seen, QString()), Outcome::Free);

    // An arrived booking stays until its arrival is undone.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt = %1, fech_tur_asis = localtimestamp(0) "
                                        "where turn_rgt = %2")
                             .arg(other)
                             .arg(s)));
    // The booking is read afresh so that it matches the row, and the arrival alone can refuse the
    // cancel.
    const Booking arrived = Turn_lee(s);
    EXPECT_TRUE(arrived.arrived);
    EXPECT_EQ(Turn_cnc(nullptr, s, arrived, QString()), Outcome::Arrived);
    EXPECT_EQ(day(monday), QStringLiteral("09:00:200:N"));
    // None of the three refused cancels above left a cancellation row.
    EXPECT_EQ(q("select count(*) from [TURNOS_CANC]"), QStringLiteral("0"));
}

TEST_F(Slots, ADayMoveCarriesTheBookingsWithTheirCharges)
{
    fixture::charge({.code = QStringLiteral("420101"), .name = QStringLiteral("CONSULTA")});
    const QDate tuesday = monday.addDays(1);
    const int moving = fixture::slot({.professional = prof, .day = monday, .hour = "09:00"});
    // This booking is given through Turn_grb and not by the fixture, so that it has an observation
    // and a charge line to carry over.
    ASSERT_EQ(Turn_grb(nullptr, moving, patient, QStringLiteral("uno"), {{1, QStringLiteral("420101"), "1"}}),
              Outcome::Done);
    fixture::slot({.professional = prof, .day = monday, .hour = "10:00", .patient = other});   // target hour missing
    fixture::slot({.professional = prof, .day = monday, .hour = "11:00", .patient = patient}); // target hour given
    fixture::slot({.professional = prof, .day = monday, .hour = "12:00"});                     // free: not moved
    const int target = fixture::slot({.professional = prof, .day = tuesday, .hour = "09:00"});
    fixture::slot({.professional = prof, .day = tuesday, .hour = "11:00", .patient = other});

    // Two of the three bookings move: 09:00 onto the free slot of that hour, and 10:00 onto a slot
    // created for it with origin A. The one at 11:00 stays on Monday because that hour is given on
    // Tuesday.
    EXPECT_EQ(Ocup_tra(nullptr, QStringLiteral("P1"), monday, tuesday), 2);
    EXPECT_EQ(day(monday), QStringLiteral("09:00:-:N 10:00:-:N 11:00:100:N 12:00:-:N"));
    EXPECT_EQ(day(tuesday), QStringLiteral("09:00:100:N 10:00:200:A 11:00:200:N"));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', obse_tur, usua_tur_otor) from [TURNOS_PRIN] where turn_rgt = %1")
                    .arg(target)),
              QStringLiteral("UNO|ANA"));
    EXPECT_EQ(charges(target), QStringLiteral("1=420101x1"));
    EXPECT_EQ(count(QStringLiteral("TURNOS_CARG"), moving), 0);
    // The slot created for 10:00 must have its payment row like the others.
    EXPECT_EQ(q("select count(*) from [TURNOS_PRIN] t left join [TURNOS_LIQU] l on l.turn_rgt = t.turn_rgt "
                "where l.turn_rgt is null"),
              QStringLiteral("0"));
    // The freed source slot takes a new booking with charges of its own.
    EXPECT_EQ(Turn_grb(nullptr, moving, other, QString(), {{1, QStringLiteral("420101"), "3"}}), Outcome::Done);
    EXPECT_EQ(charges(moving), QStringLiteral("1=420101x3"));
    // Onto the same day, or with no professional, nothing moves.
    EXPECT_EQ(Ocup_tra(nullptr, QStringLiteral("P1"), tuesday, tuesday), 0);
    EXPECT_EQ(Ocup_tra(nullptr, QString(), tuesday, monday), 0);
}

} // namespace
} // namespace velmor::test
