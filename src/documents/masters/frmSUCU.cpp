/*
 * Builds the form of the branches, with an address shown as one line and a list of admitted users.
 * The address is stored in four columns and joined into Domi_trb after each read, while the users
 * live in their own table and are saved after the branch. Sucu_fnc offers the check of a branch
 * code to other forms.
 */
#include "documents/masters/frmSUCU.h"

#include "documents/admittedusers.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/vocabulary.h"
#include "lookups/logic/address.h"
#include "masters/addressparts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

frmSUCU::frmSUCU() : Form(QStringLiteral("frmSUCU"), QStringLiteral("SUCURSALES"))
{
    Arma_bar({Act::ABM});
    Sucu_trb = rec.key(addCode(QStringLiteral("Sucu_frm"), QStringLiteral("Sucu_trb")), QStringLiteral("sucu_suc"),
                       QStringLiteral("Sucursal"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_suc"), {0, 0}, Bind::Required);
    // A branch keeps no contact: the dialog's last part is not stored.
    Domi_trb = Domi_add(this, rec, grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0),
                        {QStringLiteral("dire_suc"), QStringLiteral("cpos_suc"), QStringLiteral("loca_suc"),
                         QStringLiteral("pcia_suc"), QString()});
    Rest = new AdmittedUsers(rec, grid.frame(QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"), 2, 0),
                             QStringLiteral("rest_suc"), QStringLiteral("SUCURSAL_USUA"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_suc"), {3, 0});
    grid.stretch(0);

    // Entries, documents, parameters and points of issue keep the branch by its code.
    rec.rule(QStringLiteral("[SUCURSAL_PRIN].sucu_suc"),
             QStringLiteral("[ASIENTOS_PRIN].sucu_asi,[COMPROBA_PRIN].sucu_com,[PARAMETR_PRIN].sucu_par,"
                            "[PUNTVENT_PRIN].sucu_pun"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The order matters: the users of the previous branch are cleared, the record fills its boxes,
    // and only then is the address line composed from what those boxes hold.
    read.fill = [this](const Recordset* row) {
        Rest->reset();
        rec.read(row);
        // The four parts are found by object name and used directly, so boxes with exactly these
        // names must exist under the form.
        Domi_trb->setText(Armadomi(findChild<QLineEdit*>(QStringLiteral("Dire_trb"))->text(),
                                   findChild<QLineEdit*>(QStringLiteral("Cpos_trb"))->text(),
                                   findChild<QLineEdit*>(QStringLiteral("Loca_trb"))->text(),
                                   findChild<QLineEdit*>(QStringLiteral("Pcia_trb"))->text()));
    };
    setCodeRead(read);
    Sele_foc(Sucu_trb);
    setLookup(Sucu_trb, [this] { Busq_abr(QStringLiteral("SUCU"), Sucu_trb, QString()); });
    Tabi_ord({Sucu_trb, Nomb_trb, Domi_trb, Rest->Rest_trb, Rest->Rest_lvw, Obse_trb});
    resize(560, 520);
}

QString frmSUCU::Sucu_fnc(QLineEdit* box, const QString& obli)
{
    // No extra condition is given, since a branch's code stands alone, unlike a point of issue,
    // which needs its branch.
    return Mast_fnc(box, QStringLiteral("SUCURSAL_PRIN"), obli);
}

bool frmSUCU::Grab_frm(const QString& action)
{
    // A branch that is not saved ends here, before its users are touched.
    if (!Grab_rec(rec, action))
        return false;
    // For Nuevo and Abrir the result is that of saving the users; the other actions succeed
    // without it.
    return (action != Act::Nuevo && action != Act::Abrir) || Rest->save(rec.key());
}

bool frmSUCU::eventFilter(QObject* watched, QEvent* e)
{
    // Domi_foc sees the event first. If it returns true the event is consumed and the form's own
    // filter does not run.
    return Domi_foc(this, Domi_trb, Obse_trb, watched, e) || Form::eventFilter(watched, e);
}

} // namespace velmor
