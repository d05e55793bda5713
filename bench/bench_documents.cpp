// Saves invoices of 20 article lines with due dates, taxes and journal entry through the server
// writers under the save lock: one session alone, then 8 and 32 sessions at once (a process each,
// with its own Cnx_prin), and the same statements, captured from the layer's own trace, sent by
// libpq alone under the same lock by as many sessions in the same run. Goal: N sessions through
// the layer save at least 0,95 times as many documents a second as N by libpq; the lock's hold
// per save is printed beside the machine's ceiling, pgbench's clients taking one transaction
// advisory lock and writing one row. A second ratio compares the layer with the plain script on
// one connection. Since both sides
// send the same statements, a wrong filter in them would leave the same rows on both: the control
// at the end, written apart, checks what the seed's filters decide. Start it with
// bench/run-documents, which gives it a private server (PGHOST) and an environment of its own
// (VELMOR_BENCH_DB).
// The second argument starts that many processes that keep cores busy during the sessions.
//   bench_documents [DOCUMENTOS] [PROCESOS_DE_CARGA]
#include "benchsupport.h"
#include "core/connection.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "documents/docform/logic/documentaccept.h"
#include "schema/server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

using namespace velmor;
using Clock = std::chrono::steady_clock;

namespace {

const QString Process = QStringLiteral("COMPROBANTES");
constexpr int Lines = 20;
constexpr int SessionCounts[] = {8, 32};
constexpr int WarmSaves = 6; // past the server's first five custom plans of each statement

// A box in the benchmark is a failed statement: say it and count it, never wait for anyone.
class BenchUi final : public Ui {
public:
    int boxes = 0;
    int messageBox(const QString& text, int) override
    {
        ++boxes;
        std::fprintf(stderr, "Mensaje: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    void processEvents() override { QCoreApplication::processEvents(); }
    [[noreturn]] void endProgram() override { std::exit(1); }
};
BenchUi benchUi;

[[noreturn]] void fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "Error: %s %s\n", what, qPrintable(detail));
    std::exit(1);
}

bool openEnvironment(const QString& db)
{
    bench::ownStateFolder();
    setUi(&benchUi);
    par().Snam_par = qEnvironmentVariable("PGHOST");
    par().switches.insert(QStringLiteral("SU"), qEnvironmentVariable("PGUSER", QStringLiteral("postgres")));
    par().Base_par = db;
    par().Urgt_par = QStringLiteral("10");
    par().Usua_par = QStringLiteral("ANA");
    return Abre_cnx(Cnx_prin, db);
}

// --- The invoice: 20 lines of 1 unit at 11..30 (410), VAT 21% and a 3% perception ---

// The header's arguments, its number drawn with it: the code's text before the number stands
// for the code. The last is the key a re-save rewrites: none.
QStringList headerArgs()
{
    // clang-format off
    return {"Nuevo",    "A",      "FAC0001-",
            "FAC",      "0001",   "",
            "20240315", "CLI",    "00001",
            "",         "",       "1",
            "",         "",       "",
            "P",        "1",      "",
            "1",        "",       "",
            "",         "",       "",
            "",         "410",    "0",
            "0",        "508.40", "",
            "",         "nota",   "",
            "10",       ""};
    // clang-format on
}

// The article packets as the document form cuts them: one more call whenever one passes 1900
// characters, and the rest at the end.
const QStringList& linePackets()
{
    static const QStringList packets = [] {
        QStringList out;
        QString packet;
        for (int i = 1; i <= Lines; ++i) {
            packet += QStringLiteral("{%1|ARTICULO DE PRUEBA NUMERO %2 PARA EL BANCO DE DOCUMENTOS DE LA CLINICA|1|%3||"
                                     "2024-03-15||OBSERVACION DE LA LINEA %2|||||||||1||}")
                          .arg(199 + i)
                          .arg(i, 2, 10, QLatin1Char('0'))
                          .arg(10 + i);
            if (packet.size() > 1900) {
                out << packet;
                packet.clear();
            }
        }
        if (!packet.isEmpty())
            out << packet;
        return out;
    }();
    return packets;
}

struct Call {
    QString name;
    QStringList args;
};

std::vector<Call> partCalls(const QString& comp)
{
    std::vector<Call> calls;
    for (const QString& p : linePackets())
        calls.push_back({"COMPARTI_ACTU", {comp, "1", "0", p}});
    calls.push_back({"COMPVENC_ACTU", {comp, "{254.20|2024-04-15|}{254.20|2024-05-15|cuota 2}"}});
    calls.push_back({"COMPIMPU_ACTU", {comp, "{IVA|410|21|86.10}{PIB|410|3|12.30}"}});
    calls.push_back({"ASIENTOS_ACTU",
                     {comp, "", "", "",
                      "{1.1.01||508.40|0|508.40}{4.1.01||0|410|410}{2.1.01||0|86.10|86.10}{2.1.02||0|12.30|12.30}"}});
    return calls;
}

// --- Through the layer, as a form saves ---

// How long each save held the lock: from the grant reaching the session to the commit's reply,
// which carries the parts.
std::vector<double> holds;

// The key of the document each side saved last.
int layerDocument = 0, rawDocument = 0;

// The number is drawn by the statement that writes the header, which travels with the lock's
// request. The parts need the voucher's key and nothing of each other, and the save reads
// nothing of them: they are held and travel with the commit, in one round trip.
docaccept::Draw numberDraw()
{
    docaccept::Draw d;
    d.point = QStringLiteral("0001");
    d.width = 8;
    return d;
}

bool layerSave()
{
    const bool saved = Grab_exc(nullptr, Process,
                                [] {
                                    const docaccept::Draw draw = numberDraw();
                                    const docaccept::NewHeader made = docaccept::Grab_new(headerArgs(), &draw);
                                    if (made.key <= 0)
                                        return false;
                                    layerDocument = made.key;
                                    for (const Call& c : partCalls(QString::number(made.key)))
                                        Ejec_prc(c.name, c.args);
                                    return true;
                                })
                       == SaveResult::Committed;
    holds.push_back(lastSaveLockHoldMs());
    return saved;
}

// --- The plain script: the captured statements on the raw connection ---

enum class Kind { Text, QueueInsert, QueueDelete, Header };
struct Step {
    Kind kind;
    QByteArray text; // the statement, the function's name, or the delete without its key
};
std::vector<Step> script;
PGconn* raw = nullptr;

QByteArray rawValue(PGresult* r)
{
    return PQntuples(r) > 0 && PQnfields(r) > 0 && !PQgetisnull(r, 0, 0) ? QByteArray(PQgetvalue(r, 0, 0))
                                                                         : QByteArray();
}

PGresult* rawExec(const QByteArray& sql)
{
    PGresult* r = PQexec(raw, sql.constData());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK)
        fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)) + QString::fromUtf8(sql));
    return r;
}

