// The toolbox: F7 on a form, the forms handing themselves over while it is loaded, the photo
// over the buttons, its bar administration giving a limited user an action, its other tools
// and its place on the screen.
#include "admin/FrmACCE.h"
#include "admin/FrmBLOQ.h"
#include "admin/dispatch.h"
#include "admin/forms.h"
#include "admin/session.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "messaging/FrmANOT.h"
#include "messaging/FrmZERN.h"
#include "messaging/forms.h"
#include "platform/office/office.h"
#include "support/formtest.h"

#include <QBuffer>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class FrmCAJE final : public Form {
public:
    FrmCAJE() : Form(QStringLiteral("FrmCAJE"), QStringLiteral("CAJEROS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        addText(Inicial_frm(), QStringLiteral("Caje_trb"), QStringLiteral("Código :"), 4);
    }
};

class Toolbox : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"PROCESOS_USUA", "PROCESOS_OBJE", "PROCESOS_AVIS", "PROCESOS_PRIN", "USUARIOS_DETA",
                              "USUARIOS_PRIN", "TRABAJOS_PRIN"})
            Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(t)));
        admin::registerForms();
        installToolbox(frame.get());
    }
    void TearDown() override
    {
        delete FrmZERN::instance();
        delete FrmANOT::instance();
        FormTest::TearDown();
    }
    void become(int key, const QString& code, const QString& level)
    {
        par().Urgt_par = QString::number(key);
        par().Usua_par = code;
        par().Acce_par = level;
    }
    static QAction* tool(FrmZERN* t, const QString& word)
    {
        for (QAction* a : find<QToolBar>(t, QStringLiteral("Caja_bar"))->actions())
            if (a->data().toString() == word)
                return a;
        ADD_FAILURE() << "no tool " << word.toStdString();
        return nullptr;
    }
};

// F7 shows the toolbox on the form; its "Configuracion" administers that form's bar, and what
// it grants a limited user is what the user then finds enabled.
TEST_F(Toolbox, F7ConfigurationGrantsAnActionToALimitedUser)
{
    const int perez = logIn(QStringLiteral("PEREZ"), QStringLiteral("6"));
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    inicio().loggedIn = true;
    auto* f = open(new FrmCAJE);
    key(f, Qt::Key_F7);
    FrmZERN* t = FrmZERN::instance();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(t->origin(), f);
    EXPECT_TRUE(find<QToolBar>(t, QStringLiteral("Caja_bar"))->isVisible());
    EXPECT_TRUE(frame->Gene_tmr()->isActive());

    bool administered = false;
    scriptedSeams().duringModal = [&](QDialog* d) {
        auto* acce = d->findChild<FrmACCE*>();
        ASSERT_TRUE(acce);
        d->show();
        pump();
        EXPECT_EQ(find<QLineEdit>(acce, "Orig_trb")->text(), QStringLiteral("FRMCAJE"));
        QTreeWidget* cadm = find<QTreeWidget>(acce, "Cadm_lvw");
        cadm->clearSelection();
        for (int r = 0; r < cadm->topLevelItemCount(); ++r)
            if (cadm->topLevelItem(r)->text(0) == QLatin1String("PEREZ"))
                cadm->topLevelItem(r)->setSelected(true);
        for (int c = 0; c < cadm->columnCount(); ++c)
            if (cadm->headerItem()->text(c) == QLatin1String("Nuevo"))
                emit cadm->header()->sectionClicked(c);
        choose(acce, QStringLiteral("Aceptar"));
        administered = true;
    };
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("1"));
    // The digit presses the button of its number: 6 is "Configuracion".
    QTest::keyClick(t, Qt::Key_6);
    pump();
    EXPECT_TRUE(administered);
    // Without "Herramientas" the toolbox goes after one tool.
    EXPECT_FALSE(FrmZERN::instance());
    EXPECT_FALSE(frame->Gene_tmr()->isActive());
    EXPECT_EQ(Rspt_sql(QStringLiteral("select usua_pcu || '=' || acti_pcu from [PROCESOS_USUA] "
                                      "where proc_pcu = 'FRMCAJE'")),
              QStringLiteral("PEREZ=Nuevo,"));

    become(perez, QStringLiteral("PEREZ"), QStringLiteral("6"));
    auto* again = open(new FrmCAJE);
    EXPECT_TRUE(again->Comm_bar()->isEnabled(QStringLiteral("Nuevo")));
    EXPECT_FALSE(again->Comm_bar()->isEnabled(QStringLiteral("Abrir")));
}

