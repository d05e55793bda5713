// The prescription form driven as the user does: opened from its menu code, a new prescription
// with its medicines and charges, the print that is confirmed only when it went out, the
// cancellation that takes its charges out of billing, and the freeze of liquidated charges.
#include "clinical/atensectionfixtures.h"
#include "clinical/prescriptions/FrmRECE.h"
#include "clinical/prescriptions/logic/prescriptions.h"
#include "clinical/prescriptions/receprint.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/sheet.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "support/cutsave.h"
#include "support/masterform.h"
#include "support/queryformtest.h"
#include "support/workbookrows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace velmor::test {
namespace {

// Sets up one medicine with a presentation, one charge, and a patient with coverage and plan,
// enough for a complete prescription. Most tests save one through saveNew, act on it through the
// form and then compare state(), which sums up the stored rows and the log in one text.
class PrescriptionForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"ARANCELA_CARG", "ARANCELA_PRIN", "RECETAS_MEDI", "RECETAS_DETA", "RECETAS_PRIN", "MEDICAME_PRES",
               "MEDICAME_PRIN", "PROCESOS_OBJE"});
        run("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO 400')");
        run("insert into [MEDICAME_PRES] (medi_mes, prsn_mes, nomb_mes) values ('0000001', '01', 'COMP X 10')");
        // This table is not in the list given to start, so a charge RC01 already there is removed
        // before it is inserted; otherwise there could be two with the same code.
        run("delete from [CARGOS_PRIN] where carg_crg = 'RC01'");
        run("insert into [CARGOS_PRIN] (carg_crg, tcrg_crg, nomb_crg) values ('RC01', 'M', 'RECETA')");
        // The id is kept because the charge lines take the coverage by id, not by its code OSRF.
        coverage = fixture::coverage({.code = "OSRF", .name = "OBRA RECETA"});
        fixture::plan(coverage, QStringLiteral("A"));
        fixture::patient({.number = "2001", .name = "RUIZ, ANA", .coverage = coverage, .plan = "A"});
        atensections::professional("PRRF", "MEDICO RECETA");
    }
    Form* openForm() { return openCode("IA", "FrmRECE"); }
    static Sheet* sheet(Form* f, const char* grid) { return Sheet::of(find<QTableWidget>(f, grid)); }
    // Types into a cell as the user would. Rows count from 1, as in Sheet, while QTableWidget
    // counts from 0; columns count from 0 in both. So row 1, column 5 here is cell (0, 5) of the
    // grid.
    static void typeCell(Form* f, const char* grid, int row, int column, const QString& text)
    {
        auto* g = find<QTableWidget>(f, grid);
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(row - 1, column);
        QTest::keyClicks(g, text);
        // Moving to a neighbouring cell ends the edit, and with it come the look-ups that fill the
        // descriptions. Column 0 has nothing to its left, so it moves right; the others move left.
        g->setCurrentCell(row - 1, column == 0 ? 1 : column - 1);
        pump();
    }
    // A new prescription of patient 2001 by PRRF with one medicine and one charge, confirmed.
    void saveNew(Form* f)
    {
        choose(f, QStringLiteral("Nuevo"));
        EXPECT_EQ(box(f, "Rece_trb")->text(), QStringLiteral("00000001"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        enter(f, "Paci_trb", QStringLiteral("2001"));
        EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("RUIZ, ANA"));
        // The coverage is not typed: it comes with the patient.
        EXPECT_EQ(combo(f, "Obra_cbx")->currentText(), QStringLiteral("OBRA RECETA"));
        enter(f, "Prof_trb", QStringLiteral("PRRF"));
        EXPECT_EQ(box(f, "Nomb_trb_prof")->text(), QStringLiteral("MEDICO RECETA"));
        // The medicine goes before its presentation, since presentation 01 is stored under
        // medicine 0000001. Each code typed in columns 0 and 1 brings its description in columns 2
        // and 3, and the checks in between show which of the two failed.
        typeCell(f, "Medi_hoj", 1, 0, QStringLiteral("0000001"));
        EXPECT_EQ(sheet(f, "Medi_hoj")->text(1, 2), QStringLiteral("IBUPROFENO 400"));
        typeCell(f, "Medi_hoj", 1, 1, QStringLiteral("01"));
        EXPECT_EQ(sheet(f, "Medi_hoj")->text(1, 3), QStringLiteral("COMP X 10"));
        typeCell(f, "Medi_hoj", 1, 5, QStringLiteral("1 cada 8 hs"));
        // The charge is written straight into the sheet instead of being typed, so every cell is
        // given here, descriptions included, and nothing depends on the look-ups of this grid.
        Sheet* charges = sheet(f, "Carg_hoj");
        const QStringList cells{"M", "RC01", "RECETA", "2", QString::number(coverage), "A", "PRRF"};
        for (int c = 0; c < cells.size(); ++c)
            charges->setText(1, c, cells.at(c));
        find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Tomar con agua"));
        accept(f);
    }
    // Sums up what is stored: prescriptions with their cancelled flag, number of medicine lines,
    // charge headers with type and flag, number of charge lines, and number of log entries.
    // "00000001,0|1|REC,0|1|1" is one live prescription with one medicine, one live REC header
    // with one charge, and one log entry. concat_ws leaves out nulls, so without prescriptions or
    // headers those fields vanish along with their bars.
    static QString state()
    {
        return q(QStringLiteral(
            "select concat_ws('|', (select string_agg(concat_ws(',', rece_rec, (anul is not null)::int), ';') from "
            "[RECETAS_PRIN]), (select count(*) from [RECETAS_MEDI]), (select string_agg(concat_ws(',', tcmp_ara, "
            "(anul is not null)::int), ';') from [ARANCELA_PRIN]), (select count(*) from [ARANCELA_CARG]), "
            "(select count(*) from [TRABAJOS_PRIN]))"));
    }
    int coverage = 0;
};

