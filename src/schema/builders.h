#pragma once

#include "core/connection.h"
#include "schema/definitions.h"

#include <QList>
#include <QString>

#include <optional>

// The routines that create tables, views, keys and indexes, and the builders that make the tables
// and keys of a work environment from its definitions. Every routine first lets pending window
// events run, so that a window driving a long build repaints between statements.
//
// Every statement goes through the execution layer on the connection given (a null connection
// means Cnx_prin), which shows a failure with its statement. The routines return true when every
// statement succeeded and stop at the first one that did not, so that the caller can report it.
namespace velmor {

// Creates a table, replacing one of the same name on the server (its rows, keys, indexes,
// triggers and the views over it go with it). On a file database nothing is dropped: tables are
// only created in files just made. The column list is the system's text ("ACCE_RGT int identity
// (1,1) not null, USUA_RGT int not null, ...") with the system's types in any letter case and
// spacing; they are mapped for the engine as the definitions are. A decimal column is refused
// on a file: amounts never go into an exchange file.
bool Crea_tbl(const ConnectionPtr& cnx, const QString& table, const QString& columnList);
bool Crea_tbl(const ConnectionPtr& cnx, const schema::Table& table);

// Creates a view, replacing one of the same name (on the server with the views that depend on
// it: whoever rebuilds views rebuilds them all, in order).
bool Crea_vst(const ConnectionPtr& cnx, const QString& view, const QString& selectText);

// Creates a primary key (a name that contains "PK_") or an index, unique when kind is "UNIQUE"
// and plain when it is empty, replacing a key or index of the same name. The column list is
// column names separated by commas. On a file database a primary key is a unique index of that
// name, as keys cannot be added to an existing table there.
bool Crea_idx(const ConnectionPtr& cnx, const QString& table, const QString& keyName, const QString& columnList,
              const QString& kind);
bool Crea_idx(const ConnectionPtr& cnx, const schema::KeyDef& key);

// Reads a column list text into columns; nullopt with the Spanish reason in *error when a
// column cannot be read.
std::optional<QList<schema::Column>> parseColumnList(const QString& columnList, QString* error);

// The table builders. The empty family builds every table of the builder, a family word (exact
// case) only its own tables, any other text nothing. Tabl_sqs runs Tabl_sqg and Tabl_sqv with the
// same family first, writes the seed rows of the bed types and surgical roles after their tables,
// and with the empty family ends with the reference tables and the INFORMES_PRIN_INSERT trigger.
// Dropping a table drops the views over it: a caller that rebuilds tables of an environment that
// has views runs the view builder afterwards.
bool Tabl_sqg(const ConnectionPtr& cnx, const QString& family);
bool Tabl_sqv(const ConnectionPtr& cnx, const QString& family);
bool Tabl_sqs(const ConnectionPtr& cnx, const QString& family);

// The key builders. The family is passed on but never consulted: every call keys every table of
// the group. Indi_sqs keys all tables: Indi_sqg, the health-side keys, then Indi_sqv.
bool Indi_sqg(const ConnectionPtr& cnx, const QString& family);
bool Indi_sqv(const ConnectionPtr& cnx, const QString& family);
bool Indi_sqs(const ConnectionPtr& cnx, const QString& family);

// The trigger that gives every new special report its INFORMES_DETA row, one per inserted row.
// Only the server has it; on a file database the report forms write the detail row themselves
// and this does nothing. The trigger builder creates the same trigger.
bool Crea_trg_informes(const ConnectionPtr& cnx);

// While one stands with `fresh` true, the routines and builders work on a database that holds
// none of the environment's own objects yet (one made a moment before): they send no drop of what
// cannot be there. Whoever builds in one pass on such a database takes one for the build.
class FreshBuild {
public:
    explicit FreshBuild(bool fresh);
    ~FreshBuild();
    FreshBuild(const FreshBuild&) = delete;
    FreshBuild& operator=(const FreshBuild&) = delete;
    static bool active();

private:
    bool outer_;
};

// True when the server database holds no table, view, sequence, function or trigger of its own
// (those of extensions aside), so that a build there has nothing to replace.
bool holdsNoObjects(const ConnectionPtr& cnx);

} // namespace velmor
