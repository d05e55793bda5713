#pragma once

#include "schemadbtest.h"
#include "support/sandbox.h"

#include <memory>

namespace velmor::test {

// Every test runs in a transaction of a raw connection that is rolled back at its end, so the
// rows it writes never reach the next test. The template holds every server object already.
class RawTransactionTest : public SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        db_ = adminConnection(testDatabase());
        ASSERT_TRUE(db_ && db_->isOk());
        run("begin");
    }
    void TearDown() override
    {
        if (db_)
            db_->exec("rollback");
        db_.reset();
        SchemaDbTest::TearDown();
    }

    void run(const QString& sql)
    {
        const db::PgResult r = db_->exec(sql.toUtf8());
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.errorMessage().toStdString();
    }
    // The first column of the first row as the server writes it; "<null>" for Null.
    QString val(const QString& sql)
    {
        const db::PgResult r = db_->exec(sql.toUtf8());
        EXPECT_TRUE(r.ok()) << sql.toStdString() << ": " << r.errorMessage().toStdString();
        if (!r.ok() || r.rows() == 0)
            return QStringLiteral("<no row>");
        return r.isNullAt(0, 0) ? QStringLiteral("<null>") : QString::fromUtf8(r.rawAt(0, 0));
    }
    int key(const QString& sql) { return val(sql).toInt(); }
    // Every row, columns joined by "|".
    QStringList rows(const QString& sql)
    {
        const db::PgResult r = db_->exec(sql.toUtf8());
        EXPECT_TRUE(r.ok()) << sql.toStdString() << ": " << r.errorMessage().toStdString();
        QStringList out;
        for (int i = 0; r.ok() && i < r.rows(); ++i) {
            QStringList cols;
            for (int c = 0; c < r.columns(); ++c)
                cols << (r.isNullAt(i, c) ? QStringLiteral("<null>") : QString::fromUtf8(r.rawAt(i, c)));
            out << cols.join(QLatin1Char('|'));
        }
        return out;
    }
    // The server's message for a statement that must fail; the transaction goes on after it.
    QString failure(const QString& sql)
    {
        run("savepoint f");
        const db::PgResult r = db_->exec(sql.toUtf8());
        EXPECT_FALSE(r.ok()) << sql.toStdString();
        const QString msg = r.errorMessage();
        run("rollback to savepoint f");
        return msg;
    }

    int articleType(const QString& code, int exis = 1)
    {
        return key(
            QStringLiteral("insert into tipoarti_prin (tart_tar, nomb_tar, exis_tar) values ('%1', 'TIPO %1', %2) "
                           "returning tart_rgt")
                .arg(code)
                .arg(exis));
    }
    int article(const QString& code, const QString& name, int tart, const QString& tartCode = QStringLiteral("MER"))
    {
        const int k = key(QStringLiteral("insert into articulo_prin (arti_art, nomb_art, tart_rgt, tart_art) "
                                         "values ('%1', '%2', %3, '%4') returning arti_rgt")
                              .arg(code, name)
                              .arg(tart)
                              .arg(tartCode));
        // The companion row the article trigger would give it, when the trigger is not there.
        run(QStringLiteral("insert into articulo_deta (arti_rgt) select %1 where not exists "
                           "(select 1 from articulo_deta where arti_rgt = %1)")
                .arg(k));
        return k;
    }
    int list(const QString& code, const QString& source = QString(), const QString& rela = QString())
    {
        return key(QStringLiteral("insert into listprec_prin (list_lis, nomb_lis, list_rgt_rela, rela_lis) "
                                  "values ('%1', 'LISTA %1', %2, %3) returning list_rgt")
                       .arg(code, source.isEmpty() ? QStringLiteral("null") : source,
                            rela.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + rela + QLatin1Char('\'')));
    }
    int entity(const QString& type, const QString& code, const QString& name, const QString& extra = QString(),
               const QString& values = QString())
    {
        return key(
            QStringLiteral("insert into entidade_prin (tent_ent, enti_ent, nomb_ent%4) values ('%1', '%2', '%3'%5) "
                           "returning enti_rgt")
                .arg(type, code, name, extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                     values.isEmpty() ? QString() : QStringLiteral(", ") + values));
    }
    int account(const QString& code, const QString& centre = QStringLiteral("null"))
    {
        return key(QStringLiteral("insert into cuentas_prin (cuen_cta, ccnt_rgt) values ('%1', %2) returning cuen_rgt")
                       .arg(code, centre));
    }

    std::unique_ptr<db::PgConnection> db_;
};

} // namespace velmor::test
