/*
 * Runs outside programs to their end while keeping the caller responsive, and finds the PostgreSQL
 * client programs. The result gathers start, crash, exit code and the tail of the error output.
 */
#include "platform/process/process.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QVersionNumber>

namespace velmor::process {

Result run(const Command& command, const std::function<void()>& idle)
{
    QProcess p;
    p.setProgram(command.program);
    p.setArguments(command.arguments);
    // Starts from our own environment because setProcessEnvironment replaces the whole set;
    // entries of the command win over inherited ones of the same name.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = command.environment.cbegin(); it != command.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());

    Result r;
    p.start();
    if (!p.waitForStarted(30000)) {
        p.kill();
        p.waitForFinished(5000);
        // The untouched Result has started false and exit code -1, so ok() is false.
        return r;
    }
    r.started = true;
    constexpr qsizetype Keep = 64 * 1024;
    // With idle the wait is cut into 20 ms slices; without it, one wait lasts until the end, with
    // no time limit.
    while (!p.waitForFinished(idle ? 20 : -1)) {
        // waitForFinished also returns false for a process that is already over; without this
        // check the loop could go on.
        if (p.state() == QProcess::NotRunning)
            break;
        r.errorOutput += p.readAllStandardError();
        // Keeps the newest bytes: 60000 held plus 10000 read drops the first 4464.
        if (r.errorOutput.size() > Keep)
            r.errorOutput = r.errorOutput.right(Keep);
        if (idle)
            idle();
    }
    r.errorOutput += p.readAllStandardError();
    if (r.errorOutput.size() > Keep)
        r.errorOutput = r.errorOutput.right(Keep);
    r.crashed = p.exitStatus() != QProcess::NormalExit;
    r.exitCode = p.exitCode();
    return r;
}

QString postgresProgram(const QString& name)
{
    QString best;
    QVersionNumber bestVersion;
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& v : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = root.filePath(v + QStringLiteral("/bin/") + name);
        // Compared as numbers: 16 beats 9.6, which as text would sort later.
        const QVersionNumber version = QVersionNumber::fromString(v);
        if (QFileInfo(path).isExecutable() && (best.isEmpty() || version > bestVersion)) {
            best = path;
            bestVersion = version;
        }
    }
    return best.isEmpty() ? QStandardPaths::findExecutable(name) : best;
}

} // namespace velmor::process
