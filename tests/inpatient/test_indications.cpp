// Medical indications: the schedule of executions, the form's patients and proposals, and a
// re-save that never takes back what the nursing sheet marked.
#include "indicationfixtures.h"

#include "inpatient/logic/indications.h"
#include "inpatient/logic/nursingsheet.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace velmor::test::indications {
namespace {

// Exercises medical indications at two levels. The schedule and print helpers are called directly
// with fixed dates, while the form is driven like a user would: fill or openRecord, change fields,
// accept. The form tests then read the tables back, mostly through rows(), which joins sequence,
// time and nursing mark into one string. Messages are queued with scriptedUi().expect before the
// step that raises them. The re-save test marks rows through the nursing sheet's functions between
// two saves, so it covers both modules working on the same execution rows.
QStringList shown(const QList<QDateTime>& due)
{
    QStringList out;
    for (const QDateTime& d : due)
        out << d.toString(QStringLiteral("dd/MM HH:mm"));
    return out;
}

// The gap from first to second is free and need not equal the interval: it is six hours in these
// cases, even with 00:45. From the second on each row adds the interval, so 08:30 gives 14:00,
// 22:30 and then 07:00 of the next day. A count of 1 yields the first alone and ignores the
// second.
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
    // The last execution is worked out from the second, not the first: second + (count - 2) ×
    // interval. Here that is 14:00 + 2 × 6 h = 02:00 on the 11th.
    EXPECT_EQ(Indi_ulti(second, 4, QStringLiteral("06:00")), at(11, 2));
    EXPECT_EQ(Indi_ulti(second, 4, QStringLiteral("08:30")), at(11, 7));
    // The count is 4 here, against 3 in the table above, so the result is 14:00 + 2 × 45 min =
    // 15:30 and not 14:45.
    EXPECT_EQ(Indi_ulti(second, 4, QStringLiteral("00:45")), at(10, 15, 30));
}

