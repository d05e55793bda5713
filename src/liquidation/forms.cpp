#include "liquidation/forms.h"

#include "admin/dispatch.h"
#include "documents/docform/FrmGENE.h"
#include "documents/docform/geneaccept.h"
#include "liquidation/FrmAARA.h"
#include "liquidation/FrmCLIQ.h"
#include "liquidation/FrmFACT.h"
#include "liquidation/FrmLIQA.h"
#include "liquidation/FrmLIQU.h"
#include "liquidation/FrmMANU.h"
#include "liquidation/FrmTICK.h"
#include "liquidation/logic/invoicing.h"

namespace velmor::liquidation {

void registerForms()
{
    // One line per form class: registerForm<FrmXXXX>();
    registerForm<FrmLIQU>();
    registerForm<FrmFACT>();
    registerForm<FrmCLIQ>();
    // A new invoice of liquidations links them to itself inside its own save; a cancelled or
    // deleted document frees those it billed, and a restored one takes them again.
    acceptHooks().Grab_rel = [](FrmGENE& form, const QString& action, int key, QString& refusal) {
        if (action == Act::Anular || action == Act::Eliminar)
            return liq::Fact_baj(key);
        const QVariantList billed = form.property(FrmFACT::Billing).toList();
        if (action != Act::Nuevo || billed.isEmpty())
            return true;
        QList<int> keys;
        for (const QVariant& k : billed)
            keys << k.toInt();
        return liq::Fact_mar(key, keys, refusal);
    };
    registerForm<FrmAARA>();
    registerForm<FrmLIQA>();
    registerForm<FrmMANU>();
    registerForm<FrmTICK>();
}

} // namespace velmor::liquidation
