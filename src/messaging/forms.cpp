#include "messaging/forms.h"

#include "admin/dispatch.h"
#include "messaging/FrmAGEN.h"
#include "messaging/FrmCMNS.h"
#include "messaging/FrmMENS.h"

namespace velmor::messaging {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmMENS>();
    registerForm<FrmCMNS>();
    registerForm<FrmAGEN>();
}

} // namespace velmor::messaging
