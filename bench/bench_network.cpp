// 8 workstations saving at once under the save lock, each on its own connection: over TCP with
// TLS verified against the clinic's authority, and over the server's local socket, in one run
// and on one server. The goal: TCP with TLS keeps at least 0.9 of the socket's saves per second.
//   bench_network [SAVES_PER_SESSION]   (VELMOR_BENCH_SESSIONS gives another number of sessions)
// The run script gives the server: VELMOR_BENCH_SOCKET, VELMOR_BENCH_TCP (address), its
// authority VELMOR_BENCH_CA and the password of "postgres" there, VELMOR_BENCH_PASSWORD.
#include "benchsupport.h"

#include "core/literals.h"
#include "core/savelock.h"
#include "core/startup.h"

#include <QCoreApplication>

#include <sys/wait.h>
#include <unistd.h>

using namespace velmor;
using namespace velmor::bench;

namespace {

const int Sessions =
    qEnvironmentVariableIsSet("VELMOR_BENCH_SESSIONS") ? qEnvironmentVariableIntValue("VELMOR_BENCH_SESSIONS") : 8;
constexpr int Rounds = 3;
const QString Db = QStringLiteral("velmor_template");

struct Way {
    const char* name;
    QString server;
    QString authority;
};

bool open(const Way& way)
{
    static FailingUi ui;
    setUi(&ui);
    par().Snam_par = way.server;
    par().switches.insert(QStringLiteral("SU"), QStringLiteral("postgres"));
    par().switches.insert(QStringLiteral("SP"), qEnvironmentVariable("VELMOR_BENCH_PASSWORD"));
    par().Base_par = Db;
    par().Usua_par = QStringLiteral("BANCO");
    return Abre_cnx(Cnx_prin, Db);
}

// A save as a form makes one: the next number of its series, the header and two lines.
bool save(int session)
{
    return Grab_exc(nullptr, QStringLiteral("FRMBANC"),
                    [session] {
                        const QString number = Rspt_sql("select coalesce(max(nume), 0) + 1 from banco_red");
                        return Grab_sql(QStringLiteral("insert into banco_red (nume, sesi, item) values (%1, %2, 0)")
                                            .arg(number)
                                            .arg(session))
                               && Grab_sql(
                                   QStringLiteral("insert into banco_red (nume, sesi, item) values (%1, %2, 1), "
                                                  "(%1, %2, 2)")
                                       .arg(number)
                                       .arg(session));
                    })
           == SaveResult::Committed;
}

// Numbers saved twice so far, over all runs.
qint64 duplicates = 0;

// Every run starts on an empty table: the next number is read by scanning it, so a run that
// found the rows of the runs before it would save slower for that alone.
bool emptyTable(const Way& socket)
{
    if (!writeServerAuthority({}) || !open(socket))
        return false;
    duplicates += Rspt_sql("select count(*) from (select nume from banco_red where item = 0 "
                           "group by nume having count(*) > 1) d")
                      .toLongLong();
    const bool ok = Grab_sql(QStringLiteral("truncate banco_red"));
    Cier_cnx(Cnx_prin); // the sessions are forked without it
    return ok;
}

struct Run {
    double savesPerSecond = 0;
    double holdMs = 0; // the median of the sessions' median lock hold per save
    QStringList rows;  // what the run left: each number with its lines, and each session's saves
};

QStringList leftRows()
{
    return layerRows("select nume, string_agg(item::text, ',' order by item), count(distinct sesi) from banco_red "
                     "group by nume order by nume")
           + layerRows("select 'sesión ' || sesi, count(*) from banco_red group by sesi order by sesi");
}

// One run: 8 processes connect, wait until all are ready, then save at once.
Run run(const Way& way, const Way& socket, int perSession)
{
    int ready[2], go[2], held[2];
    if (!emptyTable(socket))
        std::exit(1);
    // Written once for the sessions, which only read it: eight writers of one settings file
    // would wait on its lock.
    if (!writeServerAuthority(way.authority) || pipe(ready) != 0 || pipe(go) != 0 || pipe(held) != 0)
        std::exit(1);
    std::vector<pid_t> pids;
    for (int s = 0; s < Sessions; ++s) {
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            close(go[1]);
            // The save lock waits in an event loop: each session has its application, made
            // after the fork, as a workstation program has its own.
            int argc = 1;
            char name[] = "bench_network";
            char* argv[] = {name, nullptr};
            QCoreApplication app(argc, argv);
            if (!open(way))
                _exit(1);
            const char r = 'r';
            if (write(ready[1], &r, 1) != 1)
                _exit(1);
            char c;
            (void)read(go[0], &c, 1); // the parent closes it: all start together
            std::vector<double> holds;
            for (int i = 0; i < perSession; ++i) {
                if (!save(s))
                    _exit(1);
                holds.push_back(lastSaveLockHoldMs());
            }
            Cier_cnx(Cnx_prin);
            const double hold = median(holds);
            if (write(held[1], &hold, sizeof hold) != sizeof hold)
                _exit(1);
            _exit(0);
        }
        pids.push_back(pid);
    }
    close(ready[1]);
    close(go[0]);
    for (int s = 0; s < Sessions; ++s) {
        char r;
        if (read(ready[0], &r, 1) != 1) {
            std::fprintf(stderr, "Una sesión no pudo conectarse (%s)\n", way.name);
            std::exit(1);
        }
    }
    const auto start = Clock::now();
    close(go[1]);
    bool ok = true;
    for (const pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    const double secs = seconds(Clock::now() - start);
    close(ready[0]);
    close(held[1]);
    std::vector<double> holds(size_t(Sessions), 0.0);
    for (double& h : holds)
        ok = ok && read(held[0], &h, sizeof h) == sizeof h;
    close(held[0]);
    if (!ok || !writeServerAuthority({}) || !open(socket)) {
        std::fprintf(stderr, "Una sesión falló (%s)\n", way.name);
        std::exit(1);
    }
    const QStringList rows = leftRows();
    Cier_cnx(Cnx_prin);
    return {Sessions * perSession / secs, median(holds), rows};
}

} // namespace

