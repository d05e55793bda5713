#include "app/program.h"

#include "admin/forms.h"
#include "clinical/forms.h"
#include "lookups/forms.h"
#include "masters/forms.h"
#include "messaging/forms.h"

namespace velmor {

void registerProgramForms()
{
    // In the folder order: a later folder may replace what an earlier one registered.
    registerAdminForms();
    registerLookupForms();
    registerMastersForms();
    registerClinicalForms();
    registerMessagingForms();
}

} // namespace velmor
