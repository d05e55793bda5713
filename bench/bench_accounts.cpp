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
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/documentwriters.h"

#include <QCoreApplication>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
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

// The rows a statement reads as `x`, each row's fields as x.f[1], x.f[2]... in their order x.n:
// they travel as one text parameter, a row a line and its fields split by tabs.
const QString EachRow = QStringLiteral("(select string_to_array(u.r, E'\\t') as f, u.n from "
                                       "unnest(string_to_array($1, E'\\n')) with ordinality as u(r, n)) x ");

QByteArray rowsText(const QList<QStringList>& rows)
{
    QStringList lines;
    lines.reserve(rows.size());
    for (const QStringList& r : rows)
        lines << r.join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n')).toUtf8();
}

// Calls `call` once for each of `rows`, in one statement; its answers, in the rows' order.
QStringList eachRow(const QString& call, const QList<QStringList>& rows)
{
    if (rows.isEmpty())
        return {};
    PGresult* r = rawQuery(
        QStringLiteral("select (%1)::text from ").arg(call) + EachRow + QStringLiteral("order by x.n"), rowsText(rows));
    QStringList out;
    for (int row = 0; row < PQntuples(r); ++row)
        out << QString::fromUtf8(PQgetvalue(r, row, 0));
    PQclear(r);
    return out;
}

// An amount as the form's cells hold it, with its decimal comma.
QString cell(const Decimal& amount) { return amount.toString(QLatin1Char(','), 2); }

// A receipt as the document form saves one in its collection area: the header; the entry, the
// cash box against the debtors; the cash taken in; its one due item of its total; and, when it
// pays due items, the application document that holds what it pays: each item paid, and its own
// item by what they took.
struct Receipt {
    QString entityType, entity, branch, point, number, market, currency, parity, state, locator;
    QDate date;
    Decimal total;
    QList<std::pair<QStringList, Decimal>> paid; // each due item paid (document key, item) and how much
};

// The receipts written through the server's writers the form calls, with the packets it sends,
// the rows of each writer in one statement.
void writeReceipts(const QList<Receipt>& receipts, int cashBox)
{
    // The header's arguments as the form passes them; the application document's totals are 0.
    const QString header = QStringLiteral(
        "COMPROBA_ACTU('Nuevo', f[1], f[2], %1, f[3], f[4], f[5], f[6], f[7], nullif(f[8], '')::int, "
        "nullif(f[9], ''), null, null, nullif(f[10], '')::int, null, nullif(f[11], ''), f[12]::numeric, null, null, "
        "null, null, null, null, 0::smallint, null, f[13]::numeric, 0, 0, f[13]::numeric, 0, null, f[14], null, 1)");
    const auto heading = [](const Receipt& r, const QString& type, const Decimal& total) {
        return QStringList{r.branch,
                           type + r.number + r.point,
                           r.point,
                           r.number,
                           docwriters::Pqt_fch(r.date),
                           r.entityType,
                           r.entity,
                           r.state,
                           r.locator,
                           r.market,
                           r.currency,
                           r.parity,
                           total.toString(2),
                           QStringLiteral("OBS ") + r.number};
    };
    QList<QStringList> heads;
    for (const Receipt& r : receipts)
        heads << heading(r, QStringLiteral("REC"), r.total);
    const QStringList keys = eachRow(header.arg(QStringLiteral("'REC'")), heads);

    QList<QStringList> entries, values, dues, companions;
    QList<int> paying;
    for (qsizetype i = 0; i < receipts.size(); ++i) {
        const Receipt& r = receipts.at(i);
        const QString shown = r.date.toString(QStringLiteral("dd/MM/yyyy"));
        const bool local = r.currency.isEmpty() || r.currency == u"P";
        const Decimal rate = local ? Decimal(1) : Decimal::read(r.parity);
        const Decimal posted = (r.total * rate).rounded(2);
        EntryLine cash, debtors;
        cash.account = QStringLiteral("1101");
        debtors.account = QStringLiteral("1301");
        cash.debit = debtors.credit = posted;
        cash.original = r.total;
        debtors.original = -r.total;
        entries << QStringList{keys.at(i), Pqt_asi({cash, debtors})};
        // The cash line as the values list holds it: received, its date, no clearing nor
        // instalments, its currency and amount, the cash box it goes into.
        QStringList value(19);
        value[0] = QStringLiteral("I");
        value[1] = QStringLiteral("EF");
        value[6] = shown;
        value[7] = value[8] = QStringLiteral("0");
        value[9] = r.currency;
        value[10] = cell(r.total);
        value[15] = QString::number(cashBox);
        value[18] = QStringLiteral("1");
        values << QStringList{
            keys.at(i), docwriters::Pqt_val({value}, QStringLiteral("COV"), r.entityType, r.entity, {}, {}, r.currency)
                            .join(QString())};
        dues << QStringList{keys.at(i), docwriters::Pqt_ven({{QStringLiteral("0001"), shown, cell(r.total), QString()}},
                                                            QStringLiteral("COV"), {}, r.date)};
        if (!r.paid.isEmpty()) {
            companions << heading(r, QStringLiteral("APV"), Decimal());
            paying << int(i);
        }
    }
    eachRow(QStringLiteral("ASIENTOS_ACTU(f[1]::int, null, null, null, f[2])"), entries);
    eachRow(QStringLiteral("COMPVALO_ACTU(f[1]::int, f[2])"), values);
    eachRow(QStringLiteral("COMPVENC_ACTU(f[1]::int, f[2])"), dues);
    const QStringList applying = eachRow(header.arg(QStringLiteral("'APV'")), companions);
    QList<QStringList> applications, links;
    for (qsizetype j = 0; j < paying.size(); ++j) {
        const Receipt& r = receipts.at(paying.at(j));
        // The lines of the applications list: each item paid on its debit side, then the receipt's
        // own item on its credit side by what they took.
        docwriters::Rows lines;
        Decimal taken;
        for (const auto& [item, amount] : r.paid) {
            QStringList line(12);
            line[4] = item.at(1);
            line[6] = cell(amount);
            line[11] = item.at(0);
            lines << line;
            taken += amount;
        }
        QStringList own(12);
        own[4] = QStringLiteral("1");
        own[7] = cell(taken);
        own[11] = keys.at(paying.at(j));
        lines << own;
        applications << QStringList{applying.at(j), docwriters::Pqt_apl(lines)};
        links << QStringList{keys.at(paying.at(j)), applying.at(j)};
    }
    eachRow(QStringLiteral("COMPAPLI_ACTU(f[1]::int, f[2])"), applications);
    if (!links.isEmpty())
        PQclear(rawQuery(QStringLiteral("update comproba_deta d set comp_rgt_rela = x.f[2]::int from ") + EachRow
                             + QStringLiteral("where d.comp_rgt = x.f[1]::int"),
                         rowsText(links)));
}

