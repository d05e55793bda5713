// The backup and restore window: dumps of the environment, their restore in place, and the
// archive mailed with its password.
#include "admin/FrmCOPI.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "framework/output.h"
#include "platform/archive/archive.h"
#include "platform/mail/passwordstore.h"
#include "platform/secrets/secretstore.h"
#include "support/formtest.h"
#include "support/unusablekeyring.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <unistd.h>

namespace velmor::test {
namespace {

// Whether a file dialog with the filter ("Caption (*.a *.b)") lists the file.
bool listed(const QString& filter, const QString& file)
{
    // The patterns lie between the first opening and the first closing parenthesis: "Copias
    // (*.dump *.zip)" yields "*.dump *.zip". Of a filter with several groups only the first would
    // be looked at.
    const QString patterns = filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
    // wildcardToRegularExpression() anchors its result, so a pattern has to cover the whole file
    // name: "*.dump" does not take "CLINICA.dump.sha256". Only the name is compared, because the
    // wildcard's star does not cross a slash.
    for (const QString& p : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(p))
                .match(QFileInfo(file).fileName())
                .hasMatch())
            return true;
    return false;
}

// ---- names and rules (no server needed) ----

TEST(CopiNames, TheRestoreListsDumpsAndPackedCopiesByTheirFirstVolume)
{
    // Of an archive in several volumes only the first is offered, so .001 is listed and .002 is
    // not. The control file contains ".dump" but ends otherwise, which tells an ending from a mere
    // occurrence.
    const struct {
        const char* file;
        bool listed;
    } cases[] = {{"/srv/CLINICA_20070307.dump", true}, {"/home/ana/Escritorio/CLINICA_20070307.zip", true},
                 {"/srv/CLINICA.zip.001", true},       {"/srv/CLINICA.zip.002", false},
                 {"/srv/CLINICA.dump.sha256", false},  {"/srv/notas.txt", false}};
    for (const auto& c : cases)
        EXPECT_EQ(listed(FrmCOPI::restoreFilter(), QLatin1String(c.file)), c.listed) << c.file;
    // The backup's own dialog proposes dumps only.
    EXPECT_FALSE(listed(FrmCOPI::filter(), QStringLiteral("/srv/CLINICA.zip")));
}

TEST(CopiNames, ProposedAndArchiveNames)
{
    // The folder comes once with its final slash and once without; both must give the same path,
    // with exactly one slash before the name.
    EXPECT_EQ(FrmCOPI::proposedName(QStringLiteral("/srv/respaldos/"), QStringLiteral("CLINICA"), QDate(2007, 3, 7)),
              QStringLiteral("/srv/respaldos/CLINICA_20070307.dump"));
    EXPECT_EQ(FrmCOPI::proposedName(QStringLiteral("/srv/respaldos"), QStringLiteral("CLINICA"), QDate(2007, 3, 7)),
              QStringLiteral("/srv/respaldos/CLINICA_20070307.dump"));
    EXPECT_EQ(FrmCOPI::archiveName(QStringLiteral("/srv/respaldos/CLINICA.dump"), false),
              QStringLiteral("/srv/respaldos/CLINICA.zip"));
    // Only the ending is the file's kind: a folder named like it stays.
    EXPECT_EQ(FrmCOPI::archiveName(QStringLiteral("/srv/x.dump.d/CLINICA.dump"), false),
              QStringLiteral("/srv/x.dump.d/CLINICA.zip"));
    // desktopFolder() hands out a reference to a replaceable function that other tests share, so
    // the original is kept and put back. The check in between is an EXPECT, which does not leave
    // the test early.
    const auto before = FrmCOPI::desktopFolder();
    FrmCOPI::desktopFolder() = [] { return QStringLiteral("/home/ana maría/Escritorio"); };
    // With the second argument true the archive moves from the dump's folder to the desktop and
    // its base name goes to upper case: clinica_20070307 becomes CLINICA_20070307, while the
    // ending stays in lower case.
    EXPECT_EQ(FrmCOPI::archiveName(QStringLiteral("/srv/respaldos/clinica_20070307.dump"), true),
              QStringLiteral("/home/ana maría/Escritorio/CLINICA_20070307.zip"));
    FrmCOPI::desktopFolder() = before;
}

TEST(CopiNames, SizeBoxKeepsOneToSevenHalvesToEven)
{
    // Out of range values are pulled to the nearest limit (12 to 7, -3 to 1) and text that is no
    // number counts as 1. The pair 2.5 to 2 and 3.5 to 4 is what tells rounding halves to even
    // from rounding them up, which would give 3 and 4.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"12", "7"},  {"0", "1"},   {"-3", "1"},  {"abc", "1"}, {"", "1"},
                 {"2.5", "2"}, {"3.5", "4"}, {"2,5", "2"}, {"7", "7"},   {"4.6", "5"}};
    for (const auto& c : cases)
        EXPECT_EQ(FrmCOPI::sizeText(QLatin1String(c.typed)), QLatin1String(c.shown)) << c.typed;
}

