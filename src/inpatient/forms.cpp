#include "inpatient/forms.h"

#include "admin/dispatch.h"
#include "inpatient/FrmCDIS.h"
#include "inpatient/FrmCDSP.h"
#include "inpatient/FrmCPLZ.h"
#include "inpatient/FrmCRES.h"
#include "inpatient/FrmDESH.h"
#include "inpatient/FrmDISP.h"
#include "inpatient/FrmEQUI.h"
#include "inpatient/FrmPLAZ.h"
#include "inpatient/FrmRESE.h"
#include "inpatient/FrmTPCR.h"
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
    registerForm<FrmEQUI>();
    registerForm<FrmTPCR>();
}

} // namespace velmor::inpatient
