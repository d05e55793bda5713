// The model entries: the code proposed, the check of amounts and of percentages over the lines
// that are saved, and the lines kept with their grid rows.
#include "framework/startparams.h"
#include "support/masterform.h"

#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace velmor::test {
namespace {

class Models : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({"ASIEMODE_PRIN", "ASIEMODE_CUEN", "CUENTAS_PRIN", "CUENTAS_DETA", "AFECTACI_PRIN"});
        run(QStringLiteral("insert into [CUENTAS_PRIN] (cuen_cta, nomb_cta, tipo_cta) values ('1100000000', 'CAJA', "
                           "'F'), ('4100000000', 'VENTAS', 'F'), ('4200000000', 'SERVICIOS', 'F')"));
        run(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe, nomb_afe) values ('GEN', 'GENERAL')"));
        run(QStringLiteral("insert into [ASIEMODE_PRIN] (asmo_asm, nomb_asm) values ('0041', 'VIEJO')"));
        inicio().Fevl_par = QStringLiteral("###,###,##0.00");
    }
    void cell(Form* f, int row, int column, const QString& text)
    {
        auto* g = find<QTableWidget>(f, "Cuen_hoj");
        g->setFocus();
        g->setCurrentCell(row, column);
        QTest::keyClicks(g, text);
        g->setCurrentCell(row, column == 0 ? 2 : 0);
        pump();
    }
    Form* model(const QString& action)
    {
        Form* f = openCode("RFCE", "FrmASMO");
        choose(f, action);
        return f;
    }
};

TEST_F(Models, AmountsBalanceAndPercentagesAddUpOverTheSavedLines)
{
    Form* f = model(QStringLiteral("Nuevo"));
    ASSERT_TRUE(f);
    EXPECT_EQ(box(f, "Asmo_trb")->text(), QStringLiteral("0042"));
    enter(f, "Asmo_trb", QStringLiteral("7"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    EXPECT_EQ(box(f, "Asmo_trb")->text(), QStringLiteral("0007"));
    EXPECT_EQ(find<QTableWidget>(f, "Cuen_hoj")->rowCount(), 16);
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("ventas"));
    Sele_cbx(combo(f, "Afec_cbx"), q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
    cell(f, 0, 0, QStringLiteral("11"));
    cell(f, 0, 2, QStringLiteral("100"));
    cell(f, 1, 0, QStringLiteral("41"));
    cell(f, 1, 3, QStringLiteral("60"));
    cell(f, 4, 0, QStringLiteral("42"));
    cell(f, 4, 3, QStringLiteral("39,99"));
    scriptedUi().expect(QStringLiteral("El Asiento No Balancea, Existe Una Diferencia De 0,01 Entre Debe y Haber !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    // An amount corrected keeps its line: the name goes only with a changed code.
    cell(f, 4, 3, QStringLiteral("\b\b\b\b\b"));
    EXPECT_EQ(find<QTableWidget>(f, "Cuen_hoj")->item(4, 1)->text(), QStringLiteral("SERVICIOS"));
    cell(f, 4, 3, QStringLiteral("40"));
    // A line whose account is changed to one that does not exist keeps its figures on screen, but
    // is no line: they count in no check and it is not saved.
    cell(f, 6, 0, QStringLiteral("11"));
    cell(f, 6, 2, QStringLiteral("500"));
    scriptedUi().expect(QStringLiteral("Ítem Inexistente !!"));
    cell(f, 6, 0, QStringLiteral("\b\b\b\b\b\b\b\b\b\b99"));
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(find<QTableWidget>(f, "Cuen_hoj")->item(6, 2)->text(), QStringLiteral("500,00"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select string_agg(l.item_amc || ' ' || c.cuen_cta || ' ' || l.debe_amc || ' ' || "
                               "l.habe_amc, ', ' order by l.item_amc) from [ASIEMODE_CUEN] l join [CUENTAS_PRIN] c on "
                               "c.cuen_rgt = l.cuen_rgt")),
              QStringLiteral("1 1100000000 100.00 0.00, 2 4100000000 0.00 60.00, 5 4200000000 0.00 40.00"));

    // Percentages: debit and credit together make 100.
    f = model(QStringLiteral("Abrir"));
    enter(f, "Asmo_trb", QStringLiteral("7"));
    find<QRadioButton>(f, "Tipo_trb(1)")->setChecked(true);
    scriptedUi().expect(QStringLiteral("Los Porcentajes no Suman 100% !! (200,00)"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_EQ(q(QStringLiteral("select tipo_asm from [ASIEMODE_PRIN] where asmo_asm = '0007'")), QStringLiteral("I"));
}

// The figures a grid shows through a mask without decimals are still the ones typed: the check
// and the save use the cents.
TEST_F(Models, AnAmountTypedWithCentsKeepsThemUnderAMaskWithoutDecimals)
{
    inicio().Fevl_par = QStringLiteral("###,###,##0");
    Form* f = model(QStringLiteral("Nuevo"));
    ASSERT_TRUE(f);
    enter(f, "Asmo_trb", QStringLiteral("8"));
    ASSERT_TRUE(f->Datos()->isEnabled());
    type(f, QStringLiteral("Nomb_trb"), QStringLiteral("centavos"));
    Sele_cbx(combo(f, "Afec_cbx"), q(QStringLiteral("select afec_rgt from [AFECTACI_PRIN]")));
    cell(f, 0, 0, QStringLiteral("11"));
    cell(f, 0, 2, QStringLiteral("100,50"));
    cell(f, 1, 0, QStringLiteral("41"));
    cell(f, 1, 3, QStringLiteral("100"));
    EXPECT_EQ(find<QTableWidget>(f, "Cuen_hoj")->item(0, 2)->text(), QStringLiteral("101"));
    // Half a peso apart: told as the mask shows it, and nothing written.
    scriptedUi().expect(QStringLiteral("El Asiento No Balancea, Existe Una Diferencia De 1 Entre Debe y Haber !!"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
    accept(f);
    EXPECT_TRUE(scriptedUi().allShown());
    cell(f, 1, 3, QStringLiteral("\b\b\b100,5"));
    accept(f);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(q(QStringLiteral("select string_agg(l.debe_amc || '/' || l.habe_amc, ',' order by l.item_amc) from "
                               "[ASIEMODE_CUEN] l join [ASIEMODE_PRIN] m on m.asmo_rgt = l.asmo_rgt where "
                               "m.asmo_asm = '0008'")),
              QStringLiteral("100.50/0.00,0.00/100.50"));
}

} // namespace
} // namespace velmor::test
