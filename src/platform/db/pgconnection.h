#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <set>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

namespace velmor::db {

// Owner of one libpq result.
class PgResult {
public:
    PgResult() = default;
    explicit PgResult(PGresult* r) : r_(r, &clear) {}

    bool isNull() const { return !r_; }
    PGresult* get() const { return r_.get(); }
    // True for a command or query that completed.
    bool ok() const;
    QString sqlState() const;     // five-character SQLSTATE, empty when none
    QString errorMessage() const; // the server's primary message
    int rows() const;
    int columns() const;
    QString columnName(int c) const;
    int columnIndex(const QString& name) const; // -1 when absent; case-insensitive
    unsigned columnType(int c) const;           // type OID
    int columnModifier(int c) const;
    bool isNullAt(int r, int c) const;
    const char* rawAt(int r, int c) const; // text form, or bytes for binary columns
    int lengthAt(int r, int c) const;
    const char* valueAt(int r, int c) const; // as rawAt, but nullptr for Null
    QString commandStatus() const;

private:
    static void clear(PGresult* r);
    std::shared_ptr<PGresult> r_;
};

struct PgParams {
    QString host; // host name, socket directory, or empty for libpq's default
    QString port; // empty for the default
    QString dbname;
    QString user;     // empty for libpq's default
    QString password; // empty for none
    int connectTimeoutSeconds = 30;
    int statementTimeoutSeconds = 0; // 0 leaves the server's setting
    QString applicationName = "velmor";
    // TLS: "verify-full" with the authority file that signed the server's certificate; empty
    // leaves libpq's defaults (a local socket never uses TLS).
    QString sslMode;
    QString sslRootCert;
};

// Why a server turned a connection away, where it matters to the user: a password it asked for
// and was not given, or one it did not take.
enum class PgRefusal { Other, NoPassword, WrongPassword };

// One libpq connection. Every call is made from the thread that owns it.
class PgConnection {
public:
    // Connects with keyword arrays (never a concatenated connection string). On failure returns
    // null and puts the reason in *error, and what it was in *refusal.
    static std::unique_ptr<PgConnection> open(const PgParams& params, QString* error, PgRefusal* refusal = nullptr);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    PGconn* raw() const { return c_; }
    bool isOk() const; // the connection is usable
    int backendPid() const;
    bool inTransaction() const;     // inside a transaction block (also a failed one)
    bool transactionFailed() const; // inside a transaction block that an error aborted
    QString errorMessage() const;
    QString serverVersion() const;

    PgResult exec(const QByteArray& sql);
    // Gives the session back as a new one finds it (settings, temporary tables, cursors, locks,
    // notifications, sequence values), keeping the server process, its warm caches and the
    // statements prepared on this connection. A non-null `applicationName` is the session's
    // label after it.
    bool resetSession(const QString& applicationName = QString());
    // The same sent without waiting for it (false when it could not be): its answer is taken as
    // an asynchronous query's, ok when the session was given back.
    bool sendReset(const QString& applicationName = QString());
    // Gives the session's settings back as the connection opened with them (what it asked for
    // at the start and the server's defaults for the rest), the user it logged in as, and no
    // temporary table, which would stand for a table of the same name; no cursor, listen or
    // prepared statement either, so what this connection prepares is prepared again on its next
    // use; inside a transaction too. Locks stay. A non-null `applicationName` is the session's
    // label after it.
    bool restoreSettings(const QString& applicationName = QString());
    // Parameters travel as text with unspecified type (the server casts them), bytea as binary;
    // a Null QVariant is a Null parameter.
    PgResult execParams(const QByteArray& sql, const QList<QVariant>& params);

    // As execParams, the statement prepared under `name` the first time this connection runs it:
    // for a statement sent again and again, which the server then parses and plans once.
    PgResult execPrepared(const QByteArray& name, const QByteArray& sql, const QList<QVariant>& params);
    bool isPrepared(const QByteArray& name) const { return prepared_.count(name) != 0; }

    // Sends the statements in one round trip and returns their results in order. After the first
    // that fails the server runs none of the rest: their results are not ok. `sent`, when given,
    // runs once everything is on its way, before the first reply is read.
    // A statement with a `prepared` name this connection prepared already runs as that one.
    struct Statement {
        QByteArray sql;
        QList<QVariant> params;
        QByteArray prepared = {};
    };
    std::vector<PgResult> execPipeline(const std::vector<Statement>& statements,
                                       const std::function<void()>& sent = {});

    // execPipeline in halves, for a round trip waited on while window events run:
    // sendPipeline puts the statements on their way (false when none could be sent);
    // pipelineBusy reads what arrived, false once every reply came or the connection broke;
    // takePipeline waits for the rest and gives the results as execPipeline does.
    bool sendPipeline(const std::vector<Statement>& statements);
    bool pipelineBusy();
    std::vector<PgResult> takePipeline();

    // Asynchronous execution: send, then poll until not busy, then take the result.
    bool send(const QByteArray& sql);
    bool sendParams(const QByteArray& sql, const QList<QVariant>& params);
    bool busy();           // reads what arrived; false once the result is complete
    PgResult takeResult(); // the last result of the sent query (drains the others)
    int socket() const;

private:
    // The statements that give the session back; empty when they cannot run now.
    QByteArray resetText(const QString& applicationName);
    // One statement of a pipeline on its way; 1 when sent.
    int send(const Statement& s);
    explicit PgConnection(PGconn* c) : c_(c) {}
    PGconn* c_ = nullptr;
    std::set<QByteArray> prepared_;
    struct Pipe {
        bool open = false;
        size_t next = 0; // the statement whose replies come now
        std::vector<PgResult> results;
    };
    Pipe pipe_;
};

} // namespace velmor::db
