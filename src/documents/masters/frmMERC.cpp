/*
 * Builds the form of the markets, with five default accounts and a list of admitted users. Each
 * account column feeds two boxes, one with the account's code and one with its name. The user list
 * is a separate part with its own table, so it is reset before a market is read and saved after
 * the market's own row.
 */
#include "documents/masters/frmMERC.h"

#include "documents/admittedusers.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "lookups/accountlookup.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

frmMERC::frmMERC() : Form(QStringLiteral("frmMERC"), QStringLiteral("MERCADOS"))
{
    Arma_bar({Act::ABM});
    Merc_trb = rec.key(addCode(QStringLiteral("Merc_frm"), QStringLiteral("Merc_trb")), QStringLiteral("merc_mer"),
                       QStringLiteral("Mercado"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_mer"), {0, 0}, Bind::Required);
    QGroupBox* cuen = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuentas Contables Asociadas"), 1, 0);
    // The two arrays run in parallel: position i gives the column, the label and the number in the
    // box names, so index 1 is cuen_rgt_vent, "Ventas :" and Cuen_trb(1). A reordering must touch
    // both.
    const char* columns[] = {"cuen_rgt_comp", "cuen_rgt_vent", "cuen_rgt_cost", "cuen_rgt_deud", "cuen_rgt_acre"};
    const char* labels[] = {"Compras :", "Ventas :", "Costo de Ventas :", "Importe Deudor :", "Importe Acreedor :"};
    for (int i = 0; i < 5; ++i) {
        const QString column = QLatin1String(columns[i]);
        // The account is kept by its key and typed by its code.
        Cuen_trb[i] =
            rec.refer(Long_box(addText(cuen, QStringLiteral("Cuen_trb(%1)").arg(i), QString::fromUtf8(labels[i])),
                               QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_cta")),
                      column, QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_rgt"), QStringLiteral("cuen_cta"));
        Nomb_trb_cuen[i] =
            rec.show(addText(cuen, QStringLiteral("Nomb_trb_cuen(%1)").arg(i), QString()), column,
                     QStringLiteral("CUENTAS_PRIN"), QStringLiteral("cuen_rgt"), QStringLiteral("nomb_cta"));
        // The name is derived from the account's key, so it is shown but cannot be typed.
        Nomb_trb_cuen[i]->setEnabled(false);
        setMasterLookup(Cuen_trb[i], QStringLiteral("FCA"), QStringLiteral("CUEN"));
        // The index is captured by value because the loop is over when the signal fires. The name
        // is looked up only while the box and its parents are enabled and the form is not at rest,
        // so that leaving a disabled box starts no check.
        connect(Cuen_trb[i], &QLineEdit::editingFinished, this, [this, i] {
            if (Cuen_trb[i]->isEnabled() && Cuen_trb[i]->isEnabledTo(this) && !atRest())
                Nomb_trb_cuen[i]->setText(Cuen_fnc(Cuen_trb[i]));
        });
    }
    Rest = new AdmittedUsers(rec, grid.frame(QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"), 2, 0),
                             QStringLiteral("rest_mer"), QStringLiteral("MERCADOS_USUA"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_mer"), {3, 0});
    grid.stretch(0);

    // Credit categories, documents, entry lines, entities and parameters keep the market by its key.
    rec.keyRule(QStringLiteral("[CATECRED_PRIN].merc_rgt,[COMPROBA_PRIN].merc_rgt,[ASIENTOS_DETA].merc_rgt,"
                               "[ENTIDADE_DETA].merc_rgt,[PARAMETR_PRIN].merc_rgt"),
                QStringLiteral("[MERCADOS_PRIN].merc_rgt,[MERCADOS_USUA].merc_rgt"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // The users are reset before the read so that none of the previous market's remain when
    // another one is loaded.
    read.fill = [this](const Recordset* row) {
        Rest->reset();
        rec.read(row);
    };
    setCodeRead(read);
    Sele_foc(Merc_trb);
    setLookup(Merc_trb, [this] { Busq_abr(QStringLiteral("MERC"), Merc_trb, QString()); });
    Tabi_ord({Merc_trb, Nomb_trb, Cuen_trb[0], Cuen_trb[1], Cuen_trb[2], Cuen_trb[3], Cuen_trb[4], Obse_trb});
    resize(640, 560);
}

bool frmMERC::Grab_frm(const QString& action)
{
    // The market's row goes first: if it is not saved, the users are left untouched.
    if (!Grab_rec(rec, action))
        return false;
    // Only Nuevo and Abrir go on to save the users, under the market's key, and their failure
    // makes the whole save fail. Any other action, such as Eliminar, returns true here without
    // calling Rest->save.
    return (action != Act::Nuevo && action != Act::Abrir) || Rest->save(rec.key());
}

} // namespace velmor
