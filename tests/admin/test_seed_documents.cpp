// Seeding of document states, numerators, document types with their settings, entity types and
// tax-liquidation types: from the delivered catalog, and from small catalogs whose keys have
// gaps, lack a column or hold no rows.
#include "admin/logic/seed_commercial.h"
#include "admin/logic/seed_documents.h"
#include "admin/logic/seed_values.h"
#include "admin/logic/seeding.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "seedtest.h"
#include "support/dbtest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace velmor::test {
namespace {

// Every row of a query as its values joined by "|", Null as "~".
QStringList rows(const QString& sql, const ConnectionPtr& cnx = nullptr)
{
    // Rows of both databases come back in the same textual form, so a list read from the catalog
    // can be compared directly with one read from the environment. Without a connection argument
    // the tests read the environment; with Cnx_auxi they read the catalog.
    return queryRows(sql, cnx, QStringLiteral("~"));
}

// Sorts here instead of in SQL, so that a comparison doesn't depend on how each database orders
// text. Repeated rows are kept, so a row copied twice still makes two lists differ.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

// The tables the phases read, with the columns they read, for catalogs made by the tests.
const char* const catalogTables = R"(
create table ESTACOMP_PRIN (ecmp_rgt int, ecmp_ecm text, nomb_ecm text, orde_ecm int, comp_ecm int, fina_ecm int, impr_ecm int);
create table CATEIMPO_PRIN (ctim_rgt int, ctim_cti text, nomb_cti text, tcti_cti text);
create table AFECTACI_PRIN (afec_rgt int, afec_afe text, nomb_afe text);
create table CONDPAGO_PRIN (cond_rgt int, cond_cnd text, nomb_cnd text, tipo_cnd text, area_cnd text);
create table CONDPAGO_VENC (cond_rgt int, item_cnv int, dias_cnv int, porc_cnv real);
create table ARTICULO_PRIN (arti_rgt int, arti_art text, nomb_art text, tart_art text);
create table ARTICULO_DETA (arti_rgt int, ctim_rgt int);
create table TIPOCOMP_PRIN (tcom_rgt int, tcom_tcm text, nomb_tcm text, atcm_tcm text, ccte_tcm int, cont_tcm_infl int,
                            banc_tcm_infl int, punt_tcm text);
create table TIPOCOMP_DETA (tcom_rgt int, tart_tcd text, arti_rgt int, tart_tcd_omis text, cond_rgt int, ctim_rgt int,
                            tipo_tcd_movi text, dife_tcd_arti int, sali_tcd int, copi_tcd int, reng_tcd int,
                            plan_tcd text);
create table TIPOCOMP_CONT (tcom_rgt int, afec_rgt int, tasi_tcc text);
create table TIPOCOMP_EXIS (tcom_rgt int, exis_tcx int, alma_rgt_prin int, alma_rgt_secu int);
create table TIPOCOMP_RELA (tcom_rgt int, tcom_rgt_rela int, obli_tcr int, requ_tcr_auto int, pend_tcr_arti int,
                            pend_tcr_infl int, pega_tcr int, punt_tcr int, enti_tcr int, ecmp_rgt_rela int,
                            tras_tcr_cant int, tras_tcr_prec int, rest_tcr text);
create table TIPOCOMP_ESTA (tcom_rgt int, ecmp_rgt int);
create table TIPOCOMP_CIVA (tcom_rgt int, civa_tci text, omis_tci int);
create table TIPOENTI_PRIN (tent_ten text, nomb_ten text, ccte_ten int);
create table TIPOLIQI_PRIN (tlqi_tli text, nomb_tli text, acot_tli int, nume_tli text, reng_tli int, plnt_tli text, obse_tli text);
create table TIPOLIQI_COLU (tlqi_tlc text, colu_tlc int, nomb_tlc text, anch_tlc int, inde_tlc int);
create table TIPOLIQI_IMPU (tlqi_tlm text, colu_tlm text, secu_tlm text, impu_tlm text, cori_tlm text);
create table TIPOLIQI_TCOM (tlqi_tlt text, tcom_tlt text, acti_tlt int);
)";

// Keys with gaps and out of order everywhere, Nulls and zeros where values may be missing,
// rows that hang on types the copy leaves out.
const char* const gappedRows = R"(
insert into ESTACOMP_PRIN values (9,'CUM','CUMPLIDO',3,0,1,0), (3,'PEN','',null,null,null,null), (7,'AUT','AUTORIZADO',2,0,0,1);
insert into CATEIMPO_PRIN values (4,'0001','GRAVADO','A'), (8,'0008','COMPROBANTES','T');
insert into AFECTACI_PRIN values (8,'EXI','EXISTENCIAS'), (2,'VEN','VENTAS'), (5,'COM','COMPRAS');
insert into CONDPAGO_PRIN values (20,'0002','A 30 DIAS','F',null), (10,'0001','CONTADO','I',null);
insert into ARTICULO_PRIN values (11,'A11','SIN DETALLE','PRO'), (12,'A12','DOCE','PRO'), (15,'A15','QUINCE','PRO');
insert into ARTICULO_DETA values (12,1), (15,1);
insert into TIPOCOMP_PRIN values (20,'FAC','FACTURA D''ORO','MNV',1,0,1,'S'), (10,'RMT','REMITO','RMV',null,1,0,'s'),
                                 (30,'OCO','ORDEN SIN EXISTENCIAS','SLC',0,0,0,'S'), (40,'PED','PEDIDO','PDV',0,0,0,null);
