#include "core/connection.h"

#include "core/params.h"
#include "core/startup.h"
#include "core/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace velmor {

ConnectionPtr Cnx_prin;
ConnectionPtr Cnx_auxi;

namespace {

constexpr int ConnectTimeout = 30;
constexpr int StatementTimeout = 999;

// A socket folder (or libpq's default, a socket unless PGHOST names a host) never crosses a
// network.
bool isSocket(const QString& host)
{
    const QString h = host.isEmpty() ? qEnvironmentVariable("PGHOST") : host;
    return h.isEmpty() || h.startsWith(QLatin1Char('/')) || h.startsWith(QLatin1Char('@'));
}

bool isLoopback(const QString& host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host.startsWith(QLatin1String("127."))
           || host == QLatin1String("::1");
}

// Patient data and logins must not cross the clinic's network readable, nor reach a server that
// only claims to be the clinic's: over TCP the server proves itself against the authority. A
// server on this machine is spared that unless the workstation names an authority.
void requireVerifiedServer(db::PgParams& p)
{
    if (isSocket(p.host))
        return;
    const QString authority = serverAuthority();
    if (authority.isEmpty() && isLoopback(p.host))
        return;
    p.sslMode = QStringLiteral("verify-full");
    p.sslRootCert = authority; // empty: libpq's own place for it (~/.postgresql/root.crt)
}

db::PgParams serverParams(const QString& server, const QString& user, const QString& password, const QString& catalog)
{
    db::PgParams p;
    // "host", "host:port", a socket folder, or empty for libpq's defaults (PGHOST and friends).
    if (!server.startsWith(QLatin1Char('/')) && server.count(QLatin1Char(':')) == 1) {
        p.host = server.section(QLatin1Char(':'), 0, 0);
        p.port = server.section(QLatin1Char(':'), 1);
    } else {
        p.host = server;
    }
    p.user = user;
    p.password = password;
    // The server's own catalogue database plays the role of "master".
    p.dbname =
        catalog.compare(QLatin1String("master"), Qt::CaseInsensitive) == 0 ? QStringLiteral("postgres") : catalog;
    p.connectTimeoutSeconds = ConnectTimeout;
    p.statementTimeoutSeconds = StatementTimeout;
    p.applicationName = applicationName(Nomb_equ(QStringLiteral("NPC")), par().Usua_par);
    requireVerifiedServer(p);
    return p;
}

const QString AppPrefix = QStringLiteral("velmor:");

QString shownServer(const QString& server)
{
    if (!server.isEmpty())
        return server;
    const QString env = qEnvironmentVariable("PGHOST");
    return env.isEmpty() ? QStringLiteral("local") : env;
}

// What the user is told when the server could not be reached: a server that did not prove who
// it is is named as such, so that nobody looks for a network fault.
void tellUnreachable(const QString& server, const db::PgParams& p, const QString& error)
{
    const bool unverified = !p.sslMode.isEmpty()
                            && (error.contains(QLatin1String("SSL"), Qt::CaseInsensitive)
                                || error.contains(QLatin1String("certif"), Qt::CaseInsensitive));
    if (unverified)
        Mens_box(QStringLiteral("No es Posible Verificar la Identidad del Servidor de Datos ") + server
                     + QStringLiteral(", Verifique la Autoridad de Certificación en los Parámetros del Equipo !!"),
                 MB::Critical);
    else
        Mens_box(QStringLiteral("No es Posible Establecer Comunicación con el Servidor de Datos ") + server
                     + QStringLiteral(", Verifique la Conexión !!"),
                 MB::Critical);
}

// The diagnostic file a support person asks for when a workstation cannot reach its server.
// It never holds a password: the two password lines carry only their label.
void writeDiagnostic()
{
    QString folder = par().Temp_par.isEmpty() ? QDir::tempPath() : par().Temp_par;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QSaveFile f(folder + QStringLiteral("Parametros.txt"));
    if (!f.open(QIODevice::WriteOnly))
        return; // a diagnostic that cannot be written must not hide the real failure
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const struct {
        const char* label;
        const char* key;
    } lines[] = {{"Tipo:", "MB"},     {"Entorno:", "EN"},  {"Ubicación:", "UB"}, {"Usuario:", "US"},
                 {"Clave:", nullptr}, {"Servidor:", "SN"}, {"Usuario:", "SU"},   {"Clave:", nullptr}};
    QByteArray text;
    for (const auto& l : lines) {
        text += l.label;
        if (l.key)
            text += par().sw(QLatin1String(l.key)).toUtf8();
        text += "*\r\n";
    }
    f.write(text);
    f.commit();
}

} // namespace

