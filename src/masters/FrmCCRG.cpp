#include "masters/FrmCCRG.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

namespace {

constexpr int OrderWidth = 2;

} // namespace

FrmCCRG::FrmCCRG() : Form(QStringLiteral("FrmCCRG"), QStringLiteral("FACTORES DE COSTO DE CARGOS"))
{
    Arma_bar({Act::ABM});
    Ccrg_trb = rec.key(addCode(QStringLiteral("Ccrg_frm"), QStringLiteral("Ccrg_trb")), QStringLiteral("ccrg_ccr"),
                       QStringLiteral("Factor de Costo"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_ccr"), {0, 0, 1, 2}, Bind::Required);
    Orde_trb = grid.field<QLineEdit>(rec, QStringLiteral("Orde_trb"), QStringLiteral("Orden"),
                                     QStringLiteral("orde_ccr"), {1, 0});
    Long_txt(Orde_trb, OrderWidth);
    Orde_trb->setAlignment(Qt::AlignRight);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_ccr"), {1, 1});
    grid.stretch(1);

    // The charges keep their cost split by the factor's key: a factor they use is not deleted.
    rec.keyRule(QStringLiteral("[CARGOS_COST].ccrg_rgt"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Ccrg_trb);
    setLookup(Ccrg_trb, [this] { Busq_abr(QStringLiteral("CCRG"), Ccrg_trb, QString()); });
    Tabi_ord({Ccrg_trb, Nomb_trb, Orde_trb, Obse_trb});
    resize(560, 260);
}

bool FrmCCRG::Grab_frm(const QString& action)
{
    // An empty box orders as 0; a text that is no whole number is refused by the record.
    if (action == Act::Nuevo || action == Act::Abrir)
        Cero_box(Orde_trb);
    return Form::Grab_frm(action);
}

} // namespace velmor
