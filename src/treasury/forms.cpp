/*
 * Passes ten form classes to registerForm, one call each, and keeps no state of its own.
 */
#include "treasury/forms.h"

#include "admin/dispatch.h"
#include "treasury/FrmBANC.h"
#include "treasury/FrmCBAN.h"
#include "treasury/FrmCHEQ.h"
#include "treasury/FrmCTBN.h"
#include "treasury/FrmCVAL.h"
#include "treasury/FrmETRJ.h"
#include "treasury/FrmMONE.h"
#include "treasury/FrmPARI.h"
#include "treasury/FrmTRJT.h"
#include "treasury/FrmTVAL.h"

namespace velmor::treasury {

void registerForms()
{
    // The class is a template argument, so a further form needs its include above as well as a
    // line here.
    registerForm<FrmMONE>();
    registerForm<FrmPARI>();
    registerForm<FrmBANC>();
    registerForm<FrmETRJ>();
    registerForm<FrmCTBN>();
    registerForm<FrmTRJT>();
    registerForm<FrmTVAL>();
    registerForm<FrmCHEQ>();
    registerForm<FrmCVAL>();
    registerForm<FrmCBAN>();
}

} // namespace velmor::treasury
