// The main frame's timers: the inactivity watch, the message poll and the pointer as activity.
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/activity.h"
#include "framework/messages.h"
#include "sampleform.h"
#include "support/formtest.h"

#include <QMdiArea>
#include <QMouseEvent>
#include <QTimer>

namespace velmor::test {
namespace {

class Watch : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        user = logIn(QStringLiteral("VIGIA"), QStringLiteral("5"));
        inicio().Inac_par_bloq = QStringLiteral("2");
        inicio().Inac_par_cier = QStringLiteral("5");
        inicio().Acti_par = start;
        frame->onLock = [this] {
            ++locks;
            if (duringLock)
                duringLock();
        };
    }
    void TearDown() override
    {
        if (frame)
            frame->onLock = nullptr;
        FormTest::TearDown();
    }
    // One tick of the watch at `at`.
    void tickAt(const QDateTime& at)
    {
        scriptedSeams().fixedNow = at;
        frame->Segu_watch();
    }
    int notices(const QString& subject)
    {
        return Rspt_sql(QStringLiteral("select count(*) from [MENSAJES_PRIN] where usua_rgt_dest = %1 "
                                       "and usua_rgt_orig = %1 and asun_mns = %2 and tipo_mns = 'S'")
                            .arg(user)
                            .arg(Lite_txt(subject)))
            .toInt();
    }

    int user = 0;
    int locks = 0;
    std::function<void()> duringLock;
    const QDateTime start = QDateTime(QDate(2026, 3, 2), QTime(10, 0, 59));
};

TEST_F(Watch, LocksOnceWhenTheLimitIsReached)
{
    EXPECT_TRUE(find<QTimer>(frame.get(), QStringLiteral("Segu_tmr"))->isActive()); // on from the frame's load
    tickAt(start.addSecs(60));                                                      // 10:01:59, one boundary
    EXPECT_EQ(locks, 0);
    tickAt(QDateTime(start.date(), QTime(10, 2, 0))); // two boundaries: the limit
    EXPECT_EQ(locks, 1);
    EXPECT_EQ(notices(QStringLiteral("BLOQUEO DE SESIÓN")), 1);
    const QString text =
        Rspt_sql(QStringLiteral("select deta_mns from [MENSAJES_PRIN] where usua_rgt_dest = %1").arg(user));
    EXPECT_EQ(text.trimmed(),
              QStringLiteral("Su sesión se ha bloqueado por falta de actividad el día 02/03/2026 a las 10:02:00"));
    // The same idleness never locks twice, also past the limit.
    tickAt(QDateTime(start.date(), QTime(10, 3, 10)));
    EXPECT_EQ(locks, 1);
    // New activity arms it again: the count starts from there.
    inicio().Acti_par = QDateTime(start.date(), QTime(10, 3, 30));
    tickAt(QDateTime(start.date(), QTime(10, 4, 59)));
    EXPECT_EQ(locks, 1);
    tickAt(QDateTime(start.date(), QTime(10, 5, 0)));
    EXPECT_EQ(locks, 2);
}

TEST_F(Watch, AWorkstationThatSleptPastALimitActsOnWaking)
{
    // Past the lock minute only: it locks at once.
    tickAt(start.addSecs(3 * 60 + 20));
    EXPECT_EQ(locks, 1);
    // Past both: the program ends, without a lock first.
    inicio().Acti_par = start;
    locks = 0;
    EXPECT_THROW(tickAt(start.addSecs(7 * 3600)), ProgramEnded);
    EXPECT_EQ(locks, 0);
    EXPECT_EQ(notices(QStringLiteral("CIERRE DE SESIÓN")), 1);
}

TEST_F(Watch, ALimitThatIsNotANumberAboveZeroNeverApplies)
{
    for (const char* limit : {"0", "", "  ", "abc", "-3"}) {
        inicio().Inac_par_bloq = QLatin1String(limit);
        inicio().Inac_par_cier = QLatin1String(limit);
        inicio().Acti_par = start;
        EXPECT_NO_THROW(tickAt(start));
        EXPECT_NO_THROW(tickAt(start.addDays(3)));
        EXPECT_EQ(locks, 0) << limit;
    }
    // One rule off leaves the other working.
    inicio().Inac_par_bloq = QStringLiteral("0");
    inicio().Inac_par_cier = QStringLiteral("5");
    EXPECT_THROW(tickAt(start.addSecs(5 * 60)), ProgramEnded);
    EXPECT_EQ(locks, 0);
}

TEST_F(Watch, NothingWithoutAUserOrDuringASave)
{
    par().Urgt_par.clear();
    tickAt(start.addDays(1));
    EXPECT_EQ(locks, 0);
    par().Urgt_par = QString::number(user);
    // A save holds the transaction: the watch waits for its end.
    ASSERT_TRUE(Tran_ini());
    tickAt(start.addSecs(3 * 60));
    EXPECT_EQ(locks, 0);
    tickAt(start.addDays(1));
    EXPECT_EQ(locks, 0);
    Tran_anu();
    EXPECT_EQ(notices(QStringLiteral("BLOQUEO DE SESIÓN")), 0);
    tickAt(start.addSecs(3 * 60));
    EXPECT_EQ(locks, 1);
}

