#include "core/startup.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "platform/secrets/secretstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>

#include <algorithm>
#include <cstring>
#include <pwd.h>
#include <unistd.h>

namespace velmor {

namespace {

const QString Main = QStringLiteral("MotorPrincipal");
const QString Alternate = QStringLiteral("MotorAlternativo");
const QString User = QStringLiteral("Usuario");

QStringList& storedCommandLine()
{
    static QStringList args;
    return args;
}

// The keyring's entry of a secret setting: its section and name.
QString secretKey(const SwitchSetting& s) { return s.section + QLatin1Char('/') + s.name; }

// The secrets typed on a workstation whose keyring could not keep them: in memory for this run
// only, by keyring entry. The next start asks for them again.
QHash<QString, QString>& unkeptSecrets()
{
    static QHash<QString, QString> secrets;
    return secrets;
}

// One argument giving a switch: the argument that starts with "KEY:" and the one holding the
// value (the same, or the next word when "KEY:" stands alone).
struct SwitchAt {
    qsizetype arg;
    qsizetype valueArg;
    QString value;
};

// Every argument giving the switch, in order: the one reading of the command line that the
// start (the first one) and the hiding of passwords (all of them) share. A key starts an
// argument of its own, blanks around it aside: a folder such as "/home/x" or a value holding
// "EN:" never counts as another switch.
QList<SwitchAt> switchArguments(const QStringList& args, const SwitchSetting& s)
{
    QList<SwitchAt> found;
    const QString prefix = s.key + QLatin1Char(':');
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString arg = args[i].trimmed();
        if (!arg.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        SwitchAt at{i, i, arg.mid(prefix.size()).trimmed()};
        // "KEY:" alone takes the next word, as blanks after the colon are skipped.
        if (at.value.isEmpty() && arg.size() == prefix.size() && i + 1 < args.size()) {
            at.valueArg = i + 1;
            at.value = args[i + 1].trimmed();
        }
        found.append(at);
    }
    return found;
}

// Writes the settings file out; false, told, when it could not be.
bool synced(QSettings& ini)
{
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        Mens_box(QStringLiteral("No es Posible Grabar los Parámetros del Equipo en ") + settingsFilePath()
                     + QStringLiteral(" !!"),
                 MB::Critical);
        return false;
    }
    return true;
}

} // namespace

const QList<SwitchSetting>& switchSettings()
{
    // Server names, logins, passwords and folders are used as typed: a socket folder or a path
    // changes meaning in upper case. An empty server and login reach the server the launcher
    // points the program at, so a new workstation is not offered names that reach nothing.
    static const QList<SwitchSetting> list = {
        {QStringLiteral("MB"), Main, QStringLiteral("MB"), QStringLiteral("SQL"), false, false, true},
        {QStringLiteral("SN"), Main, QStringLiteral("SN"), QString(), false, true, true},
        {QStringLiteral("SU"), Main, QStringLiteral("SU"), QString(), false, true, true},
        {QStringLiteral("SP"), Main, QStringLiteral("SP"), QString(), true, true, true},
        {QStringLiteral("EN"), Main, QStringLiteral("EN"), QString(), false, false, true},
        {QStringLiteral("UB"), Main, QStringLiteral("UB"), defaultBaseFolder(), false, true, true},
        {QStringLiteral("SNA"), Alternate, QStringLiteral("SN"), QString(), false, true, false},
        {QStringLiteral("SUA"), Alternate, QStringLiteral("SU"), QString(), false, true, false},
        {QStringLiteral("SPA"), Alternate, QStringLiteral("SP"), QString(), true, true, false},
        {QStringLiteral("US"), User, QStringLiteral("US"), QString(), false, false, true},
        {QStringLiteral("CL"), User, QStringLiteral("CL"), QString(), true, false, true},
        {QStringLiteral("PR"), User, QStringLiteral("PR"), QString(), false, false, true},
        {QStringLiteral("AV"), User, QStringLiteral("AV"), QStringLiteral("9600"), false, false, true},
    };
    return list;
}

