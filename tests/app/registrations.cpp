#include "app/program.h"
#include "support/registrations.h"

namespace {
const bool installed = velmor::test::registerBeforeEachTest<&velmor::registerProgramForms>();
} // namespace
