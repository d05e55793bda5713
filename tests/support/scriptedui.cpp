#include "support/scriptedui.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace velmor::test {

int ScriptedUi::messageBox(const QString& text, int style)
{
    shown_.append({text, style});
    if (script_.isEmpty()) {
        ADD_FAILURE() << "unexpected message box: " << text.toStdString();
        // The test has failed already: a question it did not expect is declined, so that one
        // asked again on every answer (to connect again while the server is away) ends.
        return Answer::Cancel;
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
