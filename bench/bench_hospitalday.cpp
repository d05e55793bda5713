// A hospital's day under load: N workstations, each a process of its own with its own connection
// opened as the program opens it, run a clinic's mix for a fixed time on one environment of
// (by default) 1,000,000 patients and 10,000,000 charge lines, through the program's own
// functions:
//   - "cargos": an attention's charges written by Aran_grb under the save lock;
//   - "factura": an invoice whose number is drawn by Grab_new, with its due item and its entry;
//   - "recibo": a receipt, its number drawn, applying part of an invoice's due item by Grab_apl,
//     judged by Apli_exce inside the lock;
//   - "cuenta": the current account of a customer over the year (Hist_sql, Fill_ent).
// One action of each is first run with the statement trace on, and what the program sent becomes
// a pgbench script per action: the traced texts as they stand (the queue row's and the header's
// parameters written in, keys and customers made the script's variables), the calls the trace
// names only or that travel held with the commit written from the same arguments. pgbench then
// replays them in the same run with N clients for the same time, mixed in the same proportions.
// The replay sends each statement on its own: the program's held writes and the lock's request
// travel with others. For each action and each N the table
// gives p50 / p95 / p99 of both sides; goal: each action's p95 <= 1.5 x its replay. At the end
// the run checks that every save a workstation reported is stored, that no number was drawn
// twice, that no due item went below 0 or above its amount, and that the journal's debits equal
// its credits. Start it with bench/run-hospitalday, which gives it a private server (PGHOST) and
// an environment of its own (VELMOR_BENCH_DB).
//   bench_hospitalday [PACIENTES] [CARGOS] [SEGUNDOS] [PUESTOS...]
#include "accounts/logic/accountqueries.h"
#include "benchsupport.h"
#include "core/literals.h"
#include "core/savelock.h"
#include "documents/docform/logic/documentaccept.h"
#include "documents/docform/logic/documentwriters.h"
#include "masters/logic/vouchercharges.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <libpq-fe.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

extern char** environ;

using namespace velmor;
using namespace velmor::bench;

namespace {

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "Error: %s\n", qPrintable(what));
    std::exit(1);
}

void run(const QString& sql) { PQclear(rawQuery(sql)); }

QString one(const QString& sql) { return rawRows(sql).value(0); }

const char* const Actions[] = {"cargos", "factura", "recibo", "cuenta"};
constexpr int ActionCount = 4;
// How often each comes in a workstation's mix: a clinic writes charges far more often than it
// bills.
constexpr int Weights[] = {4, 2, 2, 2};

// The invoices and receipts of the run, apart from whatever the environment holds.
const QString InvoiceType = QStringLiteral("HFA"), ReceiptType = QStringLiteral("HRE");
const QString Branch = QStringLiteral("A"), Point = QStringLiteral("0001");
const QString Year = QStringLiteral("2026");

// What the environment holds for the mix, read once by each process.
struct Scene {
    int firstPatient = 0, patients = 0;
    int firstCustomer = 0, customers = 0;
    int firstInvoice = 0, invoices = 0;
    QString userKey;
};

