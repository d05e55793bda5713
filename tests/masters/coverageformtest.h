#pragma once

// What the tests of the forms that work on one coverage or provider at a time share: opening the
// form by its menu code, choosing the owner and using the practice list's toolbar as the user does.
#include "admin/dispatch.h"
#include "masters/practicelist.h"
#include "support/formtest.h"

#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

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
    // Chooses the coverage (or the owner of the combo named) by the beginning of its name and
    // leaves the combo.
    void pick(Form* f, const QString& name, const QString& comboName = QStringLiteral("Obra_cbx"))
    {
        auto* combo = find<QComboBox>(f, comboName);
        combo->setFocus(Qt::OtherFocusReason);
        pump();
        combo->setCurrentIndex(combo->findText(name, Qt::MatchStartsWith));
        f->Situacion()->setFocus(Qt::OtherFocusReason);
        pump();
    }
    // The practice list's grid.
    static QTableWidget* practices(Form* f) { return find<QTableWidget>(f, "Prac_hoj"); }
    // A click of the practice list's toolbar button of the tag, which must be enabled.
    void tool(PracticeList* f, const char* tag)
    {
        for (QAction* a : find<QToolBar>(f, "Prac_bar")->actions())
            if (a->data().toString() == QLatin1String(tag)) {
                ASSERT_TRUE(a->isEnabled()) << tag;
                a->trigger();
                pump();
                return;
            }
        FAIL() << "no tool " << tag;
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
