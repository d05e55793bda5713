#include "core/sqlexec.h"

#include "core/dialect.h"
#include "core/params.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <poll.h>

namespace velmor {

qint64 Cant_sql = 0;

namespace {

enum class Proc { Abre, Rspt, Grab, Elim, Prc, Ret };

const QString CRLF = QStringLiteral("\r\n");

QString failureText(Proc p, const QString& description, const QString& statement)
{
    switch (p) {
    case Proc::Abre:
        // The description is the part that tells the user what went wrong; show it too.
        return QStringLiteral("Error en la Solicitud de Información al Servidor !!") + CRLF + description + CRLF
               + statement;
    case Proc::Grab:
        return QStringLiteral("Error en la Incorporación de Información al Servidor !!") + CRLF + description + CRLF
               + statement;
    case Proc::Elim:
        return QStringLiteral("Error en la Eliminación de Información del Servidor !!") + CRLF + description + CRLF
               + statement;
    default:
        return QStringLiteral("Error en la Solicitud de Información al Servidor !!") + CRLF + description + CRLF
               + statement;
    }
}

ConnectionPtr target(const ConnectionPtr& cnx) { return cnx ? cnx : Cnx_prin; }

void trace(const QString& text)
{
    if (!traceOn())
        return;
    const QString path = traceFilePath();
    const QFileInfo info(path);
    // Only the user reads it, folder and file.
    if (!info.dir().exists()) {
        if (!QDir().mkpath(info.absolutePath()))
            return; // the trace is a diagnostic; it never stops a statement
        QFile::setPermissions(info.absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QByteArray entry = text.toUtf8() + '\n';
    if (info.exists() && info.size() > 0 && info.size() + entry.size() > TraceLimit) {
        const QString previous = path + QStringLiteral(".1");
        QFile::remove(previous);
        QFile::rename(path, previous);
    }
    QFile f(path);
    if (!f.open(QIODevice::Append))
        return;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(entry);
}

// The first word of a statement, upper-cased: tells transaction control from the rest.
QString firstWord(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

// The same for the text as sent, read within its first 16 bytes. Every statement asks it: the
// words looked for come without building any text.
QString firstWord(const QByteArray& sql)
{
    const qsizetype n = qMin<qsizetype>(sql.size(), 16);
    const char* d = sql.constData();
    for (qsizetype k = 0; k < n; ++k)
        if (uchar(d[k]) >= 0x80)
            return firstWord(QString::fromUtf8(sql.left(16)));
    qsizetype i = 0;
    while (i < n && (d[i] == ' ' || (d[i] >= '\t' && d[i] <= '\r')))
        ++i;
    qsizetype j = i;
    while (j < n && ((d[j] >= 'A' && d[j] <= 'Z') || (d[j] >= 'a' && d[j] <= 'z')))
        ++j;
    const QLatin1StringView word(d + i, j - i);
    static const QString known[] = {QStringLiteral("SELECT"), QStringLiteral("INSERT"), QStringLiteral("UPDATE"),
                                    QStringLiteral("DELETE"), QStringLiteral("COMMIT"), QStringLiteral("ROLLBACK"),
                                    QStringLiteral("END"),    QStringLiteral("ABORT"),  QStringLiteral("BEGIN")};
    for (const QString& k : known)
        if (word.compare(k, Qt::CaseInsensitive) == 0)
            return k;
    return QString(word).toUpper();
}

bool endsTransaction(const QString& word)
{
    return word == QLatin1String("COMMIT") || word == QLatin1String("ROLLBACK") || word == QLatin1String("END")
           || word == QLatin1String("ABORT");
}

bool isLost(const db::PgConnection* pg, const db::PgResult& r)
{
    if (!pg || !pg->isOk())
        return true;
    const QString st = r.sqlState();
    // Class 08 is connection exception; 57P01..57P03 are the server going away under us.
    return st.startsWith(QLatin1String("08")) || st == QLatin1String("57P01") || st == QLatin1String("57P02")
           || st == QLatin1String("57P03");
}

bool askReconnect()
{
    return Mens_box(QStringLiteral("Se Ha Interrupido la Conexión con el Servidor !!") + CRLF
                        + QStringLiteral("Desea Intentar Conectarse Nuevamente ??"),
                    MB::OkCancel + MB::Exclamation)
           == Answer::Ok;
}

// Takes the result of a query sent earlier on this connection, waiting for it if need be.
void drainPending(Connection& c)
{
    auto& p = c.pending;
    if (!p.inFlight || p.taken)
        return;
    if (p.pipeline) {
        p.results = c.pg()->takePipeline();
    } else {
        p.result = c.pg()->takeResult();
        p.lost = isLost(c.pg(), p.result);
    }
    p.taken = true;
}

bool pendingBusy(Connection& c) { return c.pending.pipeline ? c.pg()->pipelineBusy() : c.pg()->busy(); }

using Waiter = std::function<void(int socket)>;

std::function<void(db::PgConnection&)> commitSentHook;

// Waits for what was sent on the connection while window events keep running, and takes it.
void waitFor(Connection& c, const Waiter* wait)
{
    while (c.pending.inFlight && !c.pending.taken && c.pg() && pendingBusy(c)) {
        if (wait) {
            // A quick reply needs no waiting step.
            pollfd fd{c.pg()->socket(), POLLIN, 0};
            if (::poll(&fd, 1, 10) == 0)
                (*wait)(c.pg()->socket());
            continue;
        }
        ui().processEvents();
        if (!c.pending.inFlight || c.pending.taken || !c.pg())
            break;
        pollfd fd{c.pg()->socket(), POLLIN, 0};
        ::poll(&fd, 1, 10);
    }
    if (c.pending.inFlight && !c.pending.taken && c.pg())
        drainPending(c);
}

db::PgResult waitPending(Connection& c, const Waiter* wait)
{
    waitFor(c, wait);
    db::PgResult r = std::move(c.pending.result);
    c.pending = {};
    return r;
}

struct ServerCall {
    QByteArray sql;
    const QList<QVariant>* params = nullptr;
    bool async = false;
    const Waiter* wait = nullptr;
    QByteArray prepared = {};                         // the name it is prepared under, or empty
    const std::function<void()>* meanwhile = nullptr; // run after an async call is sent
};

bool singleStatement(const QByteArray& sql)
{
    // A pipeline carries one statement per entry; a ';' anywhere but at the end (even one in a
    // literal) sends the text on its own.
    const qsizetype semi = sql.indexOf(';');
    return semi < 0 || sql.mid(semi + 1).trimmed().isEmpty();
}

// A write that may wait for the save's next round trip: one plain statement inside the save's
// open, sound transaction. Anything else runs at once, after what waits.
bool holdable(const Connection& c, const QByteArray& sql)
{
    if (!c.holdingWrites || c.transactionFailed() || c.pending.inFlight || !c.pg() || !c.pg()->isOk()
        || !(c.pg()->inTransaction() || c.openingHeld) || !singleStatement(sql))
        return false;
    const QString word = firstWord(sql);
    return word == QLatin1String("INSERT") || word == QLatin1String("UPDATE") || word == QLatin1String("DELETE")
           || word == QLatin1String("SELECT") || word == QLatin1String("WITH");
}

void hold(Connection& c, const QByteArray& sql, const QList<QVariant>& params, Proc proc, const QString& shown)
{
    c.held.push_back({sql, params, shown, int(proc)});
}

// The reads among held statements that did not answer hear it with a null result.
void answerRest(const std::vector<Connection::Held>& held, size_t from)
{
    for (size_t j = from; j < held.size(); ++j)
        if (held[j].answer)
            held[j].answer(db::PgResult());
}

// What waits belongs to a transaction that is not kept (a held BEGIN never reached the server).
void dropHeld(Connection& c)
{
    c.held.clear();
    c.openingHeld = false;
    c.heldWait = nullptr;
}

// Sends the held writes, and after them the call when there is one, in one round trip. The first
// that fails is told as if it had run alone and fails the transaction (a commit among them does
// not run: the transaction is rolled back), and none after it runs. True when all succeeded; the
// call's result goes to *out.
bool sendHeld(Connection& c, const ServerCall* call, Proc proc, const QString& shown, db::PgResult* out)
{
    std::vector<Connection::Held> held;
    held.swap(c.held);
    // The round trip that carries the lock request waits for it while events run.
    const Waiter wait = std::move(c.heldWait);
    c.heldWait = nullptr;
    c.openingHeld = false;
    c.heldUnanswered = false;
    drainPending(c);
    db::PgConnection* pg = c.pg();
    if (!pg) {
        c.setTransactionFailed(true);
        answerRest(held, 0);
        return false;
    }
    const QString word = call ? firstWord(call->sql) : QString();
    const bool ends = call && endsTransaction(word);
    std::vector<db::PgConnection::Statement> statements;
    statements.reserve(held.size() + 1);
    for (const Connection::Held& h : held)
        statements.push_back({h.sql, h.params, h.prepared});
    if (call)
        statements.push_back({call->sql, call->params ? *call->params : QList<QVariant>(), call->prepared});
    std::function<void()> sent;
    if (word == QLatin1String("COMMIT") && commitSentHook)
        sent = [pg] { commitSentHook(*pg); };
    std::vector<db::PgResult> results;
    if (wait) {
        if (pg->sendPipeline(statements)) {
            c.pending = {};
            c.pending.inFlight = true;
            c.pending.pipeline = true;
            waitFor(c, &wait);
            results = std::move(c.pending.results);
            c.pending = {};
        }
        results.resize(statements.size());
    } else {
        results = pg->execPipeline(statements, sent);
    }
    for (size_t i = 0; i < results.size(); ++i) {
        const bool own = i == held.size();
        db::PgResult& r = results[i];
        if (r.ok()) {
            if (own && out) {
                *out = std::move(r);
                continue;
            }
            ++Cant_sql;
            if (!own && held[i].answer)
                held[i].answer(r);
            continue;
        }
        if (isLost(c.pg(), r)) {
            // What the transaction wrote is gone with the connection. A commit sent with the
            // rest is asked about by whoever sent it, as when it travels alone.
            c.heldUnanswered = i == 0;
            answerRest(held, i);
            if (!askReconnect())
                ui().endProgram();
            c.reopen();
            c.setTransactionFailed(!ends);
            return false;
        }
        const QString description = r.isNull() ? pg->errorMessage() : r.errorMessage();
        answerRest(held, i);
        Mens_box(failureText(own ? proc : Proc(held[i].proc), description, own ? shown : held[i].shown), MB::Critical);
        if (!ends) {
            c.setTransactionFailed(true);
        } else if (!own) {
            pg->exec("ROLLBACK");
            c.setTransactionFailed(false);
        }
        return false;
    }
    return true;
}

// A save that writes before it reads sends its lock request on its own first, as its first
// write is held: the writes then travel with the commit once the lock is known to be taken.
bool lockFirst(Connection& c) { return !c.heldWait || sendHeld(c, nullptr, Proc::Grab, QString(), nullptr); }

// Runs one statement on a server connection with the recovery rules of the layer. Returns the
// result when it succeeded; a null result when it failed (the reason was already shown, or the
// statement belonged to a failed transaction and was not sent).
db::PgResult runServer(Connection& c, const ServerCall& call, Proc proc, const QString& shown)
{
    const QString word = firstWord(call.sql);
    if (!c.held.empty()) {
        if (c.transactionFailed() || word == QLatin1String("ROLLBACK") || word == QLatin1String("ABORT")) {
            dropHeld(c);
        } else if (c.heldWait && endsTransaction(word)) {
            // A commit never travels with the lock request: whoever ends the save must know the
            // lock was granted and its transaction, to ask about a commit whose reply is lost.
            // The request goes first, alone; the writes after it travel with the commit.
            size_t split = 0;
            for (size_t i = 0; i < c.held.size(); ++i)
                if (c.held[i].answer)
                    split = i + 1;
            std::vector<Connection::Held> rest(std::make_move_iterator(c.held.begin() + qsizetype(split)),
                                               std::make_move_iterator(c.held.end()));
            c.held.resize(split);
            if (sendHeld(c, nullptr, proc, shown, nullptr)) {
                c.held = std::move(rest);
                db::PgResult r;
                if (!c.held.empty()) {
                    sendHeld(c, &call, proc, shown, &r);
                    return r;
                }
            }
        } else if (call.async || !singleStatement(call.sql)
                   || (!call.prepared.isEmpty() && !(c.pg() && c.pg()->isPrepared(call.prepared)))) {
            // A statement to prepare is prepared alone, the first time on the connection; then
            // it travels with what waits.
            if (!sendHeld(c, nullptr, proc, shown, nullptr))
                return {};
        } else {
            db::PgResult r;
            sendHeld(c, &call, proc, shown, &r);
            return r;
        }
    }
    for (;;) {
        if (c.transactionFailed()) {
            if (!endsTransaction(word))
                return {};
            // The transaction is gone or aborted: end it on the server too. A rollback is then
            // what the caller asked for; a commit is not, and fails.
            c.setTransactionFailed(false);
            if (!c.pg() || !c.pg()->isOk())
                return {};
            db::PgResult r = c.pg()->exec("ROLLBACK");
            const bool wanted = word == QLatin1String("ROLLBACK") || word == QLatin1String("ABORT");
            return wanted ? r : db::PgResult();
        }
        db::PgConnection* pg = c.pg();
        const bool inTransaction = pg && pg->isOk() && pg->inTransaction();
        // A statement that ends the transaction leaves none behind to fail, whatever happens to it.
        const bool leavesTransaction = inTransaction && !endsTransaction(word);
        db::PgResult r;
        bool lost = false;
        if (pg && pg->isOk()) {
            drainPending(c); // a statement of an event must not collide with a query in flight
            // A query sent while another waits on this connection runs at once: only one can be
            // in flight.
            if (call.async && !c.pending.inFlight) {
                const bool sent = call.params ? pg->sendParams(call.sql, *call.params) : pg->send(call.sql);
                if (sent) {
                    c.pending = {};
                    c.pending.inFlight = true;
                    if (call.meanwhile)
                        (*call.meanwhile)();
                    r = waitPending(c, call.wait);
                    lost = isLost(c.pg(), r) && (r.isNull() || !r.ok());
                } else {
                    lost = !pg->isOk();
                }
            } else if (commitSentHook && word == QLatin1String("COMMIT") && !call.params && pg->send(call.sql)) {
                commitSentHook(*pg);
                r = pg->takeResult();
                lost = !r.ok() && isLost(pg, r);
            } else if (!call.prepared.isEmpty()) {
                r = pg->execPrepared(call.prepared, call.sql, call.params ? *call.params : QList<QVariant>());
                lost = !r.ok() && isLost(pg, r);
            } else {
                r = call.params ? pg->execParams(call.sql, *call.params) : pg->exec(call.sql);
                lost = !r.ok() && isLost(pg, r);
            }
            if (r.ok())
                return r;
        } else {
            lost = true;
        }
        if (lost) {
            if (inTransaction) {
                // What the transaction wrote is gone with the connection: the statement must not
                // be repeated alone on a new one. The caller's transaction fails as a whole.
                if (!askReconnect())
                    ui().endProgram();
                c.reopen();
                c.setTransactionFailed(leavesTransaction);
                return {};
            }
            if (!askReconnect())
                ui().endProgram();
            c.reopen();
            continue;
        }
        const QString description = r.isNull() ? (pg ? pg->errorMessage() : QString()) : r.errorMessage();
        Mens_box(failureText(proc, description, shown), MB::Critical);
        if (leavesTransaction || (c.pg() && c.pg()->inTransaction() && !endsTransaction(word)))
            c.setTransactionFailed(true);
        return {};
    }
}

// Statement procedures on a file database: no reconnection, failures shown and reported.
bool runFile(Connection& c, const QString& sql, Proc proc, Recordset* rows)
{
    if (c.transactionFailed()) {
        const QString word = firstWord(sql);
        if (!endsTransaction(word))
            return false;
        c.setTransactionFailed(false);
        QString ignored;
        if (c.file())
            c.file()->exec("ROLLBACK", &ignored);
        return word == QLatin1String("ROLLBACK");
    }
    QString error;
    if (!c.file()) {
        error = QStringLiteral("La base de datos no está abierta");
    } else if (rows) {
        db::SqliteStatement st = c.file()->prepare(sql.toUtf8(), &error);
        if (!st.isNull()) {
            *rows = Recordset::fromFile(std::move(st));
            if (rows->isOpen())
                return true;
            error = QStringLiteral("consulta fallida");
        }
    } else if (c.file()->exec(sql.toUtf8(), &error)) {
        return true;
    }
    Mens_box(failureText(proc, error, sql), MB::Critical);
    if (c.file() && c.file()->inTransaction() && !endsTransaction(firstWord(sql)))
        c.setTransactionFailed(true);
    return false;
}

Recordset query(const QString& sql, bool async, const ConnectionPtr& cnx, Proc proc, const Waiter* wait = nullptr)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return {};
    const QString text = Trad_sql(sql, c.get());
    trace(text);
    if (c->isFile()) {
        Recordset rs;
        if (runFile(*c, text, proc, &rs))
            ++Cant_sql;
        return rs;
    }
    db::PgResult r = runServer(*c, {text.toUtf8(), nullptr, async, wait}, proc, text);
    if (r.isNull())
        return {};
    ++Cant_sql;
    return Recordset::fromServer(std::move(r));
}

bool command(const QString& sql, const ConnectionPtr& cnx, Proc proc)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return false;
    const QString text = Trad_sql(sql, c.get());
    trace(text);
    if (c->isFile()) {
        if (!runFile(*c, text, proc, nullptr))
            return false;
        ++Cant_sql;
        return true;
    }
    const QByteArray bytes = text.toUtf8();
    if (holdable(*c, bytes) && lockFirst(*c) && holdable(*c, bytes)) {
        hold(*c, bytes, {}, proc, text);
        return true;
    }
    if (runServer(*c, {bytes, nullptr, false}, proc, text).isNull())
        return false;
    ++Cant_sql;
    return true;
}

// The call of a server function by name, with its arguments bound: "select * from f($1, ...)".
bool functionCall(const QString& name, qsizetype argc, QByteArray* sql)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QString n = name.trimmed();
    if (n.startsWith(QLatin1String("->")))
        n = n.mid(2);
    if (!valid.match(n).hasMatch())
        return false;
    QString text = QStringLiteral("select * from ") + QLatin1String(FunctionQualifier) + n + QLatin1Char('(');
    for (qsizetype i = 0; i < argc; ++i) {
        if (i)
            text += QLatin1String(", ");
        text += QLatin1Char('$') + QString::number(i + 1);
    }
    text += QLatin1Char(')');
    *sql = text.toUtf8();
    return true;
}

db::PgResult callFunction(const QString& name, const QList<QVariant>& params, const ConnectionPtr& cnx, Proc proc,
                          const std::function<void()>* meanwhile = nullptr)
{
    const ConnectionPtr c = target(cnx);
    QByteArray sql;
    if (!c || !c->isServer() || !functionCall(name, params.size(), &sql)) {
        if (meanwhile)
            (*meanwhile)();
        Mens_box(failureText(proc, QStringLiteral("Procedimiento inexistente"), name), MB::Critical);
        return {};
    }
    if (proc == Proc::Ret)
        trace(name); // the name only: arguments may carry a password
    if (proc == Proc::Prc && holdable(*c, sql) && lockFirst(*c) && holdable(*c, sql)) {
        hold(*c, sql, params, proc, name);
        return {};
    }
    if (meanwhile) {
        // Waited for on the socket alone: the user's typing must not reach the form meanwhile.
        static const Waiter socketOnly = [](int) {};
        // Once only: a call sent again on a new connection finds it done.
        bool ran = false;
        const std::function<void()> once = [&ran, meanwhile] {
            if (!ran) {
                ran = true;
                (*meanwhile)();
            }
        };
        db::PgResult r = runServer(*c, {sql, &params, true, &socketOnly, {}, &once}, proc, name);
        // A call that could not go on its own (another query in flight) ran without it.
        if (!ran)
            (*meanwhile)();
        return r;
    }
    return runServer(*c, {sql, &params, false}, proc, name);
}

QList<QVariant> boundArguments(QStringList& args)
{
    QList<QVariant> params;
    params.reserve(args.size());
    for (QString& a : args) {
        if (a == QLatin1String("Null"))
            a.clear();
        params.append(a.isEmpty() ? QVariant() : QVariant(a));
    }
    return params;
}

} // namespace

QString traceFilePath()
{
    QString state = QDir::fromNativeSeparators(qEnvironmentVariable("XDG_STATE_HOME"));
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/velmor/") + QString(par().Vers_par).remove(QLatin1Char('.'))
           + QStringLiteral(".sql");
}

bool traceOn() { return par().Acce_par == QLatin1String("9"); }

Recordset Abre_rst(const QString& sql, bool async, const ConnectionPtr& cnx)
{
    return query(sql, async, cnx, Proc::Abre);
}

Recordset Abre_wait(const QString& sql, const std::function<void(int socket)>& wait, const ConnectionPtr& cnx)
{
    return query(sql, true, cnx, Proc::Abre, &wait);
}

void setCommitSentHook(std::function<void(db::PgConnection&)> hook) { commitSentHook = std::move(hook); }

bool holdWrites(bool on, const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return false;
    c->holdingWrites = on && c->isServer();
    c->heldUnanswered = false;
    if (on || c->held.empty())
        return true;
    if (c->transactionFailed()) {
        c->held.clear();
        return false;
    }
    return sendHeld(*c, nullptr, Proc::Grab, QString(), nullptr);
}

QString Rspt_sql(const QString& sql, bool async, const ConnectionPtr& cnx)
{
    if (sql.isEmpty())
        return {};
    // The first column of the first row: no alias is needed to find it.
    Recordset rs = query(sql, async, cnx, Proc::Rspt);
    if (!rs.isOpen() || rs.eof() || rs.fieldCount() == 0)
        return {};
    return rs.text(0);
}

bool Grab_sql(const QString& sql, bool, const ConnectionPtr& cnx) { return command(sql, cnx, Proc::Grab); }

bool Elim_sql(const QString& sql, bool, const ConnectionPtr& cnx) { return command(sql, cnx, Proc::Elim); }

namespace {

Recordset queryParams(const QString& sql, const QList<QVariant>& params, const ConnectionPtr& cnx,
                      const QByteArray& prepared)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return {};
    const QString text = Trad_sql(sql, c.get());
    trace(text);
    if (!c->isServer()) {
        Mens_box(failureText(Proc::Abre, QStringLiteral("Parámetros no admitidos en esta base de datos"), text),
                 MB::Critical);
        return {};
    }
    db::PgResult r = runServer(*c, {text.toUtf8(), &params, false, nullptr, prepared}, Proc::Abre, text);
    if (r.isNull())
        return {};
    ++Cant_sql;
    return Recordset::fromServer(std::move(r));
}

} // namespace

