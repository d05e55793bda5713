/*
 * Checks the schema builders by running them and reading the catalogues back, on a PostgreSQL
 * database through Cnx_prin and on SQLite exchange files through Cnx_auxi. Server cases rebuild
 * tables first and keys afterwards, because a replaced table takes its indexes with it.
 * Expectations come from defs() where they can, beside fixed totals such as 393 tables and 812
 * indexes that have to change together with the definitions. Messages to the user are announced to
 * scriptedUi() before the call that raises them.
 */
#include "schemadbtest.h"

#include "schema/builders.h"
#include "schema/ddl.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace velmor;
using namespace velmor::schema;
using testing::ElementsAre;
using velmor::test::scriptedUi;

namespace {

// A value that fits a column of the type, as SQL text.
QString sample(const Column& c)
{
    // The literals are the shortest useful ones: 'X' fits even a character column of length 1, and
    // 1 fits the integer types as well as a decimal.
    switch (c.parsedType.base) {
    case ColumnType::Int:
    case ColumnType::Identity:
    case ColumnType::BigInt:
    case ColumnType::SmallInt:
    case ColumnType::Decimal:
        return QStringLiteral("1");
    case ColumnType::Varchar:
    case ColumnType::Char:
    case ColumnType::Text:
        return QStringLiteral("'X'");
    case ColumnType::DateTime:
    case ColumnType::SmallDateTime:
        return QStringLiteral("'2024-01-01'");
    // The C++ escape leaves the text \x01, which PostgreSQL reads as hexadecimal input for a bytea
    // of one byte.
    case ColumnType::Image:
        return QStringLiteral("'\\x01'");
    }
    // Reached by a type without a case above. The empty text leaves a gap in the value list, so
    // the insert built from it fails instead of passing unnoticed.
    return {};
}

// Helpers for the cases that rebuild tables on the server. fillEveryTable and rowCounts work as a
// pair: once every table holds a row, a replaced table shows up by its count and an untouched one
// keeps what it had.
class Builders : public test::SchemaDbTest {
protected:
    // A row in every table of the environment (the seeded ones, and the report detail that the
    // trigger writes, have theirs already).
    void fillEveryTable()
    {
        for (const Table& t : defs().tables()) {
            QStringList cols, vals;
            // Only columns that demand a value are filled. An identity column numbers itself, so
            // it is left out of the insert.
            for (const Column& c : t.columns)
                if (!c.allowsNull() && c.parsedType.base != ColumnType::Identity)
                    cols << c.name, vals << sample(c);
            // Covers a table where nothing demands a value, since an insert needs at least one
            // column. The isEmpty test is made again for each column, so just the first nullable
            // one is added, with null.
            for (const Column& c : t.columns)
                if (cols.isEmpty() && c.allowsNull())
                    cols << c.name, vals << QStringLiteral("null");
            // For a table T with A int not null and B int null this gives: insert into T (A)
            // select 1 where not exists (select 1 from T). The condition makes the insert add
            // nothing to a table that already has rows, and that still counts as success.
            const QString sql = QStringLiteral("insert into %1 (%2) select %3 where not exists (select 1 from %1)")
                                    .arg(t.name, cols.join(", "), vals.join(", "));
            // ASSERT_TRUE leaves only this helper. The calling test is marked as failed but goes
            // on with its next line.
            ASSERT_TRUE(Grab_sql(sql)) << sql.toStdString();
        }
    }
    // Rows of every table, by upper-case name.
    QHash<QString, int> rowCounts()
    {
        // One select per table joined by union all, so all the counts come from a single
        // statement.
        QStringList parts;
        for (const Table& t : defs().tables())
            parts << QStringLiteral("select '%1', count(*) from %1").arg(t.name);
        QHash<QString, int> out;
        for (Recordset rs = Abre_rst(parts.join(" union all ")); rs.isOpen() && !rs.eof(); rs.moveNext())
            out.insert(rs.text(0), rs.field(1).toInt());
        // Guards the callers, which loop over the result: a failed query would give an empty hash
        // and their loops would then check nothing. A table name listed twice would also show
        // here, as the hash keeps one entry per name.
        EXPECT_EQ(out.size(), 393);
        return out;
    }
    // The server folds unquoted names to lower case, hence lower() around the name as the
    // definitions write it.
    static QStringList indexesOf(const QString& table)
    {
        return column(QStringLiteral("select indexname from pg_indexes where schemaname = 'public' and tablename = "
                                     "lower('%1') order by indexname")
                          .arg(table));
    }
    // Counts every index of the public schema, those behind primary keys included, whether or not
    // the definitions list them.
    static int indexCount() { return value("select count(*) from pg_indexes where schemaname = 'public'").toInt(); }
    static bool reportTriggerExists()
    {
        // tgrelid ties the trigger to its table, since PostgreSQL lets triggers on different
        // tables share a name.
        return value("select count(*) from pg_trigger where tgname = 'informes_prin_insert' and "
                     "tgrelid = 'informes_prin'::regclass")
               == "1";
    }
};

// Rows a table holds straight after being built. Names are compared exactly and have to come in
// upper case; any other table is expected to be empty.
int seeded(const QString& table) { return table == "TIPOPLAZ_PRIN" ? 5 : table == "ACTIQUIR_PRIN" ? 7 : 0; }

} // namespace

