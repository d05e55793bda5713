#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace velmor {

// Message-box styles and answers as the system numbers them.
namespace MB {
constexpr int Ok = 0;
constexpr int OkCancel = 1;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;
} // namespace MB
namespace Answer {
constexpr int Ok = 1;
constexpr int Cancel = 2;
} // namespace Answer

// What non-UI code needs of the user interface. The program installs the Qt implementation;
// tests install a scripted one that answers boxes and fails on an unexpected one.
class Ui {
public:
    virtual ~Ui() = default;
    // A modal box with the text, the buttons and icon of the style; returns the answer.
    virtual int messageBox(const QString& text, int style) = 0;
    // Lets pending window events run once.
    virtual void processEvents() = 0;
    // Ends the program at once (the user refused to go on).
    [[noreturn]] virtual void endProgram() = 0;
};

Ui& ui();
void setUi(Ui* ui); // nullptr restores the headless default (answers OK, ends with exit(1))

// The clock of code without widgets. The window side points it at its own clock seam, so that
// a test's fixed time reaches both; by default it is the system clock.
QDateTime clockNow();
void setClock(std::function<QDateTime()> clock); // empty restores the system clock

// Hooks the main frame installs so that modal boxes pause its timers (message poll and
// inactivity watch) and give them back afterwards.
struct ModalHooks {
    std::function<void()> before;
    std::function<void()> after;
};
ModalHooks& modalHooks();

// Pauses the frame's timers for as long as it lives: every modal window holds one.
struct ModalPause {
    ModalPause()
    {
        if (modalHooks().before)
            modalHooks().before();
    }
    ~ModalPause()
    {
        if (modalHooks().after)
            modalHooks().after();
    }
    ModalPause(const ModalPause&) = delete;
    ModalPause& operator=(const ModalPause&) = delete;
};

// The message box of every part of the program. Codes "CE", "II", "IA", "FV", "CI", "HV" and
// "FI" stand for their fixed texts and icons; any other text is shown as it is with the given
// style. An empty text shows nothing and returns OK.
int Mens_box(const QString& text, int style = MB::Ok);

} // namespace velmor

namespace velmor {

// Hooks of the main frame and the activity window that non-UI code drives.
struct FrameHooks {
    // Stops the message poll and the inactivity watch (restarted when a save ends).
    std::function<void()> stopTimers;
    std::function<void()> startTimers;
    // The activity window: mode "I" opens it with the line, "F" closes it, others add a line.
    std::function<void(const QString& mode, const QString& line)> activity;
    // Asks the user for a secret, not shown as typed; ok=false when cancelled or nobody can be
    // asked.
    std::function<QString(const QString& prompt, bool* ok)> askSecret;
};
FrameHooks& frameHooks();

} // namespace velmor
