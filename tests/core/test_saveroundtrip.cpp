#include "support/dbtest.h"
#include "support/tcpproxy.h"

#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/startup.h"

#include <functional>

#include <poll.h>

using namespace velmor;
using velmor::test::DbTest;
using velmor::test::scriptedUi;

namespace {

// Inside a save the writes travel together with the next read or the commit. Each case checks
// what the user is told, that nothing of a failed save stays, and that what follows a failure
// never ran: the sequence `cuenta`, which no rollback turns back, moves only when its statement runs.
class SaveRoundTrip : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        par().Usua_par = "ANA";
        ASSERT_TRUE(Grab_sql("create table muestra (nomb varchar(32))"));
        ASSERT_TRUE(Grab_sql("create sequence cuenta"));
        ASSERT_TRUE(Grab_sql("create function falla() returns int language plpgsql as "
                             "$$ begin raise exception 'falla a propósito'; end $$"));
        ASSERT_TRUE(Grab_sql("create function avanza() returns bigint language sql as $$ select nextval('cuenta') $$"));
    }
    void TearDown() override
    {
        setCommitSentHook(nullptr);
        setSaveLockClock(nullptr);
        DbTest::TearDown();
    }
    static QString count(const QString& sql) { return Rspt_sql("select count(*) from " + sql); }
    // Read from outside the save's session.
    static QByteArray counted()
    {
        auto other = test::adminConnection(test::testDatabase());
        return QByteArray(other->exec("select case when is_called then last_value else 0 end from cuenta").rawAt(0, 0));
    }
    void expectNothingKept()
    {
        EXPECT_EQ(count("muestra"), "0");
        EXPECT_EQ(counted(), "0");
        EXPECT_EQ(count("bloqueos_prin"), "0");
        EXPECT_FALSE(Tran_act());
        // The next save goes through.
        EXPECT_EQ(Grab_exc(nullptr, "FRMPRUE", [] { return Grab_sql("insert into muestra values ('otra')"); }),
                  SaveResult::Committed);
        EXPECT_EQ(count("muestra"), "1");
    }
};

// The save lock's clock: the first step of a wait runs what another workstation does then; time
// passes only as steps.
class FirstStep final : public SaveLockClock {
public:
    std::function<void()> first;
    int steps = 0;
    qint64 elapsedMs() override { return steps * 1000; }
    void wait(int socket, int) override
    {
        if (steps++ == 0 && first)
            first();
        if (steps > 100)
            throw std::runtime_error("the lock never came");
        pollfd fd{socket, POLLIN, 0};
        ::poll(&fd, 1, 2000);
    }
};

// Another workstation in the middle of a save: it holds the lock.
std::unique_ptr<db::PgConnection> holdingTheLock()
{
    auto other = test::adminConnection(test::testDatabase());
    EXPECT_TRUE(other->exec("begin").ok());
    EXPECT_TRUE(other->exec("select pg_advisory_xact_lock(" + QByteArray::number(SaveLockKey) + ")").ok());
    return other;
}

// Until the session waits on the server for a lock.
void untilWaiting(int pid)
{
    auto admin = test::adminConnection();
    const QByteArray waiting = "select count(*) from pg_stat_activity where pid = " + QByteArray::number(pid)
                               + " and wait_event_type = 'Lock'";
    for (int i = 0; i < 400 && QByteArray(admin->exec(waiting).rawAt(0, 0)) != "1"; ++i)
        QThread::msleep(5);
}

