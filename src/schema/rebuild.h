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
// The environment keeps the mark of the definitions its server side was last built from, with the
// edition of the build that made it, so that the login can tell cheaply whether the server side is
// this program's, an earlier build's or a later build's.
namespace velmor {

// The parts of the server side a rebuild makes again.
struct RebuildParts {
    bool keys = true;       // primary keys and indexes
    bool views = true;      // the views
    bool procedures = true; // stored procedures, functions and packet types (their triggers with them)
    bool triggers = true;   // the system's triggers and the user-defined objects
    bool all() const { return keys && views && procedures && triggers; }
};

// The order of this program's server side among the builds: every change of what the mark covers
// (a column, a key, a server object, a delivered mend) raises it, so that a build tells a later
// build's server side from an earlier one's, even one it never met.
inline constexpr int ServerSideEdition = 4;

// Actu_ent: the rebuild on the connection (null: Cnx_prin), in the caller's transaction or one of
// its own, so that it makes everything or nothing. The delivered mends not yet run there and the
// columns are always brought; a widening drops the views and triggers, which then come back in the
// same run, as the triggers do after the procedures. A rebuild of every part marks the environment
// with this program's mark; one of some parts marks it as partly this program's, which no login
// takes for a whole build. A server side of a later build (ServerSideAge::Newer) is left as it is
// and the rebuild answers false with nothing sent but reads. `progress` hears each caption before
// its part runs.
bool Actu_ent(const ConnectionPtr& cnx, const RebuildParts& parts = {},
              const std::function<void(const QString& caption)>& progress = {});

// The mark of this program's definitions: a hash of every table's columns, every key, every
// server object's text and the delivered rows' mends, in the order the builders take them.
const QString& serverSideMark();

// How the environment's server side stands against this program's.
enum class ServerSideAge {
    Current, // its mark is this program's whole build, or the connection holds no server side (a file)
    Older,   // no mark (built or maintained before marks were kept), a mark of an earlier edition,
             // this program's partial rebuild, or another build's mark of this edition that this
             // program's never came before
    Newer,   // a mark of a later edition, or of this edition that came after this program's
};
ServerSideAge serverSideAge(const ConnectionPtr& cnx = nullptr);

// What a workstation whose program is older than the server side is told, by the login and by
// the console, which leaves it as it is.
QString newerServerSideText();

// Marks the environment's server side as made whole from this program's definitions (the last
// step of every full build), its delivered rows as this program's. With `whole` false, marks it
// as partly made by this program, unless it stands whole from this program already.
bool Marc_ent(const ConnectionPtr& cnx, bool whole = true);

// Where the marks are kept: a schema of their own, out of the environment's structure.
QString serverSideMarksTable();

// The statements that mend the delivered rows, in their order.
QStringList deliveredMends();

} // namespace velmor
