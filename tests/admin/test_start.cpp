/*
 * Drives the program's start on a PostgreSQL sandbox through the real windows: the start form, the
 * workstation parameters form, and the mail frame inside the latter. The fixture gives a test its
 * own settings folder, an in-memory password store and emptied user tables; a test then adds users
 * or settings, calls start(), and acts on the form by direct calls or by keys. Results are read
 * from the shared state behind par() and inicio(), from the tables and from the files written.
 * Messages and modal answers are scripted, and have to be queued before the call that brings them
 * up. Hooks and stores are process-wide pointers or callbacks, so what a test installs has to be
 * taken out again before the objects it refers to are gone.
 */
#include "admin/FrmCLAV.h"
#include "admin/FrmPARA.h"
#include "admin/FrmUSUA.h"
#include "admin/forms.h"
#include "admin/inicio.h"
#include "admin/session.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/output.h"
#include "generatedtext.h"
#include "platform/secrets/secretstore.h"
#include "schema/environment.h"
#include "schema/server.h"
#include "support/formtest.h"
#include "support/olderversions.h"
#include "support/smtpsink.h"
#include "support/unusablekeyring.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <unistd.h>

namespace velmor::test {
namespace {

// A workstation of its own (settings, workstation file, keyring) and the start form on the
// sandbox's server.
class Start : public FormTest {
protected:
    // The order matters: the temporary folder must be valid before the settings path is pointed at
    // it, and the MB setting can be written only after that, or it would land in the real user's
    // settings. With MB stored, constructing the start form does not open the workstation form, so
    // a test that wants that window removes the setting first.
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(home.isValid());
        // Kept so that TearDown can put the variable back; the environment belongs to the whole
        // process, not to one test.
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        secrets::setStore(&keyring);
        startHooks() = StartHooks();
        ASSERT_TRUE(writeSetting("MB", "SQL"));
        // Pins the clock the program reads to 1 March 2024, 09:00. A validity that ends on
        // 2024-01-31 is therefore past and one that ends on 2099-12-31 still runs, whatever day
        // the tests are executed.
        scriptedSeams().fixedNow = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
        // The tests of one process share its database.
        for (const char* table : {"TRABAJOS_PRIN", "ACCESOS_PRIN", "USUARIOS_DETA", "USUARIOS_PRIN", "PARAMETR_PRIN"})
            ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [%1]").arg(QLatin1String(table))));
        // 2.05 is the version the login takes as its own. A test that leaves this row alone gets
        // no version message; the version tests overwrite vers_par with an older or newer value.
        ASSERT_TRUE(Grab_sql("insert into [PARAMETR_PRIN] (usua_rgt, vers_par) values (0, '2.05')"));
    }
    // Undoes SetUp from the inside out. The form goes first and the events it left behind are run
    // while the hooks, the store and the base fixture still exist; only then are databases dropped
    // and the process-wide settings restored.
    void TearDown() override
    {
        form.reset();
        pump();
        // The list may hold names that were never created, hence IF EXISTS. FORCE ends sessions
        // still open on the database, since PostgreSQL otherwise refuses to drop one that is in
        // use.
        for (const QString& n : dropAtEnd)
            if (auto admin = adminConnection())
                admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n).toUtf8());
        startHooks() = StartHooks();
        setCommandLine({});
        // The store handed over in SetUp is a member of this fixture, so the pointer has to be
        // withdrawn before the fixture is destroyed.
        secrets::setStore(nullptr);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        FormTest::TearDown();
    }

    // Starts the form with the server switches and `args`, shows it and lets it list.
    StartForm* start(const QStringList& args, bool show = true)
    {
        // Replaces the whole command line, so nothing of an earlier start in the same test
        // remains. The login is the postgres superuser; a test that needs another role sets its
        // own command line instead of calling start().
        setCommandLine(QStringList{"SN:" + sandboxSocket(), "SU:postgres"} + args);
        // The new form is constructed before the assignment destroys the old one. Tests that start
        // twice therefore usually call form.reset() first, so that two start forms do not exist
        // side by side.
        form = std::make_unique<StartForm>(frame.get());
        // Without showing, only the work of the constructor takes place: folders, proposed
        // environment, and the workstation form if it is due. The list of environments is not
        // filled.
        if (show) {
            form->show();
            QApplication::setActiveWindow(form.get());
            pump();
            // Called directly so that the list is filled, and the proposed environment chosen, by
            // the time start() returns.
            form->Lista_ent();
            pump();
        }
        return form.get();
    }
    // The name is put in double quotes so that PostgreSQL keeps its capitals and accepts
    // characters such as "#"; unquoted it would be folded to lower case. The comment set on a
    // marked database is what lets the program recognise it as an environment.
    QString makeDatabase(const QString& name, bool marked)
    {
        auto admin = adminConnection();
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(name).toUtf8());
        // An EXPECT and not an ASSERT, because the ASSERT macros of GoogleTest return without a
        // value and do not compile in a function that returns one.
        EXPECT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name).toUtf8()).ok());
        if (marked)
            admin->exec(QStringLiteral("COMMENT ON DATABASE \"%1\" IS 'Entorno Velmor'").arg(name).toUtf8());
        dropAtEnd << name;
        return name;
    }
    static QStringList items(QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
    // The answer is text, so callers compare with "0" or "1" and not with numbers.
    static QString count(const QString& table) { return Rspt_sql("select count(*) from [" + table + "]"); }
    // Fills both boxes by code and runs the login at once, without any key event. Tests about what
    // typing does to the text use QTest::keyClicks instead. The form must have been started
    // before.
    void logInAs(const QString& user, const QString& password)
    {
        form->Usua_par()->setText(user);
        form->Clav_par()->setText(password);
        form->Ingresar();
        pump();
    }

    // Only the program's upgrade hook: the session's own hooks are other tests' matter.
    void keepOnlyTheProgramsUpgrade()
    {
        // installProgram fills the hooks, so it has to run first. The upgrade hook is copied out
        // before the assignment of an empty StartHooks wipes it, and is then put back alone. Needs
        // a started form, which installProgram takes by reference.
        installProgram(*frame, *form);
        const auto upgrade = startHooks().upgrade;
        startHooks() = StartHooks();
        startHooks().upgrade = upgrade;
    }

    QTemporaryDir home;
    QByteArray oldConfig;
    mail::MemoryPasswordStore keyring;
    // Owned by the test and declared after the keyring, so that even without the reset in TearDown
    // it would be destroyed before it.
    std::unique_ptr<StartForm> form;
    // Names are best added before the database is created, so that an assertion that fails in
    // between still leaves nothing behind on the server.
    QStringList dropAtEnd;
};

// ---- start-up ----

TEST_F(Start, TheWorkstationFormOpensWithSlashPOrWithoutAnEngineKind)
{
    // The window is asked for while the form is being constructed, so its answer has to be queued
    // before start().
    scriptedSeams().expect("modal", "0");
    start({"/p"}, false);
    form.reset();
    // SetUp stored the engine kind. Once it is removed, neither the settings nor the command line
    // names one, which is the second reason for the window to open.
    removeSetting("MB");
    scriptedSeams().expect("modal", "0");
    start({}, false);
    form.reset();
    // With the engine kind given, nothing is asked.
    start({"MB:SQL"}, false);
    // Both scripted answers were consumed, so the window came up in the first two starts. The
    // third start had none queued.
    EXPECT_TRUE(scriptedSeams().allUsed());
}

