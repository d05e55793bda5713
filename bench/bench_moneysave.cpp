// The saves of the money road on an environment filled to a year of a mid-size clinic (50,000
// charge lines, 5,000 invoices with 100,000 due items, 20,000 journal entries), each through the
// program's own functions under the save lock against the plain statements a developer would
// write for the same rows under a lock of their own, sent by libpq on the same connection:
//   - a coverage liquidation of 1,000 lines saved by Liqu_grb (header, lines, the charges linked,
//     the coverage's LIQ document);
//   - a receipt applied to 200 due items by Grab_apl and the server's application writer, the
//     pending amounts checked by Apli_exce inside the lock.
// Each side's stored rows are compared value by value before the times count; each measure is
// the median of rounds that start from the same rows, and is taken again at a tenth of its rows
// (the cost must grow no faster than the rows). Goals: each save <= 2 x the plain statements.
// Start it with bench/run-moneysave, which gives it a private server (PGHOST) and an environment
// of its own (VELMOR_BENCH_DB).
//   bench_moneysave
#include "benchsupport.h"
#include "core/savelock.h"
#include "core/sqlexec.h"
#include "documents/logic/documentwriters.h"
#include "liquidation/logic/liquidations.h"

#include <QCoreApplication>
#include <QStringList>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

void run(const QString& sql) { PQclear(rawQuery(sql)); }

QString one(const QString& sql)
{
    const QStringList rows = rawRows(sql);
    return rows.value(0);
}

// The save lock's key, as the program takes it: the plain side serialises on the same lock.
const QString PlainLock = QStringLiteral("select pg_advisory_xact_lock(%1)").arg(SaveLockKey);

// A statement with array parameters sent by libpq; an error ends the run.
PGresult* rawParams(const QString& sql, const QList<QByteArray>& params)
{
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const QByteArray& p : params)
        values.push_back(p.constData());
    PGresult* r =
        PQexecParams(raw, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK && PQresultStatus(r) != PGRES_COMMAND_OK) {
        std::fprintf(stderr, "Error: %s\n", PQerrorMessage(raw));
        std::exit(1);
    }
    return r;
}