insert into TIPOCOMP_DETA values (20,'PRO',15,'PRO',10,4,'I',1,2,3,15,'COMPROBANTE'),
                                 (10,null,11,null,20,8,null,null,null,null,null,null),
                                 (30,null,null,null,null,null,null,0,0,0,0,null), (40,null,0,null,0,0,null,0,null,1,null,'');
insert into TIPOCOMP_CONT values (20,5,'DIA'), (10,8,null), (30,2,'DIA'), (40,3,'DIA');
insert into TIPOCOMP_EXIS values (20,-1,1,0), (10,1,null,2), (40,null,null,null);
insert into TIPOCOMP_RELA values (20,10,1,1,1,-1,1,1,1,7,1,0,'SOLO ''A'''), (10,30,1,0,0,0,0,0,0,null,0,0,null),
                                 (40,20,null,0,0,null,0,0,0,5,0,0,'');
insert into TIPOCOMP_ESTA values (20,9), (20,3), (30,3), (10,5);
insert into TIPOCOMP_CIVA values (20,'I',1), (10,'A',null), (30,'C',1);
insert into TIPOENTI_PRIN values ('CLI','CLIENTES',1), ('XYZ','OTROS',null);
insert into TIPOLIQI_PRIN values ('0001','LIBRO',1,'LIB',null,'PLN',null);
insert into TIPOLIQI_COLU values ('0001',1,'NETO',null,0), ('0001',2,'ALIC',800,1), ('0001',3,'X',100,null);
insert into TIPOLIQI_IMPU values ('0001','1','0001','IV21','B');
insert into TIPOLIQI_TCOM values ('0001','FAC',1), ('0001','OCO',1), ('0001','RMT',null);
)";

// Gives each test emptied tables and the helpers that stand in for the phases around the ones
// under test. The usual order in a test is catalog, tax categories, the Inco_ calls, then
// seedLaterMasters, because the later masters link themselves to document types that must already
// be there.
class SeedDocuments : public DbTest {
protected:
    // Engaged only by makeCatalog; tests on the delivered catalog leave it empty. It is a member
    // and not a local of makeCatalog, so the catalog object is still alive while the test body
    // reads from it.
    std::optional<SeedCatalog> catalog;

    void SetUp() override
    {
        DbTest::SetUp();
        // The expected rows hold literal keys, such as 1 for VAL and 7 for REM, so the identities
        // must start again at 1. Deleting the rows alone would let the numbering run on from the
        // previous test. The cascade also empties tables whose foreign keys point at these.
        ASSERT_TRUE(Grab_sql(QStringLiteral(
            "truncate table ESTACOMP_PRIN, NUMERADO_PRIN, TIPOCOMP_PRIN, TIPOCOMP_DETA, TIPOCOMP_CONT, TIPOCOMP_EXIS, "
            "TIPOCOMP_RELA, TIPOCOMP_ESTA, TIPOCOMP_CIVA, TIPOENTI_PRIN, TIPOLIQI_PRIN, TIPOLIQI_COLU, TIPOLIQI_IMPU, "
            "TIPOLIQI_TCOM, CATEIMPO_PRIN, AFECTACI_PRIN, CONDPAGO_PRIN, CONDPAGO_VENC, ESTAEXIS_PRIN, TIPOARTI_PRIN, "
            "ARTICULO_PRIN, ARTICULO_DETA, ARTICULO_CONT, ARTICULO_OBSE, ARTICULO_INGE restart identity cascade")));
    }
    void TearDown() override
    {
        // TearDown runs even when the test body stopped at a failed assertion, so Ubic_par doesn't
        // carry over into the next test.
        par().Ubic_par.clear();
        DbTest::TearDown();
    }

    // A catalog "ZERN" in the base folder, found before the delivered one.
    void makeCatalog(const QByteArray& script)
    {
        catalog.emplace(QStringLiteral("ZERN"));
        catalog->exec(script);
        // Comes after the script, so that the tables exist by the time a phase or a helper reads
        // them through Cnx_auxi.
        ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    }

