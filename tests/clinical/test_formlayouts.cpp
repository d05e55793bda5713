// The clinical forms as built: every named control the user is meant to see sits in a layout of
// its parent, so that none is left floating over the others at the frame's corner, and the panels
// a form shows later are laid out before they are hidden.
#include "admin/dispatch.h"
#include "support/formtest.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLayout>
#include <QRegularExpression>
#include <QSplitter>

#include <memory>

namespace velmor::test {
namespace {

bool holds(const QLayout* layout, const QWidget* w)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && holds(item->layout(), w)))
            return true;
    }
    return false;
}

bool laidOut(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow())
        return true;
    if (const auto* split = qobject_cast<const QSplitter*>(parent))
        return split->indexOf(const_cast<QWidget*>(w)) >= 0;
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
        if (area->viewport() == parent)
            return true;
    const QLayout* layout = parent->layout();
    return layout && (layout->menuBar() == w || holds(layout, w));
}

// The forms' own names ("Estr_trb_text", "Alte_acc(0)", "Imag_trb(3)"), not Qt's inner widgets.
const QRegularExpression OwnName(QStringLiteral("^[A-Z][a-z]{3}_\\w"));

class ClinicalLayouts : public FormTest {};

TEST_F(ClinicalLayouts, EveryShownControlSitsInItsParentsLayout)
{
    for (const char* name : {"FrmAEST", "FrmAPRT", "FrmATEN", "FrmATUR", "FrmCATE", "FrmCEST", "FrmCHIS", "FrmCPAC",
                             "FrmCPRT", "FrmCSTD", "FrmCTUR", "FrmCVAD", "FrmESTA", "FrmESTU", "FrmFARM", "FrmMEDI",
                             "FrmOVAD", "FrmPROT", "FrmRECE", "FrmREST", "FrmTLES", "FrmTURN", "FrmUEST"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<Form> f(newForm(QLatin1String(name)));
        ASSERT_TRUE(f);
        for (QWidget* w : f->findChildren<QWidget*>()) {
            // A box of the form's own state (Hide_box) is hidden and in no layout by design.
            if (!OwnName.match(w->objectName()).hasMatch() || (w->isHidden() && !laidOut(w)))
                continue;
            EXPECT_TRUE(laidOut(w)) << w->objectName().toStdString() << " in "
                                    << w->parentWidget()->objectName().toStdString();
        }
    }
}

// Panels and editors hidden until an action shows them: laid out all the same, in their place.
TEST_F(ClinicalLayouts, HiddenPanelsAreLaidOutInTheirPlace)
{
    const struct {
        const char* form;
        QList<const char*> names;
    } cases[] = {
        {"FrmCSTD", {"Estr_frm", "Estr_trb_text", "Estr_trb_nume", "Estr_trb_fech", "Estr_lvw_opci", "Estt_cbx"}},
        {"FrmCVAD", {"Alte_frm", "Tera_act", "Drog_act", "Tera_dat(2)", "Drog_acc(1)"}},
        {"FrmMEDI", {"Alte_frm", "Alte_acc(0)"}},
        {"FrmOVAD", {"Medi_act", "Asis_act", "Medi_dat(3)", "Asis_dar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<Form> f(newForm(QLatin1String(c.form)));
        ASSERT_TRUE(f);
        for (const char* name : c.names) {
            if (QWidget* w = find(f.get(), name)) {
                EXPECT_TRUE(laidOut(w)) << name;
            }
        }
    }

    // The sheet of a bar's panel comes last and takes the room; the alternatives' close button
    // ends the row of their bar.
    std::unique_ptr<Form> ovad(newForm(QStringLiteral("FrmOVAD")));
    QLayout* body = ovad->Datos()->layout();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->indexOf(find(ovad.get(), "Medi_hoj")), body->count() - 1);
    EXPECT_LT(body->indexOf(find(ovad.get(), "Medi_act")), body->indexOf(find(ovad.get(), "Asis_act")));
    std::unique_ptr<Form> medi(newForm(QStringLiteral("FrmMEDI")));
    QWidget* close = find(medi.get(), "Alte_acc(0)");
    QLayout* top = find(medi.get(), "Alte_frm")->layout()->itemAt(0)->layout();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->indexOf(close), top->count() - 1);
    EXPECT_EQ(top->indexOf(find(medi.get(), "Alte_bar")), 0);
}

} // namespace
} // namespace velmor::test
