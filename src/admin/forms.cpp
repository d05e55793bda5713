#include "admin/forms.h"

#include "admin/FrmACCE.h"
#include "admin/FrmPGEN.h"
#include "admin/FrmPVEL.h"
#include "admin/FrmSIST.h"
#include "admin/FrmUSUA.h"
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
    registerForm(QStringLiteral("FrmPGEN"), [] { return new FrmPGEN; });
    registerForm(QStringLiteral("FrmPVEL"), [] { return new FrmPVEL; });
    registerForm(QStringLiteral("FrmSIST"), [] { return new FrmSIST; });
    registerForm(QStringLiteral("FrmUSUA"), [] { return new FrmUSUA; });
}

} // namespace velmor
