// The main frame's close box is the program's exit: every form is asked to close as by its own
// close box, "Egreso" is written once, and the program ends when no form is left. Each case runs
// the program in a process of its own, in its own event loop, which only the exit ends: a program
// that goes on running fails the case, and a program that ends too early leaves its steps undone.
#include "admin/forms.h"
#include "admin/inicio.h"
#include "core/startup.h"
#include "support/masterform.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace velmor::test {
namespace {

// Set for the process that runs the program: the name of the case it runs.
constexpr char CaseVariable[] = "VELMOR_EXIT_CASE";

const QString Unsaved = QStringLiteral("Atención, Si Sale Puede Perder La Información Ingresada y No Confirmada !!");
const QString Busy = QStringLiteral("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!");

// A form whose process runs until the test lets it end.
struct BusyForm : Form {
    BusyForm() : Form(QStringLiteral("FrmPRUE"), QStringLiteral("PRUEBA")) {}
    bool running() const override { return working; }
    bool working = true;
};

class ProgramExit : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        if (!inProgram())
            return;
        ASSERT_TRUE(writeSetting("MB", "SQL"));
        // The environment is at the program's version.
        ASSERT_TRUE(Grab_sql("delete from [PARAMETR_PRIN]"));
        ASSERT_TRUE(
            Grab_sql("insert into [PARAMETR_PRIN] (usua_rgt, vers_par) values (0, " + Lite_txt(par().Vers_par) + ")"));
        fixture::documentAreas();
        addUser(QStringLiteral("ANA"), QStringLiteral("CLAVE"), QStringLiteral("9"));
    }
    void TearDown() override
    {
        startHooks() = StartHooks();
        start.reset();
        pump();
        setCommandLine({});
        FormTest::TearDown();
    }

    static bool inProgram() { return qEnvironmentVariableIsSet(CaseVariable); }

    // Runs `program` for the case named: in this process when it is the one the case runs in, in a
    // process of its own otherwise, which must end by itself, with every check of it passed.
    void runCase(const QString& name, const std::function<void()>& program)
    {
        if (inProgram()) {
            if (qEnvironmentVariable(CaseVariable) == name)
                program();
            return;
        }
        SCOPED_TRACE(name.toStdString());
        const testing::TestInfo* me = testing::UnitTest::GetInstance()->current_test_info();
        QTemporaryDir temp; // what a process that had to be ended leaves goes with it
        ASSERT_TRUE(temp.isValid());
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(CaseVariable), name);
        env.insert(QStringLiteral("TMPDIR"), temp.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2")
                         .arg(QLatin1String(me->test_suite_name()), QLatin1String(me->name()))});
        ASSERT_TRUE(child.waitForStarted());
        const qint64 pid = child.processId();
        const bool ended = child.waitForFinished(45000);
        if (!ended) {
            child.kill();
            child.waitForFinished();
        }
        dropDatabases({QStringLiteral("t_%1_%2")
                           .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower())
                           .arg(pid)});
        const std::string told = (QString::fromUtf8(child.readAllStandardOutput()).right(6000)
                                  + QString::fromUtf8(child.readAllStandardError()).right(3000))
                                     .toStdString();
        ASSERT_TRUE(ended) << "the program went on running\n" << told;
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << told;
        EXPECT_EQ(child.exitCode(), 0) << told;
    }

    // The program as it starts: the frame, the start form beside it, the login on the environment.
    void startProgram(const QStringList& switches = {})
    {
        setCommandLine(QStringList{"SN:" + sandboxSocket(), "SU:postgres", "EN:" + testDatabase()} + switches);
        start = std::make_unique<StartForm>();
        installProgram(*frame, *start);
        start->show();
        pump();
        start->Lista_ent();
        pump();
    }
    void logInAsAna()
    {
        start->Usua_par()->setText(QStringLiteral("ANA"));
        start->Clav_par()->setText(QStringLiteral("CLAVE"));
        start->Ingresar();
        pump();
        ASSERT_TRUE(inicio().loggedIn);
    }
    // A new customer typed and not accepted.
    Form* unsavedCustomer()
    {
        Form* f = openCode("RACA", "FrmCLPR");
        if (f) {
            openRecord(f, QStringLiteral("Nuevo"), "Enti_trb", QStringLiteral("1"));
            type(f, QStringLiteral("Nomb_trb"), QStringLiteral("cliente"));
        }
        return f;
    }

    // The close box of a window pressed: the window system's close event enters at the window's
    // platform window and reaches the widget as a spontaneous event. (QWindow::close() would
    // tell the widget that the program closes it.)
    static void pressCloseBox(QWidget* window)
    {
        struct Seen : QObject {
            bool spontaneous = false;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Close)
                    spontaneous = e->spontaneous();
                return false;
            }
        } seen;
        window->installEventFilter(&seen);
        QCloseEvent e;
        QCoreApplication::sendEvent(window->windowHandle(), &e);
        window->removeEventFilter(&seen);
        EXPECT_TRUE(seen.spontaneous);
    }
    void pressFramesCloseBox() { pressCloseBox(frame.get()); }

    // The program's own event loop, the steps run in it one after the other; it must end by the
    // program's exit, with code 0, after the last of them and not before.
    static void runUntilTheProgramEnds(const QList<std::function<void()>>& steps)
    {
        int next = 0;
        QTimer tick;
        tick.setInterval(100);
        QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
            if (next < steps.size())
                steps[next++]();
        });
        tick.start();
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_EQ(next, steps.size()) << "the program ended before its steps were done";
    }

    // What stands after a closing that a form refused: the frame open with the forms left, the
    // start form gone, the one "Egreso".
    void frameStaysWith(const QList<Form*>& left)
    {
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(frame->isMinimized());
        EXPECT_FALSE(start->isVisible());
        EXPECT_EQ(frame->forms(), left);
        EXPECT_EQ(egresos(), 1);
    }
    static int egresos() { return Rspt_sql("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Egreso'").toInt(); }

    std::unique_ptr<StartForm> start;
};

