#include "masters/forms.h"

#include "admin/dispatch.h"
#include "masters/FrmCARG.h"

namespace velmor {

void registerMastersForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmCARG"), [] { return new FrmCARG; });
}

} // namespace velmor
