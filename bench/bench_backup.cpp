// Backup and restore of an environment through the backup window's runs (FrmCOPI::Resp_ent and
// Rest_ent: dump beside the name with its control file, then rename; restore into a database of
// its own while the control file is checked, check its structure, swap, drop the old one) against
// plain pg_dump -Fc and createdb + pg_restore of the same environment on the same server, in
// alternating rounds. The restore is timed to the swap, as pg_restore's side knows no replaced
// copy; with the drop of the replaced copy it is compared with a replacement by hand (pg_restore
// and the drop of the database replaced). After the first round both restored copies must hold
// the rows of every table of the environment. Prints the times and the median ratios. The
// environment is filled here with generated rows. Start it with bench/run-backup, which gives it
// a private server (PGHOST, PGUSER).
//   bench_backup [MEGABYTES [ROUNDS]]
#include "admin/FrmCOPI.h"
#include "benchsupport.h"
#include "core/connection.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "platform/process/process.h"
#include "schema/environment.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velmor;
using Clock = std::chrono::steady_clock;
using velmor::bench::median;

namespace {

// A box in the benchmark is a failure: say it and go on, never wait for anyone.
class BenchUi final : public Ui {
public:
    int messageBox(const QString& text, int) override
    {
        std::fprintf(stderr, "Mensaje: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    void processEvents() override { QCoreApplication::processEvents(); }
    [[noreturn]] void endProgram() override { std::exit(1); }
};
BenchUi benchUi;

const QString Env = QStringLiteral("Bench_Copia");
const QString Plain = QStringLiteral("bench_copia_plano");

[[noreturn]] void die(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "Error: %s %s\n", what, qPrintable(detail));
    std::exit(1);
}

double seconds(Clock::time_point a) { return std::chrono::duration<double>(Clock::now() - a).count(); }

void admin(const QString& sql)
{
    ConnectionPtr master;
    if (!Abre_cnx(master, QStringLiteral("master")) || !Grab_sql(sql, false, master))
        die("sentencia", sql);
    Cier_cnx(master);
}

void runPlain(const process::Command& c, const char* what)
{
    const process::Result r = process::run(c);
    if (!r.ok())
        die(what, QString::fromLocal8Bit(r.errorOutput));
}

// The plain client programs, as an administrator runs them by hand.
// Each timed run starts with clean shared buffers, so that neither side pays for writing out
// what the other left dirty (a database drop forces a checkpoint of everything).
void settle() { admin(QStringLiteral("CHECKPOINT")); }

double plainDump(const QString& file)
{
    settle();
    const auto a = Clock::now();
    runPlain({process::postgresProgram(QStringLiteral("pg_dump")),
              {QStringLiteral("--format=custom"), QStringLiteral("--file=") + file, QStringLiteral("--dbname=") + Env},
              {}},
             "pg_dump");
    return seconds(a);
}

// The plain restore goes into one of two databases in turn, so that like ours it replaces a copy
// restored a round earlier, which has had the time to be vacuumed meanwhile.
QString plainName(int round) { return round % 2 ? Plain + QStringLiteral("_b") : Plain; }

double plainRestore(const QString& file, int round, double* flushed, double* replaced)
{
    const QString target = plainName(round);
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(target));
    settle();
    const auto a = Clock::now();
    admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(target));
    runPlain({process::postgresProgram(QStringLiteral("pg_restore")),
              {QStringLiteral("--exit-on-error"), QStringLiteral("--dbname=") + target, file},
              {}},
             "pg_restore");
    const double s = seconds(a);
    // What the restored data costs to write out, which replacing the environment pays at once:
    // the drop of the replaced database forces a checkpoint.
    const auto c = Clock::now();
    admin(QStringLiteral("CHECKPOINT"));
    *flushed = s + seconds(c);
    // Replacing an environment by hand ends with the drop of the one replaced, as ours does.
    const auto d = Clock::now();
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(plainName(round + 1)));
    *replaced = *flushed + seconds(d);
    return s;
}

double ourDump(const QString& file)
{
    QString error;
    settle();
    const auto a = Clock::now();
    if (!FrmCOPI::Resp_ent(Env, file, {}, &error))
        die("respaldo", error);
    return seconds(a);
}

// The time to the swap; *whole with the drop of the replaced copy.
double ourRestore(const QString& file, double* whole)
{
    QString error;
    settle();
    const auto a = Clock::now();
    double toSwap = 0;
    if (!FrmCOPI::Rest_ent(Env, file, {}, &error, [&] { toSwap = seconds(a); }))
        die("restauración", error);
    *whole = seconds(a);
    return toSwap;
}

