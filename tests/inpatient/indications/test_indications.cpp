// Medical indications: the schedule of executions, the form's patients and proposals, and a
// re-save that never takes back what the nursing sheet marked.
#include "inpatient/indicationfixtures.h"

#include "framework/output.h"
#include "framework/templates.h"
#include "inpatient/indications/logic/indications.h"
#include "inpatient/indications/logic/nursingsheet.h"
#include "inpatient/opening.h"
#include "platform/db/sqliteconnection.h"
#include "platform/workbook/workbook.h"
#include "schema/reference.h"

#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

#include <QLineEdit>
#include <QTreeWidget>

namespace velmor::test::indications {
namespace {

// Day, month and time are enough to compare, and a mismatch prints readably; the year is left out.
QStringList shown(const QList<QDateTime>& due)
{
    QStringList out;
    for (const QDateTime& d : due)
        out << d.toString(QStringLiteral("dd/MM HH:mm"));
    return out;
}

// The first execution stands alone: row n from the second on falls at second + (n - 2) x interval.
// With 08:30 and four rows that is 08:00, 14:00, 22:30 and 07:00 of the next day. The six hours
// between first and second are the test's own choice and do not follow the interval, as the 00:45
// case shows.
TEST(IndicationSchedule, RowsFallAtTheFirstThenFromTheSecondAtTheInterval)
{
    struct Case {
        int count;
        const char* interval;
        QStringList due;
    };
    const QDateTime first = at(10, 8), second = at(10, 14);
    const Case cases[] = {
        {4, "06:00", {"10/03 08:00", "10/03 14:00", "10/03 20:00", "11/03 02:00"}},
        {4, "08:30", {"10/03 08:00", "10/03 14:00", "10/03 22:30", "11/03 07:00"}},
        {3, "00:45", {"10/03 08:00", "10/03 14:00", "10/03 14:45"}},
        {1, "06:00", {"10/03 08:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        EXPECT_EQ(shown(Indi_cro(first, second, c.count, QLatin1String(c.interval))), c.due);
    }
    // The last execution is reckoned from the second, with count - 2 intervals: 14:00 + 2 x 45
    // minutes is 15:30.
    EXPECT_EQ(Indi_ulti(second, 4, QStringLiteral("06:00")), at(11, 2));
    EXPECT_EQ(Indi_ulti(second, 4, QStringLiteral("08:30")), at(11, 7));
    EXPECT_EQ(Indi_ulti(second, 4, QStringLiteral("00:45")), at(10, 15, 30));
}

// A line break at the end adds no row, an empty line inside the text keeps its own, and a carriage
// return with a line feed counts as one break. With no text at all the date line still comes out.
TEST(IndicationPrint, BodyRowsAreTheDateLineThenEachLineOfTheText)
{
    const QDateTime when = at(10, 8, 5);
    EXPECT_EQ(Indi_lin(when, QStringLiteral("uno\ndos\ntres\n")),
              (QStringList{"10/03/2007 08:05", "uno", "dos", "tres"}));
    EXPECT_EQ(Indi_lin(when, QStringLiteral("uno\r\n\r\ndos")), (QStringList{"10/03/2007 08:05", "uno", "", "dos"}));
    EXPECT_EQ(Indi_lin(when, QString()), QStringList{"10/03/2007 08:05"});
}

// Adds nothing to the fixture; it gives these tests their own suite name.
class Indications : public IndicationTest {};

TEST_F(Indications, NuevoOffersOnlyAdmittedPatientsInABedAndWritesOneRowWhenSimple)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pump();
    EXPECT_EQ(box(f, "Indi_trb")->text(), QStringLiteral("00000001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    QComboBox* patients = combo(f, "Paci_cbx");
    // BETO has no bed and CIRO no admission, which leaves two of the four patients.
    ASSERT_EQ(patients->count(), 2);
    EXPECT_EQ(patients->itemText(0), QStringLiteral("ANA     (CAMA A)"));
    EXPECT_EQ(patients->itemText(1), QStringLiteral("DORA     (CAMA B)"));
    // Nobody is chosen beforehand, so the indication cannot fall to the first patient of the list
    // by omission.
    EXPECT_EQ(patients->currentIndex(), -1);
    EXPECT_EQ(box(f, "Fech_trb_prim")->text(), QStringLiteral("10/03/2007"));
    EXPECT_EQ(box(f, "Hora_trb_prim")->text(), QStringLiteral("07:30"));

    // Without a text nothing is written.
    Sele_cbx(patients, QStringLiteral("100"));
    // The message must be announced before the confirmation that raises it.
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_PRIN]")), QStringLiteral("0"));
    // A refused confirmation leaves the form in "Nuevo" with its data, so the test goes on typing
    // in the same record.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // The apostrophe must survive the SQL text; the query below reads it back unchanged.
    find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Dieta l'hiposódica"));
    // No professional has this code, and the indication is still saved, with prof_rgt Null, read
    // below as "-".
    enter(f, "Prof_trb", QStringLiteral("zz"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(rows(), QStringLiteral("1 10/03 07:30"));
    // The professional goes through coalesce because one Null would turn the whole joined line
    // into Null. "S1" is the mode S followed by the count 1.
    EXPECT_EQ(q(QStringLiteral("select i.indi_ini || '|' || i.inte_rgt || '|' || coalesce(cast(i.prof_rgt as "
                               "varchar), '-') || '|' || d.moda_iid || d.cant_iid || '|' || d.deta_iid from "
                               "[INTEINDI_PRIN] i inner join [INTEINDI_DETA] d on d.indi_rgt = i.indi_rgt")),
              QStringLiteral("00000001|%1|-|S1|Dieta l'hiposódica").arg(anaStay));
    // The log entry carries the number, the patient's code and the text of the patient list, bed
    // included.
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000001 - 100  ANA     (CAMA A)"));

    // The next one is numbered after it; a stored number refuses "Nuevo".
    choose(f, QStringLiteral("Nuevo"));
    pump();
    EXPECT_EQ(box(f, "Indi_trb")->text(), QStringLiteral("00000002"));
    scriptedUi().expect(QStringLiteral("Indicación Existente !!"));
    // The bare "1" is matched with the stored 00000001.
    enter(f, "Indi_trb", QStringLiteral("1"));
    EXPECT_FALSE(f->Datos()->isEnabled());
}

// The proposals follow the same rule as the schedule: second = first + interval, last = second +
// (count - 2) x interval. With 08:00, 06:00 and a count of 2 the last is the second itself, 14:00.
TEST_F(Indications, RepetitiveProposesTheSecondAndTheLastAndSavesTheSchedule)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Antibiótico"));
    repetitive(f, 2);
    EXPECT_EQ(box(f, "Inte_trb")->text(), QStringLiteral("06:00"));
    EXPECT_EQ(box(f, "Fech_trb_segu")->text() + ' ' + box(f, "Hora_trb_segu")->text(),
              QStringLiteral("10/03/2007 14:00"));
    EXPECT_EQ(box(f, "Fech_trb_ulti")->text() + ' ' + box(f, "Hora_trb_ulti")->text(),
              QStringLiteral("10/03/2007 14:00"));
    // Two more executions push the last by 2 x 6 hours, from 14:00 over midnight to 02:00 of the
    // 11th.
    pick(f, "Cant_cbx", QStringLiteral("4"));
    EXPECT_EQ(box(f, "Hora_trb_segu")->text(), QStringLiteral("14:00"));
    EXPECT_EQ(box(f, "Fech_trb_ulti")->text() + ' ' + box(f, "Hora_trb_ulti")->text(),
              QStringLiteral("11/03/2007 02:00"));
    // A first execution changed later moves neither the second nor the last.
    enter(f, "Hora_trb_prim", QStringLiteral("0900"));
    EXPECT_EQ(box(f, "Hora_trb_segu")->text(), QStringLiteral("14:00"));
    // Put back to 08:00, so the saved schedule starts there; the second is still 14:00.
    enter(f, "Hora_trb_prim", QStringLiteral("0800"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(rows(), QStringLiteral("1 10/03 08:00,2 10/03 14:00,3 10/03 20:00,4 11/03 02:00"));

    // Back to simple: interval, second and last emptied, the count 1.
    Form* g = fill(QStringLiteral("400"), at(10, 8), QStringLiteral("Control"));
    repetitive(g, 3);
    // The values the repetitive mode proposed must not stay behind in a simple indication.
    find<QRadioButton>(g, "Moda_trb(0)")->click();
    pump();
    EXPECT_EQ(Codi_cbx(combo(g, "Cant_cbx")).text(), QStringLiteral("1"));
    for (const char* name : {"Inte_trb", "Fech_trb_segu", "Hora_trb_segu", "Fech_trb_ulti", "Hora_trb_ulti"})
        EXPECT_TRUE(box(g, name)->text().isEmpty()) << name;
    // An interval of a day or more is no time of day.
    repetitive(g, 3);
    // The interval is read as a time of day, so 23:59 is the most it can hold and 2400 is refused.
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    enter(g, "Inte_trb", QStringLiteral("2400"));
    // Proves that the message really appeared; announcing it alone does not.
    EXPECT_TRUE(scriptedUi().allShown());
}

TEST_F(Indications, TheRepetitiveScheduleShowsEveryDateAndTimeWhole)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Antibiótico"));
    repetitive(f, 4);
    // The widths measured below mean something once the window is shown and its layout has run.
    f->show();
    pump();
    // With the repetition frames shown the dates share the row with them, and still read whole.
    for (const char* name :
         {"Fech_trb_prim", "Hora_trb_prim", "Fech_trb_segu", "Hora_trb_segu", "Fech_trb_ulti", "Hora_trb_ulti"}) {
        QLineEdit* b = box(f, name);
        ASSERT_FALSE(b->text().isEmpty()) << name;
        // The text's width in the box's own font plus 8 pixels, to leave room for the frame and
        // margins around it.
        EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()) + 8) << name;
    }
    // And the row fits the window: the print position beside them is not cut off.
    auto* line = box(f, "Posi_trb");
    // The right edge of the box is translated to the form's coordinates, as the box may sit inside
    // nested frames with positions of their own.
    EXPECT_LE(line->mapTo(f, QPoint(line->width(), 0)).x(), f->width());
}

// Rows 1 and 2 get marked, as given and as annulled, and rows 3 and 4 stay pending. Three saves
// follow: one without changes, one with another interval and count, one back to simple. The marked
// rows must come through each of them as they were, while pending rows follow the new schedule.
TEST_F(Indications, AReSaveKeepsWhatTheNursesMarkedAndTheRowsItDidNotChange)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Antibiótico"));
    repetitive(f, 4);
    accept(f);
    ASSERT_TRUE(f->atRest());
    const int key = keyOf(QStringLiteral("00000001"));
    // Marked through the nursing sheet's own functions, so the rows look as the nurses leave them.
    // The note "Dada" is checked again after the second save.
    ASSERT_EQ(Ejec_efe(f, key, 1, QStringLiteral("Dada"), QString(), QStringLiteral("ENFERMERA")), MarkResult::Done);
    ASSERT_EQ(Ejec_anu(f, key, 2, QStringLiteral("OTRA")), MarkResult::Done);
    // A pending row the save leaves alone keeps even what the form never writes.
    run(QStringLiteral("update [INTEINDI_EJEC] set alta = '2001-01-01' where secu_iie in (3, 4)"));
    // The part of the result that must not change in any of the saves below.
    const QString marked = QStringLiteral("1 10/03 08:00 ENFERMERA,2 10/03 14:00 A:OTRA");

    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Inte_trb")->text(), QStringLiteral("06:00"));
    EXPECT_EQ(Codi_cbx(combo(f, "Cant_cbx")).text(), QStringLiteral("4"));
    EXPECT_EQ(find<QTreeWidget>(f, "Cump_lvw")->topLevelItemCount(), 4);
    // Items count from 0, so item 1 is the execution with sequence 2, the annulled one.
    EXPECT_EQ(find<QTreeWidget>(f, "Cump_lvw")->topLevelItem(1)->text(4), QStringLiteral("ANULADO POR OTRA"));
    accept(f);
    EXPECT_EQ(rows(), marked + QStringLiteral(",3 10/03 20:00,4 11/03 02:00"));
    // The old date works as a tracer: had the save deleted and inserted the pending rows again,
    // rows() would read the same but the date would be lost.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_EJEC] where alta = '2001-01-01'")), QStringLiteral("2"));

    // A new interval and a shorter count move and drop only pending rows.
    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("1"));
    enter(f, "Inte_trb", QStringLiteral("0830"));
    pick(f, "Cant_cbx", QStringLiteral("3"));
    // Second 14:00 + (3 - 2) x 08:30 = 22:30. Row 3 moves there from 20:00 and row 4 goes, being
    // pending and beyond the count.
    EXPECT_EQ(box(f, "Hora_trb_ulti")->text(), QStringLiteral("22:30"));
    accept(f);
    EXPECT_EQ(rows(), marked + QStringLiteral(",3 10/03 22:30"));
    EXPECT_EQ(q(QStringLiteral("select deta_iie from [INTEINDI_EJEC] where secu_iie = 1")), QStringLiteral("Dada"));

    // Even a count below the marked rows keeps them.
    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("1"));
    // Simple means a count of 1, yet row 2 stays because it is marked; the pending row 3 is the
    // one that goes.
    find<QRadioButton>(f, "Moda_trb(0)")->click();
    pump();
    accept(f);
    EXPECT_EQ(rows(), marked);
}

// The patient list is filled when the form enters "Nuevo", so it can be out of date by the time of
// saving. The save therefore has to look at the bed again.
TEST_F(Indications, APatientWhoLeftHisBedSinceHeWasOfferedIsRefusedAndNothingIsWritten)
{
    Form* f = fill(QStringLiteral("400"), at(10, 8), QStringLiteral("Curación"));
    // Changed directly in the database, behind the open form, as another workstation would do it.
    run(QStringLiteral("update [PACIENTE_PRIN] set plaz_rgt = Null where paci_rgt = %1").arg(dora));
    scriptedUi().expect(
        QStringLiteral("El Paciente no Se Encuentra Internado en una Plaza, No se Registró la Indicación !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    // The log is among the tables: a refused indication must leave no trace of work done either.
    for (const char* t : {"INTEINDI_PRIN", "INTEINDI_DETA", "INTEINDI_EJEC", "TRABAJOS_PRIN"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(t))), QStringLiteral("0")) << t;
}

// The form is held by a QPointer because closing may delete it; the pointer then turns null
// instead of dangling.
TEST_F(Indications, OpenedForABedsPatientInNuevoItClosesOnceSaved)
{
    // As the bed board opens it: "Nuevo" at once, the patient chosen once the data can be typed.
    QPointer<Form> f = Abre_frm(QStringLiteral("FrmINDI"), {}, {}, QStringLiteral("Nuevo"), true);
    ASSERT_TRUE(f);
    // With this box ticked the form closes after a successful save instead of waiting for the next
    // record.
    f->Cierre()->setChecked(true);
    // The action given on opening takes effect once pending events have run; before that the data
    // may not be enabled yet.
    settle(f);
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Indi_trb")->text(), QStringLiteral("00000001"));
    Sele_cbx(combo(f, "Paci_cbx"), QStringLiteral("400"));
    find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Curación"));
    accept(f);
    pump();
    // Deleted or merely hidden, both count as closed.
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    EXPECT_EQ(q(QStringLiteral("select paci_rgt from [INTEINDI_PRIN]")), QString::number(dora));
    // No first execution was typed, so the one stored is the proposal from the fixed clock.
    EXPECT_EQ(rows(), QStringLiteral("1 10/03 07:30"));
}

// "Anular" works as a switch: the first confirmation fills anul, the second empties it. The
// executions are compared with a copy taken before, since neither direction may touch them.
TEST_F(Indications, AnularTogglesAndKeepsTheRowsEliminarRemovesAll)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Reposo"));
    repetitive(f, 2);
    accept(f);
    const QString saved = rows();
    openRecord(f, QStringLiteral("Anular"), "Indi_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_PRIN] where anul is not null")), QStringLiteral("1"));
    // On a record already annulled the form says so on opening it, and the confirmation then lifts
    // the annulment.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Indi_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_PRIN] where anul is not null")), QStringLiteral("0"));
    EXPECT_EQ(rows(), saved);

    scriptedUi().expect(QStringLiteral("Indicación Inexistente !!"));
    // An unknown number is reported and wiped from the box, and the form can still take the next
    // action.
    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("15"));
    EXPECT_TRUE(box(f, "Indi_trb")->text().isEmpty());

    openRecord(f, QStringLiteral("Eliminar"), "Indi_trb", QStringLiteral("1"));
    accept(f);
    // The indication goes together with its detail and its executions, so no rows are left without
    // their parent.
    for (const char* t : {"INTEINDI_PRIN", "INTEINDI_DETA", "INTEINDI_EJEC"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(t))), QStringLiteral("0")) << t;
}

