/*
 * Backs up an environment, which is one PostgreSQL database, and puts such a copy back in its
 * place. Export goes from Ejec_res through exportRun to Resp_ent, which runs pg_dump; the dump may
 * then be packed and mailed. Import goes from Ejec_res to Rest_ent, which restores into a
 * temporary database and swaps names only at the end. Failures travel up as text in `error` and
 * Ejec_res shows them; an empty text means that the user was already told or declined. During a
 * restore the shared connection Cnx_prin leaves the environment, and every way out must bring it
 * back.
 */
#include "admin/FrmCOPI.h"

#include "core/connection.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/startup.h"
#include "core/transaction.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/activity.h"
#include "framework/output.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "platform/archive/archive.h"
#include "platform/digest/digest.h"
#include "platform/mail/mail.h"
#include "platform/secrets/secretstore.h"
#include "schema/compare.h"
#include "schema/environment.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <QTreeWidget>
#include <cmath>
#include <cstdio>
#include <future>

namespace velmor {

namespace {

// The address is kept in the settings file under this group, the password in the secret store
// under PasswordKey. Renaming a key makes the program ask again for a value it already has.
const QString SettingsGroup = QStringLiteral("Respaldo");
const QString AddressKey = QStringLiteral("Resp_par_corr");
const QString PasswordKey = QStringLiteral("Resp_par_clav");

// Lets a failing step be a single return statement. A caller that passes no `error` loses only the
// text, not the result.
bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// The last lines the program wrote on its error channel: what the user needs to see of it.
QString programReason(const process::Result& r)
{
    QStringList lines = QString::fromLocal8Bit(r.errorOutput).trimmed().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > 6)
        lines = lines.mid(lines.size() - 6);
    QString why = lines.join(QLatin1Char('\n'));
    // A program that did not start has neither output nor an exit code worth showing, so this test
    // comes before the fallback on the code.
    if (!r.started)
        return QStringLiteral("No se Pudo Iniciar el Programa");
    if (why.isEmpty())
        why = QStringLiteral("Código de Salida %1").arg(r.exitCode);
    return why;
}

// The client programs connect as the session does: its server, user and password. The password
// goes only into the program's environment, never into its arguments.
process::Command clientCommand(const QString& name, const QString& database)
{
    // The variables are the ones libpq reads, so pg_dump and pg_restore need no connection options
    // beyond the database name. An empty value is left out rather than set, and libpq then finds
    // that setting by its own rules.
    const db::PgParams p = serverConnectionParams(database);
    process::Command c;
    c.program = process::postgresProgram(name);
    if (!p.host.isEmpty())
        c.environment.insert(QStringLiteral("PGHOST"), p.host);
    if (!p.port.isEmpty())
        c.environment.insert(QStringLiteral("PGPORT"), p.port);
    if (!p.user.isEmpty())
        c.environment.insert(QStringLiteral("PGUSER"), p.user);
    if (!p.password.isEmpty())
        c.environment.insert(QStringLiteral("PGPASSWORD"), p.password);
    c.environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QString::number(p.connectTimeoutSeconds));
    if (!p.sslMode.isEmpty())
        c.environment.insert(QStringLiteral("PGSSLMODE"), p.sslMode);
    if (!p.sslRootCert.isEmpty())
        c.environment.insert(QStringLiteral("PGSSLROOTCERT"), p.sslRootCert);
    c.environment.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("velmor-respaldo"));
    return c;
}

// Names of the restore's own databases, kept within the server's 63 bytes; "#" keeps them out
// of the environment lists.
QString restoreName(const QString& environment)
{
    return QLatin1Char('#') + environment.left(57) + QStringLiteral("_rest");
}
QString formerName(const QString& environment)
{
    // One character for "#", 58 of the name and 4 for "_old" make 63; in restoreName the longer
    // "_rest" leaves room for 57.
    return QLatin1Char('#') + environment.left(58) + QStringLiteral("_old");
}

// Statements on databases whose names are built here: the server quotes them (format %I), so
// no name reaches the text of a statement unquoted.
QString quotedStatement(const QString& format, const QStringList& names, const ConnectionPtr& master)
{
    QStringList args;
    for (const QString& n : names)
        args << Lite_txt(n);
    // The names travel as text literals and the server returns the finished statement. For
    // "#VENTAS_rest" the drop format comes back as DROP DATABASE IF EXISTS "#VENTAS_rest" WITH
    // (FORCE). The callers take an empty result as a failure and run nothing.
    return Rspt_sql(QStringLiteral("select format(%1, %2)").arg(Lite_txt(format), args.join(QStringLiteral(", "))),
                    false, master);
}

// A name that does not exist counts as dropped, and FORCE ends sessions still connected to it.
// PostgreSQL refuses DROP DATABASE inside a transaction block, so this must stay outside
// Transaction::run.
bool dropDatabase(const QString& name, const ConnectionPtr& master)
{
    const QString sql = quotedStatement(QStringLiteral("DROP DATABASE IF EXISTS %I WITH (FORCE)"), {name}, master);
    return !sql.isEmpty() && Grab_try(sql, master);
}

bool databaseExists(const QString& name, const ConnectionPtr& master)
{
    return !Rspt_sql(QStringLiteral("select datname from pg_database where datname = %1").arg(Lite_txt(name)), false,
                     master)
                .isEmpty();
}

QString othersMessage(const QString& environment, const QStringList& others)
{
    return QStringLiteral("No es Posible Restaurar el Entorno %1 Mientras Haya Otros Usuarios Conectados:\n%2\n"
                          "Solicíteles que Salgan e Intente Nuevamente !!")
        .arg(environment, others.join(QLatin1Char('\n')));
}