TEST(CopiNames, PasswordTravelsOnlyInTheProgramsEnvironment)
{
    // par() is state of the whole program. It starts from defaults here, so that nothing an
    // earlier test set reaches the commands, and is reset again at the end.
    par() = Parametros();
    // The server name carries its port after a colon; the commands must split it into PGHOST
    // "servidor" and PGPORT "5433", the variables the PostgreSQL programs read.
    par().Snam_par = QStringLiteral("servidor:5433");
    par().switches.insert(QStringLiteral("SU"), QStringLiteral("admin"));
    par().switches.insert(QStringLiteral("SP"), QStringLiteral("s3creto"));
    for (const process::Command& c :
         {FrmCOPI::dumpCommand(QStringLiteral("CLINICA"), QStringLiteral("/tmp/a b.dump")),
          FrmCOPI::restoreCommand(QStringLiteral("#CLINICA_rest"), QStringLiteral("/tmp/a b.dump"))}) {
        // A program's arguments can be read in the system's process list, so the password must not
        // appear in any of them. Joining them first also finds it inside a longer argument such as
        // --name=value.
        EXPECT_FALSE(c.arguments.join(QLatin1Char(' ')).contains(QStringLiteral("s3creto")));
        EXPECT_EQ(c.environment.value(QStringLiteral("PGPASSWORD")), QStringLiteral("s3creto"));
        EXPECT_EQ(c.environment.value(QStringLiteral("PGHOST")), QStringLiteral("servidor"));
        EXPECT_EQ(c.environment.value(QStringLiteral("PGPORT")), QStringLiteral("5433"));
        EXPECT_EQ(c.environment.value(QStringLiteral("PGUSER")), QStringLiteral("admin"));
        // A path with blanks is one argument.
        EXPECT_TRUE(c.arguments.contains(QStringLiteral("/tmp/a b.dump"))
                    || c.arguments.contains(QStringLiteral("--file=/tmp/a b.dump")));
    }
    // pg_restore reads the custom format but not a plain SQL dump, so without this argument a
    // backup could not be restored by the matching command.
    EXPECT_TRUE(FrmCOPI::dumpCommand(QStringLiteral("CLINICA"), QStringLiteral("x"))
                    .arguments.contains(QStringLiteral("--format=custom")));
    par() = Parametros();
}

// ---- the window on an environment of its own ----