    // Tax categories as their own phase writes them before: in code order, from the catalog.
    static void seedCategories()
    {
        // The new keys follow the order of the codes, whatever keys the catalog gave these rows.
        // Types must therefore find their category by its code.
        Recordset rs = Abre_rst(QStringLiteral("select * from CATEIMPO_PRIN order by ctim_cti"), false, Cnx_auxi);
        for (; !rs.eof(); rs.moveNext())
            ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti, tcti_cti) values (")
                                 + Lite_var(rs.field("ctim_cti")) + "," + Lite_var(rs.field("nomb_cti")) + ","
                                 + Lite_var(rs.field("tcti_cti")) + ")"));
    }

    // Assignments, the stock state, payment conditions and articles as their phases write them
    // afterwards, each linking the document types to its rows once they exist.
    static void seedLaterMasters()
    {
        // Article types come before the articles that name them; the three articles of gappedRows
        // are all of type PRO.
        ASSERT_TRUE(Grab_sql(QStringLiteral(
            "insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values ('PRO', 'PRODUCTOS', 'CON'), "
            "('FAM', 'FAMILIAS', Null)")));
        // In each pair the first call writes the rows and the second fills their new keys into the
        // document types. The && keeps the linking from running when the rows could not be
        // written.
        ASSERT_TRUE(Inco_afe() && Enla_afe());
        ASSERT_TRUE(Inco_eex() && Enla_eex());
        ASSERT_TRUE(Inco_cnd() && Enla_cnd());
        ASSERT_TRUE(Inco_art() && Enla_art());
    }

    // Runs a phase as it is registered, found by its number, so that the registration is tested
    // along with the work. It also requires that the phase reads ZERN and has neither caption nor
    // question. The test has already called Seed_cat for that catalog.
    static void runPhase(int number)
    {
        // The list is held in a local so that the iterator found below stays valid until the phase
        // has run.
        const auto phases = seedPhases();
        const auto it =
            std::find_if(phases.begin(), phases.end(), [&](const SeedPhase& p) { return p.number == number; });
        // Must stop here for an unknown number, because the lines below dereference the iterator.
        ASSERT_NE(it, phases.end()) << number;
        EXPECT_EQ(it->catalog, QStringLiteral("ZERN"));
        EXPECT_TRUE(it->caption.isEmpty() && it->question.isEmpty());
        ASSERT_TRUE(it->run());
    }

    // The same query gives the same rows in the catalog and in the environment.
    static void expectSame(const QString& sql)
    {
        const QStringList reference = sorted(rows(sql, Cnx_auxi));
        // Two empty lists would compare equal and prove nothing, so the catalog has to give at
        // least one row.
        EXPECT_FALSE(reference.isEmpty()) << sql.toStdString();
        EXPECT_EQ(sorted(rows(sql)), reference) << sql.toStdString();
    }
    // For tables whose columns differ between the two databases, or whose Nulls the copy turns
    // into another value. The first query writes the expected conversion into its own columns, for
    // instance coalesce(ccte_ten,0), and the second reads the result plainly.
    static void expectSame(const QString& referenceSql, const QString& environmentSql)
    {
        const QStringList reference = sorted(rows(referenceSql, Cnx_auxi));
        EXPECT_FALSE(reference.isEmpty()) << referenceSql.toStdString();
        EXPECT_EQ(sorted(rows(environmentSql)), reference) << environmentSql.toStdString();
    }
};

// Each entry follows the columns of numeratorsSql: "1|VAL|VALORES (ZERN)|0|~|~" is key 1, code
// VAL, its name, ulti_num 0, and Null in idtr_num and obse_num. The keys 1 to 7 matter, since
// other checks take the numerators of the document types to be those above 7.
const QStringList fixedNumerators{
    "1|VAL|VALORES (ZERN)|0|~|~", "2|ESC|ESCRITOS (ZERN)|0|~|~",      "3|CLI|CLIENTES|0|~|~",
    "4|PRO|PROVEEDORES|0|~|~",    "5|CLP|CLIENTES POTENCIALES|0|~|~", "6|DES|DESTINOS|0|~|~",
    "7|REM|REMITENTES|0|~|~",
};
// The rtrim removes trailing blanks from the code, which would otherwise show up inside the joined
// strings. Ordering by key makes the position in the list part of what is checked.
const QString numeratorsSql = QStringLiteral(
    "select nume_rgt, rtrim(nume_num), nomb_num, ulti_num, idtr_num, obse_num from NUMERADO_PRIN order by nume_rgt");

// Derives the expected states from the catalog itself, so the test keeps working when the
// delivered states change.
TEST_F(SeedDocuments, DeliveredStatesInKeyOrderThenTheSevenNumerators)
{
    ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    ASSERT_TRUE(Inco_ecm());
    QStringList expected;
    int n = 0;
    // Reading in catalog key order and counting from 1 gives the key each state must receive. The
    // final 0 is rest_ecm, which the copy sets on its own.
    for (const QString& row : rows(QStringLiteral("select ecmp_ecm, nomb_ecm, orde_ecm, comp_ecm, fina_ecm, impr_ecm "
                                                  "from ESTACOMP_PRIN order by ecmp_rgt"),
                                   Cnx_auxi))
        expected << QString::number(++n) + "|" + row + "|0";
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(
        rows(QStringLiteral("select ecmp_rgt, ecmp_ecm, nomb_ecm, orde_ecm, comp_ecm, fina_ecm, impr_ecm, rest_ecm "
                            "from ESTACOMP_PRIN order by ecmp_rgt")),
        expected);
    // These three columns must stay Null on every state, so the count of rows with a value in one
    // of them is 0.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from ESTACOMP_PRIN where ecmp_rgt_prev is not null or "
                                      "fech_ecm is not null or obse_ecm is not null")),
              "0");

    ASSERT_TRUE(Inco_num());
    EXPECT_EQ(rows(numeratorsSql), fixedNumerators);
}

