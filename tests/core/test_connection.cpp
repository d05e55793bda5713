/*
 * Checks how connections are opened, labelled, renewed and closed, against a live PostgreSQL
 * server and against database files in a temporary folder. Abre_cnx fills a ConnectionPtr; with a
 * folder as its last argument it opens a file, otherwise it goes to the server named in par(). The
 * statement helpers then take that connection as an argument. par() and Cnx_auxi are shared by the
 * whole program, so tests that change them have to mind what they leave behind.
 */
#include "support/dbtest.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/startup.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velmor;
using velmor::test::DbTest;
using velmor::test::scriptedUi;

namespace {

class Connections : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The diagnostic Parametros.txt is written into this folder, so the closing slash matters.
        par().Temp_par = tmp.path() + '/';
        // Both values contain CLAVE in capitals. The diagnostic's own label is "Clave:", so a
        // case-sensitive search for CLAVE finds a leaked value and nothing else.
        par().switches.insert("CL", "CLAVE-USUARIO");
        par().switches.insert("SP", "CLAVE-SERVIDOR");
        par().switches.insert("EN", "VELMOR");
    }
    QTemporaryDir tmp;
};

// Success here means only that the object exists: without a catalog nothing is contacted, and the
// connection is neither open nor a server's.
TEST_F(Connections, EmptyCatalogOnlyMakesTheObject)
{
    ConnectionPtr c;
    EXPECT_TRUE(Abre_cnx(c, QString()));
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->isOpen());
    EXPECT_FALSE(c->isServer());
}