// A dose counts as given once usua_iie_efec names who gave it. Deleting would lose that record, so
// it is refused, whereas annulling keeps every row and is allowed.
TEST_F(Indications, EliminarIsRefusedWhileADoseIsGivenAndAnularStaysPossible)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Reposo"));
    repetitive(f, 2);
    accept(f);
    run(QStringLiteral("update [INTEINDI_EJEC] set usua_iie_efec = 'ENFERMERA', fech_iie_efec = %1 where secu_iie = 1")
            .arg(Lite_fhr(at(10, 8))));
    // A snapshot of the three counts and the execution rows in one string, so a single comparison
    // covers a refusal that changed something. The log count is part of it: it stays at 1, the
    // entry of the first save.
    const auto stored = [] {
        return q(QStringLiteral("select concat_ws('|', (select count(*) from [INTEINDI_PRIN]), (select count(*) from "
                                "[INTEINDI_DETA]), (select count(*) from [TRABAJOS_PRIN]))"))
               + QLatin1Char('|') + rows();
    };
    const QString before = stored();
    ASSERT_EQ(before, QStringLiteral("1|1|1|1 10/03 08:00 ENFERMERA,2 10/03 14:00"));

    openRecord(f, QStringLiteral("Eliminar"), "Indi_trb", QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("La Indicación Tiene Dosis ya Aplicadas: No es Posible Eliminarla, Puede "
                                       "Anularla !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    // The refusal does not end the action; the form is still in "Eliminar" when the next one is
    // chosen.
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    EXPECT_EQ(stored(), before);

    openRecord(f, QStringLiteral("Anular"), "Indi_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_PRIN] where anul is not null")), QStringLiteral("1"));
    EXPECT_EQ(rows(), QStringLiteral("1 10/03 08:00 ENFERMERA,2 10/03 14:00"));
}

