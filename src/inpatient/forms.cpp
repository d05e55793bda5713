#include "inpatient/forms.h"

#include "admin/dispatch.h"
#include "inpatient/FrmCDIS.h"

namespace velmor::inpatient {

void registerForms() { registerForm<FrmCDIS>(); }

} // namespace velmor::inpatient
