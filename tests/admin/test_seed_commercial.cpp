// The commercial masters of a new environment: entities, VAT conditions, entry types,
// currencies and payment conditions; articles, lines, article states, the general parameters
// and the commercial defaults.
#include "admin/FrmPGEN.h"
#include "admin/logic/seed_commercial.h"
#include "admin/logic/seeding.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/startparams.h"
#include "seedtest.h"
#include "support/dbtest.h"

#include <QDate>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// A fixed date in place of the clock. With ten years added, the validity ranges expected below run
// from 15/03/2027 to 15/03/2037.
const QDate Today(2027, 3, 15);

// Every row of a query, its fields as the workstation writes them, "|" between them.
QStringList rows(const QString& sql, const ConnectionPtr& cnx = nullptr)
{
    // The visible marker keeps a Null apart from an empty string, which would otherwise both read
    // as nothing between two bars.
    return queryRows(sql, cnx, QStringLiteral("<null>"));
}

// Fixture for the commercial phases. It pins today's date, renumbers the tables, and offers two
// ways to a reference: the delivered "ZERN" catalog, by calling Seed_cat directly, or one written
// by the test through fixtureCatalog.
class SeedCommercial : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Saved before it is replaced, since the provider is shared by the whole program and
        // TearDown has to put the original back for later tests.
        savedToday_ = todayProvider();
        todayProvider() = [] { return Today; };
        // The private database lives as long as the test program: start every test from empty
        // tables numbered from 1, as a new environment's are.
        ASSERT_TRUE(Grab_sql(QStringLiteral(
            "truncate table entidade_prin, entidade_deta, estaexis_prin, condfiva_prin, tipoasie_prin, monedas_prin, "
            "paridade_prin, condpago_prin, condpago_venc, articulo_prin, articulo_deta, articulo_cont, articulo_obse, "
            "articulo_inge, lineas_prin, estaarti_prin, parametr_prin, parametr_imag, mercados_prin, sucursal_prin, "
            "puntvent_prin, listprec_prin, transpor_prin, responsa_prin, zonas_prin, almacene_prin, cateimpo_prin, "
            "tipoarti_prin, tipoarti_eart, tipoenti_prin, tipocomp_prin, tipocomp_deta, tipocomp_cont, tipocomp_exis "
            "restart identity cascade")));
    }
    void TearDown() override
    {
        // Restored even when a test body ended early on a failed ASSERT, because the framework
        // still runs TearDown.
        todayProvider() = savedToday_;
        DbTest::TearDown();
    }

    // A failed ASSERT leaves only this helper, not the calling test; the statement is added to the
    // message so the failing insert can be recognised.
    static void sql(const QString& statement) { ASSERT_TRUE(Grab_sql(statement)) << statement.toStdString(); }

    // What earlier phases leave behind for these: entity types, article types and tax
    // categories (the categories in the given code order).
    static void earlierPhases(const QStringList& categoryCodes)
    {
        // Entities and articles refer to these type codes, so the rows must be there before
        // Seed_ent or Seed_art stores anything that uses them.
        sql(QStringLiteral("insert into [TIPOENTI_PRIN] (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), "
                           "('PRO', 'PROVEEDORES')"));
        sql(QStringLiteral(
            "insert into [TIPOARTI_PRIN] (tart_tar, nomb_tar, area_tar) values ('PRO', 'PRODUCTOS', 'CON'), "
            "('REP', 'REPUESTOS', Null), ('FAM', 'FAMILIAS', Null)"));
        // Keys follow the order of the list: {"0002", "0001"} gives category 0002 key 1 and 0001
        // key 2. Tests use this to make the environment's keys differ from the reference's.
        for (const QString& code : categoryCodes)
            sql(QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti) values (") + Lite_txt(code)
                + QStringLiteral(", 'CATEGORÍA ") + code + QStringLiteral("')"));
    }

    // A reference catalog "ZERN" of the given statements, in the base folder where the seeding
    // looks first.
    void fixtureCatalog(const QStringList& statements)
    {
        // Kept in a member so that it outlives this function: the Seed_ and Inco_ calls in the
        // test body read from it later.
        catalog_.emplace(QStringLiteral("ZERN"));
        for (const QString& s : statements)
            catalog_->exec(s.toUtf8());
        // Selected only after its tables are filled. The ASSERT ends this function alone, so a
        // failure here is recorded while the test goes on.
        ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    }

    // Same day/month/year form in which rows() returns a date field, so expected rows can be put
    // together as text.
    static QString date(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

private:
    std::function<QDate()> savedToday_;
    std::optional<SeedCatalog> catalog_;
};