TEST_F(Start, FoldersAndTheProposedEnvironment)
{
    start({}, false);
    EXPECT_EQ(par().Temp_par, QDir::tempPath() + "/");
    EXPECT_EQ(par().Serv_par, "SQL");
    EXPECT_EQ(par().Ubic_par, defaultBaseFolder());
    EXPECT_EQ(par().Base_par, "VELMOR");
    EXPECT_EQ(form->Snam_par()->text(), sandboxSocket());
    form.reset();

    // A one-line workstation file proposes its environment and keeps the program's folder.
    QDir().mkpath(QFileInfo(workstationFilePath()).absolutePath());
    // mkpath comes first because QFile creates a file but not the folders above it, and the
    // settings folder of the test starts out empty.
    QFile f(workstationFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PRUEBA\n");
    f.close();
    start({}, false);
    EXPECT_EQ(par().Base_par, "PRUEBA");
    EXPECT_EQ(par().Ubic_par, defaultBaseFolder());
    form.reset();

    // A base folder without its closing "/" is replaced, also over a valid workstation file.
    ASSERT_TRUE(writeWorkstationFile("PRUEBA", "/srv/Velmor/"));
    start({}, false);
    // The second value of the workstation file ends in "/" and is taken as written, both as the
    // base folder and for Plan_par.
    EXPECT_EQ(par().Ubic_par, "/srv/Velmor/");
    EXPECT_EQ(par().Plan_par, "/srv/Velmor/");
    form.reset();
    // The switch wins over the valid folder in the workstation file, is then found to lack its
    // closing "/", and is replaced by the default, not by the value of the file. The message
    // quotes the refused folder and its replacement.
    scriptedUi().expect("La Ubicación /srv/Sin_Barra es Incorrecta, se Modifica a " + defaultBaseFolder() + " !!");
    start({"UB:/srv/Sin_Barra"}, false);
    EXPECT_EQ(par().Ubic_par, defaultBaseFolder());
}

// ---- environments ----

TEST_F(Start, TheListShowsOnlyEnvironmentsAndTheChoiceIsRemembered)
{
    // Two databases that must stay out of the list for different reasons: the first lacks the mark
    // of an environment, the second has the mark but a name that begins with "#". The mark alone
    // is thus not enough.
    const QString plain = makeDatabase("plain_" + testDatabase(), false);
    const QString building = makeDatabase("#obra_" + testDatabase(), true);
    ASSERT_TRUE(writeWorkstationFile(testDatabase(), "/srv/Velmor/"));
    start({});
    const QStringList listed = items(form->Base_cbx());
    EXPECT_TRUE(listed.contains(testDatabase()));
    EXPECT_FALSE(listed.contains(plain));
    EXPECT_FALSE(listed.contains(building));
    EXPECT_FALSE(listed.contains("postgres"));
    // The entry for a new environment needs the switch "EN:*", which this start does not give.
    EXPECT_FALSE(listed.contains("<NUEVO>"));
    // The environment shown is opened and written back to the workstation file.
    EXPECT_EQ(Codi_cbx(form->Base_cbx()).text(), testDatabase());
    EXPECT_EQ(par().Base_par, testDatabase());
    EXPECT_EQ(par().Plan_par, "/srv/Velmor/");
    // The pointer is tested before it is followed, since it may be null when no environment could
    // be opened.
    ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
    EXPECT_EQ(Cnx_prin->catalog(), testDatabase());
    EXPECT_EQ(readWorkstationFile().environment, testDatabase());
}

TEST_F(Start, AnEnvironmentThatIsGoneIsToldApartFromTheServer)
{
    // The last environment no longer exists: nothing is selected and the choice empties it.
    ASSERT_TRUE(writeWorkstationFile("NO_EXISTE", "/srv/Velmor/"));
    start({});
    EXPECT_EQ(form->Base_cbx()->currentIndex(), -1);
    EXPECT_EQ(par().Base_par, "");
    EXPECT_EQ(readWorkstationFile().environment, "");

    // A listed environment dropped meanwhile is refused with its own message.
    const QString gone = makeDatabase("IDO_" + testDatabase().toUpper(), true);
    // The first form is put away before the workstation file is rewritten, so that it cannot write
    // its own choice over the name the next start is meant to read.
    form.reset();
    ASSERT_TRUE(writeWorkstationFile(gone, "/srv/Velmor/"));
    start({"EN:*"});
    Sele_cbx(form->Base_cbx(), gone);
    ASSERT_EQ(Codi_cbx(form->Base_cbx()).text(), gone);
    // Dropped behind the form's back, over a separate administrative connection. FORCE is needed
    // because the form may itself be connected to this database.
    adminConnection()->exec(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(gone).toUtf8());
    // A marker value: if the refused choice changed Base_par in any way, the comparison at the end
    // of the test would not find it again.
    par().Base_par = "ANTERIOR";
    scriptedUi().expect("El Entorno Ingresado es Incorrecto !!");
    form->Elig_ent();
    // Guards the next line, because last() on an empty list is undefined.
    ASSERT_FALSE(scriptedUi().shown().isEmpty());
    EXPECT_EQ(scriptedUi().shown().last().style, MB::Critical);
    EXPECT_EQ(par().Base_par, "ANTERIOR");
}

TEST_F(Start, NuevoCreatesACheckedNameAndOffersTheGeneration)
{
    ASSERT_TRUE(writeWorkstationFile(testDatabase(), "/srv/Velmor/"));
    start({"EN:*"});
    QComboBox* combo = form->Base_cbx();
    // At least two entries: the one for a new environment and the test's own database.
    ASSERT_GT(combo->count(), 1);
    EXPECT_EQ(combo->itemText(0), "<NUEVO>");
    // The remembered environment is selected although the entry for a new one stands above it in
    // row 0.
    EXPECT_EQ(Codi_cbx(combo).text(), testDatabase());

    // Row 0 is the entry for a new environment. Elig_ent then asks for a name through the "input"
    // seam, which returns the scripted text.
    combo->setCurrentIndex(0);
    scriptedSeams().expect("input", "x\"; drop database postgres; --");
    // The expected message is computed from the upper-case text while the typed one is in lower
    // case, so the name is raised before it is checked. The quotation mark and the semicolons have
    // to be refused before any statement is built from them.
    scriptedUi().expect(checkEnvironmentName("X\"; DROP DATABASE POSTGRES; --"));
    form->Elig_ent();
    EXPECT_NE(Rspt_sql("select count(*) from pg_database where datname = 'postgres'"), "0");

    // A letter the pattern refuses is refused as typed, never made other letters ("ß" no "SS").
    const QString sharp = QStringLiteral("WEIß_%1").arg(getpid());
    // Upper-casing "ß" as Unicode does gives "SS". Should a database ever be created under that
    // spelling, it is dropped at the end; the process number keeps the name apart from other runs.
    dropAtEnd << QStringLiteral("WEISS_%1").arg(getpid());
    combo->setCurrentIndex(0);
    scriptedSeams().expect("input", sharp.toLower());
    scriptedUi().expect(checkEnvironmentName(sharp));
    form->Elig_ent();
    EXPECT_TRUE(scriptedUi().allShown());
    // The pattern stops before the letter in question, so it would find a database under either
    // spelling, with "ß" or with "SS".
    EXPECT_EQ(Rspt_sql("select count(*) from pg_database where datname like 'WEI%'"), "0");

    // A name typed in lower case is created in upper case and listed.
    const QString name = QStringLiteral("NUEVO_%1").arg(getpid());
    dropAtEnd << name;
    // Shown chosen, it is the choice: the session is on it (not on the one chosen before) and the
    // empty environment is offered for generation.
    combo->setCurrentIndex(0);
    scriptedSeams().expect("input", name.toLower());
    // The generation is declined here, yet the new environment stays chosen, as the checks on
    // Base_par and on the server's current database show.
    scriptedUi().expect("Procederemos a la Generación del Entorno " + name + " !!", Answer::Cancel);
    form->Elig_ent();
    ASSERT_TRUE(items(combo).contains(name));
    EXPECT_EQ(Codi_cbx(combo).text(), name);
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(par().Base_par, name);
    // Asked of the server and not of the program's own state: the session really moved to the new
    // database.
    EXPECT_EQ(Rspt_sql("select current_database()"), name);

    // Chosen again, generated; the message quotes no password.
    Sele_cbx(combo, name);
    bool generated = false;
    // The assignment yields true, so the hook reports success and at the same time records that it
    // was called. Only after that success does the message about the generated environment follow.
    startHooks().generateEnvironment = [&] { return generated = true; };
    scriptedUi().expect("Procederemos a la Generación del Entorno " + name + " !!", Answer::Ok);
    scriptedUi().expect(generatedText(name));
    form->Elig_ent();
    EXPECT_TRUE(generated);
    ASSERT_FALSE(scriptedUi().shown().isEmpty());
    EXPECT_FALSE(scriptedUi().shown().last().text.contains("Clave :"));
    // Without its tables nobody logs in there.
    logInAs("SUPER", "");
    EXPECT_EQ(par().Urgt_par, "");
    // Leaves the new database before the fixture drops it.
    Cier_cnx(Cnx_prin);
}

TEST_F(Start, NuevoIsOfferedToALoginThatMayCreateDatabasesAndCreatesItsEnvironment)
{
    // A clinic's server login is no superuser: what it may do decides.
    const QString tag = QString::number(getpid());
    // Neither role is a superuser; they differ only in the right to create databases. The names
    // are in lower case because they are used unquoted, and PostgreSQL folds unquoted names.
    const struct {
        QString role;
        const char* rights;
        bool offered;
    } logins[] = {{"sin_alta_" + tag, "login", false}, {"con_alta_" + tag, "login createdb", true}};
    auto admin = adminConnection();
    for (const auto& l : logins) {
        SCOPED_TRACE(l.role.toStdString());
        // Removes a role left over from a run that was cut short, which would make CREATE ROLE
        // fail.
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(l.role).toUtf8());
        ASSERT_TRUE(admin->exec(QStringLiteral("CREATE ROLE %1 %2").arg(l.role, l.rights).toUtf8()).ok());
        form.reset();
        // start() is not used here because it would log in to the server as postgres; SU names the
        // role under test instead.
        setCommandLine({"SN:" + sandboxSocket(), "SU:" + l.role, "EN:*"});
        form = std::make_unique<StartForm>(frame.get());
        form->show();
        form->Lista_ent();
        pump();
        QComboBox* combo = form->Base_cbx();
        // The offer follows the role's rights, although "EN:*" is given in both rounds.
        EXPECT_EQ(items(combo).contains("<NUEVO>"), l.offered);
        EXPECT_TRUE(items(combo).contains(testDatabase()));
        // The role without the right has shown what it had to; only the other one goes on to
        // create a database.
        if (!l.offered)
            continue;
        const QString name = QStringLiteral("CLINICA_%1").arg(tag);
        dropAtEnd << name;
        combo->setCurrentIndex(0);
        scriptedSeams().expect("input", name);
        scriptedUi().expect("Procederemos a la Generación del Entorno " + name + " !!", Answer::Cancel);
        form->Elig_ent();
        EXPECT_TRUE(scriptedUi().allShown());
        // Reads, for example, "CLINICA_4711/con_alta_4711" for process 4711: the session is on the
        // new database and still under the role that created it.
        EXPECT_EQ(Rspt_sql("select current_database() || '/' || current_user"), name + "/" + l.role);
        // Creating the environment also installed this extension in it, under a role that is no
        // superuser.
        EXPECT_EQ(Rspt_sql("select count(*) from pg_extension where extname = 'pgcrypto'"), "1");
        Cier_cnx(Cnx_prin);
    }
    // Form, databases, roles, in this order: PostgreSQL does not drop a role that still owns a
    // database. The databases are therefore dropped here and the list is cleared, instead of
    // leaving them to TearDown, which would come after the roles.
    form.reset();
    for (const QString& n : std::as_const(dropAtEnd))
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n).toUtf8());
    dropAtEnd.clear();
    for (const auto& l : logins)
        admin->exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(l.role).toUtf8());
}

