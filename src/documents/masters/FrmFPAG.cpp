/*
 * Builds the card for the forms of payment: its constructor binds the code, name and remarks boxes
 * to one record and hands that record to Form. No handler is overridden, so reading, checking and
 * saving a form of payment are left to Form and the record.
 */
#include "documents/masters/FrmFPAG.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

FrmFPAG::FrmFPAG() : Form(QStringLiteral("FrmFPAG"), QStringLiteral("FORMAS DE PAGO"))
{
    Arma_bar({Act::ABM});
    Fpag_trb = rec.key(addCode(QStringLiteral("Fpag_frm"), QStringLiteral("Fpag_trb")), QStringLiteral("fpag_fpg"),
                       QStringLiteral("Forma de Pago"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_fpg"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_fpg"), {1, 0});
    grid.stretch(0);

    // Slot payments and the cash funds keep the form of payment by its code; reception tickets
    // are not looked at.
    rec.rule(QStringLiteral("[FORMPAGO_PRIN].fpag_fpg"),
             QStringLiteral("[TURNOS_LIQU].fpag_tuq,[FONDOS_PRIN].fpag_fnd,[PRESUPUE_PRIN].fpag_pmf,"
                            "[APLICACI_PRIN].fpag_apl"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Fpag_trb);
    // The lambda reads Fpag_trb when the lookup is opened, so it works on the code box as it
    // stands then.
    setLookup(Fpag_trb, [this] { Busq_abr(QStringLiteral("FPAG"), Fpag_trb, QString()); });
    Tabi_ord({Fpag_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
