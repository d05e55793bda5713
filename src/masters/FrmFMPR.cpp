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

constexpr int OrderWidth = 9;

} // namespace

FrmFMPR::FrmFMPR() : Form(QStringLiteral("FrmFMPR"), QStringLiteral("FAMILIAS DE PRÁCTICAS"))
{
    Arma_bar({Act::ABM});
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
    rec.rule([this](const QString& action, const QString&) {
        return Baja_gen(action, QStringLiteral("[FAMIPRAC_PRIN].fmpr_rgt"), Lite_rgt(key()),
                        QStringLiteral("[PRACTICA_PRIN].fmpr_rgt"));
    });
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

QString FrmFMPR::key() const { return Rspt_sql(QStringLiteral("select fmpr_rgt from [FAMIPRAC_PRIN]") + rec.where()); }

bool FrmFMPR::Grab_frm(const QString& action)
{
    if (action != Act::Nuevo && action != Act::Abrir)
        return Grab_rec(rec, action);
    // The order is the number the box begins with; an empty box orders as 0.
    Oexh_trb->setText(QString::number(Decimal::read(Oexh_trb->text()).toLongLong()));
    if (const QString why = rec.refusal(); !why.isEmpty())
        return refuse(why);
    QString family = key();
    if (action == Act::Nuevo) {
        // Another workstation may have taken the proposed code since it was read.
        if (!family.isEmpty())
            return refuse(Kind + QStringLiteral(" Existente !!"), MB::Exclamation);
        family = Rspt_sql(QStringLiteral("insert into [FAMIPRAC_PRIN] (fmpr_fmp) values (%1) returning fmpr_rgt")
                              .arg(Lite_txt(Fmpr_trb->text())));
    }
    if (family.isEmpty())
        return false;
    // A family's audit columns stay as they were.
    return Grab_sql(
        QStringLiteral("update [FAMIPRAC_PRIN] set %1 where fmpr_rgt = %2").arg(rec.assignments(), Lite_rgt(family)));
}

} // namespace velmor
