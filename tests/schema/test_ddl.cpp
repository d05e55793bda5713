/*
 * Checks the SQL text the ddl functions make from the schema definitions, then runs that text and
 * compares what the engines report with the same definitions. The plain statement tests compare
 * strings and need no server. The PgSchema tests share one connection and one schema, built once
 * before the first of them, so tests that insert rows do so inside a transaction they roll back.
 * The last test builds the exchange tables in a temporary SQLite file and reads their structure
 * back.
 */
#include "schema/ddl.h"

#include "platform/db/pgconnection.h"
#include "platform/db/sqliteconnection.h"
#include "support/sandbox.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace velmor;
using namespace velmor::schema;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

const Definitions& defs() { return Definitions::instance(); }

// Finds a key by its exact name, capitals included. An unknown name records a failure without
// stopping the test, so the caller still gets an empty definition to refer to.
const KeyDef& key(const char* name)
{
    for (const KeyDef& k : defs().keys())
        if (k.name == QLatin1String(name))
            return k;
    ADD_FAILURE() << "no key " << name;
    static const KeyDef none;
    return none;
}

std::vector<std::string> strs(const QStringList& l)
{
    std::vector<std::string> out;
    for (const QString& s : l)
        out.push_back(s.toStdString());
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Statement text

TEST(SchemaDdl, PostgresTypes)
{
    // The identity clause is not part of the type text: "int identity (1,1)" and "int" both give
    // integer, and ColumnsMatchTheDefinitions checks the identity itself. The two date types
    // differ only in their fraction of a second, three digits or none.
    const std::pair<const char*, const char*> cases[] = {
        {"int identity (1,1)", "integer"},
        {"int", "integer"},
        {"bigint", "bigint"},
        {"smallint", "smallint"},
        {"decimal (12,2)", "numeric(12,2)"},
        {"decimal (10,6)", "numeric(10,6)"},
        {"varchar (2000)", "character varying(2000)"},
        {"char (4)", "character(4)"},
        {"datetime", "timestamp(3) without time zone"},
        {"smalldatetime", "timestamp(0) without time zone"},
        {"text", "text"},
        {"image", "bytea"},
    };
    for (const auto& [declared, pg] : cases) {
        const auto t = ColumnType::parse(QString::fromLatin1(declared));
        ASSERT_TRUE(t) << declared;
        EXPECT_EQ(ddl::pgType(*t), pg) << declared;
    }
}

TEST(SchemaDdl, PostgresTableDropsThenCreates)
{
    // The drop is at index 0 and the create at index 1, which is why other tests take at(1). Names
    // are written without quotes, so PostgreSQL folds them to lower case and the catalogue tests
    // below convert them.
    EXPECT_THAT(strs(ddl::pgCreateTable(*defs().table("TRABAJOS_AVIS"))),
                ElementsAre("DROP TABLE IF EXISTS TRABAJOS_AVIS CASCADE",
                            "CREATE TABLE TRABAJOS_AVIS (TRAB_TRV integer NOT NULL, USUA_RGT integer NOT NULL)"));
    const QString ubic = ddl::pgCreateTable(*defs().table("ALMACENE_UBIC")).at(1);
    EXPECT_THAT(ubic.toStdString(), HasSubstr("ANCH_ALU numeric(12,4) NULL, ALTO_ALU numeric(12,4), PROF_ALU"));
}

TEST(SchemaDdl, PostgresKeysDropTheirNamesakeFirst)
{
    // A primary key is a constraint and goes away through ALTER TABLE, while the other two kinds
    // are indexes and go away through DROP INDEX. IF EXISTS lets the same pair of statements run
    // on a new table and over existing keys.
    EXPECT_THAT(strs(ddl::pgCreateKey(key("PK_MENSAJES_ACEP_1__11"), defs())),
                ElementsAre("ALTER TABLE MENSAJES_ACEP DROP CONSTRAINT IF EXISTS PK_MENSAJES_ACEP_1__11",
                            "ALTER TABLE MENSAJES_ACEP ADD CONSTRAINT PK_MENSAJES_ACEP_1__11 PRIMARY KEY "
                            "(MENS_RGT, USUA_RGT)"));
    EXPECT_THAT(
        strs(ddl::pgCreateKey(key("CLAV_MNS"), defs())),
        ElementsAre("DROP INDEX IF EXISTS CLAV_MNS", "CREATE INDEX CLAV_MNS ON MENSAJES_PRIN (AREA_MNS, REGI_RGT)"));
    EXPECT_THAT(strs(ddl::pgCreateKey(key("TURN_TUR"), defs())),
                ElementsAre("DROP INDEX IF EXISTS TURN_TUR",
                            "CREATE UNIQUE INDEX TURN_TUR ON TURNOS_PRIN (PROF_RGT, FECH_TUR, HORA_TUR)"));
}

TEST(SchemaDdl, OnlyTheChargeHeaderIndexCountsNullAsAValue)
{
    // By default PostgreSQL treats nulls in a unique index as different from each other, so two
    // rows ('ATE', null) would both be accepted. The loop goes over every key to make sure the
    // exception stays with this one index; UniqueIndexesHoldOnRows tries it with rows.
    QStringList found;
    for (const KeyDef& k : defs().keys())
        if (ddl::nullsNotDistinct(k, defs()))
            found << k.name;
    EXPECT_THAT(strs(found), ElementsAre("CMPR_ARA"));
    EXPECT_EQ(ddl::pgCreateKey(key("CMPR_ARA"), defs()).at(1),
              "CREATE UNIQUE INDEX CMPR_ARA ON ARANCELA_PRIN (TCMP_ARA, CMPR_RGT) NULLS NOT DISTINCT");
}

TEST(SchemaDdl, ColumnsKeptToOneEngine)
{
    QString error;
    // One column for both engines, one marked server and one marked file. Each create statement
    // leaves out the column of the other engine and keeps the rest in order. The SQLite list has
    // no drop statement, so its create is at index 0.
    const auto d = Definitions::parse("table T_PRIN | Tabl_sqg | T\ncolumn A_TPR | int | not null\n"
                                      "column B_TPR | image | null | server\ncolumn C_TPR | text | null | file\n",
                                      "", &error);
    ASSERT_TRUE(d) << error.toStdString();
    ASSERT_EQ(d->tables().size(), 1);
    EXPECT_EQ(ddl::pgCreateTable(d->tables()[0]).at(1),
              "CREATE TABLE T_PRIN (A_TPR integer NOT NULL, B_TPR bytea NULL)");
    EXPECT_EQ(ddl::sqliteCreateTable(d->tables()[0]).at(0),
              "CREATE TABLE T_PRIN (A_TPR integer NOT NULL, C_TPR text NULL)");
}

TEST(SchemaDdl, SqliteTables)
{
    // SQLite does not enforce the length in a type such as varchar (4), so the limit is written as
    // a CHECK on length().
    EXPECT_THAT(strs(ddl::sqliteCreateTable(*defs().table("INFORMES_USUA"))),
                ElementsAre("CREATE TABLE INFORMES_USUA (INFO_INU text NOT NULL CHECK (length(INFO_INU) <= 4), "
                            "USUA_INU text NOT NULL CHECK (length(USUA_INU) <= 16))"));
    const QString plantilla = ddl::sqliteCreateTable(*defs().table("PLANTILL_PRIN")).at(0);
    EXPECT_THAT(plantilla.toStdString(), HasSubstr("PLNT_RGT integer NOT NULL, PLNT_PLN text NOT NULL CHECK"));
    EXPECT_THAT(plantilla.toStdString(), HasSubstr("DETA_PLN blob NULL"));
    EXPECT_THAT(plantilla.toStdString(), HasSubstr("ALTA text NULL"));
}

TEST(SchemaDdl, NoAmountGoesIntoAnExchangeFile)
{
    for (const QString& family : ddl::exchangeFamilies()) {
        const auto tables = defs().tablesOf(Builder::General, family);
        EXPECT_FALSE(tables.isEmpty()) << family.toStdString();
        for (const Table* t : tables)
            for (const Column& c : t->columns)
                EXPECT_NE(c.parsedType.base, ColumnType::Decimal)
                    << t->name.toStdString() << "." << c.name.toStdString();
    }
    // The refusal is an empty list plus a message. It names the first decimal column: COMP_RGT is
    // an int, so SUBT_COI, the second column, is the one reported.
    QString error;
    EXPECT_TRUE(ddl::sqliteCreateTable(*defs().table("COMPROBA_IMPO"), &error).isEmpty());
    EXPECT_EQ(error, "COMPROBA_IMPO.SUBT_COI is decimal (12,2): amounts never go into an exchange file");
}

// ---------------------------------------------------------------------------------------------
// The statements run on a real server and leave exactly the defined catalogue

namespace {

// Holds the connection and the built schema that its tests share. Changes made outside a
// rolled-back transaction stay for the tests that follow, so a test that alters tables has to
// leave the same catalogue behind.
class PgSchema : public testing::Test {
protected:
    // Tables come before keys, because the key statements need their table to exist. An assertion
    // inside run returns only from run, so a statement that fails is reported and the loops go on
    // with the next one.
    static void SetUpTestSuite()
    {
        // Loaded before the sandbox database registers its clean-up at exit, so that the Qt
        // state the definitions bring up is still there when that clean-up runs.
        defs();
        db_ = test::adminConnection(test::testDatabase()).release();
        ASSERT_TRUE(db_);
        for (const Table* t : defs().environmentTables(QString()))
            for (const QString& sql : ddl::pgCreateTable(*t))
                run(sql);
        for (const KeyDef& k : defs().keys())
            for (const QString& sql : ddl::pgCreateKey(k, defs()))
                run(sql);
    }
    static void TearDownTestSuite()
    {
        delete db_;
        db_ = nullptr;
    }
    // For statements that must succeed and whose result is not needed. ASSERT_TRUE returns without
    // a value, so it fits only a void function; query has a result to give back and uses an
    // expectation instead.
    static void run(const QString& sql)
    {
        auto r = db_->exec(sql.toUtf8());
        ASSERT_TRUE(r.ok()) << sql.toStdString() << ": " << r.errorMessage().toStdString();
    }
    static db::PgResult query(const char* sql)
    {
        auto r = db_->exec(sql);
        EXPECT_TRUE(r.ok()) << sql << ": " << r.errorMessage().toStdString();
        return r;
    }
    static QString at(const db::PgResult& r, int row, int col) { return QString::fromUtf8(r.rawAt(row, col)); }

    static db::PgConnection* db_;
};

db::PgConnection* PgSchema::db_ = nullptr;

} // namespace

TEST_F(PgSchema, ColumnsMatchTheDefinitions)
{
    auto r = query("select table_name, column_name, ordinal_position, data_type, character_maximum_length, "
                   "numeric_precision, numeric_scale, datetime_precision, is_nullable, is_identity, "
                   "identity_generation from information_schema.columns where table_schema = 'public' "
                   "order by table_name, ordinal_position");
    QHash<QString, QStringList> got; // table -> one line per column
    for (int i = 0; i < r.rows(); ++i) {
        QStringList f;
        // Field 0 is the table name and becomes the map key, in capitals like the definitions;
        // fields 1 to 10 make the line. A null is written as "-", the same mark the expected side
        // starts from.
        for (int c = 1; c < 11; ++c)
            f << (r.isNullAt(i, c) ? QStringLiteral("-") : at(r, i, c));
        got[at(r, i, 0).toUpper()] << f.join(QLatin1Char('|'));
    }
    EXPECT_EQ(got.size(), 393);
    for (const Table& t : defs().tables()) {
        QStringList expected;
        int position = 0;
        for (const Column& c : t.columns) {
            const ColumnType& ty = c.parsedType;
            QString type, length = "-", precision = "-", scale = "-", dtPrecision = "-";
            // These are the values information_schema gives: binary digits for the integer types,
            // decimal digits for numeric, no length for text and bytea.
            switch (ty.base) {
            case ColumnType::Int:
            case ColumnType::Identity:
                type = "integer", precision = "32", scale = "0";
                break;
            case ColumnType::BigInt:
                type = "bigint", precision = "64", scale = "0";
                break;
            case ColumnType::SmallInt:
                type = "smallint", precision = "16", scale = "0";
                break;
            case ColumnType::Decimal:
                type = "numeric", precision = QString::number(ty.precision), scale = QString::number(ty.scale);
                break;
            case ColumnType::Varchar:
                type = "character varying", length = QString::number(ty.length);
                break;
            case ColumnType::Char:
                type = "character", length = QString::number(ty.length);
                break;
            case ColumnType::DateTime:
                type = "timestamp without time zone", dtPrecision = "3";
                break;
            case ColumnType::SmallDateTime:
                type = "timestamp without time zone", dtPrecision = "0";
                break;
            case ColumnType::Text:
                type = "text";
                break;
            case ColumnType::Image:
                type = "bytea";
                break;
            }
            const bool identity = ty.base == ColumnType::Identity;
            // For SUBT_COI, decimal (12,2) and second in its table, the line is
            // subt_coi|2|numeric|-|12|2|-|YES|NO|-. Positions start at 1, hence the increment
            // before use. A column with unstated nullability is nullable on the server, so
            // allowsNull() has to be true for it.
            expected << QStringList{c.name.toLower(),
                                    QString::number(++position),
                                    type,
                                    length,
                                    precision,
                                    scale,
                                    dtPrecision,
                                    c.allowsNull() ? "YES" : "NO",
                                    identity ? "YES" : "NO",
                                    identity ? "BY DEFAULT" : "-"}
                            .join(QLatin1Char('|'));
        }
        EXPECT_EQ(strs(got.value(t.name)), strs(expected)) << t.name.toStdString();
    }
}

TEST_F(PgSchema, KeysAndIndexesMatchTheDefinitions)
{
    // One row for each index, including those behind primary keys. The columns are joined in index
    // order through the ordinality of indkey. An expression has 0 there, which matches no
    // attribute, so it drops out of the list. The last field is the name of the primary key
    // constraint the index serves, or "-".
    auto r = query("select ic.relname, tc.relname, i.indisprimary, i.indisunique, i.indnullsnotdistinct, "
                   "(select string_agg(a.attname, ', ' order by k.ord) from unnest(i.indkey) with ordinality "
                   " as k(attnum, ord) join pg_attribute a on a.attrelid = i.indrelid and a.attnum = k.attnum), "
                   "coalesce((select con.conname from pg_constraint con where con.conindid = i.indexrelid "
                   " and con.contype = 'p'), '-') "
                   "from pg_index i join pg_class ic on ic.oid = i.indexrelid join pg_class tc on tc.oid = i.indrelid "
                   "join pg_namespace n on n.oid = tc.relnamespace where n.nspname = 'public'");
    QHash<QString, QString> got;
    for (int i = 0; i < r.rows(); ++i)
        got.insert(at(r, i, 0),
                   QStringList{at(r, i, 1), at(r, i, 2), at(r, i, 3), at(r, i, 4), at(r, i, 5), at(r, i, 6)}.join(
                       QLatin1Char('|')));
    EXPECT_EQ(got.size(), defs().keys().size());
    int primary = 0, unique = 0, plain = 0;
    for (const KeyDef& k : defs().keys()) {
        const bool isPrimary = k.kind == KeyKind::Primary;
        // Field by field the same line as the query. Only a plain key has unique false; a primary
        // key counts as unique. For the WholeNumber form the last column is the expression, so it
        // is cut off: columns A, B are expected as "a", and a single column as empty text.
        const QString expected =
            QStringList{k.table.toLower(), isPrimary ? "t" : "f", k.kind == KeyKind::Plain ? "f" : "t",
                        ddl::nullsNotDistinct(k, defs()) ? "t" : "f",
                        // An expression has no column number: its spelling
                        // is held by the structure comparison.
                        k.form == KeyDef::Form::WholeNumber
                            ? k.columns.mid(0, k.columns.size() - 1).join(", ").toLower()
                            : k.columns.join(", ").toLower(),
                        isPrimary ? k.name.toLower() : "-"}
                .join(QLatin1Char('|'));
        EXPECT_EQ(got.value(k.name.toLower()).toStdString(), expected.toStdString()) << k.name.toStdString();
        if (!k.added)
            (isPrimary ? primary : k.kind == KeyKind::Unique ? unique : plain)++;
    }
    EXPECT_EQ(primary, 390);
    EXPECT_EQ(unique, 100);
    EXPECT_EQ(plain, 293);

    // No foreign key, check or other constraint beyond the primary keys.
    auto c = query("select contype, count(*) from pg_constraint con join pg_namespace n on n.oid = con.connamespace "
                   "where n.nspname = 'public' group by contype");
    ASSERT_EQ(c.rows(), 1);
    EXPECT_EQ(at(c, 0, 0), "p");
    EXPECT_EQ(at(c, 0, 1), "390");
}

TEST_F(PgSchema, UniqueIndexesHoldOnRows)
{
    // After an error PostgreSQL refuses further statements until the transaction ends. So each
    // check has its own transaction, with the failing insert last, and that insert calls exec
    // directly because run would report the expected error as a failure.
    run("begin");
    // The charge header's origin and voucher are unique even without a voucher key.
    run("insert into arancela_prin (tcmp_ara) values ('ATE')");
    auto dup = db_->exec("insert into arancela_prin (tcmp_ara) values ('ATE')");
    EXPECT_FALSE(dup.ok());
    EXPECT_EQ(dup.sqlState(), "23505");
    run("rollback");

    // An identity that other tables join on cannot repeat, although the key is the code.
    run("begin");
    // The codes A1 and A2 differ, so the primary key on PLAZ_PLA does not object; only the unique
    // index on PLAZ_RGT can refuse the second 7.
    run("insert into plazas_prin (plaz_rgt, plaz_pla) overriding system value values (7, 'A1')");
    auto bed = db_->exec("insert into plazas_prin (plaz_rgt, plaz_pla) overriding system value values (7, 'A2')");
    EXPECT_EQ(bed.sqlState(), "23505");
    run("rollback");

    // The waiting list has no primary key but one identity per entry.
    run("begin");
    auto first = query("insert into turnos_rese (prof_rgt, fech_tus) values (1, '2024-05-02') returning trsv_rgt");
    // The first number drawn is 1 only because nothing else in this suite inserts into the table.
    // A rollback does not give back an identity value, so another test that did so earlier would
    // change it.
    EXPECT_EQ(at(first, 0, 0), "1");
    auto again = db_->exec("insert into turnos_rese (trsv_rgt, prof_rgt, fech_tus) overriding system value "
                           "values (1, 1, '2024-05-02')");
    EXPECT_EQ(again.sqlState(), "23505");
    run("rollback");
}

TEST_F(PgSchema, MendedColumnsTakeWhatTheSystemStores)
{
    run("begin");
    const QString hash = "$2a$06$" + QString(53, QLatin1Char('x'));
    ASSERT_EQ(hash.size(), 60);
    run("insert into usuarios_prin (usua_usu, clav_usu) values ('ADMIN', '" + hash + "')");
    QString history;
    for (int i = 0; i < 40; ++i)
        history += hash + ",";
    run("insert into usuarios_deta (usua_rgt, ucla_usd) values (1, '" + history + "')");
    // 4294967295 is the largest unsigned 32-bit number and does not fit integer, whose limit is
    // 2147483647.
    run("insert into tablas_prin (tabl_tbl, iden_tbl) values ('PACIENTE_PRIN', 4294967295)");
    run("rollback");
}

TEST_F(PgSchema, RebuildingATableAndItsKeysLeavesTheSameKeys)
{
    // Dropping the table takes its indexes with it, so the first round creates the keys from
    // nothing and the second has to replace them. The suite keeps the rebuilt table, and with the
    // same keys in place the other tests do not depend on running before this one.
    const Table& t = *defs().table("TURNOS_PRIN");
    for (const QString& sql : ddl::pgCreateTable(t))
        run(sql);
    for (const KeyDef* k : defs().keysOf(t.name))
        for (const QString& sql : ddl::pgCreateKey(*k, defs()))
            run(sql);
    // Keys issued again over existing ones replace them.
    for (const KeyDef* k : defs().keysOf(t.name))
        for (const QString& sql : ddl::pgCreateKey(*k, defs()))
            run(sql);
    auto r = query("select indexname from pg_indexes where tablename = 'turnos_prin' order by indexname");
    QStringList got;
    for (int i = 0; i < r.rows(); ++i)
        got << at(r, i, 0);
    EXPECT_THAT(strs(got),
                ElementsAre("fech_tur", "paci_tur", "pk_turnos_prin_1__11", "prof_tur", "tick_tur", "turn_tur"));
}

// ---------------------------------------------------------------------------------------------
// Exchange files

TEST(SchemaSqlite, ExchangeFamiliesCreateTheirTablesInAFile)
{
    // Declared before the connection, so the connection is destroyed first and the directory is
    // removed after it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    auto file = db::SqliteConnection::open(dir.filePath("menus.db"), true, false, &error);
    ASSERT_TRUE(file) << error.toStdString();

    QList<const Table*> made;
    for (const QString& family : ddl::exchangeFamilies())
        for (const Table* t : defs().tablesOf(Builder::General, family)) {
            for (const QString& sql : ddl::sqliteCreateTable(*t, &error))
                ASSERT_TRUE(file->exec(sql.toUtf8(), &error)) << sql.toStdString() << ": " << error.toStdString();
            made << t;
        }
    EXPECT_EQ(made.size(), 15);

    auto tables = file->prepare("select name from sqlite_master where type = 'table' order by rowid", &error);
    QStringList names;
    while (tables.step())
        names << tables.value(0).toString();
    QStringList expectedNames;
    for (const Table* t : made)
        expectedNames << t->name;
    EXPECT_EQ(strs(names), strs(expectedNames));

    for (const Table* t : made) {
        // notnull is quoted because SQLite has a NOTNULL operator. Each line reads name, type and
        // 0 or 1; types are compared in capitals, although the create statement spells them in
        // lower case.
        auto info = file->prepare(("select name, type, \"notnull\" from pragma_table_info('" + t->name + "')").toUtf8(),
                                  &error);
        QStringList got, expected;
        while (info.step())
            got << info.value(0).toString() + " " + info.value(1).toString() + " " + info.value(2).toString();
        for (const Column& c : t->columns)
            expected << c.name + " " + ddl::sqliteType(c.parsedType).toUpper() + " " + (c.allowsNull() ? "0" : "1");
        EXPECT_EQ(strs(got), strs(expected)) << t->name.toStdString();
    }

    // The file refuses a value longer than its column, as the server would.
    EXPECT_TRUE(file->exec("insert into PRESTACI_USUA (PRES_PRU, USUA_RGT) values ('0123456789ABCDEF', 1)", &error))
        << error.toStdString();
    EXPECT_FALSE(file->exec("insert into PRESTACI_USUA (PRES_PRU, USUA_RGT) values ('0123456789ABCDEFG', 2)", &error));
    EXPECT_FALSE(file->exec("insert into INFORMES_PRIN (INFO_INF) values ('00001')", &error));
    EXPECT_FALSE(file->exec("insert into INFORMES_PRIN (NOMB_INF) values ('SIN CODIGO')", &error));
}
