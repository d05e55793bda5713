// The health coverages form beyond the common cycle: the card and its plans written and read
// back, the combos' blanks, the synopsis, deleting with the plans and the read-only opening of
// another form.
#include "admin/dispatch.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/sheet.h"
#include "lookups/FrmDOMI.h"
#include "masters/FrmOBRA.h"
#include "masters/fixtures.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Drives the health coverage form as a user would and compares what it shows with what the tables
// then hold. SetUp leaves the main tables empty and a user logged in; openForm brings the form up,
// start picks an action and a code, setPlans fills the grid and accept confirms. The stored side
// is read with q and storedPlans, the shown side with shownPlans. The database and the scripted
// messages are shared state, so a message has to be announced before the step that raises it, and
// a code has to be entered before plans are set.
class Coverages : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // Several tests query these tables without a where clause or count all their rows, which
        // works only if nothing is left from an earlier test. A failed delete ends SetUp, and
        // GoogleTest then skips the test body.
        for (const char* t :
             {"OBRASOCI_PRIN", "OBRASOCI_DETA", "OBRASOCI_PLAN", "CONTRATO_PRIN", "CONTRATO_DETA", "TRABAJOS_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t))));
        // The user name matters beyond access: a stored card is later expected to carry ADMIN in
        // altabaja.
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    // The result comes back as text, so counts are compared with "0" and "1", not with numbers.
    static QString q(const QString& sql) { return Rspt_sql(sql); }

    FrmOBRA* openForm()
    {
        Abre_prs(QStringLiteral("VIA"));
        pump();
        // The cast gives null when no form or one of another class is current. ASSERT_TRUE cannot
        // be used in a function that returns a value, so the failure is only recorded here and
        // each caller asserts the pointer again.
        auto* f = qobject_cast<FrmOBRA*>(currentForm(QStringLiteral("FrmOBRA")));
        EXPECT_TRUE(f);
        if (f)
            settle(f);
        return f;
    }
    // Chooses the action and leaves the code box holding the code (typed over the proposal).
    void start(FrmOBRA* f, const QString& action, const QString& code)
    {
        choose(f, action);
        find<QLineEdit>(f, "Obra_trb")->setFocus(Qt::OtherFocusReason);
        // Without this the typed code would be added to the proposed one.
        find<QLineEdit>(f, "Obra_trb")->clear();
        type(f, QStringLiteral("Obra_trb"), code);
        // Return makes the form take the code; the tests look at Datos and the loaded fields only
        // after this.
        key(f, Qt::Key_Return);
        pump();
    }
    // Also verifies that each message announced beforehand really appeared, so an expected refusal
    // that stays silent fails here.
    void accept(FrmOBRA* f)
    {
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // Writes every line of the sheet, not just the given ones: lines past the end of the list are
    // blanked, so an empty list clears the grid. Sheet lines count from 1 while the list and the
    // columns count from 0, hence lines[r - 1].
    static void setPlans(FrmOBRA* f, const QList<PlanLine>& lines)
    {
        Sheet* sheet = Sheet::of(find<QTableWidget>(f, "Plan_hoj"));
        for (int r = 1; r <= sheet->lines(); ++r)
            for (int c = 0; c < 2; ++c)
                sheet->setText(r, c, r <= lines.size() ? (c ? lines[r - 1].contract : lines[r - 1].plan) : QString());
    }
    // Gives one "plan/contract" text per line, free lines included, so an empty line reads "/".
    static QStringList shownPlans(FrmOBRA* f)
    {
        const Sheet* sheet = Sheet::of(find<QTableWidget>(f, "Plan_hoj"));
        QStringList out;
        for (int r = 1; r <= sheet->lines(); ++r)
            out << sheet->text(r, 0) + QLatin1Char('/') + sheet->text(r, 1);
        return out;
    }
    // Gives "plan|name|contract" in code order. A null contract is turned into "-" to tell it from
    // an empty one.
    static QStringList storedPlans(int coverage)
    {
        QStringList out;
        for (Recordset rs = Abre_rst(QStringLiteral("select plan_obp, nomb_obp, coalesce(cont_obp, '-') from "
                                                    "[OBRASOCI_PLAN] where obra_rgt = %1 order by plan_obp")
                                         .arg(coverage));
             !rs.eof(); rs.moveNext())
            out << rs.text(0) + QLatin1Char('|') + rs.text(1) + QLatin1Char('|') + rs.text(2);
        return out;
    }
    // When the text is missing, findText gives -1 and the combo is left with nothing selected.
    // Callers must therefore assert that the result is at least 0, or they would go on with a
    // blank choice.
    static int selectText(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text);
        combo->setCurrentIndex(i);
        return i;
    }
};

// ---- the card and its plans ----

TEST_F(Coverages, NuevoStoresTheCardAndPlansAndAbrirShowsThemAgain)
{
    fixture::contract(QStringLiteral("0007"), QStringLiteral("CONTRATO SIETE"));
    fixture::contract(QStringLiteral("0012"), QStringLiteral("CONTRATO DOCE"));
    const int caja = fixture::imputation(QStringLiteral("CJ1"), QStringLiteral("CAJA TURNOS"));
    const int cliente = fixture::entity(QStringLiteral("00001"), QStringLiteral("OSDE CLIENTE"));
    fixture::entity(QStringLiteral("00002"), QStringLiteral("UN PROVEEDOR"), QStringLiteral("PRO"));
    // SetUp does not empty the provinces, so a ZZ row from an earlier run is removed before it is
    // inserted again.
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [PROVINCI_PRIN] where pcia_cia = 'ZZ'")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PROVINCI_PRIN] (pcia_cia, nomb_cia) values ('ZZ', 'ZETA')")));

    FrmOBRA* f = openForm();
    ASSERT_TRUE(f);
    // Only customers are offered as the entity.
    EXPECT_EQ(find<QComboBox>(f, "Enti_cbx")->findText(QStringLiteral("UN PROVEEDOR")), -1);
    start(f, QStringLiteral("Nuevo"), QStringLiteral("0003"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(shownPlans(f).value(0), QStringLiteral("UNICO/"));
    // One proposed plan plus sixteen free lines.
    EXPECT_EQ(find<QTableWidget>(f, "Plan_hoj")->rowCount(), 17);
    // Typed in lower case with accented letters on purpose: the stored name is expected as "OBRA
    // ÑANDÚ".
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("obra ñandú"));

    // The address through its dialog: leaving its contact box writes it back.
    f->findChild<QLineEdit*>(QStringLiteral("Domi_trb"))->setFocus(Qt::TabFocusReason);
    // Moving the focus to the address box is what opens the dialog, and it can be found among the
    // frame's forms only once the pending events have run.
    pump();
    FrmDOMI* domi = nullptr;
    for (Form* open : frame->forms())
        if (auto* d = qobject_cast<FrmDOMI*>(open))
            domi = d;
    ASSERT_TRUE(domi);
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(domi, "Dire_trb"));
    find<QLineEdit>(domi, "Dire_trb")->setText(QStringLiteral("SAN MARTÍN 12"));
    find<QLineEdit>(domi, "Cpos_trb")->setText(QStringLiteral("5000"));
    find<QLineEdit>(domi, "Loca_trb")->setText(QStringLiteral("CÓRDOBA"));
    // The province is chosen by its key ZZ, which is what the detail row stores, while the address
    // line of the card shows its name, ZETA.
    Sele_cbx(find<QComboBox>(domi, "Pcia_cbx"), QStringLiteral("ZZ"));
    find<QLineEdit>(domi, "Cont_trb")->setText(QStringLiteral("pérez"));
    // The handler is called directly in place of moving the focus out of the contact box.
    domi->Cont_lost();
    pump();
    // The user goes on where the form sent him.
    EXPECT_EQ(QApplication::focusWidget(), find<QLineEdit>(f, "Tele_trb"));
    // The spacing is part of the expected text, and the same text must come back when the coverage
    // is reopened.
    EXPECT_EQ(find<QLineEdit>(f, "Domi_trb")->text(),
              QStringLiteral("SAN MARTÍN 12   - (5000)  CÓRDOBA - Pcia. de ZETA"));

    type(f, QStringLiteral("Tele_trb"), QStringLiteral("351-4"));
    // The mail address keeps its mixed case, unlike the name, the contact and the remarks, which
    // are stored in capitals.
    type(f, QStringLiteral("Mail_trb"), QStringLiteral("Info@Obra.com"));
    find<QCheckBox>(f, "Auto_trb")->setChecked(true);
    find<QCheckBox>(f, "Aran_trb_plan")->setChecked(true);
    ASSERT_GE(selectText(find<QComboBox>(f, "Cont_cbx"), QStringLiteral("CONTRATO SIETE")), 0);
    ASSERT_GE(selectText(find<QComboBox>(f, "Impu_cbx"), QStringLiteral("CAJA TURNOS")), 0);
    ASSERT_GE(selectText(find<QComboBox>(f, "Enti_cbx"), QStringLiteral("OSDE CLIENTE")), 0);
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("sin tope"));
    // The lines are out of code order and have a gap. B2 with 0012 and A1 without a contract are
    // stored; the middle line, which has only a contract, is dropped. On reopening, A1 comes
    // first, then B2, then a free line.
    setPlans(f, {{QStringLiteral("B2"), QStringLiteral("0012")},
                 {QString(), QStringLiteral("0007")},
                 {QStringLiteral("A1"), QString()}});
    accept(f);

    // toInt gives 0 for an empty result, so the next assertion catches a card that was never
    // written.
    const int key = q(QStringLiteral("select obra_rgt from [OBRASOCI_PRIN] where obra_obr = '0003'")).toInt();
    ASSERT_NE(key, 0);
    // concat_ws leaves out nulls, so a column that was not stored shortens the text and fails the
    // comparison. The 0 is the limit box, which was left unchecked.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', nomb_obr, aran_obr_auto, aran_obr_plan, limi_obr_prac, "
                               "cont_obr, apli_rgt, enti_rgt, altabaja) from [OBRASOCI_PRIN]")),
              QStringLiteral("OBRA ÑANDÚ|1|1|0|0007|%1|%2|ADMIN").arg(caja).arg(cliente));
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', dire_obd, cpos_obd, loca_obd, pcia_obd, cont_obd, tele_obd, "
                               "mail_obd, obse_obd) from [OBRASOCI_DETA] where obra_rgt = %1")
                    .arg(key)),
              QStringLiteral("SAN MARTÍN 12|5000|CÓRDOBA|ZZ|PÉREZ|351-4|Info@Obra.com|SIN TOPE"));
    // A contract without a plan code is no plan.
    EXPECT_EQ(storedPlans(key), (QStringList{"A1|A1|-", "B2|B2|0012"}));
    // One accepted save leaves exactly one work-log entry.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("1"));

    // Opening the code again makes the form load from the tables, so the checks below no longer
    // see what was typed.
    start(f, QStringLiteral("Abrir"), QStringLiteral("0003"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_trb")->text(), QStringLiteral("OBRA ÑANDÚ"));
    EXPECT_EQ(find<QLineEdit>(f, "Domi_trb")->text(),
              QStringLiteral("SAN MARTÍN 12   - (5000)  CÓRDOBA - Pcia. de ZETA"));
    EXPECT_EQ(find<QLineEdit>(f, "Mail_trb")->text(), QStringLiteral("Info@Obra.com"));
    EXPECT_TRUE(find<QCheckBox>(f, "Auto_trb")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(f, "Limi_trb_prac")->isChecked());
    EXPECT_EQ(find<QComboBox>(f, "Cont_cbx")->currentText(), QStringLiteral("CONTRATO SIETE"));
    EXPECT_EQ(find<QComboBox>(f, "Impu_cbx")->currentText(), QStringLiteral("CAJA TURNOS"));
    EXPECT_EQ(find<QComboBox>(f, "Enti_cbx")->currentText(), QStringLiteral("OSDE CLIENTE"));
    EXPECT_EQ(find<QLineEdit>(f, "Obse_trb")->text(), QStringLiteral("SIN TOPE"));
    // The plans in code order, then sixteen free lines.
    const QStringList plans = shownPlans(f);
    // Two stored plans plus the sixteen free lines.
    ASSERT_EQ(plans.size(), 18);
    EXPECT_EQ(plans.mid(0, 3), (QStringList{"A1/", "B2/0012", "/"}));
    EXPECT_FALSE(find<QTableWidget>(f, "Plan_hoj")->isColumnHidden(1));
    // The contract column follows this box: shown while it is checked, hidden as soon as it is
    // cleared.
    find<QCheckBox>(f, "Aran_trb_plan")->setChecked(false);
    EXPECT_TRUE(find<QTableWidget>(f, "Plan_hoj")->isColumnHidden(1));
    // A hidden contract column is still saved.
    accept(f);
    EXPECT_EQ(storedPlans(key), (QStringList{"A1|A1|-", "B2|B2|0012"}));
}

// Saving must update a plan that is still in the grid instead of deleting and inserting it again,
// or its key and the columns the form does not show would be lost.
TEST_F(Coverages, ResavingKeepsThePlansOthersPointAt)
{
    const int key = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("VIEJA")});
    fixture::plan(key, QStringLiteral("UNICO"));
    fixture::plan(key, QStringLiteral("BAJA"), QStringLiteral("X9"));
    // Columns the form does not show, as environment generation leaves them.
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [OBRASOCI_PLAN] set impo_obp = 0, acti_obp = 1, cose_obp = 1")));
    // The key is noted before the save so that the row can be recognised afterwards.
    const QString before = q(QStringLiteral("select plan_rgt from [OBRASOCI_PLAN] where plan_obp = 'UNICO'"));

    FrmOBRA* f = openForm();
    ASSERT_TRUE(f);
    start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // A stored contract that is no number is shown as stored.
    ASSERT_FALSE(shownPlans(f).isEmpty());
    EXPECT_EQ(shownPlans(f).first(), QStringLiteral("BAJA/X9"));
    // One save covers the three cases: BAJA is gone from the grid and is deleted, UNICO gets a
    // contract and is updated, NUEVO is inserted.
    setPlans(f, {{QStringLiteral("UNICO"), QStringLiteral("0004")}, {QStringLiteral("NUEVO"), QString()}});
    accept(f);
    EXPECT_EQ(storedPlans(key), (QStringList{"NUEVO|NUEVO|-", "UNICO|UNICO|0004"}));
    // The same key and the three untouched columns show that it is still the same row. The amount
    // was set to 0 and reads back as 0.00.
    EXPECT_EQ(q(QStringLiteral("select concat_ws('|', plan_rgt, impo_obp, acti_obp, cose_obp) from [OBRASOCI_PLAN] "
                               "where plan_obp = 'UNICO'")),
              before + QStringLiteral("|0.00|1|1"));

    // Emptied of every plan code, the coverage has no plans, and shows "UNICO" when read again.
    start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
    // Blanks every line, so the save has no plan code left to store.
    setPlans(f, {});
    accept(f);
    EXPECT_TRUE(storedPlans(key).isEmpty());
    start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
    ASSERT_FALSE(shownPlans(f).isEmpty());
    EXPECT_EQ(shownPlans(f).first(), QStringLiteral("UNICO/"));
}