// The receipts a statement lists, a row each: entity type and code, branch, point, number,
// date, market, currency, parity, state, locator, total, and the due items it pays as
// "key:item:amount" apart by blanks.
QList<Receipt> receiptsOf(const QString& sql)
{
    QList<Receipt> out;
    for (const QString& row : rawRows(sql)) {
        const QStringList f = row.split(QLatin1Char('|'));
        const auto field = [&f](int i) { return f.at(i) == u"(nulo)" ? QString() : f.at(i); };
        Receipt r{field(0),
                  field(1),
                  field(2),
                  field(3),
                  field(4),
                  field(6),
                  field(7),
                  field(8),
                  field(9),
                  field(10),
                  QDate::fromString(field(5), Qt::ISODate),
                  Decimal::read(field(11)),
                  {}};
        for (const QString& paid : field(12).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QStringList p = paid.split(QLatin1Char(':'));
            r.paid.append({QStringList{p.at(0), p.at(1)}, Decimal::read(p.at(2))});
        }
        out << r;
    }
    return out;
}

// One entity "00001" with `documents` invoices and receipts over two years, each receipt paying
// half of the invoice before it while that one is wholly pending; `entities` more with ten
// invoices each, their due dates a month apart around the reference date. Every 4th invoice is
// settled by a receipt of its own. Among them, the rows each filter must keep out: cancelled
// documents, another branch, another market, a type outside the current account, entities of
// another type, restricted ones the user is not given (and some it is), entities grouped under
// another (one under "00001"); and the cases the amounts must take: documents without a market, in
// another currency at a parity that leaves more than cents, without a rate, invoices with a second
// due item, partly paid items and receipts partly applied, due items with a note, states and
// locators. The receipts are written as the document form saves them, by its writers.
void seed(int documents, int entities)
{
    run("truncate comprela_venc, comproba_impo, compvenc_nota, compvenc_prin, comproba_deta, comproba_auto, "
        "compvalo_prin, compcaja_prin, comproba_prin, valores_deta, valores_prin, asientos_cuen, asientos_pari, "
        "asientos_deta, asientos_prin, entidade_usua, entidade_deta, entidade_prin, tipocomp_deta, tipocomp_cont, "
        "tipocomp_exis, tipocomp_prin, mercados_prin, catecred_prin, tipoasie_prin, numerado_prin, cuentas_deta, "
        "cuentas_prin, tipovalo_prin, cajas_prin, estavalo_prin");
    run("insert into areatcom_prin (atcm_atc, nomb_atc) select a, n from (values ('MNV', 'VENTAS'), ('COV', "
        "'COBRANZAS'), ('APV', 'APLICACIONES')) v(a, n) where not exists (select 1 from areatcom_prin where atcm_atc "
        "= a)");
    for (const char* t : {"CLI", "PRO"})
        run(QStringLiteral("insert into tipoenti_prin (tent_ten, nomb_ten) select '%1', 'ENTIDADES %1' where not "
                           "exists (select 1 from tipoenti_prin where tent_ten = '%1')")
                .arg(QLatin1String(t)));
    // The receipts post an entry numbered by their entry type, and take cash into a cash box in
    // the portfolio's state; their application documents are numbered by their point.
    run("insert into tipocomp_prin (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, cont_tcm_infl, emis_tcm) values ('FCA', "
        "'FACTURA', 'MNV', 1, 0, 0), ('REC', 'RECIBO', 'COV', -1, 1, 1), ('APV', 'APLICACION DE RECIBO', 'APV', 0, 0, "
        "1), ('PRE', 'PRESUPUESTO', 'MNV', 0, 0, 0)");
    run("insert into numerado_prin (nume_num, nomb_num, ulti_num) values ('ACOB', 'ASIENTOS DE COBRANZA', 0)");
    run("insert into tipoasie_prin (tasi_tas, nomb_tas, nume_tas) values ('COB', 'COBRANZAS', 'ACOB')");
    run("update tipocomp_cont set tasi_tcc = 'COB' where tcom_rgt = (select tcom_rgt from tipocomp_prin where "
        "tcom_tcm = 'REC')");
    run("insert into cuentas_prin (cuen_cta, nomb_cta) values ('1101', 'CAJA'), ('1301', 'DEUDORES POR VENTAS')");
    run("insert into estavalo_prin (eval_evl, nomb_evl) values ('C', 'EN CARTERA')");
    run("update tipocomp_deta set eval_rgt_ingr = (select eval_rgt from estavalo_prin) where tcom_rgt = (select "
        "tcom_rgt from tipocomp_prin where tcom_tcm = 'REC')");
    run("insert into tipovalo_prin (tval_tvl, nomb_tvl, caja_tvl) values ('EF', 'EFECTIVO', 1)");
    PGresult* box = rawQuery("insert into cajas_prin (caja_caj, nomb_caj) values ('01', 'CAJA') returning caja_rgt");
    const int cashBox = QByteArray(PQgetvalue(box, 0, 0)).toInt();
    PQclear(box);
    run("insert into mercados_prin (merc_mer, nomb_mer) values ('A', 'MERCADO A'), ('B', 'MERCADO B')");
    run("insert into catecred_prin (ccrd_ccr, nomb_ccr, impo_ccr_ccte) values ('C1', 'CATEGORIA', 500)");
    run(QStringLiteral(
            "insert into entidade_prin (tent_ent, enti_ent, nomb_ent, rest_ent) select case when g %% 19 = 0 "
            "then 'PRO' else 'CLI' end, lpad(g::text, 5, '0'), 'CLIENTE ' || g, case when g %% 17 = 0 "
            "then 1 else 0 end from generate_series(1, %1) g")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(entities + 1));
    // The inserts' triggers may bring the detail rows: they are completed, not doubled.
    run("insert into entidade_deta (enti_rgt) select e.enti_rgt from entidade_prin e where not exists "
        "(select 1 from entidade_deta d where d.enti_rgt = e.enti_rgt)");
    // Every 13th entity goes under the one before it, the second under "00001"; every 5th has a
    // credit category; half the restricted ones are given to the user.
    run("update entidade_deta d set enti_rgt_agru = coalesce((select b.enti_rgt from entidade_prin e join "
        "entidade_prin b on b.enti_ent = case when e.enti_ent = '00002' then '00001' else lpad((e.enti_ent::int - "
        "1)::text, 5, '0') end where e.enti_rgt = d.enti_rgt and (e.enti_ent::int % 13 = 0 or e.enti_ent = "
        "'00002')), d.enti_rgt), cred_end = (enti_rgt % 7) * 1000, tele_end = case when enti_rgt % 3 = 0 then "
        "'TEL ' || enti_rgt end, ccrd_rgt = case when enti_rgt % 5 = 0 then (select ccrd_rgt from catecred_prin) end");
    run("insert into entidade_usua (enti_rgt, usua_rgt) select enti_rgt, 1 from entidade_prin where enti_ent::int % 34 "
        "= 0");
    // The one entity's invoices: two of its three documents; every third is a receipt.
    run(QStringLiteral("insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, "
                       "fech_com, enti_rgt) select '1', 'U-' || g, (select tcom_rgt from tipocomp_prin where "
                       "tcom_tcm = 'FCA'), 'FCA', '0001', lpad(g::text, 8, '0'), date '2023-12-31' + (g %% 366), "
                       "(select enti_rgt from entidade_prin where enti_ent = '00001') from generate_series(1, %1) g "
                       "where g %% 3 <> 0")
            .replace(QStringLiteral("%%"), QStringLiteral("%"))
            .arg(documents));
    // The other entities' invoices.
    run("insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, fech_com, enti_rgt) "
        "select '1', 'M-' || e.enti_rgt || '-' || g, (select tcom_rgt from tipocomp_prin where tcom_tcm = 'FCA'), "
        "'FCA', '0002', lpad(g::text, 8, '0'), date '2024-06-01' + g * 30, e.enti_rgt from entidade_prin e "
        "cross join generate_series(1, 10) g where e.enti_ent <> '00001'");
    // What each filter keeps out, and the cases of the shown cells, spread over every invoice.
    run("update comproba_prin set merc_rgt = case comp_rgt % 50 when 0 then null when 1 then (select merc_rgt from "
        "mercados_prin where merc_mer = 'B') else (select merc_rgt from mercados_prin where merc_mer = 'A') end, "
        "sucu_com = case when comp_rgt % 97 = 0 then '2' else '1' end, anul = case when comp_rgt % 89 = 0 then "
        "timestamp '2024-12-01' end, ecmp_rgt = case when comp_rgt % 11 = 0 then 3 end, loca_com = case when "
        "comp_rgt % 13 = 0 then 'LOC ' || comp_rgt end");
    run("update comproba_prin set tcom_com = 'PRE', tcom_rgt = (select tcom_rgt from tipocomp_prin where tcom_tcm = "
        "'PRE') where comp_rgt % 31 = 0");
    for (const char* t : {"comproba_deta", "comproba_impo"})
        run(QStringLiteral("insert into %1 (comp_rgt) select c.comp_rgt from comproba_prin c where not exists "
                           "(select 1 from %1 d where d.comp_rgt = c.comp_rgt)")
                .arg(QLatin1String(t)));
    run("update comproba_deta set obse_cod = 'OBS ' || comp_rgt");
    run("update comproba_impo set tota_coi = 10 + comp_rgt % 990 + (comp_rgt % 100) / 100.0, mone_coi = case "
        "comp_rgt % 10 when 0 then 'D' when 5 then null else 'P' end, pari_coi = case when comp_rgt % 70 = 0 then 0 "
        "when comp_rgt % 20 = 0 then 1.333333 when comp_rgt % 10 = 0 then 2.5 else 1 end");
    // Every 5th invoice falls due in two items, the second of a third of it two months on.
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc, obse_coc) "
        "select c.comp_rgt, 1, i.tota_coi - s.second, i.tota_coi - s.second, c.fech_com + interval '30 days', 'VTO' "
        "from comproba_prin c join comproba_impo i on i.comp_rgt = c.comp_rgt cross join lateral (select case when "
        "c.comp_rgt % 5 = 0 then round(i.tota_coi / 3, 2) else 0 end as second) s");
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc, obse_coc) "
        "select c.comp_rgt, 2, round(i.tota_coi / 3, 2), round(i.tota_coi / 3, 2), c.fech_com + interval '60 days', "
        "'VTO 2' from comproba_prin c join comproba_impo i on i.comp_rgt = c.comp_rgt where c.comp_rgt % 5 = 0");
    run("insert into compvenc_nota (comp_rgt, item_cox, nnot_cox, text_cox) select comp_rgt, item_coc, 1, 'NOTA' "
        "from compvenc_prin where comp_rgt % 7 = 0");
    // Every 4th invoice is settled on the day it was issued by a receipt of its own, in its
    // entity, branch, market and currency: its first item and, on every 8th, its second, whole.
    const auto receipts = [cashBox](const QStringList& columns, const QString& paid, const QString& from) {
        writeReceipts(receiptsOf(QStringLiteral("select e.tent_ent, e.enti_ent, ") + columns.join(QStringLiteral(", "))
                                 + QStringLiteral(", ") + paid + QLatin1Char(' ') + from),
                      cashBox);
    };
    receipts(
        {QStringLiteral("f.sucu_com"), QStringLiteral("'0003'"), QStringLiteral("lpad(f.comp_rgt::text, 8, '0')"),
         QStringLiteral("f.fech_com::date"), QStringLiteral("f.merc_rgt"), QStringLiteral("i.mone_coi"),
         QStringLiteral("i.pari_coi"), QStringLiteral("null"), QStringLiteral("null"),
         QStringLiteral("sum(v.impo_coc)")},
        QStringLiteral("string_agg(v.comp_rgt || ':' || v.item_coc || ':' || v.impo_coc, ' ' order by v.item_coc)"),
        QStringLiteral("from comproba_prin f join entidade_prin e on e.enti_rgt = f.enti_rgt join comproba_impo i on "
                       "i.comp_rgt = f.comp_rgt join compvenc_prin v on v.comp_rgt = f.comp_rgt and (v.item_coc = 1 "
                       "or f.comp_rgt % 8 = 0) where f.tcom_com = 'FCA' and f.anul is null and f.comp_rgt % 4 = 0 "
                       "group by f.comp_rgt, e.tent_ent, e.enti_ent, i.mone_coi, i.pari_coi order by f.comp_rgt"));
    // The one entity's receipts, every third document, spread over the cases as its invoices;
    // each pays half of the invoice before it while that one is wholly pending, in its branch,
    // and leaves the rest of itself on account.
    receipts(
        {QStringLiteral("s.branch"), QStringLiteral("'0001'"), QStringLiteral("lpad(g::text, 8, '0')"),
         QStringLiteral("date '2023-12-31' + (g % 366)"),
         QStringLiteral("case g % 50 when 0 then null when 1 then (select merc_rgt from mercados_prin where "
                        "merc_mer = 'B') else (select merc_rgt from mercados_prin where merc_mer = 'A') end"),
         QStringLiteral("case g % 10 when 0 then 'D' when 5 then null else 'P' end"),
         QStringLiteral("case when g % 70 = 0 then 0 when g % 20 = 0 then 1.333333 when g % 10 = 0 then 2.5 else 1 "
                        "end"),
         QStringLiteral("case when g % 11 = 0 then 3 end"), QStringLiteral("case when g % 13 = 0 then 'LOC ' || g end"),
         QStringLiteral("10 + g % 990 + (g % 100) / 100.0")},
        QStringLiteral("(select v.comp_rgt || ':1:' || round(v.impo_coc / 2, 2) from comproba_prin f join "
                       "compvenc_prin v on v.comp_rgt = f.comp_rgt and v.item_coc = 1 where f.comp_com = 'U-' || "
                       "(g - 1) and f.tcom_com = 'FCA' and f.anul is null and f.sucu_com = s.branch and v.pend_coc = "
                       "v.impo_coc)"),
        QStringLiteral(
            "from generate_series(3, %1, 3) g cross join lateral (select case when g % 97 = 0 then '2' "
            "else '1' end::char(1) as branch) s cross join entidade_prin e where e.enti_ent = '00001' order by g")
            .arg(documents));
    run("vacuum analyze");
}