TEST(IndicationPrint, BodyRowsAreTheDateLineThenEachLineOfTheText)
{
    const QDateTime when = at(10, 8, 5);
    // The newline that ends the text adds no empty row after "tres".
    EXPECT_EQ(Indi_lin(when, QStringLiteral("uno\ndos\ntres\n")),
              (QStringList{"10/03/2007 08:05", "uno", "dos", "tres"}));
    // A CR LF pair counts as one break, so two pairs in a row leave a single blank row, which is
    // kept because it is part of the text's layout.
    EXPECT_EQ(Indi_lin(when, QStringLiteral("uno\r\n\r\ndos")), (QStringList{"10/03/2007 08:05", "uno", "", "dos"}));
    EXPECT_EQ(Indi_lin(when, QString()), QStringList{"10/03/2007 08:05"});
}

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
    // The order and the exact text matter: the name, the padding and the bed in brackets are also
    // what the work log stores further down.
    ASSERT_EQ(patients->count(), 2);
    EXPECT_EQ(patients->itemText(0), QStringLiteral("ANA     (CAMA A)"));
    EXPECT_EQ(patients->itemText(1), QStringLiteral("DORA     (CAMA B)"));
    // Nobody is preselected, so an indication cannot land on the first patient of the list by
    // default.
    EXPECT_EQ(patients->currentIndex(), -1);
    EXPECT_EQ(box(f, "Fech_trb_prim")->text(), QStringLiteral("10/03/2007"));
    EXPECT_EQ(box(f, "Hora_trb_prim")->text(), QStringLiteral("07:30"));

    // Without a text nothing is written.
    Sele_cbx(patients, QStringLiteral("100"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_PRIN]")), QStringLiteral("0"));
    // The form stays in "Nuevo" with its patient still chosen, which lets the next steps add just
    // the missing text and confirm again.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));

    // The apostrophe checks that the text reaches the SQL quoted; unquoted, it would end the
    // literal early and the insert would fail.
    find<QTextEdit>(f, "Deta_trb")->setPlainText(QStringLiteral("Dieta l'hiposódica"));
    // This code leaves the professional empty in the saved row, seen as "-" in the query below.
    enter(f, "Prof_trb", QStringLiteral("zz"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(rows(), QStringLiteral("1 10/03 07:30"));
    // In SQL a null makes a whole || chain null, hence the coalesce around the one column expected
    // to be empty. "S1" is the mode and the count joined.
    EXPECT_EQ(q(QStringLiteral("select i.indi_ini || '|' || i.inte_rgt || '|' || coalesce(cast(i.prof_rgt as "
                               "varchar), '-') || '|' || d.moda_iid || d.cant_iid || '|' || d.deta_iid from "
                               "[INTEINDI_PRIN] i inner join [INTEINDI_DETA] d on d.indi_rgt = i.indi_rgt")),
              QStringLiteral("00000001|%1|-|S1|Dieta l'hiposódica").arg(anaStay));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|00000001 - 100  ANA     (CAMA A)"));

    // The next one is numbered after it; a stored number refuses "Nuevo".
    choose(f, QStringLiteral("Nuevo"));
    pump();
    EXPECT_EQ(box(f, "Indi_trb")->text(), QStringLiteral("00000002"));
    scriptedUi().expect(QStringLiteral("Indicación Existente !!"));
    // The short "1" has to match the stored 00000001, so the typed number is completed before it
    // is looked up.
    enter(f, "Indi_trb", QStringLiteral("1"));
    EXPECT_FALSE(f->Datos()->isEnabled());
}

TEST_F(Indications, RepetitiveProposesTheSecondAndTheLastAndSavesTheSchedule)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Antibiótico"));
    repetitive(f, 2);
    EXPECT_EQ(box(f, "Inte_trb")->text(), QStringLiteral("06:00"));
    EXPECT_EQ(box(f, "Fech_trb_segu")->text() + ' ' + box(f, "Hora_trb_segu")->text(),
              QStringLiteral("10/03/2007 14:00"));
    // With a count of 2 the last execution is the second itself.
    EXPECT_EQ(box(f, "Fech_trb_ulti")->text() + ' ' + box(f, "Hora_trb_ulti")->text(),
              QStringLiteral("10/03/2007 14:00"));
    // Two more executions follow the second: 14:00 + 2 × 6 h = 02:00 on 11/03.
    pick(f, "Cant_cbx", QStringLiteral("4"));
    EXPECT_EQ(box(f, "Hora_trb_segu")->text(), QStringLiteral("14:00"));
    EXPECT_EQ(box(f, "Fech_trb_ulti")->text() + ' ' + box(f, "Hora_trb_ulti")->text(),
              QStringLiteral("11/03/2007 02:00"));
    // A first execution changed later moves neither the second nor the last.
    enter(f, "Hora_trb_prim", QStringLiteral("0900"));
    // Had the second followed the first, it would now read 15:00.
    EXPECT_EQ(box(f, "Hora_trb_segu")->text(), QStringLiteral("14:00"));
    // The first goes back to 08:00 so that the rows saved below match the proposal.
    enter(f, "Hora_trb_prim", QStringLiteral("0800"));
    accept(f);
    ASSERT_TRUE(f->atRest());
    EXPECT_EQ(rows(), QStringLiteral("1 10/03 08:00,2 10/03 14:00,3 10/03 20:00,4 11/03 02:00"));

    // Back to simple: interval, second and last emptied, the count 1.
    Form* g = fill(QStringLiteral("400"), at(10, 8), QStringLiteral("Control"));
    repetitive(g, 3);
    // A real click is used, since the emptying depends on the form reacting to the change of mode.
    find<QRadioButton>(g, "Moda_trb(0)")->click();
    pump();
    EXPECT_EQ(Codi_cbx(combo(g, "Cant_cbx")).text(), QStringLiteral("1"));
    for (const char* name : {"Inte_trb", "Fech_trb_segu", "Hora_trb_segu", "Fech_trb_ulti", "Hora_trb_ulti"})
        EXPECT_TRUE(box(g, name)->text().isEmpty()) << name;
    // An interval of a day or more is no time of day.
    repetitive(g, 3);
    scriptedUi().expect(QStringLiteral("Hora Incorrecta !!"));
    enter(g, "Inte_trb", QStringLiteral("2400"));
    // Confirms that the queued message did appear; a form that accepted 24:00 in silence would
    // fail here.
    EXPECT_TRUE(scriptedUi().allShown());
}

TEST_F(Indications, AReSaveKeepsWhatTheNursesMarkedAndTheRowsItDidNotChange)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Antibiótico"));
    repetitive(f, 4);
    accept(f);
    ASSERT_TRUE(f->atRest());
    const int key = keyOf(QStringLiteral("00000001"));
    // Row 1 is marked as done and row 2 as annulled, so both kinds of mark face the saves below.
    // Rows 3 and 4 stay pending.
    ASSERT_EQ(Ejec_efe(f, key, 1, QStringLiteral("Dada"), QString(), QStringLiteral("ENFERMERA")), MarkResult::Done);
    ASSERT_EQ(Ejec_anu(f, key, 2, QStringLiteral("OTRA")), MarkResult::Done);
    // A pending row the save leaves alone keeps even what the form never writes.
    run(QStringLiteral("update [INTEINDI_EJEC] set alta = '2001-01-01' where secu_iie in (3, 4)"));
    const QString marked = QStringLiteral("1 10/03 08:00 ENFERMERA,2 10/03 14:00 A:OTRA");

    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Interval and count must come back from the stored record, because the save that follows
    // builds its schedule from them.
    EXPECT_EQ(box(f, "Inte_trb")->text(), QStringLiteral("06:00"));
    EXPECT_EQ(Codi_cbx(combo(f, "Cant_cbx")).text(), QStringLiteral("4"));
    EXPECT_EQ(find<QTreeWidget>(f, "Cump_lvw")->topLevelItemCount(), 4);
    EXPECT_EQ(find<QTreeWidget>(f, "Cump_lvw")->topLevelItem(1)->text(4), QStringLiteral("ANULADO POR OTRA"));
    accept(f);
    EXPECT_EQ(rows(), marked + QStringLiteral(",3 10/03 20:00,4 11/03 02:00"));
    // Both pending rows still carry the tracer date, so the save without changes left them in
    // place.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_EJEC] where alta = '2001-01-01'")), QStringLiteral("2"));

    // A new interval and a shorter count move and drop only pending rows.
    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("1"));
    enter(f, "Inte_trb", QStringLiteral("0830"));
    pick(f, "Cant_cbx", QStringLiteral("3"));
    // With three executions just one interval follows the second: 14:00 + 08:30 = 22:30. Row 3
    // therefore moves from 20:00 and row 4 goes.
    EXPECT_EQ(box(f, "Hora_trb_ulti")->text(), QStringLiteral("22:30"));
    accept(f);
    EXPECT_EQ(rows(), marked + QStringLiteral(",3 10/03 22:30"));
    EXPECT_EQ(q(QStringLiteral("select deta_iie from [INTEINDI_EJEC] where secu_iie = 1")), QStringLiteral("Dada"));

    // Even a count below the marked rows keeps them.
    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("1"));
    // Simple mode means a count of 1, which would leave row 1 alone; row 2 survives because it is
    // marked, and the pending row 3 is dropped.
    find<QRadioButton>(f, "Moda_trb(0)")->click();
    pump();
    accept(f);
    EXPECT_EQ(rows(), marked);
}