// Here keys go to the current cell of the grid, so each setCurrentCell both chooses where the next
// text goes and leaves the previous cell. Grid rows count from 0 and sheet lines from 1: grid cell
// (0, 1) is sheet->text(1, 1).
TEST_F(Coverages, PlanLinesAreTypedIntoTheGrid)
{
    const int obra =
        fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("UNA"), .perPlan = true});
    fixture::plan(obra, QStringLiteral("UNICO"), QStringLiteral("0003"));
    FrmOBRA* f = openForm();
    ASSERT_TRUE(f);
    start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
    QTableWidget* grid = find<QTableWidget>(f, "Plan_hoj");
    const Sheet* sheet = Sheet::of(grid);
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentCell(0, 0);
    // Delete on a plan code empties the whole line.
    key(f, Qt::Key_Delete);
    ASSERT_FALSE(shownPlans(f).isEmpty());
    EXPECT_EQ(shownPlans(f).first(), QStringLiteral("/"));
    // A plan code takes eight characters at most.
    type(f, QStringLiteral("Plan_hoj"), QStringLiteral("plancito9"));
    // Nine characters were typed; the ninth is dropped and the rest is put in capitals.
    EXPECT_EQ(sheet->text(1, 0), QStringLiteral("PLANCITO"));
    // A contract is read as its number when the cell is left; no number is refused and stays.
    grid->setCurrentCell(0, 1);
    type(f, QStringLiteral("Plan_hoj"), QStringLiteral("12"));
    // Leaving the contract cell is what turns the typed 12 into 0012.
    grid->setCurrentCell(1, 1);
    EXPECT_EQ(sheet->text(1, 1), QStringLiteral("0012"));
    type(f, QStringLiteral("Plan_hoj"), QStringLiteral("x"));
    // Announced after the typing but before the move, because the message comes when the cell is
    // left.
    scriptedUi().expect(QStringLiteral("Contrato no es un Número Válido !!"));
    grid->setCurrentCell(1, 0);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(sheet->text(2, 1), QStringLiteral("X"));
    type(f, QStringLiteral("Plan_hoj"), QStringLiteral("ñandú"));
    EXPECT_EQ(sheet->text(2, 0), QStringLiteral("ÑANDÚ"));
    // A contract typed and confirmed without leaving its cell is stored as leaving shows it.
    grid->setCurrentCell(1, 1);
    // On a contract cell Delete clears only that cell: the plan code ÑANDÚ on the same line is
    // still stored below. It also removes the refused X, so that 7 stands alone.
    key(f, Qt::Key_Delete);
    type(f, QStringLiteral("Plan_hoj"), QStringLiteral("7"));
    // No move to another cell comes before this, so the save itself has to turn 7 into 0007.
    accept(f);
    EXPECT_EQ(storedPlans(obra), (QStringList{"ÑANDÚ|ÑANDÚ|0007", "PLANCITO|PLANCITO|0012"}));
}