const SwitchSetting* switchSetting(const QString& key)
{
    const QString k = key.toUpper();
    for (const SwitchSetting& s : switchSettings())
        if (s.key == k)
            return &s;
    return nullptr;
}

void setCommandLine(const QStringList& args) { storedCommandLine() = args; }
const QStringList& commandLine() { return storedCommandLine(); }

bool hasFlag(const QStringList& args, const QString& flag)
{
    for (const QString& a : args)
        if (a.trimmed().compare(flag, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Parm_ini(const QStringList& args, const QString& key)
{
    const SwitchSetting* s = switchSetting(key);
    if (!s) {
        Mens_box(QStringLiteral("Parámetro Incorrecto ") + key + QStringLiteral(" !!"), MB::Critical);
        return {};
    }
    const QList<SwitchAt> given = switchArguments(args, *s);
    if (!given.isEmpty()) {
        QString value = given.first().value;
        if (!s->keepsCase)
            value = upperLetters(value);
        if (s->storedByR && hasFlag(args, QStringLiteral("/R"))) {
            if (!value.isEmpty()) {
                writeSetting(s->key, value);
            } else {
                bool stored = false;
                readSetting(s->key, &stored);
                if (stored)
                    removeSetting(s->key);
            }
        }
        return value;
    }
    return readSetting(s->key);
}

void Carg_swt()
{
    for (const SwitchSetting& s : switchSettings())
        par().switches.insert(s.key, Parm_ini(s.key));
}

QString settingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Z_E_R_N.ini");
}

QString readSetting(const QString& key, bool* stored)
{
    const SwitchSetting* s = switchSetting(key);
    if (stored)
        *stored = false;
    if (!s)
        return {};
    if (s->secret) {
        QString value, error;
        // A workstation without a usable keyring keeps only what was typed during this run.
        if (const auto kept = unkeptSecrets().constFind(secretKey(*s)); kept != unkeptSecrets().constEnd())
            value = *kept;
        else if (!secrets::store().read(secretKey(*s), &value, &error))
            return {};
        if (stored)
            *stored = !value.isEmpty();
        return value;
    }
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.beginGroup(s->section);
    if (!ini.contains(s->name))
        return {};
    if (stored)
        *stored = true;
    return ini.value(s->name).toString();
}

bool writeSetting(const QString& key, const QString& value)
{
    const SwitchSetting* s = switchSetting(key);
    if (!s)
        return false;
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.beginGroup(s->section);
    if (s->secret) {
        // Whatever an older copy left in the file goes; the secret lives only in the keyring.
        ini.remove(s->name);
        unkeptSecrets().remove(secretKey(*s));
        QString error;
        if (value.isEmpty()) {
            // Nothing to keep: a keyring that cannot be used holds nothing to remove either.
            secrets::store().remove(secretKey(*s), &error);
            return true;
        }
        if (!secrets::store().write(secretKey(*s), value, &error)) {
            // The settings are kept all the same: the secret serves this run and the next start
            // asks for it where it is needed.
            unkeptSecrets().insert(secretKey(*s), value);
            Mens_box(error
                         + QStringLiteral(" !!\n\nLa Clave se Usará Sólo Mientras el Programa Esté Abierto; se "
                                          "Pedirá al Conectarse la Próxima Vez."),
                     MB::Exclamation);
        }
        return true;
    }
    ini.setValue(s->name, value);
    return synced(ini);
}

void removeSetting(const QString& key)
{
    const SwitchSetting* s = switchSetting(key);
    if (!s)
        return;
    if (s->secret) {
        QString error;
        unkeptSecrets().remove(secretKey(*s));
        secrets::store().remove(secretKey(*s), &error);
        return;
    }
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.beginGroup(s->section);
    ini.remove(s->name);
}

QString serverAuthority()
{
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    return ini.value(Main + QStringLiteral("/Autoridad")).toString();
}

bool writeServerAuthority(const QString& file)
{
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    ini.setValue(Main + QStringLiteral("/Autoridad"), file);
    return synced(ini);
}

QString supportWebAddress()
{
    QSettings ini(settingsFilePath(), QSettings::IniFormat);
    return ini.value(QStringLiteral("Soporte/Web")).toString();
}

QString workstationFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/velmor/Velmor.par");
}

Workstation readWorkstationFile()
{
    Workstation w;
    QFile f(workstationFilePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return w;
    w.exists = true;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // The text after the last line break is no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty())
        w.environment = lines[0];
    if (lines.size() > 1) {
        w.hasBase = true;
        w.base = lines[1];
    }
    return w;
}

bool writeWorkstationFile(const QString& environment, const QString& base)
{
    const QString path = workstationFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write((environment + QLatin1Char('\n') + base + QLatin1Char('\n')).toUtf8());
    return f.commit();
}

QString Nomb_equ(const QString& kind)
{
    if (kind == QLatin1String("NPC"))
        return QSysInfo::machineHostName();
    if (kind == QLatin1String("USR")) {
        if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
            return QString::fromLocal8Bit(pw->pw_name);
        return qEnvironmentVariable("USER");
    }
    return {};
}

QString defaultBaseFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/velmor/");
}

namespace {

const QString Marker = QStringLiteral("Entorno Velmor");

// A database without the marker is an environment when it holds the system's catalogue. It is
// asked quietly: a database that cannot be reached is simply not one.
bool holdsCatalogue(const QString& name)
{
    QString error;
    db::PgParams p = serverConnectionParams(name);
    p.connectTimeoutSeconds = 5;
    auto c = db::PgConnection::open(p, &error);
    if (!c)
        return false;
    const db::PgResult r = c->exec("select to_regclass('usuarios_prin') is not null "
                                   "or to_regclass('prestaci_prin') is not null");
    return r.ok() && r.rows() == 1 && QByteArray(r.rawAt(0, 0)) == "t";
}

} // namespace

QStringList listEnvironments(const ConnectionPtr& master)
{
    QStringList names;
    Recordset rs = Abre_rst(
        QStringLiteral("select d.datname, case when shobj_description(d.oid, 'pg_database') = %1 then 1 else 0 end "
                       "from pg_database d "
                       "where d.datallowconn and not d.datistemplate and d.datname <> 'postgres' "
                       "and strpos(d.datname, '#') = 0 order by d.datname")
            .arg(Lite_txt(Marker)),
        false, master);
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(0);
        if (rs.field(1).toInt() == 1 || holdsCatalogue(name))
            names << name;
    }
    return names;
}

