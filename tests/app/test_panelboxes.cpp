// Every box of an item-entry panel opened on a line ("Abrir") shows the line's cell whole, also a
// text longer than the box takes: its accept refuses such a text, told, and writes nothing back.
// Walked over every form the program registers, as the dispatcher opens them.
#include "app/formwalk.h"
#include "framework/listviews.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>

namespace velmor::test {
namespace {

class PanelBoxes : public FormWalk {
protected:
    // The line's cells, read from a grid's first row or a list's first item.
    static QStringList line(QWidget* list)
    {
        QStringList cells;
        if (auto* grid = qobject_cast<QTableWidget*>(list))
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << cellText(grid, 0, c);
        else if (auto* tree = qobject_cast<QTreeWidget*>(list); tree && tree->topLevelItemCount() > 0)
            for (int c = 0; c < tree->columnCount(); ++c)
                cells << tree->topLevelItem(0)->text(c);
        return cells;
    }
    static void write(QWidget* list, const QStringList& cells)
    {
        if (auto* grid = qobject_cast<QTableWidget*>(list)) {
            if (grid->rowCount() == 0)
                grid->insertRow(0);
            for (int c = 0; c < grid->columnCount(); ++c)
                setCell(grid, 0, c, cells.value(c));
            grid->setCurrentCell(0, 0);
        } else if (auto* tree = qobject_cast<QTreeWidget*>(list)) {
            if (tree->topLevelItemCount() == 0)
                tree->addTopLevelItem(new QTreeWidgetItem);
            for (int c = 0; c < tree->columnCount(); ++c)
                tree->topLevelItem(0)->setText(c, cells.value(c));
            tree->setCurrentItem(tree->topLevelItem(0));
        }
    }
    static QAction* abrir(QToolBar* bar)
    {
        for (QAction* a : bar->actions())
            if (a->data().toString() == Act::Abrir)
                return a;
        return nullptr;
    }
    static QPushButton* button(QWidget* panel, bool accept)
    {
        for (QPushButton* b : panel->findChildren<QPushButton*>())
            if (b->text().trimmed() == (accept ? QLatin1String("V") : QLatin1String("X")))
                return b;
        return nullptr;
    }
    // The panel opened on the first line with these cells; false when it does not open.
    static bool open(Form* f, QToolBar* bar, QWidget* list, QWidget* panel, const QStringList& cells)
    {
        told([&] {
            reach(f, list);
            bar->setEnabled(true);
            write(list, cells);
            if (QAction* a = abrir(bar)) {
                a->setEnabled(true);
                a->trigger();
            }
            pump();
        });
        return panel->isVisible();
    }
    static void close(QWidget* panel)
    {
        if (QPushButton* x = button(panel, false); x && panel->isVisible())
            told([&] {
                x->click();
                pump();
            });
    }
};

TEST_F(PanelBoxes, EveryPanelBoxOpenedOnACellLongerThanItTakesShowsItWholeAndRefusesIt)
{
    static const QRegularExpression panelName(QStringLiteral("^(\\w+)_act$"));
    QStringList walked, faults;
    everyForm([&](const QString& code, Form* f) {
        if (editing(f))
            openByCode(f);
        for (QWidget* panel : f->findChildren<QWidget*>()) {
            const QRegularExpressionMatch m = panelName.match(panel->objectName());
            if (!m.hasMatch())
                continue;
            const QString prefix = m.captured(1);
            auto* bar = f->findChild<QToolBar*>(prefix + QStringLiteral("_bar"));
            QWidget* list = f->findChild<QTableWidget*>(prefix + QStringLiteral("_hoj"));
            if (!list)
                list = f->findChild<QTreeWidget*>(prefix + QStringLiteral("_lvw"));
            if (!bar || !list || !abrir(bar) || !button(panel, true) || !button(panel, false))
                continue;
            const QString where = code + QLatin1Char(' ') + f->objectName() + QLatin1Char(' ') + panel->objectName();
            const QStringList kept = line(list);
            const int columns = qobject_cast<QTableWidget*>(list) ? static_cast<QTableWidget*>(list)->columnCount()
                                                                  : static_cast<QTreeWidget*>(list)->columnCount();
            // Which box shows which cell: each cell marked, the panel opened on them.
            QStringList marks;
            for (int c = 0; c < columns; ++c)
                marks << QStringLiteral("M%1Q").arg(c);
            if (!open(f, bar, list, panel, marks))
                continue;
            std::map<int, std::pair<QLineEdit*, int>> shown; // column: the box and what it takes
            for (QLineEdit* box : panel->findChildren<QLineEdit*>()) {
                const qsizetype c = marks.indexOf(box->text());
                if (c >= 0 && box->maxLength() < 32767 && box->isEnabled() && !box->isReadOnly())
                    shown[int(c)] = {box, box->maxLength()};
            }
            close(panel);
            for (const auto& [c, boxAndLength] : shown) {
                QLineEdit* box = boxAndLength.first;
                const QString name = where + QLatin1Char(' ') + box->objectName();
                walked << name;
                QStringList cells = marks;
                cells[c] = QString(boxAndLength.second + 1, u'N');
                if (!open(f, bar, list, panel, cells)) {
                    faults << name + QStringLiteral(": the panel does not open on the line");
                    continue;
                }
                if (box->text() != cells[c])
                    faults << name + QStringLiteral(": shows \"") + box->text() + QStringLiteral("\" of a cell of ")
                                  + QString::number(cells[c].size());
                const QStringList accepting = told([&] {
                    button(panel, true)->click();
                    pump();
                });
                if (line(list) != cells)
                    faults << name + QStringLiteral(": the accept wrote \"") + line(list).join(u'|') + QLatin1Char('"');
                if (accepting.isEmpty() || !panel->isVisible())
                    faults << name + QStringLiteral(": the accept refused nothing, or said nothing");
                close(panel);
            }
            told([&] { write(list, kept); });
        }
    });
    for (const char* panel : {"FrmASIE Cuen_act Cuen_dat(5)"})
        EXPECT_TRUE(walked.join(u'\n').contains(QLatin1String(panel))) << panel << " not walked";
    EXPECT_FALSE(walked.isEmpty());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << "\nwalked:\n"
                                  << walked.join(u'\n').toStdString();
}

} // namespace
} // namespace velmor::test
