/*
 * Gives a patient a new number in place of the old one, with the help of two lookups on the same
 * table. prin finds the patient under the current number and otro finds whoever holds the new one.
 * Leaving either box checks it at once through Paci_val or Nuev_val, and Grab_frm repeats both
 * checks before the single update is sent.
 */
#include "clinical/patients/FrmCUIC.h"

#include "clinical/patients/patientlookup.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/convert.h"
#include "framework/vocabulary.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace velmor {

namespace {

const QString NumberTaken = QStringLiteral("C.U.I.C. Existente !!");

} // namespace

FrmCUIC::FrmCUIC() : Form(QStringLiteral("FrmCUIC"), QStringLiteral("CAMBIO DE C.U.I.C."))
{
    Arma_bar({Act::Nuevo, Act::Sep, Act::Aceptar});

    Grid row(Grid(Inicial_frm()).frame(QStringLiteral("Paci_frm"), QStringLiteral("Paciente"), 0, 0));
    Paci_trb = prin.key(row.add<QLineEdit>(QStringLiteral("Paci_trb"), 0, 0), QStringLiteral("paci_pac"),
                        QStringLiteral("Paciente"));
    Colr_fnd(Paci_trb, normalColor());
    Nomb_pac = Long_box(row.add<QLineEdit>(QStringLiteral("Nomb_pac"), 0, 1), QStringLiteral("PACIENTE_PRIN"),
                        QStringLiteral("nomb_pac"));
    Nomb_pac->setEnabled(false);
    row.stretch(1);

    QGroupBox* nuev = Grid(Datos()).frame(QStringLiteral("Nuev_frm"), QStringLiteral("Nuevo CUIC"), 0, 0);
    Nuev_trb = otro.key(addText(nuev, QStringLiteral("Nuev_trb"), QString()), QStringLiteral("paci_pac"),
                        QStringLiteral("C.U.I.C."));

    setEntry(Inicial_frm(), Paci_trb);
    setMasterLookup(Paci_trb, QStringLiteral("VAA"), QStringLiteral("PACI"));
    for (QLineEdit* box : {Paci_trb, Nuev_trb})
        box->installEventFilter(this);
    Tabi_ord({Paci_trb, Nuev_trb});
    resize(560, 260);
}

QStringList FrmCUIC::confirmedActions() const { return {Act::Nuevo}; }

bool FrmCUIC::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Paci_trb && e->type() == QEvent::FocusIn)
        Sele_txt(Paci_trb);
    // The checks show messages and move the focus, so they are held back while no action is chosen
    // or the box is disabled.
    if ((watched == Paci_trb || watched == Nuev_trb) && e->type() == QEvent::FocusOut && leftByUser(e)
        && static_cast<QWidget*>(watched)->isEnabled() && !action().isEmpty()) {
        if (watched == Paci_trb)
            Paci_val();
        else
            Nuev_val();
    }
    return Form::eventFilter(watched, e);
}

void FrmCUIC::Paci_val()
{
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O")));
    if (action() != Act::Nuevo)
        return;
    // With an unknown number the data panel stays closed, so no new number can be entered for a
    // patient who is not there.
    const bool stored = prin.key() != 0;
    if (!stored)
        Exis_msg(QStringLiteral("Paciente"), true);
    Datos()->setEnabled(stored);
    if (stored)
        Nuev_trb->setFocus(Qt::OtherFocusReason);
}

QString FrmCUIC::newNumber() const { return Norm_txt(Nuev_trb->text()); }

void FrmCUIC::Nuev_val()
{
    Nuev_trb->setText(newNumber());
    // A key of 0 means nobody holds the number. The patient's own counts as held, too: changing
    // 120 to 120 is refused here and in Grab_frm.
    if (newNumber().isEmpty() || otro.key() == 0)
        return;
    Mens_box(NumberTaken, MB::Critical);
    Nuev_trb->clear();
}

bool FrmCUIC::Vali_frm(const QString&)
{
    // The name is looked up again instead of taken from the box, so it belongs to the number being
    // saved; empty, it blocks the save as an empty new number does.
    Nomb_pac->setText(Paci_fnc(Paci_trb, QStringLiteral("O")));
    return !newNumber().isEmpty() && !Nomb_pac->text().isEmpty();
}

QString FrmCUIC::Deta_trb(const QString&) const
{
    return Paci_trb->text() + QStringLiteral(" - ") + Nomb_pac->text() + QStringLiteral(" por ") + newNumber();
}

bool FrmCUIC::Grab_frm(const QString& action)
{
    if (action != Act::Nuevo)
        return true;
    // Checked again inside the lock: another workstation may have taken the new number, or
    // changed or deleted this patient, since the boxes were left.
    Nuev_trb->setText(newNumber());
    if (otro.key() != 0) {
        Nuev_trb->clear();
        return refuse(NumberTaken);
    }
    if (prin.key() == 0)
        return refuse(QStringLiteral("Paciente Inexistente !!"), MB::Exclamation);
    return Grab_sql(QStringLiteral("update [PACIENTE_PRIN] set paci_pac = ") + Lite_txt(newNumber()) + prin.where());
}

} // namespace velmor
