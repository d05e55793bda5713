/*
 * Edits the master records of beds. The constructor ties the inputs to their columns in rec,
 * through which the base form works; the code added here proposes a code, fills in the default
 * slot length, finds the charge's name and refuses to delete a bed in use. Reading a code leads to
 * read.fill, and leaving the charge box leads to eventFilter.
 */
#include "inpatient/beds/FrmPLAZ.h"

#include "core/literals.h"
#include "framework/bajagen.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"
#include "inpatient/beds/FrmTPLA.h"
#include "inpatient/beds/logic/beds.h"
#include "lookups/logic/codes.h"
#include "masters/chargelookup.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace velmor {

FrmPLAZ::FrmPLAZ() : Form(QStringLiteral("FrmPLAZ"), QStringLiteral("PLAZAS"))
{
    Arma_bar({Act::ABM});
    Plaz_trb = rec.key(addCode(QStringLiteral("Plaz_frm"), QStringLiteral("Plaz_trb")), QStringLiteral("plaz_pla"),
                       QStringLiteral("Plaza"));
    Busq_box(Plaz_trb, QStringLiteral("PLAZ"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_pla"), {0, 0, 1, 3}, Bind::Required);
    Tipo_cbx = grid.field<QComboBox>(rec, QStringLiteral("Tipo_cbx"), QStringLiteral("Tipo de Plaza"),
                                     QStringLiteral("tpla_rgt"), {1, 0}, Bind::Required | Bind::Unpainted);
    Habi_trb = grid.field<QLineEdit>(rec, QStringLiteral("Habi_trb"), QStringLiteral("Hab."),
                                     QStringLiteral("habi_pla"), {1, 1});
    Inte_trb = grid.field<QLineEdit>(rec, QStringLiteral("Inte_trb"), QStringLiteral("I.Dsp."),
                                     QStringLiteral("inte_pla"), {1, 2});
    Inte_box(Inte_trb);
    QGroupBox* carg = grid.frame(QStringLiteral("Carg_frm"), QStringLiteral("Cargo por Ocupación"), 2, 0, 1, 3);
    const QString charges = QStringLiteral("CARGOS_PRIN");
    // The code and the name are two views of one CARGOS_PRIN row, linked through carg_rgt. The
    // name box is disabled because it follows the code.
    Carg_trb = rec.refer(addText(carg, QStringLiteral("Carg_trb"), QStringLiteral("Código :")),
                         QStringLiteral("carg_rgt"), charges, QStringLiteral("carg_rgt"), QStringLiteral("carg_crg"));
    Nomb_crg = rec.show(addText(carg, QStringLiteral("Nomb_crg"), QStringLiteral("Nombre :")),
                        QStringLiteral("carg_rgt"), charges, QStringLiteral("carg_rgt"), QStringLiteral("nomb_crg"));
    Nomb_crg->setEnabled(false);
    setLookup(Carg_trb, [this] { Busq_abr(QStringLiteral("CARG"), Carg_trb, QStringLiteral("P")); });
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_pla"), {3, 0, 1, 3});
    grid.stretch(0);
    Llen_mae(Tipo_cbx, QStringLiteral("TIPOPLAZ_PRIN"), {}, true);

    // The check for use comes first, so deleting a held bed never gets as far as Baja_gen; other
    // actions go straight to it.
    rec.rule([this](const QString& action, const QString&) -> Baja {
        // A bed that holds a stay or a reservation is not deleted: its patients would lose it.
        if (action == Act::Eliminar && Plaz_ocu(rec.key()))
            return {Baja::Outcome::Refused, HeldRefusal};
        return Baja_gen(action, QStringLiteral("[PLAZAS_PRIN].plaz_rgt,[PLAZAS_DISP].plaz_rgt,[PLAZAS_REQU].plaz_rgt"),
                        Lite_rgt(rec.key()), QString());
    });
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // A null row stands for a code without a stored bed. The default of 30 comes after rec.read,
    // so that the read cannot replace it; a stored bed keeps its own inte_pla.
    read.fill = [this](const Recordset* row) {
        rec.read(row);
        if (!row)
            Inte_trb->setText(QStringLiteral("30"));
    };
    setCodeRead(read);
    Sele_foc(Plaz_trb);
    Tabi_ord({Plaz_trb, Nomb_trb, Tipo_cbx, Habi_trb, Inte_trb, Carg_trb, Obse_trb});
    resize(560, 340);
}

void FrmPLAZ::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Plaz_trb, Prop_tab(QStringLiteral("PLAZAS_PRIN"), QStringLiteral("plaz_pla"), action));
    // With the proposal selected, the first key typed replaces it.
    Plaz_trb->selectAll();
}

bool FrmPLAZ::eventFilter(QObject* watched, QEvent* e)
{
    // The charge is looked up when the user leaves the enabled box. The code is normalised before
    // the call, because Carg_fnc receives the box itself and not a text.
    if (watched == Carg_trb && e->type() == QEvent::FocusOut && leftByUser(e) && Carg_trb->isEnabled()) {
        Carg_trb->setText(Norm_txt(Carg_trb->text()));
        Nomb_crg->setText(Carg_fnc(Carg_trb, QStringLiteral("P"), QStringLiteral("N")));
    }
    // The event is passed on in either case; returning true here would keep it from the box.
    return Form::eventFilter(watched, e);
}

} // namespace velmor
