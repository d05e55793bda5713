#include "masters/forms.h"

#include "admin/dispatch.h"
#include "masters/FrmCCRG.h"
#include "masters/FrmUCRG.h"

namespace velmor {

void registerMastersForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmCCRG"), [] { return new FrmCCRG; });
    registerForm(QStringLiteral("FrmUCRG"), [] { return new FrmUCRG; });
}

} // namespace velmor
