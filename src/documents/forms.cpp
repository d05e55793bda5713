#include "documents/forms.h"

#include "admin/dispatch.h"

namespace velmor::documents {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
}

} // namespace velmor::documents
