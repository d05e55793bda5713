// The slots made from the weekly schemes and the removal of free slots: the day and period
// operations, and the form of the period run opened from its menu codes.
#include "clinical/appointments/FrmDIST.h"
#include "clinical/appointments/logic/availability.h"

#include "admin/dispatch.h"
#include "clinical/appointments/slotfixtures.h"
#include "clinical/fixtures.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/vocabulary.h"
#include "support/formtest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// A Monday (weekday 2) and the Sunday that ends its week.
const QDate Monday(2027, 1, 4);
const QDate Sunday(2027, 1, 10);

QString q(const QString& sql) { return Rspt_sql(sql); }

// The professional's slots as "day hour origin", by day and hour, the given ones marked "*".
QString agenda(int prof)
{
    // Only the day of the month is printed, so "04 09:30 N*" is a given slot of January 4 with
    // origin N. Hours sort as text, which puts counted slots such as "00001" ahead of "09:00".
    // With no slots the result is empty.
    return q(QStringLiteral("select string_agg(to_char(fech_tur, 'DD') || ' ' || hora_tur || ' ' || esta_tur "
                            "|| case when paci_rgt is Null then '' else '*' end, ',' order by fech_tur, hora_tur) "
                            "from [TURNOS_PRIN] where prof_rgt = %1")
                 .arg(prof));
}

// Slots without their payment row, payment rows without their slot.
QString unpaired()
{
    // Gives both counts as "slots/payments"; "0/0" means that each slot has its payment row and
    // the reverse. It covers the whole tables, not one professional.
    return q(QStringLiteral("select (select count(*) from [TURNOS_PRIN] t where not exists (select 1 from "
                            "[TURNOS_LIQU] l where l.turn_rgt = t.turn_rgt)) || '/' || (select count(*) from "
                            "[TURNOS_LIQU] l where not exists (select 1 from [TURNOS_PRIN] t where t.turn_rgt = "
                            "l.turn_rgt))"));
}

// Empties the tables it checks before each test, because unpaired() and several queries count
// every row in them. The patient is used only to mark slots as given.
class Availability : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t :
             {"TURNOS_PRIN", "TURNOS_LIQU", "TURNOS_HIST", "PROFESIO_PRIN", "PROFESIO_HORA", "TRABAJOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        patient = fixture::patient({.number = QStringLiteral("501")});
    }
    int patient = 0;
};

