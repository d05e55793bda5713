// The clinic server's preparation (scripts/server-setup) against a cluster of its own: run again
// with a new password while the server logs every statement, the password reaches neither the
// log nor the script's output, and the login takes it. The script makes a system cluster, so the
// test runs only as root on a machine with PostgreSQL's cluster tools.
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QVersionNumber>

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

namespace {

class ServerSetup : public testing::Test {
protected:
    void SetUp() override
    {
        if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("pg_createcluster")).isEmpty())
            GTEST_SKIP() << "server-setup makes a system cluster: root and pg_createcluster are needed";
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) {
            return QVersionNumber::fromString(a) < QVersionNumber::fromString(b);
        });
        ASSERT_FALSE(versions.isEmpty());
        version = versions.last();
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        port = QString::number(probe.serverPort());
        probe.close();
        // One cluster per test, even when the tests of the binary run in one process.
        static int made = 0;
        cluster = QStringLiteral("velmorprueba_%1_%2").arg(getpid()).arg(++made);
    }
    void TearDown() override
    {
        if (cluster.isEmpty())
            return;
        QProcess::execute(QStringLiteral("pg_dropcluster"), {QStringLiteral("--stop"), version, cluster});
        QFile::remove(log());
        // The folders the script adds to the cluster's configuration outlive pg_dropcluster.
        QDir(QStringLiteral("/etc/postgresql/%1/%2").arg(version, cluster)).removeRecursively();
    }

    QString log() const { return QStringLiteral("/var/log/postgresql/postgresql-%1-%2.log").arg(version, cluster); }
    QString conf() const { return QStringLiteral("/etc/postgresql/%1/%2/postgresql.conf").arg(version, cluster); }

    // The script with the password in its environment (none: the login keeps its own).
    int setup(const QString& password)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMOR_CLAVE_SERVIDOR"), password);
        p.setProcessEnvironment(env);
        p.setStandardInputFile(QProcess::nullDevice());
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(VELMOR_SOURCE_DIR "/scripts/server-setup"),
                {QStringLiteral("--red"), QStringLiteral("127.0.0.1/32"), QStringLiteral("--nombre"),
                 QStringLiteral("localhost"), QStringLiteral("--puerto"), port, QStringLiteral("--cluster"), cluster,
                 QStringLiteral("--usuario"), QStringLiteral("velmorprueba")});
        if (!p.waitForFinished(180000))
            return -1;
        output += QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // A workstation's login over TLS with the password.
    bool logsIn(const QString& password) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), password);
        env.insert(QStringLiteral("PGSSLMODE"), QStringLiteral("require"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("psql"),
                {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"), port, QStringLiteral("-U"),
                 QStringLiteral("velmorprueba"), QStringLiteral("-d"), QStringLiteral("postgres"),
                 QStringLiteral("-XAtc"), QStringLiteral("select current_user")});
        return p.waitForFinished(30000) && p.exitCode() == 0
               && QString::fromUtf8(p.readAllStandardOutput()).trimmed() == QLatin1String("velmorprueba");
    }

    // A setting of the running server, as the administrator reads it on the server itself.
    QString setting(const QString& name) const
    {
        QProcess p;
        p.start(QStringLiteral("runuser"),
                {QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), QStringLiteral("psql"),
                 QStringLiteral("-p"), port, QStringLiteral("-XAtc"), QStringLiteral("show ") + name});
        return p.waitForFinished(30000) && p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()).trimmed()
                                                             : QString();
    }

    QString version, port, cluster, output;
};

// The server runs with the memory the administrator's guide asks for, and keeps it when the script
// runs again.
TEST_F(ServerSetup, TheServerTakesTheGuidesMemorySettings)
{
    ASSERT_EQ(setup(QStringLiteral("Una-Clave-Cualquiera-4")), 0) << output.toStdString();
    EXPECT_EQ(setting(QStringLiteral("work_mem")), QStringLiteral("32MB"));
    ASSERT_EQ(setup(QString()), 0) << output.toStdString();
    EXPECT_EQ(setting(QStringLiteral("work_mem")), QStringLiteral("32MB"));
}

TEST_F(ServerSetup, ANewPasswordReachesNeitherTheServerLogNorTheOutput)
{
    const QString first = QStringLiteral("Primera-Clave-7f3");
    // Not ASCII, and not in the form the client library prepares it to: decomposed, with a
    // no-break space.
    const QString second = QStringLiteral("Segunda-N\u0303andú\u00a0-91");
    ASSERT_EQ(setup(first), 0) << output.toStdString();
    EXPECT_TRUE(logsIn(first));

    // From here on the server logs every statement.
    QFile c(conf());
    ASSERT_TRUE(c.open(QIODevice::Append));
    c.write("log_statement = 'all'\n");
    c.close();
    ASSERT_EQ(setup(second), 0) << output.toStdString();
    EXPECT_TRUE(logsIn(QStringLiteral("Segunda-Ñandú -91")));
    EXPECT_FALSE(logsIn(first));

    QFile l(log());
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(l.readAll());
    EXPECT_TRUE(logged.contains(QLatin1String("alter role"))); // the statements were logged
    for (const QString& password : {first, second, QStringLiteral("Segunda")}) {
        EXPECT_FALSE(logged.contains(password)) << password.toStdString();
        EXPECT_FALSE(output.contains(password)) << password.toStdString();
    }

    // Run again without a password, the login keeps the one it has.
    ASSERT_EQ(setup(QString()), 0) << output.toStdString();
    EXPECT_TRUE(logsIn(QStringLiteral("Segunda-Ñandú -91")));
}

} // namespace

namespace {

// The options are told without a server: --help prints every one of them and changes nothing, and
// an unknown option says where they are.
TEST(ServerSetupUsage, HelpListsTheOptions)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VELMOR_SOURCE_DIR "/scripts/server-setup"), {QStringLiteral("--help")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAll());
    EXPECT_EQ(p.exitCode(), 0) << text.toStdString();
    for (const char* option : {"--red", "--nombre", "--puerto", "--usuario", "--cluster", "--certificado",
                               "--clave-cert", "--autoridad", "certificado CARPETA"})
        EXPECT_TRUE(text.contains(QLatin1String(option))) << option;
    EXPECT_FALSE(text.contains(QStringLiteral("desconocida")));

    p.start(QStringLiteral(VELMOR_SOURCE_DIR "/scripts/server-setup"), {QStringLiteral("--otra")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(p.readAll()).contains(QStringLiteral("--help")));
}

} // namespace