// The year of the clinic, set-based with the triggers off: 10 coverages (OS1 billed to customer
// C0001), 2,000 charges, 200 professionals, 5,000 patients; 10,000 tariffings of 5 lines through
// 2026, two in five of OS1; 50 customers with 100 invoices each, of 2 lines and 20 due items;
// 20,000 journal entries of 2 lines.
void fill()
{
    run("insert into tipoenti_prin (tent_ten, nomb_ten) select 'CLI', 'CLIENTES' where not exists "
        "(select 1 from tipoenti_prin where tent_ten = 'CLI')");
    run("insert into entidade_prin (tent_ent, enti_ent, nomb_ent) select 'CLI', 'C' || lpad(g::text, 4, '0'), "
        "'CLIENTE ' || g from generate_series(1, 50) g");
    run("insert into entidade_deta (enti_rgt) select enti_rgt from entidade_prin e where tent_ent = 'CLI' and not "
        "exists (select 1 from entidade_deta d where d.enti_rgt = e.enti_rgt)");
    run("insert into tipoarti_prin (tart_tar, nomb_tar) select 'ESC', 'TEXTO LIBRE' where not exists "
        "(select 1 from tipoarti_prin where tart_tar = 'ESC')");
    run("insert into tipocomp_prin (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm) values ('BFA', 'FACTURA', 'MNV', 1), "
        "('BNC', 'NOTA DE CREDITO', 'MNV', -1), ('BRE', 'RECIBO', 'COB', -1)");
    run("insert into obrasoci_prin (obra_obr, nomb_obr, aran_obr_auto, enti_rgt) select 'OS' || g, 'COBERTURA ' || "
        "g, 0, case when g = 1 then (select enti_rgt from entidade_prin where tent_ent = 'CLI' and enti_ent = "
        "'C0001') end from generate_series(1, 10) g");
    run("insert into cargos_prin (carg_crg, nomb_crg, tcrg_crg) select 'C' || g, 'CARGO ' || g, 'P' "
        "from generate_series(1, 2000) g");
    run("insert into profesio_prin (prof_prf, nomb_prf) select lpad(g::text, 4, '0'), 'PROFESIONAL ' || g "
        "from generate_series(1, 200) g");
    run("insert into paciente_prin (paci_pac, nomb_pac, afil_pac) select lpad(g::text, 8, '0'), 'PACIENTE ' || g, "
        "'AF' || g from generate_series(1, 5000) g");
    run("insert into arancela_prin (paci_rgt, fech_ara, tcmp_ara, cmpr_rgt, fech_ara_auto) "
        "select (select min(paci_rgt) from paciente_prin) + g % 5000, "
        "timestamp '2026-01-01' + (g * 3163 % 525600) * interval '1 minute', 'ATE', g, now() "
        "from generate_series(1, 10000) g");
    run("insert into arancela_carg (aran_rgt, secu_arg, carg_rgt, cant_arg, obra_rgt, plan_arg, prof_rgt) "
        "select a.aran_rgt, s, (select min(carg_rgt) from cargos_prin) + abs(hashint4(a.aran_rgt * 5 + s)) % 2000, "
        "1 + abs(hashint4(a.aran_rgt + 7 * s)) % 3, (select min(obra_rgt) from obrasoci_prin) + "
        "case when abs(hashint4(a.aran_rgt * 7 + s)) % 5 < 2 then 0 else 1 + abs(hashint4(a.aran_rgt + s)) % 9 end, "
        "'P1', (select min(prof_rgt) from profesio_prin) + abs(hashint4(a.aran_rgt * 3 + s)) % 200 "
        "from arancela_prin a cross join generate_series(1, 5) s");
    run("insert into comproba_prin (sucu_com, comp_com, tcom_com, tcom_rgt, punt_com, nume_com, enti_rgt, fech_com) "
        "select '1', t.tcom_tcm || '0001' || lpad(g::text, 8, '0'), t.tcom_tcm, t.tcom_rgt, '0001', "
        "lpad(g::text, 8, '0'), (select min(enti_rgt) from entidade_prin where tent_ent = 'CLI') + g % 50, "
        "date '2026-01-01' + g % 365 from generate_series(1, 5000) g join tipocomp_prin t on t.tcom_tcm = "
        "case when g % 97 = 0 then 'BNC' else 'BFA' end");
    run("insert into comproba_deta (comp_rgt) select comp_rgt from comproba_prin");
    run("insert into comproba_impo (comp_rgt, subt_coi, tota_coi, mone_coi, pari_coi) select comp_rgt, "
        "20 * (10 + (comp_rgt * 37) % 1000), 20 * (10 + (comp_rgt * 37) % 1000), 'P', 1 from comproba_prin");
    run("insert into comparti_prin (comp_rgt, item_coa, cant_coa, prec_coa, impo_coa) select comp_rgt, i, 1, "
        "10 * (10 + (comp_rgt * 37) % 1000), 10 * (10 + (comp_rgt * 37) % 1000) from comproba_prin cross join "
        "generate_series(1, 2) i");
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) select c.comp_rgt, i, "
        "10 + (c.comp_rgt * 37) % 1000, 10 + (c.comp_rgt * 37) % 1000, c.fech_com + i * interval '30 days' "
        "from comproba_prin c cross join generate_series(1, 20) i");
    run("insert into asientos_prin (sucu_asi, asie_asi, nume_asi, fech_asi, alta) select '1', 'DIA' || "
        "lpad(g::text, 8, '0'), lpad(g::text, 8, '0'), date '2026-01-01' + g % 365, now() "
        "from generate_series(1, 20000) g");
    run("insert into asientos_deta (asie_rgt) select asie_rgt from asientos_prin");
    run("insert into asientos_cuen (asie_rgt, item_asc, debe_asc, habe_asc, sald_asc) select asie_rgt, i, "
        "case when i = 1 then 100 end, case when i = 2 then 100 end, case when i = 1 then 100 else -100 end "
        "from asientos_prin cross join generate_series(1, 2) i");
}

// ---- the liquidation

struct LiquidationScene {
    int coverage = 0, customer = 0;
    QList<liq::Line> lines;
    Decimal total;
};