TEST_F(Connections, UnreachableServerWritesTheDiagnosticAndEnds)
{
    par().Snam_par = tmp.path() + "/nadie"; // a socket folder where no server listens
    scriptedUi().expect("No es Posible Establecer Comunicación con el Servidor de Datos " + par().Snam_par
                        + ", Verifique la Conexión !!");
    ConnectionPtr c;
    // Under test the end of the program arrives as this exception, which lets the checks on the
    // written file run afterwards.
    EXPECT_THROW(Abre_cnx(c, "VELMOR"), test::ProgramEnded);

    QFile f(tmp.path() + "/Parametros.txt");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QStringList lines = text.split("\r\n");
    ASSERT_EQ(lines.size(), 9); // eight lines, each ended
    EXPECT_EQ(lines[0], "Tipo:*");
    EXPECT_EQ(lines[1], "Entorno:VELMOR*");
    // Each value is closed by an asterisk, so an empty one is still visible as "Clave:*".
    EXPECT_EQ(lines[4], "Clave:*");
    EXPECT_EQ(lines[6], "Usuario:postgres*");
    EXPECT_EQ(lines[7], "Clave:*");
    EXPECT_FALSE(text.contains("CLAVE"));
    // The mask keeps just the two read bits for group and others, and both must be off.
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(Connections, AlternateServerIsOfferedAndKeptForTheRun)
{
    const QString real = par().Snam_par;
    par().Snam_par = tmp.path() + "/nadie";
    // The server that works is now known only as the alternate one, so a connection that opens
    // must have gone through the offer.
    par().switches.insert("SNA", real);
    par().switches.insert("SUA", "postgres");
    scriptedUi().expect("No es Posible Establecer Comunicación con el Servidor de Datos " + tmp.path()
                        + "/nadie, Verifique la Conexión !!");
    scriptedUi().expect("Usted Dispone de un Servidor Alternativo, Desea Intentar Conectarse a Éste ??", Answer::Ok);
    ConnectionPtr c;
    ASSERT_TRUE(Abre_cnx(c, test::testDatabase()));
    EXPECT_TRUE(c->isOpen());
    // The accepted alternate replaces the configured server, so later connections go straight to
    // it.
    EXPECT_EQ(par().Snam_par, real);

    // Undoes that replacement, so that the offer comes up again and can be declined this time;
    // declining ends the program.
    par().Snam_par = tmp.path() + "/nadie";
    scriptedUi().expect("No es Posible Establecer Comunicación con el Servidor de Datos " + tmp.path()
                        + "/nadie, Verifique la Conexión !!");
    scriptedUi().expect("Usted Dispone de un Servidor Alternativo, Desea Intentar Conectarse a Éste ??",
                        Answer::Cancel);
    EXPECT_THROW(Abre_cnx(c, test::testDatabase()), test::ProgramEnded);
}

// PostgreSQL keeps 63 bytes of a name, so a long workstation is cut while the user comes back
// whole: with ÑANDÚ, 63 - 7 - 1 - 15 leaves 40 of the 80 letters x.
TEST(ApplicationNames, CarryTheWorkstationAndTheUserBackWithinTheServersLimit)
{
    struct Case {
        QString workstation;
        QString user;
        QString shownWorkstation;
    } cases[] = {
        {"caja-1", "ANA", "caja-1"},
        {"caja-1", "", "caja-1"},
        {"sala/2 b", "MUÑOZ", "sala/2 b"},
        {QString(80, 'x'), "ÑANDÚ", QString(63 - 7 - 1 - 15, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workstation.toStdString() + " / " + c.user.toStdString());
        const QString name = applicationName(c.workstation, c.user);
        EXPECT_LE(name.toLatin1().size(), 63);
        // PostgreSQL replaces anything but printable ASCII in application_name, so Ñ has to travel
        // in an encoded form and be restored on reading.
        for (const QChar ch : name)
            EXPECT_TRUE(ch.unicode() >= 0x20 && ch.unicode() < 0x7f) << name.toStdString();
        QString station, user;
        ASSERT_TRUE(readApplicationName(name, &station, &user));
        EXPECT_EQ(station, c.shownWorkstation);
        EXPECT_EQ(user, c.user);
    }
    QString station, user;
    // A name set by another program must be refused and not split into a made-up workstation and
    // user.
    EXPECT_FALSE(readApplicationName("psql", &station, &user));
}

// The label goes with the connection, and follows the user logged in.
TEST_F(Connections, TheServerSeesTheWorkstationAndTheUser)
{
    const QString before = par().Usua_par;
    par().Usua_par = "ANA";
    ConnectionPtr c;
    ASSERT_TRUE(Abre_cnx(c, test::testDatabase()));
    // Asks the server for the label of this very session, so the check covers what was really
    // sent.
    auto shown = [&c] {
        QString station, user;
        EXPECT_TRUE(
            readApplicationName(Rspt_sql("select current_setting('application_name')", false, c), &station, &user));
        return station + "|" + user;
    };
    EXPECT_EQ(shown(), Nomb_equ("NPC") + "|ANA");
    // Nomb_cnx() takes no argument and labels the program's own connections. The local one stands
    // in as Cnx_auxi while it runs, then both are put back.
    std::swap(c, Cnx_auxi);
    par().Usua_par.clear();
    Nomb_cnx();
    std::swap(c, Cnx_auxi);
    EXPECT_EQ(shown(), Nomb_equ("NPC") + "|");
    // Renewed after a save, the session keeps the label of the user logged in since it opened.
    par().Usua_par = "LUIS";
    // The user was changed without calling Nomb_cnx(), so LUIS can only appear if the renewal
    // writes the label itself.
    ASSERT_TRUE(c->renew());
    EXPECT_EQ(shown(), Nomb_equ("NPC") + "|LUIS");
    par().Usua_par = before;
}

// Renewed after a save, the session is as a new one finds it, on the same server process; the
// statements it prepared still run.
TEST_F(Connections, ARenewedSessionStartsCleanOnTheSameProcess)
{
    ConnectionPtr c;
    ASSERT_TRUE(Abre_cnx(c, test::testDatabase()));
    db::PgConnection& pg = *c->pg();
    const int pid = pg.backendPid();
    const auto one = [&pg](const char* sql) {
        const db::PgResult r = pg.exec(sql);
        return r.ok() && r.rows() > 0 ? QString::fromUtf8(r.rawAt(0, 0)) : QStringLiteral("<error>");
    };
    const QByteArray twice = "select ($1::int * 2)::text";
    // The same name and text are used again after the renewal: 21 gives 42 now, and 5 must give 10
    // then.
    ASSERT_EQ(QString::fromUtf8(pg.execPrepared("velmor_doble", twice, {21}).rawAt(0, 0)), "42");
    // From here on, four things that outlive a transaction are left in the session: a setting, a
    // temporary table, an advisory lock and a cursor. The cursor needs "with hold", or the commit
    // would close it.
    ASSERT_TRUE(pg.exec("set work_mem = '7MB'").ok());
    ASSERT_TRUE(pg.exec("create temporary table renovada (n int)").ok());
    ASSERT_TRUE(pg.exec("select pg_advisory_lock(4242)").ok());
    ASSERT_TRUE(pg.exec("begin; declare renovado cursor with hold for select 1; commit").ok());

    ASSERT_TRUE(c->renew());
    EXPECT_EQ(c->pg()->backendPid(), pid);
    EXPECT_NE(one("show work_mem"), "7MB");
    EXPECT_EQ(one("select count(*)::text from pg_class where relname = 'renovada' and relpersistence = 't'"), "0");
    EXPECT_EQ(one("select count(*)::text from pg_locks where locktype = 'advisory' and pid = pg_backend_pid()"), "0");
    EXPECT_EQ(one("select count(*)::text from pg_cursors"), "0");
    EXPECT_EQ(QString::fromUtf8(c->pg()->execPrepared("velmor_doble", twice, {5}).rawAt(0, 0)), "10");
    Cier_cnx(c);
}

// Renewed while the form is cleared: what runs meanwhile on the connection runs once, on the
// fresh session, which stays on the same process; with nothing run meanwhile the renewal is taken
// at the end. Inside a transaction the session cannot be given back: the connection is opened
// again, after what runs meanwhile.
TEST_F(Connections, WhatRunsWhileTheSessionIsRenewedRunsOnTheFreshOne)
{
    ConnectionPtr c;
    ASSERT_TRUE(Abre_cnx(c, test::testDatabase()));
    const int pid = c->pg()->backendPid();
    const auto memory = [&c] { return Rspt_sql(QStringLiteral("show work_mem"), false, c); };
    const QString fresh = memory();
    int ran = 0;
    QString seen;
    ASSERT_TRUE(Grab_sql(QStringLiteral("set work_mem = '7MB'"), false, c));
    ASSERT_TRUE(c->renew([&] {
        ++ran;
        // Read inside the callback, this shows that the reset comes before what runs meanwhile,
        // not after it.
        seen = memory();
    }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(seen, fresh);
    EXPECT_EQ(c->pg()->backendPid(), pid);
    EXPECT_EQ(memory(), fresh);

    // Set again because the first renewal undid it; otherwise finding the fresh value below would
    // prove nothing.
    ASSERT_TRUE(Grab_sql(QStringLiteral("set work_mem = '7MB'"), false, c));
    ASSERT_TRUE(c->renew([&] { ++ran; }));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(c->pg()->backendPid(), pid);
    EXPECT_EQ(memory(), fresh);

    ASSERT_TRUE(c->pg()->exec("begin").ok());
    ASSERT_TRUE(c->renew([&] {
        ++ran;
        // The open transaction is still there, so the callback runs on the old session; the new
        // process number shows up only afterwards.
        EXPECT_TRUE(c->pg()->inTransaction());
    }));
    EXPECT_EQ(ran, 3);
    EXPECT_NE(c->pg()->backendPid(), pid);
    EXPECT_FALSE(c->pg()->inTransaction());
    EXPECT_EQ(memory(), fresh);
    Cier_cnx(c);
}

// The name "master" leads to PostgreSQL's maintenance database, postgres. Closing also empties the
// pointer.
TEST_F(Connections, MasterIsTheServersOwnDatabase)
{
    ConnectionPtr c;
    ASSERT_TRUE(Abre_cnx(c, "master"));
    EXPECT_EQ(Rspt_sql("select current_database()", false, c), QStringLiteral("postgres"));
    Cier_cnx(c);
    EXPECT_FALSE(c);
}

TEST_F(Connections, FileDatabaseIsCreatedOpenedAndReplaced)
{
    const QString folder = tmp.path();
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "canje", "sin efecto", folder));
    EXPECT_TRUE(Cnx_auxi->isFile());
    EXPECT_FALSE(Cnx_auxi->isServer());
    EXPECT_TRUE(QFileInfo::exists(folder + "/canje.db"));
    ASSERT_TRUE(
        Grab_sql("create table [INFORMES_PRIN] (info_inf char(4), nomb_inf varchar(64), alta text)", false, Cnx_auxi));
    // The doubled quote stores a single one, and getdate(), which SQLite does not have, must still
    // give a date and time of 19 characters.
    ASSERT_TRUE(Grab_sql("insert into [INFORMES_PRIN] values ('0001', 'Año ''06', getdate())", false, Cnx_auxi));
    // Table and field are named here in another letter case than when they were created, and must
    // be found all the same.
    Recordset rs = Abre_rst("select * from informes_prin", false, Cnx_auxi);
    ASSERT_TRUE(rs.isOpen());
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["NOMB_INF"].toString(), QStringLiteral("Año '06"));
    EXPECT_EQ(rs["alta"].toString().size(), 19); // yyyy-mm-dd hh:mm:ss
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // Closed before the file is replaced, so that the reopening below reads the new one.
    Cier_cnx(Cnx_auxi);

    // Crea_mdb also tidies the folder in the caller's variable: trailing blanks go and a slash is
    // added.
    QString dir = folder + "   ";
    ASSERT_TRUE(Crea_mdb(dir, "canje"));
    EXPECT_EQ(dir, folder + '/');
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "canje", QString(), folder));
    scriptedUi().expectFailure(QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
                               QStringLiteral("no such table: informes_prin"));
    EXPECT_FALSE(Abre_rst("select * from informes_prin", false, Cnx_auxi).isOpen()); // replaced by an empty file

    // A name that already has a dot is used as it stands, without ".db".
    ASSERT_TRUE(Crea_mdb(dir, "con.punto"));
    EXPECT_TRUE(QFileInfo::exists(folder + "/con.punto"));
}