TEST_F(SeedDocuments, DeliveredDocumentTypesWithTheirSettingsAndLists)
{
    ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    // Categories must be there before Inco_tcm, which translates them while it copies; the other
    // masters are linked afterwards.
    seedCategories();
    // States precede the types because the relations and state lists name them. Numerators precede
    // the types too: the seven fixed ones take keys 1 to 7 and those of the types follow.
    ASSERT_TRUE(Inco_ecm() && Inco_num() && Inco_tcm());
    seedLaterMasters();

    // Each type as the catalog holds it, the keys it names read back as the codes of their rows.
    const QString joins = QStringLiteral(
        " from TIPOCOMP_PRIN p join TIPOCOMP_DETA d on d.tcom_rgt=p.tcom_rgt join TIPOCOMP_CONT c on "
        "c.tcom_rgt=p.tcom_rgt"
        " join TIPOCOMP_EXIS x on x.tcom_rgt=p.tcom_rgt left join CATEIMPO_PRIN k on k.ctim_rgt=d.ctim_rgt"
        " left join CONDPAGO_PRIN n on n.cond_rgt=d.cond_rgt left join AFECTACI_PRIN a on a.afec_rgt=c.afec_rgt");
    // Shared by both queries, so the two sides cannot drift apart. The only keys compared as plain
    // numbers are alma_rgt_prin and alma_rgt_secu; the others are read through their codes.
    const QString common = QStringLiteral(
        "p.tcom_tcm, p.nomb_tcm, p.atcm_tcm, p.ccte_tcm, p.cont_tcm_infl, p.banc_tcm_infl, d.tart_tcd, d.tart_tcd_omis,"
        " d.tipo_tcd_movi, d.dife_tcd_arti, rtrim(k.ctim_cti), rtrim(n.cond_cnd), rtrim(a.afec_afe), c.tasi_tcc, "
        "x.exis_tcx,"
        " x.alma_rgt_prin, x.alma_rgt_secu");
    // The last three columns are where the databases differ. An 'S' in punt_tcm becomes 1 in
    // emis_tcm and anything else 0, the catalog key of the type is kept in alte_tcm, and nume_tcm
    // holds the type's own code. The inner joins restrict both sides to types that have all their
    // settings rows.
    expectSame("select " + common + ", case when p.punt_tcm='S' then 1 else 0 end, p.tcom_rgt, p.tcom_tcm" + joins,
               "select " + common + ", p.emis_tcm, p.alte_tcm, rtrim(p.nume_tcm)" + joins);
    // One type with 1 and one with 0, so that both outcomes of the punt_tcm rule are known to
    // occur in the delivered catalog.
    EXPECT_EQ(Rspt_sql("select emis_tcm from TIPOCOMP_PRIN where tcom_tcm='FAA'"), "1");
    EXPECT_EQ(Rspt_sql("select emis_tcm from TIPOCOMP_PRIN where tcom_tcm='FCA'"), "0");
    // A name with an accent, to show that the text keeps its characters on the way.
    EXPECT_EQ(Rspt_sql("select nomb_tcm from TIPOCOMP_PRIN where tcom_tcm='LIQ'"), "LIQUIDACIÓN DE CARGOS");
    // Three print settings turn Null into 0, while plan_tcd is compared as it is and may stay
    // Null.
    expectSame("select p.tcom_tcm, coalesce(d.sali_tcd,0), coalesce(d.copi_tcd,0), coalesce(d.reng_tcd,0), d.plan_tcd"
                   + joins,
               "select p.tcom_tcm, d.sali_tcd, d.copi_tcd, d.reng_tcd, rtrim(d.plan_tcd)" + joins);

    // One numerator per type, after the fixed ones.
    EXPECT_EQ(rows(numeratorsSql).mid(0, 7), fixedNumerators);
    // Every type brings a numerator with its own code and name, starting at 0. The condition on
    // the key skips the seven fixed ones.
    expectSame("select tcom_tcm, nomb_tcm, 0 from TIPOCOMP_PRIN",
               "select rtrim(nume_num), nomb_num, ulti_num from NUMERADO_PRIN where nume_rgt > 7");

    // What the copy sets the same on every type.
    const QString types = Rspt_sql("select count(*) from TIPOCOMP_PRIN");
    // Counts the rows that meet all conditions and compares with the number of types, so a single
    // type with another value makes the numbers differ.
    EXPECT_EQ(Rspt_sql("select count(*) from TIPOCOMP_PRIN where fide_tcm=0 and ccrd_tcm=0 and rest_tcm=0 "
                       "and esta_tcm_infl is null and emis_tcm_vali is null"),
              types);
    // Holds only after seedLaterMasters: cond_tcd_forz is 1 exactly where a payment condition is
    // linked, and the linking is done by Enla_cnd. Comparing with the number of types also
    // requires a complying settings row for as many types as there are.
    EXPECT_EQ(Rspt_sql("select count(*) from TIPOCOMP_DETA where ival_tcd=0 and list_tcd_forz=0 and list_tcd_enab=1 "
                       "and auto_tcd_impr=0 and pend_tcd_arti=1 and impo_tcd_maxi=999999 and impo_tcd_mini=0 "
                       "and maxi_tcd_arti=9999 and estr_tcd_arti=0 and enti_tcd_arti=0 and omis_tcd_arti=0 "
                       "and auto_tcd_arti=0 "
                       "and cond_tcd_forz = case when cond_rgt is null then 0 else 1 end "
                       "and list_rgt is null and plnt_rgt is null and ecmp_rgt is null and eval_rgt_ingr is null"),
              types);
    // Both state keys must point at the stock state with code R. They are filled by Enla_eex, so
    // this too depends on the later masters.
    EXPECT_EQ(
        Rspt_sql("select count(*) from TIPOCOMP_EXIS x join ESTAEXIS_PRIN e on e.eexi_eex='R' "
                 "where eexi_rgt_prin=e.eexi_rgt and eexi_rgt_secu=e.eexi_rgt and enab_tcx_prin=1 "
                 "and enab_tcx_secu=1 and traz_tcx=0 and traz_tcx_ingr=0 and ubic_tcx=0 and tipo_tcx_rela is null"),
        types);

    // One query serves both databases because it reads types and states by code. The left join
    // keeps relations that name no state.
    expectSame(QStringLiteral(
        "select a.tcom_tcm, b.tcom_tcm, r.obli_tcr, r.requ_tcr_auto, r.pend_tcr_arti, r.pend_tcr_infl, r.pega_tcr,"
        " r.punt_tcr, r.enti_tcr, e.ecmp_ecm, r.tras_tcr_cant, r.tras_tcr_prec, r.rest_tcr from TIPOCOMP_RELA r"
        " join TIPOCOMP_PRIN a on a.tcom_rgt=r.tcom_rgt join TIPOCOMP_PRIN b on b.tcom_rgt=r.tcom_rgt_rela"
        " left join ESTACOMP_PRIN e on e.ecmp_rgt=r.ecmp_rgt_rela"));
    // With "is distinct from" a Null counts as a difference, which <> would pass over, so orde_tcr
    // and tras_tcr_valo have to hold a real 0.
    EXPECT_EQ(
        Rspt_sql("select count(*) from TIPOCOMP_RELA where obli_tcr_exis<>0 or inhi_tcr_exis<>0 or agre_tcr_rela<>0 "
                 "or orde_tcr is distinct from 0 or tras_tcr_valo is distinct from 0"),
        "0");
    expectSame(QStringLiteral("select t.tcom_tcm, e.ecmp_ecm from TIPOCOMP_ESTA s join TIPOCOMP_PRIN t on "
                              "t.tcom_rgt=s.tcom_rgt join ESTACOMP_PRIN e on e.ecmp_rgt=s.ecmp_rgt"));
    expectSame(QStringLiteral("select t.tcom_tcm, c.civa_tci, c.omis_tci from TIPOCOMP_CIVA c join TIPOCOMP_PRIN t on "
                              "t.tcom_rgt=c.tcom_rgt"));
}

