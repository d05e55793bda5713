/*
 * Checks the seeding of statistical parameters, taxes with their categories, and data types by
 * comparing the filled tables with the reference they came from. Each test opens a reference with
 * Seed_cat, which refRows then reads through Cnx_auxi, and afterwards runs the Inco_ functions.
 * Seed_cti is asked last, because it answers with keys that Inco_imp has given to the categories.
 * Two tests first build a small ZERN catalog, one with gaps in its keys and one with a broken
 * link.
 */
#include "admin/logic/seed_taxes.h"
#include "admin/logic/seeding.h"
#include "core/connection.h"
#include "core/sqlexec.h"
#include "seedtest.h"
#include "support/dbtest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using namespace velmor;
using namespace velmor::test;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// Stands for a Null field in the catalog rows below.
const QVariant null;

// The rows of a query on the open reference, as envRows writes them; a Null in one of the
// `numbers` columns as the 0 the copy stores.
QStringList refRows(const QString& sql, const QList<int>& numbers = {})
{
    QStringList rows;
    Recordset rs = Abre_rst(sql, false, Cnx_auxi);
    EXPECT_TRUE(rs.isOpen()) << sql.toStdString();
    // Testing isOpen here as well makes a query that failed to open give an empty list after the
    // failure is recorded.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList fields;
        // Column numbers count from 0. With numbers {2, 5}, a Null in column 2 is written 0 and a
        // Null in column 1 is written as a dash.
        for (int i = 0; i < rs.fieldCount(); ++i)
            fields << (!rs.isNull(i) ? rs.text(i) : numbers.contains(i) ? QStringLiteral("0") : QStringLiteral("-"));
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

class TaxSeed : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The tests compare whole tables and expect keys counted from 1, so rows left by another
        // test would break them.
        emptyTables(
            {"ESTADIST_PRIN", "ESTADIST_OPCI", "CATEIMPO_PRIN", "IMPUESTO_PRIN", "IMPUESTO_CTIM", "TIPODATO_PRIN"});
    }
};

TEST_F(TaxSeed, StatisticalParametersAndOptionsFromTheShippedCatalog)
{
    ASSERT_TRUE(Seed_cat("Zern2"));
    ASSERT_TRUE(Inco_ehc());

    // Columns 2 and 5 to 9 are orde_ehc, the four limits and inte_ehc: a Null there in the
    // reference is expected as 0 in the environment.
    const QStringList expected = refRows("select esta_ehc, nomb_ehc, orde_ehc, tipo_ehc, frec_ehc, rang_ehc_mini, "
                                         "rang_ehc_maxi, norm_ehc_mini, norm_ehc_maxi, inte_ehc from [ESTADIST_PRIN] "
                                         "order by esta_ehc",
                                         {2, 5, 6, 7, 8, 9});
    ASSERT_GE(expected.size(), 10);
    EXPECT_THAT(envRows("select esta_ehc, nomb_ehc, orde_ehc, tipo_ehc, frec_ehc, rang_ehc_mini, rang_ehc_maxi, "
                        "norm_ehc_mini, norm_ehc_maxi, inte_ehc from [ESTADIST_PRIN] order by esta_ehc"),
                ElementsAreArray(expected));
    // Fixed values check the figures independently of refRows; 37,5 shows that decimals are
    // written with a comma.
    EXPECT_THAT(
        envRows("select esta_ehc, norm_ehc_mini, norm_ehc_maxi from [ESTADIST_PRIN] where esta_ehc in ('TEMP', 'PESO') "
                "order by esta_ehc"),
        ElementsAre("PESO|0|0", "TEMP|36|37,5"));
    // One distinct row for the whole table means that no parameter has a parent or an area and
    // that dest_ehc is 0 throughout.
    EXPECT_THAT(
        envRows("select distinct coalesce(esta_ehc_padr, '-'), coalesce(area_ehc, '-'), dest_ehc from [ESTADIST_PRIN]"),
        ElementsAre("-|-|0"));

    const QStringList options =
        refRows("select esta_eho, opci_eho, nomb_eho from [ESTADIST_OPCI] order by esta_eho, opci_eho");
    ASSERT_FALSE(options.isEmpty());
    EXPECT_THAT(envRows("select esta_eho, opci_eho, nomb_eho from [ESTADIST_OPCI] order by esta_eho, opci_eho"),
                ElementsAreArray(options));
}

