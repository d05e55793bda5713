// The discharge form: the stay it closes (the exit, the patient's links, the slots from the exit
// on), its "INA" charges and their guards, the second discharge of one patient refused inside
// the lock, cancelling and deleting that open the stay again but never a newer one, and its sheet.
#include "framework/sheet.h"
#include "inpatient/admissions/logic/discharges.h"
#include "inpatient/beds/logic/beds.h"
#include "inpatient/stayrecordfixtures.h"
#include "masters/fixtures.h"
#include "support/masterform.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

namespace velmor::test {
namespace {

// Has to be the form's message word for word, as the script is keyed by this text.
const QString Prompt = QStringLiteral("Disponga la Impresora para Impresión de Alta !!");

// The order is hour, minute, day, all in January 2027: at(11) is the 10th at 11:00 and at(9, 0,
// 11) is the 11th at 09:00.
QDateTime at(int hour, int minute = 0, int day = 10) { return QDateTime(QDate(2027, 1, day), QTime(hour, minute)); }

// Each test starts from one open stay: Ana in bed 0001 from 08:00 to 12:00 on the 10th, with
// hourly slots. The helpers drive the discharge form as a user would, and held, links and
// expectedExit read from the database the three things a discharge changes: the slots, the
// patient's links and the stay's end. Beto is never admitted, and bed 0002 serves for transfers
// and newer stays.
class Discharges : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"INTEALTA_DETA", "INTEALTA_PRIN", "ARANCELA_CARG", "ARANCELA_PRIN", "INTERNAC_DETA", "INTERNAC_PRIN",
               "PLAZAS_REQU", "PLAZAS_DISP", "PLAZAS_PRIN", "TIPOPLAZ_PRIN", "PACIENTE_IMAG", "PACIENTE_DETA",
               "PACIENTE_PRIN", "PROFESIO_PRIN", "CARGOS_DETA", "CARGOS_PRIN", "OBRASOCI_DETA", "OBRASOCI_PLAN",
               "OBRASOCI_PRIN"});
        // The clock is fixed in 2027, so the ages and dates expected below can be written as
        // literals.
        scriptedSeams().fixedNow = at(10, 10);
        const int type = fixture::bedType(QStringLiteral("CM"), QStringLiteral("CAMA"), 60);
        bed = fixture::bed(QStringLiteral("0001"), QStringLiteral("CAMA UNO"), type);
        other = fixture::bed(QStringLiteral("0002"), QStringLiteral("CAMA DOS"), type);
        // Both beds get slots of 60 minutes from the 10th at 08:00 to the 12th at 08:00, enough
        // for the stay and for a newer one on the 11th.
        for (int b : {bed, other})
            fixture::freeSlots(b, at(8), at(8, 0, 12), 60);
        ana = fixture::patient({.number = QStringLiteral("101"), .name = QStringLiteral("ANA")});
        beto = fixture::patient({.number = QStringLiteral("102"), .name = QStringLiteral("BETO")});
        fixture::professional(QStringLiteral("PR1"), QStringLiteral("DRA. LUNA"));
        fixture::charge({.code = QStringLiteral("P-1"), .name = QStringLiteral("DIA DE INTERNACION")});
        // The slot that starts at the end time is held too, so this stay takes five: 08:00, 09:00,
        // 10:00, 11:00 and 12:00. The field and the namespace can share the name stay because a
        // name before :: is looked up among namespaces and types only.
        stay = stay::admission({.patient = ana, .bed = bed, .from = at(8), .to = at(12)});
    }
    Form* openForm() { return openCode("JM", "FrmALTA"); }
    // A new discharge of the patient at the exit, filled in and not confirmed.
    Form* newDischarge(const char* patient, const QDateTime& exit)
    {
        Form* f = openForm();
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_TRUE(f->Datos()->isEnabled());
        choosePatient(f, patient);
        exitAt(f, exit);
        return f;
    }
    void choosePatient(Form* f, const char* patient)
    {
        QComboBox* patients = combo(f, "Paci_cbx");
        patients->setCurrentIndex(patients->findText(QLatin1String(patient)));
        // Qt emits activated only when a user picks an item, not on setCurrentIndex, so the signal
        // is sent by hand for the form to react to the patient.
        emit patients->activated(patients->currentIndex());
    }
    void exitAt(Form* f, const QDateTime& exit)
    {
        enter(f, "Fech_trb_egre", exit.date().toString(QStringLiteral("dd/MM/yyyy")));
        enter(f, "Hora_trb_egre", exit.time().toString(QStringLiteral("HH:mm")));
    }
    // Confirms; the sheet's printer prompt is declined unless told.
    void confirm(Form* f, int prompt = Answer::Cancel)
    {
        scriptedUi().expect(Prompt, prompt);
        accept(f);
    }
    // Types a charge's code into the grid's row as a user would; the quantity is put in the cell.
    void typeLine(Form* f, int row, const QString& code, const QString& quantity)
    {
        // The charges are on the second tab, which must be in front for the grid to take the focus
        // and the keys.
        find<QTabWidget>(f, "Detalle")->setCurrentIndex(1);
        auto* grid = find<QTableWidget>(f, "Carg_hoj");
        // The parameter row counts from 1, as Sheet does, while QTableWidget counts from 0: row 1
        // is typed at table row 0.
        grid->setCurrentCell(row - 1, 1);
        grid->setFocus();
        QTest::keyClicks(grid, code);
        // In the table's own count this is the next row. Leaving the typed cell ends its editing,
        // and pump lets the form deal with the code before the quantity goes in.
        grid->setCurrentCell(row, 1);
        pump();
        Sheet::of(grid)->setText(row, 3, quantity);
    }
    // The slots held, as "<bed code> HH:mm <state>" in order.
    QString held() const
    {
        return q(QStringLiteral("select string_agg(b.plaz_pla || ' ' || to_char(d.fech_pld, 'DD HH24:MI') || ' ' || "
                                "d.esta_pld, ',' order by d.fech_pld, b.plaz_pla) from [PLAZAS_DISP] d inner join "
                                "[PLAZAS_PRIN] b on b.plaz_rgt = d.plaz_rgt where d.paci_rgt is not null"));
    }
    // Gives the stay and the bed the patient points to, with "-" for a null: "- -" is a patient
    // who is not admitted.
    QString links(int patient) const
    {
        return q(QStringLiteral("select coalesce(cast(inte_rgt as varchar), '-') || ' ' || coalesce(cast(plaz_rgt as "
                                "varchar), '-') from [PACIENTE_PRIN] where paci_rgt = %1")
                     .arg(patient));
    }
    // Reads the stay made in SetUp, even after a newer one has been added.
    QString expectedExit() const
    {
        return q(QStringLiteral("select to_char(fech_itd_fina, 'DD HH24:MI') from [INTERNAC_DETA] where inte_rgt = %1")
                     .arg(stay));
    }
    int bed = 0, other = 0, ana = 0, beto = 0, stay = 0;
};

