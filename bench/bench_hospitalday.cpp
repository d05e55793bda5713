// A hospital's day under load: N workstations, each a process of its own with its own connection
// opened as the program opens it, run a clinic's mix for a fixed time on one environment of
// (by default) 1,000,000 patients and 10,000,000 charge lines, through the program's own
// functions:
//   - "cargos": an attention's charges written by Aran_grb under the save lock;
//   - "factura": an invoice whose number is drawn by Grab_new, with its due item and its entry;
//   - "recibo": a receipt, its number drawn, applying part of an invoice's due item by Grab_apl,
//     judged by Apli_exce inside the lock;
//   - "cuenta": the current account of a customer over the year (Hist_sql, Fill_ent);
//   - "turno": a free slot given to a patient (Turn_grb);
//   - "asistencia": a given slot's arrival at the desk with its charge and the co-payment paid
//     there, a fund movement whose number is drawn (Asis_grb);
//   - "ingreso": a new admission as the admission form saves it (Admi_why, Admi_ult, its record,
//     Admi_grb with its charge);
//   - "alta": the discharge of an admitted patient as the discharge form saves it (Alta_why,
//     Alta_ult, its record, Alta_grb);
//   - "mayor": the ledger of the debtors' account over a month (Mayo_ini, Mayo_lin, Mayo_tot);
//   - "liquidación": a professional's liquidation of the period's lines (Cand_liq, Liqu_grb);
//   - "atención": a new attention as the attention form saves it (Aten_ult, its record, Aten_grb
//     and its charges by Aran_grb), on a history of an attention per five charge lines.
// Slots, patients to admit and admitted patients to discharge come from pools the data holds, one
// per workstation and per replay client, so that no two take the same row.
// Each save's reference is written apart, as a client written by hand sends it for the same
// result: set-based statements over the indexes, the queue row the console shows, the same
// transaction advisory lock, one round trip for the writes where one does; so a statement the
// program makes slow is not replayed. Before timing, two saves of each through the program and
// one of its reference on the next rows must leave the same rows in every table, column by column
// (keys, numbers and the pool's rows going on by the same step). The two reads are the program's
// own statements (the current account traced, the ledger from the server's log of statements).
// pgbench runs the references in the same run with N clients for the same time, mixed in the
// same proportions. For each action and each N the table gives p50 / p95 / p99 of both sides;
// goal: each action's p95 <= 1.5 x its reference's. Beside them, for each N, the save lock's hold
// per save and the machine's ceiling, pgbench's N clients taking
// one transaction advisory lock and writing one row. At the end
// the run checks that every save a workstation reported is stored, that no number was drawn
// twice, that no due item went below 0 or above its amount, and that the journal's debits equal
// its credits. Start it with bench/run-hospitalday, which gives it a private server (PGHOST) and
// an environment of its own (VELMOR_BENCH_DB).
//   bench_hospitalday [PACIENTES] [CARGOS] [SEGUNDOS] [PUESTOS...]
#include "accounts/logic/accountqueries.h"
#include "benchsupport.h"
#include "clinical/appointments/logic/appointments.h"
#include "clinical/appointments/logic/attendance.h"
#include "clinical/attentions/logic/attentions.h"
#include "core/literals.h"
#include "core/savelock.h"
#include "documents/docform/logic/documentaccept.h"
#include "documents/docform/logic/documentwriters.h"
#include "inpatient/admissions/logic/admissions.h"
#include "inpatient/admissions/logic/discharges.h"
#include "ledgers/logic/ledgerquery.h"
#include "liquidation/logic/liquidations.h"
#include "masters/logic/tariff.h"
#include "masters/logic/vouchercharges.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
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

const char* const Actions[] = {"cargos",  "factura", "recibo", "cuenta",      "turno",   "asistencia",
                               "ingreso", "alta",    "mayor",  "liquidación", "atención"};
constexpr int ActionCount = 11;
// The actions that write a row of their own, whose key the end checks look for.
constexpr bool Saves[] = {true, true, true, false, true, true, true, true, false, true, true};
// How often each comes in a workstation's mix: a clinic writes charges and attentions far more
// often than it bills, and gives and attends appointments more often than it admits.
constexpr int Weights[] = {4, 2, 2, 2, 2, 2, 1, 1, 1, 1, 3};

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
    // The day's own rows, a range per pool: a workstation's pool is its number, a replay client's
    // the workstations' count past it, the capture's the last. Each pool holds `slotsEach` free slots
    // (from freeSlot), as many given ones (from givenSlot), and `stays` patients to admit and as
    // many admitted already, to discharge (their admissions' keys from firstStay).
    int pools = 0, slotsEach = 0, stays = 0;
    int freeSlot = 0, givenSlot = 0, firstStay = 0;
    int ledgerAccount = 0;
    int imputation = 0;                      // the fund imputation of the co-payments at the desk
    int liquidated = 0, liquidationDays = 1; // the professional whose lines are liquidated, over days
    int patientsPerPool() const { return patients / pools; }
    int admitPatient(int pool, int n) const { return firstPatient + pool * patientsPerPool() + n; }
    int dischargePatient(int pool, int n) const { return admitPatient(pool, stays + n); }
    // The patient a given slot was booked for.
    int bookedPatient(int pool, int n) const { return firstPatient + (pool * slotsEach + n) % patients; }
};

// Where the day's new keys start, apart from every other key of the environment, so that a
// captured statement's key is told from its other numbers.
// The attentions' keys are past every voucher the charges of the workstations and the replay name.
constexpr int FundKeys = 30000001, AttentionKeys = 200000001, SlotKeys = 50000001, StayKeys = 60000001,
              DischargeKeys = 70000001, HeaderKeys = 80000001, LiquidationKeys = 90000001;

// The day's masters and their history, set-based with the triggers off: `patients` patients,
// a charge header per five of `charges` lines over 2026, 1,000 charges and 200 professionals;
// customers one per 100 patients (50 to 9,999), each with ten invoices of one due item of
// 1,000.00 and their balanced entries; the invoice and receipt types with their numerators.
void fillDay(int patients, int charges, int pools);

