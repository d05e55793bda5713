// The transits of admitted patients: the period rule, the bed check, the slots a transfer frees
// and takes, the fulfilment marks, and what a deletion gives back.
#include "inpatient/admissions/FrmTRAN.h"

#include "framework/combos.h"
#include "inpatient/admissions/logic/transits.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/queryfixtures.h"
#include "inpatient/stayfixtures.h"
#include "support/cutsave.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor::test {
namespace {

using namespace inpatient;

QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

TEST(TransitPeriod, AnExitLessThanThirtyWholeMinutesAfterTheEntryIsTooShort)
{
    EXPECT_TRUE(Peri_cor(at(10, 10), at(10, 10, 29)));
    EXPECT_TRUE(Peri_cor(at(10, 10), at(10, 9)));
    EXPECT_FALSE(Peri_cor(at(10, 10), at(10, 10, 30)));
    EXPECT_FALSE(Peri_cor(at(10, 23, 50), at(11, 0, 20)));
}

class Transits : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({});
        stays::clear();
        scriptedSeams().fixedNow = at(10, 9);
        type = beds::bedType("UTI", "TERAPIA");
        camaA = beds::bed(type, "A1", "CAMA A");
        camaB = beds::bed(type, "B1", "CAMA B");
        for (int bed : {camaA, camaB})
            for (int day : {10, 11})
                beds::daySlots(bed, QDate(2026, 3, day), 60);
        const int osde = beds::coverage("OSDE");
        ana = beds::patient("100", "ANA", osde);
        beto = beds::patient("200", "BETO", osde);
        beds::patient("300", "CIRO", osde); // not admitted
        stays::admission({.patient = ana, .start = at(10, 8), .end = at(11, 20), .bed = camaA});
        stays::admission({.patient = beto, .start = at(10, 8), .end = at(11, 20)});
        beds::hold(camaA, at(10, 8), at(11, 21), ana);
        beds::transit({.number = "00000001",
                       .kind = "ING",
                       .bed = camaA,
                       .patient = ana,
                       .entry = at(10, 8),
                       .exit = at(11, 20)});
        beds::transit({.number = "00000002", .kind = "DES", .bed = camaB, .entry = at(20, 0), .exit = at(21, 0)});
    }
    Form* transits(const QString& mode = {})
    {
        if (mode.isEmpty())
            return openCode("JD", "FrmTRAN");
        Form* f = newForm(QStringLiteral("FrmTRAN"));
        box(f, "Area_trb")->setText(mode);
        return open(f);
    }
    void period(Form* f, const QDateTime& entry, const QDateTime& exit)
    {
        enter(f, "Fech_trb_ingr", entry.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_ingr", entry.time().toString(QStringLiteral("HH:mm")));
        enter(f, "Fech_trb_egre", exit.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_egre", exit.time().toString(QStringLiteral("HH:mm")));
    }
    static void pick(Form* f, const char* name, const QString& code)
    {
        QComboBox* c = combo(f, name);
        Sele_cbx(c, code);
        emit c->activated(c->currentIndex());
        pump();
    }
    // A new transit of the patient, filled in and not confirmed.
    Form* newTransit(const QString& mode, const char* patient, const QDateTime& entry, const QDateTime& exit, int dest)
    {
        Form* f = transits(mode);
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_TRUE(f->Datos()->isEnabled());
        pick(f, "Paci_cbx", QLatin1String(patient));
        period(f, entry, exit);
        if (dest) {
            Sele_cbx(combo(f, "Tpld_cbx"), QString::number(type));
            Sele_cbx(combo(f, "Plad_cbx"), QString::number(dest));
        }
        return f;
    }
    // The slots the patient holds, per bed: "<bed> <first> <last> <count><state>".
    QString held(int patient) const
    {
        return q(QStringLiteral("select string_agg(x, ', ') from (select plaz_rgt || ' ' || to_char(min(fech_pld), "
                                "'DD HH24:MI') || ' ' || to_char(max(fech_pld), 'DD HH24:MI') || ' ' || count(*) || "
                                "max(esta_pld) as x from [PLAZAS_DISP] where paci_rgt = %1 group by plaz_rgt "
                                "order by plaz_rgt) s")
                     .arg(patient));
    }
    QString taken(int bed, int day1, int h1, int day2, int h2, int count) const
    {
        return QStringLiteral("%1 %2 %3:00 %4 %5:00 %6O")
            .arg(bed)
            .arg(day1)
            .arg(h1, 2, 10, QLatin1Char('0'))
            .arg(day2)
            .arg(h2, 2, 10, QLatin1Char('0'))
            .arg(count);
    }
    QString fulfilled(const char* number) const
    {
        return q(QStringLiteral("select coalesce(tran_tra_cump, '-') from [TRANSITO_PRIN] where tran_tra = '%1'")
                     .arg(QLatin1String(number)));
    }
    QString currentBed(int patient) const
    {
        return q(QStringLiteral("select coalesce(plaz_rgt, 0) from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient));
    }
    int type = 0, camaA = 0, camaB = 0, ana = 0, beto = 0;
};

TEST_F(Transits, TheMenuOpensTransfersAndANewOneOffersTheAdmittedPatients)
{
    Form* f = transits();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("TRASLADOS DE PACIENTES (") + par().Base_par + ")");
    for (const char* frame : {"Fech_frm_ingr", "Fech_frm_egre", "Plaz_frm_dest", "Plaz_frm_orig"})
        EXPECT_TRUE(find<QGroupBox>(f, frame)->isVisible()) << frame;
    choose(f, QStringLiteral("Nuevo"));
    // The numbers are shared with every kind of transit.
    EXPECT_EQ(box(f, "Tran_trb")->text(), QStringLiteral("00000003"));
    QComboBox* patients = combo(f, "Paci_cbx");
    ASSERT_EQ(patients->count(), 2);
    EXPECT_EQ(patients->itemText(0), QStringLiteral("ANA"));
    EXPECT_EQ(patients->itemText(1), QStringLiteral("BETO"));
    EXPECT_EQ(patients->currentIndex(), -1);
    EXPECT_EQ(box(f, "Fech_trb_ingr")->text(), QStringLiteral("10/03/2026"));
    EXPECT_EQ(box(f, "Hora_trb_ingr")->text(), QStringLiteral("09:00"));

    // The patient's current bed and his last slot become the origin and the entry.
    pick(f, "Paci_cbx", QStringLiteral("100"));
    EXPECT_EQ(combo(f, "Tplo_cbx")->currentText(), QStringLiteral("TERAPIA"));
    EXPECT_EQ(combo(f, "Plao_cbx")->currentText(), QStringLiteral("CAMA A"));
    EXPECT_EQ(box(f, "Fech_trb_ingr")->text(), QStringLiteral("11/03/2026"));
    EXPECT_EQ(box(f, "Hora_trb_ingr")->text(), QStringLiteral("20:00"));
    // One with no current bed leaves them as they are.
    pick(f, "Paci_cbx", QStringLiteral("200"));
    EXPECT_EQ(box(f, "Hora_trb_ingr")->text(), QStringLiteral("20:00"));

    // An empty box in another action proposes the mode's highest number: none yet.
    f->Cier_frm();
    f = transits();
    scriptedUi().expect(QStringLiteral("Tránsito Inexistente !!"));
    choose(f, QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Tran_trb")->text(), QStringLiteral("00000000"));
    key(f, Qt::Key_Return);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(f->Datos()->isEnabled());
}

TEST_F(Transits, ATransferMovesThePatientsLaterSlotsIntoTheDestinationBed)
{
    Form* f = newTransit(QStringLiteral("TRA"), "100", at(10, 14), at(11, 12), camaB);
    EXPECT_EQ(combo(f, "Plao_cbx")->currentText(), QStringLiteral("CAMA A"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select tran_tra || '|' || tipo_tra || '|' || paci_rgt || '|' || tpla_tra_orig || '|' "
                               "|| plaz_rgt_orig || '|' || tpla_tra_dest || '|' || plaz_rgt_dest || '|' || "
                               "fech_tra_ingr || '|' || fech_tra_egre || '|' || usua_tra || '|' || "
                               "coalesce(tran_tra_cump, '') || '|' || (fech_tra is not null) || '|' || "
                               "coalesce(usua_tra_otor, '') || (anul is null) from [TRANSITO_PRIN] "
                               "where tran_tra = '00000003'")),
              QStringLiteral("00000003|TRA|%1|%2|%3|%2|%4|2026-03-10 14:00:00|2026-03-11 12:00:00|ADMIN||true|true")
                  .arg(ana)
                  .arg(type)
                  .arg(camaA)
                  .arg(camaB));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRANSITO_DETA] where tran_trd = '00000003' and deta_trd is "
                               "null and obse_trd is null")),
              QStringLiteral("1"));
    // Nothing held after the entry but the destination's slots of the period.
    EXPECT_EQ(held(ana), taken(camaA, 10, 8, 10, 14, 7) + ", " + taken(camaB, 10, 14, 11, 12, 23));
    EXPECT_EQ(currentBed(ana), QString::number(camaB));
    EXPECT_EQ(fulfilled("00000001"), QStringLiteral("00000003"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000003 - 100  ANA"));

    // Saved again, the mark stays where it is.
    openRecord(f, QStringLiteral("Abrir"), "Tran_trb", QStringLiteral("00000003"));
    EXPECT_EQ(combo(f, "Paci_cbx")->count(), 1);
    EXPECT_EQ(combo(f, "Plad_cbx")->currentText(), QStringLiteral("CAMA B"));
    EXPECT_EQ(box(f, "Hora_trb_egre")->text(), QStringLiteral("12:00"));
    accept(f);
    EXPECT_EQ(fulfilled("00000001"), QStringLiteral("00000003"));
    EXPECT_EQ(held(ana), taken(camaA, 10, 8, 10, 14, 7) + ", " + taken(camaB, 10, 14, 11, 12, 23));

    // Deleted: the destination's slots freed, the origin shown his bed again, the entry pending;
    // the slots freed from the origin are not given back.
    openRecord(f, QStringLiteral("Eliminar"), "Tran_trb", QStringLiteral("00000003"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRANSITO_PRIN] where tran_tra = '00000003'")),
              QStringLiteral("0"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRANSITO_DETA] where tran_trd = '00000003'")),
              QStringLiteral("0"));
    EXPECT_EQ(held(ana), taken(camaA, 10, 8, 10, 14, 7));
    EXPECT_EQ(currentBed(ana), QString::number(camaA));
    EXPECT_EQ(fulfilled("00000001"), QStringLiteral("-"));
}

// A transfer superseded by a later one leaves the patient where the later one put him when it is
// saved again or deleted: the slots, his bed and the mark of the later transfer stay; another
// patient in the bed he left is no reason to refuse it.
TEST_F(Transits, ATransferSupersededSinceLeavesThePatientWhereTheLaterOnePutHim)
{
    Form* f = newTransit(QStringLiteral("TRA"), "100", at(10, 14), at(11, 12), camaB);
    accept(f);
    ASSERT_TRUE(f->atRest());
    f = newTransit(QStringLiteral("TRA"), "100", at(11, 6), at(11, 20), camaA);
    accept(f);
    ASSERT_TRUE(f->atRest());
    const QString after = held(ana);
    ASSERT_EQ(currentBed(ana), QString::number(camaA));
    ASSERT_EQ(fulfilled("00000003"), QStringLiteral("00000004"));

    beds::hold(camaB, at(11, 8), at(11, 10), beto);
    openRecord(f, QStringLiteral("Abrir"), "Tran_trb", QStringLiteral("00000003"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(held(ana), after);
    EXPECT_EQ(currentBed(ana), QString::number(camaA));
    EXPECT_EQ(fulfilled("00000001"), QStringLiteral("00000003"));
    EXPECT_EQ(fulfilled("00000003"), QStringLiteral("00000004"));
    EXPECT_EQ(fulfilled("00000004"), QStringLiteral("-"));

    openRecord(f, QStringLiteral("Eliminar"), "Tran_trb", QStringLiteral("00000003"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(currentBed(ana), QString::number(camaA));
    EXPECT_EQ(fulfilled("00000004"), QStringLiteral("-"));
}

TEST_F(Transits, ABedHeldByAnotherOrAPeriodUnderThirtyMinutesIsRefusedWithNothingWritten)
{
    beds::hold(camaB, at(11, 10), at(11, 11), beto);
    Form* f = newTransit(QStringLiteral("TRA"), "100", at(11, 9), at(11, 12), camaB);
    scriptedUi().expect(BedTaken);
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    period(f, at(10, 14), at(10, 14, 29));
    scriptedUi().expect(ShortTransit);
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // Not a valid time: told again by the confirmation, which stops on it.
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    enter(f, "Hora_trb_egre", QStringLiteral("99"));
    EXPECT_TRUE(scriptedUi().allShown());
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The refusal sends the user back to the wrong time, which he mends there first.
    EXPECT_EQ(QApplication::focusWidget(), box(f, "Hora_trb_egre"));
    enter(f, "Hora_trb_egre", QStringLiteral("14:30"));

    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRANSITO_PRIN]")), QStringLiteral("2"));
    EXPECT_EQ(held(ana), taken(camaA, 10, 8, 11, 20, 37));
    EXPECT_EQ(currentBed(ana), QString::number(camaA));
    EXPECT_EQ(fulfilled("00000001"), QStringLiteral("-"));

    // Exactly thirty minutes pass.
    period(f, at(10, 14), at(10, 14, 30));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(currentBed(ana), QString::number(camaB));
}

// The link cut at each request of a transfer: the patient moves with his slots, mark and log
// entry, or nothing moves, the form keeps what was typed and the user is told so; a lost answer
// is never read as the bed being held.
TEST_F(Transits, ATransferCutAtAnyRequestIsWholeOrToldNotKept)
{
    Form* f = transits(QStringLiteral("TRA"));
    ASSERT_TRUE(f);
    cutAtEachRequest(
        {.tables = {"transito_prin", "transito_deta", "plazas_disp", "plazas_requ", "paciente_prin", "trabajos_prin"},
         .prepare =
             [&] {
                 if (f->action() == QLatin1String("Nuevo"))
                     return; // a save not kept: confirmed again as it stands
                 choose(f, QStringLiteral("Nuevo"));
                 pick(f, "Paci_cbx", QStringLiteral("100"));
                 period(f, at(10, 14), at(11, 12));
                 Sele_cbx(combo(f, "Tpld_cbx"), QString::number(type));
                 Sele_cbx(combo(f, "Plad_cbx"), QString::number(camaB));
             },
         .confirm = [&] { choose(f, QStringLiteral("Aceptar")); },
         .state =
             [&] {
                 return held(ana) + '|' + currentBed(ana) + '|' + fulfilled("00000001") + '|'
                        + q(QStringLiteral("select string_agg(tran_tra, ',' order by tran_tra) from "
                                           "[TRANSITO_PRIN]"))
                        + '|' + q(QStringLiteral("select count(*) from [TRANSITO_DETA]")) + '|'
                        + q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
             },
         .keeps =
             [&] {
                 return f->action() == QLatin1String("Nuevo") && Codi_cbx(combo(f, "Paci_cbx")).text() == "100"
                        && Codn_cbx(combo(f, "Plad_cbx")).toInt() == camaB;
             },
         .never = {BedTaken}});
}

TEST_F(Transits, AnExitOnlyFulfilsTheLatestStayAndAnEntryTheLatestPlannedAdmission)
{
    beds::transit({.number = "00000003",
                   .kind = "TRA",
                   .bed = camaA,
                   .patient = ana,
                   .entry = at(10, 9),
                   .exit = at(11, 20),
                   .cancelled = true});
    beds::transit(
        {.number = "00000004", .kind = "RES", .bed = camaB, .patient = beto, .entry = at(10, 9), .exit = at(11, 9)});
    beds::transit(
        {.number = "00000005", .kind = "RES", .bed = camaB, .patient = beto, .entry = at(10, 9), .exit = at(11, 9)});

    Form* f = transits(QStringLiteral("EGR"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("EGRESOS DE PACIENTES (") + par().Base_par + ")");
    EXPECT_FALSE(find<QGroupBox>(f, "Plaz_frm_dest")->isVisible());
    EXPECT_FALSE(find<QGroupBox>(f, "Fech_frm_ingr")->isVisible());
    f->Cier_frm();
    // An exit before the hidden entry is taken: the exit has no period rule.
    f = newTransit(QStringLiteral("EGR"), "100", at(11, 20), at(11, 19), 0);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select tipo_tra || plaz_rgt_orig || coalesce(plaz_rgt_dest, 0) from [TRANSITO_PRIN] "
                               "where tran_tra = '00000006'")),
              QStringLiteral("EGR%1%2").arg(camaA).arg(0));
    // The highest stay, cancelled or not; no slot and no current bed changed.
    EXPECT_EQ(fulfilled("00000003"), QStringLiteral("00000006"));
    EXPECT_EQ(fulfilled("00000001"), QStringLiteral("-"));
    EXPECT_EQ(held(ana), taken(camaA, 10, 8, 11, 20, 37));
    EXPECT_EQ(currentBed(ana), QString::number(camaA));

    f = newTransit(QStringLiteral("ING"), "200", at(10, 10), at(10, 12), camaB);
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(fulfilled("00000005"), QStringLiteral("00000007"));
    EXPECT_EQ(fulfilled("00000004"), QStringLiteral("-"));
    EXPECT_EQ(held(beto), taken(camaB, 10, 10, 10, 12, 3));
    EXPECT_EQ(currentBed(beto), QString::number(camaB));

    // Cancelling changes only the cancellation.
    openRecord(f, QStringLiteral("Anular"), "Tran_trb", QStringLiteral("00000007"));
    accept(f);
    EXPECT_EQ(
        q(QStringLiteral("select count(*) from [TRANSITO_PRIN] where tran_tra = '00000007' and anul is not null")),
        QStringLiteral("1"));
    EXPECT_EQ(fulfilled("00000005"), QStringLiteral("00000007"));
    EXPECT_EQ(held(beto), taken(camaB, 10, 10, 10, 12, 3));
}

} // namespace
} // namespace velmor::test
