#include "accounts/forms.h"

#include "admin/dispatch.h"

namespace velmor::accounts {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::accounts
