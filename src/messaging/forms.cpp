#include "messaging/forms.h"

#include "admin/dispatch.h"
#include "messaging/FrmAGEN.h"
#include "messaging/FrmCMNS.h"
#include "messaging/FrmMENS.h"

namespace velmor {

void registerMessagingForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmMENS"), [] { return new FrmMENS; });
    registerForm(QStringLiteral("FrmCMNS"), [] { return new FrmCMNS; });
    registerForm(QStringLiteral("FrmAGEN"), [] { return new FrmAGEN; });
}

} // namespace velmor
