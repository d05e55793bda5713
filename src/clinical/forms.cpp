#include "clinical/forms.h"

#include "admin/dispatch.h"
#include "clinical/FrmATEN.h"
#include "clinical/FrmATUR.h"
#include "clinical/FrmCATE.h"
#include "clinical/FrmCPAC.h"
#include "clinical/FrmCTUR.h"
#include "clinical/FrmCUIC.h"
#include "clinical/FrmDIST.h"
#include "clinical/FrmMCTU.h"
#include "clinical/FrmMRES.h"
#include "clinical/FrmOTUR.h"
#include "clinical/FrmPACI.h"
#include "clinical/FrmPROT.h"
#include "clinical/FrmREST.h"
#include "clinical/FrmTLES.h"
#include "clinical/FrmTURN.h"

namespace velmor::clinical {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmPACI>();
    registerForm<FrmCPAC>();
    registerForm<FrmCUIC>();
    registerForm<FrmTURN>();
    registerForm<FrmTLES>();
    registerForm<FrmDIST>();
    registerForm<FrmMCTU>();
    registerForm<FrmOTUR>();
    registerForm<FrmCTUR>();
    registerForm<FrmATUR>();
    registerForm<FrmATEN>();
    registerForm<FrmCATE>();
    registerForm<FrmMRES>();
    registerForm<FrmREST>();
    registerForm<FrmPROT>();
}

} // namespace velmor::clinical
