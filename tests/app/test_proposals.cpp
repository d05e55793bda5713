// The codes and numbers a new record is given and never typed: entering the box under "Nuevo"
// passes the focus on at once, so the proposal stays and is read as the box is left.
#include "support/masterform.h"

#include <QApplication>
#include <QDateEdit>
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

// The dates a form proposes come from the clock seam: fixed there, every form proposes that day.
TEST_F(Proposals, TheDatesAFormProposesAreTheClocksDay)
{
    const QDate day(2031, 3, 14);
    scriptedSeams().fixedNow = QDateTime(day, QTime(9, 0));
    struct Case {
        const char *menu, *form, *box;
        const char* action; // chosen first, when the form proposes the date for it
        QString shown;      // a text box's proposal; empty for a date box holding `day`
    };
    const QString year = QString::number(day.year());
    for (const Case& c :
         {Case{"PA", "FrmFOND", "Fech_trb", "Nuevo", {}}, Case{"REBBB", "FrmCBAN", "Fech_trb", nullptr, {}},
          Case{"REBBB", "FrmCBAN", "Fini_trb", nullptr, {}}, Case{"REBDA", "FrmCVAL", "Fini_trb", nullptr, {}},
          Case{"PNAB", "FrmCFND", "Fini_trb", nullptr, {}}, Case{"JND", "FrmCPLZ", "Fech_trb", nullptr, {}},
          Case{"JFB", "FrmCIRU", "Fech_trb", "Nuevo", day.toString(QStringLiteral("dd/MM/yyyy"))},
          Case{"PC", "FrmPRMF", "Anio_trb", nullptr, year}}) {
        SCOPED_TRACE(c.form);
        SCOPED_TRACE(c.box);
        Form* f = openCode(c.menu, c.form);
        ASSERT_TRUE(f);
        if (c.action)
            choose(f, QLatin1String(c.action));
        QWidget* w = find<QWidget>(f, c.box);
        ASSERT_TRUE(w);
        if (auto* date = qobject_cast<QDateEdit*>(w)) {
            EXPECT_EQ(date->date(), day);
        } else {
            // A proposal made as the box takes the focus.
            for (QWidget* p = w; p && p != f; p = p->parentWidget())
                p->setEnabled(true);
            w->setFocus(Qt::TabFocusReason);
            pump();
            EXPECT_EQ(static_cast<QLineEdit*>(w)->text(), c.shown);
        }
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
