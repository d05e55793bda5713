// The saves of the money road on an environment filled to a year of a mid-size clinic (50,000
// charge lines, 5,000 invoices with 100,000 due items, 20,000 journal entries), each through the
// program's own functions under the save lock against the plain statements a developer would
// write for the same rows under a lock of their own, sent by libpq on the same connection:
//   - a coverage liquidation of 1,000 lines saved by Liqu_grb (header, lines, the charges linked,
//     the coverage's LIQ document). It is handed its lines: the month's gathering that the
//     liquidation form runs before the save (Cand_liq) is not in this figure; bench_liquidation
//     times it against one set-based statement, on its own;
//   - the invoice of 200 liquidations of a coverage, from "Exportar" to the posted entry: the
//     functions the invoicing and the document form call, headless (the customer and accounts
//     looked up, the header with its number, the entry, the parts, the liquidations linked);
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
#include "documents/docform/logic/documentaccept.h"
#include "documents/docform/logic/documentarea.h"
#include "documents/docform/logic/documentposting.h"
#include "documents/docform/logic/documentview.h"
#include "documents/docform/logic/documentwriters.h"
#include "framework/actions.h"
#include "liquidation/logic/invoicing.h"
#include "liquidation/logic/liquidations.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <tuple>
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
// 2026, two in five of OS1; 2,000 articles; 50 customers with 100 invoices each, of 2 lines and 20
// due items; 20,000 journal entries of 2 lines. The sales post to the market's accounts; another
// market comes before it. One invoice of another customer is cancelled, and the liquidation's
// LIQ document already stands in another branch.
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
    // The sales post: the market's accounts, a tax, the entry type and its assignment, numerators.
    run("insert into cuentas_prin (cuen_cta, nomb_cta) values ('1130000000', 'DEUDORES POR VENTAS'), "
        "('4110000000', 'VENTAS'), ('2140000000', 'IVA DEBITO FISCAL'), ('1140000000', 'DEUDORES DEL PAIS'), "
        "('4120000000', 'VENTAS AL PAIS')");
    run("insert into cuentas_deta (cuen_rgt) select cuen_rgt from cuentas_prin c where not exists "
        "(select 1 from cuentas_deta d where d.cuen_rgt = c.cuen_rgt)");
    run("insert into afectaci_prin (afec_afe, nomb_afe) values ('GEN', 'GENERAL')");
    run("insert into numerado_prin (nume_num, nomb_num, ulti_num) values ('NBFA', 'FACTURAS', 5000), "
        "('NDIA', 'DIARIO', 20000), ('ESC', 'TEXTO LIBRE', 0)");
    run("insert into tipoasie_prin (tasi_tas, nomb_tas, nume_tas) values ('DIA', 'DIARIO', 'NDIA')");
    // The invoice's market, and another one before it with accounts of its own.
    run("insert into mercados_prin (merc_mer, nomb_mer, cuen_rgt_vent, cuen_rgt_deud) select m, n, (select cuen_rgt "
        "from cuentas_prin where cuen_cta = v), (select cuen_rgt from cuentas_prin where cuen_cta = d) from (values "
        "(1, 'N', 'NACIONAL', '4120000000', '1140000000'), (2, 'R', 'REGIONAL', '4110000000', '1130000000')) "
        "x(o, m, n, v, d) order by o");
    run("insert into impuesto_prin (impu_imp, nomb_imp, alic_imp, cuen_rgt) select '0001', 'IVA 21', 21, cuen_rgt "
        "from cuentas_prin where cuen_cta = '2140000000'");
    run("insert into tipocomp_prin (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm, cont_tcm_infl, emis_tcm, nume_tcm) "
        "values ('BFA', 'FACTURA', 'MNV', 1, 1, 0, 'NBFA'), ('BNC', 'NOTA DE CREDITO', 'MNV', -1, -1, 0, Null), "
        "('BRE', 'RECIBO', 'COB', -1, 0, 0, Null)");
    run("insert into tipocomp_deta (tcom_rgt) select tcom_rgt from tipocomp_prin t where tcom_tcm in ('BFA', 'BNC', "
        "'BRE')");
    run("insert into tipocomp_exis (tcom_rgt) select tcom_rgt from tipocomp_prin t where tcom_tcm in ('BFA', 'BNC', "
        "'BRE')");
    run("insert into tipocomp_cont (tcom_rgt, tasi_tcc, afec_rgt) select tcom_rgt, 'DIA', (select afec_rgt from "
        "afectaci_prin where afec_afe = 'GEN') from tipocomp_prin t where tcom_tcm in ('BFA', 'BNC', 'BRE')");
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
    // An invoice of another customer since cancelled: what it billed is free again.
    run("update comproba_prin set anul = timestamp '2026-03-01' where comp_com = 'BFA000100000001'");
    run("insert into comproba_deta (comp_rgt) select comp_rgt from comproba_prin");
    run("insert into comproba_impo (comp_rgt, subt_coi, tota_coi, mone_coi, pari_coi) select comp_rgt, "
        "20 * (10 + (comp_rgt * 37) % 1000), 20 * (10 + (comp_rgt * 37) % 1000), 'P', 1 from comproba_prin");
    run("insert into tipoarti_prin (tart_tar, nomb_tar) select 'PRO', 'PRODUCTOS' where not exists "
        "(select 1 from tipoarti_prin where tart_tar = 'PRO')");
    run("insert into articulo_prin (arti_art, nomb_art, tart_art, tart_rgt) select 'P' || lpad(g::text, 5, '0'), "
        "'PRODUCTO ' || g, 'PRO', (select tart_rgt from tipoarti_prin where tart_tar = 'PRO') "
        "from generate_series(1, 2000) g");
    for (const char* table : {"articulo_deta", "articulo_cont", "articulo_obse"})
        run(QStringLiteral("insert into %1 (arti_rgt) select arti_rgt from articulo_prin").arg(QLatin1String(table)));
    run("insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, impo_coa) select comp_rgt, i, "
        "(select min(arti_rgt) from articulo_prin) + (comp_rgt * 7 + i) % 2000, 1, 10 * (10 + (comp_rgt * 37) % "
        "1000), 10 * (10 + (comp_rgt * 37) % 1000) from comproba_prin cross join generate_series(1, 2) i");
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) select c.comp_rgt, i, "
        "10 + (c.comp_rgt * 37) % 1000, 10 + (c.comp_rgt * 37) % 1000, c.fech_com + i * interval '30 days' "
        "from comproba_prin c cross join generate_series(1, 20) i");
    run("insert into asientos_prin (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi, alta) select '1', 'DIA' || "
        "lpad(g::text, 8, '0'), (select tasi_rgt from tipoasie_prin where tasi_tas = 'DIA'), lpad(g::text, 8, '0'), "
        "date '2026-01-01' + g % 365, now() from generate_series(1, 20000) g");
    run("insert into asientos_deta (asie_rgt) select asie_rgt from asientos_prin");
    // The LIQ document of the liquidation the benchmark saves, in another branch: the save makes
    // its own in the user's branch and leaves this one as it is.
    run("with c as (insert into comproba_prin (sucu_com, comp_com, tcom_com, nume_com, enti_rgt, fech_com) select "
        "'2', 'LIQ00000001', 'LIQ', '00000001', enti_rgt, date '2026-05-02' from entidade_prin where tent_ent = "
        "'CLI' and enti_ent = 'C0002' returning comp_rgt), d as (insert into comproba_deta (comp_rgt) select "
        "comp_rgt from c) insert into comproba_impo (comp_rgt, subt_coi, tota_coi) select comp_rgt, 77, 77 from c");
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

