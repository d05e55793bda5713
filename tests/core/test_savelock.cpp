#include "support/dbtest.h"

#include "core/savelock.h"
#include "core/sqlexec.h"

#include <functional>
#include <map>

using namespace velmor;
using velmor::test::DbTest;
using velmor::test::scriptedUi;

namespace {

// Time moves only when the lock waits; scheduled events run at their second.
class FakeClock final : public SaveLockClock {
public:
    qint64 now = 0;
    int pauses = 0;
    std::map<qint64, std::function<void()>> at; // second -> what another workstation does then
    qint64 elapsedMs() override { return now; }
    void pause(int ms) override
    {
        ++pauses;
        now += ms;
        for (auto it = at.begin(); it != at.end() && it->first * 1000 <= now;) {
            auto f = it->second;
            it = at.erase(it);
            f();
        }
        if (pauses > 100000)
            throw std::runtime_error("the lock never came");
    }
};

// Another workstation: its own connection, its own queue row, the same lock.
class Workstation {
public:
    // With `saving`, it is in the middle of a save: it holds the lock.
    explicit Workstation(const QString& login, bool saving = true)
        : c(test::adminConnection(test::testDatabase()))
    {
        exec(QStringLiteral("insert into bloqueos_prin (usua_blo, deta_blo, fech_blo) values ('%1', "
                            "(select a.pid || '@' || extract(epoch from a.backend_start)::bigint "
                            "from pg_stat_activity a where a.pid = pg_backend_pid()), now())")
                 .arg(login));
        exec("begin");
        if (saving)
            exec(QStringLiteral("select pg_advisory_xact_lock(%1)").arg(SaveLockKey));
    }
    void finish()
    {
        exec("commit");
        exec("delete from bloqueos_prin where deta_blo like pg_backend_pid() || '@%'");
    }
    int pid() const { return c->backendPid(); }
    // Queues a new save the way the program does and tries the lock in queue order.
    bool saveAgain()
    {
        const QByteArray row = c->exec("insert into bloqueos_prin (usua_blo, deta_blo, fech_blo) values ('BETO', "
                                       "(select a.pid || '@' || extract(epoch from a.backend_start)::bigint "
                                       "from pg_stat_activity a where a.pid = pg_backend_pid()), now()) "
                                       "returning bloq_blo")
                                   .rawAt(0, 0);
        exec("begin");
        auto r = c->exec("select case when " + row + " = (select min(b.bloq_blo) from bloqueos_prin b "
                         "where exists (select 1 from pg_stat_activity a "
                         "where a.pid || '@' || extract(epoch from a.backend_start)::bigint = b.deta_blo)) "
                         "then pg_try_advisory_xact_lock(" + QByteArray::number(SaveLockKey) + ") else false end");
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
    void disableAccept() override { ++disabled; }
};

class SaveLock : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        setSaveLockClock(&clock);
        par().Usua_par = "ANA";
        par().Urgt_par = "7";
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
    scriptedUi().expect("Su Grabación es Interrumpida por ROBERTO PAZ,   Consulte al Administrador del Sistema y Presione ENTER !!");
    scriptedUi().expect("Su Grabación es Interrumpida por ROBERTO PAZ");
    ASSERT_TRUE(Bloq_exc(true, &form, "FrmPRUE"));
    EXPECT_EQ(clock.now, 40000); // proceeds in the second the other one ended
    ASSERT_TRUE(Grab_sql("insert into muestra values ('dos')"));
    EXPECT_TRUE(Bloq_exc(false, &form, "FrmPRUE"));
    EXPECT_EQ(count("muestra"), "1");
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
    EXPECT_LT(clock.now, 2100); // follows within a poll of the release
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
        scriptedUi().expect("Su Grabación es Interrumpida por ROBERTO PAZ");
    scriptedUi().expect("Han Transcurrido Más de 60 Segundos de Espera, el Sistema Forzará Su Grabación y Restaurará la Nómina de Bloqueos !!"); // at 61
    scriptedUi().expect("Su Grabación es Interrumpida por ROBERTO PAZ"); // at 64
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
            auto r = admin->exec(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid).toUtf8());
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
    scriptedUi().expect("Error en la Incorporación de Información al Servidor !!");
    EXPECT_FALSE(Grab_sql("insert into muestra values (repeat('x', 40))"));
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
    scriptedUi().expect("Se Ha Interrupido la Conexión con el Servidor !!", Answer::Ok);
    EXPECT_FALSE(Grab_sql("insert into muestra values ('dos')"));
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

} // namespace