TEST_F(PrescriptionForm, ANewPrescriptionIsNumberedOneWithItsMedicinesAndRecCharges)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    saveNew(f);
    EXPECT_EQ(state(), QStringLiteral("00000001,0|1|REC,0|1|1"));
    // The dose typed in small letters is stored in capitals, while the free text checked further
    // down keeps its case.
    EXPECT_EQ(q("select concat_ws('|', medi_rem, prsn_rem, dosi_rem) from [RECETAS_MEDI]"),
              QStringLiteral("0000001|01|1 CADA 8 HS"));
    // The charge line holds the id of the charge, not its code, so the join is needed to read RC01
    // back.
    EXPECT_EQ(q("select concat_ws('|', c.cant_arg, c.plan_arg, k.carg_crg) from [ARANCELA_CARG] c "
                "join [CARGOS_PRIN] k on k.carg_rgt = c.carg_rgt"),
              QStringLiteral("2|A|RC01"));
    EXPECT_EQ(q("select deta_red from [RECETAS_DETA]"), QStringLiteral("Tomar con agua"));

    // Read back in "Ver": the lines and the charges as saved, nothing to confirm.
    openRecord(f, QStringLiteral("Ver"), "Rece_trb", QStringLiteral("1"));
    EXPECT_EQ(box(f, "Rece_trb")->text(), QStringLiteral("00000001"));
    EXPECT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(sheet(f, "Medi_hoj")->text(1, 3), QStringLiteral("COMP X 10"));
    EXPECT_EQ(sheet(f, "Carg_hoj")->text(1, 1), QStringLiteral("RC01"));
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("RUIZ, ANA"));
}

