// The table catalogue rebuild and the structure comparison script.
#include "schemadbtest.h"

#include "schema/catalogue.h"
#include "schema/compare.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <unistd.h>

#include <gmock/gmock.h>

using namespace velmor;
using schema::Structure;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using velmor::test::scriptedUi;

namespace {

// What a script holds besides its frame: the transaction and the four section ends.
QStringList statements(const QStringList& script)
{
    // An empty result means that the two structures agree as far as the script is concerned.
    QStringList out;
    for (const QString& line : script)
        if (line != "BEGIN;" && line != "COMMIT;" && line != "-- GO")
            out << line;
    return out;
}

// The statements of one section (0 to 3).
QStringList section(const QStringList& script, int n)
{
    // A "-- GO" line closes a section, so the counter is the number of the section being read.
    // COMMIT comes after the fourth marker, where the counter is 4, and needs no filter for
    // sections 0 to 3; BEGIN stands in section 0 and does.
    QStringList out;
    int at = 0;
    for (const QString& line : script) {
        if (line == "-- GO")
            ++at;
        else if (at == n && line != "BEGIN;")
            out << line;
    }
    return out;
}

// Works with two databases: the environment behind Cnx_prin is the pattern and a second copy of
// the template is the target. structureScript takes the pattern first and the target second, and
// returns the statements that bring the target into line.
class Compare : public test::SchemaDbTest {
protected:
    void SetUp() override
    {
        SchemaDbTest::SetUp();
        // The process number keeps test processes running side by side from using the same
        // database.
        other = QStringLiteral("t_cmp_other_%1").arg(getpid());
        auto admin = test::adminConnection();
        // Removes what an earlier process with the same number may have left behind; FORCE also
        // ends sessions still connected to it.
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(other).toUtf8());
        ASSERT_TRUE(
            admin->exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE velmor_template").arg(other).toUtf8()).ok());
    }
    void TearDown() override
    {
        test::dropDatabases({other});
        SchemaDbTest::TearDown();
    }

    // Runs statements on the other database, each of which must succeed.
    void onOther(const QStringList& sql)
    {
        auto c = test::adminConnection(other);
        // The streamed part is evaluated only on failure, and it sends the statement a second time
        // to obtain the error text.
        for (const QString& s : sql)
            ASSERT_TRUE(c->exec(s.toUtf8()).ok())
                << s.toStdString() << ": " << c->exec(s.toUtf8()).errorMessage().toStdString();
    }
    QString otherValue(const QString& sql)
    {
        // A failed statement and one without rows both give empty text, so a failure shows only
        // when the caller expects something else. Statements that write work too, such as an
        // insert with returning.
        auto c = test::adminConnection(other);
        auto r = c->exec(sql.toUtf8());
        return r.ok() && r.rows() > 0 ? QString::fromUtf8(r.rawAt(0, 0)) : QString();
    }
    Structure otherStructure()
    {
        // Opens its own connection and reads afresh on each call, so it can be used before and
        // after a script is applied.
        ConnectionPtr c;
        EXPECT_TRUE(Abre_cnx(c, other));
        const auto s = schema::readStructure(c);
        Cier_cnx(c);
        // A failed read marks the test as failed, and the empty structure lets it run on without
        // touching a missing value.
        EXPECT_TRUE(s.has_value());
        return s.value_or(Structure());
    }
    static Structure environment()
    {
        // Reads through the connection that also runs the test's statements, so changes in a
        // transaction not yet committed are part of the result. The tests that alter the
        // environment for a moment rely on this.
        const auto s = schema::readStructure(Cnx_prin);
        EXPECT_TRUE(s.has_value());
        return s.value_or(Structure());
    }
    // Runs the script file with psql on the other database, as a person applying it would.
    void applyWithPsql(const QString& path, bool stopOnError = true)
    {
        QProcess psql;
        // -X keeps a personal psqlrc from changing how the script runs.
        QStringList args{"-X", "-q", "-h", test::sandboxSocket(), "-U", "postgres", "-d", other, "-f", path};
        // With ON_ERROR_STOP psql ends at the first error with a nonzero exit code. Without it
        // psql sends the remaining lines as well and an SQL error does not show in the exit code,
        // which is why the code is checked only in the first case.
        if (stopOnError)
            args << "-v"
                 << "ON_ERROR_STOP=1";
        psql.start("psql", args);
        // Also false when psql could not be started at all.
        ASSERT_TRUE(psql.waitForFinished(120000));
        if (stopOnError) {
            ASSERT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
        }
    }

