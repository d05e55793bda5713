#include "masters/FrmINST.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"
#include "masters/addressparts.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velmor {

namespace {

const QString Kind = QStringLiteral("Institución");

// The search of the institutions in use by the typed phrase, in their code or their name.
const QString SearchTemplate = QStringLiteral(
    "select inst_ins as \"Código\", nomb_ins as \"Nombre\" from [INSTITUC_PRIN] "
    "where anul is null and (inst_ins like #tecl# or nomb_ins like #tecl#) order by inst_ins limit 1000");

// The tables that record an institution by its key.
const QString References = QStringLiteral("[PROFESIO_PRIN].inst_rgt,[ATENCION_PRIN].inst_rgt,"
                                          "[ESTUDIOS_PRIN].inst_rgt,[RECETAS_PRIN].inst_rgt,[INTERNAC_PRIN].inst_rgt");

// The address parts: street, postcode, locality, province and contact.
const QStringList Address{QStringLiteral("dire_ins"), QStringLiteral("cpos_ins"), QStringLiteral("loca_ins"),
                          QStringLiteral("pcia_ins"), QStringLiteral("cont_ins")};

} // namespace

FrmINST::FrmINST() : Form(QStringLiteral("FrmINST"), QStringLiteral("INSTITUCIONES"))
{
    Arma_bar({QStringLiteral("ABM")});
    Inst_trb =
        rec.key(addCode(QStringLiteral("Inst_frm"), QStringLiteral("Inst_trb")), QStringLiteral("inst_ins"), Kind);

    Grid grid(Datos());
    Nomb_trb = rec.bind(addText(grid.frame(QStringLiteral("Nomb_frm"), QStringLiteral("Nombre"), 0, 0),
                                QStringLiteral("Nomb_trb"), QString()),
                        QStringLiteral("nomb_ins"), Bind::Required, QStringLiteral("Nombre"));

    QGroupBox* domi = grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0);
    Domi_trb = Domi_add(this, rec, domi, Address);

    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Comunicación"), 2, 0);
    Tele_trb =
        rec.bind(addText(comu, QStringLiteral("Tele_trb"), QStringLiteral("Teléfonos :")), QStringLiteral("tele_ins"));
    Mail_trb = rec.bind(addText(comu, QStringLiteral("Mail_trb"), QStringLiteral("e-Mail :")),
                        QStringLiteral("mail_ins"), Bind::AsTyped);
    Obse_trb = rec.bind(addText(grid.frame(QStringLiteral("Obse_frm"), QStringLiteral("Observaciones"), 3, 0),
                                QStringLiteral("Obse_trb"), QString()),
                        QStringLiteral("obse_ins"), Bind::Upper, QStringLiteral("Observaciones"));
    grid.stretch(0);

    Tabi_ord({Inst_trb, Nomb_trb, Domi_trb, Tele_trb, Mail_trb, Obse_trb});

    // Professionals and the clinical records keep the institution's key: one in use is not deleted.
    rec.keyRule(References);
    // An institution's audit columns stay as they were.
    rec.keepAudit();
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Inst_lee(row); };
    setCodeRead(read);
    Sele_foc(Inst_trb);
    setLookup(Inst_trb, [this] { Busq_abr(QString(), Inst_trb, SearchTemplate); });
    resize(640, 380);
}

void FrmINST::Inst_lee(const Recordset* row)
{
    rec.read(row);
    Domi_trb->setText(Domi_lee(row, Address));
}

void FrmINST::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Inst_trb->setText(Prop_tab(QStringLiteral("INSTITUC_PRIN"), QStringLiteral("inst_ins"), action));
    Inst_trb->selectAll();
}

bool FrmINST::eventFilter(QObject* watched, QEvent* e)
{
    return Domi_foc(this, Domi_trb, Tele_trb, watched, e) || Form::eventFilter(watched, e);
}

} // namespace velmor
