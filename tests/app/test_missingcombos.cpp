// A required combo left empty refuses the confirmation, is painted as missing and takes the focus;
// nothing is stored.
#include "framework/convert.h"
#include "support/masterform.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace velmor::test {
namespace {

// Runs one scenario over a table of forms: each is opened by its menu code, put in an action,
// filled up to the combo under test and confirmed with that combo cleared. The cases share one
// environment, so each compares against a count read in its own pass and closes its form before
// the next opens.
class MissingCombos : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({});
    }
};

TEST_F(MissingCombos, AnEmptyRequiredComboIsMarkedAndTakesTheFocus)
{
    struct Case {
        const char *menu, *form, *action, *combo;
        // The boxes before the combo, filled so that it is the first thing missing.
        QList<QPair<const char*, const char*>> filled = {};
    };
    // In the VC case Prof_trb keeps its proposed text and Nomb_trb gets PROFESIONAL, which leaves
    // Espe_cbx as the first gap.
    for (const Case& c :
         {Case{"RXFA", "FrmPGEN", "Abrir", "Sucu_cbx"}, Case{"VIBB", "FrmOVAD", "Abrir", "Obra_cbx"},
          Case{"JD", "FrmTRAN", "Nuevo", "Paci_cbx"}, Case{"JM", "FrmALTA", "Nuevo", "Paci_cbx"},
          Case{"JJ", "FrmINDI", "Nuevo", "Paci_cbx"}, Case{"JFB", "FrmCIRU", "Nuevo", "Paci_cbx"},
          Case{"LPD", "FrmCNTD", "Abrir", "Obra_cbx"}, Case{"GUB", "FrmPPRA", "Abrir", "Pres_cbx"},
          Case{"KB", "FrmPROT", "Nuevo", "Paci_cbx"},
          Case{"VC", "FrmPROF", "Nuevo", "Espe_cbx", {{"Prof_trb", nullptr}, {"Nomb_trb", "PROFESIONAL"}}},
          Case{"JFW", "FrmEQUI", "Nuevo", "Aqui_cbx", {{"Equi_trb", nullptr}, {"Nomb_trb", "EQUIPO"}}},
          Case{"RACA", "FrmCLPR", "Nuevo", "Ctim_cbx", {{"Nomb_trb", "CLIENTE"}}},
          Case{"KP", "FrmPRAC", "Nuevo", "Comp_cbx", {{"Prac_trb", "ZM1"}, {"Nomb_trb", "PRACTICA"}}},
          Case{"RFCA", "frmCUEN", "Nuevo", "Mone_cbx", {{"Cuen_trb", "9"}, {"Nomb_trb", "CUENTA"}}},
          Case{"RXBA", "frmCONC", "Nuevo", "Tart_cbx", {{"Arti_trb", "ZC1"}, {"Nomb_trb", "CONCEPTO"}}}}) {
        SCOPED_TRACE(c.form);
        Form* f = openCode(c.menu, c.form);
        // A failed ASSERT ends the whole test, so later cases don't run; a failed EXPECT lets them
        // go on.
        ASSERT_TRUE(f);
        choose(f, QLatin1String(c.action));
        pump();
        // A box without text is left with what the form proposed in it.
        for (const auto& [name, text] : c.filled)
            enter(f, name, text ? QString::fromUtf8(text) : box(f, name)->text());
        QComboBox* missing = combo(f, c.combo);
        ASSERT_TRUE(missing);
        // Index -1 deselects whatever the form may have proposed, so the combo is empty in every
        // case.
        missing->setCurrentIndex(-1);
        const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
        // Queued before accept, since the message appears while the confirmation runs.
        scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
        accept(f);
        // The refusal must leave the form in the action it was in.
        EXPECT_EQ(f->action(), QLatin1String(c.action));
        EXPECT_EQ(backColor(missing), ErrorColor);
        EXPECT_TRUE(missing->hasFocus());
        EXPECT_EQ(q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")), logged);
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
