#include "support/sandbox.h"

#include "core/params.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace velmor::test {

QString sandboxSocket()
{
    static const QString socket = [] {
        const QString dir = QStringLiteral(VELMOR_SANDBOX_DIR);
        QFile f(dir + QStringLiteral("/location"));
        QString loc = dir + QStringLiteral("/cluster");
        if (f.open(QIODevice::ReadOnly))
            loc = QString::fromUtf8(f.readAll()).trimmed();
        return loc + QStringLiteral("/sock");
    }();
    return socket;
}

std::unique_ptr<db::PgConnection> adminConnection(const QString& database)
{
    db::PgParams p;
    p.host = sandboxSocket();
    p.user = QStringLiteral("postgres");
    p.dbname = database;
    p.applicationName = QStringLiteral("velmor-test-admin");
    QString error;
    auto c = db::PgConnection::open(p, &error);
    if (!c)
        ADD_FAILURE() << "sandbox server not reachable: " << error.toStdString();
    return c;
}

namespace {

QString makeDatabaseName()
{
    QString exe = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (exe.isEmpty())
        exe = QStringLiteral("test");
    return QStringLiteral("t_%1_%2").arg(exe.toLower().replace(QLatin1Char('-'), QLatin1Char('_'))).arg(getpid());
}

// Named once, while the application object exists: the drop at exit runs after it is gone.
const QString& databaseName()
{
    static const QString name = makeDatabaseName();
    return name;
}

void dropAtExit()
{
    auto c = adminConnection();
    if (c)
        c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(databaseName()).toUtf8());
}

} // namespace

QString testDatabase()
{
    static const QString name = [] {
        const QString n = databaseName();
        auto c = adminConnection();
        if (c) {
            c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(n).toUtf8());
            auto r = c->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velmor_template").arg(n).toUtf8());
            if (!r.ok())
                ADD_FAILURE() << "cannot create the test database: " << r.errorMessage().toStdString();
            std::atexit(dropAtExit);
        }
        return n;
    }();
    return name;
}

void useSandbox()
{
    par().Snam_par = sandboxSocket();
    par().switches.insert(QStringLiteral("SU"), QStringLiteral("postgres"));
    par().Base_par = testDatabase();
    ASSERT_TRUE(Abre_cnx(Cnx_prin, par().Base_par));
}

void useTemporaryHome()
{
    // Lives until the process ends, and is removed with it.
    static QTemporaryDir home(QDir::tempPath() + QStringLiteral("/velmor-test-home-XXXXXX"));
    if (!home.isValid())
        return;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
}

} // namespace velmor::test
