// Workstations on the server over the network: TLS with the clinic's authority, two workstations
// at once, and links that fail mid-session. The sandbox listens over TCP with TLS on a loopback
// address of its own; naming an authority makes the workstation verify a server on this machine
// as it would any other.
#include "admin/FrmCOPI.h"
#include "admin/FrmPARA.h"
#include "core/savelock.h"
#include "core/startup.h"
#include "framework/seams.h"
#include "support/formtest.h"
#include "support/scriptedseams.h"
#include "support/tcpproxy.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace velmor;
using velmor::test::sandboxTcp;
using velmor::test::scriptedSeams;
using velmor::test::scriptedUi;

namespace {

// One row of the table below: the server and the authority as a workstation would have them set,
// then the sslMode, host and port expected from them. An empty mode means TLS is not asked for.
struct Params {
    const char* server;
    const char* authority;
    const char* mode;
    const char* host;
    const char* port;
};
// GoogleTest finds this by argument type and uses it to print a failing row by server and
// authority instead of as raw bytes.
void PrintTo(const Params& p, std::ostream* os) { *os << p.server << " / " << p.authority; }

class ServerParams : public testing::TestWithParam<Params> {
protected:
    // The authority is written to settings that outlast the case, so it is emptied here; otherwise
    // the next test would start with this row's certificate.
    void TearDown() override { writeServerAuthority({}); }
};

TEST_P(ServerParams, TlsIsAskedOfEveryServerBeyondThisMachineAndOfAnyWithAnAuthority)
{
    const Params& c = GetParam();
    par().Snam_par = c.server;
    ASSERT_TRUE(writeServerAuthority(c.authority));
    const db::PgParams p = serverConnectionParams("VELMOR");
    EXPECT_EQ(p.sslMode, c.mode);
    // Looks at the first character of mode: where no TLS is expected the root certificate must
    // come out empty too, even if an authority is set, as in the second row.
    EXPECT_EQ(p.sslRootCert, *c.mode ? c.authority : "");
    EXPECT_EQ(p.host, c.host);
    EXPECT_EQ(p.port, c.port);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, ServerParams,
    testing::Values(Params{"/run/velmor/sock", "", "", "/run/velmor/sock", ""},
                    Params{"/run/velmor/sock", "/etc/clinica/ca.crt", "", "/run/velmor/sock", ""},
                    Params{"127.0.0.1", "", "", "127.0.0.1", ""}, Params{"localhost:5433", "", "", "localhost", "5433"},
                    Params{"servidor.clinica", "", "verify-full", "servidor.clinica", ""},
                    Params{"192.168.1.10:5432", "/etc/clinica/ca.crt", "verify-full", "192.168.1.10", "5432"},
                    Params{"127.0.0.1", "/etc/clinica/ca.crt", "verify-full", "127.0.0.1", ""}));

class Network : public test::FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a sandbox without TCP is
        // reported once here and not as a string of connection errors.
        ASSERT_FALSE(tcp.address.isEmpty()) << "the sandbox has no TCP side";
        par().Temp_par = tmp.path() + "/";
        ASSERT_TRUE(Grab_sql("create table numeros_red (nume int, usua varchar(16))"));
    }
    void TearDown() override
    {
        // The hook can hold a reference to a proxy local to the test body, already destroyed by
        // now. It has to go before anything else here, or a later commit would call into a dead
        // object.
        setCommitSentHook(nullptr);
        writeServerAuthority({});
        FormTest::TearDown();
    }
    // Points this workstation at the server over TCP, verified against the authority.
    void overTcp(const QString& server, const QString& authority)
    {
        par().Snam_par = server;
        par().switches.insert("SN", server);
        par().switches.insert("SU", "postgres");
        par().switches.insert("SP", tcp.password);
        // A failed ASSERT returns from this helper only: the calling test is marked as failed but
        // carries on.
        ASSERT_TRUE(writeServerAuthority(authority));
    }
    static QString onTls(const ConnectionPtr& c)
    {
        // Asks the server about the very session that carries the query, so the answer does not
        // rest on what the client believes. An encrypted session gives a text such as TLSv1.3, any
        // other 'sin cifrar', which is why callers test for the prefix TLS.
        return Rspt_sql("select case when s.ssl then s.version else 'sin cifrar' end from pg_stat_ssl s "
                        "where s.pid = pg_backend_pid()",
                        false, c);
    }
    // The text goes in right after "from", so it can bring its own where clause. The number comes
    // back as text, hence comparisons such as "25".
    static QString count(const QString& what) { return Rspt_sql("select count(*) from " + what); }

    const test::SandboxTcp& tcp = sandboxTcp();
    QTemporaryDir tmp;
};

