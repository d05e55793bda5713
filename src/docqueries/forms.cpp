#include "docqueries/forms.h"

#include "admin/dispatch.h"

namespace velmor::docqueries {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::docqueries
