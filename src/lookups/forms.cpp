#include "lookups/forms.h"

#include "admin/dispatch.h"
#include "framework/lookups.h"
#include "lookups/FrmBUSQ.h"

namespace velmor {

void registerLookupForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    lookupWindows().searchModeless = &FrmBUSQ::Edga_mue;
    lookupWindows().searchModal = &FrmBUSQ::searchModal;
}

} // namespace velmor
