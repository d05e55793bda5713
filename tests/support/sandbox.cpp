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

const SandboxTcp& sandboxTcp()
{
    static const SandboxTcp tcp = [] {
        const QString dir = QStringLiteral(VELMOR_SANDBOX_DIR "/tls/");
        auto read = [&](const QString& name) {
            QFile f(dir + name);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
        };
        return SandboxTcp{read(QStringLiteral("direccion")), dir + QStringLiteral("autoridad.crt"),
                          dir + QStringLiteral("otra/autoridad.crt"), read(QStringLiteral("clave"))};
    }();
    return tcp;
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

void dropDatabases(const QStringList& names)
{
    auto c = adminConnection();
    if (!c)
        return;
    for (const QString& n : names)
        c->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n).toUtf8());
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

// Who the database was last made for: a test, or a suite while its set-up runs. Each test starts
// on a fresh copy, also when a whole binary runs in one process (its tests must not see what the
// earlier ones wrote); the tests of a suite whose set-up made it share it.
struct Owner {
    std::string suite;
    std::string test;
};

Owner currentOwner()
{
    const testing::UnitTest* unit = testing::UnitTest::GetInstance();
    if (const testing::TestInfo* t = unit->current_test_info())
        return {t->test_suite_name(), t->name()};
    if (const testing::TestSuite* s = unit->current_test_suite())
        return {s->name(), {}};
    return {};
}

bool makeDatabase(const QString& name)
{
    auto c = adminConnection();
    if (!c)
        return false;
    c->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name).toUtf8());
    auto r = c->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velmor_template").arg(name).toUtf8());
    if (!r.ok()) {
        ADD_FAILURE() << "cannot create the test database: " << r.errorMessage().toStdString();
        return false;
    }
    // Marked like a real environment, so a test that lists the environments never visits it:
    // such a visit counts as a user on it for the ones that wait for it to be alone.
    c->exec(QStringLiteral("COMMENT ON DATABASE %1 IS 'Entorno Velmor'").arg(name).toUtf8());
    return true;
}

} // namespace

QString testDatabase()
{
    static bool made = false;
    static Owner owner; // a suite's own copy has no test
    const QString name = databaseName();
    const Owner now = currentOwner();
    const bool sameOwner = now.suite == owner.suite && (owner.test.empty() || now.test == owner.test);
    if (!made || !sameOwner) {
        // Registered after the first copy is made: the clean-up at exit uses statics that the
        // copy brings up, which must be destroyed after it runs.
        const bool first = !made;
        made = makeDatabase(name) || made;
        if (first)
            std::atexit(dropAtExit);
        owner = now;
    }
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
    qputenv("XDG_STATE_HOME", home.filePath(QStringLiteral("state")).toUtf8());
    // The cache (the spreadsheet program's profile and its lock) is the run's, shared by its test
    // processes: a profile made afresh for each would cost every test seconds.
    qputenv("XDG_CACHE_HOME", QByteArrayLiteral(VELMOR_SANDBOX_DIR "/cache"));
}

} // namespace velmor::test
