/*
 * Registers the admin, look-up and masters forms before each test, through a hook installed during
 * static initialisation.
 */
#include "support/registrations.h"
#include "admin/forms.h"
#include "lookups/forms.h"
#include "masters/forms.h"

namespace {
void registerForms()
{
    velmor::registerAdminForms();
    velmor::registerLookupForms();
    velmor::registerMastersForms();
}
const bool installed = velmor::test::registerBeforeEachTest<&registerForms>();
} // namespace
