#include "platform/db/pgconnection.h"

#include <libpq-fe.h>

#include <poll.h>

#include <vector>

namespace velmor::db {

void PgResult::clear(PGresult* r)
{
    if (r)
        PQclear(r);
}

bool PgResult::ok() const
{
    if (!r_)
        return false;
    const auto st = PQresultStatus(r_.get());
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY;
}

QString PgResult::sqlState() const
{
    if (!r_)
        return {};
    const char* s = PQresultErrorField(r_.get(), PG_DIAG_SQLSTATE);
    return s ? QString::fromLatin1(s) : QString();
}

QString PgResult::errorMessage() const
{
    if (!r_)
        return {};
    const char* s = PQresultErrorField(r_.get(), PG_DIAG_MESSAGE_PRIMARY);
    if (!s || !*s)
        s = PQresultErrorMessage(r_.get());
    return QString::fromUtf8(s).trimmed();
}

int PgResult::rows() const { return r_ ? PQntuples(r_.get()) : 0; }
int PgResult::columns() const { return r_ ? PQnfields(r_.get()) : 0; }
QString PgResult::columnName(int c) const { return QString::fromUtf8(PQfname(r_.get(), c)); }

int PgResult::columnIndex(const QString& name) const
{
    const int n = columns();
    for (int c = 0; c < n; ++c)
        if (QString::compare(columnName(c), name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

unsigned PgResult::columnType(int c) const { return PQftype(r_.get(), c); }
int PgResult::columnModifier(int c) const { return PQfmod(r_.get(), c); }
bool PgResult::isNullAt(int r, int c) const { return PQgetisnull(r_.get(), r, c); }
const char* PgResult::rawAt(int r, int c) const { return PQgetvalue(r_.get(), r, c); }
int PgResult::lengthAt(int r, int c) const { return PQgetlength(r_.get(), r, c); }

const char* PgResult::valueAt(int r, int c) const
{
    // Readers of many rows call this once per field: only an empty value can be Null, so most
    // fields are told apart without a second call.
    PGresult* res = r_.get();
    const char* v = PQgetvalue(res, r, c);
    return v && (*v || !PQgetisnull(res, r, c)) ? v : nullptr;
}
QString PgResult::commandStatus() const { return r_ ? QString::fromLatin1(PQcmdStatus(r_.get())) : QString(); }

std::unique_ptr<PgConnection> PgConnection::open(const PgParams& p, QString* error, PgRefusal* refusal)
{
    if (refusal)
        *refusal = PgRefusal::Other;
    // Keyword arrays keep every value a value: nothing typed can add a keyword.
    std::vector<QByteArray> keys, values;
    auto add = [&](const char* k, const QString& v) {
        if (!v.isEmpty()) {
            keys.emplace_back(k);
            values.push_back(v.toUtf8());
        }
    };
    add("host", p.host);
    add("port", p.port);
    add("dbname", p.dbname);
    add("user", p.user);
    add("password", p.password);
    add("application_name", p.applicationName);
    add("client_encoding", "UTF8");
    add("sslmode", p.sslMode);
    add("sslrootcert", p.sslRootCert);
    if (p.connectTimeoutSeconds > 0)
        add("connect_timeout", QString::number(p.connectTimeoutSeconds));
    // No JIT: the planner prices a list's correlated sums so high that compiling them takes
    // seconds, many times what running them takes.
    QString options = QStringLiteral("-c jit=off");
    if (p.statementTimeoutSeconds > 0)
        options += QStringLiteral(" -c statement_timeout=%1s").arg(p.statementTimeoutSeconds);
    add("options", options);
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);

    PGconn* c = PQconnectdbParams(k.data(), v.data(), 0);
    if (!c) {
        if (error)
            *error = QStringLiteral("sin memoria");
        return nullptr;
    }
    if (PQstatus(c) != CONNECTION_OK) {
        const QString message = QString::fromUtf8(PQerrorMessage(c)).trimmed();
        if (error)
            *error = message;
        // A password given and then a failure naming the password method is a refused password
        // (the server's text names the method in every language); a database that is missing
        // after a good password names no password.
        if (refusal && PQconnectionNeedsPassword(c))
            *refusal = PgRefusal::NoPassword;
        else if (refusal && PQconnectionUsedPassword(c) && message.contains(QLatin1String("password")))
            *refusal = PgRefusal::WrongPassword;
        PQfinish(c);
        return nullptr;
    }
    // Notices (such as "table does not exist, skipping") are not the user's business.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<PgConnection>(new PgConnection(c));
}

PgConnection::~PgConnection()
{
    if (c_)
        PQfinish(c_);
}

bool PgConnection::isOk() const { return c_ && PQstatus(c_) == CONNECTION_OK; }
int PgConnection::backendPid() const { return c_ ? PQbackendPID(c_) : 0; }

bool PgConnection::inTransaction() const
{
    const auto st = PQtransactionStatus(c_);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

bool PgConnection::transactionFailed() const { return PQtransactionStatus(c_) == PQTRANS_INERROR; }
QString PgConnection::errorMessage() const { return QString::fromUtf8(PQerrorMessage(c_)).trimmed(); }
QString PgConnection::serverVersion() const { return QString::number(PQserverVersion(c_)); }

PgResult PgConnection::exec(const QByteArray& sql) { return PgResult(PQexec(c_, sql.constData())); }

QByteArray PgConnection::resetText(const QString& applicationName)
{
    if (!isOk() || PQtransactionStatus(c_) != PQTRANS_IDLE)
        return {};
    // DISCARD ALL but its DISCARD PLANS and DEALLOCATE ALL: the plans made for the session's
    // statements and functions, and the statements this connection prepared, hold no state of
    // the session; making them again was most of a save's server time. One implicit
    // transaction: all of it is done or none.
    QByteArray sql("CLOSE ALL; SET SESSION AUTHORIZATION DEFAULT; RESET ALL; UNLISTEN *; "
                   "SELECT pg_advisory_unlock_all(); DISCARD TEMP; DISCARD SEQUENCES");
    if (!applicationName.isNull()) {
        // The label, reset too, travels in the same round trip.
        const QByteArray name = applicationName.toUtf8();
        char* literal = PQescapeLiteral(c_, name.constData(), size_t(name.size()));
        if (!literal)
            return {};
        sql += QByteArrayLiteral("; SELECT set_config('application_name', ") + literal + QByteArrayLiteral(", false)");
        PQfreemem(literal);
    }
    return sql;
}

bool PgConnection::resetSession(const QString& applicationName)
{
    const QByteArray sql = resetText(applicationName);
    return !sql.isEmpty() && exec(sql).ok();
}

bool PgConnection::sendReset(const QString& applicationName)
{
    const QByteArray sql = resetText(applicationName);
    return !sql.isEmpty() && send(sql);
}

bool PgConnection::restoreSettings(const QString& applicationName)
{
    if (!isOk() || PQtransactionStatus(c_) == PQTRANS_INERROR)
        return false;
    // The time limit first and alone: a limit of a millisecond would stop the rest.
    if (!exec("RESET statement_timeout").ok())
        return false;
    // Whoever ran statements here may have deallocated what this connection prepared, or
    // prepared a statement under one of its names: none is taken as prepared any more.
    prepared_.clear();
    QByteArray sql("CLOSE ALL; UNLISTEN *; DEALLOCATE ALL; SET SESSION AUTHORIZATION DEFAULT; RESET ALL; DISCARD TEMP");
    if (!applicationName.isNull()) {
        const QByteArray name = applicationName.toUtf8();
        char* literal = PQescapeLiteral(c_, name.constData(), size_t(name.size()));
        if (!literal)
            return false;
        sql += QByteArrayLiteral("; SELECT pg_catalog.set_config('application_name', ") + literal
               + QByteArrayLiteral(", false)");
        PQfreemem(literal);
    }
    return exec(sql).ok();
}

namespace {
struct ParamArrays {
    std::vector<QByteArray> data;
    std::vector<const char*> values;
    std::vector<int> lengths;
    std::vector<int> formats;
    std::vector<unsigned> types;
    explicit ParamArrays(const QList<QVariant>& params)
    {
        data.reserve(params.size());
        for (const QVariant& p : params) {
            if (p.isNull()) {
                data.emplace_back();
                values.push_back(nullptr);
                lengths.push_back(0);
                formats.push_back(0);
                types.push_back(0);
                continue;
            }
            const bool binary = p.typeId() == QMetaType::QByteArray;
            data.push_back(binary ? p.toByteArray() : p.toString().toUtf8());
            values.push_back(data.back().constData());
            lengths.push_back(int(data.back().size()));
            formats.push_back(binary ? 1 : 0);
            types.push_back(binary ? 17u /* bytea */ : 0u);
        }
    }
};
} // namespace

PgResult PgConnection::execParams(const QByteArray& sql, const QList<QVariant>& params)
{
    ParamArrays a(params);
    return PgResult(PQexecParams(c_, sql.constData(), int(params.size()), a.types.data(), a.values.data(),
                                 a.lengths.data(), a.formats.data(), 0));
}

PgResult PgConnection::execPrepared(const QByteArray& name, const QByteArray& sql, const QList<QVariant>& params)
{
    if (!prepared_.count(name)) {
        PgResult made(PQprepare(c_, name.constData(), sql.constData(), 0, nullptr));
        if (!made.ok())
            return made;
        prepared_.insert(name);
    }
    ParamArrays a(params);
    return PgResult(PQexecPrepared(c_, name.constData(), int(params.size()), a.values.data(), a.lengths.data(),
                                   a.formats.data(), 0));
}

int PgConnection::send(const Statement& s)
{
    ParamArrays a(s.params);
    if (!s.prepared.isEmpty() && isPrepared(s.prepared))
        return PQsendQueryPrepared(c_, s.prepared.constData(), int(s.params.size()), a.values.data(), a.lengths.data(),
                                   a.formats.data(), 0);
    return PQsendQueryParams(c_, s.sql.constData(), int(s.params.size()), a.types.data(), a.values.data(),
                             a.lengths.data(), a.formats.data(), 0);
}

std::vector<PgResult> PgConnection::execPipeline(const std::vector<Statement>& statements,
                                                 const std::function<void()>& sent)
{
    std::vector<PgResult> results(statements.size());
    if (PQenterPipelineMode(c_) != 1)
        return results;
    size_t count = 0;
    for (const Statement& s : statements) {
        if (send(s) != 1)
            break;
        ++count;
    }
    if (PQpipelineSync(c_) == 1) {
        if (sent)
            sent();
        for (size_t i = 0; i < count; ++i) {
            // Each statement's result, then the null that closes it.
            while (PGresult* r = PQgetResult(c_)) {
                if (results[i].isNull())
                    results[i] = PgResult(r);
                else
                    PQclear(r);
            }
        }
        // The end of the round trip; a broken connection gives none.
        while (PGresult* r = PQgetResult(c_)) {
            const bool synced = PQresultStatus(r) == PGRES_PIPELINE_SYNC;
            PQclear(r);
            if (synced)
                break;
        }
    }
    PQexitPipelineMode(c_);
    return results;
}

bool PgConnection::sendPipeline(const std::vector<Statement>& statements)
{
    pipe_ = {};
    if (PQenterPipelineMode(c_) != 1)
        return false;
    size_t count = 0;
    for (const Statement& s : statements) {
        if (send(s) != 1)
            break;
        ++count;
    }
    if (count == 0 || PQpipelineSync(c_) != 1) {
        PQexitPipelineMode(c_);
        return false;
    }
    pipe_.open = true;
    pipe_.results.resize(count);
    return true;
}

bool PgConnection::pipelineBusy()
{
    while (pipe_.open) {
        // The socket is read only when what came is used up: the replies of a round trip mostly
        // come together, and each read that finds nothing more is a system call (over TLS, a
        // decryption attempt too) on the way from the lock's grant to the save's next statement.
        const bool sound = PQstatus(c_) == CONNECTION_OK && (PQisBusy(c_) == 0 || PQconsumeInput(c_) != 0);
        if (!sound || PQstatus(c_) != CONNECTION_OK) {
            pipe_.open = false; // broken: what did not come stays null
            break;
        }
        if (PQisBusy(c_) == 1)
            return true;
        PGresult* r = PQgetResult(c_);
        if (!r) {
            // The end of one statement's replies.
            if (pipe_.next < pipe_.results.size())
                ++pipe_.next;
            continue;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            pipe_.open = false;
            break;
        }
        if (pipe_.next < pipe_.results.size() && pipe_.results[pipe_.next].isNull())
            pipe_.results[pipe_.next] = PgResult(r);
        else
            PQclear(r);
    }
    return false;
}

std::vector<PgResult> PgConnection::takePipeline()
{
    while (pipelineBusy()) {
        pollfd fd{PQsocket(c_), POLLIN, 0};
        ::poll(&fd, 1, 1000);
    }
    if (PQpipelineStatus(c_) != PQ_PIPELINE_OFF)
        PQexitPipelineMode(c_);
    std::vector<PgResult> results;
    results.swap(pipe_.results);
    pipe_ = {};
    return results;
}

bool PgConnection::send(const QByteArray& sql) { return PQsendQuery(c_, sql.constData()) == 1; }

bool PgConnection::sendParams(const QByteArray& sql, const QList<QVariant>& params)
{
    ParamArrays a(params);
    return PQsendQueryParams(c_, sql.constData(), int(params.size()), a.types.data(), a.values.data(), a.lengths.data(),
                             a.formats.data(), 0)
           == 1;
}

bool PgConnection::busy()
{
    if (PQconsumeInput(c_) == 0)
        return false; // the connection broke: takeResult reports it
    return PQisBusy(c_) == 1;
}

PgResult PgConnection::takeResult()
{
    PgResult last;
    while (PGresult* r = PQgetResult(c_)) {
        // Keep an error over a later result, else the last one.
        if (!last.isNull() && !last.ok()) {
            PQclear(r);
            continue;
        }
        last = PgResult(r);
    }
    return last;
}

int PgConnection::socket() const { return PQsocket(c_); }

} // namespace velmor::db