// ---- login ----

TEST_F(Start, RefusedLoginsNameNobodyAndRecordNothing)
{
    addUser("ANA", "CLAVE", "5");
    // The fifth argument is a piece of SQL and carries its own quotation marks; where there is no
    // such date, callers pass the word null. The validity runs to 2099, so the refusal can come
    // only from that date.
    addUser("BETO", "CLAVE", "5", "2099-12-31", "'2024-01-15'");
    // Valid until 31 January 2024, a month before the pinned clock.
    addUser("CARLA", "CLAVE", "5", "2024-01-31");
    addUser("DORA", "CLAVE", "0");
    start({"EN:" + testDatabase()});
    ASSERT_EQ(par().Base_par, testDatabase());
    // A wrong password and an unknown user are expected to get the same words, so the answer does
    // not tell which of the two it was. An empty message stands for a refusal without any.
    struct Case {
        const char* user;
        const char* password;
        QString message;
    } cases[] = {
        {"ANA", "OTRA", "La Identificación Ingresada es Incorrecta !!"},
        {"NADIE", "CLAVE", "La Identificación Ingresada es Incorrecta !!"},
        {"BETO", "CLAVE", "Usuario Anulado !!"},
        {"CARLA", "CLAVE", "Usuario Fuera de Vigencia !!"},
        {"DORA", "CLAVE", ""}, // level 0: neither let in nor told why
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        // Clears the messages of the previous case. Without it the silent case at the end would
        // still find the message of the user before it.
        scriptedUi().reset();
        if (!c.message.isEmpty())
            scriptedUi().expect(c.message);
        logInAs(c.user, c.password);
        EXPECT_TRUE(scriptedUi().allShown());
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(scriptedUi().shown().isEmpty());
            EXPECT_EQ(scriptedUi().shown().last().style, MB::Critical);
        } else {
            EXPECT_TRUE(scriptedUi().shown().isEmpty());
        }
        EXPECT_EQ(par().Urgt_par, "");
        EXPECT_EQ(par().Acce_par, "");
        EXPECT_TRUE(form->Datos()->isVisible());
    }
    // Counted once after the whole loop: none of the five attempts left a row in either table.
    EXPECT_EQ(count("ACCESOS_PRIN"), "0");
    EXPECT_EQ(count("TRABAJOS_PRIN"), "0");
}

TEST_F(Start, AUserWhoMustChangeThePasswordGetsNoSessionWithoutTheChange)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    // No password-change window installed: refused.
    logInAs("ANA", "");
    EXPECT_EQ(par().Urgt_par, "");
    QString asked;
    // An empty answer means that the password was not changed, and the login stops there. The name
    // is kept to show that the hook receives it in upper case although it was given in lower case.
    startHooks().forcePasswordChange = [&](const QString& user) {
        asked = user;
        return QString();
    };
    logInAs("ana", "");
    EXPECT_EQ(asked, "ANA");
    EXPECT_EQ(par().Urgt_par, "");
    // The form has to be usable again after the hook returns, or the user could not try once more.
    EXPECT_TRUE(form->isEnabled());
    // The new password is left for the next login, which runs with it.
    startHooks().forcePasswordChange = [&](const QString&) {
        // The hook does the change in the database itself and hands the new password back. The
        // form only puts it in its box.
        Rspt_sql("select CambioClave('ANA', 'CLAVE', 'NUEVA')");
        return QStringLiteral("NUEVA");
    };
    logInAs("ANA", "");
    EXPECT_EQ(form->Clav_par()->text(), "NUEVA");
    EXPECT_EQ(par().Urgt_par, "");
    // The change alone opens no session; this second call logs in with the password left in the
    // box.
    form->Ingresar();
    EXPECT_FALSE(par().Urgt_par.isEmpty());
    // One row for four attempts: only the completed login is recorded.
    EXPECT_EQ(count("ACCESOS_PRIN"), "1");
}

TEST_F(Start, VersionCasesOfTheLogin)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    // Set after the start, because the version is looked at when the user logs in and not when the
    // environment is chosen.
    ASSERT_TRUE(Grab_sql("update [PARAMETR_PRIN] set vers_par = '1.04a'"));
    // Declining the upgrade keeps the user out of the older environment.
    scriptedUi().expect(
        "Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, Contacte a su Proveedor Para Hacer Los Ajustes Necesarios !!\nSu Entorno Corresponde a la Versión 1.04a");
    // The question follows the notice, and the messages are queued in the order in which the login
    // shows them.
    scriptedUi().expect(
        "Desea Realizar la Actualización de su Entorno ??\nRecuerde que lo Debe Realizar Teniendo en Mente las Siguientes Consideraciones:\nAsegúrese de Poseer un Respaldo Actualizado de su Entorno\nHágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\nUtilice un Equipo Confiable\nQuite a Todos los Usuarios del Sistema",
        Answer::Cancel);
    logInAs("ANA", "CLAVE");
    EXPECT_EQ(par().Urgt_par, "");
    EXPECT_EQ(count("ACCESOS_PRIN"), "0");
    // An accepted upgrade that reaches the program's version lets the login go on.
    startHooks().upgrade = [] { return Grab_sql("update [PARAMETR_PRIN] set vers_par = '2.05'"); };
    scriptedUi().expect(
        "Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, Contacte a su Proveedor Para Hacer Los Ajustes Necesarios !!\nSu Entorno Corresponde a la Versión 1.04a");
    scriptedUi().expect(
        "Desea Realizar la Actualización de su Entorno ??\nRecuerde que lo Debe Realizar Teniendo en Mente las Siguientes Consideraciones:\nAsegúrese de Poseer un Respaldo Actualizado de su Entorno\nHágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\nUtilice un Equipo Confiable\nQuite a Todos los Usuarios del Sistema",
        Answer::Ok);
    logInAs("ANA", "CLAVE");
    // The login goes on only because the hook really moved the stored version to 2.05. In the test
    // of version 1.04b the upgrade also reports success, but the version stays and nobody is let
    // in.
    EXPECT_FALSE(par().Urgt_par.isEmpty());
}

TEST_F(Start, AnAcceptedUpgradeRunsTheChainAndTheLoginGoesOn)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    keepOnlyTheProgramsUpgrade();
    // Views and triggers go first, since PostgreSQL refuses to drop or retype a column that a view
    // uses. The statements after this take the tables back to the shape of 2.04.
    ASSERT_TRUE(dropViewsAndTriggers(Cnx_prin));
    for (const QString& sql : older::statementsTo("2.04"))
        ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString();
    scriptedUi().expect(
        "Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, Contacte a su Proveedor Para Hacer Los Ajustes Necesarios !!\nSu Entorno Corresponde a la Versión 2.04");
    scriptedUi().expect(
        "Desea Realizar la Actualización de su Entorno ??\nRecuerde que lo Debe Realizar Teniendo en Mente las Siguientes Consideraciones:\nAsegúrese de Poseer un Respaldo Actualizado de su Entorno\nHágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\nUtilice un Equipo Confiable\nQuite a Todos los Usuarios del Sistema",
        Answer::Ok);
    // Shown by the upgrade itself, between the accepted question and the rest of the login.
    scriptedUi().expect("Mantenimiento Exitoso !!");
    logInAs("ANA", "CLAVE");
    EXPECT_FALSE(par().Urgt_par.isEmpty());
    // Joins the distinct versions of the rows, so a single "2.05" also proves that no row was left
    // at the old version.
    EXPECT_EQ(Rspt_sql("select string_agg(distinct vers_par, ',') from [PARAMETR_PRIN]"), "2.05");
}

// What a database's catalogue holds of the environment: its tables' columns and types, its keys,
// indexes and constraints, and the views, functions and triggers on them, one line each.
QStringList catalogue(const QString& database)
{
    // Each object becomes one line of text. The coalesce calls are needed because joining text
    // with null gives null and would lose the whole line. An integer column, for instance, has no
    // character length but a precision of 32 and a scale of 0, and comes out as "column
    // valores_deta.usua_rgt_conc integer(32,0) YES". Long definitions are reduced to an md5 value,
    // which still differs when the text does.
    const db::PgResult r = adminConnection(database)->exec(
        "select 'column ' || table_name || '.' || column_name || ' ' || data_type || coalesce('(' || "
        "character_maximum_length || ')', '') || coalesce('(' || numeric_precision || ',' || numeric_scale || ')', "
        "'') || coalesce('(' || datetime_precision || ')', '') || ' ' || is_nullable || coalesce(' ' || "
        "column_default, '') from information_schema.columns where table_schema = 'public' "
        "union all select 'index ' || indexdef from pg_indexes where schemaname = 'public' "
        "union all select 'constraint ' || conrelid::regclass || ' ' || conname || ' ' || pg_get_constraintdef(oid) "
        "from pg_constraint where connamespace = 'public'::regnamespace "
        "union all select 'view ' || viewname || ' ' || md5(definition) from pg_views where schemaname = 'public' "
        "union all select 'function ' || proname || '(' || pg_get_function_identity_arguments(oid) || ') ' || "
        "md5(prosrc) from pg_proc where pronamespace = 'public'::regnamespace "
        "union all select 'trigger ' || tgname || ' on ' || tgrelid::regclass from pg_trigger where not tgisinternal "
        "order by 1");
    QStringList out;
    // A failed query gives an empty list, which would make a comparison look clean; the caller
    // therefore also asserts that its list holds something.
    EXPECT_TRUE(r.ok()) << r.errorMessage().toStdString();
    for (int i = 0; i < r.rows(); ++i)
        out << QString::fromUtf8(r.valueAt(i, 0));
    return out;
}