// Loaded after login, the toolbox is told of every form made active; the photo covers the
// buttons until it is clicked, and the buttons hide again after a tool.
TEST_F(Toolbox, ActiveFormsHandThemselvesOverAndThePhotoCoversTheButtons)
{
    const int admin = logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    QPixmap px(8, 8);
    px.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    px.save(&buffer, "PNG");
    ASSERT_TRUE(Grab_sql(QStringLiteral("update [USUARIOS_DETA] set foto_usd = decode('%1', 'hex') where usua_rgt = %2")
                             .arg(QString::fromLatin1(png.toHex()))
                             .arg(admin)));
    inicio().Herr_par = true;
    FrmZERN* t = FrmZERN::Most_her();
    EXPECT_TRUE(find<QLabel>(t, QStringLiteral("Foto_trb"))->isVisible());
    EXPECT_FALSE(find<QToolBar>(t, QStringLiteral("Caja_bar"))->isVisible());
    EXPECT_EQ(t->helpTopic(), QStringLiteral("02"));
    EXPECT_EQ(tool(t, QStringLiteral("Configuracion"))->toolTip(), QStringLiteral("Configuración de la Prestación"));
    EXPECT_TRUE(tool(t, QStringLiteral("Mensajeria"))->isEnabled());

    auto* f = open(new FrmCAJE);
    EXPECT_EQ(t->origin(), f);
    EXPECT_EQ(find<QLineEdit>(t, QStringLiteral("Proc_trb"))->text(), QStringLiteral("FrmCAJE"));
    EXPECT_EQ(tool(t, QStringLiteral("Configuracion"))->toolTip(), QStringLiteral("Configuración (FrmCAJE)"));

    QTest::mouseClick(find<QLabel>(t, QStringLiteral("Foto_trb")), Qt::LeftButton);
    EXPECT_TRUE(find<QToolBar>(t, QStringLiteral("Caja_bar"))->isVisible());
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    t->Herr_nvo(QStringLiteral("Configuracion"));
    pump();
    // "Herramientas" keeps it loaded.
    ASSERT_EQ(FrmZERN::instance(), t);
    EXPECT_FALSE(find<QToolBar>(t, QStringLiteral("Caja_bar"))->isVisible());
    EXPECT_TRUE(frame->Gene_tmr()->isActive());
}

// An executable file that does nothing, standing for a desktop program.
QString fakeProgram(const QTemporaryDir& dir, const QString& name)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return f.fileName();
}