TEST_F(Discharges, AnExitAtTenTenFreesTheLaterSlotsAndClosesTheStay)
{
    // After a transfer the patient holds a slot of another bed too, and a reservation later on;
    // the requirement rows of the freed slots go, those of others stay.
    fixture::hold(other, at(11), at(11), ana, SlotOccupied);
    fixture::hold(other, at(9, 0, 11), at(9, 0, 11), ana, SlotReserved);
    // Beto's slot lies after the exit and in a bed Ana also holds slots of, so freeing by bed and
    // time alone would take it. Holding a slot does not make him admitted either: the list below
    // still offers one patient.
    fixture::hold(other, at(14), at(14), beto, SlotOccupied);
    // Both %1 become bed and %2 becomes other. Only the 11:00 row belongs to a slot that is freed;
    // 10:00 stays with Ana, and 14:00 is Beto's.
    run(QStringLiteral("insert into [PLAZAS_REQU] (plaz_rgt, fech_plq, rtpl_plq) values (%1, '2027-01-10 11:00', 1), "
                       "(%1, '2027-01-10 10:00', 1), (%2, '2027-01-10 14:00', 1)")
            .arg(bed)
            .arg(other));

    Form* f = openForm();
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Inta_trb")->text(), QStringLiteral("00000001"));
    // Only the admitted are offered.
    EXPECT_EQ(combo(f, "Paci_cbx")->count(), 1);
    EXPECT_EQ(box(f, "Prof_trb")->text(), QString());
    choosePatient(f, "ANA");
    exitAt(f, at(10, 10));
    enter(f, "Prof_trb", QStringLiteral("PR1"));
    EXPECT_EQ(box(f, "Nomb_prf")->text(), QStringLiteral("DRA. LUNA"));
    find<QRadioButton>(f, "Talt_trb(1)")->setChecked(true);
    // The apostrophe, the double quotes and the accents must come back unchanged from the
    // database.
    find<QTextEdit>(f, "Diag_trb")->setPlainText(QStringLiteral("Neumonía de O'Brien \"leve\""));
    confirm(f);
    EXPECT_TRUE(f->atRest());

    // The slot of 10:00 began before 10:10 and is kept. Those of 11:00 and 12:00 go, along with
    // her 11:00 slot in the other bed and the reservation of the 11th.
    EXPECT_EQ(held(), QStringLiteral("0001 10 08:00 O,0001 10 09:00 O,0001 10 10:00 O,0002 10 14:00 O"));
    EXPECT_EQ(links(ana), QStringLiteral("- -"));
    EXPECT_EQ(expectedExit(), QStringLiteral("10 10:10"));
    EXPECT_EQ(q(QStringLiteral("select string_agg(to_char(fech_plq, 'HH24:MI'), ',' order by fech_plq) from "
                               "[PLAZAS_REQU]")),
              QStringLiteral("10:00,14:00"));
    EXPECT_EQ(
        q(QStringLiteral("select a.inta_ina || ' ' || a.inte_rgt || ' ' || a.paci_rgt || ' ' || f.prof_prf || ' ' "
                         "|| a.talt_ina || ' ' || d.fech_iad_fina || '|' || d.diag_iad from [INTEALTA_PRIN] a "
                         "inner join [INTEALTA_DETA] d on d.inta_rgt = a.inta_rgt inner join [PROFESIO_PRIN] f "
                         "on f.prof_rgt = a.prof_rgt")),
        QStringLiteral("00000001 %1 %2 PR1 T 2027-01-10 10:10:00|Neumonía de O'Brien \"leve\"").arg(stay).arg(ana));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000001 - 101  ANA"));

    // Discharged, she is offered no more; the stored discharge shows its own patient alone.
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(combo(f, "Paci_cbx")->count(), 0);
    openRecord(f, QStringLiteral("Ver"), "Inta_trb", QStringLiteral("1"));
    EXPECT_EQ(combo(f, "Paci_cbx")->currentText(), QStringLiteral("ANA"));
    EXPECT_EQ(box(f, "Hora_trb_egre")->text(), QStringLiteral("10:10"));
    EXPECT_TRUE(find<QRadioButton>(f, "Talt_trb(1)")->isChecked());
}

