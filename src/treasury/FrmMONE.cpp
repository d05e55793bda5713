/*
 * Edits one currency at a time, with the users admitted to it. The constructor binds each box to
 * its MONEDAS_PRIN column through rec, so reading and saving the row go through that record. The
 * admitted users live in MONEDAS_USUA under the currency's numeric key, so Grab_frm handles them
 * next to the row itself, after Grab_rec has succeeded.
 */
#include "treasury/FrmMONE.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "documents/admittedusers.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

FrmMONE::FrmMONE() : Form(QStringLiteral("FrmMONE"), QStringLiteral("MONEDAS"))
{
    Arma_bar({Act::ABM});
    Mone_trb = rec.key(addCode(QStringLiteral("Mone_frm"), QStringLiteral("Mone_trb")), QStringLiteral("mone_mon"),
                       QStringLiteral("Moneda"));
    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_mon"), {0, 0, 1, 2}, Bind::Required);
    // The alternate code shows three letters, one fewer than its column.
    Alte_trb = Narr_box(grid.field<QLineEdit>(rec, QStringLiteral("Alte_trb"), QStringLiteral("Altern."),
                                              QStringLiteral("alte_mon"), {1, 0}),
                        3);
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_mon"), {1, 1});
    Rest =
        new AdmittedUsers(rec, grid.frame(QStringLiteral("Rest_frm"), QStringLiteral("Usuarios Admitidos"), 2, 0, 1, 2),
                          QStringLiteral("rest_mon"), QStringLiteral("MONEDAS_USUA"));
    grid.stretch(1);

    // Every table names a currency by its code; the admitted users go with it.
    rec.rule(QStringLiteral("[MONEDAS_PRIN].mone_mon"),
             QStringLiteral("[ASIENTOS_DETA].mone_asd,[ASIENTOS_CUEN].mone_asc,[ASIENTOS_PARI].mone_asp,"
                            "[COMPROBA_IMPO].mone_coi,[CUENTAS_PRIN].mone_cta,[ENTIDADE_DETA].mone_end,"
                            "[TIPOCOMP_CONT].mone_tcc,[LISTPREC_PRIN].mone_lis,[LISTPREC_ARTI].mone_lpa,"
                            "[PARAMETR_PRIN].mone_par,[PARIDADE_PRIN].mone_prd,[VALORES_DETA].mone_vad"));
    setRecord(rec, Nomb_trb);
    CodeRead read = rec.codeRead(Nomb_trb);
    // Rest works on the same record, so it is reset before the read; the other way round, the
    // reset could undo what the read had set.
    read.fill = [this](const Recordset* row) {
        Rest->reset();
        rec.read(row);
    };
    setCodeRead(read);
    Sele_foc(Mone_trb);
    setLookup(Mone_trb, [this] { Busq_tec(KeyPlusMain, QStringLiteral("MONE"), Mone_trb, QString()); });
    Tabi_ord({Mone_trb, Nomb_trb, Alte_trb, Obse_trb, Rest->Rest_trb, Rest->Rest_lvw});
    resize(560, 460);
}

bool FrmMONE::Grab_frm(const QString& action)
{
    // The admitted users are kept by the currency's key: those of a deleted one go first.
    if (action == Act::Eliminar) {
        // The key is taken before Grab_rec, so the second delete does not depend on what rec holds
        // once its row is gone.
        const int key = rec.key();
        if (!Grab_rec(rec, action))
            return false;
        // Reached only when Grab_rec succeeded, so a refused delete leaves the user rows alone. A
        // key of 0 means no row to look for, and the delete counts as done.
        return key == 0 || Elim_sql(QStringLiteral("delete from [MONEDAS_USUA] where mone_rgt = ") + Lite_rgt(key));
    }
    if (!Grab_rec(rec, action))
        return false;
    // rec.key() is read after Grab_rec, since a new currency has no key before it is saved.
    // Actions other than Nuevo and Abrir end here as done, without touching the users.
    return (action != Act::Nuevo && action != Act::Abrir) || Rest->save(rec.key());
}

} // namespace velmor