// The day's masters and their history, set-based with the triggers off: `patients` patients,
// a charge header per five of `charges` lines over 2026, 1,000 charges and 200 professionals;
// customers one per 100 patients (50 to 9,999), each with ten invoices of one due item of
// 1,000.00 and their balanced entries; the invoice and receipt types with their numerators.
void fill(int patients, int charges)
{
    const int customers = std::clamp(patients / 100, 50, 9999); // a code of five characters
    run("insert into usuarios_prin (usua_usu, nomb_usu, acce_usu, tipo_usu) select 'HOSP', 'HOSPITAL', '9', 'U' "
        "where not exists (select 1 from usuarios_prin where usua_usu = 'HOSP')");
    run("insert into tipoenti_prin (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
        "(select 1 from tipoenti_prin where tent_ten = 'CLI')");
    run(QStringLiteral("insert into entidade_prin (tent_ent, enti_ent, nomb_ent) select 'CLI', 'H' || lpad(g::text, "
                       "4, '0'), 'CLIENTE ' || g from generate_series(1, %1) g")
            .arg(customers));
    run("insert into entidade_deta (enti_rgt) select enti_rgt from entidade_prin e where not exists "
        "(select 1 from entidade_deta d where d.enti_rgt = e.enti_rgt)");
    run("insert into areatcom_prin (atcm_atc, nomb_atc) select 'MNV', 'VENTAS' where not exists "
        "(select 1 from areatcom_prin where atcm_atc = 'MNV')");
    run("insert into areatcom_prin (atcm_atc, nomb_atc) select 'COB', 'COBRANZAS' where not exists "
        "(select 1 from areatcom_prin where atcm_atc = 'COB')");
    run("insert into numerado_prin (nume_num, nomb_num, ulti_num) values ('NHFA', 'FACTURAS', 0), "
        "('NHRE', 'RECIBOS', 0), ('NHAS', 'DIARIO', 0)");
    run("insert into tipoasie_prin (tasi_tas, nomb_tas, nume_tas) values ('HDI', 'DIARIO', 'NHAS')");
    run("insert into cuentas_prin (cuen_cta, nomb_cta, tipo_cta) values ('9.1.01', 'DEUDORES', 'F'), "
        "('9.4.01', 'VENTAS', 'R'), ('9.1.02', 'CAJA', 'F')");
    run("insert into cuentas_deta (cuen_rgt) select cuen_rgt from cuentas_prin c where not exists "
        "(select 1 from cuentas_deta d where d.cuen_rgt = c.cuen_rgt)");
    run("insert into tipocomp_prin (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, cont_tcm_infl, emis_tcm, nume_tcm) "
        "values ('HFA', 'FACTURA', 'MNV', 1, 1, 1, 'NOSE'), ('HRE', 'RECIBO', 'COB', -1, 0, 1, 'NOSE')");
    for (const char* table : {"tipocomp_deta", "tipocomp_exis"})
        run(QStringLiteral("insert into %1 (tcom_rgt) select tcom_rgt from tipocomp_prin where tcom_tcm in ('HFA', "
                           "'HRE')")
                .arg(QLatin1String(table)));
    run("insert into tipocomp_cont (tcom_rgt, tasi_tcc) select tcom_rgt, 'HDI' from tipocomp_prin where tcom_tcm in "
        "('HFA', 'HRE')");
    run("insert into tipocomp_punt (tcom_rgt, sucu_tcp, punt_tcp, nume_tcp) select tcom_rgt, 'A', '0001', "
        "'N' || tcom_tcm from tipocomp_prin where tcom_tcm in ('HFA', 'HRE')");
    run("insert into cargos_prin (carg_crg, nomb_crg, tcrg_crg) select 'H' || g, 'CARGO ' || g, 'P' "
        "from generate_series(1, 1000) g");
    run("insert into profesio_prin (prof_prf, nomb_prf) select 'H' || lpad(g::text, 3, '0'), 'PROFESIONAL ' || g "
        "from generate_series(1, 200) g");

    const auto start = Clock::now();
    run(QStringLiteral("insert into paciente_prin (paci_pac, nomb_pac, afil_pac) select 'H' || lpad(g::text, 8, "
                       "'0'), 'PACIENTE ' || g, 'AF' || g from generate_series(1, %1) g")
            .arg(patients));
    const double patientSeconds = seconds(Clock::now() - start);
    const auto middle = Clock::now();
    const int headers = std::max(1, charges / 5);
    run(QStringLiteral("insert into arancela_prin (paci_rgt, fech_ara, tcmp_ara, cmpr_rgt, usua_ara) select (select "
                       "min(paci_rgt) from paciente_prin where paci_pac like 'H%') + g % %2, timestamp '2026-01-01' "
                       "+ (g::bigint * 3163 % 525600) * interval '1 minute', 'ATE', -g, 'HOSP' "
                       "from generate_series(1, %1) g")
            .arg(headers)
            .arg(patients));
    run(QStringLiteral("insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, prof_rgt) select "
                       "a.aran_rgt, s, (select min(carg_rgt) from cargos_prin where carg_crg like 'H%') + "
                       "abs(hashint4(a.aran_rgt * 5 + s)) % 1000, 1 + abs(hashint4(a.aran_rgt + 7 * s)) % 3, "
                       "(select min(prof_rgt) from profesio_prin where prof_prf like 'H%') + "
                       "abs(hashint4(a.aran_rgt * 3 + s)) % 200 from arancela_prin a cross join "
                       "generate_series(1, 5) s where a.cmpr_rgt < 0 and a.tcmp_ara = 'ATE' and 5 * (-a.cmpr_rgt - "
                       "1) + s <= %1")
            .arg(charges));
    const double chargeSeconds = seconds(Clock::now() - middle);

    const auto third = Clock::now();
    run(QStringLiteral("insert into comproba_prin (sucu_com, comp_com, tcom_com, tcom_rgt, punt_com, nume_com, "
                       "enti_rgt, fech_com) select 'A', 'HFA0001-' || lpad(g::text, 8, '0'), 'HFA', t.tcom_rgt, "
                       "'0001', lpad(g::text, 8, '0'), (select min(enti_rgt) from entidade_prin where enti_ent like "
                       "'H%') + g % %1, date '2026-01-01' + g % 365 from generate_series(1, %2) g cross join "
                       "tipocomp_prin t where t.tcom_tcm = 'HFA'")
            .arg(customers)
            .arg(customers * 10));
    run(QStringLiteral("update numerado_prin set ulti_num = %1 where nume_num in ('NHFA', 'NHAS')")
            .arg(customers * 10));
    run("insert into comproba_deta (comp_rgt) select comp_rgt from comproba_prin c where tcom_com = 'HFA' and not "
        "exists (select 1 from comproba_deta d where d.comp_rgt = c.comp_rgt)");
    // Every tenth invoice is of 3.00: the receipts use it up, and the check inside the lock must
    // refuse what would take it below 0.
    const QString amount = QStringLiteral("case when nume_com::int % 10 = 0 then 3 else 1000 end");
    run(QStringLiteral("insert into comproba_impo (comp_rgt, subt_coi, tota_coi, mone_coi, pari_coi) select comp_rgt, "
                       "%1, %1, 'P', 1 from comproba_prin where tcom_com = 'HFA'")
            .arg(amount));
    run(QStringLiteral("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) select "
                       "comp_rgt, 1, %1, %1, fech_com + interval '30 days' from comproba_prin where tcom_com = 'HFA'")
            .arg(amount));
    run("insert into asientos_prin (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi, alta) select 'A', 'HDI' || "
        "c.nume_com, (select tasi_rgt from tipoasie_prin where tasi_tas = 'HDI'), c.nume_com, c.fech_com, now() "
        "from comproba_prin c where c.tcom_com = 'HFA'");
    run("insert into asientos_deta (asie_rgt) select asie_rgt from asientos_prin where asie_asi like 'HDI%'");
    run(QStringLiteral("insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, sald_asc) select "
                       "asie_rgt, i, (select cuen_rgt from cuentas_prin where cuen_cta = case when i = 1 then "
                       "'9.1.01' else '9.4.01' end), case when i = 1 then a.v else 0 end, case when i = 2 then a.v "
                       "else 0 end, case when i = 1 then a.v else -a.v end from (select asie_rgt, %1 as v from "
                       "asientos_prin where asie_asi like 'HDI%') a cross join generate_series(1, 2) i")
            .arg(QString(amount).replace(QStringLiteral("nume_com"), QStringLiteral("nume_asi"))));
    const double invoiceSeconds = seconds(Clock::now() - third);
    const double rows = double(patients) + double(charges) + double(headers);
    std::printf("  pacientes: %s s por millón de filas\n",
                qPrintable(decimal(patientSeconds / std::max(1.0, patients / 1e6), 1)));
    std::printf("  cargos (cabeceras y líneas): %s s por millón de filas\n",
                qPrintable(decimal(chargeSeconds / std::max(1.0, (charges + headers) / 1e6), 1)));
    std::printf("  facturas de la historia (%d, con vencimiento y asiento): %s s\n", customers * 10,
                qPrintable(decimal(invoiceSeconds, 1)));
    std::printf("  en total %s millones de filas\n", qPrintable(decimal(rows / 1e6, 2)));
}

