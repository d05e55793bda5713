#include "clinical/forms.h"

#include "admin/dispatch.h"
#include "clinical/FrmAEST.h"
#include "clinical/FrmAPRT.h"
#include "clinical/FrmATEN.h"
#include "clinical/FrmATUR.h"
#include "clinical/FrmCATE.h"
#include "clinical/FrmCEST.h"
#include "clinical/FrmCHIS.h"
#include "clinical/FrmCPAC.h"
#include "clinical/FrmCPRT.h"
#include "clinical/FrmCSTD.h"
#include "clinical/FrmCTUR.h"
#include "clinical/FrmCUIC.h"
#include "clinical/FrmCVAD.h"
#include "clinical/FrmDIAG.h"
#include "clinical/FrmDIST.h"
#include "clinical/FrmESTA.h"
#include "clinical/FrmESTU.h"
#include "clinical/FrmFARM.h"
#include "clinical/FrmIVAD.h"
#include "clinical/FrmMCTU.h"
#include "clinical/FrmMEDI.h"
#include "clinical/FrmMRES.h"
#include "clinical/FrmOTUR.h"
#include "clinical/FrmOVAD.h"
#include "clinical/FrmPACI.h"
#include "clinical/FrmPPAC.h"
#include "clinical/FrmPROT.h"
#include "clinical/FrmRECE.h"
#include "clinical/FrmREST.h"
#include "clinical/FrmTLES.h"
#include "clinical/FrmTURN.h"
#include "clinical/FrmUEST.h"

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
    registerForm<FrmDIAG>();
    registerForm<FrmCHIS>();
    registerForm<FrmPPAC>();
    registerForm<FrmESTA>();
    registerForm<FrmUEST>();
    registerForm<FrmCSTD>();
    registerForm<FrmESTU>();
    registerForm<FrmAEST>();
    registerForm<FrmCEST>();
    registerForm<FrmFARM>();
    registerForm<FrmIVAD>();
    registerForm<FrmMEDI>();
    registerForm<FrmCVAD>();
    registerForm<FrmMRES>();
    registerForm<FrmREST>();
    registerForm<FrmRECE>();
    registerForm<FrmOVAD>();
    registerForm<FrmAPRT>();
    registerForm<FrmCPRT>();
    registerForm<FrmPROT>();
}

} // namespace velmor::clinical