// The part calls and the commit in one round trip, as the layer sends them.
void rawPipeline(const std::vector<Call>& calls)
{
    std::vector<std::vector<QByteArray>> bytes(calls.size());
    if (PQenterPipelineMode(raw) != 1)
        fail("libpq: sin modo de tubería");
    for (size_t c = 0; c < calls.size(); ++c) {
        QByteArray sql = "select * from public." + calls[c].name.toUtf8() + "(";
        std::vector<const char*> values;
        for (qsizetype i = 0; i < calls[c].args.size(); ++i) {
            sql += (i ? ", $" : "$") + QByteArray::number(i + 1);
            bytes[c].push_back(calls[c].args[i].toUtf8());
        }
        sql += ')';
        for (qsizetype i = 0; i < calls[c].args.size(); ++i)
            values.push_back(calls[c].args[i].isEmpty() ? nullptr : bytes[c][size_t(i)].constData());
        if (PQsendQueryParams(raw, sql.constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0)
            != 1)
            fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)));
    }
    if (PQsendQueryParams(raw, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0) != 1)
        fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)));
    PQpipelineSync(raw);
    for (size_t c = 0; c <= calls.size(); ++c) {
        PGresult* r = PQgetResult(raw);
        if (c < calls.size() ? PQresultStatus(r) != PGRES_TUPLES_OK || rawValue(r).isEmpty()
                             : PQresultStatus(r) != PGRES_COMMAND_OK)
            fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)) + (c < calls.size() ? calls[c].name : "COMMIT"));
        PQclear(r);
        while ((r = PQgetResult(raw)))
            PQclear(r);
    }
    PGresult* sync = PQgetResult(raw);
    if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC)
        fail("libpq: la tubería no terminó");
    PQclear(sync);
    PQexitPipelineMode(raw);
}

bool rawSave()
{
    QByteArray queueKey;
    QString comp;
    std::vector<Call> parts;
    size_t next = 0;
    for (const Step& s : script) {
        switch (s.kind) {
        case Kind::Text:
            if (s.text == "COMMIT" && !parts.empty() && next == 0) {
                rawPipeline(parts);
                next = parts.size();
            } else {
                PQclear(rawExec(s.text));
            }
            break;
        case Kind::QueueInsert: {
            // Prepared once, with the values the layer binds: the user, the user's name, the process.
            static bool prepared = false;
            if (!prepared) {
                PGresult* made = PQprepare(raw, "cola", s.text.constData(), 0, nullptr);
                if (PQresultStatus(made) != PGRES_COMMAND_OK)
                    fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)));
                PQclear(made);
                prepared = true;
            }
            const QByteArray process = Process.toUtf8();
            const char* values[] = {"10", "ANA", process.constData(), process.constData()};
            PGresult* r = PQexecPrepared(raw, "cola", 4, values, nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK)
                fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)));
            queueKey = rawValue(r);
            PQclear(r);
            break;
        }
        case Kind::QueueDelete:
            PQclear(rawExec(s.text + queueKey));
            break;
        case Kind::Header: {
            // The number and the header in one statement, prepared once, bound as the layer binds:
            // the header's arguments, then the draw's (to draw, the point, no entity, nothing after
            // the number in the code, eight characters at most).
            static bool prepared = false;
            if (!prepared) {
                PGresult* made = PQprepare(raw, "cabecera", s.text.constData(), 0, nullptr);
                if (PQresultStatus(made) != PGRES_COMMAND_OK)
                    fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)));
                PQclear(made);
                prepared = true;
            }
            const QStringList args = headerArgs() << "1" << numberDraw().point << ""
                                                  << ""
                                                  << "8";
            std::vector<QByteArray> bytes;
            std::vector<const char*> values;
            for (const QString& a : args)
                bytes.push_back(a.toUtf8());
            for (qsizetype i = 0; i < args.size(); ++i)
                values.push_back(args[i].isEmpty() ? nullptr : bytes[size_t(i)].constData());
            PGresult* r = PQexecPrepared(raw, "cabecera", int(values.size()), values.data(), nullptr, nullptr, 0);
            if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1 || PQgetisnull(r, 0, 1))
                fail("libpq:", QString::fromUtf8(PQerrorMessage(raw)) + "cabecera");
            comp = QString::fromUtf8(PQgetvalue(r, 0, 1));
            PQclear(r);
            parts = partCalls(comp);
            next = 0;
            break;
        }
        }
    }
    rawDocument = comp.toInt();
    return !comp.isEmpty() && next == parts.size();
}

