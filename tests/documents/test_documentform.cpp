// The document form: one form for every commercial document, configured by the area its
// opener writes.
#include "admin/dispatch.h"
#include "documents/logic/documentcolumns.h"
#include "framework/listviews.h"
#include "support/masterform.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs FormTest's own setup by name, so any SetUp that MasterFormTest defines is passed over, then
// starts the program through start({}) before each test.
class DocumentForm : public MasterFormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        start({});
    }
};

TEST_F(DocumentForm, MenuCodesOpenTheirAreaWithTheirProcess)
{
    // Both codes are opened before either form is looked up, so the sale is still open when the
    // collection arrives; a form reused for the second code would fail the comparison of the two
    // pointers.
    Abre_prs(QStringLiteral("RAAA"));
    Abre_prs(QStringLiteral("RBAA"));
    pump();
    Form* sale = documentForm(QStringLiteral("RAAA"));
    Form* collection = documentForm(QStringLiteral("RBAA"));
    // Stops the test here if a form is absent, because the lines below dereference both pointers.
    ASSERT_TRUE(sale && collection);
    EXPECT_NE(sale, collection);
    EXPECT_EQ(find<QLabel>(sale, "Atcm_fij")->text(), QStringLiteral("MNV"));
    EXPECT_EQ(sale->process(), QStringLiteral("FRMVENT"));
    EXPECT_EQ(find<QLabel>(collection, "Atcm_fij")->text(), QStringLiteral("COV"));
    EXPECT_EQ(find<QTabWidget>(sale, "Detalle")->count(), 5);
}

// The column layouts the sections share: counts and hidden columns as the lists and grids have them.
TEST(DocumentColumns, LayoutsHaveTheirColumnsAndHiddenOnes)
{
    // One layout: its headings text, how many columns it must give, and the zero-based positions
    // of the columns that have no width.
    struct Case {
        const char* headings;
        int count;
        QList<int> hidden;
    };
    const QList<Case> cases = {
        {doccolumns::Arti_hoj_comp, doccolumns::Arti_cols, {}},
        {doccolumns::Apli_lvw, 14, {3, 9, 10, 11}},
        {doccolumns::Mens_lvw, 7, {0, 3, 4, 5, 6}},
        {doccolumns::Cuen_lvw, 11, {0, 1}},
        {doccolumns::Egen_lvw, 7, {0, 2}},
        {doccolumns::Tgen_lvw, 7, {0, 2}},
        {doccolumns::Core_lvw, 3, {0}},
        {doccolumns::Info_lvw, 2, {0}},
        {doccolumns::Valo_lvw, 19, {}},
        {doccolumns::Rela_lvw, 10, {}},
    };
    for (const Case& c : cases) {
        const QList<ColumnSpec> columns = Pars_col(QString::fromUtf8(c.headings));
        ASSERT_EQ(columns.size(), c.count) << c.headings;
        // Compares two truths, so it fails both for a listed column that has a width and for an
        // unlisted one that has none. In Core_lvw only column 0 may have zero twips.
        for (int i = 0; i < columns.size(); ++i)
            EXPECT_EQ(columns[i].twips == 0, c.hidden.contains(i)) << c.headings << " column " << i;
    }
    const QList<ColumnSpec> taxes = Pars_col(QString::fromUtf8(doccolumns::Impu_lvw));
    EXPECT_EQ(taxes[0].twips, 315);
    const QList<ColumnSpec> related = Pars_col(QString::fromUtf8(doccolumns::Rela_lvw));
    EXPECT_EQ(related[4].key, QStringLiteral("Clas."));
    EXPECT_EQ(related[4].twips, 550);
    EXPECT_EQ(related[9].twips, 220);
    EXPECT_EQ(Pars_col(QString::fromUtf8(doccolumns::Auto_lvw))[1].twips, 1045);
    // Indexes the parsed columns with the constant itself, which ties Arti_traz to the order of
    // the headings: a column inserted before it without moving the constant fails here.
    EXPECT_EQ(Pars_col(QString::fromUtf8(doccolumns::Arti_hoj_comp))[doccolumns::Arti_traz].heading,
              QStringLiteral("Trazabilidad"));
}

} // namespace
} // namespace velmor::test
