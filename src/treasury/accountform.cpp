/*
 * Builds and runs an entry form for one kind of entity, with the type code, owner type and
 * captions taken from a Kind. The constructor creates the boxes and binds some of them to deta,
 * while the name, number and accounting account are handled by hand. Enti_lee fills both groups
 * from a row or clears them when there is none. Vali_frm checks the input, and Grab_frm writes the
 * entity first because the number and the details are stored under the key it returns.
 */
#include "treasury/accountform.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/entities/entityform.h"
#include "documents/entitylookup.h"
#include "framework/combos.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/masters.h"
#include "treasury/logic/entitysaves.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velmor {

AccountForm::AccountForm(const Kind& kind) : Form(QLatin1String(kind.name), QString::fromUtf8(kind.title)), kind_(kind)
{
    Arma_bar({Act::ABM});
    // This group is hidden because it carries state, not input: Tent_fij holds the type code that
    // type() returns, and Enti_rgx the key that the alert button passes on.
    QGroupBox* para = Fram_add(Inicial_frm(), QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Tent_fij = Ctrl_new<QLabel>(para, QStringLiteral("Tent_fij"));
    Tent_fij->setText(QLatin1String(kind.type));
    Enti_rgx = Hide_box(para, QStringLiteral("Enti_rgx"));
    para->hide();
    Enti_trb = Long_box(addCode(QStringLiteral("Enti_frm"), QStringLiteral("Enti_trb")),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));

    Grid grid(Datos());
    Nomb_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"), {0, 0, 1, 2}),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent"));
    // The lambda reads both boxes when it is called, so it works with the entity loaded at that
    // time.
    Aler_acc = grid.put(
        Aler_img(Datos(), [this] { Avis_vnt(QStringLiteral("ENTI"), Enti_rgx->text(), Nomb_trb->text()); }), 0, 2);
    Alte_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Alte_trb"), QString::fromUtf8(kind.number), {1, 0}),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("alte_ent"));
    // Fields created with deta are tied to a column and travel through deta.read and
    // deta.assignments. Nomb_trb and Alte_trb have no such tie, so a box added like them also
    // needs a line in Enti_lee and one in Grab_frm.
    Enti_cbx = grid.field<QComboBox>(deta, QStringLiteral("Enti_cbx"), QString::fromUtf8(kind.related),
                                     QStringLiteral("enti_rgt_agru"), {1, 1, 1, 2}, Bind::Required);
    Mone_cbx = grid.field<QComboBox>(deta, QStringLiteral("Mone_cbx"), QStringLiteral("Moneda"),
                                     QStringLiteral("mone_end"), {2, 0}, Bind::Required);
    QGroupBox* cuen = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable"), 2, 1, 1, 2);
    Cuen_trb = Cuen_box(this, cuen, &Nomb_trb_cuen);
    Ctim_cbx = grid.field<QComboBox>(deta, QStringLiteral("Ctim_cbx"), QStringLiteral("Categoría Impositiva"),
                                     QStringLiteral("ctim_rgt"), {3, 0});
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_end"), {3, 1, 1, 2});
    grid.stretch(1);

    // Only entities of the owner type are offered: an owner of "BAN" gives the condition tent_ent
    // = 'BAN'.
    Llen_mae(Enti_cbx, QStringLiteral("ENTIDADE_PRIN"), {}, true,
             QStringLiteral("tent_ent = '%1'").arg(QLatin1String(kind.owner)));
    Llen_mae(Mone_cbx, QStringLiteral("MONEDAS_PRIN"));
    Llen_mae(Ctim_cbx, QStringLiteral("CATEIMPO_PRIN"), QStringLiteral("<NINGUNA>"), true,
             QStringLiteral("tcti_cti = 'E'"));
    setMasterLookup(Mone_cbx, QStringLiteral("EDB"));
    setMasterLookup(Ctim_cbx, QStringLiteral("NCE"));
    Enti_box(
        this, Enti_trb, [this] { return type(); }, Nomb_trb, QString::fromUtf8(kind.item),
        [this](const Recordset* row) { Enti_lee(row); });
    setEntry(Inicial_frm(), Enti_trb);
    Tabi_ord({Enti_trb, Nomb_trb, Alte_trb, Enti_cbx, Mone_cbx, Cuen_trb, Ctim_cbx, Obse_trb});
    resize(640, 340);
}

QString AccountForm::type() const { return Tent_fij->text(); }

void AccountForm::actionSet(const QString& action)
{
    Aler_vis(Aler_acc, action);
    // An empty action still reaches the alert button above, but leaves the code box alone.
    if (!action.isEmpty())
        Enti_foc(Enti_trb, type(), action);
}

void AccountForm::Enti_lee(const Recordset* row)
{
    // Without a row each value is an invalid QVariant, so the same list below serves for filling
    // and for clearing.
    const auto value = [row](const char* column) { return row ? row->field(QLatin1String(column)) : QVariant(); };
    Rest_ctl(!row, {{Enti_rgx, value("enti_rgx")},
                    {Nomb_trb, value("nomb_ent")},
                    {Alte_trb, value("alte_ent")},
                    {Cuen_trb, value("cuen_cta")},
                    {Nomb_trb_cuen, value("nomb_cta")}});
    deta.read(row);
    // This follows deta.read because the currency combo is bound to deta, and the read would
    // otherwise have the last word on it.
    if (!row && kind_.localCurrency)
        Sele_cbx(Mone_cbx, inicio().Mone_par);
    // Deta_trb builds its text from the boxes, so this has to come after Rest_ctl has put the name
    // in place.
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

bool AccountForm::Vali_frm(const QString& action)
{
    // Each check runs into its own variable before they are combined. Chained directly with &&,
    // the first failure would keep the later checks from running.
    const bool code = !Enti_fnc(Enti_trb, type(), QString(), QString(), false).isEmpty();
    const bool rest = Form::Vali_frm(action);
    const bool name = Text_req(Nomb_trb);
    return code && rest && name;
}

QString AccountForm::Deta_trb(const QString&) const
{
    // Code "15" and name "Caja chica" give "15 - Caja chica".
    return Enti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text();
}

bool AccountForm::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    // Refused details stop the save here, before Enti_grb has written anything.
    if (writes)
        if (const QString why = deta.refusal(); !why.isEmpty())
            return refuse(why);
    const EntitySave row =
        Enti_grb(action, Enti_trb, type(), Nomb_trb->text(), 0, Cuen_trb->text(), QString::fromUtf8(kind_.item));
    // A key of 0 means there is no entity to go on with. With a refusal text the user is told;
    // without one the result is a plain false.
    if (row.key == 0)
        return !row.refusal.isEmpty() && refuse(row.refusal, row.style);
    // Actions other than Nuevo and Abrir end here: Enti_baj answers with an empty text on success,
    // and neither number nor details are written.
    if (!writes) {
        if (const QString why = Enti_baj(action, row.key); !why.isEmpty())
            return refuse(why);
        return true;
    }
    // The details are written only if the number was stored, and a failure of either makes the
    // whole save false.
    return Alte_grb(row.key, Alte_trb->text()) && Deta_grb(row.key, deta.assignments());
}

} // namespace velmor