// The lines of a that are not in b. It works in one direction only, so two lists are compared by
// calling it twice with the arguments swapped. The first list is taken by value and the caller's
// own stays as it was.
QStringList without(QStringList a, const QStringList& b)
{
    for (const QString& line : b)
        a.removeAll(line);
    return a;
}

// The oldest version the chain takes climbs every step on the login's road, and the login goes on
// into an environment built as a fresh one is. The one column the conversion of the concepts'
// users adds stays, as an environment that was at 2.00 keeps it.
TEST_F(Start, AnEnvironmentAt104aClimbsByTheLoginToWhatAFreshOneHolds)
{
    const QString fresh = QStringLiteral("t_start_fresh_%1").arg(getpid());
    auto admin = adminConnection();
    admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(fresh).toUtf8());
    // The yardstick for the comparison: a copy of the template database that never went through
    // the upgrade.
    ASSERT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velmor_template").arg(fresh).toUtf8()).ok());
    dropAtEnd << fresh;

    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    keepOnlyTheProgramsUpgrade();
    // Version 1.04a holds what 2.00 holds: its step writes the version alone.
    ASSERT_TRUE(dropViewsAndTriggers(Cnx_prin));
    for (const QString& sql : older::statementsTo("2.00"))
        ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString();
    // The tables are now in the shape of 2.00, and only the version is set further back, so the
    // chain begins at its first step.
    ASSERT_TRUE(Grab_sql("update [PARAMETR_PRIN] set vers_par = '1.04a'"));
    scriptedUi().expect(
        "Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, Contacte a su Proveedor Para Hacer Los Ajustes Necesarios !!\nSu Entorno Corresponde a la Versión 1.04a");
    scriptedUi().expect(
        "Desea Realizar la Actualización de su Entorno ??\nRecuerde que lo Debe Realizar Teniendo en Mente las Siguientes Consideraciones:\nAsegúrese de Poseer un Respaldo Actualizado de su Entorno\nHágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\nUtilice un Equipo Confiable\nQuite a Todos los Usuarios del Sistema",
        Answer::Ok);
    scriptedUi().expect("Mantenimiento Exitoso !!");
    logInAs("ANA", "CLAVE");
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_FALSE(par().Urgt_par.isEmpty());
    EXPECT_EQ(Rspt_sql("select string_agg(distinct vers_par, ',') from [PARAMETR_PRIN]"), "2.05");

    const QStringList upgraded = catalogue(testDatabase());
    const QStringList built = catalogue(fresh);
    // With an empty list the next comparison would pass without having compared anything.
    ASSERT_FALSE(built.isEmpty());
    // First what a fresh environment has and the upgraded one lacks, which is nothing; then what
    // the upgraded one has beyond it, which is exactly one column.
    EXPECT_EQ(without(built, upgraded), QStringList());
    EXPECT_EQ(without(upgraded, built), QStringList{"column valores_deta.usua_rgt_conc integer(32,0) YES"});
    // The environment goes back to what the other tests of this process share.
    ASSERT_TRUE(Grab_sql("alter table [VALORES_DETA] drop column usua_rgt_conc"));
}

// Environments the chain cannot take are told to reach 1.04a first, on the login's own road.
TEST_F(Start, AnEnvironmentOlderThan104aIsToldToReachItFirst)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    keepOnlyTheProgramsUpgrade();
    // The last value is an empty version. It takes the same road as the others, and the notice
    // then ends right after the word "Versión" and its space.
    for (const char* version : {"1.03j", "1.03K", "1.03k", ""}) {
        SCOPED_TRACE(version);
        // Lite_txt turns the text into an SQL literal, which also covers the empty one.
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [PARAMETR_PRIN] set vers_par = %1").arg(Lite_txt(version))));
        scriptedUi().expect(
            QStringLiteral("Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, "
                           "Contacte a su Proveedor Para Hacer Los Ajustes Necesarios !!\n"
                           "Su Entorno Corresponde a la Versión ")
            + version);
        scriptedUi().expect(
            "Desea Realizar la Actualización de su Entorno ??\nRecuerde que lo Debe Realizar Teniendo en Mente las Siguientes Consideraciones:\nAsegúrese de Poseer un Respaldo Actualizado de su Entorno\nHágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\nUtilice un Equipo Confiable\nQuite a Todos los Usuarios del Sistema",
            Answer::Ok);
        scriptedUi().expect("Debe Actualizar a la Versión 1.04a, para Luego Instalar la Versión 2.05 !!");
        form->Usua_par()->setText("ANA");
        form->Clav_par()->setText("CLAVE");
        // The end of the program reaches the test as an exception. It is caught here, so the same
        // form serves the next version of the loop.
        EXPECT_THROW(form->Ingresar(), ProgramEnded);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(par().Urgt_par, "");
        // The refused upgrade wrote nothing. The coalesce lets a version stored as null compare as
        // an empty one.
        EXPECT_EQ(Rspt_sql("select coalesce(max(vers_par), '') from [PARAMETR_PRIN]"), version);
    }
}

// A version between the known ones takes no step: the server side is built again, the version
// stays, and the login does not go on into tables of another version.
TEST_F(Start, AnEnvironmentAt104bGetsTheRebuildAndKeepsItsVersion)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    keepOnlyTheProgramsUpgrade();
    ASSERT_TRUE(Grab_sql("update [PARAMETR_PRIN] set vers_par = '1.04b'"));
    scriptedUi().expect(
        "Atención, la Versión de su Sistema es Superior a la Base de Datos que Accede, Contacte a su Proveedor Para Hacer Los Ajustes Necesarios !!\nSu Entorno Corresponde a la Versión 1.04b");
    scriptedUi().expect(
        "Desea Realizar la Actualización de su Entorno ??\nRecuerde que lo Debe Realizar Teniendo en Mente las Siguientes Consideraciones:\nAsegúrese de Poseer un Respaldo Actualizado de su Entorno\nHágalo en un Momento que Pueda Comunicarse con el Proveedor del Sistema\nUtilice un Equipo Confiable\nQuite a Todos los Usuarios del Sistema",
        Answer::Ok);
    // The rebuild succeeds and says so, although the version did not move; that message alone is
    // no sign that the login will go on.
    scriptedUi().expect("Mantenimiento Exitoso !!");
    logInAs("ANA", "CLAVE");
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(par().Urgt_par, "");
    EXPECT_EQ(Rspt_sql("select string_agg(distinct vers_par, ',') from [PARAMETR_PRIN]"), "1.04b");
}

TEST_F(Start, AProgramOlderThanItsEnvironmentEnds)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    // Above the program's 2.05. In this direction there is no upgrade to offer: one notice, and
    // the program ends.
    ASSERT_TRUE(Grab_sql("update [PARAMETR_PRIN] set vers_par = '2.10'"));
    scriptedUi().expect(
        "Atención, la Versión de su Sistema es Inferior a la Base de Datos que Accede, Renueve su Sistema para Acceder Correctamente !!\nSu Entorno Corresponde a la Versión 2.10");
    form->Usua_par()->setText("ANA");
    form->Clav_par()->setText("CLAVE");
    EXPECT_THROW(form->Ingresar(), ProgramEnded);
    EXPECT_EQ(par().Urgt_par, "");
}

TEST_F(Start, AnAcceptedLoginOpensTheSession)
{
    // The sixth argument is the user's messaging flag, set to 0 here so that it contradicts what
    // the parameter hook turns on below.
    const QString ana = addUser("ANA", "CLAVE", "5", "2099-12-31", "null", 0, 1);
    QString readFor;
    int menus = 0, sessions = 0;
    // The hook gets the key of the user and not the name. It switches messaging on during the
    // login, so that finding it off afterwards shows the user's own flag being applied after the
    // general parameters were read.
    startHooks().readParameters = [&](const QString& key) {
        readFor = key;
        inicio().Mens_par = true; // the general parameters turn messaging on
    };
    startHooks().showMenu = [&] { ++menus; };
    startHooks().startSession = [&] { ++sessions; };
    start({"EN:" + testDatabase()});
    // Typed in lower case, as the user would.
    QTest::keyClicks(form->Usua_par(), "ana");
    // Typed in lower case against a password held in upper case; the login below succeeds all the
    // same.
    QTest::keyClicks(form->Clav_par(), "clave");
    EXPECT_EQ(form->Usua_par()->text(), "ANA");
    form->Ingresar();
    pump();
    EXPECT_EQ(par().Urgt_par, ana);
    EXPECT_EQ(par().Acce_par, "5");
    EXPECT_EQ(par().Usua_par, "ANA");
    EXPECT_EQ(readFor, ana);
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(sessions, 1);
    // The login area gives way to the area of the session within the same form.
    EXPECT_FALSE(form->Datos()->isVisible());
    EXPECT_TRUE(form->Exhi_men()->isVisible());
    EXPECT_TRUE(inicio().loggedIn);
    // The user's messaging flag 0 turns messaging off; a private network polls every minute.
    EXPECT_FALSE(inicio().Mens_par);
    // The interval is in milliseconds. It is set even though messaging is off for this user, and
    // the timer itself does not run.
    EXPECT_EQ(frame->Mens_tmr()->interval(), 60000);
    EXPECT_FALSE(frame->Mens_tmr()->isActive());
    EXPECT_EQ(Rspt_sql("select count(*) from [ACCESOS_PRIN] where usua_rgt = " + ana), "1");
    // The work record of a login holds the action and its area, joined here into one text.
    EXPECT_EQ(Rspt_sql("select acci_trb || '/' || area_trb from [TRABAJOS_PRIN] where usua_rgt = " + ana),
              "Ingreso/SISTEMA");
}