Recordset Abre_prm(const QString& sql, const QList<QVariant>& params, const ConnectionPtr& cnx)
{
    return queryParams(sql, params, cnx, {});
}

Recordset Abre_prp(const QString& name, const QString& sql, const QList<QVariant>& params, const ConnectionPtr& cnx)
{
    return queryParams(sql, params, cnx, name.toUtf8());
}

bool Grab_prm(const QString& sql, const QList<QVariant>& params, const ConnectionPtr& cnx)
{
    return Grab_prp(QString(), sql, params, cnx);
}

bool Grab_prp(const QString& name, const QString& sql, const QList<QVariant>& params, const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return false;
    const QString text = Trad_sql(sql, c.get());
    trace(text);
    if (!c->isServer()) {
        Mens_box(failureText(Proc::Grab, QStringLiteral("Parámetros no admitidos en esta base de datos"), text),
                 MB::Critical);
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    const QByteArray prepared = name.toUtf8();
    // A named statement is held only once prepared: the first run on a connection prepares it
    // at once. Without a name nothing is prepared.
    const bool ready = prepared.isEmpty() || (c->pg() && c->pg()->isPrepared(prepared));
    if (ready && holdable(*c, bytes) && lockFirst(*c) && holdable(*c, bytes)) {
        hold(*c, bytes, params, Proc::Grab, text);
        c->held.back().prepared = prepared;
        return true;
    }
    if (runServer(*c, {bytes, &params, false, nullptr, prepared}, Proc::Grab, text).isNull())
        return false;
    ++Cant_sql;
    return true;
}

bool Grab_try(const QString& sql, const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return false;
    const QString text = Trad_sql(sql, c.get());
    if (c->isFile()) {
        QString ignored;
        return c->file() && c->file()->exec(text.toUtf8(), &ignored);
    }
    if (!c->pg() || c->transactionFailed())
        return false;
    if (!c->held.empty() && !sendHeld(*c, nullptr, Proc::Grab, text, nullptr))
        return false;
    drainPending(*c);
    if (c->pg()->inTransaction()) {
        // A failure inside a transaction would abort it: isolate the attempt.
        c->pg()->exec("SAVEPOINT grab_try");
        const bool ok = c->pg()->exec(text.toUtf8()).ok();
        c->pg()->exec(ok ? "RELEASE SAVEPOINT grab_try" : "ROLLBACK TO SAVEPOINT grab_try");
        return ok;
    }
    return c->pg()->exec(text.toUtf8()).ok();
}

QString Ejec_prc(const QString& name, const QStringList& args, const ConnectionPtr& cnx)
{
    QStringList copy = args;
    callFunction(name, boundArguments(copy), cnx, Proc::Prc);
    return {};
}

QString Ejec_ret(const QString& name, QStringList& args, const ConnectionPtr& cnx)
{
    const db::PgResult r = callFunction(name, boundArguments(args), cnx, Proc::Ret);
    if (r.isNull() || r.rows() == 0 || r.columns() == 0)
        return {};
    return Recordset::fromServer(r).text(0);
}

bool Ejec_lot(const QList<Llamada>& calls, QStringList* values, const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!values) {
        // Nobody reads their values: inside a save they wait for its next round trip.
        std::vector<std::pair<QByteArray, QList<QVariant>>> held;
        for (const Llamada& call : calls) {
            QByteArray sql;
            QStringList args = call.args;
            if (!c || !functionCall(call.name, args.size(), &sql))
                break;
            held.push_back({sql, boundArguments(args)});
        }
        if (c && held.size() == size_t(calls.size()) && !held.empty() && holdable(*c, held.front().first)
            && lockFirst(*c) && holdable(*c, held.front().first)) {
            for (size_t i = 0; i < held.size(); ++i) {
                trace(calls[qsizetype(i)].name);
                hold(*c, held[i].first, held[i].second, Proc::Ret, calls[qsizetype(i)].name);
            }
            return true;
        }
        QStringList ignored;
        return Ejec_lot(calls, &ignored, cnx);
    }
    values->clear();
    // Outside a transaction each call keeps the layer's retry on a lost connection.
    if (!c || !c->isServer() || !c->pg() || !c->pg()->isOk() || !(c->pg()->inTransaction() || c->openingHeld)) {
        for (const Llamada& call : calls) {
            QStringList args = call.args;
            db::PgResult r = callFunction(call.name, boundArguments(args), cnx, Proc::Ret);
            if (r.isNull())
                return false;
            values->append(r.rows() && r.columns() ? Recordset::fromServer(r).text(0) : QString());
        }
        return true;
    }
    if (c->transactionFailed())
        return false;
    if (!c->held.empty() && !sendHeld(*c, nullptr, Proc::Ret, QString(), nullptr))
        return false;
    std::vector<db::PgConnection::Statement> statements;
    for (const Llamada& call : calls) {
        QByteArray sql;
        QStringList args = call.args;
        if (!functionCall(call.name, args.size(), &sql)) {
            Mens_box(failureText(Proc::Ret, QStringLiteral("Procedimiento inexistente"), call.name), MB::Critical);
            c->setTransactionFailed(true);
            return false;
        }
        trace(call.name);
        statements.push_back({sql, boundArguments(args)});
    }
    drainPending(*c);
    const std::vector<db::PgResult> results = c->pg()->execPipeline(statements);
    for (qsizetype i = 0; i < calls.size(); ++i) {
        const db::PgResult& r = results[size_t(i)];
        if (!r.ok()) {
            if (isLost(c->pg(), r)) {
                // What the transaction wrote is gone with the connection.
                if (!askReconnect())
                    ui().endProgram();
                c->reopen();
            } else {
                Mens_box(failureText(Proc::Ret, r.isNull() ? c->pg()->errorMessage() : r.errorMessage(), calls[i].name),
                         MB::Critical);
            }
            c->setTransactionFailed(true);
            return false;
        }
        ++Cant_sql;
        values->append(r.rows() && r.columns() ? Recordset::fromServer(r).text(0) : QString());
    }
    return true;
}

