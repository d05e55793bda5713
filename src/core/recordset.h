#pragma once

#include "core/connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace velmor {

// The rows of a query, read forward one row at a time, field by field. Server rows arrive
// whole; file rows are stepped from the statement. Values come typed: whole numbers as int or
// qlonglong, decimals as Decimal, dates as QDate, date-times as QDateTime, binary as QByteArray,
// text as QString, Null as an invalid QVariant.
class Recordset {
public:
    Recordset() = default;
    static Recordset fromServer(db::PgResult result);
    static Recordset fromFile(db::SqliteStatement statement);

    // False when the query could not run (the failure was already shown).
    bool isOpen() const { return open_; }
    bool eof() const { return !open_ || (file_ ? fileEof_ : row_ >= rows_); }
    void moveNext()
    {
        if (file_)
            moveNextFile();
        else if (row_ < rows_)
            ++row_;
    }
    int fieldCount() const;
    QString fieldName(int i) const;
    int fieldIndex(const QString& name) const; // -1 when absent; any letter case
    QVariant field(int i) const;
    QVariant field(const QString& name) const;
    QVariant operator[](int i) const { return field(i); }
    QVariant operator[](const QString& name) const { return field(name); }
    bool isNull(int i) const;
    // The day of a date or date-time field, read from the server's text without building a
    // date-time (a local one costs a time-zone lookup); an invalid date for Null.
    QDate date(int i) const;
    // The value as the workstation's regional conventions write it (see regionalText).
    QString text(int i) const;
    QString text(const QString& name) const;
    // Number of rows, or -1 where the engine cannot tell before reading them.
    int rowCount() const;

private:
    void moveNextFile();
    bool open_ = false;
    db::PgResult pg_;
    int row_ = 0;
    int rows_ = 0;
    std::vector<unsigned> types_; // type of each server column, read once
    std::shared_ptr<db::SqliteStatement> file_;
    bool fileEof_ = true;
};

// A value as the workstation writes it: dates dd/mm/yyyy, date-times dd/mm/yyyy hh:mm:ss (the
// time left out at midnight), decimals with a decimal comma and no trailing zeros, Null as "".
QString regionalText(const QVariant& value);

} // namespace velmor
