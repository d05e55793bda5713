// The charge-structure units beyond the common cycle: the code and name in upper case, the value
// read with a decimal comma and shown with four decimals.
#include "support/masterform.h"

namespace velmor::test {
namespace {

// A value takes three forms in these tests: typed as 2,5, shown as 2,5000 and stored as 2.5000,
// with a point.
class StructureUnits : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // CARGOS_ESTR is listed too, as its lines carry the code of a unit.
        start({"CARGOS_ESTR", "UNIDCARG_PRIN"});
    }
    // The value is put into the statement without quotes, so it has to be written as SQL reads a
    // number, with a point.
    static void unit(const QString& code, const QString& name, const QString& value)
    {
        run(QStringLiteral("insert into [UNIDCARG_PRIN] (ucrg_ucr, nomb_ucr, impo_ucr) values ('%1', '%2', %3)")
                .arg(code, name, value));
    }
    // Types the value, leaves the box, and gives back what it shows.
    QString value(Form* f, const QString& typed)
    {
        // An opened record already shows its value, and the typed text would otherwise join it.
        box(f, "Impo_trb")->clear();
        enter(f, "Impo_trb", typed);
        return box(f, "Impo_trb")->text();
    }
};

TEST_F(StructureUnits, NuevoStoresTheUnitInUpperCaseWithAZeroValueShown)
{
    Form* f = openCode("LV", "FrmUCRG");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Nuevo"), "Ucrg_trb", QStringLiteral("h"));
    EXPECT_EQ(box(f, "Ucrg_trb")->text(), QStringLiteral("H"));
    // The name can be typed only with the data part enabled, so the test stops here if the code
    // was not taken.
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Impo_trb")->text(), QStringLiteral("0,0000"));
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("galeno quirúrgico"));
    accept(f);
    // The value was not touched and is stored as 0.0000; altabaja takes the logged-in user.
    EXPECT_EQ(q(QStringLiteral("select ucrg_ucr || '|' || nomb_ucr || '|' || impo_ucr || '|' || altabaja "
                               "from [UNIDCARG_PRIN]")),
              QStringLiteral("H|GALENO QUIRÚRGICO|0.0000|ADMIN"));
    EXPECT_EQ(q(QStringLiteral("select acci_trb || '|' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Nuevo|H - GALENO QUIRÚRGICO"));
}

TEST_F(StructureUnits, TheValueIsReadWithACommaAndStoredExactlyOrRefused)
{
    unit(QStringLiteral("G"), QStringLiteral("GALENO"), QStringLiteral("1"));
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored; // null: refused as it is left and at the confirmation, the last value kept
        const char* told = "Importe no es un Número Válido !!";
    };
    // A single point is read by what follows it: in 12.25 two digits make it a decimal point, in
    // 1.440 three make it a thousands mark. With a comma after it, as in 1.234,5678, it groups
    // thousands and is dropped from what is shown. Only the case with five decimals gives a
    // message of its own.
    const Case cases[] = {
        {"2,5", "2,5000", "2.5000"},
        {"12.25", "12,2500", "12.2500"},
        {"abc", "ABC", nullptr},
        {"1,234.56", "1,234.56", nullptr},
        {"1e5", "1E5", nullptr},
        {"1.234,5678", "1234,5678", "1234.5678"},
        // A fifth decimal is refused, never rounded; points in threes group thousands.
        {"0,00005", "0,00005", nullptr, "Importe no Puede Tener Más de 4 Decimales !!"},
        {"1.440", "1440,0000", "1440.0000"},
        {"9999999999,9999", "9999999999,9999", "9999999999.9999"},
    };
    Form* f = openCode("LV", "FrmUCRG");
    ASSERT_TRUE(f);
    // The first case is a stored one, so this is filled before a refusal is compared with it:
    // after "abc" the table must still hold 12.2500.
    QString last;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        openRecord(f, QStringLiteral("Abrir"), "Ucrg_trb", QStringLiteral("G"));
        if (!c.stored)
            scriptedUi().expect(QString::fromUtf8(c.told));
        EXPECT_EQ(value(f, QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown));
        EXPECT_TRUE(scriptedUi().allShown());
        // A refused value is told twice, on leaving the box and at the confirmation, so the
        // message is expected again.
        if (!c.stored)
            scriptedUi().expect(QString::fromUtf8(c.told));
        accept(f);
        if (c.stored)
            last = QString::fromUtf8(c.stored);
        EXPECT_EQ(q(QStringLiteral("select impo_ucr::text from [UNIDCARG_PRIN]")), last);
    }
    openRecord(f, QStringLiteral("Ver"), "Ucrg_trb", QStringLiteral("G"));
    EXPECT_EQ(box(f, "Impo_trb")->text(), QStringLiteral("9999999999,9999"));
}

// The limit is ten whole digits: 9999999999,9999 is stored in the test above, and 10000000000 has
// eleven.
TEST_F(StructureUnits, AValueTooLargeIsRefusedBeforeTheSave)
{
    unit(QStringLiteral("G"), QStringLiteral("GALENO"), QStringLiteral("1.5"));
    Form* f = openCode("LV", "FrmUCRG");
    ASSERT_TRUE(f);
    openRecord(f, QStringLiteral("Abrir"), "Ucrg_trb", QStringLiteral("G"));
    // Told as it is left and again at the confirmation, kept as typed.
    scriptedUi().expect(QStringLiteral("Importe Está Fuera de Rango !!"));
    value(f, QStringLiteral("10000000000"));
    EXPECT_TRUE(scriptedUi().allShown());
    scriptedUi().expect(QStringLiteral("Importe Está Fuera de Rango !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select impo_ucr::text from [UNIDCARG_PRIN]")), QStringLiteral("1.5000"));
    // A refused save leaves no row in the log either.
    EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), QStringLiteral("0"));
    EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    EXPECT_EQ(box(f, "Impo_trb")->text(), QStringLiteral("10000000000"));
}

} // namespace
} // namespace velmor::test
