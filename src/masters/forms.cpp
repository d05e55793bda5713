#include "masters/forms.h"

#include "admin/dispatch.h"
#include "masters/FrmCARG.h"
#include "masters/FrmCCRG.h"
#include "masters/FrmCNTD.h"
#include "masters/FrmCONT.h"
#include "masters/FrmFMPR.h"
#include "masters/FrmINST.h"
#include "masters/FrmOBRA.h"
#include "masters/FrmOPRA.h"
#include "masters/FrmUCRG.h"
// Practices.
#include "masters/FrmPRAC.h"
// Providers and the practices each performs.
#include "masters/FrmPPRA.h"
#include "masters/FrmPRST.h"
// Small masters: specialities, sectors, complexities.
#include "masters/FrmCMPJ.h"
#include "masters/FrmESPE.h"
#include "masters/FrmSECT.h"
// Professionals.
#include "masters/FrmPROF.h"
// Services.
#include "masters/FrmSERV.h"

namespace velmor::masters {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmCARG>();
    registerForm<FrmOBRA>();
    registerForm<FrmCCRG>();
    registerForm<FrmUCRG>();
    registerForm<FrmCNTD>();
    registerForm<FrmOPRA>();
    registerForm<FrmCONT>();
    // Small masters: specialities, sectors, complexities.
    registerForm<FrmESPE>();
    registerForm<FrmSECT>();
    registerForm<FrmCMPJ>();
    registerForm<FrmFMPR>();
    registerForm<FrmINST>();
    // Practices.
    registerForm<FrmPRAC>();
    // Professionals.
    registerForm<FrmPROF>();
    // Providers and the practices each performs.
    registerForm<FrmPRST>();
    registerForm<FrmPPRA>();
    // Services.
    registerForm<FrmSERV>();
}

} // namespace velmor::masters
