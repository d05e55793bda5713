#include "masters/forms.h"

#include "admin/dispatch.h"
#include "masters/FrmCNTD.h"
#include "masters/FrmOPRA.h"

namespace velmor {

void registerMastersForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmCNTD"), [] { return new FrmCNTD; });
    registerForm(QStringLiteral("FrmOPRA"), [] { return new FrmOPRA; });
}

} // namespace velmor
