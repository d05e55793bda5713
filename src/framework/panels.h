#pragma once

#include <QList>
#include <QString>

class QTableWidget;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace velmor {

// Item-entry panels: a toolbar of action words drives a list view or a grid; the actions that
// edit a line open a panel (a frame named "..._act") holding one entry control per column.
// Entry controls are line edits, combos, labels or text areas; control i holds column i.
// The toolbar keeps the open panel's action as its Tag (the command bar's tag, or the "Tag"
// property of a plain toolbar); the panel over a list view keeps the current line's index as
// its "Tag" property.
using EntryControls = QList<QWidget*>;

QString barTag(const QToolBar* bar);
void setBarTag(QToolBar* bar, const QString& tag);
// Habi_bar on any toolbar: every button but "Detener" takes the flag, "Detener" the opposite.
void lockBar(QToolBar* bar, bool locked);

// Opening: "Nuevo" and "Insertar" open the panel empty, "Abrir" and "AbrirContinuo" with the
// current line's values (when there are lines); "Eliminar" removes the selected lines at once.
void Item_lvw(const QString& action, QToolBar* bar, QTreeWidget* list, QWidget* panel, const EntryControls& entry);
// Accepting (valid false leaves everything as it is): "Nuevo" adds a line and stays open,
// "Insertar" inserts a line at the current one's place, "Abrir" writes back and closes,
// "AbrirContinuo" writes back and goes on with the next line. A box holding what it cannot keep
// refuses the line (Long_ent) whatever `valid` says. True when the line was written.
bool Item_lvw_ok(QToolBar* bar, QTreeWidget* list, QWidget* panel, const EntryControls& entry, bool valid);
void Item_lvw_nok(QToolBar* bar, QTreeWidget* list, QWidget* panel);
// The same over a list view whose entry controls are separately named controls.
inline void Itex_lvw(const QString& action, QToolBar* bar, QTreeWidget* list, QWidget* panel,
                     const EntryControls& entry)
{
    Item_lvw(action, bar, list, panel, entry);
}
inline bool Itex_lvw_ok(QToolBar* bar, QTreeWidget* list, QWidget* panel, const EntryControls& entry, bool valid)
{
    return Item_lvw_ok(bar, list, panel, entry, valid);
}

void Item_hoj(const QString& action, QToolBar* bar, QTableWidget* grid, QWidget* panel, const EntryControls& entry);
bool Item_hoj_ok(QToolBar* bar, QTableWidget* grid, QWidget* panel, const EntryControls& entry, bool valid);
// Cancelling over a grid or a list view: nothing is written, the list is at rest again.
void Item_hoj_nok(QToolBar* bar, QWidget* list, QWidget* panel);

// The panel's boxes hold nothing they cannot keep (keepRefusal: what the column a box holds cannot
// take, or a text longer than a box of no column takes): the first that does (a cell opened whole,
// Text_box) is painted and told with the house message under its column's heading, and false is
// returned; nothing is to be written then.
bool Long_ent(QWidget* list, const EntryControls& entry);

// The text of an entry control (and writing it: a box keeps a longer text whole, Text_box).
QString entryText(const QWidget* control);
void setEntryText(QWidget* control, const QString& text);

} // namespace velmor
