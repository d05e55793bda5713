#include "inpatient/forms.h"

#include "admin/dispatch.h"
#include "inpatient/FrmPLAZ.h"
#include "inpatient/FrmTPLA.h"

namespace velmor::inpatient {

void registerForms()
{
    registerForm<FrmTPLA>();
    registerForm<FrmPLAZ>();
}

} // namespace velmor::inpatient
