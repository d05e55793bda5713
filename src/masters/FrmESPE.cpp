#include "masters/FrmESPE.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

FrmESPE::FrmESPE() : Form(QStringLiteral("FrmESPE"), QStringLiteral("ESPECIALIDADES"))
{
    Arma_bar({Act::ABM});
    Espe_trb = rec.key(addText(Inicial_frm(), QStringLiteral("Espe_trb"), QStringLiteral("Código :")),
                       QStringLiteral("espe_esp"), QStringLiteral("Especialidad"));

    Grid grid(Datos());
    QGroupBox* nomb = grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0);
    Nomb_trb = rec.bind(addText(nomb, QStringLiteral("Nomb_trb"), QString()), QStringLiteral("nomb_esp"),
                        Bind::Required, QStringLiteral("Nombre"));
    QGroupBox* obse = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 1, 0);
    Obse_trb = rec.bind(addText(obse, QStringLiteral("Obse_trb"), QString()), QStringLiteral("obse_esp"), Bind::Upper,
                        QStringLiteral("Observaciones"));
    grid.stretch(0);

    // Professionals keep the speciality by its code, cancelled ones too: one that is in use stays.
    rec.rule(QStringLiteral("[ESPECIAL_PRIN].espe_esp"), QStringLiteral("[PROFESIO_PRIN].espe_prf"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Espe_trb);
    setLookup(Espe_trb, [this] { Busq_abr(QStringLiteral("ESPE"), Espe_trb, QString()); });
    Tabi_ord({Espe_trb, Nomb_trb, Obse_trb});
    resize(520, 220);
}

} // namespace velmor