bool Connection::isOpen() const
{
    switch (engine_) {
    case Engine::Server:
        return pg_ && pg_->isOk();
    case Engine::File:
        return file_ != nullptr;
    default:
        return false;
    }
}

void Connection::close()
{
    pg_.reset();
    file_.reset();
}

// Opens the catalog on the server with the login of the switches `userKey` and `passwordKey`.
// A password the server asks for and the workstation does not have (a desktop without a keyring
// keeps none from one start to the next), or one it refuses, is asked for and kept in memory for
// the rest of the run. Null, told, when the server could not be reached or no password was given.
std::unique_ptr<db::PgConnection> openAsking(const QString& server, const QString& userKey, const QString& passwordKey,
                                             const QString& catalog)
{
    for (;;) {
        QString error;
        db::PgRefusal refusal = db::PgRefusal::Other;
        const db::PgParams params = serverParams(server, par().sw(userKey), par().sw(passwordKey), catalog);
        auto pg = db::PgConnection::open(params, &error, &refusal);
        if (pg)
            return pg;
        writeDiagnostic();
        if (refusal == db::PgRefusal::Other) {
            tellUnreachable(shownServer(server), params, error);
            return nullptr;
        }
        const QString login = params.user.isEmpty() ? Nomb_equ(QStringLiteral("USR")) : params.user;
        const QString whose = QStringLiteral("del Usuario %1 del Servidor de Datos %2").arg(login, shownServer(server));
        if (refusal == db::PgRefusal::WrongPassword)
            Mens_box(QStringLiteral("El Servidor de Datos %1 no Aceptó la Clave del Usuario %2 !!")
                         .arg(shownServer(server), login),
                     MB::Critical);
        bool ok = false;
        const QString typed = frameHooks().askSecret
                                  ? frameHooks().askSecret(QStringLiteral("Ingrese la Clave ") + whose, &ok)
                                  : QString();
        if (!ok || typed.isEmpty()) {
            Mens_box(QStringLiteral("Falta la Clave ") + whose
                         + QStringLiteral(", Ingrésela al Conectarse o en los Parámetros del Equipo !!"),
                     MB::Critical);
            return nullptr;
        }
        par().switches.insert(passwordKey, typed);
    }
}

// Opens the server database into c, or runs the failure steps (message, alternate server or end).
bool openServer(Connection& c, const QString& catalog)
{
    auto pg = openAsking(par().Snam_par, QStringLiteral("SU"), QStringLiteral("SP"), catalog);
    if (!pg) {
        const QString alternate = par().sw("SNA");
        if (alternate.isEmpty())
            ui().endProgram();
        if (Mens_box(QStringLiteral("Usted Dispone de un Servidor Alternativo, Desea Intentar Conectarse a Éste ??"),
                     MB::OkCancel + MB::Question)
            != Answer::Ok)
            ui().endProgram();
        // The rest of the run works on the alternate server.
        par().Snam_par = alternate;
        pg = openAsking(alternate, QStringLiteral("SUA"), QStringLiteral("SPA"), catalog);
        if (!pg)
            ui().endProgram();
    }
    c.engine_ = Engine::Server;
    c.catalog_ = catalog;
    c.pg_ = std::move(pg);
    ++c.opens_;
    c.transactionFailed_ = false;
    c.pending = {};
    return true;
}

bool Connection::reopen()
{
    if (engine_ == Engine::Server) {
        pg_.reset();
        return openServer(*this, catalog_);
    }
    if (engine_ == Engine::File) {
        file_.reset();
        QString error;
        file_ = db::SqliteConnection::open(filePath_, false, false, &error);
        return file_ != nullptr;
    }
    return false;
}

bool Connection::renew(const std::function<void()>& meanwhile)
{
    const auto idle = [this] {
        return engine_ == Engine::Server && pg_ && !pending.inFlight && held.empty() && !holdingWrites && !openingHeld;
    };
    // The reset gives the session back the label it opened with, which may predate the login.
    const auto label = [] { return applicationName(Nomb_equ(QStringLiteral("NPC")), par().Usua_par); };
    if (meanwhile && idle() && pg_->sendReset(label())) {
        pending = {};
        pending.inFlight = true;
        meanwhile();
        // What ran meanwhile may have taken the connection over (a save's writes, a reconnection):
        // whether the reset was done is then unknown, and the session is renewed again.
        if (!pending.inFlight || pending.pipeline || !pg_)
            return renew();
        const db::PgResult reset = pending.taken ? std::move(pending.result) : pg_->takeResult();
        pending = {};
        if (reset.ok()) {
            transactionFailed_ = false;
            return true;
        }
        return reopen();
    }
    if (meanwhile)
        meanwhile();
    if (idle() && pg_->resetSession(label())) {
        transactionFailed_ = false;
        pending = {};
        return true;
    }
    return reopen();
}

