#pragma once

#include "core/connection.h"

// The environment's own table catalogue, TABLAS_PRIN with its columns in TABLAS_CAMP, brought
// into line with the tables the server holds.
namespace velmor {

// Asim_tbl: one TABLAS_PRIN row per user table (upper-case name, IDEN_TBL its object id) and
// one TABLAS_CAMP row per column, its name kept in the column master CAMPOS_PRIN (added when
// missing). Rows of tables that still exist keep their key, display name, notes and redirection;
// rows of tables that are gone are removed. Runs in the caller's transaction or in one of its
// own; false, with the reason told, when something failed or a name does not fit its column.
bool Asim_tbl(const ConnectionPtr& cnx = nullptr);

} // namespace velmor
