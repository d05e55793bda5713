// The stock by article at a date over 1,000,000 stock movements (2,000 articles, five warehouses,
// valued by a price list) through the layer against a statement of its own written for the same
// answer (the movements summed before they meet the articles, the list's price read directly),
// the same rows checked value by value; the same statement at a tenth of the movements first, so
// that its time can be seen to grow no faster than they do.
#include "benchsupport.h"

#include "stock/logic/stockqueries.h"

#include <QCoreApplication>

#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

// The articles, warehouses and list, once.
void masters()
{
    for (const char* state : {"R", "T"})
        PQclear(rawQuery(QStringLiteral("insert into estaexis_prin (eexi_eex, nomb_eex) select '%1', 'ESTADO %1' where "
                                        "not exists (select 1 from estaexis_prin where eexi_eex = '%1')")
                             .arg(QLatin1String(state))));
    PQclear(rawQuery("insert into tipoarti_prin (tart_tar, nomb_tar, exis_tar) values ('ZBS', 'STOCK', 1)"));
    PQclear(
        rawQuery("insert into articulo_prin (arti_art, nomb_art, tart_rgt, tart_art) select 'ZB' || lpad(g::text, "
                 "5, '0'), 'ARTICULO ' || g, t.tart_rgt, t.tart_tar from generate_series(1, 2000) g, tipoarti_prin t "
                 "where t.tart_tar = 'ZBS'"));
    PQclear(rawQuery("insert into almacene_prin (alma_alm, nomb_alm, rest_alm, nega_alm) select 'ZB' || g, "
                     "'ALMACEN ' || g, 0, 0 from generate_series(1, 5) g"));
    PQclear(rawQuery("insert into listprec_prin (list_lis, nomb_lis) values ('ZBL', 'LISTA')"));
    PQclear(rawQuery("insert into listprec_arti (list_rgt, arti_rgt, prec_lpa) select l.list_rgt, a.arti_rgt, "
                     "10 + a.arti_rgt % 90 + 0.25 from listprec_prin l, articulo_prin a where l.list_lis = 'ZBL' and "
                     "a.arti_art like 'ZB%'"));
}

// The documents numbered first to last, ten movements each, the tenth of another state (which
// the stock of the real state must leave out), dated over the year past the stock's limit, and
// the stock the triggers would keep for all the movements so far.
void movements(int first, int last)
{
    const QString docs = QStringLiteral("insert into comproba_prin (sucu_com, comp_com, fech_com, alta) select 'A', "
                                        "'ZS' || g, date '2026-01-01' + (g % 365), date '2026-01-01' + (g % 365) "
                                        "from generate_series(%1, %2) g");
    PQclear(rawQuery(docs.arg(first).arg(last)));
    const QString lines = QStringLiteral(
        "insert into compexis_prin (comp_rgt, item_coe, arti_rgt, alma_rgt, eexi_rgt, cant_coe, impo_coe) "
        "select c.comp_rgt, i, (select min(arti_rgt) from articulo_prin where arti_art like 'ZB%') + "
        "(c.comp_rgt * 7 + i * 13) % 2000, (select min(alma_rgt) from almacene_prin where alma_alm like 'ZB%') + "
        "(c.comp_rgt + i) % 5, (select eexi_rgt from estaexis_prin where eexi_eex = case when i = 10 then 'T' else "
        "'R' end), "
        "case when i % 3 = 0 then -1.5 else 2.25 end, case when i % 3 = 0 then -15 else 22.5 end "
        "from comproba_prin c cross join generate_series(1, 10) i where c.comp_com like 'ZS%' and "
        "substr(c.comp_com, 3)::int between %1 and %2");
    PQclear(rawQuery(lines.arg(first).arg(last)));
    PQclear(rawQuery("delete from existenc_prin"));
    PQclear(rawQuery("insert into existenc_prin (alma_rgt, arti_rgt, eexi_rgt, cant_exi) select alma_rgt, arti_rgt, "
                     "eexi_rgt, sum(cant_coe) from compexis_prin group by alma_rgt, arti_rgt, eexi_rgt"));
}

