/*
 * Hands eight stock and price-list form classes to registerForm in one call, so a form added to
 * this group needs a line of its own here.
 */
#include "stock/forms.h"

#include "admin/dispatch.h"
#include "stock/FrmCEXI.h"
#include "stock/FrmCPNT.h"
#include "stock/FrmEEXI.h"
#include "stock/FrmLPRD.h"
#include "stock/FrmUBIC.h"
#include "stock/frmALMA.h"
#include "stock/frmLPRE.h"

namespace velmor::stock {

void registerForms()
{
    registerForm<frmALMA>();
    registerForm<FrmEEXI>();
    registerForm<FrmCEXI>();
    registerForm<FrmCUBI>();
    registerForm<FrmUBIC>();
    registerForm<frmLPRE>();
    registerForm<FrmCPNT>();
    registerForm<FrmLPRD>();
}

} // namespace velmor::stock
