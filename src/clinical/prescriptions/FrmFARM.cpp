#include "clinical/prescriptions/FrmFARM.h"

#include "core/recordset.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "masters/addressparts.h"

#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

namespace {

// The address parts: street, postcode, locality, province and contact.
const QStringList Address{QStringLiteral("dire_fad"), QStringLiteral("cpos_fad"), QStringLiteral("loca_fad"),
                          QStringLiteral("pcia_fad"), QStringLiteral("cont_fad")};

} // namespace

FrmFARM::FrmFARM() : Form(QStringLiteral("FrmFARM"), QStringLiteral("FARMACIAS"))
{
    Arma_bar({Act::ABM});
    Farm_trb = prin.key(addCode(QStringLiteral("Farm_frm"), QStringLiteral("Farm_trb")), QStringLiteral("farm_far"),
                        QStringLiteral("Farmacia"));
    // Codes of four characters; the column would take more.
    Long_txt(Farm_trb, 4);
    Busq_box(Farm_trb, QStringLiteral("FARM"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_far"), {0, 0}, Bind::Required);

    QGroupBox* domi = grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0);
    Domi_trb = Domi_add(this, deta, domi, Address);
    // The street and the contact hold fewer characters than their columns.
    Narr_box(domi->findChild<QLineEdit*>(QStringLiteral("Dire_trb")), 30);
    Narr_box(domi->findChild<QLineEdit*>(QStringLiteral("Cont_trb")), 24);

    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 2, 0);
    Tele_trb =
        deta.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_fad"));
    Long_txt(Tele_trb, 24);
    Mail_trb = deta.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                         QStringLiteral("mail_fad"), Bind::AsTyped);
    Hora_trb = grid.field<QLineEdit>(deta, QStringLiteral("Hora_trb"), QStringLiteral("Horario de Atención"),
                                     QStringLiteral("hora_fad"), {3, 0});
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_fad"), {4, 0});
    grid.stretch(0);

    Tabi_ord({Farm_trb, Nomb_trb, Domi_trb, Tele_trb, Mail_trb, Hora_trb, Obse_trb});

    // Prescriptions and their medicine lines name a pharmacy by its code: one in use is not deleted.
    prin.rule(QStringLiteral("[FARMACIA_PRIN].farm_far,[FARMACIA_DETA].farm_fad"),
              QStringLiteral("[RECETAS_PRIN].farm_rec,[RECETAS_MEDI].farm_rem"));
    // The detail row is kept by the same code.
    prin.join(deta, QStringLiteral("farm_fad"));
    setRecord(prin, Nomb_trb);
    CodeRead read = prin.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Farm_lee(row); };
    setCodeRead(read);
    Sele_foc(Farm_trb);
    resize(640, 440);
}

void FrmFARM::Farm_lee(const Recordset* row)
{
    prin.read(row);
    Domi_trb->setText(Domi_lee(row, Address));
}

void FrmFARM::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Farm_trb, Prop_tab(QStringLiteral("FARMACIA_PRIN"), QStringLiteral("farm_far"), action));
    Farm_trb->selectAll();
}

bool FrmFARM::eventFilter(QObject* watched, QEvent* e)
{
    return Domi_foc(this, Domi_trb, Tele_trb, watched, e) || Form::eventFilter(watched, e);
}

} // namespace velmor