// An unsaved customer and a form whose process runs: the close box asks for the customer and is
// refused by the other, twice; the frame stays open with the busy form, and the program ends when
// that one closes.
TEST_F(ProgramExit, TheFramesCloseBoxAsksTheUnsavedFormAndWaitsForTheBusyOne)
{
    runCase(QStringLiteral("busy"), [this] {
        startProgram();
        logInAsAna();
        ASSERT_TRUE(unsavedCustomer());
        const QPointer<BusyForm> busy = open(new BusyForm);
        runUntilTheProgramEnds({
            [&] {
                scriptedUi().expect(Busy);
                scriptedUi().expect(Unsaved, Answer::Ok);
                pressFramesCloseBox();
                frameStaysWith({busy.data()});
            },
            [&] {
                scriptedUi().expect(Busy);
                pressFramesCloseBox();
                frameStaysWith({busy.data()});
            },
            [&] {
                busy->working = false;
                EXPECT_TRUE(busy->Cier_frm(CloseReason::User));
            },
        });
        EXPECT_TRUE(frame->forms().isEmpty());
        EXPECT_EQ(egresos(), 1);
    });
}

// The unsaved form alone: kept at the question, it keeps the frame; let go at the next closing of
// the program, by the frame's close box or the start form's, the program ends.
TEST_F(ProgramExit, TheFramesCloseBoxAsksTheUnsavedFormAndEndsOnceItIsLetGo)
{
    const struct {
        const char* name;
        std::function<void()> closeAgain;
    } cases[] = {
        {"unsaved", [this] { pressFramesCloseBox(); }},
        {"unsaved, the start form", [this] { start->close(); }},
    };
    for (const auto& c : cases)
        runCase(QLatin1String(c.name), [&] {
            startProgram();
            logInAsAna();
            Form* customer = unsavedCustomer();
            ASSERT_TRUE(customer);
            runUntilTheProgramEnds({
                [&] {
                    scriptedUi().expect(Unsaved, Answer::Cancel);
                    pressFramesCloseBox();
                    frameStaysWith({customer});
                },
                [&] {
                    scriptedUi().expect(Unsaved, Answer::Ok);
                    c.closeAgain();
                },
            });
            EXPECT_EQ(egresos(), 1);
        });
}

// Whatever the session holds, the close box ends the program with no form that asks: with the menu
// only, with the login showing (nobody to write "Egreso" for), after a log-out (the last user's
// "Egreso"), and in single-form mode with the start form hidden.
TEST_F(ProgramExit, TheFramesCloseBoxEndsTheProgramWithNothingToAsk)
{
    const struct {
        const char* name;
        QStringList switches;
        std::function<void()> before;
        int egresos;
    } cases[] = {
        {"menu", {}, [this] { logInAsAna(); }, 1},
        {"login", {}, [] {}, 0},
        {"logged out",
         {},
         [this] {
             logInAsAna();
             QTest::keyClick(start.get(), Qt::Key_F4);
             pump();
             EXPECT_TRUE(start->Datos()->isVisible());
         },
         1},
        {"single form",
         {"PR:RACA"},
         [this] {
             logInAsAna();
             EXPECT_FALSE(start->isVisible());
             EXPECT_EQ(frame->forms().size(), 1);
         },
         1},
    };
    for (const auto& c : cases)
        runCase(QLatin1String(c.name), [&] {
            startProgram(c.switches);
            c.before();
            runUntilTheProgramEnds({[&] { pressFramesCloseBox(); }});
            EXPECT_TRUE(frame->forms().isEmpty());
            EXPECT_EQ(egresos(), c.egresos);
        });
}

} // namespace
} // namespace velmor::test