TEST_F(Builders, TheTemplateEnvironmentHasTheWholeSchema)
{
    QStringList tables, keys;
    for (const Table& t : defs().tables())
        tables << t.name.toLower();
    for (const KeyDef& k : defs().keys())
        keys << k.name.toLower();
    // QStringList sorts by character code, and the queries below use collate "C" to get the same
    // order. A language collation could place the underscore elsewhere and make equal lists
    // differ.
    tables.sort();
    keys.sort();
    EXPECT_EQ(
        strs(column("select tablename from pg_tables where schemaname = 'public' order by tablename collate \"C\"")),
        strs(tables));
    // Each key, primary or not, must exist as one index carrying its name, and no further index
    // may be present.
    EXPECT_EQ(
        strs(column("select indexname from pg_indexes where schemaname = 'public' order by indexname collate \"C\"")),
        strs(keys));
    // A table has at most one primary key, so 390 among 393 tables means that three have none. The
    // rest of the 812 indexes are not backed by a primary key.
    EXPECT_EQ(value("select count(*) from pg_constraint where contype = 'p' and connamespace = 'public'::regnamespace"),
              "390");
    EXPECT_TRUE(reportTriggerExists());
    EXPECT_EQ(value("select count(*) from pg_extension where extname = 'pgcrypto'"), "1");
    // daticulocale is filled only for a database that takes its collation from ICU, so this checks
    // the provider as well as the language.
    EXPECT_EQ(value("select daticulocale from pg_database where datname = current_database()"), "es");
}

TEST_F(Builders, SeedRowsFollowTheirTablesExactlyAsListed)
{
    // The parts are joined with ||, which yields null as soon as one part is null. A match
    // therefore also proves that no listed column was left empty.
    EXPECT_THAT(strs(column("select tpla_rgt || ' ' || tpla_tpl || ' ' || nomb_tpl || ' ' || inte_tpl "
                            "from tipoplaz_prin order by tpla_rgt")),
                ElementsAre("1 CE CONSULTORIO EXTERNO 30", "2 QR QUIRÓFANO 30", "3 CM CAMA 30",
                            "4 TI TERÁPIA INTENSIVA 30", "5 TM TERÁPIA INTERMEDIA 30"));
    EXPECT_THAT(strs(column("select aqui_rgt || ' ' || aqui_aqr || ' ' || nomb_aqr || ' ' || oexh_aqr "
                            "from actiquir_prin order by aqui_rgt")),
                ElementsAre("1 CIR CIRUJANO 1", "2 AYU AYUDANTE 2", "3 ANE ANESTESIÓLOGO 3", "4 MON MONITOREADOR 4",
                            "5 INT INSTRUMENTADOR 5", "6 TRA TRANSFUSIONISTA 6", "7 ANA ANÁTOMO PATÓLOGO 7"));
    // Nothing but the listed columns: the audit columns stay Null.
    EXPECT_EQ(value("select count(*) from tipoplaz_prin where coalesce(visi_tpl_inic, visi_tpl_fina, obse_tpl, "
                    "alta::text, anul::text, altabaja) is not null"),
              "0");
    // coalesce returns the first value that is not null, so the condition holds for a row with any
    // of these columns filled. Its arguments need a common type, hence the casts to text.
    EXPECT_EQ(value("select count(*) from actiquir_prin where coalesce(obse_aqr, alta::text, anul::text, altabaja) "
                    "is not null"),
              "0");
}

