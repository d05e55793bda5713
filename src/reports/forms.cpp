#include "reports/forms.h"

#include "admin/dispatch.h"

namespace velmor::reports {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::reports
