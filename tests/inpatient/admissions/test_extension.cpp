// The stay extension: the added period it occupies and the expected exit it moves, the other
// patient's slot that refuses the bed, edits that free the stored period first, cancelling and
// deleting, a closed stay that an old extension never touches again, and its sheet.
#include "inpatient/beds/logic/beds.h"
#include "inpatient/stayrecordfixtures.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QTextEdit>

namespace velmor::test {
namespace {

// Raised when an extension is saved, not when one is cancelled or deleted: confirm() scripts this
// text before each save, while the Anular and Eliminar passes call accept() with no answer queued
// for it.
const QString Prompt = QStringLiteral("Disponga la Impresora para Impresión de Prórroga !!");

// Times fall in January 2027, so at(13, 12) is the 13th at 12:00.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2027, 1, day), QTime(hour, minute)); }

// Each test starts from one admission: ANA in CAMA UNO from the 10th at 06:00 to the 12th at
// 12:00. The helpers drive the form as a user would, and the tests then read slots and exit
// straight from the tables, so what is checked is what was stored and not what the form shows.
class Extensions : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"PRORROGA_DETA", "PRORROGA_PRIN", "INTEALTA_DETA", "INTEALTA_PRIN", "INTERNAC_DETA", "INTERNAC_PRIN",
               "PLAZAS_REQU", "PLAZAS_DISP", "PLAZAS_PRIN", "TIPOPLAZ_PRIN", "PACIENTE_IMAG", "PACIENTE_DETA",
               "PACIENTE_PRIN"});
        // The 11th at 09:00 lies inside ANA's stay, so she is a current inpatient while the
        // extensions are entered.
        scriptedSeams().fixedNow = at(11, 9);
        // Slots are 360 minutes apart, at 00:00, 06:00, 12:00 and 18:00. Every exit used in these
        // tests falls on one of those hours, which is why the expected slot lists end exactly at
        // the exit.
        const int type = fixture::bedType(QStringLiteral("CM"), QStringLiteral("CAMA"), 360);
        bed = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
        other = fixture::bed(QStringLiteral("0002"), QStringLiteral("CAMA DOS"), type);
        // Both beds get slots up to the 16th at 00:00, past the latest exit used, the 15th at
        // 12:00. A later exit in a new test needs this range widened.
        for (int b : {bed, other})
            fixture::freeSlots(b, at(10, 0), at(16, 0), 360);
        ana = fixture::patient({.number = QStringLiteral("101"), .name = QStringLiteral("ANA")});
        beto = fixture::patient({.number = QStringLiteral("102"), .name = QStringLiteral("BETO")});
        stay = stay::admission({.patient = ana, .bed = bed, .from = at(10, 6), .to = at(12, 12)});
    }
    Form* openForm() { return openCode("JI", "FrmPROR"); }
    // A new extension of ANA's stay to the new exit, filled in and not confirmed.
    Form* newExtension(const QDateTime& exit)
    {
        Form* f = openForm();
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_TRUE(f->Datos()->isEnabled());
        QComboBox* admissions = combo(f, "Admi_cbx");
        // The list shows the patient's name with the admission number in brackets, so this text
        // depends on ANA's being admission 00000001.
        admissions->setCurrentIndex(admissions->findText(QStringLiteral("ANA (00000001)")));
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is raised by
        // hand to make the form load the previous exit, patient and bed. The new exit is typed
        // after that.
        emit admissions->activated(admissions->currentIndex());
        exitAt(f, exit);
        return f;
    }
    void exitAt(Form* f, const QDateTime& exit)
    {
        enter(f, "Fech_trb_egre", exit.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_egre", exit.time().toString(QStringLiteral("HH:mm")));
    }
    // The answer has to be queued before accept(), because the question comes up during the save.
    // Cancel declines the sheet, and only the sheet: the extension is still stored. A save that is
    // expected to be refused must call accept() directly, since the printing question then never
    // appears.
    void confirm(Form* f, int prompt = Answer::Cancel)
    {
        scriptedUi().expect(Prompt, prompt);
        accept(f);
    }
    void chooseBed(Form* f, const QString& name)
    {
        QComboBox* beds = combo(f, "Plad_cbx");
        // Only the index changes here; activated is not emitted. A name that is not in the list
        // gives -1 and leaves no bed selected.
        beds->setCurrentIndex(beds->findText(name));
    }
    // The slots held, as "<bed code> DD HH:mm <patient>" in order.
    QString held() const
    {
        // The inner join to the patient drops the free slots, so only occupied ones are listed.
        // Sorting by time and then bed code gives a fixed string that can be compared whole.
        return q(QStringLiteral("select string_agg(b.plaz_pla || ' ' || to_char(d.fech_pld, 'DD HH24:MI') || ' ' || "
                                "p.paci_pac, ',' order by d.fech_pld, b.plaz_pla) from [PLAZAS_DISP] d inner join "
                                "[PLAZAS_PRIN] b on b.plaz_rgt = d.plaz_rgt inner join [PACIENTE_PRIN] p on "
                                "p.paci_rgt = d.paci_rgt"));
    }
    QString expectedExit() const
    {
        // Reads ANA's first admission only, even when a newer one exists. Once that stay is
        // closed, the same column holds the real exit.
        return q(QStringLiteral("select to_char(fech_itd_fina, 'DD HH24:MI') from [INTERNAC_DETA] where inte_rgt = %1")
                     .arg(stay));
    }
    // Row keys, not the printed numbers: bed is CAMA UNO, other is CAMA DOS and stay is ANA's
    // first admission.
    int bed = 0, other = 0, ana = 0, beto = 0, stay = 0;
};

