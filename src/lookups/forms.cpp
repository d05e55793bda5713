#include "lookups/forms.h"

#include "admin/dispatch.h"

namespace velmor {

void registerLookupForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
}

} // namespace velmor
