#pragma once

#include "admin/logic/seeding.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "seedcatalog.h"

#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

namespace velmor::test {

// The rows of a query (on the environment unless `cnx` is given), each its fields' texts joined
// by "|", Null as `null`.
inline QStringList queryRows(const QString& sql, const ConnectionPtr& cnx, const QString& null)
{
    QStringList rows;
    Recordset rs = Abre_rst(sql, false, cnx);
    EXPECT_TRUE(rs.isOpen()) << sql.toStdString();
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (rs.isNull(i) ? null : rs.text(i));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// The rows of a query on the environment, Null as "-".
inline QStringList envRows(const QString& sql) { return queryRows(sql, nullptr, QStringLiteral("-")); }

// Empties environment tables and restarts their keys, so that a test sees the numbering of a
// new environment whatever ran before it in this process.
inline void emptyTables(const QStringList& tables)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("truncate ") + tables.join(QStringLiteral(", "))
                         + QStringLiteral(" restart identity")));
}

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