// A refused save must leave card, plans and work log untouched and the form still in its action,
// so that the user can correct the data and accept again.
TEST_F(Coverages, RefusedSavesWriteNothingAndKeepTheAction)
{
    // The messages contain accented letters in plain char literals, which is why they are
    // converted with fromUtf8 before use.
    struct Case {
        const char* name;
        QList<PlanLine> plans;
        const char* message;
    } const cases[] = {
        {"a plan code twice", {{"A1", ""}, {"A1", "0002"}}, "Plan Repetido (A1) !!"},
        {"a contract longer than its column", {{"A1", "12345"}}, "Contrato no Puede Tener Más de 4 Caracteres !!"},
    };
    // The coverage is created once for both cases, which works because neither of them may change
    // it.
    const int key = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("VIEJA")});
    fixture::plan(key, QStringLiteral("UNICO"));
    FrmOBRA* f = openForm();
    ASSERT_TRUE(f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens the coverage afresh, so the grid the previous case left behind does not
        // carry over.
        start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
        // A valid change of name goes along with the bad plans, to show that the card is not saved
        // on its own when the plans are refused.
        find<QLineEdit>(f, "Nomb_trb")->setText(QStringLiteral("NUEVO NOMBRE"));
        setPlans(f, c.plans);
        scriptedUi().expect(QString::fromUtf8(c.message));
        accept(f);
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
        EXPECT_EQ(q(QStringLiteral("select nomb_obr from [OBRASOCI_PRIN]")), QStringLiteral("VIEJA"));
        // The fixture's plan has no name, while the form stores the code as the name, as in
        // "UNICO|UNICO|0004". The empty middle part shows that the row was not rewritten.
        EXPECT_EQ(storedPlans(key), QStringList{QStringLiteral("UNICO||-")});
        EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
    }

    // A code another workstation took since it was read is told, and the form keeps its data.
    start(f, QStringLiteral("Nuevo"), QStringLiteral("0002"));
    // At this point 0002 is still free, so the form accepts it as new.
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("la mía"));
    // Inserted directly, behind the form's back, to play the other workstation.
    fixture::coverage({.code = QStringLiteral("0002"), .name = QStringLiteral("LA OTRA")});
    scriptedUi().expect(QStringLiteral("Cobertura Médica Existente !!"));
    accept(f);
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_trb")->text(), QStringLiteral("LA MÍA"));
    // The row that got there first must not be overwritten by the refused save.
    EXPECT_EQ(q(QStringLiteral("select nomb_obr from [OBRASOCI_PRIN] where obra_obr = '0002'")),
              QStringLiteral("LA OTRA"));
}

