/*
 * Connects the look-up windows with the rest of the program. The forms are registered by class
 * with the dispatcher, while the picking list, the alerts and the two searches are put as
 * functions into the shared LookupWindows, so that callers can open them without knowing the form
 * classes.
 */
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

namespace velmor::lookups {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmATRI>();
    registerForm<FrmCARP>();
    registerForm<FrmPERF>();
    registerForm<FrmTDAT>();
    registerForm<frmTEXT>();
    registerForm<FrmPINT>();
    registerForm<FrmSELE>();
    registerForm<FrmDOMI>();
    registerForm<FrmAVIS>();

    LookupWindows& windows = lookupWindows();
    // Each call makes a new window and hands it the request before it is run, so nothing remains
    // from an earlier pick.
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

} // namespace velmor::lookups