int main(int argc, char** argv)
{
    const int perSession = argc > 1 ? std::max(10, std::atoi(argv[1])) : 200;
    const Way socket{"socket", qEnvironmentVariable("VELMOR_BENCH_SOCKET"), {}};
    const Way tls{"TCP+TLS", qEnvironmentVariable("VELMOR_BENCH_TCP"), qEnvironmentVariable("VELMOR_BENCH_CA")};
    if (!writeServerAuthority({}) || !open(socket)
        || !Grab_sql(QStringLiteral("create table if not exists banco_red (nume int, sesi int, item int)")))
        return 1;
    Cier_cnx(Cnx_prin); // the sessions are forked without it
    std::vector<double> bySocket, byTls, holdSocket, holdTls;
    // Interleaved, so that whatever else the machine does weighs on both alike.
    bool same = true;
    for (int r = 0; r < Rounds; ++r) {
        const Run s = run(socket, socket, perSession);
        const Run t = run(tls, socket, perSession);
        // Both ways leave the same rows: every number once with its three lines of one session.
        const QByteArray what = QStringLiteral("filas de la vuelta %1, socket y TCP+TLS").arg(r + 1).toUtf8();
        same = sameRows(what.constData(), s.rows, t.rows) && same;
        bySocket.push_back(s.savesPerSecond);
        holdSocket.push_back(s.holdMs);
        byTls.push_back(t.savesPerSecond);
        holdTls.push_back(t.holdMs);
    }
    if (!emptyTable(socket) || !open(socket))
        return 1;
    Grab_sql(QStringLiteral("drop table banco_red"));
    const double a = median(bySocket), b = median(byTls);
    std::printf("%d sesiones, %d grabaciones cada una, mediana de %d vueltas\n", Sessions, perSession, Rounds);
    std::printf("  socket local: %8.1f grabaciones/s, retención del bloqueo %.3f ms por grabación\n", a,
                median(holdSocket));
    std::printf("  TCP con TLS:  %8.1f grabaciones/s, retención del bloqueo %.3f ms por grabación\n", b,
                median(holdTls));
    std::printf("  números repetidos: %lld\n", static_cast<long long>(duplicates));
    goal("grabaciones por segundo, TCP+TLS / socket", b / a, 0.90, false);
    return duplicates == 0 && same ? goalsStatus() : 1;
}