// A line saved again with another presentation of its medicine is another line: what the pharmacy
// recorded on the old one goes with it. Saved again untouched, it keeps it.
TEST_F(PrescriptionForm, ALineWhosePresentationChangesIsWrittenAgain)
{
    // A second presentation of the same medicine, so that the line can change in its presentation
    // alone.
    run("insert into [MEDICAME_PRES] (medi_mes, prsn_mes, nomb_mes) values ('0000001', '02', 'JARABE')");
    Form* f = openForm();
    ASSERT_TRUE(f);
    saveNew(f);
    // concat_ws leaves out a null, so a line with nothing recorded by the pharmacy reads as three
    // fields and one with it as four. The last check of the test relies on this to show that
    // ENTREGADO is gone.
    const QString line = QStringLiteral("select concat_ws('|', medi_rem, prsn_rem, dosi_rem, resu_rem) from "
                                        "[RECETAS_MEDI]");
    // Written directly to the table, in place of what the pharmacy would record; the form does not
    // type it.
    run("update [RECETAS_MEDI] set resu_rem = 'ENTREGADO'");
    openRecord(f, QStringLiteral("Abrir"), "Rece_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    accept(f);
    EXPECT_EQ(q(line), QStringLiteral("0000001|01|1 CADA 8 HS|ENTREGADO"));

    openRecord(f, QStringLiteral("Abrir"), "Rece_trb", QStringLiteral("1"));
    // The presentation cleared with Delete and the other typed.
    auto* grid = find<QTableWidget>(f, "Medi_hoj");
    // Delete is sent to the grid with no cell being edited, so it acts on the whole cell and not
    // on a character inside an editor.
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(0, 1);
    QTest::keyClick(grid, Qt::Key_Delete);
    typeCell(f, "Medi_hoj", 1, 1, QStringLiteral("02"));
    EXPECT_EQ(sheet(f, "Medi_hoj")->text(1, 3), QStringLiteral("JARABE"));
    accept(f);
    EXPECT_EQ(q(line), QStringLiteral("0000001|02|1 CADA 8 HS"));
}

// The cancellation marks both the prescription and its charge header, keeps the lines and adds a
// log entry, which takes the count from 1 to 2. Once a charge is liquidated, deleting is refused
// and all of that stays as it was.
TEST_F(PrescriptionForm, CancellingTakesTheChargesOutOfBillingAndLiquidatedChargesFreezeIt)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    saveNew(f);
    openRecord(f, QStringLiteral("Anular"), "Rece_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(state(), QStringLiteral("00000001,1|1|REC,1|1|2"));

    // A value in this column is what makes the charge count as liquidated for the refusal below.
    run("update [ARANCELA_CARG] set liqu_rgt_prof = 3");
    // Two messages at two moments: opening the cancelled prescription warns but goes on, and
    // confirming is what gets refused. Each is expected just before the step that shows it.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Eliminar"), "Rece_trb", QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
    accept(f);
    EXPECT_EQ(state(), QStringLiteral("00000001,1|1|REC,1|1|2"));
    // The form stays in its action after the refusal; returning to rest would look like a deletion
    // that was done.
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
}

TEST_F(PrescriptionForm, PrintingIsConfirmedOnlyWhenTheVoucherWentOut)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    saveNew(f);
    // This text includes the number of log entries, so finding it unchanged later shows that a
    // print that did not go out was not logged either.
    const QString saved = state();

    // The professional's prescriptions are not printed: told, nothing logged.
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    openRecord(f, QStringLiteral("Imprimir"), "Rece_trb", QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("El Profesional no Tiene Habilitada la Impresión de Medicación !!"));
    accept(f);
    EXPECT_EQ(state(), saved);
    // Staying in "Imprimir" lets the same prescription be confirmed again below without opening it
    // a second time.
    EXPECT_EQ(f->action(), QStringLiteral("Imprimir"));

    // Printed, but the user gives up at the printer question: still nothing confirmed.
    run("update [PROFESIO_PRIN] set impr_prf_rece = 1 where prof_prf = 'PRRF'");
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Medicación !!"), Answer::Cancel);
    accept(f);
    EXPECT_EQ(state(), saved);
    EXPECT_EQ(f->action(), QStringLiteral("Imprimir"));
}

