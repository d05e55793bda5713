#include "liquidation/forms.h"

#include "admin/dispatch.h"

namespace velmor::liquidation {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::liquidation
