#pragma once

#include "framework/seams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace velmor::test {

// Answers the program's dialogs from a script: each dialog the test did not announce fails it.
// Sounds are only recorded; the clock is fixed when the test sets it.
class ScriptedSeams final : public Seams {
public:
    // The next dialog of this kind ("input", "open", "save", "printer", "font", "color",
    // "modal", "popup", "shell") answers `answer` ("" is a cancel).
    void expect(const QString& kind, const QString& answer) { script_.append({kind, answer}); }
    bool allUsed() const { return script_.isEmpty(); }
    void reset()
    {
        script_.clear();
        sounds.clear();
        popups.clear();
        shelled.clear();
        started.clear();
        programsMissing = false;
        fileStarts.clear();
        fileFilters.clear();
        fixedNow = QDateTime();
        duringModal = nullptr;
        printerCopies = 1;
    }

    QStringList sounds;
    // The number of copies the next printer dialogs answer.
    int printerCopies = 1;
    // The items of every pop-up menu shown, in order.
    QList<QStringList> popups;
    // Every document or address handed to the desktop's program, in order.
    QStringList shelled;
    // Every outside program started, as its path and arguments joined by blanks, in order.
    QStringList started;
    // On: every outside program is missing (it is recorded, and its start fails).
    bool programsMissing = false;
    // Where every file dialog started (its folder, or the proposed name), in order.
    QStringList fileStarts;
    QStringList fileFilters;
    QDateTime fixedNow;
    // Runs inside every modal window the program shows, before its scripted answer: the test
    // works the window as the user would.
    std::function<void(QDialog*)> duringModal;

    QString inputBox(const QString& prompt, const QString& title, const QString& value, bool* ok) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& title, const QString& name, const QString& filter) override;
    QString choosePrinter(int* copies) override;
    QFont chooseFont(const QFont& initial, bool* ok) override;
    QColor chooseColor(const QColor& initial, bool* ok) override;
    int runModal(QDialog* dialog) override;
    QString popupMenu(const QStringList& items) override;
    QDateTime now() override { return fixedNow.isValid() ? fixedNow : QDateTime::currentDateTime(); }
    void playSound(const QString& path) override { sounds << path; }
    bool shell(const QString& target) override;
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        started << (QStringList{program} + arguments).join(QLatin1Char(' '));
        return !programsMissing;
    }

private:
    QString take(const QString& kind, bool* answered);
    struct Step {
        QString kind;
        QString answer;
    };
    QList<Step> script_;
};

ScriptedSeams& scriptedSeams();

} // namespace velmor::test