Scene readScene()
{
    Scene s;
    const QStringList p =
        one("select min(paci_rgt) || '|' || count(*) from paciente_prin where paci_pac like 'H%'").split('|');
    s.firstPatient = p.value(0).toInt();
    s.patients = p.value(1).toInt();
    const QStringList c =
        one("select min(enti_rgt) || '|' || count(*) from entidade_prin where enti_ent like 'H%' and tent_ent = 'CLI'")
            .split('|');
    s.firstCustomer = c.value(0).toInt();
    s.customers = c.value(1).toInt();
    // The history's invoices, written in one statement: ten per customer, their keys in a row.
    s.firstInvoice = one("select min(comp_rgt) from comproba_prin where tcom_com = 'HFA'").toInt();
    s.invoices = 10 * s.customers;
    s.userKey = one("select usua_rgt from usuarios_prin where usua_usu = 'HOSP'");
    return s;
}

// ---- the actions through the program

// A header of 35 arguments as the document form hands it to Grab_new: the code's text before the
// number stands for the code, the number itself is drawn.
QStringList headerArgs(const QString& type, const QString& customer, const QString& amount, const QString& user)
{
    QStringList a(35);
    a[0] = QStringLiteral("Nuevo");
    a[1] = Branch;
    a[2] = type + Point + QLatin1Char('-');
    a[3] = type;
    a[4] = Point;
    a[6] = Year + QStringLiteral("0315");
    a[7] = QStringLiteral("CLI");
    a[8] = customer;
    a[11] = QStringLiteral("1");
    a[15] = QStringLiteral("P");
    a[16] = QStringLiteral("1");
    a[18] = QStringLiteral("1");
    a[25] = amount;
    a[26] = QStringLiteral("0");
    a[27] = QStringLiteral("0");
    a[28] = amount;
    a[33] = user;
    return a;
}

docaccept::Draw numberDraw()
{
    docaccept::Draw d;
    d.point = Point;
    d.width = 8;
    return d;
}

QString customerCode(int i) { return QStringLiteral("H") + QString::number(i + 1).rightJustified(4, QLatin1Char('0')); }

QString entryPacket(const QString& debit, const QString& credit, const QString& amount)
{
    return QStringLiteral("{%1||%3|0|%3}{%2||0|%3|%3}").arg(debit, credit, amount);
}

QList<VoucherChargeLine> chargeLines(int n)
{
    QList<VoucherChargeLine> lines;
    for (int i = 0; i < 3; ++i)
        lines << VoucherChargeLine{.code = QStringLiteral("H%1").arg(1 + (n * 7 + i) % 1000),
                                   .quantity = QString::number(1 + i),
                                   .coverage = 0,
                                   .plan = {},
                                   .professional = QStringLiteral("H%1").arg(1 + n % 200, 3, 10, QLatin1Char('0'))};
    return lines;
}

// The voucher a workstation's charges name: its own range, so that no two share one. The
// capture's is past every workstation's and the replay's.
int voucherOf(int worker, int n) { return 1000000 * (worker + 1) + n; }
constexpr int CaptureWorker = 1999;
// The replay's clients number their vouchers from here on, each client a million of its own, the
// rounds one after the other as the workstations.
constexpr qint64 ReplayVouchers = 900000000;

struct Done {
    bool saved = false;
    int key = 0;
};

Done charges(const Scene& s, int worker, int n, int patient)
{
    Done d;
    const VoucherCharges v{.origin = QStringLiteral("ATE"),
                           .voucher = voucherOf(worker, n),
                           .patient = s.firstPatient + patient,
                           .date = QStringLiteral("current_timestamp"),
                           .user = QStringLiteral("HOSP"),
                           .authorisedBy = {},
                           .authorisedAt = {}};
    d.saved = Grab_exc(nullptr, QStringLiteral("FRMATEN"), [&] { return Aran_grb(v, chargeLines(n), false); })
              == SaveResult::Committed;
    d.key = v.voucher;
    return d;
}

Done invoice(const Scene& s, int customer)
{
    Done d;
    const QString amount = QStringLiteral("250");
    d.saved =
        Grab_exc(
            nullptr, QStringLiteral("COMPROBANTES"),
            [&] {
                const docaccept::Draw draw = numberDraw();
                const docaccept::NewHeader made =
                    docaccept::Grab_new(headerArgs(InvoiceType, customerCode(customer), amount, s.userKey), &draw);
                if (made.key <= 0)
                    return false;
                d.key = made.key;
                const QString key = QString::number(made.key);
                Ejec_prc(QStringLiteral("COMPVENC_ACTU"), {key, QStringLiteral("{250|2026-04-15|}")});
                Ejec_prc(QStringLiteral("ASIENTOS_ACTU"), {key, {}, {}, {}, entryPacket("9.1.01", "9.4.01", amount)});
                return true;
            })
        == SaveResult::Committed;
    return d;
}

