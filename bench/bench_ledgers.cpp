// The trial balance over 1,000,000 entry lines and the ledger of an account of 100,000 lines,
// each through the ledgers' own code (the balances' roll-up up the account tree, the ledger's
// statements with the account's subtree) against the raw roll-up query sent by libpq on the same
// connection: a recursive walk that sums every account's subtree, and the plain select of the
// lines with a window sum. Both must give the same figures before the times count. Start it with
// bench/run-ledgers, which gives it a private server (PGHOST) and an environment (VELMOR_BENCH_DB).
//   bench_ledgers [LINEAS]
#include "benchsupport.h"
#include "core/decimal.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "ledgers/logic/ledgerquery.h"

#include <QCoreApplication>
#include <QHash>

#include <libpq-fe.h>

#include <cstdio>
#include <vector>

using namespace velmor;
using namespace velmor::bench;
using namespace velmor::ledgers;

namespace {

const QDate From(2026, 1, 1), To(2026, 12, 31);

// A chart of 10 top accounts, 100 under them and 1,000 final accounts below; entries of five
// lines over the year, one in two of them on the ledger's account 1110000000.
void seed(int lines)
{
    for (const char* sql :
         {"delete from asientos_cuen", "delete from asientos_deta", "delete from asientos_prin",
          "delete from cuentas_detA", "delete from cuentas_prin", "delete from tipoasie_prin",
          "delete from afectaci_prin",
          "insert into tipoasie_prin (tasi_tas, nomb_tas, area_tas) values ('DIA', 'DIARIO', 'D')",
          "insert into afectaci_prin (afec_afe, nomb_afe) values ('GEN', 'GENERAL')",
          "insert into cuentas_prin (cuen_cta, nomb_cta, tipo_cta) select lpad(g::text, 1, '0') || '000000000', "
          "'GRUPO ' || g, 'A' from generate_series(1, 9) g",
          "insert into cuentas_prin (cuen_cta, nomb_cta, tipo_cta) select g::text || h::text || '00000000', "
          "'RUBRO ' || g || h, 'A' from generate_series(1, 9) g, generate_series(1, 9) h",
          "insert into cuentas_prin (cuen_cta, nomb_cta, tipo_cta) select g::text || h::text || i::text || '0000000', "
          "'CUENTA ' || g || h || i, 'F' from generate_series(1, 9) g, generate_series(1, 9) h, "
          "generate_series(1, 9) i",
          "update cuentas_deta d set nive_ctd = case when substr(c.cuen_cta, 2) = '000000000' then '1' when "
          "substr(c.cuen_cta, 3) = '00000000' then '2' else '3' end, exhi_ctd = c.nomb_cta from cuentas_prin c "
          "where c.cuen_rgt = d.cuen_rgt",
          "update cuentas_deta d set cuen_rgt_madr = m.cuen_rgt from cuentas_prin c, cuentas_prin m where c.cuen_rgt "
          "= d.cuen_rgt and d.nive_ctd = '3' and m.cuen_cta = substr(c.cuen_cta, 1, 2) || '00000000'",
          "update cuentas_deta d set cuen_rgt_madr = m.cuen_rgt from cuentas_prin c, cuentas_prin m where c.cuen_rgt "
          "= d.cuen_rgt and d.nive_ctd = '2' and m.cuen_cta = substr(c.cuen_cta, 1, 1) || '000000000'"})
        PQclear(rawQuery(QString::fromLatin1(sql)));
    const int entries = lines / 5;
    PQclear(rawQuery(QStringLiteral("insert into asientos_prin (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi) "
                                    "select 'A', 'DIA' || lpad(g::text, 8, '0'), (select tasi_rgt from tipoasie_prin), "
                                    "lpad(g::text, 8, '0'), date '2025-12-01' + (g %% 396) from "
                                    "generate_series(1, %1) g")
                         .arg(entries)
                         .replace(QStringLiteral("%%"), QStringLiteral("%"))));
    PQclear(rawQuery("update asientos_deta set afec_rgt = (select afec_rgt from afectaci_prin)"));
    // Line 1 a debit on a final account (the ledger's in one entry of two), lines 2 to 5 the credits.
    PQclear(rawQuery("alter table asientos_cuen disable trigger user"));
    PQclear(rawQuery(
        "insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, sald_asc) "
        "select a.asie_rgt, i, (select cuen_rgt from cuentas_prin where cuen_cta = case when i = 1 and a.asie_rgt % 2 "
        "= 0 then '1110000000' else (1 + (hashint4(a.asie_rgt * 7 + i) & 2147483647) % 9)::text || (1 + "
        "(hashint4(a.asie_rgt + i) & 2147483647) % 9)::text || (1 + (hashint4(a.asie_rgt * 3 + i) & 2147483647) % "
        "9)::text || '0000000' end), case when i = 1 then 400 + a.asie_rgt % 100 else 0 end, case when i = 1 then 0 "
        "else 100 + (a.asie_rgt % 100) / 4.0 end, case when i = 1 then 400 + a.asie_rgt % 100 else -(100 + "
        "(a.asie_rgt % 100) / 4.0) end from asientos_prin a, generate_series(1, 5) i"));
    PQclear(rawQuery("alter table asientos_cuen enable trigger user"));
    PQclear(rawQuery("analyze"));
}

// The roll-up as a developer would write it in one statement: every account's subtree summed.
const char* const RawBalance =
    "with recursive tree(top, k) as (select cuen_rgt, cuen_rgt from cuentas_prin union all select t.top, d.cuen_rgt "
    "from tree t join cuentas_deta d on d.cuen_rgt_madr = t.k), sums as (select l.cuen_rgt, sum(case when "
    "v.fech_asi >= '2026-01-01' then l.debe_asc else 0 end) as debe, sum(case when v.fech_asi >= '2026-01-01' "
    "then l.habe_asc else 0 end) as habe, sum(l.sald_asc) as sald from asientos_view v join asientos_cuen l on "
    "l.asie_rgt = v.asie_rgx where v.anul is null and v.area_tas = 'D' and v.sucu_asi = 'A' and v.fech_asi < "
    "'2027-01-01' group by l.cuen_rgt) select c.cuen_cta, coalesce(sum(s.debe), 0), coalesce(sum(s.habe), 0), "
    "coalesce(sum(s.sald), 0) from cuentas_prin c join tree t on t.top = c.cuen_rgt left join sums s on s.cuen_rgt "
    "= t.k group by c.cuen_cta order by c.cuen_cta";

const char* const RawLedger =
    "select v.asie_rgx, l.item_asc, l.debe_asc, l.habe_asc, sum(l.sald_asc) over (order by v.fech_asi, v.asie_rgx, "
    "l.item_asc) from asientos_view v join asientos_cuen l on l.asie_rgt = v.asie_rgx join cuentas_prin c on "
    "c.cuen_rgt = l.cuen_rgt where c.cuen_cta = '1110000000' and v.anul is null and v.area_tas = 'D' and "
    "v.sucu_asi = 'A' and v.fech_asi < '2027-01-01' order by v.fech_asi, v.asie_rgx, l.item_asc";

Filters filters()
{
    Filters f;
    f.branch = QStringLiteral("A");
    return f;
}

QStringList ours()
{
    QStringList out;
    for (const ChartRow& r : Suma_bal(filters(), From, To))
        out << r.code + QLatin1Char('|') + r.debit.toString(2) + QLatin1Char('|') + r.credit.toString(2)
                   + QLatin1Char('|') + r.balance.toString(2);
    return out;
}

// The rows of a raw statement, its first `texts` columns as they stand and the rest as amounts.
QStringList rawRows(const char* sql, int texts = 1)
{
    PGresult* r = rawQuery(QString::fromLatin1(sql));
    QStringList out;
    for (int i = 0; i < PQntuples(r); ++i) {
        QStringList cells;
        for (int c = 0; c < PQnfields(r); ++c) {
            const QString v = QString::fromUtf8(PQgetvalue(r, i, c));
            cells << (c < texts ? v : Decimal::read(v).toString(2));
        }
        out << cells.join(QLatin1Char('|'));
    }
    PQclear(r);
    return out;
}

Ledger ledger()
{
    Ledger l;
    l.filters = filters();
    l.account =
        Rspt_sql(QStringLiteral("select cuen_rgt as rspt from [CUENTAS_PRIN] where cuen_cta = '1110000000'")).toInt();
    l.from = QDate(2025, 12, 1);
    l.to = To;
    return l;
}

// The ledger as the form reads it: the opening balance, then every line with its running balance.
QStringList ourLedger()
{
    const Ledger l = ledger();
    Decimal running = Mayo_ini(l);
    QStringList out;
    for (Recordset rs = Abre_rst(Mayo_lin(l)); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        running += Decimal::fromVariant(rs.field(12));
        out << rs.text(0) + QLatin1Char('|') + rs.text(5) + QLatin1Char('|')
                   + Decimal::fromVariant(rs.field(10)).toString(2) + QLatin1Char('|')
                   + Decimal::fromVariant(rs.field(11)).toString(2) + QLatin1Char('|') + running.toString(2);
    }
    return out;
}

bool same(const QStringList& a, const QStringList& b, const char* what)
{
    if (a == b && !a.isEmpty())
        return true;
    std::fprintf(stderr, "Error: %s: %lld filas propias, %lld de la consulta\n", what, static_cast<long long>(a.size()),
                 static_cast<long long>(b.size()));
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) {
            std::fprintf(stderr, "  fila %lld: «%s» / «%s»\n", static_cast<long long>(i + 1), qPrintable(a[i]),
                         qPrintable(b[i]));
            break;
        }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = sizeArgument(argc, argv, 1000000);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando %d líneas de asientos...\n", lines);
    seed(lines);
    // The raw balance sums the period from 2026 and the balance up to its end, as the form does.
    if (!same(ours(), rawRows(RawBalance), "balance") || !same(ourLedger(), rawRows(RawLedger, 2), "mayor"))
        return 1;
    std::vector<double> balance, ledgerRatios;
    for (int round = 0; round < 7; ++round) {
        const auto a = Clock::now();
        (void)ours();
        const auto b = Clock::now();
        (void)rawRows(RawBalance);
        const auto c = Clock::now();
        (void)ourLedger();
        const auto d = Clock::now();
        (void)rawRows(RawLedger, 2);
        const auto e = Clock::now();
        balance.push_back(seconds(b - a) / seconds(c - b));
        ledgerRatios.push_back(seconds(d - c) / seconds(e - d));
        std::printf("  ronda %d: balance %.0f / %.0f ms, mayor %.0f / %.0f ms\n", round + 1, seconds(b - a) * 1000,
                    seconds(c - b) * 1000, seconds(d - c) * 1000, seconds(e - d) * 1000);
    }
    goal("balance de sumas y saldos, propio / consulta directa", median(balance), 1.5);
    goal("mayor de una cuenta, propio / consulta directa", median(ledgerRatios), 1.5);
    return goalsStatus();
}