// The print on the template delivered with the environment, read back as its post-fill step sees
// it: the header on a new paper sheet, then the body from the start line.
class IndicationSheet : public IndicationTest {
protected:
    // Prepares everything a print needs: the template copied from the reference database into the
    // test database, a folder for the filled workbook, a step that reads it, and a printer that
    // always succeeds. An assertion failing here ends the setup, and the test body is then not
    // run.
    void SetUp() override
    {
        IndicationTest::SetUp();
        QString error;
        auto db = db::SqliteConnection::open(referenceDatabase(QStringLiteral("Zern0"), {builtReferenceFolder()}),
                                             false, true, &error);
        ASSERT_TRUE(db) << error.toStdString();
        auto st = db->prepare("select deta_pln from PLANTILL_PRIN where plnt_pln = 'FrmINDI'", &error);
        ASSERT_TRUE(st.step()) << error.toStdString();
        // Removed first, so that the delivered template is the one stored under this name.
        run(QStringLiteral("delete from [PLANTILL_PRIN] where plnt_pln = 'FrmINDI'"));
        // The template is binary and goes in as a bound parameter, not as SQL text.
        ASSERT_TRUE(Grab_prm(QStringLiteral("insert into [PLANTILL_PRIN] (plnt_pln, deta_pln) values ('FrmINDI', $1)"),
                             {st.value(0).toByteArray()}));
        par().Plan_par = templates.path() + QLatin1Char('/');
        // Runs on each filled workbook and adds one string to printed. For sheet 1 it takes the
        // seven header cells of row 1 on the third sheet; otherwise it takes column 2 of the
        // second sheet, as "row:text", skipping empty cells. Two strings therefore mean a header
        // and a body.
        registerTemplateStep(QStringLiteral("FrmINDI.ZERN"), [this](workbook::Workbook& book) {
            QStringList seen{QStringLiteral("hoja %1").arg(plantilla().sheet)};
            if (plantilla().sheet == 1)
                for (int c = 1; c <= 7; ++c)
                    seen << book.sheet(3)->value(1, c).text();
            else
                for (int r = 1; r <= 40; ++r)
                    if (const QString t = book.sheet(2)->value(r, 2).text(); !t.isEmpty())
                        seen << QStringLiteral("%1:%2").arg(r).arg(t);
            printed << seen.join(QLatin1Char('|'));
        });
        // Nothing reaches a real printer; returning true makes the form carry on as after a
        // successful print.
        outputHooks().print = [](const QString&, const QString&, int, QString*) { return true; };
        prof = stays::professional(QStringLiteral("P1"), QStringLiteral("DOCTOR UNO"));
        run(QStringLiteral("insert into [PACIENTE_DETA] (paci_rgt) values (%1)").arg(ana));
    }
    void TearDown() override
    {
        // The registered step holds a pointer to this fixture, so it must be gone before the
        // fixture is destroyed.
        registerTemplateStep(QStringLiteral("FrmINDI.ZERN"), {});
        resetOutputHooks();
        IndicationTest::TearDown();
    }
    // A new indication of ANA saved with the start line, printing unless told.
    void save(const QString& line, bool print = true)
    {
        // The text ends in a line break on purpose; the printed body must show no extra row for
        // it.
        Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Suero\nControl de signos\n"));
        enter(f, "Prof_trb", QStringLiteral("p1"));
        enter(f, "Posi_trb", line);
        if (print)
            scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Indicación !!"));
        if (print && line == QLatin1String("1"))
            scriptedUi().expect(QStringLiteral("Reingrese la Hoja en la Impresora para Continuar con la Impresión !!"));
        accept(f);
        EXPECT_TRUE(f->atRest());
    }
    // Null when the log is empty, which the tests read as an empty string.
    static QString logged() { return q(QStringLiteral("select string_agg(acci_trb, ',') from [TRABAJOS_PRIN]")); }
    QTemporaryDir templates;
    QStringList printed;
    int prof = 0;
};

