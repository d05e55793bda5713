/*
 * Checks which rows the server's joined views return when some of the rows behind them are
 * missing. Before each test the fixture fills master and document tables through run, adds the
 * companion rows that are not there yet, and then removes or completes chosen ones. The tests read
 * each view as one string per row and compare the whole list, so a surplus row fails as surely as
 * a lost one. The keys given in SetUp come back in the expected strings, so the two must be
 * changed together.
 */
#include "schemadbtest.h"

#include "schema/server.h"

#include <gmock/gmock.h>

using namespace velmor;
using testing::ElementsAre;

namespace {

class ServerViews : public test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        run({"insert into tipoarti_prin (tart_rgt, tart_tar, area_tar) values (1, 'MER', 'VEN')",
             "insert into articulo_prin (arti_rgt, arti_art, nomb_art, tart_rgt) values "
             "(10, 'FAM', 'Familia', 1), (11, 'A11', 'Con familia', 1), (12, 'A12', 'Sin familia', 1), "
             "(13, 'A13', 'Sin tipo', 99)",
             "insert into tipoenti_prin (tent_rgt, tent_ten) values (1, 'CLI')",
             "insert into entidade_prin (enti_rgt, tent_ent, enti_ent, nomb_ent) values "
             "(20, 'CLI', '00001', 'Cliente uno'), (21, 'CLI', '00002', 'Cliente sin detalle')",
             "insert into areatcom_prin (atcm_rgt, atcm_atc, nomb_atc) values (1, 'VEN', 'Ventas')",
             "insert into tipocomp_prin (tcom_rgt, tcom_tcm, nomb_tcm, atcm_tcm) values (1, 'FAC', 'Factura', 'VEN')",
             "insert into comproba_prin (comp_rgt, sucu_com, comp_com, tcom_rgt, enti_rgt) values "
             "(30, '1', 'FAC000001', 1, 20), (31, '1', 'FAC000002', 1, 21)",
             "insert into comparti_prin (comp_rgt, item_coa, arti_rgt, cant_coa) values (30, 1, 11, 2), (30, 2, 13, 1)",
             "insert into tipoasie_prin (tasi_rgt, tasi_tas) values (1, 'DIA')",
             "insert into afectaci_prin (afec_rgt, afec_afe) values (1, 'GEN')",
             "insert into asientos_prin (asie_rgt, sucu_asi, asie_asi, nume_asi, tasi_rgt) values "
             "(40, '1', 'A1', '1', 1), (41, '1', 'A2', '2', 1)",
             "insert into tipovouc_prin (tvou_rgt, tvou_tvo) values (1, 'VOU')",
             "insert into vouchers_prin (vouc_rgt, vouc_vou, tvou_rgt, enti_rgt, anul) values "
             "(50, 'V1', 1, 20, null), (51, 'V2', 1, 20, '2024-05-01'), (52, 'V3', 1, 999, null)"});
        // Companion rows, whether or not the masters' insert triggers wrote them.
        for (const char* t : {"articulo_deta:arti_rgt:articulo_prin", "entidade_deta:enti_rgt:entidade_prin",
                              "comproba_deta:comp_rgt:comproba_prin", "comproba_impo:comp_rgt:comproba_prin",
                              "asientos_deta:asie_rgt:asientos_prin"}) {
            // The parts are companion table, key column and master. The first entry inserts into
            // articulo_deta the arti_rgt of each articulo_prin row that has no companion yet, so a
            // row already written by a trigger is not doubled.
            const QStringList p = QString(t).split(':');
            run({QStringLiteral("insert into %1 (%2) select %2 from %3 m where not exists "
                                "(select 1 from %1 d where d.%2 = m.%2)")
                     .arg(p[0], p[1], p[2])});
        }
        // This has to follow the loop: the updates need the companion rows to exist, and the loop
        // would put back the entidade_deta row deleted here. Document 31 belongs to entity 21, so
        // it now lacks its entity's detail; of the two entries only 40 is given an afec_rgt.
        run({"update articulo_deta set arti_rgt_fami = 10 where arti_rgt = 11",
             "delete from entidade_deta where enti_rgt = 21",
             "update asientos_deta set afec_rgt = 1 where asie_rgt = 40"});
    }
    // ASSERT_TRUE returns from this function only: after a failed statement the rest of its list
    // is skipped, the test is marked failed with the SQL text, and the caller goes on.
    static void run(const QStringList& statements)
    {
        for (const QString& s : statements)
            ASSERT_TRUE(Grab_sql(s)) << s.toStdString();
    }
};

