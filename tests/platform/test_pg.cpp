#include "support/sandbox.h"

#include <gtest/gtest.h>

using namespace velmor;

TEST(PgConnection, ConnectsToTheSandboxAndRunsAStatement)
{
    auto c = test::adminConnection(test::testDatabase());
    ASSERT_TRUE(c);
    auto r = c->exec("select 1 + 1");
    ASSERT_TRUE(r.ok());
    EXPECT_STREQ(r.rawAt(0, 0), "2");
}