// ---- the delivered catalog ----

TEST_F(SeedCommercial, EntitiesConditionsAndTheFixedVocabulary)
{
    // No tax categories here: the entities and payment conditions checked below are stored without
    // them.
    earlierPhases({});
    ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    ASSERT_TRUE(Seed_ent());

    // Every reference entity, valid for ten years from today, registered as a VAT payer.
    const QStringList reference = rows(QStringLiteral("select tent_ent, enti_ent, nomb_ent from [ENTIDADE_PRIN] "
                                                      "order by tent_ent, enti_ent"),
                                       Cnx_auxi);
    // Guards the comparison that follows, which two empty lists would also pass.
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(
        rows(QStringLiteral("select tent_ent, enti_ent, nomb_ent from [ENTIDADE_PRIN] order by tent_ent, enti_ent")),
        reference);
    // Here "15/03/2027|15/03/2037|I|99-99999999-9".
    const QString detail =
        date(Today) + QLatin1Char('|') + date(Today.addYears(10)) + QStringLiteral("|I|99-99999999-9");
    // One copy of the detail text per reference entity. The inner join drops an entity without a
    // detail row, so the list would come out short. No order is needed because all rows must be
    // equal.
    EXPECT_EQ(
        rows(QStringLiteral("select p.vali_ent_inic, p.vali_ent_fina, d.fiva_end, d.cuit_end from entidade_prin p "
                            "join entidade_deta d on d.enti_rgt = p.enti_rgt")),
        QStringList(reference.size(), detail));

    EXPECT_EQ(rows(QStringLiteral("select eexi_rgt, eexi_eex, nomb_eex from [ESTAEXIS_PRIN]")),
              QStringList{"1|R|REAL"});
    // Literal keys hold because SetUp restarted the numbering; the same goes for the other fixed
    // lists, whose order of insertion is thus part of what is tested.
    EXPECT_EQ(rows(QStringLiteral("select civa_rgt, civa_iva, nomb_iva from [CONDFIVA_PRIN] order by civa_rgt")),
              (QStringList{"1|A|NO CATEGORIZADO", "2|C|CONSUMIDOR FINAL", "3|E|EXENTO", "4|I|RESP. INSCRIPTO",
                           "5|M|RESP. MONOTRIBUTISTA", "6|O|NO RESPONSABLE", "7|X|EXTERIOR"}));
    EXPECT_EQ(
        rows(QStringLiteral("select tasi_rgt, tasi_tas, nomb_tas, area_tas from [TIPOASIE_PRIN] order by tasi_rgt")),
        (QStringList{"1|DIA|DIARIO|D", "2|APE|APERTURA|D", "3|CIE|CIERRE|D", "4|PRE|PRESUPUESTADO|P",
                     "5|RES|RESUMEN|R"}));
    EXPECT_EQ(rows(QStringLiteral("select mone_rgt, mone_mon, nomb_mon from [MONEDAS_PRIN] order by mone_rgt")),
              (QStringList{"1|P|PESO", "2|D|DOLAR", "3|E|EURO"}));
    // Each of the three currencies starts with one parity of 1. The rows are sorted by currency
    // code, so D comes before E and P, unlike the key order above.
    EXPECT_EQ(rows(QStringLiteral("select mone_prd, fech_prd, pari_prd from [PARIDADE_PRIN] order by mone_prd")),
              (QStringList{"D|25/09/1962|1", "E|25/09/1962|1", "P|25/09/1962|1"}));

    // Conditions as delivered, unrestricted; each instalment under the condition of its code.
    EXPECT_EQ(rows(QStringLiteral("select cond_cnd, nomb_cnd, tipo_cnd, area_cnd, rest_cnd from [CONDPAGO_PRIN] "
                                  "order by cond_cnd")),
              [] {
                  // The expectation is built from the catalog itself: the same columns read
                  // through Cnx_auxi, plus "|0" for rest_cnd, which is the unrestricted flag.
                  QStringList expected;
                  for (const QString& r : rows(QStringLiteral("select cond_cnd, nomb_cnd, tipo_cnd, area_cnd from "
                                                              "[CONDPAGO_PRIN] order by cond_cnd"),
                                               Cnx_auxi))
                      expected << r + QStringLiteral("|0");
                  return expected;
              }());
    // Shows the code of the condition instead of its key, because the two databases may number the
    // same condition differently. The same text can then run on both.
    const QString dues = QStringLiteral("select c.cond_cnd, v.item_cnv, v.dias_cnv, v.porc_cnv from [CONDPAGO_VENC] v "
                                        "join [CONDPAGO_PRIN] c on c.cond_rgt = v.cond_rgt order by 1, 2");
    EXPECT_EQ(rows(dues), rows(dues, Cnx_auxi));
    // Without this, a catalog and an environment both lacking instalments would pass as equal.
    EXPECT_FALSE(rows(dues).isEmpty());
}

