// Runs each statement kind through the execution layer and through raw libpq with the same final
// text on the same server, then prints the ratio of the two (goal <= 1,10 each). Both sides use
// the same server connection, so the server's share of the time is the same for both. Start it
// with bench/run-sqlexec, which gives it a private server (PGHOST) and a database of its own.
// Before timing, both sides must give the same values; a statement that fails ends the run.
#include "benchsupport.h"

#include "core/connection.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace velmor;

namespace {

PGconn* raw = nullptr;

void rawExec(const char* sql)
{
    PGresult* r = PQexec(raw, sql);
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(raw));
        std::exit(1);
    }
    PQclear(r);
}

// A read by raw libpq; one that fails or finds nothing ends the run, as the layer's would.
PGresult* rawRead(const char* sql)
{
    PGresult* r = PQexec(raw, sql);
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) == 0) {
        std::fprintf(stderr, "Error: %s: %s\n", sql, PQerrorMessage(raw));
        std::exit(1);
    }
    return r;
}

// One value: the layer converts it to the workstation's text; raw libpq hands over the bytes.
void Layer_Rspt_sql(benchmark::State& s)
{
    for (auto _ : s)
        benchmark::DoNotOptimize(Rspt_sql("select nomb from [bench_filas] where id = 500"));
}
void Raw_Rspt_sql(benchmark::State& s)
{
    for (auto _ : s) {
        PGresult* r = rawRead("select nomb from bench_filas where id = 500");
        benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, 0, 0)));
        PQclear(r);
    }
}

// A thousand rows read field by field. Each side gives back what it read, row by row, for the
// check that both read the same.
QStringList readLayer(bool keep = false)
{
    QStringList rows;
    Recordset rs = Abre_rst("select id, nomb, impo from [bench_filas] order by id");
    long long sum = 0;
    for (; !rs.eof(); rs.moveNext()) {
        sum += rs.field(0).toLongLong();
        const QString name = rs.field(1).toString();
        const QVariant amount = rs.field(2);
        if (keep)
            rows << QStringLiteral("%1|%2|%3").arg(rs.field(0).toLongLong()).arg(name, regionalText(amount));
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(amount);
    }
    benchmark::DoNotOptimize(sum);
    return rows;
}
QStringList readRaw(bool keep = false)
{
    QStringList rows;
    PGresult* r = rawRead("select id, nomb, impo from bench_filas order by id");
    long long sum = 0;
    const int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
        const long long id = std::strtoll(PQgetvalue(r, i, 0), nullptr, 10);
        sum += id;
        const QString name = QString::fromUtf8(PQgetvalue(r, i, 1));
        const QByteArray amount(PQgetvalue(r, i, 2));
        if (keep)
            rows << QStringLiteral("%1|%2|%3").arg(id).arg(name, QString::fromLatin1(amount));
        benchmark::DoNotOptimize(name);
        benchmark::DoNotOptimize(amount);
    }
    PQclear(r);
    benchmark::DoNotOptimize(sum);
    return rows;
}
void Layer_Abre_rst(benchmark::State& s)
{
    for (auto _ : s)
        readLayer();
}
void Raw_Abre_rst(benchmark::State& s)
{
    for (auto _ : s)
        readRaw();
}

void layerInsert()
{
    if (!Grab_sql("insert into [bench_altas] (nomb, impo) values ('ALTA DE PRUEBA', 12.5)"))
        std::exit(1);
}
void Layer_Grab_sql(benchmark::State& s)
{
    for (auto _ : s)
        layerInsert();
}
void Raw_Grab_sql(benchmark::State& s)
{
    for (auto _ : s)
        rawExec("insert into bench_altas (nomb, impo) values ('ALTA DE PRUEBA', 12.5)");
}

BENCHMARK(Layer_Rspt_sql);
BENCHMARK(Raw_Rspt_sql);
BENCHMARK(Layer_Abre_rst);
BENCHMARK(Raw_Abre_rst);
BENCHMARK(Layer_Grab_sql);
BENCHMARK(Raw_Grab_sql);

