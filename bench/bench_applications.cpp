// A receipt applied to many due items: 20,000 invoices of one customer, each with one due item,
// all applied by one receipt through the document writer (Grab_apl and the server's application
// writer) under the save lock, against the plain statements a developer would send for the same
// rows: one delete and one insert of the applications, numbered and signed in the statement.
// Each side starts from the receipt without applications; the applications both store and the
// pending amounts they leave are compared before the times count. Prints the medians and their
// ratio (goal: the writer <= 2 x the plain statements). Start it with bench/run-applications,
// which gives it a private server (PGHOST) and an environment of its own (VELMOR_BENCH_DB).
// The writer is timed on a tenth of the due items too.
//   bench_applications [VENCIMIENTOS]
#include "benchsupport.h"
#include "core/savelock.h"
#include "documents/docform/logic/documentwriters.h"

#include <QCoreApplication>
#include <QStringList>

#include <libpq-fe.h>

#include <cstdio>
#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

void run(const QString& sql) { PQclear(rawQuery(sql)); }

int receipt = 0;

// The invoices of a customer with one due item each, their amounts between 10 and 1,009.99, a
// second item on every 7th, and the receipt that pays them; a credit note among them applies
// with its own sign.
void seed(int items)
{
    run("insert into entidade_prin (tent_ent, enti_ent, nomb_ent) values ('CLI', 'C0001', 'CLIENTE UNO')");
    run("insert into tipocomp_prin (tcom_tcm, nomb_tcm, atcm_tcm, ccte_tcm) values ('FAC', 'FACTURA', 'VTA', 1), "
        "('NCR', 'NOTA DE CREDITO', 'VTA', -1), ('REC', 'RECIBO', 'COB', -1)");
    run(QStringLiteral("insert into comproba_prin (sucu_com, comp_com, tcom_com, tcom_rgt, enti_rgt, fech_com) "
                       "select '1', case when g % 50 = 0 then 'NCR' else 'FAC' end || lpad(g::text, 12, '0'), "
                       "case when g % 50 = 0 then 'NCR' else 'FAC' end, (select tcom_rgt from tipocomp_prin "
                       "where tcom_tcm = case when g % 50 = 0 then 'NCR' else 'FAC' end), (select enti_rgt from "
                       "entidade_prin where enti_ent = 'C0001'), date '2026-01-01' + g % 365 "
                       "from generate_series(1, %1) g")
            .arg(items));
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) "
        "select comp_rgt, 1, 10 + (comp_rgt * 37) % 100000 / 100.0, 10 + (comp_rgt * 37) % 100000 / 100.0, "
        "fech_com + interval '30 days' from comproba_prin");
    run("insert into compvenc_prin (comp_rgt, item_coc, impo_coc, pend_coc, fech_coc_venc) select comp_rgt, 2, 5.55, "
        "5.55, fech_com + interval '60 days' from comproba_prin where comp_rgt % 7 = 0");
    PGresult* r = rawQuery("insert into comproba_prin (sucu_com, comp_com, tcom_com, tcom_rgt, enti_rgt, fech_com) "
                           "select '1', 'REC000000000001', 'REC', tcom_rgt, (select enti_rgt from entidade_prin "
                           "where enti_ent = 'C0001'), date '2026-12-31' from tipocomp_prin where tcom_tcm = 'REC' "
                           "returning comp_rgt");
    receipt = std::atoi(PQgetvalue(r, 0, 0));
    PQclear(r);
    for (const char* table : {"comproba_prin", "compvenc_prin", "tipocomp_prin", "comprela_venc"})
        run(QStringLiteral("analyze %1").arg(QLatin1String(table)));
}

// The application panel's rows as the document form hands them to the writer: the applied
// document's key in column 11, the due item in 4, what it applies as pending (6) less left (7);
// every 5th item is paid in part, 1,25 left.
docwriters::Rows panel()
{
    docwriters::Rows rows;
    PGresult* r = rawQuery("select v.comp_rgt, v.item_coc, v.pend_coc from compvenc_prin v where v.comp_rgt <> "
                           + QString::number(receipt) + " order by v.fech_coc_venc, v.comp_rgt");
    rows.reserve(PQntuples(r));
    for (int i = 0; i < PQntuples(r); ++i) {
        QStringList row(12);
        row[4] = QString::fromLatin1(PQgetvalue(r, i, 1));
        row[6] = QString::fromLatin1(PQgetvalue(r, i, 2)).replace(QLatin1Char('.'), QLatin1Char(','));
        row[7] = i % 5 == 0 ? QStringLiteral("1,25") : QStringLiteral("0");
        row[11] = QString::fromLatin1(PQgetvalue(r, i, 0));
        rows << row;
    }
    PQclear(r);
    return rows;
}

