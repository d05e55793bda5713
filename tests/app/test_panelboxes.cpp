// Every box of an item-entry panel opened on a line ("Abrir") shows the line's cell whole, also a
// text longer than the box takes: its accept refuses only what the column the box holds cannot
// take, told, and writes nothing back; a box narrower than its column keeps what the column holds.
// Walked over every form the program registers, as the dispatcher opens them.
#include "app/formwalk.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/typing.h"
#include "schema/definitions.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <utility>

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
    static QStringList accept(QWidget* panel)
    {
        return told([&] {
            button(panel, true)->click();
            pump();
        });
    }

    // A box of a panel as the walk found it: where it stands, the line's column it shows, what it
    // takes and the column it holds (null for a box that names none).
    struct PanelBox {
        QString name;
        QLineEdit* box;
        int column;
        int length;
        const schema::Column* held;
    };
    // The panel opened on these cells shows the box's cell whole; false when it does not open.
    static bool openedWhole(Form* f, QToolBar* bar, QWidget* list, QWidget* panel, const QStringList& cells,
                            const PanelBox& b, QStringList& faults)
    {
        if (!open(f, bar, list, panel, cells)) {
            faults << b.name + QStringLiteral(": the panel does not open on the line");
            return false;
        }
        if (b.box->text() != cells[b.column])
            faults << b.name + QStringLiteral(": shows \"") + b.box->text() + QStringLiteral("\" of a cell of ")
                          + QString::number(cells[b.column].size());
        return true;
    }
    // What a number column holds at its widest, as an amount mask that groups thousands shows it,
    // and a number a figure past it; empty for any other column.
    static std::pair<QString, QString> numbers(const schema::Column* c)
    {
        using T = schema::ColumnType;
        const T& t = c->parsedType;
        QString widest;
        int whole = 0;
        if (t.base == T::Decimal && t.precision > 0) {
            whole = t.precision - t.scale;
            widest = QString(whole, u'9');
        } else if (t.base == T::SmallInt || t.base == T::Int || t.base == T::Identity || t.base == T::BigInt) {
            widest = t.base == T::SmallInt ? QStringLiteral("32767")
                     : t.base == T::BigInt ? QStringLiteral("9223372036854775807")
                                           : QStringLiteral("2147483647");
            whole = int(widest.size());
        } else {
            return {};
        }
        for (qsizetype at = widest.size() - 3; at > 0; at -= 3)
            widest.insert(at, u'.');
        if (t.base == T::Decimal && t.scale > 0)
            widest += QLatin1Char(',') + QString(t.scale, u'9');
        return {widest, QString(whole + 1, u'9')};
    }
    // Every box of every panel with an "Abrir" bar over a grid or a list, of every form of the
    // registry: `visit` runs with the panel closed on the line of marks, and the line is put back.
    template <class F>
    void everyPanelBox(F&& visit)
    {
        static const QRegularExpression panelName(QStringLiteral("^(\\w+)_act$"));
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
                const QString where =
                    code + QLatin1Char(' ') + f->objectName() + QLatin1Char(' ') + panel->objectName();
                const QStringList kept = line(list);
                const int columns = qobject_cast<QTableWidget*>(list) ? static_cast<QTableWidget*>(list)->columnCount()
                                                                      : static_cast<QTreeWidget*>(list)->columnCount();
                // Which box shows which cell: each cell marked, the panel opened on them.
                QStringList marks;
                for (int c = 0; c < columns; ++c)
                    marks << QStringLiteral("M%1Q").arg(c);
                if (!open(f, bar, list, panel, marks))
                    continue;
                QList<PanelBox> shown;
                for (QLineEdit* box : panel->findChildren<QLineEdit*>()) {
                    const qsizetype c = marks.indexOf(box->text());
                    if (c < 0 || boxLength(box) >= 32767 || !box->isEnabled() || box->isReadOnly())
                        continue;
                    const QStringList held = heldColumn(box);
                    const schema::Table* t =
                        held.isEmpty() ? nullptr : schema::Definitions::instance().table(held.value(0));
                    shown << PanelBox{where + QLatin1Char(' ') + box->objectName(), box, int(c), boxLength(box),
                                      t ? t->column(held.value(1)) : nullptr};
                }
                close(panel);
                for (const PanelBox& b : shown)
                    visit(f, bar, list, panel, marks, b);
                told([&] { write(list, kept); });
            }
        });
    }
};

