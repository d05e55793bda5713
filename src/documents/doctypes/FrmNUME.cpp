/*
 * Edits the rows of NUMERADO_PRIN through one record bound to a code box and four fields. The
 * constructor lays out and binds the boxes first, then sets how the record is saved, and last
 * describes the read that a typed code starts. Nume_fnc lets other forms check a numerator's code
 * without building this one.
 */
#include "documents/doctypes/FrmNUME.h"

#include "documents/masters/logic/commercialmasters.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QLineEdit>

namespace velmor {

FrmNUME::FrmNUME() : Form(QStringLiteral("FrmNUME"), QStringLiteral("NUMERADORES"))
{
    Arma_bar({Act::ABM});
    Nume_trb = rec.key(addCode(QStringLiteral("Ccnt_frm"), QStringLiteral("Nume_trb")), QStringLiteral("nume_num"),
                       QStringLiteral("Numerador"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_num"), {0, 0}, Bind::Required);
    Ulti_trb = grid.field<QLineEdit>(rec, QStringLiteral("Ulti_trb"), QStringLiteral("Último Nº"),
                                     QStringLiteral("ulti_num"), {1, 0});
    Narr_box(Ulti_trb, 8);
    Ulti_trb->setAlignment(Qt::AlignRight);
    Idtr_trb = grid.field<QLineEdit>(rec, QStringLiteral("Idtr_trb"), QStringLiteral("Identificación Tributaria"),
                                     QStringLiteral("idtr_num"), {2, 0});
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_num"), {3, 0});
    grid.stretch(0);
    // Qt emits editingFinished for the user's own editing and not for setText, so rewriting the
    // text here does not call the handler again.
    connect(Ulti_trb, &QLineEdit::editingFinished, this, [this] { Ulti_trb->setText(Lead_num(Ulti_trb->text())); });

    // The numbering services advance the last number meanwhile: a confirmation writes only what
    // the user changed, so a number issued since the read is never given back.
    rec.changedOnly();
    rec.keepAudit();
    // The second argument lists the columns of other tables that hold a numerator's code. A new
    // table that refers to numerators belongs in it too, or the rule will not know of that use.
    rec.rule(QStringLiteral("[NUMERADO_PRIN].nume_num"),
             QStringLiteral("[TIPOARTI_PRIN].nume_tar,[TIPOASIE_PRIN].nume_tas,[TIPOCOMP_PRIN].nume_tcm,"
                            "[TIPOCOMP_PUNT].nume_tcp,[TIPODATO_PRIN].nume_tdt,[TIPOENTI_PRIN].nume_ten,"
                            "[TIPOLIQI_PRIN].nume_tli,[TIPOVALO_PRIN].nume_tvl,[TIPOVOUC_PRIN].nume_tvo"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.normalise = Nume_cod;
    // A new numerator starts at 0: the numbering services add one to what it holds.
    read.fill = [this](const Recordset* row) {
        // The row is null for a code not stored yet. The read goes first, so that nothing it does
        // to the boxes replaces the 0 set below.
        rec.read(row);
        if (!row)
            Ulti_trb->setText(QStringLiteral("0"));
    };
    setCodeRead(read);
    Sele_foc(Nume_trb);
    setLookup(Nume_trb, [this] { Busq_abr(QStringLiteral("NUME"), Nume_trb, QString()); });
    Tabi_ord({Nume_trb, Nomb_trb, Ulti_trb, Idtr_trb, Obse_trb});
    resize(560, 280);
}

QString FrmNUME::Nume_fnc(QLineEdit* box, const QString& obli)
{
    return Mast_fnc(box, QStringLiteral("NUMERADO_PRIN"), obli);
}

void FrmNUME::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    // The code that Prop_tab works out for the action is put in the box and selected, so typing
    // another one replaces it at once.
    Prop_trb(Nume_trb, Prop_tab(QStringLiteral("NUMERADO_PRIN"), QStringLiteral("nume_num"), action));
    Nume_trb->selectAll();
}

} // namespace velmor