// Covers two ways to a null reference: a stored choice that the combo no longer offers, and the
// blank entry chosen by the user.
TEST_F(Coverages, BlankAndVanishedChoicesAreStoredAsNull)
{
    fixture::contract(QStringLiteral("0001"), QStringLiteral("VIGENTE"));
    fixture::contract(QStringLiteral("0002"), QStringLiteral("VENCIDO"), true);
    const int live = fixture::imputation(QStringLiteral("CJ1"), QStringLiteral("CAJA"));
    const int gone = fixture::imputation(QStringLiteral("CJ2"), QStringLiteral("CAJA VIEJA"), true);
    const int client = fixture::entity(QStringLiteral("00001"), QStringLiteral("CLIENTE"));
    const int old = fixture::entity(QStringLiteral("00002"), QStringLiteral("EX CLIENTE"), QStringLiteral("CLI"), true);
    // One coverage points at what was cancelled since, the other at what is in force.
    const int vanished = fixture::coverage({.code = QStringLiteral("0001"), .contract = QStringLiteral("0002")});
    const int chosen = fixture::coverage({.code = QStringLiteral("0002"), .contract = QStringLiteral("0001")});
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set apli_rgt = %1, enti_rgt = %2 where obra_rgt = %3")
                             .arg(gone)
                             .arg(old)
                             .arg(vanished)));
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set apli_rgt = %1, enti_rgt = %2 where obra_rgt = %3")
                             .arg(live)
                             .arg(client)
                             .arg(chosen)));
    // The key stays open as %1 and is filled in for each coverage. The coalesce calls keep all
    // three positions, since concat_ws would skip nulls: a coverage without any reference reads
    // "-|0|0".
    const QString stored = QStringLiteral("select concat_ws('|', coalesce(cont_obr, '-'), coalesce(apli_rgt, 0), "
                                          "coalesce(enti_rgt, 0)) from [OBRASOCI_PRIN] where obra_rgt = %1");

    FrmOBRA* f = openForm();
    ASSERT_TRUE(f);
    EXPECT_EQ(find<QComboBox>(f, "Cont_cbx")->findText(QStringLiteral("VENCIDO")), -1);
    start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
    for (QComboBox* c :
         {find<QComboBox>(f, "Cont_cbx"), find<QComboBox>(f, "Impu_cbx"), find<QComboBox>(f, "Enti_cbx")})
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
    // Nothing was touched, yet the save replaces the three references to cancelled items with
    // null, because the combos had nothing selected.
    accept(f);
    EXPECT_EQ(q(stored.arg(vanished)), QStringLiteral("-|0|0"));

    start(f, QStringLiteral("Abrir"), QStringLiteral("0002"));
    // Shows that the reference was loaded, so the null found later comes from choosing the blank
    // entry.
    EXPECT_EQ(find<QComboBox>(f, "Cont_cbx")->currentText(), QStringLiteral("VIGENTE"));
    // The assertion matters here: a combo with nothing selected is stored as null too, so without
    // it a missing blank entry would go unnoticed.
    ASSERT_GE(selectText(find<QComboBox>(f, "Cont_cbx"), QStringLiteral("<NINGUNO>")), 0);
    ASSERT_GE(selectText(find<QComboBox>(f, "Impu_cbx"), QStringLiteral("<NINGUNA>")), 0);
    ASSERT_GE(selectText(find<QComboBox>(f, "Enti_cbx"), QStringLiteral("<NINGUNA>")), 0);
    accept(f);
    EXPECT_EQ(q(stored.arg(chosen)), QStringLiteral("-|0|0"));
}

