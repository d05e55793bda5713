/*
 * Sets up the maintenance form for appointment cancellation reasons by binding a code and two text
 * fields to their columns in rec; reading and saving are left to the base form.
 */
#include "clinical/appointments/FrmMCTU.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

FrmMCTU::FrmMCTU() : Form(QStringLiteral("FrmMCTU"), QStringLiteral("MOTIVOS DE CANCELACIÓN DE TURNOS"))
{
    Arma_bar({Act::ABM});
    Mctu_trb = rec.key(addCode(QStringLiteral("Mctu_frm"), QStringLiteral("Mctu_trb")), QStringLiteral("mctu_mct"),
                       QStringLiteral("Motivo de Cancelación"));

    Grid grid(Datos());
    // Only the name is marked as required; the remarks below carry no such mark and may stay
    // empty.
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_mct"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_mct"), {1, 0});
    grid.stretch(0);

    setRecord(rec, Nomb_trb);
    Sele_foc(Mctu_trb);
    Busq_box(Mctu_trb, QStringLiteral("MCTU"));
    Tabi_ord({Mctu_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
