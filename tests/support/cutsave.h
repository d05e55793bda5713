#pragma once

// A save confirmed again and again over a link to the server that is cut at each of its requests
// in turn, the request lost or its answer. Whatever the cut, the database holds the whole save or
// nothing of it; when nothing, the form keeps what was typed and the last thing the user is told
// is that nothing was kept. A failed statement is never told as an answer.
#include "core/connection.h"
#include "core/params.h"
#include "core/savelock.h"
#include "core/startup.h"
#include "support/sandbox.h"
#include "support/scriptedui.h"
#include "support/tcpproxy.h"

#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace velmor::test {

struct CutSave {
    // The tables the save writes: put back as they were before each run.
    QStringList tables;
    // Opens the form and fills it, the same each time; then the save is confirmed by `confirm`.
    std::function<void()> prepare;
    std::function<void()> confirm;
    // What the save writes, read back without what differs from one run to the next (keys, times).
    std::function<QString()> state;
    // True while the form still holds what was typed, in its action.
    std::function<bool()> keeps;
    // What a failed statement must never be told as.
    QStringList never;
};

// The workstation's main connection through `link`, for as long as it lives.
struct ThroughLink {
    explicit ThroughLink(const TcpProxy& link)
    {
        const SandboxTcp& tcp = sandboxTcp();
        par().Snam_par = link.server();
        par().switches.insert(QStringLiteral("SN"), link.server());
        par().switches.insert(QStringLiteral("SU"), QStringLiteral("postgres"));
        par().switches.insert(QStringLiteral("SP"), tcp.password);
        open = !tcp.address.isEmpty() && writeServerAuthority(tcp.authority) && Abre_cnx(Cnx_prin, par().Base_par);
    }
    ~ThroughLink() { writeServerAuthority({}); }
    ThroughLink(const ThroughLink&) = delete;
    ThroughLink& operator=(const ThroughLink&) = delete;
    bool open = false;
};

inline void cutAtEachRequest(const CutSave& s)
{
    const SandboxTcp& tcp = sandboxTcp();
    ASSERT_FALSE(tcp.address.isEmpty()) << "the sandbox has no TCP side";
    TcpProxy link(tcp.address, 5432);
    const ThroughLink through(link);
    ASSERT_TRUE(through.open);

    // The copies live in a session of their own, which restores them past every check.
    auto admin = adminConnection(testDatabase());
    ASSERT_TRUE(admin->exec("set session_replication_role = replica").ok());
    for (const QString& t : s.tables)
        ASSERT_TRUE(admin->exec(QStringLiteral("create temp table copia_%1 as select * from %1").arg(t).toUtf8()).ok());
    const auto putBack = [&] {
        for (const QString& t : s.tables)
            ASSERT_TRUE(
                admin->exec(QStringLiteral("delete from %1; insert into %1 select * from copia_%1").arg(t).toUtf8())
                    .ok());
    };

    const QString before = s.state();
    s.prepare();
    s.confirm();
    const QString whole = s.state();
    ASSERT_NE(whole, before) << "the save wrote nothing";
    ASSERT_TRUE(scriptedUi().allShown());

    for (const bool answered : {false, true}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(
                QStringLiteral("request %1, %2").arg(n).arg(answered ? "answer lost" : "request lost").toStdString());
            putBack();
            s.prepare();
            scriptedUi().reset();
            for (int i = 0; i < 6; ++i)
                scriptedUi().expectAny(); // answered Ok: the reconnection question too
            link.cutAtRequest(n, answered);
            try {
                s.confirm();
            } catch (const ProgramEnded&) {
                QStringList told;
                for (const ScriptedUi::Shown& b : scriptedUi().shown())
                    told << b.text;
                scriptedUi().reset();
                FAIL() << "the program ended; told: " << told.join(" | ").toStdString();
            }
            const bool cut = link.cutDone();
            link.cutAtRequest(0, false);
            const QList<ScriptedUi::Shown> shown = scriptedUi().shown();
            scriptedUi().reset();
            if (!cut)
                break; // the save sent fewer requests: every one was cut
            ASSERT_LT(n, 200) << "the save never ends";
            const QString now = s.state();
            EXPECT_TRUE(now == before || now == whole) << now.toStdString();
            QStringList told;
            for (const ScriptedUi::Shown& b : shown)
                told << b.text;
            for (const QString& wrong : s.never)
                EXPECT_FALSE(told.join(QLatin1Char('\n')).contains(wrong)) << told.join(" | ").toStdString();
            if (now == before) {
                ASSERT_FALSE(told.isEmpty());
                EXPECT_EQ(told.last(), SaveFailed) << told.join(" | ").toStdString();
                EXPECT_TRUE(s.keeps());
            } else {
                EXPECT_FALSE(told.contains(SaveFailed)) << told.join(" | ").toStdString();
            }
        }
    }
}

} // namespace velmor::test