// The border case: a slot is freed when its start is equal to the exit or later. An exit at 11:00
// frees 11:00 and 12:00, while 10:00 stays held.
TEST_F(Discharges, AnExitOnASlotsStartFreesThatSlot)
{
    Form* f = newDischarge("ANA", at(11));
    confirm(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(held(), QStringLiteral("0001 10 08:00 O,0001 10 09:00 O,0001 10 10:00 O"));
}

TEST_F(Discharges, AProfessionalThatDoesNotExistOrAnIncompleteExitIsRefused)
{
    Form* f = newDischarge("ANA", at(10, 10));
    box(f, "Prof_trb")->setText(QStringLiteral("NADIE"));
    // Two messages for one accept, in this order: the field's own, then the refusal of the whole
    // form.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // An empty professional is accepted, so in the second round only the time is wrong.
    box(f, "Prof_trb")->clear();
    box(f, "Hora_trb_egre")->setText(QStringLiteral("25:99"));
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEALTA_PRIN]")), QStringLiteral("0"));
    // The stay is still open, with the patient linked to it and to her bed.
    EXPECT_EQ(links(ana), QStringLiteral("%1 %2").arg(stay).arg(bed));
    // The refusal sends the user back to the wrong time, which he mends there.
    EXPECT_EQ(QApplication::focusWidget(), box(f, "Hora_trb_egre"));
    box(f, "Hora_trb_egre")->setText(QStringLiteral("10:10"));
}

