#include "funds/forms.h"

#include "admin/dispatch.h"
#include "funds/FrmCFND.h"
#include "funds/FrmIMPC.h"

namespace velmor::funds {

void registerForms()
{
    registerForm<FrmIMPC>();
    registerForm<FrmCFND>();
}

} // namespace velmor::funds
