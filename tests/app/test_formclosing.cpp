// Every form of the build closes without touching what its closing already deleted, and goes with
// the main frame when the frame is destroyed with it open. Each walk runs in a process of its own
// with glibc's perturb byte on, so that a read of freed memory fails where it happens: a crash fails
// the test, naming the form, and not the run of the other tests.
#include "admin/dispatch.h"
#include "app/program.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace velmor::test {
namespace {

// What the walking process prints, one line a form, on its standard output.
constexpr char Opening[] = "velmor-walk-opening ";
constexpr char Closed[] = "velmor-walk-closed ";
constexpr char Done[] = "velmor-walk-done ";
// Set for the walking process.
constexpr char WalkVariable[] = "VELMOR_CLOSING_WALK";

void say(const char* what, const QString& form)
{
    std::printf("%s%s\n", what, form.toUtf8().constData());
    std::fflush(stdout);
}

class FormClosing : public FormTest {
protected:
    enum class Ending { Close, Frame };

    // Opens every form the registry holds, once each: by the first menu code that opens it, as the
    // user does, or, for a form no code opens, as another form opens it. Then closes it, or
    // destroys the frame with it open and makes a new one.
    void walk(Ending ending)
    {
        registerProgramForms();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
        fixture::documentAreas();
        pump();
        QSet<QString> seen;
        int walked = 0;
        // The form opened closed, and what it opened of itself with it, so that the next one opens
        // alone. One that closed itself as it opened has closed already. Or the frame goes with all
        // of them in it.
        const auto closeNew = [&](const QString& name, const QList<Form*>& before) {
            if (ending == Ending::Frame) {
                frame.reset();
                pump();
                newFrame();
                say(Closed, name);
                ++walked;
                return;
            }
            const auto added = [&] {
                QList<Form*> out;
                for (Form* f : frame->forms())
                    if (!before.contains(f))
                        out << f;
                return out;
            };
            for (QList<Form*> now = added(); !now.isEmpty(); now = added()) {
                pump();
                const QPointer<Form> f = now.last();
                f->Cier_frm(CloseReason::Program);
                pump();
                if (f && frame->forms().contains(f)) {
                    ADD_FAILURE() << f->objectName().toStdString() << " did not close";
                    break;
                }
            }
            say(Closed, name);
            ++walked;
        };
        for (const DispatchRow& r : dispatchTable()) {
            if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || seen.contains(r.formClass))
                continue;
            seen.insert(r.formClass);
            const QString name = r.formClass + QLatin1Char(' ') + r.code;
            const QList<Form*> before = frame->forms();
            say(Opening, name);
            Abre_prs(r.code);
            pump();
            closeNew(name, before);
        }
        for (const QString& c : registeredForms()) {
            if (seen.contains(c))
                continue;
            const QList<Form*> before = frame->forms();
            say(Opening, c);
            // Bare, without what its opener gives it, a form may tell of a query that found nothing
            // to ask; not settled, for it may close itself as it opens.
            toldWhile([&] {
                if (Form* f = newForm(c))
                    Most_frm(f);
                pump();
            });
            closeNew(c, before);
        }
        say(Done, QString::number(walked));
    }

    void newFrame()
    {
        frame = std::make_unique<FrmMDIS>();
        frame->show();
        QApplication::setActiveWindow(frame.get());
        pump();
    }

    // Runs this test again in a child process that walks; fails naming the form where it died.
    void walkInAChild()
    {
        const testing::TestInfo* me = testing::UnitTest::GetInstance()->current_test_info();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(WalkVariable), QStringLiteral("1"));
        // Each byte freed is overwritten with it: a pointer read from freed memory points nowhere.
        env.insert(QStringLiteral("MALLOC_PERTURB_"), QStringLiteral("165"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2")
                         .arg(QLatin1String(me->test_suite_name()), QLatin1String(me->name()))});
        ASSERT_TRUE(child.waitForStarted());
        const qint64 pid = child.processId();
        ASSERT_TRUE(child.waitForFinished(-1));
        // The database of a walk that died is left behind.
        dropDatabases({QStringLiteral("t_%1_%2")
                           .arg(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower())
                           .arg(pid)});

        QString last, done;
        bool closed = true;
        for (const QByteArray& raw : child.readAllStandardOutput().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.startsWith(QLatin1String(Opening))) {
                last = line.mid(int(std::strlen(Opening)));
                closed = false;
            } else if (line.startsWith(QLatin1String(Closed))) {
                closed = true;
            } else if (line.startsWith(QLatin1String(Done))) {
                done = line.mid(int(std::strlen(Done)));
            }
        }
        const QString where = closed ? QStringLiteral("after ") + last : last;
        QStringList told; // what the walk wrote on its error output, but the plugin's notices
        for (const QString& line : QString::fromUtf8(child.readAllStandardError()).split(QLatin1Char('\n')))
            if (!line.startsWith(QLatin1String("This plugin does not support")))
                told << line;
        const std::string tail = told.join(QLatin1Char('\n')).right(6000).toStdString();
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit)
            << "the walk died (signal " << child.exitCode() << ") in " << where.toStdString() << "\n"
            << tail;
        EXPECT_EQ(child.exitCode(), 0) << "the walk failed in " << where.toStdString() << "\n" << tail;
        EXPECT_FALSE(done.isEmpty()) << "the walk stopped in " << where.toStdString();
    }
};

TEST_F(FormClosing, EveryFormOfTheRegistryClosesWithFreedMemorySpoilt)
{
    if (qEnvironmentVariableIsSet(WalkVariable))
        walk(Ending::Close);
    else
        walkInAChild();
}

// The frame of the program is destroyed with the forms still in it when the program ends with one
// that refused to close.
TEST_F(FormClosing, TheFrameGoesWithEveryFormOfTheRegistryInItWithFreedMemorySpoilt)
{
    if (qEnvironmentVariableIsSet(WalkVariable))
        walk(Ending::Frame);
    else
        walkInAChild();
}

} // namespace
} // namespace velmor::test