bool mayCreateEnvironments(const ConnectionPtr& master)
{
    return Rspt_sql(QStringLiteral("select count(*) from pg_roles where rolname = current_user "
                                   "and (rolcreatedb or rolsuper)"),
                    false, master)
           == QLatin1String("1");
}

bool environmentExists(const QString& name, const ConnectionPtr& master)
{
    return !Rspt_sql(QStringLiteral("select datname from pg_database where datname = %1").arg(Lite_txt(name)), false,
                     master)
                .isEmpty();
}

bool markEnvironment(const QString& name, const ConnectionPtr& master)
{
    return Grab_sql(QStringLiteral("COMMENT ON DATABASE %1 IS %2").arg(Lite_idn(name), Lite_txt(Marker)), false,
                    master);
}

bool hasUsersTable(const ConnectionPtr& cnx)
{
    return Rspt_sql(QStringLiteral("select count(*) from information_schema.tables where table_name = 'usuarios_prin'"),
                    false, cnx)
           != QLatin1String("0");
}

void hideSecretArguments(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    for (const SwitchSetting& s : switchSettings()) {
        if (!s.secret)
            continue;
        for (const SwitchAt& at : switchArguments(args, s)) {
            char* raw = argv[at.valueArg + 1];
            std::size_t from = 0;
            if (at.valueArg == at.arg) {
                // Everything after "KEY:" and the blanks before it.
                const QString& a = args[at.arg];
                qsizetype lead = 0;
                while (lead < a.size() && a[lead].isSpace())
                    ++lead;
                from = std::min<std::size_t>(std::size_t(a.left(lead + s.key.size() + 1).toLocal8Bit().size()),
                                             std::strlen(raw));
            }
            std::memset(raw + from, '*', std::strlen(raw + from));
        }
    }
}

} // namespace velmor