// The first `count` free lines of OS1 in May, each priced by its key.
LiquidationScene liquidationScene(int count)
{
    LiquidationScene s;
    s.coverage = one("select obra_rgt from obrasoci_prin where obra_obr = 'OS1'").toInt();
    s.customer = one("select enti_rgt from obrasoci_prin where obra_obr = 'OS1'").toInt();
    for (const QString& row :
         rawRows(QStringLiteral("select a.aran_rgt || '|' || a.secu_arg || '|' || (100 + a.aran_rgt % 50 + a.secu_arg "
                                "/ 4.0)::numeric(12,2) from arancela_carg a join arancela_prin h on h.aran_rgt = "
                                "a.aran_rgt where a.obra_rgt = %1 and h.fech_ara >= '2026-05-01' and h.fech_ara < "
                                "'2026-06-01' and a.liqu_rgt_obra is null order by h.fech_ara, a.aran_rgt, "
                                "a.secu_arg limit %2")
                     .arg(s.coverage)
                     .arg(count))) {
        const QStringList f = row.split(QLatin1Char('|'));
        s.lines << liq::Line{f[0].toInt(), f[1].toInt(), Decimal::read(f[2])};
        s.total += s.lines.last().amount;
    }
    return s;
}

const QString Number = QStringLiteral("00000001");

bool liquidationByProgram(const LiquidationScene& s)
{
    liq::Liquidation l{.number = Number,
                       .date = QDate(2026, 6, 2),
                       .from = QDate(2026, 5, 1),
                       .to = QDate(2026, 5, 31),
                       .fromText = QStringLiteral("01/05/2026"),
                       .toText = QStringLiteral("31/05/2026"),
                       .coverage = s.coverage,
                       .lines = s.lines,
                       .total = s.total,
                       .branch = QStringLiteral("1"),
                       .user = QStringLiteral("ADMIN")};
    liq::Refusal why;
    const bool saved =
        Grab_exc(nullptr, QStringLiteral("FRMLIQU"), [&] { return liq::Liqu_grb(QStringLiteral("Nuevo"), l, why); })
        == SaveResult::Committed;
    if (!saved)
        std::fprintf(stderr, "Error: Liqu_grb no grabó: %s\n", qPrintable(why.text));
    return saved;
}