int marketKey()
{
    PGresult* r = rawQuery(QStringLiteral("select merc_rgt from mercados_prin where merc_mer = 'A'"));
    const int key = QByteArray(PQgetvalue(r, 0, 0)).toInt();
    PQclear(r);
    return key;
}

// The branch, the market and the entities of one type: all currencies converted, or one as it
// stands.
AccountFilter filter(const QString& currency = {})
{
    AccountFilter f;
    f.branch = QStringLiteral("1");
    f.currency = currency;
    f.marketTag = QStringLiteral("(%1)##nomb_mer##").arg(marketKey());
    f.entityType = QStringLiteral("CLI");
    f.userCurrency = QStringLiteral("P");
    f.userKey = QStringLiteral("1");
    return f;
}

int entityKey() { return Enti_key(QStringLiteral("CLI"), QStringLiteral("00001"), QStringLiteral("1")); }

// Ours: the account query's statements and rows, as the query form reads them.
ListRows ourStatement(const AccountFilter& f, int entity)
{
    Recordset start = Abre_rst(Inic_sql(f, entity, From));
    const Decimal opening = start.eof() ? Decimal() : Valr_mon(start.field(0));
    const QString left = start.eof() ? QString() : start.text(1);
    Recordset rs = Abre_rst(Hist_sql(f, entity, From, To));
    return Fill_ent(rs, Kind::Historic, opening, From, Today, left);
}

