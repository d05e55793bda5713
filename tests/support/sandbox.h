#pragma once

#include "core/connection.h"

#include <QString>
#include <QStringList>

namespace velmor::test {

// The run's PostgreSQL sandbox: its socket folder, reached as the superuser "postgres".
QString sandboxSocket();

// The sandbox's TCP side with TLS: its loopback address (port 5432), the authority that signed
// its certificate, another authority that signed nothing of it, and the password "postgres"
// logs in with there.
struct SandboxTcp {
    QString address;
    QString authority;
    QString otherAuthority;
    QString password;
};
const SandboxTcp& sandboxTcp();

// This test process's own database, copied from the sandbox's template environment on first use
// and dropped when the process ends.
QString testDatabase();

// An administrative libpq connection to a sandbox database (the server's own by default).
std::unique_ptr<db::PgConnection> adminConnection(const QString& database = QStringLiteral("postgres"));
// Drops the databases a test made, forcing their sessions out. A server out of reach is the
// test's failure already: nothing is dropped then, and the tear-down goes on.
void dropDatabases(const QStringList& names);

// Points the run-time parameters at the sandbox and opens Cnx_prin on the test database.
void useSandbox();

// Gives the test process settings and data folders of its own (XDG_CONFIG_HOME, XDG_DATA_HOME
// in a temporary folder removed at its end), so that no test writes into the user's. The test
// mains call it first.
void useTemporaryHome();

} // namespace velmor::test
