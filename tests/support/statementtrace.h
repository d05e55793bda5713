#pragma once

// The statements a piece of work sends, one a line, as the layer's trace writes them: for the
// tests that a read does not send one statement per row, and for the benchmarks that replay or
// count what the layer sent.
#include "core/params.h"
#include "core/sqlexec.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace velmor::test {

// The trace is read from a state folder made for this one capture, so that processes capturing
// at once never read or remove each other's, and the OS user's own trace is never touched.
inline QStringList tracedStatements(const std::function<void()>& work)
{
    QTemporaryDir dir;
    const bool stateSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    const QString level = par().Acce_par;
    qputenv("XDG_STATE_HOME", QFile::encodeName(dir.path()));
    par().Acce_par = QStringLiteral("9");
    work();
    QFile f(traceFilePath());
    const bool read = f.open(QIODevice::ReadOnly);
    if (stateSet)
        qputenv("XDG_STATE_HOME", state);
    else
        qunsetenv("XDG_STATE_HOME");
    par().Acce_par = level;
    return read ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

} // namespace velmor::test