// The lock's request, the transaction's start and the save's first read travel in one round
// trip: the body starts while another workstation still saves, and its read runs on the server
// the moment the lock is handed over, seeing what that save committed.
TEST_F(SaveRoundTrip, TheLockRequestTravelsWithTheFirstReadWhichSeesTheSaveBefore)
{
    auto other = holdingTheLock();
    ASSERT_TRUE(other->exec("insert into muestra values ('antes')").ok());
    FirstStep clock;
    bool othersSaving = true;
    clock.first = [&] {
        othersSaving = false;
        EXPECT_TRUE(other->exec("commit").ok());
    };
    setSaveLockClock(&clock);
    bool startedWhileOthersSaving = false;
    const SaveResult r = Grab_exc(nullptr, "FRMPRUE", [&] {
        startedWhileOthersSaving = othersSaving;
        EXPECT_EQ(Rspt_sql("select count(*) from muestra"), "1");
        EXPECT_FALSE(othersSaving);
        return Grab_sql("insert into muestra values ('uno')");
    });
    EXPECT_EQ(r, SaveResult::Committed);
    EXPECT_TRUE(startedWhileOthersSaving);
    EXPECT_GE(clock.steps, 1);
    EXPECT_GT(lastSaveLockHoldMs(), 0.0);
    EXPECT_EQ(Rspt_sql("select string_agg(nomb, ',' order by nomb) from muestra"), "antes,uno");
    EXPECT_EQ(count("bloqueos_prin"), "0");
}

// The wait for the lock fails on the server (here cancelled): the save fails with the lock's
// statement told, the read sent with it never ran, and the lock is free for the next.
TEST_F(SaveRoundTrip, ALockRequestThatFailsWhileWaitingFailsTheSave)
{
    auto other = holdingTheLock();
    FirstStep clock;
    clock.first = [&] {
        const int pid = Cnx_prin->pg()->backendPid();
        untilWaiting(pid);
        test::adminConnection()->exec("select pg_cancel_backend(" + QByteArray::number(pid) + ")");
    };
    setSaveLockClock(&clock);
    scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
                               QStringLiteral("canceling statement due to user request"));
    const SaveResult r = Grab_exc(nullptr, "FRMPRUE", [] {
        Grab_sql("insert into muestra values ('uno')");
        return !Rspt_sql("select nextval('cuenta')").isEmpty();
    });
    EXPECT_EQ(r, SaveResult::Failed);
    ASSERT_EQ(scriptedUi().shown().size(), 1);
    EXPECT_TRUE(scriptedUi().shown().first().text.contains("pg_advisory_xact_lock"));
    EXPECT_TRUE(other->exec("commit").ok());
    // A body that gives up before sending anything declined; nothing of it failed.
    EXPECT_EQ(Grab_exc(nullptr, "FRMPRUE", [] { return false; }), SaveResult::Declined);
    expectNothingKept();
}

TEST_F(SaveRoundTrip, WritesWaitForTheReadThatNeedsThemAndTheReadSeesThem)
{
    const SaveResult r = Grab_exc(nullptr, "FRMPRUE", [] {
        EXPECT_TRUE(Grab_sql("insert into muestra values ('uno')"));
        EXPECT_TRUE(Grab_sql("select nextval('cuenta')"));
        EXPECT_EQ(counted(), "0"); // not sent yet
        // A guard inside the lock reads after the writes before it, in the same round trip.
        EXPECT_EQ(Rspt_sql("select count(*) from muestra"), "1");
        EXPECT_EQ(counted(), "1");
        EXPECT_TRUE(Grab_prm("insert into muestra values ($1)", {QString("dos")}));
        Ejec_prc("avanza", {});
        // Calls whose values nobody reads wait as well.
        EXPECT_TRUE(Ejec_lot({{"avanza", {}}}, nullptr));
        EXPECT_EQ(counted(), "1");
        return true;
    });
    EXPECT_EQ(r, SaveResult::Committed);
    EXPECT_EQ(Rspt_sql("select string_agg(nomb, ',' order by nomb) from muestra"), "dos,uno");
    EXPECT_EQ(counted(), "3");
    // Outside a save a write is sent at once again.
    ASSERT_TRUE(Grab_sql("select nextval('cuenta')"));
    EXPECT_EQ(counted(), "4");
    EXPECT_TRUE(Ejec_lot({{"avanza", {}}}, nullptr));
    EXPECT_EQ(counted(), "5");
}

