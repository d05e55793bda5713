/*
 * Builds the form of the zones: a code, a required name and remarks bound to one record, with no
 * saving or filtering code of its own. The boxes are bound first, then the rule on references is
 * set and the record is handed to the form.
 */
#include "documents/masters/frmZONA.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

frmZONA::frmZONA() : Form(QStringLiteral("frmZONA"), QStringLiteral("ZONAS"))
{
    Arma_bar({Act::ABM});
    Zona_trb = rec.key(addCode(QStringLiteral("Zona_frm"), QStringLiteral("Zona_trb")), QStringLiteral("zona_zon"),
                       QStringLiteral("Zona"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_zon"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_zon"), {1, 0});
    grid.stretch(0);

    // Entities keep the zone by its code.
    rec.rule(QStringLiteral("[ZONAS_PRIN].zona_zon"), QStringLiteral("[ENTIDADE_DETA].zona_end"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Zona_trb);
    // The search is asked for by the master's name, with an empty third argument, so no statement
    // is kept here.
    setLookup(Zona_trb, [this] { Busq_abr(QStringLiteral("ZONA"), Zona_trb, QString()); });
    Tabi_ord({Zona_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