void fill(int patients, int charges, int pools)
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
    // The lines are of one coverage, which the liquidations gather.
    run("insert into obrasoci_prin (obra_obr, nomb_obr, aran_obr_auto) values ('HOS', 'COBERTURA', 0)");
    run(QStringLiteral("insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, prof_rgt, obra_rgt) select "
                       "a.aran_rgt, s, (select min(carg_rgt) from cargos_prin where carg_crg like 'H%') + "
                       "abs(hashint4(a.aran_rgt * 5 + s)) % 1000, 1 + abs(hashint4(a.aran_rgt + 7 * s)) % 3, "
                       "(select min(prof_rgt) from profesio_prin where prof_prf like 'H%') + "
                       "abs(hashint4(a.aran_rgt * 3 + s)) % 200, (select obra_rgt from obrasoci_prin where obra_obr "
                       "= 'HOS') from arancela_prin a cross join "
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
    run("insert into afectaci_prin (afec_afe, nomb_afe) values ('HGE', 'GENERAL')");
    run("insert into asientos_deta (asie_rgt, afec_rgt) select asie_rgt, (select afec_rgt from afectaci_prin where "
        "afec_afe = 'HGE') from asientos_prin where asie_asi like 'HDI%'");
    run(QStringLiteral("insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, sald_asc) select "
                       "asie_rgt, i, (select cuen_rgt from cuentas_prin where cuen_cta = case when i = 1 then "
                       "'9.1.01' else '9.4.01' end), case when i = 1 then a.v else 0 end, case when i = 2 then a.v "
                       "else 0 end, case when i = 1 then a.v else -a.v end from (select asie_rgt, %1 as v from "
                       "asientos_prin where asie_asi like 'HDI%') a cross join generate_series(1, 2) i")
            .arg(QString(amount).replace(QStringLiteral("nume_com"), QStringLiteral("nume_asi"))));
    const double invoiceSeconds = seconds(Clock::now() - third);
    const auto fourth = Clock::now();
    fillDay(patients, charges, pools);
    const double daySeconds = seconds(Clock::now() - fourth);
    std::printf("  turnos, ingresos ya abiertos y asientos del mayor del día: %s s\n",
                qPrintable(decimal(daySeconds, 1)));
    const double rows = double(patients) + double(charges) + double(headers);
    std::printf("  pacientes: %s s por millón de filas\n",
                qPrintable(decimal(patientSeconds / std::max(1.0, patients / 1e6), 1)));
    std::printf("  cargos (cabeceras y líneas): %s s por millón de filas\n",
                qPrintable(decimal(chargeSeconds / std::max(1.0, (charges + headers) / 1e6), 1)));
    std::printf("  facturas de la historia (%d, con vencimiento y asiento): %s s\n", customers * 10,
                qPrintable(decimal(invoiceSeconds, 1)));
    std::printf("  en total %s millones de filas\n", qPrintable(decimal(rows / 1e6, 2)));
}

// The day's pools: per pool `slotsEach` free slots of arrival order and as many given, and `stays`
// patients admitted (no bed) to be discharged; the ledger's entry type in the daily area.
void fillDay(int patients, int charges, int pools)
{
    const int slotsEach = 4000, stays = std::max(1, patients / pools / 2);
    // About a hundred lines of one professional: a day of them at the whole size.
    const int days = std::clamp(int(std::ceil(100.0 * 200 * 365 / std::max(1, charges))), 1, 365);
    run(QStringLiteral("create table hosp_day as select %1 as pools, %2 as slots, %3 as stays, %4 as days")
            .arg(pools)
            .arg(slotsEach)
            .arg(stays)
            .arg(days));
    run(QStringLiteral("select setval(pg_get_serial_sequence('liquidac_prin', 'liqu_rgt'), %1)")
            .arg(LiquidationKeys - 1));
    run("update tipoasie_prin set area_tas = 'D' where tasi_tas = 'HDI'");
    run(QStringLiteral("select setval(pg_get_serial_sequence('turnos_prin', 'turn_rgt'), %1)").arg(SlotKeys - 1));
    // The free ones first, then the given: key = SlotKeys + i, i = kind * pools * slots + pool * slots + n.
    run(QStringLiteral("insert into turnos_prin (prof_rgt, fech_tur, hora_tur, esta_tur, paci_rgt, fech_tur_otor, "
                       "usua_tur_otor, tick_tur) select (select min(prof_rgt) from profesio_prin where prof_prf like "
                       "'H%') + i % 200, date '2027-01-01' + (i / 200) / 99999, lpad(((i / 200) % 99999 + 1)::text, "
                       "5, '0'), 'N', case when i >= %1 then (select min(paci_rgt) from paciente_prin where paci_pac "
                       "like 'H%') + (i - %1) % %2 end, case when i >= %1 then timestamp '2026-12-30 08:00' end, case "
                       "when i >= %1 then 'HOSP' end, case when i >= %1 then 'HB' else 'HA' end from "
                       "generate_series(0, 2 * %1 - 1) i order by i")
            .arg(pools * slotsEach)
            .arg(patients));
    run("insert into turnos_liqu (turn_rgt) select turn_rgt from turnos_prin where tick_tur in ('HA', 'HB')");
    run(QStringLiteral("select setval(pg_get_serial_sequence('internac_prin', 'inte_rgt'), %1)").arg(StayKeys - 1));
    const int perPool = patients / pools;
    run(QStringLiteral("insert into internac_prin (inte_int, paci_rgt, tint_int, fech_int, usua_int, alta) select "
                       "lpad((1 + i)::text, 8, '0'), (select min(paci_rgt) from paciente_prin where paci_pac like "
                       "'H%') + (i / %1) * %2 + %1 + i % %1, 'I', timestamp '2026-12-01 10:00', 'HOSP', now() from "
                       "generate_series(0, %3 - 1) i order by i")
            .arg(stays)
            .arg(perPool)
            .arg(pools * stays));
    run("insert into internac_deta (inte_rgt, fech_itd_inic, fech_itd_fina) select inte_rgt, timestamp '2026-12-01 "
        "10:00', timestamp '2027-01-15 10:00' from internac_prin where tint_int = 'I' and usua_int = 'HOSP'");
    run("update paciente_prin p set inte_rgt = i.inte_rgt from internac_prin i where i.paci_rgt = p.paci_rgt and "
        "i.usua_int = 'HOSP'");
    run(QStringLiteral("select setval(pg_get_serial_sequence('intealta_prin', 'inta_rgt'), %1)")
            .arg(DischargeKeys - 1));
    run(QStringLiteral("select setval(pg_get_serial_sequence('arancela_prin', 'aran_rgt'), greatest(%1, (select "
                       "max(aran_rgt) from arancela_prin)))")
            .arg(HeaderKeys - 1));
    // The year's attentions, one per charge header, and the desk's fund movements of a year, one per
    // five patients, each numbered as the forms number them; the new ones take keys of their own.
    const int attentions = std::max(1, charges / 5);
    run(QStringLiteral("insert into atencion_prin (aten_ate, paci_rgt, prof_rgt, fech_ate, usua_ate, alta) select "
                       "lpad(g::text, 8, '0'), (select min(paci_rgt) from paciente_prin where paci_pac like 'H%') + g "
                       "% %2, (select min(prof_rgt) from profesio_prin where prof_prf like 'H%') + g % 200, timestamp "
                       "'2026-01-01' + (g::bigint * 3163 % 525600) * interval '1 minute', 'HOSP', now() from "
                       "generate_series(1, %1) g")
            .arg(attentions)
            .arg(patients));
    run("insert into atencion_deta (aten_rgt) select aten_rgt from atencion_prin");
    run(QStringLiteral("select setval(pg_get_serial_sequence('atencion_prin', 'aten_rgt'), %1)")
            .arg(AttentionKeys - 1));
    run("insert into aplicaci_prin (apli_apl, nomb_apl, movi_apl, impr_apl) values ('HCOS', 'COSEGUROS', 1, 0)");
    run(QStringLiteral("insert into fondos_prin (fond_fnd, fech_fnd, apli_rgt, comp_fnd, movi_fnd, fpag_fnd, impo_fnd, "
                       "usua_fnd, alta) select lpad(g::text, 8, '0'), date '2026-01-01' + g % 365, (select apli_rgt "
                       "from aplicaci_prin where apli_apl = 'HCOS'), 'H' || g, 1, 'EFE', 100, 'HOSP', now() from "
                       "generate_series(1, %1) g")
            .arg(std::max(1, patients / 5)));
    run(QStringLiteral("select setval(pg_get_serial_sequence('fondos_prin', 'fond_rgt'), %1)").arg(FundKeys - 1));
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
    const QStringList d = one("select pools || '|' || slots || '|' || stays || '|' || days from hosp_day").split('|');
    s.liquidationDays = d.value(3).toInt();
    s.liquidated = one("select prof_rgt from profesio_prin where prof_prf = 'H001'").toInt();
    s.pools = d.value(0).toInt();
    s.slotsEach = d.value(1).toInt();
    s.stays = d.value(2).toInt();
    s.freeSlot = SlotKeys;
    s.givenSlot = SlotKeys + s.pools * s.slotsEach;
    s.firstStay = StayKeys;
    s.ledgerAccount = one("select cuen_rgt from cuentas_prin where cuen_cta = '9.1.01'").toInt();
    s.imputation = one("select apli_rgt from aplicaci_prin where apli_apl = 'HCOS'").toInt();
    if (one(QStringLiteral("select count(*) from turnos_prin where turn_rgt between %1 and %2 and tick_tur = case when "
                           "turn_rgt < %3 then 'HA' else 'HB' end")
                .arg(SlotKeys)
                .arg(SlotKeys + 2 * s.pools * s.slotsEach - 1)
                .arg(s.givenSlot))
                .toInt()
            != 2 * s.pools * s.slotsEach
        || one(QStringLiteral("select count(*) from internac_prin where inte_rgt = %1 and paci_rgt = %2")
                   .arg(StayKeys)
                   .arg(s.dischargePatient(0, 0)))
                   .toInt()
               != 1)
        fail(QStringLiteral("las claves de los turnos o de los ingresos no son las esperadas"));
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

// A free slot of the pool given to the patient, as the appointment book gives it.
Done appointment(const Scene& s, int pool, int n, int patient)
{
    Done d;
    d.key = s.freeSlot + pool * s.slotsEach + n;
    d.saved = turnos::Turn_grb(nullptr, d.key, s.firstPatient + patient, QStringLiteral("CONTROL"), {})
              == turnos::Outcome::Done;
    return d;
}

// A given slot of the pool attended at the desk: its co-payment paid in cash into the fund, one
// charge.
Done attendance(const Scene& s, int pool, int n)
{
    Done d;
    d.key = s.givenSlot + pool * s.slotsEach + n;
    const Arrival a{.turn = d.key,
                    .user = QStringLiteral("HOSP"),
                    .payForm = QStringLiteral("EFE"),
                    .amount = Decimal(100),
                    .imputation = s.imputation,
                    .professional = QStringLiteral("H001"),
                    .patient = QStringLiteral("H00000001"),
                    .patientName = QStringLiteral("PACIENTE"),
                    .day = QDate(2027, 1, 1),
                    .time = QStringLiteral("00001"),
                    .lines = {ChargeLine{QStringLiteral("H1"), QStringLiteral("CARGO 1"), QStringLiteral("1"), 0, {}}}};
    const ArrivalDone done = Asis_grb(nullptr, a);
    d.saved = done.result == DeskResult::Done && !done.fund.isEmpty();
    return d;
}

// The admission form's record as it writes a new row: the code looked for, the row inserted for
// its key, its columns set, its detail made and set.
QString newRecord(const QString& table, const QString& codeColumn, const QString& code, const QString& keyColumn,
                  const QString& set, const QString& detail, const QString& detailSet)
{
    if (!Rspt_sql(QStringLiteral("select [%1].%2 from [%1] where [%1].%2 = %3").arg(table, codeColumn, Lite_txt(code)))
             .isEmpty())
        return {};
    const QString key = Rspt_sql(QStringLiteral("insert into [%1] (%2) values (%3) returning %4")
                                     .arg(table, codeColumn, Lite_txt(code), keyColumn));
    if (key.isEmpty()
        || !Grab_sql(QStringLiteral("update [%1] set %2, alta=now(), altabaja=%3 where [%1].%4 = %5")
                         .arg(table, set, Lite_txt(par().Usua_par), keyColumn, key))
        || !Grab_sql(QStringLiteral("insert into [%1] (%2) select %3 where not exists (select 1 from [%1] d where d.%2 "
                                    "= %3)")
                         .arg(detail, keyColumn, key))
        || !Grab_sql(QStringLiteral("update [%1] set %2 where [%1].%3 = %4").arg(detail, detailSet, keyColumn, key)))
        return {};
    return key;
}

// A new admission of the pool's next patient, without a bed, with one charge: the checks inside
// the lock, the number drawn, the record written and the stay linked as the admission form does.
Done admission(const Scene& s, int pool, int n)
{
    Done d;
    const int patient = s.admitPatient(pool, n);
    const QString number = QStringLiteral("H") + QString::number(patient - s.firstPatient + 1).rightJustified(8, '0');
    d.saved =
        Grab_exc(nullptr, QStringLiteral("FRMADMI"),
                 [&] {
                     AdmissionSave a{.action = QStringLiteral("Nuevo"), .patientNumber = number};
                     a.wanted.patient = patient;
                     a.wanted.kind = Inpatient;
                     a.wanted.from = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
                     a.wanted.to = QDateTime(QDate(2027, 1, 5), QTime(10, 0));
                     a.moves = Admi_mue(a);
                     if (!Admi_dev(a) || !Admi_why(a).isEmpty())
                         return false;
                     a.number = Admi_ult(1);
                     if (a.number.isEmpty())
                         return false;
                     const QString key =
                         newRecord(QStringLiteral("INTERNAC_PRIN"), QStringLiteral("inte_int"), a.number,
                                   QStringLiteral("inte_rgt"),
                                   QStringLiteral("paci_rgt=%1, tint_int='I', diag_int_pres='CONTROL'").arg(patient),
                                   QStringLiteral("INTERNAC_DETA"), QStringLiteral("tpla_rgt=Null, plaz_rgt=Null"));
                     if (key.isEmpty())
                         return false;
                     d.key = key.toInt();
                     a.wanted.key = d.key;
                     a.statistical =
                         Rspt_sql(QStringLiteral("select diag_rgt from [INTERNAC_PRIN] where inte_rgt = %1").arg(key))
                             .toInt();
                     a.presumptive = QStringLiteral("CONTROL");
                     a.diagnosis = QStringLiteral("CONTROL");
                     a.chargeDate = Lite_fch(QDate(2026, 12, 30));
                     a.lines = {VoucherChargeLine{.code = QStringLiteral("H2"),
                                                  .quantity = QStringLiteral("1"),
                                                  .coverage = 0,
                                                  .plan = {},
                                                  .professional = QStringLiteral("H001")}};
                     return Admi_grb(a);
                 })
        == SaveResult::Committed;
    return d;
}

// The discharge of the pool's next admitted patient, as the discharge form saves a new one.
Done discharge(const Scene& s, int pool, int n)
{
    Done d;
    const int patient = s.dischargePatient(pool, n);
    d.saved = Grab_exc(nullptr, QStringLiteral("FRMALTA"),
                       [&] {
                           if (Liqu_ctr(QStringLiteral("Nuevo"), DischargeOrigin, {}) || !Alta_why(patient).isEmpty())
                               return false;
                           const QString number = Alta_ult(1);
                           if (number.isEmpty())
                               return false;
                           const QString key = newRecord(
                               QStringLiteral("INTEALTA_PRIN"), QStringLiteral("inta_ina"), number,
                               QStringLiteral("inta_rgt"), QStringLiteral("paci_rgt=%1, talt_ina='ALT'").arg(patient),
                               QStringLiteral("INTEALTA_DETA"), QStringLiteral("fech_iad_fina=Null"));
                           if (key.isEmpty())
                               return false;
                           d.key = key.toInt();
                           Discharge a = Alta_lee(number);
                           a.admission = Inte_abi(patient);
                           a.patient = patient;
                           a.exit = QDateTime(QDate(2026, 12, 30), QTime(12, 0));
                           return a.key == d.key && Alta_grb(a, QStringLiteral("ALTA"), {});
                       })
              == SaveResult::Committed;
    return d;
}

ledgers::Ledger ledgerOf(const Scene& s)
{
    ledgers::Ledger l;
    l.filters.branch = Branch;
    l.account = s.ledgerAccount;
    l.from = QDate(2026, 3, 1);
    l.to = QDate(2026, 3, 31);
    return l;
}

// The ledger of the debtors' account over a month, as its query shows it: the opening, the lines,
// the totals.
Done ledger(const Scene& s)
{
    const ledgers::Ledger l = ledgerOf(s);
    Done d;
    const Decimal opening = ledgers::Mayo_ini(l);
    Recordset rs = Abre_rst(ledgers::Mayo_lin(l));
    for (; rs.isOpen() && !rs.eof(); rs.moveNext())
        ++d.key;
    Recordset totals = Abre_rst(ledgers::Mayo_tot(l));
    d.saved = rs.isOpen() && totals.isOpen() && !totals.eof() && opening > Decimal();
    return d;
}

// A professional's liquidation of the lines of the period, gathered and priced as the form's list
// shows them and saved under the lock with a number of its own. Every workstation liquidates the
// same lines again (the re-liquidation option), so that the reference, which gathers the same
// professional's lines of the period, does the same work against the same rows.
Done liquidation(const Scene& s)
{
    Done d;
    liq::Liquidation l{.kind = liq::Professional,
                       .date = QDate(2026, 12, 30),
                       .from = QDate(2026, 3, 1),
                       .to = QDate(2026, 3, 1).addDays(s.liquidationDays - 1),
                       .professional = s.liquidated,
                       .reliquidate = true,
                       .branch = Branch,
                       .user = QStringLiteral("HOSP"),
                       .userKey = s.userKey.toInt()};
    l.fromText = l.from.toString(QStringLiteral("dd/MM/yyyy"));
    l.toText = l.to.toString(QStringLiteral("dd/MM/yyyy"));
    const std::optional<QList<liq::Candidate>> lines = liq::Cand_liq({.kind = liq::Professional,
                                                                      .scope = liq::Scope::Professional,
                                                                      .from = l.from,
                                                                      .to = l.to,
                                                                      .professional = l.professional,
                                                                      .reliquidate = true});
    if (!lines || lines->isEmpty())
        return d;
    for (const liq::Candidate& c : *lines) {
        l.lines << liq::Line{c.tariffing, c.sequence, c.amount};
        l.total += c.amount;
    }
    liq::Refusal why;
    d.saved = Grab_exc(nullptr, QStringLiteral("FRMLIQU"),
                       [&] {
                           l.number = liq::Liqu_sig();
                           return !l.number.isEmpty() && liq::Liqu_grb(QStringLiteral("Nuevo"), l, why);
                       })
              == SaveResult::Committed;
    if (d.saved)
        d.key =
            Rspt_sql(QStringLiteral("select liqu_rgt from [LIQUIDAC_PRIN] where liqu_liq = %1").arg(Lite_txt(l.number)))
                .toInt();
    return d;
}

// A new attention of the patient by one of the professionals, with a charge, as the attention
// form saves it: its number drawn inside the lock, its record written, its texts and its charges.
Done attention(const Scene& s, int patient, int n)
{
    Done d;
    const int paci = s.firstPatient + patient;
    d.saved =
        Grab_exc(nullptr, QStringLiteral("FRMATEN"),
                 [&] {
                     const QString number = Aten_ult(1);
                     if (number.isEmpty())
                         return false;
                     const QString key = newRecord(
                         QStringLiteral("ATENCION_PRIN"), QStringLiteral("aten_ate"), number,
                         QStringLiteral("aten_rgt"),
                         QStringLiteral("paci_rgt=%1, prof_rgt=(select prof_rgt from [PROFESIO_PRIN] where "
                                        "prof_prf = 'H001'), fech_ate='2026-12-30 11:00', diag_ate_pres='CONTROL'")
                             .arg(paci),
                         QStringLiteral("ATENCION_DETA"), QStringLiteral("posi_atd_impr=Null"));
                     if (key.isEmpty())
                         return false;
                     d.key = key.toInt();
                     return Aten_grb(d.key, paci, 0, QStringLiteral("HOSP"),
                                     {QStringLiteral("CONTROL"), QString(), QString()})
                            && Aran_grb({.origin = QStringLiteral("ATE"),
                                         .voucher = d.key,
                                         .patient = paci,
                                         .date = Lite_fch(QDate(2026, 12, 30)),
                                         .user = QStringLiteral("HOSP"),
                                         .authorisedBy = {},
                                         .authorisedAt = {}},
                                        chargeLines(n).mid(0, 1), false);
                 })
        == SaveResult::Committed;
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
    // The pool's rows each action has used: a used-up pool leaves its action out of the mix.
    int used[ActionCount] = {};
    const auto left = [&](int a) {
        if (a == 4 || a == 5)
            return used[a] < s.slotsEach;
        if (a == 6 || a == 7)
            return used[a] < s.stays;
        return true;
    };
    const auto act = [&](int a) {
        ++n;
        const int customer = int(rnd.bounded(s.customers));
        const int k = used[a]++;
        switch (a) {
        case 0:
            return charges(s, worker, n, int(rnd.bounded(s.patients)));
        case 1:
            return invoice(s, customer);
        case 2:
            return receipt(s, customer, invoicePick(s, rnd));
        case 3:
            return statement(s, customer);
        case 4:
            return appointment(s, worker, k, int(rnd.bounded(s.patients)));
        case 5:
            return attendance(s, worker, k);
        case 6:
            return admission(s, worker, k);
        case 7:
            return discharge(s, worker, k);
        case 8:
            return ledger(s);
        case 9:
            return liquidation(s);
        default:
            return attention(s, int(rnd.bounded(s.patients)), n);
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
    int total = 0;
    for (const int w : Weights)
        total += w;
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(secs));
    while (Clock::now() < end) {
        int pick = int(rnd.bounded(total)), a = 0;
        while (pick >= Weights[a])
            pick -= Weights[a++];
        if (!left(a))
            continue;
        const auto t0 = Clock::now();
        const Done d = act(a);
        const qint64 us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - t0).count();
        // How long the save held the environment's one save lock, from its grant to the commit.
        const double held = Saves[a] ? lastSaveLockHoldMs() : 0.0;
        log << a << ' ' << us << ' ' << (d.saved ? 1 : 0) << ' ' << d.key << ' ' << held << '\n';
    }
    log.flush();
    std::printf("fin\n");
    std::fflush(stdout);
    return 0;
}

// ---- the references: what a client written by hand sends for the same result

// A whole number in the statement in place of a pgbench expression.
QString replaced(QString sql, qint64 value, const QString& by)
{
    return sql.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(value)), by);
}

