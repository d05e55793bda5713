#include "admin/forms.h"

#include "admin/FrmACCE.h"
#include "admin/dispatch.h"
#include "framework/rights.h"

namespace velmor {

void registerAdminForms()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmACCE"), [] { return new FrmACCE; });
    setBarAdministration(&FrmACCE::administer);
}

} // namespace velmor