// The message tool opens the compose form when the messaging desk is there, and is not offered
// without it; the notepad is one window; the calculator and the spreadsheet are started only
// when the workstation has them.
TEST_F(Toolbox, ToolsOpenTheirWindowsAndStartOnlyProgramsThatExist)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    inicio().Herr_par = true;
    forgetForms();
    admin::registerForms();
    FrmZERN* t = FrmZERN::Most_her();
    EXPECT_FALSE(tool(t, QStringLiteral("Mensajeria"))->isEnabled());
    for (const char* w : {"Anotador", "Calculadora", "Excel", "Detener", "Configuracion"})
        EXPECT_TRUE(tool(t, QLatin1String(w))->isEnabled()) << w;
    delete t;

    messaging::registerForms();
    t = FrmZERN::Most_her();
    ASSERT_TRUE(tool(t, QStringLiteral("Mensajeria"))->isEnabled());
    QTest::keyClick(t, Qt::Key_1);
    pump();
    ASSERT_EQ(frame->forms().size(), 1);
    Form* compose = frame->forms().first();
    EXPECT_EQ(compose->objectName(), QStringLiteral("FrmMENS"));
    EXPECT_EQ(compose->helpTopic(), QStringLiteral("XGBA"));
    EXPECT_TRUE(compose->Cierre()->isChecked());

    t->Herr_nvo(QStringLiteral("Anotador"));
    FrmANOT* note = FrmANOT::instance();
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    t->Herr_nvo(QStringLiteral("Anotador"));
    EXPECT_EQ(FrmANOT::instance(), note);

    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    t->Herr_nvo(QStringLiteral("Calculadora"));
    EXPECT_TRUE(scriptedSeams().started.isEmpty());
    const QString calc = fakeProgram(bin, QStringLiteral("galculator"));
    t->Herr_nvo(QStringLiteral("Calculadora"));
    qputenv("PATH", path);
    EXPECT_EQ(scriptedSeams().started, QStringList{calc});

    const QString program = Office::settings().program;
    Office::settings().program = bin.filePath(QStringLiteral("soffice"));
    t->Herr_nvo(QStringLiteral("Excel"));
    EXPECT_EQ(scriptedSeams().started.size(), 1);
    const QString office = fakeProgram(bin, QStringLiteral("soffice"));
    t->Herr_nvo(QStringLiteral("Excel"));
    Office::settings().program = program;
    EXPECT_EQ(scriptedSeams().started.value(1), office + QStringLiteral(" --calc"));
    // The digit 7 is no tool.
    QTest::keyClick(t, Qt::Key_7);
    EXPECT_EQ(scriptedSeams().started.size(), 2);
}

// The lock the user asks for: a mistyped password is told and the lock waits for the next one;
// the right one lets the user go on.
TEST_F(Toolbox, AWrongPasswordOnTheVoluntaryLockIsToldAndTheSessionGoesOn)
{
    Grab_sql(QStringLiteral("delete from [PARAMETR_PRIN]"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PARAMETR_PRIN] (usua_rgt, clav_par_cifr) values (0, 0)")));
    const int ana = logIn(QStringLiteral("ANA"), QStringLiteral("5"));
    QStringList args{QStringLiteral("CLAVE9")};
    const QString hash = Ejec_ret(QStringLiteral("ClaveUsuario"), args);
    ASSERT_TRUE(Grab_sql(
        QStringLiteral("update [USUARIOS_PRIN] set clav_usu = %1 where usua_rgt = %2").arg(Lite_txt(hash)).arg(ana)));
    inicio().Herr_par = true;
    FrmZERN* t = FrmZERN::Most_her();
    bool released = false;
    scriptedSeams().duringModal = [&](QDialog* d) {
        auto* lock = qobject_cast<FrmBLOQ*>(d);
        ASSERT_TRUE(lock);
        d->show();
        find<QLineEdit>(lock, "Clav_trb")->setText(QStringLiteral("CLAVE8"));
        scriptedUi().expect(QStringLiteral("Clave de Activación Incorrecta !!"));
        QTest::keyClick(find<QLineEdit>(lock, "Clav_trb"), Qt::Key_Return);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_TRUE(lock->isVisible());
        EXPECT_TRUE(find<QLineEdit>(lock, "Clav_trb")->text().isEmpty());
        find<QLineEdit>(lock, "Clav_trb")->setText(QStringLiteral("clave9"));
        QTest::keyClick(find<QLineEdit>(lock, "Clav_trb"), Qt::Key_Return);
        released = lock->result() == QDialog::Accepted;
    };
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("1"));
    EXPECT_NO_THROW(t->Herr_nvo(QStringLiteral("Detener")));
    EXPECT_TRUE(released);
    EXPECT_EQ(FrmZERN::instance(), t);
}

struct BarRightCase {
    const char* name;
    const char* level;
    const char* barRight; // barr_usd; "" leaves it Null
    bool allowed;
};

