/*
 * Runs the entry panel beside a list view or a grid, where lines are added, inserted, edited and
 * deleted. Item_lvw and Item_hoj start an action: they keep its name in the toolbar's tag, fill
 * the controls, lock the bar and disable the list. The matching _ok function reads that tag to
 * know how to write the controls back, so it depends on the start having run first. The _nok
 * functions drop the action without writing. Control i of the entry stands for column i
 * throughout, and a null control leaves its column alone.
 */
#include "framework/panels.h"

#include "framework/actions.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/typing.h"

#include "core/ui.h"
#include "core/values.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>

namespace velmor {

namespace {

const QString Insertar = QStringLiteral("Insertar");
const QString AbrirContinuo = QStringLiteral("AbrirContinuo");

// The actions that use the panel, and so the ones an _ok function accepts. Those of opensEmpty are
// a subset: they start with blank controls and need no existing line.
bool editing(const QString& action)
{
    return action == Act::Nuevo || action == Insertar || action == Act::Abrir || action == AbrirContinuo;
}
bool opensEmpty(const QString& action) { return action == Act::Nuevo || action == Insertar; }

void focusFirst(const EntryControls& entry, bool mustBeEnabled)
{
    // isHidden looks at the control's own state, so a control is not passed over merely because
    // its panel is not on screen yet.
    for (QWidget* w : entry)
        if (w && !w->isHidden() && (!mustBeEnabled || w->isEnabled())) {
            w->setFocus();
            return;
        }
}

// A box holding what it cannot keep (keepRefusal): a text written whole into a narrower box
// (Text_box) is kept while the column the box holds takes it.
bool holdsMore(const QWidget* control)
{
    // True for a QLineEdit alone, null and other controls giving false. The callers rely on this
    // when they static_cast the control afterwards.
    const auto* box = qobject_cast<const QLineEdit*>(control);
    return box && !keepRefusal(box, QString()).isEmpty();
}

// The column's title for the refusal message; empty when the column is out of range, the grid has
// no header item there, or the list is of another type.
QString heading(const QWidget* list, int column)
{
    if (const auto* grid = qobject_cast<const QTableWidget*>(list)) {
        const QTableWidgetItem* h = column < grid->columnCount() ? grid->horizontalHeaderItem(column) : nullptr;
        return h ? h->text().trimmed() : QString();
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(list))
        return column < tree->columnCount() ? tree->headerItem()->text(column).trimmed() : QString();
    return {};
}

const char* const Unkept = "velmorUnkept";

// A box painted for a text it cannot keep loses the error colour once it can keep what it holds.
void paintUnkept(QLineEdit* box)
{
    Colr_fnd(box, ErrorColor);
    // The second property marks the box as watched, so painting it again and again adds no further
    // connections. The box is also the connection's context, which ends with it.
    if (!box->property("velmorUnkeptWatched").toBool()) {
        box->setProperty("velmorUnkeptWatched", true);
        QObject::connect(box, &QLineEdit::textChanged, box, [box] {
            // The mark is tested first, so that ordinary typing in a box that was not painted
            // leaves its colour alone. An invalid QVariant removes the property.
            if (box->property(Unkept).toBool() && !holdsMore(box)) {
                box->setProperty(Unkept, QVariant());
                Colr_fnd(box, normalColor());
            }
        });
    }
    box->setProperty(Unkept, true);
}

// With empty set, column is never called, so the caller may pass a source that has no line behind
// it.
void loadEntry(const EntryControls& entry, const std::function<QString(int)>& column, bool empty)
{
    for (int i = 0; i < entry.size(); ++i) {
        if (!entry[i])
            continue;
        setEntryText(entry[i], empty ? QString() : column(i));
        // A text the box cannot keep shows whole, painted, as a grid's cell shows it.
        if (holdsMore(entry[i])) {
            paintUnkept(static_cast<QLineEdit*>(entry[i]));
        } else {
            entry[i]->setProperty(Unkept, QVariant());
            Colr_fnd(entry[i], normalColor());
        }
    }
}

void showPanel(QToolBar* bar, QWidget* list, QWidget* panel)
{
    lockBar(bar, true);
    if (panel)
        panel->show();
    if (list)
        list->setEnabled(false);
}

// Leaves the list as it is: the callers enable it themselves beforehand, since an _ok function
// needs it enabled earlier to give it the focus.
void closePanel(QToolBar* bar, QWidget* panel)
{
    if (panel)
        panel->hide();
    lockBar(bar, false);
}

// Writes the entry into a line of a list view, emptying the controls.
void writeLine(QTreeWidgetItem* line, const EntryControls& entry, int columns)
{
    for (int i = 0; i < entry.size(); ++i) {
        if (!entry[i])
            continue;
        // A control past the last column, or any control when there is no line, is not written but
        // is still emptied below. The text has to be read before that.
        if (line && i < columns)
            setCell(line, i, entryText(entry[i]));
        setEntryText(entry[i], QString());
    }
}

void writeRow(QTableWidget* grid, int row, const EntryControls& entry)
{
    for (int i = 0; i < entry.size(); ++i) {
        if (!entry[i])
            continue;
        if (i < grid->columnCount())
            setCell(grid, row, i, entryText(entry[i]));
        setEntryText(entry[i], QString());
    }
}

} // namespace

// A CommandBar holds the tag itself, any other toolbar holds it as a dynamic property. setBarTag
// makes the same choice, so both must change together. Without a bar the tag is empty.
QString barTag(const QToolBar* bar)
{
    if (const auto* c = qobject_cast<const CommandBar*>(bar))
        return c->tag();
    return bar ? bar->property("Tag").toString() : QString();
}

void setBarTag(QToolBar* bar, const QString& tag)
{
    if (auto* c = qobject_cast<CommandBar*>(bar))
        c->setTag(tag);
    else if (bar)
        bar->setProperty("Tag", tag);
}

void lockBar(QToolBar* bar, bool locked)
{
    if (auto* c = qobject_cast<CommandBar*>(bar)) {
        c->Habi_bar(!locked);
        return;
    }
    if (!bar)
        return;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        // Detener works the other way round from the rest: it is enabled only while the bar is
        // locked.
        const bool stop = a->data().toString() == Act::Detener;
        a->setEnabled(stop ? locked : !locked);
    }
}

