// Item-entry panels over list views and grids.
#include "framework/panels.h"

#include "framework/commandbar.h"
#include "framework/listviews.h"

#include <QAction>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace velmor;

namespace {

// A panel set-up as a form declares it: a toolbar, the list, the "_act" frame, three entries.
struct PanelSetup {
    // The form is the first member and the parent of the bar, the panel and, through the panel,
    // the entries, so it frees them all. The tests give it their lists and grids too.
    QWidget form;
    QToolBar* bar = new QToolBar(&form);
    QWidget* panel = new QWidget(&form);
    EntryControls entry;
    PanelSetup()
    {
        Agre_bot(bar, {"Nuevo", "Insertar", "Abrir", "Eliminar", "|", "Detener"});
        lockBar(bar, false);
        panel->setObjectName("Prov_act");
        // The entries belong to the panel, so the list holds plain pointers and owns nothing.
        for (int i = 0; i < 3; ++i)
            entry << new QLineEdit(panel);
        // The panel starts hidden because the tests read isHidden() as the sign that no entry is
        // open.
        panel->hide();
    }
    void type(const QStringList& values)
    {
        // Only the leading entries are set: type({"P", "Q"}) leaves the third with its old text.
        // More than three values would index past the end of the entries.
        for (int i = 0; i < values.size(); ++i)
            static_cast<QLineEdit*>(entry[i])->setText(values[i]);
    }
    QStringList typed() const
    {
        QStringList out;
        for (QWidget* w : entry)
            out << entryText(w);
        return out;
    }
    bool locked() const
    {
        // An item's enabled state must equal "is it Detener", so a disabled "Detener" fails the
        // check as surely as any other enabled item. Separators carry no state worth comparing.
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isEnabled() != (a->data().toString() == "Detener"))
                return false;
        return true;
    }
    bool atRest() const
    {
        // The mirror of locked(): every item but "Detener" is enabled. The panel must be hidden as
        // well, which locked() does not look at.
        for (QAction* a : bar->actions())
            if (!a->isSeparator() && a->isEnabled() != (a->data().toString() != "Detener"))
                return false;
        return panel->isHidden();
    }
};

QStringList line(QTreeWidget& l, int r)
{
    // The line r must exist, as topLevelItem() gives null past the end.
    QStringList out;
    for (int c = 0; c < l.columnCount(); ++c)
        out << l.topLevelItem(r)->text(c);
    return out;
}

QStringList row(QTableWidget& g, int r)
{
    QStringList out;
    for (int c = 0; c < g.columnCount(); ++c)
        out << cellText(&g, r, c);
    return out;
}

TEST(ListPanel, NuevoStaysOpenForEachLineUntilCancelled)
{
    PanelSetup s;
    auto* list = new QTreeWidget(&s.form);
    Cols_lvw(list, "<A |<B |<C ");
    Item_lvw("Nuevo", s.bar, list, s.panel, s.entry);
    EXPECT_FALSE(s.panel->isHidden());
    // While the panel is open for the first line the list is disabled, so its current line cannot
    // move under the entry.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(s.locked());
    EXPECT_EQ(barTag(s.bar), "Nuevo");
    // Each pass accepts one line. The list is enabled again, yet the panel stays open, the bar
    // locked and the entries empty, ready for the next line.
    for (const QString n : {"1", "2", "3"}) {
        s.type({"a" + n, "b" + n, "c" + n});
        Item_lvw_ok(s.bar, list, s.panel, s.entry, true);
        EXPECT_TRUE(list->isEnabled());
        EXPECT_FALSE(s.panel->isHidden());
        EXPECT_TRUE(s.locked());
        EXPECT_EQ(s.typed(), QStringList({"", "", ""}));
    }
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(line(*list, 2), QStringList({"a3", "b3", "c3"}));
    // Accepting never ends "Nuevo"; the cancel does, and it clears the bar's tag along with the
    // lock.
    Item_lvw_nok(s.bar, list, s.panel);
    EXPECT_TRUE(s.atRest());
    EXPECT_EQ(barTag(s.bar), "");
}

