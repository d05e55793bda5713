/*
 * Holds the schema definitions to their known content and checks the parser that reads them. Most
 * tests read the one Definitions instance and need no database: they compare counts, order, family
 * selection, key rules and single tables with literals, so a change to the definitions has to be
 * matched here. Lists are compared in order, because the order of the tables is the order in which
 * they are built. The last two tests pass short texts to Definitions::parse, one that it accepts
 * and a series that it refuses with a file name and line number.
 */
#include "schema/definitions.h"

#include <QSet>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

using namespace velmor::schema;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

const Definitions& defs() { return Definitions::instance(); }

// Keeps the order of the list, so comparisons made through it check build order as well as
// content.
QStringList names(const QList<const Table*>& tables)
{
    QStringList out;
    for (const Table* t : tables)
        out << t->name;
    return out;
}

std::vector<std::string> strs(const QStringList& l)
{
    std::vector<std::string> out;
    for (const QString& s : l)
        out.push_back(s.toStdString());
    return out;
}

QStringList columnNames(const Table& t)
{
    QStringList out;
    for (const Column& c : t.columns)
        out << c.name;
    return out;
}

// The keys without the added mark, in definition order. The pointers lead into the list the shared
// definitions hold, so they stay usable after the loop.
QList<const KeyDef*> originalKeys()
{
    QList<const KeyDef*> out;
    for (const KeyDef& k : defs().keys())
        if (!k.added)
            out << &k;
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Counts and order

TEST(SchemaDefinitions, HoldTheTablesOfEachBuilder)
{
    // The three builders together make the whole: 30 + 208 + 155 = 393, so no table is left
    // without one.
    EXPECT_EQ(defs().tables().size(), 393);
    EXPECT_EQ(defs().tablesOf(Builder::General, QString()).size(), 30);
    EXPECT_EQ(defs().tablesOf(Builder::Commercial, QString()).size(), 208);
    EXPECT_EQ(defs().tablesOf(Builder::Health, QString()).size(), 155);
    // The file is in build order: every general table, then every commercial one, then health.
    EXPECT_EQ(names(defs().environmentTables(QString())).size(), 393);
    for (qsizetype i = 0; i < defs().tables().size(); ++i) {
        // Index 0 to 29 is general, 30 to 237 commercial (30 + 208 = 238) and 238 to 392 health. A
        // table added to a builder moves these limits as well as the counts above.
        const Builder expected = i < 30 ? Builder::General : i < 238 ? Builder::Commercial : Builder::Health;
        EXPECT_EQ(defs().tables()[i].builder, expected) << defs().tables()[i].name.toStdString();
    }
}

TEST(SchemaDefinitions, AuditColumnsEndTheTablesThatCarryThem)
{
    QHash<Builder, int> full;
    QStringList partial;
    for (const Table& t : defs().tables()) {
        const QStringList c = columnNames(t);
        // Only the end of the table counts. PACIENTE_EPIS ends in ALTA, ANUL, ALTABAJA and is
        // full; PRESTACI_BARR lacks ANUL and is partial. The two shapes cannot both match one
        // table. The size test keeps the start from going negative for a table as short as
        // CONTRATO_DETA, which has one column.
        if (c.size() >= 3 && c.mid(c.size() - 3) == QStringList{"ALTA", "ANUL", "ALTABAJA"})
            ++full[t.builder];
        else if (c.size() >= 2 && c.mid(c.size() - 2) == QStringList{"ALTA", "ALTABAJA"})
            partial << t.name;
    }
    EXPECT_EQ(full[Builder::General], 14);
    EXPECT_EQ(full[Builder::Health], 83);
    EXPECT_EQ(full[Builder::Commercial], 89);
    EXPECT_EQ(full[Builder::General] + full[Builder::Health] + full[Builder::Commercial], 186);
    EXPECT_THAT(strs(partial),
                ElementsAre("PRESTACI_USUA", "PRESTACI_BARR", "PROCESOS_USUA", "PROCESOS_OBJE", "PROCESOS_AVIS"));
}

TEST(SchemaDefinitions, KeysKeepTheOriginalCountsAndOrder)
{
    const auto original = originalKeys();
    // The three kinds counted below add up to this: 390 + 100 + 293 = 783. An added key does not
    // change them, since originalKeys leaves it out.
    ASSERT_EQ(original.size(), 783);
    QHash<KeyKind, int> kinds;
    for (const KeyDef* k : original)
        ++kinds[k->kind];
    EXPECT_EQ(kinds[KeyKind::Primary], 390);
    EXPECT_EQ(kinds[KeyKind::Unique], 100);
    EXPECT_EQ(kinds[KeyKind::Plain], 293);

    // The general builder's 50, then the 319 health-side definitions, then the commercial 414.
    for (qsizetype i = 0; i < original.size(); ++i) {
        // Keys follow another builder order than tables, with health before commercial. The limits
        // are running sums: 50, then 50 + 319 = 369, then 369 + 414 = 783.
        const Builder expected = i < 50 ? Builder::General : i < 369 ? Builder::Health : Builder::Commercial;
        EXPECT_EQ(defs().table(original[i]->table)->builder, expected) << original[i]->name.toStdString();
    }

    // A table's definitions are consecutive, its primary key first.
    QSet<QString> done;
    QString current;
    // Goes over all keys, so an added key too has to sit with the others of its table. For keys on
    // tables A, A, B, A the fourth fails, because A is already in done. The empty start value of
    // current makes the first key open a table.
    for (const KeyDef& k : defs().keys()) {
        if (k.table != current) {
            EXPECT_FALSE(done.contains(k.table)) << k.table.toStdString() << " is keyed in two places";
            done.insert(k.table);
            current = k.table;
        } else {
            // A primary key may only open its table's run, which also rules out a second one.
            EXPECT_NE(k.kind, KeyKind::Primary) << k.name.toStdString();
        }
    }
}

TEST(SchemaDefinitions, EveryTableIsKeyedAndThreeHaveNoPrimaryKey)
{
    QStringList withoutPrimary;
    for (const Table& t : defs().tables()) {
        const auto keys = defs().keysOf(t.name);
        // A table without a primary key still needs some other key, so the three named below have
        // to pass here too.
        EXPECT_FALSE(keys.isEmpty()) << t.name.toStdString();
        bool primary = false;
        for (const KeyDef* k : keys) {
            if (k->kind != KeyKind::Primary)
                continue;
            primary = true;
            EXPECT_EQ(k->name, "PK_" + t.name + "_1__11");
        }
        if (!primary)
            withoutPrimary << t.name;
    }
    EXPECT_THAT(strs(withoutPrimary), ElementsAre("TURNOS_CANC", "TURNOS_HIST", "TURNOS_RESE"));
}

TEST(SchemaDefinitions, KeyNamesAreUniqueAndNoneNamesATable)
{
    // The server folds names and keeps indexes, keys and tables in one namespace.
    QSet<QString> seen;
    for (const Table& t : defs().tables())
        seen.insert(t.name.toLower());
    // Each key name is tested against the tables and the keys before it, then joins the set.
    // Columns are not in it: PLAZ_RGT is both a column and a key of PLAZAS_PRIN.
    for (const KeyDef& k : defs().keys()) {
        EXPECT_FALSE(seen.contains(k.name.toLower())) << k.name.toStdString();
        seen.insert(k.name.toLower());
    }
}

TEST(SchemaDefinitions, AddedKeysAreMarkedUniqueOrPatternIndexes)
{
    QStringList added;
    for (const KeyDef& k : defs().keys())
        if (k.added) {
            // An added key is never primary. A plain one is accepted only as a pattern index or
            // over an expression; a plain index on ordinary columns would fail here.
            EXPECT_TRUE(k.kind == KeyKind::Unique
                        || (k.kind == KeyKind::Plain && (k.pattern || k.form != KeyDef::Form::Column)))
                << k.name.toStdString();
            added << k.table + "." + k.name + "(" + k.columns.join(",") + ")";
        }
    // These 29 and the 783 original keys make 812. They stand in definition order, so a new key
    // has its entry at the matching place, not at the end.
    EXPECT_THAT(strs(added),
                ElementsAre("PLANTILL_PRIN.PLNT_RGT(PLNT_RGT)", "STPRTRIG_PRIN.SPTR_SPT(SPTR_SPT)",
                            "ATENCION_PRIN.NUME_ATEN_ATE(ATEN_ATE)", "CIRUGIAS_PRIN.NUME_CIRU_CIR(CIRU_CIR)",
                            "ESTUDIOS_PRIN.NUME_ESTU_EST(ESTU_EST)", "FONDOS_PRIN.NUME_FOND_FND(FOND_FND)",
                            "INTEALTA_PRIN.NUME_INTA_INA(INTA_INA)", "INTEINDI_PRIN.NUME_INDI_INI(INDI_INI)",
                            "INTERNAC_PRIN.NUME_INTE_INT(INTE_INT)", "LIQUIDAC_PRIN.NUME_LIQU_LIQ(LIQU_LIQ)",
                            "MANUALES_PRIN.NUME_MANU_MAN(MANU_MAN)", "OBRASOCI_PLAN.PLAN_RGT(PLAN_RGT)",
                            "PACIENTE_PRIN.PATR_NOMB_PAC(NOMB_PAC)", "PACIENTE_PRIN.PATR_PACI_PAC(PACI_PAC)",
                            "PACIENTE_PRIN.PATR_AFIL_PAC(AFIL_PAC)", "PACIENTE_PRIN.NUME_PACI_PAC(PACI_PAC)",
                            "PACIENTE_DETA.INIC_UBIC_PAD(UBIC_PAD)", "PLAZAS_PRIN.PLAZ_RGT(PLAZ_RGT)",
                            "PRORROGA_PRIN.NUME_PROR_PRG(PROR_PRG)", "PROTOCOL_PRIN.NUME_PROT_PRT(PROT_PRT)",
                            "RECETAS_PRIN.NUME_RECE_REC(RECE_REC)", "RESERVAS_PRIN.NUME_RESE_RES(RESE_RES)",
                            "TICKETS_PRIN.NUME_TICK_TCK(TICK_TCK)", "TIPOPLAZ_PRIN.TPLA_RGT(TPLA_RGT)",
                            "TRANSITO_PRIN.TRAN_RGT(TRAN_RGT)", "TRANSITO_PRIN.NUME_TRAN_TRA(TRAN_TRA)",
                            "TRANSITO_PRIN.NUME_TIPO_TRA(TIPO_TRA,TRAN_TRA)", "TURNOS_RESE.TRSV_RGT(TRSV_RGT)",
                            "LIQUIMPU_PRIN.NUME_LIQI_LQI(LIQI_LQI)"));
}

TEST(SchemaDefinitions, EveryIdentityIsUniqueOnItsOwnOrInsideItsPrimaryKey)
{
    // Joins name a row by its identity, so nothing may let two rows share one.
    for (const Table& t : defs().tables())
        for (const Column& c : t.columns) {
            if (c.parsedType.base != ColumnType::Identity)
                continue;
            // A primary or unique key that contains the column counts, alone or with other
            // columns. In PLAZAS_PRIN the primary key is the code PLAZ_PLA, so the identity
            // PLAZ_RGT is covered by its added unique key. A plain index gives no cover because it
            // accepts repeated values.
            bool covered = false;
            for (const KeyDef* k : defs().keysOf(t.name))
                if (k->kind != KeyKind::Plain && k->columns.contains(c.name))
                    covered = true;
            EXPECT_TRUE(covered) << t.name.toStdString() << "." << c.name.toStdString();
        }
}

// ---------------------------------------------------------------------------------------------
// Family selection

TEST(SchemaDefinitions, FamilySelectionIsExactAndCaseSensitive)
{
    struct Case {
        Builder builder;
        const char* family;
        std::vector<std::string> tables;
    };
    // The family is a field of the table, not the first part of its name. TABLAS also selects
    // CAMPOS_PRIN and CAMPOS_EQUI, so CAMPOS selects nothing; PARAMETR_VELM belongs to PARAVELM,
    // so PARAMETR finds nothing on the health side. A trailing blank, other capitals or a longer
    // name such as LISTPREC_ARTI match nothing either, and a name without a match gives an empty
    // list, not an error.
    const Case cases[] = {
        {Builder::General, "TABLAS", {"TABLAS_PRIN", "TABLAS_CAMP", "CAMPOS_PRIN", "CAMPOS_EQUI"}},
        {Builder::General, "CAMPOS", {}},
        {Builder::General, "tablas", {}},
        {Builder::General, "TABLAS ", {}},
        {Builder::General, "AUTORIZA", {"AUTORIZA_PRIN", "AUTORIZA_USUA"}},
        {Builder::Commercial, "TABLAS", {}},
        {Builder::Health, "USUARIOS", {"USUARIOS_PRIN", "USUARIOS_DETA", "USUARIOS_INTE", "USUARIOS_AUDI"}},
        {Builder::Health, "usuarios", {}},
        {Builder::Health, "PARAVELM", {"PARAMETR_VELM"}},
        {Builder::Health, "PARAMETR", {}},
        {Builder::Commercial, "PARAMETR", {"PARAMETR_PRIN", "PARAMETR_IMAG"}},
        {Builder::Health, "PLAZAS", {"PLAZAS_PRIN", "PLAZAS_DISP", "PLAZAS_REQU", "TIPOPLAZ_PRIN", "TIPOPLAZ_REQU"}},
        {Builder::Health, "TIPOPLAZ", {}},
        {Builder::Health, "PROVINCI", {}},
        {Builder::Commercial,
         "LISTPREC",
         {"LISTPREC_PRIN", "LISTPREC_ARTI", "LISTPREC_BONI", "LISTPREC_MARG", "LISTPREC_ARTI_HIST", "LISTPREC_USUA"}},
        {Builder::Commercial, "LISTPREC_ARTI", {}},
        {Builder::Commercial, "COMPARTI", {}},
        {Builder::Commercial, "comproba", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strs(names(defs().tablesOf(c.builder, QString::fromLatin1(c.family)))), c.tables)
            << builderName(c.builder).toStdString() << " " << c.family;
}

TEST(SchemaDefinitions, FamilyCountsAndBuilderOrder)
{
    struct Case {
        Builder builder;
        const char* family;
        int count;
    };
    const Case cases[] = {
        {Builder::Commercial, "COMPROBA", 25}, {Builder::Commercial, "RUTAS", 10},
        {Builder::Commercial, "TIPOCOMP", 13}, {Builder::Commercial, "ARTICULO", 20},
        {Builder::Health, "CARGOS", 12},       {Builder::Health, "PACIENTE", 8},
        {Builder::Health, "MEDICAME", 8},      {Builder::General, "INFORMES", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(defs().tablesOf(c.builder, QString::fromLatin1(c.family)).size(), c.count) << c.family;

    // The general list has 30 tables, so mid(28) is its last two. value(0) gives an empty string
    // on an empty list, where first() would not be allowed.
    const QStringList general = names(defs().tablesOf(Builder::General, QString()));
    EXPECT_EQ(general.value(0), "ACCESOS_PRIN");
    EXPECT_THAT(strs(general.mid(28)), ElementsAre("AUTORIZA_PRIN", "AUTORIZA_USUA"));

    // The cheque books come after the accounts and before the entities.
    const QStringList commercial = names(defs().tablesOf(Builder::Commercial, QString()));
    ASSERT_FALSE(commercial.isEmpty());
    EXPECT_EQ(commercial.first(), "AFECTACI_PRIN");
    EXPECT_EQ(commercial.last(), "ZONAS_PRIN");
    EXPECT_LT(commercial.indexOf("CUENTAS_EXPL"), commercial.indexOf("CHEQUERA_PRIN"));
    EXPECT_EQ(commercial.indexOf("CHEQUERA_VALO") + 1, commercial.indexOf("ENTIDADE_PRIN"));

    // Health side: APLICACI first, the product parameters last of the families, then the ten
    // reference tables that only the empty family builds.
    const QStringList health = names(defs().tablesOf(Builder::Health, QString()));
    ASSERT_FALSE(health.isEmpty());
    EXPECT_EQ(health.first(), "APLICACI_PRIN");
    // Health has 155 tables: index 144 is the last one with a family, and 145 to 154 are the ten
    // reference tables.
    EXPECT_THAT(strs(health.mid(144)), ElementsAre("PARAMETR_VELM", "COMPLEJI_PRIN", "MOTICATU_PRIN", "MOTIDPLA_PRIN",
                                                   "TIPODOCU_PRIN", "ESTCIVIL_PRIN", "CODIPOST_PRIN", "PROVINCI_PRIN",
                                                   "LABORATO_PRIN", "TERAPEUT_PRIN", "DROGAS_PRIN"));
    for (const QString& n : health.mid(145))
        EXPECT_TRUE(defs().table(n)->family.isEmpty()) << n.toStdString();
}

TEST(SchemaDefinitions, AFullBuildRunsEachBuilderWithTheSameFamily)
{
    // The family is applied to each builder in turn and the results are joined. USUARIOS is found
    // only on the health side and TABLAS only in the general builder; a family that no builder
    // knows gives an empty list.
    EXPECT_THAT(strs(names(defs().environmentTables("USUARIOS"))),
                ElementsAre("USUARIOS_PRIN", "USUARIOS_DETA", "USUARIOS_INTE", "USUARIOS_AUDI"));
    EXPECT_THAT(strs(names(defs().environmentTables("TABLAS"))),
                ElementsAre("TABLAS_PRIN", "TABLAS_CAMP", "CAMPOS_PRIN", "CAMPOS_EQUI"));
    EXPECT_THAT(names(defs().environmentTables("NADA")), IsEmpty());
}

TEST(SchemaDefinitions, LooksTablesUpWithoutRegardToCase)
{
    ASSERT_NE(defs().table("paciente_prin"), nullptr);
    EXPECT_EQ(defs().table("paciente_prin")->name, "PACIENTE_PRIN");
    EXPECT_EQ(defs().table("Paciente_Prin")->column("nomb_pac")->name, "NOMB_PAC");
    // PACIENTE is a family, not a table: the lookup ignores case but wants the whole name.
    EXPECT_EQ(defs().table("PACIENTE"), nullptr);
    EXPECT_EQ(defs().keysOf("turnos_prin").size(), 6);
}

// ---------------------------------------------------------------------------------------------
// Tables as their definitions read, column by column

namespace {

using Col = std::tuple<const char*, const char*, Nullability>;
// Short forms that keep the column lists below readable. The third value, Unstated, is written out
// where it occurs, in ALMACENE_UBIC.
constexpr Nullability NN = Nullability::NotNull;
constexpr Nullability N = Nullability::Null;

// Compares a table with a list of columns in order: name, type text exactly as defined, with its
// blank before the bracket, and nullability. An assertion that fails leaves only this helper, so
// the calling test goes on with its next table; the trace adds the table name to each failure.
void expectColumns(const char* table, Builder builder, const char* family, const std::vector<Col>& expected)
{
    SCOPED_TRACE(table);
    const Table* t = defs().table(table);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->builder, builder);
    EXPECT_EQ(t->family, family);
    ASSERT_EQ(t->columns.size(), qsizetype(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        const Column& c = t->columns[qsizetype(i)];
        EXPECT_EQ(c.name, std::get<0>(expected[i]));
        EXPECT_EQ(c.type, std::get<1>(expected[i])) << c.name.toStdString();
        EXPECT_EQ(c.nullability, std::get<2>(expected[i])) << c.name.toStdString();
    }
}

} // namespace

TEST(SchemaDefinitions, TablesColumnByColumn)
{
    expectColumns("PRESTACI_BARR", Builder::General, "PRESTACI",
                  {{"PRES_PRB", "varchar (16)", NN},
                   {"USUA_RGT", "int", NN},
                   {"SECU_PRB", "smallint", NN},
                   {"TTTX_PRB", "varchar (64)", N},
                   {"ALTA", "datetime", N},
                   {"ALTABAJA", "varchar (16)", N}});
    expectColumns("PACIENTE_EPIS", Builder::Health, "PACIENTE",
                  {{"PACI_RGT", "int", NN},
                   {"EPIS_RGT", "int identity (1,1)", NN},
                   {"NOMB_PAP", "varchar (64)", N},
                   {"FECH_PAP", "smalldatetime", N},
                   {"ALTA", "datetime", N},
                   {"ANUL", "datetime", N},
                   {"ALTABAJA", "varchar (16)", N}});
    expectColumns("CONTRATO_DETA", Builder::Health, "CONTRATO", {{"CONT_COD", "varchar (4)", NN}});
    // The identity is not a primary key here; the table has none, and the added unique key
    // TRSV_RGT keeps the numbers apart.
    expectColumns("TURNOS_RESE", Builder::Health, "TURNOS",
                  {{"TRSV_RGT", "int identity (1,1)", NN},
                   {"PROF_RGT", "int", NN},
                   {"FECH_TUS", "smalldatetime", NN},
                   {"PACI_RGT", "int", N},
                   {"OBSE_TUS", "varchar (32)", N}});
    // One of the ten reference tables: its family is empty, so only a build of everything includes
    // it.
    expectColumns("ESTCIVIL_PRIN", Builder::Health, "",
                  {{"ESTA_CIV", "varchar (3)", NN},
                   {"NOMB_CIV", "varchar (64)", N},
                   {"OBSE_CIV", "varchar (32)", N},
                   {"ALTA", "datetime", N},
                   {"ANUL", "datetime", N},
                   {"ALTABAJA", "varchar (16)", N}});
    expectColumns("CONSAFIP_PRIN", Builder::Commercial, "CONSAFIP",
                  {{"CUIT_CNA", "char (13)", NN},
                   {"NOMB_CNA", "varchar (30)", N},
                   {"GANA_CNA", "varchar (2)", N},
                   {"IVAS_CNA", "varchar (2)", N},
                   {"MONO_CNA", "varchar (2)", N},
                   {"SOCI_CNA", "varchar (1)", N},
                   {"EMPL_CNA", "varchar (1)", N}});
    // ALTO_ALU says neither null nor not null, and the definitions keep that as a value of its
    // own. The PostgreSQL statement in turn writes no word after the type.
    expectColumns("ALMACENE_UBIC", Builder::Commercial, "ALMACENE",
                  {{"ALMA_RGT", "int", NN},
                   {"UBIC_ALU", "varchar (16)", NN},
                   {"PRIO_ALU", "smallint", N},
                   {"ANCH_ALU", "decimal (12,4)", N},
                   {"ALTO_ALU", "decimal (12,4)", Nullability::Unstated},
                   {"PROF_ALU", "decimal (12,4)", N},
                   {"PESO_ALU", "decimal (12,4)", N},
                   {"ALTA", "datetime", N},
                   {"ANUL", "datetime", N},
                   {"ALTABAJA", "varchar (16)", N}});
    expectColumns("PROMOCIO_ALTE", Builder::Commercial, "PROMOCIO",
                  {{"PROM_RGT", "int", NN},
                   {"ALTE_RGT", "int identity (1,1)", NN},
                   {"ALTE_PRL", "char (4)", NN},
                   {"NOMB_PRL", "varchar (64)", N},
                   {"PUNT_PRL", "int", N},
                   {"OBSE_PML", "varchar (32)", N},
                   {"VALI_PRL_INIC", "smalldatetime", N},
                   {"VALI_PRL_FINA", "smalldatetime", N}});
    expectColumns("INDICONT_VALO", Builder::Commercial, "INDICONT",
                  {{"IACN_IAV", "varchar (4)", NN}, {"FECH_IAV", "datetime", NN}, {"VALO_IAV", "decimal (14,4)", N}});
    // SUBT_COI is the first decimal column, the one the SQLite statement names when it refuses
    // this table.
    expectColumns("COMPROBA_IMPO", Builder::Commercial, "COMPROBA",
                  {{"COMP_RGT", "int", NN},
                   {"SUBT_COI", "decimal (12,2)", N},
                   {"DESC_COI_PORC", "decimal (6,2)", N},
                   {"DESC_COI_IMPO", "decimal (12,2)", N},
                   {"TOTA_COI", "decimal (12,2)", N},
                   {"PARI_COI", "decimal (10,6)", N},
                   {"MONE_COI", "char (1)", N},
                   {"PUNT_COI", "int", N}});
    expectColumns("AUDITORI_PRIN", Builder::Commercial, "AUDITORI",
                  {{"AUDI_RGT", "int identity (1,1)", NN},
                   {"USUA_RGT", "int", NN},
                   {"USUA_RGT_AUDI", "int", NN},
                   {"FECH_AUD", "datetime", N},
                   {"FECH_AUD_AUDI", "datetime", N},
                   {"RELE_AUD", "smallint", N},
                   {"SITU_AUD", "char (1)", N},
                   {"DETA_AUD", "varchar (2000)", N},
                   {"COME_AUD", "text", N},
                   {"ALTA", "datetime", N},
                   {"ANUL", "datetime", N},
                   {"ALTABAJA", "varchar (16)", N}});
    expectColumns("INFORMES_DETA", Builder::General, "INFORMES",
                  {{"INFO_IND", "char (4)", NN},
                   {"XLTS_IND", "image", N},
                   {"LONG_IND_TOTA", "varchar (3)", N},
                   {"PLAN_IND", "varchar (16)", N},
                   {"IMPR_IND", "varchar (128)", N},
                   {"OBSE_IND", "varchar (32)", N},
                   {"FREC_IND", "varchar (3)", N},
                   {"LANZ_IND", "varchar (8)", N},
                   {"DEST_IND", "varchar (64)", N},
                   {"DETA_IND", "text", N},
                   {"DETA_IND_RTFS", "text", N}});
}

TEST(SchemaDefinitions, MendedColumnsHoldWhatTheSystemStoresInThem)
{
    // A bcrypt hash is 60 characters; the history grows by one hash and "," per change.
    EXPECT_EQ(defs().table("USUARIOS_PRIN")->column("CLAV_USU")->type, "varchar (60)");
    // Each change adds 61 characters. A varchar (2000) would hold 32 changes, 32 x 61 = 1952, and
    // refuse the next; text has no such limit.
    EXPECT_EQ(defs().table("USUARIOS_DETA")->column("UCLA_USD")->type, "text");
    // An object id of the server catalogue is an unsigned 32-bit number.
    EXPECT_EQ(defs().table("TABLAS_PRIN")->column("IDEN_TBL")->type, "bigint");
}

TEST(SchemaDefinitions, KeysAsDefined)
{
    struct Case {
        const char* table;
        const char* name;
        KeyKind kind;
        std::vector<std::string> columns;
    };
    // The order of the columns is part of the check, since an index that starts with FECH_TUR
    // would serve other searches than one that starts with PROF_RGT. A key may carry the name of a
    // column, as NUME_VAL does. PLAZAS_PRIN is keyed by its code, not by its identity.
    const Case cases[] = {
        {"AGENDAS_COMP", "USUA_AGC", KeyKind::Plain, {"USUA_RGT", "FECH_AGC", "HORA_AGC"}},
        {"ARANCELA_PRIN", "CMPR_ARA", KeyKind::Unique, {"TCMP_ARA", "CMPR_RGT"}},
        {"TURNOS_PRIN", "TURN_TUR", KeyKind::Unique, {"PROF_RGT", "FECH_TUR", "HORA_TUR"}},
        {"PLAZAS_PRIN", "PK_PLAZAS_PRIN_1__11", KeyKind::Primary, {"PLAZ_PLA"}},
        {"CODIPOST_PRIN", "PK_CODIPOST_PRIN_1__11", KeyKind::Primary, {"ALTE_CDP"}},
        {"TURNOS_RESE", "PROF_TUS", KeyKind::Plain, {"PROF_RGT", "FECH_TUS", "PACI_RGT"}},
        {"COMPROBA_PRIN", "TCOM_COM", KeyKind::Plain, {"TCOM_RGT"}},
        {"ASIENTOS_PRIN", "ANUL_ASI", KeyKind::Plain, {"ANUL"}},
        {"LISTPREC_ARTI_HIST", "PK_LISTPREC_ARTI_HIST_1__11", KeyKind::Primary, {"LIST_RGT", "ARTI_RGT", "FECH_LPH"}},
        {"VALORES_PRIN", "NUME_VAL", KeyKind::Plain, {"TVAL_RGT", "NUME_VAL", "EVAL_RGT"}},
    };
    for (const Case& c : cases) {
        // Stays null when the table has no key of that name, and the assertion below then ends the
        // test before the pointer is used.
        const KeyDef* found = nullptr;
        for (const KeyDef* k : defs().keysOf(c.table))
            if (k->name == c.name)
                found = k;
        ASSERT_NE(found, nullptr) << c.name;
        EXPECT_EQ(found->kind, c.kind) << c.name;
        EXPECT_EQ(strs(found->columns), c.columns) << c.name;
        EXPECT_FALSE(found->added) << c.name;
    }
}

// ---------------------------------------------------------------------------------------------
// The parser refuses what it cannot read, naming the line

TEST(SchemaDefinitions, ParsesADefinitionText)
{
    QString error;
    // Shows what the format lets pass: comment lines, blank lines, leading blanks, an optional
    // engine as the fourth field of a column and an optional added mark on a key. The second key
    // line writes its table and columns in lower case and still finds them.
    const auto d = Definitions::parse("# a comment\n\ntable T_PRIN | Tabl_sqg | T\n"
                                      "  column A_TPR | int identity (1,1) | not null\n"
                                      "column B_TPR | decimal (12,2) | null | server\n"
                                      "column C_TPR | varchar (8) | unstated | file\n",
                                      "primary T_PRIN | PK_T_PRIN_1__11 | A_TPR\n"
                                      "unique t_prin | C_TPR | c_tpr, b_tpr | added\n",
                                      &error);
    ASSERT_TRUE(d) << error.toStdString();
    const Table* t = d->table("T_PRIN");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns[1].parsedType.base, ColumnType::Decimal);
    EXPECT_EQ(t->columns[1].parsedType.precision, 12);
    EXPECT_EQ(t->columns[1].parsedType.scale, 2);
    EXPECT_EQ(t->columns[1].engine, Engine::Server);
    EXPECT_EQ(t->columns[2].parsedType.length, 8);
    EXPECT_EQ(t->columns[2].engine, Engine::File);
    ASSERT_EQ(d->keys().size(), 2);
    // The stored key takes the spelling of the table definition, T_PRIN for t_prin, and keeps the
    // column order of its own line, C_TPR before B_TPR.
    EXPECT_EQ(d->keys()[1].table, "T_PRIN");
    EXPECT_THAT(strs(d->keys()[1].columns), ElementsAre("C_TPR", "B_TPR"));
    EXPECT_TRUE(d->keys()[1].added);
}

TEST(SchemaDefinitions, MalformedLinesAreRefusedWithTheirLine)
{
    const QByteArray table = "table T_PRIN | Tabl_sqv | T\ncolumn A_TPR | int | not null\ncolumn B_TPR | text | null\n";
    const QByteArray key = "primary T_PRIN | PK_T_PRIN_1__11 | A_TPR\n";
    struct Case {
        QByteArray tables;
        QByteArray keys;
        // A part of the message, not the whole: every entry has the file and line, and some stop
        // before the rest of the text.
        const char* error;
    };
    const Case cases[] = {
        {table + "column C_TPR | varchr (3) | null\n", key, "tables.def:4: unknown type \"varchr (3)\""},
        {table + "column C_TPR | decimal (2,4) | null\n", key, "tables.def:4: unknown type"},
        {table + "column C_TPR | int | nullable\n", key, "tables.def:4: nullability"},
        {table + "column C_TPR | int | null | jet\n", key, "tables.def:4: engine"},
        {table + "column A_TPR | int | null\n", key, "tables.def:4: column A_TPR appears twice"},
        {table + "column C_TPR | int\n", key, "tables.def:4: a column line"},
        {"column A_TPR | int | null\n", key, "tables.def:1: a column before any table"},
        {"table T_PRIN | Tabl_sqv | T\ntable U_PRIN | Tabl_sqv | U\ncolumn A_UPR | int | null\n", "",
         "tables.def:1: table T_PRIN has no columns"},
        {table + "table T_PRIN | Tabl_sqv | T\n", key, "tables.def:4: table T_PRIN is defined twice"},
        {table + "table U_PRIN | Tabl_sqg | U\ncolumn A | int | null\n", key, "tables.def:4: table U_PRIN of Tabl_sqg"},
        {table + "table U_PRIN | Tabl_xyz | U\n", key, "tables.def:4: unknown builder"},
        {table + "table U_PRIN | Tabl_sqs | usuarios\n", key, "tables.def:4: bad family"},
        {table + "tabla U_PRIN | Tabl_sqs | U\n", key, "tables.def:4: unknown line"},
        {table, key + "index U_PRIN | X_UPR | A_UPR\n", "keys.def:2: unknown table \"U_PRIN\""},
        {table, key + "index T_PRIN | X_TPR | A_TPR, Z_TPR\n", "keys.def:2: table T_PRIN has no column \"Z_TPR\""},
        {table, key + "index T_PRIN | pk_t_prin_1__11 | B_TPR\n", "keys.def:2: bad key name"},
        {table, key + "index T_PRIN | PK_T_PRIN_2 | B_TPR\n", "keys.def:2: only a primary key has \"PK_\""},
        {table, key + "primary T_PRIN | T_PRIN_KEY | B_TPR\n", "keys.def:2: only a primary key has \"PK_\""},
        {table, key + "index T_PRIN | X_TPR | B_TPR\nunique T_PRIN | X_TPR | A_TPR\n",
         "keys.def:3: key name X_TPR is used twice"},
        {table, key + "index T_PRIN | T_PRIN | B_TPR\n", "keys.def:2: key name T_PRIN is the name of a table"},
        {table, "primary T_PRIN | PK_T_PRIN_1__11 | B_TPR\n", "keys.def:1: primary key column B_TPR allows Null"},
        {table, key + "primary T_PRIN | PK_T_PRIN_1__12 | A_TPR\n",
         "keys.def:2: table T_PRIN has a second primary key"},
        {table, key + "index T_PRIN | X_TPR | B_TPR | nuevo\n", "keys.def:2: the last field"},
        {table, key + "clave T_PRIN | X_TPR | B_TPR\n", "keys.def:2: unknown line"},
    };
    // A fresh error string for each case, so a message left by one cannot satisfy the next. Both
    // halves matter: nothing is returned and the reason is given.
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(Definitions::parse(c.tables, c.keys, &error)) << c.error;
        EXPECT_THAT(error.toStdString(), HasSubstr(c.error));
    }
}
