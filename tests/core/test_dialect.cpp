#include "support/dbtest.h"

#include "core/dialect.h"
#include "core/sqlexec.h"

#include <QTemporaryDir>

using namespace velmor;
using velmor::test::DbTest;

namespace {

class Dialect : public DbTest {
protected:
    void TearDown() override
    {
        Tabl_map().clear();
        DbTest::TearDown();
    }
};

TEST_F(Dialect, ServerRewritesNamesAndFunctionMarkersOutsideQuotedText)
{
    Tabl_map().insert("PACIENTE_PRIN", "clinica.paciente_prin");
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"select * from [PACIENTE_PRIN]", "select * from clinica.paciente_prin"},
        {"select * from [paciente_prin] p", "select * from clinica.paciente_prin p"},   // any case
        {"select nomb_ate from [ATENCION_PRIN]", "select nomb_ate from ATENCION_PRIN"}, // unmapped
        {"select ->Paridad('P', 'D')", "select public.Paridad('P', 'D')"},
        {"select x @> y", "select x -> y"}, // escape, not a prefix
        {"insert into t values ('a->b [PACIENTE_PRIN] @>')", "insert into t values ('a->b [PACIENTE_PRIN] @>')"},
        {"select 'O''Brien ->', ->f()", "select 'O''Brien ->', public.f()"}, // doubled quote
        {"select \"[raro]\" from t", "select \"[raro]\" from t"},
        {"select a[1], b[i], (f(x))[j] from t", "select a[1], b[i], (f(x))[j] from t"}, // subscripts stay
        {"create function f() returns int as $$ select ->g() $$",
         "create function f() returns int as $$ select ->g() $$"},
        {"select $1, ->h($2)", "select $1, public.h($2)"},
        {"select 1 -- nota ->x\n, ->y()", "select 1 -- nota ->x\n, public.y()"},
        {"select 'sin cierre ->", "select 'sin cierre ->"},
        // Escape strings: a backslash takes the next character, the quote included.
        {"select E'it\\'s [PACIENTE_PRIN] ->', [PACIENTE_PRIN]",
         "select E'it\\'s [PACIENTE_PRIN] ->', clinica.paciente_prin"},
        {"select e'\\\\', ->f()", "select e'\\\\', public.f()"},
        // A plain literal holding a backslash goes as the escape string of the same text, which
        // the server reads alike whatever standard_conforming_strings says.
        {"select date'2024-01-01', 'a\\', [PACIENTE_PRIN]", "select date'2024-01-01', E'a\\\\', clinica.paciente_prin"},
        {"update t set n = 'X\\''--' where c = 'A1'", "update t set n = E'X\\\\''--' where c = 'A1'"},
        {"where n like'%\\%%' escape '\\'", "where n like E'%\\\\%%' escape E'\\\\'"},
        // A national constant names its type written out; a Unicode one goes as the escape
        // string of what it means (refused when backslashes are escapes otherwise).
        {"select U&'\\0041', N'\\'", "select E'\\u0041', NCHAR E'\\\\'"},
        {"select u&'!0041\\' uescape '!', ->f()", "select E'\\u0041\\\\', public.f()"},
        // A constant continued on the next line is one: the E goes on its first piece.
        {"select 'a'\n'b\\' -- nota\n, ->f()", "select E'a'\n'b\\\\' -- nota\n, public.f()"},
        // Comments nest; a quote in one ends nothing.
        {"select /* a /* b */ it's */ 'x\\', ->f()", "select /* a /* b */ it's */ E'x\\\\', public.f()"},
        // Markers at either end, beside letters that are not ASCII, and signs that start none.
        {"[PACIENTE_PRIN]", "clinica.paciente_prin"},
        {"select 'Ñandú'||ñ->f(a-b/c)->", "select 'Ñandú'||ñpublic.f(a-b/c)public."},
        {"select año/2 from [ÑOÑO_PRIN]", "select año/2 from ÑOÑO_PRIN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trad_sql(QString::fromUtf8(c.in), Cnx_prin), QString::fromUtf8(c.out)) << c.in;
    // With nothing redirected every bracketed name keeps its own.
    Tabl_map().clear();
    EXPECT_EQ(Trad_sql("select * from [PACIENTE_PRIN] p, [x]", Cnx_prin),
              QStringLiteral("select * from PACIENTE_PRIN p, x"));
}

TEST_F(Dialect, FileDatabasesGetTheirOwnFormsOfServerFunctions)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "canje", QString(), tmp.path()));
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"insert into t values (GetDate())", "insert into t values (datetime('now','localtime'))"},
        {"select substring(a, 1, 2) from [T]", "select substr(a, 1, 2) from [T]"},
        {"select ->f(), 'getdate()'", "select ->f(), 'getdate()'"},
        {"select mysubstring(a)", "select mysubstring(a)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trad_sql(QString::fromUtf8(c.in), Cnx_auxi), QString::fromUtf8(c.out)) << c.in;
}

TEST_F(Dialect, TableMapLoadsEveryMappedCatalogueRow)
{
    ASSERT_TRUE(Grab_sql("create table if not exists tablas_prin (tabl_tbl varchar(32), orig_tbl varchar(128))"));
    ASSERT_TRUE(Grab_sql("insert into tablas_prin (tabl_tbl, orig_tbl) select 'T' || lpad(i::text, 4, '0'), "
                         "'mapa_' || i from generate_series(1, 300) i"));
    ASSERT_TRUE(Grab_sql("insert into tablas_prin (tabl_tbl, orig_tbl) values ('SIN_MAPA', null)"));
    Carg_tbl();
    EXPECT_EQ(Tabl_map().size(), 300); // not cut at 255
    EXPECT_EQ(Trad_sql("select * from [t0300]", Cnx_prin), QStringLiteral("select * from mapa_300"));
    EXPECT_EQ(Trad_sql("select * from [SIN_MAPA]", Cnx_prin), QStringLiteral("select * from SIN_MAPA"));
}

TEST_F(Dialect, TableMapTakesOnlyTableNamesAndTellsTheOthers)
{
    ASSERT_TRUE(Grab_sql("create table if not exists tablas_prin (tabl_tbl varchar(32), orig_tbl varchar(128))"));
    ASSERT_TRUE(Grab_sql("insert into tablas_prin (tabl_tbl, orig_tbl) values "
                         "('MALA', 'x where false; insert into tablas_prin (tabl_tbl) values (''INYECTADA'')'), "
                         "('CON_ESPACIO', 'a b'), ('BUENA', 'clinica.buena_prin'), ('SOLA', ' sola_prin ')"));
    test::scriptedUi().expect("El Catálogo de Tablas Redirige CON_ESPACIO, MALA a un Nombre Inválido, se Usan con su "
                              "Propio Nombre !!");
    Carg_tbl();
    EXPECT_EQ(Tabl_map().size(), 2);
    EXPECT_EQ(Trad_sql("select * from [BUENA]", Cnx_prin), QStringLiteral("select * from clinica.buena_prin"));
    EXPECT_EQ(Trad_sql("select * from [sola]", Cnx_prin), QStringLiteral("select * from sola_prin"));
    EXPECT_EQ(Trad_sql("delete from [MALA]", Cnx_prin), QStringLiteral("delete from MALA"));
    for (const char* bad : {"", "1abc", "a.b.c", "a.", "\"x\"", "a;b", "a -- b"})
        EXPECT_FALSE(isTableReference(QString::fromUtf8(bad))) << bad;
}

} // namespace