bool viaWriter(const docwriters::Rows& rows)
{
    return Grab_exc(nullptr, QStringLiteral("COMPROBANTES"),
                    [&] {
                        return Elim_sql(QStringLiteral("delete from [COMPRELA_VENC] where comp_rgt = %1").arg(receipt))
                               && docwriters::Grab_apl(rows, receipt);
                    })
           == SaveResult::Committed;
}

// By hand: the rows as three arrays, numbered by their order and signed by the applied
// document's type in the insert itself.
void viaPlain(const docwriters::Rows& rows)
{
    QStringList docs, items, amounts, left;
    for (const QStringList& r : rows) {
        docs << r[11];
        items << r[4];
        amounts << QString(r[6]).replace(QLatin1Char(','), QLatin1Char('.'));
        left << QString(r[7]).replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const QString key = QString::number(receipt);
    run("begin");
    run("delete from comprela_venc where comp_rgt = " + key);
    PGresult* r =
        rawQuery("insert into comprela_venc (comp_rgt, item_cow, comp_rgt_rela, item_cow_rela, impo_cow) select " + key
                     + ", a.n, a.d, a.i, (a.v - a.l) * t.ccte_tcm from unnest(string_to_array(split_part($1, ';', 1), "
                       "',')::int[], string_to_array(split_part($1, ';', 2), ',')::int[], "
                       "string_to_array(split_part($1, ';', 3), ',')::numeric[], "
                       "string_to_array(split_part($1, ';', 4), ',')::numeric[]) with ordinality a(d, i, v, l, n) "
                       "join comproba_prin c on c.comp_rgt = a.d join tipocomp_prin t on t.tcom_rgt = c.tcom_rgt",
                 (docs.join(',') + ';' + items.join(',') + ';' + amounts.join(',') + ';' + left.join(',')).toUtf8());
    PQclear(r);
    run("commit");
}

QStringList stored()
{
    return rawRows("select a.item_cow, a.comp_rgt_rela, a.item_cow_rela, a.impo_cow, v.pend_coc from comprela_venc a "
                   "join compvenc_prin v on v.comp_rgt = a.comp_rgt_rela and v.item_coc = a.item_cow_rela "
                   "where a.comp_rgt = "
                   + QString::number(receipt) + " order by a.item_cow");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int items = sizeArgument(argc, argv, 20000, 100);
    if (!bench::openEnvironment())
        return 1;
    std::printf("Generando %d comprobantes con un vencimiento cada uno y el recibo que los aplica...\n", items);
    seed(items);
    const docwriters::Rows rows = panel();

    if (!viaWriter(rows)) {
        std::fprintf(stderr, "Error: el recibo no se grabó\n");
        return 1;
    }
    const QStringList ours = stored();
    viaPlain(rows);
    const QStringList theirs = stored();
    if (ours.size() != rows.size()) {
        std::fprintf(stderr, "Error: el recibo guardó %d aplicaciones\n", int(ours.size()));
        return 1;
    }
    if (!sameRows("aplicaciones del recibo y pendientes que dejan", ours, theirs))
        return 1;

    // Alternate rounds of both, so that drift on the server falls on both alike.
    std::vector<double> layer, plain, ratios;
    for (int round = 0; round < 5; ++round) {
        const auto b = Clock::now();
        if (!viaWriter(rows))
            return 1;
        const auto c = Clock::now();
        viaPlain(rows);
        const auto d = Clock::now();
        layer.push_back(seconds(c - b));
        plain.push_back(seconds(d - c));
        ratios.push_back(seconds(c - b) / seconds(d - c));
    }
    std::printf("\nRecibo aplicado a %d vencimientos:\n", items);
    std::printf("  Grab_apl y COMPAPLI_ACTU bajo el bloqueo %10.1f ms\n", median(layer) * 1000);
    std::printf("  sentencias directas                     %10.1f ms\n", median(plain) * 1000);
    goal("recibo aplicado, Grab_apl / sentencias directas", median(ratios), 2.0);

    // The same receipt applied to a tenth of the due items.
    const docwriters::Rows tenthRows = rows.mid(0, rows.size() / 10);
    std::vector<double> tenth;
    for (int round = 0; round < 5; ++round) {
        const auto b = Clock::now();
        if (!viaWriter(tenthRows))
            return 1;
        tenth.push_back(seconds(Clock::now() - b));
    }
    growth("recibo aplicado (Grab_apl)", median(tenth), median(layer));
    return goalsStatus();
}
