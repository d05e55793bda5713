// Reports run from a record: the record's keys reach the statements as values, the rows land in
// a new viewer as a list headed by the first row, or in the stored template saved for the viewer.
#include "core/params.h"
#include "core/sqlexec.h"
#include "documents/recordsides.h"
#include "framework/FrmMDIS.h"
#include "framework/outputtarget.h"
#include "framework/startparams.h"
#include "platform/workbook/workbook.h"
#include "reportfixtures.h"
#include "reports/FrmEXCE.h"
#include "reports/FrmWWWW.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// Runs reports against a small table of its own, with the temporary folder pointed at a directory
// that goes away with the test. The table is dropped before it is created as well as afterwards,
// because a run that was cut short would leave it behind.
class RecordReports : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        ASSERT_TRUE(temp.isValid());
        par().Temp_par = temp.path() + QLatin1Char('/');
        report::clear();
        Grab_sql(QStringLiteral("drop table if exists rep_a"));
        ASSERT_TRUE(Grab_sql(QStringLiteral("create table rep_a (arti_rgt int, nomb varchar(20), imp numeric(10,2))")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into rep_a values (7, 'TORNILLO', 10.5), (8, 'TUERCA', 3)")));
    }
    void TearDown() override
    {
        Grab_sql(QStringLiteral("drop table if exists rep_a"));
        FormTest::TearDown();
    }
    QList<FrmEXCE*> viewers() const { return frame->findChildren<FrmEXCE*>(); }
    // Reads from column 1, while row() reads from column 0: the first column is blank in the rows
    // the tests expect, so a row's text list is one longer than the headings.
    static QStringList headings(QTreeWidget* list)
    {
        QStringList out;
        for (int c = 1; c < list->columnCount(); ++c)
            out << list->headerItem()->text(c);
        return out;
    }
    static QStringList row(QTreeWidget* list, int i)
    {
        QStringList out;
        for (int c = 0; c < list->columnCount(); ++c)
            out << list->topLevelItem(i)->text(c);
        return out;
    }
    QTemporaryDir temp;
};

TEST_F(RecordReports, AListHeadedByItsFirstRowWithTheRecordsKeys)
{
    // The first row of the first step gives the headings, and a leading mark sets the alignment
    // and is taken off: '>' is right, '^' is centre. The second step has four columns against
    // three, so it adds one. Its keys are 7, 0 and 0, and the zeros arrive as nulls, which show as
    // empty cells.
    report::write({.code = "0021",
                   .name = "ARTICULO",
                   .access = 1,
                   .steps = {"SELECT 'CÓDIGO', '>IMPORTE', '^FECHA' UNION ALL "
                             "SELECT CAST(ARTI_RGT AS TEXT), CAST(IMP AS TEXT), NULL FROM REP_A WHERE ARTI_RGT = @arti",
                             "SELECT @Arti, @ENTI, @COMP, 'EXTRA'"}});
    documents::Info_eje(QStringLiteral("0021"), 7, 0, 0);
    pump();
    ASSERT_EQ(viewers().size(), 1);
    QTreeWidget* list = find<QTreeWidget>(viewers()[0], "Exce_lvw");
    EXPECT_TRUE(list->isVisibleTo(viewers()[0]));
    EXPECT_EQ(headings(list), (QStringList{"CÓDIGO", "IMPORTE", "FECHA", "EXTRA"}));
    EXPECT_EQ(list->headerItem()->textAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(list->headerItem()->textAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Three lines: the heading row, article 7 and the second step's row. The value 'EXTRA' became
    // the heading of column 4, so its own cell is blank.
    ASSERT_EQ(list->topLevelItemCount(), 3);
    // The heading row is an empty line; the second step's new column took its first value.
    EXPECT_EQ(row(list, 0), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(row(list, 1), (QStringList{"", "7", "10.50", "", ""}));
    EXPECT_EQ(row(list, 2), (QStringList{"", "7", "", "", ""}));

    // A second run opens a second viewer.
    documents::Info_eje(QStringLiteral("0021"), 8, 0, 0);
    pump();
    EXPECT_EQ(viewers().size(), 2);
}

TEST_F(RecordReports, TheStoredTemplateIsFilledAndShownNotSentToThePrinter)
{
    // Row 1 is the template's title row, so the report's rows start at row 2 and the heading is
    // left in place.
    workbook::Workbook t = workbook::Workbook::blank();
    t.sheet(1)->set(1, 1, workbook::Value("ARTÍCULO"));
    workbook::PageSetup p;
    p.titleFirstRow = 1;
    p.titleLastRow = 1;
    t.sheet(1)->setPageSetup(p);
    // The entity key is passed as 0 and reaches the statement as null, so the second condition
    // holds for every row and article 8 comes out beside article 7.
    report::write({.code = "0022",
                   .name = "CON PLANTILLA",
                   .access = 1,
                   .steps = {"SELECT NOMB, IMP FROM REP_A WHERE ARTI_RGT = @ARTI OR @ENTI IS NULL ORDER BY ARTI_RGT"},
                   .totalLength = "M",
                   .templateBytes = *t.saveBytes()});
    // The printer is the chosen target, yet the run is expected to open a viewer and to leave the
    // filled workbook in the temporary folder, from where it is loaded back.
    setTarget(OutputTarget::parse(QStringLiteral("IMPRESORA")));
    documents::Info_eje(QStringLiteral("0022"), 7, 0, 0);
    pump();
    ASSERT_EQ(viewers().size(), 1);
    workbook::Workbook out;
    ASSERT_TRUE(out.load(QDir(temp.path()).filePath(QStringLiteral("$$$.xlsx")))) << out.error().toStdString();
    workbook::Sheet* s = out.sheet(1);
    EXPECT_EQ(s->value(2, 1).text(), QStringLiteral("TORNILLO"));
    EXPECT_EQ(s->value(3, 1).text(), QStringLiteral("TUERCA"));
    EXPECT_EQ(s->value(2, 2).kind(), workbook::Value::Kind::Number);
    // Set to the rows written, whatever the report's total length says.
    EXPECT_EQ(s->printArea(), QStringLiteral("$1:$3"));
    auto* pages = find<QTabWidget>(viewers()[0], "Exce_trb");
    ASSERT_EQ(pages->count(), 1);
    auto* grid = qobject_cast<QTableWidget*>(pages->widget(0));
    ASSERT_TRUE(grid);
    // The grid counts from 0 and the sheet from 1, so grid row 1 is sheet row 2.
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("TORNILLO"));
}

} // namespace
} // namespace velmor::test

namespace velmor::test {
namespace {

class WebViewer : public FormTest {};

TEST_F(WebViewer, OpensThePageOnceAndShowsWhatTheKeysWouldType)
{
    auto* w = new FrmWWWW();
    w->Navigate(QStringLiteral("http://servicios.example/cenries/cr010000.asp?error=0"));
    w->setKeys(QStringLiteral("\t+\t20123456789\t"));
    // The answer to the shell call is queued before the form opens, since opening it is what
    // launches the page.
    scriptedSeams().expect(QStringLiteral("shell"), QStringLiteral("1"));
    open(w);
    EXPECT_EQ(scriptedSeams().shelled,
              QStringList{QStringLiteral("http://servicios.example/cenries/cr010000.asp?error=0")});
    EXPECT_EQ(find<QLineEdit>(w, "Webs_dat")->text(), QStringLiteral("20123456789"));
    // A second show must not launch the page again: the count of launched addresses stays at 1.
    w->hide();
    w->show();
    pump();
    EXPECT_EQ(scriptedSeams().shelled.size(), 1);
}

} // namespace
} // namespace velmor::test
