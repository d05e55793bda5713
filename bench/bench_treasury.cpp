// The value follow-up of one cheque and the accounting query of a bank account on an environment
// of 1,000,000 values: each statement the forms build, run through the execution layer, against
// a hand-written statement over the tables sent by libpq on the same connection. Both sides must
// read the same rows, every column, before the times count. Prints the times and their ratios
// (goal <= 1,5 each). Start it with bench/run-treasury, which gives it a private server (PGHOST)
// and an environment of its own (VELMOR_BENCH_DB).
//   bench_treasury [VALORES]
#include "benchsupport.h"
#include "core/decimal.h"
#include "core/dialect.h"
#include "treasury/logic/bankqueries.h"
#include "treasury/logic/valuequeries.h"

#include <QCoreApplication>

using namespace velmor;
using namespace velmor::bench;

namespace {

void exec(const QString& sql) { PQclear(rawQuery(sql)); }

// Cheques of 50 banks received in 20,000 receipts from 500 customers; one in ten deposited in one
// of 20 bank accounts, by 2,000 deposits, at the rate of its currency.
void seed(int values)
{
    for (const char* t :
         {"compvalo_prin", "valores_deta", "valores_prin", "comproba_impo", "comproba_deta", "comproba_prin",
          "tipocomp_deta", "tipocomp_prin", "entidade_deta", "entidade_prin", "tipovalo_prin"})
        exec(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    exec(QStringLiteral("alter table valores_prin disable trigger user"));
    exec(QStringLiteral("alter table comproba_prin disable trigger user"));
    exec(QStringLiteral("alter table entidade_prin disable trigger user"));
    exec(QStringLiteral("alter table compvalo_prin disable trigger user"));
    exec(QStringLiteral("insert into tipoenti_prin (tent_ten, nomb_ten) select t, t from (values ('BAN'), ('CUE'), "
                        "('CLI')) v(t) where not exists (select 1 from tipoenti_prin where tent_ten = t)"));
    exec(QStringLiteral("insert into areatcom_prin (atcm_atc, nomb_atc) select a, a from (values ('CCB'), ('INB')) "
                        "v(a) where not exists (select 1 from areatcom_prin where atcm_atc = a)"));
    exec(QStringLiteral("insert into estavalo_prin (eval_evl, nomb_evl) select s, s from (values ('C'), ('E')) v(s) "
                        "where not exists (select 1 from estavalo_prin where eval_evl = s)"));
    exec(QStringLiteral("insert into tipovalo_prin (tval_rgt, tval_tvl, nomb_tvl, tent_tvl, nume_tvl_soli) "
                        "overriding system value values (1, 'CH', 'CHEQUE DE TERCEROS', 'BAN', 1)"));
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
        "insert into comproba_prin (comp_rgt, sucu_com, comp_com, tcom_rgt, punt_com, nume_com, fech_com, enti_rgt) "
        "overriding system value select g, 'A', 'RCB' || lpad(g::text, 8, '0'), 1, '0001', lpad(g::text, 8, '0'), "
        "date '2025-01-01' + (g % 700), 1001 + g % 500 from generate_series(1, 20000) g union all "
        "select 20000 + g, 'A', 'DEP' || lpad(g::text, 8, '0'), 2, '0001', lpad(g::text, 8, '0'), "
        "date '2025-01-02' + (g % 350) * 2, 101 + g % 20 from generate_series(1, 2000) g"));
    exec(QStringLiteral("insert into comproba_deta (comp_rgt, obse_cod) select comp_rgt, 'DOC ' || comp_rgt from "
                        "comproba_prin"));
    exec(QStringLiteral("insert into comproba_impo (comp_rgt, mone_coi, pari_coi) select comp_rgt, 'P', 1 from "
                        "comproba_prin"));
    exec(QStringLiteral("insert into valores_prin (valo_rgt, tval_rgt, nume_val, eval_rgt) overriding system value "
                        "select g, 1, (g % 250000)::text, (select eval_rgt from estavalo_prin where eval_evl = "
                        "case when g % 10 = 0 then 'E' else 'C' end) from generate_series(1, %1) g")
             .arg(values));
    exec(QStringLiteral(
             "insert into valores_deta (valo_rgt, fech_vad, fech_vad_acre, impo_vad, mone_vad, pari_vad, enti_rgt, "
             "enti_rgt_orig, enti_rgt_dest, ocur_vad, obse_vad) select g, date '2025-01-01' + (g % 700), "
             "date '2025-01-03' + (g % 700), 100 + g % 900, case when g % 3 = 0 then 'D' else 'P' end, "
             "case when g % 3 = 0 then 3.1 else 1 end, 1 + g % 50, 1001 + g % 500, "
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
    for (const char* t : {"valores_prin", "comproba_prin", "entidade_prin", "compvalo_prin"})
        exec(QStringLiteral("alter table %1 enable trigger user").arg(QLatin1String(t)));
    for (const char* t : {"valores_prin", "valores_deta", "compvalo_prin", "comproba_prin", "comproba_deta",
                          "comproba_impo", "entidade_prin", "entidade_deta"})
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
    "vd.impo_vad * coalesce(nullif(vd.pari_vad, 0), 1) * (case when m.enti_rgt_dest = 101 then 1 else -1 end) as signo "
    "from compvalo_prin m join comproba_prin c on c.comp_rgt = m.comp_rgt "
    "join tipocomp_prin tc on tc.tcom_rgt = c.tcom_rgt join entidade_prin e on e.enti_rgt = c.enti_rgt "
    "join valores_prin v on v.valo_rgt = m.valo_rgt join valores_deta vd on vd.valo_rgt = v.valo_rgt "
    "join tipovalo_prin tv on tv.tval_rgt = v.tval_rgt "
    "where c.anul is null and tc.tcom_tcm <> 'EVA' and (m.enti_rgt_orig = 101 or m.enti_rgt_dest = 101)) "
    "select 0, 0, 0, null::timestamp, 'SALDO INICIAL', '', '', '', '', null::timestamp, 0::numeric, 0::numeric, "
    "sum(signo), '', '', 0, 0 from t where fmov < '2025-03-01' "
    "union all select 1, comp_rgt, item_cov, fmov, comp_com, enti_ent, nomb_ent, tval_tvl, nume_val, fech2, "
    "greatest(signo, 0), greatest(-signo, 0), 0, obse_vad, null, null, valo_rgt from t "
    "where fmov >= '2025-03-01' and fmov < '2025-04-01' order by 1, 4, 5, 3");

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

// Rows compared by value: a number written with more or fewer decimal zeros is the same number,
// a day written either way the same day.
QStringList byValue(const QStringList& rows)
{
    QStringList out;
    for (const QString& row : rows) {
        QStringList fields = row.split(QLatin1Char('|'));
        for (QString& f : fields) {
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

double ratioOf(const char* what, const QString& ours, const QString& theirs)
{
    std::vector<double> layer, direct, ratios;
    for (int round = 0; round < 15; ++round) {
        const auto a = Clock::now();
        for (int i = 0; i < 3; ++i)
            viaLayer(ours);
        const auto b = Clock::now();
        for (int i = 0; i < 3; ++i)
            rawRows(theirs);
        const auto c = Clock::now();
        layer.push_back(seconds(b - a) / 3);
        direct.push_back(seconds(c - b) / 3);
        ratios.push_back(seconds(b - a) / seconds(c - b));
    }
    std::printf("\n%s:\n  por la capa   %8.2f ms\n  libpq         %8.2f ms\n", what, median(layer) * 1000,
                median(direct) * 1000);
    return median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int values = sizeArgument(argc, argv, 1000000);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando %d valores...\n", values);
    seed(values);
    const QString follow = Cval_sql(followUp());
    const QString bank = Cban_sql(account());
    if (!sameRows("seguimiento del valor", byValue(viaLayer(follow)), byValue(rawRows(RawFollowUp)))
        || !sameRows("consulta contable de la cuenta", byValue(viaLayer(bank)), byValue(rawRows(RawAccount))))
        return 1;
    const double followRatio = ratioOf("Seguimiento de un valor", follow, RawFollowUp);
    const double bankRatio = ratioOf("Consulta contable de una cuenta bancaria", bank, RawAccount);
    std::printf("\n");
    goal("seguimiento de un valor, capa / consulta directa", followRatio, 1.5);
    goal("consulta contable de una cuenta, capa / consulta directa", bankRatio, 1.5);
    return goalsStatus();
}
