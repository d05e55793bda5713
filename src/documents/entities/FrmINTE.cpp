/*
 * Edits the entities whose type is held in the hidden label Tent_fij, set here to "SEC", with
 * their price list, account, observations and three costs. The constructor hands Enti_box a
 * reader, Inte_lee, which fills the boxes from a row or works with null values when there is none.
 * Vali_frm tests code and name. Grab_frm passes the main data to Enti_grb, and the key it returns
 * ties the later statements on ENTIDADE_DETA and ENTIDADE_COST to the same entity.
 */
#include "documents/entities/FrmINTE.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "documents/entities/entityform.h"
#include "documents/entitylookup.h"
#include "documents/logic/entities.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "lookups/masters.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velmor {

namespace {

// The position is the link between a column and its box: index 1 is cost_enc_vari, Cost_trb[1] and
// the label "Variables :". The labels and captions in the constructor must keep this order, or an
// amount would be stored under another cost's name.
const char* const CostColumns[] = {"cost_enc_fijo", "cost_enc_vari", "cost_enc_mobr"};

} // namespace

FrmINTE::FrmINTE() : Form(QStringLiteral("FrmINTE"), QStringLiteral("SECTORES INTERNOS"))
{
    Arma_bar({Act::ABM});
    Enti_trb = Long_box(addCode(QStringLiteral("Enti_frm"), QStringLiteral("Enti_trb")),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));

    Grid grid(Datos());
    Nomb_trb = grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Nombre"), {0, 0, 1, 3});
    Long_box(Nomb_trb, QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent"));
    // The handler captures this and not the box, because Enti_rgx is created further down; the
    // pointer is read when the handler runs.
    Aler_acc = grid.put(
        Aler_img(Datos(), [this] { Avis_vnt(QStringLiteral("ENTI"), Enti_rgx->text(), Nomb_trb->text()); }), 0, 3);
    QGroupBox* costs = grid.frame(QStringLiteral("Cost_frm"), QStringLiteral("Costos"), 1, 0, 1, 4);
    const char* const labels[] = {"Fijos :", "Variables :", "Mano Obra :"};
    const char* const captions[] = {"Costos Fijos", "Costos Variables", "Costos de Mano de Obra"};
    for (int i = 0; i < 3; ++i) {
        Cost_trb[i] =
            cost.bind(Row_add<QLineEdit>(costs, QStringLiteral("Cost_trb(%1)").arg(i), QString::fromUtf8(labels[i])),
                      QLatin1String(CostColumns[i]), Bind::Upper, QString::fromUtf8(captions[i]));
        Cost_trb[i]->setAlignment(Qt::AlignRight);
    }
    List_cbx = grid.field<QComboBox>(QStringLiteral("List_cbx"), QStringLiteral("Lista de Precios"), {2, 0, 1, 2});
    QGroupBox* cuen = grid.frame(QStringLiteral("Cuen_frm"), QStringLiteral("Cuenta Contable"), 2, 2, 1, 2);
    Cuen_trb = Cuen_box(this, cuen, &Nomb_trb_cuen);
    Obse_trb = grid.field<QLineEdit>(QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"), {3, 0, 1, 4});
    Long_box(Obse_trb, QStringLiteral("ENTIDADE_DETA"), QStringLiteral("obse_end"));
    grid.stretch(1);

    QGroupBox* para = grid.frame(QStringLiteral("Parametros"), QStringLiteral("Parámetros"), 4, 0);
    Tent_fij = Ctrl_new<QLabel>(para, QStringLiteral("Tent_fij"), QStringLiteral("SEC"));
    Enti_rgx = Hide_box(para, QStringLiteral("Enti_rgx"));
    para->hide();

    Llen_mae(List_cbx, QStringLiteral("LISTPREC_PRIN"), QStringLiteral("<NINGUNA>"), true);
    // The type is passed as a function, so it is read from the label at each call.
    Enti_box(
        this, Enti_trb, [this] { return type(); }, Nomb_trb, QStringLiteral("Sector Interno"),
        [this](const Recordset* row) { Inte_lee(row); });
    setEntry(Inicial_frm(), Enti_trb);
    Tabi_ord({Enti_trb, Nomb_trb, Cost_trb[0], Cost_trb[1], Cost_trb[2], List_cbx, Cuen_trb, Obse_trb});
    resize(640, 360);
}

QString FrmINTE::type() const { return Tent_fij->text(); }

void FrmINTE::actionSet(const QString& action)
{
    Aler_vis(Aler_acc, action);
    if (!action.isEmpty())
        Enti_foc(Enti_trb, type(), action);
}

void FrmINTE::Inte_lee(const Recordset* row)
{
    // Without a row each column yields a null value, so one list of boxes serves both cases.
    const auto value = [row](const char* column) { return row ? row->field(QLatin1String(column)) : QVariant(); };
    Rest_ctl(!row, {{Enti_rgx, value("enti_rgx")},
                    {Nomb_trb, value("nomb_ent")},
                    {List_cbx, value("list_rgt")},
                    {Cuen_trb, value("cuen_cta")},
                    {Nomb_trb_cuen, value("nomb_cta")},
                    {Obse_trb, value("obse_end")}});
    // No selected entry means that the code matched nothing in the list; the empty code is then
    // selected.
    if (List_cbx->currentIndex() < 0)
        Sele_cbx(List_cbx, QString());
    // A cost shows as the number stored, without the column's trailing zeros.
    for (int i = 0; i < 3; ++i) {
        // A null cost leaves its box empty, while a stored 12.5000 shows as 12,5.
        const QVariant v = value(CostColumns[i]);
        Cost_trb[i]->setText(v.isNull() ? QString()
                                        : Decimal::fromVariant(v).normalized().toString(QLatin1Char(','), -1));
    }
    // This stays last because Deta_trb builds its text from the boxes filled above.
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

bool FrmINTE::Vali_frm(const QString&)
{
    // The code is tested first and its result kept, so that the name is tested as well when the
    // code fails.
    const bool code = !Enti_fnc(Enti_trb, type(), QString(), QString(), false).isEmpty();
    return Text_req(Nomb_trb) && code;
}

QString FrmINTE::Deta_trb(const QString&) const { return Enti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text(); }

bool FrmINTE::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    // The costs are checked before Enti_grb, so a refused amount stops the save before the
    // entity's row is touched.
    if (writes) {
        if (const QString why = cost.refusal(); !why.isEmpty())
            return refuse(why);
    }
    const EntitySave row =
        Enti_grb(action, Enti_trb, type(), Nomb_trb->text(), 0, Cuen_trb->text(), QStringLiteral("Sector Interno"));
    // A zero key ends the save: with an empty refusal it just returns false, otherwise the text is
    // shown in the row's own style.
    if (row.key == 0)
        return !row.refusal.isEmpty() && refuse(row.refusal, row.style);
    // Actions other than "Nuevo" and "Abrir" end here, and an empty answer from Enti_baj means
    // success.
    if (!writes) {
        const QString why = Enti_baj(action, row.key);
        return why.isEmpty() || refuse(why);
    }
    // Kept as text so that the three-value form of arg() accepts it. That form fills the places in
    // one pass, so a "%3" typed in the observations is not taken for a place.
    const QString key = QString::number(row.key);
    // These assignments go into the last statement, after the insert: an update on a missing row
    // would change nothing and still raise no error.
    QStringList costs;
    for (int i = 0; i < 3; ++i)
        costs << QStringLiteral("%1 = %2").arg(QLatin1String(CostColumns[i]), Lite_num(Cost_trb[i]->text()));
    // The sector's cost row may be missing: the entity procedure adds it only for some types.
    return Grab_sql(QStringLiteral("update [ENTIDADE_DETA] set list_rgt = %1, obse_end = %2 where enti_rgt = %3")
                        .arg(Codn_cbx(List_cbx), Lite_nrm(Obse_trb->text()), key))
           && Grab_sql(QStringLiteral("insert into [ENTIDADE_COST] (enti_rgt) select %1 where not exists "
                                      "(select 1 from [ENTIDADE_COST] where enti_rgt = %1)")
                           .arg(key))
           && Grab_sql(QStringLiteral("update [ENTIDADE_COST] set %1 where enti_rgt = %2")
                           .arg(costs.join(QStringLiteral(", ")), key));
}

} // namespace velmor