TEST_F(Network, AVerifiedServerIsReachedOverTls)
{
    overTcp(tcp.address, tcp.authority);
    ASSERT_TRUE(Abre_cnx(Cnx_prin, test::testDatabase()));
    EXPECT_TRUE(onTls(Cnx_prin).startsWith("TLS"));
    // inet_client_addr() is null on a Unix socket, and coalesce turns that into 'socket'; an
    // address here shows that queries naming no connection also travel over TCP.
    EXPECT_EQ(Rspt_sql("select coalesce(host(inet_client_addr()), 'socket')"), "127.0.0.1");
}

TEST_F(Network, AServerThatCannotBeVerifiedIsRefusedNamedAndLeavesTheDiagnostic)
{
    const QString missing = tmp.path() + "/no-esta.crt";
    // Two ways for verification to fail, an authority other than the server's and a certificate
    // file that does not exist. Both must end in the same message.
    for (const QString& authority : {tcp.otherAuthority, missing}) {
        SCOPED_TRACE(authority.toStdString());
        // Clears the first round's diagnostic, which would otherwise satisfy the second round's
        // checks even if nothing new were written.
        QFile::remove(tmp.path() + "/Parametros.txt");
        overTcp(tcp.address, authority);
        scriptedUi().expect("No es Posible Verificar la Identidad del Servidor de Datos " + tcp.address
                            + ", Verifique la Autoridad de Certificación en los Parámetros del Equipo !!");
        ConnectionPtr c;
        EXPECT_THROW(Abre_cnx(c, test::testDatabase()), test::ProgramEnded);
        QFile f(tmp.path() + "/Parametros.txt");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains("Servidor:" + tcp.address + "*"));
        // overTcp put the password among the switches, so it was at hand when the diagnostic was
        // written; the file may name the server but not carry it.
        EXPECT_FALSE(text.contains(tcp.password));
    }
}

TEST_F(Network, AServerPasswordMissingOrRefusedIsAskedForAndKeptForTheRun)
{
    overTcp(tcp.address, tcp.authority);
    // A workstation whose keyring kept nothing: the password is asked for, and a cancel is
    // told as what it is, not as a server out of reach.
    par().switches.remove("SP");
    const QString whose = "del Usuario postgres del Servidor de Datos " + tcp.address;
    // The empty answer plays the cancel. Answers and boxes are scripted before the call because
    // Abre_cnx uses them up while it runs.
    scriptedSeams().expect("input", "");
    scriptedUi().expect("Falta la Clave " + whose + ", Ingrésela al Conectarse o en los Parámetros del Equipo !!");
    ConnectionPtr c;
    EXPECT_THROW(Abre_cnx(c, test::testDatabase()), test::ProgramEnded);
    EXPECT_TRUE(scriptedUi().allShown());

    // A wrong one is told and asked again; the right one connects and stays for the run's
    // other connections, in memory only.
    scriptedSeams().expect("input", "otra");
    scriptedUi().expect("El Servidor de Datos " + tcp.address + " no Aceptó la Clave del Usuario postgres !!");
    scriptedSeams().expect("input", tcp.password);
    // A single call covers both attempts: "otra" is refused, the box is shown, the password is
    // asked for again and the second answer connects.
    ASSERT_TRUE(Abre_cnx(c, test::testDatabase()));
    EXPECT_TRUE(scriptedSeams().allUsed());
    EXPECT_TRUE(onTls(c).startsWith("TLS"));
    EXPECT_EQ(par().sw("SP"), tcp.password);
    ConnectionPtr again;
    // No further "input" is scripted, so this connection has to take the password kept in SP.
    EXPECT_TRUE(Abre_cnx(again, test::testDatabase()));
    QFile ini(settingsFilePath());
    // A settings file that cannot be opened, for instance because none was written, passes as
    // well: the password is not in it either way.
    EXPECT_FALSE(ini.open(QIODevice::ReadOnly) && ini.readAll().contains(tcp.password.toUtf8()));
}

