// The walk of the masters the dispatcher opens: each found as the user finds it, its code box's
// search window run as the user runs it, the codes it lists read, a code typed or picked, and
// what the form then shows and says.
#pragma once

#include "app/stayroad.h"
#include "framework/combos.h"
#include "lookups/FrmBUSQ.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

namespace velmor::test {

// A master found as the dispatcher opens it: a code box in the key frame, a name box, and the
// entry bar.
inline bool isMaster(Form* f)
{
    const QStringList words = f->Comm_bar() ? f->Comm_bar()->words() : QStringList();
    const auto* key = f->findChild<QGroupBox*>(QStringLiteral("Inicial_frm"));
    return key && key->findChild<QLineEdit*>() && f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb"))
           && words.contains(Act::Nuevo) && words.contains(Act::Eliminar);
}

class MasterWalk : public StayRoad {
protected:
    // The form a menu code opens, the only one on the frame, settled; null when none.
    Form* opened(const QString& menu)
    {
        Abre_prs(menu);
        pump();
        Form* f = frame->forms().size() == 1 ? frame->forms().first() : nullptr;
        if (f)
            settle(f);
        return f;
    }
    // The code box of a master: its own, or the first box of its key frame.
    static QLineEdit* codeOf(Form* f)
    {
        return f->codeBox() ? f->codeBox()
                            : f->findChild<QGroupBox*>(QStringLiteral("Inicial_frm"))->findChild<QLineEdit*>();
    }
    // Messages shown while `run` runs, whatever they say.
    template <class F>
    static QStringList told(F&& run)
    {
        return toldWhile(std::forward<F>(run), 8);
    }
    // "+" typed into the code box, and the search window it opens (beside the form, or modal) run
    // as the user runs it: "*" searched and `work` done on the rows listed. False when no window.
    bool search(QLineEdit* code, const std::function<void(QTreeWidget*)>& work)
    {
        bool opened = false;
        const auto inWindow = [&](FrmBUSQ* w) {
            opened = true;
            auto* phrase = find<QLineEdit>(w, "Fras_trb");
            phrase->setFocus(Qt::OtherFocusReason);
            phrase->setText(QStringLiteral("*"));
            QTest::keyClick(phrase, Qt::Key_Return);
            auto* list = find<QTreeWidget>(w, "Busq_lvw");
            list->setFocus(Qt::OtherFocusReason);
            work(list);
        };
        scriptedSeams().duringModal = [&](QDialog* d) {
            if (FrmBUSQ* w = d->findChild<FrmBUSQ*>())
                inWindow(w);
        };
        scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("1"));
        code->setFocus(Qt::OtherFocusReason);
        pump();
        QTest::keyClicks(code, QStringLiteral("+"));
        pump();
        for (QMdiSubWindow* s : frame->area()->subWindowList())
            if (FrmBUSQ* w = s->findChild<FrmBUSQ*>()) {
                inWindow(w);
                pump();
            }
        // The modal answer is left unused by a window beside the form; the clock stays held.
        const QDateTime held = scriptedSeams().fixedNow;
        scriptedSeams().reset();
        scriptedSeams().fixedNow = held;
        return opened;
    }
    // The codes the window lists (left with Esc), empty when the box opens no window.
    std::optional<QStringList> listed(QLineEdit* code)
    {
        QStringList codes;
        code->clear();
        const bool opened = search(code, [&](QTreeWidget* list) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                codes << list->topLevelItem(i)->text(0).trimmed();
            QTest::keyClick(list, Qt::Key_Escape);
        });
        pump();
        if (!opened) {
            // The "+" typed is no code to read as the form closes.
            code->clear();
            return std::nullopt;
        }
        return codes;
    }
    // The row of the code chosen in the window with Enter.
    void pickIn(QLineEdit* code, const QString& wanted)
    {
        search(code, [&](QTreeWidget* list) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                if (list->topLevelItem(i)->text(0).trimmed() == wanted)
                    list->setCurrentItem(list->topLevelItem(i));
            ASSERT_EQ(list->currentItem() ? list->currentItem()->text(0).trimmed() : QString(), wanted);
            QTest::keyClick(list, Qt::Key_Return);
        });
        pump();
    }
    // The code typed and left with Enter, as the user gives it.
    void typed(QLineEdit* code, const QString& text)
    {
        code->setFocus(Qt::OtherFocusReason);
        pump();
        code->clear();
        QTest::keyClicks(code, text);
        QTest::keyClick(code, Qt::Key_Return);
        pump();
    }
    // What every control of the form shows.
    static QStringList shown(Form* f)
    {
        QStringList values{QStringLiteral("Datos=") + QString::number(f->Datos()->isEnabled())};
        for (QWidget* w : f->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
                continue;
            QString v;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                v = e->text();
            } else if (auto* c = qobject_cast<QComboBox*>(w)) {
                v = c->currentText();
            } else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
                v = QString::number(b->isChecked());
            } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
                v = t->toPlainText();
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                v = p->toPlainText();
            } else if (auto* d = qobject_cast<QDateTimeEdit*>(w)) {
                v = d->dateTime().toString(Qt::ISODate);
            } else if (auto* l = qobject_cast<QLabel*>(w)) {
                v = l->text();
            } else if (auto* g = qobject_cast<QTableWidget*>(w)) {
                for (int r = 0; r < g->rowCount(); ++r)
                    for (int c = 0; c < g->columnCount(); ++c)
                        v += (g->item(r, c) ? g->item(r, c)->text() : QString()) + QLatin1Char('|');
            } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
                for (QTreeWidgetItemIterator it(tree); *it; ++it)
                    for (int c = 0; c < tree->columnCount(); ++c)
                        v += (*it)->text(c) + QLatin1Char((*it)->checkState(c) == Qt::Checked ? '+' : '|');
            } else {
                continue;
            }
            values << name + QLatin1Char('=') + v;
        }
        return values;
    }
    static QString differences(const QStringList& wanted, const QStringList& got)
    {
        QStringList told;
        for (qsizetype i = 0; i < std::max(wanted.size(), got.size()); ++i)
            if (wanted.value(i) != got.value(i))
                told << QStringLiteral("    shows ") + got.value(i) + QStringLiteral(" for ") + wanted.value(i);
        return told.join(QLatin1Char('\n'));
    }
};

} // namespace velmor::test
