// The value follow-up of one cheque, the accounting query of a bank account, the cash query of a
// month and the fund query of a month on an environment of 1,000,000 values and 100,000 fund
// movements: each statement the forms build, run through the execution layer and read as the
// forms read it, against a hand-written statement over the tables sent by libpq on the same
// connection. Both sides must read the same rows, every column, before the times count. Prints
// the times and their ratios (goal <= 1,5 each), and each measure again at a tenth of the rows,
// whose cost must grow no faster than them. Start it with bench/run-treasury, which gives it a
// private server (PGHOST) and an environment of its own (VELMOR_BENCH_DB).
//   bench_treasury [VALORES]
#include "benchsupport.h"
#include "core/decimal.h"
#include "core/dialect.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "funds/logic/fundqueries.h"
#include "treasury/logic/bankqueries.h"
#include "treasury/logic/valuequeries.h"

#include <QCoreApplication>

#include <functional>

using namespace velmor;
using namespace velmor::bench;

namespace {

void exec(const QString& sql) { PQclear(rawQuery(sql)); }

// Cheques of 50 banks and cash received in 20,000 receipts from 500 customers (one receipt in 997
// cancelled); one cheque in ten deposited in one of 20 bank accounts, by 2,000 deposits, at the
// rate of its currency; one value in five is cash, one cash value in ten taken out of the boxes
// by a deposit, and a foreign one in a thousand has no rate. Then a tenth as many fund movements
// as values, over the same two years, one in 89 cancelled.
void seed(int values)
{
    for (const char* t : {"compvalo_prin", "valores_deta", "valores_prin", "comproba_impo", "comproba_deta",
                          "comproba_prin", "tipocomp_deta", "tipocomp_prin", "entidade_deta", "entidade_prin",
                          "tipovalo_prin", "fondos_prin", "aplicaci_prin", "formpago_prin"})
        exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    exec(QStringLiteral("alter table valores_prin disable trigger user"));
    exec(QStringLiteral("alter table comproba_prin disable trigger user"));
    exec(QStringLiteral("alter table entidade_prin disable trigger user"));
    exec(QStringLiteral("alter table compvalo_prin disable trigger user"));
    exec(QStringLiteral("insert into tipoenti_prin (tent_ten, nomb_ten) select t, t from (values ('BAN'), ('CUE'), "
                        "('CLI')) v(t) where not exists (select 1 from tipoenti_prin where tent_ten = t)"));
    exec(QStringLiteral(
        "insert into areatcom_prin (atcm_atc, nomb_atc) select a, a from (values ('CCB'), ('INB'), ('EVB')) "
        "v(a) where not exists (select 1 from areatcom_prin where atcm_atc = a)"));
    exec(QStringLiteral("insert into estavalo_prin (eval_evl, nomb_evl) select s, s from (values ('C'), ('E')) v(s) "
                        "where not exists (select 1 from estavalo_prin where eval_evl = s)"));
    exec(QStringLiteral("insert into tipovalo_prin (tval_rgt, tval_tvl, nomb_tvl, tent_tvl, nume_tvl_soli, "
                        "caja_tvl) overriding system value values (1, 'CH', 'CHEQUE DE TERCEROS', 'BAN', 1, 0), "
                        "(2, 'EF', 'EFECTIVO', null, 0, 1)"));
    exec(QStringLiteral("insert into tipocomp_prin (tcom_rgt, tcom_tcm, nomb_tcm, atcm_tcm) overriding system value "
                        "values (1, 'RCB', 'RECIBO', 'CCB'), (2, 'DEP', 'DEPOSITO', 'INB')"));
    // Entities: 1..50 banks, 101..120 accounts, 1001..1500 customers.
    exec(QStringLiteral(
        "insert into entidade_prin (enti_rgt, tent_ent, enti_ent, nomb_ent) overriding system value "
        "select g, 'BAN', lpad(g::text, 4, '0'), 'BANCO ' || g from generate_series(1, 50) g union all "
        "select 100 + g, 'CUE', lpad(g::text, 4, '0'), 'CUENTA ' || g from generate_series(1, 20) g union all "
        "select 1000 + g, 'CLI', lpad(g::text, 5, '0'), 'CLIENTE ' || g from generate_series(1, 500) g"));
    exec(QStringLiteral("insert into entidade_deta (enti_rgt, mone_end) select enti_rgt, 'P' from entidade_prin"));
    exec(QStringLiteral(
        "insert into comproba_prin (comp_rgt, sucu_com, comp_com, tcom_rgt, punt_com, nume_com, fech_com, enti_rgt, "
        "anul) overriding system value select g, 'A', 'RCB' || lpad(g::text, 8, '0'), 1, '0001', "
        "lpad(g::text, 8, '0'), date '2025-01-01' + (g % 700), 1001 + g % 500, case when g % 997 = 0 then "
        "timestamp '2025-01-01' end from generate_series(1, 20000) g union all "
        "select 20000 + g, 'A', 'DEP' || lpad(g::text, 8, '0'), 2, '0001', lpad(g::text, 8, '0'), "
        "date '2025-01-02' + (g % 350) * 2, 101 + g % 20, null from generate_series(1, 2000) g"));
    exec(QStringLiteral("insert into comproba_deta (comp_rgt, obse_cod) select comp_rgt, 'DOC ' || comp_rgt from "
                        "comproba_prin"));
    exec(QStringLiteral("insert into comproba_impo (comp_rgt, mone_coi, pari_coi) select comp_rgt, 'P', 1 from "
                        "comproba_prin"));
    exec(
        QStringLiteral(
            "insert into valores_prin (valo_rgt, tval_rgt, nume_val, eval_rgt) overriding system value "
            "select g, case when g % 5 = 1 then 2 else 1 end, (g % 250000)::text, (select eval_rgt from estavalo_prin where eval_evl = "
            "case when g % 10 = 0 then 'E' else 'C' end) from generate_series(1, %1) g")
            .arg(values));
    exec(QStringLiteral(
             "insert into valores_deta (valo_rgt, fech_vad, fech_vad_acre, impo_vad, mone_vad, pari_vad, enti_rgt, "
             "enti_rgt_orig, enti_rgt_dest, ocur_vad, obse_vad) select g, date '2025-01-01' + (g % 700), "
             "date '2025-01-03' + (g % 700), 100 + g % 900, case when g % 3 = 0 then 'D' else 'P' end, "
             "case when g % 3 <> 0 then 1 when g % 1000 = 1 then 0 else 3.1 end, 1 + g % 50, 1001 + g % 500, "
             "case when g % 10 = 0 then 101 + g % 20 end, case when g % 10 = 0 then 2 else 1 end, 'OBS ' || g "
             "from generate_series(1, %1) g")
             .arg(values));
    exec(
        QStringLiteral(
            "insert into compvalo_prin (comp_rgt, item_cov, valo_rgt, movi_cov, ocur_cov, eval_rgt_actu, enti_rgt_orig) "
            "select 1 + g % 20000, g / 20000 + 1, g, 'I', 1, 1, 1001 + g % 500 from generate_series(1, %1) g")
            .arg(values));
    exec(
        QStringLiteral(
            "insert into compvalo_prin (comp_rgt, item_cov, valo_rgt, movi_cov, ocur_cov, eval_rgt_actu, enti_rgt_orig, "
            "enti_rgt_dest) select 20001 + (g / 10) % 2000, g / 20000 + 1, g, 'E', 2, 2, 1001 + g % 500, 101 + g % 20 "
            "from generate_series(10, %1, 10) g")
            .arg(values));
    exec(
        QStringLiteral(
            "insert into compvalo_prin (comp_rgt, item_cov, valo_rgt, movi_cov, ocur_cov, eval_rgt_actu, enti_rgt_orig) "
            "select 20001 + (g / 50) % 2000, 100 + g / 100000, g, 'E', 2, 2, 1001 + g % 500 from "
            "generate_series(1, %1) g where g % 50 = 1")
            .arg(values));
    exec(QStringLiteral("alter table fondos_prin disable trigger user"));
    exec(QStringLiteral("insert into aplicaci_prin (apli_apl, nomb_apl, movi_apl) select lpad(g::text, 4, '0'), "
                        "'IMPUTACION ' || g, case when g % 4 = 0 then -1 else 1 end from generate_series(1, 20) g"));
    exec(QStringLiteral("insert into formpago_prin (fpag_fpg, nomb_fpg) values ('EFE', 'EFECTIVO'), ('TAR', "
                        "'TARJETA'), ('CHE', 'CHEQUE'), ('TRA', 'TRANSFERENCIA')"));
    exec(QStringLiteral("insert into usuarios_prin (usua_usu, nomb_usu) select 'CAJERO' || g, 'CAJERO ' || g from "
                        "generate_series(1, 8) g where not exists (select 1 from usuarios_prin where usua_usu = "
                        "'CAJERO' || g)"));
    // Whole minutes of the working day, so that the last day's movements are inside its period.
    exec(
        QStringLiteral(
            "insert into fondos_prin (fond_fnd, apli_rgt, fech_fnd, movi_fnd, fpag_fnd, impo_fnd, usua_fnd, obse_fnd, "
            "anul) select lpad(g::text, 8, '0'), a.apli_rgt, timestamp '2025-01-01 08:00' + (g % 700) * interval "
            "'1 day' + (g * 7 % 720) * "
            "interval '1 minute', case when g % 3 = 0 then -1 else 1 end, (array['EFE', 'TAR', 'CHE', 'TRA'])[1 + g "
            "% 4], 10 + g % 5000 / 4.0, 'CAJERO' || (1 + g % 8), 'MOV ' || g, case when g % 89 = 0 then timestamp "
            "'2025-01-01' end from generate_series(1, %1) g join aplicaci_prin a on a.apli_apl = lpad((1 + g % 20)::text, "
            "4, '0')")
            .arg(std::max(1, values / 10)));
    // Rows each filter must keep out, and rows on the bounds. Cheque 12340 of bank 0041, at every
    // size in a standing receipt, is also a cash value, a cheque in a cancelled receipt and a cheque of bank 0042.
    // Account 0001 also receives cheques by a cancelled deposit, by a document of the area that issues the
    // institution's own values (EVB) and on the day after March, and on the last day before it and
    // the last day of it.
    exec(QStringLiteral("insert into tipocomp_prin (tcom_rgt, tcom_tcm, nomb_tcm, atcm_tcm) overriding system value "
                        "values (3, 'EGV', 'EGRESO DE VALORES PROPIOS', 'EVB')"));
    exec(QStringLiteral(
        "insert into comproba_prin (comp_rgt, sucu_com, comp_com, tcom_rgt, punt_com, nume_com, fech_com, enti_rgt, "
        "anul) overriding system value values "
        "(30001, 'A', 'RCB90000001', 1, '0001', '90000001', '2025-03-15', 1001, timestamp '2025-03-16'), "
        "(30002, 'A', 'EGV90000002', 3, '0001', '90000002', '2025-03-15', 101, null), "
        "(30003, 'A', 'DEP90000003', 2, '0001', '90000003', '2025-04-01', 101, null), "
        "(30004, 'A', 'DEP90000004', 2, '0001', '90000004', '2025-02-28', 101, null), "
        "(30005, 'A', 'DEP90000005', 2, '0001', '90000005', '2025-03-31', 101, null), "
        "(30006, 'A', 'DEP90000006', 2, '0001', '90000006', '2025-03-10', 101, timestamp '2025-03-11')"));
    exec(QStringLiteral("insert into comproba_deta (comp_rgt, obse_cod) select comp_rgt, 'DOC ' || comp_rgt from "
                        "comproba_prin where comp_rgt > 30000"));
    exec(QStringLiteral("insert into comproba_impo (comp_rgt, mone_coi, pari_coi) select comp_rgt, 'P', 1 from "
                        "comproba_prin where comp_rgt > 30000"));
    exec(QStringLiteral(
             "insert into valores_prin (valo_rgt, tval_rgt, nume_val, eval_rgt) overriding system value "
             "select %1 + 1 + k, case when k = 1 then 2 else 1 end, case when k <= 3 then '12340' else '99000' "
             "|| k end, (select eval_rgt from estavalo_prin where eval_evl = 'C') from generate_series(0, "
             "8) k")
             .arg(values));
    exec(QStringLiteral("insert into valores_deta (valo_rgt, fech_vad, fech_vad_acre, impo_vad, mone_vad, pari_vad, "
                        "enti_rgt, enti_rgt_orig, enti_rgt_dest, ocur_vad, obse_vad) select %1 + 1 + k, date "
                        "'2025-03-15', date '2025-03-17', 500 + k, 'P', 1, case when k = 3 then 42 else 41 end, 1001, "
                        "case when k > 3 then 101 end, case when k > 3 then 2 else 1 end, 'LIMITE ' || k from "
                        "generate_series(0, 8) k")
             .arg(values));
    exec(QStringLiteral(
             "insert into compvalo_prin (comp_rgt, item_cov, valo_rgt, movi_cov, ocur_cov, eval_rgt_actu, "
             "enti_rgt_orig, enti_rgt_dest) select (array[3, 1, 30001, 2, 30002, 30003, 30004, 30005, "
             "30006])[k + 1], 900, %1 + 1 + k, case when k <= 3 then 'I' else 'E' end, case when k <= 3 then 1 "
             "else 2 end, case when k <= 3 then 1 else 2 end, 1001, case when k > 3 then 101 end from "
             "generate_series(0, 8) k")
             .arg(values));
    for (const char* t : {"valores_prin", "comproba_prin", "entidade_prin", "compvalo_prin", "fondos_prin"})
        exec(QStringLiteral("alter table %1 enable trigger user").arg(QLatin1String(t)));
    for (const char* t : {"valores_prin", "valores_deta", "compvalo_prin", "comproba_prin", "comproba_deta",
                          "comproba_impo", "entidade_prin", "entidade_deta", "fondos_prin", "aplicaci_prin",
                          "formpago_prin", "usuarios_prin", "tipovalo_prin"})
        exec(QStringLiteral("analyze %1").arg(QLatin1String(t)));
}

// The follow-up of cheque 12340 of bank 0041, as the form asks for it.
ValueQuery followUp()
{
    ValueQuery q;
    q.kind = cval::PNT;
    q.type = 1;
    q.number = QStringLiteral("12340");
    q.byIssuer = true;
    q.entityType = QStringLiteral("BAN");
    q.entityCode = QStringLiteral("0041");
    return q;
}

const QString RawFollowUp = QStringLiteral(
    "select c.comp_rgt, m.movi_cov, c.fech_com, t.tcom_tcm, c.nume_com, e.enti_ent, e.nomb_ent, d.obse_cod, "
    "m.ocur_cov, m.item_cov from valores_prin v join valores_deta vd on vd.valo_rgt = v.valo_rgt "
    "join entidade_prin ie on ie.enti_rgt = vd.enti_rgt join compvalo_prin m on m.valo_rgt = v.valo_rgt "
    "join comproba_prin c on c.comp_rgt = m.comp_rgt join comproba_deta d on d.comp_rgt = c.comp_rgt "
    "join tipocomp_prin t on t.tcom_rgt = c.tcom_rgt join entidade_prin e on e.enti_rgt = c.enti_rgt "
    "where v.tval_rgt = 1 and v.nume_val = '12340' and ie.tent_ent = 'BAN' and ie.enti_ent = '0041' "
    "and c.anul is null order by m.ocur_cov, v.valo_rgt");

// Account 0001's movements of March 2025 by document date, with the balance before.
BankQuery account()
{
    BankQuery q;
    q.kind = cban::CPC;
    q.account = 101;
    q.from = QDate(2025, 3, 1);
    q.to = QDate(2025, 3, 31);
    return q;
}

const QString RawAccount = QStringLiteral(
    "with t as (select c.comp_rgt, m.item_cov, c.fech_com as fmov, c.comp_com, e.enti_ent, e.nomb_ent, "
    "tv.tval_tvl, v.nume_val, vd.fech_vad as fech2, vd.obse_vad, v.valo_rgt, "
    "vd.impo_vad * coalesce(nullif(vd.pari_vad, 0), 1) * (case when m.enti_rgt_dest = 101 then 1 else -1 end) as signo, "
    "case when vd.pari_vad is null or vd.pari_vad = 0 then trim(v.nume_val) end as unrated "
    "from compvalo_prin m join comproba_prin c on c.comp_rgt = m.comp_rgt "
    "join tipocomp_prin tc on tc.tcom_rgt = c.tcom_rgt join entidade_prin e on e.enti_rgt = c.enti_rgt "
    "join valores_prin v on v.valo_rgt = m.valo_rgt join valores_deta vd on vd.valo_rgt = v.valo_rgt "
    "join tipovalo_prin tv on tv.tval_rgt = v.tval_rgt "
    "where c.anul is null and tc.atcm_tcm <> 'EVB' and (m.enti_rgt_orig = 101 or m.enti_rgt_dest = 101)) "
    "select 0, 0, 0, null::timestamp, 'SALDO INICIAL', '', '', '', '', null::timestamp, 0::numeric, 0::numeric, "
    "sum(signo), '', '', 0, 0, string_agg(distinct unrated, ', ') from t where fmov < '2025-03-01' "
    "union all select 1, comp_rgt, item_cov, fmov, comp_com, enti_ent, nomb_ent, tval_tvl, nume_val, fech2, "
    "greatest(signo, 0), greatest(-signo, 0), 0, obse_vad, null, null, valo_rgt, unrated from t "
    "where fmov >= '2025-03-01' and fmov < '2025-04-01' order by 1, 4, 5, 3");

// The cash boxes' movements of March 2026, every box, type and currency, as the form asks.
BankQuery cash()
{
    BankQuery q;
    q.kind = cban::CPJ;
    q.from = QDate(2026, 3, 1);
    q.to = QDate(2026, 3, 31);
    q.localCurrency = QStringLiteral("P");
    return q;
}

// The cash query over the tables: the value lines in and out of the boxes up to the month's end,
// the balance before it, the month's lines, and per type the month's ins and outs and its balance.
const QString RawCash = QStringLiteral(
    "with mv as (select c.comp_rgt, c.fech_com, c.comp_com, e.enti_ent, e.nomb_ent, tv.tval_tvl, tv.nomb_tvl, "
    "v.nume_val, vd.fech_vad, vd.obse_vad, m.item_cov, m.movi_cov, case when vd.mone_vad = 'P' then vd.impo_vad "
    "else vd.impo_vad * coalesce(nullif(vd.pari_vad, 0), 1) end as impo, case when vd.mone_vad <> 'P' and "
    "(vd.pari_vad is null or vd.pari_vad = 0) then coalesce(nullif(trim(v.nume_val), ''), trim(c.comp_com)) end "
    "as unrated from compvalo_prin m join comproba_prin c on c.comp_rgt = m.comp_rgt join entidade_prin e on "
    "e.enti_rgt = c.enti_rgt join valores_prin v on v.valo_rgt = m.valo_rgt join valores_deta vd on vd.valo_rgt = "
    "m.valo_rgt join tipovalo_prin tv on tv.tval_rgt = v.tval_rgt where c.anul is null and tv.caja_tvl = 1 and "
    "m.movi_cov in ('I', 'E') and c.fech_com < '2026-04-01') "
    "select 0, 0, null::timestamp, '', '', '', '', '', null::timestamp, 0, 0, sum(case when movi_cov = 'I' then "
    "impo else -impo end), '', 0, string_agg(distinct unrated, ', '), 0 from mv where fech_com < '2026-03-01' "
    "union all select 1, comp_rgt, fech_com, comp_com, enti_ent, nomb_ent, tval_tvl, nume_val, fech_vad, case "
    "when movi_cov = 'I' then impo else 0 end, case when movi_cov = 'E' then impo else 0 end, 0, obse_vad, impo, "
    "unrated, item_cov from mv where fech_com >= '2026-03-01' "
    "union all select 2, 0, null, '', tval_tvl, max(nomb_tvl), '', '', null, coalesce(sum(impo) filter (where "
    "movi_cov = 'I' and fech_com >= '2026-03-01'), 0), coalesce(sum(impo) filter (where movi_cov = 'E' and "
    "fech_com >= '2026-03-01'), 0), sum(case when movi_cov = 'I' then impo else -impo end), '', 0, null, 0 from mv "
    "group by tval_tvl order by 1, 3, 4, 5, 2, 16");

// The fund movements of March 2026, every imputation, form of payment and user.
FundQuery fund()
{
    FundQuery q;
    q.from = QDate(2026, 3, 1);
    q.to = QDate(2026, 3, 31);
    return q;
}

// The fund query as its form reads it: the balance before the month, then each movement with the
// running balance, then the totals.
QStringList ourFund()
{
    const FundQuery q = fund();
    Decimal balance = Valr_dbl(Rspt_sql(Fond_sal(q)));
    QStringList out{QStringLiteral("S|") + balance.normalized().toString()};
    for (Recordset rs = Abre_rst(Fond_sql(q)); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const Decimal in = Decimal::fromVariant(rs.field(8)), outgoing = Decimal::fromVariant(rs.field(9));
        if (rs.field(0).toInt() == 1) {
            out << QStringLiteral("T|") + in.normalized().toString() + QLatin1Char('|')
                       + outgoing.normalized().toString();
            continue;
        }
        balance = balance + in - outgoing;
        out << QStringList{rs.text(1).trimmed(),
                           rs.field(2).toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                           rs.text(3).trimmed(),
                           rs.text(4).trimmed(),
                           rs.text(6).trimmed(),
                           in.normalized().toString(),
                           outgoing.normalized().toString(),
                           balance.normalized().toString(),
                           rs.text(10).trimmed()}
                   .join(QLatin1Char('|'));
    }
    return out;
}

// The fund query over the tables: the movements not cancelled up to the month's end, the balance
// before it, the month's movements with a running balance, and the month's totals.
const QString RawFund = QStringLiteral(
    "with mv as (select f.fond_fnd, f.fech_fnd, u.nomb_usu, a.nomb_apl, f.fpag_fnd, p.nomb_fpg, f.movi_fnd, "
    "f.impo_fnd, f.obse_fnd from fondos_prin f join aplicaci_prin a on a.apli_rgt = f.apli_rgt join formpago_prin "
    "p on p.fpag_fpg = f.fpag_fnd join usuarios_prin u on u.usua_usu = f.usua_fnd where f.anul is null and "
    "f.fech_fnd < '2026-04-01'), opening as (select coalesce(sum(impo_fnd * movi_fnd), 0) as sald from mv where "
    "fech_fnd < '2026-03-01') "
    "select 'S', null, null, null, null, null, null, null, sald, null, 0 as part, null::timestamp as fech, null "
    "as fond, null::int as movi, null as fpag from opening "
    "union all select 'M', fond_fnd, to_char(fech_fnd, 'YYYY-MM-DD HH24:MI'), nomb_usu, nomb_apl, nomb_fpg, case "
    "when movi_fnd = 1 then impo_fnd else 0 end, case when movi_fnd = -1 then impo_fnd else 0 end, (select sald "
    "from opening) + sum(impo_fnd * movi_fnd) over (order by fech_fnd, fond_fnd, movi_fnd desc, fpag_fnd rows "
    "unbounded preceding), obse_fnd, 1, fech_fnd, fond_fnd, movi_fnd, fpag_fnd from mv where fech_fnd >= "
    "'2026-03-01' "
    "union all select 'T', null, null, null, null, null, coalesce(sum(impo_fnd) filter (where movi_fnd = 1), 0), "
    "coalesce(sum(impo_fnd) filter (where movi_fnd = -1), 0), null, null, 2, null, null, null, null from mv where "
    "fech_fnd >= '2026-03-01' order by 11, 12, 13, 14 desc, 15");

QStringList rawFund()
{
    QStringList out;
    PGresult* r = rawQuery(RawFund);
    const auto at = [r](int row, int column) {
        return QString::fromUtf8(PQgetvalue(r, row, column), PQgetlength(r, row, column));
    };
    const auto amount = [&](int row, int column) { return Decimal::read(at(row, column)).normalized().toString(); };
    for (int i = 0; i < PQntuples(r); ++i) {
        const QString kind = at(i, 0);
        if (kind == QLatin1String("S"))
            out << QStringLiteral("S|") + amount(i, 8);
        else if (kind == QLatin1String("T"))
            out << QStringLiteral("T|") + amount(i, 6) + QLatin1Char('|') + amount(i, 7);
        else
            out << QStringList{at(i, 1).trimmed(), at(i, 2),           at(i, 3).trimmed(),
                               at(i, 4).trimmed(), at(i, 5).trimmed(), amount(i, 6),
                               amount(i, 7),       amount(i, 8),       at(i, 9).trimmed()}
                       .join(QLatin1Char('|'));
    }
    PQclear(r);
    return out;
}

// The layer's rows as text, each field as the layer reads it.
QStringList viaLayer(const QString& sql)
{
    QStringList rows;
    for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext()) {
        QStringList fields;
        for (int c = 0; c < rs.fieldCount(); ++c)
            fields << (rs.isNull(c) ? QStringLiteral("(nulo)") : rs.text(c));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

// Rows compared by value: a number written with more or fewer decimal zeros, or with a decimal
// comma, is the same number,
// a day written either way the same day.
QStringList byValue(const QStringList& rows)
{
    QStringList out;
    for (const QString& row : rows) {
        QStringList fields = row.split(QLatin1Char('|'));
        for (QString& f : fields) {
            // The layer writes a fraction with the decimal comma.
            static const QRegularExpression comma(QStringLiteral("^-?\\d+,\\d+$"));
            if (comma.match(f).hasMatch())
                f.replace(QLatin1Char(','), QLatin1Char('.'));
            if (const auto d = Decimal::parse(f))
                f = d->normalized().toString();
            else if (const QDate day = QDate::fromString(f, QStringLiteral("dd/MM/yyyy")); day.isValid())
                f = day.toString(Qt::ISODate);
            else if (f.endsWith(QLatin1String(" 00:00:00")))
                f.chop(9);
            else if (f.endsWith(QLatin1String("T00:00:00")))
                f.chop(9);
        }
        out << fields.join(QLatin1Char('|'));
    }
    return out;
}

// The medians of our side's time and of its ratio to the direct side's, each side run `times`
// times a round.
struct Figures {
    double ours = 0, ratio = 0;
};

Figures ratioOf(const char* what, const std::function<void()>& ours, const std::function<void()>& theirs,
                int rounds = 15, int times = 3)
{
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < rounds; ++round) {
        const auto a = Clock::now();
        for (int i = 0; i < times; ++i)
            ours();
        const auto b = Clock::now();
        for (int i = 0; i < times; ++i)
            theirs();
        const auto c = Clock::now();
        layer.push_back(seconds(b - a) / times);
        direct.push_back(seconds(c - b) / times);
        ratios.push_back(seconds(b - a) / seconds(c - b));
    }
    std::printf("\n%s:\n  por la capa   %8.2f ms\n  libpq         %8.2f ms\n", what, median(layer) * 1000,
                median(direct) * 1000);
    return {median(layer), median(ratios)};
}

Figures statementRatio(const char* what, const QString& ours, const QString& theirs, int rounds = 15, int times = 3)
{
    return ratioOf(
        what, [&] { (void)viaLayer(ours); }, [&] { (void)rawRows(theirs); }, rounds, times);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int values = sizeArgument(argc, argv, 1000000);
    if (!bench::openEnvironment())
        return 1;
    Figures follow[2], bank[2], box[2], funds[2];
    for (int step = 0; step < 2; ++step) {
        const int size = step == 0 ? values / 10 : values;
        std::printf("\nGenerando %d valores y %d movimientos de fondos...\n", size, std::max(1, size / 10));
        seed(size);
        const QString followSql = Cval_sql(followUp());
        const QString bankSql = Cban_sql(account());
        const QString cashSql = Cban_sql(cash());
        if (!sameRows("seguimiento del valor", byValue(viaLayer(followSql)), byValue(rawRows(RawFollowUp)))
            || !sameRows("consulta contable de la cuenta", byValue(viaLayer(bankSql)), byValue(rawRows(RawAccount)))
            || !sameRows("consulta de cajas", byValue(viaLayer(cashSql)), byValue(rawRows(RawCash)))
            || !sameRows("consulta de fondos", ourFund(), rawFund()))
            return 1;
        follow[step] = statementRatio("Seguimiento de un valor", followSql, RawFollowUp);
        bank[step] = statementRatio("Consulta contable de una cuenta bancaria", bankSql, RawAccount);
        box[step] = statementRatio("Consulta de cajas de un mes", cashSql, RawCash, 7, 1);
        funds[step] = ratioOf(
            "Consulta de fondos de un mes", [] { (void)ourFund(); }, [] { (void)rawFund(); }, 7, 1);
    }
    std::printf("\n");
    goal("seguimiento de un valor, capa / consulta directa", follow[1].ratio, 1.5);
    goal("consulta contable de una cuenta, capa / consulta directa", bank[1].ratio, 1.5);
    goal("consulta de cajas de un mes, capa / consulta directa", box[1].ratio, 1.5);
    goal("consulta de fondos de un mes, propia / consulta directa", funds[1].ratio, 1.5);
    growth("seguimiento de un valor", follow[0].ours, follow[1].ours);
    growth("consulta contable de una cuenta", bank[0].ours, bank[1].ours);
    growth("consulta de cajas de un mes", box[0].ours, box[1].ours);
    growth("consulta de fondos de un mes", funds[0].ours, funds[1].ours);
    return goalsStatus();
}