// Passwords are held in upper case in every window: a first password given in the users form and
// the one of the user's own chosen in the password change, each typed in lower case, open the
// login typed in lower case; the first one no longer does once replaced.
TEST_F(Start, APasswordTypedInOneWindowIsTheOneTheOthersTake)
{
    const QString ana = addUser("ANA", "", "6");
    // A session of level 9 for the first half of the test, in which the users form gives the
    // password.
    logIn("ADMIN", "9");
    auto* users = open(new FrmUSUA);
    choose(users, "Abrir");
    type(users, "Usua_trb", "ana");
    key(users, Qt::Key_Return);
    type(users, "Nomb_trb", "ana");
    type(users, "Clav_trb_inic", "primera1");
    // The box raises the letters as they are typed, before anything is saved.
    EXPECT_EQ(find<QLineEdit>(users, "Clav_trb_inic")->text(), "PRIMERA1");
    choose(users, "Aceptar");
    users->Cier_frm();
    pump();

    // The first login with it asks for a password of the user's own, typed in the change window.
    startHooks().forcePasswordChange = [](const QString& user) {
        // The window takes no user as an argument, so the name has to be in par() before it is
        // constructed.
        par().Usua_par = user;
        FrmCLAV w;
        w.show();
        QApplication::setActiveWindow(&w);
        for (const auto& [box, text] : {std::pair{find<QLineEdit>(&w, "Clav_trb_actu"), "primera1"},
                                        std::pair{find<QLineEdit>(&w, "Clav_trb_nuev"), "segunda2"},
                                        std::pair{find<QLineEdit>(&w, "Clav_trb_veri"), "segunda2"}}) {
            box->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(box, QString::fromLatin1(text));
        }
        // Enter in the last box, the repeated password, submits the change.
        QTest::keyClick(find<QLineEdit>(&w, "Clav_trb_veri"), Qt::Key_Return);
        pump();
        // An empty answer tells the login that nothing was changed, for instance when the window
        // was closed.
        return w.changed() ? w.password() : QString();
    };
    start({"EN:" + testDatabase()});
    QTest::keyClicks(form->Usua_par(), "ana");
    QTest::keyClicks(form->Clav_par(), "primera1");
    form->Ingresar();
    pump();
    // The hook's answer went into the box in upper case. An ASSERT, since the rest of the test
    // depends on the change having worked.
    ASSERT_EQ(form->Clav_par()->text(), "SEGUNDA2");

    form->Clav_par()->clear();
    QTest::keyClicks(form->Clav_par(), "primera1");
    // The replaced password gets the message of any wrong identification, with no hint that it was
    // once valid.
    scriptedUi().expect("La Identificación Ingresada es Incorrecta !!");
    form->Ingresar();
    pump();
    EXPECT_NE(par().Urgt_par, ana);
    form->Clav_par()->clear();
    QTest::keyClicks(form->Clav_par(), "segunda2");
    form->Ingresar();
    pump();
    EXPECT_EQ(par().Urgt_par, ana);
}

TEST_F(Start, SwitchesFillTheLoginAndEnterLogsIn)
{
    const QString ana = addUser("ANA", "CLAVE", "5");
    // The password comes from the stored settings and the user from the command line, so both
    // sources are covered.
    ASSERT_TRUE(writeSetting("CL", "clave"));
    start({"EN:" + testDatabase(), "US:ana"});
    // Without an active window Qt gives no widget the focus, and the checks on the focus below
    // would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The fixed environment's combo is disabled, which moves the focus on through both fields.
    pump();
    EXPECT_EQ(form->Usua_par()->text(), "ANA");
    EXPECT_TRUE(form->Clav_par()->hasFocus());
    // The user from the switch is raised to upper case, but the stored password is placed as it
    // was written. Enter still logs in with it.
    EXPECT_EQ(form->Clav_par()->text(), "clave");
    QTest::keyClick(form->Clav_par(), Qt::Key_Return);
    pump();
    EXPECT_EQ(par().Urgt_par, ana);
}

TEST_F(Start, SingleFormModeOpensItsFormInsteadOfTheSession)
{
    const QString ana = addUser("ANA", "CLAVE", "5");
    // The single form is one of the user's menu.
    ASSERT_TRUE(Grab_sql("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) values ('ZZ', " + ana + ")"));
    // The two hooks tell the modes apart: the single form reads the product parameters and never
    // shows the menu.
    int product = 0, menus = 0;
    startHooks().readProductParameters = [&] { ++product; };
    startHooks().showMenu = [&] { ++menus; };
    start({"EN:" + testDatabase(), "PR:ZZ"});
    logInAs("ANA", "CLAVE");
    EXPECT_FALSE(par().Urgt_par.isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(product, 1);
    EXPECT_EQ(menus, 0);
    // The user is logged in, but opening a single form is not counted as an access.
    EXPECT_EQ(count("ACCESOS_PRIN"), "0");
}

// The single form hears the session's keys, and closing it ends the program.
TEST_F(Start, TheSingleFormAnswersTheCommonKeysAndItsCloseEndsTheProgram)
{
    const QString ana = addUser("ANA", "CLAVE", "5");
    ASSERT_TRUE(Grab_sql("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) values ('YA', " + ana + ")"));
    int trees = 0, toolboxes = 0, ends = 0;
    // These callbacks refer to counters local to the test, so they are cleared at the end, before
    // the counters go out of scope.
    frame->onMenuTree = [&] { ++trees; };
    frame->onToolbox = [&](Form*) { ++toolboxes; };
    start({"EN:" + testDatabase(), "PR:YA"});
    // Counts the end of the program instead of carrying it out, which would stop the test run.
    inicio().endProgram = [&] { ++ends; };
    logInAs("ANA", "CLAVE");
    // value(0) gives a null pointer when no form is open, where an index would fail outright; the
    // ASSERT then reports it.
    auto* users = frame->forms().value(0);
    ASSERT_TRUE(users);
    EXPECT_EQ(users->objectName(), "FrmUSUA");
    users->activateWindow();
    pump();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused && users->isAncestorOf(focused));
    // The keys go to the focused box inside the form, as a user's would, and have to travel from
    // there to the frame's callbacks.
    QTest::keyClick(focused, Qt::Key_F9);
    QTest::keyClick(focused, Qt::Key_F7);
    EXPECT_EQ(trees, 1);
    EXPECT_EQ(toolboxes, 1);
    scriptedUi().expect("Gracias por Utilizar test_admin !!");
    QTest::keyClick(focused, Qt::Key_F12);
    pump();
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_EQ(ends, 1);
    frame->onMenuTree = nullptr;
    frame->onToolbox = nullptr;
    inicio().endProgram = nullptr;
}

TEST_F(Start, SingleFormModeRefusesAFormOutsideTheUsersMenu)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase(), "PR:ZZ"});
    // No row in PRESTACI_USUA gives this user the form, which is the one difference from the two
    // tests before.
    scriptedUi().expect("Su Menú No Contempla Esta Prestación !!");
    logInAs("ANA", "CLAVE");
    EXPECT_TRUE(scriptedUi().allShown());
}

// ---- keys, log-out and exit ----

TEST_F(Start, F4LogsOutAndTheExitWritesEgresoForTheLastUserOnly)
{
    addUser("ANA", "CLAVE", "5");
    const QString beto = addUser("BETO", "CLAVE", "5");
    inicio().logOut = [] { Sale_ses(); };
    // Stands in for the program's own exit: it runs Egre_ses with an action that does nothing,
    // then returns true so that the start form may close.
    startHooks().exit = [] {
        Egre_ses([] {});
        return true;
    };
    start({"EN:" + testDatabase()});
    // Installed after start(), because it calls the form that start() creates.
    inicio().showLogin = [this] { form->showLogin(); };
    // The server's list of connections names the workstation's user, and nobody at the login.
    auto connectedAs = [] {
        QString station, user;
        // Splits the name under which the connection is registered at the server into workstation
        // and user. The words returned for an empty user are the test's own.
        readApplicationName(Rspt_sql("select current_setting('application_name')"), &station, &user);
        return user.isEmpty() ? QStringLiteral("sin usuario") : user;
    };
    logInAs("ANA", "CLAVE");
    ASSERT_FALSE(form->Datos()->isVisible());
    EXPECT_EQ(connectedAs(), "ANA");
    // F4 where the user works, in a data form of the frame, reaches the log-out.
    key(open(new FrmUSUA), Qt::Key_F4);
    pump();
    // Logging out also closed the data form from which the key was pressed.
    EXPECT_TRUE(frame->forms().isEmpty());
    EXPECT_TRUE(form->Datos()->isVisible());
    EXPECT_FALSE(inicio().loggedIn);
    EXPECT_EQ(connectedAs(), "sin usuario");
    EXPECT_EQ(Codi_cbx(form->Base_cbx()), testDatabase()); // the environment stays chosen
    logInAs("BETO", "CLAVE");
    ASSERT_EQ(par().Urgt_par, beto);
    // And in the start form itself: nothing of the login area holds the keyboard now.
    QTest::keyClick(form.get(), Qt::Key_F4);
    pump();
    EXPECT_TRUE(form->Datos()->isVisible());
    form->close();
    inicio().showLogin = nullptr;
    inicio().logOut = nullptr;
    EXPECT_EQ(Rspt_sql("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Ingreso'"), "2");
    // Only the user who was logged in when the form closed gets the exit row; the log-out by F4
    // left none for the first user. A second row would show up as a second key after a comma.
    EXPECT_EQ(Rspt_sql("select string_agg(usua_rgt::text, ',') from [TRABAJOS_PRIN] where acci_trb = 'Egreso'"), beto);
}

