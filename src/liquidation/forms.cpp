#include "liquidation/forms.h"

#include "admin/dispatch.h"
#include "liquidation/FrmAARA.h"
#include "liquidation/FrmLIQA.h"
#include "liquidation/FrmMANU.h"
#include "liquidation/FrmTICK.h"

namespace velmor::liquidation {

void registerForms()
{
    registerForm<FrmAARA>();
    registerForm<FrmLIQA>();
    registerForm<FrmMANU>();
    registerForm<FrmTICK>();
}

} // namespace velmor::liquidation