// One action's statements as the layer traced them (the statement trace of access level "9").
QStringList traced(const std::function<void()>& action)
{
    const QStringList lines = tracedStatements(action);
    if (lines.isEmpty())
        fail(QStringLiteral("sin traza de sentencias"));
    return lines;
}

// What the server received from this connection while `action` ran, as its log tells it with
// log_statement on: each statement with its bound parameters written in.
QStringList logged(const std::function<void()>& action)
{
    const QString path = qEnvironmentVariable("VELMOR_SERVER_LOG");
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly | QIODevice::Text))
        fail(QStringLiteral("sin el registro del servidor (VELMOR_SERVER_LOG): ") + path);
    f.seek(f.size());
    run("set log_statement = 'all'");
    action();
    run("set log_statement = 'none'");
    const QString pid = QString::number(PQbackendPID(raw));
    static const QRegularExpression head(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\S* \\S+ \\[(\\d+)\\] (\\w+):  (.*)$"));
    struct Entry {
        QString pid, kind, text;
    };
    QList<Entry> entries;
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const auto m = head.match(l);
        if (m.hasMatch())
            entries.append({m.captured(1), m.captured(2), m.captured(3)});
        else if (!entries.isEmpty())
            entries.last().text += QLatin1Char('\n') + l;
    }
    static const QRegularExpression stmt(QStringLiteral("^(?:statement|execute [^:]+): (.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QStringList out;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.pid != pid || e.kind != QLatin1String("LOG"))
            continue;
        const auto m = stmt.match(e.text);
        if (!m.hasMatch())
            continue;
        QString sql = m.captured(1).trimmed();
        if (sql.startsWith(QLatin1String("set log_statement")))
            continue;
        if (i + 1 < entries.size() && entries[i + 1].pid == pid && entries[i + 1].kind == QLatin1String("DETAIL")
            && entries[i + 1].text.startsWith(QLatin1String("parameters: "))) {
            // $1 = '...', $2 = NULL: quoted values double their quotes.
            const QString p = entries[i + 1].text.mid(12);
            QStringList values;
            for (qsizetype k = 0; k < p.size();) {
                const qsizetype eq = p.indexOf(QStringLiteral(" = "), k);
                if (eq < 0)
                    break;
                k = eq + 3;
                if (p.mid(k, 4) == QLatin1String("NULL")) {
                    values << QStringLiteral("null");
                    k += 4;
                } else {
                    qsizetype j = k + 1;
                    while (j < p.size() && !(p[j] == '\'' && (j + 1 >= p.size() || p[j + 1] != '\'')))
                        j += p[j] == '\'' ? 2 : 1;
                    values << p.mid(k, j - k + 1);
                    k = j + 1;
                }
            }
            static const QRegularExpression param(QStringLiteral("\\$(\\d+)\\b"));
            QString filled;
            qsizetype at = 0;
            for (auto pm = param.globalMatch(sql); pm.hasNext();) {
                const auto hit = pm.next();
                filled += sql.mid(at, hit.capturedStart() - at) + values.value(hit.captured(1).toInt() - 1);
                at = hit.capturedEnd();
            }
            sql = filled + sql.mid(at);
        }
        out << sql;
    }
    if (out.isEmpty())
        fail(QStringLiteral("el registro del servidor no tiene las sentencias de la captura"));
    return out;
}