QString entryText(const QWidget* control)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    if (const auto* l = qobject_cast<const QLabel*>(control))
        return l->text();
    if (const auto* t = qobject_cast<const QTextEdit*>(control))
        return t->toPlainText();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(control))
        return p->toPlainText();
    return {};
}

// Stops at the first box that cannot keep its text, so one message appears at a time. The box's
// index also picks the column title named in the message.
bool Long_ent(QWidget* list, const EntryControls& entry)
{
    for (int i = 0; i < entry.size(); ++i)
        if (holdsMore(entry[i])) {
            auto* box = static_cast<QLineEdit*>(entry[i]);
            paintUnkept(box);
            Mens_box(keepRefusal(box, heading(list, i)), MB::Exclamation);
            // A disabled or read-only box gets the message and the colour but not the focus, as
            // the user could not correct it there.
            if (box->isEnabled() && !box->isReadOnly())
                box->setFocus();
            return false;
        }
    return true;
}

void setEntryText(QWidget* control, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        Text_box(e, text);
    else if (auto* c = qobject_cast<QComboBox*>(control)) {
        // A fixed list can only select one of its items: an empty text selects none, and findText
        // gives -1, again none, for a text it does not hold.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(text.isEmpty() ? -1 : c->findText(text));
    } else if (auto* l = qobject_cast<QLabel*>(control))
        l->setText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(control))
        t->setPlainText(text);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(control))
        p->setPlainText(text);
}

// ---- list views -------------------------------------------------------------------------

void Item_lvw(const QString& action, QToolBar* bar, QTreeWidget* list, QWidget* panel, const EntryControls& entry)
{
    if (!list)
        return;
    setBarTag(bar, action);
    const bool hasLines = list->topLevelItemCount() > 0;
    // Opening needs an existing line, while Nuevo and Insertar also work on an empty list. Without
    // a current line, opening takes the first one and makes it current, because Item_lvw_ok writes
    // to the current line.
    if ((editing(action) && !opensEmpty(action) && hasLines) || opensEmpty(action)) {
        QTreeWidgetItem* line = list->currentItem();
        if (!line && hasLines && !opensEmpty(action)) {
            line = list->topLevelItem(0);
            list->setCurrentItem(line);
        }
        loadEntry(
            entry, [line](int i) { return line ? line->text(i) : QString(); }, opensEmpty(action));
        if (panel && hasLines)
            panel->setProperty("Tag", line ? list->indexOfTopLevelItem(line) : 0);
        showPanel(bar, list, panel);
        focusFirst(entry, false);
    } else if (action == Act::Eliminar && hasLines) {
        // Taken before the first goes: removing the current line selects another one.
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        for (QTreeWidgetItem* line : selected)
            delete line;
    }
}

// Returns false with nothing written and the panel still open when the tag holds no editing
// action, a text does not fit or the caller's own check failed. Long_ent runs before valid is
// looked at, so its message appears even when valid is false.
bool Item_lvw_ok(QToolBar* bar, QTreeWidget* list, QWidget* panel, const EntryControls& entry, bool valid)
{
    const QString action = barTag(bar);
    if (!list || !editing(action) || !Long_ent(list, entry) || !valid)
        return false;
    // Must precede setFocus below, as a disabled widget does not take the focus.
    list->setEnabled(true);
    QTreeWidgetItem* line = list->currentItem();
    if (action == Act::Nuevo || action == Insertar) {
        // "Insertar" makes a new line at the current one's place, as over a grid: writing over
        // the selected line would lose it.
        line = new QTreeWidgetItem;
        const int at = action == Insertar && list->currentItem() ? list->indexOfTopLevelItem(list->currentItem())
                                                                 : (action == Insertar ? 0 : list->topLevelItemCount());
        list->insertTopLevelItem(at, line);
        list->clearSelection();
        list->setCurrentItem(line);
        line->setSelected(true);
    }
    if (action == Act::Nuevo)
        focusFirst(entry, false);
    else
        list->setFocus();
    writeLine(line, entry, list->columnCount());

    if (action == AbrirContinuo && line) {
        // Goes on with the next line, as over a grid; after the last one the panel waits empty.
        const int next = list->indexOfTopLevelItem(line) + 1;
        if (next < list->topLevelItemCount()) {
            QTreeWidgetItem* nextLine = list->topLevelItem(next);
            list->clearSelection();
            list->setCurrentItem(nextLine);
            nextLine->setSelected(true);
            // Reads the line just made current, refills the controls that writeLine emptied and
            // disables the list again.
            Item_lvw(AbrirContinuo, bar, list, panel, entry);
            return true;
        }
    }
    if (action == Act::Nuevo || action == AbrirContinuo)
        return true; // stays open, the toolbar locked
    closePanel(bar, panel);
    return true;
}

