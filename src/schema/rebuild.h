#pragma once

#include "core/connection.h"

#include <QString>
#include <QStringList>

#include <functional>

// The one rebuild of an installed environment, whatever its version: what the upgrade chain ends
// with, what the login runs on an environment whose server side an earlier build made, and what
// the maintenance console runs. It brings the delivered rows that a later reference mends, every
// column narrower than its definition, and the keys, views, procedures, functions, packet types
// and triggers to this program's definitions.
//
// The environment keeps the mark of the definitions its server side was last built from, so that
// the login can tell cheaply whether the server side is this program's, an earlier build's or a
// later build's.
namespace velmor {

// The parts of the server side a rebuild makes again.
struct RebuildParts {
    bool keys = true;       // primary keys and indexes
    bool views = true;      // the views
    bool procedures = true; // stored procedures, functions and packet types (their triggers with them)
    bool triggers = true;   // the system's triggers and the user-defined objects
    bool all() const { return keys && views && procedures && triggers; }
};

// Actu_ent: the rebuild on the connection (null: Cnx_prin), in the caller's transaction or one of
// its own, so that it makes everything or nothing. The delivered rows and the columns are always
// brought; a widening drops the views and triggers, which then come back in the same run, as the
// triggers do after the procedures. A rebuild of every part marks the environment with this
// program's mark; one of some parts only takes away a mark that was not this program's, since
// what stands then is no one build's. `progress` hears each caption before its part runs.
bool Actu_ent(const ConnectionPtr& cnx, const RebuildParts& parts = {},
              const std::function<void(const QString& caption)>& progress = {});

// The mark of this program's definitions: a hash of every table's columns, every key, every
// server object's text and the delivered rows' mends, in the order the builders take them.
const QString& serverSideMark();

// How the environment's server side stands against this program's.
enum class ServerSideAge {
    Current, // its mark is this program's, or the connection holds no server side (a file)
    Older,   // no mark (built or maintained before marks were kept), or another build's mark that
             // came after this program's was last there
    Newer,   // this program's mark was there and a later build's replaced it
};
ServerSideAge serverSideAge(const ConnectionPtr& cnx = nullptr);

// Marks the environment's server side as made whole from this program's definitions (the last
// step of every full build). With `whole` false, only takes away a mark that is not this program's.
bool Marc_ent(const ConnectionPtr& cnx, bool whole = true);

// Where the marks are kept: a schema of their own, out of the environment's structure.
QString serverSideMarksTable();

// The statements that mend the delivered rows, in their order.
QStringList deliveredMends();

} // namespace velmor
