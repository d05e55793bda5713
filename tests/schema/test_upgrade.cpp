// The upgrade chain, run on environments this program builds and then takes back to an older
// version by the inverse of the steps' structure changes.
#include "schemadbtest.h"
#include "support/olderversions.h"

#include "core/dialect.h"
#include "core/ui.h"
#include "schema/compare.h"
#include "schema/server.h"
#include "schema/upgrade.h"

#include <QRegularExpression>

#include <algorithm>
#include <unistd.h>

#include <gmock/gmock.h>

using namespace velmor;
using testing::ElementsAre;
using testing::IsEmpty;
using velmor::test::scriptedUi;

namespace {

class Upgrade : public test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        frameHooks().activity = [this](const QString& mode, const QString& line) {
            if (mode == "A")
                lines << line;
        };
        // The general row and one user's row.
        ASSERT_TRUE(Grab_sql("insert into parametr_prin (usua_rgt, vers_par) values (0, '2.05'), (7, '2.05')"));
    }
    void TearDown() override
    {
        frameHooks() = FrameHooks();
        if (!fresh.isEmpty())
            test::dropDatabases({fresh});
        SchemaDbTest::TearDown();
    }

    static void run(const QStringList& sql)
    {
        for (const QString& s : sql)
            ASSERT_TRUE(Grab_sql(s)) << s.toStdString();
    }
    // The environment as an older version left it: no server objects of this version, and a view
    // of its own over a column that the chain removes.
    void takeBackTo(const QString& version)
    {
        ASSERT_TRUE(dropViewsAndTriggers(Cnx_prin));
        run(test::older::statementsTo(version));
        run({"create view listas_viejas as select fech_lis from listprec_prin"});
    }
    static std::vector<std::string> rows(const QString& sql) { return strs(column(sql)); }
    // Each cheque of earlierDeposits as "number:state:holder:movements".
    static std::vector<std::string> values()
    {
        return rows("select v.nume_val || ':' || s.eval_evl || ':' || coalesce(e.tent_ent || e.enti_ent, '-') || ':' "
                    "|| (select string_agg(c.tcom_com || x.eval_evl, ' ' order by l.ocur_cov) from compvalo_prin l "
                    "join comproba_prin c on c.comp_rgt = l.comp_rgt join estavalo_prin x on x.eval_rgt = "
                    "l.eval_rgt_actu where l.valo_rgt = v.valo_rgt) from valores_prin v join valores_deta d on "
                    "d.valo_rgt = v.valo_rgt join estavalo_prin s on s.eval_rgt = v.eval_rgt left join entidade_prin e "
                    "on e.enti_rgt = d.enti_rgt_dest order by v.nume_val");
    }
    void earlierValues(int count);
    void earlierMove(const char* number, const char* type, const char* document, const char* movement,
                     const char* state = "C");
    void earlierDeposits(const QString& cashLines);
    static std::vector<std::string> versions()
    {
        return rows("select coalesce(vers_par, 'null') from parametr_prin order by 1");
    }
    static bool hasColumn(const QString& table, const QString& col)
    {
        return value(QStringLiteral("select count(*) from information_schema.columns where table_schema = 'public' "
                                    "and table_name = '%1' and column_name = '%2'")
                         .arg(table, col))
               == "1";
    }
    // A fresh environment of this version, built as every environment is.
    schema::Structure freshStructure()
    {
        fresh = QStringLiteral("t_upg_fresh_%1").arg(getpid());
        auto admin = test::adminConnection();
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(fresh).toUtf8());
        EXPECT_TRUE(
            admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velmor_template").arg(fresh).toUtf8()).ok());
        ConnectionPtr c;
        EXPECT_TRUE(Abre_cnx(c, fresh));
        const auto s = schema::readStructure(c);
        Cier_cnx(c);
        return s.value_or(schema::Structure());
    }
    // What the comparison would change to make one structure the other: nothing when equal.
    static std::vector<std::string> differences(const schema::Structure& a, const schema::Structure& b)
    {
        std::vector<std::string> out;
        for (const QString& line : schema::structureScript(a, b))
            if (line != "BEGIN;" && line != "COMMIT;" && line != "-- GO")
                out.push_back(line.toStdString());
        return out;
    }

    QStringList lines;
    QString fresh;
};