TEST_F(SeedCommercial, ArticlesGeneralParametersAndCommercialDefaults)
{
    // Eight category codes are prepared so that the articles of the delivered catalog can find
    // theirs by code.
    earlierPhases({"0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008"});
    ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    ASSERT_TRUE(Seed_art());

    // Each article with a detail row, in key order, with its category found again by code.
    const QString articles =
        QStringLiteral("select a.arti_art, a.tart_art, a.nomb_art, c.ctim_cti from [ARTICULO_PRIN] a "
                       "join [ARTICULO_DETA] d on d.arti_rgt = a.arti_rgt "
                       "left join [CATEIMPO_PRIN] c on c.ctim_rgt = d.ctim_rgt order by a.arti_rgt");
    // Guards the next comparison against passing on two empty results. The category is left-joined
    // in the query, so an article without one still appears, with a Null.
    ASSERT_FALSE(rows(articles).isEmpty());
    EXPECT_EQ(rows(articles), rows(articles, Cnx_auxi));
    // Whatever the number of articles, distinct folds them into one row per type. The join runs
    // over the numeric key tart_rgt, so it also shows that the type key was resolved, not just the
    // code copied.
    EXPECT_EQ(rows(QStringLiteral("select distinct vali_art_inic, vali_art_fina, t.tart_tar from articulo_prin a "
                                  "join tipoarti_prin t on t.tart_rgt = a.tart_rgt")),
              (QStringList{date(Today) + QLatin1Char('|') + date(Today.addYears(10)) + QStringLiteral("|FAM"),
                           date(Today) + QLatin1Char('|') + date(Today.addYears(10)) + QStringLiteral("|PRO")}));

    // The only line, key 1; the products compared next must point to it.
    EXPECT_EQ(rows(QStringLiteral("select line_rgt, line_lin, nomb_lin from [LINEAS_PRIN]")),
              QStringList{"1|GENE|GENERAL"});
    // The products stand in that line and in the delivered family, their numbers at 0, as the
    // article form writes them; the family stands in none.
    EXPECT_EQ(
        rows(QStringLiteral("select a.arti_art, coalesce(l.line_lin, '-'), coalesce(f.arti_art, '-'), "
                            "coalesce(d.peso_ard_neto, -1), coalesce(d.scom_ard, -1) from [ARTICULO_PRIN] a "
                            "join [ARTICULO_DETA] d on d.arti_rgt = a.arti_rgt left join [LINEAS_PRIN] l on "
                            "l.line_rgt = d.line_rgt left join [ARTICULO_PRIN] f on f.arti_rgt = d.arti_rgt_fami "
                            "order by a.arti_rgt")),
        (QStringList{"VARIOS|GENE|GENE|0|0", "EXENTOS|GENE|GENE|0|0", "DESCARTABLES|GENE|GENE|0|0", "GENE|-|-|-1|-1"}));
    // Only REEMPLAZADO has reem_ear at 1; the other six states are 0.
    EXPECT_EQ(
        rows(QStringLiteral("select eart_rgt, eart_ear, nomb_ear, reem_ear from [ESTAARTI_PRIN] order by eart_rgt")),
        (QStringList{"1|C|COMERCIALIZACIÓN|0", "2|F|FUERA DE COMERCIALIZACIÓN|0", "3|R|REEMPLAZADO|1", "4|B|BUENO|0",
                     "5|M|MALO|0", "6|N|NUEVO|0", "7|U|USADO|0"}));
    // REPUESTOS takes key 1, which the general parameters checked further down store as their
    // market.
    EXPECT_EQ(
        rows(QStringLiteral("select merc_rgt, merc_mer, nomb_mer, rest_mer from [MERCADOS_PRIN] order by merc_rgt")),
        (QStringList{"1|R|REPUESTOS|0", "2|U|UNIDADES|0", "3|S|SERVICIO MECANICO|0", "4|G|GENERAL|0"}));
    EXPECT_EQ(rows(QStringLiteral("select sucu_suc, nomb_suc, rest_suc from [SUCURSAL_PRIN]")),
              QStringList{"0|CASA MATRIZ (ZERN)|0"});
    EXPECT_EQ(rows(QStringLiteral("select sucu_pun, punt_pun, nomb_pun, fisc_pun from [PUNTVENT_PRIN]")),
              QStringList{"0|0001|PUNTO DE VENTA 1 (ZERN)|0"});
    // VENTAS takes key 1 and COSTOS key 2. The parameter row stores these as list_rgt_vent and
    // list_rgt_cost, so a change in this order shows up there as well.
    EXPECT_EQ(
        rows(QStringLiteral("select list_rgt, list_lis, nomb_lis, mone_lis, orig_lis, rest_lis from [LISTPREC_PRIN] "
                            "order by list_rgt")),
        (QStringList{"1|0001|VENTAS|P|P|0", "2|0002|COSTOS|P|P|0"}));
    EXPECT_EQ(rows(QStringLiteral("select tran_tra, nomb_tra from [TRANSPOR_PRIN]")),
              QStringList{"0001|GENERAL (ZERN)"});
    EXPECT_EQ(rows(QStringLiteral("select resp_rsp, nomb_rsp from [RESPONSA_PRIN]")),
              QStringList{"0001|GENERAL (ZERN)"});
    EXPECT_EQ(rows(QStringLiteral("select zona_zon, nomb_zon from [ZONAS_PRIN]")), QStringList{"GENE|GENERAL (ZERN)"});
    EXPECT_EQ(rows(QStringLiteral("select alma_alm, nomb_alm, nega_alm, mrps_alm, rest_alm from [ALMACENE_PRIN]")),
              QStringList{"GENE|GENERAL (ZERN)|1|0|0"});

    // One general row, its keys those of list "0001", list "0002" and market "R"; the
    // processing window runs for ten years.
    EXPECT_EQ(
        rows(QStringLiteral(
            "select usua_rgt, sucu_par, punt_par, list_rgt_vent, list_rgt_cost, cont_par, mone_par, merc_rgt, "
            "fevl_par, fepr_par, fecn_par, fent_par, fech_par_infe, fech_par_supe, mens_par, mint_par, vers_par, "
            "audi_par, traz_par, exce_par, exce_par_clav, corr_par, corr_par_deri, clav_par_dura, clav_par_cifr, "
            "inac_par_bloq, inac_par_cier, exit_par, herr_par, alma_rgt, caja_rgt, tart_par from [PARAMETR_PRIN]")),
        QStringList{QStringLiteral("0|0|0001|1|2|N|P|1|########0.00|########0.00|###########0|0000|") + date(Today)
                    + QLatin1Char('|') + date(Today.addYears(10))
                    + QStringLiteral("|1|0|2.05|0|0|1|0|0|0|90|0|120|240|<null>|<null>|<null>|<null>|<null>")});
    // The image row goes with the general one under the same usua_rgt 0, and starts with no
    // picture.
    EXPECT_EQ(rows(QStringLiteral("select usua_rgt, fond_pai from [PARAMETR_IMAG]")), QStringList{"0|<null>"});

    // The start form reads the seeded row: branch, point of issue, lists, market, switches, masks.
    inicio() = StartParams();
    // The parameters were reset just above, so what is checked next comes from this read and not
    // from an earlier test.
    FrmPGEN::Leer_par(0);
    const StartParams& in = inicio();
    // The market and lists arrive as the keys 1, 1 and 2 turned into text, not as codes. Null
    // columns such as alma_rgt, caja_rgt and tart_par arrive as empty strings.
    EXPECT_EQ((QStringList{in.Sucu_par, in.Punt_par, in.Merc_par, in.Lpre_par, in.Lpcs_par, in.Alma_par, in.Caja_par,
                           in.Tart_par, in.Mone_par, in.Inac_par_bloq, in.Inac_par_cier}),
              (QStringList{"0", "0001", "1", "1", "2", "", "", "", "P", "120", "240"}));
    EXPECT_EQ((QStringList{in.Fevl_par, in.Fepr_par, in.Fecn_par, in.Fent_par}),
              (QStringList{"########0.00", "########0.00", "###########0", "0000"}));
    // exce_par and mens_par are the two switches stored as 1.
    EXPECT_TRUE(in.Exce_par && in.Mens_par);
    // Covers two ways to false: a stored 0 or "N", as for cont_par, and a Null, as for exit_par
    // and herr_par.
    EXPECT_FALSE(in.Exce_par_clav || in.Corr_par || in.Corr_par_deri || in.Cont_par || in.Mint_par || in.Exit_par
                 || in.Herr_par);
    EXPECT_TRUE(in.Fondo.isEmpty());
}

