// The value states, accounting assignments, value types, article types and document areas of a
// new environment: from the shipped reference catalog, and from small catalogs whose keys have
// gaps or whose values are odd.
#include "admin/logic/seed_commercial.h"
#include "admin/logic/seed_documents.h"
#include "admin/logic/seed_values.h"
#include "admin/logic/seeding.h"
#include "core/literals.h"
#include "core/params.h"
#include "core/sqlexec.h"
#include "seedtest.h"
#include "support/dbtest.h"

#include <optional>

#include <gtest/gtest.h>

#include <map>

namespace velmor::test {
namespace {

// Every row of a query, its fields as text joined by "|" (Null as empty).
QStringList rows(const QString& sql, const ConnectionPtr& cnx = nullptr) { return queryRows(sql, cnx, QString()); }

// The rows a query gives on the reference catalog and on the environment are the same, and
// there are some.
void expectCopied(const QString& reference, const QString& environment)
{
    const QStringList expected = rows(reference, Cnx_auxi);
    EXPECT_FALSE(expected.isEmpty()) << reference.toStdString();
    EXPECT_EQ(rows(environment), expected) << environment.toStdString();
}

// The flag columns of an area's entry screen, in the order of the reference file.
QStringList screenFlags()
{
    QStringList c;
    for (const char* h : {"clea", "list", "merc", "cond", "prom", "resp", "tran", "carp"})
        c.append(QLatin1String(h) + QStringLiteral("_ato_visi"));
    c << QStringLiteral("alma_ato_prin_visi") << QStringLiteral("alma_ato_secu_visi");
    for (const char* h : {"impo", "tota", "brut", "impu", "desc"})
        c.append(QLatin1String(h) + QStringLiteral("_ato_visi"));
    for (const char* f : {"cant", "prec", "fech", "cuen", "iden", "boni", "ubic", "obse", "rela"})
        for (const char* g : {"visi", "foco", "modi", "obli"})
            c.append(QStringLiteral("arti_ato_%1_%2").arg(QLatin1String(f), QLatin1String(g)));
    return c;
}

class SeedValues : public DbTest {
protected:
    std::optional<SeedCatalog> catalog;

    void SetUp() override
    {
        DbTest::SetUp();
        // The tests of one process share a database: each starts from empty tables numbered from 1.
        ASSERT_TRUE(Grab_sql(QStringLiteral(
            "truncate table [ESTAVALO_PRIN], [AFECTACI_PRIN], [TIPOVALO_PRIN], [TIPOARTI_PRIN], [TIPOARTI_EART], "
            "[AREATCOM_PRIN], [AREATCOM_OBJE], [TIPOCOMP_PRIN], [TIPOCOMP_DETA], [TIPOCOMP_CONT], [TIPOCOMP_EXIS], "
            "[TIPOCOMP_EVAL], [CATEIMPO_PRIN] restart identity")));
    }

    // A document type as the copy of document types leaves it: its settings rows come from the
    // insert trigger, its value movement as the reference held it, its assignment not yet linked.
    static void addType(const char* code, const char* area, const char* movement = "")
    {
        ASSERT_TRUE(
            Grab_sql(QStringLiteral("insert into [TIPOCOMP_PRIN] (tcom_tcm, nomb_tcm, atcm_tcm) values (%1, %1, %2)")
                         .arg(Lite_txt(QLatin1String(code)), Lite_txt(QLatin1String(area)))));
        const QString key = QStringLiteral("(select tcom_rgt from [TIPOCOMP_PRIN] where tcom_tcm=%1)")
                                .arg(Lite_txt(QLatin1String(code)));
        ASSERT_TRUE(Grab_sql(QStringLiteral("update [TIPOCOMP_DETA] set tipo_tcd_movi=%1 where tcom_rgt=%2")
                                 .arg(Lite_txt(QLatin1String(movement)), key)));
    }

    // Tax categories as the environment numbers them: 1, 2, 3 ... in the order given.
    static void addCategories(const QStringList& codes)
    {
        for (const QString& c : codes)
            ASSERT_TRUE(Grab_sql(
                QStringLiteral("insert into [CATEIMPO_PRIN] (ctim_cti, nomb_cti) values (%1, %1)").arg(Lite_txt(c))));
    }

