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
    const bool matches =
        next.any
        || (next.statementFollows ? text.startsWith(next.text) && text.size() > next.text.size() : text == next.text);
    EXPECT_TRUE(matches) << "message box: " << text.toStdString() << "\nexpected"
                         << (next.statementFollows ? " to start with: " : ": ") << next.text.toStdString() << "\nat "
                         << next.file << ':' << next.line;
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
