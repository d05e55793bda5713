// The attendance desk's "Emitir Ticket": the arrival confirmed, a new ticket opens filled with the
// appointment's patient, professional, voucher text, charge lines and amount, and is saved there.
#include "clinical/appointments/FrmATUR.h"
#include "clinical/deskfixtures.h"
#include "framework/FrmMDIS.h"
#include "framework/sheet.h"
#include "liquidation/FrmTICK.h"
#include "liquidation/chargesdata.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace velmor::test {
namespace {

// One appointment for today at 09:30, with a professional whose appointment charge is C1 and a
// copayment of 25.00 for it. These are the values the ticket must come filled with.
class DeskTicket : public ChargesData {
protected:
    void SetUp() override
    {
        ChargesData::SetUp();
        build();
        // Catches the prints so they can be counted in printed.
        catchPrints();
        // Removes the appointments already there, so the desk has just the one added below.
        run("delete from [TURNOS_LIQU]");
        run("delete from [TURNOS_PRIN]");
        fixture::copayment(c1, os1, QStringLiteral("P1"), QStringLiteral("25.00"));
        const int professional = fixture::bookedProfessional(QStringLiteral("PR9"), QStringLiteral("RUIZ, LUIS"));
        // Gives the professional the charge that becomes the ticket's line.
        run(QStringLiteral("update [PROFESIO_PRIN] set carg_rgt_turn = %1 where prof_rgt = %2")
                .arg(c1)
                .arg(professional));
        fixture::slot(
            {.professional = professional, .day = today, .time = QStringLiteral("09:30"), .patient = patient});
    }
    // Read once, when the fixture is built and before SetUp() runs, so the slot and the expected
    // voucher text share one date.
    const QDate today = QDate::currentDate();
};

TEST_F(DeskTicket, EmitirTicketOpensANewTicketFilledFromTheArrival)
{
    Abre_prs(QStringLiteral("AB"));
    settle(frame.get());
    auto* desk = qobject_cast<FrmATUR*>(currentForm(QStringLiteral("FrmATUR")));
    ASSERT_TRUE(desk);
    // Opens the arrival frame, where the ticket box already comes ticked; confirming with it
    // ticked opens the ticket.
    press(desk, "Anal_bar", "Autorizar");
    ASSERT_TRUE(find(desk, "Atur_frm")->isVisible());
    ASSERT_TRUE(find<QCheckBox>(desk, "Impr_trb_turn")->isChecked());
    find<QPushButton>(desk, "Atur_acc(0)")->click();
    pump();

    Form* t = shown("FrmTICK");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(t->Datos()->isEnabled());
    EXPECT_EQ(box(t, "Tick_trb")->text(), QStringLiteral("00000001"));
    EXPECT_EQ(box(t, "Paci_trb")->text(), QStringLiteral("1001"));
    EXPECT_TRUE(box(t, "Paci_trb")->isReadOnly());
    EXPECT_EQ(Codi_cbx(combo(t, "Prof_cbx")).text(), QStringLiteral("PR9"));
    EXPECT_EQ(box(t, "Comp_trb")->text(), today.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - 09:30"));
    // Shown with a decimal comma here, and read back from the database as 25.00.
    EXPECT_EQ(box(t, "Impo_trb")->text(), QStringLiteral("25,00"));
    Sheet* s = Sheet::of(find<QTableWidget>(t, "Carg_hoj"));
    EXPECT_EQ(s->text(1, 1), QStringLiteral("C1"));
    EXPECT_EQ(s->text(1, 2), QStringLiteral("CONSULTA"));
    // Only one line was filled in.
    EXPECT_TRUE(s->text(2, 1).isEmpty());

    // Completed and confirmed in its own form, which then closes.
    box(t, "Paci_trb")->setFocus();
    key(t, Qt::Key_Return);
    pump();
    EXPECT_EQ(box(t, "Nomb_pac")->text(), QStringLiteral("GÓMEZ, ANA"));
    choose(t, QStringLiteral("Aceptar"));
    pump();
    EXPECT_EQ(q("select concat_ws('|', t.tick_tck, t.impo_tck, t.comp_tck, f.prof_prf) from [TICKETS_PRIN] t "
                "left join [PROFESIO_PRIN] f on f.prof_rgt = t.prof_rgt"),
              QStringLiteral("00000001|25.00|") + today.toString(QStringLiteral("dd/MM/yyyy"))
                  + QStringLiteral(" - 09:30|PR9"));
    EXPECT_EQ(q("select count(*) from [TICKETS_CARG]"), QStringLiteral("1"));
    // Saving the ticket prints it once.
    EXPECT_EQ(printed, 1);
    pump();
    EXPECT_FALSE(shown("FrmTICK"));
}

} // namespace
} // namespace velmor::test