TEST_F(Upgrade, AnEnvironmentAt203ClimbsTo205AndEqualsAFreshOne)
{
    takeBackTo("2.03");
    // Rows the steps move: stock by state, lots, structure revisions and levels, document types.
    run({"insert into estaexis_prin (eexi_eex, nomb_eex) values ('D', 'DISPONIBLE')",
         "insert into existenc_prin (alma_rgt, arti_rgt, eexi_exi) values (1, 10, 'D'), (1, 11, 'X')",
         "insert into compexis_prin (comp_rgt, item_coe, eexi_coe) values (1, 1, 'D'), (1, 2, 'X')",
         "insert into articulo_deta (arti_rgt, lote_ard) values (10, 1), (11, 0)",
         "insert into estructu_evol (arti_rgt, item_esv, letr_esv, nive_esv) values (10, 1, 'A', '1'), "
         "(10, 2, 'B', '2')",
         "insert into estructu_expl (arti_rgt, nive_ese) values (10, '1'), (11, '1'), (10, '3')",
         "insert into estructu_prin (arti_rgt, nive_est, arti_est_rela) values (10, '1', 11)",
         "insert into tablas_prin (tabl_tbl, nomb_tbl, orig_tbl) values ('ARTICULO_PRIN', 'ARTICULOS', "
         "'public.ARTICULO_PRIN')",
         "insert into areatcom_prin (atcm_atc, clav_atc) values ('VTA', 'VTA,'), ('ENT', 'ENT,VTA,')",
         "insert into tipocomp_prin (tcom_tcm, atcm_tcm, punt_tcm) values ('FAC', 'VTA', 'S'), ('REM', 'ENT', 'S'), "
         "('PRE', 'VTA', 'N')",
         "insert into listprec_prin (list_lis) values ('1'), ('2')",
         "insert into tipocomp_deta (tcom_rgt, copi_tcd) select tcom_rgt, case when tcom_tcm = 'FAC' then 2 else 0 end "
         "from tipocomp_prin",
         "insert into usuarios_deta (usua_rgt) values (7), (8)",
         "insert into prestaci_usua (pres_pru, usua_rgt) "
         "values ('A', 7)"});
    const QDateTime now(QDate(2026, 3, 1), QTime(10, 30));
    setClock([now] { return now; });
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    setClock({});

    EXPECT_THAT(versions(), ElementsAre("2.05", "2.05"));
    EXPECT_THAT(lines,
                ElementsAre("Pasando a la Versión 2.04", "Pasando a la Versión 2.05",
                            "Restructurando Criterios de Búsqueda", "Restructurando Vistas",
                            "Actualizando Procedimientos Almacenados", "Restructurando Procesos Desencadenados"));
    const auto upgraded = schema::readStructure(Cnx_prin);
    ASSERT_TRUE(upgraded.has_value());
    const schema::Structure built = freshStructure();
    EXPECT_THAT(differences(built, *upgraded), IsEmpty());
    EXPECT_THAT(differences(*upgraded, built), IsEmpty());
    // The server side was built again: views, and the functions the login calls.
    EXPECT_EQ(value("select count(*) from pg_views where viewname = 'listas_viejas'"), "0");
    EXPECT_NE(value("select count(*) from pg_views where schemaname = 'public'"), "0");
    EXPECT_EQ(value("select count(*) from pg_proc where proname = 'ingresousuario'"), "1");

    // Stock with an unknown state goes; a movement keeps its row without a state.
    EXPECT_THAT(rows("select arti_rgt from existenc_prin"), ElementsAre("10"));
    EXPECT_THAT(rows("select coalesce(eexi_rgt::text, 'null') from compexis_prin order by item_coe"),
                ElementsAre(value("select eexi_rgt from estaexis_prin").toStdString(), "null"));
    EXPECT_THAT(rows("select traz_ard from articulo_deta order by arti_rgt"), ElementsAre("1", "0"));
    EXPECT_THAT(rows("select letr_arw from articulo_evol"), ElementsAre("A"));
    EXPECT_THAT(rows("select nomb_esn from estrnive_prin order by 1"), ElementsAre("NIVEL 1", "NIVEL 3"));
    EXPECT_EQ(value("select orig_tbl from tablas_prin where tabl_tbl = 'ARTICULO_EVOL'"), "public.ARTICULO_EVOL");
    // The retired structures keep their rows, out of the environment's structure.
    EXPECT_EQ(value("select arti_est_rela from " + retiredTablesSchema() + ".estructu_prin"), "11");
    EXPECT_EQ(value("select count(*) from " + retiredTablesSchema() + ".estructu_evol"), "2");
    // An entry point only outside the areas of entries; copies mean an exit.
    EXPECT_THAT(rows("select tcom_tcm || emis_tcm || emis_tcm_vali || sali_tcd from tipocomp_prin t join "
                     "tipocomp_deta d using (tcom_rgt) order by 1"),
                ElementsAre("FAC111", "PRE000", "REM100"));
    EXPECT_THAT(rows("select oexh_lis || '/' || exhi_lis from listprec_prin"), ElementsAre("10/0", "10/0"));
    EXPECT_THAT(rows("select tart_par || exit_par || herr_par || mint_par from parametr_prin"),
                ElementsAre("REP100", "REP100"));
    EXPECT_THAT(rows("select usua_rgt || ':' || rest_usd from usuarios_deta order by 1"), ElementsAre("7:1", "8:0"));
    EXPECT_EQ(value("select count(distinct fech_par_anun) from parametr_prin"), "1");
    EXPECT_EQ(value("select to_char(fech_par_anun, 'YYYY-MM-DD HH24:MI') from parametr_prin limit 1"),
              "2026-03-06 10:30");
    const QString notice = value("select anun_par from parametr_prin limit 1");
    EXPECT_TRUE(notice.startsWith("Siguiendo con el mejoramiento constante del sistema"));
    EXPECT_TRUE(notice.endsWith("\r\n\r\n."));
    EXPECT_EQ(notice.count("\r\n\r\n"), 20);
    EXPECT_FALSE(notice.contains('\''));
}

