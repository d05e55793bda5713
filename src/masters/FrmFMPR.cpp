#include "masters/FrmFMPR.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Familia de Prácticas");

} // namespace

FrmFMPR::FrmFMPR() : Form(QStringLiteral("FrmFMPR"), QStringLiteral("FAMILIAS DE PRÁCTICAS"))
{
    Arma_bar({Act::ABM});
    Fmpr_trb =
        rec.key(addCode(QStringLiteral("Fmpr_frm"), QStringLiteral("Fmpr_trb")), QStringLiteral("fmpr_fmp"), Kind);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_fmp"), {0, 0, 1, 2}, Bind::Required);
    Oexh_trb = grid.field<QLineEdit>(rec, QStringLiteral("Oexh_trb"), QStringLiteral("O.Exh."),
                                     QStringLiteral("oexh_fmp"), {1, 0});
    Oexh_trb->setAlignment(Qt::AlignRight);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_fmp"), {1, 1});
    grid.stretch(1);

    // The practices keep their family's key: a family they name is not deleted.
    rec.keyRule(QStringLiteral("[PRACTICA_PRIN].fmpr_rgt"));
    // A family's audit columns stay as they were.
    rec.keepAudit();
    setRecord(rec, Nomb_trb);
    Sele_foc(Fmpr_trb);
    setLookup(Fmpr_trb, [this] { Busq_abr(QStringLiteral("FMPR"), Fmpr_trb, QString()); });
    Tabi_ord({Fmpr_trb, Nomb_trb, Oexh_trb, Obse_trb});
    resize(560, 260);
}

void FrmFMPR::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Fmpr_trb, Prop_tab(QStringLiteral("FAMIPRAC_PRIN"), QStringLiteral("fmpr_fmp"), action));
    Fmpr_trb->selectAll();
}

bool FrmFMPR::Grab_frm(const QString& action)
{
    // An empty box orders as 0; a text that is no whole number is refused by the record.
    if (action == Act::Nuevo || action == Act::Abrir)
        Cero_box(Oexh_trb);
    return Grab_rec(rec, action);
}

} // namespace velmor