class Backup : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        // The configuration folder is moved into the temporary one, so that the tests neither read
        // nor change the settings of the user who runs them. The desktop test also places its
        // user-dirs.dirs there.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        // The store is given the address of a member, so TearDown has to take it out again before
        // the fixture is destroyed.
        secrets::setStore(&keyring);
        // Mixed case on purpose: a name that reached a statement unquoted would fold and miss.
        // Ended by a letter, so that no other process's environment contains this one's name.
        env = QStringLiteral("Copia_%1_Ent").arg(getpid());
        auto admin = adminConnection();
        ASSERT_TRUE(admin);
        // Process ids come round again, so databases of an aborted run may already carry these
        // names; CREATE DATABASE would fail on them.
        dropAll(*admin);
        ASSERT_TRUE(
            admin->exec(QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE velmor_template").arg(env).toUtf8()).ok());
        // Marked as every environment is: a workstation listing the environments meanwhile asks an
        // unmarked database whether it holds the catalogue, and that visit would count as a user.
        ASSERT_TRUE(
            admin->exec(QStringLiteral("COMMENT ON DATABASE \"%1\" IS 'Entorno Velmor'").arg(env).toUtf8()).ok());
        par().Base_par = env;
        ASSERT_TRUE(Abre_cnx(Cnx_prin, env));
        logIn(QStringLiteral("ADMIN"), QStringLiteral("8"));
        sql(QStringLiteral("create table prueba_copi (n integer primary key, t text)"));
        // Known contents to compare against: 500 rows whose texts are "Ñandú " (6 characters) plus
        // the number. The lengths add up to 3000 + 9 + 180 + 1203 = 4392, so rows() starts as
        // "500/4392". The accented letters also show whether the encoding survives a dump and its
        // restore.
        sql(QStringLiteral("insert into prueba_copi select g, 'Ñandú ' || g from generate_series(1, 500) g"));
        sql(QStringLiteral("update [PARAMETR_PRIN] set resp_par=%1 where [PARAMETR_PRIN].usua_rgt=0")
                .arg(Lite_txt(dir.path() + QLatin1Char('/'))));
        sent.clear();
        // Mail is collected in the list instead of being sent, and true is returned so that the
        // caller sees a successful delivery. The function captures the fixture, hence
        // resetOutputHooks() in TearDown.
        outputHooks().send = [this](const mail::Settings&, const QString&, const mail::Message& m, QString*) {
            sent << m;
            return true;
        };
    }
    void TearDown() override
    {
        // The hooks and the store refer to members of this fixture, so they are detached before
        // anything else is taken down.
        resetOutputHooks();
        secrets::setStore(nullptr);
        // If the variable was not set before, it comes back empty; the XDG base directory rules
        // treat an empty value like a missing one.
        qputenv("XDG_CONFIG_HOME", oldConfig);
        FormTest::TearDown();
        if (auto admin = adminConnection())
            dropAll(*admin);
    }
    void dropAll(db::PgConnection& admin)
    {
        // The environment plus the two names a restore may leave behind, "#..._rest" and
        // "#..._old". FORCE ends the sessions still open on them, without which PostgreSQL refuses
        // to drop a database in use; IF EXISTS lets the same call serve before and after a test.
        for (const QString& n :
             {env, QLatin1Char('#') + env + QStringLiteral("_rest"), QLatin1Char('#') + env + QStringLiteral("_old")})
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(n).toUtf8());
    }
    // A failed ASSERT leaves only this function: the test is marked as failed but goes on with its
    // next statement.
    static void sql(const QString& statement) { ASSERT_TRUE(Grab_sql(statement)) << statement.toStdString(); }
    static QString value(const QString& query) { return Rspt_sql(query); }
    QStringList databases()
    {
        QStringList out;
        auto admin = adminConnection();
        // strpos finds the environment's name anywhere in a database name, so leftovers show up
        // whatever was put before or after it. LIKE would not do, since it reads the underscores
        // in the name as wildcards.
        auto r = admin->exec(QStringLiteral("select datname from pg_database where strpos(datname, %1) > 0 order by 1")
                                 .arg(Lite_txt(env))
                                 .toUtf8());
        for (int i = 0; i < r.rows(); ++i)
            out << QString::fromUtf8(r.rawAt(i, 0));
        return out;
    }
    QString rows()
    {
        // A fingerprint of the table as "count/total length", so that both missing rows and
        // changed texts show. The sum over no rows is null and would make the whole text null;
        // coalesce turns it into "0/0".
        return value(QStringLiteral("select count(*) || '/' || coalesce(sum(length(t)), 0) from prueba_copi"));
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened gives empty bytes, not an error, so callers that depend on
        // the contents check the size or search result first.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    FrmCOPI* openWindow() { return open(new FrmCOPI, QStringLiteral("ZA")); }
    // "Exportar" into the file, with the options as given.
    void backUp(FrmCOPI* f, const QString& file, bool compress, bool mail = false, const QString& size = QString(),
                const std::function<void()>& beforeAccept = {})
    {
        // The dialog's answer has to be in place before the button is pressed, because the window
        // asks for it while the press is being handled.
        scriptedSeams().expect(QStringLiteral("save"), file);
        choose(f, QStringLiteral("Exportar"));
        EXPECT_EQ(f->chosenFile(), file);
        auto* comp = find<QCheckBox>(f, QStringLiteral("Comp_trb"));
        // Packing is the window's default, so a test that wants a loose dump must pass false for
        // compress.
        EXPECT_TRUE(comp->isVisible() && comp->isChecked() && comp->isEnabled());
        EXPECT_TRUE(find<QCheckBox>(f, QStringLiteral("Escr_trb"))->isChecked());
        comp->setChecked(compress);
        // Choosing mail brings up the volume size and both hides and clears Escr_trb, so a mailed
        // archive does not go to the desktop. Clearing matters as much as hiding: a hidden box
        // that stayed ticked could still be acted on.
        if (mail) {
            find<QCheckBox>(f, QStringLiteral("Mail_trb"))->setChecked(true);
            EXPECT_TRUE(find<QGroupBox>(f, QStringLiteral("Maxi_frm"))->isVisible());
            EXPECT_FALSE(find<QCheckBox>(f, QStringLiteral("Escr_trb"))->isVisible());
            EXPECT_FALSE(find<QCheckBox>(f, QStringLiteral("Escr_trb"))->isChecked());
            // Without a size the box keeps whatever the window proposes.
            if (!size.isEmpty())
                find<QLineEdit>(f, QStringLiteral("Maxi_trb"))->setText(size);
        }
        // The last moment to script the questions that accepting will raise: the options are set
        // by now and the next line starts the backup.
        if (beforeAccept)
            beforeAccept();
        choose(f, QStringLiteral("Aceptar"));
    }
    // "Importar" from the file, confirmed; `then` is the message that must follow, if any.
    void restore(FrmCOPI* f, const QString& file, const QString& then = QString())
    {
        scriptedSeams().expect(QStringLiteral("open"), file);
        choose(f, QStringLiteral("Importar"));
        // The options of a backup have no meaning for a restore, so switching to "Importar" must
        // hide all three.
        EXPECT_FALSE(find<QCheckBox>(f, QStringLiteral("Comp_trb"))->isVisible());
        EXPECT_FALSE(find<QCheckBox>(f, QStringLiteral("Mail_trb"))->isVisible());
        EXPECT_FALSE(find<QCheckBox>(f, QStringLiteral("Escr_trb"))->isVisible());
        // The confirmation comes first and is accepted here; a refusal or a failure shows up as a
        // second message, which the caller passes in "then". Left empty, it means that no further
        // message is expected.
        scriptedUi().expect(replaced(file), Answer::Ok);
        if (!then.isEmpty())
            scriptedUi().expect(then, Answer::Ok);
        choose(f, QStringLiteral("Aceptar"));
    }
    QString replaced(const QString& file) const
    {
        return QStringLiteral(
                   "Se Reemplazará Todo el Contenido del Entorno %1 por el de la Copia %2, Desea Continuar ??")
            .arg(env, file);
    }
    static QString uncontrolled(const QString& file)
    {
        return QStringLiteral("La Copia %1 No Tiene su Archivo de Control, No es Posible Verificar que Esté Íntegra. "
                              "Desea Restaurarla Igualmente ??")
            .arg(file);
    }
    // The refusal of a restore while others are connected: each session as "<who> - desde <start>".
    QString busy(const QString& who) const
    {
        // Only client sessions other than the one asking are read, which leaves out the server's
        // own background processes. The time is taken from the running session, so this must be
        // called while that session is still connected, and the text has room for just one.
        const QString since = value(QStringLiteral("select to_char(backend_start, 'DD/MM/YYYY HH24:MI') from "
                                                   "pg_stat_activity where datname = %1 and pid <> pg_backend_pid() "
                                                   "and backend_type = 'client backend'")
                                        .arg(Lite_txt(env)));
        return QStringLiteral("No es Posible Restaurar el Entorno %1 Mientras Haya Otros Usuarios Conectados:\n%2 - "
                              "desde %3\nSolicíteles que Salgan e Intente Nuevamente !!")
            .arg(env, who, since);
    }
    QString logged(const QString& action)
    {
        // Counts the log entries of one action in the environment currently connected, returned as
        // text; callers therefore compare with "0" or "1".
        return value(QStringLiteral("select count(*) from [TRABAJOS_PRIN] where acci_trb=%1").arg(Lite_txt(action)));
    }

    QTemporaryDir dir;
    QByteArray oldConfig;
    mail::MemoryPasswordStore keyring;
    QString env;
    QList<mail::Message> sent;
};

