// The activity window.
#include "core/savelock.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "support/eventcount.h"
#include "support/formtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace velmor;

namespace {

class Activity : public testing::Test {
protected:
    void SetUp() override
    {
        inicio() = StartParams();
        inicio().Verb_par = true;
    }
    void TearDown() override
    {
        inicio().Verb_par = true;
        Acti_vnt(QStringLiteral("F"), QString());
        Relo_cur(false);
        inicio() = StartParams();
    }
    static QString log() { return Acti_frm() ? Acti_frm()->Acti_trb()->toPlainText() : QStringLiteral("<cerrada>"); }
};

// An active window with two boxes to hand the keyboard between.
struct TwoBoxes : QWidget {
    TwoBoxes()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(first);
        layout->addWidget(second);
        show();
        QApplication::setActiveWindow(this);
    }
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
};

TEST_F(Activity, LinesNewestFirstWhileOpen)
{
    Acti_vnt(QStringLiteral("I"), QString());
    ASSERT_TRUE(Acti_frm());
    EXPECT_TRUE(Acti_frm()->isVisible());
    EXPECT_EQ(Acti_frm()->windowTitle(), QStringLiteral("ACTIVIDADES DESARROLLADAS"));
    EXPECT_TRUE(busyPointer());
    EXPECT_EQ(log(), QString());
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Leyendo Pacientes"));
    Acti_vnt(QStringLiteral("A"), QStringLiteral("TIE"));
    Acti_vnt(QStringLiteral("A"), QString());
    EXPECT_EQ(log(), QStringLiteral("Transfiriendo Información a Excel\nLeyendo Pacientes"));
    Acti_vnt(QStringLiteral("F"), QString());
    EXPECT_FALSE(Acti_frm());
    EXPECT_FALSE(busyPointer());
    // A new process starts a fresh log.
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    EXPECT_EQ(log(), QStringLiteral("Requiriendo Información al Servidor de Datos"));
    Acti_vnt(QStringLiteral("FRID"), QString());
    EXPECT_FALSE(Acti_frm());
    EXPECT_FALSE(busyPointer());
}

// Closing hands the keyboard back to the control that had it, and what that control does on
// taking it may close the window again: the window is deleted once.
class ClosesOnFocus : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            Acti_vnt(QStringLiteral("F"), QString());
        return false;
    }
};

TEST_F(Activity, ClosingAgainWhileTheKeyboardIsHandedBackDeletesItOnce)
{
    TwoBoxes window;
    QLineEdit* first = window.first;
    QLineEdit* second = window.second;
    first->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    second->setFocus(Qt::OtherFocusReason);
    ClosesOnFocus closer;
    first->installEventFilter(&closer);
    Acti_vnt(QStringLiteral("F"), QString());
    EXPECT_FALSE(Acti_frm());
    first->removeEventFilter(&closer);
}

// Each process hands the keyboard back to the control that had it when the window opened for
// it, and a window the user closed is made again for the next one.
TEST_F(Activity, EachProcessGivesTheKeyboardBackToItsOwnControl)
{
    TwoBoxes window;
    QLineEdit* first = window.first;
    QLineEdit* second = window.second;
    for (QLineEdit* box : {first, second, first}) {
        box->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
        ASSERT_TRUE(Acti_frm());
        (box == first ? second : first)->setFocus(Qt::OtherFocusReason);
        Acti_vnt(QStringLiteral("F"), QString());
        EXPECT_FALSE(Acti_frm());
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    Acti_vnt(QStringLiteral("I"), QStringLiteral("uno"));
    ASSERT_TRUE(Acti_frm());
    Acti_frm()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Acti_frm());
    Acti_vnt(QStringLiteral("I"), QStringLiteral("dos"));
    ASSERT_TRUE(Acti_frm());
    EXPECT_TRUE(Acti_frm()->isVisible());
    EXPECT_EQ(log(), QStringLiteral("dos"));
}