// Goes through the registered phases instead of calling the Inco_ functions, in ascending order
// because the liquidation types refer to document types already written.
TEST_F(SeedDocuments, DeliveredEntityAndLiquidationTypesThroughTheRegisteredPhases)
{
    ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    seedCategories();
    runPhase(14);
    runPhase(15);
    runPhase(16);

    // The numerator of an entity type is its own code, a Null ccte_ten becomes 0, and audi_ten is
    // 0 throughout.
    expectSame("select tent_ten, nomb_ten, tent_ten, coalesce(ccte_ten,0), 0 from TIPOENTI_PRIN",
               "select rtrim(tent_ten), nomb_ten, rtrim(nume_ten), ccte_ten, audi_ten from TIPOENTI_PRIN");
    // The entity types of the fixed numerators are numbered by them.
    EXPECT_EQ(Rspt_sql("select count(*) from TIPOENTI_PRIN t join NUMERADO_PRIN n on n.nume_num=t.nume_ten "
                       "where t.tent_ten in ('CLI','PRO','CLP','DES','REM')"),
              "5");

    expectSame("select tlqi_tli, nomb_tli, coalesce(acot_tli,0), nume_tli, coalesce(reng_tli,0), plnt_tli, obse_tli "
               "from TIPOLIQI_PRIN",
               "select tlqi_tli, nomb_tli, acot_tli, rtrim(nume_tli), reng_tli, plnt_tli, obse_tli from TIPOLIQI_PRIN");
    // The two numbers are treated in opposite ways: a missing anch_tlc becomes 0, whereas a 0 in
    // inde_tlc becomes Null.
    expectSame("select tlqi_tlc, colu_tlc, nomb_tlc, coalesce(anch_tlc,0), nullif(inde_tlc,0) from TIPOLIQI_COLU",
               "select tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc, inde_tlc from TIPOLIQI_COLU");
    expectSame(QStringLiteral("select tlqi_tlm, colu_tlm, secu_tlm, impu_tlm, cori_tlm from TIPOLIQI_IMPU"));
    // The catalog names the document type by code, the environment by key. Joining back to
    // TIPOCOMP_PRIN turns the key into the code again for the comparison.
    expectSame(
        "select tlqi_tlt, tcom_tlt, acti_tlt from TIPOLIQI_TCOM",
        "select l.tlqi_tlt, t.tcom_tcm, l.acti_tlt from TIPOLIQI_TCOM l join TIPOCOMP_PRIN t on t.tcom_rgt=l.tcom_rgt");
}