ListRows ourPendingAt(const AccountFilter& f, int entity)
{
    Recordset rs = Abre_rst(Pend_sql(f, entity, Past, Today));
    return Fill_ent(rs, Kind::Pending, Decimal(), QDate(), Today);
}

ListRows ourSeveralStatement(const AccountFilter& f)
{
    Recordset rs = Abre_rst(Mult_his_sql(f, From, To), true);
    return Fill_mul(rs, Kind::Historic, Today);
}

ListRows ourSeveralPendingAt(const AccountFilter& f)
{
    Recordset rs = Abre_rst(Mult_pen_sql(f, Past, Today), true);
    return Fill_mul(rs, Kind::Pending, Today);
}

ListRows ourBalances(const AccountFilter& f)
{
    Recordset rs = Abre_rst(Sald_act_sql(f, Today), true);
    return Fill_act(rs);
}

QString text(PGresult* r, int row, int c) { return QString::fromUtf8(PQgetvalue(r, row, c), PQgetlength(r, row, c)); }

QString day(const QDate& d) { return QStringLiteral("date '%1'").arg(d.toString(Qt::ISODate)); }

// The same filter written by hand: what keeps a document of p (amounts i) in, and the rate of
// its amounts, Null when it has none.
struct Raw {
    QString keep, rate, market;
    bool unified;
};

