// The codes and numbers a new record is given and never typed: entering the box under "Nuevo"
// passes the focus on at once, so the proposal stays and is read as the box is left.
#include "support/masterform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace velmor::test {
namespace {

class Proposals : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({});
    }
};

TEST_F(Proposals, ANewRecordsProposedCodeIsLockedAndReadAtOnce)
{
    struct Case {
        const char *menu, *form, *box;
    };
    for (const Case& c : {Case{"RNCC", "FrmIMPU", "Impu_trb"}, Case{"RNCE", "FrmCTIM", "Ctim_trb"},
                          Case{"RNCG", "FrmTLQI", "Tlqi_trb"}, Case{"RNAC", "FrmLIQI", "Liqi_trb"},
                          Case{"RFCF", "FrmIACN", "Iacn_trb"}, Case{"PA", "FrmFOND", "Fond_trb"}}) {
        SCOPED_TRACE(c.form);
        Form* f = openCode(c.menu, c.form);
        ASSERT_TRUE(f);
        choose(f, QStringLiteral("Nuevo"));
        QLineEdit* code = box(f, c.box);
        const QString proposed = code->text();
        EXPECT_FALSE(proposed.isEmpty());
        // The focus went on at once and the proposal was read: the data are open for typing.
        EXPECT_FALSE(code->hasFocus());
        EXPECT_TRUE(f->Datos()->isEnabled());
        // Coming back to the box passes the focus on again; what is typed never reaches it.
        code->setFocus(Qt::MouseFocusReason);
        pump();
        EXPECT_FALSE(code->hasFocus());
        if (QWidget* w = QApplication::focusWidget(); w && w != code)
            QTest::keyClicks(w, QStringLiteral("9"));
        EXPECT_EQ(code->text(), proposed);
        // Under another action the code is typed.
        choose(f, QStringLiteral("Abrir"));
        code->clear();
        code->setFocus(Qt::MouseFocusReason);
        pump();
        EXPECT_TRUE(code->hasFocus());
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
