// Every date box of the forms takes a date typed digit by digit as the others do, reads it whole
// when it is left, and refuses one that does not exist with the house message, keeping what was
// typed: the shared date box and the typed-date text box alike.
#include "support/masterform.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class TypedDates : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({});
        scriptedSeams().fixedNow = QDateTime(QDate(2026, 12, 30), QTime(9, 0));
    }
};

// The text a date box shows (its line) and the date it holds, or for a text box its text.
QString shown(QWidget* box)
{
    if (auto* d = qobject_cast<QDateEdit*>(box))
        return d->findChild<QLineEdit*>()->text();
    return static_cast<QLineEdit*>(box)->text();
}

TEST_F(TypedDates, EveryFormsDateBoxReadsTheTypedDateWholeAndRefusesOneThatDoesNotExist)
{
    const struct {
        const char* menu;
        const char* form;
        const char* box;
        const char* code; // the record's code box, read first where the form has one
    } boxes[] = {{"RFAA", "FrmASIE", "Fech_trb", nullptr},
                 {"PA", "FrmFOND", "Fech_trb", nullptr},
                 {"RNAC", "FrmLIQI", "Fech_trb", "Liqi_trb"},
                 {"AB", "FrmATUR", "Fech_trb", nullptr},
                 {"LAA", "FrmLIQU", "Fini_trb", nullptr}};
    const struct {
        const char* typed;
        QDate date; // invalid: refused
        const char* shown;
    } cases[] = {
        {"31022027", {}, "31/02/2027"},
        {"29022027", {}, "29/02/2027"},
        {"29022028", QDate(2028, 2, 29), "29/02/2028"},
        {"15132026", {}, "15/13/2026"},
        {"311227", QDate(2027, 12, 31), "31/12/2027"},
        {"00000000", {}, "00/00/0000"},
        {"01122026", QDate(2026, 12, 1), "01/12/2026"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.form);
        Form* f = openCode(b.menu, b.form);
        ASSERT_TRUE(f);
        // Under an action where the form has one: the box is open to typing.
        if (b.code)
            openRecord(f, QStringLiteral("Nuevo"), b.code, QStringLiteral("1"));
        else if (QAction* nuevo = f->Comm_bar()->action(QStringLiteral("Nuevo")); nuevo && nuevo->isEnabled())
            choose(f, QStringLiteral("Nuevo"));
        f->Datos()->setEnabled(true);
        QWidget* box = find<QWidget>(f, b.box);
        ASSERT_TRUE(box);
        for (QWidget* w = box; w && w != f; w = w->parentWidget())
            w->setEnabled(true);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            if (auto* d = qobject_cast<QDateEdit*>(box))
                d->setDate(QDate(2026, 12, 30));
            else
                static_cast<QLineEdit*>(box)->clear();
            box->setFocus(Qt::TabFocusReason);
            pump();
            ASSERT_EQ(QApplication::focusWidget(), box);
            if (!c.date.isValid())
                scriptedUi().expect(QStringLiteral("Fecha Incorrecta !!"));
            QTest::keyClicks(box, QLatin1String(c.typed));
            f->Situacion()->setFocus(Qt::TabFocusReason);
            pump();
            EXPECT_TRUE(scriptedUi().allShown());
            EXPECT_EQ(shown(box), QLatin1String(c.shown));
            if (auto* d = qobject_cast<QDateEdit*>(box)) {
                EXPECT_EQ(d->date(), c.date.isValid() ? c.date : QDate(2026, 12, 30));
            }
        }
        f->Cier_frm();
        pump();
    }
}

} // namespace
} // namespace velmor::test