// Here the catalog keys and the new keys are made to differ on purpose, so that a key copied
// unchanged gives a wrong row or none. The checks run in two stages, before and after the later
// masters are linked.
TEST_F(SeedDocuments, GappedReferenceKeysAreTranslatedNeverCopied)
{
    makeCatalog(QByteArray(catalogTables) + gappedRows);
    // Tax categories already seeded in another order than the catalog's keys.
    ASSERT_TRUE(Grab_sql("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti) values ('0008','COMPROBANTES')"));
    // Written second, '0001' gets key 2 and '0008' key 1, while the catalog has them as 4 and 8.
    // FAC, with category 4, must therefore end with 2, and RMT, with 8, must end with 1.
    ASSERT_TRUE(Grab_sql("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti) values ('0001','GRAVADO')"));
    // The rows seeded later are numbered from 100 here, not from 1.
    for (const char* key : {"afectaci_prin', 'afec_rgt", "condpago_prin', 'cond_rgt", "articulo_prin', 'arti_rgt",
                            "estaexis_prin', 'eexi_rgt"})
        ASSERT_EQ(Rspt_sql(QStringLiteral("select setval(pg_get_serial_sequence('%1'), 100, false)").arg(key)), "100");
    ASSERT_TRUE(Inco_ecm() && Inco_num() && Inco_tcm() && Inco_ten() && Inco_tli());

    // States 3, 7 and 9 become 1, 2 and 3; blanks are Null, missing numbers 0.
    EXPECT_EQ(rows("select ecmp_rgt, ecmp_ecm, nomb_ecm, orde_ecm, comp_ecm, fina_ecm, impr_ecm, rest_ecm "
                   "from ESTACOMP_PRIN order by ecmp_rgt"),
              (QStringList{"1|PEN|~|0|0|0|0|0", "2|AUT|AUTORIZADO|2|0|0|1|0", "3|CUM|CUMPLIDO|3|0|1|0|0"}));

    // The type without stock settings is left out; "s" and Null do not number by point of issue.
    EXPECT_EQ(sorted(rows("select tcom_tcm, nomb_tcm, emis_tcm, alte_tcm, ccte_tcm, cont_tcm_infl, banc_tcm_infl "
                          "from TIPOCOMP_PRIN")),
              (QStringList{"FAC|FACTURA D'ORO|1|20|1|0|1", "PED|PEDIDO|0|40|0|0|0", "RMT|REMITO|0|10|0|1|0"}));
    // OCO has no row in TIPOCOMP_EXIS and is not copied, so it gets no numerator either.
    EXPECT_EQ(sorted(rows("select rtrim(nume_num), nomb_num, ulti_num from NUMERADO_PRIN where nume_rgt > 7")),
              (QStringList{"FAC|FACTURA D'ORO|0", "PED|PEDIDO|0", "RMT|REMITO|0"}));

    // Keys of rows that do not exist yet stay Null until their phase links them; categories are
    // translated at once.
    const QString keys = QStringLiteral(
        "select t.tcom_tcm, d.arti_rgt, d.cond_rgt, d.ctim_rgt, d.cond_tcd_forz, c.afec_rgt, c.tasi_tcc,"
        " x.exis_tcx, x.eexi_rgt_prin, x.alma_rgt_prin, x.eexi_rgt_secu, x.alma_rgt_secu from TIPOCOMP_PRIN t"
        " join TIPOCOMP_DETA d on d.tcom_rgt=t.tcom_rgt join TIPOCOMP_CONT c on c.tcom_rgt=t.tcom_rgt"
        " join TIPOCOMP_EXIS x on x.tcom_rgt=t.tcom_rgt");
    // A key of 0 means no key: category 0 of PED and alma_rgt_secu 0 of FAC both come out Null.
    // For exis_tcx it is the reverse, and the Null of PED becomes 0. The 2 of FAC and the 1 of RMT
    // are the translated categories.
    EXPECT_EQ(sorted(rows(keys)), (QStringList{"FAC|~|~|2|0|~|DIA|-1|~|1|~|~", "PED|~|~|~|0|~|DIA|0|~|~|~|~",
                                               "RMT|~|~|1|0|~|~|1|~|~|~|2"}));
    // The print settings as the reference gives them; none given prints nothing, with the 0 lines
    // per sheet the type's form writes for an empty box.
    EXPECT_EQ(sorted(rows("select t.tcom_tcm, d.sali_tcd, d.copi_tcd, d.reng_tcd, d.plan_tcd from TIPOCOMP_PRIN t"
                          " join TIPOCOMP_DETA d on d.tcom_rgt=t.tcom_rgt")),
              (QStringList{"FAC|2|3|15|COMPROBANTE", "PED|0|1|0|~", "RMT|0|0|0|~"}));

    // Each later phase links them by the code of the row the reference names; a key naming
    // nothing (an article without detail is not seeded) stays Null.
    seedLaterMasters();
    // The sequences were set with false as third argument, so the first row gets 100 itself. That
    // puts the new keys far from the catalog's 2, 5 and 8, and a copied key could not match by
    // chance.
    EXPECT_EQ(Rspt_sql("select min(afec_rgt) from AFECTACI_PRIN"), "100");
    // For FAC the catalog keys 5, 10, 4 and 15 lead to COM, 0001, 0001 and A15. PED names
    // assignment 3, which doesn't exist, and RMT names article 11, which has no detail; both stay
    // Null. Linking a payment condition also raises cond_tcd_forz from 0 to 1 for FAC and RMT.
    EXPECT_EQ(sorted(rows("select t.tcom_tcm, rtrim(a.afec_afe), rtrim(n.cond_cnd), rtrim(k.ctim_cti), r.arti_art,"
                          " d.cond_tcd_forz, e.eexi_eex, f.eexi_eex from TIPOCOMP_PRIN t"
                          " join TIPOCOMP_DETA d on d.tcom_rgt=t.tcom_rgt join TIPOCOMP_CONT c on c.tcom_rgt=t.tcom_rgt"
                          " join TIPOCOMP_EXIS x on x.tcom_rgt=t.tcom_rgt"
                          " left join AFECTACI_PRIN a on a.afec_rgt=c.afec_rgt left join CONDPAGO_PRIN n on"
                          " n.cond_rgt=d.cond_rgt left join CATEIMPO_PRIN k on k.ctim_rgt=d.ctim_rgt"
                          " left join ARTICULO_PRIN r on r.arti_rgt=d.arti_rgt"
                          " left join ESTAEXIS_PRIN e on e.eexi_rgt=x.eexi_rgt_prin"
                          " left join ESTAEXIS_PRIN f on f.eexi_rgt=x.eexi_rgt_secu")),
              (QStringList{"FAC|COM|0001|0001|A15|1|R|R", "PED|~|~|~|~|0|R|R", "RMT|EXI|0002|0008|~|1|R|R"}));

    // Lists: types and states by their new keys; rows of a type left out or of an unknown state
    // are passed over.
    EXPECT_EQ(sorted(rows(
                  "select a.tcom_tcm, b.tcom_tcm, r.ecmp_rgt_rela, r.obli_tcr, r.requ_tcr_auto, r.pend_tcr_infl,"
                  " r.enti_tcr, r.tras_tcr_prec, r.rest_tcr from TIPOCOMP_RELA r"
                  " join TIPOCOMP_PRIN a on a.tcom_rgt=r.tcom_rgt join TIPOCOMP_PRIN b on b.tcom_rgt=r.tcom_rgt_rela")),
              (QStringList{"FAC|RMT|2|1|1|-1|1|0|SOLO 'A'", "PED|FAC|~|0|0|0|0|0|~"}));
    // FAC keeps its states 9 and 3 as 3 and 1. The row of OCO goes because the type was left out,
    // and that of RMT because state 5 doesn't exist. In a relation the same unknown state only
    // leaves ecmp_rgt_rela Null, as seen for PED.
    EXPECT_EQ(sorted(rows(
                  "select t.tcom_tcm, s.ecmp_rgt from TIPOCOMP_ESTA s join TIPOCOMP_PRIN t on t.tcom_rgt=s.tcom_rgt")),
              (QStringList{"FAC|1", "FAC|3"}));
    // The query above joins the types and would hide a row without one; the plain count shows
    // there are no others.
    EXPECT_EQ(Rspt_sql("select count(*) from TIPOCOMP_ESTA"), "2");
    // The Null in omis_tci of RMT becomes 0, and the row of OCO is dropped with its type.
    EXPECT_EQ(sorted(rows("select t.tcom_tcm, c.civa_tci, c.omis_tci from TIPOCOMP_CIVA c join TIPOCOMP_PRIN t on "
                          "t.tcom_rgt=c.tcom_rgt")),
              (QStringList{"FAC|I|1", "RMT|A|0"}));
    EXPECT_EQ(Rspt_sql("select count(*) from TIPOCOMP_CIVA"), "2");

    // Entity types name their own code as numerator, which is not created for them.
    EXPECT_EQ(rows("select rtrim(tent_ten), nomb_ten, rtrim(nume_ten), ccte_ten, audi_ten from TIPOENTI_PRIN order by "
                   "tent_rgt"),
              (QStringList{"CLI|CLIENTES|CLI|1|0", "XYZ|OTROS|XYZ|0|0"}));
    // XYZ names a numerator that nobody has written, and the entity phase must not add one.
    EXPECT_EQ(Rspt_sql("select count(*) from NUMERADO_PRIN where nume_num='XYZ'"), "0");

    // The missing reng_tli becomes 0, but the missing obse_tli stays Null.
    EXPECT_EQ(
        rows("select tlqi_tli, nomb_tli, acot_tli, rtrim(nume_tli), reng_tli, plnt_tli, obse_tli from TIPOLIQI_PRIN"),
        QStringList{"0001|LIBRO|1|LIB|0|PLN|~"});
    // Covers each case of the two numbers: column 1 has Null and 0 and gives 0 and Null, column 2
    // keeps 800 and 1, and column 3 keeps 100 and a Null.
    EXPECT_EQ(rows("select tlqi_tlc, colu_tlc, nomb_tlc, anch_tlc, inde_tlc from TIPOLIQI_COLU order by colu_tlc"),
              (QStringList{"0001|1|NETO|0|~", "0001|2|ALIC|800|1", "0001|3|X|100|~"}));
    EXPECT_EQ(rows("select tlqi_tlm, colu_tlm, secu_tlm, impu_tlm, cori_tlm from TIPOLIQI_IMPU"),
              QStringList{"0001|1|0001|IV21|B"});
    // The row for OCO disappears with its type, and the Null in acti_tlt for RMT becomes 0.
    EXPECT_EQ(sorted(rows("select l.tlqi_tlt, t.tcom_tcm, l.acti_tlt from TIPOLIQI_TCOM l join TIPOCOMP_PRIN t on "
                          "t.tcom_rgt=l.tcom_rgt")),
              (QStringList{"0001|FAC|1", "0001|RMT|0"}));
}