// The program's exit with forms whose process still runs: each refuses and stays, the start form
// closes all the same, and the program goes on until the last of them has closed, whichever the
// exit looked at first (the last loaded, closed here first).
TEST_F(Start, TheProgramEndsWhenTheFormThatRefusedTheExitCloses)
{
    // A form whose process runs until the test says otherwise. running() is what makes it refuse
    // to close.
    struct Busy : Form {
        Busy() : Form(QStringLiteral("FrmPRUE"), QStringLiteral("PRUEBA")) {}
        bool running() const override { return working; }
        bool working = true;
    };
    addUser("ANA", "CLAVE", "5");
    for (const int refusing : {1, 2}) {
        SCOPED_TRACE(refusing);
        start({"EN:" + testDatabase()});
        installProgram(*frame, *form);
        logInAs("ANA", "CLAVE");
        ASSERT_TRUE(inicio().loggedIn);
        // QPointer turns null when a closed form is deleted, so the list never holds a pointer to
        // a form that is gone.
        QList<QPointer<Busy>> busy;
        for (int i = 0; i < refusing; ++i)
            busy << open(new Busy);
        // Taken afresh in each round, since the second round finds the exit row that the first one
        // left.
        const int egresos = Rspt_sql("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Egreso'").toInt();
        QList<bool> stayed, closed;
        // The program's own event loop, which the exit ends; what it was to do goes with the test.
        QObject steps;
        // A zero timer fires only once the event loop below is running, so the exit is asked for
        // from inside it. The timers are tied to steps and are cancelled when it is destroyed at
        // the end of the round.
        QTimer::singleShot(0, &steps, [&] {
            for (int i = 0; i < refusing; ++i)
                scriptedUi().expect("Aún se Encuentra un Proceso en Curso, Aguarde por Favor !!");
            form->close();
        });
        // With two forms the steps come at 300 and 600 ms, and last is 1 and then 0: the form
        // loaded last closes first. Each step first notes whether exactly the forms 0 to last are
        // still there with the start form hidden, then ends the process of its form and closes it.
        for (int i = 0; i < refusing; ++i)
            QTimer::singleShot(300 * (i + 1), &steps, [&, last = refusing - 1 - i] {
                QList<Form*> left;
                for (int j = 0; j <= last; ++j)
                    left << busy[j].data();
                stayed << (frame->forms() == left && !form->isVisible());
                busy[last]->working = false;
                closed << busy[last]->Cier_frm(CloseReason::User);
            });
        // A limit of ten seconds: if the program never ended, the loop would return 2 and fail the
        // next check instead of hanging.
        QTimer::singleShot(10000, &steps, [] { QCoreApplication::exit(2); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(stayed, QList<bool>(refusing, true));
        EXPECT_EQ(closed, QList<bool>(refusing, true));
        EXPECT_TRUE(frame->forms().isEmpty());
        // One exit row for the whole exit, however many forms had held it up.
        EXPECT_EQ(Rspt_sql("select count(*) from [TRABAJOS_PRIN] where acci_trb = 'Egreso'").toInt(), egresos + 1);
    }
    // Start::TearDown itself resets only startHooks(), so these callbacks of inicio() are taken
    // out here, before the form they may refer to is destroyed.
    inicio().endProgram = nullptr;
    inicio().showLogin = nullptr;
    inicio().logOut = nullptr;
    inicio().startScreenChanged = nullptr;
}

// While the session traces its statements, the frame's status bar says so and where; the
// trace is the OS user's own.
TEST_F(Start, TheStatusBarTellsWhileTheStatementsAreTraced)
{
    addUser("ANA", "CLAVE", "5");
    addUser("SUPER", "CLAVE", "9");
    inicio().logOut = [] { Sale_ses(); };
    start({"EN:" + testDatabase()});
    inicio().showLogin = [this] { form->showLogin(); };
    auto* notice = frame->findChild<QLabel*>("Traz_lbl");
    ASSERT_TRUE(notice);
    // isVisibleTo asks whether the label would show if the frame did, so the answer does not
    // depend on the frame being on the screen.
    EXPECT_FALSE(notice->isVisibleTo(frame.get()));
    logInAs("ANA", "CLAVE");
    EXPECT_FALSE(notice->isVisibleTo(frame.get()));
    QTest::keyClick(form.get(), Qt::Key_F4);
    pump();
    logInAs("SUPER", "CLAVE");
    ASSERT_EQ(par().Acce_par, "9");
    // The notice came with the user of level 9; the user of level 5 before had none.
    EXPECT_TRUE(notice->isVisibleTo(frame.get()));
    EXPECT_EQ(notice->text(), "Traza SQL Activa: " + traceFilePath());
    EXPECT_TRUE(traceFilePath().startsWith(qEnvironmentVariable("XDG_STATE_HOME") + "/velmor/"));
    // The login itself already ran statements, so the file is not empty at this point.
    EXPECT_TRUE(QFileInfo(traceFilePath()).size() > 0);
    QTest::keyClick(form.get(), Qt::Key_F4);
    pump();
    EXPECT_FALSE(notice->isVisibleTo(frame.get()));
    inicio().showLogin = nullptr;
    inicio().logOut = nullptr;
}

TEST_F(Start, AfterTheLoginTheFrameAndItsFormsHaveTheKeyboard)
{
    addUser("ANA", "CLAVE", "5");
    start({"EN:" + testDatabase()});
    // The activity window of the login comes and goes, and the start form steps aside.
    ASSERT_TRUE(inicio().Verb_par);
    logInAs("ANA", "CLAVE");
    ASSERT_TRUE(inicio().loggedIn);
    EXPECT_TRUE(form->isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), frame.get());
    // A window manager can hand the frame the keyboard before Qt hears that the minimised start
    // form lost it. The first form opened gets the keys all the same: its common handling hears
    // them.
    QApplication::setActiveWindow(form.get());
    auto* f = new Form("FrmPRUE", "PRUEBA");
    auto* code = new QLineEdit;
    f->addToBody(code);
    Most_frm(f);
    pump();
    code->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), code);
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    // A plain QLineEdit would keep "ab". The capitals prove that the keys went through the common
    // handling of the form.
    EXPECT_EQ(code->text(), "AB");
}

TEST_F(Start, TheStartFormAnswersTheCommonKeys)
{
    // An empty folder to serve as the base folder, so that F1 finds no help there and says so in
    // the status bar.
    const QTemporaryDir base;
    addUser("ANA", "CLAVE", "5");
    int menus = 0, exits = 0;
    frame->onMenuTree = [&] { ++menus; };
    // Counts the call and returns true, so the exit is allowed.
    startHooks().exit = [&] { return ++exits > 0; };
    start({"EN:" + testDatabase()});
    // Has to come after start(), which fills Ubic_par itself.
    par().Ubic_par = base.path() + "/";
    // Before the login only the keys that need no session work.
    QTest::keyClick(form->Usua_par(), Qt::Key_F9);
    EXPECT_EQ(menus, 0);
    scriptedUi().expect("Recuerde Utilizar F12 para Cerrar las Ventanas !!");
    QTest::keyClick(form->Usua_par(), Qt::Key_F10);
    QTest::keyClick(form->Usua_par(), Qt::Key_F1);
    EXPECT_EQ(form->findChild<QStatusBar*>()->currentMessage(), "No Hay Ayuda Disponible para Esta Ventana");

    logInAs("ANA", "CLAVE");
    ASSERT_TRUE(inicio().loggedIn);
    QTest::keyClick(form.get(), Qt::Key_F9);
    EXPECT_EQ(menus, 1);
    QTest::keyClick(form.get(), Qt::Key_F9, Qt::ShiftModifier);
    // Still one: with Shift held the key does not open the menu tree.
    EXPECT_EQ(menus, 1);
    QTest::keyClick(form.get(), Qt::Key_F12);
    pump();
    EXPECT_EQ(exits, 1);
    frame->onMenuTree = nullptr;
}

TEST_F(Start, TheEnvironmentChosenIsOfferedAtTheNextStartAlsoWhereNewOnesMayBeCreated)
{
    start({"EN:*"});
    Sele_cbx(form->Base_cbx(), testDatabase());
    form->Elig_ent();
    EXPECT_EQ(readWorkstationFile().environment, testDatabase());
    form.reset();
    start({"EN:*"});
    EXPECT_EQ(Codi_cbx(form->Base_cbx()), testDatabase());
    // An environment fixed by the switch is never written.
    form.reset();
    ASSERT_TRUE(writeWorkstationFile("OTRO", "/srv/Velmor/"));
    start({"EN:" + testDatabase()});
    EXPECT_EQ(par().Base_par, testDatabase());
    // The session ran on another environment, yet the file still holds the name written before the
    // start.
    EXPECT_EQ(readWorkstationFile().environment, "OTRO");
}

// ---- the workstation parameters form ----