TEST_F(Connections, FileThatCannotBeOpenedIsReportedByTheResultOnly)
{
    ConnectionPtr c;
    // The folder does not exist. Unlike an unreachable server, this neither shows a message nor
    // ends the program.
    EXPECT_FALSE(Abre_cnx(c, "x", QString(), tmp.path() + "/no/existe"));
}

// SQLite alone would undo just the failing statement and keep 'uno'. Here the first failure marks
// the whole transaction: 'dos' is refused though valid, with no second message, Tran_fin reports
// failure and the table ends up empty.
TEST_F(Connections, FileTransactionFailsAsAWhole)
{
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "canje", QString(), tmp.path()));
    ASSERT_TRUE(Grab_sql("create table t (a varchar(3) not null)", false, Cnx_auxi));
    ASSERT_TRUE(Tran_ini(Cnx_auxi));
    ASSERT_TRUE(Grab_sql("insert into t values ('uno')", false, Cnx_auxi));
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("NOT NULL constraint failed: t.a"));
    EXPECT_FALSE(Grab_sql("insert into t values (null)", false, Cnx_auxi));
    EXPECT_FALSE(Grab_sql("insert into t values ('dos')", false, Cnx_auxi));
    EXPECT_FALSE(Tran_fin(Cnx_auxi));
    EXPECT_EQ(Rspt_sql("select count(*) from t", false, Cnx_auxi), QStringLiteral("0"));
}

} // namespace
