#include "masters/FrmPRST.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "masters/addressparts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Prestador");

// The address parts: street, postcode, locality, province and contact.
const QStringList Address{QStringLiteral("dire_psd"), QStringLiteral("cpos_psd"), QStringLiteral("loca_psd"),
                          QStringLiteral("pcia_psd"), QStringLiteral("cont_psd")};

} // namespace

FrmPRST::FrmPRST() : Form(QStringLiteral("FrmPRST"), QStringLiteral("PRESTADORES"))
{
    Arma_bar({Act::ABM});
    Prst_trb =
        prin.key(addCode(QStringLiteral("Prst_frm"), QStringLiteral("Prst_trb")), QStringLiteral("pres_pre"), Kind);
    // Codes of four characters; the column would take more.
    Narr_box(Prst_trb, 4);
    setLookup(Prst_trb, [this] { Busq_abr(QStringLiteral("PRST"), Prst_trb, QString()); });

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(prin, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_pre"), {0, 0}, Bind::Required);

    QGroupBox* domi = grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0);
    Domi_trb = Domi_add(this, deta, domi, Address);
    // The street and the contact hold fewer characters than their columns.
    Narr_box(domi->findChild<QLineEdit*>(QStringLiteral("Dire_trb")), 30);
    Narr_box(domi->findChild<QLineEdit*>(QStringLiteral("Cont_trb")), 24);

    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 2, 0);
    Tele_trb =
        deta.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_psd"));
    Narr_box(Tele_trb, 24);
    Mail_trb = deta.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                         QStringLiteral("mail_psd"), Bind::AsTyped);
    Hora_trb = grid.field<QLineEdit>(deta, QStringLiteral("Hora_trb"), QStringLiteral("Horario de Atención"),
                                     QStringLiteral("hora_psd"), {3, 0});
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_psd"), {4, 0});
    grid.stretch(0);

    Tabi_ord({Prst_trb, Nomb_trb, Domi_trb, Tele_trb, Mail_trb, Hora_trb, Obse_trb});

    // Study requests and practices name a provider by its code: one in use is not deleted.
    prin.rule([this](const QString& action, const QString&) { return Pres_baj(action, Prst_trb->text()); });
    // The detail row is kept by the same code.
    prin.join(deta, QStringLiteral("pres_psd"));
    setRecord(prin, Nomb_trb);
    CodeRead read = prin.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Prst_lee(row); };
    setCodeRead(read);
    Sele_foc(Prst_trb);
    resize(640, 440);
}

void FrmPRST::Prst_lee(const Recordset* row)
{
    prin.read(row);
    Domi_trb->setText(Domi_lee(row, Address));
}

void FrmPRST::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Prst_trb, Prop_tab(QStringLiteral("PRESTADO_PRIN"), QStringLiteral("pres_pre"), action));
    Prst_trb->selectAll();
}

bool FrmPRST::eventFilter(QObject* watched, QEvent* e)
{
    return Domi_foc(this, Domi_trb, Tele_trb, watched, e) || Form::eventFilter(watched, e);
}

} // namespace velmor
