#pragma once

#include <QHash>
#include <QString>

namespace velmor {

// The run-time parameters of the session, read by name everywhere. The start form owns and
// fills them; until it does they hold their design values.
struct Parametros {
    QString Urgt_par;                  // key of the logged user
    QString Usua_par;                  // login name of the user
    QString Acce_par;                  // access level; "9" also traces every statement
    QString Serv_par = "SQL";          // engine of the environment
    QString Base_par;                  // the open environment (database name)
    QString Snam_par;                  // database server: "host", "host:port" or empty for the default
    QString Ubic_par;                  // base folder, ends with "/"
    QString Plan_par;                  // templates and sounds folder
    QString Temp_par;                  // temporary folder, ends with "/"
    QString Vers_par = "2.05";         // program version
    QString Cfcn_par = "16777152";     // normal back colour of input boxes
    QString Cfvn_par = "-2147483633 "; // back colour of forms, labels and frames: button face
    QString Ctvn_par = "-2147483640";  // text colour of labels and frames: window text
    // The database password setting: passed on the program's own connections; empty unless the
    // workstation sets one.
    QString dbPassword;
    // Values of the start-up switches by key ("SU", "SP", "SNA", ...), as the start-up read them.
    QHash<QString, QString> switches;

    QString sw(const QString& key) const { return switches.value(key); }
};

Parametros& par();

// Access levels are numbers: level 8 or more sees every action.
bool fullAccess(const QString& level);
// Whether an action list ("Nuevo,Ver,") grants the whole action word.
bool grants(const QString& list, const QString& word);

} // namespace velmor