// A write prepared on the connection waits with the others, run as the statement prepared; its
// failure fails the save as any held write's.
TEST_F(SaveRoundTrip, APreparedWriteWaitsWithTheOthersOnceTheConnectionPreparedIt)
{
    const QString insert = "insert into muestra select $1::text from (select nextval('cuenta')) n";
    ASSERT_TRUE(Grab_prp("prueba_muestra", insert, {QString("uno")})); // prepared here, outside a save
    EXPECT_EQ(counted(), "1");
    EXPECT_EQ(Grab_exc(nullptr, "FRMPRUE",
                       [&] {
                           EXPECT_TRUE(Grab_prp("prueba_muestra", insert, {QString("dos")}));
                           EXPECT_EQ(counted(), "1"); // not sent yet
                           EXPECT_EQ(Rspt_sql("select count(*) from muestra"), "2");
                           return true;
                       }),
              SaveResult::Committed);
    EXPECT_EQ(counted(), "2");
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("value too long for type character varying(32)"));
    EXPECT_EQ(Grab_exc(nullptr, "FRMPRUE",
                       [&] {
                           Grab_prp("prueba_muestra", insert, {QString(40, 'x')});
                           Grab_sql("insert into muestra values ('tres')");
                           return !Rspt_sql("select count(*) from muestra").isEmpty();
                       }),
              SaveResult::Failed);
    EXPECT_EQ(scriptedUi().shown().size(), 1);
    EXPECT_EQ(Rspt_sql("select string_agg(nomb, ',' order by nomb) from muestra"), "dos,uno");
}

// A held statement in the middle fails: it is told with its own text and kind, and neither the
// rest of the save nor the commit runs.
struct Failing {
    const char* name;
    std::function<void()> call;
    const char* told;
    const char* statement;
};
void PrintTo(const Failing& f, std::ostream* os) { *os << f.name; }

class SaveRoundTripFailing : public SaveRoundTrip, public testing::WithParamInterface<Failing> {};

TEST_P(SaveRoundTripFailing, TellsTheStatementThatFailedAndKeepsNothing)
{
    const Failing& f = GetParam();
    scriptedUi().expect(f.told);
    const SaveResult r = Grab_exc(nullptr, "FRMPRUE", [&] {
        Grab_sql("insert into muestra values ('uno')");
        f.call();
        Grab_sql("select nextval('cuenta')");
        return Rspt_sql("select count(*) from muestra").isEmpty(); // failed with the round trip
    });
    ASSERT_EQ(scriptedUi().shown().size(), 1);
    EXPECT_TRUE(scriptedUi().shown().first().text.contains(f.statement))
        << scriptedUi().shown().first().text.toStdString();
    EXPECT_EQ(r, SaveResult::Failed);
    expectNothingKept();
}

INSTANTIATE_TEST_SUITE_P(
    Middle, SaveRoundTripFailing,
    testing::Values(
        Failing{"Insert", [] { Grab_sql("insert into muestra values (repeat('x', 40))"); },
                "Error en la Incorporación de Información al Servidor !!\r\nvalue too long for type character "
                "varying(32)\r\ninsert into muestra values (repeat('x', 40))",
                "repeat('x', 40)"},
        Failing{"BoundInsert", [] { Grab_prm("insert into muestra values ($1)", {QString(40, 'x')}); },
                "Error en la Incorporación de Información al Servidor !!\r\nvalue too long for type character "
                "varying(32)\r\ninsert into muestra values ($1)",
                "values ($1)"},
        Failing{"Delete", [] { Elim_sql("delete from muestra where nomb = (1 / 0)::text"); },
                "Error en la Eliminación de Información del Servidor !!\r\ndivision by zero\r\ndelete from "
                "muestra where nomb = (1 / 0)::text",
                "(1 / 0)"},
        Failing{"Procedure", [] { Ejec_prc("falla", {}); },
                "Error en la Solicitud de Información al Servidor !!\r\nfalla a propósito\r\nfalla", "falla"},
        // The call after the one that fails never runs: `avanza` would move the sequence.
        Failing{"Calls",
                [] {
                    Ejec_lot({{"falla", {}}, {"avanza", {}}}, nullptr);
                },
                "Error en la Solicitud de Información al Servidor !!\r\nfalla a propósito\r\nfalla", "falla"}),
    [](const testing::TestParamInfo<Failing>& i) { return std::string(i.param.name); });