TEST_F(Start, WorkstationFormShowsItsDefaultsAndStoresAllThirteen)
{
    removeSetting("MB");
    FrmPARA dialog;
    EXPECT_EQ(dialog.windowTitle(), "PARÁMETROS DEL EQUIPO");
    // Whole on a 1366×768 screen under a window manager's title bar and task strip: its bottom
    // strip was cut there.
    EXPECT_LE(dialog.sizeHint().height(), 768 - 80) << dialog.sizeHint().height();
    EXPECT_LE(dialog.sizeHint().width(), 1366) << dialog.sizeHint().width();
    EXPECT_EQ(find<QLineEdit>(&dialog, "Tmot_trb")->text(), "SQL");
    EXPECT_EQ(find<QLineEdit>(&dialog, "Ubic_trb")->text(), defaultBaseFolder());
    EXPECT_EQ(find<QLineEdit>(&dialog, "Vide_trb")->text(), "9600");
    EXPECT_EQ(find<QLineEdit>(&dialog, "Serv_trb")->text(), "");
    for (const char* secret : {"Spas_trb", "Spas_trb_alte", "Clav_trb"})
        EXPECT_EQ(find<QLineEdit>(&dialog, secret)->echoMode(), QLineEdit::Password);
    find<QLineEdit>(&dialog, "Serv_trb")->setText("servidor.local");
    find<QLineEdit>(&dialog, "Spas_trb")->setText("Secreta1");
    find<QLineEdit>(&dialog, "Clav_trb")->setText("Secreta2");
    find<CommandBar>(&dialog, "Comm_bar")->action("Aceptar")->trigger();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The file is read raw, because readSetting would also return the passwords and could not show
    // that they are missing from the file.
    QFile ini(settingsFilePath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_FALSE(text.contains("Secreta"));
    EXPECT_TRUE(text.contains("[MotorAlternativo]"));
    // Walks the whole table of switches, so a switch added there without being stored by the form
    // makes this fail. The one exception is the password of the alternative server, which was left
    // empty.
    for (const SwitchSetting& s : switchSettings()) {
        bool stored = false;
        readSetting(s.key, &stored);
        EXPECT_EQ(stored, s.key != "SPA") << s.key.toStdString(); // an empty password is no secret to keep
    }
    EXPECT_EQ(readSetting("SN"), "servidor.local");
    EXPECT_EQ(readSetting("AV"), "9600");
    // Returned although the text of the file does not contain it: the value came from the password
    // store.
    EXPECT_EQ(readSetting("SP"), "Secreta1");
    FrmPARA again;
    EXPECT_EQ(find<QLineEdit>(&again, "Spas_trb")->text(), "Secreta1");
    EXPECT_EQ(find<QLineEdit>(&again, "Clav_trb")->text(), "Secreta2");
}

// The labelled row that holds the control: its layout, its row, and its caption ("" for a row
// without one, "*" for a row across the frame); no layout when no labelled row holds it.
struct CaptionedRow {
    const QFormLayout* rows = nullptr;
    int row = -1;
    QString caption;
};
// Looks through every form layout below the window, row by row. The role across the frame is asked
// first, so such a row is reported as "*" before the field role is tried. The control may be the
// item itself or stand directly in a layout placed in that row, as when a box has a button beside
// it; deeper nesting is not searched.
CaptionedRow captionedRow(const QWidget* window, const QWidget* control)
{
    for (const QFormLayout* rows : window->findChildren<QFormLayout*>())
        for (int r = 0; r < rows->rowCount(); ++r)
            for (const auto role : {QFormLayout::SpanningRole, QFormLayout::FieldRole}) {
                QLayoutItem* item = rows->itemAt(r, role);
                if (!item || (item->widget() != control && !(item->layout() && item->layout()->indexOf(control) >= 0)))
                    continue;
                if (role == QFormLayout::SpanningRole)
                    return {rows, r, QStringLiteral("*")};
                // A row can have no label at all, and then the caption is empty while the layout
                // and row are still given.
                QLayoutItem* label = rows->itemAt(r, QFormLayout::LabelRole);
                const auto* text = label ? qobject_cast<QLabel*>(label->widget()) : nullptr;
                return {rows, r, text ? text->text() : QString()};
            }
    return {};
}

TEST_F(Start, TheWorkstationAndLoginBoxesStandInTheirCaptionedRowsInOrder)
{
    FrmPARA dialog;
    StartForm* login = start({}, false);
    // Listed in row order within each frame: a box beside another shares its row.
    const struct {
        QWidget* window;
        const char* control;
        const char* caption;
    } cases[] = {
        {&dialog, "Tmot_trb", "Tipo de Motor :"},
        {&dialog, "Serv_trb", "Servidor :"},
        {&dialog, "Auto_trb", "Autoridad :"},
        {&dialog, "Auto_acc", "Autoridad :"},
        {&dialog, "Susu_trb", "Usuario :"},
        {&dialog, "Ubic_trb", "Ubicación :"},
        {&dialog, "Serv_trb_alte", "Servidor :"},
        {&dialog, "Spas_trb_alte", "Clave :"},
        {&dialog, "Usua_trb", "Usuario :"},
        {&dialog, "Pres_trb", "Prest. :"},
        {&dialog, "Vide_trb", "Prest. :"},
        {&dialog, "Serv_trb_corr", "Servidor :"},
        {&dialog, "Segu_cbx_corr", "Seguridad :"},
        {&dialog, "Clav_trb_corr", "Clave :"},
        {&dialog, "Prue_acc", "*"},
        {login, "Base_cbx", "Entorno :"},
        {login, "Usua_par", "Usuario :"},
        {login, "Clav_par", "Clave :"},
        {login, "Ingresar", ""},
        {login, "Snam_par", "Servidor :"},
    };
    // Starts with no layout, so the first control is compared with nothing.
    CaptionedRow previous;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const CaptionedRow found = captionedRow(c.window, find<QWidget>(c.window, c.control));
        ASSERT_NE(found.rows, nullptr);
        EXPECT_EQ(found.caption, QString::fromUtf8(c.caption));
        // Order is checked only between neighbours of the same layout, since row numbers of
        // different frames cannot be compared. Equal rows are allowed: Auto_trb and Auto_acc are
        // both captioned "Autoridad :" and may stand side by side.
        if (found.rows == previous.rows) {
            EXPECT_GE(found.row, previous.row);
        }
        previous = found;
    }
}

TEST_F(Start, ClosingTheWorkstationFormOtherwiseStoresNothing)
{
    removeSetting("MB");
    {
        FrmPARA dialog;
        dialog.show();
        find<QLineEdit>(&dialog, "Serv_trb")->setText("otro");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // F12 as Esc; F1 tells in the window that there is no help.
    {
        FrmPARA dialog;
        dialog.show();
        find<QLineEdit>(&dialog, "Serv_trb")->setText("otro");
        // Points the base folder at one without help files, so that F1 has nothing to open.
        par().Ubic_par = home.path() + "/";
        QTest::keyClick(find<QLineEdit>(&dialog, "Serv_trb"), Qt::Key_F1);
        EXPECT_EQ(dialog.findChild<QStatusBar*>()->currentMessage(), "No Hay Ayuda Disponible para Esta Ventana");
        QTest::keyClick(find<QLineEdit>(&dialog, "Serv_trb"), Qt::Key_F12);
        pump();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.isVisible());
    }
    // Passes when there is no settings file, when it is empty, or when it holds no server:
    // whichever way the windows were left, the text typed in them must not have been stored.
    EXPECT_FALSE(QFile::exists(settingsFilePath()) && QFile(settingsFilePath()).size() > 0
                 && !readSetting("SN").isEmpty());
    // Starts as true, so that the check below fails unless readSetting really reports the setting
    // as absent.
    bool stored = true;
    readSetting("MB", &stored);
    EXPECT_FALSE(stored);
    // An emptied engine kind is stored empty, so the form opens again at the next start.
    {
        FrmPARA dialog;
        find<QLineEdit>(&dialog, "Tmot_trb")->clear();
        ASSERT_TRUE(dialog.Aceptar());
    }
    readSetting("MB", &stored);
    // An empty value and a missing one read alike as text; only this flag tells them apart.
    EXPECT_TRUE(stored);
    EXPECT_EQ(Parm_ini({}, "MB"), "");
}

// ---- the workstation's mail server ----

class MailSetup : public Start {
protected:
    void SetUp() override
    {
        Start::SetUp();
        setMailPasswordStore(&mailKeyring);
    }
    // The mail store is withdrawn first, in the reverse order of SetUp, and the base class then
    // takes down the form and the rest.
    void TearDown() override
    {
        setMailPasswordStore(nullptr);
        Start::TearDown();
    }
    // Fills the mail frame as a new administrator does.
    static void fill(FrmPARA& d, const QString& server, const QString& port, const QString& security,
                     const QString& account, const QString& password)
    {
        find<QLineEdit>(&d, "Serv_trb_corr")->setText(server);
        // The port is passed as text so that tests can enter what is no port at all.
        find<QLineEdit>(&d, "Puer_trb_corr")->setText(port);
        // On a list that cannot be edited, setCurrentText selects the matching entry and does
        // nothing when there is none, so the text must be one of those offered.
        find<QComboBox>(&d, "Segu_cbx_corr")->setCurrentText(security);
        find<QLineEdit>(&d, "Cuen_trb_corr")->setText(account);
        find<QLineEdit>(&d, "Clav_trb_corr")->setText(password);
    }
    // A missing file reads as empty text, so a check that a section is absent also holds before
    // anything was ever saved.
    static QString iniText()
    {
        QFile ini(settingsFilePath());
        return ini.open(QIODevice::ReadOnly) ? QString::fromUtf8(ini.readAll()) : QString();
    }
    // Separate from the keyring of the base fixture, so the passwords of the mail accounts and
    // those of the server can fail independently.
    mail::MemoryPasswordStore mailKeyring;
};

