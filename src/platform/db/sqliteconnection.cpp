/*
 * Opens SQLite databases, runs SQL and reads result rows as Qt values, turning failures into
 * QString messages. A connection prepares statements that share its handle through a shared_ptr,
 * so the database stays open until the last of them is gone. Each row is checked for malformed
 * text as it is stepped onto, before value() is used on it, and unreadable() relies on that check
 * to scan whole tables. Column values are meaningful only after step() has returned true.
 */
#include "platform/db/sqliteconnection.h"

#include "platform/text/utf8.h"

#include <QStringList>

#include <sqlite3.h>

namespace velmor::db {

// The finalize runs in the body, before the member db_ lets go of the handle, so a statement that
// outlives its connection is still finalized against an open database.
SqliteStatement::~SqliteStatement()
{
    if (s_)
        sqlite3_finalize(s_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& o) noexcept
    : db_(std::move(o.db_)), s_(o.s_), failed_(o.failed_), error_(std::move(o.error_))
{
    // Leaves the source null, so its destructor does not finalize the same statement a second
    // time.
    o.s_ = nullptr;
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& o) noexcept
{
    if (this != &o) {
        // The old statement goes first: replacing db_ below may drop the last reference to its
        // database.
        if (s_)
            sqlite3_finalize(s_);
        db_ = std::move(o.db_);
        s_ = o.s_;
        failed_ = o.failed_;
        error_ = std::move(o.error_);
        o.s_ = nullptr;
    }
    return *this;
}

bool SqliteStatement::step()
{
    // A failure is sticky: after one, no further row is read and its message stays.
    if (!s_ || failed_)
        return false;
    const int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) {
        // The row exists, but a fault in one of its values turns it into a failure. A while
        // (step()) loop then ends as it does after the last row, and failed() tells the two apart.
        error_ = textFault();
        failed_ = !error_.isEmpty();
        return !failed_;
    }
    if (rc != SQLITE_DONE) {
        failed_ = true;
        error_ = QString::fromUtf8(sqlite3_errmsg(db_.get()));
    }
    return false;
}

int SqliteStatement::columns() const { return s_ ? sqlite3_column_count(s_) : 0; }
QString SqliteStatement::columnName(int c) const { return QString::fromUtf8(sqlite3_column_name(s_, c)); }

QString SqliteStatement::declaredType(int c) const
{
    // Null for an expression such as count(*), which has no declared type.
    const char* t = sqlite3_column_decltype(s_, c);
    return t ? QString::fromUtf8(t) : QString();
}

QString SqliteStatement::textFault() const
{
    const int n = sqlite3_column_count(s_);
    for (int c = 0; c < n; ++c) {
        const int type = sqlite3_column_type(s_, c);
        if (type == SQLITE_TEXT) {
            // The file's own encoding (UTF-16 included) is converted by the engine to UTF-8 here.
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
            // The byte count is asked for after sqlite3_column_text, since that call may convert
            // the value and change its length.
            if (text::badUtf8(t, sqlite3_column_bytes(s_, c)) >= 0)
                return QStringLiteral("la columna %1 tiene un texto que no está en UTF-8 o contiene NUL")
                    .arg(columnName(c));
        } else if (type == SQLITE_BLOB) {
            // The affinity rule of the engine: a declared type naming characters, without INT.
            const QString declared = declaredType(c).toUpper();
            // VARCHAR(20) contains CHAR, so a blob there is a fault; in a column declared BLOB, or
            // without a declared type, it is accepted.
            if (!declared.contains(QLatin1String("INT"))
                && (declared.contains(QLatin1String("CHAR")) || declared.contains(QLatin1String("CLOB"))
                    || declared.contains(QLatin1String("TEXT"))))
                return QStringLiteral("la columna de texto %1 tiene un valor binario").arg(columnName(c));
        }
    }
    return {};
}

QVariant SqliteStatement::value(int c) const
{
    switch (sqlite3_column_type(s_, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(s_, c));
    case SQLITE_FLOAT:
        return sqlite3_column_double(s_, c);
    case SQLITE_BLOB: {
        const void* b = sqlite3_column_blob(s_, c);
        return QByteArray(static_cast<const char*>(b), sqlite3_column_bytes(s_, c));
    }
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s_, c)),
                                 sqlite3_column_bytes(s_, c));
    }
}

