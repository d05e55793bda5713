/*
 * Builds the edit card of one UNIDCARG_PRIN record: the code box is its key, and the name and
 * amount boxes are bound to columns of rec. The amount passes through Impo_nrm both after a row is
 * read and when the user leaves the box, so both paths end in the same masked text.
 */
#include "masters/FrmUCRG.h"

#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

namespace {

const QString ValueMask = QStringLiteral("#######0.0000");

} // namespace

FrmUCRG::FrmUCRG() : Form(QStringLiteral("FrmUCRG"), QStringLiteral("UNIDADES DE ESTRUCTURA DE CARGOS"))
{
    Arma_bar({Act::ABM});
    Ucrg_trb = rec.key(addCode(QStringLiteral("Ucrg_frm"), QStringLiteral("Ucrg_trb")), QStringLiteral("ucrg_ucr"),
                       QStringLiteral("Unidad de Estructura de Cargos"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_ucr"), {0, 0}, Bind::Required);
    Impo_trb = grid.field<QLineEdit>(rec, QStringLiteral("Impo_trb"), QStringLiteral("Importe"),
                                     QStringLiteral("impo_ucr"), {1, 0});
    Impo_trb->setAlignment(Qt::AlignRight);
    grid.stretch(0);

    // A unit's code is its key: the structure lines name it, and a deleted unit only drops out
    // of the prices proposed from them.
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // rec fills the boxes first and the mask is applied after. Text set by code does not emit
    // editingFinished, so the call has to be made here.
    read.fill = [this](const Recordset* row) {
        rec.read(row);
        Impo_nrm();
    };
    setCodeRead(read);
    connect(Impo_trb, &QLineEdit::editingFinished, this, &FrmUCRG::Impo_nrm);
    Sele_foc(Ucrg_trb);
    setLookup(Ucrg_trb, [this] { Busq_abr(QStringLiteral("UCRG"), Ucrg_trb, QString()); });
    Tabi_ord({Ucrg_trb, Nomb_trb, Impo_trb});
    resize(520, 240);
}

void FrmUCRG::Impo_nrm()
{
    // Without a value from Valr_col the box keeps its text as it stands.
    LineField box(Impo_trb);
    if (const std::optional<Decimal> value =
            Valr_col(box, QStringLiteral("Importe"), rec.table(), QStringLiteral("impo_ucr")))
        Impo_trb->setText(formatNumber(*value, ValueMask));
}

} // namespace velmor
