#pragma once

// The goals of a benchmark run: each prints one line, met or not, and the run's exit status says
// whether all were met.
#include <QString>

#include <cstdio>

namespace velmor::bench {

// A run with a goal missed ends with status 2; 1 is a run that went wrong.
inline bool goalsMet = true;

inline QString decimal(double v, int decimals = 2)
{
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// `atMost`: the figure must not pass the bound; else it must not fall below it.
inline bool goal(const char* what, double figure, double bound, bool atMost = true)
{
    const bool met = atMost ? figure <= bound : figure >= bound;
    std::printf("Objetivo %s: %s %s %s: %s\n", what, qPrintable(decimal(figure)),
                atMost ? "<=" : ">=", qPrintable(decimal(bound)), met ? "cumplido" : "NO CUMPLIDO");
    std::fflush(stdout);
    goalsMet = goalsMet && met;
    return met;
}

inline int goalsStatus() { return goalsMet ? 0 : 2; }

} // namespace velmor::bench
