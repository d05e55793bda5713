/*
 * Registers the clinical form classes with the dispatcher, one registerForm call per class. The
 * class is a template argument, so each form needs its header included above as well as its line
 * in the list; a header alone compiles but leaves the form unregistered.
 */
#include "clinical/forms.h"

#include "admin/dispatch.h"
#include "clinical/appointments/FrmATUR.h"
#include "clinical/appointments/FrmCTUR.h"
#include "clinical/appointments/FrmDIST.h"
#include "clinical/appointments/FrmMCTU.h"
#include "clinical/appointments/FrmOTUR.h"
#include "clinical/appointments/FrmTLES.h"
#include "clinical/appointments/FrmTURN.h"
#include "clinical/attentions/FrmATEN.h"
#include "clinical/attentions/FrmCATE.h"
#include "clinical/history/FrmCHIS.h"
#include "clinical/patients/FrmCPAC.h"
#include "clinical/patients/FrmCUIC.h"
#include "clinical/patients/FrmPACI.h"
#include "clinical/prescriptions/FrmFARM.h"
#include "clinical/prescriptions/FrmRECE.h"
#include "clinical/protocols/FrmAPRT.h"
#include "clinical/protocols/FrmCPRT.h"
#include "clinical/protocols/FrmPROT.h"
#include "clinical/statistics/FrmCSTD.h"
#include "clinical/statistics/FrmDIAG.h"
#include "clinical/statistics/FrmESTA.h"
#include "clinical/statistics/FrmPPAC.h"
#include "clinical/statistics/FrmUEST.h"
#include "clinical/studies/FrmAEST.h"
#include "clinical/studies/FrmCEST.h"
#include "clinical/studies/FrmESTU.h"
#include "clinical/studies/FrmMRES.h"
#include "clinical/studies/FrmREST.h"
#include "clinical/vademecum/FrmCVAD.h"
#include "clinical/vademecum/FrmIVAD.h"
#include "clinical/vademecum/FrmMEDI.h"
#include "clinical/vademecum/FrmOVAD.h"

namespace velmor::clinical {

// Nothing here creates a form: the function only makes the classes known, so it has to run before
// any of them is asked for through the registry.
void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmPACI>();
    registerForm<FrmCPAC>();
    registerForm<FrmCUIC>();
    registerForm<FrmTURN>();
    registerForm<FrmTLES>();
    registerForm<FrmDIST>();
    registerForm<FrmMCTU>();
    registerForm<FrmOTUR>();
    registerForm<FrmCTUR>();
    registerForm<FrmATUR>();
    // ChisGeneral and EstuHistory name this form as the text "FrmATEN" in their tables of event
    // kinds, as they do FrmESTU and FrmRECE. The compiler does not check those texts, so a renamed
    // class has to be changed there by hand.
    registerForm<FrmATEN>();
    registerForm<FrmCATE>();
    registerForm<FrmDIAG>();
    registerForm<FrmCHIS>();
    registerForm<FrmPPAC>();
    registerForm<FrmESTA>();
    registerForm<FrmUEST>();
    registerForm<FrmCSTD>();
    registerForm<FrmESTU>();
    registerForm<FrmAEST>();
    registerForm<FrmCEST>();
    registerForm<FrmFARM>();
    registerForm<FrmIVAD>();
    registerForm<FrmMEDI>();
    registerForm<FrmCVAD>();
    registerForm<FrmMRES>();
    registerForm<FrmREST>();
    registerForm<FrmRECE>();
    registerForm<FrmOVAD>();
    registerForm<FrmAPRT>();
    registerForm<FrmCPRT>();
    registerForm<FrmPROT>();
}

} // namespace velmor::clinical
