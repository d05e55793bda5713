/*
 * Passes each of the five ledger form types to registerForm; a further form needs its include and
 * its own line here.
 */
#include "ledgers/forms.h"

#include "admin/dispatch.h"
#include "ledgers/FrmCASI.h"
#include "ledgers/FrmCBAL.h"
#include "ledgers/FrmCMAY.h"
#include "ledgers/FrmLASI.h"
#include "ledgers/FrmLMAY.h"

namespace velmor::ledgers {

void registerForms()
{
    registerForm<FrmCMAY>();
    registerForm<FrmCBAL>();
    registerForm<FrmCASI>();
    registerForm<FrmLASI>();
    registerForm<FrmLMAY>();
}

} // namespace velmor::ledgers