// The synopsis is stored twice, in deta_obd and in deta_obd_rtfs, and both columns have to take
// the quotes unharmed.
TEST_F(Coverages, TheSynopsisKeepsApostrophesAndDoubleQuotesAsTyped)
{
    fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("UNA")});
    FrmOBRA* f = openForm();
    ASSERT_TRUE(f);
    start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
    const QString typed = QStringLiteral("Cubre l'óptica \"completa\"");
    // The two trailing spaces tell the columns apart: deta_obd is expected without them, while the
    // reopened box still shows them, so the box cannot be filled from deta_obd alone.
    type(f, QStringLiteral("Cobe_trb"), typed + QStringLiteral("  "));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select deta_obd from [OBRASOCI_DETA]")), typed);
    EXPECT_TRUE(q(QStringLiteral("select deta_obd_rtfs from [OBRASOCI_DETA]")).contains(QStringLiteral("l'óptica")));

    start(f, QStringLiteral("Abrir"), QStringLiteral("0001"));
    EXPECT_EQ(find<QTextEdit>(f, "Cobe_trb")->toPlainText(), typed + QStringLiteral("  "));
    find<QTextEdit>(f, "Cobe_trb")->clear();
    accept(f);
    // Clearing the box must give null in both columns; empty strings would read as a lone "|".
    EXPECT_EQ(q(QStringLiteral("select concat(coalesce(deta_obd, 'Null'), '|', coalesce(deta_obd_rtfs, 'Null')) "
                               "from [OBRASOCI_DETA]")),
              QStringLiteral("Null|Null"));
}