// A later extension has moved the expected exit since: the earlier one saved again leaves it
// where that one put it, and the slots as they were; the latest one still moves it.
TEST_F(Extensions, AnEarlierExtensionSavedAgainLeavesTheExitWhereTheLaterOnePutIt)
{
    confirm(newExtension(at(13, 12)));
    confirm(newExtension(at(14, 12)));
    // The case needs the second extension to have moved the exit from the 13th to the 14th;
    // without that, the check after the next save would prove nothing.
    ASSERT_EQ(expectedExit(), QStringLiteral("14 12:00"));
    const QString taken = held();
    Form* f = openForm();
    openRecord(f, QStringLiteral("Abrir"), "Pror_trb", QStringLiteral("00000001"));
    // Extension 1 is saved with its own exit, the 13th at 12:00, unchanged. Writing that exit to
    // the admission would pull it back a day and cut off the period of extension 2.
    confirm(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(expectedExit(), QStringLiteral("14 12:00"));
    EXPECT_EQ(held(), taken);

    openRecord(f, QStringLiteral("Abrir"), "Pror_trb", QStringLiteral("00000002"));
    exitAt(f, at(15, 12));
    confirm(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(expectedExit(), QStringLiteral("15 12:00"));
}

TEST_F(Extensions, AnExtensionOccupiesTheAddedPeriodMovesTheExitAndPrintsItsSheet)
{
    // A cancelled admission and one already discharged are not offered.
    stay::admission({.patient = beto, .from = at(10, 6), .to = at(11, 6), .number = QStringLiteral("00000002")});
    // A date in anul marks the admission as cancelled, which must keep BETO out of the list of
    // admissions counted below.
    run(QStringLiteral("update [INTERNAC_PRIN] set anul = now() where inte_int = '00000002'"));
    stay::PrintedSheet sheet;
    // The sheet has to be listening before the save, because the printing happens inside
    // confirm().
    sheet.start(QStringLiteral("FrmPROR"), 9);

    Form* f = newExtension(at(13, 12));
    EXPECT_EQ(box(f, "Pror_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(combo(f, "Admi_cbx")->count(), 1);
    // The previous exit comes from the admission's expected exit. It is where the added period
    // begins.
    EXPECT_EQ(box(f, "Fech_trb_ante")->text() + QLatin1Char(' ') + box(f, "Hora_trb_ante")->text(),
              QStringLiteral("12/01/2027 12:00"));
    EXPECT_EQ(combo(f, "Paci_cbx")->currentText(), QStringLiteral("ANA"));
    EXPECT_EQ(combo(f, "Tpld_cbx")->currentText(), QStringLiteral("CAMA"));
    EXPECT_EQ(combo(f, "Plad_cbx")->currentText(), QStringLiteral("CAMA UNO"));
    find<QTextEdit>(f, "Moti_trb")->setPlainText(QStringLiteral("Evolución lenta"));
    find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Control en 24 h"));
    confirm(f, Answer::Ok);
    EXPECT_TRUE(f->atRest());

    // From the 10th at 06:00 to the 13th at 12:00 there are 78 hours, so 13 steps of 6 hours and
    // 14 slots. The old exit, the 12th at 12:00, appears once although the stay ends and the
    // extension begins there.
    EXPECT_EQ(held(), QStringLiteral("0001 10 06:00 101,0001 10 12:00 101,0001 10 18:00 101,0001 11 00:00 101,"
                                     "0001 11 06:00 101,0001 11 12:00 101,0001 11 18:00 101,0001 12 00:00 101,"
                                     "0001 12 06:00 101,0001 12 12:00 101,0001 12 18:00 101,0001 13 00:00 101,"
                                     "0001 13 06:00 101,0001 13 12:00 101"));
    EXPECT_EQ(expectedExit(), QStringLiteral("13 12:00"));
    // The detail row keeps both ends of the added period. The previous exit has to be stored,
    // because the admission's own expected exit has already moved to the new one by the time the
    // extension is edited or cancelled.
    EXPECT_EQ(
        q(QStringLiteral("select r.pror_prg || ' ' || r.inte_rgt || ' ' || r.paci_rgt || ' ' || r.usua_prg || ' ' "
                         "|| d.fech_pgd_ante || ' ' || d.fech_pgd_fina || ' ' || d.plaz_rgt || '|' || d.moti_pgd "
                         "from [PRORROGA_PRIN] r inner join [PRORROGA_DETA] d on d.pror_rgt = r.pror_rgt")),
        QStringLiteral("00000001 %1 %2 ADMIN 2027-01-12 12:00:00 2027-01-13 12:00:00 %3|Evolución lenta")
            .arg(stay)
            .arg(ana)
            .arg(bed));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000001 - 101  ANA"));

    EXPECT_EQ(sheet.prints, 1);
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("PANTALLA"));
    ASSERT_EQ(sheet.record.size(), 9);
    // Field 1 is left out of the comparison, and field 8 is compared with itself only to keep the
    // lists the same length; its content is checked on the next line.
    EXPECT_EQ(sheet.record.mid(0, 1) + sheet.record.mid(2, 7),
              (QStringList{"00000001", "ADMIN", "ADMIN", "", "", "", "Control en 24 h", sheet.record[8]}));
    EXPECT_TRUE(sheet.record[8].contains(QLatin1String("Control en 24 h")));
    ASSERT_EQ(sheet.patient.size(), 25);
    EXPECT_EQ(sheet.patient.mid(0, 2), (QStringList{"101", "ANA"}));
    EXPECT_EQ(sheet.patient[19], QStringLiteral("0"));
}

TEST_F(Extensions, AnotherPatientsSlotRefusesTheBedAndAnotherBedBecomesThePatients)
{
    // A single slot in the middle of the wanted period, the 12th at 12:00 to the 13th at 12:00, is
    // enough to refuse the bed.
    fixture::hold(bed, at(13, 6), at(13, 6), beto, SlotOccupied);
    Form* f = newExtension(at(13, 12));
    scriptedUi().expect(BedTaken);
    accept(f);
    // After the refusal the form stays in Nuevo with its data, so the same entry can be saved with
    // another bed. No row was written and the exit did not move.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRORROGA_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(expectedExit(), QStringLiteral("12 12:00"));

    chooseBed(f, QStringLiteral("CAMA DOS"));
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select plaz_rgt from [PACIENTE_PRIN] where paci_rgt = %1").arg(ana)),
              QString::number(other));
    // The new bed is taken only for the added period, both ends included: five slots from the old
    // exit on, and none for the days already spent in CAMA UNO.
    EXPECT_EQ(q(QStringLiteral("select string_agg(to_char(fech_pld, 'DD HH24:MI'), ',' order by fech_pld) from "
                               "[PLAZAS_DISP] where plaz_rgt = %1 and paci_rgt = %2")
                    .arg(other)
                    .arg(ana)),
              QStringLiteral("12 12:00,12 18:00,13 00:00,13 06:00,13 12:00"));
    EXPECT_EQ(expectedExit(), QStringLiteral("13 12:00"));
}

TEST_F(Extensions, AnEditFreesTheStoredPeriodBeforeItOccupiesTheNewOne)
{
    confirm(newExtension(at(14, 12)));
    Form* f = currentForm(QStringLiteral("FrmPROR"));
    // The short number 1 finds record 00000001.
    openRecord(f, QStringLiteral("Abrir"), "Pror_trb", QStringLiteral("1"));
    EXPECT_EQ(combo(f, "Admi_cbx")->count(), 1);
    EXPECT_EQ(combo(f, "Plad_cbx")->currentText(), QStringLiteral("CAMA UNO"));
    EXPECT_EQ(box(f, "Hora_trb_ante")->text(), QStringLiteral("12:00"));
    // The exit moves back from the 14th at 12:00 to the 13th at 00:00. If the stored period were
    // not freed first, the slots from the 13th at 06:00 on would stay occupied and the maximum
    // below would still be the 14th.
    exitAt(f, at(13, 0));
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select to_char(max(fech_pld), 'DD HH24:MI') from [PLAZAS_DISP] where paci_rgt = %1")
                    .arg(ana)),
              QStringLiteral("13 00:00"));
    EXPECT_EQ(expectedExit(), QStringLiteral("13 00:00"));
}

