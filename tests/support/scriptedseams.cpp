/*
 * Every dialog here takes its answer from the front of one shared queue, so a test must announce
 * dialogs in the order the program opens them, whatever their kind.
 */
#include "support/scriptedseams.h"

#include <gtest/gtest.h>

namespace velmor::test {

QString ScriptedSeams::take(const QString& kind, bool* answered)
{
    // A mismatch consumes nothing: with "open" queued, a stray "input" fails the test and reads as
    // a cancel, and "open" still answers the next file dialog.
    if (script_.isEmpty() || script_.first().kind != kind) {
        ADD_FAILURE() << "unexpected dialog: " << kind.toStdString();
        if (answered)
            *answered = false;
        return QString();
    }
    const QString a = script_.takeFirst().answer;
    if (answered)
        *answered = !a.isEmpty();
    return a;
}

QString ScriptedSeams::inputBox(const QString&, const QString&, const QString&, bool* ok) { return take("input", ok); }
QString ScriptedSeams::openFile(const QString&, const QString& folder, const QString& filter)
{
    fileStarts << folder;
    fileFilters << filter;
    return take("open", nullptr);
}
QString ScriptedSeams::saveFile(const QString&, const QString& name, const QString& filter)
{
    fileStarts << name;
    fileFilters << filter;
    return take("save", nullptr);
}
QString ScriptedSeams::choosePrinter(int* copies)
{
    if (copies)
        *copies = printerCopies;
    return take("printer", nullptr);
}
QFont ScriptedSeams::chooseFont(const QFont& initial, bool* ok)
{
    const QString a = take("font", ok);
    return a.isEmpty() ? initial : QFont(a);
}
QColor ScriptedSeams::chooseColor(const QColor& initial, bool* ok)
{
    const QString a = take("color", ok);
    return a.isEmpty() ? initial : QColor(a);
}
int ScriptedSeams::runModal(QDialog* dialog)
{
    // Runs before the "modal" step is taken, so dialogs opened inside the hook need their steps
    // queued ahead of it.
    if (duringModal)
        duringModal(dialog);
    return take("modal", nullptr).toInt();
}
QString ScriptedSeams::popupMenu(const QStringList& items)
{
    popups.append(items);
    return take("popup", nullptr);
}
bool ScriptedSeams::shell(const QString& target)
{
    shelled << target;
    // Any non-empty answer means success, even "0".
    return !take("shell", nullptr).isEmpty();
}

ScriptedSeams& scriptedSeams()
{
    // Shared by the whole process: unused steps stay queued until reset().
    static ScriptedSeams s;
    return s;
}

} // namespace velmor::test
