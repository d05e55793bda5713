#include "support/scriptedui.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velmor::test {

int ScriptedUi::messageBox(const QString& text, int style)
{
    shown_.append({text, style});
    if (script_.isEmpty()) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        return Answer::Ok;
    }
    const Box next = script_.takeFirst();
    EXPECT_TRUE(text.contains(next.text))
        << "message box: " << text.toStdString() << "\nexpected one with: " << next.text.toStdString();
    return next.answer;
}

void ScriptedUi::processEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

ScriptedUi& scriptedUi()
{
    static ScriptedUi ui;
    return ui;
}

} // namespace velmor::test