// The transaction counter as the rows carry it: a row a later transaction writes holds a higher one.
qint64 xidNow() { return one("select txid_current() % 4294967296").toLongLong(); }

// The rows of one action, table by table, each table's in the order of its primary key.
using Written = QList<QPair<QString, QList<QJsonObject>>>;

// The environment's tables, each with its primary key's columns (its rows' place when it has none).
const QList<QPair<QString, QString>>& keyedTables()
{
    static QList<QPair<QString, QString>> tables;
    if (tables.isEmpty())
        for (const QString& t :
             rawRows("select c.relname || '|' || coalesce((select string_agg(a.attname, ', ' order by k.n) from "
                     "pg_index i cross join unnest(i.indkey::int2[]) with ordinality k(att, n) join pg_attribute a on "
                     "a.attrelid = i.indrelid and a.attnum = k.att where i.indrelid = c.oid and i.indisprimary), "
                     "'ctid') from pg_class c join pg_namespace s on s.oid = c.relnamespace where c.relkind = 'r' and "
                     "s.nspname = 'public' and c.relname not like 'hosp\\_%' order by 1"))
            tables.append({t.section(QLatin1Char('|'), 0, 0), t.section(QLatin1Char('|'), 1)});
    return tables;
}

// The rows the transactions after `since` inserted or changed last, in `only`, or in every table
// of the environment when it is empty (then only the tables written).
Written writtenSince(qint64 since, const QStringList& only = {})
{
    Written out;
    for (const auto& [table, key] : keyedTables()) {
        if (!only.isEmpty() && !only.contains(table))
            continue;
        const QList<QJsonObject> rows =
            jsonRows(QStringLiteral("select to_jsonb(t) from %1 t where t.xmin::text::bigint > %2 order by %3")
                         .arg(table)
                         .arg(since)
                         .arg(key));
        if (!rows.isEmpty() || !only.isEmpty())
            out.append({table, rows});
    }
    return out;
}

// A save as a client written by hand makes it under the program's lock: its row in the queue the
// console shows (the rows of ended sessions cleared on the way), the transaction with the same
// advisory lock, the action's statements, the row gone with the commit. Each line of `body` is
// one round trip.
QString handSave(const QString& process, const QString& body)
{
    return QStringLiteral(
               "with gone as (delete from bloqueos_prin b where not exists (select 1 from pg_stat_activity a "
               "where a.pid || '@' || extract(epoch from a.backend_start)::bigint = coalesce(b.deta_blo, "
               "''))) insert into bloqueos_prin (usua_blo, area_blo, deta_blo, fech_blo, alta, altabaja) "
               "select 'HOSP', '%1', a.pid || '@' || extract(epoch from a.backend_start)::bigint, now(), "
               "now(), 'HOSP' from pg_stat_activity a where a.pid = pg_backend_pid() returning bloq_blo "
               "\\gset q_\n"
               "begin \\; select pg_advisory_xact_lock(%2);\n%3"
               "delete from bloqueos_prin where bloq_blo = :q_bloq_blo \\; commit;\n")
        .arg(process)
        .arg(SaveLockKey)
        .arg(body);
}

// The next whole number of a numbered column, as a hand draws it: the highest, read from the
// index that serves it, plus one.
QString nextNumber(const QString& table, const QString& column)
{
    return QStringLiteral("lpad(((select coalesce(max(%2::bigint), 0) from %1 where %2 ~ '^[0-9]{1,18}$') + 1)::text, "
                          "8, '0')")
        .arg(table, column);
}

// A document's header with its detail and amounts rows, numbered from its point's numerator, for
// the customer :cli; `more` are the statements after it, on its key (c) and number (n).
QString handDocument(const Scene& s, const QString& type, const QString& amount, const QString& more)
{
    return QStringLiteral(
               "with n as (update numerado_prin set ulti_num = ulti_num + 1 where nume_num = (select p.nume_tcp from "
               "tipocomp_punt p join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt where t.tcom_tcm = '%1' and "
               "p.sucu_tcp = 'A' and p.punt_tcp = '0001') returning lpad(ulti_num::text, 8, '0') as nume), "
               "k as (select enti_rgt, nomb_ent from entidade_prin where tent_ent = 'CLI' and enti_ent = 'H' || "
               "lpad(:cli::text, 4, '0')), "
               "c as (insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, fech_com, "
               "enti_rgt, asie_rgt, alta, altabaja) select 'A', '%1' || '0001-' || n.nume, t.tcom_rgt, '%1', '0001', "
               "n.nume, date '2026-03-15', k.enti_rgt, %4, now(), 'HOSP' from n, k, tipocomp_prin t%5 where "
               "t.tcom_tcm = '%1' returning comp_rgt, tcom_rgt), "
               "cd as (insert into comproba_deta (comp_rgt, cond_rgt, alma_rgt_prin, usua_rgt) select comp_rgt, 1, 1, "
               "%2 from c), "
               "ci as (insert into comproba_impo (comp_rgt, subt_coi, desc_coi_porc, desc_coi_impo, tota_coi, "
               "mone_coi, pari_coi) select comp_rgt, %3, 0, 0, %3, 'P', 1 from c)")
        .arg(type, s.userKey, amount, more.isEmpty() ? QStringLiteral("null::int") : QStringLiteral("a.asie_rgt"),
             more.isEmpty() ? QString() : QStringLiteral(", a"));
}

