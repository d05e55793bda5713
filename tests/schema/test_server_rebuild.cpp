#include "schemadbtest.h"

#include "core/dialect.h"
#include "schema/environment.h"
#include "schema/rebuild.h"
#include "schema/server.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace velmor;
using testing::IsEmpty;
using velmor::test::scriptedUi;

namespace {

class ServerRebuild : public test::SchemaDbTest {
protected:
    // Every server object of the environment: views, functions (not the extensions'), triggers,
    // composite types with their fields.
    static QStringList objects()
    {
        return column("select 'view ' || viewname from pg_views where schemaname = 'public' "
                      "union all select 'function ' || p.oid::regprocedure::text from pg_proc p "
                      "join pg_namespace n on n.oid = p.pronamespace where n.nspname = 'public' and not exists "
                      "(select 1 from pg_depend d where d.classid = 'pg_proc'::regclass and d.objid = p.oid "
                      "and d.deptype = 'e') "
                      "union all select 'trigger ' || tgname || ' ' || tgrelid::regclass::text from pg_trigger "
                      "where not tgisinternal "
                      "union all select 'type ' || t.typname || '(' || string_agg(a.attname || ' ' || "
                      "format_type(a.atttypid, a.atttypmod), ',' order by a.attnum) || ')' from pg_type t "
                      "join pg_class c on c.oid = t.typrelid and c.relkind = 'c' join pg_namespace n on n.oid = "
                      "t.typnamespace and n.nspname = 'public' join pg_attribute a on a.attrelid = c.oid and "
                      "a.attnum > 0 group by t.typname order by 1");
    }
    static QString count(const QString& table) { return value("select count(*) from " + table); }
};

// A build tells a later build's server side by its edition alone: a change of what the mark
// covers that keeps the edition lets a build of that edition take it back to its own. On a
// failure here, raise ServerSideEdition and write the new pair.
TEST(ServerSideEdition, IsRaisedWithEveryChangeOfTheServerSide)
{
    EXPECT_EQ(std::pair(ServerSideEdition, serverSideMark()),
              std::pair(4, QStringLiteral("63852a29bbec0af469129cdc780ef27b42bc8f13febc12c73e3921b365d134ec")));
}

TEST_F(ServerRebuild, EveryObjectFileIsCompiledIn)
{
    for (const char* name : {"Pqt", "IngresoUsuario", "ClaveUsuario", "Auditoria", "REINDEXAR", "AGREGUE_TRABAJOS",
                             "MENSAJES_ACTU", "HayMensajes", "ARTICULO_VIEW", "VOUCHERS_VIEW"})
        EXPECT_TRUE(serverObjectText(name).contains("SELECT", Qt::CaseInsensitive)
                    || serverObjectText(name).contains("CREATE FUNCTION"))
            << name;
    // Found by name whatever its letter case.
    EXPECT_EQ(serverObjectText("haymensajes"), serverObjectText("HayMensajes"));
    EXPECT_TRUE(serverObjectText("NO_EXISTE").isEmpty());
}

TEST_F(ServerRebuild, ATemplateHasTheGeneralObjectsAndTheViews)
{
    const QStringList all = objects();
    for (const char* f :
         {"function pqt(smallint,text)",
          "function ingresousuario(character varying,character "
          "varying,timestamp without time zone)",
          "function claveusuario(character varying)", "function haymensajes(integer)", "function reindexar()",
          "function auditoria(integer,timestamp without time zone,"
          "smallint,character varying)"})
        EXPECT_TRUE(all.contains(f)) << f;
    EXPECT_TRUE(all.contains("trigger informes_prin_insert informes_prin"));
    for (const QString& family : viewFamilies())
        for (const QString& view : viewsOfFamily(family))
            EXPECT_TRUE(all.contains("view " + view.toLower())) << view.toStdString();
    for (const char* f : {"agregue_trabajos", "mensajes_actu"})
        EXPECT_EQ(value(QStringLiteral("select count(*) from pg_proc where proname = '%1'").arg(f)), "1");
}

// Enabled by the lead once every object file has landed.
TEST_F(ServerRebuild, EveryListedObjectHasItsFile) { EXPECT_THAT(strs(missingServerObjects()), IsEmpty()); }

TEST_F(ServerRebuild, ARebuildOnAFilledEnvironmentKeepsRowsAndObjects)
{
    ASSERT_TRUE(Grab_sql("insert into informes_prin (info_inf, nomb_inf) values ('R001', 'Informe')"));
    ASSERT_TRUE(Grab_sql("insert into mensajes_prin (usua_rgt_dest, asun_mns) values (1, 'Hola')"));
    ASSERT_TRUE(Grab_sql("insert into stprtrig_prin (sptr_spt, tspt_spt, para_spt, deta_spt) "
                         "values ('0001', 0, '', 'PERFORM 1;')"));
    const QStringList tables = column("select relname from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                      "where n.nspname = 'public' and relkind = 'r' order by 1");
    QStringList before;
    for (const QString& t : tables)
        before << t + "=" + count(t);
    const QStringList template_ = objects();
    ASSERT_TRUE(Elim_sql("delete from stprtrig_prin"));
    ASSERT_TRUE(rebuildServerObjects(Cnx_prin));
    // The same objects as the template's, as long as the program's files are those it was built
    // from.
    const QStringList first = objects();
    EXPECT_EQ(first, template_);
    ASSERT_TRUE(Grab_sql("insert into stprtrig_prin (sptr_spt, tspt_spt, para_spt, deta_spt) "
                         "values ('0001', 0, '', 'PERFORM 1;')"));
    ASSERT_TRUE(rebuildServerObjects(Cnx_prin));
    const QStringList second = objects();
    // The user-defined procedure is new with this rebuild; nothing else changes.
    EXPECT_EQ(second.size(), first.size() + 1);
    EXPECT_TRUE(second.contains("function zern0001()"));
    ASSERT_TRUE(rebuildServerObjects(Cnx_prin));
    EXPECT_EQ(objects(), second);
    QStringList after;
    for (const QString& t : tables)
        after << t + "=" + count(t);
    EXPECT_EQ(after, before);
    // The full build of the environment, run again in place of the template's, also succeeds
    // step by step from the views on.
    for (const BuildStep& s : environmentBuildSteps()) {
        if (s.name != "Tabl_sqs" && s.name != "Indi_sqs") {
            ASSERT_TRUE(s.run(Cnx_prin)) << s.name.toStdString();
        }
    }
    EXPECT_EQ(objects(), second);
}

// An environment made before a type had its fields, or before it had the type, takes the type as
// the program's file declares it on the next rebuild, and the writer that declares it runs.
TEST_F(ServerRebuild, ARebuildGivesAnOlderEnvironmentItsTypesAsDeclared)
{
    const QStringList built = objects();
    ASSERT_TRUE(
        std::any_of(built.begin(), built.end(), [](const QString& o) { return o.startsWith("type comparti_fila("); }));
    ASSERT_TRUE(Grab_sql("alter type comparti_fila drop attribute traz"));
    ASSERT_TRUE(Grab_sql("drop type comparti_paso"));
    EXPECT_NE(objects(), built);
    ASSERT_TRUE(Proc_sqv(Cnx_prin));
    EXPECT_EQ(objects(), built);
    ASSERT_TRUE(Grab_sql("drop type comparti_fila"));
    ASSERT_TRUE(rebuildServerObjects(Cnx_prin));
    EXPECT_EQ(objects(), built);
    EXPECT_EQ(value("select COMPARTI_ACTU(0, null, 0::smallint, '')"), "0");
}

TEST_F(ServerRebuild, AFailingRebuildLeavesThePreviousObjects)
{
    // A view over a function keeps the drop of that function from going through.
    ASSERT_TRUE(Grab_sql("create view bloqueo_view as select haymensajes(0) as h"));
    const QStringList before = objects();
    scriptedUi().expectFailure(
        QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
        QStringLiteral("cannot drop function haymensajes(integer) because other objects depend on it"));
    EXPECT_FALSE(rebuildServerObjects(Cnx_prin));
    EXPECT_FALSE(Tran_act(Cnx_prin));
    EXPECT_EQ(objects(), before);
    // Each builder on its own is all or nothing too.
    scriptedUi().expectFailure(
        QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
        QStringLiteral("cannot drop function haymensajes(integer) because other objects depend on it"));
    EXPECT_FALSE(Proc_sqs(Cnx_prin));
    EXPECT_EQ(objects(), before);
    ASSERT_TRUE(Grab_sql("drop view bloqueo_view"));
    EXPECT_TRUE(Proc_sqs(Cnx_prin));
}

TEST_F(ServerRebuild, EachBuilderRunsOnItsOwnAndAgain)
{
    ASSERT_TRUE(rebuildServerObjects(Cnx_prin));
    const QStringList before = objects();
    EXPECT_TRUE(Proc_sqg(Cnx_prin));
    EXPECT_TRUE(Proc_sqv(Cnx_prin));
    EXPECT_TRUE(Trig_sqv(Cnx_prin));
    EXPECT_TRUE(Trig_sqs(Cnx_prin));
    EXPECT_EQ(objects(), before);
    // Proc_sqs takes the triggers with it; Trig_sqs gives them back.
    EXPECT_TRUE(Proc_sqs(Cnx_prin));
    EXPECT_FALSE(objects().contains("trigger informes_prin_insert informes_prin"));
    EXPECT_TRUE(Proc_sqg(Cnx_prin) && Trig_sqs(Cnx_prin));
    EXPECT_EQ(objects(), before);
}

TEST_F(ServerRebuild, AViewFamilyRebuildsItsViewsAndThoseThatReadThem)
{
    auto oid = [](const char* view) { return value(QStringLiteral("select '%1'::regclass::oid").arg(view)); };
    const QString articulo = oid("articulo_view"), comproba = oid("comproba_view"), comparti = oid("comparti_view"),
                  entidade = oid("entidade_view"), vouchers = oid("vouchers_view");
    ASSERT_TRUE(Vist_sqv(Cnx_prin, "COMPROBA"));
    EXPECT_NE(oid("comproba_view"), comproba);
    EXPECT_NE(oid("comparti_view"), comparti);
    EXPECT_EQ(oid("articulo_view"), articulo);
    EXPECT_EQ(oid("entidade_view"), entidade);
    // Rebuilding a view drops those that read it: they are made again with it.
    ASSERT_TRUE(Vist_sqv(Cnx_prin, "ENTIDADE"));
    EXPECT_NE(oid("vouchers_view"), vouchers);
    ASSERT_TRUE(Vist_sqv(Cnx_prin, "ARTICULO"));
    EXPECT_EQ(value("select count(*) from pg_views where viewname = 'comparti_view'"), "1");
    EXPECT_TRUE(Vist_sqv(Cnx_prin, "OTRA"));
    EXPECT_EQ(value("select count(*) from pg_views where schemaname = 'public'"), "7");
}

TEST_F(ServerRebuild, UserDefinedObjectsInstallAndAFailingRowIsReportedWithItsCode)
{
    ASSERT_TRUE(Grab_sql(
        "insert into stprtrig_prin (sptr_spt, tspt_spt, tabl_spt, acti_spt, para_spt, deta_spt) values "
        "('0001', 0, null, null, 'p_nomb varchar', 'INSERT INTO informes_prin (info_inf, nomb_inf) "
        "VALUES (\"U001\", p_nomb);'), "
        "('0002', 1, 'INFORMES_PRIN', -1, null, 'INSERT INTO trabajos_prin (acci_trb, area_trb) "
        "VALUES (\"Borrado\", OLD.info_inf);'), "
        "('0003', 0, null, null, '', 'esto no compila;'), "
        "('0004', 1, 'informes_prin', 5, null, 'NULL;'), "
        "('0005', 1, 'NO_EXISTE', 1, null, 'NULL;'), "
        "('0006', 2, null, null, null, 'lo que sea'), "
        "('0007', 1, 'informes_prin', 0, null, "
        "'BEGIN UPDATE trabajos_prin SET deta_trb = NEW.nomb_inf WHERE area_trb = NEW.info_inf; RETURN NULL; END')"));
    scriptedUi().expect("El Objeto del Usuario 0003 no Pudo Crearse: syntax error at or near \"esto\" !!");
    scriptedUi().expect("El Objeto del Usuario 0004 no Pudo Crearse: Evento Incorrecto !!");
    scriptedUi().expect("El Objeto del Usuario 0005 no Pudo Crearse: Tabla Inexistente !!");
    ASSERT_TRUE(Stpr_usr(Cnx_prin));
    EXPECT_TRUE(scriptedUi().allShown());

    // Double quotes of the body became apostrophes.
    EXPECT_EQ(value("select (prosrc like '%''U001''%')::int from pg_proc where proname = 'zern0001'"), "1");
    QStringList args{"Usuario"};
    Ejec_prc("ZERN0001", args);
    EXPECT_EQ(value("select nomb_inf from informes_prin where info_inf = 'U001'"), "Usuario");
    // Event -1 is a delete trigger, 0 an update trigger.
    EXPECT_EQ(value("select string_agg(tgname || ':' || (tgtype & 28)::text, ',' order by tgname) from pg_trigger "
                    "where tgname like 'zern%'"),
              "zern0002:8,zern0007:16");
    ASSERT_TRUE(Grab_sql("update informes_prin set nomb_inf = 'Otro' where info_inf = 'U001'"));
    ASSERT_TRUE(Elim_sql("delete from informes_prin where info_inf = 'U001'"));
    EXPECT_EQ(value("select acci_trb || '/' || area_trb from trabajos_prin where area_trb = 'U001'"), "Borrado/U001");
    EXPECT_EQ(value("select count(*) from pg_proc where proname like 'zern%'"), "3");

    // A second run drops what a row no longer asks for.
    ASSERT_TRUE(Elim_sql("delete from stprtrig_prin where sptr_spt <> '0001'"));
    ASSERT_TRUE(Stpr_usr(Cnx_prin));
    EXPECT_EQ(value("select string_agg(proname, ',') from pg_proc where proname like 'zern%'"), "zern0001");
    EXPECT_EQ(value("select count(*) from pg_trigger where tgname like 'zern%'"), "0");
}

TEST_F(ServerRebuild, AUserRowCannotReachOutsideItsObject)
{
    // A parameter list that would end the statement, and a code that is no name part.
    ASSERT_TRUE(Grab_sql("insert into stprtrig_prin (sptr_spt, tspt_spt, para_spt, deta_spt) values "
                         "('0008', 0, ') returns void language sql as $$select 1$$; drop table informes_prin; --', "
                         "'NULL;'), ('A\"B', 0, '', 'NULL;')"));
    scriptedUi().expect("El Objeto del Usuario 0008 no Pudo Crearse: Parámetros Incorrectos !!");
    scriptedUi().expect("El Objeto del Usuario A\"B no Pudo Crearse: Código Incorrecto !!");
    ASSERT_TRUE(Stpr_usr(Cnx_prin));
    EXPECT_EQ(value("select count(*) from pg_class where relname = 'informes_prin'"), "1");
}

} // namespace

TEST_F(ServerRebuild, ARedirectedTableIsTheOneViewsFunctionsAndTriggersRead)
{
    // All inside one transaction that the test rolls back: the redirect stays the test's.
    ASSERT_TRUE(Tran_ini(Cnx_prin));
    for (const char* sql : {
             "create schema otro",
             "create table otro.tipovouc_prin (like public.tipovouc_prin including all)",
             "create table otro.paridade_prin (like public.paridade_prin including all)",
             "create table otro.carpetas_deta (like public.carpetas_deta including all)",
             "insert into tipovouc_prin (tvou_rgt, tvou_tvo, nomb_tvo) values (7, 'PUB', 'PUBLICO')",
             "insert into otro.tipovouc_prin (tvou_rgt, tvou_tvo, nomb_tvo) values (7, 'OTR', 'OTRO')",
             "insert into vouchers_prin (vouc_vou, tvou_rgt) values ('V-1', 7)",
             "insert into paridade_prin (mone_prd, fech_prd, pari_prd) values ('D', '2024-01-01', 1.5)",
             "insert into otro.paridade_prin (mone_prd, fech_prd, pari_prd) values ('D', '2024-01-01', 2.5)",
             "delete from tablas_prin where tabl_tbl in ('TIPOVOUC_PRIN', 'PARIDADE_PRIN', 'CARPETAS_DETA')",
             "insert into tablas_prin (tabl_tbl, orig_tbl) values ('TIPOVOUC_PRIN', 'otro.tipovouc_prin'), "
             "('PARIDADE_PRIN', 'otro.paridade_prin'), ('carpetas_deta', 'otro.carpetas_deta')",
         })
        ASSERT_TRUE(Grab_sql(QString::fromLatin1(sql))) << sql;
    const auto reads = [] {
        return QStringList{value("select nomb_tvo from vouchers_view where vouc_vou = 'V-1'"),
                           value("select Paridad('D', '2024-06-01')::text")};
    };
    ASSERT_EQ(reads(), (QStringList{"PUBLICO", "1.500000"})) << "before the redirect";

    Carg_tbl();
    const bool rebuilt = rebuildServerObjects(Cnx_prin);
    EXPECT_TRUE(rebuilt);
    if (rebuilt) {
        EXPECT_EQ(reads(), (QStringList{"OTRO", "2.500000"}));
        ASSERT_TRUE(Grab_sql("insert into carpetas_prin (carp_rgt, carp_cpt) values (9001, 'RED')"));
        EXPECT_EQ(value("select count(*) from otro.carpetas_deta where carp_rgt = 9001"), "1");
        EXPECT_EQ(value("select count(*) from public.carpetas_deta where carp_rgt = 9001"), "0");
        // Rebuilt again with the redirect in place.
        EXPECT_TRUE(rebuildServerObjects(Cnx_prin));
    }
    Tran_anu(Cnx_prin);
    Tabl_map().clear();
}
