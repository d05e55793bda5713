#include "clinical/forms.h"

#include "admin/dispatch.h"
#include "clinical/FrmCPAC.h"
#include "clinical/FrmCUIC.h"
#include "clinical/FrmPACI.h"

namespace velmor {

void registerClinicalForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmPACI"), [] { return new FrmPACI; });
    registerForm(QStringLiteral("FrmCPAC"), [] { return new FrmCPAC; });
    registerForm(QStringLiteral("FrmCUIC"), [] { return new FrmCUIC; });
}

} // namespace velmor
