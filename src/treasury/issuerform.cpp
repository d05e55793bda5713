/*
 * Builds and runs an entry form for entities with an address, contact details and tax data. Apart
 * from the name, the data is bound to the deta record, which Enti_lee reads and Grab_frm writes
 * after the entity itself. The strict flag of the Kind decides whether the VAT condition may stay
 * empty and whether the C.U.I.T. is checked, both on leaving the box and in Vali_frm. An edit also
 * reads some stored values before the save and puts them back afterwards.
 */
#include "treasury/issuerform.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "documents/entities/entityform.h"
#include "documents/entitylookup.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/numbering.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"
#include "masters/addressparts.h"
#include "treasury/logic/entitysaves.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace velmor {

namespace {

// Domi_add and Domi_lee both take this list, so the address box and the text shown in it work from
// the same columns in the same order.
const QStringList Address{QStringLiteral("dire_end"), QStringLiteral("cpos_end"), QStringLiteral("loca_end"),
                          QStringLiteral("pcia_end"), QStringLiteral("cont_end")};

} // namespace

IssuerForm::IssuerForm(const Kind& kind) : Form(QLatin1String(kind.name), QString::fromUtf8(kind.title)), kind_(kind)
{
    Arma_bar({Act::ABM});
    QGroupBox* para = Fram_add(Inicial_frm(), QStringLiteral("Para_frm"), QStringLiteral("Parámetros"));
    Tent_fij = Ctrl_new<QLabel>(para, QStringLiteral("Tent_fij"));
    Tent_fij->setText(QLatin1String(kind.type));
    para->hide();
    Enti_trb = Long_box(addCode(QStringLiteral("Enti_frm"), QStringLiteral("Enti_trb")),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("enti_ent"));

    Grid grid(Datos());
    Nomb_trb = Long_box(grid.field<QLineEdit>(QStringLiteral("Nomb_trb"), QStringLiteral("Razón Social"), {0, 0, 1, 2}),
                        QStringLiteral("ENTIDADE_PRIN"), QStringLiteral("nomb_ent"));
    // The address box is given deta because Grab_frm has no separate step for the address.
    Domi_trb =
        Domi_add(this, deta, grid.frame(QStringLiteral("Domi_frm"), QStringLiteral("Domicilio"), 1, 0, 1, 2), Address);
    QGroupBox* comu = grid.frame(QStringLiteral("Comu_frm"), QStringLiteral("Medios de Comunicación"), 2, 0, 1, 2);
    Comu_trb_tele = deta.bind(addText(comu, QStringLiteral("Comu_trb_tele"), QStringLiteral("Teléfonos :")),
                              QStringLiteral("tele_end"));
    Comu_trb_mail = deta.bind(addText(comu, QStringLiteral("Comu_trb_mail"), QStringLiteral("e-Mail :")),
                              QStringLiteral("mail_end"));
    Fiva_cbx = grid.field<QComboBox>(deta, QStringLiteral("Fiva_cbx"), QStringLiteral("Condición Frente al I.V.A."),
                                     QStringLiteral("fiva_end"), {3, 0});
    // grid.field returns just the combo, so its frame is looked up by object name once it exists.
    // findChild gives null when no name matches, and Vali_frm dereferences the result on a strict
    // form.
    Fiva_frm = findChild<QGroupBox*>(QStringLiteral("Fiva_frm"));
    QGroupBox* trib = grid.frame(QStringLiteral("Trib_frm"), QStringLiteral("Identificaciones Tributarias"), 3, 1);
    Cuit_trb =
        deta.bind(addText(trib, QStringLiteral("Cuit_trb"), QStringLiteral("C.U.I.T. :")), QStringLiteral("cuit_end"));
    // The Ingresos Brutos number is kept as it was typed.
    Inbr_trb = deta.bind(addText(trib, QStringLiteral("Inbr_trb"), QStringLiteral("Ing. Brutos :")),
                         QStringLiteral("inbr_end"), Bind::AsTyped);
    Obse_trb = grid.field<QLineEdit>(deta, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_end"), {4, 0, 1, 2});
    grid.stretch(0);
    grid.stretch(1);

    Llen_mae(Fiva_cbx, QStringLiteral("CONDFIVA_PRIN"), kind.strict ? QString() : QStringLiteral("<NINGUNA>"));
    // A combo selects its first item when it is filled, so the selection is removed after
    // Llen_mae. The user then has to choose a condition instead of accepting the first one
    // unnoticed.
    if (kind.strict)
        Fiva_cbx->setCurrentIndex(-1);
    if (kind.strict)
        connect(Cuit_trb, &QLineEdit::editingFinished, this, [this] {
            // editingFinished also comes when the focus leaves the box, so the check is skipped
            // while the form is at rest or the box is disabled.
            if (!atRest() && Cuit_trb->isEnabledTo(this))
                Cuit_vld(Cuit_trb, Codi_cbx(Fiva_cbx).text(), cuitFlag());
        });
    Enti_box(
        this, Enti_trb, [this] { return type(); }, Nomb_trb, QString::fromUtf8(kind.item),
        [this](const Recordset* row) { Enti_lee(row); });
    setEntry(Inicial_frm(), Enti_trb);
    Domi_trb->installEventFilter(this);
    Tabi_ord({Enti_trb, Nomb_trb, Domi_trb, Comu_trb_tele, Comu_trb_mail, Fiva_cbx, Cuit_trb, Inbr_trb, Obse_trb});
    resize(640, 460);
}

QString IssuerForm::type() const { return Tent_fij->text(); }

// The identity is checked only where the issuer form shows it; a hidden box lifts the check.
QString IssuerForm::cuitFlag() const
{
    // isVisibleTo leaves the form's own visibility out of account, so the answer is the same
    // before the form is shown. A strict form with the box in view gives "O"; otherwise the flag
    // is "N".
    return kind_.strict && Cuit_trb->isVisibleTo(this) ? QStringLiteral("O") : QStringLiteral("N");
}

void IssuerForm::actionSet(const QString& action)
{
    if (!action.isEmpty())
        Enti_foc(Enti_trb, type(), action);
}

void IssuerForm::Enti_lee(const Recordset* row)
{
    Rest_ctl(!row, {{Nomb_trb, row ? row->field(QStringLiteral("nomb_ent")) : QVariant()}});
    deta.read(row);
    // The address text is composed from several columns, so it is set here from the row, or
    // emptied when there is none.
    Domi_trb->setText(row ? Domi_lee(row, Address) : QString());
    // A form that is not strict goes back to the entry without a code when the read leaves nothing
    // selected. A strict one stays blank, which Vali_frm then refuses.
    if (Fiva_cbx->currentIndex() < 0 && !kind_.strict)
        Sele_cbx(Fiva_cbx, QString());
    if (row && action() == Act::Ver)
        Agre_trb(this, Act::Ver, Deta_trb(Act::Ver));
}

bool IssuerForm::Vali_frm(const QString&)
{
    const bool code = !Enti_fnc(Enti_trb, type(), QString(), QString(), false).isEmpty();
    // The check depends on the VAT condition too, which may have changed since the C.U.I.T. box
    // was left, so it is repeated here.
    const bool cuit = Cuit_vld(Cuit_trb, Codi_cbx(Fiva_cbx).text(), cuitFlag());
    const bool name = Text_req(Nomb_trb);
    bool vat = true;
    // A missing condition counts only on a strict form whose frame is in view. The combo is then
    // coloured and the result is false even if the other three checks pass.
    if (kind_.strict && Fiva_frm->isVisibleTo(this) && Codi_cbx(Fiva_cbx).text().isEmpty()) {
        Colr_fnd(Fiva_cbx, ErrorBackColor);
        vat = false;
    }
    return code && cuit && name && vat;
}

QString IssuerForm::Deta_trb(const QString&) const
{
    return Enti_trb->text() + QStringLiteral(" - ") + Nomb_trb->text();
}

bool IssuerForm::Grab_frm(const QString& action)
{
    const bool writes = action == Act::Nuevo || action == Act::Abrir;
    // This comes before Enti_grb so that refused details leave the entity unwritten.
    if (writes)
        if (const QString why = deta.refusal(); !why.isEmpty())
            return refuse(why);
    // A re-save keeps what these forms do not show: the validity, the restriction and the
    // accounting account the entity has.
    std::optional<EntityKept> kept;
    // These values must be read before Enti_grb, which is called below with an empty account.
    if (action == Act::Abrir)
        kept = Enti_kep(type(), Enti_trb->text());
    const EntitySave row =
        Enti_grb(action, Enti_trb, type(), Nomb_trb->text(), 0, QString(), QString::fromUtf8(kind_.item));
    // Without a key nothing further can be stored; the user gets a message only if Enti_grb gave a
    // reason.
    if (row.key == 0)
        return !row.refusal.isEmpty() && refuse(row.refusal, row.style);
    // The remaining actions finish with Enti_baj, where an empty text means success, and skip the
    // details.
    if (!writes) {
        if (const QString why = Enti_baj(action, row.key); !why.isEmpty())
            return refuse(why);
        return true;
    }
    // For a new entity kept is empty and this step is passed over. On an edit, a failed restore
    // ends the save before the details are written.
    if (kept && !Enti_res(row.key, *kept))
        return false;
    return Deta_grb(row.key, deta.assignments());
}

bool IssuerForm::eventFilter(QObject* watched, QEvent* e)
{
    // Domi_foc sees the event first, and if it returns true the event goes no further; otherwise
    // the base class decides. The constructor installs this filter on Domi_trb.
    return Domi_foc(this, Domi_trb, Comu_trb_tele, watched, e) || Form::eventFilter(watched, e);
}

} // namespace velmor
