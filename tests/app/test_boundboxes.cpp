// Every box a form binds to a column refuses, as it is left and at the confirmation, a text its
// column cannot store as typed: the box keeps the text, marked, "Aceptar" tells why and writes
// nothing. Walked over every form the program registers, as the dispatcher opens them.
#include "app/formwalk.h"
#include "framework/bindings.h"
#include "framework/convert.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace velmor::test {
namespace {

class BoundBoxes : public FormWalk {
protected:
    // The rows of the table and of the work log, which every save writes in its transaction.
    static QString rows(const QString& table)
    {
        const QString logged = q(QStringLiteral("select count(*) from [TRABAJOS_PRIN]"));
        return table.isEmpty() ? logged
                               : q(QStringLiteral("select count(*) from [%1]").arg(table)) + QLatin1Char('/') + logged;
    }
    static QList<QLineEdit*> bound(Form* f)
    {
        QList<QLineEdit*> boxes;
        for (QLineEdit* box : f->findChildren<QLineEdit*>())
            if (!Colu_box(box).isEmpty())
                boxes << box;
        return boxes;
    }
    static int decimalsOf(QLineEdit* box)
    {
        const QStringList column = Colu_box(box);
        return Deci_col(column.value(0), column.value(1));
    }
};

// Texts a number column cannot store as typed: a decimal more than it holds, a letter, an
// exponent, a comma and a point taken the other way round.
QStringList unstorable(int decimals)
{
    return {decimals == 0 ? QStringLiteral("1,5") : QStringLiteral("1,") + QString(decimals + 1, u'1'),
            QStringLiteral("2A"), QStringLiteral("1e5"), QStringLiteral("1,234.56")};
}

TEST_F(BoundBoxes, EveryNumberBoxKeepsAnUnstorableTextMarkedAndItsSaveRefusesIt)
{
    // Boxes the walk does not type into, with why.
    const struct {
        const char* form;
        const char* box;
        const char* why;
    } apart[] = {
        // A slot length that reads as no number is the house's 30 minutes, written back in the box.
        {"FrmTPLA", "Inte_trb", "slot length"},
        {"FrmPLAZ", "Inte_trb", "slot length"},
        // A last number issued is read up to what is no number ("12AB" is 12), as it always was.
        {"FrmNUME", "Ulti_trb", "numerator's last number"},
    };
    QStringList walked, faults;
    everyForm([&](const QString& code, Form* f) {
        QList<QLineEdit*> boxes;
        for (QLineEdit* box : bound(f))
            if (decimalsOf(box) >= 0 && std::none_of(std::begin(apart), std::end(apart), [&](const auto& a) {
                    return f->objectName() == QLatin1String(a.form) && box->objectName() == QLatin1String(a.box);
                }))
                boxes << box;
        if (boxes.isEmpty())
            return;
        const QString where = code + QLatin1Char(' ') + f->objectName();
        if (!editing(f)) {
            faults << where + QStringLiteral(": no action opens its boxes");
            return;
        }
        const QString action = f->action();
        for (QLineEdit* box : boxes) {
            const QString name = where + QLatin1Char(' ') + box->objectName();
            walked << name;
            reach(f, box);
            for (const QString& typed : unstorable(decimalsOf(box))) {
                const QString fault = name + QStringLiteral(" \"") + typed + QStringLiteral("\": ");
                bool focused = false;
                // Leaving the code box first may tell something of the code; the box is then typed.
                const QStringList leaving = told([&] {
                    box->clear();
                    for (int i = 0; i < 2 && QApplication::focusWidget() != box; ++i) {
                        box->setFocus(Qt::TabFocusReason);
                        pump();
                    }
                    focused = QApplication::focusWidget() == box;
                    QTest::keyClicks(box, typed);
                    f->Situacion()->setFocus(Qt::TabFocusReason);
                    pump();
                });
                if (!focused) {
                    faults << fault + QStringLiteral("takes no focus");
                    break;
                }
                const QString kept = typed.left(box->maxLength());
                const QString why = refusalOf(box);
                if (box->text().compare(kept, Qt::CaseInsensitive) != 0)
                    faults << fault + QStringLiteral("left as \"") + box->text() + QLatin1Char('"');
                if (why.isEmpty()) {
                    faults << fault + QStringLiteral("not marked refused ") + leaving.join(u'|');
                    continue;
                }
                const QString before = rows(Colu_box(box).value(0));
                const QStringList accepting = told([&] { choose(f, QStringLiteral("Aceptar")); });
                if (accepting != QStringList{why})
                    faults << fault + QStringLiteral("\"Aceptar\" told ") + accepting.join(u'|');
                if (rows(Colu_box(box).value(0)) != before)
                    faults << fault + QStringLiteral("written");
                if (f->action() != action)
                    faults << fault + QStringLiteral("left its action");
                if (refusalOf(box) != why)
                    faults << fault + QStringLiteral("mark lost at \"Aceptar\"");
            }
            box->clear();
        }
    });
    EXPECT_FALSE(walked.isEmpty());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A master found as the dispatcher opens it: a code box in the key frame, a name box, and the
// entry bar.
bool isMaster(Form* f)
{
    const QStringList words = f->Comm_bar() ? f->Comm_bar()->words() : QStringList();
    const auto* key = f->findChild<QGroupBox*>(QStringLiteral("Inicial_frm"));
    return key && key->findChild<QLineEdit*>() && f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb"))
           && words.contains(Act::Nuevo) && words.contains(Act::Eliminar);
}

// The server's text holds no NUL: pasted into a master's first text box, it is kept as pasted and
// the save refuses it, where it was cut at or dropped.
TEST_F(BoundBoxes, EveryMasterRefusesToSaveATextPastedWithANul)
{
    const QString pasted = QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD");
    const QString refusal = QStringLiteral("El Texto Contiene un Carácter Nulo, que no Puede Guardarse !!");
    QStringList walked, faults;
    everyForm([&](const QString& code, Form* f) {
        if (!isMaster(f))
            return;
        const QString where = code + QLatin1Char(' ') + f->objectName();
        QLineEdit* box = nullptr;
        for (QLineEdit* b : bound(f))
            if (decimalsOf(b) < 0 && Long_col(Colu_box(b).value(0), Colu_box(b).value(1)) > 0) {
                box = b;
                break;
            }
        // A master that writes its row itself: its name box, and the work log for what is stored.
        if (!box)
            box = f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb"));
        walked << where + QLatin1Char(' ') + box->objectName();
        if (!editing(f) || f->action() != Act::Nuevo) {
            faults << where + QStringLiteral(": \"Nuevo\" opens no record");
            return;
        }
        // Its record opened by a code not stored, the name given, so that only the NUL stops the
        // save.
        openByCode(f);
        if (!f->Datos()->isEnabled()) {
            faults << where + QStringLiteral(": no record opened by a new code");
            return;
        }
        if (QLineEdit* name = f->findChild<QLineEdit*>(QStringLiteral("Nomb_trb")); name && name != box)
            name->setText(QStringLiteral("NOMBRE"));
        reach(f, box);
        told([&] {
            box->clear();
            for (int i = 0; i < 2 && QApplication::focusWidget() != box; ++i) {
                box->setFocus(Qt::TabFocusReason);
                pump();
            }
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keySequence(box, QKeySequence::Paste);
            pump();
        });
        if (box->text() != pasted) {
            faults << where + QStringLiteral(": pasted as ") + box->text().toStdString().c_str();
            return;
        }
        const QString before = rows(Colu_box(box).value(0));
        const QStringList accepting = told([&] { choose(f, QStringLiteral("Aceptar")); });
        if (accepting != QStringList{refusal})
            faults << where + QStringLiteral(": \"Aceptar\" told ") + accepting.join(u'|');
        if (rows(Colu_box(box).value(0)) != before)
            faults << where + QStringLiteral(": written");
        if (f->action() != Act::Nuevo || box->text() != pasted)
            faults << where + QStringLiteral(": left its action or its text");
    });
    EXPECT_FALSE(walked.isEmpty());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The same for what a query reads: a text pasted with a NUL into a box of a query's choices stops
// the query as it is run (F5), told, where the query ran on the text cut at the NUL or stripped
// of it. A code box's own look-up may refuse it first.
TEST_F(BoundBoxes, EveryQueryRefusesToRunOnAChoicePastedWithANul)
{
    const QString pasted = QStringLiteral("AB") + QChar(u'\0') + QStringLiteral("CD");
    const QString refusal = QStringLiteral("El Texto Contiene un Carácter Nulo, que no Puede Guardarse !!");
    // Boxes that no query reads on F5, with why.
    const struct {
        const char* form;
        const char* box;
        const char* why;
    } apart[] = {
        {"FrmCHIS", "Paci_trb", "F5 reloads the history of the patient read as the box was left"},
        {"FrmCVAD", "Medi_trb", "the vademecum is searched as the box is left"},
        {"FrmCEXI", "Arti_trb", "the query looks the article up first and refuses one not found"},
    };
    QStringList walked, faults;
    everyForm([&](const QString& code, Form* f) {
        auto* choices = f->findChild<QGroupBox*>(QStringLiteral("Parametros"));
        if (!choices)
            return;
        for (QLineEdit* box : choices->findChildren<QLineEdit*>()) {
            // A date box's own line holds no text of the user's.
            if (!box->isVisibleTo(f) || !box->isEnabled() || box->isReadOnly()
                || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
                continue;
            if (std::any_of(std::begin(apart), std::end(apart), [&](const auto& a) {
                    return f->objectName() == QLatin1String(a.form) && box->objectName() == QLatin1String(a.box);
                }))
                continue;
            const QString where = code + QLatin1Char(' ') + f->objectName() + QLatin1Char(' ') + box->objectName();
            walked << where;
            told([&] {
                box->setFocus(Qt::TabFocusReason);
                pump();
                QGuiApplication::clipboard()->setText(pasted);
                QTest::keySequence(box, QKeySequence::Paste);
                pump();
            });
            const QStringList running = told([&] {
                QTest::keyClick(box, Qt::Key_F5);
                pump();
            });
            if (running.contains(refusal) ? box->text() != pasted : refusalOf(box).isEmpty())
                faults << where + QStringLiteral(": F5 told ") + running.join(u'|') + QStringLiteral(", the box holds ")
                              + QString(box->text()).replace(QChar(u'\0'), QLatin1String("\\0"));
            box->clear();
        }
    });
    EXPECT_FALSE(walked.isEmpty());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
} // namespace velmor::test