// The rows of every table of the database, one "table count" line each.
QStringList rowsPerTable(const QString& database)
{
    ConnectionPtr c;
    if (!Abre_cnx(c, database))
        die("conexión con", database);
    QStringList out;
    Recordset rs =
        Abre_rst(QStringLiteral("select c.relname || ' ' || (xpath('/row/n/text()', query_to_xml(format('select "
                                "count(*) as n from public.%I', c.relname), false, true, '')))[1]::text from pg_class "
                                "c join pg_namespace n on n.oid = c.relnamespace where n.nspname = 'public' and "
                                "c.relkind in ('r', 'p') order by c.relname"),
                 false, c);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        out << rs.field(0).toString();
    Cier_cnx(c);
    if (out.isEmpty())
        die("sin tablas en", database);
    return out;
}

void sameRows(const QStringList& expected, const QString& database)
{
    const QStringList got = rowsPerTable(database);
    for (qsizetype i = 0; i < std::max(expected.size(), got.size()); ++i)
        if (expected.value(i) != got.value(i))
            die("filas distintas en",
                QStringLiteral("%1: «%2», se esperaba «%3»").arg(database, got.value(i), expected.value(i)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    setUi(&benchUi);
    const int megabytes = bench::sizeArgument(argc, argv, 300, 1);
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    par().Snam_par = qEnvironmentVariable("PGHOST");
    par().switches.insert(QStringLiteral("SU"), qEnvironmentVariable("PGUSER"));
    par().Base_par = Env;

    // The environment: the full structure (which the restore checks) and one wide table of
    // generated rows with its key, about `megabytes` on disk.
    admin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(Env));
    QString error;
    if (!createEnvironment(Env, &error) || !Abre_cnx(Cnx_prin, Env) || !buildEnvironment(Cnx_prin))
        die("entorno", error);
    const long long rows = (long long)megabytes * 4200;
    std::printf("Generando %lld filas ...\n", rows);
    const auto g = Clock::now();
    if (!Grab_sql(QStringLiteral("create table atenciones (aten_rgt bigint primary key, paci_nom text, "
                                 "deta_ate text, impo_ate numeric(14,2), fech_ate timestamp)"))
        || !Grab_sql(QStringLiteral("insert into atenciones select g, 'Paciente ' || md5(g::text), "
                                    "repeat(md5((g * 7)::text), 3) || ' ñandú', (g %% 100000) / 100.0, "
                                    "timestamp '2020-01-01' + g * interval '1 minute' "
                                    "from generate_series(1, %1) g")
                         .arg(rows)
                         .replace(QStringLiteral("%%"), QStringLiteral("%")))
        || !Grab_sql(QStringLiteral("create index atenciones_fech on atenciones (fech_ate)"))
        || !Grab_sql(QStringLiteral("vacuum analyze atenciones")))
        die("carga");
    const QString size = Rspt_sql(QStringLiteral("select pg_size_pretty(pg_database_size(current_database()))"));
    std::printf("Entorno %s: %s (%.1f s)\n\n", qPrintable(Env), qPrintable(size), seconds(g));
    const QStringList rowsBefore = rowsPerTable(Env);

    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("velmor.dump"));
    const QString plain = dir.filePath(QStringLiteral("plano.dump"));
    std::vector<double> dumpRatio, restoreRatio, replacedRatio;
    for (int r = 0; r < rounds; ++r) {
        // Each side goes first in turn, so that a warm cache favours neither.
        double od, pd, orr, ow, pr, pf, px;
        if (r % 2 == 0) {
            od = ourDump(ours);
            pd = plainDump(plain);
            orr = ourRestore(ours, &ow);
            pr = plainRestore(plain, r, &pf, &px);
        } else {
            pd = plainDump(plain);
            od = ourDump(ours);
            pr = plainRestore(plain, r, &pf, &px);
            orr = ourRestore(ours, &ow);
        }
        if (r == 0) {
            sameRows(rowsBefore, Env);
            sameRows(rowsBefore, plainName(r));
            std::printf("Las dos copias restauradas tienen las filas del entorno (%lld tablas)\n",
                        static_cast<long long>(rowsBefore.size()));
        }
        dumpRatio.push_back(od / pd);
        restoreRatio.push_back(orr / pr);
        replacedRatio.push_back(ow / px);
        std::printf("Ronda %d: respaldo %.2f s (pg_dump %.2f s), restauración %.2f s hasta el reemplazo, %.2f s con "
                    "la eliminación del anterior (pg_restore %.2f s, %.2f s con CHECKPOINT, %.2f s con DROP "
                    "DATABASE)\n",
                    r + 1, od, pd, orr, ow, pr, pf, px);
    }
    std::printf("\nArchivo de respaldo: %.1f MB\n", QFileInfo(ours).size() / 1e6);
    std::printf("Relación restauración con la eliminación del anterior / reemplazo a mano (pg_restore + "
                "DROP DATABASE del anterior): %.3f (sin objetivo)\n",
                median(replacedRatio));
    bench::goal("respaldo, Resp_ent / pg_dump", median(dumpRatio), 1.05);
    bench::goal("restauración, Rest_ent / pg_restore", median(restoreRatio), 1.05);
    Cier_cnx(Cnx_prin);
    admin(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(Env));
    for (int r = 0; r < 2; ++r)
        admin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(plainName(r)));
    return bench::goalsStatus();
}
