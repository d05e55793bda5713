#include "clinical/forms.h"

#include "admin/dispatch.h"
#include "clinical/FrmATUR.h"
#include "clinical/FrmCPAC.h"
#include "clinical/FrmCTUR.h"
#include "clinical/FrmCUIC.h"
#include "clinical/FrmPACI.h"

namespace velmor::clinical {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmPACI>();
    registerForm<FrmCPAC>();
    registerForm<FrmCUIC>();
    registerForm<FrmCTUR>();
    registerForm<FrmATUR>();
}

} // namespace velmor::clinical