TEST_F(Upgrade, AnEnvironmentAt200TakesSteps201And202)
{
    takeBackTo("2.00");
    run({"insert into prestaci_prin (pres_prs, nomb_prs) values ('GQ', 'PROPIO')",
         "insert into valores_deta (valo_rgt, usua_vad_conc) values (1, 'ANA'), (2, 'NADIE')",
         "insert into estacomp_prin (ecmp_ecm) values ('ZZZ')"});
    const QString ana = QString::number(test::fixture::user({.code = "ANA"}));
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_THAT(versions(), ElementsAre("2.05", "2.05"));
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({"Pasando a la Versión 2.01", "Pasando a la Versión 2.02", "Pasando a la Versión 2.03",
                           "Pasando a la Versión 2.04", "Pasando a la Versión 2.05"}));
    // The current definitions of the values' detail keep no user of the concept.
    EXPECT_THAT(differences(freshStructure(), *schema::readStructure(Cnx_prin)),
                ElementsAre("ALTER TABLE valores_deta DROP COLUMN usua_rgt_conc;"));
    // A menu item the environment had is not doubled.
    EXPECT_THAT(rows("select pres_prs || ':' || nomb_prs from prestaci_prin where pres_prs in ('GQ', 'GNE') "
                     "order by 1"),
                ElementsAre("GNE:Por Profesional y Familia de Prácticas", "GQ:PROPIO"));
    EXPECT_THAT(rows("select coalesce(usua_rgt_conc::text, 'null') from valores_deta order by valo_rgt"),
                ElementsAre(ana.toStdString(), "null"));
    // A document state already stored starts with no restriction.
    EXPECT_THAT(rows("select coalesce(rest_ecm::text, 'null') from estacomp_prin where ecmp_ecm = 'ZZZ'"),
                ElementsAre("0"));
}

TEST_F(Upgrade, AnEnvironmentAt204TakesOnlyTheLastStep)
{
    takeBackTo("2.04");
    run({"insert into liquidac_aran (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela) values (1, 32767, 5, 32767)"});
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_THAT(versions(), ElementsAre("2.05", "2.05"));
    EXPECT_EQ(lines.value(0), "Pasando a la Versión 2.05");
    EXPECT_EQ(lines.size(), 5);
    // A liquidation's lines are counted past a smallint, the lines stored kept.
    run({"insert into liquidac_aran (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela) values (1, 40000, 5, 40000)"});
    EXPECT_THAT(rows("select secu_lia || '/' || secu_lia_rela from liquidac_aran order by secu_lia"),
                ElementsAre("32767/32767", "40000/40000"));
}

// No step meets an environment already at this version: the comparison with the definitions
// widens what it holds narrower, whatever the version, and leaves what it holds wider.
TEST_F(Upgrade, AnEnvironmentAtTheLastVersionWithOlderTypesIsWidenedToItsDefinitions)
{
    ASSERT_TRUE(dropViewsAndTriggers(Cnx_prin));
    run(test::older::narrowAt205);
    run({"ALTER TABLE areatcom_prin ALTER COLUMN nomb_atc TYPE character varying(200)",
         "insert into liquidac_aran (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela, impo_lia) "
         "values (1, 32767, 5, 32767, 99999999.99)",
         "insert into accesos_prin (usua_rgt, fech_acc_ingr) values (7, '2026-03-01 10:30:00')"});
    const schema::Structure built = freshStructure();
    ASSERT_THAT(differences(built, *schema::readStructure(Cnx_prin)), testing::SizeIs(6));

    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_THAT(versions(), ElementsAre("2.05", "2.05"));
    EXPECT_EQ(lines.value(0), "Ampliando Columnas");
    // Only the column kept wider than its definition still differs.
    EXPECT_THAT(differences(built, *schema::readStructure(Cnx_prin)),
                ElementsAre("ALTER TABLE areatcom_prin ALTER COLUMN nomb_atc TYPE character varying(64) USING "
                            "nomb_atc::character varying(64);"));
    EXPECT_NE(value("select count(*) from pg_views where schemaname = 'public'"), "0");
    // A liquidation past a smallint of lines, an amount past ten figures, the rows kept.
    run({"insert into liquidac_aran (liqu_rgt, secu_lia, aran_rgt, secu_lia_rela, impo_lia) "
         "values (1, 40000, 5, 40000, 9999999999.99)"});
    EXPECT_THAT(rows("select secu_lia || '/' || secu_lia_rela || '/' || impo_lia from liquidac_aran order by secu_lia"),
                ElementsAre("32767/32767/99999999.99", "40000/40000/9999999999.99"));

    // Nothing left to widen: the next maintenance only rebuilds.
    lines.clear();
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_EQ(lines.value(0), "Restructurando Criterios de Búsqueda");
}

