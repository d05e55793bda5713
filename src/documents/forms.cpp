#include "documents/forms.h"

#include "admin/dispatch.h"
#include "documents/FrmATCM.h"
#include "documents/FrmTCOM.h"

namespace velmor::documents {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmATCM>();
    registerForm<FrmTCOM>();
}

} // namespace velmor::documents
