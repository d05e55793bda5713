#include "core/savelock.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace velmor {

namespace {

class RealClock final : public SaveLockClock {
public:
    RealClock() { timer_.start(); }
    qint64 elapsedMs() override { return timer_.elapsed(); }
    void pause(int ms) override
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    QElapsedTimer timer_;
};

RealClock realClock;
SaveLockClock* clock = &realClock;

constexpr int PollMs = 50; // a save takes milliseconds: a waiting one should follow at once
constexpr qint64 NoticeMs = 15000;
constexpr qint64 ForceMs = 60000;

// This session as the queue knows it: its server process and when that process started, so a
// reused process number is not taken for a live session.
const QString ThisSession = QStringLiteral(
    "(select a.pid || '@' || extract(epoch from a.backend_start)::bigint from pg_stat_activity a "
    "where a.pid = pg_backend_pid())");

QString lockArgument() { return QString::number(SaveLockKey); }

// The server keeps what a transaction first read of its sessions until the transaction ends;
// a wait inside the save's transaction must see sessions end while it waits.
void freshSessions() { Rspt_sql(QStringLiteral("select pg_stat_clear_snapshot()")); }

// Rows of sessions that no longer exist: a workstation that ended in the middle of a save.
void clearStaleRows()
{
    freshSessions();
    Elim_sql(QStringLiteral(
        "delete from [BLOQUEOS_PRIN] where not exists (select 1 from pg_stat_activity a "
        "where a.pid || '@' || extract(epoch from a.backend_start)::bigint = coalesce([BLOQUEOS_PRIN].deta_blo, ''))"));
}

QString holderName()
{
    freshSessions();
    const qint64 k = SaveLockKey;
    return Rspt_sql(QStringLiteral(
                        "select coalesce(u.nomb_usu, b.usua_blo) from [BLOQUEOS_PRIN] b "
                        "left join [USUARIOS_PRIN] u on u.usua_usu = b.usua_blo "
                        "where b.deta_blo in (select l.pid || '@' || extract(epoch from a.backend_start)::bigint "
                        "from pg_locks l join pg_stat_activity a on a.pid = l.pid "
                        "where l.locktype = 'advisory' and l.granted and l.objsubid = 1 "
                        "and l.classid = %1 and l.objid = %2) "
                        "order by b.bloq_blo limit 1")
                        .arg(k >> 32)
                        .arg(k & 0xffffffff));
}

QString processStatement(const QString& column, const QString& process)
{
    QString st = Rspt_sql(QStringLiteral("select [PROCESOS_PRIN].%1 from [PROCESOS_PRIN] where [PROCESOS_PRIN].proc_pcs = %2")
                              .arg(column, Lite_txt(process)));
    // Stored with a double quote wherever the statement needs an apostrophe.
    return st.replace(QLatin1Char('"'), QLatin1Char('\''));
}

QString queueKey; // this save's row in the queue
bool saving = false;  // one save at a time per workstation: they share the transaction

void leaveQueue()
{
    if (!queueKey.isEmpty())
        Elim_sql(QStringLiteral("delete from [BLOQUEOS_PRIN] where bloq_blo = ") + queueKey);
    queueKey.clear();
    if (frameHooks().activity)
        frameHooks().activity(QStringLiteral("F"), QString());
}

bool abandon()
{
    Tran_anu();
    leaveQueue();
    saving = false;
    return false;
}

bool begin(SaveForm* form, const QString& process)
{
    if (saving) {
        // Another form's save is waiting for the lock while events run.
        Mens_box(QStringLiteral("Hay Otra Grabación en Curso, Espere a que Termine !!"), MB::Exclamation);
        return false;
    }
    saving = true;
    if (form)
        form->disableAccept();
    if (frameHooks().stopTimers)
        frameHooks().stopTimers();
    if (frameHooks().activity)
        frameHooks().activity(QStringLiteral("I"), QStringLiteral("Solicitando Acceso Exclusivo al Entorno"));

    clearStaleRows();
    queueKey = Rspt_sql(QStringLiteral("insert into [BLOQUEOS_PRIN] (usua_rgt, usua_blo, area_blo, deta_blo, fech_blo, "
                                       "alta, altabaja) values (%1, %2, %3, %4, now(), now(), %2) returning bloq_blo")
                            .arg(Lite_rgt(par().Urgt_par), Lite_txt(par().Usua_par), Lite_txt(process.left(64)),
                                 ThisSession));
    if (queueKey.isEmpty())
        return abandon();
    if (!Tran_ini())
        return abandon();

    qint64 noticeMark = clock->elapsedMs();
    qint64 forceMark = noticeMark;
    bool forced = false;
    for (;;) {
        // Saves go in the order of the queue: only the first live request tries the lock, so a
        // workstation that saves again at once cannot overtake those already waiting. After the
        // forcing step the order is no longer waited for, only the lock.
        const QString got = Rspt_sql(
            QStringLiteral("with fresh as materialized (select pg_stat_clear_snapshot()) "
                           "select case when %1 or %2 = (select min(b.bloq_blo) from [BLOQUEOS_PRIN] b "
                           "where exists (select 1 from pg_stat_activity a "
                           "where a.pid || '@' || extract(epoch from a.backend_start)::bigint = b.deta_blo)) "
                           "then pg_try_advisory_xact_lock(%3) else false end from fresh")
                .arg(forced ? QStringLiteral("true") : QStringLiteral("false"), queueKey, lockArgument()));
        if (got == QLatin1String("Verdadero"))
            break;
        if (got.isEmpty()) // the transaction failed or was lost while waiting
            return abandon();
        clock->pause(PollMs);
        const qint64 now = clock->elapsedMs();
        if (now - noticeMark > NoticeMs) {
            noticeMark = now;
            Mens_box(QStringLiteral("Su Grabación es Interrumpida por ") + holderName()
                         + QStringLiteral(",   Consulte al Administrador del Sistema y Presione ENTER !!"),
                     MB::Exclamation);
        }
        if (now - forceMark > ForceMs) {
            forceMark = clock->elapsedMs();
            // The lock of a workstation that ended is already gone; what is left to restore is
            // the list. A live save keeps the lock until it ends.
            Mens_box(QStringLiteral("Han Transcurrido Más de 60 Segundos de Espera, el Sistema Forzará Su Grabación y "
                                    "Restaurará la Nómina de Bloqueos !!"),
                     MB::Exclamation);
            clearStaleRows();
            forced = true;
        }
    }
    ui().processEvents();

    const QString start = processStatement(QStringLiteral("proc_pcs_inic"), process);
    if (!start.trimmed().isEmpty() && !Grab_sql(start))
        return abandon();
    return true;
}

bool end(const QString& process)
{
    if (!saving)
        return false;
    bool ok = Tran_act();
    if (ok) {
        const QString finish = processStatement(QStringLiteral("proc_pcs_fina"), process);
        if (!finish.trimmed().isEmpty())
            Grab_sql(finish);
        ok = Tran_fin(); // rolls back when anything in the save failed
    }
    leaveQueue();
    saving = false;
    return ok;
}

} // namespace

void setSaveLockClock(SaveLockClock* c) { clock = c ? c : &realClock; }

bool Bloq_exc(bool beginFlag, SaveForm* form, const QString& process)
{
    return beginFlag ? begin(form, process) : end(process);
}

} // namespace velmor
