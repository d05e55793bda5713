/*
 * Hooks registration of the admin and lookup forms to run before each test.
 */
#include "support/registrations.h"
#include "admin/forms.h"
#include "lookups/forms.h"

namespace {
void registerForms()
{
    velmor::registerAdminForms();
    velmor::registerLookupForms();
}
const bool installed = velmor::test::registerBeforeEachTest<&registerForms>();
} // namespace