TEST_F(Upgrade, AVersionNoStepNamesGetsOnlyTheRebuild)
{
    run({"update parametr_prin set vers_par = '1.04b'"});
    ASSERT_TRUE(dropViewsAndTriggers(Cnx_prin));
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_THAT(versions(), ElementsAre("1.04b", "1.04b"));
    EXPECT_EQ(lines.value(0), "Restructurando Criterios de Búsqueda");
    EXPECT_EQ(lines.size(), 4);
    EXPECT_NE(value("select count(*) from pg_views where schemaname = 'public'"), "0");
}

// An environment generated with the older delivered types gets them mended by its first
// maintenance: the value egress brings its cheques in, and receipts and payment orders leave the
// delivered cash condition for the current-account one. Types of its own, another cash condition,
// and what an administrator sets afterwards, the delivered values included, stay.
TEST_F(Upgrade, TheDeliveredTypesAreMendedOnceWhereTheyStillHoldWhatWasDelivered)
{
    run({"drop schema if exists mantenimiento cascade",
         "insert into condpago_prin (cond_cnd, nomb_cnd, tipo_cnd) values ('0001', 'CONTADO', 'I'), "
         "('0004', 'A FIN DE MES', 'M'), ('0007', 'CAJA CHICA', 'I')",
         "insert into tipocomp_prin (tcom_tcm, atcm_tcm, alte_tcm) values ('EGV', 'EVB', '23'), "
         "('EGX', 'EVB', null), ('REC', 'COV', '7'), ('OPA', 'PAC', '18'), ('RTS', 'RTV', '9'), "
         "('RTE', 'RTC', '20'), ('FAA', 'MNV', '1')",
         "delete from tipocomp_deta",
         "insert into tipocomp_deta (tcom_rgt, tipo_tcd_movi, cond_rgt, cond_tcd_forz) select t.tcom_rgt, "
         "case when t.atcm_tcm = 'EVB' then 'E' when t.tcom_tcm = 'REC' then 'I' end, (select cond_rgt from "
         "condpago_prin where cond_cnd = case t.tcom_tcm when 'RTS' then '0004' when 'RTE' then '0007' else '0001' "
         "end), case t.tcom_tcm when 'OPA' then 0 else 1 end from tipocomp_prin t"});
    const auto types = [] {
        return rows("select t.tcom_tcm || ':' || coalesce(d.tipo_tcd_movi, '-') || ':' || c.cond_cnd from "
                    "tipocomp_prin t join tipocomp_deta d on d.tcom_rgt = t.tcom_rgt join condpago_prin c on "
                    "c.cond_rgt = d.cond_rgt order by t.tcom_tcm");
    };
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_THAT(types(), ElementsAre("EGV:I:0001", "EGX:E:0001", "FAA:-:0001", "OPA:-:0001", "REC:I:0005", "RTE:-:0007",
                                     "RTS:-:0004"));
    EXPECT_THAT(rows("select c.cond_cnd || '|' || c.nomb_cnd || '|' || c.tipo_cnd || '|' || v.item_cnv || '|' "
                     "|| v.dias_cnv || '|' || v.porc_cnv from condpago_prin c join condpago_venc v on v.cond_rgt "
                     "= c.cond_rgt"),
                ElementsAre("0005|CUENTA CORRIENTE|F|1|0|100.00"));

    // The administrator sets the delivered values back: the next maintenances keep them.
    run({"update tipocomp_deta set tipo_tcd_movi = 'E' where tcom_rgt = (select tcom_rgt from tipocomp_prin where "
         "tcom_tcm = 'EGV')",
         "update tipocomp_deta set cond_rgt = (select cond_rgt from condpago_prin where cond_cnd = '0001') where "
         "tcom_rgt = (select tcom_rgt from tipocomp_prin where tcom_tcm = 'REC')"});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        scriptedUi().expect("Mantenimiento Exitoso !!");
        EXPECT_TRUE(Actu_ver());
        EXPECT_THAT(types(), ElementsAre("EGV:E:0001", "EGX:E:0001", "FAA:-:0001", "OPA:-:0001", "REC:I:0001",
                                         "RTE:-:0007", "RTS:-:0004"));
    }
}

// An environment of an earlier build, which never ran the delivered mends of this one: the
// portfolio's and the delivered states, a receipt type that brings values in, a deposit and a
// cash-box pass that pass them on, two documents of each, and `count` values with no movement.
void Upgrade::earlierValues(int count)
{
    QStringList numbers;
    for (int n = 1; n <= count; ++n)
        numbers << QStringLiteral("('%1')").arg(n);
    run({"drop schema if exists mantenimiento cascade",
         "insert into estavalo_prin (eval_evl, nomb_evl) values ('C', 'EN CARTERA'), ('E', 'ENTREGADO')",
         "insert into tipocomp_prin (tcom_tcm, atcm_tcm) values ('REC', 'COV'), ('DEP', 'OPB'), ('PCJ', 'OPB')",
         "delete from tipocomp_deta",
         "insert into tipocomp_deta (tcom_rgt, tipo_tcd_movi, eval_rgt_ingr, eval_rgt_pasa, eval_rgt_egre) select "
         "t.tcom_rgt, case t.tcom_tcm when 'REC' then 'I' else 'P' end, c.eval_rgt, c.eval_rgt, e.eval_rgt from "
         "tipocomp_prin t, estavalo_prin c, estavalo_prin e where c.eval_evl = 'C' and e.eval_evl = 'E'",
         "insert into tipoenti_prin (tent_ten, nomb_ten) values ('CLI', 'CLIENTES'), ('CUE', 'CUENTAS')",
         "insert into entidade_prin (tent_ent, enti_ent, nomb_ent) values ('CLI', '0001', 'GOMEZ'), "
         "('CUE', '0001', 'NACION')",
         "insert into comproba_prin (sucu_com, comp_com, tcom_rgt, tcom_com, nume_com, fech_com, enti_rgt) select "
         "'1', t.tcom_tcm || n, t.tcom_rgt, t.tcom_tcm, n, '2026-12-01', e.enti_rgt from tipocomp_prin t join "
         "entidade_prin e on e.tent_ent = case t.tcom_tcm when 'REC' then 'CLI' else 'CUE' end, "
         "(values ('00000001'), ('00000002')) v(n)",
         QStringLiteral("insert into valores_prin (nume_val) values %1").arg(numbers.join(QStringLiteral(", ")))});
}