TEST_F(Watch, WhileTheLockIsOpenOnlyTheCloseApplies)
{
    bool watchRan = false;
    duringLock = [&] {
        // The lock window is a modal window: the watch must keep running under it.
        ModalPause modal;
        watchRan = find<QTimer>(frame.get(), QStringLiteral("Segu_tmr"))->isActive();
        EXPECT_TRUE(frame->lockOpen());
        // Nothing but the password counts as activity under the lock.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(frame->area(), &move);
        EXPECT_EQ(inicio().Acti_par, start);
        tickAt(start.addSecs(4 * 60));
        EXPECT_EQ(locks, 1); // no second lock window
        tickAt(start.addSecs(5 * 60));
    };
    EXPECT_THROW(tickAt(start.addSecs(2 * 60)), ProgramEnded);
    EXPECT_TRUE(watchRan);
    EXPECT_EQ(locks, 1);
    EXPECT_FALSE(frame->lockOpen());
    EXPECT_EQ(notices(QStringLiteral("CIERRE DE SESIÓN")), 1);
}

TEST_F(Watch, ThePointerCountsAsActivity)
{
    auto* form = open(new FrmESPE);
    const QDateTime moved(QDate(2026, 3, 2), QTime(11, 0, 0));
    scriptedSeams().fixedNow = moved;
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form->name, &move);
    EXPECT_EQ(inicio().Acti_par, moved);
    const QDateTime clicked = moved.addSecs(90);
    scriptedSeams().fixedNow = clicked;
    QTest::mouseClick(form->name, Qt::LeftButton);
    EXPECT_EQ(inicio().Acti_par, clicked);
}

// ---- the message poll ----

class Poll : public FormTest {};

TEST_F(Poll, EveryPendingMessageGetsItsWindowInOneTick)
{
    const int user = logIn(QStringLiteral("LECTOR"), QStringLiteral("5"));
    QList<int> written;
    for (const char* subject : {"UNO", "DOS", "TRES"})
        written << Agre_mns(user, QDateTime(), QLatin1String(subject), QStringLiteral("texto"), QString(), 0,
                            QStringLiteral("N"), 1, QDateTime(), user, QString(), 0);
    QList<int> shown;
    int blinks = 0;
    QStringList clock;
    frame->onNewMessage = [&](int key) { shown << key; };
    frame->onPollBlink = [&] { ++blinks; };
    frame->onToolboxClock = [&](const QString& t) { clock << t; };
    frame->Mens_poll();
    EXPECT_EQ(shown, written);
    EXPECT_EQ(blinks, 4);
    EXPECT_TRUE(clock.isEmpty()); // the toolbox is not open
    // Nothing left; with the toolbox open the server's time reaches its clock.
    frame->Gene_tmr()->start();
    frame->Mens_poll();
    frame->Gene_tmr()->stop();
    EXPECT_EQ(shown.size(), 3);
    ASSERT_EQ(clock.size(), 1);
    EXPECT_TRUE(QTime::fromString(clock.first(), QStringLiteral("HH:mm")).isValid()) << clock.first().toStdString();
}

TEST_F(Poll, ArmedByTheConnectionKindOnlyWithMessaging)
{
    const struct {
        const char* kind;
        bool messaging;
        int interval;
    } cases[] = {{"0", true, 10000}, {"", true, 10000}, {"1", true, 60000}, {"2", true, 60000}, {"1", false, 60000}};
    for (const auto& c : cases) {
        inicio().Mens_par = c.messaging;
        frame->Mens_arm(QLatin1String(c.kind));
        EXPECT_EQ(frame->Mens_tmr()->interval(), c.interval) << c.kind;
        EXPECT_EQ(frame->Mens_tmr()->isActive(), c.messaging) << c.kind;
    }
    // A message box gives the poll back the state it found; the watch runs after it anyway.
    // An empty one shows nothing and does the same.
    for (const QString& text : {QStringLiteral("Aviso"), QString()}) {
        find<QTimer>(frame.get(), QStringLiteral("Segu_tmr"))->stop();
        if (!text.isEmpty())
            scriptedUi().expect(text);
        EXPECT_EQ(Mens_box(text, MB::OkCancel), Answer::Ok);
        EXPECT_FALSE(frame->Mens_tmr()->isActive());
        EXPECT_TRUE(find<QTimer>(frame.get(), QStringLiteral("Segu_tmr"))->isActive()) << text.toStdString();
    }
}

TEST(RunParameters, MessagingAndConfirmationsAreOnUntilTheParametersSayOtherwise)
{
    const StartParams design;
    EXPECT_TRUE(design.Mens_par);
    EXPECT_TRUE(design.Exit_par);
    EXPECT_TRUE(design.Verb_par);
    EXPECT_FALSE(design.Herr_par || design.Mint_par || design.Exce_par || design.Corr_par);
}

// ---- the activity window ----

class ActivityFocus : public FormTest {};

TEST_F(ActivityFocus, TheFormAtWorkKeepsTheKeyboard)
{
    ASSERT_TRUE(inicio().Verb_par); // on by design
    logIn(QStringLiteral("TECLA"), QStringLiteral("9"));
    auto* form = open(new FrmESPE);
    choose(form, QStringLiteral("Nuevo"));
    form->code->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form->code);
    Acti_vnt(QStringLiteral("I"), QStringLiteral("RID"));
    ASSERT_TRUE(Acti_frm());
    pump();
    EXPECT_EQ(QApplication::focusWidget(), form->code);
    EXPECT_NE(QApplication::activeWindow(), Acti_frm());
    // Typing goes on into the form, upper-cased key by key.
    type(form, QStringLiteral("Espe_trb"), QStringLiteral("ab"));
    EXPECT_EQ(form->code->text(), QStringLiteral("AB"));
    Acti_vnt(QStringLiteral("F"), QString());
    pump();
    EXPECT_FALSE(Acti_frm());
    EXPECT_EQ(QApplication::focusWidget(), form->code);
    EXPECT_EQ(QApplication::activeWindow(), frame.get());
}

} // namespace
} // namespace velmor::test