// The application panel's row of one due item as the form hands it to the writer: the applied
// document in column 11, its item in 4, what it applies as pending (6) less left (7).
docwriters::Rows applicationRows(int invoiceKey)
{
    QStringList r(12);
    r[4] = QStringLiteral("1");
    r[6] = QStringLiteral("1,00");
    r[7] = QStringLiteral("0");
    r[11] = QString::number(invoiceKey);
    return {r};
}

// The invoice a receipt applies: half the time one of the small ones, that run out.
int invoicePick(const Scene& s, QRandomGenerator& rnd)
{
    if (rnd.bounded(2))
        return s.firstInvoice + int(rnd.bounded(s.invoices));
    return s.firstInvoice + 10 * (1 + int(rnd.bounded(s.invoices / 10))) - 1;
}

Done receipt(const Scene& s, int customer, int invoiceKey)
{
    Done d;
    d.saved = Grab_exc(nullptr, QStringLiteral("COMPROBANTES"),
                       [&] {
                           const docaccept::Draw draw = numberDraw();
                           const docaccept::NewHeader made = docaccept::Grab_new(
                               headerArgs(ReceiptType, customerCode(customer), QStringLiteral("1"), s.userKey), &draw);
                           if (made.key <= 0)
                               return false;
                           d.key = made.key;
                           const QString key = QString::number(made.key);
                           Ejec_prc(QStringLiteral("ASIENTOS_ACTU"),
                                    {key, {}, {}, {}, entryPacket("9.1.02", "9.1.01", QStringLiteral("1"))});
                           if (!docwriters::Grab_apl(applicationRows(invoiceKey), made.key))
                               return false;
                           const std::optional<QString> why = docwriters::Apli_exce(made.key);
                           return why && why->isEmpty();
                       })
              == SaveResult::Committed;
    return d;
}

accounts::AccountFilter accountFilter(const Scene& s)
{
    accounts::AccountFilter f;
    f.userCurrency = QStringLiteral("P");
    f.entityType = QStringLiteral("CLI");
    f.userKey = s.userKey;
    return f;
}

QString statementSql(const Scene& s, int entity)
{
    return accounts::Hist_sql(accountFilter(s), entity, QDate(2026, 1, 1), QDate(2026, 12, 31));
}

Done statement(const Scene& s, int customer)
{
    Recordset rs = Abre_rst(statementSql(s, s.firstCustomer + customer));
    Done d;
    d.saved = rs.isOpen();
    if (d.saved)
        d.key = int(accounts::Fill_ent(rs, accounts::Kind::Historic, Decimal(), QDate(), QDate(2026, 12, 31)).size());
    return d;
}

// ---- a workstation

// Opens the environment, says "listo", waits for "ya", runs the mix for `secs` seconds and writes
// one line per action done: action, microseconds, whether it was kept, its key.
int workstation(int worker, double secs, const QString& out)
{
    if (!openEnvironment())
        return 1;
    par().Usua_par = QStringLiteral("HOSP");
    const Scene s = readScene();
    QFile f(out);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream log(&f);
    QRandomGenerator rnd(quint32(worker * 7919 + 17));
    int n = 0;
    const auto act = [&](int a) {
        ++n;
        const int customer = int(rnd.bounded(s.customers));
        switch (a) {
        case 0:
            return charges(s, worker, n, int(rnd.bounded(s.patients)));
        case 1:
            return invoice(s, customer);
        case 2:
            return receipt(s, customer, invoicePick(s, rnd));
        default:
            return statement(s, customer);
        }
    };
    // Each server process compiles the functions and settles its plans before the clock runs.
    for (int a = 0; a < ActionCount; ++a)
        act(a);
    std::printf("listo\n");
    std::fflush(stdout);
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    const int total = Weights[0] + Weights[1] + Weights[2] + Weights[3];
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(secs));
    while (Clock::now() < end) {
        int pick = int(rnd.bounded(total)), a = 0;
        while (pick >= Weights[a])
            pick -= Weights[a++];
        const auto t0 = Clock::now();
        const Done d = act(a);
        const qint64 us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        log << a << ' ' << us << ' ' << (d.saved ? 1 : 0) << ' ' << d.key << '\n';
    }
    log.flush();
    std::printf("fin\n");
    std::fflush(stdout);
    return 0;
}

// ---- the replay scripts, from the statements the program sent

// A value as SQL text: Null when empty, as the bound parameters and the calls send it.
QString literal(const QString& v)
{
    return v.isEmpty() || v == QLatin1String("Null") ? QStringLiteral("null")
                                                     : QLatin1Char('\'') + QString(v).replace('\'', "''") + '\'';
}

// A server function's call as SQL, as Ejec_prc sends it.
QString callText(const QString& name, const QStringList& args)
{
    QStringList out;
    for (const QString& a : args)
        out << literal(a);
    return QStringLiteral("select %1(%2)").arg(name.toLower(), out.join(QStringLiteral(", ")));
}

// A statement with $1, $2 ... filled with the values, highest first being no matter: each is
// matched whole.
QString bound(const QString& sql, const QStringList& values)
{
    static const QRegularExpression param(QStringLiteral("\\$(\\d+)\\b"));
    QString out;
    qsizetype at = 0;
    for (auto m = param.globalMatch(sql); m.hasNext();) {
        const auto hit = m.next();
        out += sql.mid(at, hit.capturedStart() - at) + literal(values.value(hit.captured(1).toInt() - 1));
        at = hit.capturedEnd();
    }
    return out + sql.mid(at);
}

// A whole number in the statement in place of a pgbench expression.
QString replaced(QString sql, qint64 value, const QString& by)
{
    return sql.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(value)), by);
}