class ToolboxBarRight : public Toolbox, public testing::WithParamInterface<BarRightCase> {};

// The bar right or a level of 8 or more opens the administration; the level is a number, so
// 10 is above 8.
TEST_P(ToolboxBarRight, ConfigurationFollowsTheBarRightOrTheLevel)
{
    const BarRightCase& c = GetParam();
    const int user = logIn(QStringLiteral("CLARA"), QLatin1String(c.level));
    if (*c.barRight) {
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [USUARIOS_DETA] set barr_usd = %1 where usua_rgt = %2")
                                 .arg(QLatin1String(c.barRight))
                                 .arg(user)));
    }
    inicio().Herr_par = true;
    auto* f = open(new FrmCAJE);
    FrmZERN* t = FrmZERN::Most_her();
    t->Orig_her(f);
    if (c.allowed)
        scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    else
        scriptedUi().expect(QStringLiteral("No Posee Suficientes Derechos para Acceder a Esta Prestación !!"));
    t->Herr_nvo(QStringLiteral("Configuracion"));
    EXPECT_TRUE(scriptedSeams().allUsed());
    EXPECT_TRUE(scriptedUi().allShown());
}

INSTANTIATE_TEST_SUITE_P(Levels, ToolboxBarRight,
                         testing::Values(BarRightCase{"Level9", "9", "", true},
                                         BarRightCase{"Level7Right", "7", "1", true},
                                         BarRightCase{"Level7NoRight", "7", "0", false},
                                         BarRightCase{"Level7Null", "7", "", false},
                                         BarRightCase{"Level10", "10", "", true}),
                         [](const testing::TestParamInfo<BarRightCase>& i) { return std::string(i.param.name); });

// The toolbox sits wholly on the available screen, its outer bottom-right corner in the
// screen's.
TEST_F(Toolbox, SitsInTheBottomRightCornerOfTheAvailableScreen)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    FrmZERN* t = FrmZERN::Most_her();
    pump();
    const QRect screen = t->screen()->availableGeometry();
    const QRect outer = t->frameGeometry();
    EXPECT_TRUE(screen.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                        << outer.height();
    EXPECT_EQ(outer.bottomRight(), screen.bottomRight());
}

// The toolbox is hovered while the user works in a form: its tooltips show without a click on it.
TEST_F(Toolbox, TooltipsShowWhileTheMainWindowIsActive)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    FrmZERN* t = FrmZERN::Most_her();
    pump();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    ASSERT_FALSE(t->isActiveWindow());
    QWidget* button = find<QToolBar>(t, QStringLiteral("Caja_bar"))->widgetForAction(tool(t, "Calculadora"));
    ASSERT_NE(button, nullptr);
    // Through the window: a widget's mouse move only sets the cursor, which the offscreen platform
    // does not turn into a move.
    QTest::mouseMove(t->windowHandle(), button->mapTo(t, button->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), "Calculadora");
    QToolTip::hideText();
}

// F4 back at the login takes the user's own windows with the session: the next one at the
// workstation finds neither the toolbox with its photo nor the private notepad.
TEST_F(Toolbox, LoggingOutClosesTheToolboxAndTheNotepad)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    inicio().loggedIn = true;
    inicio().Herr_par = true;
    FrmZERN* t = FrmZERN::Most_her();
    t->Herr_nvo(QStringLiteral("Anotador"));
    pump();
    ASSERT_NE(FrmANOT::instance(), nullptr);
    ASSERT_TRUE(frame->Gene_tmr()->isActive());
    ASSERT_TRUE(Sale_ses());
    pump();
    EXPECT_EQ(FrmZERN::instance(), nullptr);
    EXPECT_EQ(FrmANOT::instance(), nullptr);
    EXPECT_FALSE(frame->Gene_tmr()->isActive());
    EXPECT_TRUE(frame->isVisible());
}

} // namespace
} // namespace velmor::test