// The server's document check accepts dates inside the seeded window only.
TEST_F(SeedCommercial, ProcessingWindowOutlivesTheFirstHundredDays)
{
    // Run alone, without a catalog or the other masters: the processing window does not depend on
    // them.
    ASSERT_TRUE(Inco_par());
    // Asks the server function with nearly every argument Null and returns just its error text;
    // the date is the one thing that varies between calls.
    const auto check = [](const QDate& d) {
        return Rspt_sql(
            QStringLiteral("select erro_cnt from ControlaComprobante('Nuevo', Null, Null, Null, '00000001', "
                           "Null, Null, ")
            + Lite_fch(d)
            + QStringLiteral(", 0, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null, Null)"));
    };
    const QString outside = QStringLiteral("Fecha Fuera del Rango de Procesamiento !!");
    // Only the date message is ruled out. With so many Null arguments the server may still answer
    // with some other error, which does not matter here.
    EXPECT_NE(check(Today), outside);
    // 24/06/2027, the first day that a window of a hundred days would refuse.
    EXPECT_NE(check(Today.addDays(101)), outside);
    // The last day, 15/03/2037, still belongs to the window; the next line shows that 16/03/2037
    // does not.
    EXPECT_NE(check(Today.addYears(10)), outside);
    EXPECT_EQ(check(Today.addYears(10).addDays(1)), outside);
    // The window opens on the day of the seeding itself, so the day before is refused.
    EXPECT_EQ(check(Today.addDays(-1)), outside);
}