// The invoice with its due item and its entry: the entry numbered from its type's numerator, its
// detail, its rate and its two lines, the header pointing at it.
QString handInvoice(const Scene& s)
{
    const QString entry = QStringLiteral(
        "e as (update numerado_prin set ulti_num = ulti_num + 1 where nume_num = (select nume_tas from tipoasie_prin "
        "where tasi_tas = 'HDI') returning lpad(ulti_num::text, 8, '0') as nume), "
        "a as (insert into asientos_prin (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi, alta, altabaja) select "
        "'A', 'HDI' || e.nume, t.tasi_rgt, e.nume, date '2026-03-15', now(), 'HOSP' from e, tipoasie_prin t where "
        "t.tasi_tas = 'HDI' returning asie_rgt)");
    QString sql = handDocument(s, InvoiceType, QStringLiteral("250"), entry);
    sql.replace(QStringLiteral("with n as ("), QStringLiteral("with %1, n as (").arg(entry));
    return sql
           + QStringLiteral(
               ", v as (insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) select "
               "comp_rgt, 1, 250, 250, date '2026-04-15' from c), "
               "ad as (insert into asientos_deta (asie_rgt, refe_asd, deta_asd, pari_asd, mone_asd, fech_asd_alta) "
               "select a.asie_rgt, 'FACTURA N° 0001-' || n.nume, 'FACTURA A ' || k.nomb_ent, 1, 'P', now() from a, n, "
               "k), "
               "ap as (insert into asientos_pari (asie_rgt, mone_asp, pari_asp) select asie_rgt, 'P', 1 from a) "
               "insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, sald_asc, impo_asc, "
               "mone_asc, pari_asc) select a.asie_rgt, l.i, u.cuen_rgt, l.d, l.h, l.d - l.h, 250, 'P', 1 from a "
               "cross join (values (1, '9.1.01', 250, 0), (2, '9.4.01', 0, 250)) l(i, cta, d, h) join cuentas_prin u "
               "on u.cuen_cta = l.cta;\n");
}

// The receipt applying 1 to the first due item of invoice :fac; what would take that item below
// nothing (or above its amount) is read back and the save undone, as the program refuses it.
QString handReceipt(const Scene& s)
{
    const QString body =
        handDocument(s, ReceiptType, QStringLiteral("1"), {})
        + QStringLiteral(" insert into comprela_venc (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) "
                         "select c.comp_rgt, 1, f.comp_rgt, 1, 1 * t.ccte_tcm from c, comproba_prin f join "
                         "tipocomp_prin t on t.tcom_rgt = f.tcom_rgt where f.comp_rgt = :fac and f.anul is null;\n"
                         "select count(*) as bad from compvenc_prin where comp_rgt = :fac and item_coc = 1 and "
                         "(pend_coc < 0 or pend_coc > impo_coc) \\gset\n");
    QString script = handSave(QStringLiteral("COMPROBANTES"), body);
    const QString commit = QStringLiteral("delete from bloqueos_prin where bloq_blo = :q_bloq_blo \\; commit;\n");
    script.chop(commit.size());
    return script
           + QStringLiteral("\\if :bad\nrollback \\; delete from bloqueos_prin where bloq_blo = :q_bloq_blo;\n"
                            "\\else\n")
           + commit + QStringLiteral("\\endif\n");
}

// The charge header of a voucher :vou of patient :pac with its three lines, codes from :cn on and
// professional :prf, as the attention's charges are written.
QString handCharges()
{
    return QStringLiteral(
        "with h as (insert into arancela_prin (paci_rgt, fech_ara, usua_ara, tcmp_ara, cmpr_rgt, inte_rgt, anul) "
        "select :pac, current_timestamp, 'HOSP', 'ATE', :vou, a.inte_rgt, a.anul from (select) x left join "
        "atencion_prin a on a.aten_rgt = :vou returning aran_rgt) "
        "insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, prof_rgt) select h.aran_rgt, l.s, "
        "c.carg_rgt, l.s, (select prof_rgt from profesio_prin where prof_prf = 'H' || lpad(:prf::text, 3, '0')) from "
        "h cross join generate_series(1, 3) l(s) join cargos_prin c on c.carg_crg = 'H' || (:cn + l.s - 1);\n");
}

// The free slot :slot given to patient :pac with its history row; whatever charges the slot kept
// from an earlier booking go.
QString handAppointment()
{
    return QStringLiteral(
        "with c as (delete from turnos_carg where turn_rgt = :slot), t as (update turnos_prin set paci_rgt = :pac, "
        "obse_tur = 'CONTROL', usua_tur_otor = 'HOSP', fech_tur_otor = date_trunc('minute', localtimestamp) where "
        "turn_rgt = :slot and paci_rgt is null returning turn_rgt, paci_rgt, fech_tur_otor) "
        "insert into turnos_hist (turn_rgt, paci_rgt, usua_tuh_otor, fech_tuh_otor) select turn_rgt, paci_rgt, "
        "'HOSP', fech_tur_otor from t;\n");
}

// The given slot :bslot attended: its arrival, the co-payment's fund movement numbered and tied to
// the slot, the slot's charge of one line by its professional.
QString handAttendance(const Scene& s)
{
    return QStringLiteral(
               "with t as (update turnos_prin set usua_tur_asis = 'HOSP', fech_tur_asis = date_trunc('minute', "
               "localtimestamp) where turn_rgt = :bslot and usua_tur_asis is null returning turn_rgt, paci_rgt, "
               "prof_rgt, anul), "
               "f as (insert into fondos_prin (fond_fnd, fech_fnd, apli_rgt, comp_fnd, movi_fnd, fpag_fnd, impo_fnd, "
               "usua_fnd, obse_fnd, alta, altabaja) select %1, date '2027-01-01', %2, 'H00101/01/202700001', 1, "
               "'EFE', 100, 'HOSP', 'PACIENTE', localtimestamp, 'HOSP' from t returning fond_rgt), "
               "l as (update turnos_liqu q set fpag_tuq = 'EFE', impo_tuq = 100, fond_rgt = f.fond_rgt from f where "
               "q.turn_rgt = :bslot), "
               "h as (insert into arancela_prin (paci_rgt, fech_ara, usua_ara, tcmp_ara, cmpr_rgt, inte_rgt, anul) "
               "select t.paci_rgt, date '2027-01-01', 'HOSP', 'TUR', t.turn_rgt, p.inte_rgt, t.anul from t left join "
               "paciente_prin p on p.paci_rgt = t.paci_rgt returning aran_rgt) "
               "insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, prof_rgt) select h.aran_rgt, 1, "
               "(select carg_rgt from cargos_prin where carg_crg = 'H1'), 1, t.prof_rgt from h, t;\n")
        .arg(nextNumber(QStringLiteral("fondos_prin"), QStringLiteral("fond_fnd")))
        .arg(s.imputation);
}

// Patient :ipac admitted, not admitted already: the stay numbered, its detail, the patient tied
// to it, its charge of one line.
QString handAdmission()
{
    return QStringLiteral(
               "with i as (insert into internac_prin (inte_int, paci_rgt, tint_int, diag_int_pres, fech_int, "
               "usua_int, alta, altabaja) select %1, p.paci_rgt, 'I', 'CONTROL', now(), 'HOSP', now(), 'HOSP' from "
               "paciente_prin p where p.paci_rgt = :ipac and p.inte_rgt is null returning inte_rgt, paci_rgt, anul), "
               "d as (insert into internac_deta (inte_rgt, diag_itd, fech_itd_inic, fech_itd_fina) select inte_rgt, "
               "'CONTROL', timestamp '2026-12-30 10:00', timestamp '2027-01-05 10:00' from i), "
               "p as (update paciente_prin p set inte_rgt = i.inte_rgt, diag_pac_pres = 'CONTROL', diag_rgt = null "
               "from i where p.paci_rgt = i.paci_rgt), "
               "h as (insert into arancela_prin (paci_rgt, fech_ara, usua_ara, tcmp_ara, cmpr_rgt, inte_rgt, anul) "
               "select paci_rgt, date '2026-12-30', 'HOSP', 'INT', inte_rgt, inte_rgt, anul from i returning aran_rgt) "
               "insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, prof_rgt) select h.aran_rgt, 1, "
               "(select carg_rgt from cargos_prin where carg_crg = 'H2'), 1, (select prof_rgt from profesio_prin "
               "where prof_prf = 'H001') from h;\n")
        .arg(nextNumber(QStringLiteral("internac_prin"), QStringLiteral("inte_int")));
}

