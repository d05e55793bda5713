#pragma once

#include "core/ui.h"
#include "support/printers.h"

#include <QList>
#include <QString>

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
        QString text; // what the box must contain
        int answer;
    };
    struct Shown {
        QString text;
        int style;
    };

    // The next box must contain `text`; it is answered with `answer`.
    void expect(const QString& text, int answer = Answer::Ok) { script_.append({text, answer}); }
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

} // namespace velmor::test