// The link cut at each request of a new prescription: it is stored with its number, lines,
// charges and log entry, or nothing is, the form keeps what was typed and the user is told so;
// a lost answer is never read as the numbering being exhausted.
TEST_F(PrescriptionForm, ASaveCutAtAnyRequestIsWholeOrToldNotKept)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    // The steps are handed over as callbacks because the save is repeated with the cut at a
    // different request. After a save that was not kept the form is still in "Nuevo" with its
    // data, so prepare leaves it alone; after one that was kept it fills in a new prescription
    // from the start.
    cutAtEachRequest(
        {.tables = {"recetas_prin", "recetas_deta", "recetas_medi", "arancela_prin", "arancela_carg", "trabajos_prin"},
         .prepare =
             [&] {
                 if (f->action() == QLatin1String("Nuevo"))
                     return; // a save not kept: confirmed again as it stands
                 choose(f, QStringLiteral("Nuevo"));
                 enter(f, "Paci_trb", QStringLiteral("2001"));
                 enter(f, "Prof_trb", QStringLiteral("PRRF"));
                 typeCell(f, "Medi_hoj", 1, 0, QStringLiteral("0000001"));
                 typeCell(f, "Medi_hoj", 1, 1, QStringLiteral("01"));
                 const QStringList cells{"M", "RC01", "RECETA", "2", QString::number(coverage), "A", "PRRF"};
                 for (int c = 0; c < cells.size(); ++c)
                     sheet(f, "Carg_hoj")->setText(1, c, cells.at(c));
             },
         .confirm = [&] { choose(f, QStringLiteral("Aceptar")); },
         .state = [&] { return state(); },
         .keeps =
             [&] {
                 // One field of the header and one cell of the grid stand for what was typed, and
                 // the action shows that the form did not go back to rest.
                 return f->action() == QLatin1String("Nuevo") && box(f, "Paci_trb")->text() == "2001"
                        && sheet(f, "Medi_hoj")->text(1, 0) == "0000001";
             },
         .never = {QStringLiteral("Se Agotó la Numeración")}});
}

// The number shown on choosing "Nuevo" is only a proposal. Here 00000001 is taken before the save,
// so this prescription is stored as 00000002.
TEST_F(PrescriptionForm, ANumberTakenMeanwhileGivesTheNextOneAndTheLogTellsIt)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Rece_trb")->text(), QStringLiteral("00000001"));
    // Another workstation saves its prescription first.
    ASSERT_GT(Rece_nue(nullptr), 0);
    enter(f, "Paci_trb", QStringLiteral("2001"));
    enter(f, "Prof_trb", QStringLiteral("PRRF"));
    accept(f);
    EXPECT_EQ(q("select string_agg(rece_rec, ',' order by rece_rec) from [RECETAS_PRIN]"),
              QStringLiteral("00000001,00000002"));
    // The log must carry the number actually stored, not the one the box showed when the action
    // was chosen.
    EXPECT_EQ(q("select deta_trb from [TRABAJOS_PRIN] where acci_trb = 'Nuevo'"),
              QStringLiteral("00000002 - 2001  RUIZ, ANA"));
}

