/*
 * Hands the three account form classes to the dispatcher's registerForm, with one call for each.
 */
#include "accounts/forms.h"

#include "accounts/FrmCCTE.h"
#include "accounts/FrmCVCC.h"
#include "accounts/FrmLCTE.h"
#include "admin/dispatch.h"

namespace velmor::accounts {

void registerForms()
{
    registerForm<FrmCCTE>();
    registerForm<FrmCVCC>();
    registerForm<FrmLCTE>();
}

} // namespace velmor::accounts
