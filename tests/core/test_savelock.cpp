#include "support/dbtest.h"

#include "core/savelock.h"
#include "core/sqlexec.h"

#include <QThread>

#include <functional>
#include <map>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace velmor;
using velmor::test::DbTest;
using velmor::test::scriptedUi;

namespace {

// Time moves only when the lock waits; scheduled events run at their second. After an event the
// server is given a real moment to hand the lock on.
class FakeClock final : public SaveLockClock {
public:
    qint64 now = 0;
    int pauses = 0;
    std::map<qint64, std::function<void()>> at; // second -> what another workstation does then
    qint64 elapsedMs() override { return now; }
    void wait(int socket, int ms) override
    {
        ++pauses;
        now += ms;
        bool ran = false;
        for (auto it = at.begin(); it != at.end() && it->first * 1000 <= now;) {
            auto f = it->second;
            it = at.erase(it);
            f();
            ran = true;
        }
        pollfd fd{socket, POLLIN, 0};
        ::poll(&fd, 1, ran ? 2000 : 5);
        if (pauses > 1000)
            throw std::runtime_error("the lock never came");
    }
};

// Another workstation: its own connection, its own queue row, the same lock.
class Workstation {
public:
    // With `saving`, it is in the middle of a save: it holds the lock.
    explicit Workstation(const QString& login, bool saving = true) : c(test::adminConnection(test::testDatabase()))
    {
        exec(QStringLiteral("insert into bloqueos_prin (usua_blo, deta_blo, fech_blo) values ('%1', "
                            "(select a.pid || '@' || extract(epoch from a.backend_start)::bigint "
                            "from pg_stat_activity a where a.pid = pg_backend_pid()), now())")
                 .arg(login));
        exec("begin");
        if (saving) {
            exec(QStringLiteral("lock table bloqueos_prin in share update exclusive mode"));
            exec(QStringLiteral("select pg_advisory_xact_lock(%1)").arg(SaveLockKey));
        }
    }
    void finish()
    {
        exec("commit");
        exec("delete from bloqueos_prin where deta_blo like pg_backend_pid() || '@%'");
    }
    int pid() const { return c->backendPid(); }
    // Queues a new save and asks for the lock at once, without waiting.
    bool saveAgain()
    {
        exec("insert into bloqueos_prin (usua_blo, deta_blo, fech_blo) values ('BETO', "
             "(select a.pid || '@' || extract(epoch from a.backend_start)::bigint "
             "from pg_stat_activity a where a.pid = pg_backend_pid()), now())");
        exec("begin");
        if (!c->exec("lock table bloqueos_prin in share update exclusive mode nowait").ok())
            return false;
        auto r = c->exec("select pg_try_advisory_xact_lock(" + QByteArray::number(SaveLockKey) + ")");
        return QByteArray(r.rawAt(0, 0)) == "t";
    }
    void exec(const QString& sql)
    {
        auto r = c->exec(sql.toUtf8());
        ASSERT_TRUE(r.ok()) << r.errorMessage().toStdString();
    }
    std::unique_ptr<db::PgConnection> c;
};

struct Accept : SaveForm {
    int disabled = 0;
    int enabled = 0;
    void disableAccept() override { ++disabled; }
    void enableAccept() override { ++enabled; }
};

class SaveLock : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setSaveLockClock(&clock);
        par().Usua_par = "ANA";
        par().Urgt_par = "7";
        Grab_try("delete from usuarios_prin where usua_usu = 'BETO'");
        ASSERT_TRUE(Grab_sql("create table muestra (nomb varchar(32))"));
        ASSERT_TRUE(Grab_sql("insert into usuarios_prin (usua_usu, nomb_usu) values ('BETO', 'ROBERTO PAZ')"));
    }
    void TearDown() override
    {
        setSaveLockClock(nullptr);
        DbTest::TearDown();
    }
    static QString count(const QString& sql) { return Rspt_sql("select count(*) from " + sql); }
    FakeClock clock;
    Accept form;
};

TEST_F(SaveLock, ALoneSaveTakesTheLockAtOnceAndCommits)
{
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_EQ(form.disabled, 1);
    EXPECT_EQ(clock.pauses, 0);
    EXPECT_EQ(count("bloqueos_prin where usua_blo = 'ANA' and area_blo = 'FrmPRUE'"), "1");
    ASSERT_TRUE(Grab_sql("insert into muestra values ('uno')"));
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
    EXPECT_EQ(count("bloqueos_prin"), "0");
    EXPECT_EQ(count("muestra"), "1");
    EXPECT_FALSE(Tran_act());
}

