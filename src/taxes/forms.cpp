/*
 * Hands the four tax form classes to the dispatcher, one template call for each, in a fixed order.
 */
#include "taxes/forms.h"

#include "admin/dispatch.h"
#include "taxes/FrmCTIM.h"
#include "taxes/FrmIMPU.h"
#include "taxes/FrmLIQI.h"
#include "taxes/FrmTLQI.h"

namespace velmor::taxes {

void registerForms()
{
    registerForm<FrmIMPU>();
    registerForm<FrmCTIM>();
    registerForm<FrmTLQI>();
    registerForm<FrmLIQI>();
}

} // namespace velmor::taxes