Recordset Ejec_rst(const QString& name, const QList<QVariant>& args, const ConnectionPtr& cnx)
{
    db::PgResult r = callFunction(name, args, cnx, Proc::Ret);
    if (r.isNull())
        return {};
    return Recordset::fromServer(std::move(r));
}

Recordset Ejec_rst(const QString& name, const QList<QVariant>& args, const std::function<void()>& meanwhile,
                   const ConnectionPtr& cnx)
{
    db::PgResult r = callFunction(name, args, cnx, Proc::Ret, &meanwhile);
    if (r.isNull())
        return {};
    return Recordset::fromServer(std::move(r));
}

bool Tran_act(const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return false;
    if (c->transactionFailed() || c->openingHeld)
        return true;
    if (c->isServer())
        return c->pg() && c->pg()->isOk() && c->pg()->inTransaction();
    if (c->isFile() && c->file())
        return c->file()->inTransaction();
    return false;
}

bool Tran_ini(const ConnectionPtr& cnx) { return Grab_sql(QStringLiteral("BEGIN"), false, cnx); }

bool Tran_ini_bloq(const QString& lineSql, const QString& lockSql, const std::function<void(int socket)>& wait,
                   const std::function<void(const Recordset&)>& granted, const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return false;
    if (!c->isServer() || !c->pg() || !c->pg()->isOk() || c->pg()->inTransaction() || c->transactionFailed()
        || c->pending.inFlight || !c->held.empty()) {
        if (!Tran_ini(c))
            return false;
        if (!lineSql.isEmpty() && !Abre_wait(lineSql, wait, c).isOpen())
            return false;
        const Recordset rs = Abre_wait(lockSql, wait, c);
        if (!rs.isOpen() || rs.eof())
            return false;
        granted(rs);
        return true;
    }
    const QString text = Trad_sql(lockSql, c.get());
    trace(QStringLiteral("BEGIN"));
    c->held.push_back({"BEGIN", {}, QStringLiteral("BEGIN"), int(Proc::Grab)});
    if (!lineSql.isEmpty()) {
        const QString line = Trad_sql(lineSql, c.get());
        trace(line);
        c->held.push_back({line.toUtf8(), {}, line, int(Proc::Grab)});
    }
    trace(text);
    c->held.push_back({text.toUtf8(), {}, text, int(Proc::Abre), {}, [granted](const db::PgResult& r) {
                           granted(r.ok() ? Recordset::fromServer(r) : Recordset());
                       }});
    c->openingHeld = true;
    c->heldWait = wait;
    return true;
}

bool Tran_fin(const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return false;
    if (c->transactionFailed()) {
        command(QStringLiteral("ROLLBACK"), c, Proc::Grab);
        return false;
    }
    if (c->isServer() && c->pg() && c->pg()->isOk()) {
        // COMMIT of an aborted transaction rolls back; the command status tells.
        const QString text = QStringLiteral("COMMIT");
        trace(text);
        db::PgResult r = runServer(*c, {text.toUtf8(), nullptr, false}, Proc::Grab, text);
        return !r.isNull() && r.commandStatus() == QLatin1String("COMMIT");
    }
    return Grab_sql(QStringLiteral("COMMIT"), false, c);
}

void Tran_anu(const ConnectionPtr& cnx)
{
    const ConnectionPtr c = target(cnx);
    if (!c)
        return;
    c->setTransactionFailed(false);
    dropHeld(*c);
    trace(QStringLiteral("ROLLBACK"));
    if (c->isServer()) {
        if (c->pg())
            drainPending(*c);
        if (c->pg() && c->pg()->isOk() && c->pg()->inTransaction())
            c->pg()->exec("ROLLBACK");
        return;
    }
    QString ignored;
    if (c->file())
        c->file()->exec("ROLLBACK", &ignored);
}

} // namespace velmor
