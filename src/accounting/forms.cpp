#include "accounting/forms.h"

#include "admin/dispatch.h"

namespace velmor::accounting {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::accounting
