// Every accounting form opens from its menu code, with the mode the code writes.
#include "support/masterform.h"

#include <QLabel>

namespace velmor::test {
namespace {

// Opens each accounting form by its menu code and checks that the right form came up in the right
// mode. One table drives a single test: each row is opened, its mode label and window title are
// compared, and the form is closed before the next row.
class MenuCodes : public MasterFormTest {
protected:
    // FormTest's SetUp is called by name, so an override in MasterFormTest, the direct base, would
    // not run.
    void SetUp() override
    {
        FormTest::SetUp();
        start({});
    }
};

TEST_F(MenuCodes, OpenTheirFormsInTheirModes)
{
    // label names the QLabel that holds the mode; it is null, together with mode, for forms
    // without a mode to check.
    struct Case {
        const char *code, *form, *label, *mode, *title;
    };
    const Case cases[] = {
        {"RFAA", "FrmASIE", "Aasi_fij", "D", "ASIENTOS DE DIARIO"},
        {"RFAB", "FrmASIE", "Aasi_fij", "P", "ASIENTOS DE PRESUPUESTO"},
        {"RFAC", "FrmASIE", "Aasi_fij", "R", "ASIENTOS RESUMEN"},
        {"RFBBAA", "FrmCMAY", "Tcns_fij", "CTA", "MAYORES CONTABLES POR CUENTA CONTABLE"},
        {"RFBBBA", "FrmCMAY", "Tcns_fij", "CNT", "MAYORES CONTABLES POR CENTRO CONTABLE"},
        {"RFBBCA", "FrmCMAY", "Tcns_fij", "MIX", "MAYORES CONTABLES POR CUENTA Y CENTRO"},
        {"RFBCAA", "FrmCBAL", "Tcns_fij", "SUM", "BALANCE DE SUMAS Y SALDOS"},
        {"RFBCAB", "FrmCBAL", "Tcns_fij", "PRS", "BALANCE DE PRESENTACIÓN"},
        {"RFBDB", "FrmCBAL", "Tcns_fij", "SLM", "CONSULTA MULTIMONETARIA DE SALDOS CONTABLES"},
        {"RFBAAAA", "FrmCASI", "Tcns_fij", "GEN", "CONSULTA GENERAL DE ASIENTOS DE DIARIO"},
        {"RFBABAB", "FrmCASI", "Aasi_fij", "P", "CONSULTA DETALLADA DE ASIENTOS DE PRESUPUESTO"},
        {"RFBACAA", "FrmCASI", "Aasi_fij", "R", "CONSULTA GENERAL DE ASIENTOS RESUMEN"},
        {"RFBAAB", "FrmLASI", "Aasi_fij", "D", "ASIENTOS DE DIARIO"},
        {"RFBACB", "FrmLASI", "Aasi_fij", "R", "ASIENTOS RESUMEN"},
        {"RFBBAB", "FrmLMAY", nullptr, nullptr, "MAYOR CONTABLE"},
        {"RFBE", "FrmLCTA", nullptr, nullptr, "PLAN DE CUENTAS"},
        {"RFCA", "frmCUEN", nullptr, nullptr, "CUENTAS CONTABLES"},
        {"RFCB", "frmAFEC", nullptr, nullptr, "AFECTACIONES CONTABLES"},
        {"RFCC", "FrmCCNT", nullptr, nullptr, "CENTROS CONTABLES"},
        {"RFCE", "FrmASMO", nullptr, nullptr, "ASIENTOS MODELO"},
        {"RFCF", "FrmIACN", nullptr, nullptr, "ÍNDICES DE AJUSTE CONTABLE"},
        {"RFDA", "FrmTASI", nullptr, nullptr, "TIPOS DE ASIENTO"},
    };
    for (const Case& c : cases) {
        // Names the code in a failure message, since all rows share the same assertions.
        SCOPED_TRACE(c.code);
        Form* f = openCode(c.code, c.form);
        ASSERT_TRUE(f);
        if (c.label) {
            EXPECT_EQ(find<QLabel>(f, c.label)->text(), QLatin1String(c.mode));
        }
        // Only the start of the title is compared, so text after it is accepted. fromUtf8 is
        // needed for accented titles such as PRESENTACIÓN.
        EXPECT_TRUE(f->windowTitle().startsWith(QString::fromUtf8(c.title))) << f->windowTitle().toStdString();
        f->close();
        pump();
    }
}

} // namespace
} // namespace velmor::test
