#include "masters/forms.h"

#include "admin/dispatch.h"
#include "masters/FrmCONT.h"

namespace velmor {

void registerMastersForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmCONT"), [] { return new FrmCONT; });
}

} // namespace velmor
