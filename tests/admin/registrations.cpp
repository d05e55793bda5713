// Every test of this binary starts with this build's forms registered with the dispatcher, as
// the program starts, and with no stand-in form an earlier test registered in the same process.
#include "admin/dispatch.h"
#include "admin/forms.h"

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

class Registrations : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        forgetForms();
        registerAdminForms();
    }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new Registrations);
    return true;
}();

} // namespace
} // namespace velmor::test
