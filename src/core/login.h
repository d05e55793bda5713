#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

// The login of a user into the open environment: the version check, the server's login check
// and the record of a log-in.
namespace velmor {

// The versions an environment can carry, in the order the upgrade chain climbs them.
const QStringList& knownVersions();
// The place of a version in that list; -1 for a version the program does not know.
int versionRank(const QString& version);

enum class VersionOrder { Same, ProgramOlder, ProgramNewer };
// Compares by place in the known list. An environment without a version is older than any
// program; one whose version the program does not know is taken as newer (it cannot be
// upgraded from here).
VersionOrder compareVersions(const QString& program, const QString& environment);

// The environment's version: the highest, by place in the known list, of PARAMETR_PRIN's rows;
// "" when no row carries one. A version the program does not know wins over every known one.
QString environmentVersion();

// The version check of the login on Cnx_prin. True when the login may go on: the versions are
// equal, or the environment was older, the user accepted the upgrade and `upgrade` brought it
// to the program's version. A program older than its environment ends the program.
bool Vers_chk(const std::function<bool()>& upgrade);

// What the server's login check answered.
struct LoginCheck {
    bool answered = false;   // the check ran and gave its row
    QString userKey;         // "" when nobody matched
    QString level;           // acce_usu
    int messaging = 0;       // mens_usd (Null as 0)
    int connection = 0;      // cone_usd: 0 local network, 1 virtual private network
    bool mustChange = false; // camb_usu: the password must be set now
    QString error;           // the refusal text, "" when accepted
};
// Runs IngresoUsuario with the name and password as bound parameters (empty ones as Null).
LoginCheck Ingr_chk(const QString& user, const QString& password, const QDate& today);
// The access level lets the user in: its numeric value is above 0.
bool admits(const QString& level);

// "Equipo : <computer>  Usuario : <user>": the detail of the log-in and log-out entries.
QString workLogDetail();
// The log-in row of ACCESOS_PRIN and the work-log entry "Ingreso" of the user.
bool recordLogin(const QString& userKey);
// A session's entry in the work log ("Ingreso", "Egreso"): no process, the area "SISTEMA" and
// the workstation's detail.
void sessionEntry(const QString& userKey, const QString& action);

} // namespace velmor
