#pragma once

// What the tests of the forms that work on one coverage at a time share: opening the form by its
// menu code and choosing the coverage as the user does.
#include "admin/dispatch.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QTreeWidget>

namespace velmor::test {

class CoverageFormTest : public FormTest {
protected:
    // The form of the menu code, opened through the dispatcher.
    template <class F>
    F* openCode(const QString& code, const QString& className)
    {
        Abre_prs(code);
        pump();
        auto* f = qobject_cast<F*>(currentForm(className));
        EXPECT_TRUE(f) << code.toStdString();
        if (f)
            settle(f);
        return f;
    }
    // Chooses the coverage by the beginning of its name and leaves the combo.
    void pick(Form* f, const QString& name)
    {
        auto* combo = find<QComboBox>(f, QStringLiteral("Obra_cbx"));
        combo->setFocus(Qt::OtherFocusReason);
        pump();
        combo->setCurrentIndex(combo->findText(name, Qt::MatchStartsWith));
        f->Situacion()->setFocus(Qt::OtherFocusReason);
        pump();
    }
    void accept(Form* f)
    {
        choose(f, QStringLiteral("Aceptar"));
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // "Aceptar" under "Abrir" with no coverage chosen: refused, the form keeps its action.
    void acceptWithoutCoverage(Form* f)
    {
        choose(f, QStringLiteral("Abrir"));
        scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"));
        accept(f);
        EXPECT_EQ(f->action(), QStringLiteral("Abrir"));
    }
};

} // namespace velmor::test