TEST_F(Extensions, CancellingFreesThePeriodOnceAndDeletingFreesOnlyThePatientsSlots)
{
    confirm(newExtension(at(13, 12)));
    Form* f = currentForm(QStringLiteral("FrmPROR"));
    const QString lastHeld = QStringLiteral("select to_char(max(fech_pld), 'DD HH24:MI') from [PLAZAS_DISP] where "
                                            "paci_rgt = %1")
                                 .arg(ana);
    openRecord(f, QStringLiteral("Anular"), "Pror_trb", QStringLiteral("1"));
    accept(f);
    // The freed period includes its first slot, the 12th at 12:00, so the last one held is 06:00
    // of that day.
    EXPECT_EQ(q(lastHeld), QStringLiteral("12 06:00"));
    // Opening a record that is already cancelled gives this notice, so it is queued before
    // openRecord().
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Pror_trb", QStringLiteral("1"));
    accept(f);
    // The only extension has a null anul again: the second Anular lifts the mark. It does not
    // occupy the period again, and the slots stay as the first one left them.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRORROGA_PRIN] where anul is null")), QStringLiteral("1"));
    EXPECT_EQ(q(lastHeld), QStringLiteral("12 06:00"));
    // Cancelling gives back the slots but not the exit, which is why the next extension starts
    // from the 13th at 12:00.
    EXPECT_EQ(expectedExit(), QStringLiteral("13 12:00"));

    // A second extension from 13 12:00; meanwhile another patient takes one of its slots.
    confirm(newExtension(at(14, 12)));
    run(QStringLiteral("update [PLAZAS_DISP] set paci_rgt = %1 where plaz_rgt = %2 and fech_pld = '2027-01-14 06:00'")
            .arg(beto)
            .arg(bed));
    openRecord(f, QStringLiteral("Eliminar"), "Pror_trb", QStringLiteral("2"));
    accept(f);
    // Two counts joined as text: "11" means one row left in each table, not eleven.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PRORROGA_PRIN]")) + q("select count(*) from [PRORROGA_DETA]"),
              QStringLiteral("11"));
    // Deleting frees ANA's slots of the second period, while the one at 06:00 on the 14th, now
    // BETO's, stays his.
    EXPECT_EQ(q(lastHeld), QStringLiteral("12 06:00"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [PLAZAS_DISP] where paci_rgt = %1").arg(beto)),
              QStringLiteral("1"));
    EXPECT_EQ(expectedExit(), QStringLiteral("14 12:00"));
}