Raw raw(const AccountFilter& f)
{
    Raw r;
    r.unified = f.currency.isEmpty();
    r.market = QStringLiteral("p.merc_rgt = %1").arg(marketKey());
    r.keep = QStringLiteral("p.sucu_com = '1' and p.anul is null and t.ccte_tcm <> 0");
    if (r.unified)
        r.rate = QStringLiteral("case when coalesce(i.mone_coi, 'P') = 'P' then 1 else nullif(i.pari_coi, 0) end");
    else {
        r.rate = QStringLiteral("1");
        r.keep += QStringLiteral(" and i.mone_coi = '%1'").arg(f.currency);
    }
    return r;
}

// An amount at its rate, to the cent; the designation of a document without a rate.
QString at(const Raw& r, const QString& amount) { return QStringLiteral("round(%1 * %2, 2)").arg(amount, r.rate); }

// A whole document at its rate: the sum of its due items, each to the cent, which the join
// brings for the documents at another rate than 1; otherwise, or without due items, its total.
QString documentAt(const Raw& r)
{
    return QStringLiteral("coalesce(di.impo, %1)").arg(at(r, QStringLiteral("i.tota_coi * t.ccte_tcm")));
}

// Over every entity the items are read at once; one entity's documents read theirs each.
QString documentItems(const Raw& r, bool everyEntity)
{
    if (!everyEntity)
        return QStringLiteral("left join lateral (select sum(%1) as impo from compvenc_prin x where x.comp_rgt = "
                              "p.comp_rgt and %2 <> 1) di on true ")
            .arg(at(r, QStringLiteral("x.impo_coc * t.ccte_tcm")), r.rate);
    const QString rate = QString(r.rate).replace(QStringLiteral("i."), QStringLiteral("xi."));
    return QStringLiteral("left join (select x.comp_rgt, sum(round(x.impo_coc * xt.ccte_tcm * %1, 2)) as impo from "
                          "compvenc_prin x join comproba_impo xi on xi.comp_rgt = x.comp_rgt join comproba_prin xp on "
                          "xp.comp_rgt = x.comp_rgt join tipocomp_prin xt on xt.tcom_rgt = xp.tcom_rgt where %1 <> 1 "
                          "group by x.comp_rgt) di on di.comp_rgt = p.comp_rgt ")
        .arg(rate);
}

QString unratedName(const Raw& r)
{
    return QStringLiteral("case when %1 is null then trim(p.tcom_com) || p.punt_com || p.nume_com end").arg(r.rate);
}

