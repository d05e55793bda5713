#include "docqueries/forms.h"

#include "admin/dispatch.h"
#include "docqueries/FrmCAUT.h"
#include "docqueries/FrmCCOM.h"

namespace velmor::docqueries {

void registerForms()
{
    registerForm<FrmCAUT>();
    registerForm<FrmCCOM>();
}

} // namespace velmor::docqueries