TEST(ListPanel, AbrirLoadsAndWritesBackTheSelectedLine)
{
    PanelSetup s;
    auto* list = new QTreeWidget(&s.form);
    Cols_lvw(list, "<A |<B |<C ");
    Agre_lvw(list, {"x", "y", "z"});
    Agre_lvw(list, {"p", "q", "r"});
    list->setCurrentItem(list->topLevelItem(1));
    Item_lvw("Abrir", s.bar, list, s.panel, s.entry);
    EXPECT_EQ(s.typed(), QStringList({"p", "q", "r"}));
    // The panel's "Tag" property remembers which line is open, counted from 0, so the second line
    // gives 1.
    EXPECT_EQ(s.panel->property("Tag").toInt(), 1);
    // The third entry keeps the "r" that "Abrir" loaded, which is why the line is later written
    // back as P, Q, r.
    s.type({"P", "Q"});
    // The last argument says whether the entry passed its checks. With false the panel stays open
    // with what was typed.
    Item_lvw_ok(s.bar, list, s.panel, s.entry, false);
    EXPECT_EQ(s.typed(), QStringList({"P", "Q", "r"})) << "an invalid entry changes nothing";
    EXPECT_FALSE(s.panel->isHidden());
    EXPECT_EQ(line(*list, 1), QStringList({"p", "q", "r"}));
    Item_lvw_ok(s.bar, list, s.panel, s.entry, true);
    EXPECT_EQ(line(*list, 1), QStringList({"P", "Q", "r"}));
    EXPECT_EQ(line(*list, 0), QStringList({"x", "y", "z"}));
    // One accepted line ends "Abrir", where "Nuevo" would wait for another.
    EXPECT_TRUE(s.atRest());
}

TEST(ListPanel, InsertarMakesANewLineInsteadOfOverwriting)
{
    PanelSetup s;
    auto* list = new QTreeWidget(&s.form);
    Cols_lvw(list, "<A |<B |<C ");
    Agre_lvw(list, {"1"});
    Agre_lvw(list, {"2"});
    // The new line takes the index of the current one: "N" goes to 1 and "2" moves from 1 to 2.
    list->setCurrentItem(list->topLevelItem(1));
    Item_lvw("Insertar", s.bar, list, s.panel, s.entry);
    EXPECT_EQ(s.typed(), QStringList({"", "", ""}));
    s.type({"N"});
    Item_lvw_ok(s.bar, list, s.panel, s.entry, true);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "1");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "N");
    EXPECT_EQ(list->topLevelItem(2)->text(0), "2");
    EXPECT_TRUE(s.atRest());
}

TEST(ListPanel, EliminarRemovesEverySelectedLineOnly)
{
    PanelSetup s;
    auto* list = new QTreeWidget(&s.form);
    // In this mode setSelected() adds to the selection, so "b" and "d" are selected together.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    Cols_lvw(list, "<A ");
    for (const char* t : {"a", "b", "c", "d"})
        Agre_lvw(list, {t});
    list->topLevelItem(1)->setSelected(true);
    ASSERT_GT(list->topLevelItemCount(), 3);
    list->topLevelItem(3)->setSelected(true);
    // "Eliminar" acts at once, with no accept to follow. Taking out "b" moves "d" from index 3 to
    // 2, so a removal by the first indexes would miss it.
    Item_lvw("Eliminar", s.bar, list, s.panel, s.entry);
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "a");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "c");
    EXPECT_TRUE(s.atRest());
    Item_lvw("Abrir", s.bar, new QTreeWidget(&s.form), s.panel, s.entry);
    EXPECT_TRUE(s.panel->isHidden()) << "Abrir on an empty list does nothing";
}

// Each cell holds its column letter and its row counted from 1, so row index 2, column 1 is "b3".
// With no rows the grid has only its headers.
QTableWidget* grid(PanelSetup& s, int rows)
{
    auto* g = new QTableWidget(&s.form);
    Form_hoj(g, "<A |<B ");
    g->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c)
            setCell(g, r, c, QStringLiteral("%1%2").arg(QChar('a' + c)).arg(r + 1));
    return g;
}

TEST(GridPanel, InsertarPutsTheLineAtTheCurrentRow)
{
    PanelSetup s;
    QTableWidget* g = grid(s, 4);
    // Row index 2 holds "a3"; the new row takes that index and "a3" moves to 3.
    g->setCurrentCell(2, 0); // row 3 of the system
    Item_hoj("Insertar", s.bar, g, s.panel, s.entry);
    s.type({"N1", "N2", "extra"});
    Item_hoj_ok(s.bar, g, s.panel, s.entry, true);
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(row(*g, 2), QStringList({"N1", "N2"}));
    EXPECT_EQ(row(*g, 3), QStringList({"a3", "b3"}));
    EXPECT_EQ(s.typed(), QStringList({"", "", ""})) << "the extra control is emptied and written nowhere";
    EXPECT_TRUE(s.atRest());

    // A grid without rows has no current row to insert at, so the line becomes row 0, and the
    // headers must survive.
    QTableWidget* empty = grid(s, 0);
    Item_hoj("Insertar", s.bar, empty, s.panel, s.entry);
    s.type({"F1", "F2"});
    Item_hoj_ok(s.bar, empty, s.panel, s.entry, true);
    ASSERT_EQ(empty->rowCount(), 1);
    EXPECT_EQ(row(*empty, 0), QStringList({"F1", "F2"}));
    EXPECT_EQ(empty->horizontalHeaderItem(0)->text(), "A");
}

