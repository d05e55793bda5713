// The current accounts: the statement of one entity with 100,000 documents of a year (its opening
// balance, then every document with its first due date and the running balance) and the balances
// of 10,000 entities (overdue and not yet due, credit maximum, shares), each built by the account
// query (statement and list rows) against the raw statements sent by libpq, every field read and
// the balances summed by hand. Both must give the same rows before the times count. Prints the
// times and their ratios (goal <= 1.5). Start it with bench/run-accounts, which gives it a private
// server (PGHOST) and an environment of its own (VELMOR_BENCH_DB).
//   bench_accounts [DOCUMENTOS]
#include "accounts/logic/accountqueries.h"
#include "benchsupport.h"
#include "core/decimal.h"
#include "core/values.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <cstdio>
#include <vector>

using namespace velmor;
using namespace velmor::accounts;
using namespace velmor::bench;

namespace {

void run(const QString& sql) { PQclear(rawQuery(sql)); }

const QDate Today(2024, 12, 31);
const QDate From(2024, 7, 1);
const QDate To(2024, 12, 31);

// One entity "00001" with `documents` invoices and receipts over two years; 10,000 entities with
// ten invoices each, their due dates a month apart around the reference date.
void seed(int documents)
{
    for (const char* t : {"comprela_venc", "compvenc_nota", "compvenc_prin", "comproba_impo", "comproba_deta",
                          "comproba_prin", "entidade_deta", "entidade_prin", "tipocomp_prin"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    run("insert into areatcom_prin (atcm_atc, nomb_atc) select 'MNV', 'VENTAS' where not exists "
        "(select 1 from areatcom_prin where atcm_atc = 'MNV')");
    run("insert into tipoenti_prin (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
        "(select 1 from tipoenti_prin where tent_ten = 'CLI')");
    run("insert into tipocomp_prin (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm) values ('FCA', 'FACTURA', 'MNV', 1), "
        "('REC', 'RECIBO', 'MNV', -1)");
    run("insert into entidade_prin (tent_ent, enti_ent, nomb_ent, rest_ent) select 'CLI', lpad(g::text, 5, '0'), "
        "'CLIENTE ' || g, 0 from generate_series(1, 10001) g");
    // The inserts' triggers may bring the detail rows: they are completed, not doubled.
    run("insert into entidade_deta (enti_rgt) select e.enti_rgt from entidade_prin e where not exists "
        "(select 1 from entidade_deta d where d.enti_rgt = e.enti_rgt)");
    run("update entidade_deta set enti_rgt_agru = enti_rgt, cred_end = (enti_rgt % 7) * 1000");
    // The one entity's documents: two of three invoices, the rest receipts.
    run(QStringLiteral("insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, "
                       "fech_com, enti_rgt) select '1', 'U-' || g, (select tcom_rgt from tipocomp_prin where "
                       "tcom_tcm = case when g %% 3 = 0 then 'REC' else 'FCA' end), case when g %% 3 = 0 then 'REC' "
                       "else 'FCA' end, '0001', lpad(g::text, 8, '0'), date '2023-12-31' + (g %% 366), "
                       "(select enti_rgt from entidade_prin where enti_ent = '00001') from generate_series(1, %1) g")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(documents));
    // The other entities' invoices.
    run("insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, fech_com, enti_rgt) "
        "select '1', 'M-' || e.enti_rgt || '-' || g, (select tcom_rgt from tipocomp_prin where tcom_tcm = 'FCA'), "
        "'FCA', '0002', lpad(g::text, 8, '0'), date '2024-06-01' + g * 30, e.enti_rgt from entidade_prin e "
        "cross join generate_series(1, 10) g where e.enti_ent <> '00001'");
    for (const char* t : {"comproba_deta", "comproba_impo"})
        run(QStringLiteral("insert into %1 (comp_rgt) select c.comp_rgt from comproba_prin c where not exists "
                           "(select 1 from %1 d where d.comp_rgt = c.comp_rgt)")
                .arg(QLatin1String(t)));
    run("update comproba_deta set obse_cod = 'OBS ' || comp_rgt");
    run("update comproba_impo set tota_coi = 10 + comp_rgt % 990, mone_coi = case when comp_rgt % 10 = 0 then 'D' "
        "else 'P' end, pari_coi = case when comp_rgt % 10 = 0 then 2.5 else 1 end");
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc, obse_coc) "
        "select c.comp_rgt, 1, i.tota_coi, case when c.comp_rgt % 4 = 0 then 0 else i.tota_coi end, "
        "c.fech_com + interval '30 days', 'VTO' from comproba_prin c join comproba_impo i on i.comp_rgt = c.comp_rgt "
        "where c.tcom_com = 'FCA'");
    run("vacuum analyze");
}

AccountFilter filter()
{
    AccountFilter f;
    f.entityType = QStringLiteral("CLI");
    f.userCurrency = QStringLiteral("P");
    f.userKey = QStringLiteral("1");
    return f;
}

int entityKey() { return Enti_key(QStringLiteral("CLI"), QStringLiteral("00001"), QStringLiteral("1")); }

// Ours: the account query's statements and rows.
ListRows ourStatement(int entity)
{
    const AccountFilter f = filter();
    const Decimal opening = Valr_mon(Rspt_sql(Inic_sql(f, entity, From)));
    Recordset rs = Abre_rst(Hist_sql(f, entity, From, To));
    return Fill_ent(rs, Kind::Historic, opening, From, Today);
}

ListRows ourBalances()
{
    Recordset rs = Abre_rst(Sald_act_sql(filter(), Today), true);
    return Fill_act(rs);
}

QString text(PGresult* r, int row, int c) { return QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)); }

