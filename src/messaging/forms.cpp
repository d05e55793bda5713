#include "messaging/forms.h"

#include "admin/dispatch.h"

namespace velmor {

void registerMessagingForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
}

} // namespace velmor
