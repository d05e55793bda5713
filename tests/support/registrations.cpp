// Every test of a binary built with this file starts with the forms its folders register, as the
// program starts, and with no stand-in form an earlier test registered in the same process.
#include "admin/dispatch.h"
#include "app/program.h"

#include <gtest/gtest.h>

namespace {

class Registrations : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        velmor::forgetForms();
        velmor::registerProgramForms();
    }
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new Registrations);
    return true;
}();

} // namespace