// A closed connection's server process ends a moment after the client lets it go; until then
// the server still lists it on the environment, and would refuse the swap for it.
void awaitBackendEnd(int pid, const ConnectionPtr& master)
{
    if (pid <= 0)
        return;
    // The wait polls every 10 ms and gives up after 5 seconds without an error. If the old
    // connection is still listed then, Usua_con finds it in Rest_ent and the restore is refused.
    QDeadlineTimer deadline(5000);
    const QString sql = QStringLiteral("select 1 from pg_stat_activity where pid = %1").arg(pid);
    while (!Rspt_sql(sql, false, master).isEmpty() && !deadline.hasExpired())
        QThread::msleep(10);
}

void reopenOnEnvironment(const QString& environment)
{
    // The connection may still be open on the server's own database, so it is closed before it is
    // opened on the environment.
    Cier_cnx(Cnx_prin);
    Abre_cnx(Cnx_prin, environment);
}

// The digest a control file holds ("<hex>  <name>", as sha256sum writes it); empty when it is
// not one.
QByteArray storedDigest(const QString& path)
{
    QFile f(path);
    // A missing file and one with the wrong content both give an empty result; Rest_ent tells them
    // apart by asking whether the file exists.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only the first field of the first line matters, and the file name after it is not compared,
    // so a renamed copy still verifies. Upper-case hex is accepted because it is lowered before
    // the match and compared in lower case later.
    const QByteArray hex = f.readLine(256).trimmed().split(' ').value(0).toLower();
    static const QRegularExpression sha(QStringLiteral("^[0-9a-f]{64}$"));
    return sha.match(QString::fromLatin1(hex)).hasMatch() ? hex : QByteArray();
}