// One save through the layer with the statement trace on; its lines become the script. The
// function calls are traced by name (their arguments are the builders' above), and the commit,
// which the layer sends untraced, goes just before the session leaves the queue.
void captureScript(bool quiet = false)
{
    const QStringList lines = bench::tracedStatements([] {
        if (!layerSave())
            fail("la grabación de captura falló");
    });
    if (lines.isEmpty())
        fail("sin traza de sentencias");

    if (!quiet)
        std::printf("Sentencias de una grabación:\n");
    for (const QString& text : lines) {
        const QByteArray line = text.toUtf8();
        if (line.trimmed().isEmpty())
            continue;
        if (!quiet)
            std::printf("  %s\n", line.left(140).constData());
        const QByteArray lower = line.toLower();
        if (lower.startsWith("with n as")) {
            script.push_back({Kind::Header, line});
        } else if (lower.endsWith("_actu") && !line.contains(' ')) {
            fail("el guion no sigue a la capa en", QString::fromUtf8(line));
        } else if (lower.contains("insert into bloqueos_prin") && lower.contains("returning")) {
            script.push_back({Kind::QueueInsert, line});
        } else if (lower.startsWith("delete from") && lower.contains("bloq_blo = ")) {
            script.push_back({Kind::QueueDelete, line.left(lower.indexOf("bloq_blo = ") + 11)});
        } else {
            script.push_back({Kind::Text, line});
        }
    }
    // The parts travel untraced with the commit.
    if (std::count_if(script.begin(), script.end(), [](const Step& s) { return s.kind == Kind::Header; }) != 1)
        fail("la traza no tiene las llamadas esperadas");
}

// --- Masters ---

void execOrFail(const QByteArray& sql) { PQclear(rawExec(sql)); }