// Patient :dpac discharged from the stay open: the discharge numbered with its detail, the stay
// closed, the patient and the bed freed.
QString handDischarge()
{
    return QStringLiteral(
               "with s as (select paci_rgt, inte_rgt from paciente_prin where paci_rgt = :dpac and inte_rgt is not "
               "null), "
               "a as (insert into intealta_prin (inta_ina, paci_rgt, talt_ina, fech_ina, inte_rgt, alta, altabaja) "
               "select %1, paci_rgt, 'ALT', now(), inte_rgt, now(), 'HOSP' from s returning inta_rgt), "
               "d as (insert into intealta_deta (inta_rgt, diag_iad, fech_iad_fina) select inta_rgt, 'ALTA', "
               "timestamp '2026-12-30 12:00' from a), "
               "i as (update internac_deta i set fech_itd_fina = timestamp '2026-12-30 12:00' from s where i.inte_rgt "
               "= s.inte_rgt), "
               "p as (update paciente_prin p set inte_rgt = null, plaz_rgt = null from s where p.paci_rgt = "
               "s.paci_rgt), "
               "r as (delete from plazas_requ where (plaz_rgt, fech_plq) in (select plaz_rgt, fech_pld from "
               "plazas_disp where paci_rgt = :dpac and fech_pld >= timestamp '2026-12-30 12:00')) "
               "update plazas_disp set paci_rgt = null, esta_pld = null where paci_rgt = :dpac and fech_pld >= "
               "timestamp '2026-12-30 12:00';\n")
        .arg(nextNumber(QStringLiteral("intealta_prin"), QStringLiteral("inta_ina")));
}

// A new attention of patient :pac numbered, with its texts and its charge of one line (code :cn,
// professional :prf).
QString handAttention()
{
    return QStringLiteral(
               "with a as (insert into atencion_prin (aten_ate, paci_rgt, prof_rgt, fech_ate, diag_ate_pres, "
               "usua_ate, inte_rgt, alta, altabaja) select %1, p.paci_rgt, (select prof_rgt from profesio_prin where "
               "prof_prf = 'H001'), timestamp '2026-12-30 11:00', 'CONTROL', 'HOSP', p.inte_rgt, now(), 'HOSP' from "
               "paciente_prin p where p.paci_rgt = :pac returning aten_rgt, paci_rgt, inte_rgt, anul), "
               "d as (insert into atencion_deta (aten_rgt, deta_atd) select aten_rgt, 'CONTROL' from a), "
               "h as (insert into arancela_prin (paci_rgt, fech_ara, usua_ara, tcmp_ara, cmpr_rgt, inte_rgt, anul) "
               "select paci_rgt, date '2026-12-30', 'HOSP', 'ATE', aten_rgt, inte_rgt, anul from a returning "
               "aran_rgt) "
               "insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, prof_rgt) select h.aran_rgt, 1, "
               "(select carg_rgt from cargos_prin where carg_crg = 'H' || :cn), 1, (select prof_rgt from "
               "profesio_prin where prof_prf = 'H' || lpad(:prf::text, 3, '0')) from h;\n")
        .arg(nextNumber(QStringLiteral("atencion_prin"), QStringLiteral("aten_ate")));
}

// The professional's liquidation of the period's lines: the lines gathered and priced before the
// lock, as the form lists them, then under it the liquidation numbered with its detail, its
// professionals and coverages, its lines, and the lines marked liquidated.
QString handLiquidation(const Scene& s)
{
    const QDate from(2026, 3, 1), to = from.addDays(s.liquidationDays - 1);
    const QString order = QStringLiteral("order by h.fech_ara, h.cmpr_rgt, h.aran_rgt, l.secu_arg");
    const QString amount = QStringLiteral("round(coalesce(f.impo_crf, 0) * coalesce(l.cant_arg, 0), 2)");
    // The charge headers of a cancelled voucher are not liquidated.
    QStringList cancelled;
    for (const auto& [origin, table, key] :
         {std::tuple{"ADI", "manuales_prin", "manu_rgt"}, std::tuple{"ATE", "atencion_prin", "aten_rgt"},
          std::tuple{"CIR", "cirugias_prin", "ciru_rgt"}, std::tuple{"EST", "estudios_prin", "estu_rgt"},
          std::tuple{"INA", "intealta_prin", "inta_rgt"}, std::tuple{"INT", "internac_prin", "inte_rgt"},
          std::tuple{"PRT", "protocol_prin", "prot_rgt"}, std::tuple{"REC", "recetas_prin", "rece_rgt"},
          std::tuple{"TUR", "turnos_prin", "turn_rgt"}})
        cancelled << QStringLiteral("and not exists (select 1 from %2 v where h.tcmp_ara = '%1' and v.%3 = h.cmpr_rgt "
                                    "and v.anul is not null)")
                         .arg(QLatin1String(origin), QLatin1String(table), QLatin1String(key));
    const QString gather =
        QStringLiteral(
            "select coalesce(array_agg(l.aran_rgt %1), '{}') as a, coalesce(array_agg(l.secu_arg %1), '{}') as s, "
            "coalesce(array_agg(%2 %1), '{}') as i, coalesce(sum(%2), 0) as t from arancela_prin h join "
            "arancela_carg l on l.aran_rgt = h.aran_rgt join obrasoci_prin o on o.obra_rgt = l.obra_rgt left join "
            "cargos_prof f on f.carg_rgt = l.carg_rgt and f.prof_rgt = l.prof_rgt join paciente_prin pa on "
            "pa.paci_rgt = h.paci_rgt join cargos_prin g on g.carg_rgt = l.carg_rgt where l.prof_rgt = %3 and "
            "h.fech_ara between timestamp '%4' and timestamp '%5 23:59' and h.anul is null and h.inte_rgt is null "
            "and (o.aran_obr_auto = 0 or h.fech_ara_auto is not null) %6 \\gset c_\n")
            .arg(order, amount)
            .arg(s.liquidated)
            .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate), cancelled.join(QLatin1Char(' ')));
    const QString save =
        QStringLiteral(
            "with q as (insert into liquidac_prin (liqu_liq, tipo_liq, fech_liq, fech_liq_inic, fech_liq_fina, "
            "prof_rgt, impo_liq, alta, altabaja) values (%1, 'PRF', date '2026-12-30', date '%2', date '%3', %4, "
            ":c_t, now(), 'HOSP') returning liqu_rgt), "
            "d as (insert into liquidac_deta (liqu_rgt) select liqu_rgt from q), "
            "p as (insert into liquidac_prof (liqu_rgt, secu_lip, prof_rgt) select q.liqu_rgt, row_number() over "
            "(order by f.prof_rgt), f.prof_rgt from q, profesio_prin f where f.prof_prf <> ''), "
            "o as (insert into liquidac_obra (liqu_rgt, secu_lio, obra_rgt) select q.liqu_rgt, row_number() over "
            "(order by o.obra_rgt), o.obra_rgt from q, obrasoci_prin o where o.obra_obr <> ''), "
            "a as (insert into liquidac_aran (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela, impo_lia) select "
            "q.liqu_rgt, t.n, t.a, t.s, t.i from q, unnest(':c_a'::int[], ':c_s'::int[], ':c_i'::numeric[]) with "
            "ordinality t(a, s, i, n)) "
            "update arancela_carg c set liqu_rgt_prof = q.liqu_rgt from q, unnest(':c_a'::int[], ':c_s'::int[]) t(a, "
            "s) where c.aran_rgt = t.a and c.secu_arg = t.s and exists (select 1 from arancela_prin h where "
            "h.aran_rgt = c.aran_rgt and h.anul is null);\n")
            .arg(nextNumber(QStringLiteral("liquidac_prin"), QStringLiteral("liqu_liq")))
            .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
            .arg(s.liquidated);
    return gather + handSave(QStringLiteral("FRMLIQU"), save);
}

// The patient the checks' `k`th save names: one of the capture's pool that is never admitted, so
// that nothing else of the day changes its stay.
int checkPatient(const Scene& s, int k) { return s.admitPatient(s.pools - 1, s.stays - k) - s.firstPatient; }

// The `k`th save of action `a` the checks make through the program, on rows of their own: the
// capture's pool and voucher range, its patients, customers and invoices by `k`.
Done checkSave(const Scene& s, int a, int k)
{
    const int pool = s.pools - 1;
    switch (a) {
    case 0:
        return charges(s, CaptureWorker, k, checkPatient(s, k));
    case 1:
        return invoice(s, k);
    case 2:
        return receipt(s, k, s.firstInvoice + k);
    case 4:
        return appointment(s, pool, k, checkPatient(s, k));
    case 5:
        return attendance(s, pool, k);
    case 6:
        return admission(s, pool, k);
    case 7:
        return discharge(s, pool, k);
    case 9:
        return liquidation(s);
    default:
        return attention(s, checkPatient(s, k), k);
    }
}

