/*
 * Hands the registration of the admin, lookup, masters and clinical forms to
 * registerBeforeEachTest while the namespace constant is initialized.
 */
#include "support/registrations.h"
#include "admin/forms.h"
#include "clinical/forms.h"
#include "lookups/forms.h"
#include "masters/forms.h"

namespace {
void registerForms()
{
    velmor::registerAdminForms();
    velmor::registerLookupForms();
    velmor::registerMastersForms();
    velmor::registerClinicalForms();
}
const bool installed = velmor::test::registerBeforeEachTest<&registerForms>();
} // namespace
