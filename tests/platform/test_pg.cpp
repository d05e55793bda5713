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

// A session compiles no statement (the planner prices a list's correlated sums so high that the
// compiling would take longer than the list), and a session given back is so again.
TEST(PgConnection, ASessionCompilesNoStatementAndIsSoAgainOnceGivenBack)
{
    auto c = test::adminConnection(test::testDatabase());
    ASSERT_TRUE(c);
    const auto jit = [&] {
        auto r = c->exec("show jit");
        return r.ok() ? std::string(r.rawAt(0, 0)) : std::string("?");
    };
    EXPECT_EQ(jit(), "off");
    ASSERT_TRUE(c->exec("set jit = on").ok());
    ASSERT_TRUE(c->restoreSettings());
    EXPECT_EQ(jit(), "off");
}