TEST_F(MailSetup, TheTestMessageArrivesAndAcceptarKeepsTheServerWithThePasswordInTheKeyring)
{
    // A small mail server in a thread of its own that knows the one password it should accept. Its
    // port is asked for afterwards and typed into the form.
    SinkThread sink("Clave.Correo");
    const QString port = QString::number(sink.port());
    {
        FrmPARA dialog;
        // The proposals of an untouched form, checked before fill() overwrites them.
        EXPECT_EQ(find<QLineEdit>(&dialog, "Puer_trb_corr")->text(), "587");
        EXPECT_EQ(find<QComboBox>(&dialog, "Segu_cbx_corr")->currentText(), "STARTTLS");
        EXPECT_EQ(find<QLineEdit>(&dialog, "Clav_trb_corr")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(find<QComboBox>(&dialog, "Segu_cbx_corr")->count(), 3);
        fill(dialog, "127.0.0.1", port, "Ninguna", "Listados@Clinica.com", "Clave.Correo");
        scriptedUi().expect("Mensaje de Prueba Enviado a Listados@Clinica.com !!");
        find<QPushButton>(&dialog, "Prue_acc")->click();
        // Tried before it is stored: nothing is written yet.
        EXPECT_FALSE(iniText().contains("[Correo]"));
        find<CommandBar>(&dialog, "Comm_bar")->action("Aceptar")->trigger();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    const QList<SmtpSink::Delivery> got = sink.stop();
    // Asserted before got[0] is read. Exactly one delivery also shows that storing the settings
    // sends no second message.
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].user, "Listados@Clinica.com");
    EXPECT_EQ(got[0].pass, "Clave.Correo");
    // The test message goes to the account that sends it, so no other address is needed.
    EXPECT_EQ(got[0].rcpt, QList<QByteArray>{"Listados@Clinica.com"});
    EXPECT_TRUE(got[0].data.contains("Subject: Mensaje de Prueba"));

    const QString ini = iniText();
    EXPECT_TRUE(ini.contains("[Correo]"));
    EXPECT_FALSE(ini.contains("Clave.Correo"));
    const mail::Settings stored = mailSettings();
    EXPECT_EQ(stored.server, "127.0.0.1");
    EXPECT_EQ(stored.port, sink.port());
    EXPECT_EQ(stored.security, mail::Security::None);
    EXPECT_EQ(stored.account, "Listados@Clinica.com");
    QString password, error;
    ASSERT_TRUE(mailPassword(stored, &password, &error));
    EXPECT_EQ(password, "Clave.Correo");

    // Shown again as stored; another account takes the password with it.
    FrmPARA again;
    EXPECT_EQ(find<QLineEdit>(&again, "Serv_trb_corr")->text(), "127.0.0.1");
    EXPECT_EQ(find<QComboBox>(&again, "Segu_cbx_corr")->currentText(), "Ninguna");
    EXPECT_EQ(find<QLineEdit>(&again, "Clav_trb_corr")->text(), "Clave.Correo");
    find<QLineEdit>(&again, "Cuen_trb_corr")->setText("otra@clinica.com");
    find<QComboBox>(&again, "Segu_cbx_corr")->setCurrentText("SSL/TLS");
    ASSERT_TRUE(again.Aceptar());
    // The key is made of the account and the server. The read succeeds and gives an empty
    // password, so the entry of the former account was removed when the new one was stored.
    ASSERT_TRUE(mailKeyring.read(mail::passwordKey("Listados@Clinica.com", "127.0.0.1"), &password, &error));
    EXPECT_EQ(password, "");
    EXPECT_EQ(mailSettings().security, mail::Security::Smtps);
}

TEST_F(MailSetup, RefusalsAreToldAndStoreNothing)
{
    SinkThread sink("Clave.Correo");
    FrmPARA dialog;
    const struct {
        const char* name;
        QString port, account, password;
        const char* told;
    } cases[] = {
        {"no port", "", "a@b.com", "Clave.Correo",
         "El Puerto del Servidor de Correo Debe Ser un Número entre 1 y 65535 !!"},
        {"beyond the ports", "70000", "a@b.com", "Clave.Correo",
         "El Puerto del Servidor de Correo Debe Ser un Número entre 1 y 65535 !!"},
        {"no account", QString::number(sink.port()), "", "",
         "Indique el Servidor y la Cuenta de Correo, a la que se Envía el Mensaje de Prueba !!"},
        {"wrong password", QString::number(sink.port()), "a@b.com", "otra",
         "No se Pudo Enviar el Mensaje de Prueba: El servidor de correo rechazó la cuenta «a@b.com» o su contraseña."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same window serves the four cases. fill() sets all five boxes, so nothing of one
        // case reaches the next.
        fill(dialog, "127.0.0.1", c.port, "Ninguna", c.account, c.password);
        scriptedUi().expect(QString::fromUtf8(c.told));
        dialog.Prue_clk();
        EXPECT_TRUE(scriptedUi().allShown());
    }
    // A port that is no port stops "Aceptar" before any setting is written.
    find<QLineEdit>(&dialog, "Puer_trb_corr")->setText("puerto");
    // A valid change next to the invalid port: if settings were written one by one before the
    // check, this server would be found stored.
    find<QLineEdit>(&dialog, "Serv_trb")->setText("servidor.local");
    scriptedUi().expect("El Puerto del Servidor de Correo Debe Ser un Número entre 1 y 65535 !!");
    EXPECT_FALSE(dialog.Aceptar());
    EXPECT_NE(readSetting("SN"), "servidor.local");
    EXPECT_FALSE(iniText().contains("[Correo]"));
    // Not even the case that reached the mail server with a wrong password delivered a message.
    EXPECT_TRUE(sink.stop().isEmpty());
}

TEST_F(MailSetup, WithoutAUsableKeyringOnlyAPasswordToKeepIsRefused)
{
    UnusableKeyring unusable;
    setMailPasswordStore(&unusable);
    {
        FrmPARA dialog;
        find<QLineEdit>(&dialog, "Serv_trb")->setText("servidor.local");
        find<QLineEdit>(&dialog, "Serv_trb_corr")->setText("127.0.0.1");
        // With no mail account and no password there is nothing to put in the keyring, so its
        // absence is no obstacle.
        ASSERT_TRUE(dialog.Aceptar());
    }
    EXPECT_EQ(readSetting("SN"), "servidor.local");
    EXPECT_EQ(mailSettings().server, "127.0.0.1");

    FrmPARA dialog;
    fill(dialog, "127.0.0.1", "25", "Ninguna", "a@b.com", "Clave.Correo");
    find<QLineEdit>(&dialog, "Serv_trb")->setText("otro");
    scriptedUi().expect("No se puede usar el depósito de contraseñas del sistema");
    // Refused as a whole: the two checks below find the mail account still empty and the server
    // from the first window, not the one typed now.
    EXPECT_FALSE(dialog.Aceptar());
    EXPECT_EQ(mailSettings().account, "");
    EXPECT_EQ(readSetting("SN"), "servidor.local");
}

TEST_F(MailSetup, WithoutAUsableKeyringTheServerPasswordServesThisRunOnly)
{
    UnusableKeyring unusable;
    secrets::setStore(&unusable);
    {
        FrmPARA dialog;
        find<QLineEdit>(&dialog, "Serv_trb")->setText("servidor.clinica");
        find<QLineEdit>(&dialog, "Spas_trb")->setText("Clave.Servidor");
        scriptedUi().expect("No se puede usar el depósito de contraseñas del sistema !!\n\nLa Clave se Usará Sólo "
                            "Mientras el Programa Esté Abierto; se Pedirá al Conectarse la Próxima Vez.");
        // Unlike the mail password, the server password does not block the form when it cannot be
        // kept. The user is warned and the rest is stored.
        ASSERT_TRUE(dialog.Aceptar());
        EXPECT_EQ(scriptedUi().shown().last().style, MB::Exclamation);
    }
    // The settings are kept, and the password serves the connections of this run, from memory.
    EXPECT_EQ(readSetting("SN"), "servidor.clinica");
    // Loads the switches again, as a connection would find them, so the password has to come from
    // what the program remembers and not from the form.
    Carg_swt();
    EXPECT_EQ(par().sw("SP"), "Clave.Servidor");
    EXPECT_FALSE(iniText().contains("Clave.Servidor"));
    // The window opened again shows it; emptied, it is gone.
    {
        FrmPARA dialog;
        EXPECT_EQ(find<QLineEdit>(&dialog, "Spas_trb")->text(), "Clave.Servidor");
        find<QLineEdit>(&dialog, "Spas_trb")->clear();
        ASSERT_TRUE(dialog.Aceptar());
    }
    EXPECT_EQ(readSetting("SP"), "");
}

TEST_F(MailSetup, WithoutAUsableKeyringAnAccountWithoutPasswordIsKeptAndSends)
{
    // A password kept before the keyring went away is not used once the account has none.
    ASSERT_TRUE(storeMailSettings({.server = "127.0.0.1", .account = "a@b.com"}, QString("Vieja"), nullptr));
    UnusableKeyring unusable;
    setMailPasswordStore(&unusable);
    // Created without a password, since the account used here has none.
    SinkThread sink;
    {
        FrmPARA dialog;
        fill(dialog, "127.0.0.1", QString::number(sink.port()), "Ninguna", "listados@clinica.com", "");
        ASSERT_TRUE(dialog.Aceptar());
    }
    EXPECT_EQ(mailSettings().account, "listados@clinica.com");
    {
        // Opened again, with the same account: Aceptar needs no keyring either.
        FrmPARA dialog;
        EXPECT_EQ(find<QLineEdit>(&dialog, "Clav_trb_corr")->text(), "");
        ASSERT_TRUE(dialog.Aceptar());
    }
    mail::Message m;
    m.to = {"auditoria@clinica.com"};
    m.subject = "Listado";
    QString error;
    // Goes through the stored settings alone, with no form involved, as a listing sent later
    // would.
    EXPECT_TRUE(sendWorkstationMail(m, &error)) << error.toStdString();
    const QList<SmtpSink::Delivery> got = sink.stop();
    ASSERT_EQ(got.size(), 1);
    EXPECT_EQ(got[0].from, "listados@clinica.com");
    // The password stored for the former account must not be offered under the new one.
    EXPECT_EQ(got[0].pass, "");
}

} // namespace
} // namespace velmor::test
