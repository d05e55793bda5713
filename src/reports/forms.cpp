#include "reports/forms.h"

#include "admin/dispatch.h"
#include "reports/FrmINFO.h"
#include "reports/FrmLINF.h"

namespace velmor::reports {

void registerForms()
{
    registerForm<FrmINFO>();
    registerForm<FrmLINF>();
}

} // namespace velmor::reports