TEST_F(Builders, AFullRebuildEmptiesTheEnvironmentAndWritesSeedsAndTriggerOnce)
{
    // Without rows to lose, the zero counts below would prove nothing about the rebuild.
    fillEveryTable();
    // An empty family stands for the whole schema.
    ASSERT_TRUE(Tabl_sqs(Cnx_prin, QString()));
    EXPECT_EQ(indexCount(), 0); // keys go with their tables until the key builder runs
    ASSERT_TRUE(Indi_sqs(Cnx_prin, QString()));
    EXPECT_EQ(indexCount(), 812);
    const auto counts = rowCounts();
    // Seeds are expected once: TIPOPLAZ_PRIN must hold 5 rows, not the 10 that adding them to the
    // old ones would give.
    for (auto it = counts.begin(); it != counts.end(); ++it)
        EXPECT_EQ(it.value(), seeded(it.key())) << it.key().toStdString();
    EXPECT_EQ(value("select string_agg(tpla_rgt::text, ',' order by tpla_rgt) from tipoplaz_prin"), "1,2,3,4,5");

    // The report trigger: one detail row per report, also when one statement inserts several.
    ASSERT_TRUE(Grab_sql("insert into [INFORMES_PRIN] (info_inf, nomb_inf) values ('0001', 'UNO')"));
    // A single line shows that the trigger fired once for the report. The dash stands for null and
    // shows that the trigger leaves plan_ind unset.
    EXPECT_THAT(strs(column("select info_ind || '|' || coalesce(plan_ind, '-') from informes_deta")),
                ElementsAre("0001|-"));
    ASSERT_TRUE(Grab_sql("insert into [INFORMES_PRIN] (info_inf) values ('0002'), ('0003')"));
    EXPECT_THAT(strs(column("select info_ind from informes_deta order by 1")), ElementsAre("0001", "0002", "0003"));
}

// ---------------------------------------------------------------------------------------------
// Families

