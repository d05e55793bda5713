#include "treasury/forms.h"

#include "admin/dispatch.h"

namespace velmor::treasury {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::treasury
