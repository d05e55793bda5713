/*
 * Runs the four shortcut buttons of an attention. The constructor ties each action to a key from
 * Keys, and a click passes that key to Acci_bar_Click, which stores it as the bar's Tag and
 * branches to history(), book() or newVoucher(). These read the attention's boxes at the moment of
 * the click, so a change of patient needs no notice to the bar. The box pointers are used without
 * a null check and must outlive the bar's use of them.
 */
#include "clinical/attentions/atenbar.h"

#include "admin/dispatch.h"
#include "clinical/appointments/FrmTURN.h"
#include "clinical/opening.h"
#include "framework/FrmMDIS.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/formwait.h"
#include "framework/panels.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>

namespace velmor {

// The order is a contract: Acci_bar_Click compares by index, the constructor pairs tips and
// pictures by index, and book() reaches its own button by position.
const QStringList AtenBar::Keys{QString(Act::VerComprobante), QString(Act::Vencimiento),
                                QStringLiteral("Solicitud de Estudios"), QStringLiteral("Medicación")};

AtenBar::AtenBar(QWidget* parent, QLineEdit* Paci_trb, QLineEdit* Nomb_pac, QComboBox* Paci_cbx, QLineEdit* Prof_trb)
    : QToolBar(parent), Paci_trb(Paci_trb), Nomb_pac(Nomb_pac), Paci_cbx(Paci_cbx), Prof_trb(Prof_trb)
{
    setObjectName(QStringLiteral("Acci_bar"));
    const QStringList tips{QStringLiteral("Historia Clínica"), QStringLiteral("Turnos"),
                           QStringLiteral("Solicitud de Estudios"), QStringLiteral("Medicación")};
    const QList<QStyle::StandardPixmap> pictures{QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogInfoView,
                                                 QStyle::SP_FileDialogNewFolder, QStyle::SP_FileIcon};
    // A further key needs an entry in both tips and pictures, or the indexing here runs past their
    // end.
    for (int i = 0; i < Keys.size(); ++i) {
        QAction* a = addAction(style()->standardIcon(pictures[i]), QString());
        a->setObjectName(Keys[i]);
        a->setToolTip(tips[i]);
        const QString key = Keys[i];
        connect(a, &QAction::triggered, this, [this, key] { Acci_bar_Click(key); });
    }
}

// Positions count from 1, so button(2) is actions()[1], the appointments; a position outside the
// bar gives null.
QAction* AtenBar::button(int i) const { return actions().value(i - 1); }

void AtenBar::Acci_bar_Click(const QString& key)
{
    setBarTag(this, key);
    if (key == Keys[0])
        history();
    else if (key == Keys[1])
        book();
    else if (key == Keys[2])
        newVoucher(QStringLiteral("FrmESTU"));
    else if (key == Keys[3])
        newVoucher(QStringLiteral("FrmRECE"));
}

void AtenBar::history()
{
    // Stops only when the name and the coverage-independent combo code are both empty; either one
    // is enough to go on.
    if ((Nomb_pac->text() + Codi_cbx(Paci_cbx).text()).isEmpty())
        return;
    Abre_frm(QStringLiteral("FrmCHIS"), QStringLiteral("Paci_trb"), Paci_trb->text(), Act::Ver);
}

void AtenBar::book()
{
    // The form is filled while still unshown; if it can't be made, the button stays enabled.
    Form* f = newFormOrTell(QStringLiteral("FrmTURN"));
    if (!f)
        return;
    if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Paci_trb")))
        box->setText(Paci_trb->text());
    if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Nomb_pac")))
        box->setText(Text_cbx(Paci_cbx));
    if (auto* combo = f->findChild<QComboBox*>(QStringLiteral("Prof_cbx")))
        Sele_cbx(combo, Prof_trb->text());
    // Comes after the boxes are filled, since the refresh is meant to work on the patient just
    // passed.
    if (auto* turn = qobject_cast<FrmTURN*>(f))
        turn->Paci_rfs();
    // The patient, his coverage and the professional come from the attention.
    for (const char* frame : {"Paci_frm", "Cobe_frm", "Efec_frm"})
        if (auto* g = f->findChild<QGroupBox*>(QLatin1String(frame)))
            g->setEnabled(false);
    Most_frm(f, QStringLiteral("0"), QString(), false, Act::Ver);
    // Reached only once the book was opened, so a failed attempt can be repeated.
    button(2)->setEnabled(false);
}

void AtenBar::newVoucher(const QString& className)
{
    // The request takes its number first, as long as the user takes; closing it, or the attention,
    // before ends the wait with nothing passed.
    const QPointer<QObject> self(this);
    Form* opened = Abre_frm(className, QString(), QString(), Act::Nuevo, true);
    Form* f = Espe_frm(self, opened, {}, -1);
    if (!f)
        return;
    // The patient is passed only after the wait, and then locked so that the voucher stays with
    // the attention's patient.
    if (auto* box = f->findChild<QLineEdit*>(QStringLiteral("Paci_trb"))) {
        box->setText(Paci_trb->text());
        box->setReadOnly(true);
        box->setFocus();
    }
}

} // namespace velmor
