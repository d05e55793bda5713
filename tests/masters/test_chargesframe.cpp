// The shared charges grid of the clinical vouchers: a voucher's stored lines shown with the entry
// rows, the tab filter, the look-up of a typed code, the quantity's rewrite, the coverage and plan
// stamped on every named line, and the lines a save reads back.
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "masters/chargesframe.h"
#include "masters/fixtures.h"
#include "support/formtest.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

using namespace velmor;
using namespace velmor::test;

namespace {

class ChargesFrameTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        using namespace fixture;
        cover = coverage({.code = "GCOB"});
        other = coverage({.code = "GOTR"});
        plan(cover, "G1");
        plan(other, "G2");
        charge({.code = "GP-1", .name = "CONSULTA GENERAL"});
        charge({.code = "GM-1", .name = "AMOXICILINA", .type = "M"});
        professional("GPR1");
        host = new QWidget;
        coverageBox = new QComboBox(host);
        planBox = new QComboBox(host);
        Llen_mae(coverageBox, QStringLiteral("OBRASOCI_PRIN"), QString(), true);
        Sele_cbx(coverageBox, QString::number(cover));
        Llen_cbx(planBox,
                 QStringLiteral("select plan_obp, plan_obp from [OBRASOCI_PLAN] where obra_rgt = %1").arg(cover),
                 QStringLiteral("G1"));
        frame = new ChargesFrame(host, coverageBox, planBox, [] { return QStringLiteral("GPR1"); });
        host->show();
    }
    void TearDown() override
    {
        delete host;
        FormTest::TearDown();
    }

    // Types into a cell as a user would, then leaves it for the next row.
    void type(int row, int column, const QString& text)
    {
        frame->grid()->setCurrentCell(row - 1, column);
        frame->grid()->setFocus();
        QTest::keyClicks(frame->grid(), text);
        frame->grid()->setCurrentCell(row, column);
        pump();
    }
    QString cell(int row, int column) const { return cellText(frame->grid(), row - 1, column); }

    int cover = 0, other = 0;
    QWidget* host = nullptr;
    QComboBox* coverageBox = nullptr;
    QComboBox* planBox = nullptr;
    ChargesFrame* frame = nullptr;
};

TEST_F(ChargesFrameTest, AStoredVoucherShowsItsLinesThenTheEntryRowsAndSavesThemBack)
{
    const VoucherCharges v{QStringLiteral("INT"),
                           7,
                           fixture::patient({.number = "G0001"}),
                           QStringLiteral("localtimestamp"),
                           QStringLiteral("ADMIN"),
                           {},
                           {}};
    ASSERT_TRUE(Aran_grb(
        v, {{"GP-1", "2", cover, "G1", "GPR1"}, {"GM-1", "1", cover, "G1", ""}, {"GP-1", "1", 0, "", ""}}, false));
    frame->load(QStringLiteral("INT"), 7);
    EXPECT_EQ(frame->grid()->rowCount(), 3 + ChargesFrame::EntryRows);
    EXPECT_EQ(QStringList({cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 5), cell(1, 6)}),
              QStringList({"P", "GP-1", "CONSULTA GENERAL", "2", "G1", "GPR1"}));

    // A tab shows only its kind; hidden lines are still saved.
    frame->tabs()->setCurrentIndex(1);
    EXPECT_TRUE(frame->grid()->isRowHidden(0));
    EXPECT_FALSE(frame->grid()->isRowHidden(1));
    EXPECT_FALSE(frame->grid()->isRowHidden(3)); // an entry row has no kind
    const QList<VoucherChargeLine> lines = frame->lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].professional, QStringLiteral("GPR1"));
    EXPECT_EQ(lines[2].coverage, 0);
}

TEST_F(ChargesFrameTest, AStoredLineKeepsWhoPaysItUntilItsCodeIsTypedAgain)
{
    const int patient = fixture::patient({.number = "G0002"});
    ASSERT_TRUE(
        Aran_grb({QStringLiteral("INT"), 8, patient, QStringLiteral("localtimestamp"), QStringLiteral("ADMIN"), {}, {}},
                 {{"GP-1", "2", other, "G2", ""}, {"GM-1", "1", other, "G2", ""}}, false));
    frame->load(QStringLiteral("INT"), 8);
    const auto row = [this](int r) {
        return QStringList({cell(r, 1), cell(r, 3), cell(r, 4), cell(r, 5), cell(r, 6)});
    };
    const QStringList stored{"GP-1", "2", QString::number(other), "G2", ""};

    // Committed where the cursor stands, and left, the stored line is not checked again.
    frame->commit();
    frame->grid()->setCurrentCell(1, ChargesFrame::Code);
    frame->grid()->setCurrentCell(2, ChargesFrame::Code);
    pump();
    EXPECT_EQ(row(1), stored);
    // A new quantity is no new charge: the line keeps who pays it.
    type(1, ChargesFrame::Quantity, QStringLiteral("\b3"));
    frame->grid()->setCurrentCell(0, ChargesFrame::Code);
    frame->commit();
    EXPECT_EQ(row(1), QStringList({"GP-1", "3", QString::number(other), "G2", ""}));

    // Its code typed again, it is the form's charge.
    type(1, ChargesFrame::Code, QStringLiteral("\b1"));
    EXPECT_EQ(row(1), QStringList({"GP-1", "3", QString::number(cover), "G1", "GPR1"}));
    EXPECT_EQ(QStringList({cell(2, 4), cell(2, 5), cell(2, 6)}), QStringList({QString::number(other), "G2", ""}));
}

TEST_F(ChargesFrameTest, ATypedNameBeginningBecomesTheChargeWithTheFormsCoveragePlanAndProfessional)
{
    frame->clear();
    EXPECT_EQ(frame->grid()->rowCount(), ChargesFrame::EntryRows);
    type(1, ChargesFrame::Code, QStringLiteral("CONSULTA"));
    EXPECT_EQ(QStringList({cell(1, 0), cell(1, 1), cell(1, 2), cell(1, 3), cell(1, 4), cell(1, 5), cell(1, 6)}),
              QStringList({"P", "GP-1", "CONSULTA GENERAL", "1", QString::number(cover), "G1", "GPR1"}));

    type(1, ChargesFrame::Quantity, QStringLiteral("\b2,6"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("3"));

    // Another coverage reaches every named line; the plan then waits to be chosen.
    Sele_cbx(coverageBox, QString::number(other));
    frame->stampCoverage();
    EXPECT_EQ(cell(1, 4), QString::number(other));
    EXPECT_EQ(cell(2, 4), QString()); // an empty row is left alone

    // Delete in the code column empties the row, which the save then ignores.
    frame->grid()->setCurrentCell(0, ChargesFrame::Code);
    QTest::keyClick(frame->grid(), Qt::Key_Delete);
    EXPECT_TRUE(frame->lines().isEmpty());
}

TEST_F(ChargesFrameTest, AChargeOfAnotherKindIsToldSoUnderTheMedicinesTab)
{
    frame->clear();
    frame->tabs()->setCurrentIndex(1);
    fixture::chargeType(QStringLiteral("M"), QStringLiteral("MEDICAMENTO"), true);
    scriptedUi().expect("El Cargo Debe Ser de Tipo MEDICAMENTO !!");
    type(1, ChargesFrame::Code, QStringLiteral("GP-1"));
    EXPECT_EQ(cell(1, 2), QString());
    type(2, ChargesFrame::Code, QStringLiteral("GM-1"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("AMOXICILINA"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("M"));
}

} // namespace
