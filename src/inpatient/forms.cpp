#include "inpatient/forms.h"

#include "admin/dispatch.h"

namespace velmor::inpatient {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::inpatient
