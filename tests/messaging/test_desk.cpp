// The private notepad and the multimedia help.
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/richtext.h"
#include "messaging/FrmANOT.h"
#include "messaging/FrmAYUD.h"
#include "messaging/FrmZERN.h"
#include "support/formtest.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class Desk : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"TRABAJOS_PRIN", "USUARIOS_DETA", "USUARIOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        installHelp(frame.get());
        par().Ubic_par = base.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        delete FrmANOT::instance();
        FormTest::TearDown();
    }
    static QString note(int user, const char* column)
    {
        return Rspt_sql(QStringLiteral("select coalesce(%1, '<null>') from [USUARIOS_DETA] where usua_rgt = %2")
                            .arg(QLatin1String(column))
                            .arg(user));
    }
    // A help entry of the given size in bytes.
    void entry(const QString& name, qint64 size = 0)
    {
        QDir().mkpath(base.filePath(QStringLiteral("Ayudas")));
        QFile f(base.filePath(QStringLiteral("Ayudas/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.resize(size);
    }
    // F1 in the form; the help window's rows (title and length), and the list handed to `work`.
    QList<QStringList> helpOf(Form* f, const std::function<void(QTreeWidget*)>& work = {})
    {
        QList<QStringList> rows;
        scriptedSeams().duringModal = [&](QDialog* d) {
            d->show();
            pump();
            auto* list = d->findChild<QTreeWidget*>(QStringLiteral("Ayud_lvw"));
            ASSERT_TRUE(list);
            for (int r = 0; r < list->topLevelItemCount(); ++r)
                rows << QStringList{list->topLevelItem(r)->text(1), list->topLevelItem(r)->text(2)};
            if (work)
                work(list);
        };
        scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
        key(f, Qt::Key_F1);
        scriptedSeams().duringModal = nullptr;
        return rows;
    }

    QTemporaryDir base;
};

class FrmPRUE final : public Form {
public:
    FrmPRUE() : Form(QStringLiteral("FrmPRUE"), QStringLiteral("PRUEBA")) { Arma_bar({QStringLiteral("ABM")}); }
};

// The note keeps every character, quotes of both kinds included, from one opening to the next,
// whichever way the window was closed; an emptied note stores no plain text.
TEST_F(Desk, TheNoteIsKeptAsTypedWhicheverWayTheWindowCloses)
{
    const int ana = logIn(QStringLiteral("ANA"), QStringLiteral("5"));
    const QString text = QStringLiteral("Llamar a O'Brien \"urgente\" ñandú  ");
    const QList<std::function<void(FrmANOT*)>> closings = {
        [](FrmANOT* n) { QTest::keyClick(find<QTextEdit>(n, QStringLiteral("Nota_trb")), Qt::Key_Escape); },
        [](FrmANOT* n) { QTest::keyClick(find<QTextEdit>(n, QStringLiteral("Nota_trb")), Qt::Key_F12); },
        [](FrmANOT* n) { n->close(); },
    };
    for (int i = 0; i < closings.size(); ++i) {
        FrmANOT* n = FrmANOT::Most_ano();
        EXPECT_TRUE(find<QToolBar>(n, QStringLiteral("Nota_bar"))->isHidden()) << i;
        find<QTextEdit>(n, QStringLiteral("Nota_trb"))->setPlainText(text + QString::number(i));
        closings[i](n);
        pump();
        ASSERT_FALSE(FrmANOT::instance()) << i;
        EXPECT_EQ(note(ana, "anot_usd"), QStringLiteral("Llamar a O'Brien \"urgente\" ñandú  ") + QString::number(i));
        n = FrmANOT::Most_ano();
        EXPECT_EQ(find<QTextEdit>(n, QStringLiteral("Nota_trb"))->toPlainText(), text + QString::number(i)) << i;
        n->close();
        pump();
    }

    FrmANOT* n = FrmANOT::Most_ano();
    // A right click shows the format bar and another hides it; it is hidden at every opening.
    QTest::mouseClick(find<QTextEdit>(n, QStringLiteral("Nota_trb"))->viewport(), Qt::RightButton);
    EXPECT_TRUE(find<QToolBar>(n, QStringLiteral("Nota_bar"))->isVisible());
    find<QTextEdit>(n, QStringLiteral("Nota_trb"))->clear();
    n->close();
    pump();
    EXPECT_EQ(note(ana, "anot_usd"), QStringLiteral("<null>"));
    EXPECT_NE(note(ana, "anot_usd_rtfs"), QStringLiteral("<null>"));
    n = FrmANOT::Most_ano();
    EXPECT_TRUE(find<QToolBar>(n, QStringLiteral("Nota_bar"))->isHidden());
    EXPECT_TRUE(find<QTextEdit>(n, QStringLiteral("Nota_trb"))->toPlainText().isEmpty());
}

// F1 lists the entries of the window's key (a fourth letter is another key), titles without
// ".EXE", lengths in whole minutes; without a key, every entry.
TEST_F(Desk, F1ListsTheHelpOfTheWindowsKey)
{
    entry(QStringLiteral("ABC Alta de pacientes.avi"), 2500000);
    entry(QStringLiteral("ABC Consultas.exe"), 799999);
    entry(QStringLiteral("ABCD Otra ventana.avi"), 800000);
    auto* f = open(new FrmPRUE, QStringLiteral("ABC"));
    const QList<QStringList> own = {{QStringLiteral("ALTA DE PACIENTES.AVI"), QStringLiteral("3 Min.")},
                                    {QStringLiteral("CONSULTAS"), QStringLiteral("0 Min.")}};
    EXPECT_EQ(helpOf(f), own);
    EXPECT_FALSE(frame->Mens_tmr()->isActive());

    f->setHelpTopic(QString());
    EXPECT_EQ(helpOf(f).size(), 3);
    EXPECT_EQ(helpOf(f).value(2).value(1), QStringLiteral("1 Min."));

    // A key without entries shows no help window.
    f->setHelpTopic(QStringLiteral("XYZ"));
    key(f, Qt::Key_F1);
    EXPECT_TRUE(scriptedSeams().allUsed());

    // The toolbox's key is "02".
    entry(QStringLiteral("02 Herramientas.avi"));
    logIn(QStringLiteral("ANA"), QStringLiteral("5"));
    FrmZERN* t = FrmZERN::Most_her();
    QString listed;
    scriptedSeams().duringModal = [&](QDialog* d) {
        d->show();
        pump();
        const auto* list = d->findChild<QTreeWidget*>(QStringLiteral("Ayud_lvw"));
        ASSERT_TRUE(list);
        ASSERT_EQ(list->topLevelItemCount(), 1);
        listed = list->topLevelItem(0)->text(1);
    };
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    QTest::keyClick(t, Qt::Key_F1);
    EXPECT_EQ(listed, QStringLiteral("HERRAMIENTAS.AVI"));
    delete t;
}

// A video plays in the user's player and is not logged; a help program is started and logged
// for a logged-in user, never before login.
TEST_F(Desk, ChoosingAnEntryPlaysItAndLogsOnlyTheProgramsOfAUser)
{
    entry(QStringLiteral("ABC Alta.avi"), 10);
    entry(QStringLiteral("ABC Consultas.exe"), 10);
    QFile::setPermissions(base.filePath(QStringLiteral("Ayudas/ABC Consultas.exe")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto* f = open(new FrmPRUE, QStringLiteral("ABC"));
    const auto pick = [&](int row) {
        helpOf(f, [row](QTreeWidget* list) {
            list->setCurrentItem(list->topLevelItem(row));
            QTest::keyClick(list, Qt::Key_Return);
        });
    };
    const auto logged = [] { return Rspt_sql(QStringLiteral("select count(*) from [TRABAJOS_PRIN]")).toInt(); };

    scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    pick(0);
    EXPECT_EQ(scriptedSeams().shelled, QStringList{base.filePath(QStringLiteral("Ayudas/ABC Alta.avi"))});
    pick(1);
    EXPECT_EQ(scriptedSeams().started, QStringList{base.filePath(QStringLiteral("Ayudas/ABC Consultas.exe"))});
    EXPECT_EQ(logged(), 0);

    logIn(QStringLiteral("ANA"), QStringLiteral("5"));
    scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    pick(0);
    EXPECT_EQ(logged(), 0);
    pick(1);
    EXPECT_EQ(logged(), 1);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select acci_trb || ' ' || deta_trb from [TRABAJOS_PRIN]")),
              QStringLiteral("Ver CONSULTAS"));

    // Without a player the video is told not to play.
    scriptedSeams().expect(QStringLiteral("shell"), QString());
    scriptedUi().expect(QStringLiteral("No se Localiza Windows Media Player en su Equipo, por Favor Instálelo !!"));
    pick(0);
}

} // namespace
} // namespace velmor::test