// ---- deleting ----

TEST_F(Coverages, EliminarIsRefusedWhileAPatientHasTheCoverage)
{
    // Two coverages alike except for the patient, so that the refusal of one and the deletion of
    // the other can only come from that.
    const int held = fixture::coverage({.code = QStringLiteral("0001"), .name = QStringLiteral("CON PACIENTE")});
    fixture::plan(held, QStringLiteral("UNICO"));
    fixture::patient({.number = QStringLiteral("P1"), .coverage = held, .plan = QStringLiteral("UNICO")});
    const int free = fixture::coverage({.code = QStringLiteral("0002"), .name = QStringLiteral("LIBRE")});
    fixture::plan(free, QStringLiteral("UNICO"));

    FrmOBRA* f = openForm();
    ASSERT_TRUE(f);
    start(f, QStringLiteral("Eliminar"), QStringLiteral("0001"));
    scriptedUi().expect(QStringLiteral(
        "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional (PACIENTES)!!"));
    accept(f);
    // Refused: no work-log entry, no success, the coverage stays.
    EXPECT_EQ(f->action(), QStringLiteral("Eliminar"));
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(storedPlans(held).size(), 1);

    // The refused form is still in "Eliminar"; starting again with another code must work from
    // there.
    start(f, QStringLiteral("Eliminar"), QStringLiteral("0002"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // arg replaces every occurrence of %1, so one call fills in the key for all three counts.
    const QString rows = QStringLiteral("select (select count(*) from [OBRASOCI_PRIN] where obra_rgt = %1) + "
                                        "(select count(*) from [OBRASOCI_DETA] where obra_rgt = %1) + "
                                        "(select count(*) from [OBRASOCI_PLAN] where obra_rgt = %1)");
    EXPECT_EQ(q(rows.arg(free)), QStringLiteral("0"));
    // One card, one detail row and one plan: deleting the other coverage took nothing from this
    // one.
    EXPECT_EQ(q(rows.arg(held)), QStringLiteral("3"));
}

// ---- opened by another form ----

TEST_F(Coverages, AnotherFormOpensACoverageForViewingOnly)
{
    // Codes are padded to four digits, 5 becoming "0005". With nine coverages the requested one is
    // neither the first nor the last, so a form that simply showed either end would fail.
    for (int i = 1; i <= 9; ++i)
        fixture::coverage(
            {.code = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), .name = QStringLiteral("OBRA %1").arg(i)});
    // The static call does the work of openForm and start: it leaves the form in "Ver" with the
    // code loaded.
    FrmOBRA* f = FrmOBRA::Ver_obr(QStringLiteral("0005"));
    settle(f);
    pump();
    EXPECT_EQ(f->action(), QStringLiteral("Ver"));
    EXPECT_EQ(find<QLineEdit>(f, "Obra_trb")->text(), QStringLiteral("0005"));
    EXPECT_EQ(find<QLineEdit>(f, "Nomb_trb")->text(), QStringLiteral("OBRA 5"));
    // None of the words that lead to a change may be available, nor "Anular" or "Aceptar".
    for (const char* word : {"Nuevo", "Abrir", "Anular", "Eliminar", "Aceptar"})
        EXPECT_FALSE(f->Comm_bar()->action(QLatin1String(word))->isEnabled()) << word;
    EXPECT_TRUE(f->Comm_bar()->action(QStringLiteral("Ver"))->isEnabled());
}

} // namespace
} // namespace velmor::test