// The values of the reference's script for the `k`th save of action `a`, those the program's
// `k`th save takes.
QStringList checkValues(const Scene& s, int a, int k)
{
    const int pool = s.pools - 1;
    const QString pac = QString::number(s.firstPatient + checkPatient(s, k));
    // The lines of chargeLines(k): their codes in a row, their professional.
    const QString cn = QString::number(1 + (k * 7) % 1000), prf = QString::number(1 + k % 200);
    switch (a) {
    case 0:
        return {QStringLiteral("pac=") + pac, QStringLiteral("vou=%1").arg(voucherOf(CaptureWorker, k)),
                QStringLiteral("cn=") + cn, QStringLiteral("prf=") + prf};
    case 1:
        return {QStringLiteral("cli=%1").arg(k + 1)};
    case 2:
        return {QStringLiteral("cli=%1").arg(k + 1), QStringLiteral("fac=%1").arg(s.firstInvoice + k)};
    case 4:
        return {QStringLiteral("pac=") + pac, QStringLiteral("slot=%1").arg(s.freeSlot + pool * s.slotsEach + k)};
    case 5:
        return {QStringLiteral("bslot=%1").arg(s.givenSlot + pool * s.slotsEach + k)};
    case 6:
        return {QStringLiteral("ipac=%1").arg(s.admitPatient(pool, k))};
    case 7:
        return {QStringLiteral("dpac=%1").arg(s.dischargePatient(pool, k))};
    case 9:
        return {};
    default:
        return {QStringLiteral("pac=") + pac, QStringLiteral("cn=") + cn, QStringLiteral("prf=") + prf};
    }
}

// The script run once by pgbench with the values given.
void runOnce(const QString& dir, const QString& script, const QStringList& values)
{
    const QString path = dir + QStringLiteral("/una.sql");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        fail(path);
    f.write(script.toUtf8());
    f.close();
    QStringList args{QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-f"), path};
    for (const QString& v : values)
        args << QStringLiteral("-D") << v;
    args << qEnvironmentVariable("VELMOR_BENCH_DB", QStringLiteral("velmor_bench"));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("VELMOR_PGBENCH", QStringLiteral("pgbench")), args);
    const bool done = p.waitForFinished(600000);
    const QString said = QString::fromLocal8Bit(p.readAll());
    if (!done || p.exitCode() != 0 || said.contains(QLatin1String("error")))
        fail(QStringLiteral("pgbench falló: ") + said);
}

// Two saves of action `a` through the program, then its reference once with the values that
// follow: the rows each left in the environment must be the same, column by column, or follow on
// from the program's two (keys, numbers drawn, the pool's next row), so the reference does no
// less than the program.
void sameWrites(const Scene& s, int a, const QString& script, const QString& dir)
{
    const auto save = [&](int k) {
        const qint64 since = xidNow();
        if (!checkSave(s, a, k).saved)
            fail(QStringLiteral("%1 de comprobación no se grabó").arg(QString::fromUtf8(Actions[a])));
        return since;
    };
    const Written first = writtenSince(save(1));
    QStringList tables;
    for (const auto& t : first)
        tables << t.first;
    const Written second = writtenSince(save(2), tables);
    const qint64 since = xidNow();
    runOnce(dir, script, checkValues(s, a, 3));
    const Written theirs = writtenSince(since, tables);
    qsizetype rows = 0, fields = 0;
    for (qsizetype t = 0; t < first.size(); ++t) {
        if (!sameThree(Actions[a], first[t].first, first[t].second, second[t].second, theirs[t].second, &fields))
            fail(QStringLiteral("la referencia de %1 no deja lo que deja el programa")
                     .arg(QString::fromUtf8(Actions[a])));
        rows += first[t].second.size();
    }
    std::printf("  %s: %lld filas en %lld tablas, %lld valores, los mismos del programa y de la referencia\n",
                Actions[a], static_cast<long long>(rows), static_cast<long long>(first.size()),
                static_cast<long long>(fields));
}

// The scripts of the day's actions for pgbench: each save written apart, as a client written by
// hand sends it, and checked against the program's; the two reads as the program sends them.
QStringList daysScripts(const Scene& s, const QString& dir)
{
    QStringList out(ActionCount);
    const QString pool = QStringLiteral("(:rpool + :client_id)");
    const auto counted = [&](const char* counter, int limit, const QString& sets, const QString& body) {
        return QStringLiteral("\\set %1 :%1 + 1\n\\if :%1 <= %2\n").arg(QLatin1String(counter)).arg(limit) + sets + body
               + QStringLiteral("\\endif\n");
    };
    const QString anyPatient = QStringLiteral("\\set pac %1 + random(0, %2)\n").arg(s.firstPatient).arg(s.patients - 1);
    // The replay's lines are those of the program's first of a workstation (chargeLines(1)).
    const QString firstLines = QStringLiteral("\\set cn 8\n\\set prf 2\n");
    QString bodies[ActionCount];
    bodies[0] = handSave(QStringLiteral("FRMATEN"), handCharges());
    bodies[1] = handSave(QStringLiteral("COMPROBANTES"), handInvoice(s));
    bodies[2] = handReceipt(s);
    bodies[4] = handSave(QStringLiteral("FRMTURN"), handAppointment());
    bodies[5] = handSave(QStringLiteral("FrmATUR"), handAttendance(s));
    bodies[6] = handSave(QStringLiteral("FRMADMI"), handAdmission());
    bodies[7] = handSave(QStringLiteral("FRMALTA"), handDischarge());
    bodies[9] = handLiquidation(s);
    bodies[10] = handSave(QStringLiteral("FRMATEN"), handAttention());
    std::printf("Referencias escritas aparte, comparadas con lo que deja el programa:\n");
    for (int a = 0; a < ActionCount; ++a)
        if (Saves[a])
            sameWrites(s, a, bodies[a], dir);
    out[0] = anyPatient + QStringLiteral("\\set vn :vn + 1\n\\set vou :vbase + :client_id * 1000000 + :vn\n")
             + firstLines + bodies[0];
    out[1] = QStringLiteral("\\set cli random(1, %1)\n").arg(s.customers) + bodies[1];
    out[2] = QStringLiteral("\\set cli random(1, %1)\n\\set fac case when random(0, 1) = 1 then %2 + "
                            "random(0, %3) else %2 + 10 * random(1, %4) - 1 end\n")
                 .arg(s.customers)
                 .arg(s.firstInvoice)
                 .arg(s.invoices - 1)
                 .arg(s.invoices / 10)
             + bodies[2];
    out[4] = counted("tn", s.slotsEach,
                     QStringLiteral("\\set slot %1 + %2 * %3 + :tn - 1\n").arg(s.freeSlot).arg(pool).arg(s.slotsEach)
                         + anyPatient,
                     bodies[4]);
    out[5] = counted("an", s.slotsEach,
                     QStringLiteral("\\set bslot %1 + %2 * %3 + :an - 1\n").arg(s.givenSlot).arg(pool).arg(s.slotsEach),
                     bodies[5]);
    out[6] = counted(
        "in", s.stays,
        QStringLiteral("\\set ipac %1 + %2 * %3 + :in - 1\n").arg(s.firstPatient).arg(pool).arg(s.patientsPerPool()),
        bodies[6]);
    out[7] = counted("dn", s.stays,
                     QStringLiteral("\\set dpac %1 + %2 * %3 + %4 + :dn - 1\n")
                         .arg(s.firstPatient)
                         .arg(pool)
                         .arg(s.patientsPerPool())
                         .arg(s.stays),
                     bodies[7]);
    out[9] = bodies[9];
    out[10] = anyPatient + firstLines + bodies[10];
    // The two reads are the program's own statements, the customer and the account the script's.
    {
        const QStringList lines = traced([&] {
            if (!statement(s, s.customers - 1).saved)
                fail(QStringLiteral("la cuenta corriente de captura falló"));
        });
        QString text = QStringLiteral("\\set cli random(0, %1)\n").arg(s.customers - 1);
        for (const QString& l : lines)
            text += replaced(l, s.firstCustomer + s.customers - 1, QStringLiteral("(%1 + :cli)").arg(s.firstCustomer))
                    + ";\n";
        out[3] = text;
    }
    {
        const QStringList lines = logged([&] {
            if (!ledger(s).saved)
                fail(QStringLiteral("el mayor de captura no tiene saldo inicial"));
        });
        for (const QString& l : lines)
            out[8] += l + QStringLiteral(";\n");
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
    std::vector<double> holds; // the save lock held by each save, ms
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
            if (p.size() != 5)
                continue;
            const int a = p[0].toInt();
            if (a < 0 || a >= ActionCount)
                continue;
            // A refused save is timed as one kept: the workstation waited for it all the same.
            round.rows[a].ours.push_back(p[1].toDouble() / 1000.0);
            if (Saves[a])
                round.rows[a].holds.push_back(p[4].toDouble());
            if (p[2] != "1")
                ++round.rows[a].refused;
            else if (Saves[a])
                round.keys[a] << p[3].toInt();
        }
    }
}

// pgbench with `n` clients for `secs` seconds over the scripts, weighted as the mix; the
// latency of each transaction from its log, by script.
void replay(int n, int first, int pools, double secs, const QString& dir, const QStringList& scripts, Round& round)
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
                     QStringLiteral("vbase=%1").arg(ReplayVouchers + qint64(first) * 1000000),
                     QStringLiteral("-D"),
                     QStringLiteral("rpool=%1").arg(pools / 2 + first)};
    for (const char* counter : {"tn", "an", "in", "dn"})
        args << QStringLiteral("-D") << QStringLiteral("%1=0").arg(QLatin1String(counter));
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

