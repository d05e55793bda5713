/*
 * Edits one cash-fund movement: the constructor binds the boxes to the columns of FONDOS_PRIN
 * through rec, and the base form drives the rest by action. actionSet puts a number in the code
 * box, the code read fills the boxes from the row found, Vali_frm checks them and Grab_frm writes
 * them. Grab_frm leaves the number in saved_, and the handler of confirmed takes it from there to
 * print the voucher once the save is over. Impu_clk lets the chosen imputation preset the sense
 * and the form of payment of a new movement.
 */
#include "funds/FrmFOND.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/lookups.h"
#include "framework/numbering.h"
#include "framework/seams.h"
#include "framework/vocabulary.h"
#include "funds/fundvoucher.h"
#include "lookups/logic/codes.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace velmor {

namespace {

// A movement's number: eight digits ("15" is 00000015, letters 00000000).
QString eight(const QString& typed) { return QString::number(Val_num(typed)).rightJustified(8, QLatin1Char('0')); }

} // namespace

FrmFOND::FrmFOND() : Form(QStringLiteral("FrmFOND"), QStringLiteral("MOVIMIENTOS DE FONDOS"))
{
    Arma_bar({Act::Nuevo, Act::Abrir, Act::Ver, Act::Sep, Act::Anular, Act::Eliminar, Act::Sep, Act::Imprimir, Act::Sep,
              Act::Aceptar});
    Fond_trb = rec.key(addCode(QStringLiteral("Fond_frm"), QStringLiteral("Fond_trb"), QStringLiteral("Nº Movim.")),
                       QStringLiteral("fond_fnd"), QStringLiteral("Movimiento de Fondos"));
    Busq_box(Fond_trb, QStringLiteral("FOND"));
    Grid grid(Datos());
    Impu_cbx = grid.field<QComboBox>(rec, QStringLiteral("Impu_cbx"), QStringLiteral("Imputación"),
                                     QStringLiteral("apli_rgt"), {0, 0, 1, 2}, Bind::Required);
    Fech_trb = grid.field<QDateEdit>(rec, QStringLiteral("Fech_trb"), QStringLiteral("Fecha"),
                                     QStringLiteral("fech_fnd"), {1, 0});
    Comp_trb = grid.field<QLineEdit>(rec, QStringLiteral("Comp_trb"), QStringLiteral("Comprobante Asociado"),
                                     QStringLiteral("comp_fnd"), {1, 1});
    // The option's index is the sense plus one: there is no member 1.
    Tipo_trb =
        rec.bind(grid.put(new OptionGroup(Datos(), QStringLiteral("Tipo_frm"), QStringLiteral("Tipo de Movimiento"),
                                          {{"Tipo_trb(2)", "Ingreso", "1"}, {"Tipo_trb(0)", "Egreso", "-1"}}),
                          2, 0),
                 QStringLiteral("movi_fnd"));
    Fpag_cbx = grid.field<QComboBox>(rec, QStringLiteral("Fpag_cbx"), QStringLiteral("Forma de Pago"),
                                     QStringLiteral("fpag_fnd"), {2, 1}, Bind::Required);
    Impo_trb = grid.field<QLineEdit>(rec, QStringLiteral("Impo_trb"), QStringLiteral("Importe"),
                                     QStringLiteral("impo_fnd"), {3, 0});
    Obse_trb = grid.field<QLineEdit>(rec, QStringLiteral("Obse_trb"), QStringLiteral("Observaciones"),
                                     QStringLiteral("obse_fnd"), {3, 1});
    grid.stretch(1);
    Llen_mae(Impu_cbx, QStringLiteral("APLICACI_PRIN"), {}, true);
    Llen_mae(Fpag_cbx, QStringLiteral("FORMPAGO_PRIN"));
    setMasterLookup(Impu_cbx, QStringLiteral("PR"), QStringLiteral("IMPC"));
    connect(Impu_cbx, &QComboBox::activated, this, [this] { Impu_clk(); });
    // The amount as it will be stored: "1.234,5" shows 1234,50 once left; a text that is no
    // number stays as typed and is refused.
    connect(Impo_trb, &QLineEdit::editingFinished, this, [this] {
        LineField box(Impo_trb);
        if (const std::optional<Decimal> value =
                Valr_col(box, QStringLiteral("Importe"), QStringLiteral("FONDOS_PRIN"), QStringLiteral("impo_fnd")))
            Impo_trb->setText(Form_num(QVariant::fromValue(*value), QStringLiteral("#####0.00")));
    });

    // The voucher prints once the save is over, when the imputation asks for it.
    connect(this, &Form::confirmed, this, [this](const QString& action) {
        // Fond_prn is asked only for these three actions, so annulling or deleting prints nothing.
        // The number comes from saved_ and not from the box, which actionSet rewrites.
        if ((action == Act::Nuevo || action == Act::Abrir || action == Act::Imprimir) && Fond_prn(saved_))
            Fond_imp(saved_);
    });
    setRecord(rec, Impu_cbx);
    // The record's standard read is kept and two steps are replaced. The typed number is padded
    // before the search, so 15 finds 00000015. When no row is found, the defaults go in after
    // rec.read, which would otherwise overwrite them: today's date and an outflow.
    CodeRead read = rec.codeRead(Impu_cbx);
    read.normalise = eight;
    read.fill = [this](const Recordset* row) {
        rec.read(row);
        if (!row) {
            Fech_trb->setDate(seams().now().date());
            Tipo_trb->setCode(QStringLiteral("-1"));
        }
    };
    setCodeRead(read);
    Anul_grd(rec);
    Sele_foc(Fond_trb);
    // A new movement's number is drawn on saving: it is never typed.
    Bloq_foc(Fond_trb, [this] { return action() == Act::Nuevo; });
    // The option buttons are fetched by their code, not by their position: the outflow comes first
    // here although the group lists the inflow first.
    Tabi_ord({Fond_trb, Impu_cbx, Fech_trb, Comp_trb, Tipo_trb->button(QStringLiteral("-1")),
              Tipo_trb->button(QStringLiteral("1")), Fpag_cbx, Impo_trb, Obse_trb});
    resize(600, 320);
}

