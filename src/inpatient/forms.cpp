#include "inpatient/forms.h"

#include "admin/dispatch.h"
#include "inpatient/FrmACIR.h"
#include "inpatient/FrmADMI.h"
#include "inpatient/FrmALTA.h"
#include "inpatient/FrmCDIS.h"
#include "inpatient/FrmCDSP.h"
#include "inpatient/FrmCINT.h"
#include "inpatient/FrmCIRC.h"
#include "inpatient/FrmCIRU.h"
#include "inpatient/FrmCPLZ.h"
#include "inpatient/FrmCRES.h"
#include "inpatient/FrmCTRA.h"
#include "inpatient/FrmDESH.h"
#include "inpatient/FrmDISP.h"
#include "inpatient/FrmEQUI.h"
#include "inpatient/FrmFCIR.h"
#include "inpatient/FrmINDI.h"
#include "inpatient/FrmPENF.h"
#include "inpatient/FrmPLAZ.h"
#include "inpatient/FrmPROR.h"
#include "inpatient/FrmRESE.h"
#include "inpatient/FrmTPCR.h"
#include "inpatient/FrmTPLA.h"
#include "inpatient/FrmTRAN.h"

namespace velmor::inpatient {

void registerForms()
{
    registerForm<FrmCDIS>();
    registerForm<FrmCDSP>();
    registerForm<FrmCPLZ>();
    registerForm<FrmCRES>();
    registerForm<FrmTPLA>();
    registerForm<FrmPLAZ>();
    registerForm<FrmRESE>();
    registerForm<FrmDISP>();
    registerForm<FrmDESH>();
    registerForm<FrmCIRU>();
    registerForm<FrmACIR>();
    registerForm<FrmCIRC>();
    registerForm<FrmFCIR>();
    registerForm<FrmCINT>();
    registerForm<FrmTRAN>();
    registerForm<FrmCTRA>();
    registerForm<FrmADMI>();
    registerForm<FrmALTA>();
    registerForm<FrmPROR>();
    registerForm<FrmEQUI>();
    registerForm<FrmTPCR>();
    registerForm<FrmINDI>();
    registerForm<FrmPENF>();
}

} // namespace velmor::inpatient
