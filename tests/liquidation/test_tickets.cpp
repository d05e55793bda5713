// The reception tickets: the cost split of a line, the save with its numbering inside the lock,
// "Anular" and "Eliminar", the print into the delivered template, and the ticket that the
// attendance desk's "Emitir Ticket" opens filled.
#include "core/ui.h"
#include "framework/convert.h"
#include "framework/output.h"
#include "framework/outputtarget.h"
#include "framework/sheet.h"
#include "framework/templates.h"
#include "liquidation/FrmTICK.h"
#include "liquidation/chargesdata.h"
#include "liquidation/logic/tickets.h"
#include "liquidation/tickprint.h"
#include "support/workbookrows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace velmor::test {
namespace {

TEST(TicketCostSplit, APercentageOfTheWholeAmountPerUnitOrAFixedAmountPerUnit)
{
    struct Case {
        const char* amount;
        QVariant percentage, fixed;
        int quantity;
        const char* part;
    };
    const Case cases[] = {
        {"50.00", QStringLiteral("30.00"), {}, 2, "30.00"},
        {"50.00", {}, QStringLiteral("10.00"), 2, "20.00"},
        {"50.00", QStringLiteral("0"), QStringLiteral("10.00"), 2, "20.00"}, // a zero percentage is none
        {"10.00", QStringLiteral("33.33"), {}, 1, "3.33"},
        {"10.01", QStringLiteral("50.00"), {}, 1, "5.01"}, // half away from zero
        {"50.00", {}, {}, 2, "0.00"},
        {"50.00", QStringLiteral("30.00"), {}, 0, "0.00"}, // a blank quantity counts 0
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tick_cos(Decimal::read(QString::fromLatin1(c.amount)), c.percentage, c.fixed, Decimal(c.quantity)),
                  Decimal::read(QString::fromLatin1(c.part)))
            << c.amount << " " << c.part;
}

// A charge C1 split by two cost factors, 30 percent and a fixed 10.00, shown in that order.
class Tickets : public ChargesData {
protected:
    void SetUp() override
    {
        ChargesData::SetUp();
        build();
        catchPrints();
        honorarios = fixture::costFactor("HON", "HONORARIOS", 1);
        insumos = fixture::costFactor("INS", "INSUMOS", 2);
        run(QStringLiteral("insert into [CARGOS_COST] (carg_rgt, ccrg_rgt, porc_crs) values (%1, %2, 30)")
                .arg(c1)
                .arg(honorarios));
        run(QStringLiteral("insert into [CARGOS_COST] (carg_rgt, ccrg_rgt, impo_crs) values (%1, %2, 10)")
                .arg(c1)
                .arg(insumos));
    }
    static Sheet* grid(Form* f) { return Sheet::of(find<QTableWidget>(f, "Carg_hoj")); }
    void fillLine(Form* f, int row, const QString& code, const QString& name, const QString& quantity)
    {
        const QStringList cells{"P", code, name, quantity, QString::number(os1), "P1", "PR1"};
        for (int c = 0; c < cells.size(); ++c)
            grid(f)->setText(row, c, cells.at(c));
    }
    // A new ticket of the patient for 50,00 cash with C1 x 2 on row 2 and C2 x 1 on row 5.
    void saveNew(Form* f)
    {
        choose(f, QStringLiteral("Nuevo"));
        ASSERT_TRUE(f->Datos()->isEnabled());
        enter(f, "Paci_trb", QStringLiteral("1001"));
        EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
        EXPECT_EQ(combo(f, "Obra_cbx")->currentText(), QStringLiteral("OBRA UNO"));
        EXPECT_EQ(combo(f, "Espe_cbx")->currentText(), QStringLiteral("<TODAS>"));
        EXPECT_EQ(combo(f, "Prof_cbx")->currentText(), QStringLiteral("<NINGUNO>"));
        fillLine(f, 2, QStringLiteral("C1"), QStringLiteral("CONSULTA"), QStringLiteral("2"));
        fillLine(f, 5, QStringLiteral("C2"), QStringLiteral("CURACIÓN"), QStringLiteral("1"));
        box(f, "Impo_trb")->setText(QStringLiteral("50,00"));
        Sele_cbx(combo(f, "Fpag_cbx"), QStringLiteral("E"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
    }
    static QString lines()
    {
        return q("select string_agg(concat_ws('|', g.secu_tkg, c.carg_crg, g.cant_tkg, g.plan_tkg), ';' "
                 "order by g.secu_tkg) from [TICKETS_CARG] g join [CARGOS_PRIN] c on c.carg_rgt = g.carg_rgt");
    }
    static QString costs()
    {
        return q("select string_agg(concat_ws('|', s.secu_tks, f.ccrg_ccr, s.impo_tks), ';' order by s.secu_tks, "
                 "f.orde_ccr) from [TICKETS_COST] s join [COSTCARG_PRIN] f on f.ccrg_rgt = s.ccrg_rgt");
    }
    int honorarios = 0, insumos = 0;
};

TEST_F(Tickets, ANewTicketIsNumberedWithItsLinesAndCostSplitAndPrinted)
{
    Form* f = openCode("PE", "FrmTICK");
    ASSERT_TRUE(f);
    saveNew(f);
    EXPECT_EQ(q("select concat_ws('|', tick_tck, movi_tck, fpag_tck, impo_tck, usua_tck, "
                "(paci_rgt is not null)::int) from [TICKETS_PRIN]"),
              QStringLiteral("00000001|1|E|50.00|ADMIN|1"));
    // Rows 2 and 5 of the grid are lines 1 and 2.
    EXPECT_EQ(lines(), QStringLiteral("1|C1|2|P1;2|C2|1|P1"));
    EXPECT_EQ(costs(), QStringLiteral("1|HON|30.00;1|INS|20.00"));

    // The ticket went to the printer, the user's output put back.
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(sheet, 1);
    EXPECT_EQ(currentTarget().kind, OutputTarget::screen().kind);
    workbook::Workbook b;
    ASSERT_TRUE(b.loadBytes(book));
    const QStringList head = rowTexts(b.sheet(2), 2, 12);
    EXPECT_EQ(head[0], QStringLiteral("00000001"));
    EXPECT_EQ(head[4], QStringLiteral("ADMIN"));
    EXPECT_EQ(head[10], QStringLiteral("50.00"));
    EXPECT_EQ(rowTexts(b.sheet(2), 4, 4), (QStringList{"1001", "GÓMEZ, ANA", "", "OBRA UNO"}));
    EXPECT_EQ(rowTexts(b.sheet(2), 10, 3), (QStringList{"C1", "CONSULTA", "2"}));
    EXPECT_EQ(rowTexts(b.sheet(2), 11, 3), (QStringList{"C2", "CURACIÓN", "1"}));
    EXPECT_EQ(rowTexts(b.sheet(2), 10, 8).mid(6), (QStringList{"HONORARIOS", "30.00"}));
    EXPECT_EQ(rowTexts(b.sheet(2), 11, 8).mid(6), (QStringList{"INSUMOS", "20.00"}));
}

TEST_F(Tickets, TheNumberIsTakenAgainInsideTheLock)
{
    Form* f = openCode("PE", "FrmTICK");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Tick_trb")->text(), QStringLiteral("00000001"));
    // Another workstation saves its ticket meanwhile.
    run("insert into [TICKETS_PRIN] (tick_tck) values ('00000001')");
    enter(f, "Paci_trb", QStringLiteral("1001"));
    fillLine(f, 1, QStringLiteral("C2"), QStringLiteral("CURACIÓN"), QStringLiteral("1"));
    Sele_cbx(combo(f, "Fpag_cbx"), QStringLiteral("E"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_EQ(q("select string_agg(tick_tck, ',' order by tick_tck) from [TICKETS_PRIN]"),
              QStringLiteral("00000001,00000002"));
    EXPECT_EQ(q("select t.tick_tck from [TICKETS_PRIN] t join [TICKETS_CARG] g on g.tick_rgt = t.tick_rgt"),
              QStringLiteral("00000002"));
}

TEST_F(Tickets, OpenRewritesTheLinesAnularTogglesAndEliminarRemovesEverything)
{
    Form* f = openCode("PE", "FrmTICK");
    ASSERT_TRUE(f);
    saveNew(f);
    const QString key = q("select tick_rgt from [TICKETS_PRIN]");
    // Stored as an outgoing movement: loaded as one, and saved again as one.
    run("update [TICKETS_PRIN] set movi_tck = -1");

    openRecord(f, QStringLiteral("Abrir"), "Tick_trb", QStringLiteral("1"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(f, "Tipo_trb(0)")->isChecked());
    EXPECT_EQ(box(f, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    // The loaded lines, one after the other, then the blank rows.
    EXPECT_EQ(grid(f)->text(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(grid(f)->text(2, 1), QStringLiteral("C2"));
    EXPECT_EQ(grid(f)->text(2, 6), QStringLiteral("PR1"));
    EXPECT_EQ(grid(f)->lines(), 2 + 16);
    for (int c = 0; c <= 6; ++c)
        grid(f)->setText(1, c, QString());
    // The activity window is told when the charge lines are written.
    const auto activity = frameHooks().activity;
    QStringList told;
    frameHooks().activity = [&](const QString& mode, const QString& line) {
        told << mode + QLatin1Char(' ') + line;
        if (activity)
            activity(mode, line);
    };
    choose(f, QStringLiteral("Aceptar"));
    pump();
    frameHooks().activity = activity;
    EXPECT_TRUE(told.contains(QStringLiteral("A Transfiriendo Detalle de Cargos"))) << told.join(u';').toStdString();
    EXPECT_EQ(q("select tick_rgt from [TICKETS_PRIN]"), key);
    EXPECT_EQ(q("select movi_tck from [TICKETS_PRIN]"), QStringLiteral("-1"));
    EXPECT_EQ(lines(), QStringLiteral("1|C2|1|P1"));
    EXPECT_TRUE(costs().isEmpty());

    for (const char* cancelled : {"1", "0"}) {
        if (QLatin1String(cancelled) == QLatin1String("0"))
            scriptedUi().expect(QStringLiteral("Ítem Anulado !!"));
        openRecord(f, QStringLiteral("Anular"), "Tick_trb", QStringLiteral("1"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_EQ(q("select (anul is not null)::int from [TICKETS_PRIN]"), QLatin1String(cancelled));
    }

    openRecord(f, QStringLiteral("Eliminar"), "Tick_trb", QStringLiteral("1"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_EQ(q("select (select count(*) from [TICKETS_PRIN]) + (select count(*) from [TICKETS_CARG]) + "
                "(select count(*) from [TICKETS_COST])"),
              QStringLiteral("0"));
    EXPECT_TRUE(scriptedUi().allShown());
}

TEST_F(Tickets, LinesWaitForThePatientAndANegativeAmountIsRefused)
{
    Form* f = openCode("PE", "FrmTICK");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    auto* g = find<QTableWidget>(f, "Carg_hoj");
    const auto typeCode = [&] {
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(0, 1);
        QTest::keyClicks(g, QStringLiteral("C2"));
        g->setCurrentCell(0, 3);
        pump();
    };
    typeCode();
    EXPECT_TRUE(grid(f)->text(1, 1).isEmpty());
    enter(f, "Paci_trb", QStringLiteral("1001"));
    typeCode();
    EXPECT_EQ(grid(f)->text(1, 2), QStringLiteral("CURACIÓN"));
    EXPECT_EQ(grid(f)->text(1, 3), QStringLiteral("1"));
    Sele_cbx(combo(f, "Fpag_cbx"), QStringLiteral("E"));
    // Typed after the lines, which recompute the amount when they are left.
    box(f, "Impo_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    // An amount that is no number written whole stays as typed and is told as it is left.
    for (const char* typed : {"1,234.56", "1e5", "abc"}) {
        box(f, "Impo_trb")->setText(QLatin1String(typed));
        scriptedUi().expect(QStringLiteral("Importe no es un Número Válido !!"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_TRUE(scriptedUi().allShown()) << typed;
        EXPECT_EQ(box(f, "Impo_trb")->text(), QLatin1String(typed));
        EXPECT_EQ(q("select count(*) from [TICKETS_PRIN]"), QStringLiteral("0"));
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        box(f, "Impo_trb")->setFocus(Qt::OtherFocusReason);
        pump();
    }
    box(f, "Impo_trb")->setText(QStringLiteral("-5"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q("select count(*) from [TICKETS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

// A patient number nobody has is told as the box is left, and at every save again by the
// patient's look-up, followed by the refusal of the incomplete ticket: nothing is written and
// the ticket stays in its action, the box painted.
TEST_F(Tickets, AnUnknownPatientIsToldAtTheSaveAndTheTicketIsRefusedAsIncomplete)
{
    Form* f = openCode("PE", "FrmTICK");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    enter(f, "Paci_trb", QStringLiteral("9999"));
    ASSERT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(box(f, "Nomb_pac")->text().isEmpty());
    // The amount typed next, where the save leaves the focus.
    box(f, "Impo_trb")->setFocus(Qt::OtherFocusReason);
    pump();
    box(f, "Impo_trb")->setText(QStringLiteral("50,00"));
    Sele_cbx(combo(f, "Fpag_cbx"), QStringLiteral("E"));
    // The first save finds the focus in the amount, the second in the patient box the refusal
    // sent it to: the look-up is told once either way.
    for (int save = 0; save < 2; ++save) {
        scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
        scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_TRUE(scriptedUi().allShown()) << save;
        EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        EXPECT_EQ(backColor(box(f, "Paci_trb")), ErrorColor);
        EXPECT_EQ(box(f, "Paci_trb")->text(), QStringLiteral("9999"));
    }
    // Left by the user, the box tells it again.
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    box(f, "Impo_trb")->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q("select (select count(*) from [TICKETS_PRIN]) + (select count(*) from [TICKETS_CARG]) + "
                "(select count(*) from [TICKETS_COST])"),
              QStringLiteral("0"));
}

// The professional's fixed co-payment for the patient's plan is the ticket's amount and the user
// cannot type over it; without one the amount is his to type.
TEST_F(Tickets, AFixedCopaymentOfTheProfessionalCannotBeTypedOver)
{
    run(QStringLiteral("insert into [PROFESIO_PLAN] (prof_rgt, obra_rgt, plan_prp, impo_prp_paci) values (%1, %2, "
                       "'P1', 500)")
            .arg(pr1)
            .arg(os1));
    Form* f = openCode("PE", "FrmTICK");
    ASSERT_TRUE(f);
    auto* g = find<QTableWidget>(f, "Carg_hoj");
    QLineEdit* amount = box(f, "Impo_trb");
    const struct {
        const char* professional;
        QString computed, typed, stored;
    } cases[] = {
        {"PR1", QStringLiteral("500,00"), QStringLiteral("500,00"), QStringLiteral("500.00")},
        {"PR2", QStringLiteral("0,00"), QStringLiteral("10"), QStringLiteral("10.00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.professional);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Paci_trb", QStringLiteral("1001"));
        Sele_cbx(combo(f, "Prof_cbx"), QLatin1String(c.professional));
        // The line typed and left computes the amount.
        g->setFocus(Qt::OtherFocusReason);
        g->setCurrentCell(0, 1);
        QTest::keyClicks(g, QStringLiteral("C2"));
        g->setCurrentCell(0, 3);
        pump();
        EXPECT_EQ(amount->text(), c.computed);
        amount->setFocus(Qt::TabFocusReason);
        pump();
        QTest::keyClicks(amount, QStringLiteral("10"));
        EXPECT_EQ(amount->text(), c.typed);
        Sele_cbx(combo(f, "Fpag_cbx"), QStringLiteral("E"));
        choose(f, QStringLiteral("Aceptar"));
        pump();
        EXPECT_EQ(q("select impo_tck::text from [TICKETS_PRIN] order by tick_rgt desc limit 1"), c.stored);
    }
}

TEST_F(Tickets, ACostPartItsColumnCannotHoldIsToldBeforeTheSave)
{
    Form* f = openCode("PE", "FrmTICK");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    enter(f, "Paci_trb", QStringLiteral("1001"));
    // 30 percent of the amount five times over is one and a half times the amount.
    fillLine(f, 1, QStringLiteral("C1"), QStringLiteral("CONSULTA"), QStringLiteral("5"));
    box(f, "Impo_trb")->setText(QStringLiteral("9999999999,00"));
    Sele_cbx(combo(f, "Fpag_cbx"), QStringLiteral("E"));
    scriptedUi().expect(QStringLiteral("El Costo del Cargo C1 Está Fuera de Rango !!"));
    choose(f, QStringLiteral("Aceptar"));
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(q("select count(*) from [TICKETS_PRIN]"), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
}

} // namespace
} // namespace velmor::test
