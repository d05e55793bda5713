#pragma once

#include "core/connection.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "support/fixtures.h"
#include "support/sandbox.h"
#include "support/scriptedui.h"

#include <QThread>

#include <gtest/gtest.h>

namespace velmor::test {

// A fixture with Cnx_prin open on this process's sandbox database.
class DbTest : public testing::Test {
protected:
    void SetUp() override
    {
        par() = Parametros();
        useSandbox();
        ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
    }
    void TearDown() override
    {
        Cier_cnx(Cnx_prin);
        Cier_cnx(Cnx_auxi);
    }

    // Ends the backend of a connection from outside, as a network cut or server restart would.
    static void killBackend(const ConnectionPtr& c)
    {
        const int pid = c->pg()->backendPid();
        auto admin = adminConnection();
        ASSERT_TRUE(admin->exec(QStringLiteral("select pg_terminate_backend(%1)").arg(pid).toUtf8()).ok());
        for (int i = 0; i < 200; ++i) {
            auto r =
                admin->exec(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid).toUtf8());
            if (QByteArray(r.rawAt(0, 0)) == "0")
                return;
            QThread::msleep(10);
        }
        FAIL() << "backend did not end";
    }

    // A user who may log in: its password hashed by the server and kept in its history, as the
    // password change leaves it. Returns the user's key.
    static QString addUser(const QString& name, const QString& password, const QString& level,
                           const QString& until = "2099-12-31", const QString& anul = "null", int messaging = 0,
                           int connection = 0)
    {
        QStringList args{password};
        const QString hash = password.isEmpty() ? QString() : Ejec_ret("ClaveUsuario", args);
        const QString key = QString::number(fixture::user({.code = name,
                                                           .name = QString(),
                                                           .level = level,
                                                           .from = QDate(2020, 1, 1),
                                                           .until = QDate::fromString(until, Qt::ISODate)}));
        Grab_sql(QStringLiteral("update [USUARIOS_PRIN] set clav_usu = %1, anul = %2 where usua_rgt = %3")
                     .arg(Lite_txt(hash), anul, key));
        Grab_sql("insert into [USUARIOS_DETA] (usua_rgt) select usua_rgt from [USUARIOS_PRIN] u where not exists "
                 "(select 1 from [USUARIOS_DETA] d where d.usua_rgt = u.usua_rgt)");
        Grab_sql(QStringLiteral("update [USUARIOS_DETA] set ucla_usd = %1, mens_usd = %2, cone_usd = %3 "
                                "where usua_rgt = %4")
                     .arg(hash.isEmpty() ? QStringLiteral("Null") : Lite_txt(hash + ','))
                     .arg(messaging)
                     .arg(connection)
                     .arg(key));
        return key;
    }
};

// A DbTest whose rows are never kept: each test runs in a transaction rolled back at its end.
class RolledBackTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(Tran_ini());
    }
    void TearDown() override
    {
        Tran_anu();
        DbTest::TearDown();
    }
};

} // namespace velmor::test