struct FamilyCase {
    // Name of the builder as text. The test turns it into a function, and it also appears in the
    // test's name.
    const char* builder;
    // Passed to the builder exactly as written, because upper and lower case matter.
    const char* family;
    std::vector<const char*> rebuilt; // exactly the tables the call replaces
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as
// Tabl_sqg("TABLAS") instead of dumping the bytes of the struct.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.builder << "(\"" << c.family << "\")"; }

// Takes the table helpers from Builders and adds GetParam(), so one test body serves every family.
class FamilyRebuild : public Builders, public testing::WithParamInterface<FamilyCase> {};

TEST_P(FamilyRebuild, ReplacesExactlyTheFamilysTables)
{
    const FamilyCase& c = GetParam();
    fillEveryTable();
    const auto before = rowCounts();
    QSet<QString> rebuilt;
    // Sum of the keys defined on the replaced tables, which is the number of indexes that must
    // disappear with them.
    int rebuiltKeys = 0;
    for (const char* t : c.rebuilt) {
        rebuilt.insert(QString::fromLatin1(t));
        rebuiltKeys += int(defs().keysOf(QString::fromLatin1(t)).size());
    }

    const QString builder = QString::fromLatin1(c.builder);
    // Any text other than the first two names selects Tabl_sqs, so a case for a further builder
    // needs its own branch here.
    bool (*run)(const ConnectionPtr&, const QString&) = builder == "Tabl_sqg"   ? Tabl_sqg
                                                        : builder == "Tabl_sqv" ? Tabl_sqv
                                                                                : Tabl_sqs;
    ASSERT_TRUE(run(Cnx_prin, QString::fromLatin1(c.family)));

    const auto after = rowCounts();
    for (auto it = after.begin(); it != after.end(); ++it) {
        // For PLAZAS this expects 5 rows in TIPOPLAZ_PRIN, which is seeded again, and 0 in
        // PLAZAS_PRIN, while a table outside the family must keep its earlier count.
        const int expected = rebuilt.contains(it.key()) ? seeded(it.key()) : before.value(it.key());
        EXPECT_EQ(it.value(), expected) << it.key().toStdString();
    }
    for (const QString& t : rebuilt)
        EXPECT_TRUE(indexesOf(t).isEmpty()) << t.toStdString();
    // Together with the loop above this shows that the missing indexes are the replaced tables'
    // own. A case with an empty list must still find all 812.
    EXPECT_EQ(indexCount(), 812 - rebuiltKeys);
    EXPECT_TRUE(reportTriggerExists()); // only a full build touches it

    // Tables outside the family still have their keys at this point, so the call also has to cope
    // with keys that exist already.
    ASSERT_TRUE(Indi_sqs(Cnx_prin, QStringLiteral("OTRA"))); // the family never narrows the keys
    EXPECT_EQ(indexCount(), 812);
}

// An empty list means that the call succeeds and changes nothing. That covers a family belonging
// to another builder (USUARIOS with Tabl_sqg), one in the wrong case (usuarios), and one whose
// table is built under another family (TIPOPLAZ_PRIN comes with PLAZAS, not TIPOPLAZ).
INSTANTIATE_TEST_SUITE_P(
    Families, FamilyRebuild,
    testing::Values(
        FamilyCase{"Tabl_sqg", "TABLAS", {"TABLAS_PRIN", "TABLAS_CAMP", "CAMPOS_PRIN", "CAMPOS_EQUI"}},
        FamilyCase{"Tabl_sqg", "BLOQUEOS", {"BLOQUEOS_PRIN"}}, FamilyCase{"Tabl_sqg", "CAMPOS", {}},
        FamilyCase{"Tabl_sqg", "USUARIOS", {}},
        FamilyCase{"Tabl_sqs", "USUARIOS", {"USUARIOS_PRIN", "USUARIOS_DETA", "USUARIOS_INTE", "USUARIOS_AUDI"}},
        FamilyCase{"Tabl_sqs", "usuarios", {}}, FamilyCase{"Tabl_sqs", "AUTORIZA", {"AUTORIZA_PRIN", "AUTORIZA_USUA"}},
        FamilyCase{
            "Tabl_sqs", "PLAZAS", {"PLAZAS_PRIN", "PLAZAS_DISP", "PLAZAS_REQU", "TIPOPLAZ_PRIN", "TIPOPLAZ_REQU"}},
        FamilyCase{"Tabl_sqs", "TIPOPLAZ", {}}, FamilyCase{"Tabl_sqs", "ACTIQUIR", {"ACTIQUIR_PRIN"}},
        FamilyCase{"Tabl_sqs", "PARAVELM", {"PARAMETR_VELM"}},
        FamilyCase{"Tabl_sqs", "PARAMETR", {"PARAMETR_PRIN", "PARAMETR_IMAG"}},
        FamilyCase{"Tabl_sqs",
                   "MEDICAME",
                   {"MEDICAME_PRIN", "MEDICAME_DETA", "MEDICAME_OBSE", "MEDICAME_PRES", "MEDICAME_PREC",
                    "MEDICAME_TERA", "MEDICAME_DROG", "MEDICAME_AVIS"}},
        FamilyCase{"Tabl_sqs", "PROVINCI", {}}, FamilyCase{"Tabl_sqv", "PARAVELM", {}}),
    [](const testing::TestParamInfo<FamilyCase>& i) {
        // Gives names such as Tabl_sqg_TABLAS_0. GoogleTest requires them to be unique and not
        // empty, which the index at the end ensures even if a builder and family were listed
        // twice.
        return std::string(i.param.builder) + "_" + (*i.param.family ? i.param.family : "empty") + "_"
               + std::to_string(i.index);
    });

// ---------------------------------------------------------------------------------------------
// DDL routines on the server

TEST_F(Builders, ColumnListTextIsMappedAsTheDefinitionsAre)
{
    // The commas in identity (1,1) and DECIMAL(12, 2) must not split a column. The list also mixes
    // letter case, spacing before the parenthesis, and columns that say nothing about null, which
    // come out nullable.
    const QString list = "ACCE_RGT int identity (1,1) not null, USUA_RGT INT NOT NULL, IMPO_PRU DECIMAL(12, 2) null, "
                         "NOMB_PRU varchar (64), CODI_PRU Char(3) Null, FECH_PRU smalldatetime, ALTA datetime null, "
                         "FOTO_PRU image, NOTA_PRU text";
    ASSERT_TRUE(Crea_tbl(Cnx_prin, "PRUEBA_PRIN", list));
    // format_type with atttypmod includes length and precision, which is how smalldatetime shows
    // as timestamp(0) and datetime as timestamp(3). The last two words of each line are
    // nullability and identity.
    EXPECT_THAT(
        strs(column("select column_name || ' ' || format_type(atttypid, atttypmod) || ' ' || is_nullable || ' ' "
                    "|| is_identity from information_schema.columns c join pg_attribute a on "
                    "a.attrelid = 'prueba_prin'::regclass and a.attname = c.column_name "
                    "where table_name = 'prueba_prin' order by ordinal_position")),
        ElementsAre("acce_rgt integer NO YES", "usua_rgt integer NO NO", "impo_pru numeric(12,2) YES NO",
                    "nomb_pru character varying(64) YES NO", "codi_pru character(3) YES NO",
                    "fech_pru timestamp(0) without time zone YES NO", "alta timestamp(3) without time zone YES NO",
                    "foto_pru bytea YES NO", "nota_pru text YES NO"));

    // Run again it replaces the table: the rows are gone.
    ASSERT_TRUE(Grab_sql("insert into prueba_prin (usua_rgt) values (1)"));
    ASSERT_TRUE(Crea_tbl(Cnx_prin, "PRUEBA_PRIN", list));
    EXPECT_EQ(value("select count(*) from prueba_prin"), "0");
}

TEST_F(Builders, AColumnListThatCannotBeReadCreatesNothing)
{
    // Each list is paired with the end of its message. The name runs to the first blank and the
    // remainder is the type: "A PRU" int is refused for the name "A, and int; drop table
    // usuarios_prin is one unknown type that is never run as SQL.
    const std::pair<const char*, const char*> lists[] = {
        {"A_PRU int, B_PRU money", ": El Tipo \"money\" de la Columna B_PRU es Desconocido !!"},
        {"A_PRU int,, B_PRU int", ": La Lista de Columnas Tiene una Columna Vacía !!"},
        {"A_PRU varchar", ": El Tipo \"varchar\" de la Columna A_PRU es Desconocido !!"},
        {"A_PRU int; drop table usuarios_prin",
         ": El Tipo \"int; drop table usuarios_prin\" de la Columna A_PRU es Desconocido !!"},
        {"\"A PRU\" int", ": El Nombre de Columna \"\"A\" es Incorrecto !!"},
        {"", ": La Lista de Columnas Tiene una Columna Vacía !!"},
    };
    for (const auto& [list, why] : lists) {
        scriptedUi().expect(QStringLiteral("No es Posible Crear la Tabla PRUEBA_PRIN") + QString::fromUtf8(why));
        EXPECT_FALSE(Crea_tbl(Cnx_prin, "PRUEBA_PRIN", QString::fromUtf8(list))) << list;
    }
    // The table name is checked too, with a message of its own, although the column list here is
    // valid.
    scriptedUi().expect("El Nombre de Tabla \"PRUEBA; drop table usuarios_prin\" es Incorrecto !!");
    EXPECT_FALSE(Crea_tbl(Cnx_prin, "PRUEBA; drop table usuarios_prin", "A_PRU int"));
    EXPECT_EQ(value("select count(*) from pg_tables where tablename = 'prueba_prin'"), "0");
    EXPECT_EQ(value("select count(*) from pg_tables where tablename = 'usuarios_prin'"), "1");
}

TEST_F(Builders, KeysAndIndexesReplaceTheirNamesakes)
{
    ASSERT_TRUE(Crea_tbl(Cnx_prin, "PRUEBA_PRIN", "A_PRU int not null, B_PRU varchar (8) null, C_PRU int null"));
    // The second round meets the objects of the first, so it passes only if each call replaces the
    // object of the same name.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Crea_idx(Cnx_prin, "PRUEBA_PRIN", "PK_PRUEBA_PRIN_1__11", "A_PRU", "UNIQUE")); // kind unused
        ASSERT_TRUE(Crea_idx(Cnx_prin, "PRUEBA_PRIN", "B_PRU", "B_PRU", "UNIQUE"));
        ASSERT_TRUE(Crea_idx(Cnx_prin, "PRUEBA_PRIN", "C_PRU", "C_PRU, B_PRU", ""));
    }
    // Exactly three indexes after two rounds, so nothing was doubled. The key is shown as a unique
    // index as well, because PostgreSQL enforces a primary key through one.
    EXPECT_THAT(strs(column("select indexdef from pg_indexes where tablename = 'prueba_prin' order by indexname")),
                ElementsAre("CREATE UNIQUE INDEX b_pru ON public.prueba_prin USING btree (b_pru)",
                            "CREATE INDEX c_pru ON public.prueba_prin USING btree (c_pru, b_pru)",
                            "CREATE UNIQUE INDEX pk_prueba_prin_1__11 ON public.prueba_prin USING btree (a_pru)"));
    EXPECT_EQ(value("select conname from pg_constraint where conrelid = 'prueba_prin'::regclass"),
              "pk_prueba_prin_1__11");