std::unique_ptr<SqliteConnection> SqliteConnection::open(const QString& path, bool create, bool readOnly,
                                                         QString* error)
{
    sqlite3* db = nullptr;
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (create && !readOnly)
        flags |= SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    // SQLite normally hands back a handle even when opening fails: it holds the message, so it is
    // read first and closed afterwards. It is null when memory ran out, and closing null does
    // nothing.
    if (rc != SQLITE_OK) {
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("sin memoria");
        sqlite3_close(db);
        return nullptr;
    }
    // A locked database is retried for up to 5000 ms before a call reports it as busy.
    sqlite3_busy_timeout(db, 5000);
    auto c = std::make_unique<SqliteConnection>();
    c->db_ = std::shared_ptr<sqlite3>(db, [](sqlite3* d) { sqlite3_close_v2(d); });
    c->path_ = path;
    return c;
}

bool SqliteConnection::exec(const QByteArray& sql, QString* error)
{
    char* msg = nullptr;
    // Statements run in order up to the first error, and those already run are not undone here.
    // SQLite allocates msg, hence the sqlite3_free.
    const int rc = sqlite3_exec(db_.get(), sql.constData(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(msg ? msg : sqlite3_errmsg(db_.get()));
        sqlite3_free(msg);
        return false;
    }
    return true;
}

bool SqliteConnection::execParams(const QByteArray& sql, const QList<QVariant>& params, QString* error)
{
    SqliteStatement st = prepare(sql, error);
    if (st.isNull())
        return false;
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& p = params[i];
        // SQL parameters count from 1, the list from 0.
        const int n = i + 1;
        if (p.isNull())
            sqlite3_bind_null(st.s_, n);
        else if (p.typeId() == QMetaType::QByteArray) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is gone before step() runs.
            const QByteArray b = p.toByteArray();
            sqlite3_bind_blob64(st.s_, n, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        } else if (p.typeId() == QMetaType::Int || p.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(st.s_, n, p.toLongLong());
        else if (p.typeId() == QMetaType::Double)
            sqlite3_bind_double(st.s_, n, p.toDouble());
        else {
            // Remaining types are bound as their toString() text.
            const QByteArray t = p.toString().toUtf8();
            sqlite3_bind_text64(st.s_, n, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
    }
    st.step();
    if (st.failed()) {
        if (error)
            *error = st.errorMessage();
        return false;
    }
    return true;
}

SqliteStatement SqliteConnection::prepare(const QByteArray& sql, QString* error)
{
    SqliteStatement st;
    sqlite3_stmt* s = nullptr;
    // Compiles the first statement in sql; the tail pointer is not asked for, so text after it is
    // not run.
    if (sqlite3_prepare_v2(db_.get(), sql.constData(), int(sql.size()), &s, nullptr) != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(db_.get()));
        return st;
    }
    if (!s) { // only blanks or a comment
        if (error)
            *error = QStringLiteral("sentencia vacía");
        return st;
    }
    // Sharing the handle is what lets the statement outlive this connection.
    st.db_ = db_;
    st.s_ = s;
    return st;
}

QString SqliteConnection::unreadable()
{
    QString error;
    QStringList tables;
    {
        // The inner block finalizes this query before the tables themselves are read.
        SqliteStatement names = prepare(
            "select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by name", &error);
        while (!names.isNull() && names.step())
            tables << names.value(0).toString();
        if (names.isNull() || names.failed())
            return names.isNull() ? error : names.errorMessage();
    }
    for (const QString& t : tables) {
        // A quote inside a table name is doubled, so a"b is read as "a""b".
        SqliteStatement rows =
            prepare("select * from \"" + QString(t).replace(u'"', QLatin1String("\"\"")).toUtf8() + '"', &error);
        if (rows.isNull())
            return error;
        // The body is empty because step() itself checks the values of each row through
        // textFault().
        while (rows.step()) {
        }
        if (rows.failed())
            return QStringLiteral("%1: %2").arg(t, rows.errorMessage());
    }
    return {};
}

long long SqliteConnection::changes() const { return sqlite3_changes64(db_.get()); }
// SQLite leaves autocommit mode at BEGIN and returns to it at COMMIT or ROLLBACK.
bool SqliteConnection::inTransaction() const { return sqlite3_get_autocommit(db_.get()) == 0; }

} // namespace velmor::db
