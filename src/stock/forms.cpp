#include "stock/forms.h"

#include "admin/dispatch.h"

namespace velmor::stock {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::stock