TEST(SlotRule, HoursOfALine)
{
    // A line without a count stands for one slot at its own hour.
    EXPECT_EQ(Hora_lin(QStringLiteral("09:15"), QVariant()), QStringList{QStringLiteral("09:15")});
    // With a count the hour is ignored and the slots are numbered from 1, padded to five digits so
    // that they sort correctly as text.
    EXPECT_EQ(Hora_lin(QStringLiteral("09:15"), 3),
              (QStringList{QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")}));
    // Zero, negative and too large counts give no slots at all; the count is not cut down to the
    // limit.
    EXPECT_EQ(Hora_lin(QStringLiteral("09:15"), 0), QStringList());
    EXPECT_EQ(Hora_lin(QStringLiteral("09:15"), -2), QStringList());
    EXPECT_EQ(Hora_lin(QStringLiteral("09:15"), 40000), QStringList());
    // 32767 is the largest count accepted, and its last number still fills five digits.
    EXPECT_EQ(Hora_lin(QStringLiteral("09:15"), 32767).last(), QStringLiteral("32767"));
    // Days run from Sunday = 1 to Saturday = 7. Qt's own dayOfWeek() starts with Monday = 1, so
    // the two must not be mixed when writing scheme lines.
    EXPECT_EQ(Dias_sem(Sunday), 1);
    EXPECT_EQ(Dias_sem(Monday), 2);
    EXPECT_EQ(Dias_sem(Monday.addDays(5)), 7);
}

TEST_F(Availability, AWeekFollowsTheScheme)
{
    const int a = fixture::professional({.code = QStringLiteral("A")});
    // The later hour is entered first, so the scheme's rows do not arrive in order of time.
    fixture::schemeLine(a, 2, QStringLiteral("09:30"));
    fixture::schemeLine(a, 2, QStringLiteral("09:00"));
    fixture::schemeLine(a, 2, QStringLiteral("11:00"), 3); // the hour of a counted line is not used
    fixture::schemeLine(a, 4, QStringLiteral("08:00"), 2);
    fixture::schemeLine(a, 4, QStringLiteral("08:30"), 4); // two counts: the larger, once
    // A count of zero on Friday, January 8, must leave that day without slots.
    fixture::schemeLine(a, 6, QStringLiteral("10:00"), 0);
    // This professional has a scheme for the same Monday but is not selected, so nothing may be
    // made for him.
    const int b = fixture::professional({.code = QStringLiteral("B")});
    fixture::schemeLine(b, 2, QStringLiteral("15:00"));

    ASSERT_TRUE(Disp_per(true, Monday, Sunday, Prof_cod(QStringLiteral("A"))));
    // Monday gets three numbered slots from the counted line plus 09:00 and 09:30. Wednesday,
    // January 6, gets the larger of its two counts, 4, and not the sum 6 or a second 00001.
    EXPECT_EQ(agenda(a), QStringLiteral("04 00001 N,04 00002 N,04 00003 N,04 09:00 N,04 09:30 N,"
                                        "06 00001 N,06 00002 N,06 00003 N,06 00004 N"));
    EXPECT_EQ(agenda(b), QString());
    EXPECT_EQ(unpaired(), QStringLiteral("0/0"));
    // Nothing of a booking, arrival or confirmation on a new slot.
    EXPECT_EQ(q("select count(*) from [TURNOS_PRIN] where paci_rgt is not Null or fech_tur_otor is not Null or "
                "usua_tur_conf is not Null or fech_tur <> date_trunc('day', fech_tur)"),
              QStringLiteral("0"));

    // A second run over the same days makes nothing and keeps the keys.
    const QString keys = q("select string_agg(turn_rgt::text, ',' order by turn_rgt) from [TURNOS_PRIN]");
    // The return value is the number of slots made, and every slot of that Monday exists already.
    EXPECT_EQ(Disp_dia(Monday, Prof_cod(QStringLiteral("A")), true), 0);
    // A single line behaves likewise: 0 for an hour already present, 1 for a new one.
    EXPECT_EQ(Disp_lin(a, Monday, QStringLiteral("09:00"), QVariant()), 0);
    EXPECT_EQ(Disp_lin(a, Monday, QStringLiteral("12:00"), QVariant()), 1);
    // The new 12:00 slot is left out so that the keys can be compared with those taken before.
    // Equal keys prove that the slots were kept, not deleted and made again.
    EXPECT_EQ(
        q("select string_agg(turn_rgt::text, ',' order by turn_rgt) from [TURNOS_PRIN] where hora_tur <> '12:00'"),
        keys);
}

TEST_F(Availability, RegenerationKeepsGivenAndHandAddedSlots)
{
    const int a = fixture::professional({.code = QStringLiteral("A")});
    fixture::schemeLine(a, 2, QStringLiteral("09:00"));
    fixture::schemeLine(a, 2, QStringLiteral("09:30"));
    fixture::schemeLine(a, 2, QStringLiteral("10:00"));
    ASSERT_TRUE(Disp_per(true, Monday, Monday, Prof_cod(QStringLiteral("A"))));
    const QString given = q("select turn_rgt from [TURNOS_PRIN] where hora_tur = '09:00'");
    // Assigning a patient is what makes the slot given, and so protects it from the next run.
    ASSERT_TRUE(
        Grab_sql(QStringLiteral("update [TURNOS_PRIN] set paci_rgt = %1 where turn_rgt = %2").arg(patient).arg(given)));
    // Origin "A" marks a slot added by hand. Its hour was never in the scheme, yet regeneration
    // must not remove it.
    fixture::slot(a, Monday, QStringLiteral("12:15"), QStringLiteral("A"));
    // The scheme loses its 09:30 and 09:00.
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PROFESIO_HORA] where hora_prh in ('09:00', '09:30')")));

    ASSERT_TRUE(Disp_per(true, Monday, Monday, Prof_cod(QStringLiteral("A"))));
    // Of the three generated slots, 09:30 is free and no longer in the scheme, so it goes. 09:00
    // stays because it has a patient, 10:00 because the scheme still has it, and 12:15 because it
    // was added by hand.
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:00 N*,04 10:00 N,04 12:15 A"));
    // The same key shows that the patient's slot was not replaced by a new one at the same hour.
    EXPECT_EQ(q("select turn_rgt from [TURNOS_PRIN] where hora_tur = '09:00'"), given);
    EXPECT_EQ(unpaired(), QStringLiteral("0/0"));
}

TEST_F(Availability, RemovalTakesOnlyFreeSlots)
{
    const int a = fixture::professional({.code = QStringLiteral("A")});
    const int b = fixture::professional({.code = QStringLiteral("B"), .cancelled = true});
    const int c = fixture::professional({.code = QStringLiteral("C")});
    fixture::slot(a, Monday, QStringLiteral("09:00"));
    const int held = fixture::slot(a, Monday, QStringLiteral("09:30"), QStringLiteral("N"), patient);
    const int added = fixture::slot(a, Monday.addDays(1), QStringLiteral("10:00"), QStringLiteral("A"));
    fixture::slot(a, Monday.addDays(2), QStringLiteral("10:00")); // outside the period
    fixture::slot(b, Monday, QStringLiteral("09:00"));
    const int free = fixture::slot(c, Monday, QStringLiteral("09:00"));
    // A history row for a slot about to be removed; it must outlive the slot.
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [TURNOS_HIST] (turn_rgt) values (%1)").arg(added)));

    // The three are A's 09:00, A's hand-added 10:00 of the next day and B's 09:00. Here origin "A"
    // gives no protection, unlike in regeneration: only a patient or a day outside the period
    // keeps a slot.
    EXPECT_EQ(Disp_bor(Monday, Monday.addDays(1), Prof_sel(QStringLiteral("('A','B')##nomb_prf##")), false), 3);
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:30 N*,06 10:00 N"));
    EXPECT_EQ(agenda(b), QString()); // a cancelled professional loses his free slots too
    EXPECT_EQ(agenda(c), QStringLiteral("04 09:00 N"));
    EXPECT_EQ(unpaired(), QStringLiteral("0/0"));
    EXPECT_EQ(q("select count(*) from [TURNOS_HIST]"), QStringLiteral("1"));

    // One slot: only while free.
    EXPECT_FALSE(Turn_eli(held));
    EXPECT_TRUE(Turn_eli(free));
    EXPECT_EQ(agenda(c), QString());
    EXPECT_EQ(unpaired(), QStringLiteral("0/0"));
}

TEST_F(Availability, EveryoneSkipsCancelledProfessionalsInGeneration)
{
    // This professional does not take appointments but is not cancelled, which separates the two
    // conditions: only the second one stops generation.
    const int a = fixture::professional({.code = QStringLiteral("A"), .books = false});
    const int b = fixture::professional({.code = QStringLiteral("B"), .cancelled = true});
    fixture::schemeLine(a, 2, QStringLiteral("09:00"));
    fixture::schemeLine(b, 2, QStringLiteral("09:00"));
    fixture::slot(b, Monday, QStringLiteral("08:00"));

    // The selection "not ('')" excludes nobody and so means everyone. For the cancelled
    // professional the run still clears free slots, but it makes none from his scheme.
    ASSERT_TRUE(Disp_per(true, Monday, Monday, Prof_sel(QStringLiteral("not ('')##nomb_prf##"))));
    // Taking appointments is not asked; being cancelled is, and his free slot is removed.
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:00 N"));
    EXPECT_EQ(agenda(b), QString());
    // A period that runs backwards covers no day.
    ASSERT_TRUE(Disp_per(true, Monday.addDays(7), Monday, Prof_sel(QStringLiteral("not ('')##nomb_prf##"))));
    // The backward run reports success and must not remove anything either.
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:00 N"));
}

class AvailabilityForm : public Availability {
protected:
    void SetUp() override
    {
        Availability::SetUp();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [USUARIOS_PRIN]")));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        // The form takes its proposed period from the clock, so a fixed time makes the dates
        // predictable: from 04/01/2027 to three months later, 04/04/2027.
        scriptedSeams().fixedNow = QDateTime(QDate(2027, 1, 4), QTime(10, 0));
    }
    // Opens the form by menu code: "ADA" for making slots, "ADB" for removing them. A wrong class
    // gives null, so callers assert the result before going on.
    FrmDIST* open(const char* code)
    {
        const int before = int(frame->forms().size());
        Abre_prs(QLatin1String(code));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        auto* f = qobject_cast<FrmDIST*>(frame->forms().value(before));
        EXPECT_TRUE(f);
        return f;
    }
    static void period(FrmDIST* f, const QDate& first, const QDate& last)
    {
        find<QDateEdit>(f, "Fini_trb")->setDate(first);
        find<QDateEdit>(f, "Ffin_trb")->setDate(last);
    }
    // Also checks that every message announced so far was shown, so a test must announce a refusal
    // before calling this.
    static void accept(FrmDIST* f)
    {
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // Joins all log entries as action and detail. An empty text means that no run was logged.
    static QString logged()
    {
        return q(QStringLiteral("select string_agg(acci_trb || '|' || deta_trb, ',') from [TRABAJOS_PRIN]"));
    }
};

TEST_F(AvailabilityForm, GenerationRunsForTheChosenProfessional)
{
    const int a = fixture::professional({.code = QStringLiteral("A"), .name = QStringLiteral("ALFA")});
    const int b = fixture::professional({.code = QStringLiteral("B"), .name = QStringLiteral("BETA")});
    fixture::professional({.code = QStringLiteral("C"), .books = false});
    fixture::schemeLine(a, 2, QStringLiteral("09:00"), 2);
    fixture::schemeLine(b, 2, QStringLiteral("09:00"));
    // A hand-added slot on a day that the run covers; it has to be in the final agenda next to the
    // generated ones.
    fixture::slot(a, Monday, QStringLiteral("13:00"), QStringLiteral("A"));

    FrmDIST* f = open("ADA");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->mode(), QStringLiteral("HAB"));
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("HABILITACIÓN DE DISPONIBILIDAD DE TURNOS (")));
    EXPECT_FALSE(f->Comm_bar()->action(QStringLiteral("Eliminar"))->isVisible());
    auto* prof = find<QComboBox>(f, "Prof_cbx");
    // C exists but does not take appointments, so the list offers A and B only.
    EXPECT_EQ(prof->count(), 2); // only those who take appointments
    EXPECT_FALSE(f->Datos()->isEnabled());

    choose(f, QStringLiteral("Nuevo"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(find<QDateEdit>(f, "Fini_trb")->date(), Monday);
    EXPECT_EQ(find<QDateEdit>(f, "Ffin_trb")->date(), QDate(2027, 4, 4));
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb(0)")->isChecked());

    // Without a professional nothing runs and the action stays; the combo is painted, with the
    // keyboard on it.
    const QColor unpainted = shownColor(prof);
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // The form stays in its action after a refusal, so the user can complete the data and accept
    // again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(logged(), QString());
    EXPECT_NE(shownColor(prof), unpainted);
    EXPECT_EQ(QApplication::focusWidget(), prof);

    Sele_cbx(prof, QStringLiteral("A"));
    // Eight days, both ends included, which takes in two Mondays.
    period(f, Monday, Monday.addDays(7));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Each Monday gets the two slots of the counted line, whose own 09:00 does not appear, and the
    // 13:00 added by hand remains.
    EXPECT_EQ(agenda(a), QStringLiteral("04 00001 N,04 00002 N,04 13:00 A,11 00001 N,11 00002 N"));
    EXPECT_EQ(agenda(b), QString());
    EXPECT_EQ(logged(), QStringLiteral("Nuevo|04/01/2027 - 11/01/2027"));
}

TEST_F(AvailabilityForm, TheEndOfThePeriodIsTypedIntoItsBox)
{
    const int a = fixture::professional({.code = QStringLiteral("A"), .name = QStringLiteral("ALFA")});
    fixture::schemeLine(a, 2, QStringLiteral("09:00"));
    FrmDIST* f = open("ADA");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    Sele_cbx(find<QComboBox>(f, "Prof_cbx"), QStringLiteral("A"));
    // Clicked into, the cursor past the year, then typed with its separators.
    auto* last = find<QDateEdit>(f, "Ffin_trb");
    last->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(last, Qt::Key_End);
    pump();
    // The whole date is typed with its slashes, starting from the end of the box, and must replace
    // the proposed date without shifting digits between its parts.
    QTest::keyClicks(last, QStringLiteral("11/01/2027"));
    // Moving the focus away ends the typing, so the box holds its final date before the run reads
    // it.
    find<QDateEdit>(f, "Fini_trb")->setFocus();
    pump();
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Stopping at January 11 proves that the typed date was used: the proposed end, April 4, would
    // have added the later Mondays.
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:00 N,11 09:00 N"));
    EXPECT_EQ(logged(), QStringLiteral("Nuevo|04/01/2027 - 11/01/2027"));
}

TEST_F(AvailabilityForm, WithOneProfessionalTheFormWorksOnHimAlone)
{
    const int a = fixture::professional({.code = QStringLiteral("A")});
    // The second professional does not take appointments, so only one is left to choose and the
    // form fixes him.
    fixture::professional({.code = QStringLiteral("B"), .books = false});
    fixture::schemeLine(a, 2, QStringLiteral("09:00"));

    FrmDIST* f = open("ADA");
    ASSERT_TRUE(f);
    auto* prof = find<QComboBox>(f, "Prof_cbx");
    EXPECT_EQ(prof->count(), 1);
    EXPECT_FALSE(prof->isEnabled());
    EXPECT_FALSE(find<QGroupBox>(f, "Tipo_frm")->isVisibleTo(f));
    choose(f, QStringLiteral("Nuevo"));
    // The test chooses nobody: the form itself has selected the only professional by the time the
    // action starts.
    EXPECT_EQ(Codi_cbx(prof).text(), QStringLiteral("A"));
    period(f, Monday, Monday);
    accept(f);
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:00 N"));
}

TEST_F(AvailabilityForm, RemovalOfAPickedSet)
{
    const int a = fixture::professional({.code = QStringLiteral("A")});
    const int b = fixture::professional({.code = QStringLiteral("B")});
    fixture::slot(a, Monday, QStringLiteral("09:00"));
    // A slot with a patient must survive the removal, whatever its origin.
    fixture::slot(a, Monday, QStringLiteral("09:30"), QStringLiteral("A"), patient);
    fixture::slot(b, Monday, QStringLiteral("09:00"));

    FrmDIST* f = open("ADB");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().startsWith(QStringLiteral("DESHABILITACIÓN DE DISPONIBILIDAD DE TURNOS (")));
    EXPECT_FALSE(f->Comm_bar()->action(QStringLiteral("Nuevo"))->isVisible());
    choose(f, QStringLiteral("Eliminar"));
    // The second choice swaps the single-professional list for the button that picks a set.
    find<QRadioButton>(f, "Tipo_trb(1)")->click();
    EXPECT_TRUE(find<QGroupBox>(f, "Pint_frm")->isVisibleTo(f));
    EXPECT_FALSE(find<QGroupBox>(f, "Prof_frm")->isVisibleTo(f));
    period(f, Monday, Monday);

    // Nobody picked: refused.
    find<QPushButton>(f, "Pint_prf")->setProperty("Tag", QStringLiteral("('')##nomb_prf##"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));

    find<QPushButton>(f, "Pint_prf")->setProperty("Tag", QStringLiteral("('A')##nomb_prf##"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // Only A's free slot is gone: his other one has a patient, and B was not in the set.
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:30 A*"));
    EXPECT_EQ(agenda(b), QStringLiteral("04 09:00 N"));
    EXPECT_EQ(unpaired(), QStringLiteral("0/0"));
    EXPECT_EQ(logged(), QStringLiteral("Eliminar|04/01/2027 - 04/01/2027"));
}

TEST_F(AvailabilityForm, AFailedRunLeavesTheAgendaAsItWas)
{
    const int a = fixture::professional({.code = QStringLiteral("A")});
    fixture::schemeLine(a, 2, QStringLiteral("10:00"));
    fixture::schemeLine(a, 3, QStringLiteral("10:00"));
    fixture::slot(a, Monday, QStringLiteral("09:00")); // generated earlier, no longer in the scheme
    // The second day's payment rows are refused by the server.
    ASSERT_TRUE(Grab_sql(QStringLiteral(
        "create function pg_temp_refuse() returns trigger language plpgsql as $$ begin "
        "if exists (select 1 from turnos_prin t where t.turn_rgt = new.turn_rgt and t.fech_tur = date '2027-01-05') "
        "then raise exception 'pago rechazado'; end if; return new; end $$")));
    // The trigger lets the payment rows of January 4 through and raises an error for those of
    // January 5, so the run fails after the first day has been worked on.
    ASSERT_TRUE(Grab_sql(QStringLiteral("create trigger refuse_liqu before insert on turnos_liqu for each row "
                                        "execute function pg_temp_refuse()")));

    FrmDIST* f = open("ADA");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    Sele_cbx(find<QComboBox>(f, "Prof_cbx"), QStringLiteral("A"));
    period(f, Monday, Monday.addDays(1));
    // Two messages are expected in this order: the server's error with its own text, then the
    // form's notice that nothing was recorded.
    scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
                               QStringLiteral("pago rechazado"));
    scriptedUi().expect(QStringLiteral("No se Pudo Completar la Grabación, No se Registró Ningún Cambio !!"));
    accept(f);
    // The trigger goes first, because PostgreSQL refuses to drop a function that a trigger still
    // uses.
    Grab_sql(QStringLiteral("drop trigger refuse_liqu on turnos_liqu"));
    Grab_sql(QStringLiteral("drop function pg_temp_refuse()"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // Monday's work is undone as well: the old 09:00 is back and the new 10:00 is absent. The
    // period is saved as a whole or not at all.
    EXPECT_EQ(agenda(a), QStringLiteral("04 09:00 N"));
    // A failed run leaves no entry in the log.
    EXPECT_EQ(logged(), QString());
}

} // namespace
} // namespace velmor::test
