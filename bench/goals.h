#pragma once

// The goals of a benchmark run: each prints one line, met or not, and the run's exit status says
// whether all were met.
#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace velmor::bench {

// A run with a goal missed ends with status 2; 1 is a run that went wrong.
inline bool goalsMet = true;

inline QString decimal(double v, int decimals = 2)
{
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The machine's load of the last minute beside the processors it has, for the goal lines: a figure
// taken while more processes wait to run than there are processors measures the others as much
// as the program, so its line says it.
inline QString loadNote()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    const unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
    bool ok = false;
    const double load = f.open(QIODevice::ReadOnly)
                            ? QString::fromLatin1(f.readAll()).split(QLatin1Char(' ')).value(0).toDouble(&ok)
                            : 0.0;
    if (!ok)
        return QStringLiteral("carga desconocida");
    QString note = QStringLiteral("carga %1 con %2 procesadores").arg(decimal(load, 1)).arg(cpus);
    if (load > cpus)
        note += QStringLiteral(": tomada bajo una carga que le quita valor");
    return note;
}

// `atMost`: the figure must not pass the bound; else it must not fall below it.
inline bool goal(const char* what, double figure, double bound, bool atMost = true)
{
    const bool met = atMost ? figure <= bound : figure >= bound;
    std::printf("Objetivo %s: %s %s %s: %s (%s)\n", what, qPrintable(decimal(figure)),
                atMost ? "<=" : ">=", qPrintable(decimal(bound)), met ? "cumplido" : "NO CUMPLIDO",
                qPrintable(loadNote()));
    std::fflush(stdout);
    goalsMet = goalsMet && met;
    return met;
}

// The same measure at a tenth of the rows and at all of them: the cost must grow no faster than
// the rows, with room for what a small run does not amortise (at most 12 x for 10 x the rows).
inline bool growth(const char* what, double tenthSeconds, double wholeSeconds)
{
    std::printf("%s: %s ms con un décimo de las filas, %s ms con todas\n", what,
                qPrintable(decimal(tenthSeconds * 1000.0, 1)), qPrintable(decimal(wholeSeconds * 1000.0, 1)));
    const QString line = QStringLiteral("crecimiento de %1, todas / un décimo").arg(QString::fromUtf8(what));
    return goal(qPrintable(line), tenthSeconds > 0 ? wholeSeconds / tenthSeconds : 0.0, 12.0);
}

inline int goalsStatus() { return goalsMet ? 0 : 2; }

} // namespace velmor::bench
