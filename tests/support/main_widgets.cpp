// Test main of the form folders: a widgets application on the offscreen platform, the scripted
// message boxes and dialogs, and a check after every test that each one announced was shown.
#include "framework/chrome.h"
#include "framework/seams.h"
#include "support/sandbox.h"
#include "support/scriptedseams.h"
#include "support/scriptedui.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool scriptLeft = false;

class ScriptCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        velmor::test::scriptedUi().reset();
        velmor::test::scriptedSeams().reset();
    }
    void OnTestEnd(const testing::TestInfo& info) override
    {
        if (!velmor::test::scriptedUi().allShown() || !velmor::test::scriptedSeams().allUsed()) {
            scriptLeft = true;
            std::fprintf(stderr, "%s.%s: a message box or dialog the test expected was not shown\n",
                         info.test_suite_name(), info.name());
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    velmor::test::useTemporaryHome();
    QApplication app(argc, argv);
    // The forms are measured in the font the program draws with.
    velmor::setProgramFont();
    testing::InitGoogleTest(&argc, argv);
    velmor::setUi(&velmor::test::scriptedUi());
    velmor::setSeams(&velmor::test::scriptedSeams());
    testing::UnitTest::GetInstance()->listeners().Append(new ScriptCheck);
    const int rc = RUN_ALL_TESTS();
    return rc != 0 || scriptLeft ? 1 : 0;
}