// By hand: the liquidation with its selections, lines and the charges linked in one statement
// that counts what it linked, then the LIQ document with its article in two.
bool liquidationByPlain(const LiquidationScene& s)
{
    QStringList keys, items, amounts;
    for (const liq::Line& l : s.lines) {
        keys << QString::number(l.tariffing);
        items << QString::number(l.sequence);
        amounts << l.amount.toString(2);
    }
    const QString total = s.total.toString(2);
    run("begin");
    run(PlainLock);
    PGresult* r = rawParams(
        QStringLiteral(
            "with h as (insert into liquidac_prin (liqu_liq, tipo_liq, fech_liq, fech_liq_inic, fech_liq_fina, "
            "obra_rgt, impo_liq, alta, altabaja) values ('%1', 'OBR', '2026-06-02', '2026-05-01', '2026-05-31', %2, "
            "%3, now(), 'ADMIN') returning liqu_rgt), "
            "d as (insert into liquidac_deta (liqu_rgt) select liqu_rgt from h), "
            "p as (insert into liquidac_prof (liqu_rgt, secu_lip, prof_rgt) select h.liqu_rgt, row_number() over "
            "(order by f.prof_rgt), f.prof_rgt from h, profesio_prin f where f.prof_prf <> ''), "
            "o as (insert into liquidac_obra (liqu_rgt, secu_lio, obra_rgt) select h.liqu_rgt, row_number() over "
            "(order by o.obra_rgt), o.obra_rgt from h, obrasoci_prin o where o.obra_obr <> ''), "
            "l as (insert into liquidac_aran (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela, impo_lia) select "
            "h.liqu_rgt, t.n, t.a, t.s, t.i from h, unnest($1::int[], $2::int[], $3::numeric[]) with ordinality "
            "t(a, s, i, n) returning liqu_rgt, aran_rgt, secu_lia_rela), "
            "u as (update arancela_carg c set liqu_rgt_obra = l.liqu_rgt from l where c.aran_rgt = l.aran_rgt and "
            "c.secu_arg = l.secu_lia_rela and c.liqu_rgt_obra is null and exists (select 1 from arancela_prin a "
            "where a.aran_rgt = c.aran_rgt and a.anul is null) returning 1) "
            "select (select count(*) from u) = %4")
            .arg(Number)
            .arg(s.coverage)
            .arg(total)
            .arg(s.lines.size()),
        {('{' + keys.join(',') + '}').toUtf8(), ('{' + items.join(',') + '}').toUtf8(),
         ('{' + amounts.join(',') + '}').toUtf8()});
    const bool linked = QByteArray(PQgetvalue(r, 0, 0)) == "t";
    PQclear(r);
    if (!linked) {
        run("rollback");
        return false;
    }
    run(QStringLiteral("with c as (insert into comproba_prin (sucu_com, comp_com, tcom_com, punt_com, nume_com, "
                       "fech_com, enti_rgt, alta, altabaja) values ('1', 'LIQ%1', 'LIQ', null, '%1', '2026-06-02', "
                       "%2, now(), 'ADMIN') returning comp_rgt), "
                       "d as (insert into comproba_deta (comp_rgt) select comp_rgt from c) "
                       "insert into comproba_impo (comp_rgt, subt_coi, tota_coi) select comp_rgt, %3, %3 from c")
            .arg(Number)
            .arg(s.customer)
            .arg(total));
    run(QStringLiteral("with n as (update numerado_prin set ulti_num = coalesce(ulti_num, 0) + 1 where nume_num = "
                       "'ESC' returning ulti_num), "
                       "a as (insert into articulo_prin (arti_art, nomb_art, tart_art, tart_rgt) select "
                       "lpad(coalesce((select ulti_num from n), (select coalesce(max(arti_art::numeric), 0) + 1 "
                       "from articulo_prin where tart_art = 'ESC' and arti_art ~ '^[0-9]+$'))::text, 20, '0'), "
                       "'Liquidación Nº%1  Ambulatorio de 01/05/2026 a 31/05/2026', 'ESC', (select tart_rgt from "
                       "tipoarti_prin where tart_tar = 'ESC') returning arti_rgt) "
                       "insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, impo_coa, "
                       "pend_coa, fech_coa) select c.comp_rgt, 1, a.arti_rgt, 1, %2, %2, 1, '2026-06-02' from "
                       "comproba_prin c, a where c.sucu_com = '1' and c.comp_com = 'LIQ%1'")
            .arg(Number, total));
    run("commit");
    return true;
}

const QString LiqDocuments =
    QStringLiteral("(select comp_rgt from comproba_prin where sucu_com = '1' and comp_com = 'LIQ%1')").arg(Number);

// What a saved liquidation left, table by table, without the keys and times that differ.
QStringList liquidationRows()
{
    QStringList out;
    const QString docs = LiqDocuments;
    const QString articles = QStringLiteral("(select arti_rgt from comparti_prin where comp_rgt in %1)").arg(docs);
    for (const QString& sql :
         {QStringLiteral("select 'prin ' || (to_jsonb(t) - 'liqu_rgt' - 'alta')::text from liquidac_prin t"),
          QStringLiteral("select 'deta ' || (to_jsonb(t) - 'liqu_rgt')::text from liquidac_deta t"),
          QStringLiteral("select 'aran ' || (to_jsonb(t) - 'liqu_rgt')::text from liquidac_aran t order by secu_lia"),
          QStringLiteral("select 'prof ' || (to_jsonb(t) - 'liqu_rgt')::text from liquidac_prof t order by secu_lip"),
          QStringLiteral("select 'obra ' || (to_jsonb(t) - 'liqu_rgt')::text from liquidac_obra t order by secu_lio"),
          QStringLiteral("select 'carg ' || aran_rgt || '/' || secu_arg from arancela_carg where liqu_rgt_obra = "
                         "(select liqu_rgt from liquidac_prin where liqu_liq = '%1') order by 1")
              .arg(Number),
          QStringLiteral("select 'comp ' || (to_jsonb(t) - 'comp_rgt' - 'alta')::text from comproba_prin t where "
                         "comp_rgt in %1")
              .arg(docs),
          QStringLiteral("select 'cdet ' || (to_jsonb(t) - 'comp_rgt')::text from comproba_deta t where comp_rgt in %1")
              .arg(docs),
          QStringLiteral("select 'cimp ' || (to_jsonb(t) - 'comp_rgt')::text from comproba_impo t where comp_rgt in %1")
              .arg(docs),
          QStringLiteral("select 'cart ' || (to_jsonb(t) - 'comp_rgt' - 'arti_rgt')::text from comparti_prin t where "
                         "comp_rgt in %1")
              .arg(docs),
          QStringLiteral("select 'arti ' || (to_jsonb(t) - 'arti_rgt' - 'alta')::text from articulo_prin t where "
                         "arti_rgt in %1")
              .arg(articles),
          QStringLiteral("select 'adet ' || (to_jsonb(t) - 'arti_rgt')::text from articulo_deta t where arti_rgt in %1")
              .arg(articles),
          QStringLiteral("select 'acon ' || (to_jsonb(t) - 'arti_rgt')::text from articulo_cont t where arti_rgt in %1")
              .arg(articles)})
        out << rawRows(sql);
    return out;
}

