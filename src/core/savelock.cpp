#include "core/savelock.h"

#include "core/dialect.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <memory>

namespace velmor {

namespace {

class RealClock final : public SaveLockClock {
public:
    RealClock() { timer_.start(); }
    qint64 elapsedMs() override { return timer_.elapsed(); }
    void wait(int socket, int ms) override
    {
        QEventLoop loop;
        QSocketNotifier ready(socket, QSocketNotifier::Read);
        QObject::connect(&ready, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

private:
    QElapsedTimer timer_;
};

RealClock realClock;
SaveLockClock* clock = &realClock;

// The server wakes a waiting save the moment the lock is free; the steps only pace the notices.
constexpr int StepMs = 1000;
constexpr qint64 NoticeMs = 15000;
constexpr qint64 ForceMs = 60000;

// A session as the queue knows it: its server process and when that process started, so a
// reused process number is not taken for a live session.
const QString SessionOf = QStringLiteral("a.pid || '@' || extract(epoch from a.backend_start)::bigint");
const QString ThisSession =
    QStringLiteral("(select %1 from pg_stat_activity a where a.pid = pg_backend_pid())").arg(SessionOf);

QString lockArgument() { return QString::number(SaveLockKey); }

// What the wait needs to read while the save's own connection waits for the lock: a second
// session of its own, opened only when a wait lasts long enough to need it.
class Side {
public:
    QString text(const QString& sql)
    {
        if (!open())
            return {};
        db::PgResult r = pg_->exec(Trad_sql(sql, Cnx_prin).toUtf8());
        return r.ok() && r.rows() > 0 && r.columns() > 0 ? QString::fromUtf8(r.rawAt(0, 0)) : QString();
    }
    void close() { pg_.reset(); }

private:
    bool open()
    {
        if (pg_ && pg_->isOk())
            return true;
        if (!Cnx_prin)
            return false;
        QString error;
        pg_ = db::PgConnection::open(serverConnectionParams(Cnx_prin->catalog()), &error);
        return pg_ != nullptr;
    }
    std::unique_ptr<db::PgConnection> pg_;
};

// The user whose session holds the lock: only a session that really holds it counts, whatever
// rows it or others left in the queue.
QString holderName(Side& side)
{
    const qint64 k = SaveLockKey;
    return side.text(QStringLiteral("select coalesce(u.nomb_usu, b.usua_blo) from [BLOQUEOS_PRIN] b "
                                    "left join [USUARIOS_PRIN] u on u.usua_usu = b.usua_blo "
                                    "where b.deta_blo in (select %1 from pg_locks l "
                                    "join pg_stat_activity a on a.pid = l.pid "
                                    "where l.locktype = 'advisory' and l.granted and l.objsubid = 1 "
                                    "and l.classid = %2 and l.objid = %3) "
                                    "order by b.bloq_blo limit 1")
                         .arg(SessionOf)
                         .arg(k >> 32)
                         .arg(k & 0xffffffff));
}

// Rows of sessions that no longer exist: a workstation that ended in the middle of a save.
const QString StaleRow = QStringLiteral("not exists (select 1 from pg_stat_activity a "
                                        "where %1 = coalesce([BLOQUEOS_PRIN].deta_blo, ''))")
                             .arg(SessionOf);

QString restoredApostrophes(QString statement)
{
    // Stored with a double quote wherever the statement needs an apostrophe.
    return statement.replace(QLatin1Char('"'), QLatin1Char('\''));
}

struct Current {
    bool saving = false;     // one save at a time per workstation: they share the transaction
    QString queueKey;        // this save's row in the queue
    QString finish;          // the process's end statement
    QString txid;            // the save's transaction, to ask about when its commit reply is lost
    int pid = 0;             // the server process that ran it
    bool lockFailed = false; // the lock's request failed: the save failed
    QElapsedTimer granted;   // since the lock's grant reached this workstation
};
Current current;
double lastHoldMs = 0;
// The last save's commit reply was lost and the server could not say whether it was kept: the
// user was told so, and no later word may claim that nothing was kept.
bool fateUnknown = false;

void leaveQueue()
{
    if (!current.queueKey.isEmpty())
        Elim_sql(QStringLiteral("delete from [BLOQUEOS_PRIN] where bloq_blo = ") + current.queueKey);
    current.queueKey.clear();
    if (frameHooks().activity)
        frameHooks().activity(QStringLiteral("F"), QString());
}

bool abandon()
{
    Tran_anu();
    holdWrites(false);
    leaveQueue();
    current = {};
    return false;
}

// A text as the literal builders store it: Null when blank.
QVariant textValue(QString text)
{
    text.remove(QChar(u'\0'));
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

// Queues the save. The same statement drops this session's own leftover rows (a failed save
// whose row could not be deleted) and those of ended sessions, and reads the process's
// statements. It runs on every save: prepared once per connection.
bool enterQueue(const QString& process, QString* start)
{
    static const QString sql =
        QStringLiteral(
            "with gone as (delete from [BLOQUEOS_PRIN] where coalesce(deta_blo, '') = %1 or %2) "
            "insert into [BLOQUEOS_PRIN] (usua_rgt, usua_blo, area_blo, deta_blo, fech_blo, alta, altabaja) "
            "values ($1::int, $2::text, $3::text, %1, now(), now(), $2::text) "
            "returning bloq_blo, "
            "(select [PROCESOS_PRIN].proc_pcs_inic from [PROCESOS_PRIN] where [PROCESOS_PRIN].proc_pcs = $4::text), "
            "(select [PROCESOS_PRIN].proc_pcs_fina from [PROCESOS_PRIN] where [PROCESOS_PRIN].proc_pcs = $4::text)")
            .arg(ThisSession, StaleRow);
    const QString rgt = Lite_rgt(par().Urgt_par);
    Recordset rs = Abre_prp(QStringLiteral("velmor_cola"), sql,
                            {rgt == QLatin1String("Null") ? QVariant() : QVariant(rgt), textValue(par().Usua_par),
                             textValue(process.left(64)), textValue(process)});
    if (!rs.isOpen() || rs.eof())
        return false;
    current.queueKey = rs.text(0);
    *start = restoredApostrophes(rs.text(1));
    current.finish = restoredApostrophes(rs.text(2));
    return !current.queueKey.isEmpty();
}

// The wait for the lock: the server hands it to the waiting sessions in the order they asked.
// Meanwhile the user is told every 15 seconds who holds it, and after a minute the rows of ended
// sessions are cleared from the list the console shows.
class LockWait {
public:
    LockWait() : noticeMark_(clock->elapsedMs()), forceMark_(noticeMark_) {}
    void step(int socket)
    {
        clock->wait(socket, StepMs);
        const qint64 now = clock->elapsedMs();
        if (now - noticeMark_ > NoticeMs) {
            noticeMark_ = now;
            Mens_box(QStringLiteral("Su Grabación es Interrumpida por ") + holderName(side)
                         + QStringLiteral(",   Consulte al Administrador del Sistema y Presione ENTER !!"),
                     MB::Exclamation);
        }
        if (now - forceMark_ > ForceMs) {
            forceMark_ = clock->elapsedMs();
            // The lock of a workstation that ended is already gone; what is left to restore is
            // the list. A live save keeps the lock until it ends.
            Mens_box(QStringLiteral("Han Transcurrido Más de 60 Segundos de Espera, el Sistema Forzará Su Grabación y "
                                    "Restaurará la Nómina de Bloqueos !!"),
                     MB::Exclamation);
            side.text(QStringLiteral("delete from [BLOQUEOS_PRIN] where ") + StaleRow);
        }
    }
    Side side;

private:
    qint64 noticeMark_;
    qint64 forceMark_;
};

// The saves wait in line on the queue's table first and take the advisory lock only once at its
// head. A select waiting for the lock would keep its snapshot all the while: every version of the
// rows each save rewrites (numbers, headers, the queue) would then stay alive for the saves still
// waiting, and the one that saves would wade through them, more of them the more workstations
// wait. A lock statement waits without one. Its mode admits the queue's own reads and writes and
// excludes only another save (and a vacuum of the queue, which then waits a save or skips).
const QString WaitInLine = QStringLiteral("lock table [BLOQUEOS_PRIN] in share update exclusive mode");

// Opens the save's transaction and asks for the lock. With `together` the request waits to
// travel with the save's first statement that must answer: the server then goes on with the save
// the moment it hands the lock over, without a round trip to the workstation first.
bool takeLock(bool together)
{
    const auto wait = std::make_shared<LockWait>();
    const auto waiting = [wait](int socket) { wait->step(socket); };
    const auto granted = [wait](const Recordset& rs) {
        wait->side.close();
        if (!rs.isOpen() || rs.eof()) {
            current.lockFailed = true; // the transaction failed or was lost while waiting
            return;
        }
        current.txid = rs.text(1);
        current.granted.start();
    };
    current.pid = Cnx_prin && Cnx_prin->pg() ? Cnx_prin->pg()->backendPid() : 0;
    const QString sql =
        QStringLiteral("select pg_advisory_xact_lock(%1)::text, txid_current()::text").arg(lockArgument());
    if (together)
        return Tran_ini_bloq(WaitInLine, sql, waiting, granted);
    if (!Tran_ini() || !Abre_wait(WaitInLine, waiting).isOpen())
        return false;
    const Recordset rs = Abre_wait(sql, waiting);
    granted(rs);
    return !current.lockFailed;
}

bool begin(SaveForm* form, const QString& process, bool together)
{
    if (current.saving) {
        // Another form's save is waiting for the lock while events run.
        Mens_box(QStringLiteral("Hay Otra Grabación en Curso, Espere a que Termine !!"), MB::Exclamation);
        return false;
    }
    current.saving = true;
    fateUnknown = false;
    if (form)
        form->disableAccept();
    if (frameHooks().stopTimers)
        frameHooks().stopTimers();
    if (frameHooks().activity)
        frameHooks().activity(QStringLiteral("I"), QStringLiteral("Solicitando Acceso Exclusivo al Entorno"));

    QString start;
    if (!enterQueue(process, &start) || !takeLock(together))
        return abandon();
    // While the lock is held the save's writes travel together: each round trip then carries all
    // the writes before a read the save needs, and the last one the commit too.
    holdWrites(true);
    ui().processEvents();
    if (!start.trimmed().isEmpty() && !Grab_sql(start))
        return abandon();
    return true;
}

// The commit was sent and its reply lost with the connection: the server, reached again, knows
// whether it was kept. The old session may still be finishing; once it is ended the answer is
// final. A loss before any of the last statements was answered, with nothing kept, is the
// failed save the caller tells of: no word about the commit then.
bool keptAfterAll(bool commitReached)
{
    QString status;
    for (int i = 0; i < 50; ++i) {
        status = Rspt_sql(QStringLiteral("select txid_status(%1)").arg(current.txid.toLongLong()));
        if (status != QLatin1String("in progress"))
            break;
        Grab_try(QStringLiteral("select pg_terminate_backend(%1)").arg(current.pid));
        QThread::msleep(100);
    }
    if (status == QLatin1String("committed")) {
        Mens_box(
            QStringLiteral("Se Interrumpió la Conexión al Confirmar, Pero la Grabación se Completó Correctamente !!"),
            MB::Information);
        return true;
    }
    if (status == QLatin1String("aborted")) {
        if (commitReached)
            Mens_box(QStringLiteral("Se Interrumpió la Conexión al Confirmar, la Grabación No se Completó !!"),
                     MB::Critical);
    } else {
        fateUnknown = true;
        Mens_box(QStringLiteral("Se Interrumpió la Conexión al Confirmar y No es Posible Saber si la Grabación se "
                                "Completó, Verifique los Datos Antes de Confirmar Nuevamente !!"),
                 MB::Critical);
    }
    return false;
}

bool end()
{
    if (!current.saving)
        return false;
    bool ok = Tran_act();
    bool left = false;
    if (ok) {
        if (!current.finish.trimmed().isEmpty())
            Grab_sql(current.finish);
        // The queue's row goes with the commit, a round trip fewer: the console sees the save
        // end as it ends. A save that is not kept leaves it to the delete below.
        left = Cnx_prin && !Cnx_prin->transactionFailed() && !current.queueKey.isEmpty()
               && Elim_sql(QStringLiteral("delete from [BLOQUEOS_PRIN] where bloq_blo = ") + current.queueKey);
        const bool sent = Cnx_prin && !Cnx_prin->transactionFailed();
        const int opens = Cnx_prin ? Cnx_prin->opens() : 0;
        ok = Tran_fin(); // rolls back when anything in the save failed
        if (!ok && sent && Cnx_prin->opens() != opens && !current.txid.isEmpty())
            ok = keptAfterAll(!Cnx_prin->heldUnanswered);
    }
    lastHoldMs = current.granted.isValid() ? double(current.granted.nsecsElapsed()) / 1e6 : 0;
    holdWrites(false);
    if (ok && left)
        current.queueKey.clear();
    leaveQueue();
    current = {};
    return ok;
}

// What a refused or failed save gives back: the form's "Aceptar" and, unless another save of
// this workstation still waits, the frame's timers.
void giveBack(SaveForm* form)
{
    if (form)
        form->enableAccept();
    if (!current.saving && frameHooks().startTimers)
        frameHooks().startTimers();
}

} // namespace

void setSaveLockClock(SaveLockClock* c) { clock = c ? c : &realClock; }

double lastSaveLockHoldMs() { return lastHoldMs; }

void Mens_fal()
{
    if (!fateUnknown)
        Mens_box(SaveFailed, MB::Critical);
}

bool Bloq_exc(bool beginFlag, SaveForm* form, const QString& process)
{
    return beginFlag ? begin(form, process, false) : end();
}

SaveResult Grab_exc(SaveForm* form, const QString& process, const std::function<bool()>& body)
{
    // A begin refused before anything is sent: another save of this workstation is under way.
    const bool busy = current.saving;
    if (!begin(form, process, true)) {
        giveBack(form);
        return busy ? SaveResult::Refused : SaveResult::Failed;
    }
    const bool done = body();
    // A failed statement marks the transaction; a lost lock request marks it too.
    const bool sound = Cnx_prin && !Cnx_prin->transactionFailed() && !current.lockFailed;
    if (!done && Cnx_prin)
        Cnx_prin->setTransactionFailed(true); // nothing of a refused or failed body stays
    if (end() && done)
        return SaveResult::Committed;
    giveBack(form);
    return !done && sound ? SaveResult::Declined : SaveResult::Failed;
}

} // namespace velmor