// One movement of value `number` by a document, as an earlier writer left it: its line in `state`.
void Upgrade::earlierMove(const char* number, const char* type, const char* document, const char* movement,
                          const char* state)
{
    run({QStringLiteral("insert into compvalo_prin (comp_rgt, item_cov, valo_rgt, movi_cov, eval_rgt_actu) "
                        "select c.comp_rgt, coalesce((select max(item_cov) from compvalo_prin where comp_rgt = "
                        "c.comp_rgt), 0) + 1, v.valo_rgt, '%3', (select eval_rgt from estavalo_prin where "
                        "eval_evl = '%5') from comproba_prin c, valores_prin v where c.tcom_com = '%1' and "
                        "c.nume_com = '%2' and v.nume_val = '%4'")
             .arg(QLatin1String(type), QLatin1String(document), QLatin1String(movement), QLatin1String(number),
                  QLatin1String(state))});
}

// Such an environment whose deposits left their cheques in the portfolio's state, with no holder
// (the older writer left every line "C"): cheque 1 received and deposited, 2 received and passed
// from one cash box to another (its cash lines in `cashLines`), 3 received, deposited and taken
// back. What values() reads of them before any mend.
void Upgrade::earlierDeposits(const QString& cashLines)
{
    earlierValues(3);
    earlierMove("1", "REC", "00000001", "I");
    earlierMove("1", "DEP", "00000001", "P");
    earlierMove("2", "REC", "00000001", "I");
    earlierMove("2", "PCJ", "00000001", "P");
    run({QStringLiteral("insert into %1 (comp_rgt, item_coj, valo_rgt, movi_coj, caja_rgt, item_coj_rela) select "
                        "l.comp_rgt, k.i, l.valo_rgt, k.m, k.i, l.item_cov from compvalo_prin l join comproba_prin c "
                        "on c.comp_rgt = l.comp_rgt, (values (1, 'E'), (2, 'I')) k(i, m) where c.tcom_com = 'PCJ'")
             .arg(cashLines)});
    earlierMove("3", "REC", "00000001", "I");
    earlierMove("3", "DEP", "00000002", "P");
    earlierMove("3", "REC", "00000002", "I");
    ASSERT_THAT(values(), ElementsAre("1:C:-:RECC DEPC", "2:C:-:RECC PCJC", "3:C:-:RECC DEPC RECC"));
}

// A mend an earlier build ran, which wrote its tables' names bare, is the same mend written with
// brackets: it does not run again over what the administrator set since.
TEST_F(Upgrade, AMendAnEarlierBuildRanWithItsNamesBareDoesNotRunAgain)
{
    run({"drop schema if exists mantenimiento cascade",
         "insert into tipocomp_prin (tcom_tcm, atcm_tcm, alte_tcm) values ('EGV', 'EVB', '23')",
         "delete from tipocomp_deta",
         "insert into tipocomp_deta (tcom_rgt, tipo_tcd_movi) select tcom_rgt, 'E' from tipocomp_prin",
         "create schema mantenimiento",
         "create table mantenimiento.arreglos_entregados (arre_arr varchar(64) not null primary key, fech_arr "
         "timestamp(0) not null default localtimestamp)",
         // The key of the value egress's mend as that build recorded it.
         "insert into mantenimiento.arreglos_entregados (arre_arr) values "
         "('b15970356e4c1db8dfaed5d2c37a4b2cdb75d1533611c59a4911cbd9e7188521')"});
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_THAT(rows("select tipo_tcd_movi from tipocomp_deta"), ElementsAre("E"));
}

