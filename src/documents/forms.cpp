/*
 * Hands each form class of the commercial documents, their types, the entities and the masters to
 * the dispatcher, one registration per class. The class is a template argument, so a new form
 * needs both its include above and its line in registerForms.
 */
#include "documents/forms.h"

#include "admin/dispatch.h"
#include "documents/articles/FrmFAMI.h"
#include "documents/articles/frmBUSO.h"
#include "documents/articles/frmCONC.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/FrmOPRD.h"
#include "documents/doctypes/FrmATCM.h"
#include "documents/doctypes/FrmNUME.h"
#include "documents/doctypes/FrmTCOM.h"
#include "documents/entities/FrmCLPR.h"
#include "documents/entities/FrmINTE.h"
#include "documents/entities/FrmREDE.h"
#include "documents/masters/FrmCARA.h"
#include "documents/masters/FrmCOND.h"
#include "documents/masters/FrmFPAG.h"
#include "documents/masters/FrmRESP.h"
#include "documents/masters/FrmTART.h"
#include "documents/masters/FrmTENT.h"
#include "documents/masters/frmLINE.h"
#include "documents/masters/frmMERC.h"
#include "documents/masters/frmPUNT.h"
#include "documents/masters/frmSUCU.h"
#include "documents/masters/frmZONA.h"

namespace velmor::documents {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmATCM>();
    registerForm<FrmTCOM>();
    registerForm<FrmNUME>();
    registerForm<frmPUNT>();
    registerForm<FrmTENT>();
    registerForm<FrmCARA>();
    registerForm<FrmCOND>();
    registerForm<FrmFPAG>();
    registerForm<FrmRESP>();
    registerForm<frmZONA>();
    registerForm<frmSUCU>();
    registerForm<frmMERC>();
    registerForm<FrmINTE>();
    registerForm<frmBUSO>();
    registerForm<FrmOPRD>();
    registerForm<FrmGENE>();
    registerForm<FrmTART>();
    registerForm<FrmFAMI>();
    registerForm<frmLINE>();
    // Enti_abr asks for this form and FrmCLPR by their class names, and shows a notice instead
    // when it gets no form. Dropping either line would affect opening entities from other places,
    // not only the menu.
    registerForm<FrmREDE>();
    registerForm<FrmCLPR>();
    registerForm<frmCONC>();
}

} // namespace velmor::documents