TEST(GridPanel, EliminarRemovesTheSelectedRows)
{
    PanelSetup s;
    QTableWidget* one = grid(s, 1);
    one->setCurrentCell(0, 0);
    Item_hoj("Eliminar", s.bar, one, s.panel, s.entry);
    EXPECT_EQ(one->rowCount(), 0);

    QTableWidget* g = grid(s, 6);
    g->setCurrentCell(1, 0);
    // Rows 1 to 3 hold a2, a3 and a4, so 6 - 3 = 3 rows are left and "a5" follows "a1".
    g->setRangeSelected(QTableWidgetSelectionRange(1, 0, 3, 1), true);
    Item_hoj("Eliminar", s.bar, g, s.panel, s.entry);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(cellText(g, 0, 0), "a1");
    EXPECT_EQ(cellText(g, 1, 0), "a5");

    g->setCurrentCell(0, 0);
    // Only the first cell is blanked; "b1" is still there, so the first cell alone decides.
    setCell(g, 0, 0, QString());
    Item_hoj("Eliminar", s.bar, g, s.panel, s.entry);
    EXPECT_EQ(g->rowCount(), 3) << "a row whose first cell is empty is not removed";
}

TEST(GridPanel, AbrirContinuoWalksTheRowsToTheLast)
{
    PanelSetup s;
    QTableWidget* g = grid(s, 3);
    g->setCurrentCell(1, 0);
    // The walk starts at the current row, not the first, so "a1" must come out unchanged.
    Item_hoj("AbrirContinuo", s.bar, g, s.panel, s.entry);
    EXPECT_EQ(s.typed().mid(0, 2), QStringList({"a2", "b2"}));
    s.type({"X2"});
    Item_hoj_ok(s.bar, g, s.panel, s.entry, true);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(s.typed().mid(0, 2), QStringList({"a3", "b3"}));
    // The grid stays disabled between rows, because the accept has already opened the next one.
    EXPECT_FALSE(g->isEnabled());
    s.type({"X3"});
    Item_hoj_ok(s.bar, g, s.panel, s.entry, true);
    EXPECT_EQ(cellText(g, 1, 0), "X2");
    EXPECT_EQ(cellText(g, 2, 0), "X3");
    EXPECT_EQ(cellText(g, 0, 0), "a1");
    EXPECT_FALSE(s.panel->isHidden()) << "after the last row the panel waits, empty";
    EXPECT_EQ(s.typed(), QStringList({"", "", ""}));
    Item_hoj_nok(s.bar, g, s.panel);
    EXPECT_TRUE(s.atRest());
    EXPECT_TRUE(g->isEnabled());
}

TEST(GridPanel, NuevoAddsRowsAtTheEndOnACommandBar)
{
    PanelSetup s;
    CommandBar bar;
    // The item calls also take a CommandBar, whose state is read with tag() and isEnabled()
    // instead of through actions.
    bar.build({"Nuevo", "Abrir", "-", "Detener"});
    QTableWidget* g = grid(s, 1);
    Item_hoj("Nuevo", &bar, g, s.panel, s.entry);
    EXPECT_EQ(bar.tag(), "Nuevo");
    EXPECT_FALSE(bar.isEnabled("Nuevo"));
    EXPECT_TRUE(bar.isEnabled("Detener"));
    s.type({"n1", "m1"});
    Item_hoj_ok(&bar, g, s.panel, s.entry, true);
    s.type({"n2", "m2"});
    Item_hoj_ok(&bar, g, s.panel, s.entry, true);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(row(*g, 2), QStringList({"n2", "m2"}));
    Item_hoj_nok(&bar, g, s.panel);
    EXPECT_TRUE(bar.isEnabled("Nuevo"));
    EXPECT_FALSE(bar.isEnabled("Detener"));
}

} // namespace