// One action's statements as the layer traced them (the statement trace of access level "9").
QStringList traced(const std::function<void()>& action)
{
    QFile::remove(traceFilePath());
    par().Acce_par = QStringLiteral("9");
    action();
    par().Acce_par.clear();
    QFile f(traceFilePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("sin traza de sentencias: ") + traceFilePath());
    QStringList lines;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (!l.trimmed().isEmpty())
            lines << QString::fromUtf8(l);
    return lines;
}

// The traced statements of a save as a pgbench script: the queue row's statement with its
// parameters (its key into :q_bloq_blo), the transaction, the lock; `line` turns each other
// statement into the script's text; `held` are the writes that travel untraced with the commit,
// before the queue row goes.
QString saveScript(const QStringList& lines, const QString& process, const std::function<QString(const QString&)>& line,
                   const QStringList& held)
{
    QString out;
    for (const QString& l : lines) {
        if (l.startsWith(QLatin1String("with gone as"))) {
            out += bound(l, {Lite_rgt(par().Urgt_par), par().Usua_par, process, process}) + " \\gset q_\n";
        } else if (l.startsWith(QLatin1String("delete from BLOQUEOS_PRIN where bloq_blo = "))) {
            for (const QString& h : held)
                out += h + ";\n";
            out += QStringLiteral("delete from BLOQUEOS_PRIN where bloq_blo = :q_bloq_blo;\n");
        } else if (l == QLatin1String("BEGIN") || l == QLatin1String("COMMIT")) {
            out += l.toLower() + ";\n";
        } else if (l.startsWith(QLatin1String("lock table BLOQUEOS_PRIN"))
                   || l.startsWith(QLatin1String("select pg_advisory_xact_lock("))) {
            out += l + ";\n";
        } else {
            out += line(l);
        }
    }
    if (!out.contains(QLatin1String(":q_bloq_blo")) || !out.contains(QLatin1String("commit;")))
        fail(QStringLiteral("la traza de una grabación no tiene la cola o el final:\n") + lines.join('\n'));
    return out;
}

// The header's statement with its parameters, the customer and the drawn key as the script's.
QString headerLine(const Scene& s, const QString& l, const QString& type, const QString& amount, int customer)
{
    if (!l.startsWith(QLatin1String("with n as (")))
        return {};
    const docaccept::Draw d = numberDraw();
    QStringList values = headerArgs(type, customerCode(customer), amount, s.userKey);
    values << QStringLiteral("1") << d.point << QString() << d.codeAfter << QString::number(d.width);
    QString sql = bound(l, values);
    sql.replace(literal(customerCode(customer)), QStringLiteral("'H' || lpad(:cli::text, 4, '0')"));
    if (!sql.endsWith(QLatin1String(" end from k")))
        fail(QStringLiteral("la cabecera no es la esperada: ") + l);
    return sql.left(sql.size() - 11) + QStringLiteral(" end as comp from k \\gset h_\n");
}

struct Scripts {
    QStringList texts;
    int statements = 0;
};