// Back to the year as filled: the liquidation, its document and its article gone, its lines free.
void undoLiquidation()
{
    const QString docs = LiqDocuments;
    const QString articles = QStringLiteral("(select arti_rgt from comparti_prin where comp_rgt in %1)").arg(docs);
    run("begin");
    run("set local session_replication_role = replica");
    run("update arancela_carg set liqu_rgt_obra = null where liqu_rgt_obra is not null");
    for (const char* table : {"liquidac_aran", "liquidac_prof", "liquidac_obra", "liquidac_deta", "liquidac_prin"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    for (const char* table : {"articulo_deta", "articulo_cont", "articulo_obse", "articulo_prin"})
        run(QStringLiteral("delete from %1 where arti_rgt in %2").arg(QLatin1String(table), articles));
    for (const char* table : {"comparti_prin", "comproba_impo", "comproba_deta", "comproba_prin"})
        run(QStringLiteral("delete from %1 where comp_rgt in %2").arg(QLatin1String(table), docs));
    run("update numerado_prin set ulti_num = ulti_num - 1 where nume_num = 'ESC'");
    run("commit");
}

// ---- the receipt

struct ReceiptScene {
    int receipt = 0;
    docwriters::Rows rows;
};

// A receipt of customer C0001 with the application panel's rows of its invoices' first `count` due items
// as the document form hands them to the writer: the applied document's key in column 11, the
// item in 4, what it applies as pending (6) less left (7).
ReceiptScene receiptScene(int count)
{
    ReceiptScene s;
    run("delete from comprela_venc where comp_rgt in (select comp_rgt from comproba_prin where tcom_com = 'BRE')");
    run("delete from comproba_prin where tcom_com = 'BRE'");
    s.receipt = one("insert into comproba_prin (sucu_com, comp_com, tcom_com, tcom_rgt, enti_rgt, fech_com) select "
                    "'1', 'BRE000100000001', 'BRE', tcom_rgt, (select enti_rgt from entidade_prin where tent_ent = "
                    "'CLI' and enti_ent = 'C0001'), date '2026-12-31' from tipocomp_prin where tcom_tcm = 'BRE' "
                    "returning comp_rgt")
                    .toInt();
    for (const QString& row :
         rawRows(QStringLiteral("select v.comp_rgt || '|' || v.item_coc || '|' || v.pend_coc from compvenc_prin v "
                                "join comproba_prin c on c.comp_rgt = v.comp_rgt where c.enti_rgt = (select enti_rgt "
                                "from comproba_prin where comp_rgt = %1) and c.tcom_com = 'BFA' order by "
                                "v.fech_coc_venc, v.comp_rgt, v.item_coc limit %2")
                     .arg(s.receipt)
                     .arg(count))) {
        const QStringList f = row.split(QLatin1Char('|'));
        QStringList r(12);
        r[4] = f[1];
        r[6] = QString(f[2]).replace(QLatin1Char('.'), QLatin1Char(','));
        r[7] = QStringLiteral("0");
        r[11] = f[0];
        s.rows << r;
    }
    return s;
}

// As the document form's save does for a receipt's applications: the ones it had taken away,
// the panel's written by the server's writer, and every one judged against what was pending,
// inside the lock.
bool receiptByProgram(const ReceiptScene& s)
{
    QString refused;
    const SaveResult r = Grab_exc(nullptr, QStringLiteral("COMPROBANTES"), [&] {
        if (!Elim_sql(QStringLiteral("delete from [COMPRELA_VENC] where comp_rgt = %1").arg(s.receipt))
            || !docwriters::Grab_apl(s.rows, s.receipt))
            return false;
        const std::optional<QString> why = docwriters::Apli_exce(s.receipt);
        if (!why)
            return false;
        refused = *why;
        return refused.isEmpty();
    });
    if (r != SaveResult::Committed)
        std::fprintf(stderr, "Error: el recibo no se grabó: %s\n", qPrintable(refused));
    return r == SaveResult::Committed;
}

// By hand, the row triggers off in the transaction: the old applications deleted and their
// amounts given back to the items in one statement, the new ones inserted (numbered and signed
// in the statement) and taken from the items in another, then the same check of what is left
// pending, all under the lock.
bool receiptByPlain(const ReceiptScene& s)
{
    QStringList docs, items, amounts;
    for (const QStringList& r : s.rows) {
        docs << r[11];
        items << r[4];
        amounts << QString(r[6]).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const QString key = QString::number(s.receipt);
    run("begin");
    run(PlainLock);
    run("set local session_replication_role = replica");
    run("with d as (delete from comprela_venc where comp_rgt = " + key
        + " returning comp_rgt_rela, item_cow_rela, impo_cow) update compvenc_prin v set pend_coc = v.pend_coc + "
          "s.s from (select comp_rgt_rela r, item_cow_rela i, sum(coalesce(impo_cow, 0)) s from d group by 1, 2) s "
          "where v.comp_rgt = s.r and v.item_coc = s.i");
    PQclear(rawParams(
        "with i as (insert into comprela_venc (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) select "
            + key
            + ", a.n, a.d, a.i, a.v * t.ccte_tcm from unnest($1::int[], $2::int[], $3::numeric[]) with ordinality "
              "a(d, i, v, n) join comproba_prin c on c.comp_rgt = a.d join tipocomp_prin t on t.tcom_rgt = c.tcom_rgt "
              "returning comp_rgt_rela, item_cow_rela, impo_cow) update compvenc_prin v set pend_coc = v.pend_coc - "
              "s.s from (select comp_rgt_rela r, item_cow_rela i, sum(coalesce(impo_cow, 0)) s from i group by 1, 2) "
              "s where v.comp_rgt = s.r and v.item_coc = s.i",
        {('{' + docs.join(',') + '}').toUtf8(), ('{' + items.join(',') + '}').toUtf8(),
         ('{' + amounts.join(',') + '}').toUtf8()}));
    const bool stands =
        one("select not exists (select 1 from (select comp_rgt_rela r, item_cow_rela i, min(impo_cow) lo, "
            "max(impo_cow) hi from comprela_venc where comp_rgt = "
            + key
            + " group by 1, 2) a join compvenc_prin v on v.comp_rgt = a.r and v.item_coc = a.i where not ((a.lo >= 0 "
              "and v.pend_coc >= 0) or (a.hi <= 0 and v.pend_coc <= 0)))")
        == QLatin1String("t");
    run(stands ? "commit" : "rollback");
    return stands;
}

// The applications the receipt stored and what they left pending on the items, with the
// customer's whole pending amount.
QStringList receiptRows(const ReceiptScene& s)
{
    const QString key = QString::number(s.receipt);
    return rawRows("select a.item_cow, a.comp_rgt_rela, a.item_cow_rela, a.impo_cow, v.pend_coc from comprela_venc a "
                   "join compvenc_prin v on v.comp_rgt = a.comp_rgt_rela and v.item_coc = a.item_cow_rela "
                   "where a.comp_rgt = "
                   + key + " order by a.item_cow")
           << rawRows("select sum(v.pend_coc) from compvenc_prin v join comproba_prin c on c.comp_rgt = v.comp_rgt "
                      "where c.enti_rgt = (select enti_rgt from comproba_prin where comp_rgt = "
                      + key + ")");
}

// ---- the measures

struct Times {
    double program = 0, plain = 0, ratio = 0;
};

// Alternate rounds of both sides, each after `reset` (untimed), so that drift on the server falls
// on both alike; the medians of each and of their ratios.
Times rounds(int count, const std::function<void()>& reset, const std::function<bool()>& program,
             const std::function<bool()>& plain)
{
    std::vector<double> a, b, ratios;
    for (int round = 0; round < count; ++round) {
        reset();
        const auto start = Clock::now();
        if (!program())
            std::exit(1);
        const auto middle = Clock::now();
        reset();
        const auto again = Clock::now();
        if (!plain())
            std::exit(1);
        const auto end = Clock::now();
        a.push_back(seconds(middle - start));
        b.push_back(seconds(end - again));
        ratios.push_back(seconds(middle - start) / seconds(end - again));
    }
    return {median(a), median(b), median(ratios)};
}

void print(const char* what, const char* program, const Times& t)
{
    std::printf("\n%s:\n", what);
    std::printf("  %-44s %9.2f ms\n", program, t.program * 1000);
    std::printf("  %-44s %9.2f ms\n", "sentencias directas", t.plain * 1000);
}

// The liquidation of `count` lines: both sides' rows compared, then the rounds.
Times liquidation(int count)
{
    const LiquidationScene s = liquidationScene(count);
    if (s.lines.size() != count) {
        std::fprintf(stderr, "Error: hay %d líneas libres de OS1 en mayo\n", int(s.lines.size()));
        std::exit(1);
    }
    undoLiquidation();
    if (!liquidationByProgram(s))
        std::exit(1);
    const QStringList ours = liquidationRows();
    undoLiquidation();
    if (!liquidationByPlain(s))
        std::exit(1);
    const QStringList theirs = liquidationRows();
    if (!sameRows(qPrintable(QStringLiteral("liquidación de %1 líneas, filas guardadas").arg(count)), ours, theirs))
        std::exit(1);
    const Times t = rounds(
        7, undoLiquidation, [&] { return liquidationByProgram(s); }, [&] { return liquidationByPlain(s); });
    undoLiquidation();
    print(qPrintable(QStringLiteral("Liquidación de %1 líneas grabada").arg(count)), "Liqu_grb bajo el bloqueo", t);
    return t;
}

// The receipt applied to `count` items: both sides' rows compared, then the rounds. Each round
// takes away what the last one applied: the rounds start from the same pending amounts.
Times receipt(int count)
{
    const ReceiptScene s = receiptScene(count);
    if (s.rows.size() != count) {
        std::fprintf(stderr, "Error: el cliente tiene %d vencimientos\n", int(s.rows.size()));
        std::exit(1);
    }
    const QStringList before = receiptRows(s);
    if (!receiptByProgram(s))
        std::exit(1);
    const QStringList ours = receiptRows(s);
    if (!receiptByPlain(s))
        std::exit(1);
    const QStringList theirs = receiptRows(s);
    if (ours.size() != count + 1 || ours == before
        || !sameRows(
            qPrintable(QStringLiteral("recibo aplicado a %1 vencimientos, aplicaciones y pendientes").arg(count)), ours,
            theirs))
        std::exit(1);
    const Times t = rounds(
        7, [] {}, [&] { return receiptByProgram(s); }, [&] { return receiptByPlain(s); });
    print(qPrintable(QStringLiteral("Recibo aplicado a %1 vencimientos").arg(count)),
          "Grab_apl, COMPAPLI_ACTU y Apli_exce bajo el bloqueo", t);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!bench::openEnvironment())
        return 1;
    generate(QStringLiteral("un año de una clínica mediana"), fill);

    const Times liqTenth = liquidation(100), liqWhole = liquidation(1000);
    const Times recTenth = receipt(20), recWhole = receipt(200);

    std::printf("\n");
    goal("liquidación de 1.000 líneas, Liqu_grb / sentencias directas", liqWhole.ratio, 2.0);
    growth("liquidación, Liqu_grb", liqTenth.program, liqWhole.program);
    goal("recibo aplicado a 200 vencimientos, Grab_apl / sentencias directas", recWhole.ratio, 2.0);
    growth("recibo aplicado, Grab_apl", recTenth.program, recWhole.program);
    return goalsStatus();
}
