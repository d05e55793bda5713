#include "reports/forms.h"

#include "admin/dispatch.h"
#include "reports/FrmLINF.h"

namespace velmor::reports {

void registerForms() { registerForm<FrmLINF>(); }

} // namespace velmor::reports