TEST_F(Discharges, TheChargesAreWrittenAndALiquidatedLineBlocksEveryChange)
{
    const int coverage = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
    Form* f = newDischarge("ANA", at(10, 10));
    typeLine(f, 1, QStringLiteral("P-1"), QStringLiteral("3"));
    confirm(f);
    EXPECT_EQ(q(QStringLiteral("select a.tcmp_ara || ' ' || a.inte_rgt || ' ' || c.secu_arg || ' ' || c.cant_arg from "
                               "[ARANCELA_PRIN] a inner join [ARANCELA_CARG] c on c.aran_rgt = a.aran_rgt "
                               "inner join [INTEALTA_PRIN] i on i.inta_rgt = a.cmpr_rgt")),
              QStringLiteral("INA %1 1 3").arg(stay));

    // Opened again under the patient's new coverage, the stored line keeps the one it was saved with.
    run(QStringLiteral("update [PACIENTE_PRIN] set obra_rgt = %1 where paci_rgt = %2").arg(coverage).arg(ana));
    openRecord(f, QStringLiteral("Ver"), "Inta_trb", QStringLiteral("1"));
    // The heading follows the patient's present coverage, while column 4 of the line, checked
    // below, stays empty as it was when saved.
    EXPECT_EQ(combo(f, "Obra_cbx")->currentText(), QStringLiteral("OBRA UNO"));
    EXPECT_EQ(Sheet::of(find<QTableWidget>(f, "Carg_hoj"))->text(1, 2), QStringLiteral("DIA DE INTERNACION"));
    EXPECT_EQ(Sheet::of(find<QTableWidget>(f, "Carg_hoj"))->text(1, 4), QString());

    // Marks the one stored line as liquidated, which is enough to hold back all three actions.
    run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = 1"));
    for (const char* action : {"Abrir", "Anular", "Eliminar"}) {
        SCOPED_TRACE(action);
        openRecord(f, QLatin1String(action), "Inta_trb", QStringLiteral("1"));
        // Set after the record is opened: the liquidated charge does not stop the opening, only
        // the confirmation.
        scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
        accept(f);
        EXPECT_EQ(f->action(), QLatin1String(action));
        EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEALTA_PRIN] where anul is null")), QStringLiteral("1"));
        EXPECT_EQ(q(QStringLiteral("select count(*) from [ARANCELA_CARG]")), QStringLiteral("1"));
        // The stay must still be closed; a refused Anular or Eliminar that had opened it again
        // would show up here.
        EXPECT_EQ(links(ana), QStringLiteral("- -"));
    }
}

TEST_F(Discharges, TheSecondWorkstationCannotDischargeThePatientAgain)
{
    Form* first = newDischarge("ANA", at(10, 10));
    // Both forms are filled in before either is confirmed, so the second still offers Ana and only
    // the check made on saving can refuse her.
    Form* second = newDischarge("ANA", at(11, 10));
    confirm(first);
    // The message carries the number of the discharge already stored. No printer prompt is
    // scripted, as the refusal comes before the sheet.
    scriptedUi().expect(Alta_dup(QStringLiteral("00000001")));
    accept(second);
    EXPECT_EQ(second->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEALTA_PRIN]")), QStringLiteral("1"));
    // The refused attempt leaves no entry in the work log, and the exit below is still the first
    // one's 10:10, not 11:10.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("1"));
    EXPECT_EQ(expectedExit(), QStringLiteral("10 10:10"));
}

