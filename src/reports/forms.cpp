/*
 * Hooks the report forms into the rest of the program at start: each form type goes to the
 * dispatcher, and the documents module receives a callback that runs reports, so it need not call
 * this module directly.
 */
#include "reports/forms.h"

#include "admin/dispatch.h"
#include "documents/recordsides.h"
#include "reports/FrmEXCE.h"
#include "reports/FrmIINF.h"
#include "reports/FrmIMEN.h"
#include "reports/FrmINFO.h"
#include "reports/FrmIPAC.h"
#include "reports/FrmIPLN.h"
#include "reports/FrmLINF.h"
#include "reports/FrmPLNT.h"
#include "reports/FrmWWWW.h"
#include "reports/recordreport.h"

namespace velmor::reports {

void registerForms()
{
    registerForm<FrmEXCE>();
    registerForm<FrmIINF>();
    registerForm<FrmIMEN>();
    registerForm<FrmINFO>();
    registerForm<FrmIPAC>();
    registerForm<FrmIPLN>();
    registerForm<FrmLINF>();
    registerForm<FrmPLNT>();
    registerForm<FrmWWWW>();
    // The reports a document, an article or an entity lists run here.
    documents::setReportRunner([](const QString& report, int article, int entity, int document) {
        // Captures nothing, so it stays valid after registerForms returns.
        Info_eje(report, article, entity, document);
    });
}

} // namespace velmor::reports
