#pragma once

#include "framework/FrmMDIS.h"
#include "framework/form.h"
#include "framework/startparams.h"
#include "support/dbtest.h"
#include "support/scriptedseams.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QPointer>
#include <QTest>

#include <memory>

namespace velmor::test {

// A fixture with the sandbox open, a main frame, and helpers to drive a real form.
class FormTest : public DbTest {
public:
    // Lets queued events (sent keys, deferred deletes) run; the support's helpers call it too.
    static void pump();

protected:
    void SetUp() override;
    void TearDown() override;
    // Closes every form the frame holds, when the set-up made the frame.
    void closeForms();

    // Opens the form in the frame (Most_frm) and waits until it has the keyboard.
    template <class F>
    F* open(F* form, const QString& menuCode = QStringLiteral("0"), const QString& process = QString(),
            bool closeAfter = false, const QString& autoAction = QString())
    {
        Most_frm(form, menuCode, process, closeAfter, autoAction);
        settle(form);
        return form;
    }
    void settle(QWidget* w);

    template <class T = QWidget>
    static T* find(QWidget* form, const QString& name)
    {
        T* w = form->findChild<T*>(name);
        EXPECT_TRUE(w) << "no control " << name.toStdString();
        return w;
    }
    template <class T = QWidget>
    static T* find(QWidget* form, const char* name)
    {
        return find<T>(form, QLatin1String(name));
    }
    // Clicks the command-bar item of the action word.
    static void choose(Form* form, const QString& word);
    // Types into the named control, as the user would (focus first).
    static void type(Form* form, const QString& name, const QString& text);
    static void key(Form* form, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // The colour the control shows on screen: its face as the style draws it, averaged.
    static QColor shownColor(QWidget* control);
    // Logs in a user of the test database: returns its key.
    int logIn(const QString& code, const QString& level, const QString& group = QString());

    std::unique_ptr<FrmMDIS> frame;
};

} // namespace velmor::test