// One of each action through the program with the trace on, made a script each.
Scripts captureScripts(const Scene& s, const QString& dir)
{
    // The trace goes to a folder of its own, apart from the scripts and pgbench's logs.
    const QString traceDir = dir + QStringLiteral("/traza/");
    QDir().mkpath(traceDir);
    par().Temp_par = traceDir;
    Scripts out;
    const QString pac = QStringLiteral("(%1 + :pac)").arg(s.firstPatient);
    // The charges: the voucher and the patient are the script's, the header's key its own.
    {
        const int patient = s.patients - 1, voucher = voucherOf(CaptureWorker, 1);
        const QStringList lines = traced([&] {
            if (!charges(s, CaptureWorker, 1, patient).saved)
                fail(QStringLiteral("los cargos de captura no se grabaron"));
        });
        const int header = one(QStringLiteral("select aran_rgt from arancela_prin where tcmp_ara = 'ATE' and cmpr_rgt "
                                              "= %1")
                                   .arg(voucher))
                               .toInt();
        if (header == s.firstPatient + patient)
            fail(QStringLiteral("la cabecera de los cargos tiene la clave del paciente"));
        out.texts << QStringLiteral(
                         "\\set pac random(0, %1)\n\\set vn :vn + 1\n\\set vou :vbase + :client_id * 1000000 + :vn\n")
                             .arg(s.patients - 1)
                         + saveScript(lines, QStringLiteral("FRMATEN"),
                                      [&](const QString& l) {
                                          QString sql = replaced(replaced(l, voucher, QStringLiteral(":vou")),
                                                                 s.firstPatient + patient, pac);
                                          if (sql.startsWith(QLatin1String("insert into ARANCELA_PRIN")))
                                              return sql + QStringLiteral(" \\gset\n");
                                          return replaced(sql, header, QStringLiteral(":aran_rgt")) + ";\n";
                                      },
                                      {});
        out.statements += int(lines.size());
    }
    // The invoice: its due item and entry travel held with the commit.
    {
        const QStringList lines = traced([&] {
            if (!invoice(s, 1).saved)
                fail(QStringLiteral("la factura de captura no se grabó"));
        });
        const QString key = QStringLiteral("@K");
        QStringList held{callText(QStringLiteral("COMPVENC_ACTU"), {key, QStringLiteral("{250|2026-04-15|}")}),
                         callText(QStringLiteral("ASIENTOS_ACTU"),
                                  {key, {}, {}, {}, entryPacket("9.1.01", "9.4.01", QStringLiteral("250"))})};
        for (QString& h : held)
            h.replace(literal(key), QStringLiteral(":h_comp"));
        out.texts << QStringLiteral("\\set cli random(1, %1)\n").arg(s.customers)
                         + saveScript(
                             lines, QStringLiteral("COMPROBANTES"),
                             [&](const QString& l) {
                                 const QString h = headerLine(s, l, InvoiceType, QStringLiteral("250"), 1);
                                 if (h.isEmpty())
                                     fail(QStringLiteral("la factura envió otra sentencia: ") + l);
                                 return h;
                             },
                             held);
        out.statements += int(lines.size() + held.size());
    }
    // The receipt: its entry held, the applications' call traced by its name, the check read.
    {
        Done made;
        const QStringList lines = traced([&] {
            made = receipt(s, 1, s.firstInvoice);
            if (!made.saved)
                fail(QStringLiteral("el recibo de captura no se grabó"));
        });
        const QString key = QStringLiteral("@K");
        QString entry = callText(QStringLiteral("ASIENTOS_ACTU"),
                                 {key, {}, {}, {}, entryPacket("9.1.02", "9.1.01", QStringLiteral("1"))});
        entry.replace(literal(key), QStringLiteral(":h_comp"));
        const QString apply =
            callText(QStringLiteral("COMPAPLI_ACTU"), {key, docwriters::Pqt_apl(applicationRows(987654321))})
                .replace(literal(key), QStringLiteral(":h_comp"))
                .replace(QStringLiteral("987654321"), QStringLiteral("' || :fac || '"));
        QString script = QStringLiteral("\\set cli random(1, %1)\n\\set fac case when random(0, 1) = 1 then %2 + "
                                        "random(0, %3) else %2 + 10 * random(1, %4) - 1 end\n")
                             .arg(s.customers)
                             .arg(s.firstInvoice)
                             .arg(s.invoices - 1)
                             .arg(s.invoices / 10)
                         + saveScript(lines, QStringLiteral("COMPROBANTES"),
                                      [&](const QString& l) {
                                          const QString h = headerLine(s, l, ReceiptType, QStringLiteral("1"), 1);
                                          if (!h.isEmpty())
                                              return h + entry + ";\n";
                                          if (l == QLatin1String("COMPAPLI_ACTU"))
                                              return apply + ";\n";
                                          // What Apli_exce refuses, counted: the script then undoes
                                          // the save as the program does.
                                          if (l.startsWith(QLatin1String("select ")))
                                              return QStringLiteral("select count(*) as bad from (%1) x \\gset\n")
                                                  .arg(replaced(l, made.key, QStringLiteral(":h_comp")));
                                          fail(QStringLiteral("el recibo envió otra sentencia: ") + l);
                                      },
                                      {});
        // Refused, the save is rolled back and its queue row goes after it.
        const QString commit = QStringLiteral("delete from BLOQUEOS_PRIN where bloq_blo = :q_bloq_blo;\ncommit;\n");
        if (!script.endsWith(commit))
            fail(QStringLiteral("el guion del recibo no termina como se espera"));
        script.chop(commit.size());
        script += QStringLiteral("\\if :bad\nrollback;\ndelete from BLOQUEOS_PRIN where bloq_blo = :q_bloq_blo;\n"
                                 "\\else\n")
                  + commit + QStringLiteral("\\endif\n");
        out.texts << script;
        out.statements += int(lines.size() + 1);
    }
    // The current account: one query, the customer the script's.
    {
        const QStringList lines = traced([&] {
            if (!statement(s, s.customers - 1).saved)
                fail(QStringLiteral("la cuenta corriente de captura falló"));
        });
        QString text = QStringLiteral("\\set cli random(0, %1)\n").arg(s.customers - 1);
        for (const QString& l : lines)
            text += replaced(l, s.firstCustomer + s.customers - 1, QStringLiteral("(%1 + :cli)").arg(s.firstCustomer))
                    + ";\n";
        out.texts << text;
        out.statements += int(lines.size());
    }
    return out;
}

// The rows of the current account as the program reads them and as the script's statement
// gives them, for one customer: the same count, and some.
void sameStatement(const Scene& s, const QString& script)
{
    const int customer = s.customers / 2;
    QString sql = script.section(QLatin1Char('\n'), 1).trimmed();
    sql.chop(1);
    sql.replace(QStringLiteral(":cli"), QString::number(customer));
    Recordset rs = Abre_rst(statementSql(s, s.firstCustomer + customer));
    int ours = 0;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        ++ours;
    const int theirs = int(rawRows(sql).size());
    if (ours == 0 || ours != theirs)
        fail(QStringLiteral("la cuenta corriente da %1 filas por el programa y %2 por el guion").arg(ours).arg(theirs));
    std::printf("  cuenta corriente de un cliente: %d filas de ambos lados\n", ours);
}

// ---- the run

struct Child {
    pid_t pid = 0;
    FILE* in = nullptr;
    FILE* out = nullptr;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(std::lround(p * double(v.size() - 1))))];
}

struct Row {
    std::vector<double> ours, theirs;
    int refused = 0;
};

// What the workstations of one round did: the latencies by action, the keys they kept.
struct Round {
    Row rows[ActionCount];
    QList<int> keys[ActionCount];
};

