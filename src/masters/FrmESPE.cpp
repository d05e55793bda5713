/*
 * Keeps the medical specialities as one plain record, leaving reading, checking and saving to the
 * base form and wiring only the boxes, the lookup and the deletion rule.
 */
#include "masters/FrmESPE.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

FrmESPE::FrmESPE() : Form(QStringLiteral("FrmESPE"), QStringLiteral("ESPECIALIDADES"))
{
    Arma_bar({Act::ABM});
    // The code box is the record's key, so it is made before the bound fields that belong to it.
    Espe_trb = rec.key(addCode(QStringLiteral("Espe_frm"), QStringLiteral("Espe_trb")), QStringLiteral("espe_esp"),
                       QStringLiteral("Especialidad"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_esp"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_esp"), {1, 0});
    grid.stretch(0);

    // Professionals keep the speciality by its code, cancelled ones too: one that is in use stays.
    rec.rule(QStringLiteral("[ESPECIAL_PRIN].espe_esp"), QStringLiteral("[PROFESIO_PRIN].espe_prf"));
    // From here the form works on this record, with the name as its first box after the code.
    setRecord(rec, Nomb_trb);
    Sele_foc(Espe_trb);
    setLookup(Espe_trb, [this] { Busq_abr(QStringLiteral("ESPE"), Espe_trb, QString()); });
    // Tab order follows the boxes from code to observations.
    Tabi_ord({Espe_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
