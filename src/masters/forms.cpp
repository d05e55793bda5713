#include "masters/forms.h"

#include "admin/dispatch.h"
#include "masters/FrmCARG.h"
#include "masters/FrmOBRA.h"

namespace velmor {

void registerMastersForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmCARG"), [] { return new FrmCARG; });
    registerForm(QStringLiteral("FrmOBRA"), [] { return new FrmOBRA; });
}

} // namespace velmor
