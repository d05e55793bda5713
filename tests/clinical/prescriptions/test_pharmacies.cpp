// The pharmacies: the code proposed for each action and what a save of "Abrir" rewrites.
#include "core/literals.h"
#include "support/masterform.h"

namespace velmor::test {
namespace {

// Each test starts with no pharmacies stored, which the proposals 0001 and 0000 depend on.
class Pharmacies : public MasterFormTest {
protected:
    void SetUp() override
    {
        MasterFormTest::SetUp();
        start({"FARMACIA_DETA", "FARMACIA_PRIN"});
    }
    Form* openForm() { return openCode("IN", "FrmFARM"); }
};

// "Nuevo" proposes the highest code plus one and "Ver" the highest itself, both filled to four
// digits. With nothing stored the highest counts as zero, hence 0001 and 0000.
TEST_F(Pharmacies, NuevoProposesTheNextNumberAndTheOtherActionsTheHighest)
{
    Form* f = openForm();
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Farm_trb")->text(), QStringLiteral("0001"));
    choose(f, QStringLiteral("Ver"));
    EXPECT_EQ(box(f, "Farm_trb")->text(), QStringLiteral("0000"));

    // Codes of other widths are compared as numbers: the proposal never repeats a stored code.
    for (const char* code : {"999", "1000"}) {
        // As text "999" is above "1000", and one more than 999 would be 1000, already stored. As
        // numbers the highest is 1000 and the proposal 1001.
        run(QStringLiteral("insert into [FARMACIA_PRIN] (farm_far, nomb_far) values ('%1', 'F')").arg(code));
        run(QStringLiteral("insert into [FARMACIA_DETA] (farm_fad) values ('%1')").arg(code));
    }
    choose(f, QStringLiteral("Nuevo"));
    EXPECT_EQ(box(f, "Farm_trb")->text(), QStringLiteral("1001"));
}

// The mobile number has no box filled or changed here, so it shows whether a save touches columns
// other than those of its boxes.
TEST_F(Pharmacies, AbrirRewritesTheBoxesAndLeavesTheMobileAlone)
{
    run(QStringLiteral("insert into [FARMACIA_PRIN] (farm_far, nomb_far) values ('0001', 'CENTRAL')"));
    run(QStringLiteral("insert into [FARMACIA_DETA] (farm_fad, tele_fad, celu_fad, hora_fad) values "
                       "('0001', '4444', '15-5555', 'DE 8 A 20')"));
    Form* f = openForm();
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Farm_trb", QStringLiteral("0001"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Tele_trb")->text(), QStringLiteral("4444"));
    box(f, "Tele_trb")->clear();
    box(f, "Mail_trb")->setText(QStringLiteral("Ventas@Central.com"));
    box(f, "Hora_trb")->setText(QStringLiteral("las 24 horas"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    // The cleared telephone must be stored as null: coalesce turns null into "-", whereas an empty
    // text would leave nothing before the first bar. The hours are stored in capitals and the mail
    // as typed.
    EXPECT_EQ(q(QStringLiteral("select coalesce(tele_fad, '-') || '|' || mail_fad || '|' || hora_fad || '|' || "
                               "celu_fad from [FARMACIA_DETA]")),
              QStringLiteral("-|Ventas@Central.com|LAS 24 HORAS|15-5555"));
}

} // namespace
} // namespace velmor::test
