#pragma once

// What the benchmarks that time our layer against libpq on one connection share: a message box
// that ends the run, the environment's connection, the raw statement and the median of rounds.
#include "core/connection.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QByteArray>
#include <QString>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace velmor::bench {

using Clock = std::chrono::steady_clock;

// Any message the layer shows means the run went wrong: it is printed and the run ends.
class FailingUi final : public Ui {
public:
    int messageBox(const QString& text, int) override
    {
        std::fprintf(stderr, "Mensaje: %s\n", qPrintable(text));
        std::exit(1);
    }
    void processEvents() override {}
    [[noreturn]] void endProgram() override { std::exit(1); }
};

// The libpq connection under Cnx_prin, for the raw statements.
inline PGconn* raw = nullptr;

// Opens the environment of the private server that the run script gives (PGHOST, PGUSER,
// VELMOR_BENCH_DB) on Cnx_prin, with a failing message box.
inline bool openEnvironment()
{
    static FailingUi ui;
    setUi(&ui);
    par().Snam_par = qEnvironmentVariable("PGHOST");
    par().switches.insert(QStringLiteral("SU"), qEnvironmentVariable("PGUSER", QStringLiteral("postgres")));
    par().Base_par = qEnvironmentVariable("VELMOR_BENCH_DB", QStringLiteral("velmor_bench"));
    if (!Abre_cnx(Cnx_prin, par().Base_par))
        return false;
    raw = Cnx_prin->pg()->raw();
    return true;
}

// A statement sent by libpq itself, with at most one text parameter; an error ends the run.
inline PGresult* rawQuery(const QString& sql, const QByteArray& param = {})
{
    const char* values[] = {param.constData()};
    PGresult* r =
        PQexecParams(raw, sql.toUtf8().constData(), param.isNull() ? 0 : 1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "Error: %s\n", PQerrorMessage(raw));
        std::exit(1);
    }
    return r;
}

// The size a run is asked for as its first argument, at least `least`; `fallback` without one.
inline int sizeArgument(int argc, char** argv, int fallback, int least = 1000)
{
    return argc > 1 ? std::max(least, std::atoi(argv[1])) : fallback;
}

inline double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace velmor::bench
