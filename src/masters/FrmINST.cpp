/*
 * Edits the institutions, whose address is shown in a single box although it is kept in five
 * columns. The code read calls Inst_lee, which fills the bound boxes from the row and then
 * composes the address text. Focus events pass through the address helper before the base form
 * sees them.
 */
#include "masters/FrmINST.h"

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

const QString Kind = QStringLiteral("Institución");

// The tables that record an institution by its key.
const QString References = QStringLiteral("[PROFESIO_PRIN].inst_rgt,[ATENCION_PRIN].inst_rgt,"
                                          "[ESTUDIOS_PRIN].inst_rgt,[RECETAS_PRIN].inst_rgt,[INTERNAC_PRIN].inst_rgt");

// The address parts: street, postcode, locality, province and contact.
const QStringList Address{QStringLiteral("dire_ins"), QStringLiteral("cpos_ins"), QStringLiteral("loca_ins"),
                          QStringLiteral("pcia_ins"), QStringLiteral("cont_ins")};

} // namespace

FrmINST::FrmINST() : Form(QStringLiteral("FrmINST"), QStringLiteral("INSTITUCIONES"))
{
    Arma_bar({Act::ABM});
    Inst_trb =
        rec.key(addCode(QStringLiteral("Inst_frm"), QStringLiteral("Inst_trb")), QStringLiteral("inst_ins"), Kind);

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_ins"), {0, 0}, Bind::Required);

    QGroupBox* domi = grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0);
    // The same column list goes to Domi_add here and to Domi_lee when reading, so its order has to
    // suit both: street first, contact last.
    Domi_trb = Domi_add(this, rec, domi, Address);

    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 2, 0);
    Tele_trb =
        rec.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_ins"));
    // Mail is bound as typed, unlike the other texts, so its letters are kept as the user enters
    // them.
    Mail_trb = rec.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                        QStringLiteral("mail_ins"), Bind::AsTyped);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_ins"), {3, 0});
    grid.stretch(0);

    Tabi_ord({Inst_trb, Nomb_trb, Domi_trb, Tele_trb, Mail_trb, Obse_trb});

    // Professionals and the clinical records keep the institution's key: one in use is not deleted.
    rec.keyRule(References);
    // An institution's audit columns stay as they were.
    rec.keepAudit();
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The default fill is replaced because the record alone does not compose the address box.
    read.fill = [this](const Recordset* row) { Inst_lee(row); };
    setCodeRead(read);
    Sele_foc(Inst_trb);
    setLookup(Inst_trb, [this] { Busq_abr(QStringLiteral("INST"), Inst_trb, QString()); });
    resize(640, 380);
}

void FrmINST::Inst_lee(const Recordset* row)
{
    rec.read(row);
    // Set after the record is read, from the five columns of the same row.
    Domi_trb->setText(Domi_lee(row, Address));
}

void FrmINST::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Inst_trb, Prop_tab(QStringLiteral("INSTITUC_PRIN"), QStringLiteral("inst_ins"), action));
    // With the proposal selected, the first key typed replaces it.
    Inst_trb->selectAll();
}

bool FrmINST::eventFilter(QObject* watched, QEvent* e)
{
    // When the address helper takes the event it returns true, the base filter is skipped and Qt
    // delivers the event no further; otherwise the base form decides.
    return Domi_foc(this, Domi_trb, Tele_trb, watched, e) || Form::eventFilter(watched, e);
}

} // namespace velmor
