// The tax book of a month of 100,000 documents (two tax lines each, four columns, one of rates)
// through the execution layer against the same statement sent by libpq, the same rows checked.
#include "benchsupport.h"

#include "taxes/logic/taxbook.h"

#include <QCoreApplication>
#include <QDateTime>

using namespace velmor;
using namespace velmor::bench;

namespace {

void seed(int documents)
{
    PQclear(rawQuery("insert into impuesto_prin (impu_imp, nomb_imp) values ('0001', 'IVA 21'), "
                     "('0002', 'IVA 10.5'), ('0003', 'PERCEPCION')"));
    PQclear(rawQuery("insert into tipocomp_prin (tcom_tcm, nomb_tcm) values ('ZBF', 'FACTURA'), ('ZBN', 'NOTA')"));
    PQclear(rawQuery("insert into tipoliqi_prin (tlqi_tli, nomb_tli, acot_tli) values ('0001', 'IVA VENTAS', 0)"));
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
                 "from entidade_prin where tent_ent = 'CLI'"));
    const QString docs = QStringLiteral(
        "insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, punt_com, nume_com, fech_com, enti_rgt, "
        "anul) select 'A', 'ZB' || g, t.tcom_rgt, t.tcom_tcm, '0001', lpad(g::text, 8, '0'), "
        "date '2027-01-01' + (g % 31), (select min(enti_rgt) from entidade_prin where tent_ent = 'CLI') + g % 1000, "
        "case when g % 97 = 0 then now() end from generate_series(1, %1) g cross join lateral (select tcom_rgt, "
        "tcom_tcm from tipocomp_prin where tcom_tcm = case when g % 10 = 0 then 'ZBN' else 'ZBF' end) t");
    PQclear(rawQuery(docs.arg(documents)));
    PQclear(
        rawQuery("insert into comproba_impo (comp_rgt, tota_coi, pari_coi) select comp_rgt, 121.37 + comp_rgt % 500, "
                 "case when comp_rgt % 7 = 0 then 1.5 else 1 end from comproba_prin where comp_com like 'ZB%'"));
    PQclear(rawQuery("insert into comproba_impu (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete) "
                     "select comp_rgt, '0001', 100.33 + comp_rgt % 500, 21, round((100.33 + comp_rgt % 500) * 0.21, 2) "
                     "from comproba_prin where comp_com like 'ZB%'"));
    PQclear(rawQuery("insert into comproba_impu (comp_rgt, impu_coh, impo_coh_base, alic_coh, impo_coh_dete) "
                     "select comp_rgt, case when comp_rgt % 2 = 0 then '0002' else '0003' end, 10.01, 10.5, 1.05 "
                     "from comproba_prin where comp_com like 'ZB%'"));
}

// The amounts from the total on; codes of digits stay as they are.
bool numeric(int column) { return column >= 8; }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int documents = sizeArgument(argc, argv, 100000);
    if (!openEnvironment())
        return 1;
    generate(QStringLiteral("%1 comprobantes con sus impuestos").arg(documents), [&] { seed(documents); });

    BookSelection s;
    s.type = QStringLiteral("0001");
    s.number = QStringLiteral("00000001");
    s.from = QStringLiteral("20270101");
    s.to = QStringLiteral("20270131");
    const QList<BookColumn> columns = Libr_col(s.type);
    const QString detail = Libr_det(s, columns);
    if (!sameRows("Libro de IVA", layerValues(detail, numeric), rawValues(serverText(detail), numeric)))
        return 1;
    const double ratio =
        againstRaw(QStringLiteral("Libro de %1 comprobantes").arg(documents), QStringLiteral("libro"), detail);
    goal("libro de liquidación de impuestos / consulta directa", ratio, 1.5);
    return goalsStatus();
}
