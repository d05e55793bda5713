/*
 * Hands registerAdminForms to the test support during static initialisation, through a constant's
 * initialiser.
 */
#include "support/registrations.h"
#include "admin/forms.h"

namespace {
const bool installed = velmor::test::registerBeforeEachTest<&velmor::registerAdminForms>();
} // namespace