// The statements keep the documents without a market too.
QString statementKeep(const Raw& r)
{
    return r.keep + QStringLiteral(" and (") + r.market + QStringLiteral(" or p.merc_rgt is null)");
}

// The columns the hand-written list statements give, in this order; the entity's four lead
// the several-entity ones.
enum RawColumn { Key, Document, Item, Issued, Due, Overdue, Amount, Note, Locator, State, Noted, Columns };

// A list row written by hand from those columns, from `at` on, the balance after it; a row
// without an amount names its document and leaves the balance as it was.
ListRow rawRow(PGresult* r, int row, int at, Decimal& balance)
{
    ListRow out;
    out.cells.resize(12);
    for (int c : {Key, Document, Item, Issued, Due})
        out.cells[c] = text(r, row, at + c);
    out.cells[5] = out.cells[6] = QStringLiteral(" ");
    if (PQgetisnull(r, row, at + Amount)) {
        out.unrated = out.cells[1];
    } else {
        const Decimal amount = Decimal::read(text(r, row, at + Amount));
        balance += amount;
        if (amount.sign() > 0)
            out.cells[5] = formatNumber(amount, AmountMask);
        if (amount.sign() < 0)
            out.cells[6] = formatNumber(amount.abs(), AmountMask);
    }
    out.cells[7] = formatNumber(balance, AmountMask);
    out.cells[8] = text(r, row, at + Note);
    out.cells[9] = text(r, row, at + Locator);
    out.cells[11] = text(r, row, at + State);
    out.red = *PQgetvalue(r, row, at + Overdue) == 't';
    out.state = !PQgetisnull(r, row, at + State);
    out.notes = *PQgetvalue(r, row, at + Noted) == 't';
    return out;
}

const QString HasNote = QStringLiteral(
    "exists (select 1 from compvenc_nota n where n.comp_rgt = v.comp_rgt and n.item_cox = v.item_coc and "
    "n.nnot_cox = 1)");