// A cell the box's column cannot hold (a box that names none: longer than the box takes) shows
// whole, and its accept refuses it, told, the box painted; the line stays as it was. Opened then
// on a line that fits, the box takes its own length again; refused and typed over, it does too,
// and loses the error colour with the longer text.
TEST_F(PanelBoxes, EveryPanelBoxOpenedOnACellItsColumnCannotHoldShowsItWholeAndRefusesIt)
{
    QStringList walked, faults;
    everyPanelBox([&](Form* f, QToolBar* bar, QWidget* list, QWidget* panel, const QStringList& marks,
                      const PanelBox& b) {
        walked << b.name;
        QStringList cells = marks;
        if (b.held && b.held->parsedType.length > 0)
            cells[b.column] = QString(b.held->parsedType.length + 1, u'N');
        else if (b.held && !numbers(b.held).second.isEmpty())
            cells[b.column] = numbers(b.held).second;
        else
            cells[b.column] = QString(b.length + 1, u'N');
        if (!openedWhole(f, bar, list, panel, cells, b, faults))
            return;
        const QStringList accepting = accept(panel);
        if (line(list) != cells)
            faults << b.name + QStringLiteral(": the accept wrote \"") + line(list).join(u'|') + QLatin1Char('"');
        if (accepting.isEmpty() || !panel->isVisible())
            faults << b.name + QStringLiteral(": the accept refused nothing, or said nothing");
        close(panel);
        if (cells[b.column].size() <= b.length)
            return;
        // Opened then on a line that fits, the box takes its own length again.
        if (marks[b.column].size() <= b.length && open(f, bar, list, panel, marks)) {
            told([&] {
                b.box->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(b.box, Qt::Key_End);
                QTest::keyClicks(b.box, QString(b.length + 1, u'9'));
            });
            if (b.box->text().size() != b.length)
                faults << b.name
                              + QStringLiteral(": opened on a line that fits, takes %1 of %2")
                                    .arg(b.box->text().size())
                                    .arg(b.length);
            close(panel);
        }
        // Refused and typed over, it takes its own length again, and loses the error colour.
        if (open(f, bar, list, panel, cells)) {
            accept(panel);
            told([&] {
                b.box->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(b.box, Qt::Key_Home);
                QTest::keyClick(b.box, Qt::Key_End, Qt::ShiftModifier);
                QTest::keyClicks(b.box, QString(b.length + 1, u'9'));
            });
            if (b.box->text().size() != b.length)
                faults << b.name
                              + QStringLiteral(": typed over, holds %1 of %2").arg(b.box->text().size()).arg(b.length);
            if (backColor(b.box) == ErrorColor)
                faults << b.name + QStringLiteral(": typed over, keeps the error colour");
            close(panel);
        }
    });
    for (const char* panel : {"FrmASIE Cuen_act Cuen_dat(5)"})
        EXPECT_TRUE(walked.join(u'\n').contains(QLatin1String(panel))) << panel << " not walked";
    EXPECT_FALSE(walked.isEmpty());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << "\nwalked:\n"
                                  << walked.join(u'\n').toStdString();
}

// A box that takes fewer characters than its column, opened on a value the column holds one
// character longer than the box (a number: the widest its column holds, shown grouped), shows it
// whole and unpainted, and its accept refuses none of it: the line stays as it was.
TEST_F(PanelBoxes, EveryPanelBoxNarrowerThanItsColumnKeepsAStoredValueTheColumnHolds)
{
    QStringList walked, faults;
    everyPanelBox([&](Form* f, QToolBar* bar, QWidget* list, QWidget* panel, const QStringList& marks,
                      const PanelBox& b) {
        if (!b.held)
            return;
        QStringList cells = marks;
        if (b.held->parsedType.length > b.length)
            cells[b.column] = QString(b.length + 1, u'N');
        else if (numbers(b.held).first.size() > b.length)
            cells[b.column] = numbers(b.held).first;
        else
            return;
        walked << b.name;
        if (!openedWhole(f, bar, list, panel, cells, b, faults))
            return;
        if (backColor(b.box) == ErrorColor)
            faults << b.name + QStringLiteral(": opens painted in error");
        for (const QString& said : accept(panel))
            if (said.contains(QStringLiteral(" Caracteres !!")) || said.contains(QStringLiteral("Fuera de Rango !!")))
                faults << b.name + QStringLiteral(": the accept told \"") + said + QLatin1Char('"');
        if (line(list) != cells)
            faults << b.name + QStringLiteral(": the accept wrote \"") + line(list).join(u'|') + QLatin1Char('"');
        close(panel);
    });
    for (const char* box :
         {"FrmINFO Para_act Para_dat_nomb", "FrmINFO Para_act Para_dat_ordp", "FrmINFO Para_act Para_dat_ords",
          "FrmASIE Cuen_act Cuen_dat(3)", "FrmASIE Cuen_act Cuen_dat(4)", "FrmIACN Indi_act Indi_dat(1)"})
        EXPECT_TRUE(walked.join(u'\n').contains(QLatin1String(box))) << box << " not walked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << "\nwalked:\n"
                                  << walked.join(u'\n').toStdString();
}

} // namespace
} // namespace velmor::test
