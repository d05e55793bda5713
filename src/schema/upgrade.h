#pragma once

#include "core/connection.h"

#include <QList>
#include <QString>

#include <functional>

// The upgrade chain: brings an environment built or last upgraded at an older version of the
// program to the program's version, one step per version, then rebuilds every key, index, view,
// stored procedure, function and trigger from the current definitions.
namespace velmor {

// One step of the chain: the version it upgrades from, the one it leaves, and its statements
// (the version update is the chain's, not the step's).
struct UpgradeStep {
    QString from;
    QString to;
    std::function<bool(const ConnectionPtr&)> run;
};

// The steps in the order the chain climbs them.
const QList<UpgradeStep>& upgradeSteps();

// The schema where step 2.04 keeps the tables of the old product structures and document notes
// it takes out of use, with their rows: nothing of the environment reads them any more.
QString retiredTablesSchema();

// Actu_ver: the chain on Cnx_prin. An environment without a version or older than 1.04a is
// refused with the reason and the program ends; a version no step names (1.04b) takes no step and
// gets the rebuild alone, keeping its version. Otherwise each
// step runs in one transaction with its version update, so that a step that fails leaves the
// environment at the version it had before that step; the closing rebuild (Actu_ent) joins the last step's
// transaction, so the environment reaches the program's version only with its server side built
// again. Progress goes to the activity window. True when the chain ran to its end; false after a
// failure, which the execution layer has shown.
bool Actu_ver();

} // namespace velmor
