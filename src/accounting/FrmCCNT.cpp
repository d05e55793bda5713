/*
 * Edits a simple master record of code, required name and remarks. The boxes are bound to the
 * record, and reading, checking and saving are left to the base form. The class adds the proposal
 * of a code, the list of columns that refer to a centre, and a static check of centre codes for
 * use without an open form.
 */
#include "accounting/FrmCCNT.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QLineEdit>

namespace velmor {

FrmCCNT::FrmCCNT() : Form(QStringLiteral("FrmCCNT"), QStringLiteral("CENTROS CONTABLES"))
{
    Arma_bar({Act::ABM});
    Ccnt_trb = rec.key(addCode(QStringLiteral("Ccnt_frm"), QStringLiteral("Ccnt_trb")), QStringLiteral("ccnt_ccn"),
                       QStringLiteral("Centro Contable"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_ccn"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_ccn"), {1, 0});
    grid.stretch(0);

    // Each item is a table with its column that holds a centre's key; a new column that refers to
    // centres has to be added for the rule to cover it.
    rec.keyRule(QStringLiteral("[ASIENTOS_CUEN].ccnt_rgt,[CUENTAS_PRIN].ccnt_rgt,[CUENTAS_CCNT].ccnt_rgt,"
                               "[COMPARTI_PRIN].ccnt_rgt,[ENTIDADE_DETA].ccnt_rgt,[TIPOCOMP_CONT].ccnt_rgt"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Ccnt_trb);
    setLookup(Ccnt_trb, [this] { Busq_abr(QStringLiteral("CCNT"), Ccnt_trb, QString()); });
    Tabi_ord({Ccnt_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

QString FrmCCNT::Ccnt_fnc(QWidget* field, const QString& flag)
{
    return Mast_fnc(field, QStringLiteral("CENTCONT_PRIN"), flag);
}

void FrmCCNT::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    // The proposal depends on the action as well as the column; it is left selected so that typing
    // replaces it.
    Prop_trb(Ccnt_trb, Prop_tab(QStringLiteral("CENTCONT_PRIN"), QStringLiteral("ccnt_ccn"), action));
    Ccnt_trb->selectAll();
}

} // namespace velmor