// ---- keys of the reference with gaps ----

TEST_F(SeedCommercial, ReferenceKeysWithGapsAreCarriedOverByCode)
{
    // The environment numbers its categories in another order than the reference.
    earlierPhases({"0002", "0001"});
    // Keys are unordered and have gaps on purpose: conditions 9 and 5, categories 3 and 7,
    // articles 4, 2 and 6. A key copied unchanged would point to the wrong row or to none.
    fixtureCatalog({
        "create table ENTIDADE_PRIN (tent_ent text, enti_ent text, nomb_ent text)",
        "insert into ENTIDADE_PRIN values ('CLI', '0001', 'O''HARA'), ('CLI', '0001', 'REPETIDO'), ('PRO', '0002', '')",
        "create table CONDPAGO_PRIN (cond_rgt integer, cond_cnd text, nomb_cnd text, tipo_cnd text, area_cnd text)",
        "insert into CONDPAGO_PRIN values (9, '0009', 'A 30 Y 90 DÍAS', 'F', 'V'), (5, '0005', 'CONTADO', Null, Null)",
        "create table CONDPAGO_VENC (cond_rgt integer, item_cnv integer, dias_cnv integer, porc_cnv real)",
        "insert into CONDPAGO_VENC values (5, 1, 0, 100), (9, 1, 30, 50), (9, 2, 90, Null)",
        "create table CATEIMPO_PRIN (ctim_rgt integer, ctim_cti text)",
        "insert into CATEIMPO_PRIN values (3, '0001'), (7, '0002')",
        "create table ARTICULO_PRIN (arti_rgt integer, arti_art text, nomb_art text, tart_art text)",
        "insert into ARTICULO_PRIN values (4, 'b-art', 'segundo ', 'pro'), (2, 'a-art', 'primero', 'PRO'), "
        "(6, 'SINDETA', 'SIN DETALLE', 'PRO')",
        "create table ARTICULO_DETA (arti_rgt integer, ctim_rgt integer)",
        "insert into ARTICULO_DETA values (4, 7), (2, 3)",
    });
    ASSERT_TRUE(Seed_ent());
    ASSERT_TRUE(Seed_art());

    // The first row of a type and code is kept; a blank name is Null; one detail row each.
    EXPECT_EQ(rows(QStringLiteral("select p.tent_ent, p.enti_ent, p.nomb_ent, d.fiva_end from entidade_prin p "
                                  "join entidade_deta d on d.enti_rgt = p.enti_rgt order by p.enti_rgt")),
              (QStringList{"CLI|0001|O'HARA|I", "PRO|0002|<null>|I"}));
    // Conditions are numbered in table order, not by reference key: 9 becomes 1 and 5 becomes 2.
    // The articles below behave differently, being taken in key order.
    EXPECT_EQ(rows(QStringLiteral("select cond_rgt, cond_cnd, tipo_cnd, area_cnd, rest_cnd from [CONDPAGO_PRIN] "
                                  "order by cond_rgt")),
              (QStringList{"1|0009|F|V|0", "2|0005|<null>|<null>|0"}));
    // The instalment of reference key 5 must follow code 0005 to its new key 2, and those of key 9
    // follow 0009 to key 1. The Null percentage is stored as 0.
    EXPECT_EQ(rows(QStringLiteral("select c.cond_cnd, v.item_cnv, v.dias_cnv, v.porc_cnv from [CONDPAGO_VENC] v "
                                  "join [CONDPAGO_PRIN] c on c.cond_rgt = v.cond_rgt order by 1, 2")),
              (QStringList{"0005|1|0|100", "0009|1|30|50", "0009|2|90|0"}));
    // The join above would hide an instalment tied to no condition; counting the bare table shows
    // that there are just the three.
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [CONDPAGO_VENC]")), QStringLiteral("3"));

    // Articles in reference key order, upper case, each with the category of its code.
    EXPECT_EQ(
        rows(QStringLiteral("select a.arti_rgt, a.arti_art, a.tart_art, a.nomb_art, c.ctim_cti from [ARTICULO_PRIN] a "
                            "join [ARTICULO_DETA] d on d.arti_rgt = a.arti_rgt "
                            "left join [CATEIMPO_PRIN] c on c.ctim_rgt = d.ctim_rgt order by a.arti_rgt")),
        (QStringList{"1|A-ART|PRO|PRIMERO|0001", "2|B-ART|PRO|SEGUNDO|0002"}));
}

