#include "clinical/forms.h"

#include "admin/dispatch.h"
#include "clinical/FrmCUIC.h"

namespace velmor {

void registerClinicalForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmCUIC"), [] { return new FrmCUIC; });
}

} // namespace velmor