// Two settings meet here: the user is tied to a professional, which fills in and locks the
// professional's box, and that professional enters by free text, which changes the columns of the
// medicines.
TEST_F(PrescriptionForm, AProfessionalPrescribesAsHimselfInHisOwnWayOfEntering)
{
    run("update [PROFESIO_PRIN] set ingr_prf_rece = 'L' where prof_prf = 'PRRF'");
    run(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = (select prof_rgt from [PROFESIO_PRIN] "
                       "where prof_prf = 'PRRF') where usua_rgt = %1")
            .arg(par().Urgt_par));
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Prof_trb")->text(), QStringLiteral("PRRF"));
    EXPECT_EQ(box(f, "Nomb_trb_prof")->text(), QStringLiteral("MEDICO RECETA"));
    EXPECT_FALSE(box(f, "Prof_trb")->isEnabled());
    EXPECT_FALSE(combo(f, "Inst_cbx")->isEnabled());
    auto* grid = find<QTableWidget>(f, "Medi_hoj");
    // Columns 0 to 3 are the medicine and presentation codes with their descriptions. They give
    // way to column 4, the free text, while the dose in column 5 is used in both layouts.
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(grid->isColumnHidden(c)) << c;
    EXPECT_FALSE(grid->isColumnHidden(4));
    enter(f, "Paci_trb", QStringLiteral("2001"));
    typeCell(f, "Medi_hoj", 1, 4, QStringLiteral("jarabe para la tos"));
    typeCell(f, "Medi_hoj", 1, 5, QStringLiteral("10 ml"));
    accept(f);
    // Without coalesce the null medicine would be dropped by concat_ws and the line would read as
    // three fields; the "-" proves that it was stored without a code.
    EXPECT_EQ(q("select concat_ws('|', secu_rem, coalesce(medi_rem, '-'), deta_rem, dosi_rem) from [RECETAS_MEDI]"),
              QStringLiteral("1|-|JARABE PARA LA TOS|10 ML"));

    // Edited again: the free-text line stays, and a charge found without a quantity counts one.
    openRecord(f, QStringLiteral("Abrir"), "Rece_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // The grid of the charges is brought to the front before typing in it, as the user would have
    // to do.
    find<QTabBar>(f, "Cargos")->setCurrentIndex(1);
    typeCell(f, "Carg_hoj", 1, 1, QStringLiteral("RC01"));
    accept(f);
    EXPECT_EQ(state(), QStringLiteral("00000001,0|1|REC,0|1|2"));
    // Only the code was typed in the charge line, so this 1 was supplied by the form or the save.
    EXPECT_EQ(q("select cant_arg from [ARANCELA_CARG]"), QStringLiteral("1"));
    EXPECT_EQ(q("select deta_rem from [RECETAS_MEDI]"), QStringLiteral("JARABE PARA LA TOS"));

    // A clerk edits it in the coded layout, where the free text is not shown: it stays all the same.
    run(QStringLiteral("update [USUARIOS_PRIN] set prof_rgt = Null where usua_rgt = %1").arg(par().Urgt_par));
    openRecord(f, QStringLiteral("Abrir"), "Rece_trb", QStringLiteral("1"));
    // This is the same grid as before, in a form that was not reopened: the layout follows the
    // user as he is when the record is opened.
    EXPECT_TRUE(grid->isColumnHidden(4));
    accept(f);
    EXPECT_EQ(q("select concat_ws('|', deta_rem, dosi_rem) from [RECETAS_MEDI]"),
              QStringLiteral("JARABE PARA LA TOS|10 ML"));
}

TEST_F(PrescriptionForm, ThePatientsHistoriesOpenHisEarlierPrescriptions)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    saveNew(f);
    choose(f, QStringLiteral("Nuevo"));
    enter(f, "Paci_trb", QStringLiteral("2001"));
    auto* past = find<QTableWidget>(f, "Medi_hoj_hist");
    // The row count is asserted first because item() gives a null pointer for a row that is not
    // there, and the next lines use it unchecked.
    ASSERT_EQ(past->rowCount(), 1);
    EXPECT_EQ(past->item(0, 0)->text(), QStringLiteral("00000001"));
    EXPECT_EQ(past->item(0, 3)->text(), QStringLiteral("IBUPROFENO 400"));
    EXPECT_EQ(past->item(0, 6)->text(), QStringLiteral("MEDICO RECETA"));

    // The summary is built when its tab is shown; Ctrl+V opens the prescription of its row.
    auto* tabs = find<QTabWidget>(f, "Detalle");
    tabs->setCurrentIndex(2);
    pump();
    auto* summary = find<QTableWidget>(f, "Hist_hoj");
    // The summary is searched for the row marked "R" rather than taken at a fixed place, so other
    // kinds of rows in it do not matter. An empty cell has no item, hence the null test before
    // reading its text.
    int row = -1;
    for (int r = 0; r < summary->rowCount(); ++r)
        if (summary->item(r, 0) && summary->item(r, 0)->text() == QLatin1String("R"))
            row = r;
    ASSERT_GE(row, 0);
    summary->setCurrentCell(row, 1);
    summary->setFocus(Qt::OtherFocusReason);
    // The shortcut must open another window and leave this form as it is, so the forms are counted
    // before it; the last of the list is then the new one.
    const int before = int(frame->forms().size());
    QTest::keyClick(summary, Qt::Key_V, Qt::ControlModifier);
    pump();
    ASSERT_EQ(int(frame->forms().size()), before + 1);
    Form* shown = frame->forms().last();
    EXPECT_EQ(shown->objectName(), QStringLiteral("FrmRECE"));
    EXPECT_EQ(shown->action(), QStringLiteral("Ver"));
    EXPECT_EQ(box(shown, "Rece_trb")->text(), QStringLiteral("00000001"));
}

