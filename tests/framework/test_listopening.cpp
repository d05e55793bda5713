// A list whose row opens its record by a double click or Enter.
#include "framework/listviews.h"

#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace velmor {
namespace {

TEST(ListOpening, DoubleClickAndEnterOpenOtherKeysDoNot)
{
    QTreeWidget list;
    Agre_lvw(&list, {QStringLiteral("1")});
    int opened = 0;
    Dblc_lvw(&list, [&opened] { ++opened; });
    emit list.itemDoubleClicked(list.topLevelItem(0), 0);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Enter);
    QTest::keyClick(&list, Qt::Key_Space);
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(opened, 3);
}

} // namespace
} // namespace velmor