const QString Factor = QStringLiteral("case when i.mone_coi <> 'P' then i.pari_coi else 1 end");

// By hand: the opening sum and the period's documents, the running balance added up here.
QStringList rawStatement(int entity)
{
    const QString who = QStringLiteral("(e.enti_rgt = %1 or d.enti_rgt_agru = %1)").arg(entity);
    PGresult* o = rawQuery(QStringLiteral("select sum(i.tota_coi * t.ccte_tcm * %1) from comproba_prin p "
                                          "join comproba_impo i on i.comp_rgt = p.comp_rgt join entidade_prin e on "
                                          "e.enti_rgt = p.enti_rgt join entidade_deta d on d.enti_rgt = e.enti_rgt "
                                          "join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt where t.ccte_tcm <> 0 and "
                                          "%2 and p.fech_com < '%3' and p.anul is null")
                               .arg(Factor, who, From.toString(Qt::ISODate)));
    Decimal balance = Decimal::read(text(o, 0, 0));
    PQclear(o);
    QStringList rows{QStringLiteral("|") + formatNumber(balance, AmountMask)};
    PGresult* r =
        rawQuery(QStringLiteral(
                     "select p.comp_rgt, p.tcom_com, p.punt_com, p.nume_com, p.fech_com, v.fech_coc_venc, "
                     "i.tota_coi * t.ccte_tcm * %1, p.loca_com, cd.obse_cod, p.ecmp_rgt from comproba_prin p "
                     "join comproba_impo i on i.comp_rgt = p.comp_rgt join entidade_prin e on e.enti_rgt = p.enti_rgt "
                     "join entidade_deta d on d.enti_rgt = e.enti_rgt join comproba_deta cd on cd.comp_rgt = "
                     "p.comp_rgt join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt left join compvenc_prin v on "
                     "v.comp_rgt = p.comp_rgt and v.item_coc = 1 where t.ccte_tcm <> 0 and %2 and p.fech_com "
                     "between '%3' and '%4' and p.anul is null order by p.fech_com, p.comp_rgt")
                     .arg(Factor, who, From.toString(Qt::ISODate), To.toString(Qt::ISODate)));
    for (int row = 0; row < PQntuples(r); ++row) {
        QStringList fields;
        for (int c = 0; c < PQnfields(r); ++c)
            fields << text(r, row, c);
        balance += Decimal::read(fields[6]);
        rows << fields[0] + QLatin1Char('|') + formatNumber(balance, AmountMask);
    }
    PQclear(r);
    return rows;
}

