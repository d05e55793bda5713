#include "stock/FrmEEXI.h"

#include "core/recordset.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "stock/logic/stockmasters.h"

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
    Orde_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Orde_trb"), QStringLiteral("O.E."), {1, 0}),
                        QStringLiteral("ESTAEXIS_PRIN"), QStringLiteral("orde_eex"));
    Narr_box(Orde_trb, 2);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_eex"), {1, 1});
    grid.stretch(1);

    // Stock rows, stock movements and the document types' stock settings keep the state by its key.
    rec.keyRule(QStringLiteral("[EXISTENC_PRIN].eexi_rgt,[TIPOCOMP_EXIS].eexi_rgt_prin,[TIPOCOMP_EXIS].eexi_rgt_secu,"
                               "[COMPEXIS_PRIN].eexi_rgt,"));
    // Shown as typed, written as a number apart.
    rec.readAlso(QStringLiteral("[ESTAEXIS_PRIN].orde_eex as orde_eex"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) {
        rec.read(row);
        Orde_trb->setText(row ? row->text(QStringLiteral("orde_eex")) : QString());
    };
    setCodeRead(read);
    Sele_foc(Eexi_trb);
    setLookup(Eexi_trb, [this] { Busq_abr(QStringLiteral("EEXI"), Eexi_trb, QString()); });
    Tabi_ord({Eexi_trb, Nomb_trb, Orde_trb, Obse_trb});
    resize(520, 220);
}

bool FrmEEXI::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    // The order is a number; what is no number stores 0.
    return (action != Act::Nuevo && action != Act::Abrir) || Eexi_ord(QString::number(rec.key()), Orde_trb->text());
}

} // namespace velmor