TEST_F(IndicationSheet, ANewSheetGetsTheHeaderThenTheBodyFromItsThirdRow)
{
    save(QStringLiteral("1"));
    const QString saved = q(QStringLiteral("select to_char(fech_ini, 'DD/MM/YYYY HH24:MI') from [INTEINDI_PRIN]"));
    ASSERT_EQ(printed.size(), 2);
    // The third field is taken from the output itself, so this line checks the other seven.
    EXPECT_EQ(printed[0], QStringLiteral("hoja 1|00000001|%1|P1|DOCTOR UNO|NEUMONIA|A1|CAMA A")
                              .arg(printed[0].section(QLatin1Char('|'), 2, 2)));
    EXPECT_EQ(printed[1], QStringLiteral("hoja 2|3:%1|4:Suero|5:Control de signos").arg(saved));
}

TEST_F(IndicationSheet, ImprimirPrintsAtTheStoredLineAndIsConfirmedOnlyWhenPrinted)
{
    save(QStringLiteral("20"));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("hoja 2|22:"))) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].endsWith(QStringLiteral("|23:Suero|24:Control de signos")));
    // What the save printed and logged is cleared, so the counts below belong to "Imprimir" alone.
    printed.clear();
    run(QStringLiteral("delete from [TRABAJOS_PRIN]"));

    Form* f = openForm();
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    openRecord(f, QStringLiteral("Imprimir"), "Indi_trb", QStringLiteral("1"));
    // The stored indication can be printed here but not edited.
    EXPECT_FALSE(f->Datos()->isEnabled());
    // Cancelled at the printer message: nothing printed, nothing confirmed or logged.
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Indicación !!"), Answer::Cancel);
    accept(f);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(logged(), QString());
    // After the cancel the form keeps the action and the record, so confirming again is enough to
    // print.
    EXPECT_EQ(f->action(), QStringLiteral("Imprimir"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Indicación !!"));
    accept(f);
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(logged(), QStringLiteral("Imprimir"));
    EXPECT_TRUE(f->atRest());

    // Without a start line there is nothing to print: told, and not confirmed.
    run(QStringLiteral("update [INTEINDI_DETA] set posi_iid_impr = 0"));
    scriptedSeams().expect(QStringLiteral("printer"), QStringLiteral("Laser2"));
    openRecord(f, QStringLiteral("Imprimir"), "Indi_trb", QStringLiteral("1"));
    scriptedUi().expect(QStringLiteral("La Indicación No Tiene Renglón Inicial de Impresión, No se Imprimió !!"));
    accept(f);
    // Still the one print and the one log entry from before, so the refused attempt added neither.
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(logged(), QStringLiteral("Imprimir"));
    EXPECT_EQ(f->action(), QStringLiteral("Imprimir"));
}

// A start line of 0 is a valid choice on saving: the indication is stored and logged as usual and
// the printer message does not appear.
TEST_F(IndicationSheet, AStartLineOfZeroPrintsNothingAfterTheSave)
{
    save(QStringLiteral("0"), false);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(logged(), QStringLiteral("Nuevo"));
}

} // namespace
} // namespace velmor::test::indications