TEST_F(Indications, AnularTogglesAndKeepsTheRowsEliminarRemovesAll)
{
    Form* f = fill(QStringLiteral("100"), at(10, 8), QStringLiteral("Reposo"));
    repetitive(f, 2);
    accept(f);
    const QString saved = rows();
    openRecord(f, QStringLiteral("Anular"), "Indi_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_PRIN] where anul is not null")), QStringLiteral("1"));
    // The message is a notice and does not block: the annulled record still opens, and confirming
    // it lifts the annulment.
    scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
    openRecord(f, QStringLiteral("Anular"), "Indi_trb", QStringLiteral("1"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INTEINDI_PRIN] where anul is not null")), QStringLiteral("0"));
    EXPECT_EQ(rows(), saved);

    scriptedUi().expect(QStringLiteral("Indicación Inexistente !!"));
    openRecord(f, QStringLiteral("Abrir"), "Indi_trb", QStringLiteral("15"));
    // An unknown number is cleared from the box, so nothing can be confirmed against it.
    EXPECT_TRUE(box(f, "Indi_trb")->text().isEmpty());

    openRecord(f, QStringLiteral("Eliminar"), "Indi_trb", QStringLiteral("1"));
    accept(f);
    // The header, its detail and its executions must all go; a row left in either of the last two
    // would belong to no indication.
    for (const char* t : {"INTEINDI_PRIN", "INTEINDI_DETA", "INTEINDI_EJEC"})
        EXPECT_EQ(q(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(t))), QStringLiteral("0")) << t;
}

} // namespace
} // namespace velmor::test::indications
