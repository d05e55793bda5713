#include "ledgers/forms.h"

#include "admin/dispatch.h"

namespace velmor::ledgers {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::ledgers
