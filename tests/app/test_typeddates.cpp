// Every date box of the forms takes a date typed digit by digit as the others do, reads it whole
// when it is left, and refuses one that does not exist with the house message, keeping what was
// typed: the shared date box and the typed-date text box alike.
#include "support/masterform.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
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
        const char* value = "1";
    } boxes[] = {{"RFAA", "FrmASIE", "Fech_trb", nullptr},
                 {"PA", "FrmFOND", "Fech_trb", nullptr},
                 {"RNAC", "FrmLIQI", "Fech_trb", "Liqi_trb"},
                 {"AB", "FrmATUR", "Fech_trb", nullptr},
                 {"LAA", "FrmLIQU", "Fini_trb", nullptr},
                 // Boxes a mode or a panel shows: the cut-off and the accreditation date of the
                 // bank query, the next call of the current account, a report's date parameter,
                 // an account's validity.
                 {"REBBB", "FrmCBAN", "Fech_trb", nullptr},
                 {"REBBB", "FrmCBAN", "Facr_trb", nullptr},
                 {"RBBBA", "FrmCCTE", "Fech_trb_prox", nullptr},
                 {"TG", "FrmLINF", "Fech_trb(1)", nullptr},
                 {"RFCA", "frmCUEN", "Vali_trb_inic", "Cuen_trb"},
                 // A user's validity, which a date it stores as none would end at the login.
                 {"YA", "FrmUSUA", "Vali_trb_inic", "Usua_trb", "PRUEBA"},
                 {"YA", "FrmUSUA", "Vali_trb_fina", "Usua_trb", "PRUEBA"},
                 // A patient's birth date, a typed-date text box of a record's detail.
                 {"VAA", "FrmPACI", "Fech_trb_naci", "Paci_trb"}};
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
        {"31042026", {}, "31/04/2026"},
        {"01122026", QDate(2026, 12, 1), "01/12/2026"},
        // A year the columns store as no date is none to type either.
        {"31121899", {}, "31/12/1899"},
        {"01011900", QDate(1900, 1, 1), "01/01/1900"},
        {"31129999", QDate(9999, 12, 31), "31/12/9999"},
        // A fifth figure of the year is not taken: the year typed is 1000.
        {"01/01/10000", {}, "01/01/1000"},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.form);
        Form* f = openCode(b.menu, b.form);
        ASSERT_TRUE(f);
        // Under an action where the form has one: the box is open to typing.
        if (b.code)
            openRecord(f, QStringLiteral("Nuevo"), b.code, QLatin1String(b.value));
        else if (QAction* nuevo = f->Comm_bar()->action(QStringLiteral("Nuevo")); nuevo && nuevo->isEnabled())
            choose(f, QStringLiteral("Nuevo"));
        f->Datos()->setEnabled(true);
        QWidget* box = find<QWidget>(f, b.box);
        ASSERT_TRUE(box);
        for (QWidget* w = box; w && w != f; w = w->parentWidget()) {
            w->setEnabled(true);
            w->setVisible(true);
        }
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

// A period whose start is typed past its end keeps both dates as typed; the query, or the
// confirmation of a process over the period, tells it and runs nothing.
TEST_F(TypedDates, APeriodThatEndsBeforeItStartsIsToldAndNothingRuns)
{
    const struct {
        const char* menu;
        const char* form;
        bool confirms; // a process confirmed under "Nuevo" rather than a query
    } forms[] = {{"DFB", "FrmCATE", false},  {"GNB", "FrmCEST", false},  {"AFAA", "FrmCTUR", false},
                 {"VATA", "FrmCPAC", false}, {"KD", "FrmAPRT", false},   {"KNB", "FrmCPRT", false},
                 {"JNA", "FrmCINT", false},  {"LD", "FrmFACT", false},   {"LNA", "FrmCLIQ", false},
                 {"JNFD", "FrmCDSP", false}, {"PNAB", "FrmCFND", false}, {"REBDC", "FrmCVAL", false},
                 {"ADA", "FrmDIST", true},   {"JTGA", "FrmDISP", true}};
    const QString told = QStringLiteral("La Fecha Desde es Posterior a la Fecha Hasta !!");
    for (const auto& c : forms) {
        SCOPED_TRACE(c.form);
        Form* f = openCode(c.menu, c.form);
        ASSERT_TRUE(f);
        if (c.confirms)
            choose(f, QStringLiteral("Nuevo"));
        auto* from = find<QDateEdit>(f, "Fini_trb");
        auto* to = find<QDateEdit>(f, "Ffin_trb");
        ASSERT_TRUE(from && to);
        // In view as the modes that ask for a period show it.
        for (QWidget* box : {static_cast<QWidget*>(from), static_cast<QWidget*>(to)})
            for (QWidget* w = box; w && w != f; w = w->parentWidget())
                w->setVisible(true);
        to->setDate(QDate(2026, 12, 1));
        from->setFocus(Qt::TabFocusReason);
        pump();
        QTest::keyClicks(from, QStringLiteral("30122026"));
        to->setFocus(Qt::TabFocusReason);
        pump();
        f->Situacion()->setFocus(Qt::TabFocusReason);
        pump();
        EXPECT_EQ(from->date(), QDate(2026, 12, 30));
        EXPECT_EQ(to->date(), QDate(2026, 12, 1));

        const qint64 logged = Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")).toLongLong();
        auto* list = f->findChild<QTreeWidget*>(QStringLiteral("Anal_lvw"));
        if (list)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("ANTERIOR")}));
        scriptedUi().expect(told);
        if (c.confirms) {
            accept(f);
        } else {
            QAction* run = f->findChild<QToolBar*>(QStringLiteral("Anal_bar"))->findChild<QAction*>(Act::Actualizar);
            ASSERT_TRUE(run);
            run->trigger();
            pump();
        }
        EXPECT_TRUE(scriptedUi().allShown());
        // Nothing was read or written: the old result stays, the work log holds no new line.
        if (list) {
            EXPECT_EQ(list->topLevelItemCount(), 1);
        }
        EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")).toLongLong(), logged);
        EXPECT_EQ(from->date(), QDate(2026, 12, 30));
        if (c.confirms) {
            EXPECT_EQ(f->action(), QStringLiteral("Nuevo"));
        }
        f->Cier_frm(CloseReason::Program);
        pump();
    }
}

} // namespace
} // namespace velmor::test