TEST_F(Backup, BackupThenRestoreBringsTheRowsBack)
{
    const QString before = rows();
    FrmCOPI* f = openWindow();
    const QString file = dir.filePath(QStringLiteral("copia con blancos.dump"));
    backUp(f, file, false);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(logged(QStringLiteral("Exportar")), QStringLiteral("1"));
    // Beside it only its control file, which the system's own checker accepts; no partial dump.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("copia con blancos.*")}, QDir::Files),
              (QStringList{QStringLiteral("copia con blancos.dump"), QStringLiteral("copia con blancos.dump.sha256")}));
    QProcess check;
    // sha256sum looks up a name without a path relative to the current folder, so the check runs
    // where the dump lies. --status silences it and leaves the exit code as the only result.
    check.setWorkingDirectory(dir.path());
    check.start(QStringLiteral("sha256sum"), {QStringLiteral("--check"), QStringLiteral("--status"),
                                              QStringLiteral("copia con blancos.dump.sha256")});
    ASSERT_TRUE(check.waitForFinished());
    EXPECT_EQ(check.exitCode(), 0);

    // Both the number of rows and their texts change: 100 rows of "cambiado" make rows()
    // "100/800". A restore that only added the missing rows, or only kept the old ones, would not
    // get back to the first value.
    sql(QStringLiteral("delete from prueba_copi where n > 100"));
    sql(QStringLiteral("update prueba_copi set t = 'cambiado'"));
    ASSERT_NE(rows(), before);

    restore(f, file);
    EXPECT_TRUE(f->atRest());
    // PostgreSQL does not rename or drop a database that has sessions on it, so what counts
    // afterwards is that the main connection is open again and on the environment's own name, not
    // on one of the restore's.
    ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
    EXPECT_EQ(Cnx_prin->catalog(), env);
    EXPECT_EQ(rows(), before);
    // The log is part of the environment and now comes from the copy, which was made before any
    // "Importar" entry existed. The one found here was therefore written after the replacement.
    EXPECT_EQ(logged(QStringLiteral("Importar")), QStringLiteral("1"));
    // The environment keeps its marker; nothing of the restore's own databases stays.
    EXPECT_EQ(value(QStringLiteral("select shobj_description(oid, 'pg_database') from pg_database where datname=%1")
                        .arg(Lite_txt(env))),
              QStringLiteral("Entorno Velmor"));
    EXPECT_EQ(databases(), QStringList{env});
}