void workstations(int n, int first, double secs, const QString& dir, Round& round)
{
    const QByteArray exe = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray secsArg = QByteArray::number(secs);
    std::vector<Child> children(static_cast<size_t>(n));
    for (int w = 0; w < n; ++w) {
        Child& c = children[size_t(w)];
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0)
            fail(QStringLiteral("pipe"));
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&fa, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&fa, toChild[1]);
        posix_spawn_file_actions_addclose(&fa, fromChild[0]);
        const QByteArray worker = QByteArray::number(first + w),
                         out = (dir + QStringLiteral("/puesto%1").arg(w)).toLocal8Bit();
        char* argv[] = {const_cast<char*>(exe.constData()),    const_cast<char*>("--puesto"),
                        const_cast<char*>(worker.constData()), const_cast<char*>(secsArg.constData()),
                        const_cast<char*>(out.constData()),    nullptr};
        if (posix_spawn(&c.pid, exe.constData(), &fa, nullptr, argv, environ) != 0)
            fail(QStringLiteral("no se pudo iniciar un puesto"));
        posix_spawn_file_actions_destroy(&fa);
        close(toChild[0]);
        close(fromChild[1]);
        c.in = fdopen(toChild[1], "w");
        c.out = fdopen(fromChild[0], "r");
    }
    char line[64];
    for (Child& c : children)
        if (!std::fgets(line, sizeof line, c.out) || std::strncmp(line, "listo", 5) != 0)
            fail(QStringLiteral("un puesto no abrió el entorno"));
    for (Child& c : children) {
        std::fputs("ya\n", c.in);
        std::fflush(c.in);
    }
    for (Child& c : children) {
        if (!std::fgets(line, sizeof line, c.out) || std::strncmp(line, "fin", 3) != 0)
            fail(QStringLiteral("un puesto terminó sin informar"));
        std::fclose(c.in);
        std::fclose(c.out);
        int status = 0;
        waitpid(c.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            fail(QStringLiteral("un puesto terminó con error"));
    }
    for (int w = 0; w < n; ++w) {
        QFile f(dir + QStringLiteral("/puesto%1").arg(w));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            fail(QStringLiteral("sin el registro de un puesto"));
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QList<QByteArray> p = l.split(' ');
            if (p.size() != 4)
                continue;
            const int a = p[0].toInt();
            if (a < 0 || a >= ActionCount)
                continue;
            // A refused save is timed as one kept: the workstation waited for it all the same.
            round.rows[a].ours.push_back(p[1].toDouble() / 1000.0);
            if (p[2] != "1")
                ++round.rows[a].refused;
            else if (a < 3)
                round.keys[a] << p[3].toInt();
        }
    }
}

