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

// The search of factors by the typed phrase, in their code or their name.
const QString SearchTemplate = QStringLiteral(
    "select ccrg_ccr as \"Código\", nomb_ccr as \"Nombre\", obse_ccr as \"Observaciones\" from [COSTCARG_PRIN] "
    "where ccrg_ccr like #tecl# or nomb_ccr like #tecl# order by ccrg_ccr limit 1000");

constexpr int OrderWidth = 2;

} // namespace

FrmCCRG::FrmCCRG() : Form(QStringLiteral("FrmCCRG"), QStringLiteral("FACTORES DE COSTO DE CARGOS"))
{
    Arma_bar({QStringLiteral("ABM")});
    Ccrg_trb = rec.key(addText(Inicial_frm(), QStringLiteral("Ccrg_trb"), QStringLiteral("Código :")),
                       QStringLiteral("ccrg_ccr"), QStringLiteral("Factor de Costo"));

    Grid grid(Datos());
    QGroupBox* nomb = grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0, 1, 2);
    Nomb_trb = rec.bind(addText(nomb, QStringLiteral("Nomb_trb"), QString()), QStringLiteral("nomb_ccr"),
                        Bind::Required, QStringLiteral("Nombre"));
    QGroupBox* orde = grid.frame(QStringLiteral("Orde_frm"), QStringLiteral("Orden"), 1, 0);
    Orde_trb = rec.bind(addText(orde, QStringLiteral("Orde_trb"), QString(), OrderWidth), QStringLiteral("orde_ccr"),
                        Bind::Upper, QStringLiteral("Orden"));
    Orde_trb->setAlignment(Qt::AlignRight);
    QGroupBox* obse = grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 1, 1);
    Obse_trb = rec.bind(addText(obse, QStringLiteral("Obse_trb"), QString()), QStringLiteral("obse_ccr"), Bind::Upper,
                        QStringLiteral("Observaciones"));
    grid.stretch(1);

    // The charges keep their cost split by the factor's key: a factor they use is not deleted.
    rec.keyRule(QStringLiteral("[CARGOS_COST].ccrg_rgt"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Ccrg_trb);
    setLookup(Ccrg_trb, [this] { Busq_abr(QString(), Ccrg_trb, SearchTemplate); });
    Tabi_ord({Ccrg_trb, Nomb_trb, Orde_trb, Obse_trb});
    resize(560, 260);
}

bool FrmCCRG::Grab_frm(const QString& action)
{
    // The order is the number the box begins with; an empty box orders as 0.
    if (action == Act::Nuevo || action == Act::Abrir)
        Orde_trb->setText(QString::number(Decimal::read(Orde_trb->text()).toLongLong()));
    return Form::Grab_frm(action);
}

} // namespace velmor
