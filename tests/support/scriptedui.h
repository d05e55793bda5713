#pragma once

#include "core/ui.h"
#include "support/printers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace velmor::test {

// Thrown where the program would end, so a test can see that it would.
struct ProgramEnded : std::runtime_error {
    ProgramEnded() : std::runtime_error("the program would end here") {}
};

// Answers message boxes from a script. A box that the test did not expect fails the test.
class ScriptedUi final : public Ui {
public:
    struct Box {
        QString text; // the whole message the box must show
        int answer;
        // Where the test expected it, named in a failure; the builtins serve where the
        // analyser's compiler offers no std::source_location.
        const char* file;
        int line;
        bool statementFollows = false; // a failure of the SQL layer: its statement ends the text
        bool any = false;              // whatever the box shows: the test reads shown() afterwards
    };
    struct Shown {
        QString text;
        int style;
    };

    // The next box must show exactly `text`; it is answered with `answer`.
    void expect(const QString& text, int answer = Answer::Ok, const char* file = __builtin_FILE(),
                int line = __builtin_LINE())
    {
        script_.append({text, answer, file, line});
    }
    // The next box must tell a failed statement: the heading of the SQL layer and the server's
    // own description, each a whole line, followed by the statement that failed.
    void expectFailure(const QString& heading, const QString& description, int answer = Answer::Ok,
                       const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        script_.append(
            {heading + QStringLiteral("\r\n") + description + QStringLiteral("\r\n"), answer, file, line, true});
    }
    // The next box may show anything; the test checks what was told through shown().
    void expectAny(int answer = Answer::Ok, const char* file = __builtin_FILE(), int line = __builtin_LINE())
    {
        script_.append({QString(), answer, file, line, false, true});
    }
    bool allShown() const { return script_.isEmpty(); }
    const QList<Shown>& shown() const { return shown_; }
    void reset()
    {
        script_.clear();
        shown_.clear();
    }

    int messageBox(const QString& text, int style) override;
    void processEvents() override;
    [[noreturn]] void endProgram() override { throw ProgramEnded(); }

private:
    QList<Box> script_;
    QList<Shown> shown_;
};

// The scripted interface installed for every test; checked empty after each test.
ScriptedUi& scriptedUi();

// The texts of the boxes shown while `run` runs, up to `most` of them, whatever they say.
template <class F>
QStringList toldWhile(F&& run, int most = 8)
{
    scriptedUi().reset();
    for (int i = 0; i < most; ++i)
        scriptedUi().expectAny();
    run();
    QStringList texts;
    for (const ScriptedUi::Shown& s : scriptedUi().shown())
        texts << s.text;
    scriptedUi().reset();
    return texts;
}

} // namespace velmor::test