// The machine's ceiling for saves that take one lock in turn: pgbench's `n` clients each taking one
// transaction advisory lock and writing one row, for five seconds; the milliseconds per save.
double lockCeilingMs(int n, const QString& dir)
{
    run("create table if not exists hosp_techo (n bigint)");
    const QString script = dir + QStringLiteral("/techo.sql");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        fail(script);
    f.write("begin;\nselect pg_advisory_xact_lock(86);\ninsert into hosp_techo values (:client_id);\ncommit;\n");
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(qEnvironmentVariable("VELMOR_PGBENCH", QStringLiteral("pgbench")),
            {QStringLiteral("-n"), QStringLiteral("-c"), QString::number(n), QStringLiteral("-j"),
             QString::number(std::min(n, 8)), QStringLiteral("-T"), QStringLiteral("5"), QStringLiteral("-f"), script,
             qEnvironmentVariable("VELMOR_BENCH_DB", QStringLiteral("velmor_bench"))});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        fail(QStringLiteral("pgbench falló: ") + QString::fromLocal8Bit(p.readAll()));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("tps = ([0-9.]+)")).match(QString::fromLocal8Bit(p.readAll()));
    run("drop table hosp_techo");
    return m.hasMatch() && m.captured(1).toDouble() > 0 ? 1000.0 / m.captured(1).toDouble() : 0.0;
}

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
    // A slot given keeps its patient and history row, one attended its arrival and charges, an
    // admission its patient linked to it, a discharge its stay closed.
    const int lostGiven = missing(QStringLiteral("turnos_prin"), QStringLiteral("turn_rgt"), keys[4],
                                  QStringLiteral(" and t.paci_rgt is not null and exists (select 1 from turnos_hist h "
                                                 "where h.turn_rgt = t.turn_rgt)"));
    const int lostArrivals = missing(QStringLiteral("turnos_prin"), QStringLiteral("turn_rgt"), keys[5],
                                     QStringLiteral(" and t.fech_tur_asis is not null and exists (select 1 from "
                                                    "arancela_prin a where a.tcmp_ara = 'TUR' and a.cmpr_rgt = "
                                                    "t.turn_rgt)"));
    const int lostStays = missing(QStringLiteral("internac_prin"), QStringLiteral("inte_rgt"), keys[6],
                                  QStringLiteral(" and exists (select 1 from paciente_prin p where p.paci_rgt = "
                                                 "t.paci_rgt and p.inte_rgt = t.inte_rgt)"));
    const int lostDischarges = missing(QStringLiteral("intealta_prin"), QStringLiteral("inta_rgt"), keys[7],
                                       QStringLiteral(" and exists (select 1 from paciente_prin p where p.paci_rgt = "
                                                      "t.paci_rgt and p.inte_rgt is null)"));
    const int lostLiquidations = missing(QStringLiteral("liquidac_prin"), QStringLiteral("liqu_rgt"), keys[9],
                                         QStringLiteral(" and exists (select 1 from liquidac_aran l where l.liqu_rgt = "
                                                        "t.liqu_rgt)"));
    const int lostAttentions = missing(QStringLiteral("atencion_prin"), QStringLiteral("aten_rgt"), keys[10],
                                       QStringLiteral(" and exists (select 1 from arancela_prin a where a.tcmp_ara = "
                                                      "'ATE' and a.cmpr_rgt = t.aten_rgt)"));
    // An arrival's co-payment is a fund movement of its own.
    const int lostFunds =
        missing(QStringLiteral("turnos_liqu"), QStringLiteral("turn_rgt"), keys[5],
                QStringLiteral(" and exists (select 1 from fondos_prin f where f.fond_rgt = t.fond_rgt)"));
    const int lost = lostCharges + lostDocs + lostGiven + lostArrivals + lostStays + lostDischarges + lostLiquidations
                     + lostAttentions + lostFunds;
    say("ninguna grabación perdida", lost == 0,
        QStringLiteral(" (%1 cargos, %2 facturas y recibos, %3 turnos dados, %4 asistencias con su coseguro, %5 "
                       "ingresos, %6 altas, %7 liquidaciones y %9 atenciones informados; faltan %8)")
            .arg(keys[0].size())
            .arg(keys[1].size() + keys[2].size())
            .arg(keys[4].size())
            .arg(keys[5].size())
            .arg(keys[6].size())
            .arg(keys[7].size())
            .arg(keys[9].size())
            .arg(lost)
            .arg(keys[10].size()));
    const int twice = one("select count(*) from (select tcom_com, punt_com, nume_com from comproba_prin where "
                          "tcom_com in ('HFA', 'HRE') group by 1, 2, 3 having count(*) > 1) d")
                          .toInt()
                      + one("select count(*) from (select sucu_com, comp_com from comproba_prin where tcom_com in "
                            "('HFA', 'HRE') group by 1, 2 having count(*) > 1) d")
                            .toInt();
    const int twiceStays =
        one("select count(*) from (select inte_int from internac_prin group by 1 having count(*) > 1) d").toInt()
        + one("select count(*) from (select inta_ina from intealta_prin group by 1 having count(*) > 1) d").toInt()
        + one("select count(*) from (select liqu_liq from liquidac_prin group by 1 having count(*) > 1) d").toInt()
        + one("select count(*) from (select aten_ate from atencion_prin group by 1 having count(*) > 1) d").toInt()
        + one("select count(*) from (select fond_fnd from fondos_prin group by 1 having count(*) > 1) d").toInt();
    say("ningún número sacado dos veces", twice + twiceStays == 0,
        QStringLiteral(" (%1 comprobantes y %2 ingresos, altas, liquidaciones, atenciones o movimientos de fondos "
                       "repetidos)")
            .arg(twice)
            .arg(twiceStays));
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

    if (patients < 1000000 || chargeRows < 10000000)
        std::printf("Corrida reducida (%d pacientes, %d líneas de cargos): sus cifras no son las del tamaño "
                    "completo\n",
                    patients, chargeRows);
    if (!openEnvironment())
        return 1;
    par().Usua_par = QStringLiteral("HOSP");
    int workstationsInAll = 0;
    for (const int n : counts)
        workstationsInAll += n;
    generate(QStringLiteral("%1 pacientes y %2 líneas de cargos").arg(patients).arg(chargeRows),
             [&] { fill(patients, chargeRows, 2 * workstationsInAll + 1); });
    const Scene s = readScene();

    QTemporaryDir dir;
    const QStringList texts = daysScripts(s, dir.path());
    sameStatement(s, texts[3]);
    QStringList scripts;
    for (int a = 0; a < ActionCount; ++a) {
        const QString path = dir.filePath(QStringLiteral("%1.sql").arg(QString::fromUtf8(Actions[a])));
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
        std::printf("%d clientes de pgbench, %s s: las referencias...\n", n, qPrintable(decimal(secs, 0)));
        std::fflush(stdout);
        replay(n, first, s.pools, secs, dir.path(), scripts, r);
        // A replay client past its pool's rows ran that action empty: its figures would flatter it.
        for (int a = 4; a < 8; ++a)
            if (double(r.rows[a].theirs.size()) / n > (a < 6 ? s.slotsEach : s.stays))
                std::printf("  Aviso: %s agotó las filas de sus clientes en pgbench; su réplica no vale\n", Actions[a]);
        first += n;
        for (int a = 0; a < ActionCount; ++a)
            keys[a] += r.keys[a];
    }

    std::printf("\nLatencias en ms (programa / referencia en pgbench):\n");
    std::printf("  %-13s %7s %17s %19s %19s %19s %9s\n", "acción", "puestos", "hechas", "p50", "p95", "p99", "negadas");
    for (const auto& [n, r] : rounds)
        for (int a = 0; a < ActionCount; ++a) {
            const Row& row = r.rows[a];
            std::printf("  %s %7d %8zu /%7zu %9s /%8s %9s /%8s %9s /%8s %9d\n",
                        qPrintable(QString::fromUtf8(Actions[a]).leftJustified(12)), n, row.ours.size(),
                        row.theirs.size(), qPrintable(ms(percentile(row.ours, 0.5))),
                        qPrintable(ms(percentile(row.theirs, 0.5))), qPrintable(ms(percentile(row.ours, 0.95))),
                        qPrintable(ms(percentile(row.theirs, 0.95))), qPrintable(ms(percentile(row.ours, 0.99))),
                        qPrintable(ms(percentile(row.theirs, 0.99))), row.refused);
        }

    std::printf("\nBloqueo de grabación retenido por grabación (mediana, ms) y techo de la máquina (pgbench, un "
                "bloqueo de transacción y una fila, tantos clientes como puestos):\n");
    for (const auto& [n, r] : rounds) {
        std::vector<double> all;
        QStringList each;
        for (int a = 0; a < ActionCount; ++a)
            if (Saves[a] && !r.rows[a].holds.empty()) {
                all.insert(all.end(), r.rows[a].holds.begin(), r.rows[a].holds.end());
                each << QStringLiteral("%1 %2").arg(QString::fromUtf8(Actions[a]),
                                                    ms(percentile(r.rows[a].holds, 0.5)));
            }
        std::printf("  %d puestos: %s ms por grabación (%s); techo %s ms por grabación\n", n,
                    qPrintable(decimal(percentile(all, 0.5), 2)), qPrintable(each.join(QStringLiteral(", "))),
                    qPrintable(decimal(lockCeilingMs(n, dir.path()), 3)));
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
            const QString what = QStringLiteral("%1 con %2 puestos, p95 programa / p95 referencia")
                                     .arg(QString::fromUtf8(Actions[a]))
                                     .arg(n);
            goal(qPrintable(what), percentile(row.ours, 0.95) / percentile(row.theirs, 0.95), 1.5);
        }
    if (!sound)
        return 1;
    return goalsStatus();
}
