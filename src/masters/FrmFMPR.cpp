#include "masters/FrmFMPR.h"

#include "core/decimal.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Familia de Prácticas");

// The search of families by the typed phrase, in their code or their name.
const QString SearchTemplate = QStringLiteral(
    "select fmpr_fmp as \"Código\", nomb_fmp as \"Nombre\", obse_fmp as \"Observaciones\" from [FAMIPRAC_PRIN] "
    "where fmpr_fmp like #tecl# or nomb_fmp like #tecl# order by fmpr_fmp limit 1000");

constexpr int OrderWidth = 9;

} // namespace

FrmFMPR::FrmFMPR() : Form(QStringLiteral("FrmFMPR"), QStringLiteral("FAMILIAS DE PRÁCTICAS"))
{
    Arma_bar({QStringLiteral("ABM")});
    Fmpr_trb =
        rec.key(addCode(QStringLiteral("Fmpr_frm"), QStringLiteral("Fmpr_trb")), QStringLiteral("fmpr_fmp"), Kind);

    Grid grid(Datos());
    Nomb_trb = rec.bind(addText(grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0, 1, 2),
                                QStringLiteral("Nomb_trb"), QString()),
                        QStringLiteral("nomb_fmp"), Bind::Required, QStringLiteral("Nombre"));
    Oexh_trb = rec.bind(addText(grid.frame(QStringLiteral("Oexh_frm"), QStringLiteral("O.Exh."), 1, 0),
                                QStringLiteral("Oexh_trb"), QString(), OrderWidth),
                        QStringLiteral("oexh_fmp"), Bind::Upper, QStringLiteral("O.Exh."));
    Oexh_trb->setAlignment(Qt::AlignRight);
    Obse_trb = rec.bind(addText(grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 1, 1),
                                QStringLiteral("Obse_trb"), QString()),
                        QStringLiteral("obse_fmp"), Bind::Upper, QStringLiteral("Observaciones"));
    grid.stretch(1);

    // The practices keep their family's key: a family they name is not deleted.
    rec.keyRule(QStringLiteral("[PRACTICA_PRIN].fmpr_rgt"));
    // A family's audit columns stay as they were.
    rec.keepAudit();
    setRecord(rec, Nomb_trb);
    Sele_foc(Fmpr_trb);
    setLookup(Fmpr_trb, [this] { Busq_abr(QString(), Fmpr_trb, SearchTemplate); });
    Tabi_ord({Fmpr_trb, Nomb_trb, Oexh_trb, Obse_trb});
    resize(560, 260);
}

void FrmFMPR::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Fmpr_trb->setText(Prop_tab(QStringLiteral("FAMIPRAC_PRIN"), QStringLiteral("fmpr_fmp"), action));
    Fmpr_trb->selectAll();
}

bool FrmFMPR::Grab_frm(const QString& action)
{
    // The order is the number the box begins with; an empty box orders as 0.
    if (action == Act::Nuevo || action == Act::Abrir)
        Oexh_trb->setText(QString::number(Decimal::read(Oexh_trb->text()).toLongLong()));
    return Grab_rec(rec, action);
}

} // namespace velmor
