// The draw of the next voucher number (Nume_max) of every numbered table at 10,000, 100,000,
// 1,000,000 and 5,000,000 rows, against a statement written by hand over the table's own key on
// the number (its highest eight-digit number, read backwards), prepared and sent by libpq on the
// same connection. One number in a thousand is typed by hand with a letter, which no draw counts; a
// transit's draw within its kind counts one kind of two. Before the times count both sides must
// give the same highest number, the draw one more. Goals: for each table the draw at ten times
// the rows (five times, the last step) takes at most 1,5 times as many round trips of a one-row
// statement through the layer, and at the largest size at most 1,5 times the hand-written
// statement. Each table is filled, measured and emptied
// in turn. Start it with bench/run-numbers, which gives it a private server (PGHOST) and an
// environment of its own (VELMOR_BENCH_DB).
//   bench_numbers [FILAS MÁXIMAS]
#include "benchsupport.h"
#include "lookups/logic/codes.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <cstdio>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

struct Numbered {
    const char* table;
    const char* column;
    const char* also; // the draw's further condition, "" for none
};
const Numbered Tables[] = {
    {"atencion_prin", "aten_ate", ""},
    {"internac_prin", "inte_int", ""},
    {"intealta_prin", "inta_ina", ""},
    {"liquidac_prin", "liqu_liq", ""},
    {"recetas_prin", "rece_rec", ""},
    {"estudios_prin", "estu_est", ""},
    {"protocol_prin", "prot_prt", ""},
    {"fondos_prin", "fond_fnd", ""},
    {"cirugias_prin", "ciru_cir", ""},
    {"inteindi_prin", "indi_ini", ""},
    {"prorroga_prin", "pror_prg", ""},
    {"reservas_prin", "rese_res", ""},
    {"manuales_prin", "manu_man", ""},
    {"tickets_prin", "tick_tck", ""},
    {"liquimpu_prin", "liqi_lqi", ""},
    {"transito_prin", "tran_tra", ""},
    {"transito_prin", "tran_tra", "tipo_tra = 'DES'"},
};

void run(const QString& sql) { PQclear(rawQuery(sql)); }

// Rows `from` to `to` of the table: eight-digit numbers, one in a thousand with a letter in front
// of a higher number, a transit of each kind in turn.
void fill(const Numbered& n, int from, int to)
{
    const bool kinds = QLatin1String(n.table) == QLatin1String("transito_prin");
    run(QStringLiteral("insert into %1 (%2%3) select case when g % 1000 = 0 then 'A' || lpad((g + 5000000)::text, "
                       "7, '0') else lpad(g::text, 8, '0') end%4 from generate_series(%5, %6) g")
            .arg(QLatin1String(n.table), QLatin1String(n.column), kinds ? QStringLiteral(", tipo_tra") : QString(),
                 kinds ? QStringLiteral(", case when g % 2 = 0 then 'DES' else 'TRA' end") : QString())
            .arg(from)
            .arg(to));
}

// What a hand writes for the highest number: the table's key on the number read backwards from
// the highest eight digits, below the numbers typed with a letter, which sort above them.
QString handWritten(const Numbered& n)
{
    return QStringLiteral("select %1 from %2 where %1 <= '99999999' and %1 ~ '^[0-9]{8}$'%3 order by %1 desc limit 1")
        .arg(QLatin1String(n.column), QLatin1String(n.table),
             *n.also ? QStringLiteral(" and ") + QLatin1String(n.also) : QString());
}

// The draw, the hand-written read, and a statement of one row through the layer, which is the
// round trip the draw cannot go below: the growth is told in round trips, so that the machine's
// load drifting from one size to the next does not pass for the table's size.
struct Measure {
    double draw = 0, hand = 0, trip = 0;
    double trips() const { return draw / trip; }
};

// The hand-written read prepared once on the connection, as a client that sends it on every save
// would: both sides then run a plan made before.
PGresult* runHand(const QString& sql)
{
    static QStringList prepared;
    const QByteArray name = "mano_" + QByteArray::number(qHash(sql), 16);
    if (!prepared.contains(sql)) {
        PQclear(PQprepare(raw, name.constData(), sql.toUtf8().constData(), 0, nullptr));
        prepared << sql;
    }
    PGresult* r = PQexecPrepared(raw, name.constData(), 0, nullptr, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "Error: %s\n", PQerrorMessage(raw));
        std::exit(1);
    }
    return r;
}

