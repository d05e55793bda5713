#pragma once

namespace velmor {

// Registers every form of the domain folders this binary is built with, folder by folder, with
// the dispatcher: the one registration the program (at start-up, before any menu code is opened)
// and the tests (before each test, tests/support/registrations.cpp) call. Calling it again
// registers the same forms again.
void registerProgramForms();

} // namespace velmor
