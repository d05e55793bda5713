// The additional-charges entry: a new entry with its "ADI" charges (authorised when the box is
// ticked), the detail stored as typed, "Abrir" keeping the authorisation the box still shows,
// "Anular" taking the charges out of billing with the entry, and the freeze once a line is
// liquidated.
#include "framework/sheet.h"
#include "inpatient/stayrecordfixtures.h"
#include "liquidation/FrmMANU.h"
#include "liquidation/chargesdata.h"
#include "liquidation/logic/additional.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTableWidget>
#include <QTextEdit>

#include <optional>

namespace velmor::test {
namespace {

// Shared start for these tests. saveNew() stores one entry through the form, and charges() reads
// its billing rows back as a single string, so a test can compare the state before and after an
// action in one line.
class AdditionalCharges : public ChargesData {
protected:
    void SetUp() override
    {
        ChargesData::SetUp();
        build();
    }
    // Chooses a combo's item as a user would. QComboBox emits activated only on user interaction,
    // so a selection made in code has to emit it by hand or the form's handlers would not run;
    // pump() then lets the resulting events be processed.
    static void pick(Form* f, const char* name, const QString& code)
    {
        QComboBox* c = combo(f, name);
        Sele_cbx(c, code);
        emit c->activated(c->currentIndex());
        pump();
    }
    // A new entry of the patient by PR1 with C1 x 2, authorised, and a detail with an apostrophe.
    void saveNew(Form* f)
    {
        // Expecting number 00000001 means that no entry exists yet, so this helper serves once per
        // test.
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_EQ(box(f, "Manu_trb")->text(), QStringLiteral("00000001"));
        // A failed ASSERT returns from this helper alone: the calling test goes on, and its later
        // checks fail too.
        ASSERT_TRUE(f->Datos()->isEnabled());
        // Entering the patient fills in the name and the plan, which are checked before the grid
        // is touched.
        enter(f, "Paci_trb", QStringLiteral("1001"));
        EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
        EXPECT_EQ(Codi_cbx(combo(f, "Plan_cbx")).text(), QStringLiteral("P1"));
        pick(f, "Prof_cbx", QStringLiteral("PR1"));
        // Sheet counts its lines from 1 and its columns from 0, while the QTableWidget under it
        // counts rows from 0.
        Sheet* s = Sheet::of(find<QTableWidget>(f, "Carg_hoj"));
        // In column order, code C1 lands in column 1, the quantity 2 in column 3, the coverage's
        // key in column 4, then plan and professional.
        const QStringList cells{"P", "C1", "CONSULTA", "2", QString::number(os1), "P1", "PR1"};
        for (int c = 0; c < cells.size(); ++c)
            s->setText(1, c, cells.at(c));
        // Ticked here and saved by ADMIN, which is why charges() later shows ADMIN as the one who
        // authorised.
        check(f, "Auto_trb")->setChecked(true);
        // The apostrophe would end an SQL literal early if the text were stored unescaped.
        find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Control de O'Brien"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
    }
    // Gives the charges as type, link to the entry (1 or 0), authoriser, annulled (1 or 0),
    // charge, quantity, plan and professional. concat_ws skips nulls, so a missing value shortens
    // the string instead of leaving a blank: without an authoriser it would start "ADI|1|0|C1".
    static QString charges()
    {
        // The cross join keeps the charges in the result even if they point to another entry; the
        // flag then reads 0 instead of the row vanishing. It relies on there being a single entry,
        // since a second would repeat every row. The left join likewise keeps a line that has no
        // professional.
        return q("select concat_ws('|', a.tcmp_ara, (a.cmpr_rgt = m.manu_rgt)::int, a.usua_ara_auto, "
                 "(a.anul is not null)::int, k.carg_crg, c.cant_arg, c.plan_arg, p.prof_prf) from [ARANCELA_PRIN] a "
                 "join [ARANCELA_CARG] c on c.aran_rgt = a.aran_rgt join [CARGOS_PRIN] k on k.carg_rgt = c.carg_rgt "
                 "left join [PROFESIO_PRIN] p on p.prof_rgt = c.prof_rgt cross join [MANUALES_PRIN] m");
    }
};

TEST_F(AdditionalCharges, ANewEntryWritesItsAdiChargesAndADetailAsTyped)
{
    Form* f = openCode("LE", "FrmMANU");
    ASSERT_TRUE(f);
    saveNew(f);
    // The last field is 1 because a presentation date was stored, whatever its value.
    EXPECT_EQ(q("select concat_ws('|', manu_man, usua_man, (fech_man_pres is not null)::int) from [MANUALES_PRIN]"),
              QStringLiteral("00000001|ADMIN|1"));
    EXPECT_EQ(q("select deta_mad from [MANUALES_DETA]"), QStringLiteral("Control de O'Brien"));
    // Reads as: type ADI, linked to this entry, authorised by ADMIN, not annulled, 2 of C1, plan
    // P1, by PR1.
    EXPECT_EQ(charges(), QStringLiteral("ADI|1|ADMIN|0|C1|2|P1|PR1"));
    // The work's text is made of the entry's number, the patient's number and, after two blanks,
    // the name.
    EXPECT_EQ(q("select deta_trb from [TRABAJOS_PRIN]"), QStringLiteral("00000001 - 1001  GÓMEZ, ANA"));

    // Opened again and saved as shown: the charges stay as they are, authorised.
    openRecord(f, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
    // Typing "1" was enough to find 00000001 and enable the data.
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(Sheet::of(find<QTableWidget>(f, "Carg_hoj"))->text(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(find<QTextEdit>(f, "Deta_trb")->toPlainText(), QStringLiteral("Control de O'Brien"));
    EXPECT_TRUE(check(f, "Auto_trb")->isChecked());
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_EQ(charges(), QStringLiteral("ADI|1|ADMIN|0|C1|2|P1|PR1"));
    // Saving again must not add a second header beside the first.
    EXPECT_EQ(q("select count(*) from [ARANCELA_PRIN]"), QStringLiteral("1"));
}

// "Autorizado" shows the stored authorisation: left as loaded, a save keeps who authorised the
// charges and when; unticked, it is withdrawn from the header and its lines; ticked on an
// unauthorised entry, the saver authorises it.
TEST_F(AdditionalCharges, TheAuthorisationStandsUntilTheBoxIsChanged)
{
    Form* f = openCode("LE", "FrmMANU");
    ASSERT_TRUE(f);
    saveNew(f);
    // Authorised by SUPERV from the authorisation queue, which stamps the header and every line.
    run("update [ARANCELA_PRIN] set usua_ara_auto = 'SUPERV', fech_ara_auto = '2026-12-01 10:00'");
    run("update [ARANCELA_CARG] set usua_arg_auto = 'SUPERV', fech_arg_auto = '2026-12-01 10:00'");
    // Header stamps first, then line stamps. Each null is turned into '-' because concat_ws would
    // drop it, and the two halves could no longer be told apart.
    const auto stamps = [] {
        return q("select concat_ws('|', coalesce(a.usua_ara_auto, '-'), coalesce(to_char(a.fech_ara_auto, "
                 "'DD/MM/YYYY HH24:MI'), '-'), coalesce(c.usua_arg_auto, '-'), coalesce(to_char(c.fech_arg_auto, "
                 "'DD/MM/YYYY HH24:MI'), '-')) from [ARANCELA_PRIN] a join [ARANCELA_CARG] c on c.aran_rgt = "
                 "a.aran_rgt");
    };
    // Opens the entry, optionally sets the box, and saves. It returns the box as it was loaded,
    // before any change, so the result tells what the previous save left. The checks inside are
    // EXPECT because ASSERT cannot be used in a lambda that returns a value.
    const auto resave = [&](std::optional<bool> tick) {
        openRecord(f, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
        EXPECT_TRUE(f->Datos()->isEnabled());
        EXPECT_EQ(Sheet::of(find<QTableWidget>(f, "Carg_hoj"))->text(1, 1), QStringLiteral("C1"));
        const bool loaded = check(f, "Auto_trb")->isChecked();
        // With std::nullopt the box is not touched at all, which is the "left as loaded" case.
        if (tick)
            check(f, "Auto_trb")->setChecked(*tick);
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_TRUE(f->atRest());
        return loaded;
    };
    // ADMIN is the one saving, so SUPERV and the old time survive only if the save leaves the
    // stamps alone.
    EXPECT_TRUE(resave(std::nullopt));
    EXPECT_EQ(stamps(), QStringLiteral("SUPERV|01/12/2026 10:00|SUPERV|01/12/2026 10:00"));
    // The third field is now SUPERV where saveNew() had left ADMIN; the rest is unchanged.
    EXPECT_EQ(charges(), QStringLiteral("ADI|1|SUPERV|0|C1|2|P1|PR1"));

    // Loaded ticked, hence true, and then unticked before the save.
    EXPECT_TRUE(resave(false));
    EXPECT_EQ(stamps(), QStringLiteral("-|-|-|-"));
    // Now it loads unticked, and a save without a change must not authorise by itself.
    EXPECT_FALSE(resave(std::nullopt));
    EXPECT_EQ(stamps(), QStringLiteral("-|-|-|-"));

    // The result is still false: it is the state before this call ticks the box.
    EXPECT_FALSE(resave(true));
    // The margin allows for a time stored to the minute and a minute that turns meanwhile. Saved
    // at 10:00:59 as 10:00 and checked at 10:01:05, the limit is 10:01 less one minute, 10:00, and
    // the check holds.
    EXPECT_EQ(q("select concat_ws('|', usua_ara_auto, (fech_ara_auto >= date_trunc('minute', localtimestamp) - "
                "interval '1 minute')::int) from [ARANCELA_PRIN]"),
              QStringLiteral("ADMIN|1"));
    EXPECT_EQ(q("select count(*) from [ARANCELA_PRIN]"), QStringLiteral("1"));
}

TEST_F(AdditionalCharges, CancellingTheEntryCancelsItsChargesAndLiquidatedChargesFreezeIt)
{
    Form* f = openCode("LE", "FrmMANU");
    ASSERT_TRUE(f);
    saveNew(f);
    // The first "Anular" sets anul on the entry and on its charges in the same save.
    openRecord(f, QStringLiteral("Anular"), "Manu_trb", QStringLiteral("1"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_EQ(q("select (anul is not null)::int from [MANUALES_PRIN]"), QStringLiteral("1"));
    EXPECT_EQ(q("select (anul is not null)::int from [ARANCELA_PRIN]"), QStringLiteral("1"));

    // The expected message is queued before the action that raises it. "Anular" on an entry
    // already annulled tells so and then lifts the annulment, so anul on the charges is null again
    // afterwards.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Manu_trb", QStringLiteral("1"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_EQ(q("select (anul is not null)::int from [ARANCELA_PRIN]"), QStringLiteral("0"));

    // It is the column being set that freezes the entry; no liquidation with this key is created
    // here.
    run("update [ARANCELA_CARG] set liqu_rgt_obra = 3");
    // Opening a liquidated entry is still allowed. The refusal comes with "Aceptar", so the
    // message is queued between the two steps.
    for (const QString& action : {QStringLiteral("Abrir"), QStringLiteral("Eliminar")}) {
        openRecord(f, action, "Manu_trb", QStringLiteral("1"));
        scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
        // A refused save leaves the form in its action, whereas a completed one empties it.
        EXPECT_EQ(f->action(), action);
    }
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q("select count(*) from [MANUALES_PRIN]"), QStringLiteral("1"));
    EXPECT_EQ(q("select count(*) from [ARANCELA_CARG]"), QStringLiteral("1"));

    // Unliquidated, "Eliminar" removes the entry with its charges.
    run("update [ARANCELA_CARG] set liqu_rgt_obra = Null");
    openRecord(f, QStringLiteral("Eliminar"), "Manu_trb", QStringLiteral("1"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    // Counts cannot be negative, so a sum of 0 proves that all four tables are empty, the detail
    // text included.
    EXPECT_EQ(q("select (select count(*) from [MANUALES_PRIN]) + (select count(*) from [MANUALES_DETA]) + "
                "(select count(*) from [ARANCELA_PRIN]) + (select count(*) from [ARANCELA_CARG])"),
              QStringLiteral("0"));
}

TEST_F(AdditionalCharges, LeavingTheSamePatientKeepsWhoPaysTheStoredLines)
{
    Form* f = openCode("LE", "FrmMANU");
    ASSERT_TRUE(f);
    saveNew(f);
    // Coverage key and plan as the stored line holds them, not as the patient's record does.
    const QString stored = QStringLiteral("select c.obra_rgt || '/' || c.plan_arg from [ARANCELA_CARG] c");
    ASSERT_EQ(q(stored), QStringLiteral("%1/P1").arg(os1));
    // The patient moves to another coverage after the entry was saved.
    run(QStringLiteral("update [PACIENTE_PRIN] set obra_rgt = %1, plan_pac = 'P2' where paci_rgt = %2")
            .arg(os2)
            .arg(patient));

    openRecord(f, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
    // Entering the same number again makes the form look the patient up, so the plan combo follows
    // the new coverage.
    enter(f, "Paci_trb", QStringLiteral("1001"));
    EXPECT_EQ(Codi_cbx(combo(f, "Plan_cbx")).text(), QStringLiteral("P2"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    // An empty action shows that the save went through and was not refused.
    EXPECT_EQ(f->action(), QString());
    // The form showed P2, yet the stored line keeps the coverage and plan it was charged with.
    EXPECT_EQ(q(stored), QStringLiteral("%1/P1").arg(os1));

    // Another patient typed over it does stamp the lines.
    fixture::patient({.number = "1002", .name = "DÍAZ, ROSA", .coverage = os2, .plan = "P2"});
    openRecord(f, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
    enter(f, "Paci_trb", QStringLiteral("1002"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    // No grid cell was edited: the change of patient alone moved the line to the new coverage and
    // plan.
    EXPECT_EQ(q(stored), QStringLiteral("%1/P2").arg(os2));
}

// After the discharge the patient has no open stay: the entry saved again unchanged, its patient
// box left as the user leaves it, keeps the stay it was saved with, on itself and on its charges.
TEST_F(AdditionalCharges, AnEntrySavedAgainAfterTheDischargeKeepsItsStay)
{
    // Clears the stays already there, so that the one created below is the patient's only one.
    // Each detail table goes before its head, so no detail is left pointing to a deleted row.
    for (const char* table : {"INTEALTA_DETA", "INTEALTA_PRIN", "INTERNAC_DETA", "INTERNAC_PRIN"})
        run(QStringLiteral("delete from [%1]").arg(QLatin1String(table)));
    const QDateTime from(day, QTime(8, 0));
    const int admission = stay::admission({.patient = patient, .from = from, .to = from.addDays(2)});
    Form* f = openCode("LE", "FrmMANU");
    ASSERT_TRUE(f);
    saveNew(f);
    // The stay on the entry, then the stay on its charges. Joining through cmpr_rgt ties both to
    // the same entry.
    const QString stays = QStringLiteral("select m.inte_rgt || '/' || a.inte_rgt from [MANUALES_PRIN] m "
                                         "inner join [ARANCELA_PRIN] a on a.cmpr_rgt = m.manu_rgt");
    // A single arg() replaces both marks: stay 7 gives "7/7".
    const QString held = QStringLiteral("%1/%1").arg(admission);
    ASSERT_EQ(q(stays), held);

    // One hour after the 08:00 admission, the clock matches the 09:00 typed below as the time of
    // discharge.
    scriptedSeams().fixedNow = from.addSecs(3600);
    Form* d = openCode("JM", "FrmALTA");
    ASSERT_TRUE(d);
    choose(d, QStringLiteral("Nuevo"));
    QComboBox* patients = combo(d, "Paci_cbx");
    patients->setCurrentIndex(patients->findText(QStringLiteral("GÓMEZ, ANA")));
    // setCurrentIndex() does not emit activated, so the form has to be told of the choice.
    emit patients->activated(patients->currentIndex());
    enter(d, "Fech_trb_egre", day.toString(QStringLiteral("dd/MM/yyyy")));
    enter(d, "Hora_trb_egre", QStringLiteral("09:00"));
    // Cancel declines the printing only; the discharge is still saved, as the next checks confirm.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Alta !!"), Answer::Cancel);
    accept(d);
    ASSERT_TRUE(d->atRest());
    // Confirms the condition the test rests on: the patient holds no open stay any more. coalesce
    // makes null and 0 count alike.
    ASSERT_EQ(q(QStringLiteral("select coalesce(inte_rgt, 0) from [PACIENTE_PRIN] where paci_rgt = %1").arg(patient)),
              QStringLiteral("0"));

    openRecord(f, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
    EXPECT_EQ(Codi_cbx(combo(f, "Admi_cbx")).text(), QString::number(admission));
    // Leaving the patient box looks the patient up again, and that lookup finds no open stay. The
    // combo must still hold the entry's own.
    enter(f, "Paci_trb", QStringLiteral("1001"));
    EXPECT_EQ(Codi_cbx(combo(f, "Admi_cbx")).text(), QString::number(admission));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(stays), held);
}

// One opening takes up to 64 new lines after the stored ones, where a clinical voucher's grid
// takes 16: the entry of one line opened again shows it and 64 blank rows, and stores them all.
TEST_F(AdditionalCharges, AnEntryOpenedAgainTakesSixtyFourNewLinesAfterItsOwn)
{
    Form* f = openCode("LE", "FrmMANU");
    ASSERT_TRUE(f);
    saveNew(f);
    openRecord(f, QStringLiteral("Abrir"), "Manu_trb", QStringLiteral("1"));
    auto* grid = find<QTableWidget>(f, "Carg_hoj");
    Sheet* s = Sheet::of(grid);
    // One stored line and 64 blank ones.
    ASSERT_EQ(s->lines(), 1 + 64);
    EXPECT_EQ(s->text(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->currentColumn(), 1);
    const QStringList cells{"P", "C2", "CURACIÓN", "1", QString::number(os1), "P1", "PR1"};
    for (int r = 2; r <= 1 + 64; ++r)
        for (int c = 0; c < cells.size(); ++c)
            s->setText(r, c, cells.at(c));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(f->atRest());
    // 65 lines, numbered up to 65, with 2 units from the first line and 64 from the new ones: 66.
    EXPECT_EQ(q("select count(*) || ' ' || max(secu_arg) || ' ' || sum(cant_arg) from [ARANCELA_CARG]"),
              QStringLiteral("65 65 66"));
}

TEST_F(AdditionalCharges, TheTariffingListOpensTheEntryReadOnly)
{
    Form* f = openCode("LE", "FrmMANU");
    ASSERT_TRUE(f);
    saveNew(f);
    // Takes the authorisation off the header only; the stamps on the line stay.
    run("update [ARANCELA_PRIN] set fech_ara_auto = Null, usua_ara_auto = Null");
    Form* a = openCode("LI", "FrmAARA");
    ASSERT_TRUE(a);
    // The list has to be filled before "VerComprobante" has an entry to open; no row is picked by
    // hand.
    press(a, "Anal_bar", "Actualizar");
    press(a, "Anal_bar", "VerComprobante");
    Form* opened = shown("FrmMANU");
    // The entry form f is still open and has the same class, so the test makes sure that the form
    // found is a new one.
    ASSERT_TRUE(opened && opened != f);
    EXPECT_EQ(opened->action(), QStringLiteral("Ver"));
    EXPECT_EQ(box(opened, "Manu_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(box(opened, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
}

} // namespace
} // namespace velmor::test