// The printed ratio alternates short runs of both sides and takes the median of the per-round
// ratios, so that drift on the server (a growing table, a checkpoint) falls on both alike.
template <typename Layer, typename Raw>
double interleavedRatio(Layer layer, Raw raw, int perRound)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    for (int round = 0; round < 41; ++round) {
        const auto a = Clock::now();
        for (int i = 0; i < perRound; ++i)
            layer();
        const auto b = Clock::now();
        for (int i = 0; i < perRound; ++i)
            raw();
        const auto c = Clock::now();
        ratios.push_back(std::chrono::duration<double>(b - a).count() / std::chrono::duration<double>(c - b).count());
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!bench::openEnvironment())
        return 1;
    raw = bench::raw;
    rawExec("drop table if exists bench_filas, bench_altas");
    rawExec("create table bench_filas (id integer primary key, nomb varchar(64), impo numeric(12,2))");
    rawExec("insert into bench_filas select i, 'PACIENTE NUMERO ' || i, i * 1.25 from generate_series(1, 1000) i");
    rawExec("create table bench_altas (id integer generated by default as identity, nomb varchar(64), "
            "impo numeric(12,2))");

    // Both sides read the same: the value, and every row with every field (the amount in the
    // workstation's text on the layer's side, the server's on libpq's).
    const QString one = Rspt_sql("select nomb from [bench_filas] where id = 500");
    if (one != QLatin1String("PACIENTE NUMERO 500")) {
        std::fprintf(stderr, "Rspt_sql dio «%s»\n", qPrintable(one));
        return 1;
    }
    QStringList fromRaw = readRaw(true);
    for (QString& row : fromRaw) {
        // The server's 12.50 is the workstation's 12,5.
        QString amount = row.section(QLatin1Char('|'), 2);
        while (amount.contains(QLatin1Char('.')) && (amount.endsWith(QLatin1Char('0')) || amount.endsWith('.')))
            amount.chop(1);
        row = row.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') + amount.replace(QLatin1Char('.'), ',');
    }
    const QStringList fromLayer = readLayer(true);
    if (fromLayer.size() != 1000 || fromLayer != fromRaw) {
        std::fprintf(stderr, "Abre_rst no leyó lo mismo que libpq (%lld filas)\n",
                     static_cast<long long>(fromLayer.size()));
        return 1;
    }
    const auto inserted = [] {
        PGresult* r = rawRead("select count(*) from bench_altas where nomb = 'ALTA DE PRUEBA' and impo = 12.5");
        const long long n = std::atoll(PQgetvalue(r, 0, 0));
        PQclear(r);
        return n;
    };
    const long long before = inserted();
    layerInsert();
    rawExec("insert into bench_altas (nomb, impo) values ('ALTA DE PRUEBA', 12.5)");
    if (inserted() != before + 2) {
        std::fprintf(stderr, "Grab_sql no grabó la fila\n");
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();

    std::printf("\nCosto de la capa de ejecución frente a libpq:\n");
    const double rspt =
        interleavedRatio([] { benchmark::DoNotOptimize(Rspt_sql("select nomb from [bench_filas] where id = 500")); },
                         [] {
                             PGresult* r = rawRead("select nomb from bench_filas where id = 500");
                             benchmark::DoNotOptimize(QString::fromUtf8(PQgetvalue(r, 0, 0)));
                             PQclear(r);
                         },
                         200);
    const double abre = interleavedRatio([] { readLayer(); }, [] { readRaw(); }, 20);
    const double grab =
        interleavedRatio([] { layerInsert(); },
                         [] { rawExec("insert into bench_altas (nomb, impo) values ('ALTA DE PRUEBA', 12.5)"); }, 200);
    bench::goal("Rspt_sql / libpq", rspt, 1.10);
    bench::goal("Abre_rst / libpq", abre, 1.10);
    bench::goal("Grab_sql / libpq", grab, 1.10);
    return bench::goalsStatus();
}
