#pragma once

#include "core/connection.h"
#include "core/params.h"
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
            auto r = admin->exec(QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(pid).toUtf8());
            if (QByteArray(r.rawAt(0, 0)) == "0")
                return;
            QThread::msleep(10);
        }
        FAIL() << "backend did not end";
    }
};

} // namespace velmor::test
