/*
 * Maintains the people who can be put on a surgical team. The fields are bound to one record, so
 * reading and saving are left to the base form, and this code adds the list of roles, a required
 * role and a proposed code. The role matters beyond this form: it decides in which list of the
 * surgery form the member appears.
 */
#include "inpatient/surgery/FrmEQUI.h"

#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/required.h"
#include "framework/vocabulary.h"
#include "lookups/logic/codes.h"

#include <QComboBox>
#include <QLineEdit>

namespace velmor {

FrmEQUI::FrmEQUI() : Form(QStringLiteral("FrmEQUI"), QStringLiteral("EQUIPO DE CIRUGÍA"))
{
    Arma_bar({Act::ABM});
    Equi_trb = rec.key(addCode(QStringLiteral("Equi_frm"), QStringLiteral("Equi_trb")), QStringLiteral("equi_eqr"),
                       QStringLiteral("Profesional"));
    Busq_box(Equi_trb, QStringLiteral("EQUI"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_eqr"), {0, 0, 1, 2}, Bind::Required);
    Titu_cbx = grid.field<QComboBox>(rec, QStringLiteral("Titu_cbx"), QStringLiteral("Título"),
                                     QStringLiteral("titu_eqr"), {1, 0});
    Matr_trb = grid.field<QLineEdit>(rec, QStringLiteral("Matr_trb"), QStringLiteral("Matrícula"),
                                     QStringLiteral("matr_eqr"), {1, 1});
    Aqui_cbx = grid.field<QComboBox>(rec, QStringLiteral("Aqui_cbx"), QStringLiteral("Actividad"),
                                     QStringLiteral("aqui_rgt"), {2, 0});
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_eqr"), {3, 0, 1, 2});
    grid.stretch(0);
    Llen_mae(Titu_cbx, QStringLiteral("TITULOS_PRIN"), QStringLiteral("<NINGUNO>"));
    Llen_mae(Aqui_cbx, QStringLiteral("ACTIQUIR_PRIN"), {}, true);
    // Starts with no role chosen, so that the first one of the list is not taken by default and
    // Cbx_req can notice the omission.
    Aqui_cbx->setCurrentIndex(-1);

    // Surgeries and the usual teams of surgery types keep the member by its key.
    rec.keyRule(QStringLiteral("[CIRUGIAS_EQUI].equi_rgt,[TIPOCIRU_EQUI].equi_rgt"));
    setRecord(rec, Nomb_trb);
    Sele_foc(Equi_trb);
    Tabi_ord({Equi_trb, Nomb_trb, Titu_cbx, Matr_trb, Aqui_cbx, Obse_trb});
    resize(560, 300);
}

// The role is checked before the base fields and its result kept, so both checks run even when one
// of them fails. A member without a role would drop out of the team lists, because Equi_lee joins
// the role.
bool FrmEQUI::Vali_frm(const QString& action)
{
    const bool role = Cbx_req(Aqui_cbx);
    return Form::Vali_frm(action) && role;
}

void FrmEQUI::actionSet(const QString& action)
{
    // Only a proposal: the user may type another code.
    Prop_trb(Equi_trb, Prop_tab(QStringLiteral("EQUIQUIR_PRIN"), QStringLiteral("equi_eqr"), action));
    Equi_trb->selectAll();
}

} // namespace velmor