// Alternate draws and hand-written reads, so that drift on the server falls on both; the medians.
Measure measure(const Numbered& n)
{
    const QString table = QString::fromLatin1(n.table).toUpper(), column = QLatin1String(n.column),
                  also = QLatin1String(n.also), hand = handWritten(n);
    const QString highest = rawRows(hand).value(0).trimmed();
    const QString drawn = Nume_max(table, column, 1, also);
    if (drawn.isEmpty() || drawn.toLongLong() != highest.toLongLong() + 1) {
        std::fprintf(stderr, "Error: %s%s: el sorteo dio «%s», la sentencia «%s»\n", n.table,
                     *n.also ? " (por tipo)" : "", qPrintable(drawn), qPrintable(highest));
        std::exit(1);
    }
    std::vector<double> draws, hands, trips;
    for (int round = 0; round < 301; ++round) {
        const auto a = Clock::now();
        (void)Nume_max(table, column, 1, also);
        const auto b = Clock::now();
        PQclear(runHand(hand));
        const auto c = Clock::now();
        (void)Rspt_sql(QStringLiteral("select 1"));
        const auto d = Clock::now();
        draws.push_back(seconds(b - a));
        hands.push_back(seconds(c - b));
        trips.push_back(seconds(d - c));
    }
    return {median(draws), median(hands), median(trips)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int most = sizeArgument(argc, argv, 5000000, 10000);
    std::vector<int> sizes;
    for (const int s : {10000, 100000, 1000000, 5000000})
        if (s <= most)
            sizes.push_back(s);
    if (most < 5000000)
        std::printf("Corrida reducida (hasta %d filas): sus cifras no son las del tamaño completo\n", sizes.back());
    if (!openEnvironment())
        return 1;

    std::printf("Sorteo del próximo número, Nume_max / sentencia a mano, en ms, y en viajes de ida y vuelta "
                "(una sentencia de una fila por la capa):\n");
    std::printf("  %-16s %-8s", "tabla", "");
    for (const int s : sizes)
        std::printf(" %23d", s);
    std::printf("\n");
    QString lastTable;
    std::vector<std::vector<Measure>> all;
    for (const Numbered& n : Tables) {
        if (lastTable != QLatin1String(n.table)) {
            // The tables of the earlier draws are emptied: only the one measured is large.
            if (!lastTable.isEmpty())
                run(QStringLiteral("truncate %1").arg(lastTable));
            int filled = 0;
            std::vector<Measure> kinds[2];
            for (const int s : sizes) {
                PQclear(rawQuery("set session_replication_role = replica"));
                fill(n, filled + 1, s);
                PQclear(rawQuery("set session_replication_role = origin"));
                run(QStringLiteral("vacuum analyze %1").arg(QLatin1String(n.table)));
                filled = s;
                // The draws of one table at each size, before it grows.
                for (const Numbered& m : Tables)
                    if (QLatin1String(m.table) == QLatin1String(n.table))
                        kinds[*m.also ? 1 : 0].push_back(measure(m));
            }
            for (const auto& k : kinds)
                if (!k.empty())
                    all.push_back(k);
            lastTable = QLatin1String(n.table);
        }
    }
    run(QStringLiteral("truncate %1").arg(lastTable));

    for (size_t t = 0; t < all.size(); ++t) {
        const Numbered& n = Tables[t];
        std::printf("  %-16s %-8s", n.table, *n.also ? "por tipo" : "");
        for (const Measure& m : all[t])
            std::printf(" %7s /%7s (%4s)", qPrintable(decimal(m.draw * 1000, 3)), qPrintable(decimal(m.hand * 1000, 3)),
                        qPrintable(decimal(m.trips(), 1)));
        std::printf("\n");
    }
    std::printf("\n");
    for (size_t t = 0; t < all.size(); ++t) {
        const Numbered& n = Tables[t];
        const QString what =
            QString::fromLatin1(n.table).toUpper() + (*n.also ? QStringLiteral(" por tipo") : QString());
        double worst = 0;
        for (size_t i = 1; i < all[t].size(); ++i)
            worst = std::max(worst, all[t][i].trips() / all[t][i - 1].trips());
        if (all[t].size() > 1)
            goal(qPrintable(QStringLiteral("sorteo de %1, crecimiento con 10 veces las filas").arg(what)), worst, 1.5);
        goal(qPrintable(
                 QStringLiteral("sorteo de %1 con %2 filas, Nume_max / sentencia a mano").arg(what).arg(sizes.back())),
             all[t].back().draw / all[t].back().hand, 1.5);
    }
    return goalsStatus();
}
