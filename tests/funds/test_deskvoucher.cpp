// The co-payment the attendance desk books as a fund movement prints its voucher through the
// fund voucher template when the coverage's imputation asks for it, and only then.
#include "admin/dispatch.h"
#include "clinical/appointments/FrmATUR.h"
#include "clinical/deskfixtures.h"
#include "core/params.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/templates.h"
#include "support/formtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Confirms a patient's arrival at the attendance desk and checks whether the co-payment booked as
// a fund movement is printed. The fixture builds the chain the amount comes from, delivers the
// voucher template and replaces the printer with a counter. arrive() works the desk's form as a
// user would, and a template step copies the voucher's data row into the fixture for the test to
// compare. What varies is the imputation's impr_apl, which has to be set before the arrival, and
// the answer given to the printer question.
class DeskVoucher : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        logIn(QStringLiteral("RECEP"), QStringLiteral("9"));
        Grab_sql(QStringLiteral("insert into [FORMPAGO_PRIN] (fpag_fpg, nomb_fpg) values ('E', 'EFECTIVO')"));
        imputation = fixture::imputation(QStringLiteral("CAJ"), QStringLiteral("CAJA"));
        const int coverage = fixture::coverage({.code = QStringLiteral("OS1"), .name = QStringLiteral("OBRA UNO")});
        // The movement is booked under the imputation of the patient's coverage, so this link is
        // what brings impr_apl into play.
        Grab_sql(QStringLiteral("update [OBRASOCI_PRIN] set apli_rgt = %1 where obra_rgt = %2")
                     .arg(imputation)
                     .arg(coverage));
        fixture::plan(coverage, QStringLiteral("A"));
        const int patient = fixture::patient({.number = QStringLiteral("1001"),
                                              .name = QStringLiteral("GÓMEZ, ANA"),
                                              .coverage = coverage,
                                              .plan = QStringLiteral("A")});
        const int c1 = fixture::charge({.code = QStringLiteral("C1"), .name = QStringLiteral("CONSULTA")});
        fixture::copayment(c1, coverage, QStringLiteral("A"), QStringLiteral("120.00"));
        const int professional = fixture::bookedProfessional(QStringLiteral("PR01"), QStringLiteral("LÓPEZ, JUAN"));
        // The booked professional's charge is C1, whose co-payment for coverage OS1 under plan A
        // is 120.00, the amount the voucher must show.
        Grab_sql(QStringLiteral("update [PROFESIO_PRIN] set carg_rgt_turn = %1 where prof_rgt = %2")
                     .arg(c1)
                     .arg(professional));
        fixture::slot({.professional = professional,
                       .day = QDate::currentDate(),
                       .time = QStringLiteral("09:30"),
                       .patient = patient});
        // A movement numbered before: the desk's takes the next number.
        Grab_sql(QStringLiteral("insert into [FONDOS_PRIN] (fond_fnd, apli_rgt, movi_fnd, impo_fnd, usua_fnd) "
                                "values ('00000041', %1, 1, 5, 'RECEP')")
                     .arg(imputation));

        ASSERT_TRUE(templates.isValid());
        // The path is given with its closing slash.
        par().Plan_par = templates.path() + QLatin1Char('/');
        deliverTemplate(templates.path(), QStringLiteral("FRMFOND"));
        // Runs while the template is being filled and keeps the twelve cells of row 2 of its
        // second sheet. It holds a pointer to this fixture, so TearDown replaces it with an empty
        // step.
        registerTemplateStep(QStringLiteral("FRMFOND.ZERN"),
                             [this](workbook::Workbook&) { row = rowTexts(plantilla().book.sheet(2), 2, 12); });
        // Reports success without a printer, so the count tells how many vouchers would have come
        // out.
        outputHooks().print = [this](const QString&, const QString&, int, QString*) {
            ++printed;
            return true;
        };
        // Set to the screen so that a test can check the target is still that one after a print.
        setTarget(OutputTarget::screen());
    }
    void TearDown() override
    {
        registerTemplateStep(QStringLiteral("FRMFOND.ZERN"), {});
        resetOutputHooks();
        plantilla().close();
        FormTest::TearDown();
    }

    // The arrival of today's appointment confirmed from the desk's panel, without its ticket.
    void arrive()
    {
        // Counted first so that the form opened next is found by its position, also on a second
        // arrival in the same test. If none opened, value() gives null and the assertion below
        // stops the helper.
        const int before = int(frame->forms().size());
        Abre_prs(QStringLiteral("AB"));
        settle(frame.get());
        auto* desk = qobject_cast<FrmATUR*>(frame->forms().value(before));
        ASSERT_TRUE(desk);
        QAction* a = find<QToolBar>(desk, "Anal_bar")->findChild<QAction*>(QStringLiteral("Autorizar"));
        ASSERT_TRUE(a && a->isEnabled());
        a->trigger();
        pump();
        // Cleared before confirming, so the arrival's own ticket does not add to the prints
        // counted.
        find<QCheckBox>(desk, "Impr_trb_turn")->setChecked(false);
        find<QPushButton>(desk, "Atur_acc(0)")->click();
        pump();
    }

    QTemporaryDir templates;
    QStringList row;
    int imputation = 0, printed = 0;
};