// The masters of one invoice type, with what its writers must keep out: a supplier of the
// customer's code, and numerators of the same type in another branch and at another point and of
// another type, each before the invoice's own.
void seed()
{
    for (const char* name : {"Pqt", "COMPROBA_ACTU", "COMPARTI_ACTU", "COMPVENC_ACTU", "COMPIMPU_ACTU", "NUMECOMP_ACTU",
                             "NUMEASIE_ACTU", "ASIENTOS_ACTU", "ARTICULO_ACTU", "LISTPREC_ACTU"}) {
        const QString n = QString::fromLatin1(name);
        if (Rspt_sql(QStringLiteral("select count(*) from pg_proc where proname = '%1'").arg(n.toLower())) == "0") {
            const QString text = serverObjectText(n);
            if (text.isEmpty() || !Grab_sql(text))
                fail("no se pudo crear", n);
        }
    }
    for (
        const char* sql : {
            "insert into usuarios_prin (usua_rgt, usua_usu, tipo_usu) values (10, 'ANA', 'U'), (11, 'BETO', 'U')",
            "insert into parametr_prin (usua_rgt, fech_par_infe, fech_par_supe) values (0, '2024-01-01', '2024-12-31')",
            "insert into tipoenti_prin (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), ('PRV', 'PROVEEDORES')",
            // The customer's code is also a supplier's, of a lower key.
            "insert into entidade_prin (enti_rgt, tent_ent, enti_ent, nomb_ent) values (99, 'PRV', '00001', 'PROVEEDOR UNO'),"
            " (100, 'CLI', '00001', 'CLIENTE UNO')",
            "insert into entidade_deta (enti_rgt) select k from (values (99), (100)) v(k) where not exists (select 1 from"
            " entidade_deta where enti_rgt = k)",
            "insert into areatcom_prin (atcm_atc, nomb_atc, tent_atc_habi) values ('VEN', 'VENTAS', 'CLI')",
            // The invoice's numerator, and before it those of the same type in another branch and at
            // another point, and of another type at the same branch and point.
            "insert into numerado_prin (nume_num, ulti_num, idtr_num) values ('FACB', 7000, 'CAI SUCURSAL B'),"
            " ('FACP', 8000, 'CAI PUNTO 0002'), ('NCRA', 9000, 'CAI NOTAS DE CREDITO'), ('FACA', 0, 'CAI FACTURAS A'),"
            " ('ASIV', 0, null)",
            "insert into tipocomp_prin (tcom_rgt, tcom_tcm, nomb_tcm, atcm_tcm, emis_tcm, ccte_tcm, cont_tcm_infl, nume_tcm) values"
            " (1, 'FAC', 'FACTURA', 'VEN', 1, 1, 1, 'NOSE'), (2, 'NCR', 'NOTA DE CREDITO', 'VEN', 1, -1, 1, 'NOSE')",
            "delete from tipocomp_deta",
            "delete from tipocomp_exis",
            "delete from tipocomp_cont",
            "insert into tipocomp_punt (tcom_rgt, sucu_tcp, punt_tcp, nume_tcp) values (1, 'B', '0001', 'FACB'),"
            " (1, 'A', '0002', 'FACP'), (2, 'A', '0001', 'NCRA'), (1, 'A', '0001', 'FACA')",
            "insert into tipocomp_deta (tcom_rgt, pend_tcd_arti, dife_tcd_arti, maxi_tcd_arti, impo_tcd_maxi, eval_rgt_ingr) values"
            " (1, 1, 0, 0, null, 7)",
            "insert into tipocomp_exis (tcom_rgt, exis_tcx, ubic_tcx) values (1, -1, 0)",
            "insert into tipocomp_cont (tcom_rgt, tasi_tcc) values (1, 'VTA')",
            "insert into tipocomp_auto (tcom_rgt, usua_rgt) values (1, 11)",
            "insert into tipoasie_prin (tasi_tas, nomb_tas, nume_tas) values ('VTA', 'VENTAS', 'ASIV')",
            "insert into tipoarti_prin (tart_rgt, tart_tar, nomb_tar, exis_tar, area_tar) values (1, 'MER', 'MERCADERIA', 1, null),"
            " (2, 'ESC', 'ESCRITO', 0, null)",
            "insert into articulo_prin (arti_rgt, arti_art, nomb_art, tart_rgt, tart_art)"
            " select 199 + i, 'A' || i, 'ARTICULO ' || i, 1, 'MER' from generate_series(1, 20) i",
            "insert into almacene_prin (alma_rgt, alma_alm, nomb_alm, nega_alm) values (1, 'CENT', 'CENTRAL', 1)",
            "insert into existenc_prin (alma_rgt, arti_rgt, eexi_rgt, cant_exi) select 1, 199 + i, 1, 100000 from generate_series(1, 20) i",
            "insert into cuentas_prin (cuen_cta, nomb_cta, tipo_cta) values ('1.1.01', 'DEUDORES', 'F'), ('4.1.01', 'VENTAS', 'R'),"
            " ('2.1.01', 'IVA DEBITO FISCAL', 'F'), ('2.1.02', 'PERCEPCIONES', 'F')",
            "insert into condpago_prin (cond_rgt, cond_cnd, tipo_cnd) values (1, 'CTA', 'C')",
        })
        execOrFail(sql);
}

// --- The concurrent sessions: this program again, one process each ---

