#include "inpatient/forms.h"

#include "admin/dispatch.h"
#include "inpatient/FrmALTA.h"
#include "inpatient/FrmCDIS.h"
#include "inpatient/FrmCDSP.h"
#include "inpatient/FrmCPLZ.h"
#include "inpatient/FrmCRES.h"
#include "inpatient/FrmDESH.h"
#include "inpatient/FrmDISP.h"
#include "inpatient/FrmPLAZ.h"
#include "inpatient/FrmPROR.h"
#include "inpatient/FrmRESE.h"
#include "inpatient/FrmTPLA.h"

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
    registerForm<FrmALTA>();
    registerForm<FrmPROR>();
}

} // namespace velmor::inpatient
