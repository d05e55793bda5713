/*
 * Builds the form of the product lines: a code box as the record's key, a required name and free
 * remarks, all bound to one record that the form then reads and saves without overrides of its
 * own. The constructor binds the boxes before handing the record to the form.
 */
#include "documents/masters/frmLINE.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

frmLINE::frmLINE() : Form(QStringLiteral("frmLINE"), QStringLiteral("LÍNEAS"))
{
    Arma_bar({Act::ABM});
    Line_trb = rec.key(addCode(QStringLiteral("Line_frm"), QStringLiteral("Line_trb")), QStringLiteral("line_lin"),
                       QStringLiteral("Línea"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_lin"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_lin"), {1, 0});
    grid.stretch(0);

    // Article details keep the line by its key.
    rec.keyRule(QStringLiteral("[ARTICULO_DETA].line_rgt"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Line_trb);
    setLookup(Line_trb, [this] {
        // The search gets its own statement instead of a master's name: it leaves cancelled lines
        // out, sorts by name and stops at 1000 rows.
        Busq_abr(QString(), Line_trb,
                 QStringLiteral("select line_lin, nomb_lin, obse_lin from [LINEAS_PRIN] where [LINEAS_PRIN].nomb_lin "
                                "like #tecl# and [LINEAS_PRIN].anul is Null order by nomb_lin limit 1000"));
    });
    Tabi_ord({Line_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
