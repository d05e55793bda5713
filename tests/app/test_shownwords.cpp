// What the forms show reads as what it is, in every form of the build: a text the program writes
// into a box the user cannot type into is shown from its start, and a caption ends with its
// environment's name whatever its menu code adds to it.
#include "admin/dispatch.h"
#include "app/program.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QStatusBar>
#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {
namespace {

class ShownWords : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        registerProgramForms();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        fixture::documentAreas();
        frame->statusBar()->show();
        frame->resize(1366, 768 - 70);
        pump();
    }
    // Opens the form of every menu code of the build (of each code, or of each class once) and
    // hands it to `check` with its code.
    void everyForm(bool eachCode, const std::function<void(Form*, const QString&)>& check)
    {
        QSet<QString> seen;
        for (const DispatchRow& r : dispatchTable()) {
            if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass)
                || seen.contains(eachCode ? r.code : r.formClass))
                continue;
            seen.insert(eachCode ? r.code : r.formClass);
            SCOPED_TRACE((r.code + QLatin1Char(' ') + r.formClass).toStdString());
            const QList<Form*> before = frame->forms();
            Abre_prs(r.code);
            pump();
            Form* form = nullptr;
            for (Form* f : frame->forms())
                if (!before.contains(f))
                    form = f;
            ASSERT_TRUE(form);
            check(form, r.code);
            form->Cier_frm();
            pump();
        }
    }
};

// A name beside its code, a diagnosis on a bed's tile: longer than its box, it reads from its
// start, not from its end.
TEST_F(ShownWords, ABoxTheUserCannotTypeIntoShowsALongTextFromItsStart)
{
    const QString text =
        QStringLiteral("NEUMONIA AGUDA DE LA COMUNIDAD CON INSUFICIENCIA RESPIRATORIA, EN OBSERVACION");
    int boxes = 0;
    everyForm(false, [&](Form* form, const QString&) {
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (box->objectName().isEmpty() || !box->isVisible() || box->hasFocus()
                || qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget())
                || !(box->isReadOnly() || box->testAttribute(Qt::WA_ForceDisabled)))
                continue;
            ++boxes;
            const QString held = box->text();
            box->setText(text);
            EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString();
            box->setText(held);
        }
    });
    EXPECT_GT(boxes, 50);
}

TEST_F(ShownWords, ACaptionEndsWithItsEnvironmentsName)
{
    const QString environment = QStringLiteral(" (") + par().Base_par + QLatin1Char(')');
    everyForm(true, [&](Form* form, const QString& code) {
        EXPECT_TRUE(form->title().endsWith(environment))
            << code.toStdString() << " \"" << form->title().toStdString() << "\"";
    });
}

} // namespace
} // namespace velmor::test
