// Test main of the non-UI folders: a core application, the scripted message boxes, and a check
// after every test that each box the test announced was shown.
#include "support/sandbox.h"
#include "support/scriptedui.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

bool scriptLeft = false;

class ScriptCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { velmor::test::scriptedUi().reset(); }
    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (!velmor::test::scriptedUi().allShown()) {
            scriptLeft = true;
            std::fprintf(stderr, "%s.%s: a message box the test expected was not shown\n", info.test_suite_name(),
                         info.name());
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    velmor::test::useTemporaryHome();
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    velmor::setUi(&velmor::test::scriptedUi());
    testing::UnitTest::GetInstance()->listeners().Append(new ScriptCheck);
    const int rc = RUN_ALL_TESTS();
    return rc != 0 || scriptLeft ? 1 : 0;
}
