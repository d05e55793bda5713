#include "inpatient/forms.h"

#include "admin/dispatch.h"
#include "inpatient/FrmCDIS.h"
#include "inpatient/FrmCDSP.h"
#include "inpatient/FrmCPLZ.h"
#include "inpatient/FrmCRES.h"

namespace velmor::inpatient {

void registerForms()
{
    registerForm<FrmCDIS>();
    registerForm<FrmCDSP>();
    registerForm<FrmCPLZ>();
    registerForm<FrmCRES>();
}

} // namespace velmor::inpatient