    // The name decides a primary key, case-sensitively.
    ASSERT_TRUE(Crea_idx(Cnx_prin, "PRUEBA_PRIN", "pk_c_pru", "C_PRU", ""));
    // In lower case pk_c_pru makes an ordinary index, so the only constraint is still the key from
    // above. A second primary key on the table would have been refused by the server.
    EXPECT_EQ(value("select count(*) from pg_constraint where conrelid = 'prueba_prin'::regclass"), "1");

    scriptedUi().expect("El Tipo de Índice \"CLUSTERED\" de D_PRU es Desconocido !!");
    EXPECT_FALSE(Crea_idx(Cnx_prin, "PRUEBA_PRIN", "D_PRU", "A_PRU", "CLUSTERED"));
    // Columns are checked before the statement is put together: the whole piece up to the next
    // comma is taken as one column name and refused.
    scriptedUi().expect("La Columna \"A_PRU); drop table usuarios_prin; --\" del Índice D_PRU es Incorrecta !!");
    EXPECT_FALSE(Crea_idx(Cnx_prin, "PRUEBA_PRIN", "D_PRU", "A_PRU); drop table usuarios_prin; --", ""));
    EXPECT_EQ(value("select count(*) from pg_tables where tablename = 'usuarios_prin'"), "1");
}

