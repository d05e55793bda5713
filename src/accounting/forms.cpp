/*
 * Registers the accounting form classes one by one with the dispatcher, so that a form can be
 * created from its name, as the journal entry does when it opens a related one.
 */
#include "accounting/forms.h"

#include "accounting/FrmASIE.h"
#include "accounting/FrmASMO.h"
#include "accounting/FrmCCNT.h"
#include "accounting/FrmIACN.h"
#include "accounting/FrmLCTA.h"
#include "accounting/FrmTASI.h"
#include "accounting/frmAFEC.h"
#include "accounting/frmCUEN.h"
#include "admin/dispatch.h"

namespace velmor::accounting {

void registerForms()
{
    registerForm<frmCUEN>();
    registerForm<FrmCCNT>();
    registerForm<FrmTASI>();
    registerForm<frmAFEC>();
    registerForm<FrmASIE>();
    registerForm<FrmASMO>();
    registerForm<FrmIACN>();
    registerForm<FrmLCTA>();
}

} // namespace velmor::accounting
