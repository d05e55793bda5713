#include "ledgers/forms.h"

#include "admin/dispatch.h"
#include "ledgers/FrmCASI.h"
#include "ledgers/FrmCBAL.h"
#include "ledgers/FrmCMAY.h"

namespace velmor::ledgers {

void registerForms()
{
    registerForm<FrmCMAY>();
    registerForm<FrmCBAL>();
    registerForm<FrmCASI>();
}

} // namespace velmor::ledgers
