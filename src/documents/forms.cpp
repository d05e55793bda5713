#include "documents/forms.h"

#include "admin/dispatch.h"
#include "documents/FrmATCM.h"
#include "documents/FrmCARA.h"
#include "documents/FrmCLPR.h"
#include "documents/FrmCOND.h"
#include "documents/FrmFAMI.h"
#include "documents/FrmFPAG.h"
#include "documents/FrmGENE.h"
#include "documents/FrmINTE.h"
#include "documents/FrmNUME.h"
#include "documents/FrmOPRD.h"
#include "documents/FrmREDE.h"
#include "documents/FrmRESP.h"
#include "documents/FrmTART.h"
#include "documents/FrmTCOM.h"
#include "documents/FrmTENT.h"
#include "documents/frmBUSO.h"
#include "documents/frmCONC.h"
#include "documents/frmLINE.h"
#include "documents/frmMERC.h"
#include "documents/frmPUNT.h"
#include "documents/frmSUCU.h"
#include "documents/frmZONA.h"

namespace velmor::documents {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmATCM>();
    registerForm<FrmTCOM>();
    registerForm<FrmNUME>();
    registerForm<frmPUNT>();
    registerForm<FrmTENT>();
    registerForm<FrmCARA>();
    registerForm<FrmCOND>();
    registerForm<FrmFPAG>();
    registerForm<FrmRESP>();
    registerForm<frmZONA>();
    registerForm<frmSUCU>();
    registerForm<frmMERC>();
    registerForm<FrmINTE>();
    registerForm<frmBUSO>();
    registerForm<FrmOPRD>();
    registerForm<FrmGENE>();
    registerForm<FrmTART>();
    registerForm<FrmFAMI>();
    registerForm<frmLINE>();
    registerForm<FrmREDE>();
    registerForm<FrmCLPR>();
    registerForm<frmCONC>();
}

} // namespace velmor::documents
