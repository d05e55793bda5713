// The current accounts: the statement of one entity with 100,000 documents of a year (its opening
// balance, then every document with its first due date and the running balance), its items
// pending at a past date (each due date less what documents dated up to it applied), the
// statement and the pending items at that date of 10,000 entities together, each under its own
// heading, and the balances of those entities (overdue and not yet due, credit maximum, shares).
// Each is built by the account query (statement and list rows) and, by hand, by plain statements
// sent by libpq that a developer would write for the same answer, every field read and the
// balances summed here; both must give the same rows before the times count. Each measure runs at
// a tenth of the rows too, and its cost must grow no faster than they do. Prints the times and
// their ratios with their goals. Start it with bench/run-accounts, which gives it a private server
// (PGHOST) and an environment of its own (VELMOR_BENCH_DB).
//   bench_accounts [DOCUMENTOS]
#include "accounts/logic/accountqueries.h"
#include "benchsupport.h"
#include "core/decimal.h"
#include "core/values.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

using namespace velmor;
using namespace velmor::accounts;
using namespace velmor::bench;

namespace {

void run(const QString& sql) { PQclear(rawQuery(sql)); }

const QDate Today(2024, 12, 31);
const QDate From(2024, 7, 1);
const QDate To(2024, 12, 31);
const QDate Past(2024, 9, 30);

// One entity "00001" with `documents` invoices and receipts over two years, each receipt paying
// half of the invoice before it; `entities` more with ten invoices each, their due dates a month
// apart around the reference date.
void seed(int documents, int entities)
{
    for (const char* t : {"comprela_venc", "comproba_impo", "compvenc_nota", "compvenc_prin", "comproba_deta",
                          "comproba_prin", "entidade_deta", "entidade_prin", "tipocomp_prin"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    run("insert into areatcom_prin (atcm_atc, nomb_atc) select 'MNV', 'VENTAS' where not exists "
        "(select 1 from areatcom_prin where atcm_atc = 'MNV')");
    run("insert into tipoenti_prin (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
        "(select 1 from tipoenti_prin where tent_ten = 'CLI')");
    run("insert into tipocomp_prin (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm) values ('FCA', 'FACTURA', 'MNV', 1), "
        "('REC', 'RECIBO', 'MNV', -1)");
    run(QStringLiteral("insert into entidade_prin (tent_ent, enti_ent, nomb_ent, rest_ent) select 'CLI', "
                       "lpad(g::text, 5, '0'), 'CLIENTE ' || g, 0 from generate_series(1, %1) g")
            .arg(entities + 1));
    // The inserts' triggers may bring the detail rows: they are completed, not doubled.
    run("insert into entidade_deta (enti_rgt) select e.enti_rgt from entidade_prin e where not exists "
        "(select 1 from entidade_deta d where d.enti_rgt = e.enti_rgt)");
    run("update entidade_deta set enti_rgt_agru = enti_rgt, cred_end = (enti_rgt % 7) * 1000, tele_end = "
        "case when enti_rgt % 3 = 0 then 'TEL ' || enti_rgt end");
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
    // Each receipt pays half of the invoice before it, when that one is still wholly pending; the
    // trigger lowers what the invoice owes now.
    run("insert into comprela_venc (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) "
        "select r.comp_rgt, 1, f.comp_rgt, 1, round(v.impo_coc / 2, 2) from comproba_prin r "
        "join comproba_prin f on f.comp_com = 'U-' || (substr(r.comp_com, 3)::int - 1) "
        "join compvenc_prin v on v.comp_rgt = f.comp_rgt and v.item_coc = 1 "
        "where r.comp_com like 'U-%' and r.tcom_com = 'REC' and v.pend_coc = v.impo_coc");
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

ListRows ourPendingAt(int entity)
{
    Recordset rs = Abre_rst(Pend_sql(filter(), entity, Past, Today));
    return Fill_ent(rs, Kind::Pending, Decimal(), QDate(), Today);
}

ListRows ourSeveralStatement()
{
    Recordset rs = Abre_rst(Mult_his_sql(filter(), From, To), true);
    return Fill_mul(rs, Kind::Historic, Today);
}

ListRows ourSeveralPendingAt()
{
    Recordset rs = Abre_rst(Mult_pen_sql(filter(), Past, Today), true);
    return Fill_mul(rs, Kind::Pending, Today);
}

ListRows ourBalances()
{
    Recordset rs = Abre_rst(Sald_act_sql(filter(), Today), true);
    return Fill_act(rs);
}

QString text(PGresult* r, int row, int c) { return QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)); }

const QString Factor = QStringLiteral("case when i.mone_coi <> 'P' then i.pari_coi else 1 end");

QString day(const QDate& d) { return QStringLiteral("date '%1'").arg(d.toString(Qt::ISODate)); }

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

// The columns the hand-written list statements give, in this order; the entity's four lead
// the several-entity ones.
enum RawColumn { Key, Document, Item, Issued, Due, Overdue, Amount, Note, Locator, State, Columns };

// A statement row written by hand from those columns, from `at` on, the balance after it.
ListRow rawRow(PGresult* r, int row, int at, Decimal& balance)
{
    ListRow out;
    out.cells.resize(12);
    for (int c : {Key, Document, Item, Issued, Due})
        out.cells[c] = text(r, row, at + c);
    const Decimal amount = Decimal::read(text(r, row, at + Amount));
    balance += amount;
    out.cells[5] = amount.sign() > 0 ? formatNumber(amount, AmountMask) : QStringLiteral(" ");
    out.cells[6] = amount.sign() < 0 ? formatNumber(amount.abs(), AmountMask) : QStringLiteral(" ");
    out.cells[7] = formatNumber(balance, AmountMask);
    out.cells[8] = text(r, row, at + Note);
    out.cells[9] = text(r, row, at + Locator);
    out.cells[11] = text(r, row, at + State);
    out.red = *PQgetvalue(r, row, at + Overdue) == 't';
    out.state = !PQgetisnull(r, row, at + State);
    return out;
}

// The several-entity rows by hand: a heading at each entity, its balance from zero, and the
// blank row and the total at the end.
ListRows rawSeveral(const QString& sql)
{
    PGresult* r = rawQuery(sql);
    ListRows rows;
    Decimal grand;
    for (int row = 0, count = PQntuples(r); row < count;) {
        const QString key = text(r, row, 0);
        ListRow head;
        head.cells.resize(12);
        head.header = true;
        head.cells[0] = QStringLiteral("E") + key;
        head.cells[1] = text(r, row, 2) + QStringLiteral("   (") + text(r, row, 1) + QLatin1Char(')');
        head.cells[8] = text(r, row, 3);
        rows << head;
        Decimal balance;
        for (; row < count && text(r, row, 0) == key; ++row)
            rows << rawRow(r, row, 4, balance);
        grand += balance;
    }
    PQclear(r);
    ListRow blank, total;
    blank.cells.resize(12);
    total.cells.resize(12);
    total.cells[1] = QStringLiteral("TOTAL");
    total.cells[7] = formatNumber(grand, AmountMask);
    rows << blank << total;
    return rows;
}

// The grouping entity every document goes under in the several-entity statements, and the
// entities the user may see.
const QString Grouped = QStringLiteral(
    "join entidade_deta dd on dd.enti_rgt = p.enti_rgt join entidade_prin e on e.enti_rgt = dd.enti_rgt_agru "
    "join entidade_deta ed on ed.enti_rgt = e.enti_rgt ");
const QString Visible = QStringLiteral("e.tent_ent = 'CLI' and enti_vus(e.enti_rgt, 1) = e.enti_rgt");

// Each due item dated up to the date, less what documents dated up to it had applied to it.
QString pendingAt(const QString& lead, const QString& joins, const QString& where, const QString& order)
{
    const QString at = day(Past);
    return QStringLiteral(
               "with applied as (select a.comp_rgt_rela, a.item_cow_rela, sum(a.impo_cow) as impo from "
               "comprela_venc a join comproba_prin r on r.comp_rgt = a.comp_rgt where r.fech_com <= %1 group by 1, "
               "2) select %2 p.comp_rgt, p.tcom_com || p.punt_com || p.nume_com, v.item_coc, "
               "to_char(p.fech_com, 'DD/MM/YYYY'), to_char(v.fech_coc_venc, 'DD/MM/YYYY'), v.fech_coc_venc < %3, "
               "(v.impo_coc - coalesce(a.impo, 0)) * t.ccte_tcm * %4, v.obse_coc, p.loca_com, p.ecmp_rgt "
               "from comproba_prin p join compvenc_prin v on v.comp_rgt = p.comp_rgt "
               "join comproba_impo i on i.comp_rgt = p.comp_rgt join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt %5"
               "left join applied a on a.comp_rgt_rela = v.comp_rgt and a.item_cow_rela = v.item_coc "
               "where %6 and p.fech_com <= %1 and t.ccte_tcm <> 0 and p.anul is null and "
               "v.impo_coc <> coalesce(a.impo, 0) order by %7 v.fech_coc_venc, p.comp_rgt")
        .arg(at, lead, day(Today), Factor, joins, where, order);
}

ListRows rawPendingAt(int entity)
{
    PGresult* r = rawQuery(pendingAt({},
                                     QStringLiteral("join entidade_prin e on e.enti_rgt = p.enti_rgt "
                                                    "join entidade_deta d on d.enti_rgt = e.enti_rgt "),
                                     QStringLiteral("(e.enti_rgt = %1 or d.enti_rgt_agru = %1)").arg(entity), {}));
    ListRows rows;
    ListRow opening;
    opening.cells.resize(12);
    opening.cells[1] = OpeningText;
    opening.cells[7] = formatNumber(Decimal(), AmountMask);
    rows << opening;
    Decimal balance;
    for (int row = 0, count = PQntuples(r); row < count; ++row)
        rows << rawRow(r, row, 0, balance);
    PQclear(r);
    return rows;
}

ListRows rawSeveralPendingAt()
{
    const QString entity = QStringLiteral("e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end, ");
    return rawSeveral(pendingAt(entity, Grouped, Visible, QStringLiteral("e.nomb_ent, e.enti_ent,")));
}

// Each entity's balance before the period as its first row, then the period's documents.
ListRows rawSeveralStatement()
{
    const QString amount = QStringLiteral("i.tota_coi * t.ccte_tcm * ") + Factor;
    const QString from = QStringLiteral("from comproba_prin p join comproba_impo i on i.comp_rgt = p.comp_rgt join "
                                        "tipocomp_prin t on t.tcom_rgt = p.tcom_rgt ")
                         + Grouped;
    return rawSeveral(
        QStringLiteral(
            "select e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end, 0 as comp_rgt, 'SALDO INICIAL', '', "
            "to_char(%1, 'DD/MM/YYYY'), null, false, sum(%2), '', '', null::int, %1 as fech_com %3"
            "where p.fech_com < %1 and t.ccte_tcm <> 0 and p.anul is null and %4 "
            "group by e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end having sum(%2) <> 0 union all "
            "select e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end, p.comp_rgt, p.tcom_com || p.punt_com || "
            "p.nume_com, '', to_char(p.fech_com, 'DD/MM/YYYY'), to_char(v.fech_coc_venc, 'DD/MM/YYYY'), false, %2, "
            "cd.obse_cod, p.loca_com, p.ecmp_rgt, p.fech_com %3"
            "join comproba_deta cd on cd.comp_rgt = p.comp_rgt left join compvenc_prin v on v.comp_rgt = p.comp_rgt "
            "and v.item_coc = 1 where p.fech_com between %1 and %5 and t.ccte_tcm <> 0 and p.anul is null and %4 "
            "order by 3, 1, 15, 5")
            .arg(day(From), amount, from, Visible, day(To)));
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

// Every value of every row: its marks, then its cells.
QStringList wholeShape(const ListRows& rows)
{
    QStringList out;
    for (const ListRow& r : rows) {
        const char marks[] = {r.red ? 'R' : '-', r.notes ? 'N' : '-', r.state ? 'S' : '-', r.header ? 'H' : '-', '\0'};
        out << QLatin1String(marks) + QLatin1Char('|') + r.unrated + QLatin1Char('|') + r.cells.join(QLatin1Char('|'));
    }
    return out;
}

struct Figures {
    double ours = 0, theirs = 0, ratio = 0;
};

template <class Ours, class Theirs>
Figures timed(const char* what, Ours ours, Theirs theirs)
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
    return {median(a), median(b), median(ratios)};
}

// What is measured, and the ratio each must keep to.
struct Measure {
    const char* what;
    const char* goal;
    double bound;
};

const Measure Measures[] = {
    {"resumen de una entidad", "resumen de cuenta, consulta / sentencias directas", 1.3},
    {"pendientes de una entidad a una fecha pasada", "pendientes a una fecha, consulta / sentencias directas", 1.5},
    {"resumen de varias entidades", "resumen de varias entidades, consulta / sentencias directas", 1.5},
    {"pendientes de varias entidades a una fecha pasada",
     "pendientes de varias entidades a una fecha, consulta / sentencias directas", 1.5},
    {"saldos de las entidades", "saldos de entidades, consulta / sentencias directas", 1.5},
};

// Seeds the environment with the rows, checks that both sides give the same ones and times each
// measure; nothing when they differ.
std::optional<std::vector<Figures>> measure(int documents, int entities)
{
    std::printf("Generando una entidad de %d comprobantes y %d entidades de 10...\n", documents, entities);
    const auto start = Clock::now();
    seed(documents, entities);
    std::printf("  %.1f s\n", seconds(Clock::now() - start));

    const int entity = entityKey();
    if (!sameRows("resumen de cuenta (comprobante, saldo)", statementShape(ourStatement(entity)), rawStatement(entity))
        || !sameRows("pendientes a una fecha", wholeShape(ourPendingAt(entity)), wholeShape(rawPendingAt(entity)))
        || !sameRows("resumen de varias entidades", wholeShape(ourSeveralStatement()),
                     wholeShape(rawSeveralStatement()))
        || !sameRows("pendientes de varias entidades a una fecha", wholeShape(ourSeveralPendingAt()),
                     wholeShape(rawSeveralPendingAt()))
        || !sameRows("saldos (entidad, total)", balanceShape(ourBalances()), rawBalances()))
        return std::nullopt;
    const std::function<void()> sides[][2] = {
        {[&] { ourStatement(entity); }, [&] { rawStatement(entity); }},
        {[&] { ourPendingAt(entity); }, [&] { rawPendingAt(entity); }},
        {[] { ourSeveralStatement(); }, [] { rawSeveralStatement(); }},
        {[] { ourSeveralPendingAt(); }, [] { rawSeveralPendingAt(); }},
        {[] { ourBalances(); }, [] { rawBalances(); }},
    };
    std::vector<Figures> out;
    for (size_t i = 0; i < std::size(Measures); ++i)
        out.push_back(timed(Measures[i].what, sides[i][0], sides[i][1]));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int documents = sizeArgument(argc, argv, 100000);
    if (!bench::openEnvironment())
        return 1;
    // A tenth of the rows first, then all of them.
    const auto tenth = measure(documents / 10, documents / 100);
    const auto whole = tenth ? measure(documents, documents / 10) : std::nullopt;
    if (!whole)
        return 1;
    for (size_t i = 0; i < std::size(Measures); ++i)
        goal(Measures[i].goal, (*whole)[i].ratio, Measures[i].bound);
    for (size_t i = 0; i < std::size(Measures); ++i)
        growth(Measures[i].what, (*tenth)[i].ours, (*whole)[i].ours);
    return goalsStatus();
}