TEST_F(PrescriptionForm, ChargesHiddenByTheUsersLayoutAreKeptAsTheyWere)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    saveNew(f);
    // Hides the frame of the charges for this user in this process only. The process is asked of
    // the open form, so the row is inserted before closing it.
    run(QStringLiteral("insert into [PROCESOS_OBJE] (proc_pco, obje_pco, usua_pco, visi_pco) "
                       "values (%1, 'Carg_frm', %2, 0)")
            .arg(Lite_txt(f->process()), Lite_txt(par().Usua_par)));
    // The form is closed and opened again for the new layout to be applied to it.
    f->close();
    pump();
    f = openForm();
    ASSERT_TRUE(f);
    EXPECT_TRUE(find<QWidget>(f, "Carg_frm")->isHidden());
    openRecord(f, QStringLiteral("Abrir"), "Rece_trb", QStringLiteral("1"));
    EXPECT_EQ(sheet(f, "Carg_hoj")->text(1, 1), QString()); // not read
    // A change in a field that is visible makes this a real save: the diagnosis must be written
    // while the unseen charge stays.
    enter(f, "Diag_trb_pres", QStringLiteral("otitis"));
    accept(f);
    EXPECT_EQ(q("select diag_rec_pres from [RECETAS_PRIN]"), QStringLiteral("OTITIS"));
    // The charge header and its line are still there although the grid was empty on screen: an
    // empty hidden grid is not taken for charges that were removed. The 2 counts the log entries
    // of the two saves.
    EXPECT_EQ(state(), QStringLiteral("00000001,0|1|REC,0|1|2"));
}

// An unknown number must leave nothing half open: the message is shown, the box is emptied and the
// data area stays disabled, so nothing can be typed against a prescription that does not exist.
TEST_F(PrescriptionForm, ANumberThatDoesNotExistIsTold)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    scriptedUi().expect(QStringLiteral("Orden Inexistente !!"));
    openRecord(f, QStringLiteral("Abrir"), "Rece_trb", QStringLiteral("7"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(f, "Rece_trb")->text().isEmpty());
    EXPECT_FALSE(f->Datos()->isEnabled());
}

