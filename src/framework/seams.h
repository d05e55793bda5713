#pragma once

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace velmor {

// Everything a form asks of the user or of the desktop beyond its own controls goes through
// here: the program installs the Qt implementation, tests a scripted one that answers from a
// script and fails on a dialog it did not expect. No form opens a dialog of its own.
class Seams {
public:
    virtual ~Seams() = default;

    // Input box: the typed text, or ok=false when cancelled.
    virtual QString inputBox(const QString& prompt, const QString& title, const QString& value, bool* ok) = 0;
    // The same for a secret: what is typed is not shown. Answered like an input box by default.
    virtual QString passwordBox(const QString& prompt, const QString& title, bool* ok)
    {
        return inputBox(prompt, title, QString(), ok);
    }
    // File dialogs: the chosen path, or "" when cancelled. `filter` as Qt writes it.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFile(const QString& title, const QString& name, const QString& filter) = 0;
    // Printer choice: the printer's name, or for printing to a file the file's full path (a
    // printer's name never holds "/"), or "" when cancelled. *copies comes in as the number to
    // offer and goes out as the one chosen.
    virtual QString choosePrinter(int* copies) = 0;
    // Font and colour dialogs: ok=false when cancelled.
    virtual QFont chooseFont(const QFont& initial, bool* ok) = 0;
    virtual QColor chooseColor(const QColor& initial, bool* ok) = 0;
    // Runs a modal window of the program (its own dialogs); returns its result code.
    virtual int runModal(QDialog* dialog) = 0;
    // Pop-up menu at the pointer: the chosen item's text, or "" when dismissed ("-" separates).
    virtual QString popupMenu(const QStringList& items) = 0;
    // The wall clock.
    virtual QDateTime now() = 0;
    // Starts a sound file and does not wait for it; a sound that cannot play is passed over. An
    // empty path is the workstation's beep.
    virtual void playSound(const QString& path) = 0;
    // Opens a document or address with the desktop's program; false when it could not.
    virtual bool shell(const QString& target) = 0;
    // Starts an outside program (full path) with its arguments and does not wait for it;
    // false when it could not be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
};

Seams& seams();
void setSeams(Seams* s); // nullptr restores the Qt implementation

// Where a file dialog starts: the folder the general parameters name for files, or for backups,
// when it exists; else the user's documents folder (backups: the desktop), else the home folder.
enum class StartIn { Files, Backups };
QString startFolder(StartIn kind = StartIn::Files);

// Every modal window pauses the frame's timers around it.
int runModal(QDialog* dialog);

} // namespace velmor