// A refusal is told on the error output unless the caller takes it.
bool liquidationByProgram(const LiquidationScene& s, QString* refusal = nullptr)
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
    if (refusal)
        *refusal = why.text;
    else if (!saved)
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
              .arg(articles),
          QStringLiteral("select 'otra ' || to_jsonb(t)::text || to_jsonb(i)::text from comproba_prin t join "
                         "comproba_impo i using (comp_rgt) where t.comp_com = 'LIQ%1' and t.sucu_com <> '1'")
              .arg(Number)})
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
    run(QStringLiteral("update numerado_prin set ulti_num = ulti_num - (select count(*) from articulo_prin where "
                       "arti_rgt in %1) where nume_num = 'ESC'")
            .arg(articles));
    run("update arancela_carg set liqu_rgt_obra = null where liqu_rgt_obra is not null");
    for (const char* table : {"liquidac_aran", "liquidac_prof", "liquidac_obra", "liquidac_deta", "liquidac_prin"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    for (const char* table : {"articulo_deta", "articulo_cont", "articulo_obse", "articulo_prin"})
        run(QStringLiteral("delete from %1 where arti_rgt in %2").arg(QLatin1String(table), articles));
    for (const char* table : {"comparti_prin", "comproba_impo", "comproba_deta", "comproba_prin"})
        run(QStringLiteral("delete from %1 where comp_rgt in %2").arg(QLatin1String(table), docs));
    run("commit");
}

// The scene's last line held by another liquidation, and then of a tariffing since cancelled:
// both sides must refuse the save and leave the year as it was.
bool refusesTakenLines(const LiquidationScene& s)
{
    const liq::Line& last = s.lines.last();
    const QString holder = one(QStringLiteral("insert into liquidac_prin (liqu_liq, tipo_liq, obra_rgt) values "
                                              "('00009999', 'OBR', %1) returning liqu_rgt")
                                   .arg(s.coverage));
    const QString line = QStringLiteral("aran_rgt = %1 and secu_arg = %2").arg(last.tariffing).arg(last.sequence);
    const QString tariffing = QStringLiteral("aran_rgt = %1").arg(last.tariffing);
    const struct {
        const char* what;
        QString take, undo;
    } cases[] = {
        {"una línea de otra liquidación",
         QStringLiteral("update arancela_carg set liqu_rgt_obra = %1 where %2").arg(holder, line),
         QStringLiteral("update arancela_carg set liqu_rgt_obra = null where %1").arg(line)},
        {"una línea de un arancelamiento anulado",
         QStringLiteral("update arancela_prin set anul = timestamp '2026-05-20' where %1").arg(tariffing),
         QStringLiteral("update arancela_prin set anul = null where %1").arg(tariffing)},
    };
    const auto quietly = [](const QString& sql) {
        run("begin");
        run("set local session_replication_role = replica");
        run(sql);
        run("commit");
    };
    for (const auto& c : cases) {
        quietly(c.take);
        const QStringList before = liquidationRows();
        QString why;
        const bool ours = liquidationByProgram(s, &why);
        const QStringList afterOurs = liquidationRows();
        const bool theirs = !ours && liquidationByPlain(s);
        const QStringList afterTheirs = liquidationRows();
        quietly(c.undo);
        if (ours || theirs || afterOurs != before || afterTheirs != before) {
            std::fprintf(stderr, "Error: liquidación con %s: %s por el programa, %s por las sentencias directas\n",
                         c.what, ours ? "grabada" : "rechazada", theirs ? "grabada" : "rechazada");
            return false;
        }
        std::printf("  liquidación con %s: rechazada de ambos lados (%s), nada grabado\n", c.what, qPrintable(why));
    }
    undoLiquidation();
    return true;
}

// ---- the invoice of liquidations

struct InvoiceScene {
    int coverage = 0, market = 0, type = 0, assignment = 0, customerKey = 0;
    // A liquidation the invoicing proposed and whose line the user took out: handed to the
    // program's save with the others, it stays free.
    int takenOut = 0;
    // Liquidations of OS1 to bill, in sets of the invoice's size, each set billed once.
    QList<QList<liq::Billable>> sets;
    int next = 0;
    const QList<liq::Billable>& take() { return sets[next++]; }
};

// `count` sets of `lines` liquidations of OS1 of June, free to bill, each numbered on from the
// last and priced by its place in its set: every invoice has the same amounts. The first of each
// set was billed by an invoice since cancelled; one more is the liquidation taken out.
InvoiceScene invoiceScene(int lines, int count)
{
    InvoiceScene s;
    s.coverage = one("select obra_rgt from obrasoci_prin where obra_obr = 'OS1'").toInt();
    s.customerKey = one("select enti_rgt from obrasoci_prin where obra_obr = 'OS1'").toInt();
    s.market = one("select merc_rgt from mercados_prin where merc_mer = 'R'").toInt();
    s.type = one("select tcom_rgt from tipocomp_prin where tcom_tcm = 'BFA'").toInt();
    s.assignment = one("select afec_rgt from afectaci_prin where afec_afe = 'GEN'").toInt();
    const int first = one("select coalesce(max(liqu_liq::int), 0) from liquidac_prin").toInt();
    run(QStringLiteral("insert into liquidac_prin (liqu_liq, tipo_liq, fech_liq, fech_liq_inic, fech_liq_fina, "
                       "obra_rgt, impo_liq, alta, altabaja) select lpad((%1 + g)::text, 8, '0'), 'OBR', "
                       "'2026-07-02', '2026-06-01', '2026-06-30', %2, 1000 + ((g - 1) % %3) * 3.25, now(), 'ADMIN' "
                       "from generate_series(1, %4) g")
            .arg(first)
            .arg(s.coverage)
            .arg(lines)
            .arg(lines * count));
    run(QStringLiteral("insert into liquidac_deta (liqu_rgt) select liqu_rgt from liquidac_prin where liqu_liq::int "
                       "> %1")
            .arg(first));
    QList<liq::Billable> set;
    for (const QString& row :
         rawRows(QStringLiteral("select liqu_rgt || '|' || liqu_liq || '|' || impo_liq from liquidac_prin where "
                                "liqu_liq::int > %1 order by liqu_liq")
                     .arg(first))) {
        const QStringList f = row.split(QLatin1Char('|'));
        liq::Billable b;
        b.key = f[0].toInt();
        b.number = f[1];
        b.date = QDate(2026, 7, 2);
        b.amount = Decimal::read(f[2]);
        b.coverage = s.coverage;
        set << b;
        if (set.size() == lines) {
            s.sets << set;
            set.clear();
        }
    }
    QStringList firsts;
    for (const QList<liq::Billable>& b : s.sets)
        firsts << QString::number(b.first().key);
    run("update liquidac_prin set comp_rgt = (select comp_rgt from comproba_prin where comp_com = "
        "'BFA000100000001') where liqu_rgt in ("
        + firsts.join(QLatin1Char(',')) + ")");
    s.takenOut = one(QStringLiteral("with l as (insert into liquidac_prin (liqu_liq, tipo_liq, fech_liq, "
                                    "fech_liq_inic, fech_liq_fina, obra_rgt, impo_liq, alta, altabaja) values "
                                    "(lpad('%1', 8, '0'), 'OBR', '2026-07-02', '2026-06-01', '2026-06-30', %2, "
                                    "999.99, now(), 'ADMIN') returning liqu_rgt), d as (insert into liquidac_deta "
                                    "(liqu_rgt) select liqu_rgt from l) select liqu_rgt from l")
                         .arg(first + lines * count + 1)
                         .arg(s.coverage))
                     .toInt();
    return s;
}

const Decimal TaxRate(21);

struct Totals {
    Decimal subtotal, tax, total;
};
Totals totals(const QList<liq::Billable>& bill)
{
    Totals t;
    for (const liq::Billable& b : bill)
        t.subtotal += b.amount;
    t.tax = (t.subtotal * TaxRate * Decimal::fromUnits(1, 2)).rounded(2);
    t.total = t.subtotal + t.tax;
    return t;
}

QString text(const Decimal& d) { return d.toString(2); }

// The sales document the invoicing proposes, as the document form holds it once its lines are
// written and its totals computed: one line per liquidation at its amount on the account its
// sales post to, the tax, one due item at 30 days; posting to the customer's account.
DocumentView invoiceView(const QList<liq::Billable>& bill, const InvoiceScene& s, const QString& customer,
                         const QString& lineAccount, const QString& totalAccount)
{
    const Totals t = totals(bill);
    DocumentView v;
    v.fields = {{"Comm_bar", "Nuevo"},
                {"Atcm_fij", "MNV"},
                {"Sucu_fij", "1"},
                {"Pant_fij", "ART,VEN,"},
                {"Clav_fij_form", "TIP,NUM,PUN,"},
                {"Txxx_cbx", "BFA"},
                {"Tcom_rgx", QString::number(s.type)},
                {"Emis_trb", "0001"},
                {"Nume_trb", "00000000"},
                {"Tent_trb", "CLI"},
                {"Enti_trb", customer},
                {"Enti_rgx", QString::number(s.customerKey)},
                {"Fech_trb", "02/07/2026"},
                {"Mone_cbx", "P"},
                {"Pari_trb", "1"},
                {"Merc_cbx", QString::number(s.market)},
                {"Cont_trb_infl", "1"},
                {"Cuen_trb_tota", totalAccount},
                {"Afec_cbx", QString::number(s.assignment)},
                {"Subt_trb", text(t.subtotal)},
                {"Tota_trb", text(t.total)}};
    docwriters::Rows lines;
    for (const liq::Billable& b : bill) {
        QStringList line(25);
        line[0] = QStringLiteral("ESC");
        line[3] = QStringLiteral("LIQUIDACION INTERNACIÓN Nº ") + b.number;
        line[4] = QStringLiteral("1");
        line[5] = text(b.amount);
        line[13] = lineAccount;
        line[17] = QStringLiteral("0003");
        lines << line;
    }
    v.lists.insert(QStringLiteral("Arti_hoj_comp"), lines);
    v.lists.insert(QStringLiteral("Impu_lvw"),
                   {{"0001", "IVA 21", text(t.subtotal), "21", text(t.tax), "", "2140000000"}});
    v.lists.insert(QStringLiteral("Venc_hoj"), {{"0001", "01/08/2026", text(t.total), ""}});
    return v;
}

int lastInvoice = 0;

// "Exportar" and "Aceptar" of the invoicing without their windows: the coverage's customer, the
// account of the lines, the customer's account; then, under the lock, what the document form's
// save does for a new sales document (the header with its number drawn, the entry posted, the
// parts written) and the link of the liquidations its lines hold. The work log's entry the form
// adds is no part of the money and is left out on both sides.
bool invoiceByProgram(const QList<liq::Billable>& bill, const InvoiceScene& s)
{
    const QString customer = liq::Fact_ent(s.coverage);
    const QString lineAccount = Cuen_art(0, s.market, s.type, QStringLiteral("DIR"));
    const QString totalAccount = Cuen_ccte(true, s.type, QStringLiteral("CLI"), customer, s.market);
    DocumentView v = invoiceView(bill, s, customer, lineAccount, totalAccount);
    QList<int> keys;
    for (const liq::Billable& b : bill)
        keys << b.key;
    keys << s.takenOut;
    QString refusal;
    const SaveResult r = Grab_exc(nullptr, QStringLiteral("FRMVENT"), [&] {
        docaccept::Draw draw;
        draw.point = v.field(QStringLiteral("Emis_trb"));
        draw.entityKey = v.field(QStringLiteral("Enti_rgx"));
        draw.codeAfter = docarea::Comp_com(QString(), QString(), draw.point, customer, v.field("Clav_fij_form"));
        draw.width = 8;
        const docaccept::NewHeader made =
            docaccept::Grab_new(docaccept::Head_arg(v, Act::Nuevo, QStringLiteral("BFA"), QString()), &draw);
        if (made.key <= 0)
            return false;
        lastInvoice = made.key;
        v.fields.insert(QStringLiteral("Nume_trb"), made.number);
        return Gene_asie(v, made.key, EntryMode::Document, QStringLiteral("P"), nullptr, &refusal)
               && docwriters::Grab_par(docaccept::Part_doc(v), made.key) && docaccept::Grab_car(made.key, {})
               && liq::Fact_mar(made.key, keys, refusal);
    });
    if (r != SaveResult::Committed)
        std::fprintf(stderr, "Error: la factura no se grabó: %s\n", qPrintable(refusal));
    return r == SaveResult::Committed;
}

// By hand, under the lock: in one statement the number drawn, the entry with its lines, the
// header with its detail and amounts, a free-text article and a line per liquidation, the due
// item, the tax, and the liquidations linked, counting those it could link.
bool invoiceByPlain(const QList<liq::Billable>& bill, const InvoiceScene& s)
{
    const Totals t = totals(bill);
    QStringList names, amounts, keys;
    for (const liq::Billable& b : bill) {
        names << QStringLiteral("\"LIQUIDACION INTERNACIÓN Nº %1\"").arg(b.number);
        amounts << text(b.amount);
        keys << QString::number(b.key);
    }
    run("begin");
    run(PlainLock);
    PGresult* r = rawParams(
        QStringLiteral(
            "with n as (update numerado_prin set ulti_num = ulti_num + 1 where nume_num = 'NBFA' "
            "returning lpad(ulti_num::text, 8, '0') as v), "
            "m as (update numerado_prin set ulti_num = ulti_num + 1 where nume_num = 'NDIA' "
            "returning lpad(ulti_num::text, 8, '0') as v), "
            "e as (insert into asientos_prin (sucu_asi, asie_asi, tasi_rgt, nume_asi, fech_asi, alta) select '1', "
            "'DIA' || m.v, (select tasi_rgt from tipoasie_prin where tasi_tas = 'DIA'), m.v, '2026-07-02', now() "
            "from m returning asie_rgt), "
            "ed as (insert into asientos_deta (asie_rgt, afec_rgt, refe_asd, deta_asd, merc_rgt, pari_asd, mone_asd, "
            "fech_asd_alta) select e.asie_rgt, %1, 'FACTURA N° 0001-' || n.v, 'FACTURA A CLIENTE 1', %2, 1, 'P', now() "
            "from e, n), "
            "ep as (insert into asientos_pari (asie_rgt, mone_asp, pari_asp) select asie_rgt, 'P', 1 from e), "
            "el as (insert into asientos_cuen (asie_rgt, item_asc, cuen_rgt, debe_asc, habe_asc, sald_asc, impo_asc, "
            "mone_asc, pari_asc) select e.asie_rgt, l.i, c.cuen_rgt, l.d, l.h, coalesce(l.d, 0) - coalesce(l.h, 0), "
            "coalesce(l.d, 0) - coalesce(l.h, 0), 'P', 1 from e, (values (1, '1130000000', %3::numeric, 0::numeric), "
            "(2, '2140000000', 0, %4), (3, '4110000000', 0, %5)) l(i, a, d, h) join cuentas_prin c on c.cuen_cta = "
            "l.a), "
            "h as (insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, fech_com, "
            "enti_rgt, merc_rgt, alta, asie_rgt) select '1', 'BFA' || n.v || '0001', %6, 'BFA', '0001', n.v, "
            "'2026-07-02', %7, %2, now(), e.asie_rgt from n, e returning comp_rgt), "
            "hd as (insert into comproba_deta (comp_rgt, clea_cod, cuen_rgt) select comp_rgt, 0, (select cuen_rgt from "
            "cuentas_prin where cuen_cta = '1130000000') from h), "
            "hi as (insert into comproba_impo (comp_rgt, subt_coi, desc_coi_porc, desc_coi_impo, tota_coi, punt_coi, "
            "mone_coi, pari_coi) select comp_rgt, %5, 0, 0, %3, 0, 'P', 1 from h), "
            "x as (update numerado_prin set ulti_num = ulti_num + %8 where nume_num = 'ESC' "
            "returning ulti_num - %8 as base), "
            "t as (select x.base + u.n as code, u.name, u.amount, u.n from x, unnest($1::text[], $2::numeric[]) with "
            "ordinality u(name, amount, n)), "
            "a as (insert into articulo_prin (arti_art, tart_rgt, tart_art, nomb_art, alta) select lpad(t.code::text, "
            "20, '0'), (select tart_rgt from tipoarti_prin where tart_tar = 'ESC'), 'ESC', t.name, now() from t "
            "returning arti_rgt, arti_art), "
            "al as (insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa, prec_coa, boni_coa, impo_coa, "
            "pend_coa, cost_coa, cuen_rgt, ctim_rgt) select h.comp_rgt, t.n, a.arti_rgt, 1, t.amount, 0, t.amount, 0, "
            "0, (select "
            "cuen_rgt from "
            "cuentas_prin where cuen_cta = '4110000000'), (select ctim_rgt from cateimpo_prin where ctim_cti = "
            "'0003') from h, t join a on a.arti_art = lpad(t.code::text, 20, '0')), "
            "v as (insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) select comp_rgt, "
            "1, %3, %3, '2026-08-01' from h), "
            "ti as (insert into comproba_impu (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete) select "
            "comp_rgt, '0001', %5, 21, %4 from h), "
            "lk as (update liquidac_prin l set comp_rgt = h.comp_rgt from h where l.liqu_rgt = any($3::int[]) and not "
            "exists (select 1 from comproba_prin f where f.comp_rgt = l.comp_rgt and f.anul is null) returning 1) "
            "select (select count(*) from lk) = %8, (select comp_rgt from h)")
            .arg(s.assignment)
            .arg(s.market)
            .arg(text(t.total), text(t.tax), text(t.subtotal))
            .arg(s.type)
            .arg(s.customerKey)
            .arg(bill.size()),
        {('{' + names.join(',') + '}').toUtf8(), ('{' + amounts.join(',') + '}').toUtf8(),
         ('{' + keys.join(',') + '}').toUtf8()});
    const bool linked = QByteArray(PQgetvalue(r, 0, 0)) == "t";
    lastInvoice = std::atoi(PQgetvalue(r, 0, 1));
    PQclear(r);
    run(linked ? "commit" : "rollback");
    return linked;
}

// The rows of a saved invoice beyond those that hold its key: its entry's and its articles'.
QList<QPair<QString, QList<QJsonObject>>> invoiceExtras(int invoice)
{
    QList<QPair<QString, QList<QJsonObject>>> out;
    const QString entry = QStringLiteral("(select asie_rgt from comproba_prin where comp_rgt = %1)").arg(invoice);
    const QString articles = QStringLiteral("(select arti_rgt from comparti_prin where comp_rgt = %1)").arg(invoice);
    for (const auto& [table, where, order] :
         {std::tuple{"asientos_prin", entry, "asie_rgt"}, std::tuple{"asientos_deta", entry, "asie_rgt"},
          std::tuple{"asientos_pari", entry, "asie_rgt"}, std::tuple{"asientos_cuen", entry, "item_asc"},
          std::tuple{"articulo_prin", articles, "arti_rgt"}, std::tuple{"articulo_deta", articles, "arti_rgt"},
          std::tuple{"articulo_cont", articles, "arti_rgt"}, std::tuple{"articulo_obse", articles, "arti_rgt"}}) {
        const QString key = QString::fromLatin1(table).startsWith(QLatin1String("asientos"))
                                ? QStringLiteral("asie_rgt")
                                : QStringLiteral("arti_rgt");
        out.append({QString::fromLatin1(table),
                    jsonRows(QStringLiteral("select to_jsonb(t) from %1 t where %2 in %3 order by %4")
                                 .arg(QLatin1String(table), key, where, QLatin1String(order)))});
    }
    return out;
}

// Two invoices by the program and one by hand just after: the same rows in every table that
// holds the invoice's key, and in its entry's and articles', but for what goes on between saves.
bool sameInvoices(const char* what, InvoiceScene& s)
{
    int ours[2] = {0, 0};
    for (int& key : ours) {
        if (!invoiceByProgram(s.take(), s))
            return false;
        key = lastInvoice;
    }
    if (!invoiceByPlain(s.take(), s))
        return false;
    const int theirs = lastInvoice;
    if (!sameDocument(what, ours[0], ours[1], theirs))
        return false;
    const auto a = invoiceExtras(ours[0]), b = invoiceExtras(ours[1]), c = invoiceExtras(theirs);
    qsizetype fields = 0, rows = 0;
    for (qsizetype t = 0; t < a.size(); ++t) {
        if (!sameThree(what, a[t].first, a[t].second, b[t].second, c[t].second, &fields))
            return false;
        rows += a[t].second.size();
    }
    std::printf("  %s: %lld filas del asiento y los artículos, %lld valores, los mismos de ambos lados\n", what,
                static_cast<long long>(rows), static_cast<long long>(fields));
    return true;
}

// ---- the receipt

struct ReceiptScene {
    int receipt = 0;
    docwriters::Rows rows;
};

// A receipt of customer C0001 with the application panel's rows of the first `count` due items of
// its invoices as the document form hands them to the writer: the applied document's key in
// column 11, the item in 4, what it applies as pending (6) less left (7). Second and later items
// are among them, and every 5th item is paid in part, 1,25 left.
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
        r[7] = s.rows.size() % 5 == 0 ? QStringLiteral("1,25") : QStringLiteral("0");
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
// amounts given back to the items in one statement, the new ones inserted (what is pending less
// what is left, numbered and signed in the statement) and taken from the items in another, then the same check of what
// is left pending, all under the lock.
bool receiptByPlain(const ReceiptScene& s)
{
    QStringList docs, items, amounts, left;
    for (const QStringList& r : s.rows) {
        docs << r[11];
        items << r[4];
        amounts << QString(r[6]).replace(QLatin1Char(','), QLatin1Char('.'));
        left << QString(r[7]).replace(QLatin1Char(','), QLatin1Char('.'));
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
            + ", a.n, a.d, a.i, (a.v - a.l) * t.ccte_tcm from unnest($1::int[], $2::int[], $3::numeric[], "
              "$4::numeric[]) with ordinality a(d, i, v, l, n) join comproba_prin c on c.comp_rgt = a.d join tipocomp_prin t on t.tcom_rgt = c.tcom_rgt "
              "returning comp_rgt_rela, item_cow_rela, impo_cow) update compvenc_prin v set pend_coc = v.pend_coc - "
              "s.s from (select comp_rgt_rela r, item_cow_rela i, sum(coalesce(impo_cow, 0)) s from i group by 1, 2) "
              "s where v.comp_rgt = s.r and v.item_coc = s.i",
        {('{' + docs.join(',') + '}').toUtf8(), ('{' + items.join(',') + '}').toUtf8(),
         ('{' + amounts.join(',') + '}').toUtf8(), ('{' + left.join(',') + '}').toUtf8()}));
    // Each item applied exists in a document that stands and keeps what was pending on its side.
    const bool stands =
        one("select not exists (select 1 from (select comp_rgt_rela r, item_cow_rela i, min(impo_cow) lo, "
            "max(impo_cow) hi from comprela_venc where comp_rgt = "
            + key
            + " group by 1, 2) a left join comproba_prin c on c.comp_rgt = a.r left join compvenc_prin v on "
              "v.comp_rgt = a.r and v.item_coc = a.i where c.anul is not null or v.comp_rgt is null or not ((a.lo "
              ">= 0 and v.pend_coc >= 0) or (a.hi <= 0 and v.pend_coc <= 0)))")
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
    undoLiquidation();
    if (!refusesTakenLines(s))
        std::exit(1);
    const Times t = rounds(
        7, undoLiquidation, [&] { return liquidationByProgram(s); }, [&] { return liquidationByPlain(s); });
    undoLiquidation();
    print(qPrintable(QStringLiteral("Liquidación de %1 líneas grabada").arg(count)), "Liqu_grb bajo el bloqueo", t);
    return t;
}

