// The reassignment of unliquidated charges: the lines a subject lists, the panel that moves one
// line to another coverage and plan and prices it again, the save that writes every listed line,
// and the line liquidated meanwhile that is never moved.
#include "framework/combos.h"
#include "framework/listviews.h"
#include "liquidation/FrmLIQA.h"
#include "liquidation/chargesdata.h"
#include "liquidation/logic/reassign.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

namespace velmor::test {
namespace {

// C1 costs 100.00 in plan P1 of OBRA UNO and 120.00 in plan P2 of OBRA DOS. The patient's
// tariffing has C1 (by PR1), C2 liquidated to its coverage and C3 liquidated to its professional.
class Reassignment : public ChargesData {
protected:
    // Leaves one tariffing of three lines, numbered 1 to 3 in the order given, of which the second
    // is already liquidated to its coverage and so cannot be reassigned.
    void SetUp() override
    {
        ChargesData::SetUp();
        build();
        fixture::planPrice({.charge = c1, .coverage = os1, .plan = "P1", .price = "100.00"});
        fixture::planPrice({.charge = c1, .coverage = os2, .plan = "P2", .price = "120.00"});
        // C3 gets quantity 2 below, so its line is worth 15.00. C2 is given no price here, which
        // the price test uses.
        fixture::planPrice({.charge = c3, .coverage = os1, .plan = "P1", .price = "7.50"});
        t = tariffing({{c1, os1}, {c2, os1}, {c3, os1}});
        run(QStringLiteral("update [ARANCELA_CARG] set prof_rgt = %1 where aran_rgt = %2 and secu_arg = 1")
                .arg(pr1)
                .arg(t));
        run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = 5 where aran_rgt = %1 and secu_arg = 2").arg(t));
        run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_prof = 6, cant_arg = 2 where aran_rgt = %1 "
                           "and secu_arg = 3")
                .arg(t));
    }
    static QTableWidget* grid(Form* f) { return find<QTableWidget>(f, "Anal_hoj"); }
    static QString cell(Form* f, int row, int column) { return cellText(grid(f), row, column); }
    // Selecting an entry from code does not make Qt emit activated, so the signal is sent by hand
    // for the form to react as it would to a user's choice.
    static void pick(Form* f, const char* name, const QString& code)
    {
        QComboBox* c = combo(f, name);
        Sele_cbx(c, code);
        emit c->activated(c->currentIndex());
        pump();
    }
    // Reads the stored line, not the grid. concat_ws skips Nulls, so a line without professional
    // gives "P1OS|P1" with no trailing bar.
    QString line(int sequence) const
    {
        return q(QStringLiteral("select concat_ws('|', o.obra_obr, c.plan_arg, p.prof_prf) from [ARANCELA_CARG] c "
                                "left join [OBRASOCI_PRIN] o on o.obra_rgt = c.obra_rgt left join [PROFESIO_PRIN] p "
                                "on p.prof_rgt = c.prof_rgt where c.aran_rgt = %1 and c.secu_arg = %2")
                     .arg(t)
                     .arg(sequence));
    }
    int t = 0;
};

// Calls the logic without the form, listing by patient, professional and coverage, then pricing a
// charge by its codes.
TEST_F(Reassignment, EachModeListsItsSubjectsLinesWithoutACoverageLiquidation)
{
    QList<ReassignLine> lines = Reas_lst(reassign::ByPatient, QStringLiteral("1001"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].charge, QStringLiteral("C1"));
    EXPECT_EQ(lines[0].professional, QStringLiteral("PR1"));
    EXPECT_EQ(lines[1].charge, QStringLiteral("C3")); // liquidated to its professional only
    EXPECT_TRUE(lines[1].professional.isEmpty());
    EXPECT_EQ(Reas_lst(reassign::ByProfessional, QStringLiteral("PR1")).size(), 1);
    // C1 and C3; C2 has the same coverage but is already liquidated to it.
    EXPECT_EQ(Reas_lst(reassign::ByCoverage, QStringLiteral("P1OS")).size(), 2);
    EXPECT_TRUE(Reas_lst(reassign::ByCoverage, QStringLiteral("P2OS")).isEmpty());
    EXPECT_EQ(Reas_pre(QStringLiteral("C1"), QStringLiteral("P2OS"), QStringLiteral("P2")), Decimal(120));
    // With no price for the charge in that plan the result is a zero amount.
    EXPECT_EQ(Reas_pre(QStringLiteral("C2"), QStringLiteral("P1OS"), QStringLiteral("P1")), Decimal());
}