void FrmFOND::actionSet(const QString& action)
{
    if (action.isEmpty())
        return;
    // Only Nuevo passes 1, as Grab_frm does when it draws the number again. What is shown here is
    // therefore a proposal, and the stored number can differ from it.
    Prop_trb(Fond_trb,
             Nume_max(QStringLiteral("FONDOS_PRIN"), QStringLiteral("fond_fnd"), action == Act::Nuevo ? 1 : 0));
    Fond_trb->selectAll();
}

// A new movement takes its imputation's usual sense and form of payment.
void FrmFOND::Impu_clk()
{
    // Outside Nuevo the movement keeps the sense and payment it was stored with, even if its
    // imputation is changed.
    if (action() != Act::Nuevo || Codi_cbx(Impu_cbx).text().isEmpty())
        return;
    const Recordset rs = Abre_prm(QStringLiteral("select movi_apl, fpag_apl from [APLICACI_PRIN] where apli_rgt = $1"),
                                  {Codn_cbx(Impu_cbx).toInt()});
    if (!rs.isOpen() || rs.eof())
        return;
    // Only 1 gives an inflow; any other stored value falls to the outflow, so one of the two
    // options is always set.
    Tipo_trb->setCode(rs.field(0).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("-1"));
    Sele_cbx(Fpag_cbx, rs.text(1).trimmed());
}

bool FrmFOND::Vali_frm(const QString& action)
{
    // The base check runs first and its result is only kept, so a wrong amount is coloured even
    // when another field has already failed. The amount must be above zero because the sense is
    // held apart in Tipo_trb: an outflow of 50 is entered as 50 with Egreso, and -50 is refused.
    const bool rest = Form::Vali_frm(action);
    const std::optional<Decimal> typed =
        typedNumber(Impo_trb->text(), Deci_col(QStringLiteral("FONDOS_PRIN"), QStringLiteral("impo_fnd")));
    const bool amount = typed && *typed > Decimal(0);
    if (!amount)
        Colr_fnd(Impo_trb, ErrorBackColor);
    return rest && amount;
}

QString FrmFOND::Deta_trb(const QString&) const
{
    return Fond_trb->text() + QStringLiteral(" - ") + Codi_cbx(Impu_cbx).text() + QStringLiteral("  ")
           + Text_cbx(Impu_cbx);
}

QStringList FrmFOND::confirmedActions() const
{
    return {Act::Nuevo, Act::Abrir, Act::Anular, Act::Eliminar, Act::Imprimir};
}

bool FrmFOND::Grab_frm(const QString& action)
{
    // Printing writes nothing but its work-log entry; the voucher follows the confirmation.
    if (action == Act::Imprimir) {
        saved_ = Fond_trb->text();
        return true;
    }
    // A new movement's number is drawn again inside the lock: another workstation may have
    // taken the one proposed.
    if (action == Act::Nuevo) {
        const QString number = Nume_max(QStringLiteral("FONDOS_PRIN"), QStringLiteral("fond_fnd"), 1);
        // An empty number means there is none left to give; the save stops here, before anything
        // is written.
        if (number.isEmpty())
            return refuse(QStringLiteral("La Numeración de Movimientos de Fondos Está Agotada !!"));
        Fond_trb->setText(number);
    }
    // The record goes first because the update below finds its row by rec.key(); if it fails,
    // saved_ keeps its former value.
    if (!Grab_rec(rec, action))
        return false;
    saved_ = Fond_trb->text();
    // The current user is stamped on new and edited movements, so an edit replaces the earlier
    // name. Annulling and deleting end in success without it. The voucher's query joins the user
    // through usua_fnd, so a movement needs this stamp to have its data printed.
    return (action != Act::Nuevo && action != Act::Abrir)
           || Grab_prm(QStringLiteral("update [FONDOS_PRIN] set usua_fnd = $2 where fond_rgt = $1"),
                       {rec.key(), par().Usua_par});
}

} // namespace velmor
