// The document form: one form for every commercial document, configured by the area its
// opener writes.
#include "admin/dispatch.h"
#include "support/masterform.h"

#include <QLabel>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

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
    Abre_prs(QStringLiteral("RAAA"));
    Abre_prs(QStringLiteral("RBAA"));
    pump();
    Form* sale = documentForm(QStringLiteral("RAAA"));
    Form* collection = documentForm(QStringLiteral("RBAA"));
    ASSERT_TRUE(sale && collection);
    EXPECT_NE(sale, collection);
    EXPECT_EQ(find<QLabel>(sale, "Atcm_fij")->text(), QStringLiteral("MNV"));
    EXPECT_EQ(sale->process(), QStringLiteral("FRMVENT"));
    EXPECT_EQ(find<QLabel>(collection, "Atcm_fij")->text(), QStringLiteral("COV"));
    EXPECT_EQ(find<QTabWidget>(sale, "Detalle")->count(), 5);
}

} // namespace
} // namespace velmor::test