// Gives up the pending action for grids and list views alike. The controls keep their contents,
// which the next start overwrites.
void Item_hoj_nok(QToolBar* bar, QWidget* list, QWidget* panel)
{
    setBarTag(bar, QString());
    if (list)
        list->setEnabled(true);
    closePanel(bar, panel);
}

void Item_lvw_nok(QToolBar* bar, QTreeWidget* list, QWidget* panel) { Item_hoj_nok(bar, list, panel); }

// ---- grids ------------------------------------------------------------------------------

void Item_hoj(const QString& action, QToolBar* bar, QTableWidget* grid, QWidget* panel, const EntryControls& entry)
{
    if (!grid)
        return;
    setBarTag(bar, action);
    if (grid->rowCount() == 0)
        grid->setCurrentCell(-1, -1);
    const bool hasRows = grid->rowCount() > 0;
    if ((editing(action) && !opensEmpty(action) && hasRows) || opensEmpty(action)) {
        int row = grid->currentRow();
        if (row < 0 && hasRows && !opensEmpty(action)) {
            row = 0;
            // Keeps the current column, or takes 0 when there is none (-1).
            grid->setCurrentCell(0, std::max(grid->currentColumn(), 0));
        }
        loadEntry(
            entry, [grid, row](int i) { return cellText(grid, row, i); }, opensEmpty(action));
        showPanel(bar, grid, panel);
        // A current row whose first cell is empty is not deleted.
        focusFirst(entry, true);
    } else if (action == Act::Eliminar && grid->currentRow() >= 0 && !cellText(grid, grid->currentRow(), 0).isEmpty()) {
        int from = grid->currentRow(), to = grid->currentRow();
        // Widens the deletion to the selected block around the current row: with rows 2 to 4
        // selected and 3 current, from becomes 2 and to becomes 4. A selected block apart from it
        // stays.
        for (const QTableWidgetSelectionRange& r : grid->selectedRanges())
            if (r.topRow() <= from && from <= r.bottomRow()) {
                from = r.topRow();
                to = r.bottomRow();
            }
        // From the bottom up, since removing a row shifts the numbers of those below it.
        for (int r = to; r >= from; --r)
            grid->removeRow(r);
    }
}

bool Item_hoj_ok(QToolBar* bar, QTableWidget* grid, QWidget* panel, const EntryControls& entry, bool valid)
{
    const QString action = barTag(bar);
    if (!grid || !editing(action) || !Long_ent(grid, entry) || !valid)
        return false;
    grid->setEnabled(true);
    const int column = std::max(grid->currentColumn(), 0);
    if (action == Act::Nuevo) {
        grid->insertRow(grid->rowCount());
        grid->setCurrentCell(grid->rowCount() - 1, column);
        focusFirst(entry, false);
    } else if (action == Insertar) {
        // With row 3 current the new row becomes 3 and the old one 4; an empty grid, whose current
        // row is -1, gets row 0.
        const int at = std::max(grid->currentRow(), 0);
        grid->insertRow(at);
        grid->setCurrentCell(at, column);
        grid->setFocus();
    } else {
        grid->setFocus();
    }
    // Read only now, because both insertions have moved the current cell to the new row. When no
    // row is current nothing is written and the controls keep their text.
    const int row = grid->currentRow();
    if (row >= 0)
        writeRow(grid, row, entry);

    // In a grid of three rows, confirming row 1 opens row 2 (2 < 3); confirming row 2 finds no row
    // 3, and the panel stays open with its controls emptied.
    if (action == AbrirContinuo && row >= 0 && row + 1 < grid->rowCount()) {
        grid->setCurrentCell(row + 1, column);
        if (!entry.isEmpty() && entry[0])
            entry[0]->setFocus();
        Item_hoj(AbrirContinuo, bar, grid, panel, entry);
        return true;
    }
    if (action == Act::Nuevo || action == AbrirContinuo)
        return true;
    // Reached by Abrir and Insertar, which end after one row; Nuevo and AbrirContinuo have
    // returned above with the bar still locked.
    closePanel(bar, panel);
    return true;
}

} // namespace velmor
