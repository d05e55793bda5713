#include "masters/FrmCMPJ.h"

#include "framework/activity.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

FrmCMPJ::FrmCMPJ() : Form(QStringLiteral("FrmCMPJ"), QStringLiteral("COMPLEJIDADES"))
{
    Arma_bar({Act::ABM});
    Cmpj_trb = rec.key(addCode(QStringLiteral("Cmpj_frm"), QStringLiteral("Cmpj_trb")), QStringLiteral("comp_cmp"),
                       QStringLiteral("Complejidad"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_cmp"), {0, 0}, Bind::Required);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_cmp"), {1, 0});
    grid.stretch(0);

    // Practices keep the complexity by its code: a deleted one only leaves them without it until
    // the code is given again, so "Eliminar" deletes without looking.
    setRecord(rec, Nomb_trb);
    Sele_foc(Cmpj_trb);
    setLookup(Cmpj_trb, [this] { Busq_abr(QStringLiteral("CMPJ"), Cmpj_trb, QString()); });
    Tabi_ord({Cmpj_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
