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

namespace velmor {

void registerMastersForms()
{
    // One line per form class: registerForm(QStringLiteral("FrmXXXX"), [] { return new FrmXXXX; });
    registerForm(QStringLiteral("FrmCARG"), [] { return new FrmCARG; });
    registerForm(QStringLiteral("FrmOBRA"), [] { return new FrmOBRA; });
    registerForm(QStringLiteral("FrmCCRG"), [] { return new FrmCCRG; });
    registerForm(QStringLiteral("FrmUCRG"), [] { return new FrmUCRG; });
    registerForm(QStringLiteral("FrmCNTD"), [] { return new FrmCNTD; });
    registerForm(QStringLiteral("FrmOPRA"), [] { return new FrmOPRA; });
    registerForm(QStringLiteral("FrmCONT"), [] { return new FrmCONT; });
    // Small masters: specialities, sectors, complexities.
    registerForm(QStringLiteral("FrmESPE"), [] { return new FrmESPE; });
    registerForm(QStringLiteral("FrmSECT"), [] { return new FrmSECT; });
    registerForm(QStringLiteral("FrmCMPJ"), [] { return new FrmCMPJ; });
    registerForm(QStringLiteral("FrmFMPR"), [] { return new FrmFMPR; });
    registerForm(QStringLiteral("FrmINST"), [] { return new FrmINST; });
    // Practices.
    registerForm(QStringLiteral("FrmPRAC"), [] { return new FrmPRAC; });
    // Professionals.
    registerForm(QStringLiteral("FrmPROF"), [] { return new FrmPROF; });
    // Providers and the practices each performs.
    registerForm(QStringLiteral("FrmPRST"), [] { return new FrmPRST; });
    registerForm(QStringLiteral("FrmPPRA"), [] { return new FrmPPRA; });
    // Services.
    registerForm(QStringLiteral("FrmSERV"), [] { return new FrmSERV; });
}

} // namespace velmor
