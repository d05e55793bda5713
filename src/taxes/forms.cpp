#include "taxes/forms.h"

#include "admin/dispatch.h"

namespace velmor::taxes {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::taxes