// The voucher through its delivered template: the data sheet filled, sent to the printer whatever
// the user's output, which is put back afterwards.
class PrescriptionPrinting : public DeliveredFormTest {
protected:
    void SetUp() override
    {
        DeliveredFormTest::SetUp();
        deliver("FrmRECE");
        for (const char* t : {"RECETAS_MEDI", "RECETAS_DETA", "RECETAS_PRIN", "MEDICAME_PRES", "MEDICAME_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        Grab_sql("insert into [MEDICAME_PRIN] (medi_med, nomb_med) values ('0000001', 'IBUPROFENO 400')");
        const int os = fixture::coverage({.code = "OSPR", .name = "OBRA IMPRESA"});
        fixture::patient({.number = "3001", .name = "PAZ, EVA", .coverage = os, .birth = QDate(1990, 6, 1)});
        atensections::professional("PRPR", "MEDICA IMPRESA");
        // Stored through the logic instead of the form, which this test does not need. The lines
        // are numbered 1 and 3 on purpose: one has a medicine with its dose, the other only free
        // text, and the voucher must print them on consecutive rows, 10 and 11, despite the gap.
        Prescription p;
        p.patient = QStringLiteral("3001");
        p.professional = QStringLiteral("PRPR");
        p.lines = {{1, "0000001", {}, {}, "1 diaria"}, {3, {}, {}, "reposo", {}}};
        p.charges = false;
        ASSERT_TRUE(Rece_grb(Rece_nue(nullptr), p, par().Usua_par));
        // Fixes the age that is printed: born on 1 June 1990, the patient is 40 on 2 June 2030,
        // whatever the day of the run.
        scriptedSeams().fixedNow = QDateTime(QDate(2030, 6, 2), QTime(10, 0));
        // Takes a copy of the filled workbook, and of the sheet chosen for printing, while the
        // template is being processed, so that the test can read the cells afterwards without a
        // file on disk.
        registerTemplateStep(QStringLiteral("FrmRECE.ZERN"), [this](workbook::Workbook& b) {
            sheet = plantilla().sheet;
            book = b.saveBytes().value_or(QByteArray());
        });
        // Counts the prints and reports success without a printer.
        outputHooks().print = [this](const QString&, const QString&, int, QString*) {
            ++printed;
            return true;
        };
        // Stands in for the conversion by copying the input under its own name. QFile::copy does
        // not overwrite, so a copy left by an earlier call is removed first.
        outputHooks().convert = [](const QString& input, Office::Kind, const QString& dir, QString*) {
            QDir().mkpath(dir);
            const QString out = dir + QStringLiteral("/") + QFileInfo(input).fileName();
            QFile::remove(out);
            QFile::copy(input, out);
            return out;
        };
        // The user's output is the screen, the opposite of where the voucher must go, so the test
        // can see both that it was printed and that the setting came back.
        setTarget(OutputTarget::screen());
    }
    void TearDown() override
    {
        // The registered step holds a pointer to this fixture; it is replaced by an empty one so
        // that a later print does not call into an object already destroyed.
        registerTemplateStep(QStringLiteral("FrmRECE.ZERN"), {});
        DeliveredFormTest::TearDown();
    }
    int sheet = 0, printed = 0;
    QByteArray book;
};

TEST_F(PrescriptionPrinting, TheVoucherFillsItsDataSheetAndGoesToThePrinter)
{
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Medicación !!"));
    EXPECT_TRUE(Impr_rec(QStringLiteral("00000001")));
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(sheet, 1);
    // Printing switches to the printer for the voucher only; afterwards the user's own output must
    // be in force again.
    EXPECT_EQ(currentTarget().kind, OutputTarget::screen().kind);
    workbook::Workbook b;
    ASSERT_TRUE(b.loadBytes(book));
    // The texts come as a list counted from 0 while columns count from 1, so head[3] is column 4
    // and patient[19] below is column 20.
    const QStringList head = rowTexts(b.sheet(2), 2, 11);
    EXPECT_EQ(head[0], QStringLiteral("00000001"));
    EXPECT_EQ(head[3], QStringLiteral("MEDICA IMPRESA"));
    const QStringList patient = rowTexts(b.sheet(2), 4, 25);
    EXPECT_EQ(patient[1], QStringLiteral("PAZ, EVA"));
    EXPECT_EQ(patient[11], QStringLiteral("OBRA IMPRESA"));
    // The age must be a number in the cell and not a text that looks like one; comparing the text
    // alone would not tell them apart.
    EXPECT_EQ(b.sheet(2)->value(4, 20).kind(), workbook::Value::Kind::Number);
    EXPECT_EQ(patient[19], QStringLiteral("40"));
    EXPECT_EQ(rowTexts(b.sheet(2), 10, 6), (QStringList{"0000001", "", "IBUPROFENO 400", "", "", "1 DIARIA"}));
    EXPECT_EQ(rowTexts(b.sheet(2), 11, 6), (QStringList{"", "", "", "", "REPOSO", ""}));

    // Given up at the question: nothing goes out.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Medicación !!"), Answer::Cancel);
    EXPECT_FALSE(Impr_rec(QStringLiteral("00000001")));
    // The count is still the 1 of the first print, so the cancelled one never reached the printer.
    EXPECT_EQ(printed, 1);
}

} // namespace
} // namespace velmor::test