// An environment whose deposits left their cheques in the portfolio's state, with no holder, gets
// them mended by any maintenance: a cheque whose last movement is a deposit stands delivered to
// the deposit's account, and the deposit's line says so. A cheque passed from one cash box to
// another, and one deposited and then taken back, stay in the portfolio; a second maintenance
// changes nothing.
TEST_F(Upgrade, ADepositedChequeLeftInThePortfolioIsDeliveredToTheDepositsAccount)
{
    earlierDeposits(QStringLiteral("compcaja_prin"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        scriptedUi().expect("Mantenimiento Exitoso !!");
        EXPECT_TRUE(Actu_ver());
        EXPECT_THAT(values(), ElementsAre("1:E:CUE0001:RECC DEPE", "2:C:-:RECC PCJC", "3:C:-:RECC DEPC RECC"));
    }
}

// A cheque an earlier writer took back into the portfolio still named the bank that held it: any
// maintenance leaves it held by nobody, while a cheque whose last movement is a deposit stays with
// the deposit's account.
TEST_F(Upgrade, AChequeTakenBackIntoThePortfolioNamesNoHolder)
{
    earlierValues(2);
    earlierMove("1", "REC", "00000001", "I", "C");
    earlierMove("1", "DEP", "00000001", "P", "E");
    earlierMove("1", "REC", "00000002", "I", "C");
    earlierMove("2", "REC", "00000001", "I", "C");
    earlierMove("2", "DEP", "00000002", "P", "E");
    // The deposits' account as the holder of both, as the earlier writer left them.
    run({"update valores_deta set enti_rgt_dest = (select enti_rgt from entidade_prin where tent_ent = 'CUE')"});
    ASSERT_THAT(values(), ElementsAre("1:C:CUE0001:RECC DEPE RECC", "2:E:CUE0001:RECC DEPE"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        scriptedUi().expect("Mantenimiento Exitoso !!");
        EXPECT_TRUE(Actu_ver());
        EXPECT_THAT(values(), ElementsAre("1:C:-:RECC DEPE RECC", "2:E:CUE0001:RECC DEPE"));
    }
}

// A value an earlier build counted back below its latest line, as its first line written again
// left it (the count and state of an income once more, the holder kept): any maintenance sets it
// where its latest line left it, before the takings back are read: a deposited cheque delivered
// to the deposit's account, one taken back since in the portfolio held by nobody. A value counted
// as its lines are keeps even a state set by hand; a second maintenance changes nothing.
TEST_F(Upgrade, AValueCountedBackBelowItsLatestLineStandsWhereThatLineLeftIt)
{
    earlierValues(3);
    earlierMove("1", "REC", "00000001", "I", "C");
    earlierMove("1", "DEP", "00000001", "P", "E");
    earlierMove("2", "REC", "00000001", "I", "C");
    earlierMove("2", "DEP", "00000002", "P", "E");
    earlierMove("2", "REC", "00000002", "I", "C");
    earlierMove("3", "REC", "00000001", "I", "C");
    run({"update valores_deta set ocur_vad = 1, enti_rgt_dest = (select enti_rgt from entidade_prin where tent_ent = "
         "'CUE') where valo_rgt in (select valo_rgt from valores_prin where nume_val in ('1', '2'))",
         "update valores_prin set eval_rgt = (select eval_rgt from estavalo_prin where eval_evl = case nume_val when "
         "'3' then 'E' else 'C' end)"});
    const auto counts = [] {
        return rows("select v.nume_val || ':' || d.ocur_vad from valores_prin v join valores_deta d on d.valo_rgt = "
                    "v.valo_rgt order by v.nume_val");
    };
    ASSERT_THAT(values(), ElementsAre("1:C:CUE0001:RECC DEPE", "2:C:CUE0001:RECC DEPE RECC", "3:E:-:RECC"));
    ASSERT_THAT(counts(), ElementsAre("1:1", "2:1", "3:1"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        scriptedUi().expect("Mantenimiento Exitoso !!");
        EXPECT_TRUE(Actu_ver());
        EXPECT_THAT(values(), ElementsAre("1:E:CUE0001:RECC DEPE", "2:C:-:RECC DEPE RECC", "3:E:-:RECC"));
        EXPECT_THAT(counts(), ElementsAre("1:2", "2:3", "3:1"));
    }
}

// An environment of an earlier build, whose document lines kept no cost of their own, gets the
// column by any maintenance: its lines stay as they were, with no cost (their cost list's price
// stands for it when they are opened), and the views read it; a second maintenance changes nothing.
TEST_F(Upgrade, ADocumentLineOfAnEarlierBuildGetsAnEmptyCost)
{
    ASSERT_TRUE(dropViewsAndTriggers(Cnx_prin));
    run({"drop schema if exists mantenimiento cascade", "alter table comparti_prin drop column cost_coa",
         "insert into comparti_prin (comp_rgt, item_coa, cant_coa, prec_coa) values (1, 1, 10, 8)"});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        scriptedUi().expect("Mantenimiento Exitoso !!");
        EXPECT_TRUE(Actu_ver());
        EXPECT_THAT(rows("select concat_ws('|', comp_rgt, item_coa, cant_coa, coalesce(cost_coa::text, '-')) from "
                         "comparti_prin"),
                    ElementsAre("1|1|10.0000|-"));
        EXPECT_THAT(rows("select count(cost_coa) from comparti_view"), ElementsAre("0"));
    }
}

// The delivered mends reach a table where the catalogue redirects it, and leave the table of that
// name it no longer reads: the lists of the redirected table go on the clinic's own origin, and a
// cheque whose cash-box lines are in the redirected table stays in the portfolio.
TEST_F(Upgrade, ARedirectedTableGetsTheDeliveredMends)
{
    run({"create schema otro", "create table otro.listprec_prin (like public.listprec_prin including all)",
         "create table otro.compcaja_prin (like public.compcaja_prin including all)",
         "insert into listprec_prin (list_lis, nomb_lis, mone_lis, orig_lis) values ('0001', 'VENTAS', 'P', 'M')",
         "insert into otro.listprec_prin (list_lis, nomb_lis, mone_lis, orig_lis) values ('0001', 'VENTAS', 'P', "
         "'M'), ('0002', 'COSTOS', 'P', 'M')",
         "delete from tablas_prin where tabl_tbl in ('LISTPREC_PRIN', 'COMPCAJA_PRIN')",
         "insert into tablas_prin (tabl_tbl, orig_tbl) values ('LISTPREC_PRIN', 'otro.listprec_prin'), "
         "('COMPCAJA_PRIN', 'otro.compcaja_prin')"});
    earlierDeposits(QStringLiteral("otro.compcaja_prin"));
    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    EXPECT_THAT(rows("select list_lis || ':' || orig_lis from otro.listprec_prin order by 1"),
                ElementsAre("0001:P", "0002:P"));
    EXPECT_THAT(rows("select list_lis || ':' || orig_lis from public.listprec_prin order by 1"), ElementsAre("0001:M"));
    EXPECT_THAT(values(), ElementsAre("1:E:CUE0001:RECC DEPE", "2:C:-:RECC PCJC", "3:C:-:RECC DEPC RECC"));
    Tabl_map().clear();
}

// An environment generated with the older delivered price lists and products gets them saved the
// way their forms take them: the lists on the clinic's own origin, the products in the line and a
// delivered family, made once. A list or an article of the clinic's own stays as it is.
TEST_F(Upgrade, TheDeliveredListsAndProductsAreMendedWhereTheyStillHoldWhatWasDelivered)
{
    // An environment of an earlier build, which never ran the delivered mends of this one.
    run({"drop schema if exists mantenimiento cascade",
         "insert into listprec_prin (list_lis, nomb_lis, mone_lis, orig_lis) values ('0001', 'VENTAS', 'P', 'M'), "
         "('0002', 'COSTOS', 'P', 'M'), ('0003', 'PROPIA', 'P', 'M')",
         "insert into tipoarti_prin (tart_tar, nomb_tar, area_tar) values ('PRO', 'PRODUCTOS', 'CON'), "
         "('FAM', 'FAMILIAS', null)",
         "insert into lineas_prin (line_lin, nomb_lin) values ('GENE', 'GENERAL')",
         "insert into articulo_prin (arti_art, nomb_art, tart_rgt, tart_art) select a, a, tart_rgt, 'PRO' from "
         "tipoarti_prin, (values ('VARIOS'), ('DESCARTABLES'), ('MIO')) v(a) where tart_tar = 'PRO'"});
    const auto lists = [] { return rows("select list_lis || ':' || orig_lis from listprec_prin order by list_lis"); };
    const auto articles = [] {
        return rows("select a.arti_art || ':' || coalesce(l.line_lin, '-') || ':' || coalesce(f.arti_art || '/' || "
                    "f.tart_art, '-') from articulo_prin a join articulo_deta d on d.arti_rgt = a.arti_rgt left join "
                    "lineas_prin l on l.line_rgt = d.line_rgt left join articulo_prin f on f.arti_rgt = "
                    "d.arti_rgt_fami order by a.arti_art");
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        scriptedUi().expect("Mantenimiento Exitoso !!");
        EXPECT_TRUE(Actu_ver());
        EXPECT_THAT(lists(), ElementsAre("0001:P", "0002:P", "0003:M"));
        EXPECT_THAT(articles(),
                    ElementsAre("DESCARTABLES:GENE:GENE/FAM", "GENE:-:-", "MIO:-:-", "VARIOS:GENE:GENE/FAM"));
        EXPECT_EQ(value("select count(*) from articulo_cont c join articulo_prin a on a.arti_rgt = c.arti_rgt where "
                        "a.arti_art = 'GENE'"),
                  "1");
    }
}

// The closing rebuild of a structure update gives an environment the writers of this version: one
// whose entity writer still cuts a long code refuses it afterwards.
TEST_F(Upgrade, AnEnvironmentGetsTheWritersThatRefuseALongText)
{
    QString older = Trad_obj(serverObjectText(QStringLiteral("ENTIDADE_ACTU")));
    older.replace(QRegularExpression(QStringLiteral(R"(Long_chk\((rtrim\([^)]*\)|[^,]+), (\d+), '[^']*'\))")),
                  QStringLiteral("left(\\1, \\2)"));
    run({"drop function entidade_actu", "drop function long_chk"});
    ASSERT_TRUE(Grab_sql(older));
    ASSERT_EQ(value("select (prosrc like '%left(p_enti, 5)%')::int from pg_proc where proname = 'entidade_actu'"), "1");

    scriptedUi().expect("Mantenimiento Exitoso !!");
    EXPECT_TRUE(Actu_ver());
    const db::PgResult r =
        Cnx_prin->pg()->exec("select entidade_actu('Nuevo', 'ABCDEF', 'CLI', 'X', null, null, 0::smallint, null, 1)");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.errorMessage(), QStringLiteral("Código no Puede Tener Más de 5 Caracteres !!"));
    EXPECT_EQ(value("select count(*) from entidade_prin where enti_ent like 'ABCDE%'"), "0");
}

TEST_F(Upgrade, AStepThatFailsLeavesTheVersionItStartedFrom)
{
    // An environment that already has a column step 2.04 adds stops the step at that column.
    takeBackTo("2.03");
    run({"alter table articulo_deta add mrp1_ard smallint null"});
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("column \"mrp1_ard\" of relation \"articulo_deta\" already exists"));
    EXPECT_FALSE(Actu_ver());
    EXPECT_THAT(versions(), ElementsAre("2.03", "2.03"));
    EXPECT_FALSE(hasColumn("parametr_prin", "mint_par")); // its first statement went back too
    EXPECT_TRUE(hasColumn("articulo_deta", "lote_ard"));
    EXPECT_EQ(value("select count(*) from information_schema.tables where table_name = 'estructu_prin' "
                    "and table_schema = 'public'"),
              "1");
    EXPECT_EQ(lines, QStringList{"Pasando a la Versión 2.04"});

    // Step 2.04 then goes through and step 2.05 stops: the environment stays at 2.04.
    run({"alter table articulo_deta drop mrp1_ard", "drop view listas_viejas",
         "alter table listprec_prin drop fech_lis"});
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("column \"fech_lis\" of relation \"listprec_prin\" does not exist"));
    EXPECT_FALSE(Actu_ver());
    EXPECT_THAT(versions(), ElementsAre("2.04", "2.04"));
    EXPECT_TRUE(hasColumn("parametr_prin", "mint_par"));
    EXPECT_FALSE(hasColumn("tipocomp_prin", "emis_tcm_vali"));
    EXPECT_TRUE(hasColumn("tipocomp_prin", "punt_tcm"));
}