// pgbench with `n` clients for `secs` seconds over the scripts, weighted as the mix; the
// latency of each transaction from its log, by script.
void replay(int n, int first, double secs, const QString& dir, const QStringList& scripts, Round& round)
{
    const QString bin = qEnvironmentVariable("VELMOR_PGBENCH", QStringLiteral("pgbench"));
    QStringList args{QStringLiteral("-n"),
                     QStringLiteral("-c"),
                     QString::number(n),
                     QStringLiteral("-j"),
                     QString::number(std::min(n, 8)),
                     QStringLiteral("-T"),
                     QString::number(std::max(1, int(secs))),
                     QStringLiteral("-l"),
                     QStringLiteral("--log-prefix=%1/pgbench").arg(dir),
                     QStringLiteral("-D"),
                     QStringLiteral("vn=0"),
                     QStringLiteral("-D"),
                     QStringLiteral("vbase=%1").arg(ReplayVouchers + qint64(first) * 1000000)};
    for (int a = 0; a < ActionCount; ++a)
        args << QStringLiteral("-f") << QStringLiteral("%1@%2").arg(scripts[a]).arg(Weights[a]);
    args << qEnvironmentVariable("VELMOR_BENCH_DB", QStringLiteral("velmor_bench"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(bin, args);
    if (!p.waitForFinished(int(secs * 1000) + 600000) || p.exitCode() != 0)
        fail(QStringLiteral("pgbench falló: ") + QString::fromLocal8Bit(p.readAll()));
    QDir d(dir);
    for (const QString& name : d.entryList({QStringLiteral("pgbench.*")}, QDir::Files)) {
        QFile f(d.filePath(name));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // client transaction latency(us) script epoch us
        for (const QByteArray& l : f.readAll().split('\n')) {
            const QList<QByteArray> p = l.split(' ');
            if (p.size() < 4)
                continue;
            const int a = p[3].toInt();
            if (a >= 0 && a < ActionCount)
                round.rows[a].theirs.push_back(p[2].toDouble() / 1000.0);
        }
        f.remove();
    }
}

QString ms(double v) { return decimal(v, 1); }

// The checks at the end of the run: every save reported is there, no number twice, no due item
// pending below 0 or above its amount, the journal's debits equal to its credits.
bool checks(const QList<int> (&keys)[ActionCount])
{
    bool ok = true;
    const auto say = [&](const char* what, bool met, const QString& detail) {
        std::printf("  %s: %s%s\n", what, met ? "sí" : "NO", qPrintable(detail));
        ok = ok && met;
    };
    const auto missing = [](const QString& table, const QString& column, const QList<int>& list, const QString& and_) {
        if (list.isEmpty())
            return 0;
        QStringList k;
        for (int key : list)
            k << QString::number(key);
        return one(QStringLiteral("select count(*) from unnest('{%1}'::int[]) k where not exists (select 1 from %2 t "
                                  "where t.%3 = k%4)")
                       .arg(k.join(','), table, column, and_))
            .toInt();
    };
    const int lostCharges = missing(QStringLiteral("arancela_prin"), QStringLiteral("cmpr_rgt"), keys[0],
                                    QStringLiteral(" and t.tcmp_ara = 'ATE' and exists (select 1 from arancela_carg c "
                                                   "where c.aran_rgt = t.aran_rgt)"));
    const int lostDocs = missing(QStringLiteral("comproba_prin"), QStringLiteral("comp_rgt"), keys[1] + keys[2], {});
    say("ninguna grabación perdida", lostCharges + lostDocs == 0,
        QStringLiteral(" (%1 cargos, %2 facturas y recibos informados; %3 y %4 faltan)")
            .arg(keys[0].size())
            .arg(keys[1].size() + keys[2].size())
            .arg(lostCharges)
            .arg(lostDocs));
    const int twice = one("select count(*) from (select tcom_com, punt_com, nume_com from comproba_prin where "
                          "tcom_com in ('HFA', 'HRE') group by 1, 2, 3 having count(*) > 1) d")
                          .toInt()
                      + one("select count(*) from (select sucu_com, comp_com from comproba_prin where tcom_com in "
                            "('HFA', 'HRE') group by 1, 2 having count(*) > 1) d")
                            .toInt();
    say("ningún número sacado dos veces", twice == 0, QStringLiteral(" (%1 repetidos)").arg(twice));
    const int over = one("select count(*) from compvenc_prin v join comproba_prin c on c.comp_rgt = v.comp_rgt where "
                         "c.tcom_com = 'HFA' and (v.pend_coc < 0 or v.pend_coc > v.impo_coc)")
                         .toInt();
    const QString applied = one("select coalesce(sum(impo_cow), 0) from comprela_venc a join comproba_prin c on "
                                "c.comp_rgt = a.comp_rgt where c.tcom_com = 'HRE'");
    const QString taken =
        one("select coalesce(sum(v.impo_coc - v.pend_coc), 0) from compvenc_prin v join comproba_prin c on "
            "c.comp_rgt = v.comp_rgt where c.tcom_com = 'HFA'");
    say("ninguna aplicación de más", over == 0 && byValue(applied).remove('-') == byValue(taken),
        QStringLiteral(" (%1 vencimientos fuera de su importe; aplicado %2, descontado %3)")
            .arg(over)
            .arg(applied, taken));
    const QStringList books =
        one("select coalesce(sum(debe_asc), 0) || '|' || coalesce(sum(habe_asc), 0) from asientos_cuen").split('|');
    say("el diario cuadra", byValue(books.value(0)) == byValue(books.value(1)),
        QStringLiteral(" (debe %1, haber %2)").arg(books.value(0), books.value(1)));
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--puesto") == 0)
        return workstation(std::atoi(argv[2]), std::atof(argv[3]), QString::fromLocal8Bit(argv[4]));

    const int patients = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 1000000;
    const int chargeRows = argc > 2 ? std::max(1000, std::atoi(argv[2])) : 10000000;
    const double secs = argc > 3 ? std::max(2.0, std::atof(argv[3])) : 60.0;
    std::vector<int> counts;
    for (int i = 4; i < argc; ++i)
        counts.push_back(std::max(1, std::atoi(argv[i])));
    if (counts.empty())
        counts = {1, 8, 32, 50};

    if (!openEnvironment())
        return 1;
    par().Usua_par = QStringLiteral("HOSP");
    generate(QStringLiteral("%1 pacientes y %2 líneas de cargos").arg(patients).arg(chargeRows),
             [&] { fill(patients, chargeRows); });
    const Scene s = readScene();

    QTemporaryDir dir;
    const Scripts captured = captureScripts(s, dir.path());
    const QStringList& texts = captured.texts;
    std::printf("Guiones de pgbench con las %d sentencias que el programa envió, una acción de cada:\n",
                captured.statements);
    sameStatement(s, texts[3]);
    QStringList scripts;
    for (int a = 0; a < ActionCount; ++a) {
        const QString path = dir.filePath(QStringLiteral("%1.sql").arg(QLatin1String(Actions[a])));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
            fail(path);
        f.write(texts[a].toUtf8());
        scripts << path;
    }

    QList<int> keys[ActionCount];
    std::map<int, Round> rounds;
    int first = 0; // the workstations and clients of the earlier rounds: each round's vouchers are its own
    for (const int n : counts) {
        std::printf("\n%d puestos, %s s: el programa...\n", n, qPrintable(decimal(secs, 0)));
        std::fflush(stdout);
        Round& r = rounds[n];
        workstations(n, first, secs, dir.path(), r);
        std::printf("%d clientes de pgbench, %s s: las mismas sentencias...\n", n, qPrintable(decimal(secs, 0)));
        std::fflush(stdout);
        replay(n, first, secs, dir.path(), scripts, r);
        first += n;
        for (int a = 0; a < ActionCount; ++a)
            keys[a] += r.keys[a];
    }

    std::printf("\nLatencias en ms (programa / pgbench con las mismas sentencias):\n");
    std::printf("  %-8s %7s %17s %19s %19s %19s %9s\n", "acción", "puestos", "hechas", "p50", "p95", "p99", "negadas");
    for (const auto& [n, r] : rounds)
        for (int a = 0; a < ActionCount; ++a) {
            const Row& row = r.rows[a];
            std::printf("  %-8s %7d %8zu /%7zu %9s /%8s %9s /%8s %9s /%8s %9d\n", Actions[a], n, row.ours.size(),
                        row.theirs.size(), qPrintable(ms(percentile(row.ours, 0.5))),
                        qPrintable(ms(percentile(row.theirs, 0.5))), qPrintable(ms(percentile(row.ours, 0.95))),
                        qPrintable(ms(percentile(row.theirs, 0.95))), qPrintable(ms(percentile(row.ours, 0.99))),
                        qPrintable(ms(percentile(row.theirs, 0.99))), row.refused);
        }

    std::printf("\nAl final del día:\n");
    const bool sound = checks(keys);
    std::printf("\n");
    for (const auto& [n, r] : rounds)
        for (int a = 0; a < ActionCount; ++a) {
            const Row& row = r.rows[a];
            if (row.ours.empty() || row.theirs.empty()) {
                std::fprintf(stderr, "Error: %s con %d puestos: sin medidas de un lado\n", Actions[a], n);
                return 1;
            }
            const QString what =
                QStringLiteral("%1 con %2 puestos, p95 programa / p95 pgbench").arg(QLatin1String(Actions[a])).arg(n);
            goal(qPrintable(what), percentile(row.ours, 0.95) / percentile(row.theirs, 0.95), 1.5);
        }
    if (!sound)
        return 1;
    return goalsStatus();
}
