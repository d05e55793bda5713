// The walk of every form the program registers, each opened alone as the dispatcher opens it,
// and the steps that put one of its controls within the user's reach.
#pragma once

#include "admin/dispatch.h"
#include "framework/commandbar.h"
#include "support/masterform.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <utility>

namespace velmor::test {

class FormWalk : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({});
    }
    // The forms of the menu codes, each opened alone as the dispatcher opens it, one at a time.
    template <class F>
    void everyForm(F&& visit)
    {
        QStringList seen;
        for (const DispatchRow& r : dispatchTable()) {
            if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || seen.contains(r.formClass))
                continue;
            seen << r.formClass;
            Abre_prs(r.code);
            pump();
            ASSERT_EQ(frame->forms().size(), 1) << r.code.toStdString();
            Form* f = frame->forms().first();
            settle(f);
            visit(r.code, f);
            scriptedUi().reset();
            f->Cier_frm(CloseReason::Program);
            pump();
        }
    }
    // Messages shown while `run` runs, whatever they say.
    template <class F>
    static QStringList told(F&& run)
    {
        return toldWhile(std::forward<F>(run), 6);
    }
    // The form under an action that edits a record ("Nuevo", else "Abrir"), with the box in view
    // and open to typing, as the record read by code opens it.
    static bool editing(Form* f)
    {
        for (const QString& word : {QString(Act::Nuevo), QString(Act::Abrir)})
            if (QAction* a = f->Comm_bar() ? f->Comm_bar()->action(word) : nullptr; a && a->isEnabled()) {
                told([&] {
                    a->trigger();
                    pump();
                });
                if (!f->atRest())
                    return true;
            }
        return false;
    }
    // The record of a code not stored opened as the user opens it: the code box the form reads
    // (else the one of its key frame), given the code proposed or a letter code, and left.
    static void openByCode(Form* f)
    {
        told([&] {
            auto* key = f->findChild<QGroupBox*>(QStringLiteral("Inicial_frm"));
            QLineEdit* code = f->codeBox() ? f->codeBox() : key ? key->findChild<QLineEdit*>() : nullptr;
            if (!code || f->Datos()->isEnabled())
                return;
            code->setFocus(Qt::TabFocusReason);
            pump();
            if (code->text().trimmed().isEmpty())
                QTest::keyClicks(code, QStringLiteral("ZZ"));
            QTest::keyClick(code, Qt::Key_Return);
            pump();
            // A form that reads its code as it is left, not on Enter.
            if (!f->Datos()->isEnabled()) {
                f->Situacion()->setFocus(Qt::TabFocusReason);
                pump();
            }
        });
    }
    static void reach(Form* f, QWidget* control)
    {
        if (f->findChild<QGroupBox*>(QStringLiteral("Datos")))
            f->Datos()->setEnabled(true);
        for (QWidget* w = control; w && w != f; w = w->parentWidget()) {
            w->setEnabled(true);
            w->setVisible(true);
        }
    }
};

} // namespace velmor::test