struct Catalogue {
    const char* name;
    QStringList before; // tabl_tbl of the catalogue's rows
    QStringList after;
};

class UpgradeCatalogue : public Upgrade, public testing::WithParamInterface<Catalogue> {};

// Step 2.04 names its new table in the catalogue only beside the article table, and once.
TEST_P(UpgradeCatalogue, GainsTheVersionsTableBesideTheArticles)
{
    takeBackTo("2.03");
    for (const QString& t : GetParam().before)
        run({QStringLiteral("insert into tablas_prin (tabl_tbl, orig_tbl) values ('%1', 'public.%1')").arg(t)});
    const auto step = std::find_if(upgradeSteps().begin(), upgradeSteps().end(),
                                   [](const UpgradeStep& s) { return s.from == "2.03"; });
    ASSERT_NE(step, upgradeSteps().end());
    EXPECT_TRUE(step->run(Cnx_prin));
    EXPECT_EQ(rows("select tabl_tbl || ' ' || orig_tbl from tablas_prin order by 1"), strs(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UpgradeCatalogue,
    testing::Values(Catalogue{"Empty", {}, {}},
                    Catalogue{"OtherTablesOnly", {"PACIENTE_PRIN"}, {"PACIENTE_PRIN public.PACIENTE_PRIN"}},
                    Catalogue{"AlreadyThere",
                              {"ARTICULO_PRIN", "ARTICULO_EVOL"},
                              {"ARTICULO_EVOL public.ARTICULO_EVOL", "ARTICULO_PRIN public.ARTICULO_PRIN"}}),
    [](const testing::TestParamInfo<Catalogue>& i) { return std::string(i.param.name); });

struct Refused {
    const char* name;
    QStringList versions; // one parameters row each; "null" for a row without a version
};

class UpgradeRefusal : public Upgrade, public testing::WithParamInterface<Refused> {};

TEST_P(UpgradeRefusal, EndsTheProgramAndChangesNothing)
{
    run({"delete from parametr_prin"});
    int user = 0;
    for (const QString& v : GetParam().versions)
        run({QStringLiteral("insert into parametr_prin (usua_rgt, vers_par) values (%1, %2)")
                 .arg(user++)
                 .arg(v == "null" ? v : Lite_txt(v))});
    const auto before = versions();
    scriptedUi().expect("Debe Actualizar a la Versión 1.04a, para Luego Instalar la Versión 2.05 !!");
    EXPECT_THROW(Actu_ver(), test::ProgramEnded);
    EXPECT_EQ(versions(), before);
    EXPECT_TRUE(hasColumn("listprec_prin", "oexh_lis"));
    EXPECT_NE(value("select count(*) from pg_views where schemaname = 'public'"), "0");
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeRefusal,
                         testing::Values(Refused{"Older", {"1.03j"}}, Refused{"CapitalLetter", {"1.03K"}},
                                         Refused{"Restructuring", {"1.03k"}}, Refused{"NoVersion", {"null"}},
                                         Refused{"NoRows", {}}),
                         [](const testing::TestParamInfo<Refused>& i) { return std::string(i.param.name); });

} // namespace
