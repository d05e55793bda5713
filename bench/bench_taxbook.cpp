// The tax book of a month of 100,000 documents (two tax lines each, four columns, one of rates)
// through the execution layer against a statement of its own written for the book's four columns
// (each document's tax lines summed in one grouping by the document), the same rows checked value
// by value.
#include "benchsupport.h"

#include "taxes/logic/taxbook.h"

#include <QCoreApplication>
#include <QDateTime>

#include <vector>

using namespace velmor;
using namespace velmor::bench;

namespace {

// The taxes, types, columns and entities, once.
void masters()
{
    PQclear(rawQuery("insert into impuesto_prin (impu_imp, nomb_imp) values ('0001', 'IVA 21'), "
                     "('0002', 'IVA 10.5'), ('0003', 'PERCEPCION')"));
    PQclear(rawQuery("insert into tipocomp_prin (tcom_tcm, nomb_tcm) values ('ZBF', 'FACTURA'), ('ZBN', 'NOTA'), "
                     "('ZBX', 'REMITO')"));
    PQclear(rawQuery("insert into tipoliqi_prin (tlqi_tli, nomb_tli, acot_tli) values ('0001', 'IVA VENTAS', 0), "
                     "('0002', 'IVA COMPRAS', 0)"));
    PQclear(rawQuery("insert into liquimpu_prin (liqi_lqi, nomb_lqi, tlqi_lqi) values ('00000001', 'ESTA', '0001'), "
                     "('00000002', 'OTRA DEL TIPO', '0001'), ('00000003', 'DE OTRO TIPO', '0002')"));
    PQclear(
        rawQuery("insert into tipoliqi_tcom (tlqi_tlt, tcom_rgt, acti_tlt) select '0001', tcom_rgt, "
                 "case when tcom_tcm = 'ZBF' then 1 else -1 end from tipocomp_prin where tcom_tcm in ('ZBF', 'ZBN')"));
    PQclear(rawQuery("insert into tipoliqi_colu (tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc, inde_tlc) values "
                     "('0001', 1, 'NETO', 1000, null), ('0001', 2, 'TASA', 600, 1), ('0001', 3, 'IVA', 1000, null), "
                     "('0001', 4, 'PERC', 1000, null)"));
    PQclear(rawQuery("insert into tipoliqi_impu (tlqi_tlm, colu_tlm, secu_tlm, impu_tlm, cori_tlm) values "
                     "('0001', 1, '0001', '0001', 'B'), ('0001', 1, '0002', '0002', 'B'), "
                     "('0001', 2, '0001', '0001', 'A'), ('0001', 3, '0001', '0001', 'I'), "
                     "('0001', 3, '0002', '0002', 'I'), ('0001', 4, '0001', '0003', 'I')"));
    PQclear(rawQuery("insert into entidade_prin (tent_ent, enti_ent, nomb_ent) select 'CLI', lpad(g::text, 5, '0'), "
                     "'CLIENTE ' || g from generate_series(1, 1000) g"));
    PQclear(
        rawQuery("insert into entidade_deta (enti_rgt, fiva_end, cuit_end) select enti_rgt, "
                 "case when enti_rgt % 3 = 0 then 'CF' else 'RI' end, '30-' || lpad(enti_rgt::text, 8, '0') || '-1' "
                 "from entidade_prin where tent_ent = 'CLI' and enti_rgt % 50 <> 0"));
}

// The documents numbered first to last with their totals and two tax lines each, from the day
// before the month to the day after it; among them what the book keeps out (another branch, a
// type outside the book, documents another liquidation of the book's type holds) and what it
// keeps (cancelled documents, documents without their amounts row, documents this liquidation or
// a liquidation of another type holds).
void documents(int first, int last)
{
    const QString docs = QStringLiteral(
        "insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, fech_com, enti_rgt, "
        "anul) select case when g % 89 = 0 then 'B' else 'A' end, 'ZB' || g, t.tcom_rgt, t.tcom_tcm, '0001', "
        "lpad(g::text, 8, '0'), date '2026-12-31' + (g % 33), (select min(enti_rgt) from entidade_prin where tent_ent "
        "= 'CLI') + g % 1000, case when g % 97 = 0 then now() end from generate_series(%1, %2) g cross join lateral "
        "(select tcom_rgt, tcom_tcm from tipocomp_prin where tcom_tcm = case when g % 10 = 0 then 'ZBN' when g % 10 = "
        "5 then 'ZBX' else 'ZBF' end) t");
    PQclear(rawQuery(docs.arg(first).arg(last)));
    const QString mine =
        QStringLiteral("comp_com like 'ZB%' and substr(comp_com, 3)::int between %1 and %2").arg(first).arg(last);
    PQclear(
        rawQuery(QStringLiteral("insert into comproba_impo (comp_rgt, tota_coi, pari_coi) select comp_rgt, 121.37 + "
                                "comp_rgt % 500, case when comp_rgt % 7 = 0 then 1.5 else 1 end from comproba_prin "
                                "where comp_rgt % 53 <> 0 and ")
                 + mine));
    PQclear(
        rawQuery(QStringLiteral(
                     "insert into comproba_impu (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete) "
                     "select comp_rgt, '0001', 100.33 + comp_rgt % 500, 21, round((100.33 + comp_rgt % 500) * 0.21, 2) "
                     "from comproba_prin where ")
                 + mine));
    PQclear(rawQuery(
        QStringLiteral("insert into comproba_impu (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete) "
                       "select comp_rgt, case when comp_rgt % 2 = 0 then '0002' else '0003' end, 10.01, 10.5, 1.05 "
                       "from comproba_prin where ")
        + mine));
    // Liquidation 00000002 of the book's type holds every 41st document, this one (00000001) every
    // 43rd, and 00000003 of another type every 47th.
    PQclear(rawQuery(QStringLiteral("insert into liquimpu_comp (liqi_lqc, item_lqc, comp_rgt) select s.liq, "
                                    "coalesce((select max(x.item_lqc) from liquimpu_comp x where x.liqi_lqc = s.liq), "
                                    "0) + row_number() over (partition by s.liq order by s.comp_rgt), s.comp_rgt from "
                                    "(select case when comp_rgt % 41 = 0 then '00000002' when comp_rgt % 43 = 0 then "
                                    "'00000001' else '00000003' end as liq, comp_rgt from comproba_prin where "
                                    "(comp_rgt % 41 = 0 or comp_rgt % 43 = 0 or comp_rgt % 47 = 0) and ")
                     + mine + QStringLiteral(") s")));
}

// What a developer would write for this book: NETO the bases of 0001 and 0002, TASA the rate of
// 0001, IVA their taxes, PERC the tax of 0003; each line converted, signed by the document type
// and rounded to cents, a cancelled document listed with no amounts.
const char* const PlainBook =
    "select c.comp_rgt, c.comp_com, c.fech_com, c.tcom_com, c.punt_com, c.nume_com, "
    "case when c.anul is null then max(e.nomb_ent) else '**ANULADO**' end, "
    "case when c.anul is null then coalesce(max(d.fiva_end), '') || ' ' || coalesce(max(d.cuit_end), '') else '' end, "
    "case when c.anul is null then round(coalesce(max(i.tota_coi), 0) * coalesce(max(i.pari_coi), 1) * "
    "max(t.acti_tlt), 2) else 0 end, "
    "case when c.anul is null then sum(round(case when h.impu_coh in ('0001', '0002') then h.impo_coh_base else 0 end "
    "* coalesce(i.pari_coi, 1) * t.acti_tlt, 2)) else 0 end, "
    "case when c.anul is null then sum(round(case when h.impu_coh = '0001' then h.alic_coh else 0 end, 2)) else 0 end, "
    "case when c.anul is null then sum(round(case when h.impu_coh in ('0001', '0002') then h.impo_coh_dete else 0 end "
    "* coalesce(i.pari_coi, 1) * t.acti_tlt, 2)) else 0 end, "
    "case when c.anul is null then sum(round(case when h.impu_coh = '0003' then h.impo_coh_dete else 0 end "
    "* coalesce(i.pari_coi, 1) * t.acti_tlt, 2)) else 0 end "
    "from comproba_prin c join tipoliqi_tcom t on t.tcom_rgt = c.tcom_rgt and t.tlqi_tlt = '0001' "
    "left join entidade_prin e on e.enti_rgt = c.enti_rgt left join entidade_deta d on d.enti_rgt = c.enti_rgt "
    "left join comproba_impo i on i.comp_rgt = c.comp_rgt left join comproba_impu h on h.comp_rgt = c.comp_rgt "
    "where c.sucu_com = 'A' and c.fech_com >= '2027-01-01' and c.fech_com < '2027-02-01' and not exists (select 1 from liquimpu_comp lc "
    "join liquimpu_prin lp on lp.liqi_lqi = lc.liqi_lqc where lc.comp_rgt = c.comp_rgt and lp.tlqi_lqi = '0001' "
    "and lp.liqi_lqi <> '00000001') "
    "group by c.comp_rgt order by c.fech_com, c.comp_rgt";

// The amounts from the total on; codes of digits stay as they are.
bool numeric(int column) { return column >= 8; }

// The book's statement read whole through the layer: the median of five rounds.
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
    const int documents = sizeArgument(argc, argv, 100000);
    if (!openEnvironment())
        return 1;
    // A tenth of the documents first, then the rest: the same book timed on both.
    const int tenth = documents / 10;
    generate(QStringLiteral("%1 comprobantes con sus impuestos").arg(tenth), [&] {
        masters();
        ::documents(1, tenth);
    });

    BookSelection s;
    s.type = QStringLiteral("0001");
    s.branch = QStringLiteral("A");
    s.number = QStringLiteral("00000001");
    s.from = QStringLiteral("20270101");
    s.to = QStringLiteral("20270131");
    const QList<BookColumn> columns = Libr_col(s.type);
    const QString detail = Libr_det(s, columns);
    const QString plain = QString::fromUtf8(PlainBook);
    if (!sameRows("Libro de IVA, un décimo", layerValues(detail, numeric), rawValues(plain, numeric)))
        return 1;
    const double tenthSeconds = layerSeconds(detail);

    generate(QStringLiteral("los otros %1 comprobantes").arg(documents - tenth),
             [&] { ::documents(tenth + 1, documents); });
    if (!sameRows("Libro de IVA", layerValues(detail, numeric), rawValues(plain, numeric)))
        return 1;
    const double ratio =
        againstRaw(QStringLiteral("Libro de %1 comprobantes").arg(documents), QStringLiteral("libro"), detail, plain);
    goal("libro de liquidación de impuestos / consulta directa", ratio, 1.5);
    growth("libro de liquidación de impuestos", tenthSeconds, layerSeconds(detail));
    return goalsStatus();
}
