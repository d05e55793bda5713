#include "masters/forms.h"

#include "admin/dispatch.h"

namespace velmor {

void registerMastersForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
}

} // namespace velmor
