#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace velmor::db {

class SqliteConnection;

// A prepared statement read forward, row by row. Keeps its database open while it lives.
class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&&) noexcept;
    SqliteStatement& operator=(SqliteStatement&&) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isNull() const { return !s_; }
    // Moves to the next row: true when a row is there, false at the end or on error. A row holding
    // a text that is not text (see textFault) is an error: no reader takes it in part.
    bool step();
    bool failed() const { return failed_; }
    QString errorMessage() const { return error_; }
    int columns() const;
    QString columnName(int c) const;
    QString declaredType(int c) const;
    // Integers as qlonglong, reals as double, text as QString, blobs as QByteArray.
    QVariant value(int c) const;

private:
    // Why a value of the current row cannot be read as it stands: a text that is not whole UTF-8
    // or holds NUL, a binary value in a column declared as text; "" when none.
    QString textFault() const;
    friend class SqliteConnection;
    std::shared_ptr<sqlite3> db_;
    sqlite3_stmt* s_ = nullptr;
    bool failed_ = false;
    QString error_;
};

class SqliteConnection {
public:
    // Opens a database file; with create, a missing file is created empty.
    static std::unique_ptr<SqliteConnection> open(const QString& path, bool create, bool readOnly, QString* error);
    const QString& path() const { return path_; }

    // Runs one statement (or several separated by ";") that returns no rows.
    bool exec(const QByteArray& sql, QString* error);
    // Runs one statement with positional parameters (?1, ?2...): Null, integers, reals, text,
    // blobs for QByteArray.
    bool execParams(const QByteArray& sql, const QList<QVariant>& params, QString* error);
    // Prepares a query; the first step is made by the caller.
    SqliteStatement prepare(const QByteArray& sql, QString* error);
    // Reads every row of every table: "" when all their values can be read, otherwise why the
    // first that cannot (its table, column and what it holds), or the read's own error.
    QString unreadable();
    long long changes() const;
    bool inTransaction() const;

private:
    std::shared_ptr<sqlite3> db_;
    QString path_;
};

} // namespace velmor::db
