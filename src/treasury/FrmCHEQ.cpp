#include "treasury/FrmCHEQ.h"

#include "core/ui.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "treasury/logic/chequebooks.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

namespace {

// The number typed, read whole as the record stores it (1.000 is a thousand); 0 when it does not read.
long long number(const QLineEdit* box)
{
    const std::optional<Decimal> n = typedNumber(box->text(), 0);
    return n ? n->toLongLong() : 0;
}

} // namespace

FrmCHEQ::FrmCHEQ() : Form(QStringLiteral("FrmCHEQ"), QStringLiteral("CHEQUERAS"))
{
    Arma_bar({Act::ABM});
    Cheq_trb = rec.key(addCode(QStringLiteral("Cheq_frm"), QStringLiteral("Cheq_trb")), QStringLiteral("cheq_che"),
                       QStringLiteral("Chequera"));
    Busq_box(Cheq_trb, QStringLiteral("CHEQ"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_che"), {0, 0, 1, 2}, Bind::Required);
    Tval_cbx = grid.field<QComboBox>(rec, QStringLiteral("Tval_cbx"), QStringLiteral("Tipo de Valor"),
                                     QStringLiteral("tval_rgt"), {1, 0}, Bind::Required);
    Enti_cbx = grid.field<QComboBox>(rec, QStringLiteral("Enti_cbx"), QStringLiteral("Cuenta Bancaria"),
                                     QStringLiteral("enti_rgt"), {1, 1}, Bind::Required);
    QGroupBox* nume = grid.frame(QStringLiteral("Nume_frm"), QStringLiteral("Numeración"), 2, 0, 1, 2);
    // Cheque numbers of up to eight figures, fewer than the column holds.
    Inic_trb = Narr_box(rec.bind(addText(nume, QStringLiteral("Inic_trb"), QStringLiteral("Inicial :")),
                                 QStringLiteral("nume_che_inic")),
                        8);
    Fina_trb = Narr_box(
        rec.bind(addText(nume, QStringLiteral("Fina_trb"), QStringLiteral("Final :")), QStringLiteral("nume_che_fina")),
        8);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_che"), {3, 0, 1, 2});
    grid.stretch(0);
    grid.stretch(1);

    Llen_mae(Tval_cbx, QStringLiteral("TIPOVALO_PRIN"), {}, true,
             QStringLiteral("tent_tvl = 'CUE' and nume_tvl_soli = 1"));
    Llen_mae(Enti_cbx, QStringLiteral("ENTIDADE_PRIN"), {}, true, QStringLiteral("tent_ent = 'CUE'"));
    setMasterLookup(Tval_cbx, QStringLiteral("ECF"));
    // The range is checked whenever one of its ends is left, not only the last; an end that reads
    // as no number is refused as it stands, and the range waits for it.
    for (QLineEdit* end : {Inic_trb, Fina_trb})
        connect(end, &QLineEdit::editingFinished, this, [this, end] {
            if (!atRest() && end->isEnabledTo(this) && (end == Fina_trb || !Fina_trb->text().isEmpty())
                && refusalOf(Inic_trb).isEmpty() && refusalOf(Fina_trb).isEmpty())
                Rang_chk();
        });

    rec.rule([this](const QString& action, const QString&) { return Cheq_baj(action, Cheq_trb->text()); });
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Codi_dig;
    setCodeRead(read);
    // Its cancellation cancels its unissued cheques, which a save of the range would bring back.
    Anul_grd(rec);
    Sele_foc(Cheq_trb);
    Tabi_ord({Cheq_trb, Nomb_trb, Tval_cbx, Enti_cbx, Inic_trb, Fina_trb, Obse_trb});
    resize(600, 360);
}

void FrmCHEQ::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    // Cancelled books count: the code proposed is never one already taken.
    Prop_trb(Cheq_trb, Prop_tab(QStringLiteral("CHEQUERA_PRIN"), QStringLiteral("cheq_che"), action));
    Cheq_trb->selectAll();
}

bool FrmCHEQ::Rang_chk()
{
    if (Cheq_rng(number(Inic_trb), number(Fina_trb))) {
        Colr_fnd(Fina_trb, normalBackColor());
        return true;
    }
    Mens_box(QStringLiteral("Rango de Números Incorrecto !!"), MB::Exclamation);
    Fina_trb->clear();
    Colr_fnd(Fina_trb, ErrorBackColor);
    return false;
}

bool FrmCHEQ::Vali_frm(const QString& action)
{
    bool valid = Form::Vali_frm(action);
    for (QLineEdit* end : {Inic_trb, Fina_trb}) {
        if (number(end) > 0)
            continue;
        Colr_fnd(end, ErrorBackColor);
        valid = false;
    }
    if (valid && (action == Act::Nuevo || action == Act::Abrir) && !Rang_chk())
        return false;
    return valid;
}

bool FrmCHEQ::Grab_frm(const QString& action)
{
    const ChequeBook book{Cheq_trb->text(), Codn_cbx(Tval_cbx).toInt(), Codn_cbx(Enti_cbx).toInt(), number(Inic_trb),
                          number(Fina_trb)};
    // Checked inside the lock: a document or another book may have taken the numbers meanwhile.
    if (action == Act::Nuevo && Cheq_sup(book))
        return refuse(QStringLiteral("Números de Valores a Generar Superpuestos Con Uno o Más Valores Existentes !!"),
                      MB::Exclamation);
    if (action == Act::Abrir && Cheq_exc(book))
        return refuse(QStringLiteral("Se Están Excluyendo Valores Emitidos Pertenecientes a la Chequera !!"),
                      MB::Exclamation);
    if (!Grab_rec(rec, action))
        return false;
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    const QString why = Cheq_grb(book);
    if (why == QLatin1String("-"))
        return false;
    return why.isEmpty() || refuse(why, MB::Exclamation);
}

} // namespace velmor