    QString other;
};

TEST_F(Compare, AnEnvironmentBuiltFromTheDefinitionsComparesEqualToThem)
{
    const Structure defined = schema::definedStructure(defs());
    const Structure built = environment();
    // The counts rule out that the empty scripts below come from two structures that are both
    // empty.
    EXPECT_EQ(built.tables.size(), defs().tables().size());
    EXPECT_EQ(built.keys.size(), defs().keys().size());
    EXPECT_THAT(strs(statements(schema::structureScript(defined, built))), IsEmpty());
    // Both directions are needed, because an index found only in the target is left alone and so
    // would not show in a single comparison.
    EXPECT_THAT(strs(statements(schema::structureScript(built, defined))), IsEmpty());
    // Compared with itself the script is only its frame: the keys are not dropped.
    const QStringList same = schema::structureScript(built, built);
    EXPECT_THAT(strs(same), ElementsAre("BEGIN;", "-- GO", "-- GO", "-- GO", "-- GO", "COMMIT;"));
}

TEST_F(Compare, TheScriptRunWithPsqlBringsTheOtherDatabaseIntoLine)
{
    // Each statement prepares one kind of difference that the script has to mend or leave alone.
    // The row GUARDADO is there to prove that the table is altered and not created anew.
    onOther({
        "INSERT INTO campos_prin (camp_cmp) VALUES ('GUARDADO')",
        // A column dropped (its index goes with it), one altered in type, nullability and identity.
        "ALTER TABLE campos_prin DROP COLUMN nomb_cmp",
        "ALTER TABLE tablas_prin ALTER COLUMN nomb_tbl TYPE varchar(20)",
        "ALTER TABLE tablas_prin ALTER COLUMN tabl_tbl DROP NOT NULL",
        "ALTER TABLE trabajos_prin ALTER COLUMN trab_trb DROP IDENTITY",
        "INSERT INTO trabajos_prin (trab_trb, acci_trb) VALUES (41, 'Nuevo')",
        // A primary key under another name, an index of the same name over other columns.
        "ALTER TABLE accesos_prin DROP CONSTRAINT pk_accesos_prin_1__11",
        "ALTER TABLE accesos_prin ADD CONSTRAINT otra_pk PRIMARY KEY (acce_rgt)",
        "DROP INDEX usua_agc",
        "CREATE INDEX usua_agc ON agendas_comp (usua_rgt)",
        // A table missing, and what the environment lacks: a table, a column, an index.
        "DROP TABLE autoriza_usua",
        "CREATE TABLE sobrante (x integer)",
        "ALTER TABLE accesos_prin ADD COLUMN sobra integer",
        "CREATE INDEX propio_idx ON bloqueos_prin (alta)",
    });
    const QStringList script = schema::structureScript(environment(), otherStructure());
    // Only the keys it replaces are dropped, never one it does not create again.
    EXPECT_THAT(strs(section(script, 0)), ElementsAre("DROP INDEX usua_agc;"));
    EXPECT_THAT(strs(section(script, 1)), ElementsAre("ALTER TABLE accesos_prin DROP CONSTRAINT otra_pk;"));
    EXPECT_THAT(strs(section(script, 2)),
                Contains("ALTER TABLE campos_prin ADD COLUMN nomb_cmp character varying(64) NULL;"));
    // The index went with the dropped column, so the script has to bring back both. Contains is
    // used because this section also holds the repairs of the other tables.
    EXPECT_THAT(strs(section(script, 2)),
                Contains("CREATE INDEX nomb_cmp ON public.campos_prin USING btree (nomb_cmp);"));
    // Removals come in the last section. The extra index propio_idx is not among them: an index
    // that only the target has stays.
    EXPECT_THAT(strs(section(script, 3)),
                ElementsAre("ALTER TABLE accesos_prin DROP COLUMN sobra;", "DROP TABLE sobrante;"));

    QTemporaryDir dir;
    const QString path = dir.filePath("actu_str.sql");
    QString error;
    ASSERT_TRUE(schema::writeStructureScript(script, path, &error)) << error.toStdString();
    applyWithPsql(path);

    // Comparing again after the run must find nothing left to do, which also shows that the extra
    // index is not reported as a difference.
    EXPECT_THAT(strs(statements(schema::structureScript(environment(), otherStructure()))), IsEmpty());
    EXPECT_EQ(otherValue("select count(*) from campos_prin where camp_cmp = 'GUARDADO' and nomb_cmp is null"), "1");
    EXPECT_EQ(otherValue("select count(*) from pg_indexes where indexname = 'propio_idx'"), "1");
    // The numbering given back to a column goes on after the numbers it holds.
    EXPECT_EQ(otherValue("insert into trabajos_prin (acci_trb) values ('Ver') returning trab_trb"), "42");
}

TEST_F(Compare, AScriptThatTheTargetRefusesChangesNothing)
{
    // A required column cannot be added to a table that holds rows: the whole script goes back.
    Tran_ini();
    ASSERT_TRUE(Grab_sql("ALTER TABLE campos_prin ADD COLUMN requerida integer NOT NULL DEFAULT 0"));
    // The structure has to be read between Tran_ini and Tran_anu: the added column exists only
    // there, and the environment is back to normal afterwards.
    const Structure source = environment();
    Tran_anu();
    // The row makes the target refuse the required column, and the extra column gives the script a
    // later statement whose effect can be looked for.
    onOther({"INSERT INTO campos_prin (camp_cmp) VALUES ('UNO')", "ALTER TABLE accesos_prin ADD COLUMN sobra integer"});
    const QStringList script = schema::structureScript(source, otherStructure());
    ASSERT_THAT(strs(script), Contains("ALTER TABLE accesos_prin DROP COLUMN sobra;"));
    QTemporaryDir dir;
    ASSERT_TRUE(schema::writeStructureScript(script, dir.filePath("actu_str.sql"), nullptr));
    // Without the stop psql sends everything up to COMMIT. The server refuses each statement after
    // the failed one, and COMMIT then ends the transaction by rolling it back.
    applyWithPsql(dir.filePath("actu_str.sql"), false);
    // The column is still there although its DROP was sent, which holds only because the script is
    // one transaction.
    EXPECT_EQ(otherValue("select count(*) from information_schema.columns where column_name = 'sobra'"), "1");
}

TEST_F(Compare, AColumnOfATypeTheScriptCannotCreateIsToldAndLeftOut)
{
    Tran_ini();
    ASSERT_TRUE(Grab_sql("CREATE TYPE humor AS ENUM ('BUENO', 'MALO')"));
    ASSERT_TRUE(Grab_sql("ALTER TABLE accesos_prin ADD COLUMN animo humor"));
    ASSERT_TRUE(Grab_sql("CREATE TABLE rara (id integer NOT NULL, h humor)"));
    // The message gives the type by its number, which the server assigns on creation. It has to be
    // read before the rollback removes the type.
    const QString code = value("select 'humor'::regtype::oid");
    const Structure source = environment();
    Tran_anu();
    scriptedUi().expect("Tipo de Dato " + code + " Desconocido en animo !!");
    scriptedUi().expect("Tipo de Dato " + code + " Desconocido en h !!");
    const QStringList added = section(schema::structureScript(source, otherStructure()), 2);
    // Confirms that both announced messages came, one for each column left out.
    EXPECT_TRUE(scriptedUi().allShown());
    // The table is created with the columns that can be, and the column animo gets no ALTER TABLE
    // at all.
    EXPECT_THAT(strs(added), ElementsAre("CREATE TABLE rara (id integer NOT NULL);"));
}

TEST_F(Compare, TheScriptFileIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("actu_str.sql");
    ASSERT_TRUE(schema::writeStructureScript({"uno", "dos", "tres"}, path, nullptr));
    // Shorter than the first script, so a line left over from that one would show in the
    // comparison below.
    ASSERT_TRUE(schema::writeStructureScript({"BEGIN;", "-- GO"}, path, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line ends in a newline, the last one included.
    EXPECT_EQ(f.readAll(), QByteArray("BEGIN;\n-- GO\n"));
    QString error;
    // The folder falta does not exist. The call does not create it but returns false and fills in
    // the error text.
    EXPECT_FALSE(schema::writeStructureScript({"x"}, dir.filePath("falta/actu_str.sql"), &error));
    EXPECT_TRUE(error.startsWith("No es Posible Escribir el Archivo")) << error.toStdString();
}

class Catalogue : public test::SchemaDbTest {};

TEST_F(Catalogue, TheRebuildMatchesTheDefinitionsAndKeepsWhatUsersWrote)
{
    ASSERT_TRUE(Grab_sql("delete from [TABLAS_CAMP]"));
    ASSERT_TRUE(Grab_sql("delete from [TABLAS_PRIN]"));
    // iden_tbl is given a number that cannot be right, to see it corrected, while the two names
    // must survive. The returned tabl_rgt is kept to prove that the row is updated and not written
    // anew.
    const QString kept = Rspt_sql("insert into [TABLAS_PRIN] (tabl_tbl, nomb_tbl, orig_tbl, iden_tbl) "
                                  "values ('PACIENTE_PRIN', 'Pacientes', 'pacientes_hist', 1) returning tabl_rgt");
    ASSERT_FALSE(kept.isEmpty());
    // A row for a table that does not exist, which the rebuild has to remove.
    ASSERT_TRUE(Grab_sql("insert into [TABLAS_PRIN] (tabl_tbl) values ('YA_NO_EXISTE')"));
    ASSERT_TRUE(Grab_sql("insert into [CAMPOS_PRIN] (camp_cmp, nomb_cmp) values ('ALTA', 'Fecha de Alta')"));

    ASSERT_TRUE(Asim_tbl());

    QStringList expected;
    for (const schema::Table& t : defs().tables())
        expected << t.name.toUpper();
    expected.sort();
    EXPECT_EQ(column("select tabl_tbl from [TABLAS_PRIN] order by tabl_tbl collate \"C\""), expected);
    // Casting the lower-case name to regclass gives the table's present object number, so this
    // also catches the 1 written above. The form "is distinct from" counts a null as a difference
    // too.
    EXPECT_EQ(
        value("select count(*) from [TABLAS_PRIN] where iden_tbl is distinct from lower(tabl_tbl)::regclass::oid"),
        "0");
    EXPECT_EQ(value("select tabl_rgt || ' ' || nomb_tbl || ' ' || orig_tbl from [TABLAS_PRIN] "
                    "where tabl_tbl = 'PACIENTE_PRIN'"),
              kept + " Pacientes pacientes_hist");
    EXPECT_EQ(value("select nomb_cmp from [CAMPOS_PRIN] where camp_cmp = 'ALTA'"), "Fecha de Alta");

    // Every column of every table, with its required, identity and primary-key marks.
    QStringList rows = column("select p.tabl_tbl || '.' || m.camp_cmp || ' ' || c.obli_tbc || c.iden_tbc || c.prin_tbc "
                              "from [TABLAS_CAMP] c join [TABLAS_PRIN] p on p.tabl_rgt = c.tabl_rgt "
                              "join [CAMPOS_PRIN] m on m.camp_rgt = c.camp_rgt");
    // Both lists are sorted here by the same rule, so the order in which the server returns the
    // rows does not matter.
    rows.sort();
    QStringList want;
    for (const schema::Table& t : defs().tables()) {
        QStringList primary;
        for (const schema::KeyDef* k : defs().keysOf(t.name))
            if (k->kind == schema::KeyKind::Primary)
                primary = k->columns;
        for (const schema::Column& c : t.columns) {
            // Compared without regard to case, so a key may spell the column differently from the
            // table.
            const bool pk = primary.contains(c.name, Qt::CaseInsensitive);
            const bool identity = c.parsedType.base == schema::ColumnType::Identity;
            // PostgreSQL makes identity and primary-key columns required by itself, so they count
            // as such even where the definition allows null. An identity column outside the key
            // gives 110, a plain nullable one 000.
            want << QStringLiteral("%1.%2 %3%4%5")
                        .arg(t.name.toUpper(), c.name.toUpper())
                        .arg(!c.allowsNull() || identity || pk ? 1 : 0)
                        .arg(identity ? 1 : 0)
                        .arg(pk ? 1 : 0);
        }
    }
    want.sort();
    EXPECT_EQ(rows, want);
}

TEST_F(Catalogue, ANameLongerThanTheCatalogueHoldsIsRefusedAndNothingChanges)
{
    // Brings the catalogue up to date first, so the count taken next is that of a complete
    // rebuild.
    ASSERT_TRUE(Asim_tbl());
    const QString before = value("select count(*) from [TABLAS_PRIN]");
    Tran_ini();
    // The name has 35 characters, 3 more than the catalogue takes. Creating it inside a
    // transaction lets Tran_anu remove the table again.
    ASSERT_TRUE(Grab_sql("CREATE TABLE una_tabla_de_nombre_demasiado_largo (x integer)"));
    scriptedUi().expect(
        "El Nombre una_tabla_de_nombre_demasiado_largo Supera los 32 Caracteres del Catálogo de Tablas !!");
    EXPECT_FALSE(Asim_tbl());
    Tran_anu();
    EXPECT_EQ(value("select count(*) from [TABLAS_PRIN]"), before);
}

} // namespace