// What a developer would write for the stock of the state at the date, valued at the list's own
// price (the run's list has a price for every article, in the local currency).
QString plainStock(const QString& state, const QString& list)
{
    return QStringLiteral(
               "with m as (select x.arti_rgt, x.alma_rgt, x.eexi_rgt, sum(x.cant_coe) as cant, max(c.fech_com) as fumv "
               "from compexis_prin x join comproba_prin c on c.comp_rgt = x.comp_rgt "
               "where c.fech_com <= '2026-11-30' and x.eexi_rgt = %1 group by x.arti_rgt, x.alma_rgt, x.eexi_rgt "
               "having sum(x.cant_coe) <> 0) "
               "select a.arti_rgt, a.arti_art, t.tart_tar, a.nomb_art, w.alma_alm, m.cant, "
               "m.cant * coalesce(round(p.prec_lpa, 4), 0), e.ubic_exi, e.cant_exi, m.fumv "
               "from m join articulo_prin a on a.arti_rgt = m.arti_rgt join tipoarti_prin t on t.tart_rgt = a.tart_rgt "
               "join almacene_prin w on w.alma_rgt = m.alma_rgt left join existenc_prin e on e.alma_rgt = m.alma_rgt "
               "and e.arti_rgt = m.arti_rgt and e.eexi_rgt = m.eexi_rgt left join listprec_arti p on p.list_rgt = %2 "
               "and p.arti_rgt = m.arti_rgt order by a.arti_art, w.alma_alm")
        .arg(state, list);
}

// The quantities and values by their value; the location and the dates as they are.
bool numeric(int column) { return column >= 5 && column != 7 && column != 9; }

// The form's statement read whole through the layer: the median of five rounds.
double layerSeconds(const QString& sql)
{
    std::vector<double> rounds;
    for (int round = 0; round < 5; ++round) {
        const auto a = Clock::now();
        for (Recordset rs = Abre_rst(sql); !rs.eof(); rs.moveNext())
            for (int c = 0; c < rs.fieldCount(); ++c)
                (void)rs.field(c);
        rounds.push_back(seconds(Clock::now() - a));
    }
    return median(rounds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int movements = sizeArgument(argc, argv, 1000000, 10000);
    if (!openEnvironment())
        return 1;
    // A tenth of the movements first, then the rest: the same statement timed on both.
    const int documents = movements / 10, tenthDocuments = documents / 10;
    generate(QStringLiteral("%1 movimientos de existencias").arg(tenthDocuments * 10), [&] {
        masters();
        ::movements(1, tenthDocuments);
    });

    StockByArticle s;
    s.limit = QStringLiteral("'20261130'");
    s.state = rawRows(QStringLiteral("select eexi_rgt from estaexis_prin where eexi_eex = 'R'")).value(0);
    s.list = rawRows(QStringLiteral("select list_rgt from listprec_prin where list_lis = 'ZBL'")).value(0);
    s.currency = QStringLiteral("Null");
    s.valuedAt = QStringLiteral("'20261130'");
    const QString sql = Exis_art(s);
    const QString plain = plainStock(s.state, s.list);
    if (!sameRows("Existencias por artículo, un décimo", layerValues(sql, numeric), rawValues(plain, numeric)))
        return 1;
    const double tenth = layerSeconds(sql);

    generate(QStringLiteral("los otros %1 movimientos").arg((documents - tenthDocuments) * 10),
             [&] { ::movements(tenthDocuments + 1, documents); });
    if (!sameRows("Existencias por artículo", layerValues(sql, numeric), rawValues(plain, numeric)))
        return 1;
    const double ratio = againstRaw(QStringLiteral("Existencias por artículo sobre %1 movimientos").arg(movements),
                                    QStringLiteral("consulta del formulario"), sql, plain);
    goal("existencias por artículo / consulta directa", ratio, 1.5);
    growth("existencias por artículo", tenth, layerSeconds(sql));
    return goalsStatus();
}