// Whether the chosen file is one of the program's archives (or a volume of one) rather than a dump.
bool isArchive(const QString& file)
{
    // "copia.zip" and "COPIA.ZIP.001" match; "copia.dump" and "copia.zip.01" do not, since a
    // volume number has exactly three digits.
    static const QRegularExpression packed(QStringLiteral("\\.zip(\\.\\d{3})?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return packed.match(file).hasMatch();
}

// What the restored database lacks of the structure the definitions give: tables, columns (with
// their type and nullability) and keys. What it holds beyond them is the environment's own.
QStringList structureFaults(const schema::Structure& restored)
{
    // The defined structure is worked out at the first call and kept for the life of the program;
    // only the restored side is read anew. The loops walk the defined side, which is why
    // additional tables or columns in the copy raise nothing.
    static const schema::Structure defined = schema::definedStructure(schema::Definitions::instance());
    QStringList out;
    for (const schema::StructTable& t : defined.tables) {
        const schema::StructTable* r = restored.table(t.name);
        if (!r) {
            // A missing table is reported once; listing its columns too would push other faults
            // out of the few lines that Rest_ent shows.
            out << QStringLiteral("Falta la Tabla %1").arg(t.name.toUpper());
            continue;
        }
        for (const schema::StructColumn& c : t.columns) {
            const schema::StructColumn* rc = r->column(c.name);
            if (!rc)
                out << QStringLiteral("Falta la Columna %1.%2").arg(t.name.toUpper(), c.name.toUpper());
            else if (rc->type != c.type || rc->notNull != c.notNull || rc->identity != c.identity)
                out << QStringLiteral("La Columna %1.%2 es %3").arg(t.name.toUpper(), c.name.toUpper(), rc->type);
        }
    }
    for (const schema::StructKey& k : defined.keys) {
        // The name alone is not enough: a key that exists under the same name with another
        // signature is reported as missing.
        const schema::StructKey* r = restored.key(k.name);
        if (!r || r->signature != k.signature)
            out << QStringLiteral("Falta la Clave %1 de %2").arg(k.name.toUpper(), k.table.toUpper());
    }
    return out;
}

// The password of the mailed archives, asked once and kept in the secret store.
class PasswordDialog : public QDialog {
public:
    PasswordDialog()
    {
        setObjectName(QStringLiteral("Resp_clav"));
        setWindowTitle(QStringLiteral("CLAVE DE LAS COPIAS ENVIADAS"));
        // Made before the window has a layout: the rows below place them.
        clav_ = box(QStringLiteral("Clav_trb"));
        veri_ = box(QStringLiteral("Clav_trb_veri"));
        auto* layout = new QFormLayout(this);
        layout->addRow(QStringLiteral("Clave :"), clav_);
        layout->addRow(QStringLiteral("Verificación :"), veri_);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addRow(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            // An empty password is refused with the same message as a mismatch, and the dialog
            // stays open with both texts for correction.
            if (!clav_->text().isEmpty() && clav_->text() == veri_->text())
                accept();
            else
                Mens_box(QStringLiteral("La Clave y su Verificación No Coinciden !!"), MB::Critical);
        });
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
    QString password() const { return clav_->text(); }

private:
    QLineEdit* box(const QString& name)
    {
        // Not a Clav_box: the archives' password keeps its case and any length.
        auto* b = Ctrl_new<QLineEdit>(this, name);
        b->setEchoMode(QLineEdit::Password);
        return b;
    }
    QLineEdit* clav_;
    QLineEdit* veri_;
};

} // namespace

// ---- names and rules ----

const QString& FrmCOPI::extension()
{
    static const QString ext = QStringLiteral(".dump");
    return ext;
}

QString FrmCOPI::filter() { return QStringLiteral("Archivos de Respaldo (*%1)").arg(extension()); }

QString FrmCOPI::restoreFilter()
{
    // A packed copy is chosen by its archive or by the first of its volumes.
    return QStringLiteral("Archivos de Respaldo (*%1 *.zip *.zip.001)").arg(extension());
}

QString FrmCOPI::digestName(const QString& backup) { return backup + QStringLiteral(".sha256"); }

// Folder "/resp" and environment "VENTAS" give "/resp/VENTAS_yyyyMMdd.dump", with the day's digits
// in place of the pattern. A separator is added only where the folder does not end in one, and an
// empty folder gives the bare name. exportRun looks for the same "_" and day pattern when it
// shortens the name of a mailed copy, so the two must change together.
QString FrmCOPI::proposedName(const QString& folder, const QString& environment, const QDate& day)
{
    QString f = folder.trimmed();
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/')) && !f.endsWith(QLatin1Char('\\')))
        f += QLatin1Char('/');
    return f + environment + QLatin1Char('_') + day.toString(QStringLiteral("yyyyMMdd")) + extension();
}

// "/resp/ventas.dump" becomes "/resp/ventas.zip" beside the dump. For the desktop only the file
// name is kept, in capitals, which gives "VENTAS.zip" in the desktop folder.
QString FrmCOPI::archiveName(const QString& backup, bool desktop)
{
    // Only the name's own ending goes: a folder may hold ".dump" in its name too.
    auto stem = [](const QString& name) {
        return name.endsWith(extension(), Qt::CaseInsensitive) ? name.chopped(extension().size()) : name;
    };
    if (!desktop)
        return stem(backup) + QStringLiteral(".zip");
    // The first call fetches the current function and the second runs it, so the folder is looked
    // up each time.
    QString folder = desktopFolder()();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + stem(QFileInfo(backup).fileName()).toUpper() + QStringLiteral(".zip");
}

QString FrmCOPI::sizeText(const QString& typed)
{
    // A comma is read as the decimal point, so "2,5" is 2.5 and rounds to 2, while "3,5" rounds to
    // 4. Text that is no number counts as 0.
    const std::optional<Decimal> n =
        Decimal::parse(QString(typed.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')));
    // nearbyint rounds halves to even.
    const long long whole = n ? (long long)std::nearbyint(n->toDouble()) : 0;
    // The clamp comes before the cast because a typed number can exceed an int: 5000000000 becomes
    // 1000 and only then is narrowed.
    return QString::number(Mayo_ent(Meno_ent(int(std::clamp(whole, -1000LL, 1000LL)), 7), 1));
}

// Returns a reference to the function itself, so a caller can put another one in its place and
// archiveName will use it from then on.
std::function<QString()>& FrmCOPI::desktopFolder()
{
    // The folder the desktop's user folders name (XDG_DESKTOP_DIR), which may not exist yet.
    static std::function<QString()> f = [] {
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    };
    return f;
}

// The custom format is one that pg_restore reads; a plain SQL dump would not do for
// restoreCommand. The file name is joined to its option, so a name that begins with a dash is
// still taken as a value.
process::Command FrmCOPI::dumpCommand(const QString& environment, const QString& file)
{
    process::Command c = clientCommand(QStringLiteral("pg_dump"), environment);
    c.arguments = {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file,
                   QStringLiteral("--dbname=") + environment};
    return c;
}

process::Command FrmCOPI::restoreCommand(const QString& database, const QString& file)
{
    // By default pg_restore carries on after a failed statement. The exit-on-error option makes it
    // stop at the first one, so a partly filled database ends as a failed run.
    process::Command c = clientCommand(QStringLiteral("pg_restore"), database);
    // An absolute path never reads as one of the program's options.
    c.arguments = {QStringLiteral("--exit-on-error"), QStringLiteral("--dbname=") + database,
                   QFileInfo(file).absoluteFilePath()};
    return c;
}

// ---- the runs ----

bool FrmCOPI::Resp_ent(const QString& environment, const QString& file, const std::function<void()>& idle,
                       QString* error)
{
    if (const QString why = checkEnvironmentName(environment); !why.isEmpty())
        return fail(error, QStringLiteral("El Entorno %1 No Puede Respaldarse: %2").arg(environment, why));
    // This first command serves only to learn whether pg_dump can be found before a file is
    // created. The one that runs is built below with the temporary name.
    const process::Command c0 = dumpCommand(environment, file);
    if (c0.program.isEmpty())
        return fail(error, QStringLiteral("No se Encontró el Programa de Respaldo pg_dump !!"));
    // The dump is written beside its name and takes it only when complete: a failed run never
    // spoils an earlier backup of the same name.
    QTemporaryFile part(file + QStringLiteral(".XXXXXX"));
    if (!part.open())
        return fail(error, QStringLiteral("No es Posible Grabar en %1: %2 !!").arg(file, part.errorString()));
    // open() was needed to create a file under a unique name; pg_dump writes to it by name. Until
    // auto-removal is switched off, each return on failure deletes it.
    part.close();
    const process::Command c = dumpCommand(environment, part.fileName());
    const process::Result r = process::run(c, idle);
    if (!r.ok())
        return fail(error,
                    QStringLiteral("No se Pudo Respaldar el Entorno %1:\n%2").arg(environment, programReason(r)));
    // The control file beside the dump lets a restore tell a damaged copy from a sound one. It
    // takes its place with the dump: an earlier control file never vouches for a newer dump.
    const QByteArray hex = digest::sha256File(part.fileName());
    // QSaveFile keeps its text apart until commit(), so an existing control file stays as it is
    // while the dump has not yet taken its name.
    QSaveFile digest(digestName(file));
    // The digest is taken from the temporary file, but the line carries the final name, the one it
    // will have beside the control file. An empty digest means that the dump could not be read
    // back.
    if (hex.isEmpty() || !digest.open(QIODevice::WriteOnly)
        || digest.write(hex + "  " + QFileInfo(file).fileName().toUtf8() + '\n') < 0)
        return fail(error, QStringLiteral("No es Posible Grabar el Archivo de Control %1 !!").arg(digest.fileName()));
    // On POSIX systems rename replaces an existing file in one step, where QFile::rename would
    // refuse. Both names are in the same folder, so the move does not cross file systems.
    if (std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(file).constData()) != 0)
        return fail(error, QStringLiteral("No es Posible Grabar el Respaldo en %1 !!").arg(file));
    part.setAutoRemove(false);
    if (!digest.commit()) {
        // The new dump is already in place, so a control file from an earlier run would no longer
        // match it and is removed. The dump itself stays, although the run is reported as failed.
        QFile::remove(digestName(file));
        return fail(error, QStringLiteral("No es Posible Grabar el Archivo de Control %1 !!").arg(digestName(file)));
    }
    return true;
}

// Lists the client sessions on the environment, oldest first and one line each. The asking
// connection and the server's background processes are left out, since neither is another user.
// Rest_ent goes on only while the list is empty.
QStringList FrmCOPI::Usua_con(const QString& environment, const ConnectionPtr& master)
{
    QStringList out;
    Recordset rs = Abre_rst(
        QStringLiteral("select coalesce(a.usename, '') as usuario, coalesce(a.application_name, '') as programa, "
                       "coalesce(host(a.client_addr), 'local') as equipo, "
                       "to_char(a.backend_start, 'DD/MM/YYYY HH24:MI') as desde "
                       "from pg_stat_activity a where a.datname = %1 and a.pid <> pg_backend_pid() "
                       "and a.backend_type = 'client backend' order by a.backend_start")
            .arg(Lite_txt(environment)),
        false, master);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString since = QStringLiteral(" - desde ") + rs.text(QStringLiteral("desde"));
        QString station, user;
        // An application name that readApplicationName understands gives station and user. Any
        // other session is shown by its database user, program and machine, with "local" where it
        // has no network address.
        if (readApplicationName(rs.text(QStringLiteral("programa")), &station, &user))
            out << station + QStringLiteral(" - ") + (user.isEmpty() ? QStringLiteral("sin usuario") : user) + since;
        else
            out << QStringLiteral("%1 - %2 - %3")
                           .arg(rs.text(QStringLiteral("usuario")), rs.text(QStringLiteral("programa")),
                                rs.text(QStringLiteral("equipo")))
                       + since;
    }
    return out;
}

bool FrmCOPI::Rest_ent(const QString& environment, const QString& file, const std::function<void()>& idle,
                       QString* error, const std::function<void()>& onSwap)
{
    // The name, the file and the archive are all checked before the shared connection is given up,
    // so a refusal up to that point needs no reconnection.
    if (const QString why = checkEnvironmentName(environment); !why.isEmpty())
        return fail(error, QStringLiteral("El Entorno %1 No Puede Restaurarse: %2").arg(environment, why));
    if (!QFileInfo(file).isFile())
        return fail(error, QStringLiteral("No Existe el Archivo de Respaldo %1 !!").arg(file));

    // A packed copy is opened into a folder of its own; its control file travels inside it.
    QString dump = file;
    // Declared outside the block because the folder is deleted with this object, while pg_restore
    // and the digest still read the dump from it further down.
    std::optional<QTemporaryDir> unpacked;
    if (isArchive(file)) {
        unpacked.emplace(QDir(QDir::tempPath()).filePath(QStringLiteral("velmor-restauracion-XXXXXX")));
        if (!unpacked->isValid())
            return fail(error, QStringLiteral("No es Posible Abrir la Copia %1 en %2 !!").arg(file, QDir::tempPath()));
        // Only a mailed copy has a password: the keyring, which a workstation may not have, is
        // asked only when the copy does not open without one.
        const QStringList volumes = archive::volumesOf(file);
        QString why;
        // An empty password is tried first. If that fails and the store holds a password, the
        // volumes are unpacked again with it; if the store cannot be read, its reason is added to
        // the first one.
        QStringList files = archive::unpack(volumes, QString(), unpacked->path(), &why);
        if (files.isEmpty()) {
            QString password, keyringWhy;
            if (!secrets::store().read(PasswordKey, &password, &keyringWhy))
                why += QLatin1Char('\n') + keyringWhy;
            else if (!password.isEmpty())
                files = archive::unpack(volumes, password, unpacked->path(), &why);
        }
        if (files.isEmpty())
            return fail(error, QStringLiteral("No es Posible Abrir la Copia %1:\n%2").arg(file, why));
        const QStringList dumps = files.filter(QRegularExpression(
            QRegularExpression::escape(extension()) + QLatin1Char('$'), QRegularExpression::CaseInsensitiveOption));
        // exportRun packs one dump with its control file. With none or several there is no telling
        // which one is meant, so the copy is refused.
        if (dumps.size() != 1)
            return fail(error, QStringLiteral("La Copia %1 No Contiene un Respaldo del Entorno !!").arg(file));
        dump = dumps.first();
    }
    // The control file is looked for beside the dump, which for a packed copy is the temporary
    // folder. A control file that exists but holds no digest stops the restore; only one that is
    // absent leaves the decision to the user.
    const QByteArray expected = storedDigest(digestName(dump));
    if (expected.isEmpty()) {
        if (QFileInfo::exists(digestName(dump)))
            return fail(error,
                        QStringLiteral(
                            "El Archivo de Control de la Copia %1 Está Dañado, el Entorno %2 Permanece sin Cambios !!")
                            .arg(file, environment));
        // Copies made before control files existed can still be restored, knowingly.
        if (Mens_box(QStringLiteral("La Copia %1 No Tiene su Archivo de Control, No es Posible Verificar que Esté "
                                    "Íntegra. Desea Restaurarla Igualmente ??")
                         .arg(file),
                     MB::OkCancel + MB::Exclamation)
            != Answer::Ok)
            return fail(error, QString());
    }

    // `temp` receives the copy while the environment stays in use under its own name; `former` is
    // the name the old database bears between the swap and its removal.
    const QString temp = restoreName(environment);
    const QString former = formerName(environment);
    const process::Command command = restoreCommand(temp, dump);
    if (command.program.isEmpty())
        return fail(error, QStringLiteral("No se Encontró el Programa de Restauración pg_restore !!"));

    // This workstation leaves the environment: the shared connection waits on the server's own
    // database until the environment is back.
    const int ownPid = Cnx_prin && Cnx_prin->pg() ? Cnx_prin->pg()->backendPid() : 0;
    // The process number was read above because a closed connection can no longer tell it. Zero
    // stands for no PostgreSQL connection, and then awaitBackendEnd has nothing to wait for.
    Cier_cnx(Cnx_prin);
    if (!Abre_cnx(Cnx_prin, QStringLiteral("master")) || !Cnx_prin->isServer()) {
        reopenOnEnvironment(environment);
        return fail(error, QStringLiteral("No es Posible Establecer Comunicación con el Servidor de Datos !!"));
    }
    const ConnectionPtr master = Cnx_prin;
    // The failures from here up to the swap leave through this function, which returns the shared
    // connection to the environment before the reason is passed on. The environment still has its
    // own name at each of these points.
    auto back = [&](const QString& why) {
        reopenOnEnvironment(environment);
        return fail(error, why);
    };
    awaitBackendEnd(ownPid, master);
    // Asked before the long work, so that users can be told to leave at once. It is asked again
    // just before the swap, since somebody may connect during the restore.
    if (const QStringList others = Usua_con(environment, master); !others.isEmpty())
        return back(othersMessage(environment, others));
    // This database may hold the only remaining copy of earlier data, so it is left for the user
    // to judge. The swap could not run either while its name is taken.
    if (databaseExists(former, master))
        return back(QStringLiteral("Existe la Base %1 de una Restauración Anterior Interrumpida, Revísela y "
                                   "Elimínela Antes de Restaurar !!")
                        .arg(former));
    // What an interrupted restore left under the temporary name never replaced anything.
    dropDatabase(temp, master);

    // The new database is made like the environment: its encoding, collation, owner and marker.
    const QString createSql = Rspt_sql(
        QStringLiteral("select format('CREATE DATABASE %I TEMPLATE template0 ENCODING %L LOCALE_PROVIDER %s "
                       "LC_COLLATE %L LC_CTYPE %L%s', %1, pg_encoding_to_char(d.encoding), "
                       "case d.datlocprovider when 'i' then 'icu' else 'libc' end, d.datcollate, d.datctype, "
                       "case when d.datlocprovider = 'i' then format(' ICU_LOCALE %L', d.daticulocale) else '' end) "
                       "from pg_database d where d.datname = %2")
            .arg(Lite_txt(temp), Lite_txt(environment)),
        false, master);
    if (createSql.isEmpty() || !Grab_sql(createSql, false, master))
        return back(QStringLiteral("No es Posible Crear la Base de la Restauración %1 !!").arg(temp));
    const QString describe =
        Rspt_sql(QStringLiteral(
                     "select format('COMMENT ON DATABASE %I IS %L', %1, shobj_description(d.oid, 'pg_database')) "
                     "from pg_database d where d.datname = %2 and shobj_description(d.oid, 'pg_database') is not null")
                     .arg(Lite_txt(temp), Lite_txt(environment)),
                 false, master);
    // Gives nothing when the environment already belongs to the connected role, which owns the new
    // database by having created it.
    const QString owner = Rspt_sql(
        QStringLiteral("select format('ALTER DATABASE %I OWNER TO %I', %1, pg_get_userbyid(d.datdba)) "
                       "from pg_database d where d.datname = %2 and d.datdba <> (select oid from pg_roles where "
                       "rolname = current_user)")
            .arg(Lite_txt(temp), Lite_txt(environment)),
        false, master);
    // The marker is a database comment, and setting one takes ownership of the database. It
    // therefore goes before the change of owner. Either step is skipped when its query returned no
    // statement.
    if ((!describe.isEmpty() && !Grab_sql(describe, false, master))
        || (!owner.isEmpty() && !Grab_sql(owner, false, master))) {
        dropDatabase(temp, master);
        return back(QStringLiteral("No es Posible Preparar la Base de la Restauración %1 !!").arg(temp));
    }

    // The copy's digest is worked out while pg_restore reads it: nothing of the restore is seen
    // before the swap, which waits for both, and the check costs no time of its own.
    std::future<QByteArray> digest;
    // Without an expected digest the user has agreed to go on unverified, and no thread is
    // started. The path is captured by value, so the thread does not depend on the local variable.
    if (!expected.isEmpty())
        digest = std::async(std::launch::async, [dump] { return digest::sha256File(dump); });
    const process::Result r = process::run(command, idle);
    // get() waits for the thread if pg_restore finished first. This test stands before r.ok()
    // because a damaged copy often makes pg_restore fail too, and the user should then read about
    // the damage rather than about its effect.
    if (digest.valid() && digest.get() != expected) {
        dropDatabase(temp, master);
        return back(QStringLiteral("La Copia %1 Está Dañada (No Coincide con su Archivo de Control), el Entorno %2 "
                                   "Permanece sin Cambios !!")
                        .arg(file, environment));
    }
    if (!r.ok()) {
        dropDatabase(temp, master);
        return back(QStringLiteral("No se Pudo Restaurar el Entorno %1, que Permanece sin Cambios:\n%2")
                        .arg(environment, programReason(r)));
    }
    // A copy that restored without error may still lack part of the structure (a damaged copy
    // of an older backup without control file): it never replaces the environment.
    {
        // A connection of its own reads the new database, while the shared one stays on the
        // server's own.
        ConnectionPtr restored;
        std::optional<schema::Structure> structure;
        if (Abre_cnx(restored, temp))
            structure = schema::readStructure(restored);
        // Closed whether or not the reading worked, because PostgreSQL does not rename or plainly
        // drop a database that has sessions.
        Cier_cnx(restored);
        const QStringList faults = structure ? structureFaults(*structure) : QStringList();
        // A structure that could not be read is refused like a faulty one, with its own message.
        // Of the faults at most six are shown.
        if (!structure || !faults.isEmpty()) {
            dropDatabase(temp, master);
            return back(QStringLiteral("La Copia %1 No Tiene la Estructura del Entorno, que Permanece sin Cambios:\n%2")
                            .arg(file, structure ? QStringList(faults.mid(0, 6)).join(QLatin1Char('\n'))
                                                 : QStringLiteral("No es Posible Leer la Estructura Restaurada")));
        }
    }

    // The swap is one transaction: either both names change or neither does. The server refuses
    // it while anyone is connected to the environment, so someone who came in meanwhile is told.
    const QString away =
        quotedStatement(QStringLiteral("ALTER DATABASE %I RENAME TO %I"), {environment, former}, master);
    // The order matters, as the environment's name must be free before the copy can take it:
    // "VENTAS" becomes "#VENTAS_old", then "#VENTAS_rest" becomes "VENTAS".
    const QString in = quotedStatement(QStringLiteral("ALTER DATABASE %I RENAME TO %I"), {temp, environment}, master);
    // The tests run from left to right, so the transaction is not even begun while somebody is
    // connected or a statement is empty. Within it the second rename is tried only after the first
    // has worked.
    const bool swapped = Usua_con(environment, master).isEmpty() && !away.isEmpty() && !in.isEmpty()
                         && Transaction::run(master, [&] { return Grab_try(away, master) && Grab_try(in, master); });
    // The copy is dropped so that a later restore starts afresh. The users are read again because
    // this failure has two messages, one that names who is connected and one for everything else.
    if (!swapped) {
        dropDatabase(temp, master);
        const QStringList others = Usua_con(environment, master);
        return back(others.isEmpty()
                        ? QStringLiteral("No es Posible Reemplazar el Entorno %1, que Permanece sin Cambios !!")
                              .arg(environment)
                        : othersMessage(environment, others));
    }
    // Called when the environment's name already stands for the restored data, but before the old
    // database is dropped and Cnx_prin returns to the environment.
    if (onSwap)
        onSwap();
    // The restore has succeeded by now, so a failed drop brings a warning and not a false result.
    // The leftover database does make the next restore of this environment stop at the check for
    // `former`, until it is removed.
    const bool dropped = dropDatabase(former, master);
    reopenOnEnvironment(environment);
    if (!dropped)
        Mens_box(QStringLiteral("El Entorno %1 Fue Restaurado, pero No se Pudo Eliminar su Versión Anterior %2 !!")
                     .arg(environment, former),
                 MB::Exclamation);
    return true;
}

// ---- the window ----

FrmCOPI::FrmCOPI() : Form(QStringLiteral("FrmCOPI"), QStringLiteral("COPIAS DE SEGURIDAD"))
{
    Arma_bar({Act::Exportar, Act::Importar, Act::Sep, Act::Aceptar});
    Comp_trb = addCheck(Datos(), QStringLiteral("Comp_trb"), QStringLiteral("Compactado Posterior"));
    Escr_trb = addCheck(Datos(), QStringLiteral("Escr_trb"), QStringLiteral("Enviar a mi Escritorio"));
    Mail_trb = addCheck(Datos(), QStringLiteral("Mail_trb"), QStringLiteral("Envía Copia a Zern"));
    Maxi_frm = Fram_add(Datos(), QStringLiteral("Maxi_frm"), QStringLiteral("Cap. Máxima"), Lay::Row);
    Maxi_trb = Ctrl_new<QLineEdit>(Maxi_frm, QStringLiteral("Maxi_trb"));
    Maxi_trb->setText(QStringLiteral("7"));
    Maxi_trb->setMaximumWidth(60);
    Maxi_lbl = Row_add<QLabel>(Maxi_frm, QStringLiteral("Maxi_lbl"), QStringLiteral("Megabytes"));
    static_cast<QHBoxLayout*>(Maxi_frm->layout())->addStretch(1);
    // The options start hidden; actionSet, Comp_rule and Mail_rule show those that fit the action
    // and the boxes ticked.
    for (QWidget* w : {static_cast<QWidget*>(Comp_trb), static_cast<QWidget*>(Escr_trb),
                       static_cast<QWidget*>(Mail_trb), static_cast<QWidget*>(Maxi_frm)})
        w->hide();
    Tabi_ord({Comp_trb, Escr_trb, Mail_trb, Maxi_trb});
    setEntry(Datos(), Comp_trb);

    connect(Comp_trb, &QCheckBox::toggled, this, &FrmCOPI::Comp_rule);
    connect(Mail_trb, &QCheckBox::toggled, this, &FrmCOPI::Mail_rule);
    // The text is rewritten on leaving the box, so the user sees the size that will be applied.
    connect(Maxi_trb, &QLineEdit::editingFinished, this, [this] { Maxi_trb->setText(sizeText(Maxi_trb->text())); });
    // "Aceptar" carries out the action set (the framework's cycle has nothing to save here).
    connect(Comm_bar(), &CommandBar::chosen, this, [this](const QString& word) {
        if (word == Act::Aceptar && !action().isEmpty())
            Ejec_res(action());
    });
    resize(420, 260);
}

// Keeps the options in step with compression. Ticking it without mail shows the desktop box
// already ticked and offers the mail box; clearing it hides both and unticks the desktop.
void FrmCOPI::Comp_rule()
{
    Escr_trb->setVisible(!Mail_trb->isChecked() && Comp_trb->isChecked());
    Escr_trb->setChecked(Comp_trb->isChecked());
    Mail_trb->setVisible(Comp_trb->isChecked());
}

// Mail and desktop exclude each other: ticking mail shows the volume size in place of the desktop
// box. The desktop box is cleared both ways, so it returns unticked when mail is cleared.
void FrmCOPI::Mail_rule()
{
    Maxi_frm->setVisible(Mail_trb->isChecked());
    Escr_trb->setVisible(!Mail_trb->isChecked());
    Escr_trb->setChecked(false);
}

void FrmCOPI::actionSet(const QString& action)
{
    if (action != Act::Exportar && action != Act::Importar)
        return;
    // A file from an earlier choice must not survive into this action; Ejec_res calls Falt_inf and
    // does nothing more when the name is empty.
    file_.clear();
    if (action == Act::Importar) {
        file_ = seams().openFile(QStringLiteral("Abrir"), startFolder(StartIn::Backups), restoreFilter());
        Comp_trb->hide();
        Mail_trb->hide();
        Escr_trb->hide();
        return;
    }
    file_ =
        seams().saveFile(QStringLiteral("Guardar Como"),
                         proposedName(startFolder(StartIn::Backups), par().Base_par, seams().now().date()), filter());
    // "copia" becomes "copia.dump", while "copia.bak" keeps the ending the user gave it.
    if (!file_.isEmpty() && QFileInfo(file_).suffix().isEmpty())
        file_ += extension();
    // The archiver is built in: compression can always be chosen.
    Comp_trb->setChecked(true);
    // Called directly because setChecked signals only a change. If the box was already ticked, the
    // options that an import had hidden would otherwise stay hidden.
    Comp_rule();
    Comp_trb->setEnabled(true);
    Comp_trb->show();
}

// Fills in the address and the password of mailed copies, asking only for what is not stored yet.
// Each false return follows a message, which is why exportRun adds no text of its own.
bool FrmCOPI::mailSettings(QString* address, QString* password)
{
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.beginGroup(SettingsGroup);
    *address = ini.value(AddressKey).toString().trimmed();
    if (address->isEmpty()) {
        bool ok = false;
        *address = seams()
                       .inputBox(QStringLiteral("Dirección de Correo a la que se Envían las Copias de Seguridad :"),
                                 QStringLiteral("COPIAS DE SEGURIDAD"), QString(), &ok)
                       .trimmed();
        QByteArray header, envelope;
        QString why;
        if (!ok || address->isEmpty()) {
            Mens_box(QStringLiteral(
                         "No se Indicó la Dirección de Correo de las Copias de Seguridad, No se Realizó la Copia !!"),
                     MB::Critical);
            return false;
        }
        // The two byte arrays are not used afterwards; the call serves to test the address. Only
        // one that passes is stored, since a stored address is not asked for again.
        if (!mail::formatAddress(*address, &header, &envelope, &why)) {
            Mens_box(why, MB::Critical);
            return false;
        }
        ini.setValue(AddressKey, *address);
        ini.sync();
    }
    QString error;
    // A store that cannot be read is an error and ends the run. One that answers with an empty
    // password has none yet, and that alone opens the dialog.
    if (!secrets::store().read(PasswordKey, password, &error)) {
        Mens_box(error, MB::Critical);
        return false;
    }
    if (password->isEmpty()) {
        PasswordDialog dialog;
        if (seams().runModal(&dialog) != QDialog::Accepted || dialog.password().isEmpty()) {
            Mens_box(
                QStringLiteral("No se Indicó la Clave de las Copias de Seguridad Enviadas por Correo, No se Realizó "
                               "la Copia !!"),
                MB::Critical);
            return false;
        }
        *password = dialog.password();
        // Rest_ent takes the password from this same store, so a copy is not made with one that
        // could not be kept.
        if (!secrets::store().write(PasswordKey, *password, &error)) {
            Mens_box(error, MB::Critical);
            return false;
        }
    }
    return true;
}

bool FrmCOPI::exportRun(QString* detail, QString* error)
{
    const bool mailed = Mail_trb->isChecked();
    QString address, password;
    // Settled before the dump, so that a user who cancels has not waited for it and no file is
    // left behind.
    if (mailed && !mailSettings(&address, &password))
        return fail(error, QString());
    // The mailed copy carries no date in its name.
    if (mailed)
        file_.remove(QLatin1Char('_') + seams().now().date().toString(QStringLiteral("yyyyMMdd")));
    const QString env = par().Base_par;
    Acti_vnt(QStringLiteral("A"), QStringLiteral("Respaldando el Entorno ") + env);
    // The callback lets the window repaint while pg_dump runs. It also lets input through, which
    // is why Ejec_res disables the controls beforehand.
    if (!Resp_ent(
            env, file_, [] { ui().processEvents(); }, error))
        return false;
    *detail = file_;
    if (!Comp_trb->isChecked())
        return true;

    Acti_vnt(QStringLiteral("A"), QStringLiteral("Comprimiendo el Respaldo"));
    // A mailed copy is packed beside its dump even if the desktop box is ticked.
    const QString archivePath = archiveName(file_, !mailed && Escr_trb->isChecked());
    // A desktop that was never opened has no folder yet.
    if (const QString folder = QFileInfo(archivePath).absolutePath(); !QDir().mkpath(folder))
        return fail(error, QStringLiteral("No es Posible Crear la Carpeta %1 !!").arg(folder));
    archive::PackOptions options;
    if (mailed) {
        options.password = password;
        // The size is in decimal megabytes: "7" gives 7 * 1000 * 1000 = 7000000 bytes for each
        // volume. The text goes through sizeText again because it may not have passed through
        // editingFinished, and an empty box counts as 7.
        const QString size = Maxi_trb->text().trimmed().isEmpty() ? QStringLiteral("7") : sizeText(Maxi_trb->text());
        options.volumeBytes = size.toLongLong() * 1000 * 1000;
    }
    // The control file goes into the archive because Rest_ent looks for it beside the unpacked
    // dump. If packing fails, the dump and its control file stay where they were written.
    const QStringList written = archive::pack({file_, digestName(file_)}, archivePath, options, error);
    if (written.isEmpty())
        return false;
    // Once packed, only the archive stays.
    QFile::remove(file_);
    QFile::remove(digestName(file_));
    *detail = written.first();
    if (!mailed)
        return true;

    // Each volume goes in a message of its own. The first failure ends the loop: the volumes stay
    // on disk, the error names the first of them, and messages already sent are not recalled.
    for (int i = 0; i < written.size(); ++i) {
        Acti_vnt(QStringLiteral("A"),
                 QStringLiteral("Enviando la Copia por Correo (%1 de %2)").arg(i + 1).arg(written.size()));
        QFile f(written[i]);
        if (!f.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("No es Posible Leer %1 !!").arg(written[i]));
        mail::Message m;
        m.to = {address};
        // The second of three volumes gets " (Parte 2 de 3)" in its subject and body; a single one
        // gets no suffix.
        const QString part =
            written.size() > 1 ? QStringLiteral(" (Parte %1 de %2)").arg(i + 1).arg(written.size()) : QString();
        m.subject = QStringLiteral("Copia de Seguridad del Entorno ") + env + part;
        m.body = QStringLiteral("Copia de seguridad del entorno %1 del %2%3.")
                     .arg(env, seams().now().date().toString(QStringLiteral("dd/MM/yyyy")), part);
        m.attachments << mail::Attachment{QFileInfo(written[i]).fileName(), f.readAll(),
                                          QStringLiteral("application/zip")};
        QString why;
        if (!sendWorkstationMail(m, &why))
            return fail(error, QStringLiteral("La Copia Quedó en %1, pero No se Pudo Enviar por Correo: %2")
                                   .arg(written.first(), why));
    }
    return true;
}

void FrmCOPI::Ejec_res(const QString& action)
{
    // Taking the focus away from the size box makes it emit editingFinished, so its text is
    // corrected before the run reads it.
    Situacion()->setFocus(Qt::OtherFocusReason);
    ui().processEvents();
    if (file_.isEmpty()) {
        Falt_inf();
        return;
    }
    const QString env = par().Base_par;
    // Only an import asks for confirmation here, as it replaces the whole environment.
    if (action == Act::Importar
        && Mens_box(QStringLiteral("Se Reemplazará Todo el Contenido del Entorno %1 por el de la Copia %2, Desea "
                                   "Continuar ??")
                        .arg(env, file_),
                    MB::OkCancel + MB::Question)
               != Answer::Ok)
        return;
    // Nothing of the window can be changed while the run lets window events through.
    for (int i = 1; i <= Comm_bar()->count(); ++i)
        Comm_bar()->setFormEnabled(i, false);
    Datos()->setEnabled(false);
    // The run processes window events, which would let the frame's timers fire in the middle of
    // it. During a restore the shared connection is not on the environment, so they are stopped
    // first.
    FrmMDIS* frame = FrmMDIS::instance();
    if (frame)
        frame->stopTimers();
    running_ = true;
    Acti_vnt(QStringLiteral("I"), QStringLiteral("Transfiriendo Información"));
    QString detail, error;
    bool done;
    if (action == Act::Exportar) {
        done = exportRun(&detail, &error);
    } else {
        Acti_vnt(QStringLiteral("A"), QStringLiteral("Restaurando el Entorno ") + env);
        done = Rest_ent(
            env, file_, [] { ui().processEvents(); }, &error);
        detail = file_;
    }
    Acti_vnt(QStringLiteral("F"), QString());
    running_ = false;
    for (int i = 1; i <= Comm_bar()->count(); ++i)
        Comm_bar()->setFormEnabled(i, true);
    if (!done) {
        // The action stays set, so the user may correct and accept again.
        Datos()->setEnabled(true);
        if (frame)
            frame->startTimers();
        // An empty error marks a refusal that the user has already seen or made, so no second
        // message follows.
        if (!error.isEmpty())
            Mens_box(error, MB::Critical);
        return;
    }
    // The last 128 characters are kept, so a long path loses its beginning and not the file name:
    // of 200 characters the first 72 go.
    Agre_trb(this, action, detail.right(128));
    // The form may no longer exist when Fina_abm returns. The QPointer is null in that case, and
    // the size box is then not touched.
    QPointer<FrmCOPI> self(this);
    Fina_abm(this);
    if (self)
        Maxi_trb->setText(QStringLiteral("7"));
}

} // namespace velmor