TEST_F(DeskVoucher, TheImputationThatAsksForItGetsTheNewMovementsVoucher)
{
    Grab_sql(QStringLiteral("update [APLICACI_PRIN] set impr_apl = 1 where apli_rgt = %1").arg(imputation));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Movimiento de Fondos !!"));
    arrive();
    EXPECT_EQ(printed, 1);
    // The voucher text is the professional's code, the day and the time run together, as in
    // "PR0103/07/202609:30".
    const QString voucher =
        QStringLiteral("PR01") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("09:30");
    // Asserted before the cells are read by index: the row stays empty if the template step did
    // not run.
    ASSERT_EQ(row.size(), 12);
    // Number, user, voucher text, sense, payment form, amount and notes of the new movement.
    EXPECT_EQ((QStringList{row[0], row[4], row[6], row[7], row[8], row[10], row[11]}),
              (QStringList{"00000042", "RECEP", voucher, "1", "E", "120.00", "GÓMEZ, ANA"}));
    EXPECT_EQ(currentTarget().kind, OutputTarget::screen().kind);
}

TEST_F(DeskVoucher, OtherImputationsPrintNothingAndADeclinedPrintKeepsTheArrival)
{
    // No question at all: an unexpected message box fails the test.
    arrive();
    EXPECT_EQ(printed, 0);
    // The movement is booked with number 42, the one after 41, even though nothing is printed.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [FONDOS_PRIN] where fond_fnd = '00000042'")), "1");

    Grab_sql(QStringLiteral("update [APLICACI_PRIN] set impr_apl = 1 where apli_rgt = %1").arg(imputation));
    // The first arrival is taken back so that the same appointment can be confirmed again.
    // Movement 42 stays, which is why the second arrival books 43.
    Grab_sql(QStringLiteral("update [TURNOS_PRIN] set usua_tur_asis = Null, fech_tur_asis = Null"));
    Grab_sql(QStringLiteral("delete from [ARANCELA_CARG]"));
    Grab_sql(QStringLiteral("delete from [ARANCELA_PRIN]"));
    scriptedUi().expect(QStringLiteral("Disponga la Impresora para Impresión de Movimiento de Fondos !!"),
                        Answer::Cancel);
    arrive();
    EXPECT_EQ(printed, 0);
    // Cancelling the printer question stops the print alone: the arrival and its movement are
    // already kept.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_tur_asis from [TURNOS_PRIN]")), QStringLiteral("RECEP"));
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [FONDOS_PRIN] where fond_fnd = '00000043'")), "1");
}

} // namespace
} // namespace velmor::test
