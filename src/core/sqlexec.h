#pragma once

#include "core/connection.h"
#include "core/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace velmor {

// Statements completed by Abre_rst, Rspt_sql, Grab_sql and Elim_sql since the program started.
extern qint64 Cant_sql;

// Every statement of the program runs through these. A null connection means Cnx_prin. The text
// is rewritten for the connection (Trad_sql), traced at access level "9", and run. A lost server
// connection asks to reconnect and retries, but only outside a transaction: inside one the
// transaction is gone, so the statement fails and the transaction is marked lost. Any other
// error is shown with the statement and reported to the caller by the result; a failure inside
// a transaction leaves it to be rolled back by whoever opened it.
//
// With `async` the query is sent and waited for while window events keep running.
Recordset Abre_rst(const QString& sql, bool async = false, const ConnectionPtr& cnx = nullptr);
// As Abre_rst with `async` on a server connection, the wait being `wait`: it is called again
// while the reply has not come, waits on the connection's socket a while and may tell the user.
Recordset Abre_wait(const QString& sql, const std::function<void(int socket)>& wait,
                    const ConnectionPtr& cnx = nullptr);
// The first column of the first row as regional text; "" when there is no row, the value is
// Null, the text is empty or the query failed. A check that must tell a failure from no row
// reads with Abre_rst (not open on a failure); inside a save the save's result tells it too.
QString Rspt_sql(const QString& sql, bool async = false, const ConnectionPtr& cnx = nullptr);
// Insert, update, DDL and transaction control. True on success.
bool Grab_sql(const QString& sql, bool unused = false, const ConnectionPtr& cnx = nullptr);
// Delete. True on success.
bool Elim_sql(const QString& sql, bool unused = false, const ConnectionPtr& cnx = nullptr);
// A query with bound parameters ($1, $2 ...): values typed by users travel apart from the text.
// Server connections only; failures as Abre_rst.
Recordset Abre_prm(const QString& sql, const QList<QVariant>& params, const ConnectionPtr& cnx = nullptr);
// As Abre_prm, for a statement run again and again (on every save): the connection prepares it
// once under `name` and the server plans it once. The text must be the same for one name.
Recordset Abre_prp(const QString& name, const QString& sql, const QList<QVariant>& params,
                   const ConnectionPtr& cnx = nullptr);
// Insert or update with bound parameters ($1, $2 ...), for values that are no text: bytes
// (pictures, files) travel as binary. Server connections only; true on success.
bool Grab_prm(const QString& sql, const QList<QVariant>& params, const ConnectionPtr& cnx = nullptr);
// As Grab_prm, for a write run again and again (on every save), prepared once under `name` as
// Abre_prp; inside a save it travels with the held writes.
bool Grab_prp(const QString& name, const QString& sql, const QList<QVariant>& params,
              const ConnectionPtr& cnx = nullptr);
// Runs a statement whose failure the caller passes over (a drop of what may not exist): no
// message, no trace of the failure, no retry; true on success.
bool Grab_try(const QString& sql, const ConnectionPtr& cnx = nullptr);

// Calls a server function with bound parameters of unspecified type (the server casts them).
// Empty values and the word "Null" travel as Null; the caller's list then holds them as "".
// Ejec_ret returns the function's value as text ("" for Null); Ejec_prc always "".
QString Ejec_prc(const QString& name, const QStringList& args, const ConnectionPtr& cnx = nullptr);
QString Ejec_ret(const QString& name, QStringList& args, const ConnectionPtr& cnx = nullptr);
// Calls several server functions, in order and as Ejec_ret would, inside the transaction open on
// the connection, all in one round trip. The first that fails is shown and fails the transaction,
// and none after it runs. `values` gets each function's value. False on any failure. Without
// `values` the calls of a save that holds its writes are held as those writes (true; a failure
// is told at the round trip that carries them and fails the save).
struct Llamada {
    QString name;
    QStringList args;
};
bool Ejec_lot(const QList<Llamada>& calls, QStringList* values, const ConnectionPtr& cnx = nullptr);
// The function's one row (a function returning a table); not open on failure.
Recordset Ejec_rst(const QString& name, const QList<QVariant>& args, const ConnectionPtr& cnx = nullptr);
// As Ejec_rst, `meanwhile` running once the call is on its way, before its answer is waited for:
// interface work that needs no answer is done while the server works. No window event runs
// while the answer is waited for.
Recordset Ejec_rst(const QString& name, const QList<QVariant>& args, const std::function<void()>& meanwhile,
                   const ConnectionPtr& cnx = nullptr);

// Transactions on a connection. Tran_fin commits and returns true, or rolls back and returns
// false when a statement of the transaction failed or its connection was lost.
bool Tran_ini(const ConnectionPtr& cnx = nullptr);
bool Tran_fin(const ConnectionPtr& cnx = nullptr);
void Tran_anu(const ConnectionPtr& cnx = nullptr);
// True while the connection is inside a transaction (also a failed or lost one).
bool Tran_act(const ConnectionPtr& cnx = nullptr);

// Inside a save: while on, a write on the server connection whose outcome nothing reads at once
// (Grab_sql, Elim_sql, Grab_prm or Ejec_prc of one plain statement inside the open transaction)
// is held and reported as done; the held writes travel, in their order, in one round trip with
// the connection's next statement that must answer (a read, a function's value, the commit).
// The first held write that fails is told as if it had run alone and fails the transaction;
// none after it runs. Off sends what is still held; false when that failed.
bool holdWrites(bool on, const ConnectionPtr& cnx = nullptr);

// Inside a save run: opens the transaction, waits in line with `lineSql` when given (a statement
// that waits without a snapshot, so that the waiting saves keep no old rows alive for the one
// that saves) and asks for the lock with `lockSql`, all held to travel in one round trip with
// the save's first statement that must answer. A write to hold or the commit coming first sends
// them on their own before it: the lock's row is read before any write waits for the commit.
// That round trip is waited for as Abre_wait waits, with `wait`; `granted` gets the lock's row
// once it came (a recordset not open when the round trip failed before the lock was taken). On
// a connection that cannot hold, the same as Tran_ini and Abre_wait at once. False when the
// transaction could not be opened or, without holding, the lock not taken.
bool Tran_ini_bloq(const QString& lineSql, const QString& lockSql, const std::function<void(int socket)>& wait,
                   const std::function<void(const Recordset&)>& granted, const ConnectionPtr& cnx = nullptr);

// For tests: runs once a COMMIT was sent on a server connection, before its reply is read, so
// that a test can lose the reply. Null removes it.
void setCommitSentHook(std::function<void(db::PgConnection&)> hook);

// Path of the statement trace of this program version, in the OS user's own state folder
// ($XDG_STATE_HOME, else ~/.local/state, then "velmor"): its statements carry patients' data,
// and the shared temporary folder would mix the traces of every user of the machine.
QString traceFilePath();
// A trace that reaches this size is kept whole as the previous one (the path with ".1"
// added, replacing the one before) and starts again empty.
inline constexpr qint64 TraceLimit = 16 * 1024 * 1024;
// Whether statements are traced now: the session's access level is "9".
bool traceOn();

} // namespace velmor