bool Connection::restoreSettings()
{
    // A transaction that failed is rolled back before anything else runs, and what it set with it.
    if (engine_ != Engine::Server || transactionFailed_ || (pg_ && pg_->transactionFailed()))
        return true;
    return (pg_ && !pending.inFlight && held.empty() && !holdingWrites
            && pg_->restoreSettings(applicationName(Nomb_equ(QStringLiteral("NPC")), par().Usua_par)));
}

db::PgParams serverConnectionParams(const QString& catalog)
{
    return serverParams(par().Snam_par, par().sw("SU"), par().sw("SP"), catalog);
}

QString applicationName(const QString& workstation, const QString& user)
{
    // The server keeps 63 bytes of printable ASCII: both parts travel percent-encoded, and the
    // workstation gives way to the user when they do not fit.
    const QByteArray who = QUrl::toPercentEncoding(user.trimmed());
    QString station = workstation;
    QByteArray where = QUrl::toPercentEncoding(station);
    while (!station.isEmpty() && AppPrefix.size() + where.size() + 1 + who.size() > 63) {
        station.chop(1);
        where = QUrl::toPercentEncoding(station);
    }
    return AppPrefix + QString::fromLatin1(where) + QLatin1Char('/') + QString::fromLatin1(who.left(63));
}

bool readApplicationName(const QString& name, QString* workstation, QString* user)
{
    if (!name.startsWith(AppPrefix) || !name.contains(QLatin1Char('/')))
        return false;
    const QString rest = name.mid(AppPrefix.size());
    *workstation = QUrl::fromPercentEncoding(rest.section(QLatin1Char('/'), 0, 0).toLatin1());
    *user = QUrl::fromPercentEncoding(rest.section(QLatin1Char('/'), 1).toLatin1());
    return true;
}

void Nomb_cnx()
{
    const QString name = applicationName(Nomb_equ(QStringLiteral("NPC")), par().Usua_par);
    for (const ConnectionPtr& c : {Cnx_prin, Cnx_auxi})
        if (c && c->isServer() && c->isOpen())
            // Only a label for the list of connections: a connection that refuses it works the same.
            c->pg()->execParams("select set_config('application_name', $1, false)", {name});
}

QString fileDatabasePath(const QString& folder, const QString& catalog)
{
    QString dir = folder;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir + catalog + (catalog.contains(QLatin1Char('.')) ? QString() : QStringLiteral(".db"));
}

bool Abre_cnx(ConnectionPtr& cnx, const QString& catalog, const QString& /*password*/, const QString& folder)
{
    // The previous object is let go; whoever still holds it keeps it alive.
    cnx = std::make_shared<Connection>();
    if (catalog.isEmpty())
        return true;
    if (folder.isEmpty())
        return openServer(*cnx, catalog);

    // File databases carry no password of their own: SQLite has none.
    const QString path = fileDatabasePath(folder, catalog);
    if (!QFileInfo::exists(path)) {
        QString dir = folder;
        if (!Crea_mdb(dir, catalog))
            return false;
    }
    QString error;
    auto file = db::SqliteConnection::open(path, false, false, &error);
    cnx->engine_ = Engine::File;
    cnx->catalog_ = catalog;
    cnx->filePath_ = path;
    if (!file)
        return false;
    cnx->file_ = std::move(file);
    return true;
}

void Cier_cnx(ConnectionPtr& cnx)
{
    if (cnx)
        cnx->close();
    cnx.reset();
}

bool Crea_mdb(QString& folder, const QString& name)
{
    while (folder.endsWith(QLatin1Char(' ')))
        folder.chop(1);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = fileDatabasePath(folder, name);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    QString error;
    auto created = db::SqliteConnection::open(path, true, false, &error);
    if (!created)
        return false;
    // An empty SQLite file is only a header once something is written; make it a real database.
    return created->exec("PRAGMA user_version = 1", &error);
}

} // namespace velmor