TEST_F(SeedCommercial, EmptyReferenceTablesLeaveOnlyTheFixedRows)
{
    earlierPhases({});
    // The tables exist with their columns but hold no rows, which is a valid reference and not a
    // fault, so both seedings must succeed.
    fixtureCatalog({
        "create table ENTIDADE_PRIN (tent_ent text, enti_ent text, nomb_ent text)",
        "create table CONDPAGO_PRIN (cond_rgt integer, cond_cnd text, nomb_cnd text, tipo_cnd text, area_cnd text)",
        "create table CONDPAGO_VENC (cond_rgt integer, item_cnv integer, dias_cnv integer, porc_cnv real)",
        "create table CATEIMPO_PRIN (ctim_rgt integer, ctim_cti text)",
        "create table ARTICULO_PRIN (arti_rgt integer, arti_art text, nomb_art text, tart_art text)",
        "create table ARTICULO_DETA (arti_rgt integer, ctim_rgt integer)",
    });
    ASSERT_TRUE(Seed_ent());
    ASSERT_TRUE(Seed_art());
    // Takes a plain table name and counts its rows in the environment, not in the catalog.
    const auto count = [](const char* table) {
        return Rspt_sql(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table))).toInt();
    };
    // These four get their rows from the reference alone, so nothing may appear in them.
    for (const char* empty : {"ENTIDADE_PRIN", "CONDPAGO_PRIN", "CONDPAGO_VENC", "ARTICULO_PRIN"})
        EXPECT_EQ(count(empty), 0) << empty;
    // Tables whose rows do not come from the reference keep their full counts. The list takes its
    // element type from the first entry, which is why that one alone spells out std::pair.
    for (const auto& [table, n] : {std::pair{"CONDFIVA_PRIN", 7},
                                   {"MONEDAS_PRIN", 3},
                                   {"ESTAARTI_PRIN", 7},
                                   {"PARAMETR_PRIN", 1},
                                   {"LISTPREC_PRIN", 2}})
        EXPECT_EQ(count(table), n) << table;
}

