#pragma once

// Every test of a binary that includes this starts with the forms that `registerForms` registers,
// as the program starts, and with no stand-in form an earlier test registered in the same process.
#include "admin/dispatch.h"

#include <gtest/gtest.h>

namespace velmor::test {

template <void (*registerForms)()>
class Registrations : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        forgetForms();
        registerForms();
    }
};

// Installs the listener; used as `const bool installed = registerBeforeEachTest<&registerXForms>();`.
template <void (*registerForms)()>
bool registerBeforeEachTest()
{
    testing::UnitTest::GetInstance()->listeners().Append(new Registrations<registerForms>);
    return true;
}

} // namespace velmor::test