TEST_F(Extensions, AnOldExtensionNeverTouchesTheRealExitNorANewerStay)
{
    confirm(newExtension(at(13, 12)));
    // Discharged on the 12th at 18:00, then admitted again on the 13th in the same bed.
    run(QStringLiteral("insert into [INTEALTA_PRIN] (inta_ina, inte_rgt, paci_rgt) values ('00000001', %1, %2)")
            .arg(stay)
            .arg(ana));
    run(QStringLiteral("update [INTERNAC_DETA] set fech_itd_fina = '2027-01-12 18:00' where inte_rgt = %1").arg(stay));
    run(QStringLiteral("update [PACIENTE_PRIN] set inte_rgt = Null, plaz_rgt = Null where paci_rgt = %1").arg(ana));
    // The old extension reached the 13th at 12:00 in this bed, so its slots must be released
    // before the new stay can take the bed from the 13th at 00:00.
    ASSERT_TRUE(Libe_des(ana, at(12, 18)));
    const int newer = stay::admission(
        {.patient = ana, .bed = bed, .from = at(13, 0), .to = at(14, 0), .number = QStringLiteral("00000002")});
    // The snapshot holds the new stay's slots. The old extension's period overlaps them, so any
    // freeing or occupying by the steps below would show as a difference.
    const QString newStay = held();

    Form* f = openForm();
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(combo(f, "Admi_cbx")->count(), 1);
    EXPECT_EQ(combo(f, "Admi_cbx")->itemText(0), QStringLiteral("ANA (00000002)"));
    openRecord(f, QStringLiteral("Abrir"), "Pror_trb", QStringLiteral("1"));
    exitAt(f, at(15, 12));
    confirm(f);
    // The edit is stored in the extension's own row, but neither the closed stay's exit nor the
    // slots follow it.
    EXPECT_EQ(q(QStringLiteral("select to_char(fech_pgd_fina, 'DD HH24:MI') from [PRORROGA_DETA]")),
              QStringLiteral("15 12:00"));
    EXPECT_EQ(expectedExit(), QStringLiteral("12 18:00"));
    EXPECT_EQ(held(), newStay);
    openRecord(f, QStringLiteral("Anular"), "Pror_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(held(), newStay);
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Pror_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(held(), newStay);
    // The patient still points to the newer admission and its bed after the old extension was
    // edited, cancelled and deleted.
    EXPECT_EQ(q(QStringLiteral("select inte_rgt || ' ' || plaz_rgt from [PACIENTE_PRIN] where paci_rgt = %1").arg(ana)),
              QStringLiteral("%1 %2").arg(newer).arg(bed));
}

} // namespace
} // namespace velmor::test