// An article of a type the environment lacks cannot be stored: the seeding stops there.
TEST_F(SeedCommercial, ArticleOfAnUnknownTypeStopsTheSeeding)
{
    // The environment knows the article types PRO, REP and FAM, so the type XYZ used below has no
    // key to resolve to.
    earlierPhases({"0001"});
    fixtureCatalog({
        "create table CATEIMPO_PRIN (ctim_rgt integer, ctim_cti text)",
        "create table ARTICULO_PRIN (arti_rgt integer, arti_art text, nomb_art text, tart_art text)",
        "insert into ARTICULO_PRIN values (1, 'BUENO', 'BUENO', 'PRO'), (2, 'RARO', 'RARO', 'XYZ'), (3, 'TARDE', 'TARDE', 'PRO')",
        "create table ARTICULO_DETA (arti_rgt integer, ctim_rgt integer)",
        "insert into ARTICULO_DETA values (1, Null), (2, Null), (3, Null)",
    });
    // The unknown type gives a Null tart_rgt, and it is the server's constraint that refuses the
    // row.
    scriptedUi().expectFailure(
        QStringLiteral("Error en la Solicitud de Información al Servidor !!"),
        QStringLiteral("null value in column \"tart_rgt\" of relation \"articulo_prin\" violates not-null constraint"));
    EXPECT_FALSE(Inco_art());
    // The faulty article stands between two good ones: BUENO, written before it, stays, and TARDE
    // is not reached.
    EXPECT_EQ(rows(QStringLiteral("select arti_art from [ARTICULO_PRIN]")), QStringList{"BUENO"});
}

TEST_F(SeedCommercial, InstalmentOfAMissingConditionStopsTheSeeding)
{
    // The second instalment refers to condition key 2, while the reference holds only condition 1.
    fixtureCatalog({
        "create table CONDPAGO_PRIN (cond_rgt integer, cond_cnd text, nomb_cnd text, tipo_cnd text, area_cnd text)",
        "insert into CONDPAGO_PRIN values (1, '0001', 'CONTADO', 'I', Null)",
        "create table CONDPAGO_VENC (cond_rgt integer, item_cnv integer, dias_cnv integer, porc_cnv real)",
        "insert into CONDPAGO_VENC values (1, 1, 0, 100), (2, 1, 30, 100)",
    });
    // The program itself notices the broken link and names the reference's key in its message,
    // unlike the unknown article type, which reaches the server.
    scriptedUi().expect(QStringLiteral(
        "La Base de Referencia ZERN Tiene un Vencimiento de la Condición de Pago N° 2, que No Existe, No es Posible Continuar con la Generación !!"));
    EXPECT_FALSE(Inco_cnd());
    // The condition and its own instalment were written before the fault and remain.
    EXPECT_EQ(rows(QStringLiteral("select cond_rgt, item_cnv from [CONDPAGO_VENC]")), QStringList{"1|1"});
}

} // namespace
} // namespace velmor::test