// The process's own processor time: a session waiting for the lock must not spend any.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A session saves through the layer, or (`plain`) sends the captured statements by libpq
// itself: the same server work taking turns under the same lock, with no layer at all.
int sessionMain(const QString& db, int count, bool plain)
{
    if (!openEnvironment(db))
        return 1;
    if (plain) {
        raw = Cnx_prin->pg()->raw();
        captureScript(true);
    }
    const auto save = plain ? rawSave : layerSave;
    // A workstation's session has long been running: its server process has compiled the
    // functions and settled their plans before the timed saves.
    for (int i = 0; i < WarmSaves; ++i)
        if (!save())
            return 1;
    std::printf("listo\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    int saved = 0;
    holds.clear();
    const auto a = Clock::now();
    const double cpuBefore = cpuSeconds();
    for (int i = 0; i < count; ++i)
        saved += save();
    const double secs = std::chrono::duration<double>(Clock::now() - a).count();
    const double cpu = cpuSeconds() - cpuBefore;
    if (holds.empty()) // the plain script does not time its lock
        holds.push_back(0);
    std::sort(holds.begin(), holds.end());
    std::printf("fin %d %d %.3f %.3f %.6f\n", saved, benchUi.boxes, secs, holds[holds.size() / 2], cpu);
    std::fflush(stdout);
    return 0;
}

QString spanish(double v, int decimals)
{
    return QString::number(v, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

struct Child {
    pid_t pid = 0;
    FILE* out = nullptr;
    FILE* in = nullptr;
};

// Processes that keep cores busy, as other programs of a busy machine do, until stopped.
std::vector<pid_t> startLoad(int processes)
{
    std::vector<pid_t> pids;
    for (int i = 0; i < processes; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            volatile unsigned long spin = 0;
            for (;;)
                spin = spin + 1;
        }
        if (pid > 0)
            pids.push_back(pid);
    }
    return pids;
}

void stopLoad(const std::vector<pid_t>& pids)
{
    for (const pid_t pid : pids) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// The median time the sessions of a run held the lock, in milliseconds.
double runHold = 0;

// Where the server's time of a save goes, statement by statement, when the run's cluster loads
// pg_stat_statements (bench/run-documents does): each statement's total over the timed saves of a
// run, per save, in milliseconds. The lock's request is its wait; the queue's entry comes before
// the lock; all the rest runs inside it.
struct StatementTime {
    QString name;
    double ms = 0;
};
bool statementsTracked = false;
QList<StatementTime> runStatements;

void resetStatements()
{
    if (statementsTracked)
        PQclear(rawExec("select pg_stat_statements_reset()"));
}

QList<StatementTime> statementTimes(int saves)
{
    QList<StatementTime> out;
    if (!statementsTracked || saves <= 0)
        return out;
    // A statement by the functions it calls, in their order (the number and the header's is one).
    PGresult* r = rawExec("select coalesce((select string_agg(m[1], '+') from regexp_matches(query, "
                          "'public\\.(\\w+)\\(', 'g') m), "
                          "left(regexp_replace(query, '\\s+', ' ', 'g'), 40)), sum(total_exec_time) "
                          "from pg_stat_statements where dbid = (select oid from pg_database where datname = "
                          "current_database()) and query not like '%pg_stat_statements%' group by 1 order by 2 desc");
    for (int i = 0; i < PQntuples(r); ++i)
        out.append({QString::fromUtf8(PQgetvalue(r, i, 0)), std::atof(PQgetvalue(r, i, 1)) / saves});
    PQclear(r);
    return out;
}

enum class Place { Waiting, Before, Inside };
Place placeOf(const QString& statement)
{
    if (statement.contains(QLatin1String("pg_advisory_xact_lock")) || statement.startsWith(QLatin1String("lock ")))
        return Place::Waiting;
    if (statement.startsWith(QLatin1String("with gone")))
        return Place::Before;
    return Place::Inside;
}

// The server's time per save inside the lock, alone and with the sessions, each statement that
// takes a tenth of a millisecond or more, and the wait for the lock.
void printStatementTimes(const QList<StatementTime>& alone, const QList<StatementTime>& together, int sessions)
{
    if (!statementsTracked)
        return;
    const auto of = [](const QList<StatementTime>& times, const QString& name) {
        for (const StatementTime& t : times)
            if (t.name == name)
                return t.ms;
        return 0.0;
    };
    const auto sum = [](const QList<StatementTime>& times, Place place) {
        double total = 0;
        for (const StatementTime& t : times)
            if (placeOf(t.name) == place)
                total += t.ms;
        return total;
    };
    std::printf("  Tiempo del servidor por grabación (ms), 1 sesión / %d sesiones:\n", sessions);
    std::printf("    dentro del bloqueo:             %7s / %7s\n", qPrintable(spanish(sum(alone, Place::Inside), 2)),
                qPrintable(spanish(sum(together, Place::Inside), 2)));
    for (const StatementTime& t : together)
        if (placeOf(t.name) == Place::Inside && std::max(t.ms, of(alone, t.name)) >= 0.1)
            std::printf("      %-28s  %7s / %7s\n", qPrintable(t.name.left(28)),
                        qPrintable(spanish(of(alone, t.name), 2)), qPrintable(spanish(t.ms, 2)));
    std::printf("    la cola, antes:                 %7s / %7s\n", qPrintable(spanish(sum(alone, Place::Before), 2)),
                qPrintable(spanish(sum(together, Place::Before), 2)));
    std::printf("    espera del bloqueo:             %7s / %7s\n", qPrintable(spanish(sum(alone, Place::Waiting), 2)),
                qPrintable(spanish(sum(together, Place::Waiting), 2)));
}

double concurrentRun(const QString& db, int sessions, int perSession, int* saved, bool plain = false)
{
    const QByteArray exe = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray dbArg = db.toUtf8(), countArg = QByteArray::number(perSession);
    std::vector<Child> children(size_t(sessions), Child{});
    for (Child& c : children) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            fail("pipe");
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&fa, toChild[1]);
        posix_spawn_file_actions_addclose(&fa, fromChild[0]);
        char* argv[] = {const_cast<char*>(exe.constData()), const_cast<char*>(plain ? "--sesion-libpq" : "--sesion"),
                        const_cast<char*>(dbArg.constData()), const_cast<char*>(countArg.constData()), nullptr};
        if (posix_spawn(&c.pid, exe.constData(), &fa, nullptr, argv, environ) != 0)
            fail("no se pudo iniciar una sesión");
        posix_spawn_file_actions_destroy(&fa);
        close(toChild[0]);
        close(fromChild[1]);
        c.in = fdopen(toChild[1], "w");
        c.out = fdopen(fromChild[0], "r");
    }
    char line[256];
    for (Child& c : children)
        if (!std::fgets(line, sizeof line, c.out) || std::strncmp(line, "listo", 5) != 0)
            fail("una sesión no abrió el entorno");
    resetStatements(); // the sessions' warm-up saves are not the run's
    const auto a = Clock::now();
    for (Child& c : children) {
        std::fputs("ya\n", c.in);
        std::fflush(c.in);
    }
    *saved = 0;
    int boxes = 0;
    QStringList times;
    std::vector<double> sessionHolds;
    double cpu = 0;
    for (Child& c : children) {
        int s = 0, b = 0;
        double secs = 0, hold = 0, own = 0;
        if (!std::fgets(line, sizeof line, c.out)
            || std::sscanf(line, "fin %d %d %lf %lf %lf", &s, &b, &secs, &hold, &own) != 5)
            fail("una sesión terminó sin informar");
        cpu += own;
        *saved += s;
        boxes += b;
        times << spanish(secs, 2);
        sessionHolds.push_back(hold);
    }
    std::sort(sessionHolds.begin(), sessionHolds.end());
    runHold = sessionHolds[sessionHolds.size() / 2];
    const double secs = std::chrono::duration<double>(Clock::now() - a).count();
    runStatements = statementTimes(*saved);
    for (Child& c : children) {
        std::fclose(c.in);
        std::fclose(c.out);
        int status = 0;
        waitpid(c.pid, &status, 0);
    }
    // Each session's own time: the server hands the lock on in the order it was asked for, so
    // the sessions end close together.
    if (sessions > 1)
        std::printf("  Tiempo de cada sesión (s): %s\n", qPrintable(times.join(QStringLiteral(" "))));
    std::printf("  Procesador de las sesiones por grabación: %s ms\n",
                qPrintable(spanish(*saved ? cpu * 1000 / *saved : 0, 3)));
    if (boxes)
        std::printf("  (%d mensajes en las sesiones)\n", boxes);
    return secs;
}

template <typename F>
double timed(F f, int n, int* saved)
{
    *saved = 0;
    const auto a = Clock::now();
    for (int i = 0; i < n; ++i)
        *saved += f();
    return std::chrono::duration<double>(Clock::now() - a).count();
}

// The machine's ceiling for saves that take one lock in turn: pgbench's clients each taking one
// transaction advisory lock and writing one row, for five seconds; the milliseconds per save.
double lockCeilingMs(int clients)
{
    execOrFail("create table if not exists bench_techo (n bigint)");
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("techo.sql"));
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        fail("sin el guion del techo");
    f.write("begin;\nselect pg_advisory_xact_lock(86);\ninsert into bench_techo values (:client_id);\ncommit;\n");
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("VELMOR_PGBENCH", QStringLiteral("pgbench")),
            {QStringLiteral("-n"), QStringLiteral("-c"), QString::number(clients), QStringLiteral("-j"),
             QString::number(std::min(clients, 8)), QStringLiteral("-T"), QStringLiteral("5"), QStringLiteral("-f"),
             script, qEnvironmentVariable("VELMOR_BENCH_DB", QStringLiteral("velmor_bench"))});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        fail("pgbench falló");
    const QString out = QString::fromLocal8Bit(p.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("tps = ([0-9.]+)")).match(out);
    execOrFail("drop table bench_techo");
    return m.hasMatch() && m.captured(1).toDouble() > 0 ? 1000.0 / m.captured(1).toDouble() : 0.0;
}