// Tables without rows are a valid catalog: every call must succeed and write nothing of its own,
// except the numerators, which don't come from the catalog.
TEST_F(SeedDocuments, EmptyCatalogLeavesEmptyTablesAndTheFixedNumerators)
{
    makeCatalog(catalogTables);
    ASSERT_TRUE(Inco_ecm() && Inco_num() && Inco_tcm() && Inco_ten() && Inco_tli());
    EXPECT_EQ(rows(numeratorsSql), fixedNumerators);
    // Counts cannot be negative, so a sum of 0 proves that each of the eight tables is empty.
    EXPECT_EQ(Rspt_sql("select (select count(*) from ESTACOMP_PRIN) + (select count(*) from TIPOCOMP_PRIN)"
                       " + (select count(*) from TIPOCOMP_DETA) + (select count(*) from TIPOENTI_PRIN)"
                       " + (select count(*) from TIPOLIQI_PRIN) + (select count(*) from TIPOLIQI_COLU)"
                       " + (select count(*) from TIPOLIQI_IMPU) + (select count(*) from TIPOLIQI_TCOM)"),
              "0");
}

TEST_F(SeedDocuments, MissingReferenceColumnStopsAndNamesIt)
{
    QByteArray script(catalogTables);
    // Takes the last column out of TIPOCOMP_PRIN by its exact text. If the spacing in
    // catalogTables changes, this must change with it, or the column stays in place.
    script.replace(", punt_tcm text", "");
    makeCatalog(script);
    // The expected message has to be registered before the call that shows it. It names all four
    // tables that are read together, along with the missing column.
    scriptedUi().expect(
        QStringLiteral("La Tabla TIPOCOMP_PRIN (con TIPOCOMP_DETA, TIPOCOMP_CONT y TIPOCOMP_EXIS) de la "
                       "Base de Referencia ZERN No Tiene la Columna punt_tcm, No es Posible Continuar con la "
                       "Generación !!"));
    EXPECT_FALSE(Inco_tcm());
    // A false result alone could have another cause; this makes sure the message about the column
    // really appeared.
    EXPECT_TRUE(scriptedUi().allShown());
    // The phase has to stop before its first insert, so that no partly copied types remain.
    EXPECT_EQ(Rspt_sql("select count(*) from TIPOCOMP_PRIN"), "0");
}

} // namespace
} // namespace velmor::test
