#include "stock/FrmEEXI.h"

#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QLineEdit>

namespace velmor {

FrmEEXI::FrmEEXI() : Form(QStringLiteral("FrmEEXI"), QStringLiteral("ESTADOS DE EXISTENCIA"))
{
    Arma_bar({Act::ABM});
    Eexi_trb = rec.key(addCode(QStringLiteral("Eexi_frm"), QStringLiteral("Eexi_trb")), QStringLiteral("eexi_eex"),
                       QStringLiteral("Estado de Existencias"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_eex"), {0, 0, 1, 2}, Bind::Required);
    // The order is kept as a number: a blank box stores 0, a text that is no whole number is refused.
    Orde_trb = Narr_box(rec.bind(grid.field<QLineEdit>(QStringLiteral("Orde_trb"), QStringLiteral("O.E."), {1, 0}),
                                 QStringLiteral("orde_eex"), Bind::Upper, QStringLiteral("O.E.")),
                        2);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_eex"), {1, 1});
    grid.stretch(1);

    // Stock rows, stock movements and the document types' stock settings keep the state by its key.
    rec.keyRule(QStringLiteral("[EXISTENC_PRIN].eexi_rgt,[TIPOCOMP_EXIS].eexi_rgt_prin,[TIPOCOMP_EXIS].eexi_rgt_secu,"
                               "[COMPEXIS_PRIN].eexi_rgt,"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Eexi_trb);
    setLookup(Eexi_trb, [this] { Busq_abr(QStringLiteral("EEXI"), Eexi_trb, QString()); });
    Tabi_ord({Eexi_trb, Nomb_trb, Orde_trb, Obse_trb});
    resize(520, 220);
}

bool FrmEEXI::Grab_frm(const QString& action)
{
    if (action == Act::Nuevo || action == Act::Abrir)
        Cero_box(Orde_trb);
    return Form::Grab_frm(action);
}

} // namespace velmor
