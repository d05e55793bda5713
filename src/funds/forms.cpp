#include "funds/forms.h"

#include "admin/dispatch.h"

namespace velmor::funds {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::funds
