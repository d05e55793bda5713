#include "lookups/forms.h"

#include "admin/dispatch.h"
#include "framework/lookups.h"
#include "lookups/FrmATRI.h"
#include "lookups/FrmAVIS.h"
#include "lookups/FrmBUSQ.h"
#include "lookups/FrmCARP.h"
#include "lookups/FrmDOMI.h"
#include "lookups/FrmPERF.h"
#include "lookups/FrmPINT.h"
#include "lookups/FrmSELE.h"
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
    registerForm(QStringLiteral("FrmPINT"), [] { return new FrmPINT; });
    registerForm(QStringLiteral("FrmSELE"), [] { return new FrmSELE; });
    registerForm(QStringLiteral("FrmDOMI"), [] { return new FrmDOMI; });
    registerForm(QStringLiteral("FrmAVIS"), [] { return new FrmAVIS; });

    LookupWindows& windows = lookupWindows();
    windows.pick = [](QWidget* origin, const QString& sql, const QString& order1, const QString& order2,
                      const QString& layout) {
        auto* window = new FrmPINT;
        window->LLevepint(origin, sql, order1, order2, layout);
        runFormModal(window);
    };
    windows.alerts = [](const QString& kind, const QString& code, const QString& name) {
        FrmAVIS::open(kind, code, name);
    };
    windows.searchModeless = &FrmBUSQ::Edga_mue;
    windows.searchModal = &FrmBUSQ::searchModal;
}

} // namespace velmor