QStringList rawBalances()
{
    PGresult* r = rawQuery(
        QStringLiteral(
            "select e.enti_rgt, e.enti_ent, e.nomb_ent, sum(case when v.fech_coc_venc < '%1' then v.pend_coc * t.ccte_tcm * "
            "%2 else 0 end), sum(case when not v.fech_coc_venc < '%1' then v.pend_coc * t.ccte_tcm * %2 else 0 end), "
            "avg(d.cred_end), avg(k.impo_ccr_ccte) from comproba_prin p join comproba_impo i on i.comp_rgt = p.comp_rgt "
            "join compvenc_prin v on v.comp_rgt = p.comp_rgt join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt "
            "join entidade_deta dd on dd.enti_rgt = p.enti_rgt join entidade_prin e on e.enti_rgt = dd.enti_rgt_agru "
            "left join entidade_deta d on d.enti_rgt = e.enti_rgt left join catecred_prin k on k.ccrd_rgt = d.ccrd_rgt "
            "where v.pend_coc <> 0 and t.ccte_tcm <> 0 and e.tent_ent = 'CLI' and enti_vus(e.enti_rgt, 1) = e.enti_rgt "
            "and p.anul is null "
            "group by e.enti_rgt, e.enti_ent, e.nomb_ent having sum(v.pend_coc * t.ccte_tcm * %2) <> 0 "
            "order by e.nomb_ent, e.enti_ent")
            .arg(Today.toString(Qt::ISODate), Factor));
    QStringList rows;
    for (int row = 0; row < PQntuples(r); ++row) {
        const Decimal total = Decimal::read(text(r, row, 3)) + Decimal::read(text(r, row, 4));
        rows << QStringLiteral("E") + text(r, row, 0) + QLatin1Char('|') + formatNumber(total, AmountMask);
    }
    PQclear(r);
    return rows;
}

QStringList statementShape(const ListRows& rows)
{
    QStringList out;
    for (const ListRow& r : rows)
        out << r.cells[0] + QLatin1Char('|') + r.cells[7];
    return out;
}

QStringList balanceShape(const ListRows& rows)
{
    QStringList out;
    for (const ListRow& r : rows.mid(0, rows.size() - 1))
        out << r.cells[0] + QLatin1Char('|') + r.cells[5];
    return out;
}

template <class Ours, class Theirs>
double ratio(const char* what, Ours ours, Theirs theirs)
{
    std::vector<double> a, b, ratios;
    for (int round = 0; round < 7; ++round) {
        const auto t0 = Clock::now();
        (void)ours();
        const auto t1 = Clock::now();
        (void)theirs();
        const auto t2 = Clock::now();
        a.push_back(seconds(t1 - t0));
        b.push_back(seconds(t2 - t1));
        ratios.push_back(seconds(t1 - t0) / seconds(t2 - t1));
    }
    std::printf("  %s: consulta de cuentas %8.1f ms, sentencias directas (libpq) %8.1f ms\n", what, median(a) * 1000,
                median(b) * 1000);
    return median(ratios);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int documents = sizeArgument(argc, argv, 100000);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando una entidad de %d comprobantes y 10.000 entidades de 10...\n", documents);
    const auto start = Clock::now();
    seed(documents);
    std::printf("  %.1f s\n", seconds(Clock::now() - start));

    const int entity = entityKey();
    const QStringList statement = statementShape(ourStatement(entity));
    if (!sameRows("resumen de cuenta (comprobante, saldo)", statement, rawStatement(entity)))
        return 1;
    if (!sameRows("saldos (entidad, total)", balanceShape(ourBalances()), rawBalances()))
        return 1;
    const double s = ratio(
        "resumen de una entidad", [&] { return ourStatement(entity); }, [&] { return rawStatement(entity); });
    const double b = ratio(
        "saldos de 10.000 entidades", [] { return ourBalances(); }, [] { return rawBalances(); });
    goal("resumen de cuenta, consulta / sentencias directas", s, 1.5);
    goal("saldos de entidades, consulta / sentencias directas", b, 1.5);
    return goalsStatus();
}