TEST_F(Builders, ViewsAreReplacedAndGoWithTheTablesUnderThem)
{
    ASSERT_TRUE(Crea_vst(Cnx_prin, "PRUEBA_VIEW", "select usua_rgt as usua_rgx from [USUARIOS_PRIN]"));
    // The second version has one column more, so the count of 2 below tells it from the first.
    ASSERT_TRUE(Crea_vst(Cnx_prin, "PRUEBA_VIEW", "select usua_rgt as usua_rgx, usua_usu from [USUARIOS_PRIN]"));
    EXPECT_EQ(value("select count(*) from information_schema.columns where table_name = 'prueba_view'"), "2");
    // Rebuilding the family removes the dependent view and does not create it again, so whoever
    // rebuilds tables has to issue their views afterwards.
    ASSERT_TRUE(Tabl_sqs(Cnx_prin, "USUARIOS"));
    EXPECT_EQ(value("select count(*) from pg_views where viewname = 'prueba_view'"), "0");
}

TEST_F(Builders, AFailureStopsTheBuilderAtTheFailingStatement)
{
    // Leaves the tables of this builder without keys, so any index found at the end was made by
    // the call under test.
    ASSERT_TRUE(Tabl_sqg(Cnx_prin, QString()));
    // An object that takes a key's name makes that key, and so the builder, fail.
    ASSERT_TRUE(Grab_sql("create view pk_bloqueos_prin_1__11 as select 1 as x"));
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("relation \"pk_bloqueos_prin_1__11\" already exists"));
    EXPECT_FALSE(Indi_sqg(Cnx_prin, QString()));
    // Keys are issued in table order: AUTORIZA_USUA, then BLOQUEOS_PRIN, then CAMPOS_PRIN. What
    // was made before the failure stays, so a failed build is left half done rather than undone.
    EXPECT_EQ(indexesOf("AUTORIZA_USUA").size(), 1); // before the failure: made
    EXPECT_EQ(indexesOf("BLOQUEOS_PRIN").size(), 0);
    EXPECT_EQ(indexesOf("CAMPOS_PRIN").size(), 0); // after it: not reached
}

