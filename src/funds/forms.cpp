#include "funds/forms.h"

#include "admin/dispatch.h"
#include "clinical/appointments/FrmATUR.h"
#include "funds/FrmCFND.h"
#include "funds/FrmFOND.h"
#include "funds/FrmIMPC.h"
#include "funds/FrmPRMF.h"
#include "funds/fundvoucher.h"

namespace velmor::funds {

void registerForms()
{
    registerForm<FrmIMPC>();
    registerForm<FrmCFND>();
    registerForm<FrmFOND>();
    registerForm<FrmPRMF>();
    // The attendance desk books co-payments as fund movements and prints their voucher here.
    setFundVoucher([](const QString& number) { Fond_imp(number); });
}

} // namespace velmor::funds
