#include "clinical/FrmPPAC.h"

#include "core/decimal.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

FrmPPAC::FrmPPAC() : Form(QStringLiteral("FrmPPAC"), QStringLiteral("PARÁMETROS ESTADÍSTICOS DE PACIENTES"))
{
    Arma_bar({Act::ABM});
    Ppac_trb = rec.key(addCode(QStringLiteral("Ppac_frm"), QStringLiteral("Ppac_trb")), QStringLiteral("ppac_ppc"),
                       QStringLiteral("Parámetro Estadístico"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_ppc"), {0, 0, 1, 2}, Bind::Required);
    Orde_trb = grid.field<QLineEdit>(rec, QStringLiteral("Orde_trb"), QStringLiteral("Orden"),
                                     QStringLiteral("orde_ppc"), {1, 0});
    Orde_trb->setAlignment(Qt::AlignRight);
    QGroupBox* apar = grid.frame(QStringLiteral("Apar_frm"), QStringLiteral("Apariencia"), 1, 1);
    Hist_trb = rec.bind(Row_add<QCheckBox>(apar, QStringLiteral("Hist_trb"), QStringLiteral("Hist. Clínica")),
                        QStringLiteral("hist_ppc"));
    Dest_trb = rec.bind(Row_add<QCheckBox>(apar, QStringLiteral("Dest_trb"), QStringLiteral("Destacado")),
                        QStringLiteral("dest_ppc"));
    grid.stretch(1);

    // A value a patient holds keeps the parameter; its options go with it.
    rec.keyRule(QStringLiteral("[PACIENTE_ESTA].ppac_rgt"),
                QStringLiteral("[PARAPACI_PRIN].ppac_rgt,[PARAPACI_OPCI].ppac_rgt"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Ppac_trb);
    Busq_box(Ppac_trb, QStringLiteral("PPAC"));
    Tabi_ord({Ppac_trb, Nomb_trb, Orde_trb, Dest_trb, Hist_trb});
    resize(560, 240);
}

void FrmPPAC::actionSet(const QString& action)
{
    // Only a proposal: a code typed by hand is kept as typed ("5" is not "0005").
    Prop_trb(Ppac_trb, Prop_tab(QStringLiteral("PARAPACI_PRIN"), QStringLiteral("ppac_ppc"), action));
    Ppac_trb->selectAll();
}

bool FrmPPAC::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    // An empty box orders as 0; a text that is no whole number is refused by the record.
    if (writes)
        Cero_box(Orde_trb);
    if (!Grab_rec(rec, action))
        return false;
    if (!writes)
        return true;
    // Patients' parameters are plain texts at the root: what the card cannot edit is reset, and
    // the options no screen keeps are dropped.
    return Grab_sql(QStringLiteral("update [PARAPACI_PRIN] set tipo_ppc = 'T', frec_ppc = 'H', rang_ppc_mini = 0, "
                                   "rang_ppc_maxi = 0, ppac_rgt_padr = 0")
                    + rec.where())
           && Elim_sql(QStringLiteral("delete from [PARAPACI_OPCI] where ppac_rgt = ") + QString::number(rec.key()));
}

} // namespace velmor
