// Every Spanish letter, in either case, is taken wherever a grid or a list of a form takes a
// typed letter: the cell shows it as typed, upper-cased where the form upper-cases what is typed.
// Walked over every form the program registers, as the dispatcher opens them.
#include "app/formwalk.h"
#include "framework/listviews.h"
#include "framework/typing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {
namespace {

const QString Letters = QStringLiteral("ÁÉÍÓÚÜÑáéíóúüñ");

class TypedLetters : public FormWalk {
protected:
    // One key pressed on the control, which has the keyboard, with the character's own text.
    static void press(QWidget* control, const QString& text, Qt::Key key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(control, &down);
        QApplication::sendEvent(control, &up);
        pump();
    }
    static void letter(QWidget* control, QChar c) { press(control, QString(c), Qt::Key(c.toUpper().unicode())); }
    static void backspace(QWidget* control) { press(control, QStringLiteral("\b"), Qt::Key_Backspace); }

    // The cell `shown` reads is typed into on `control`: a probe letter first, then each Spanish
    // letter, each taken back with Backspace. Nothing when the cell takes no letter.
    void typeInto(QWidget* control, const std::function<QString()>& shown, const QString& where, QStringList& walked,
                  QStringList& faults)
    {
        QString base;
        bool takes = false;
        told([&] {
            base = shown();
            letter(control, u'A');
            takes = QApplication::focusWidget() == control && shown() == base + QLatin1Char('A');
            if (takes)
                backspace(control);
        });
        if (!takes)
            return;
        walked << where;
        for (const QChar c : Letters) {
            QString got;
            told([&] {
                base = shown();
                letter(control, c);
                got = shown();
                if (got.size() > base.size())
                    backspace(control);
            });
            const QString upper = Mayu_tec(QString(c));
            if (got != base + upper && !(keepsCase(control) && got == base + c))
                faults << where + QStringLiteral(": \"") + c + QStringLiteral("\" typed after \"") + base
                              + QStringLiteral("\" shows \"") + got + QLatin1Char('"');
        }
    }
};

TEST_F(TypedLetters, EveryGridAndListTakesEverySpanishLetterWhereverItTakesALetter)
{
    QStringList walked, faults;
    everyForm([&](const QString& code, Form* f) {
        if (editing(f))
            openByCode(f);
        const QString form = code + QLatin1Char(' ') + f->objectName() + QLatin1Char(' ');
        for (QTableWidget* grid : f->findChildren<QTableWidget*>()) {
            if (grid->rowCount() == 0)
                continue;
            told([&] { reach(f, grid); });
            for (int c = 0; c < grid->columnCount(); ++c) {
                if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0)
                    continue;
                told([&] {
                    grid->setFocus(Qt::OtherFocusReason);
                    grid->setCurrentCell(0, c);
                    pump();
                });
                if (grid->currentRow() != 0 || grid->currentColumn() != c)
                    continue;
                typeInto(
                    grid, [&] { return cellText(grid, 0, c); },
                    form + grid->objectName() + QStringLiteral(" column ") + QString::number(c), walked, faults);
            }
        }
        for (QTreeWidget* list : f->findChildren<QTreeWidget*>()) {
            if (list->topLevelItemCount() == 0)
                continue;
            told([&] { reach(f, list); });
            QTreeWidgetItem* item = list->topLevelItem(0);
            told([&] {
                list->setFocus(Qt::OtherFocusReason);
                list->setCurrentItem(item);
                pump();
            });
            // The column the list types into: the one the probe letter lengthens.
            QStringList before;
            for (int c = 0; c < list->columnCount(); ++c)
                before << item->text(c);
            told([&] { letter(list, u'A'); });
            int typed = -1;
            for (int c = 0; c < list->columnCount() && list->currentItem() == item; ++c)
                if (item->text(c) == before.at(c) + QLatin1Char('A'))
                    typed = c;
            if (typed < 0)
                continue;
            told([&] { backspace(list); });
            typeInto(
                list, [&] { return item->text(typed); },
                form + list->objectName() + QStringLiteral(" column ") + QString::number(typed), walked, faults);
        }
    });
    // Among them the grids and lists that kept bounds of their own.
    for (const char* grid : {"FrmASIE Cuen_hoj column 0", "FrmASMO Cuen_hoj column 0", "FrmTLQI Colu_lvw",
                             "FrmINFO Macr_lvw", "FrmATRI Cate_hoj", "FrmPERF Cate_lvw", "FrmATEN Carg_hoj"})
        EXPECT_TRUE(walked.join(u'\n').contains(QLatin1String(grid))) << grid << " not walked";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace velmor::test
