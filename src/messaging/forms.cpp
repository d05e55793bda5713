#include "messaging/forms.h"

#include "admin/dispatch.h"
#include "messaging/FrmAGEN.h"

namespace velmor {

void registerMessagingForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmAGEN"), [] { return new FrmAGEN; });
}

} // namespace velmor
