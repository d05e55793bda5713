// What the forms show reads as what it is, in every form of the build: a text the program writes
// into a box the user cannot type into is shown from its start, a caption ends with its
// environment's name whatever its menu code adds to it, and a picking window's headings name
// what it lists.
#include "admin/dispatch.h"
#include "app/program.h"
#include "framework/lookups.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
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

// The picking buttons of every form, pressed ("Nuevo" first where the form holds them shut at
// rest): a heading that names a person's surname and names stands over persons only.
TEST_F(ShownWords, APickingWindowHeadedByNamesListsPersons)
{
    struct Pick {
        QString sql, layout;
    };
    QHash<QString, Pick> picks;
    QString pressed;
    const auto kept = lookupWindows().pick;
    lookupWindows().pick = [&](QWidget*, const QString& sql, const QString&, const QString&, const QString& layout) {
        picks.insert(pressed, {sql, layout});
    };
    everyForm(false, [&](Form* form, const QString&) {
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            if (!button->objectName().startsWith(QLatin1String("Pint_")))
                continue;
            pressed = form->objectName() + QLatin1Char(' ') + button->objectName();
            button->click();
            pump();
            if (!picks.contains(pressed) && form->Comm_bar()->action(QStringLiteral("Nuevo"))) {
                choose(form, QStringLiteral("Nuevo"));
                pump();
                button->click();
                pump();
            }
        }
    });
    lookupWindows().pick = kept;
    // The beds of the slots' generation, among the rest.
    EXPECT_TRUE(picks.contains(QStringLiteral("FrmDISP Pint_pla")));
    for (auto it = picks.cbegin(); it != picks.cend(); ++it) {
        if (!it->layout.contains(QLatin1String("Apellido y Nombres")))
            continue;
        const QString from = it->sql.section(QLatin1String(" from "), 1).section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(from == QLatin1String("[PACIENTE_PRIN]") || from == QLatin1String("[PROFESIO_PRIN]"))
            << it.key().toStdString() << " lists " << from.toStdString();
    }
}

} // namespace
} // namespace velmor::test
