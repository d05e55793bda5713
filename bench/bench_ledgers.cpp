// The trial balance and the ledger of an account of a tenth of the lines, and the journal book and
// the ledger book of a month over a year of 20,000 entries, each through the ledgers' own code
// (the balances' roll-up up the account tree, the ledger's statements with the account's
// subtree, the books' statements read as their forms read them) against a statement a developer
// would write by hand sent by libpq on the same connection: a recursive walk that sums every
// account's subtree, the plain select of the lines with a window sum, the entries with their
// lines over the tables, and every account's lines with its opening balance and a window sum.
// Both must give the same figures before the times count. Each measure is taken again at a tenth
// of its rows, and its cost must grow no faster than them. Start it with bench/run-ledgers,
// which gives it a private server (PGHOST) and an environment (VELMOR_BENCH_DB).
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
#include <functional>
#include <vector>

using namespace velmor;
using namespace velmor::bench;
using namespace velmor::ledgers;

namespace {

const QDate From(2026, 1, 1), To(2026, 12, 31);

// A chart of 10 top accounts, 100 under them and 1,000 final accounts below; entries of five
// lines over the year, one in two of them on the final account 1110000000 under the ledger's
// grouping account 1100000000. Beside the rows every query must keep, rows each filter must keep
// out: entries of another branch, summary entries of another area, cancelled entries with their
// lines, and entries of the day after the period; the first and last days of each period hold
// entries.
void seed(int lines)
{
    for (const char* sql :
         {"delete from asientos_cuen", "delete from asientos_deta", "delete from asientos_prin",
          "delete from cuentas_detA", "delete from cuentas_prin", "delete from tipoasie_prin",
          "delete from afectaci_prin",
          "insert into tipoasie_prin (tasi_tas, nomb_tas, area_tas) values ('DIA', 'DIARIO', 'D'), "
          "('RES', 'RESUMEN', 'R')",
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
    // One entry in 101 cancelled, its lines kept so that every query must leave them out; one in
    // three renumbered; one in seven of branch B and one in eleven a summary entry (area R); the
    // dates run from 01/12/2025 to 01/01/2027, the day after the year.
    PQclear(rawQuery(QStringLiteral("insert into asientos_prin (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi, "
                                    "renu_asi, anul) select case when g %% 7 = 0 then 'B' else 'A' end, 'DIA' || "
                                    "lpad(g::text, 8, '0'), (select tasi_rgt from tipoasie_prin where tasi_tas = "
                                    "case when g %% 11 = 0 then 'RES' else 'DIA' end), lpad(g::text, 8, '0'), "
                                    "date '2025-12-01' + (g %% 397), case when g %% 3 = 0 then lpad((g / 3)::text, "
                                    "8, '0') end, case when g %% 101 = 0 then timestamp '2026-01-02' end from "
                                    "generate_series(1, %1) g")
                         .arg(entries)
                         .replace(QStringLiteral("%%"), QStringLiteral("%"))));
    PQclear(rawQuery("update asientos_deta set afec_rgt = (select afec_rgt from afectaci_prin), refe_asd = 'REF ' || "
                     "asie_rgt, deta_asd = case when asie_rgt % 5 = 0 then 'DETALLE ' || asie_rgt end"));

    // Line 1 a debit on a final account (the ledger's in one entry of two), lines 2 to 5 the credits.
    PQclear(rawQuery("alter table asientos_cuen disable trigger user"));
    PQclear(rawQuery(
        "insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, sald_asc, fech_asc_conc, "
        "obse_asc) "
        "select a.asie_rgt, i, (select cuen_rgt from cuentas_prin where cuen_cta = case when i = 1 and a.asie_rgt % 2 "
        "= 0 then '1110000000' else (1 + (hashint4(a.asie_rgt * 7 + i) & 2147483647) % 9)::text || (1 + "
        "(hashint4(a.asie_rgt + i) & 2147483647) % 9)::text || (1 + (hashint4(a.asie_rgt * 3 + i) & 2147483647) % "
        "9)::text || '0000000' end), case when i = 1 then 400 + a.asie_rgt % 100 else 0 end, case when i = 1 then 0 "
        "else 100 + (a.asie_rgt % 100) / 4.0 end, case when i = 1 then 400 + a.asie_rgt % 100 else -(100 + "
        "(a.asie_rgt % 100) / 4.0) end, case when (a.asie_rgt + i) % 4 = 0 then a.fech_asi + interval '3 days' end, "
        "case when (a.asie_rgt + i) % 6 = 0 then 'OBS ' || a.asie_rgt || '-' || i end from asientos_prin a, "
        "generate_series(1, 5) i"));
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

// The ledger of the grouping account as a developer would write it over the tables: the account's
// subtree walked, the balance of its lines before the period, then the period's lines with a
// window sum carried from it.
const char* const RawLedger =
    "with recursive sub(k) as (select cuen_rgt from cuentas_prin where cuen_cta = '1100000000' union all select "
    "d.cuen_rgt from cuentas_deta d join sub on d.cuen_rgt_madr = sub.k), lines as (select a.asie_rgt, "
    "a.sucu_asi, t.tasi_tas, a.nume_asi, a.renu_asi, l.item_asc, a.fech_asi, d.refe_asd, d.deta_asd, "
    "l.fech_asc_conc, l.obse_asc, l.debe_asc, l.habe_asc, l.sald_asc from asientos_prin a join asientos_deta d on "
    "d.asie_rgt = a.asie_rgt join tipoasie_prin t on t.tasi_rgt = a.tasi_rgt join asientos_cuen l on l.asie_rgt = "
    "a.asie_rgt where l.cuen_rgt in (select k from sub) and a.anul is null and t.area_tas = 'D' and a.sucu_asi = "
    "'A' and a.fech_asi < '2027-01-01') select asie_rgt, sucu_asi, tasi_tas, nume_asi, renu_asi, item_asc, "
    "fech_asi::date::text, refe_asd, deta_asd, fech_asc_conc::date::text, obse_asc, debe_asc, habe_asc, "
    "(select coalesce(sum(sald_asc), 0) from lines where fech_asi < '2026-03-01') + sum(sald_asc) over (order by "
    "fech_asi, asie_rgt, item_asc) from lines where fech_asi >= '2026-03-01' order by fech_asi, asie_rgt, item_asc";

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
        Rspt_sql(QStringLiteral("select cuen_rgt as rspt from [CUENTAS_PRIN] where cuen_cta = '1100000000'")).toInt();
    // Three months after the data's first day, so that the opening balance counts.
    l.from = QDate(2026, 3, 1);
    l.to = To;
    return l;
}

QString isoDay(const Recordset& rs, int c)
{
    return rs.isNull(c) ? QString() : rs.field(c).toDate().toString(Qt::ISODate);
}

// The ledger as the form reads it: the opening balance, then every line with every cell the form
// shows and the running balance.
QStringList ourLedger()
{
    const Ledger l = ledger();
    Decimal running = Mayo_ini(l);
    QStringList out;
    for (Recordset rs = Abre_rst(Mayo_lin(l)); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        running += Decimal::fromVariant(rs.field(12));
        QStringList cells;
        for (int c = 0; c <= 5; ++c)
            cells << rs.text(c);
        cells << isoDay(rs, 6) << rs.text(7) << rs.text(8) << isoDay(rs, 9) << rs.text(13)
              << Decimal::fromVariant(rs.field(10)).toString(2) << Decimal::fromVariant(rs.field(11)).toString(2)
              << running.toString(2);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The month of the books, inside the year of the fill, its first and last days holding entries.
const QDate MonthFrom(2026, 6, 1), MonthTo(2026, 6, 30);

// The journal book as its form reads it: each entry's heading (its number, the renumbered one when
// it has one), a cancelled entry marked and without lines, then its lines.
QStringList ourJournal()
{
    Journal j;
    j.branch = QStringLiteral("A");
    j.from = MonthFrom;
    j.to = MonthTo;
    QStringList out;
    QString entry;
    for (Recordset rs = Abre_rst(Diar_sql(j)); rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.text(0) != entry) {
            entry = rs.text(0);
            out << QStringLiteral("E|") + (rs.text(3).trimmed().isEmpty() ? rs.text(2) : rs.text(3)) + QLatin1Char('|')
                       + rs.field(1).toDate().toString(Qt::ISODate) + QLatin1Char('|') + rs.text(5)
                       + (rs.isNull(4) ? QString() : QStringLiteral("|ANULADO"));
            if (!rs.isNull(4))
                continue;
        }
        if (rs.isNull(7))
            continue;
        out << QStringLiteral("L|") + rs.text(7) + QLatin1Char('|') + rs.text(8) + QLatin1Char('|')
                   + Decimal::fromVariant(rs.field(9)).toString(2) + QLatin1Char('|')
                   + Decimal::fromVariant(rs.field(10)).toString(2) + QLatin1Char('|') + rs.text(11);
    }
    return out;
}

// The journal as a developer would write it over the tables: the headings and the lines of the
// entries not cancelled in one sorted union.
const char* const RawJournal =
    "select x.kind, x.a, x.b, x.c, x.d, x.e from (select a.asie_rgt, a.fech_asi, a.renu_asi, a.nume_asi, 0 as part, "
    "0 as sg, '' as cta, 0 as item, 'E' as kind, coalesce(nullif(trim(a.renu_asi), ''), a.nume_asi) as a, "
    "a.fech_asi::date::text as b, coalesce(d.refe_asd, '') as c, case when a.anul is null then '' else 'ANULADO' end "
    "as d, '' as e from asientos_prin a join asientos_deta d on d.asie_rgt = a.asie_rgt join tipoasie_prin t on "
    "t.tasi_rgt = a.tasi_rgt where a.sucu_asi = 'A' and t.area_tas = 'D' and a.fech_asi >= '2026-06-01' and "
    "a.fech_asi < '2026-07-01' union all select a.asie_rgt, a.fech_asi, a.renu_asi, a.nume_asi, 1, sign(l.sald_asc), "
    "c.cuen_cta, l.item_asc, 'L', c.cuen_cta, c.nomb_cta, l.debe_asc::text, l.habe_asc::text, coalesce(l.obse_asc, "
    "'') from asientos_prin a join asientos_deta d on d.asie_rgt = a.asie_rgt join tipoasie_prin t on t.tasi_rgt = "
    "a.tasi_rgt join asientos_cuen l on l.asie_rgt = a.asie_rgt join cuentas_prin c on c.cuen_rgt = l.cuen_rgt where "
    "a.anul is null and a.sucu_asi = 'A' and t.area_tas = 'D' and a.fech_asi >= '2026-06-01' and a.fech_asi < "
    "'2026-07-01') x order by x.fech_asi, x.renu_asi, x.nume_asi, x.asie_rgt, x.part, x.sg desc, x.cta, x.item";

// The cells of a raw statement's rows.
QList<QStringList> cells(const char* sql)
{
    PGresult* r = rawQuery(QString::fromLatin1(sql));
    QList<QStringList> out;
    out.reserve(PQntuples(r));
    for (int i = 0; i < PQntuples(r); ++i) {
        QStringList row;
        for (int c = 0; c < PQnfields(r); ++c)
            row << QString::fromUtf8(PQgetvalue(r, i, c));
        out << row;
    }
    PQclear(r);
    return out;
}

QStringList rawJournal()
{
    QStringList out;
    for (const QStringList& c : cells(RawJournal))
        if (c[0] == QLatin1String("E"))
            out << QStringLiteral("E|") + c[1] + QLatin1Char('|') + c[2] + QLatin1Char('|') + c[3]
                       + (c[4].isEmpty() ? QString() : QLatin1Char('|') + c[4]);
        else
            out << QStringLiteral("L|") + c[1] + QLatin1Char('|') + c[2] + QLatin1Char('|')
                       + Decimal::read(c[3]).toString(2) + QLatin1Char('|') + Decimal::read(c[4]).toString(2)
                       + QLatin1Char('|') + c[5];
    return out;
}

// The ledger book as its form reads it: every account with lines in the month, its opening
// balance, then its lines with the running balance.
QStringList ourBook()
{
    Ledger l;
    l.filters = filters();
    l.from = MonthFrom;
    l.to = MonthTo;
    QStringList out;
    Decimal running;
    for (Recordset rs = Abre_rst(Mayo_lib(l, QStringLiteral("not ('')##cuen_cta##"))); rs.isOpen() && !rs.eof();
         rs.moveNext()) {
        if (rs.field(3).toInt() == 0) {
            running = Decimal::fromVariant(rs.field(16));
            out << rs.text(1) + QStringLiteral("|SALDO INICIAL|") + running.toString(2);
            continue;
        }
        running += Decimal::fromVariant(rs.field(16));
        out << rs.text(1) + QLatin1Char('|') + rs.text(7) + QLatin1Char('|') + rs.text(9) + QLatin1Char('|')
                   + Decimal::fromVariant(rs.field(14)).toString(2) + QLatin1Char('|')
                   + Decimal::fromVariant(rs.field(15)).toString(2) + QLatin1Char('|') + running.toString(2);
    }
    return out;
}

// The book as a developer would write it: each account's path up the chart gives the final
// accounts it counts under; the balance before the month per account, then carried to those
// accounts, and the month's lines with a window sum.
const char* const RawBook =
    "with recursive paths(k, path) as (select d.cuen_rgt, array[d.cuen_rgt] from cuentas_deta d where "
    "d.cuen_rgt_madr is null union all select d.cuen_rgt, p.path || d.cuen_rgt from paths p join "
    "cuentas_deta d on d.cuen_rgt_madr = p.k), books as (select p.k, array_agg(c.cuen_rgt) as tops from "
    "paths p cross join unnest(p.path) as up(top) join cuentas_prin c on c.cuen_rgt = up.top and "
    "c.tipo_cta in ('F', 'R') group by p.k), lines as (select l.cuen_rgt, a.fech_asi, a.asie_rgt, "
    "a.nume_asi, l.item_asc, l.debe_asc, l.habe_asc, l.sald_asc from asientos_prin a join asientos_deta "
    "ad on ad.asie_rgt = a.asie_rgt join tipoasie_prin t on t.tasi_rgt = a.tasi_rgt join asientos_cuen l "
    "on l.asie_rgt = a.asie_rgt where a.anul is null and t.area_tas = 'D' and a.sucu_asi = 'A' and "
    "a.fech_asi < '2026-07-01'), per as (select cuen_rgt, sum(sald_asc) filter (where fech_asi < "
    "'2026-06-01') as before, bool_or(fech_asi >= '2026-06-01') as moved from lines group by cuen_rgt), "
    "opening as (select top, coalesce(sum(p.before), 0) as sald from per p join books b on b.k = "
    "p.cuen_rgt cross join unnest(b.tops) as w(top) group by top having bool_or(p.moved)) select "
    "c.cuen_cta, 0 as part, null::timestamp as fech, 0 as asie, 0 as item, '' as nume, 0::numeric as "
    "debe, 0::numeric as habe, o.sald as running from opening o join cuentas_prin c on c.cuen_rgt = o.top "
    "union all select c.cuen_cta, 1, m.fech_asi, m.asie_rgt, m.item_asc, m.nume_asi, m.debe_asc, "
    "m.habe_asc, o.sald + sum(m.sald_asc) over (partition by w.top order by m.fech_asi, m.asie_rgt, "
    "m.item_asc rows unbounded preceding) from lines m join books b on b.k = m.cuen_rgt cross join "
    "unnest(b.tops) as w(top) join opening o on o.top = w.top join cuentas_prin c on c.cuen_rgt = w.top "
    "where m.fech_asi >= '2026-06-01' order by 1, 2, 3, 4, 5";

QStringList rawBook()
{
    QStringList out;
    for (const QStringList& c : cells(RawBook))
        if (c[1] == QLatin1String("0"))
            out << c[0] + QStringLiteral("|SALDO INICIAL|") + Decimal::read(c[8]).toString(2);
        else
            out << c[0] + QLatin1Char('|') + c[5] + QLatin1Char('|') + c[4] + QLatin1Char('|')
                       + Decimal::read(c[6]).toString(2) + QLatin1Char('|') + Decimal::read(c[7]).toString(2)
                       + QLatin1Char('|') + Decimal::read(c[8]).toString(2);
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

// The medians of our side's time and of its ratio to the direct side's, over seven rounds.
struct Figures {
    double ours = 0, ratio = 0;
};

Figures measure(const char* what, const std::function<QStringList()>& ourSide,
                const std::function<QStringList()>& directSide)
{
    std::vector<double> times, ratios;
    for (int round = 0; round < 7; ++round) {
        const auto a = Clock::now();
        (void)ourSide();
        const auto b = Clock::now();
        (void)directSide();
        const auto c = Clock::now();
        times.push_back(seconds(b - a));
        ratios.push_back(seconds(b - a) / seconds(c - b));
        std::printf("  ronda %d: %s %.1f / %.1f ms\n", round + 1, what, seconds(b - a) * 1000, seconds(c - b) * 1000);
    }
    return {median(times), median(ratios)};
}

bool sameAll(bool balances, bool books)
{
    return (!balances
            || (same(ours(), rawRows(RawBalance), "balance") && same(ourLedger(), rawRows(RawLedger, 11), "mayor")))
           && (!books
               || (same(ourJournal(), rawJournal(), "libro diario") && same(ourBook(), rawBook(), "libro mayor")));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = sizeArgument(argc, argv, 1000000);
    if (!bench::openEnvironment())
        return 1;
    // The books at a hundredth of the lines and at a tenth (a year of 20,000 entries at the
    // default); the balances at a tenth and at all of them.
    Figures journal[2], book[2], balance[2], ledger[2];
    for (int step = 0; step < 3; ++step) {
        const int size = step == 0 ? lines / 100 : step == 1 ? lines / 10 : lines;
        std::printf("Generando %d líneas de asientos (%d asientos)...\n", size, size / 5);
        seed(size);
        const bool books = step<2, balances = step> 0;
        if (!sameAll(balances, books))
            return 1;
        if (books) {
            journal[step] = measure("libro diario", ourJournal, rawJournal);
            book[step] = measure("libro mayor", ourBook, rawBook);
        }
        if (balances) {
            balance[step - 1] = measure("balance", ours, [] { return rawRows(RawBalance); });
            ledger[step - 1] = measure("mayor", ourLedger, [] { return rawRows(RawLedger, 11); });
        }
    }
    std::printf("\n");
    goal("balance de sumas y saldos, propio / consulta directa", balance[1].ratio, 1.5);
    goal("mayor de una cuenta, propio / consulta directa", ledger[1].ratio, 1.5);
    goal("libro diario de un mes, propio / consulta directa", journal[1].ratio, 1.5);
    goal("libro mayor de un mes, propio / consulta directa", book[1].ratio, 1.5);
    growth("balance de sumas y saldos", balance[0].ours, balance[1].ours);
    growth("mayor de una cuenta", ledger[0].ours, ledger[1].ours);
    growth("libro diario de un mes", journal[0].ours, journal[1].ours);
    growth("libro mayor de un mes", book[0].ours, book[1].ours);
    return goalsStatus();
}
