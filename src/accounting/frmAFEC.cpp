/*
 * Builds the form for accounting assignments entirely in its constructor. The code, name and
 * remarks boxes are each tied to a column of one record, and that record is handed to the base
 * form, so there are no reading or saving methods here. A further field needs its binding and a
 * place in the tab order.
 */
#include "accounting/frmAFEC.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

frmAFEC::frmAFEC() : Form(QStringLiteral("frmAFEC"), QStringLiteral("AFECTACIONES CONTABLES"))
{
    Arma_bar({Act::ABM});
    Afec_trb = rec.key(addCode(QStringLiteral("Afec_frm"), QStringLiteral("Afec_trb")), QStringLiteral("afec_afe"),
                       QStringLiteral("Afectación Contable"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_afe"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_afe"), {1, 0});
    grid.stretch(0);

    // Entries, model entries and document types keep the assignment by its key.
    rec.keyRule(QStringLiteral("[ASIENTOS_DETA].afec_rgt,[ASIEMODE_PRIN].afec_rgt,[TIPOCOMP_CONT].afec_rgt"));
    // Comes after the bindings and the key rule, so the form receives a complete record.
    setRecord(rec, Nomb_trb);
    Sele_foc(Afec_trb);
    setLookup(Afec_trb, [this] { Busq_abr(QStringLiteral("AFEC"), Afec_trb, QString()); });
    Tabi_ord({Afec_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