// A null operand makes a whole || string null in SQL, so optional columns pass through coalesce
// and show as '-'. A missing required source removes the row instead: article 13 is absent for
// want of its type, while article 12 stays without a family.
TEST_F(ServerViews, RowsFollowTheRequiredAndOptionalSources)
{
    // Every article with its type; the family's code and name when it has one.
    EXPECT_THAT(strs(column("select arti_rgx || ':' || coalesce(arti_art_fami, '-') || ':' || "
                            "coalesce(nomb_art_fami, '-') || ':' || tart_tar from articulo_view order by 1")),
                ElementsAre("10:-:-:MER", "11:FAM:Familia:MER", "12:-:-:MER"));
    // A document whose entity lacks its detail row is no row of the view.
    EXPECT_THAT(strs(column("select comp_rgx || ':' || tcom_tcm || ':' || atcm_atc || ':' || tent_ten || ':' || "
                            "nomb_ent from comproba_view")),
                ElementsAre("30:FAC:VEN:CLI:Cliente uno"));
    // Lines only for articles of the article view.
    EXPECT_THAT(strs(column("select comp_rgx || ':' || item_coa || ':' || arti_art || ':' || nomb_art "
                            "from comparti_view")),
                ElementsAre("30:1:A11:Con familia"));
    // An entry without an accounting assignment is no row of the view.
    EXPECT_THAT(strs(column("select asie_rgx || ':' || afec_afe from asientos_view")), ElementsAre("40:GEN"));
    // Every entity with its type, detail or not.
    EXPECT_THAT(strs(column("select enti_rgx || ':' || tent_ten || ':' || coalesce(enti_rgt_agru::text, '-') "
                            "from entidade_view order by 1")),
                ElementsAre("20:CLI:-", "21:CLI:-"));
    // A cancelled voucher stays; one whose entity is unknown has no entity name.
    EXPECT_THAT(strs(column("select vouc_rgx || ':' || (anul is not null)::int || ':' || coalesce(nomb_ent, '-') "
                            "|| ':' || tvou_tvo from vouchers_view order by 1")),
                ElementsAre("50:0:Cliente uno:VOU", "51:1:Cliente uno:VOU", "52:0:-:VOU"));
}

// Value 62 has type 2, which does not exist, so it must be absent; value 61 has a null state and
// must stay. The insert adds missing detail rows only, and the update then gives them the same
// amount and origin whoever wrote them.
TEST_F(ServerViews, AValueNeedsItsDetailAndTypeButNoState)
{
    // A value passed on by a document type that names no state for the pass is left with none:
    // it is still a value.
    run({"insert into tipovalo_prin (tval_rgt, tval_tvl, nomb_tvl) values (1, 'CH', 'Cheque')",
         "insert into estavalo_prin (eval_rgt, eval_evl) values (1, 'C')",
         "insert into valores_prin (valo_rgt, tval_rgt, nume_val, eval_rgt) values (60, 1, '123', 1), "
         "(61, 1, '124', Null), (62, 2, '125', 1)",
         "insert into valores_deta (valo_rgt, impo_vad, enti_rgt_orig) select valo_rgt, 100.50, 20 from "
         "valores_prin v where not exists (select 1 from valores_deta d where d.valo_rgt = v.valo_rgt)",
         "update valores_deta set impo_vad = 100.50, enti_rgt_orig = 20"});
    // The origin name comes from enti_rgt_orig 20; no value is given a cash box, hence the last
    // '-'.
    EXPECT_THAT(strs(column("select valo_rgx || ':' || tval_tvl || ':' || coalesce(eval_evl, '-') || ':' || impo_vad "
                            "|| ':' || nomb_ent_orig || ':' || coalesce(nomb_caj, '-') from valores_view order by "
                            "valo_rgx")),
                ElementsAre("60:CH:C:100.50:Cliente uno:-", "61:CH:-:100.50:Cliente uno:-"));
}

} // namespace
