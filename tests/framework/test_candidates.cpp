// Candidate lists: every candidate row listed with the record's own rows ticked, and the record's
// rows rewritten from the ticks.
#include "framework/candidates.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "support/dbtest.h"

#include <QTreeWidget>

namespace velmor::test {
namespace {

// Fills a tree from a query whose second column sets each row's tick, changes the ticks by hand,
// then writes the ticked codes back as the rows of one record. Record 1 starts with 20 and 30 and
// record 2 with 10, so a rewrite that reached the wrong record would show in rows(). SetUp empties
// the table first, so the expected text depends on nothing already stored there.
class Candidates : public RolledBackTest {
protected:
    void SetUp() override
    {
        RolledBackTest::SetUp();
        ASSERT_TRUE(Grab_sql(QStringLiteral("delete from [TIPOCIRU_EQUI]")));
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [TIPOCIRU_EQUI] values (1, 20), (1, 30), (2, 10)")));
    }
    static QString rows()
    {
        // The order inside string_agg fixes the text whatever order the rows are read in; after
        // SetUp it is 1-20,1-30,2-10.
        return Rspt_sql(QStringLiteral("select string_agg(tpcr_rgt || '-' || equi_rgt, ',' order by tpcr_rgt, "
                                       "equi_rgt) from [TIPOCIRU_EQUI]"));
    }
};

TEST_F(Candidates, TheRecordsRowsAreTickedAndRewrittenFromTheTicks)
{
    QTreeWidget list;
    list.setColumnCount(1);
    // The callback keeps the third query column on the item, so candidate 30 carries 60.
    Cand_lvw(&list,
             QStringLiteral("select v.n::text, exists (select 1 from [TIPOCIRU_EQUI] t where t.tpcr_rgt = 1 and "
                            "t.equi_rgt = v.n), v.n * 2 from (values (10), (20), (30)) v(n) order by v.n"),
             1, [](QTreeWidgetItem* item, const Recordset& rs) { item->setData(0, Qt::UserRole, rs.field(2)); });
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(list.topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list.topLevelItem(2)->data(0, Qt::UserRole).toInt(), 60);

    list.topLevelItem(0)->setCheckState(0, Qt::Checked);
    list.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    // 10 was ticked and 30 unticked by hand, so the codes follow the current ticks, in list order.
    EXPECT_EQ(Cand_sel(&list, 0), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    ASSERT_TRUE(Cand_grb(QStringLiteral("TIPOCIRU_EQUI"), QStringLiteral("tpcr_rgt"), QStringLiteral("1"),
                         QStringLiteral("equi_rgt"), Cand_sel(&list, 0)));
    // Another record's rows stay; nothing ticked leaves the record without rows.
    EXPECT_EQ(rows(), QStringLiteral("1-10,1-20,2-10"));
    ASSERT_TRUE(Cand_grb(QStringLiteral("TIPOCIRU_EQUI"), QStringLiteral("tpcr_rgt"), QStringLiteral("1"),
                         QStringLiteral("equi_rgt"), {}));
    EXPECT_EQ(rows(), QStringLiteral("2-10"));
}

} // namespace
} // namespace velmor::test
