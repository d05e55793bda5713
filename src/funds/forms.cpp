#include "funds/forms.h"

#include "admin/dispatch.h"
#include "funds/FrmCFND.h"
#include "funds/FrmFOND.h"
#include "funds/FrmIMPC.h"
#include "funds/FrmPRMF.h"

namespace velmor::funds {

void registerForms()
{
    registerForm<FrmIMPC>();
    registerForm<FrmCFND>();
    registerForm<FrmFOND>();
    registerForm<FrmPRMF>();
}

} // namespace velmor::funds
