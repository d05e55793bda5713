#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace velmor::process {

// One run of an outside program: always an argument list, never a shell line. Values that must
// not be seen in the process list (passwords) go in `environment`, which is added to the
// program's own environment.
struct Command {
    QString program;
    QStringList arguments;
    QHash<QString, QString> environment;
};

struct Result {
    bool started = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray errorOutput; // what the program wrote on its error channel (the last 64 KB)
    bool ok() const { return started && !crashed && exitCode == 0; }
};

// Runs the command to its end. `idle` is called every few milliseconds while it runs, so that
// the caller's windows keep answering; the program's output channel is discarded.
Result run(const Command& command, const std::function<void()>& idle = {});

// The full path of a PostgreSQL client program ("pg_dump", "pg_restore"): the newest of the
// server packages' folders, else the one on PATH; "" when neither has it. The newest copy is
// preferred because these programs refuse servers newer than themselves.
QString postgresProgram(const QString& name);

} // namespace velmor::process
