/*
 * Builds the warehouse window and answers look-ups of warehouse codes for boxes elsewhere. The
 * constructor binds the controls to one Record, and reading, saving and deleting all work on that
 * record and its key. Alma_lee loads the fields and then the user list, while Grab_frm writes the
 * record first and the ticked users after it. Alma_fnc is static and uses none of this state.
 */
#include "stock/frmALMA.h"

#include "admin/grantstree.h"
#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/candidates.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/masterlookup.h"
#include "framework/vocabulary.h"
#include "stock/logic/stockmasters.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace velmor {

namespace {

// The list's hidden second column holds the user's or group's key.
constexpr int UserKey = 1;

// Left open at the end on purpose: the delete rule closes it with the procedure's answer, so an
// answer of X reads "... al Menos en [X] !!".
const QString Refusal = QStringLiteral(
    "No es Posible Eliminar el Ítem Dado que Dicha Acción Transgrede las Reglas de Integridad Relacional al Menos en ");

} // namespace

frmALMA::frmALMA() : Form(QStringLiteral("frmALMA"), QStringLiteral("ALMACENES"))
{
    Arma_bar({Act::ABM});
    Alma_trb = rec.key(addCode(QStringLiteral("Alma_frm"), QStringLiteral("Alma_trb")), QStringLiteral("alma_alm"),
                       QStringLiteral("Almacén"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(rec, QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"),
                                     QStringLiteral("nomb_alm"), {0, 0}, Bind::Required);
    QGroupBox* comp = grid.frame(QStringLiteral("Nega_frm"), QStringLiteral("Comportamiento"), 1, 0);
    Nega_trb =
        rec.bind(Row_add<QCheckBox>(comp, QStringLiteral("Nega_trb"), QStringLiteral("Controla Existencias Negativas")),
                 QStringLiteral("nega_alm"));
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_alm"), {2, 0});
    QGroupBox* usua =
        grid.frame(QStringLiteral("Usua_frm"), QStringLiteral("Númina de Usuarios"), 0, 1, 3, 1, Lay::Stack);
    Usua_lvw = Ctrl_new<QTreeWidget>(usua, QStringLiteral("Usua_lvw"));
    Cols_lvw(Usua_lvw, QStringLiteral("<Usuario") + QString(32, QLatin1Char(' ')) + QStringLiteral("|"));
    Usua_lvw->setProperty("ImageList", Chic_ico());
    grid.stretch(1);

    // Empty text from the procedure means the deletion went through, and no delete statement is
    // issued here. Any other text names what still holds the warehouse and becomes part of the
    // refusal.
    rec.rule([this](const QString& action, const QString&) {
        QStringList args{action, Alma_trb->text()};
        const QString held = Ejec_ret(QStringLiteral("BORRE_ALMACENE"), args).trimmed();
        if (!held.isEmpty())
            return Baja{Baja::Outcome::Refused, Refusal + QLatin1Char('[') + held + QStringLiteral("] !!")};
        return Baja{Baja::Outcome::Done, {}};
    });
    setRecord(rec, Nomb_trb);
    // The record's own code read is kept except for its fill step, replaced so that the user list
    // is reloaded together with the fields.
    CodeRead read = rec.codeRead(Nomb_trb);
    read.fill = [this](const Recordset* row) { Alma_lee(row); };
    setCodeRead(read);
    Sele_foc(Alma_trb);
    Busq_box(Alma_trb, QStringLiteral("ALMA"));
    Tabi_ord({Alma_trb, Nomb_trb, Nega_trb, Obse_trb, Usua_lvw});
    resize(720, 360);
}

QString frmALMA::Alma_fnc(QLineEdit* box, const QString& mode)
{
    LineField field(box);
    if (mode.isEmpty())
        return *Oblg_fnc(field, mode);
    // A blank box in mode "N" gives "_", not an empty string, because callers read the empty
    // string as a refusal.
    if (box->text().isEmpty()) {
        Colr_fnd(field, mode == u"N" ? normalBackColor() : ErrorBackColor);
        return mode == u"N" ? QStringLiteral("_") : QString();
    }
    const CodeFound warehouse = Alma_bus(box->text());
    if (warehouse.state == CodeFound::Missing)
        return Falt_fnc(field, QStringLiteral("II"));
    if (warehouse.state == CodeFound::Cancelled)
        return Falt_fnc(field, QStringLiteral("IA"));
    return Enco_fnc(field, warehouse.name);
}

// Every user and work group not cancelled, ticked when allowed on the warehouse.
void frmALMA::Alma_lee(const Recordset* row)
{
    // The read must come first: the list query takes its key from the record, and would otherwise
    // tick the users of the warehouse shown before.
    rec.read(row);
    Cand_lvw(Usua_lvw, Alma_usu_sql(QString::number(rec.key())), 2, [](QTreeWidgetItem* item, const Recordset& rs) {
        Icsm_lvw(item, rs.text(3) == u"U" ? QStringLiteral("Usuario") : QStringLiteral("Grupo"));
    });
}

bool frmALMA::Grab_frm(const QString& action)
{
    if (!Grab_rec(rec, action))
        return false;
    // Only a new or an edited warehouse has ticks to store; other actions end with the record.
    if (action != Act::Nuevo && action != Act::Abrir)
        return true;
    // Three ticked users give three key literals and mark the warehouse as restricted; no ticks
    // give an empty list and mark it as open. The list is written only if that mark could be
    // stored.
    QStringList users;
    for (const QString& u : Cand_sel(Usua_lvw, UserKey))
        users << Lite_rgt(u);
    // A warehouse with a list of its own is kept to it; one without is open to every user.
    return Alma_res(QString::number(rec.key()), !users.isEmpty())
           && Cand_grb(QStringLiteral("ALMACENE_USUA"), QStringLiteral("alma_rgt"), Lite_rgt(rec.key()),
                       QStringLiteral("usua_rgt"), users);
}

} // namespace velmor
