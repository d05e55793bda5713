/*
 * Has the admin and messaging forms registered for these tests during static initialization.
 */
#include "support/registrations.h"
#include "admin/forms.h"
#include "messaging/forms.h"

namespace {
void registerForms()
{
    velmor::registerAdminForms();
    velmor::registerMessagingForms();
}
const bool installed = velmor::test::registerBeforeEachTest<&registerForms>();
} // namespace
