#include "liquidation/forms.h"

#include "admin/dispatch.h"
#include "liquidation/FrmLIQU.h"

namespace velmor::liquidation {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmLIQU>();
}

} // namespace velmor::liquidation