// The invoice of `lines` liquidations: three invoices compared, then the rounds, each on
// liquidations of its own.
Times invoice(int lines)
{
    constexpr int Rounds = 7;
    InvoiceScene s = invoiceScene(lines, 4 + 2 * Rounds);
    if (!sameInvoices(qPrintable(QStringLiteral("factura de %1 liquidaciones, filas guardadas").arg(lines)), s))
        std::exit(1);
    // What the program sends for one invoice, against the plain side's four (begin, the lock, the
    // one statement, commit).
    bool saved = false;
    const QStringList sent = tracedStatements([&] { saved = invoiceByProgram(s.take(), s); });
    if (!saved)
        std::exit(1);
    std::printf("  sentencias de una factura por el programa: %lld (directas: 4)\n",
                static_cast<long long>(sent.size()));
    for (const QString& line : sent)
        std::printf("    %s\n", qPrintable(line.left(140)));
    const Times t = rounds(
        Rounds, [] {}, [&] { return invoiceByProgram(s.take(), s); }, [&] { return invoiceByPlain(s.take(), s); });
    print(qPrintable(QStringLiteral("Factura de %1 liquidaciones, de \"Exportar\" al asiento").arg(lines)),
          "Fact_ent, Grab_new, Gene_asie, Grab_par, Fact_mar", t);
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
    const Times invTenth = invoice(20), invWhole = invoice(200);
    const Times recTenth = receipt(20), recWhole = receipt(200);

    std::printf("\n");
    goal("liquidación de 1.000 líneas, Liqu_grb / sentencias directas", liqWhole.ratio, 2.0);
    growth("liquidación, Liqu_grb", liqTenth.program, liqWhole.program);
    goal("factura de 200 liquidaciones, funciones del programa / sentencias directas", invWhole.ratio, 2.0);
    growth("factura de liquidaciones, funciones del programa", invTenth.program, invWhole.program);
    goal("recibo aplicado a 200 vencimientos, Grab_apl / sentencias directas", recWhole.ratio, 2.0);
    growth("recibo aplicado, Grab_apl", recTenth.program, recWhole.program);
    return goalsStatus();
}
