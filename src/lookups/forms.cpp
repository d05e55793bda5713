#include "lookups/forms.h"

#include "admin/dispatch.h"
#include "lookups/FrmATRI.h"
#include "lookups/FrmCARP.h"
#include "lookups/FrmPERF.h"
#include "lookups/FrmTDAT.h"
#include "lookups/frmTEXT.h"

namespace velmor {

void registerLookupForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmATRI"), [] { return new FrmATRI; });
    registerForm(QStringLiteral("FrmCARP"), [] { return new FrmCARP; });
    registerForm(QStringLiteral("FrmPERF"), [] { return new FrmPERF; });
    registerForm(QStringLiteral("FrmTDAT"), [] { return new FrmTDAT; });
    registerForm(QStringLiteral("frmTEXT"), [] { return new frmTEXT; });
}

} // namespace velmor
