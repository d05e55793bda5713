#pragma once

// The statements a piece of work sends, one a line, as the layer's trace writes them: for the
// tests that a read does not send one statement per row.
#include "core/params.h"
#include "core/sqlexec.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace velmor::test {

inline QStringList tracedStatements(const std::function<void()>& work)
{
    QTemporaryDir dir;
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    const QString level = par().Acce_par;
    qputenv("XDG_STATE_HOME", dir.path().toUtf8());
    par().Acce_par = QStringLiteral("9");
    work();
    QFile f(traceFilePath());
    const bool read = f.open(QIODevice::ReadOnly);
    qputenv("XDG_STATE_HOME", state);
    par().Acce_par = level;
    return read ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
}

} // namespace velmor::test