TEST_F(SaveLock, WaitsForAnotherWorkstationAndNamesItEveryFifteenSeconds)
{
    Workstation other("BETO");
    clock.at[40] = [&] { other.finish(); };
    scriptedUi().expect(
        "Su Grabación es Interrumpida por ROBERTO PAZ,   Consulte al Administrador del Sistema y Presione ENTER !!");
    scriptedUi().expect(
        "Su Grabación es Interrumpida por ROBERTO PAZ,   Consulte al Administrador del Sistema y Presione ENTER !!");
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_EQ(clock.now, 40000); // proceeds in the second the other one ended
    ASSERT_TRUE(Grab_sql("insert into muestra values ('dos')"));
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
    EXPECT_EQ(count("muestra"), "1");
}

// A waiting save holds no snapshot: were it to, every row version the saving workstation
// leaves behind would stay alive until the waiting one gets the lock.
TEST_F(SaveLock, AWaitingSaveKeepsNoSnapshotWhileItWaits)
{
    const int pid = Cnx_prin->pg()->backendPid();
    for (const bool run : {true, false}) {
        SCOPED_TRACE(run ? "Grab_exc" : "Bloq_exc");
        clock.now = 0;
        clock.at.clear();
        Workstation other("BETO");
        QString seen;
        clock.at[2] = [&] {
            // The request reaches the server when a loaded machine lets it: asked until it waits.
            auto admin = test::adminConnection();
            for (int i = 0; i < 500 && !seen.startsWith(QLatin1String("Lock")); ++i) {
                if (i > 0)
                    QThread::msleep(10);
                auto r = admin->exec(QStringLiteral("select coalesce(wait_event_type, '') || ' ' || "
                                                    "coalesce(backend_xmin::text, 'sin instantánea') from "
                                                    "pg_stat_activity where pid = %1")
                                         .arg(pid)
                                         .toUtf8());
                seen = r.rows() > 0 ? QString::fromUtf8(r.rawAt(0, 0)) : QString();
            }
            other.finish();
        };
        if (run) {
            EXPECT_EQ(Grab_exc(&form, "FrmPRUE", [] { return Grab_sql("insert into muestra values ('uno')"); }),
                      SaveResult::Committed);
        } else {
            ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
            ASSERT_TRUE(Grab_sql("insert into muestra values ('dos')"));
            EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
        }
        EXPECT_EQ(seen.toStdString(), "Lock sin instantánea");
        EXPECT_EQ(clock.now, 2000);
    }
    EXPECT_EQ(count("muestra"), "2");
    EXPECT_EQ(count("bloqueos_prin"), "0");
}

TEST_F(SaveLock, AWorkstationSavingAgainAtOnceWaitsBehindTheQueue)
{
    Workstation other("BETO");
    bool overtook = true;
    clock.at[2] = [&] {
        other.finish();
        overtook = other.saveAgain(); // this save is queued ahead of its new request
    };
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_FALSE(overtook);
    EXPECT_EQ(clock.now, 2000); // follows at once
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
    other.finish();
}

TEST_F(SaveLock, ForcingAfterAMinuteClearsOnlyStaleRowsAndNeverBreaksALiveSave)
{
    Workstation other("BETO");
    // A row left by a workstation that ended in the middle of a save.
    ASSERT_TRUE(Grab_sql("insert into bloqueos_prin (usua_blo, deta_blo) values ('CAIDO', '1@1')"));
    clock.at[75] = [&] { other.finish(); };
    for (int i = 0; i < 3; ++i) // at 16, 32 and 48 seconds
        scriptedUi().expect(
            "Su Grabación es Interrumpida por ROBERTO PAZ,   Consulte al Administrador del Sistema y Presione ENTER !!");
    scriptedUi().expect(
        "Han Transcurrido Más de 60 Segundos de Espera, el Sistema Forzará Su Grabación y Restaurará la Nómina de Bloqueos !!"); // at 61
    scriptedUi().expect(
        "Su Grabación es Interrumpida por ROBERTO PAZ,   Consulte al Administrador del Sistema y Presione ENTER !!"); // at 64
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_EQ(clock.now, 75000); // waited for the live save, forcing or not
    EXPECT_EQ(count("bloqueos_prin where usua_blo = 'CAIDO'"), "0");
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
}

TEST_F(SaveLock, TheSameLoginOnTwoWorkstationsIsSerialisedAndKeepsEachRow)
{
    Workstation other("ANA");
    clock.at[3] = [&] { other.exec("select 1"); }; // still saving
    clock.at[5] = [&] { other.finish(); };
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_EQ(clock.now, 5000);

    Workstation third("ANA", false); // queued behind this save
    // Ending this save leaves the other session's row of the same login in place.
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
    EXPECT_EQ(count("bloqueos_prin where usua_blo = 'ANA'"), "1");
    third.finish();
}

