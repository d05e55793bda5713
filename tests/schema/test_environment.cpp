/*
 * Exercises the naming, creation and building of database environments, with PostgreSQL's own
 * catalogue as the witness. Two tests create a database named after the process id, connect to it,
 * build it and leave its removal to a guard object. The failure test works instead on the
 * fixture's own connection, Cnx_prin, where it first puts an obstacle in the builder's way.
 * Messages meant for the user are announced to scriptedUi before the call that raises them, so
 * that order has to be kept.
 */
#include "schemadbtest.h"
#include "support/fixtures.h"

#include "core/literals.h"
#include "schema/environment.h"

#include <QSet>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <unistd.h>

using namespace velmor;
using testing::ElementsAre;
using testing::HasSubstr;
using velmor::test::scriptedUi;

namespace {

class Environment : public test::SchemaDbTest {
protected:
    static QStringList contents(const ConnectionPtr& c);
};

// Drops a database this test created, whatever the test's outcome.
struct DropAtEnd {
    // Goes between double quotes in the DROP statement as it stands, so it must not contain a
    // double quote itself.
    QString name;
    ~DropAtEnd()
    {
        // FORCE ends sessions still connected to the database, so the drop also works when a
        // failed ASSERT left the test before Cier_cnx. IF EXISTS covers a creation that failed.
        if (auto admin = test::adminConnection())
            admin->exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name).toUtf8());
    }
};

// What a build makes in a database, one line an object: columns, constraints, indexes, views,
// functions, triggers, and the rows of every table.
QStringList Environment::contents(const ConnectionPtr& c)
{
    // Each line begins with a word for its kind, and the final order makes two snapshots
    // comparable. Function bodies enter as md5, which keeps lines short yet shows any change. Rows
    // enter as a count, such as "filas tipoplaz_prin 5"; query_to_xml runs that count for each
    // table name inside the one statement. Dropped columns are skipped because they keep an entry
    // in pg_attribute, and internal triggers because constraints create them.
    return column(
        "select x from ("
        "select 'columna ' || k.relname || '.' || a.attname || ' ' || format_type(a.atttypid, a.atttypmod) || ' ' "
        "|| a.attnotnull || ' ' || a.attidentity::text as x from pg_attribute a join pg_class k on k.oid = a.attrelid "
        "where k.relnamespace = 'public'::regnamespace and k.relkind = 'r' and a.attnum > 0 and not a.attisdropped "
        "union all select 'restricción ' || conname || ' ' || pg_get_constraintdef(oid) from pg_constraint "
        "where connamespace = 'public'::regnamespace "
        "union all select 'índice ' || indexdef from pg_indexes where schemaname = 'public' "
        "union all select 'vista ' || viewname || ' ' || definition from pg_views where schemaname = 'public' "
        "union all select 'función ' || p.oid::regprocedure::text || ' ' || md5(pg_get_functiondef(p.oid)) "
        "from pg_proc p where p.pronamespace = 'public'::regnamespace and p.prokind in ('f', 'p') "
        "union all select 'disparador ' || pg_get_triggerdef(t.oid) from pg_trigger t join pg_class k on k.oid = "
        "t.tgrelid where k.relnamespace = 'public'::regnamespace and not t.tgisinternal "
        "union all select 'filas ' || k.relname || ' ' || (xpath('/row/n/text()', query_to_xml(format('select "
        "count(*) as n from public.%I', k.relname), false, true, '')))[1]::text from pg_class k "
        "where k.relnamespace = 'public'::regnamespace and k.relkind = 'r') s order by x",
        c);
}

} // namespace