    // A reference catalog "ZERN" in the base folder, found before the build's: each table given
    // as lines of tab-separated fields, the first naming the columns ("name:int" for numbers),
    // an empty field Null.
    void makeCatalog(const std::map<QString, QString>& tables)
    {
        catalog.emplace(QStringLiteral("ZERN"));
        for (const auto& [table, content] : tables) {
            QStringList lines = content.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            const QStringList head = lines.takeFirst().split(QLatin1Char('\t'));
            QList<QVariantList> values;
            for (const QString& line : lines) {
                const QStringList f = line.split(QLatin1Char('\t'));
                QVariantList row;
                for (int i = 0; i < head.size(); ++i) {
                    const QString v = f.value(i);
                    row.append(v.isEmpty()                               ? QVariant()
                               : head[i].endsWith(QLatin1String(":int")) ? QVariant(v.toLongLong())
                                                                         : QVariant(v));
                }
                values.append(row);
            }
            catalog->table(table, head.join(QStringLiteral(", ")), values);
        }
        ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    }
};

TEST_F(SeedValues, ValueStatesFollowEachTypesValueMovement)
{
    addType("FAA", "MNV");      // moves no values
    addType("IBA", "INB");      // bank ingress without a movement of its own
    addType("DEP", "OPB", "P"); // internal pass
    addType("REC", "COV", "I"); // another movement
    addType("EGV", "EVB", "E"); // cheque book area with a movement
    addType("EGN", "EVB");      // cheque book area without one
    ASSERT_TRUE(Inco_evl());

    EXPECT_EQ(rows("select eval_rgt, eval_evl, nomb_evl from [ESTAVALO_PRIN] order by eval_rgt"),
              QStringList({"1|C|EN CARTERA", "2|T|EN TRANSITO", "3|E|ENTREGADO", "4|Q|EN CHEQUERA", "5|R|RECHAZADO",
                           "6|X|PENDIENTE DE ASIGNAR"}));
    // Ingress, pass and egress state of each type.
    EXPECT_EQ(rows("select p.tcom_tcm, d.eval_rgt_ingr, d.eval_rgt_pasa, d.eval_rgt_egre from [TIPOCOMP_PRIN] p "
                   "join [TIPOCOMP_DETA] d on d.tcom_rgt=p.tcom_rgt order by p.tcom_rgt"),
              QStringList({"FAA|||", "IBA|1||3", "DEP|1|1|3", "REC|1||3", "EGV|1||3", "EGN|||"}));
    // What each type admits, by movement (1 ingress, 0 pass, -1 egress) and state code.
    EXPECT_EQ(rows("select p.tcom_tcm, e.mval_tcv, s.eval_evl from [TIPOCOMP_EVAL] e "
                   "join [TIPOCOMP_PRIN] p on p.tcom_rgt=e.tcom_rgt join [ESTAVALO_PRIN] s on s.eval_rgt=e.eval_rgt "
                   "order by p.tcom_rgt, e.mval_tcv, s.eval_evl"),
              QStringList({"DEP|0|C", "REC|-1|C", "REC|1|E", "EGV|-1|C", "EGV|1|E", "EGV|1|Q", "EGN|1|Q"}));
}

// The shipped catalog, with the document types and tax categories the earlier phases would
// have made: the categories numbered in another order than the reference's, so that a key
// copied unchanged would name the wrong one.
TEST_F(SeedValues, ShippedCatalogRowsReachTheEnvironment)
{
    addCategories({"0008", "0007", "0006", "0005", "0004", "0003", "0002", "0001"});
    addType("FAB", "MNV");
    addType("REC", "COV", "I");
    addType("IBA", "INB");
    ASSERT_TRUE(Seed_cat(QStringLiteral("ZERN")));
    ASSERT_TRUE(seedValues());
    ASSERT_TRUE(seedArticleTypesAndAreas());

    EXPECT_EQ(rows("select count(*) from [ESTAVALO_PRIN]"), QStringList({"6"}));

    // Assignments: the reference's, numbered 1, 2, 3 ... in its key order; the document types
    // point at the same assignments by code.
    expectCopied("select afec_afe, nomb_afe from AFECTACI_PRIN order by afec_rgt",
                 "select afec_afe, nomb_afe from [AFECTACI_PRIN] order by afec_rgt");
    EXPECT_EQ(rows("select min(afec_rgt), max(afec_rgt), count(*) from [AFECTACI_PRIN]"),
              rows("select 1, count(*), count(*) from AFECTACI_PRIN", Cnx_auxi));
    expectCopied(
        "select p.tcom_tcm, a.afec_afe from TIPOCOMP_PRIN p join TIPOCOMP_CONT c on c.tcom_rgt=p.tcom_rgt "
        "left join AFECTACI_PRIN a on a.afec_rgt=c.afec_rgt where p.tcom_tcm in ('FAB', 'REC') order by p.tcom_tcm",
        "select p.tcom_tcm, a.afec_afe from [TIPOCOMP_PRIN] p join [TIPOCOMP_CONT] c on c.tcom_rgt=p.tcom_rgt "
        "left join [AFECTACI_PRIN] a on a.afec_rgt=c.afec_rgt where p.tcom_tcm in ('FAB', 'REC') "
        "order by p.tcom_tcm");

    // Value types: every reference row, the flags it does not carry off.
    expectCopied("select tval_tvl, nume_tvl, nomb_tvl, alte_tvl, tent_tvl, coalesce(caja_tvl, 0), "
                 "coalesce(nume_tvl_soli, 0), coalesce(fech_tvl_soli, 0), coalesce(clea_tvl_soli, 0), "
                 "coalesce(cuot_tvl_soli, 0), 0, 0, 0 from TIPOVALO_PRIN",
                 "select tval_tvl, rtrim(nume_tvl), nomb_tvl, alte_tvl, tent_tvl, caja_tvl, nume_tvl_soli, "
                 "fech_tvl_soli, clea_tvl_soli, cuot_tvl_soli, ccrd_tvl, rest_tvl, gcmp_tvl from [TIPOVALO_PRIN] "
                 "order by tval_rgt");
    EXPECT_EQ(rows("select count(*) from [TIPOVALO_PRIN] where cuen_rgt is not null or enti_rgt is not null "
                   "or emis_tvl_soli is not null or tcom_rgt is not null or obse_tvl is not null"),
              QStringList({"0"}));

    // Article types with their tax category by code; the flags the copy sets.
    expectCopied("select a.tart_tar, a.area_tar, a.alte_tar, c.ctim_cti, a.nume_tar, a.nomb_tar, "
                 "coalesce(a.exis_tar, 0), 0, 0, 0, 0, 0 from TIPOARTI_PRIN a "
                 "left join CATEIMPO_PRIN c on c.ctim_rgt=a.ctim_rgt",
                 "select a.tart_tar, a.area_tar, a.alte_tar, c.ctim_cti, rtrim(a.nume_tar), a.nomb_tar, a.exis_tar, "
                 "a.traz_tar, a.area_tar_comp, a.area_tar_prod, a.area_tar_vent, a.rest_tar from [TIPOARTI_PRIN] a "
                 "left join [CATEIMPO_PRIN] c on c.ctim_rgt=a.ctim_rgt order by a.tart_rgt");
    for (const char* code : {"REP", "ESC"})
        EXPECT_EQ(
            rows(QStringLiteral("select count(*) from [TIPOARTI_PRIN] where tart_tar='%1'").arg(QLatin1String(code))),
            QStringList({"1"}))
            << code;
    // The states "REP" admits are linked once the article states exist.
    EXPECT_EQ(rows("select count(*) from [TIPOARTI_EART]"), QStringList({"0"}));

    // Areas: the default type is the seeded one of that code, Null where none was seeded.
    expectCopied("select atcm_atc, tent_atc_habi, case when tcom_atc_habi in ('FAB', 'REC', 'IBA') "
                 "then tcom_atc_habi end, clav_atc, pant_atc, nomb_atc, acci_atc, dcfi_atc from AREATCOM_PRIN",
                 "select a.atcm_atc, a.tent_atc_habi, t.tcom_tcm, a.clav_atc, a.pant_atc, a.nomb_atc, a.acci_atc, "
                 "a.dcfi_atc from [AREATCOM_PRIN] a left join [TIPOCOMP_PRIN] t on t.tcom_rgt=a.tcom_rgt_habi "
                 "order by a.atcm_rgt");
    EXPECT_EQ(rows("select count(*) from [AREATCOM_PRIN] where tcom_rgt_habi is not null"), QStringList({"3"}));

    // Screen flags: the reference's, with promotion and location set. The reference file
    // already holds those values, so its rows compare whole.
    const QString flagColumns = QStringLiteral("select atcm_ato, ") + screenFlags().join(',');
    expectCopied(flagColumns + " from AREATCOM_OBJE order by atcm_ato",
                 flagColumns + " from [AREATCOM_OBJE] order by atcm_ato");
    EXPECT_EQ(rows("select count(*) from [AREATCOM_OBJE] where prom_ato_visi<>0 or arti_ato_ubic_visi<>0 "
                   "or arti_ato_ubic_foco<>0 or arti_ato_ubic_modi<>1 or arti_ato_ubic_obli<>0"),
              QStringList({"0"}));
}

// Reference keys 2, 5 and 8 (delivered out of order) and tax categories numbered 10, 20, 30:
// what pointed at them points at the same rows in the environment.
TEST_F(SeedValues, GappedReferenceKeysAreTranslated)
{
    addCategories({"0001", "0002"});
    for (const char* code : {"T05", "T08", "T02", "T00", "T07"})
        addType(code, "MNV");
    makeCatalog({
        // T00 names no assignment, T07 one the reference lacks; QQQ was not copied.
        {"TIPOCOMP_PRIN", "tcom_rgt:int\ttcom_tcm\n50\tT05\n80\tT08\n20\tT02\n10\tT00\n70\tT07\n90\tQQQ\n"},
        {"TIPOCOMP_CONT", "tcom_rgt:int\tafec_rgt:int\n50\t5\n80\t8\n20\t2\n10\t\n70\t7\n90\t2\n"},
        {"AFECTACI_PRIN", "afec_rgt:int\tafec_afe\tnomb_afe\n8\tEXI\tEXISTENCIAS\n2\tVEN\tVENTAS\n5\tCOM\tCOMPRAS\n"},
        {"TIPOVALO_PRIN", "tval_tvl\tnume_tvl\tnomb_tvl\talte_tvl\ttent_tvl\tcaja_tvl:int\tnume_tvl_soli:int\t"
                          "fech_tvl_soli:int\tclea_tvl_soli:int\tcuot_tvl_soli:int\n"},
        {"CATEIMPO_PRIN", "ctim_rgt:int\tctim_cti\n10\t0002\n20\t0001\n30\t0009\n"},
        {"TIPOARTI_PRIN", "tart_tar\tarea_tar\talte_tar\tctim_rgt:int\tnume_tar\tnomb_tar\texis_tar:int\n"
                          "REP\t\t\t10\t\tREPUESTOS\t1\nESC\t\t\t20\tESC\tESCRITOS\t0\nFAM\t\t\t0\t\tFAMILIAS\t\n"
                          "TEX\t\t\t\t\tTEXTOS\t\nUNI\t\t\t30\t\tUNIDADES\t0\nBUS\t\t\t99\t\tBIENES\t0\n"},
        {"AREATCOM_PRIN",
         "atcm_atc\ttent_atc_habi\ttcom_atc_habi\tclav_atc\tpant_atc\tnomb_atc\tacci_atc\tdcfi_atc:int\n"},
        {"AREATCOM_OBJE", "atcm_ato\t" + screenFlags().join(":int\t") + ":int\n"},
    });
    ASSERT_TRUE(seedValues());
    ASSERT_TRUE(seedArticleTypesAndAreas());

    EXPECT_EQ(rows("select afec_rgt, afec_afe from [AFECTACI_PRIN] order by afec_rgt"),
              QStringList({"1|VEN", "2|COM", "3|EXI"}));
    EXPECT_EQ(
        rows("select p.tcom_tcm, c.afec_rgt, a.afec_afe from [TIPOCOMP_PRIN] p "
             "join [TIPOCOMP_CONT] c on c.tcom_rgt=p.tcom_rgt left join [AFECTACI_PRIN] a on a.afec_rgt=c.afec_rgt "
             "order by p.tcom_rgt"),
        QStringList({"T05|2|COM", "T08|3|EXI", "T02|1|VEN", "T00||", "T07||"}));

    // 10 is "0002", 20 is "0001"; 0, Null, a code the environment lacks and a key the reference
    // lacks give no category.
    EXPECT_EQ(rows("select a.tart_tar, a.ctim_rgt, c.ctim_cti, a.exis_tar from [TIPOARTI_PRIN] a "
                   "left join [CATEIMPO_PRIN] c on c.ctim_rgt=a.ctim_rgt order by a.tart_rgt"),
              QStringList({"REP|2|0002|1", "ESC|1|0001|0", "FAM|||0", "TEX|||0", "UNI|||0", "BUS|||0"}));

    // "REP" admits the article states C, F and R by their codes, whatever keys the states got.
    ASSERT_TRUE(Grab_sql(QStringLiteral("truncate table [ESTAARTI_PRIN] restart identity cascade")));
    ASSERT_EQ(
        Rspt_sql(QStringLiteral("select setval(pg_get_serial_sequence('estaarti_prin', 'eart_rgt'), 100, false)")),
        QStringLiteral("100"));
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [ESTAARTI_PRIN] (eart_ear, nomb_ear) values ('X', 'OTRO')")));
    ASSERT_TRUE(Inco_ear() && Enla_ear());
    EXPECT_EQ(rows("select t.tart_tar, s.eart_ear from [TIPOARTI_EART] e "
                   "join [TIPOARTI_PRIN] t on t.tart_rgt=e.tart_rgt join [ESTAARTI_PRIN] s on s.eart_rgt=e.eart_rgt "
                   "order by s.eart_ear"),
              QStringList({"REP|C", "REP|F", "REP|R"}));
}

// The assignments' new keys are the ones the table gives, not their places: here the table has
// numbered a row before.
TEST_F(SeedValues, AssignmentKeysAreTheOnesTheTableGives)
{
    ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [AFECTACI_PRIN] (afec_afe) values ('ZZZ')")));
    ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [AFECTACI_PRIN]")));
    addType("T01", "MNV");
    addType("T02", "MNV");
    makeCatalog({{"AFECTACI_PRIN", "afec_rgt:int\tafec_afe\tnomb_afe\n3\tCOM\tCOMPRAS\n1\tVEN\tVENTAS\n"},
                 {"TIPOCOMP_PRIN", "tcom_rgt:int\ttcom_tcm\n1\tT01\n2\tT02\n"},
                 {"TIPOCOMP_CONT", "tcom_rgt:int\tafec_rgt:int\n1\t1\n2\t3\n"}});
    ASSERT_TRUE(Inco_afe() && Enla_afe());
    EXPECT_EQ(
        rows("select p.tcom_tcm, c.afec_rgt, a.afec_afe from [TIPOCOMP_PRIN] p "
             "join [TIPOCOMP_CONT] c on c.tcom_rgt=p.tcom_rgt left join [AFECTACI_PRIN] a on a.afec_rgt=c.afec_rgt "
             "order by p.tcom_rgt"),
        QStringList({"T01|2|VEN", "T02|3|COM"}));
}

// Nulls, apostrophes and codes that name nothing.
TEST_F(SeedValues, OddReferenceValuesAreStoredSoundly)
{
    addType("FAB", "MNV");
    // Area "AAA": every flag 1 but the quantity's (Null) and the location's (the opposite of what
    // the copy sets); "QQQ" is no area of the reference.
    QString obje = QStringLiteral("atcm_ato"), flags = QStringLiteral("AAA"), other = QStringLiteral("QQQ");
    for (const QString& c : screenFlags()) {
        obje += QLatin1Char('\t') + c + QStringLiteral(":int");
        flags += c.startsWith(QLatin1String("arti_ato_cant_")) ? QStringLiteral("\t")
                 : c == QLatin1String("arti_ato_ubic_modi")    ? QStringLiteral("\t0")
                                                               : QStringLiteral("\t1");
        other += QStringLiteral("\t1");
    }
    makeCatalog({
        {"AFECTACI_PRIN", "afec_rgt:int\tafec_afe\tnomb_afe\n1\tVEN\tVENTAS D'ALVEAR\n"},
        {"TIPOCOMP_PRIN", "tcom_rgt:int\ttcom_tcm\n"},
        {"TIPOCOMP_CONT", "tcom_rgt:int\tafec_rgt:int\n"},
        {"TIPOVALO_PRIN", "tval_tvl\tnume_tvl\tnomb_tvl\talte_tvl\ttent_tvl\tcaja_tvl:int\tnume_tvl_soli:int\t"
                          "fech_tvl_soli:int\tclea_tvl_soli:int\tcuot_tvl_soli:int\n"
                          "CH\tVAL\tCHEQUE O'HIGGINS\t\t\t\t\t\t\t\n"},
        {"CATEIMPO_PRIN", "ctim_rgt:int\tctim_cti\n"},
        {"TIPOARTI_PRIN", "tart_tar\tarea_tar\talte_tar\tctim_rgt:int\tnume_tar\tnomb_tar\texis_tar:int\n"
                          "REP\t\t\t\t\tREPUESTOS\t\n"},
        {"AREATCOM_PRIN",
         "atcm_atc\ttent_atc_habi\ttcom_atc_habi\tclav_atc\tpant_atc\tnomb_atc\tacci_atc\tdcfi_atc:int\n"
         "AAA\tCLI\tFAB\tTIP,NUM,\tART,\tVENTAS 'A'\tNUEVO,\t1\n"
         "BBB\t\tZZZ\t\t\tSIN TIPO\t\t\n"
         "CCC\t\t\t\t\tEN BLANCO\t\t\n"},
        {"AREATCOM_OBJE", obje + QLatin1Char('\n') + flags + QLatin1Char('\n') + other + QLatin1Char('\n')},
    });
    ASSERT_TRUE(seedValues());
    ASSERT_TRUE(seedArticleTypesAndAreas());

    EXPECT_EQ(rows("select nomb_afe from [AFECTACI_PRIN]"), QStringList({"VENTAS D'ALVEAR"}));
    EXPECT_EQ(rows("select nomb_tvl, caja_tvl, ccrd_tvl, nume_tvl_soli, fech_tvl_soli, clea_tvl_soli, cuot_tvl_soli, "
                   "rest_tvl, gcmp_tvl from [TIPOVALO_PRIN]"),
              QStringList({"CHEQUE O'HIGGINS|0|0|0|0|0|0|0|0"}));
    EXPECT_EQ(
        rows(
            "select a.atcm_atc, a.tent_atc_habi, t.tcom_tcm, a.clav_atc, a.pant_atc, a.nomb_atc, a.acci_atc, a.dcfi_atc "
            "from [AREATCOM_PRIN] a left join [TIPOCOMP_PRIN] t on t.tcom_rgt=a.tcom_rgt_habi order by a.atcm_rgt"),
        QStringList({"AAA|CLI|FAB|TIP,NUM,|ART,|VENTAS 'A'|NUEVO,|1", "BBB|||||SIN TIPO||", "CCC|||||EN BLANCO||"}));
    // The area's flags: copied, the Null ones 0, promotion and location set; the row of an area
    // that was not copied makes nothing, the areas without a row keep the empty one.
    EXPECT_EQ(
        rows("select atcm_ato, clea_ato_visi, desc_ato_visi, prom_ato_visi, arti_ato_cant_visi, arti_ato_cant_obli, "
             "arti_ato_ubic_visi, arti_ato_ubic_foco, arti_ato_ubic_modi, arti_ato_ubic_obli, arti_ato_rela_obli "
             "from [AREATCOM_OBJE] order by atcm_ato"),
        QStringList({"AAA|1|1|0|0|0|0|0|1|0|1", "BBB||||||||||", "CCC||||||||||"}));
}

TEST_F(SeedValues, StopsOnAReferenceWithoutWhatItNeeds)
{
    // A table without a column the copy reads names both and writes nothing.
    makeCatalog({{"AFECTACI_PRIN", "afec_rgt:int\tafec_afe\n1\tVEN\n"}});
    scriptedUi().expect(QStringLiteral(
        "La Tabla AFECTACI_PRIN de la Base de Referencia ZERN No Tiene la Columna nomb_afe, No es Posible Continuar con la Generación !!"));
    EXPECT_FALSE(Inco_afe());
    EXPECT_EQ(rows("select count(*) from [AFECTACI_PRIN]"), QStringList({"0"}));

    // Without the article type "REP" its admitted states have no type: the first is refused.
    Cier_cnx(Cnx_auxi);
    makeCatalog({
        {"CATEIMPO_PRIN", "ctim_rgt:int\tctim_cti\n"},
        {"TIPOARTI_PRIN", "tart_tar\tarea_tar\talte_tar\tctim_rgt:int\tnume_tar\tnomb_tar\texis_tar:int\n"
                          "ESC\t\t\t\t\tESCRITOS\t0\n"},
    });
    ASSERT_TRUE(Inco_tar());
    scriptedUi().expectFailure(
        QStringLiteral("Error en la Incorporación de Información al Servidor !!"),
        QStringLiteral("null value in column \"tart_rgt\" of relation \"tipoarti_eart\" violates not-null constraint"));
    EXPECT_FALSE(Enla_ear());
    EXPECT_EQ(rows("select count(*) from [TIPOARTI_EART]"), QStringList({"0"}));
}

} // namespace
} // namespace velmor::test