// A workstation program of its own, driven one command a line.
class Workstation {
public:
    explicit Workstation(const QString& name) : name_(name)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A configuration folder for each process keeps the settings of the two workstations apart
        // from each other and from those of the test itself.
        env.insert("XDG_CONFIG_HOME", home_.path());
        p_.setProcessEnvironment(env);
        p_.start(VELMOR_TEST_WORKSTATION, {});
    }
    // Covers a test that returns early on a failed ASSERT: the program is asked to leave and
    // killed if it has not gone in ten seconds. After quit() has succeeded there is nothing left
    // to do.
    ~Workstation()
    {
        if (p_.state() != QProcess::NotRunning) {
            p_.write("salir\n");
            if (!p_.waitForFinished(10000))
                p_.kill();
        }
    }
    // Does not wait, which lets two workstations work at the same time. Each command sent this way
    // needs its own reply() before the next, or the answers fall out of step.
    void send(const QString& command) { p_.write((command + "\n").toUtf8()); }
    // The answer to the last command sent; the message boxes shown meanwhile are kept.
    QString reply()
    {
        for (;;) {
            // Data may arrive in pieces, so it waits until a whole line is in. A program that
            // stays silent for 120 seconds, or has ended, yields an "error" text that fails the
            // caller's comparison instead of hanging the run.
            while (!p_.canReadLine())
                if (!p_.waitForReadyRead(120000))
                    return "error " + name_ + " no contesta";
            const QString line = QString::fromUtf8(p_.readLine()).trimmed();
            if (!line.startsWith("caja "))
                return line;
            // Drops the five characters of "caja ", so "caja Hola" is kept as "Hola", and goes on
            // reading for the real answer.
            boxes << line.mid(5);
        }
    }
    QString ask(const QString& command)
    {
        send(command);
        return reply();
    }
    bool quit()
    {
        send("salir");
        return p_.waitForFinished(10000) && p_.exitCode() == 0;
    }
    QStringList boxes;

private:
    QString name_;
    // Declared before p_ and therefore destroyed after it: the folder is removed once the process
    // is gone.
    QTemporaryDir home_;
    QProcess p_;
};