// ---------------------------------------------------------------------------------------------
// Exchange files

class ExchangeFile : public test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QStringList fileObjects(const char* type)
    {
        // SQLite gives new entries the next higher rowid, so this lists objects in the order they
        // were created. Names keep the case they were created with, unlike on the server.
        return column(QStringLiteral("select name from sqlite_master where type = '%1' order by rowid").arg(type),
                      Cnx_auxi);
    }
    // A fresh directory for each test, deleted with its files when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(ExchangeFile, MenusFileGetsExactlyItsFamiliesTables)
{
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "menus", QString(), dir.path()));
    // Two calls on the same file add up: the second family is created after the first and leaves
    // it in place.
    ASSERT_TRUE(Tabl_sqg(Cnx_auxi, "PRESTACI"));
    ASSERT_TRUE(Tabl_sqg(Cnx_auxi, "PROCESOS"));
    EXPECT_THAT(strs(fileObjects("table")),
                ElementsAre("PRESTACI_PRIN", "PRESTACI_USUA", "PRESTACI_BARR", "PROCESOS_PRIN", "PROCESOS_USUA",
                            "PROCESOS_OBJE", "PROCESOS_AVIS"));
    EXPECT_THAT(strs(column("select name from pragma_table_info('PRESTACI_USUA')", Cnx_auxi)),
                ElementsAre("PRES_PRU", "USUA_RGT", "ALTA", "ALTABAJA"));
    // Checks that a doubled quote and a letter outside ASCII reach the file and come back
    // unchanged.
    EXPECT_TRUE(
        Grab_sql("insert into [PRESTACI_PRIN] (PRES_PRS, NOMB_PRS) values ('ARCHIVO', 'Año ''06')", false, Cnx_auxi));
    EXPECT_EQ(value("select NOMB_PRS from PRESTACI_PRIN", Cnx_auxi), "Año '06");
}

