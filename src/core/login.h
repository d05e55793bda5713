#pragma once

#include <QDate>
#include <QString>

#include <functional>

// The login of a user into the open environment: the version check, the server's login check
// and the record of a log-in.
namespace velmor {

// Orders two versions: below 0, 0 or above 0. Their leading whole numbers by value, the rest
// character by character on the character codes (case matters).
int compareVersionTexts(const QString& a, const QString& b);

enum class VersionOrder { Same, ProgramOlder, ProgramNewer };
// An environment without a version is older than any program.
VersionOrder compareVersions(const QString& program, const QString& environment);

// The upgrade chain takes an environment from 1.04a on; an older one, or one without a version,
// must be brought to 1.04a first.
bool upgradable(const QString& environment);

// The environment's version: the highest of PARAMETR_PRIN's rows; "" when no row carries one.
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