TEST_F(Discharges, CancellingOrDeletingReopensTheStayButNeverANewerOne)
{
    Form* f = newDischarge("ANA", at(10, 10));
    confirm(f);
    openRecord(f, QStringLiteral("Anular"), "Inta_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(links(ana), QStringLiteral("%1 %2").arg(stay).arg(bed));
    // Restored, the discharge closes the stay again.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Inta_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(links(ana), QStringLiteral("- -"));
    openRecord(f, QStringLiteral("Eliminar"), "Inta_trb", QStringLiteral("1"));
    accept(f);
    // Two counts joined as text: "00" means that neither table has a row left.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEALTA_PRIN]")) + q("select count(*) from [INTEALTA_DETA]"),
              QStringLiteral("00"));
    EXPECT_EQ(links(ana), QStringLiteral("%1 %2").arg(stay).arg(bed));

    // Discharged again and admitted anew on the 11th: the old discharge no longer reaches her.
    f = newDischarge("ANA", at(10, 10));
    confirm(f);
    // Ana can be admitted anew only because the discharge just confirmed closed her first stay.
    const int newer = stay::admission({.patient = ana,
                                       .bed = other,
                                       .from = at(9, 0, 11),
                                       .to = at(12, 0, 11),
                                       .number = QStringLiteral("00000002")});
    const QString newStay = held();
    // The same action twice: the first round cancels the discharge and the second restores it.
    // Neither may touch the links or the slots of the newer stay.
    for (const char* action : {"Anular", "Anular"}) {
        // True in the second round only, when the discharge is already cancelled and opening it
        // brings up the message.
        if (q(QStringLiteral("select count(*) from [INTEALTA_PRIN] where anul is not null")) == QLatin1String("1"))
            scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        openRecord(f, QLatin1String(action), "Inta_trb", QStringLiteral("1"));
        accept(f);
        EXPECT_EQ(links(ana), QStringLiteral("%1 %2").arg(newer).arg(other));
        EXPECT_EQ(held(), newStay);
    }
    // Re-saved with an earlier exit, it frees what lies before the newer stay only.
    openRecord(f, QStringLiteral("Abrir"), "Inta_trb", QStringLiteral("1"));
    exitAt(f, at(9, 10));
    confirm(f);
    EXPECT_EQ(links(ana), QStringLiteral("%1 %2").arg(newer).arg(other));
    // With the exit moved to 09:10, the 10:00 slot of the 10th is freed as well. The four slots of
    // the 11th are also later than the exit but belong to the newer stay, so they remain.
    EXPECT_EQ(held(), QStringLiteral("0001 10 08:00 O,0001 10 09:00 O,0002 11 09:00 O,0002 11 10:00 O,0002 11 11:00 O,"
                                     "0002 11 12:00 O"));
    EXPECT_EQ(expectedExit(), QStringLiteral("10 09:10"));
}

TEST_F(Discharges, TheSheetFillsItsDataSheetAndGoesToThePrinterWhateverTheChosenTarget)
{
    stay::PrintedSheet sheet;
    // Eleven is the number of cells to take from the record's row, checked again below by the
    // size.
    sheet.start(QStringLiteral("FrmALTA"), 11);
    run(QStringLiteral("update [PACIENTE_DETA] set fech_pad_naci = '1990-06-01' where paci_rgt = %1").arg(ana));

    Form* f = newDischarge("ANA", at(10, 10));
    enter(f, "Prof_trb", QStringLiteral("PR1"));
    find<QTextEdit>(f, "Diag_trb")->setPlainText(QStringLiteral("ALTA MÉDICA"));
    find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Reposo"));
    // Answering Ok lets the sheet print; in the other tests confirm declines the prompt.
    confirm(f, Answer::Ok);
    EXPECT_EQ(sheet.prints, 1);
    // The chosen output is still the screen, although the sheet went to the printer.
    EXPECT_EQ(inicio().Sali_par, QStringLiteral("PANTALLA"));
    ASSERT_EQ(sheet.record.size(), 11);
    // Index 1 is left out of the comparison, and index 10 is checked apart, by what it contains.
    EXPECT_EQ(sheet.record.mid(0, 1) + sheet.record.mid(2, 3) + sheet.record.mid(5, 5),
              (QStringList{"00000001", "PR1", "DRA. LUNA", "ADMIN", "", "", "", "ALTA MÉDICA", "Reposo"}));
    EXPECT_TRUE(sheet.record[10].contains(QLatin1String("Reposo")));
    ASSERT_EQ(sheet.patient.size(), 25);
    EXPECT_EQ(sheet.patient.mid(0, 2), (QStringList{"101", "ANA"}));
    EXPECT_EQ(sheet.patient[18], QStringLiteral("01/06/1990"));
    // 2027 - 1990 is 37, less one because 1 June has not come by 10 January.
    EXPECT_EQ(sheet.patient[19], QStringLiteral("36"));
    // The four texts joined are empty only if each of them is: no coverage was given to this
    // patient.
    EXPECT_EQ(sheet.patient[10] + sheet.patient[11] + sheet.patient[12] + sheet.patient[13], QString());
}

} // namespace
} // namespace velmor::test