TEST_F(Network, TwoWorkstationsLogInSaveAtOnceMessageEachOtherAndAreListed)
{
    const QString ana = addUser("ANA", "CLAVE1", "9");
    const QString beto = addUser("BETO", "CLAVE2", "9");
    Workstation a("A"), b("B");
    const QString connect =
        QStringLiteral("conectar %1 %2 %3 %4").arg(tcp.address, test::testDatabase(), tcp.authority, tcp.password);
    ASSERT_EQ(a.ask(connect), "ok");
    ASSERT_EQ(b.ask(connect), "ok");
    ASSERT_EQ(a.ask("entrar ANA CLAVE1"), "ok " + ana);
    ASSERT_EQ(b.ask("entrar BETO CLAVE2"), "ok " + beto);

    // Both save at the same time; the lock hands out the numbers one by one.
    a.send("grabar 25");
    // Both commands leave before either answer is read; with ask() the second save would begin
    // only after the first had finished.
    b.send("grabar 25");
    EXPECT_EQ(a.reply(), "ok");
    EXPECT_EQ(b.reply(), "ok");
    // Rows, distinct numbers and highest number, for two saves of 25. A number handed out twice
    // would lower the middle figure, and a skipped one would push the last above 50.
    EXPECT_EQ(Rspt_sql("select count(*) || '/' || count(distinct nume) || '/' || max(nume) from numeros_red"),
              "50/50/50");
    EXPECT_EQ(count("numeros_red where usua = 'ANA'"), "25");
    EXPECT_EQ(count("bloqueos_prin"), "0");

    const QString sent = a.ask("enviar " + beto + " Turno");
    EXPECT_TRUE(sent.startsWith("ok ")) << sent.toStdString();
    EXPECT_EQ(b.ask("recibir"), "ok Turno !!");

    // The console of who is connected names both, and both came over TLS.
    ConnectionPtr master;
    ASSERT_TRUE(Abre_cnx(master, "master"));
    const QStringList listed = FrmCOPI::Usua_con(test::testDatabase(), master);
    // filter() keeps the entries containing the text, so a size of 1 rules out both a missing user
    // and one listed twice.
    EXPECT_EQ(listed.filter(" - ANA - desde ").size(), 1) << listed.join('\n').toStdString();
    EXPECT_EQ(listed.filter(" - BETO - desde ").size(), 1) << listed.join('\n').toStdString();
    // Checks the same from the server's own views: client_addr is null for socket sessions, so
    // only those over TCP count, and the ending of application_name picks out the two users.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from pg_stat_activity a join pg_stat_ssl s on s.pid = a.pid "
                                      "where a.datname = %1 and s.ssl and a.client_addr is not null "
                                      "and (a.application_name like '%/ANA' or a.application_name like '%/BETO')")
                           .arg(Lite_txt(test::testDatabase()))),
              "2");
    Cier_cnx(master);
    EXPECT_TRUE(a.boxes.isEmpty()) << a.boxes.join('\n').toStdString();
    EXPECT_TRUE(b.boxes.isEmpty()) << b.boxes.join('\n').toStdString();
    EXPECT_TRUE(a.quit());
    EXPECT_TRUE(b.quit());
}

// Counts how often the accept button is given back, so a test can tell that a failed save leaves
// the form usable.
struct Accept : SaveForm {
    int enabled = 0;
    void disableAccept() override {}
    void enableAccept() override { ++enabled; }
};

TEST_F(Network, ALinkCutMidSaveKeepsNothingAndTheNextSaveGoesThrough)
{
    // The workstation is pointed at this proxy instead of the server, which lets the test break
    // the link at a chosen moment.
    test::TcpProxy link(tcp.address, 5432);
    ASSERT_FALSE(link.server().isEmpty());
    overTcp(link.server(), tcp.authority);
    ASSERT_TRUE(Abre_cnx(Cnx_prin, test::testDatabase()));
    Accept form;
    scriptedUi().expect("Se Ha Interrupido la Conexión con el Servidor !!\r\nDesea Intentar Conectarse Nuevamente ??",
                        Answer::Ok);
    const SaveResult cut = Grab_exc(&form, "FRMRED", [&] {
        if (!Grab_sql("insert into numeros_red values (1, 'ANA')"))
            return false;
        link.cut();
        // The link is already down, so this insert fails with the first still uncommitted. Row 1
        // must vanish with the lost session, which the count of 0 confirms.
        return Grab_sql("insert into numeros_red values (2, 'ANA')");
    });
    EXPECT_EQ(cut, SaveResult::Failed);
    EXPECT_EQ(form.enabled, 1);
    EXPECT_EQ(count("numeros_red"), "0");
    EXPECT_EQ(count("bloqueos_prin"), "0");

    // Reconnected through the same link, verified again.
    EXPECT_TRUE(onTls(Cnx_prin).startsWith("TLS"));
    EXPECT_EQ(Grab_exc(&form, "FRMRED", [] { return Grab_sql("insert into numeros_red values (1, 'ANA')"); }),
              SaveResult::Committed);
    EXPECT_EQ(count("numeros_red"), "1");
}