TEST_F(SaveLock, AHolderThatDiesReleasesTheLock)
{
    Workstation other("BETO");
    const int pid = other.pid();
    clock.at[4] = [&] {
        auto admin = test::adminConnection();
        admin->exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid).toUtf8());
        for (int i = 0; i < 200; ++i) {
            auto r =
                admin->exec(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid).toUtf8());
            if (QByteArray(r.rawAt(0, 0)) == "0")
                break;
            QThread::msleep(10);
        }
    };
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_LE(clock.now, 6000);
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
}

TEST_F(SaveLock, AFailedStatementRollsTheWholeSaveBackAndFreesTheLock)
{
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    ASSERT_TRUE(Grab_sql("insert into muestra values ('uno')"));
    // Held for the commit's round trip, which tells of it.
    EXPECT_TRUE(Grab_sql("insert into muestra values (repeat('x', 40))"));
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("value too long for type character varying(32)"));
    EXPECT_FALSE(Bloq_exc(false, &form, "FrmPRUE"));
    EXPECT_EQ(count("muestra"), "0");
    EXPECT_EQ(count("bloqueos_prin"), "0");
    // Another workstation gets the lock at once.
    auto other = test::adminConnection(test::testDatabase());
    other->exec("begin");
    auto r = other->exec(QStringLiteral("select pg_try_advisory_xact_lock(%1)").arg(SaveLockKey).toUtf8());
    EXPECT_STREQ(r.rawAt(0, 0), "t");
}

TEST_F(SaveLock, ALostConnectionMidSaveLosesTheWholeSave)
{
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    ASSERT_TRUE(Grab_sql("insert into muestra values ('uno')"));
    killBackend(Cnx_prin);
    scriptedUi().expect("Se Ha Interrupido la Conexión con el Servidor !!\r\nDesea Intentar Conectarse Nuevamente ??",
                        Answer::Ok);
    EXPECT_TRUE(Grab_sql("insert into muestra values ('dos')")); // held: the commit's round trip finds the loss
    EXPECT_FALSE(Bloq_exc(false, &form, "FrmPRUE"));
    EXPECT_EQ(count("muestra"), "0");
    EXPECT_EQ(count("bloqueos_prin"), "0");
}

TEST_F(SaveLock, ProcessStatementsRunAtStartAndEndWithApostrophesRestored)
{
    ASSERT_TRUE(Grab_sql("insert into procesos_prin (proc_pcs, proc_pcs_inic, proc_pcs_fina) values ('FRMPRUE', "
                         "'INSERT INTO MUESTRA VALUES (\"INICIO\")', 'INSERT INTO MUESTRA VALUES (\"FIN\")')"));
    ASSERT_TRUE(Bloq_exc(true, &form, "FRMPRUE"));
    EXPECT_EQ(count("muestra"), "1");
    EXPECT_TRUE(Bloq_exc(false, &form, "FRMPRUE"));
    EXPECT_EQ(Rspt_sql("select string_agg(nomb, ',' order by nomb) from muestra"), "FIN,INICIO");
}

TEST_F(SaveLock, ASecondSaveWhileOneWaitsIsRefused)
{
    Workstation other("BETO");
    bool nested = true;
    clock.at[2] = [&] {
        scriptedUi().expect("Hay Otra Grabación en Curso, Espere a que Termine !!");
        nested = Bloq_exc(true, nullptr, "FrmOTRO");
    };
    clock.at[3] = [&] { other.finish(); };
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_FALSE(nested);
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
}

TEST_F(SaveLock, LeftoverRowsOfLiveSessionsNeverHoldUpASave)
{
    // A failed save of this session whose row could not be deleted, and an idle session's row:
    // both ahead of this save in the queue.
    ASSERT_TRUE(
        Grab_sql("insert into bloqueos_prin (usua_blo, deta_blo) select 'ANA', a.pid || '@' || "
                 "extract(epoch from a.backend_start)::bigint from pg_stat_activity a where a.pid = pg_backend_pid()"));
    Workstation idle("BETO", false);
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_EQ(clock.pauses, 0);
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
    EXPECT_EQ(Rspt_sql("select string_agg(usua_blo, ',') from bloqueos_prin"), "BETO");

    // Waiting behind a real save, the notice names who holds the lock, not the head of the queue.
    Workstation holder("CARLOS");
    clock.at[20] = [&] { holder.finish(); };
    scriptedUi().expect(
        "Su Grabación es Interrumpida por CARLOS,   Consulte al Administrador del Sistema y Presione ENTER !!");
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_EQ(clock.now, 20000);
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
}