TEST_F(Reassignment, ALineMovedFromP1ToP2IsPricedAgainAndEveryListedLineIsWritten)
{
    Form* f = openCode("LGA", "FrmLIQA");
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->windowTitle().contains(QStringLiteral("REASIGNACIÓN DE CARGOS POR PACIENTE")));
    EXPECT_TRUE(grid(f)->isColumnHidden(5));
    choose(f, QStringLiteral("Nuevo"));
    enter(f, "Paci_trb", QStringLiteral("1001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    // Two lines and the total line, which counts as a row of the grid.
    ASSERT_EQ(grid(f)->rowCount(), 3);
    EXPECT_EQ(cell(f, 0, 15), QStringLiteral("100,00"));
    EXPECT_EQ(cell(f, 1, 15), QStringLiteral("15,00"));
    EXPECT_EQ(cell(f, 2, 3), QStringLiteral("T O T A L"));
    // 100,00 of C1 and 2 x 7,50 of C3.
    EXPECT_EQ(cell(f, 2, 15), QStringLiteral("115,00"));

    grid(f)->setCurrentCell(0, 12);
    press(f, "Anal_bar", "Abrir");
    ASSERT_TRUE(find(f, "Asig_act")->isVisible());
    EXPECT_EQ(Codi_cbx(combo(f, "Asig_cbx(1)")).text(), QStringLiteral("P1"));
    // The coverage goes first because choosing it renews the list of plans; a plan chosen earlier
    // would be lost.
    pick(f, "Asig_cbx(0)", QStringLiteral("P2OS"));
    EXPECT_EQ(combo(f, "Asig_cbx(1)")->currentIndex(), -1); // P2OS has no plan P1
    pick(f, "Asig_cbx(1)", QStringLiteral("P2"));
    find<QPushButton>(f, "Asig_acc(0)")->click();
    pump();
    EXPECT_FALSE(find(f, "Asig_act")->isVisible());
    EXPECT_EQ(cell(f, 0, 7), QStringLiteral("OBRA DOS"));
    EXPECT_EQ(cell(f, 0, 15), QStringLiteral("120,00"));
    // The total follows the new price at once: 120,00 + 15,00.
    EXPECT_EQ(cell(f, 2, 15), QStringLiteral("135,00"));

    // Confirmed from the patient's box: the move is kept, not listed away.
    box(f, "Paci_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    choose(f, QStringLiteral("Aceptar"));
    pump();
    // The coverage and the plan change together, and the professional of the line is kept.
    EXPECT_EQ(line(1), QStringLiteral("P2OS|P2|PR1"));
    EXPECT_EQ(line(2), QStringLiteral("P1OS|P1")); // liquidated to its coverage: not listed, not written
    EXPECT_EQ(line(3), QStringLiteral("P1OS|P1"));
    // The save also records one job that describes the subject by code and name.
    EXPECT_EQ(q("select deta_trb from [TRABAJOS_PRIN]"), QStringLiteral("1001 - GÓMEZ, ANA"));
    EXPECT_TRUE(f->action().isEmpty());
}

TEST_F(Reassignment, SortingKeepsTheTotalLineLast)
{
    Form* f = openCode("LGA", "FrmLIQA");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    enter(f, "Paci_trb", QStringLiteral("1001"));
    ASSERT_EQ(grid(f)->rowCount(), 3);
    // The current column decides the sort. Compared as text "100,00" would come before "15,00", so
    // this order shows that amounts are compared as numbers.
    grid(f)->setCurrentCell(0, 15);
    press(f, "Anal_bar", "Ordenar");
    EXPECT_EQ(cell(f, 0, 12), QStringLiteral("C3")); // 15,00 before 100,00
    EXPECT_EQ(cell(f, 1, 12), QStringLiteral("C1"));
    EXPECT_EQ(cell(f, 2, 3), QStringLiteral("T O T A L"));
    EXPECT_EQ(cell(f, 2, 15), QStringLiteral("115,00"));
}

TEST_F(Reassignment, ALineLiquidatedMeanwhileIsNotMovedAndNothingIsWritten)
{
    Form* f = openCode("LGB", "FrmLIQA");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    pick(f, "Obra_cbx", QStringLiteral("P1OS"));
    ASSERT_EQ(grid(f)->rowCount(), 3);
    // Row 1 is C3, the line that gets liquidated meanwhile; C1 in row 0 is listed too but not
    // moved.
    grid(f)->setCurrentCell(1, 12);
    press(f, "Anal_bar", "Abrir");
    pick(f, "Asig_cbx(0)", QStringLiteral("P2OS"));
    pick(f, "Asig_cbx(1)", QStringLiteral("P2"));
    // This changes the grid only; the database still has C3 in its first coverage until "Aceptar".
    find<QPushButton>(f, "Asig_acc(0)")->click();
    pump();
    // Another workstation liquidates the C3 line to its coverage before "Aceptar".
    run(QStringLiteral("update [ARANCELA_CARG] set liqu_rgt_obra = 9 where aran_rgt = %1 and secu_arg = 3").arg(t));
    scriptedUi().expect(QStringLiteral("Existen Cargos Liquidados !!"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    // C3 keeps its coverage and plan, and no job is recorded: one liquidated line stops the save
    // of the whole list.
    EXPECT_EQ(line(3), QStringLiteral("P1OS|P1"));
    EXPECT_EQ(line(1), QStringLiteral("P1OS|P1|PR1"));
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
    // The action is still open after the refusal, unlike after a completed save, where it is
    // empty.
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

// Without a subject there is nothing listed, and accepting gives the message and records no job.
TEST_F(Reassignment, AcceptingWithoutASubjectIsRefused)
{
    Form* f = openCode("LGC", "FrmLIQA");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q("select count(*) from [TRABAJOS_PRIN]"), QStringLiteral("0"));
}

} // namespace
} // namespace velmor::test