TEST_F(TaxSeed, TaxesAndDataTypesFromTheShippedCatalog)
{
    ASSERT_TRUE(Seed_cat("ZERN"));
    ASSERT_TRUE(Inco_imp());
    ASSERT_TRUE(Inco_tdt());

    // Categories are numbered in code order, taxes in the file's order: the numbers of the
    // shipped reference itself.
    const QStringList categories =
        refRows("select ctim_rgt, ctim_cti, nomb_cti, tcti_cti from [CATEIMPO_PRIN] order by ctim_cti");
    ASSERT_GE(categories.size(), 8);
    EXPECT_THAT(
        envRows("select ctim_rgt, ctim_cti, nomb_cti, tcti_cti, obse_cti from [CATEIMPO_PRIN] order by ctim_rgt"),
        ElementsAreArray(refRows("select ctim_rgt, ctim_cti, nomb_cti, tcti_cti, null from [CATEIMPO_PRIN] "
                                 "order by ctim_cti")));
    EXPECT_THAT(envRows("select impu_rgt, impu_imp, nomb_imp, alic_imp, cids_imp_arti, cids_imp_enti, cids_imp_tcom, "
                        "impo_imp_mini, oexh_imp, cuen_rgt, cids_imp_rela from [IMPUESTO_PRIN] order by impu_rgt"),
                ElementsAre("1|0001|I.V.A. 21 %|21|0001,|0004,0005,0007,|0008,|0|-|-|-",
                            "2|0002|I.V.A. 10,5 %|10,5|0002,|0004,0005,0007,|0008,|0|-|-|-"));
    // Raw keys can be compared here only because the shipped reference already numbers its rows as
    // the copy does; the gapped catalog below covers keys that differ.
    EXPECT_THAT(
        envRows("select impu_rgt, ctim_rgt from [IMPUESTO_CTIM] order by impu_rgt, ctim_rgt"),
        ElementsAreArray(refRows("select impu_rgt, ctim_rgt from [IMPUESTO_CTIM] order by impu_rgt, ctim_rgt")));
    EXPECT_EQ(Seed_cti(8), "8");

    // Ordering by rowid here and by tdat_rgt in the environment checks that the copy keeps the
    // reference's row order.
    const QStringList types =
        refRows("select area_tdt, tdat_tdt, nomb_tdt, alte_tdt from [TIPODATO_PRIN] order by rowid");
    EXPECT_THAT(envRows("select area_tdt, tdat_tdt, nomb_tdt, alte_tdt from [TIPODATO_PRIN] order by tdat_rgt"),
                ElementsAreArray(types));
    EXPECT_THAT(envRows("select tdat_tdt, nomb_tdt from [TIPODATO_PRIN] where area_tdt = 'TAM' order by tdat_tdt"),
                ElementsAre("*|TIPOS DE ASIENTO MODELO", "I|IMPORTES", "P|PORCENTAJES"));
    EXPECT_THAT(envRows("select count(*) from [TIPODATO_PRIN] where nume_tdt is not null or obse_tdt is not null"),
                ElementsAre("0"));
}