TEST_F(Backup, DamagedCopiesNeverReplaceTheEnvironment)
{
    FrmCOPI* f = openWindow();
    const QString file = dir.filePath(QStringLiteral("buena.dump"));
    backUp(f, file, false);
    const QByteArray good = bytesOf(file);
    // Large enough for the three offsets below to fall in different places: with more than 4096
    // bytes the middle lies beyond 2048, well past 700.
    ASSERT_GT(good.size(), 4096);
    // Leaves "250/2142" against "500/4392" in the copy, so a replacement that slipped through
    // would be seen at once by untouched().
    sql(QStringLiteral("delete from prueba_copi where n > 250"));
    const QString changed = rows();
    auto untouched = [&] {
        ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
        EXPECT_EQ(Cnx_prin->catalog(), env);
        EXPECT_EQ(rows(), changed);
        EXPECT_EQ(databases(), QStringList{env});
    };

    // Single flipped bits, in the table of contents, the data and the end, and a cut copy: each
    // is told by its control file, whatever pg_restore made of it.
    const struct {
        const char* what;
        qsizetype offset; // negative: from the end
        char mask;
    } flips[] = {{"contents", 700, 0x04}, {"middle", good.size() / 2, 0x01}, {"end", -3, 0x40}};
    for (const auto& c : flips) {
        QByteArray bad = good;
        // A negative offset counts from the end: -3 in a file of 10000 bytes is position 9997. The
        // exclusive or with a mask of one set bit then flips exactly that bit.
        const qsizetype at = c.offset < 0 ? bad.size() + c.offset : c.offset;
        bad[at] = char(bad[at] ^ c.mask);
        writeBytes(file, bad);
        QString error;
        // Called without the window, Rest_ent() asks for no confirmation of the replacement; it
        // returns false and gives its reason in the error text.
        EXPECT_FALSE(FrmCOPI::Rest_ent(env, file, {}, &error)) << c.what;
        EXPECT_TRUE(error.contains(QStringLiteral("Está Dañada"))) << c.what << ": " << error.toStdString();
        untouched();
    }
    writeBytes(file, good.left(good.size() * 2 / 3));
    restore(f, file,
            QStringLiteral("La Copia %1 Está Dañada (No Coincide con su Archivo de Control), el Entorno %2 Permanece "
                           "sin Cambios !!")
                .arg(file, env));
    // After a refusal the window stays in "Importar" with "Aceptar" enabled, so the user can try
    // again or choose another file.
    EXPECT_EQ(f->action(), QStringLiteral("Importar"));
    EXPECT_TRUE(f->Comm_bar()->isEnabled(QStringLiteral("Aceptar")));
    EXPECT_EQ(logged(QStringLiteral("Importar")), QStringLiteral("0"));
    untouched();

    // A control file that is no digest refuses too.
    writeBytes(file, good);
    writeBytes(FrmCOPI::digestName(file), "no es una firma\n");
    QString error;
    EXPECT_FALSE(FrmCOPI::Rest_ent(env, file, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Archivo de Control"))) << error.toStdString();
    untouched();

    // Without one, the restore goes on only when the user says so; pg_restore still refuses a
    // cut copy.
    QFile::remove(FrmCOPI::digestName(file));
    writeBytes(file, good.left(good.size() * 2 / 3));
    scriptedUi().expect(uncontrolled(file), Answer::Cancel);
    EXPECT_FALSE(FrmCOPI::Rest_ent(env, file, {}, &error));
    // The variable still held the message of the refusal above. Finding it empty shows that the
    // call clears it, and that a cancel by the user is told apart from a failure by false with no
    // text.
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    untouched();
    scriptedUi().expect(uncontrolled(file), Answer::Ok);
    EXPECT_FALSE(FrmCOPI::Rest_ent(env, file, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("No se Pudo Restaurar el Entorno"))) << error.toStdString();
    untouched();
}

TEST_F(Backup, ACopyWithoutTheDefinedStructureNeverReplacesTheEnvironment)
{
    const QString file = dir.filePath(QStringLiteral("sin_clave.dump"));
    QString error;
    ASSERT_TRUE(FrmCOPI::Resp_ent(env, file, {}, &error)) << error.toStdString();
    // One flipped bit in the section number of a primary key's entry: pg_restore then passes the
    // key over and still reports success. The copy has lost its control file too.
    QByteArray bytes = bytesOf(file);
    // The explicit zero byte is part of the searched text, so a longer name that merely begins
    // like this one is not taken for the key.
    const qsizetype tag = bytes.indexOf(QByteArrayLiteral("informes_prin pk_informes_prin_1__11\0"));
    ASSERT_GE(tag, 0);
    const qsizetype desc = bytes.indexOf(QByteArrayLiteral("CONSTRAINT"), tag);
    ASSERT_GT(desc, tag);
    // The number follows the word CONSTRAINT, which is 10 bytes long; one more byte skips its
    // sign.
    const qsizetype section = desc + 10 + 1; // past the sign byte of the number
    // Guards the assumed layout of the dump: if another byte stood here, the test would stop
    // instead of damaging something else and proving nothing.
    ASSERT_EQ(bytes[section], '\x04');
    // 4 and 5 differ only in their lowest bit (100 and 101 in binary).
    bytes[section] = '\x05';
    writeBytes(file, bytes);
    QFile::remove(FrmCOPI::digestName(file));
    sql(QStringLiteral("delete from prueba_copi where n > 10"));
    const QString changed = rows();

    scriptedUi().expect(uncontrolled(file), Answer::Ok);
    // With the control file gone and pg_restore content, what is left to refuse this copy is the
    // comparison of the restored structure with the defined one.
    EXPECT_FALSE(FrmCOPI::Rest_ent(env, file, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("No Tiene la Estructura del Entorno"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Falta la Clave PK_INFORMES_PRIN_1__11"))) << error.toStdString();
    ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
    EXPECT_EQ(Cnx_prin->catalog(), env);
    EXPECT_EQ(rows(), changed);
    // The key is still present in the connected environment, under its name in lower case as the
    // catalogue keeps it; the message above shows it in upper case.
    EXPECT_EQ(value(QStringLiteral("select count(*) from pg_constraint where conname = 'pk_informes_prin_1__11'")),
              QStringLiteral("1"));
    EXPECT_EQ(databases(), QStringList{env});
}

TEST_F(Backup, RestoreRefusedWhileOthersAreConnectedOrNotConfirmed)
{
    FrmCOPI* f = openWindow();
    const QString file = dir.filePath(QStringLiteral("copia.dump"));
    backUp(f, file, false);
    // An empty table reads "0/0", so a restore that ran in spite of a refusal would bring rows
    // back and be noticed.
    sql(QStringLiteral("delete from prueba_copi"));

    {
        auto other = adminConnection(env); // another workstation in the environment
        ASSERT_TRUE(other);
        // busy() is evaluated before restore() starts and needs the other session alive, which is
        // why all of this stays within the block that owns it.
        restore(f, file, busy(QStringLiteral("postgres - velmor-test-admin - local")));
        EXPECT_EQ(f->action(), QStringLiteral("Importar"));
        EXPECT_EQ(rows(), QStringLiteral("0/0"));
        EXPECT_EQ(databases(), QStringList{env});
    }

    // Another workstation of the program is named with its user, or as waiting at the login.
    const QString user = par().Usua_par;
    // The user is changed before connecting, so that the new session is opened under that name.
    // Cnx_auxi is a second connection of this same program and plays the other workstation.
    par().Usua_par = QStringLiteral("BETO");
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, env));
    restore(f, file, busy(Nomb_equ(QStringLiteral("NPC")) + QStringLiteral(" - BETO")));
    par().Usua_par.clear();
    // The session is already open when the user is cleared, so Nomb_cnx() is called before the
    // next attempt, which expects it as "sin usuario".
    Nomb_cnx();
    restore(f, file, busy(Nomb_equ(QStringLiteral("NPC")) + QStringLiteral(" - sin usuario")));
    par().Usua_par = user;
    // Closed before the next steps; otherwise the restore would be refused for this session and
    // never show what declining the question does.
    Cier_cnx(Cnx_auxi);
    EXPECT_EQ(rows(), QStringLiteral("0/0"));

    // The question names the environment; declining runs nothing.
    scriptedUi().expect(replaced(file), Answer::Cancel);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(rows(), QStringLiteral("0/0"));
    EXPECT_EQ(logged(QStringLiteral("Importar")), QStringLiteral("0"));

    // A cancelled dialog leaves no file: nothing is run.
    scriptedSeams().expect(QStringLiteral("open"), QString());
    choose(f, QStringLiteral("Importar"));
    scriptedUi().expect(QStringLiteral("No Puede Confirmar este Proceso por Falta de Información !!"), Answer::Ok);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_EQ(f->action(), QStringLiteral("Importar"));
}

TEST_F(Backup, FailedBackupKeepsTheEarlierFile)
{
    const QString file = dir.filePath(QStringLiteral("anterior.dump"));
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // Plain text that no dump could equal, so any replacement of the file would be seen.
    earlier.write("copia anterior");
    earlier.close();
    QString error;
    // An environment that is not on the server: pg_dump fails.
    EXPECT_FALSE(FrmCOPI::Resp_ent(QStringLiteral("No_Existe"), file, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("No_Existe"))) << error.toStdString();
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    EXPECT_EQ(earlier.readAll(), QByteArray("copia anterior"));
    // Neither a partial dump nor a control file may stay behind after the failure. QDir::Files
    // leaves folders out of the list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("anterior.dump")});
    // A name that is no environment's never reaches the program.
    EXPECT_FALSE(FrmCOPI::Resp_ent(QStringLiteral("x; rm -rf"), file, {}, &error));
    EXPECT_FALSE(FrmCOPI::Rest_ent(QStringLiteral("a\"; drop database b; --"), file, {}, &error));
    EXPECT_EQ(databases(), QStringList{env});
}

TEST_F(Backup, SomeoneWhoComesInDuringTheRestoreKeepsTheEnvironment)
{
    const QString file = dir.filePath(QStringLiteral("copia.dump"));
    QString error;
    ASSERT_TRUE(FrmCOPI::Resp_ent(env, file, {}, &error)) << error.toStdString();
    sql(QStringLiteral("delete from prueba_copi where n <= 10"));
    const QString changed = rows();

    // A workstation connects while pg_restore runs: the swap must not go ahead.
    std::unique_ptr<db::PgConnection> late;
    const bool restored = FrmCOPI::Rest_ent(
        env, file,
        [&] {
            // The callback may run more than once during the restore; only its first call
            // connects.
            if (!late)
                late = adminConnection(env);
        },
        &error);
    // Shows that the callback did run. Without this, a restore that failed early for another
    // reason would also return false.
    ASSERT_TRUE(late);
    EXPECT_FALSE(restored);
    EXPECT_TRUE(error.contains(QStringLiteral("velmor-test-admin"))) << error.toStdString();
    late.reset();
    ASSERT_TRUE(Cnx_prin && Cnx_prin->isOpen());
    EXPECT_EQ(Cnx_prin->catalog(), env);
    EXPECT_EQ(rows(), changed);
    EXPECT_EQ(databases(), QStringList{env});
}

TEST_F(Backup, MailedArchiveOpensOnlyWithItsPassword)
{
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Respaldo/Resp_par_corr"), QStringLiteral("soporte@ejemplo.com"));
    // Writes the address to the file now; QSettings would otherwise put it off until the event
    // loop runs or the object is destroyed.
    ini.sync();
    QString error;
    // The password goes to the keyring, not to the settings file that holds the address.
    ASSERT_TRUE(keyring.write(QStringLiteral("Resp_par_clav"), QStringLiteral("clave del envío"), &error));

    FrmCOPI* f = openWindow();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString file = dir.filePath(env + QLatin1Char('_') + today + QStringLiteral(".dump"));
    backUp(f, file, true, true, QStringLiteral("1"));
    EXPECT_TRUE(f->atRest());
    // The mailed copy carries no date; the dump itself is gone once packed.
    const QString zip = dir.filePath(env + QStringLiteral(".zip"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(dir.filePath(env + QStringLiteral(".dump"))));
    ASSERT_TRUE(QFile::exists(zip));
    // The dump fits in a single volume, so there is one message with one attachment.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].to, QStringList{QStringLiteral("soporte@ejemplo.com")});
    ASSERT_EQ(sent[0].attachments.size(), 1);
    EXPECT_EQ(sent[0].attachments[0].fileName, env + QStringLiteral(".zip"));
    EXPECT_TRUE(sent[0].subject.contains(env));

    const QString out = dir.filePath(QStringLiteral("fuera"));
    QDir().mkpath(out);
    // A wrong password yields an empty list, so the next call, into the same folder, is the one
    // that writes the files.
    EXPECT_TRUE(archive::unpack({zip}, QStringLiteral("otra clave"), out, &error).isEmpty());
    const QStringList packed = archive::unpack({zip}, QStringLiteral("clave del envío"), out, &error);
    // The dump comes first and its control file second, both under the name without the date. The
    // desktop test relies on that order as well.
    EXPECT_EQ(packed, (QStringList{QDir(out).filePath(env + QStringLiteral(".dump")),
                                   QDir(out).filePath(env + QStringLiteral(".dump.sha256"))}))
        << error.toStdString();

    // The restore opens the mailed copy itself, with the password of the keyring.
    sql(QStringLiteral("delete from prueba_copi"));
    restore(f, zip);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(value(QStringLiteral("select count(*) from prueba_copi")), QStringLiteral("500"));
}

TEST_F(Backup, MailWithoutItsSettingsIsRefusedBeforeAnything)
{
    FrmCOPI* f = openWindow();
    const QString file = dir.filePath(QStringLiteral("sin_correo.dump"));
    // No address: it is asked, and a cancel refuses.
    backUp(f, file, true, true, QString(), [] {
        scriptedSeams().expect(QStringLiteral("input"), QString());
        scriptedUi().expect(
            QStringLiteral("No se Indicó la Dirección de Correo de las Copias de Seguridad, No se Realizó la Copia !!"),
            Answer::Ok);
    });
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(f->action(), QStringLiteral("Exportar"));

    // An address but no password: asked in its own window; a cancel refuses too.
    scriptedSeams().expect(QStringLiteral("input"), QStringLiteral("soporte@ejemplo.com"));
    scriptedSeams().expect(QStringLiteral("modal"), QStringLiteral("0"));
    scriptedUi().expect(
        QStringLiteral(
            "No se Indicó la Clave de las Copias de Seguridad Enviadas por Correo, No se Realizó la Copia !!"),
        Answer::Ok);
    choose(f, QStringLiteral("Aceptar"));
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(logged(QStringLiteral("Exportar")), QStringLiteral("0"));
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    // The address typed in is kept although the copy was refused, so it need not be entered again.
    EXPECT_EQ(ini.value(QStringLiteral("Respaldo/Resp_par_corr")).toString(), QStringLiteral("soporte@ejemplo.com"));
}

TEST_F(Backup, TheDefaultCopyGoesPackedToTheDesktopAndRestoresFromThere)
{
    // The desktop the user's folders name, never created.
    const QString desktop = dir.filePath(QStringLiteral("Escritorio de Ana"));
    // Opening a file for writing does not create its folder, so the configuration folder has to
    // exist first.
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    writeBytes(dir.filePath(QStringLiteral("config/user-dirs.dirs")),
               QStringLiteral("XDG_DESKTOP_DIR=\"%1\"\n").arg(desktop).toUtf8());
    // The desktop must be missing beforehand; only then does finding the archive in it show that
    // the backup created the folder.
    ASSERT_FALSE(QFileInfo::exists(desktop));
    const QString before = rows();
    FrmCOPI* f = openWindow();
    const QString file = dir.filePath(QStringLiteral("copia_20070307.dump"));
    backUp(f, file, true);
    EXPECT_TRUE(f->atRest());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(FrmCOPI::digestName(file)));
    const QString zip = QDir(desktop).filePath(QStringLiteral("COPIA_20070307.zip"));
    ASSERT_TRUE(QFile::exists(zip));
    EXPECT_TRUE(sent.isEmpty());

    // The restore's dialog lists it, and the restore checks the control file packed with it.
    EXPECT_TRUE(listed(FrmCOPI::restoreFilter(), zip));
    // Leaves three rows, so the return to the first fingerprint can only come from the copy.
    sql(QStringLiteral("delete from prueba_copi where n > 3"));
    restore(f, zip);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(databases(), QStringList{env});

    // A workstation without a keyring restores it too: only a mailed copy needs a password.
    UnusableKeyring none;
    secrets::setStore(&none);
    sql(QStringLiteral("delete from prueba_copi where n > 3"));
    restore(f, zip);
    EXPECT_TRUE(f->atRest());
    EXPECT_EQ(rows(), before);
    // The unusable keyring is local to this test and ends before TearDown runs, so the store must
    // not keep pointing at it.
    secrets::setStore(&keyring);

    // A packed copy whose dump was changed is refused like a loose one.
    const QString out = dir.filePath(QStringLiteral("fuera"));
    QDir().mkpath(out);
    QString error;
    // An empty password opens this archive, unlike the mailed one.
    const QStringList packed = archive::unpack({zip}, QString(), out, &error);
    ASSERT_EQ(packed.size(), 2) << error.toStdString();
    // Only the dump is cut, to its first 4096 bytes; the control file beside it still describes
    // the whole one, so the two no longer agree once packed together again.
    writeBytes(packed[0], bytesOf(packed[0]).left(4096));
    // Packs over the same archive, so the restore below meets the changed copy under the name it
    // had before.
    ASSERT_EQ(archive::pack(packed, zip, {}, &error), QStringList{zip}) << error.toStdString();
    sql(QStringLiteral("delete from prueba_copi where n > 3"));
    EXPECT_FALSE(FrmCOPI::Rest_ent(env, zip, {}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Está Dañada"))) << error.toStdString();
    // Still the three rows left by the deletion, where a completed restore would have given 500.
    EXPECT_EQ(value(QStringLiteral("select count(*) from prueba_copi")), QStringLiteral("3"));
}

} // namespace
} // namespace velmor::test