TEST_F(Environment, NamesOutsideThePatternAreRefusedBeforeTheServerSeesThem)
{
    // The 64-character name is one over the longest identifier PostgreSQL keeps. The name ending
    // in a newline has its own case because in Perl-style patterns a plain $ also matches before a
    // final newline.
    const struct {
        QString name;
        const char* reason;
    } cases[] = {
        {"x\"; drop database y; --", "Debe Comenzar con una Letra"},
        {"", "Ingrese el Nombre del Nuevo Entorno"},
        {QString(64, QLatin1Char('A')), "Más de 63 Caracteres"},
        {"1ENTORNO", "Debe Comenzar con una Letra"},
        {"_ENTORNO", "Debe Comenzar con una Letra"},
        {"ENTORNO NUEVO", "Debe Comenzar con una Letra"},
        {"ESPAÑA", "Debe Comenzar con una Letra"},
        {"ENTORNO-2", "Debe Comenzar con una Letra"},
        {"ENTORNO\n", "Debe Comenzar con una Letra"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message left by one name cannot satisfy the check of the
        // next.
        QString error;
        EXPECT_FALSE(createEnvironment(c.name, &error)) << c.name.toStdString();
        EXPECT_THAT(error.toStdString(), HasSubstr(c.reason)) << c.name.toStdString();
        EXPECT_EQ(value("select count(*) from pg_database where datname = " + Lite_txt(c.name)), "0")
            << c.name.toStdString();
    }
    // An empty result means the name is accepted: 63 characters is the last length that passes,
    // and lower case, digits and underscore are allowed after the first letter.
    EXPECT_EQ(checkEnvironmentName(QString(63, QLatin1Char('A'))), QString());
    EXPECT_EQ(checkEnvironmentName("Entorno_2"), QString());
}

TEST_F(Environment, ANewEnvironmentSortsSpanishAndIsBuiltWhole)
{
    const QString name = QStringLiteral("T_NUEVO_%1").arg(getpid());
    // Stands before the first ASSERT, which returns from the test on failure, so the database is
    // dropped on that path too.
    DropAtEnd drop{name};
    QString error;
    ASSERT_TRUE(createEnvironment(name, &error)) << error.toStdString();

    ConnectionPtr env;
    ASSERT_TRUE(Abre_cnx(env, name));
    // In Spanish order Ñ is a letter between N and O, and case does not separate words: "nube"
    // falls between "Niño" and "Ñandú". Plain byte order would put the capitals first and Ñ after
    // z.
    EXPECT_THAT(strs(column("select x from (values ('Oso'), ('Ñandú'), ('nube'), ('Nada'), ('ñu'), ('Niño')) v(x) "
                            "order by x",
                            env)),
                ElementsAre("Nada", "Niño", "nube", "Ñandú", "ñu", "Oso"));
    // Only 'ÑANDÚ' matches, because LIKE distinguishes both N from Ñ and upper from lower case.
    EXPECT_EQ(value("select count(*) from (values ('ÑANDÚ'), ('NANDU'), ('ñandú')) v(x) where x like 'Ñ%'", env), "1");
    EXPECT_EQ(value("select count(*) where 'NANDU' = 'ÑANDÚ' or 'nandu' = 'NANDU'", env), "0"); // deterministic
    EXPECT_EQ(value("select upper('ñandú')", env), "ÑANDÚ");
    // crypt and gen_salt come from the pgcrypto extension, so the new database must have it even
    // before the build.
    EXPECT_EQ(value("select left(crypt('CLAVE', gen_salt('bf')), 4)", env), "$2a$");
    EXPECT_EQ(value("select count(*) from pg_tables where schemaname = 'public'", env), "0"); // empty until built

    // The name is taken now, also in another letter case.
    EXPECT_FALSE(createEnvironment(name, &error));
    EXPECT_EQ(error, QStringLiteral("El Entorno %1 ya Existe !!").arg(name));
    // Quoted database names are case-sensitive in PostgreSQL, so the server alone would accept
    // this one. The message still shows the upper-case spelling.
    EXPECT_FALSE(createEnvironment(name.toLower(), &error));
    EXPECT_EQ(error, QStringLiteral("El Entorno %1 ya Existe !!").arg(name));

    QStringList steps;
    ASSERT_TRUE(buildEnvironment(env, [&](const QString& step) { steps << step; }));
    EXPECT_THAT(strs(steps), ElementsAre("Tabl_sqs", "Indi_sqs", "Vist_sqv", "Proc_sqs", "Proc_sqg", "Trig_sqs",
                                         "Stpr_usr", "Marc_ent"));
    EXPECT_FALSE(Tran_act(env));
    // These totals are fixed numbers: adding a table or index to the schema means changing them,
    // and also the 392 in the failed-build test, which is this count less one.
    EXPECT_EQ(value("select count(*) from pg_tables where schemaname = 'public'", env), "393");
    EXPECT_EQ(value("select count(*) from pg_indexes where schemaname = 'public'", env), "812");
    Cier_cnx(env);
}

// A database made a moment before gets no drops of what cannot be there; building again over
// what stands replaces every object. Both must leave the same environment.
TEST_F(Environment, ABuildOnANewDatabaseMakesWhatABuildOverAnEnvironmentMakes)
{
    const QString name = QStringLiteral("T_FRESCO_%1").arg(getpid());
    DropAtEnd drop{name};
    QString error;
    ASSERT_TRUE(createEnvironment(name, &error)) << error.toStdString();
    ConnectionPtr env;
    ASSERT_TRUE(Abre_cnx(env, name));
    ASSERT_TRUE(buildEnvironment(env));
    const QStringList fresh = contents(env);
    ASSERT_TRUE(buildEnvironment(env));
    const QStringList rebuilt = contents(env);
    Cier_cnx(env);
    // Guards the comparison below, since two empty snapshots would also be equal.
    EXPECT_THAT(strs(fresh), testing::Contains("filas tipoplaz_prin 5"));
    // Subtracting in both directions makes a failure print just the differing lines. Sets drop
    // duplicates, so the sizes of the lists are compared as well.
    const QSet<QString> a(fresh.begin(), fresh.end()), b(rebuilt.begin(), rebuilt.end());
    EXPECT_THAT(strs(QSet<QString>(a).subtract(b).values()), testing::IsEmpty());
    EXPECT_THAT(strs(QSet<QString>(b).subtract(a).values()), testing::IsEmpty());
    EXPECT_EQ(fresh.size(), rebuilt.size());
}

TEST_F(Environment, AFailedBuildLeavesTheEnvironmentAsItWas)
{
    ASSERT_GT(test::fixture::user({.code = "SUPER", .name = "SUPERVISOR", .type = QString()}), 0);
    // A view in the place of the last table makes the table builder fail after all the others.
    ASSERT_TRUE(Grab_sql("drop table drogas_prin"));
    // Tables and views share one set of names in a schema, so the table has to go before the view
    // can take its name.
    ASSERT_TRUE(Grab_sql("create view drogas_prin as select 1 as x"));
    // Counted after the drop, so the indexes of drogas_prin are already out of the number that
    // must come back.
    const QString indexes = value("select count(*) from pg_indexes where schemaname = 'public'");
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("\"drogas_prin\" is not a table"));
    EXPECT_FALSE(buildEnvironment(Cnx_prin));
    EXPECT_FALSE(Tran_act(Cnx_prin));
    EXPECT_EQ(value("select nomb_usu from [USUARIOS_PRIN] where usua_usu = 'SUPER'"), "SUPERVISOR");
    EXPECT_EQ(value("select count(*) from pg_indexes where schemaname = 'public'"), indexes);
    // One table fewer than a full build, 393 - 1, because pg_tables does not list the view that
    // took its place.
    EXPECT_EQ(value("select count(*) from pg_tables where schemaname = 'public'"), "392");
}

TEST_F(Environment, OnlyTheServerIsBuilt)
{
    ConnectionPtr file;
    QTemporaryDir dir;
    ASSERT_TRUE(Abre_cnx(file, "canje", QString(), dir.path()));
    scriptedUi().expect("El Entorno se Genera Sólo en el Servidor de Datos !!");
    EXPECT_FALSE(buildEnvironment(file));
}
