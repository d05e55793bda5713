// The adjustment indices: the code proposed, the values kept by date, the calendar pasted, and a
// delete refused while an account names the index.
#include "support/masterform.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>

namespace velmor::test {
namespace {

// Fixture for the index form: every test gets the four tables it touches, a short calendar and a
// fixed clock, so the codes, dates and line counts expected below are exact.
class Indices : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"INDICONT_PRIN", "INDICONT_VALO", "CUENTAS_PRIN", "CALENDAR_PRIN"});
        // Eight days, 8 to 15 March. With the clock held at the 10th, the paste test expects six
        // lines, 10 to 15 March, so changing either the range or the clock changes its count and
        // first date.
        run(QStringLiteral("insert into [CALENDAR_PRIN] (dias_cal) select d from generate_series(date '2026-03-08', "
                           "date '2026-03-15', interval '1 day') d"));
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    }
    // Picks a toolbar action by the word in its data, not by its caption, and triggers the first
    // match. A missing word records a failure but does not stop the test, so later checks may fail
    // as a consequence.
    static void tool(Form* f, const char* bar, const QString& word)
    {
        for (QAction* a : find<QToolBar>(f, bar)->actions())
            if (a->data().toString() == word) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no tool " << word.toStdString();
    }
};

TEST_F(Indices, ValuesAreKeptByDateAndTheIndexIsHeldByItsAccounts)
{
    // With 0012 as the highest code stored, the form has to propose 0013.
    run(QStringLiteral("insert into [INDICONT_PRIN] (iacn_iac, nomb_iac) values ('0012', 'IPC')"));
    Form* f = openCode("RFCF", "FrmIACN");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Iacn_trb")->text(), QStringLiteral("0013"));
    // The code proposed cannot be typed over: leaving it reads it.
    type(f, QStringLiteral("Iacn_trb"), QStringLiteral("9"));
    EXPECT_EQ(box(f, "Iacn_trb")->text(), QStringLiteral("0013"));
    // Return on the code is what opens the data part; pending events are run before that is
    // checked.
    key(f, Qt::Key_Return);
    pump();
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb_infl")->isChecked());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("mayorista"));
    auto* grid = find<QTableWidget>(f, "Indi_hoj");
    tool(f, "Indi_bar", QStringLiteral("Nuevo"));
    box(f, "Indi_dat(0)")->setText(QStringLiteral("01/03/2026"));
    box(f, "Indi_dat(1)")->setText(QStringLiteral("1,5"));
    find<QPushButton>(f, "Indi_acc_ok")->click();
    // A value of zero is no line: the panel keeps it.
    box(f, "Indi_dat(0)")->setText(QStringLiteral("02/03/2026"));
    box(f, "Indi_dat(1)")->setText(QStringLiteral("0"));
    find<QPushButton>(f, "Indi_acc_ok")->click();
    EXPECT_EQ(grid->rowCount(), 1);
    // The refused zero is still in the panel, so it is dismissed before the record is accepted.
    find<QPushButton>(f, "Indi_acc_nok")->click();
    accept(f);
    // The aggregate needs no ordering because one row is expected: 1,5 typed with a decimal comma
    // is stored as 1.5000, under the proposed code.
    EXPECT_EQ(q(QStringLiteral("select string_agg(iacn_iav || ' ' || to_char(fech_iav, 'DD/MM/YYYY') || ' ' || "
                               "valo_iav, ',') from [INDICONT_VALO]")),
              QStringLiteral("0013 01/03/2026 1.5000"));

    // An account names it: it may be cancelled, not deleted.
    run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, iacn_cta) values ('1100000000', '0013')"));
    openRecord(f, QStringLiteral("Eliminar"), "Iacn_trb", QStringLiteral("13"));
    scriptedUi().expect(QStringLiteral("No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de "
                                       "Integridad Relacional al Menos en [CUENTAS_PRIN] !!"));
    accept(f);
    // The refused delete must leave the value line in place as well.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INDICONT_VALO]")), QStringLiteral("1"));
    run(QStringLiteral("delete from [CUENTAS_PRIN]"));
    openRecord(f, QStringLiteral("Eliminar"), "Iacn_trb", QStringLiteral("13"));
    accept(f);
    // With the account gone the same delete passes, and the index takes its values with it.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INDICONT_VALO]")), QStringLiteral("0"));
}

TEST_F(Indices, TheCalendarReplacesTheLinesAndTwoValuesOnOneDayAreRefused)
{
    Form* f = openCode("RFCF", "FrmIACN");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    box(f, "Iacn_trb")->setFocus();
    key(f, Qt::Key_Return);
    pump();
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ipc"));
    tool(f, "Indi_bar", QStringLiteral("Pegar"));
    auto* grid = find<QTableWidget>(f, "Indi_hoj");
    EXPECT_EQ(grid->rowCount(), 6);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("10/03/2026"));
    // The second line's date is overwritten with the first line's, which makes the repeated day.
    grid->item(1, 0)->setText(QStringLiteral("10/03/2026"));
    scriptedUi().expect(QStringLiteral("Existen Vigencias Repetidas en el Detalle de Valores !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // A refused confirmation writes nothing, not even the index's own row.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [INDICONT_PRIN]")), QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
