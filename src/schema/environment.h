#pragma once

#include "core/connection.h"

#include <QList>
#include <QString>

#include <functional>

// Creation of a work environment's database on the server, and the build of its server side.
namespace velmor {

// "" when the name can be a new environment's name: letters without accents, digits and
// underscores, starting with a letter, at most 63 characters. Otherwise the Spanish reason.
QString checkEnvironmentName(const QString& name);

// Creates the database of a new, empty environment on the server of the run-time parameters,
// through a connection of its own to the server's own database: Spanish collation (Ñ after N),
// UTF-8, and the pgcrypto extension that the login check hashes passwords with. The name is
// used as given (the caller upper-cases a typed name). A name that checkEnvironmentName refuses,
// or that is taken, is refused with the reason in *error and nothing shown; a statement the
// server refuses is shown by the execution layer and *error says which step failed.
bool createEnvironment(const QString& name, QString* error);

// One step of the build of an environment's server side.
struct BuildStep {
    QString name; // the builder's name: "Tabl_sqs", "Indi_sqs", ...
    std::function<bool(const ConnectionPtr&)> run;
};

// The steps in the order every full build runs them.
const QList<BuildStep>& environmentBuildSteps();

// Runs every step on the server connection as one transaction: a failure leaves the environment
// as it was. `progress` hears each step's name before it runs.
bool buildEnvironment(const ConnectionPtr& cnx, const std::function<void(const QString& step)>& progress = {});

} // namespace velmor