// By hand: the opening sum and the names it leaves out, then the period's documents, each with
// its first due date, the running balance added up here.
ListRows rawStatement(const Raw& w, int entity)
{
    const QString who = QStringLiteral("(e.enti_rgt = %1 or d.enti_rgt_agru = %1)").arg(entity);
    const QString from = QStringLiteral("from comproba_prin p join comproba_impo i on i.comp_rgt = p.comp_rgt join "
                                        "entidade_prin e on e.enti_rgt = p.enti_rgt join entidade_deta d on d.enti_rgt "
                                        "= e.enti_rgt join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt ")
                         + documentItems(w, false);
    PGresult* o = rawQuery(QStringLiteral("select coalesce(sum(%1), 0), string_agg(distinct %2, ', ') %3 where %4 "
                                          "and %5 and p.fech_com < %6")
                               .arg(documentAt(w), unratedName(w), from, statementKeep(w), who, day(From)));
    Decimal balance = Decimal::read(text(o, 0, 0));
    ListRows rows;
    ListRow opening;
    opening.cells.resize(12);
    opening.cells[1] = OpeningText;
    opening.cells[3] = From.toString(QStringLiteral("dd/MM/yyyy"));
    opening.cells[7] = formatNumber(balance, AmountMask);
    opening.unrated = text(o, 0, 1);
    PQclear(o);
    rows << opening;
    PGresult* r = rawQuery(
        QStringLiteral("select p.comp_rgt, p.tcom_com || p.punt_com || p.nume_com, '', to_char(p.fech_com, "
                       "'DD/MM/YYYY'), to_char(v.fech_coc_venc, 'DD/MM/YYYY'), false, %1, cd.obse_cod, p.loca_com, "
                       "p.ecmp_rgt, false %2 join comproba_deta cd on cd.comp_rgt = p.comp_rgt left join compvenc_prin "
                       "v on v.comp_rgt = p.comp_rgt and v.item_coc = 1 where %3 and %4 and p.fech_com between %5 and "
                       "%6 order by p.fech_com, p.comp_rgt")
            .arg(documentAt(w), from, statementKeep(w), who, day(From), day(To)));
    for (int row = 0; row < PQntuples(r); ++row)
        rows << rawRow(r, row, 0, balance);
    PQclear(r);
    return rows;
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
        for (; row < count && text(r, row, 0) == key; ++row) {
            rows << rawRow(r, row, 4, balance);
            if (PQnfields(r) > 4 + Columns && !PQgetisnull(r, row, 4 + Columns))
                rows.last().unrated = text(r, row, 4 + Columns);
        }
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
// entities the user may see: not restricted, or given to the user or to its group.
const QString Grouped = QStringLiteral(
    "join entidade_deta dd on dd.enti_rgt = p.enti_rgt join entidade_prin e on e.enti_rgt = dd.enti_rgt_agru "
    "join entidade_deta ed on ed.enti_rgt = e.enti_rgt ");
const QString Visible = QStringLiteral(
    "e.tent_ent = 'CLI' and (coalesce(e.rest_ent, 0) <> 1 or exists (select 1 from entidade_usua u where "
    "u.enti_rgt = e.enti_rgt and (u.usua_rgt = 1 or u.usua_rgt = (select s.usua_rgt_grup from usuarios_prin s "
    "where s.usua_rgt = 1))))");

// What documents applied to each due item (`raw`) and that converted (`conv`): each application
// at the item's rate on its own, but the one that takes off a receipt's own item, which takes the
// sum of its application document's other rows as they were converted; only the applications of
// documents dated up to `dated`, when given.
QString applied(const Raw& w, const QString& dated = {})
{
    return QStringLiteral(
               "apl as (select a.comp_rgt, a.comp_rgt_rela, a.item_cow_rela, a.impo_cow, r.fech_com, "
               "round(a.impo_cow * t.ccte_tcm * %1, 2) as conv, coalesce(d.comp_rgt_rela = a.comp_rgt, false) as "
               "names, count(*) over (partition by a.comp_rgt, a.comp_rgt_rela) as rows from comprela_venc a "
               "left join comproba_prin r on r.comp_rgt = a.comp_rgt join comproba_prin p on p.comp_rgt = "
               "a.comp_rgt_rela join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt join comproba_impo i on i.comp_rgt = "
               "p.comp_rgt left join comproba_deta d on d.comp_rgt = p.comp_rgt), "
               "others as (select comp_rgt, coalesce(sum(conv) filter (where not names), 0) as conv from apl group by "
               "comp_rgt), "
               "applied as (select a.comp_rgt_rela, a.item_cow_rela, sum(a.impo_cow) as raw, sum(case when a.names "
               "and a.rows = 1 then -o.conv else a.conv end) as conv from apl a join others o on o.comp_rgt = "
               "a.comp_rgt %2 group by 1, 2) ")
        .arg(w.rate, dated.isEmpty() ? QString() : QStringLiteral("where a.fech_com <= %1").arg(dated));
}

// A due item's converted amount less what was applied to it, as `applied` converted it.
QString pendingOf(const Raw& w)
{
    return QStringLiteral("(%1 - coalesce(a.conv, 0))").arg(at(w, QStringLiteral("v.impo_coc * t.ccte_tcm")));
}

// Each due item dated up to the date, less what documents dated up to it had applied to it.
QString pendingAt(const Raw& w, const QString& lead, const QString& joins, const QString& where, const QString& order)
{
    const QString date = day(Past);
    return QStringLiteral(
               "with %10 select %2 p.comp_rgt, p.tcom_com || p.punt_com || p.nume_com, v.item_coc, "
               "to_char(p.fech_com, 'DD/MM/YYYY'), to_char(v.fech_coc_venc, 'DD/MM/YYYY'), v.fech_coc_venc < %3, "
               "%4, v.obse_coc, p.loca_com, p.ecmp_rgt, %5 "
               "from comproba_prin p join compvenc_prin v on v.comp_rgt = p.comp_rgt "
               "join comproba_impo i on i.comp_rgt = p.comp_rgt join tipocomp_prin t on t.tcom_rgt = p.tcom_rgt %6"
               "left join applied a on a.comp_rgt_rela = v.comp_rgt and a.item_cow_rela = v.item_coc "
               "where %7 and p.fech_com <= %1 and %8 and (v.impo_coc <> coalesce(a.raw, 0) or %4 <> 0) order by %9 "
               "v.fech_coc_venc, p.comp_rgt")
        .arg(date, lead, day(Today), pendingOf(w), HasNote, joins, where, statementKeep(w), order)
        .arg(applied(w, date));
}

ListRows rawPendingAt(const Raw& w, int entity)
{
    PGresult* r = rawQuery(pendingAt(w, {},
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

ListRows rawSeveralPendingAt(const Raw& w)
{
    const QString entity = QStringLiteral("e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end, ");
    return rawSeveral(pendingAt(w, entity, Grouped, Visible, QStringLiteral("e.nomb_ent, e.enti_ent,")));
}

// Each entity's balance before the period as its first row (kept when it is not zero or leaves
// a document out for want of a rate, which it names), then the period's documents.
ListRows rawSeveralStatement(const Raw& w)
{
    const QString amount = documentAt(w);
    const QString from = QStringLiteral("from comproba_prin p join comproba_impo i on i.comp_rgt = p.comp_rgt join "
                                        "tipocomp_prin t on t.tcom_rgt = p.tcom_rgt ")
                         + Grouped + documentItems(w, true);
    return rawSeveral(
        QStringLiteral(
            "select e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end, 0 as comp_rgt, 'SALDO INICIAL', '', "
            "to_char(%1, 'DD/MM/YYYY'), null, false, sum(%2), '', '', null::int, false, "
            "string_agg(distinct %6, ', '), %1 as fech_com %3"
            "where p.fech_com < %1 and %7 and %4 group by e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end "
            "having sum(%2) <> 0 or count(%6) > 0 union all "
            "select e.enti_rgt, e.enti_ent, e.nomb_ent, ed.tele_end, p.comp_rgt, p.tcom_com || p.punt_com || "
            "p.nume_com, '', to_char(p.fech_com, 'DD/MM/YYYY'), to_char(v.fech_coc_venc, 'DD/MM/YYYY'), false, %2, "
            "cd.obse_cod, p.loca_com, p.ecmp_rgt, false, null, p.fech_com %3"
            "join comproba_deta cd on cd.comp_rgt = p.comp_rgt left join compvenc_prin v on v.comp_rgt = p.comp_rgt "
            "and v.item_coc = 1 where p.fech_com between %1 and %5 and %7 and %4 "
            "order by 3, 1, 17, 5")
            .arg(day(From), amount, from, Visible, day(To), unratedName(w), statementKeep(w)));
}

// The balances by hand: each due item's converted pending amount, as `applied` converts what was
// applied to it, summed under the grouping entity of its document's entity, first, then the
// entities the user may see with their credit.
ListRows rawBalances(const Raw& w)
{
    const QString pending = pendingOf(w);
    PGresult* r = rawQuery(
        QStringLiteral(
            "with %7 , owed as (select dd.enti_rgt_agru as enti_rgt, coalesce(sum(case when v.fech_coc_venc < %1 "
            "then %2 end), 0) as overdue, coalesce(sum(case when v.fech_coc_venc >= %1 then %2 end), 0) as due, "
            "string_agg(distinct %3, ', ') as unrated from compvenc_prin v join comproba_prin p on p.comp_rgt = "
            "v.comp_rgt join comproba_impo i on i.comp_rgt = p.comp_rgt join tipocomp_prin t on t.tcom_rgt = "
            "p.tcom_rgt join entidade_deta dd on dd.enti_rgt = p.enti_rgt left join applied a on a.comp_rgt_rela = "
            "v.comp_rgt and a.item_cow_rela = v.item_coc where (v.pend_coc <> 0 or %2 <> 0) and %4 and %5 "
            "group by 1) "
            "select e.enti_rgt, e.enti_ent, e.nomb_ent, o.overdue, o.due, coalesce(ed.cred_end, 0) + "
            "coalesce(k.impo_ccr_ccte, 0), o.unrated from owed o join entidade_prin e on e.enti_rgt = o.enti_rgt "
            "join entidade_deta ed on ed.enti_rgt = e.enti_rgt left join catecred_prin k on k.ccrd_rgt = "
            "ed.ccrd_rgt where %6 and (o.overdue + o.due <> 0 or o.unrated is not null) "
            "order by e.nomb_ent, e.enti_ent")
            .arg(day(Today), pending, unratedName(w), w.keep, w.market, Visible, applied(w)));
    ListRows rows;
    QList<Decimal> totals;
    Decimal overdue, due;
    const auto shownAmount = [](const Decimal& d) { return d.isZero() ? QString() : formatNumber(d, AmountMask); };
    for (int row = 0; row < PQntuples(r); ++row) {
        const Decimal v = Decimal::read(text(r, row, 3)), a = Decimal::read(text(r, row, 4));
        const Decimal limit = Decimal::read(text(r, row, 5));
        overdue += v;
        due += a;
        ListRow out;
        out.cells = {QStringLiteral("E") + text(r, row, 0),
                     text(r, row, 1),
                     text(r, row, 2),
                     shownAmount(v),
                     shownAmount(a),
                     shownAmount(v + a),
                     QString(),
                     shownAmount(limit)};
        out.red = v + a > limit;
        out.unrated = text(r, row, 6);
        rows << out;
        totals << v + a;
    }
    PQclear(r);
    const Decimal grand = overdue + due;
    for (int i = 0; i < totals.size() && !grand.isZero(); ++i)
        if (const auto share = Decimal::divide(totals[i] * Decimal(100), grand, 2))
            rows[i].cells[6] = formatNumber(*share, QStringLiteral("##0.00"));
    ListRow total;
    total.cells = {QString(),
                   QString(),
                   QStringLiteral("T O T A L E S"),
                   shownAmount(overdue),
                   shownAmount(due),
                   shownAmount(grand),
                   QString(),
                   QString()};
    rows << total;
    return rows;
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
    // Every cell of every view, with every currency converted and with one as it stands.
    for (const QString& currency : {QString(), QStringLiteral("D")}) {
        const AccountFilter f = filter(currency);
        const Raw w = raw(f);
        const QByteArray in = currency.isEmpty() ? QByteArray() : QByteArray(" (moneda D)");
        if (!sameRows((QByteArray("resumen de cuenta") + in).constData(), wholeShape(ourStatement(f, entity)),
                      wholeShape(rawStatement(w, entity)))
            || !sameRows((QByteArray("pendientes a una fecha") + in).constData(), wholeShape(ourPendingAt(f, entity)),
                         wholeShape(rawPendingAt(w, entity)))
            || !sameRows((QByteArray("resumen de varias entidades") + in).constData(),
                         wholeShape(ourSeveralStatement(f)), wholeShape(rawSeveralStatement(w)))
            || !sameRows((QByteArray("pendientes de varias entidades a una fecha") + in).constData(),
                         wholeShape(ourSeveralPendingAt(f)), wholeShape(rawSeveralPendingAt(w)))
            || !sameRows((QByteArray("saldos") + in).constData(), wholeShape(ourBalances(f)),
                         wholeShape(rawBalances(w))))
            return std::nullopt;
    }
    const AccountFilter f = filter();
    const Raw w = raw(f);
    const std::function<void()> sides[][2] = {
        {[&] { ourStatement(f, entity); }, [&] { rawStatement(w, entity); }},
        {[&] { ourPendingAt(f, entity); }, [&] { rawPendingAt(w, entity); }},
        {[&] { ourSeveralStatement(f); }, [&] { rawSeveralStatement(w); }},
        {[&] { ourSeveralPendingAt(f); }, [&] { rawSeveralPendingAt(w); }},
        {[&] { ourBalances(f); }, [&] { rawBalances(w); }},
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