// A reference whose numbers have gaps and whose rows are not in code order: the links and the
// category look-up land on the rows the reference means, found again by code.
TEST_F(TaxSeed, GappedReferenceKeysAreTranslatedByCode)
{
    SeedCatalog zern(QStringLiteral("ZERN"));
    // Sorted by code, reference keys 2, 5 and 9 become 1, 2 and 3, although the rows are given as
    // 5, 9, 2.
    zern.table("CATEIMPO_PRIN", "ctim_rgt, ctim_cti, nomb_cti, tcti_cti",
               {{5, "000B", "SEGUNDA", "A"}, {9, "000C", "TERCERA", "E"}, {2, "000A", "PRIMERA", "A"}});
    // Taxes keep the order given: IMPX goes from 7 to 1 and IMPY from 4 to 2. Sorting by reference
    // key would swap them.
    zern.table("IMPUESTO_PRIN",
               "impu_rgt, impu_imp, nomb_imp, alic_imp, cids_imp_arti, cids_imp_enti, cids_imp_tcom, impo_imp_mini",
               {{7, "IMPX", "IMPUESTO X", 3, "000C,", null, null, null},
                {4, "IMPY", "IMPUESTO Y", 1.5, "000A,000B,", null, null, 100}});
    // Link 7-9 must become 1-3, and 4-2 and 4-5 must become 2-1 and 2-2.
    zern.table("IMPUESTO_CTIM", "impu_rgt, ctim_rgt", {{7, 9}, {4, 2}, {4, 5}});
    ASSERT_TRUE(Seed_cat("ZERN"));
    ASSERT_TRUE(Inco_imp());

    EXPECT_THAT(envRows("select ctim_rgt, ctim_cti from [CATEIMPO_PRIN] order by ctim_rgt"),
                ElementsAre("1|000A", "2|000B", "3|000C"));
    EXPECT_THAT(envRows("select impu_rgt, impu_imp, alic_imp, impo_imp_mini from [IMPUESTO_PRIN] order by impu_rgt"),
                ElementsAre("1|IMPX|3|0", "2|IMPY|1,5|100"));
    // Joining back to the codes shows which rows are linked, whatever their numbers.
    EXPECT_THAT(
        envRows(
            "select i.impu_imp, c.ctim_cti from [IMPUESTO_CTIM] l join [IMPUESTO_PRIN] i on i.impu_rgt = l.impu_rgt "
            "join [CATEIMPO_PRIN] c on c.ctim_rgt = l.ctim_rgt order by 1, 2"),
        ElementsAre("IMPX|000C", "IMPY|000A", "IMPY|000B"));
    // The argument is a reference key and the answer the environment's key as text: 9 is 000C,
    // stored as 3. That 3 gives nothing when passed in below shows the two numberings are kept
    // apart.
    EXPECT_EQ(Seed_cti(9), "3");
    EXPECT_EQ(Seed_cti(5), "2");
    EXPECT_EQ(Seed_cti(3), "") << "a number the reference does not hold";
    EXPECT_EQ(Seed_cti(0), "");
}

TEST_F(TaxSeed, LinkToAMissingReferenceRowStops)
{
    SeedCatalog zern(QStringLiteral("ZERN"));
    zern.table("CATEIMPO_PRIN", "ctim_rgt, ctim_cti, nomb_cti, tcti_cti", {{1, "0001", "PRIMERA", "A"}});
    zern.table("IMPUESTO_PRIN",
               "impu_rgt, impu_imp, nomb_imp, alic_imp, cids_imp_arti, cids_imp_enti, cids_imp_tcom, impo_imp_mini",
               {{1, "IMPX", "IMPUESTO X", 3, null, null, null, null}});
    // The order matters: the first link is good, the second names category 4, which does not
    // exist, and the copy stops there before reaching the Null one.
    zern.table("IMPUESTO_CTIM", "impu_rgt, ctim_rgt", {{1, 1}, {1, 4}, {1, null}});
    ASSERT_TRUE(Seed_cat("ZERN"));

    scriptedUi().expect(
        "La Base de Referencia ZERN Vincula el Impuesto N° 1 con la Categoría N° 4, pero Alguno de Ellos No Existe, No es Posible Continuar con la Generación !!");
    EXPECT_FALSE(Inco_imp());
    // The link written before the stop stays in the table.
    EXPECT_THAT(envRows("select impu_rgt, ctim_rgt from [IMPUESTO_CTIM]"), ElementsAre("1|1"));
}

} // namespace
