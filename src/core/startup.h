#pragma once

#include "core/connection.h"

#include <QList>
#include <QString>
#include <QStringList>

// The workstation's start-up switches: the command line, the settings store that keeps a copy
// of them (INI file "Z_E_R_N" in the user's config folder, passwords in the keyring), the
// workstation file with the last environment, and the names of this computer and its user.
namespace velmor {

// One switch and where the settings store keeps it.
struct SwitchSetting {
    QString key;     // "MB", "SN", ... "SPA"
    QString section; // "MotorPrincipal", "MotorAlternativo", "Usuario"
    QString name;    // value name in its section ("SN" for "SNA")
    QString unset;   // what the workstation-parameters form shows when nothing is stored
    bool secret;     // a password: kept in the keyring, never in the settings file
    bool keepsCase;  // names, logins, passwords and paths come back as typed
    bool storedByR;  // "/R" stores it
};
// The thirteen switches in the order the workstation-parameters form shows them.
const QList<SwitchSetting>& switchSettings();
const SwitchSetting* switchSetting(const QString& key);

// The arguments of this start (without the program's name), kept once before they are hidden.
void setCommandLine(const QStringList& args);
const QStringList& commandLine();
// "/P" or "/R" given as an argument of its own, in either letter case.
bool hasFlag(const QStringList& args, const QString& flag);

// The value of a switch: from the command line when an argument starts with the key and ":",
// otherwise from the settings store; "" when neither has it. A key outside the thirteen is
// told and gives "". With "/R" a switch given on the command line is also stored (an empty
// value removes the stored one).
QString Parm_ini(const QStringList& args, const QString& key);
inline QString Parm_ini(const QString& key) { return Parm_ini(commandLine(), key); }
// Reads the thirteen switches of this start into the run-time parameters.
void Carg_swt();

// The settings store.
QString settingsFilePath();
// The stored value of a switch; *stored tells whether anything is stored for it.
QString readSetting(const QString& key, bool* stored = nullptr);
// Stores the value (an empty text is stored as empty). False, after telling why, on failure. A
// secret the keyring cannot keep is kept in memory for this run, and that is told.
bool writeSetting(const QString& key, const QString& value);
void removeSetting(const QString& key);

// The file of the authority that signed the clinic's server certificate (section
// "MotorPrincipal", value "Autoridad"); "" when the workstation names none. A workstation that
// names one verifies every server it reaches over the network against it, one on this machine
// included; without one only a server on this machine may go without that proof.
QString serverAuthority();
bool writeServerAuthority(const QString& file);

// The address of the support web site that the start quotes (section "Soporte", value "Web");
// "" when the workstation has none.
QString supportWebAddress();

// The workstation file: line 1 the last environment, line 2 the base folder.
struct Workstation {
    bool exists = false;
    QString environment;
    bool hasBase = false;
    QString base;
};
QString workstationFilePath();
Workstation readWorkstationFile();
bool writeWorkstationFile(const QString& environment, const QString& base);

// "NPC": the computer's name; "USR": the name of the user logged on to it.
QString Nomb_equ(const QString& kind);
// The base folder of an installation without one: the program's data folder, ending in "/".
QString defaultBaseFolder();

// The system's environments on the server of `master` (a connection to the server's own
// database), by name: databases that hold the system's catalogue or carry its marker. The
// server's own databases and names with "#" (a build in progress) never count.
QStringList listEnvironments(const ConnectionPtr& master);
// The server's login of `master` may create databases: new environments.
bool mayCreateEnvironments(const ConnectionPtr& master);
// The database exists on the server of `master`.
bool environmentExists(const QString& name, const ConnectionPtr& master);
// Marks a new, still empty database as an environment of the system.
bool markEnvironment(const QString& name, const ConnectionPtr& master);
// The environment open on the connection has its users table.
bool hasUsersTable(const ConnectionPtr& cnx = nullptr);

// Overwrites, in the process's own argument memory, the values of the password switches, so
// that the process list no longer shows them once the start has read them.
void hideSecretArguments(int argc, char** argv);

} // namespace velmor