TEST_F(Network, ACommitWhoseReplyIsCutOffIsToldKept)
{
    test::TcpProxy link(tcp.address, 5432);
    overTcp(link.server(), tcp.authority);
    ASSERT_TRUE(Abre_cnx(Cnx_prin, test::testDatabase()));
    // Runs once the commit has been sent. Replies are held first, so the workstation cannot learn
    // the outcome before the link is cut.
    setCommitSentHook([&link](db::PgConnection& pg) {
        link.holdReplies();
        auto admin = test::adminConnection();
        const QByteArray idle =
            QStringLiteral("select state from pg_stat_activity where pid = %1").arg(pg.backendPid()).toUtf8();
        // Polls through a separate connection until the backend is "idle", meaning the commit is
        // over; cutting sooner could catch it unfinished. The wait is bounded at 400 turns of 5
        // ms, about two seconds plus the queries.
        for (int i = 0; i < 400 && QByteArray(admin->exec(idle).rawAt(0, 0)) != "idle"; ++i)
            QThread::msleep(5);
        link.cut();
    });
    scriptedUi().expect("Se Ha Interrupido la Conexión con el Servidor !!\r\nDesea Intentar Conectarse Nuevamente ??",
                        Answer::Ok);
    scriptedUi().expect("Se Interrumpió la Conexión al Confirmar, Pero la Grabación se Completó Correctamente !!");
    Accept form;
    // The write goes with the commit: the answer to both is kept back from the moment they leave.
    EXPECT_EQ(Grab_exc(&form, "FRMRED",
                       [&link] {
                           const bool held = Grab_sql("insert into numeros_red values (1, 'ANA')");
                           link.holdRepliesFromNextRequest();
                           return held;
                       }),
              SaveResult::Committed);
    // Exactly one row: the commit stood, and reconnecting did not write it a second time.
    EXPECT_EQ(count("numeros_red"), "1");
    EXPECT_EQ(count("bloqueos_prin"), "0");
}

TEST_F(Network, ASessionEndedByTheServerReconnectsOverTlsAndRetries)
{
    overTcp(tcp.address, tcp.authority);
    ASSERT_TRUE(Abre_cnx(Cnx_prin, test::testDatabase()));
    const int before = Cnx_prin->opens();
    killBackend(Cnx_prin);
    scriptedUi().expect("Se Ha Interrupido la Conexión con el Servidor !!\r\nDesea Intentar Conectarse Nuevamente ??",
                        Answer::Ok);
    // The query meets the dead session, reconnects after the Ok and is run again, so "0" is the
    // answer of the second try on an empty table.
    EXPECT_EQ(Rspt_sql("select count(*) from numeros_red"), "0");
    EXPECT_EQ(Cnx_prin->opens(), before + 1);
    EXPECT_TRUE(onTls(Cnx_prin).startsWith("TLS"));
}

TEST_F(Network, TheAuthorityIsChosenBesideTheServerAndMustExist)
{
    // Starts with the setting absent, so that the check on "MB" further down can only find what
    // this dialog stored.
    removeSetting("MB");
    FrmPARA dialog;
    QLineEdit* box = find<QLineEdit>(&dialog, "Auto_trb");
    EXPECT_EQ(box->text(), "");
    const QString missing = tmp.path() + "/no-esta.crt";
    scriptedSeams().expect("open", missing);
    find<QPushButton>(&dialog, "Auto_acc")->click();
    EXPECT_EQ(box->text(), missing);
    ASSERT_FALSE(scriptedSeams().fileStarts.isEmpty());
    EXPECT_EQ(scriptedSeams().fileStarts.last(), startFolder());
    scriptedUi().expect("No Existe el Certificado de la Autoridad " + missing + " !!");
    EXPECT_FALSE(dialog.Aceptar());
    EXPECT_EQ(serverAuthority(), "");
    // Starts as true, so the false expected below must have been set by readSetting.
    bool stored = true;
    readSetting("MB", &stored);
    EXPECT_FALSE(stored); // a refusal stores nothing

    box->setText(tcp.authority);
    ASSERT_TRUE(dialog.Aceptar());
    EXPECT_EQ(serverAuthority(), tcp.authority);
    // A new dialog has nothing but the stored setting to fill its box from, so this proves the
    // value was saved and is read back.
    FrmPARA again;
    EXPECT_EQ(find<QLineEdit>(&again, "Auto_trb")->text(), tcp.authority);
}

} // namespace
