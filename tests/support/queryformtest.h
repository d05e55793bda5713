#pragma once

// The frame of the tests of a form that prints into a template: a templates folder of the test's
// own as the program's, with the templates the build delivers, and the administrator logged in;
// the output hooks and the open workbook are undone after every test. A query form is opened
// through its menu code as the menu does, and the words of its bar pressed.
#include "admin/dispatch.h"
#include "core/params.h"
#include "framework/FrmMDIS.h"
#include "framework/output.h"
#include "framework/templates.h"
#include "support/formtest.h"
#include "support/workbookrows.h"

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace velmor::test {

class DeliveredFormTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(templates.isValid());
        par().Plan_par = templates.path() + QLatin1Char('/');
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    }
    void TearDown() override
    {
        resetOutputHooks();
        plantilla().close();
        FormTest::TearDown();
    }

    // The template as the build delivers it, in the templates folder.
    void deliver(const char* code) { deliverTemplate(templates.path(), QString::fromLatin1(code)); }

    QTemporaryDir templates;
};

template <class Query>
class QueryFormTest : public DeliveredFormTest {
protected:
    template <class F = Query>
    F* query(const char* code)
    {
        const int before = int(frame->forms().size());
        Abre_prs(QString::fromLatin1(code));
        settle(frame.get());
        EXPECT_EQ(frame->forms().size(), before + 1);
        return qobject_cast<F*>(frame->forms().value(before));
    }
    // A word of the result's bar, shown and enabled, pressed.
    static void press(Form* f, const char* word)
    {
        QAction* a = find<QToolBar>(f, "Anal_bar")->findChild<QAction*>(QString::fromLatin1(word));
        ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << word;
        a->trigger();
        pump();
    }
};

} // namespace velmor::test
