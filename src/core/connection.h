#pragma once

#include "platform/db/pgconnection.h"
#include "platform/db/sqliteconnection.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace velmor {

enum class Engine { None, Server, File };

// A database connection of the program: the environment's PostgreSQL server, or a file
// database (exchange files, reference databases) on SQLite.
class Connection {
public:
    Engine engine() const { return engine_; }
    // The system asks "is this the server?" in many places; only an open server connection is.
    bool isServer() const { return engine_ == Engine::Server; }
    bool isFile() const { return engine_ == Engine::File; }
    bool isOpen() const;
    // Database name on the server, or the file's name without folder and extension.
    const QString& catalog() const { return catalog_; }
    const QString& filePath() const { return filePath_; }

    db::PgConnection* pg() const { return pg_.get(); }
    db::SqliteConnection* file() const { return file_.get(); }

    // Opens the connection again with the parameters of its last successful open. A server
    // connection that fails here goes through the failure steps of Abre_cnx.
    bool reopen();
    // A fresh session as reopen gives, on the same server process when it is sound and idle
    // (as a pooled close and open): a new process starts with cold caches. `meanwhile`, when
    // given, runs while the server renews it; a statement sent from it takes the renewal's
    // answer first and runs on the fresh session.
    bool renew(const std::function<void()>& meanwhile = {});
    // The server session's settings as this connection opened them, with the workstation's
    // label, whatever a statement set since, and no cursor, listen or prepared statement left;
    // false when they could not be given back.
    bool restoreSettings();
    void close();

    // A statement of the open transaction failed, or the transaction was lost with its
    // connection: the statements that still belong to it are refused until it is ended
    // (a commit then rolls back and reports failure).
    bool transactionFailed() const { return transactionFailed_; }
    void setTransactionFailed(bool failed) { transactionFailed_ = failed; }
    // How many times the server connection was opened: a change tells it was lost and reopened.
    int opens() const { return opens_; }

    // A query sent asynchronously whose result has not been taken yet. A statement that an event
    // runs meanwhile on the same connection first takes that result and keeps it here.
    struct Pending {
        bool inFlight = false;
        bool taken = false;
        bool lost = false;
        db::PgResult result;
        bool pipeline = false; // a round trip of several statements: their results
        std::vector<db::PgResult> results;
    };
    Pending pending;

    // Inside a save, the writes whose outcome nothing reads at once wait here and travel in one
    // round trip with the save's next read or its commit (see holdWrites in sqlexec.h).
    struct Held {
        QByteArray sql;
        QList<QVariant> params;
        QString shown; // the statement as a failure names it
        int proc = 0;
        QByteArray prepared = {};                             // the name the connection prepared it under, or empty
        std::function<void(const db::PgResult&)> answer = {}; // a read whose row is wanted later
    };
    bool holdingWrites = false;
    std::vector<Held> held;
    // The save's BEGIN waits in `held`: the transaction counts as open.
    bool openingHeld = false;
    // How the round trip that carries the save's lock request is waited for (see Tran_ini_bloq).
    std::function<void(int socket)> heldWait;
    // The last round trip of held writes was lost before the server answered any of them.
    bool heldUnanswered = false;

private:
    friend bool Abre_cnx(std::shared_ptr<Connection>&, const QString&, const QString&, const QString&);
    friend bool openServer(Connection&, const QString&);
    Engine engine_ = Engine::None;
    QString catalog_;
    QString filePath_;
    std::unique_ptr<db::PgConnection> pg_;
    std::unique_ptr<db::SqliteConnection> file_;
    bool transactionFailed_ = false;
    int opens_ = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

// The shared connection on the environment, and the second one for another database.
extern ConnectionPtr Cnx_prin;
extern ConnectionPtr Cnx_auxi;

// Opens a connection into the variable (always a new object). An empty catalog only creates the
// object. An empty folder opens the server database `catalog` ("master" is the server's own
// maintenance database); otherwise the file folder + catalog + ".db", created empty when missing.
// A server that cannot be reached writes Parametros.txt, tells the user and either moves to the
// alternate server or ends the program. A file that cannot be opened returns false, silently.
bool Abre_cnx(ConnectionPtr& cnx, const QString& catalog, const QString& password = {}, const QString& folder = {});
// Closes the connection and empties the variable.
void Cier_cnx(ConnectionPtr& cnx);
// Creates an empty database file folder + name (".db" added when the name has no "."),
// replacing an existing one. The folder gets its trailing "/" in the caller's variable.
bool Crea_mdb(QString& folder, const QString& name);

// The parameters of a connection to the server database `catalog` on the session's server, for
// callers that must try a database quietly (a failure there is no reason to end the program).
db::PgParams serverConnectionParams(const QString& catalog);

// The application name every connection of the program carries, so that the server's list of
// connections names the workstation and the user logged in there (none at the login area).
QString applicationName(const QString& workstation, const QString& user);
// Reads it back; false for a connection of another program.
bool readApplicationName(const QString& name, QString* workstation, QString* user);
// Gives the open server connections the name of this workstation and its current user.
void Nomb_cnx();

// The file name a file database of this catalog has in the folder.
QString fileDatabasePath(const QString& folder, const QString& catalog);

} // namespace velmor