TEST_F(SaveRoundTrip, AFailingReadAfterHeldWritesFailsTheSave)
{
    scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
                               QStringLiteral("division by zero"));
    const SaveResult r = Grab_exc(nullptr, "FRMPRUE", [] {
        Grab_sql("insert into muestra values ('uno')");
        const Recordset rs = Abre_rst("select 1 / 0");
        EXPECT_FALSE(rs.isOpen());
        Grab_sql("select nextval('cuenta')");
        return true;
    });
    ASSERT_FALSE(scriptedUi().shown().isEmpty());
    EXPECT_TRUE(scriptedUi().shown().first().text.contains("select 1 / 0"));
    EXPECT_EQ(r, SaveResult::Failed);
    expectNothingKept();
}

// A body that gives up on what a failed read returned has concluded nothing: the save failed,
// it did not decline, and whatever the body made of the empty answer is not to be told.
TEST_F(SaveRoundTrip, ABodyThatGivesUpOnAFailedReadFailsItDoesNotDecline)
{
    scriptedUi().expectFailure("Error en la Solicitud de Información al Servidor !!", "division by zero");
    EXPECT_EQ(Grab_exc(nullptr, "FRMPRUE", [] { return !Rspt_sql("select (1 / 0)::text").isEmpty(); }),
              SaveResult::Failed);
    expectNothingKept();
}

TEST_F(SaveRoundTrip, AFailingEndStatementTellsItselfAndRollsBack)
{
    ASSERT_TRUE(Grab_sql("insert into procesos_prin (proc_pcs, proc_pcs_fina) values ('FRMPRUE', "
                         "'INSERT INTO MUESTRA VALUES (REPEAT(\"x\", 40))')"));
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("value too long for type character varying(32)"));
    EXPECT_EQ(Grab_exc(nullptr, "FRMPRUE", [] { return Grab_sql("select nextval('cuenta')"); }), SaveResult::Failed);
    ASSERT_FALSE(scriptedUi().shown().isEmpty());
    EXPECT_TRUE(scriptedUi().shown().first().text.contains("REPEAT('x', 40)"));
    EXPECT_EQ(count("muestra"), "0");
    EXPECT_EQ(count("bloqueos_prin"), "0");
    EXPECT_FALSE(Tran_act());
}

// The link to the server is cut while the save's last round trip is on its way: the server has
// run the first write and waits at the second (a lock another session holds), and answers
// nothing before the end of the round trip. Nothing is kept, and the user hears of the loss only.
TEST_F(SaveRoundTrip, ALinkCutMidRoundTripLeavesNoPartialRows)
{
    const test::SandboxTcp& tcp = test::sandboxTcp();
    ASSERT_FALSE(tcp.address.isEmpty());
    test::TcpProxy link(tcp.address, 5432);
    par().Snam_par = link.server();
    par().switches.insert("SN", link.server());
    par().switches.insert("SU", "postgres");
    par().switches.insert("SP", tcp.password);
    ASSERT_TRUE(writeServerAuthority(tcp.authority));
    ASSERT_TRUE(Abre_cnx(Cnx_prin, test::testDatabase()));

    auto holder = test::adminConnection(test::testDatabase());
    ASSERT_TRUE(holder->exec("select pg_advisory_lock(4242)").ok());
    setCommitSentHook([&](db::PgConnection& pg) {
        auto admin = test::adminConnection();
        const QByteArray waiting = QStringLiteral("select count(*) from pg_stat_activity where pid = %1 "
                                                  "and wait_event = 'advisory'")
                                       .arg(pg.backendPid())
                                       .toUtf8();
        for (int i = 0; i < 400 && QByteArray(admin->exec(waiting).rawAt(0, 0)) != "1"; ++i)
            QThread::msleep(5);
        link.cut();
    });
    scriptedUi().expect("Se Ha Interrupido la Conexión con el Servidor !!\r\nDesea Intentar Conectarse Nuevamente ??",
                        Answer::Ok);
    const SaveResult r = Grab_exc(nullptr, "FRMPRUE", [] {
        Grab_sql("insert into muestra values ('uno')");
        Grab_sql("select pg_advisory_lock_shared(4242)");
        Grab_sql("insert into muestra values ('dos')");
        return true;
    });
    setCommitSentHook(nullptr);
    holder.reset();
    EXPECT_EQ(r, SaveResult::Failed);
    EXPECT_EQ(scriptedUi().shown().size(), 1);
    expectNothingKept();
}

} // namespace