// The processes of one piece of work (a confirmation's check, then its save) share one window:
// it is shown once, keeps both logs, and goes with the last hold, not with a process's end.
TEST_F(Activity, ProcessesUnderAHoldShareOneWindow)
{
    test::EventCount shows(QEvent::Show);
    {
        ActivityHold outer;
        {
            ActivityHold inner;
            Acti_vnt(QStringLiteral("I"), QStringLiteral("Control Previo"));
            ASSERT_TRUE(Acti_frm());
            Acti_frm()->installEventFilter(&shows);
            Acti_vnt(QStringLiteral("F"), QString());
            ASSERT_TRUE(Acti_frm());
            EXPECT_TRUE(Acti_frm()->isVisible());
            Acti_vnt(QStringLiteral("I"), QStringLiteral("Grabando"));
            Acti_vnt(QStringLiteral("F"), QString());
        }
        ASSERT_TRUE(Acti_frm());
        EXPECT_EQ(log(), QStringLiteral("Grabando\nControl Previo"));
        EXPECT_TRUE(busyPointer());
    }
    EXPECT_FALSE(Acti_frm());
    EXPECT_FALSE(busyPointer());
    EXPECT_EQ(shows.count, 0); // shown before the count began, never again
    // A hold under which no process ended closes nothing: a window opened before it stays.
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Largo"));
    {
        ActivityHold idle;
    }
    ASSERT_TRUE(Acti_frm());
    EXPECT_EQ(log(), QStringLiteral("Largo"));
    // Without a hold a process's end unloads it again.
    Acti_vnt(QStringLiteral("F"), QString());
    EXPECT_FALSE(Acti_frm());
}

TEST_F(Activity, CodesWrittenAsTheirPhrases)
{
    const std::pair<const char*, QString> codes[] = {
        {"RID", QStringLiteral("Requiriendo Información al Servidor de Datos")},
        {"RIS", QStringLiteral("Requiriendo Información al Servidor de Datos")},
        {"IIH", QStringLiteral("Incorporando Información a la Hoja de Trabajo")},
        {"TIE", QStringLiteral("Transfiriendo Información a Excel")},
        {"DV", QStringLiteral("Diagramando Nueva Ventana de Trabajo")},
        {"BC", QStringLiteral("Configurando Barra de Comandos")},
        {"ICA", QStringLiteral("Incorporando Información de Controles Activos")},
        {"rid", QStringLiteral("rid")}, // codes are exact
        {"RID ", QStringLiteral("RID ")},
    };
    for (const auto& [code, phrase] : codes) {
        Acti_vnt(QStringLiteral("I"), QLatin1String(code));
        Acti_vnt(QStringLiteral("A"), QStringLiteral("DV"));
        EXPECT_EQ(log(), QStringLiteral("Diagramando Nueva Ventana de Trabajo\n") + phrase) << code;
        Acti_vnt(QStringLiteral("F"), QString());
    }
}

TEST_F(Activity, NothingShownWithoutVerbPar)
{
    inicio().Verb_par = false;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    EXPECT_FALSE(Acti_frm());
    EXPECT_FALSE(busyPointer());
    // The pointer of someone else's long step is left as it was.
    Relo_cur(true);
    Acti_vnt(QStringLiteral("F"), QString());
    EXPECT_TRUE(busyPointer());
    Relo_cur(false);
    // An open window stays as it is when the switch goes off, and takes no lines.
    inicio().Verb_par = true;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("uno"));
    inicio().Verb_par = false;
    Acti_vnt(QStringLiteral("A"), QStringLiteral("dos"));
    Acti_vnt(QStringLiteral("F"), QString());
    ASSERT_TRUE(Acti_frm());
    EXPECT_EQ(log(), QStringLiteral("uno"));
}

// The save lock of the data layer reports through the frame's activity hook.
class ActivityOfTheSaveLock : public velmor::test::FormTest {};

TEST_F(ActivityOfTheSaveLock, ExclusiveAccessShown)
{
    inicio().Verb_par = true;
    ASSERT_TRUE(Bloq_exc(true, nullptr, QStringLiteral("FRMESPE")));
    ASSERT_TRUE(Acti_frm());
    EXPECT_TRUE(
        Acti_frm()->Acti_trb()->toPlainText().contains(QStringLiteral("Solicitando Acceso Exclusivo al Entorno")));
    EXPECT_TRUE(Bloq_exc(false, nullptr, QStringLiteral("FRMESPE")));
    EXPECT_FALSE(Acti_frm());
    inicio() = StartParams();
}

} // namespace
