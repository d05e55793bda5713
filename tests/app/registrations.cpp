/*
 * Hooks the program's form registration into the tests' setup.
 */
#include "support/registrations.h"
#include "app/program.h"

namespace {
// The constant exists for its initializer's call, made during static initialization.
const bool installed = velmor::test::registerBeforeEachTest<&velmor::registerProgramForms>();
} // namespace
