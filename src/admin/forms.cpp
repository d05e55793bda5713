#include "admin/forms.h"

#include "admin/FrmUSUA.h"
#include "admin/dispatch.h"

namespace velmor {

void registerAdminForms()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmUSUA"), [] { return new FrmUSUA; });
}

} // namespace velmor
