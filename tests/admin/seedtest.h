#pragma once

#include "admin/seeding.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "platform/db/sqliteconnection.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

namespace velmor::test {

// The rows of a query on the environment, each its fields' texts joined by "|", Null as "-".
inline QStringList envRows(const QString& sql)
{
    QStringList rows;
    Recordset rs = Abre_rst(sql);
    EXPECT_TRUE(rs.isOpen()) << sql.toStdString();
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (rs.isNull(i) ? QStringLiteral("-") : rs.text(i));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Empties environment tables and restarts their keys, so that a test sees the numbering of a
// new environment whatever ran before it in this process.
inline void emptyTables(const QStringList& tables)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("truncate ") + tables.join(QStringLiteral(", ")) + QStringLiteral(" restart identity")));
}

// A reference catalog written by a test into a temporary base folder, where the seeding looks
// before the build's own catalogs.
class FixtureCatalog {
public:
    explicit FixtureCatalog(const QString& fileName)
    {
        QString error;
        db_ = db::SqliteConnection::open(dir_.filePath(fileName), true, false, &error);
        EXPECT_TRUE(db_) << error.toStdString();
        par().Ubic_par = dir_.path() + QLatin1Char('/');
    }
    // A table of the given columns ("a, b, c") holding the rows, in order.
    void table(const QString& name, const QString& columns, const QList<QVariantList>& rows)
    {
        QString error;
        ASSERT_TRUE(db_->exec(("create table " + name + " (" + columns + ")").toUtf8(), &error)) << error.toStdString();
        for (const QVariantList& row : rows) {
            QStringList marks;
            for (int i = 1; i <= row.size(); ++i)
                marks << QStringLiteral("?%1").arg(i);
            ASSERT_TRUE(db_->execParams(("insert into " + name + " values (" + marks.join(',') + ")").toUtf8(), row, &error))
                << error.toStdString();
        }
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::SqliteConnection> db_;
};

// Records what the seeding shows while it runs.
struct ProgressLog {
    QStringList captions;
    QList<int> ticks;
    ProgressLog()
    {
        seedProgress().caption = [this](const QString& c) { captions << c; };
        seedProgress().tick = [this](int i) { ticks << i; };
    }
    ~ProgressLog() { seedProgress() = SeedProgress(); }
};

} // namespace velmor::test
