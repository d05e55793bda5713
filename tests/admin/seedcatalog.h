#pragma once

#include "core/params.h"
#include "core/sqlexec.h"
#include "platform/db/sqliteconnection.h"
#include "schema/reference.h"

#include <QCryptographicHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

namespace velmor::test {

// A reference catalog of the test's own, written as a SQLite file in a base folder that the
// seeding looks in before the build's catalogs.
class SeedCatalog {
public:
    explicit SeedCatalog(const QString& catalog)
    {
        QString error;
        db_ = db::SqliteConnection::open(dir_.filePath(catalog + QStringLiteral(".db")), true, false, &error);
        EXPECT_TRUE(db_) << error.toStdString();
        saved_ = par().Ubic_par;
        par().Ubic_par = dir_.path() + QLatin1Char('/');
    }
    ~SeedCatalog() { par().Ubic_par = saved_; }

    // "name:text, other:int, third ..." as the columns (one without a type keeps each value as
    // it is given); rows of values, Null as an invalid QVariant.
    void table(const QString& name, const QString& columns, const QList<QVariantList>& rows)
    {
        QStringList defs, marks;
        for (const QString& c : columns.split(QLatin1Char(','))) {
            const QStringList parts = c.trimmed().split(QLatin1Char(':'));
            defs << (parts.size() > 1 ? parts[0] + QLatin1Char(' ') + parts[1] : parts[0]);
            marks << QStringLiteral("?%1").arg(marks.size() + 1);
        }
        QString error;
        ASSERT_TRUE(db_->exec(QStringLiteral("create table %1 (%2)").arg(name, defs.join(QLatin1String(", "))).toUtf8(),
                              &error))
            << error.toStdString();
        for (const QVariantList& row : rows)
            ASSERT_TRUE(db_->execParams(
                QStringLiteral("insert into %1 values (%2)").arg(name, marks.join(QLatin1String(", "))).toUtf8(), row,
                &error))
                << error.toStdString();
    }

    // Statements of the catalog's own dialect, one or several.
    void exec(const QByteArray& script)
    {
        QString error;
        ASSERT_TRUE(db_->exec(script, &error)) << error.toStdString() << ": " << script.toStdString();
    }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::SqliteConnection> db_;
    QString saved_;
};

// Rows as "a|b|c" texts, so that the environment's rows and a reference's compare: Null as
// "~", bytes as their digest.
inline QString cellText(const QVariant& value, const QString& text)
{
    if (value.isNull())
        return QStringLiteral("~");
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(QCryptographicHash::hash(value.toByteArray(), QCryptographicHash::Sha256).toHex());
    return text;
}

// The rows of a query on the environment (Cnx_prin).
inline QStringList seededRows(const QString& sql)
{
    QStringList out;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int i = 0; i < rs.fieldCount(); ++i)
            f << cellText(rs.field(i), rs.text(i));
        out << f.join(QLatin1Char('|'));
    }
    return out;
}

// The rows of a query on the reference catalog the seeding would open.
inline QStringList referenceRows(const QString& catalog, const QString& sql)
{
    QString error;
    auto db = db::SqliteConnection::open(referenceDatabase(catalog), false, true, &error);
    EXPECT_TRUE(db) << error.toStdString();
    QStringList out;
    if (!db)
        return out;
    auto st = db->prepare(sql.toUtf8(), &error);
    while (st.step()) {
        QStringList f;
        for (int i = 0; i < st.columns(); ++i)
            f << cellText(st.value(i), st.value(i).toString());
        out << f.join(QLatin1Char('|'));
    }
    EXPECT_FALSE(st.failed()) << error.toStdString() << st.errorMessage().toStdString();
    return out;
}

} // namespace velmor::test
