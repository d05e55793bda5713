/*
 * Hands the form classes of the inpatient area to the dispatcher, one registerForm call for each
 * class, with the class itself as the template argument. The includes above bring in the class
 * definitions those calls name.
 */
#include "inpatient/forms.h"

#include "admin/dispatch.h"
#include "inpatient/admissions/FrmADMI.h"
#include "inpatient/admissions/FrmALTA.h"
#include "inpatient/admissions/FrmCINT.h"
#include "inpatient/admissions/FrmCTRA.h"
#include "inpatient/admissions/FrmPROR.h"
#include "inpatient/admissions/FrmTRAN.h"
#include "inpatient/beds/FrmCDIS.h"
#include "inpatient/beds/FrmCDSP.h"
#include "inpatient/beds/FrmCPLZ.h"
#include "inpatient/beds/FrmCRES.h"
#include "inpatient/beds/FrmDESH.h"
#include "inpatient/beds/FrmDISP.h"
#include "inpatient/beds/FrmPLAZ.h"
#include "inpatient/beds/FrmRESE.h"
#include "inpatient/beds/FrmTPLA.h"
#include "inpatient/indications/FrmINDI.h"
#include "inpatient/indications/FrmPENF.h"
#include "inpatient/surgery/FrmACIR.h"
#include "inpatient/surgery/FrmCIRC.h"
#include "inpatient/surgery/FrmCIRU.h"
#include "inpatient/surgery/FrmEQUI.h"
#include "inpatient/surgery/FrmFCIR.h"
#include "inpatient/surgery/FrmTPCR.h"

namespace velmor::inpatient {

// A form added to this area needs both its include and a line here. The calls take no arguments
// and return nothing that is checked, so no form is built by hand and no failure is reported to
// the caller.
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
