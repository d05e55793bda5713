// The cost factors beyond the common cycle: what they store and their search.
#include "framework/lookups.h"
#include "lookups/logic/search.h"
#include "support/masterform.h"

namespace velmor::test {
namespace {

// Drives the cost factors form FrmCCRG through typed input and checks it against the rows left in
// COSTCARG_PRIN. One test takes a factor through Nuevo and Abrir, comparing the boxes on screen
// with SQL read back after a confirmation. The other replaces the modeless search hook with a
// lambda, types a plus sign in the code box and runs the resulting search statement against rows
// inserted by factor(). The hook is shared state outside the form, so it has to be reset after
// each test.
class CostFactors : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"CARGOS_COST", "COSTCARG_PRIN"});
    }
    void TearDown() override
    {
        // The hook installed by the search test refers to local variables of that test, so it must
        // not outlive it.
        lookupWindows().searchModeless = nullptr;
        FormTest::TearDown();
    }
    static void factor(const QString& code, const QString& name, const QString& anul = QStringLiteral("Null"))
    {
        // anul goes in without quotes, so the default is the SQL keyword Null and not a text.
        run(QStringLiteral("insert into [COSTCARG_PRIN] (ccrg_ccr, nomb_ccr, anul) values ('%1', '%2', %3)")
                .arg(code, name, anul));
    }
};

TEST_F(CostFactors, NuevoAndAbrirStoreTheFactorInUpperCase)
{
    Form* f = openCode("LX", "FrmCCRG");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Ccrg_trb", QStringLiteral("mo"));
    EXPECT_EQ(box(f, "Ccrg_trb")->text(), QStringLiteral("MO"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("mano de obra"));
    type(f, QStringLiteral("Obse_trb"), QStringLiteral("o'brien"));
    accept(f);
    // In SQL a Null in a || chain makes the whole result Null, so this comparison also proves that
    // no listed column is Null. The order, never typed, is stored as 0.
    EXPECT_EQ(q(QStringLiteral("select ccrg_ccr || '|' || nomb_ccr || '|' || orde_ccr || '|' || obse_ccr || '|' || "
                               "altabaja from [COSTCARG_PRIN]")),
              QStringLiteral("MO|MANO DE OBRA|0|O'BRIEN|ADMIN"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|MO - MANO DE OBRA"));
    EXPECT_TRUE(f->atRest());

    // Reopened: the order takes two characters at most, and only the number it begins with.
    openRecord(f, QStringLiteral("Abrir"), "Ccrg_trb", QStringLiteral("MO"));
    EXPECT_EQ(box(f, "Nomb_trb")->text(), QStringLiteral("MANO DE OBRA"));
    EXPECT_EQ(box(f, "Orde_trb")->text(), QStringLiteral("0"));
    // Back in the code, its text is selected to be typed over.
    box(f, "Ccrg_trb")->setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_EQ(box(f, "Ccrg_trb")->selectedText(), QStringLiteral("MO"));
    box(f, "Orde_trb")->clear();
    type(f, QStringLiteral("Orde_trb"), QStringLiteral("123"));
    EXPECT_EQ(box(f, "Orde_trb")->text(), QStringLiteral("12"));
    box(f, "Obse_trb")->clear();
    accept(f);
    // The emptied remark is stored as Null, and without coalesce it would blank out the order as
    // well.
    EXPECT_EQ(q(QStringLiteral("select orde_ccr || '|' || coalesce(obse_ccr, 'NULL') from [COSTCARG_PRIN]")),
              QStringLiteral("12|NULL"));
    // An order that is no whole number is refused, never made of the figures it begins with.
    openRecord(f, QStringLiteral("Abrir"), "Ccrg_trb", QStringLiteral("MO"));
    // Both texts begin with a figure that a lenient conversion would take as 3 or 1. The box holds
    // two characters, so 1,5 is cut to its first two.
    for (const char* typed : {"3X", "1,5"}) {
        SCOPED_TRACE(typed);
        box(f, "Orde_trb")->clear();
        type(f, QStringLiteral("Orde_trb"), QLatin1String(typed));
        scriptedUi().expect(QStringLiteral("Orden no es un Número Válido !!"));
        accept(f);
        EXPECT_TRUE(scriptedUi().allShown());
        // The refused form stays open on the record, which lets the next round type into it
        // without another Abrir.
        EXPECT_FALSE(f->atRest());
        EXPECT_EQ(q(QStringLiteral("select orde_ccr from [COSTCARG_PRIN]")), QStringLiteral("12"));
    }
    box(f, "Orde_trb")->clear();
    type(f, QStringLiteral("Orde_trb"), QStringLiteral("3"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select orde_ccr from [COSTCARG_PRIN]")), QStringLiteral("3"));
}

TEST_F(CostFactors, PlusSearchesFactorsByCodeOrName)
{
    factor(QStringLiteral("MO"), QStringLiteral("MANO DE OBRA"));
    factor(QStringLiteral("MAT"), QStringLiteral("INSUMOS"));
    factor(QStringLiteral("AMO"), QStringLiteral("AMORTIZACION"));
    QString kind;
    QString filter;
    QWidget* origin = nullptr;
    lookupWindows().searchModeless = [&](const QString& t, QWidget* o, const QString& f) {
        kind = t;
        origin = o;
        filter = f;
    };
    Form* f = openCode("LX", "FrmCCRG");
    ASSERT_TRUE(f);
    choose(f, QStringLiteral("Nuevo"));
    type(f, QStringLiteral("Ccrg_trb"), QStringLiteral("+"));
    EXPECT_EQ(origin, box(f, "Ccrg_trb"));
    EXPECT_EQ(kind, QStringLiteral("CCRG"));
    // MAT is found by its code alone, MO by code and name. AMO contains an M but neither its code
    // nor its name begins with one.
    const SearchStatement s = catalogueStatement(kind, filter, QStringLiteral("M%"));
    Recordset rs = Abre_prm(s.sql, s.params);
    QStringList codes;
    // A statement that fails to open leaves the list empty, and the comparison below then fails.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        codes << rs.text(0);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("MAT"), QStringLiteral("MO")}));
}

} // namespace
} // namespace velmor::test