TEST_F(SaveLock, TheSaveRunCommitsOnlyWhatItsBodyKeptAndGivesTheFormBack)
{
    EXPECT_EQ(Grab_exc(&form, "FrmPRUE", [] { return Grab_sql("insert into muestra values ('uno')"); }),
              SaveResult::Committed);
    EXPECT_EQ(form.enabled, 0);
    EXPECT_EQ(Grab_exc(&form, "FrmPRUE",
                       [] {
                           Grab_sql("insert into muestra values ('dos')");
                           return false;
                       }),
              SaveResult::Declined);
    EXPECT_EQ(form.enabled, 1);
    EXPECT_EQ(Rspt_sql("select string_agg(nomb, ',') from muestra"), "uno");

    // A save that cannot even take the lock: this workstation is already saving.
    ASSERT_TRUE(Bloq_exc(true, nullptr, "FrmOTRO"));
    scriptedUi().expect("Hay Otra Grabación en Curso, Espere a que Termine !!");
    EXPECT_EQ(Grab_exc(&form, "FrmPRUE", [] { return true; }), SaveResult::Refused);
    EXPECT_EQ(form.enabled, 2);
    EXPECT_TRUE(Bloq_exc(false, nullptr, "FrmOTRO"));
    EXPECT_EQ(count("bloqueos_prin"), "0");
}

// The reply to the save's COMMIT is lost with the connection; the server may or may not have
// kept the transaction.
struct LostCommit {
    const char* name;
    bool kept;
    const char* told;
};
void PrintTo(const LostCommit& c, std::ostream* os) { *os << c.name; }

class SaveLockLostCommit : public SaveLock, public testing::WithParamInterface<LostCommit> {
protected:
    void TearDown() override
    {
        setCommitSentHook(nullptr);
        SaveLock::TearDown();
    }
};

TEST_P(SaveLockLostCommit, TellsWhatTheServerKept)
{
    const LostCommit& c = GetParam();
    if (c.kept) {
        // The server commits and the reply never arrives: the socket is swapped for one whose
        // other end is closed, as when the server's host goes away.
        setCommitSentHook([](db::PgConnection& pg) {
            auto admin = test::adminConnection();
            const QByteArray idle =
                QStringLiteral("select state from pg_stat_activity where pid = %1").arg(pg.backendPid()).toUtf8();
            for (int i = 0; i < 400 && QByteArray(admin->exec(idle).rawAt(0, 0)) != "idle"; ++i)
                QThread::msleep(5);
            int ends[2];
            ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
            ::close(ends[1]);
            ::dup2(ends[0], pg.socket());
            ::close(ends[0]);
        });
    } else {
        // The session ends itself while committing: nothing is kept.
        ASSERT_TRUE(
            Grab_sql("create or replace function corta() returns trigger language plpgsql as $$ begin "
                     "perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(5); return null; end $$"));
        ASSERT_TRUE(Grab_sql("create constraint trigger corta after insert on muestra deferrable initially deferred "
                             "for each row execute function corta()"));
    }
    scriptedUi().expect("Se Ha Interrupido la Conexión con el Servidor !!\r\nDesea Intentar Conectarse Nuevamente ??",
                        Answer::Ok);
    scriptedUi().expect(c.told);
    const SaveResult result = Grab_exc(&form, "FrmPRUE", [] { return Grab_sql("insert into muestra values ('uno')"); });
    EXPECT_EQ(result, c.kept ? SaveResult::Committed : SaveResult::Failed);
    EXPECT_EQ(form.enabled, c.kept ? 0 : 1); // a kept save ends as any successful one
    EXPECT_EQ(count("muestra"), c.kept ? "1" : "0");
    EXPECT_EQ(count("bloqueos_prin"), "0");
    EXPECT_FALSE(Tran_act());
}

INSTANTIATE_TEST_SUITE_P(
    Reply, SaveLockLostCommit,
    testing::Values(
        LostCommit{"Kept", true,
                   "Se Interrumpió la Conexión al Confirmar, Pero la Grabación se Completó Correctamente !!"},
        LostCommit{"NotKept", false, "Se Interrumpió la Conexión al Confirmar, la Grabación No se Completó !!"}),
    [](const testing::TestParamInfo<LostCommit>& i) { return std::string(i.param.name); });

} // namespace