TEST_F(ExchangeFile, ReportsFileGetsItsTablesAndNoTrigger)
{
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "informes", QString(), dir.path()));
    ASSERT_TRUE(Tabl_sqg(Cnx_auxi, "INFORMES"));
    EXPECT_EQ(fileObjects("table").size(), 7);
    EXPECT_TRUE(fileObjects("trigger").isEmpty());
    EXPECT_TRUE(Crea_trg_informes(Cnx_auxi)); // nothing to do on a file
    EXPECT_TRUE(fileObjects("trigger").isEmpty());

    // Keys on a file are unique indexes of the key's name, replaced when issued again.
    for (const KeyDef* k : defs().keysOf("INFORMES_PRIN")) {
        ASSERT_TRUE(Crea_idx(Cnx_auxi, *k));
        ASSERT_TRUE(Crea_idx(Cnx_auxi, *k));
    }
    // The list is exact, so it would also show an index that SQLite makes by itself for a PRIMARY
    // KEY clause. The key exists only as the index issued here.
    EXPECT_THAT(strs(fileObjects("index")), ElementsAre("PK_INFORMES_PRIN_1__11", "NOMB_INF"));
    ASSERT_TRUE(Grab_sql("insert into INFORMES_PRIN (INFO_INF) values ('0001')", false, Cnx_auxi));
    // The heading is the same as for a failure on the server; only the detail is SQLite's own
    // text.
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("UNIQUE constraint failed: INFORMES_PRIN.INFO_INF"));
    EXPECT_FALSE(Grab_sql("insert into INFORMES_PRIN (INFO_INF) values ('0001')", false, Cnx_auxi));
}

TEST_F(ExchangeFile, AFileSkipsTheKeysOverExpressions)
{
    // The cast and the first-character keys are the server's; the column keys are still made.
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "canje", QString(), dir.path()));
    for (const char* table : {"PACIENTE_PRIN", "PACIENTE_DETA"}) {
        ASSERT_TRUE(Crea_tbl(Cnx_auxi, *defs().table(table)));
        // Leaving a key out is no failure: Crea_idx returns true for it as well, so only the list
        // of indexes below tells skipped keys from made ones.
        for (const KeyDef* k : defs().keysOf(table))
            ASSERT_TRUE(Crea_idx(Cnx_auxi, *k)) << k->name.toStdString();
    }
    const QStringList made = fileObjects("index");
    EXPECT_FALSE(made.contains("NUME_PACI_PAC"));
    EXPECT_FALSE(made.contains("INIC_UBIC_PAD"));
    EXPECT_TRUE(made.contains("PATR_NOMB_PAC"));
    EXPECT_TRUE(made.contains("UBIC_PAD"));
}

TEST_F(ExchangeFile, AmountsAndExistingTablesAreRefusedInAFile)
{
    ASSERT_TRUE(Abre_cnx(Cnx_auxi, "canje", QString(), dir.path()));
    // One amount column refuses the whole table: CODI_PRU would be acceptable alone, yet nothing
    // is created.
    scriptedUi().expect(
        "La Columna IMPO_PRU de la Tabla PRUEBA_PRIN es un Importe: los Importes no se Guardan en Archivos de Intercambio !!");
    EXPECT_FALSE(Crea_tbl(Cnx_auxi, "PRUEBA_PRIN", "CODI_PRU varchar (3) not null, IMPO_PRU DECIMAL (12,2) null"));
    EXPECT_TRUE(fileObjects("table").isEmpty());

    // A file is only built fresh: a second build of a family fails on its first table.
    ASSERT_TRUE(Tabl_sqg(Cnx_auxi, "PLANTILL"));
    scriptedUi().expectFailure(QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
                               QStringLiteral("table PLANTILL_PRIN already exists"));
    EXPECT_FALSE(Tabl_sqg(Cnx_auxi, "PLANTILL"));

    ASSERT_TRUE(Crea_vst(Cnx_auxi, "PLANTILL_VIEW", "select PLNT_PLN from [PLANTILL_PRIN]"));
    // Views, unlike tables, are replaced in a file too: the second version has two columns and
    // takes the place of the first.
    ASSERT_TRUE(Crea_vst(Cnx_auxi, "PLANTILL_VIEW", "select PLNT_PLN, NOMB_PLN from [PLANTILL_PRIN]"));
    EXPECT_EQ(value("select count(*) from pragma_table_info('PLANTILL_VIEW')", Cnx_auxi), "2");
}