// Short runs of both sides in turn, the median of the per-round ratios: drift on the server (the
// tables grow) falls on both alike.
double interleavedRatio(int perRound)
{
    std::vector<double> ratios;
    int dummy = 0;
    for (int round = 0; round < 21; ++round) {
        const double layer = timed(layerSave, perRound, &dummy);
        const double plain = timed(rawSave, perRound, &dummy);
        ratios.push_back(layer / plain);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString db = qEnvironmentVariable("VELMOR_BENCH_DB", "velmor_bench");
    const bool plainSession = argc >= 4 && std::strcmp(argv[1], "--sesion-libpq") == 0;
    if (plainSession || (argc >= 4 && std::strcmp(argv[1], "--sesion") == 0))
        return sessionMain(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), plainSession);
    const int documents = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
    const int load = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;

    if (!openEnvironment(db))
        return 1;
    raw = Cnx_prin->pg()->raw();
    seed();
    // The statements' times, when the cluster loads their statistics.
    PQclear(PQexec(raw, "create extension if not exists pg_stat_statements"));
    PGresult* probe = PQexec(raw, "select 1 from pg_stat_statements limit 1");
    statementsTracked = PQresultStatus(probe) == PGRES_TUPLES_OK;
    PQclear(probe);
    captureScript();
    for (int i = 0; i < 10; ++i)
        if (!layerSave() || !rawSave())
            fail("la grabación de prueba falló");

    int saved = 0;
    int expected = 21 + 2 * documents; // the captured save and 10 warm-up rounds of both sides come first
    std::printf("\nFactura de %d líneas (%lld paquetes de artículos), vencimientos, impuestos y asiento:\n", Lines,
                static_cast<long long>(linePackets().size()));
    const double seq = timed(layerSave, documents, &saved);
    std::printf("  Secuencial, capa:        %4d documentos en %s s = %s documentos/s\n", saved,
                qPrintable(spanish(seq, 2)), qPrintable(spanish(saved / seq, 1)));
    const double plain = timed(rawSave, documents, &saved);
    std::printf("  Secuencial, libpq:       %4d documentos en %s s = %s documentos/s\n", saved,
                qPrintable(spanish(plain, 2)), qPrintable(spanish(saved / plain, 1)));
    // The tables grow as the run goes on and each save gets a little slower: every concurrent run
    // is compared with one session of its own, run just before and just after it.
    QList<QPair<int, double>> ratios, plainRatios, againstPlain;
    QList<QPair<int, double>> holdsTogether;
    const std::vector<pid_t> loaders = startLoad(load);
    if (load)
        std::printf("  (con %d procesos que ocupan núcleos durante las sesiones)\n", load);
    for (const int sessions : SessionCounts) {
        const int perSession = std::max(1, documents / sessions);
        const int total = sessions * perSession;
        int before = 0, after = 0;
        const double aloneBefore = concurrentRun(db, 1, total, &before);
        const double holdAlone = runHold;
        const QList<StatementTime> statementsAlone = runStatements;
        const double conc = concurrentRun(db, sessions, perSession, &saved);
        const double holdConc = runHold;
        const QList<StatementTime> statementsTogether = runStatements;
        const double aloneAfter = concurrentRun(db, 1, total, &after);
        expected += 3 * total + (2 + sessions) * WarmSaves;
        const double alone = (before + after) / (aloneBefore + aloneAfter);
        std::printf("   1 sesión, capa:         %4d documentos en %s s = %s documentos/s (antes y después)\n",
                    before + after, qPrintable(spanish(aloneBefore + aloneAfter, 2)), qPrintable(spanish(alone, 1)));
        std::printf("  %2d sesiones, capa:       %4d documentos en %s s = %s documentos/s\n", sessions, saved,
                    qPrintable(spanish(conc, 2)), qPrintable(spanish(saved / conc, 1)));
        std::printf("  Retención del bloqueo por grabación (mediana): 1 sesión %s ms, %d sesiones %s ms\n",
                    qPrintable(spanish(holdAlone, 2)), sessions, qPrintable(spanish(holdConc, 2)));
        printStatementTimes(statementsAlone, statementsTogether, sessions);
        if (saved != total || before != total || after != total)
            std::printf("  ¡%d grabaciones de las sesiones fallaron!\n", 3 * total - saved - before - after);
        ratios.append({sessions, saved / conc / alone});
        // The same statements sent by libpq alone, taking turns in the same way: what the server
        // and the machine give to saves that take turns, without the layer.
        int plainBefore = 0, plainAfter = 0, plainSaved = 0;
        const double plainAloneBefore = concurrentRun(db, 1, total, &plainBefore, true);
        const double plainConc = concurrentRun(db, sessions, perSession, &plainSaved, true);
        const double plainAloneAfter = concurrentRun(db, 1, total, &plainAfter, true);
        // Each plain session's capture is a save through the layer.
        expected += 3 * total + (2 + sessions) * (WarmSaves + 1);
        const double plainAlone = (plainBefore + plainAfter) / (plainAloneBefore + plainAloneAfter);
        std::printf("   1 sesión, libpq:        %4d documentos en %s s = %s documentos/s (antes y después)\n",
                    plainBefore + plainAfter, qPrintable(spanish(plainAloneBefore + plainAloneAfter, 2)),
                    qPrintable(spanish(plainAlone, 1)));
        std::printf("  %2d sesiones, libpq:      %4d documentos en %s s = %s documentos/s\n", sessions, plainSaved,
                    qPrintable(spanish(plainConc, 2)), qPrintable(spanish(plainSaved / plainConc, 1)));
        if (plainSaved != total || plainBefore != total || plainAfter != total)
            std::printf("  ¡%d grabaciones de libpq fallaron!\n", 3 * total - plainSaved - plainBefore - plainAfter);
        plainRatios.append({sessions, plainSaved / plainConc / plainAlone});
        againstPlain.append({sessions, (saved / conc) / (plainSaved / plainConc)});
        holdsTogether.append({sessions, holdConc});
    }
    stopLoad(loaders);
    std::printf("\n");
    // One save lock: N sessions cannot save N times as fast as one. What they can is what the same
    // statements sent by libpq under the same lock reach in the same run.
    for (qsizetype i = 0; i < ratios.size(); ++i)
        std::printf("Sin objetivo: rendimiento de %d sesiones frente a una, por la capa %s, por libpq %s\n",
                    ratios[i].first, qPrintable(spanish(ratios[i].second, 2)),
                    qPrintable(spanish(plainRatios.value(i).second, 2)));
    const double ceiling = lockCeilingMs(SessionCounts[0]);
    for (const auto& [sessions, hold] : holdsTogether)
        std::printf("Retención del bloqueo por grabación con %d sesiones: %s ms; techo de la máquina (pgbench, un "
                    "bloqueo de transacción y una fila, %d clientes): %s ms por grabación\n",
                    sessions, qPrintable(spanish(hold, 2)), SessionCounts[0], qPrintable(spanish(ceiling, 3)));
    for (const auto& [sessions, ratio] : againstPlain) {
        // Also with the machine busy (the second argument).
        const QByteArray what =
            QStringLiteral("rendimiento de %1 sesiones, capa / libpq bajo el mismo bloqueo").arg(sessions).toUtf8();
        bench::goal(what.constData(), ratio, 0.95, false);
    }
    bench::goal("grabación de factura, capa y bloqueo / libpq", interleavedRatio(10), 1.30);

    expected += 21 * 10 * 2;
    // Two more documents of the layer and one of the plain script: the script's must leave the
    // same rows as the layer's, but for what differs between two of the layer's.
    // The codes these saves draw are held by documents of another branch, which must not stop them.
    execOrFail("insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, fech_com, "
               "enti_rgt) select 'B', 'FAC0001-' || lpad((ulti_num + g)::text, 8, '0'), 1, 'FAC', '0001', "
               "lpad((ulti_num + g)::text, 8, '0'), '2024-03-15', 100 from numerado_prin, generate_series(1, 3) g "
               "where nume_num = 'FACA'");
    int ours[2] = {0, 0};
    for (int& key : ours) {
        if (!layerSave())
            fail("la grabación de comparación falló");
        key = layerDocument;
    }
    if (!rawSave())
        fail("la grabación de comparación falló");
    expected += 3;
    std::printf("\n");
    if (!bench::sameDocument("filas de la factura, capa y libpq", ours[0], ours[1], rawDocument, raw))
        return 1;
    const auto countOf = [](const char* sql) {
        PGresult* r = rawExec(sql);
        const QString v = QString::fromUtf8(rawValue(r));
        PQclear(r);
        return v;
    };
    // Written apart from the writers: every invoice saved at its branch, type and point, of the
    // customer and not of the supplier of its code, with its numerator's tax identification and
    // numbered 1 to the count, none missing or twice; the other numerators as seeded; the other
    // branch's documents still there.
    const QString invoices = countOf(
        "select string_agg(concat_ws(' ', sucu_com, tcom_rgt, tcom_com, punt_com, enti_rgt, idtr_cod, n, lo, hi, d), "
        "'; ') from (select c.sucu_com, c.tcom_rgt, c.tcom_com, c.punt_com, c.enti_rgt, d.idtr_cod, count(*) n, "
        "min(c.nume_com) lo, max(c.nume_com) hi, count(distinct c.nume_com) d from comproba_prin c join "
        "comproba_deta d on d.comp_rgt = c.comp_rgt where c.sucu_com <> 'B' group by 1, 2, 3, 4, 5, 6) g");
    const QString wanted = QStringLiteral("A 1 FAC 0001 100 CAI FACTURAS A %1 00000001 %2 %1")
                               .arg(expected)
                               .arg(expected, 8, 10, QLatin1Char('0'));
    const QString numerators = countOf("select string_agg(nume_num || ' ' || ulti_num, ', ' order by nume_num) from "
                                       "numerado_prin where nume_num in ('FACA', 'FACB', 'FACP', 'NCRA')");
    const QString wantedNumerators = QStringLiteral("FACA %1, FACB 7000, FACP 8000, NCRA 9000").arg(expected);
    const QString others = countOf("select count(*) from comproba_prin where sucu_com = 'B'");
    const QString lines = countOf("select count(*) from comparti_prin");
    const QString entries = countOf("select count(*) from asientos_prin");
    const QString queued = countOf("select count(*) from bloqueos_prin");
    std::printf("\nControl: comprobantes «%s» (esperados «%s»), numeradores «%s» (esperados «%s»), %s de la otra "
                "sucursal (esperados 3), %s líneas, %s asientos, %s en la cola de grabación, %d mensajes\n",
                qPrintable(invoices), qPrintable(wanted), qPrintable(numerators), qPrintable(wantedNumerators),
                qPrintable(others), qPrintable(lines), qPrintable(entries), qPrintable(queued), benchUi.boxes);
    // Rows rewritten in the run and not yet vacuumed: a row written once leaves none behind.
    PQclear(rawExec("select pg_stat_force_next_flush()"));
    std::printf("Filas muertas: %s\n",
                qPrintable(countOf("select string_agg(relname || ' ' || n_dead_tup, ', ' order by relname) from "
                                   "pg_stat_user_tables where relname in ('bloqueos_prin', 'comproba_prin', "
                                   "'comproba_deta', 'comproba_impo', 'asientos_deta', 'asientos_cuen')")));
    return invoices == wanted && numerators == wantedNumerators && others == "3" && queued == "0" && benchUi.boxes == 0
               ? bench::goalsStatus()
               : 1;
}
