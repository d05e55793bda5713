/*
 * Maintains the imputations, the headings that fund movements are booked under, as rows of
 * APLICACI_PRIN bound to the boxes through rec. actionSet proposes a code, the code read fills the
 * form and Grab_frm saves it. The sense and payment kept here are the ones FrmFOND copies into a
 * new movement, so a change affects later movements and not those already stored.
 */
#include "funds/FrmIMPC.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velmor {

FrmIMPC::FrmIMPC() : Form(QStringLiteral("FrmIMPC"), QStringLiteral("IMPUTACIONES"))
{
    Arma_bar({Act::ABM});
    Impc_trb = rec.key(addCode(QStringLiteral("Impc_frm"), QStringLiteral("Impc_trb")), QStringLiteral("apli_apl"),
                       QStringLiteral("Imputación"));
    Busq_box(Impc_trb, QStringLiteral("IMPC"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_apl"), {0, 0, 1, 2}, Bind::Required);
    // The option's index is the sense plus one: there is no member 1.
    Tipo_trb = rec.bind(
        grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo Movimiento Habitual"),
                                 {{"Tipo_trb(0)", "Egreso", "-1"}, {"Tipo_trb(2)", "Ingreso", "1"}}),
                 1, 0),
        QStringLiteral("movi_apl"));
    Fpag_cbx = grid.field<QComboBox>(rec, QStringLiteral("Fpag_cbx"), QStringLiteral("Forma de Pago Habitual"),
                                     QStringLiteral("fpag_apl"), {1, 1});
    QGroupBox* impr = grid.frame(QStringLiteral("Impr_frm"), QStringLiteral("Impresión"), 2, 0);
    // Fond_prn reads this column to decide whether a saved movement prints its voucher.
    Impr_trb = rec.bind(Row_add<QCheckBox>(impr, QStringLiteral("Impr_trb"), QStringLiteral("Imprime Ticket")),
                        QStringLiteral("impr_apl"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_apl"), {3, 0, 1, 2});
    grid.stretch(1);
    // The extra entry stands for no usual payment: this box is not bound as required, whereas the
    // one in a fund movement is.
    Llen_mae(Fpag_cbx, QStringLiteral("FORMPAGO_PRIN"), QStringLiteral("<NINGUNA>"));

    // Movements, budgets and coverages keep the imputation by its key: one in use stays.
    rec.keyRule(QStringLiteral("[FONDOS_PRIN].apli_rgt,[PRESUPUE_PRIN].apli_rgt,[OBRASOCI_PRIN].apli_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The record is read first and the default fills only a sense left empty, so a stored inflow
    // is not overwritten. The same holds for a stored row that has no sense.
    read.fill = [this](const Recordset* row) {
        rec.read(row);
        // A new one is an outflow until told.
        if (Tipo_trb->code().isEmpty())
            Tipo_trb->setCode(QStringLiteral("-1"));
    };
    setCodeRead(read);
    Sele_foc(Impc_trb);
    Tabi_ord({Impc_trb, Nomb_trb, Tipo_trb->button(QStringLiteral("-1")), Tipo_trb->button(QStringLiteral("1")),
              Fpag_cbx, Impr_trb, Obse_trb});
    resize(560, 320);
}

void FrmIMPC::actionSet(const QString& action)
{
    // With no action chosen the code box is left as it is.
    if (action.isEmpty())
        return;
    Prop_trb(Impc_trb, Prop_tab(QStringLiteral("APLICACI_PRIN"), QStringLiteral("apli_apl"), action));
    Impc_trb->selectAll();
}

bool FrmIMPC::Grab_frm(const QString& action)
{
    // The update below needs the key of the saved row, so it runs after Grab_rec and is skipped if
    // that fails. Annulling or deleting needs no more than Grab_rec.
    if (!Grab_rec(rec, action))
        return false;
    // No budget control stands behind this flag: every save clears it.
    return (action != Act::Nuevo && action != Act::Abrir)
           || Grab_prm(QStringLiteral("update [APLICACI_PRIN] set cont_apl_pres = 0 where apli_rgt = $1"), {rec.key()});
}

} // namespace velmor
