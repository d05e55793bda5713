#include "clinical/forms.h"

#include "admin/dispatch.h"

namespace velmor {

void registerClinicalForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
}

} // namespace velmor
