// The current-account form's management panel: the contacts of collection and payment management and the entity's
// information text.
#include "accounts/FrmCCTE.h"
#include "accounts/cctemodes.h"
#include "accounts/claims.h"
#include "accounts/logic/claims.h"
#include "core/values.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/panels.h"
#include "framework/vocabulary.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;
using namespace ccte;

// The management panel, over the list's frame.
void FrmCCTE::buildManagement()
{
    Gest_act = Body_new<QGroupBox>(QStringLiteral("Gest_act"), QString());
    layOut(Gest_act, Lay::Stack);
    Gest_trb_hist = Rich_box(Gest_act, QStringLiteral("Gest_trb_hist"));
    Gest_trb_hist->setReadOnly(true);
    Gehi_acc_nok = Ctrl_new<QPushButton>(Gest_act, QStringLiteral("Gehi_acc_nok"), QStringLiteral("X"));
    // The toolbar is created before the text box because Rich_box is given it.
    Gest_bar = Ctrl_new<QToolBar>(Gest_act, QStringLiteral("Gest_bar"));
    Gest_trb_actu = Rich_box(Gest_act, QStringLiteral("Gest_trb_actu"), Gest_bar);
    QGroupBox* next = Fram_add(Gest_act, QStringLiteral("Fech_frm_prox"), QStringLiteral("Próx. LLamado"), Lay::Row);
    Fech_trb_prox = Ctrl_lay<QDateEdit>(qobject_cast<QBoxLayout*>(rowLayout(next)), QStringLiteral("Fech_trb_prox"));
    Avis_trb = Row_add<QCheckBox>(next, QStringLiteral("Avis_trb"), QStringLiteral("Aviso"));
    Gest_trb_info = Rich_box(Gest_act, QStringLiteral("Gest_trb_info"));
    QGroupBox* gestButtons = Fram_add(Gest_act, QStringLiteral("Gest_bot"), QString(), Lay::Row);
    auto* ante = Ctrl_new<QToolButton>(gestButtons, QStringLiteral("Gest_acc_ante"));
    ante->setIcon(actionIcon(Act::Bibliografia));
    ante->setToolTip(QStringLiteral("Ver Histórico de Contactos"));
    Gest_acc_ok = Row_add<QPushButton>(gestButtons, QStringLiteral("Gest_acc_ok"), QStringLiteral(" V"));
    auto* gestNok = Row_add<QPushButton>(gestButtons, QStringLiteral("Gest_acc_nok"), QStringLiteral("X"));
    connect(ante, &QToolButton::clicked, this, [this] { Gest_his(); });
    connect(Gehi_acc_nok, &QPushButton::clicked, this, [this] {
        // The history closes together with its own X button, and the new contact under it is
        // reached again.
        Gest_trb_hist->hide();
        Gehi_acc_nok->hide();
    });
    connect(Gest_acc_ok, &QPushButton::clicked, this, [this] { Gest_ok(); });
    connect(gestNok, &QPushButton::clicked, this, [this] { Gest_nok(); });
    Gest_trb_info->installEventFilter(this);
    Gest_act->hide();
}

void FrmCCTE::Gest_abr(bool history)
{
    Gest_trb_hist->setVisible(history);
    Gehi_acc_nok->hide();
    // The information box holds the text of the entity on screen whichever way the panel opens:
    // closing it compares with what was loaded, and writes to the entity it was loaded for.
    infoEntity_ = shownEntity_;
    Gest_trb_info->setHtml(Info_lee(infoEntity_));
    // The comparison text is taken back from the box, not from what Info_lee returned: QTextEdit
    // writes HTML in its own form, so a comparison with the loaded text could report a change that
    // nobody made.
    infoShown_ = Gest_trb_info->toHtml();
    if (!history) {
        Gest_trb_actu->clear();
        // A new contact proposes the next call a week ahead: opened on 3 March, it shows 10 March.
        Fech_trb_prox->setDate(today().addDays(7));
    }
    Gest_acc_ok->setVisible(!history);
    // The panel must be shown before Gest_his runs. That method asks whether the accept button is
    // visible, and Qt answers no for a child while its parent is hidden.
    Gest_act->show();
    if (history)
        Gest_his();
    else
        Gest_trb_actu->setFocus();
    // The list and the entity frames stay locked until Gest_nok, so the entity and the selected
    // rows that Gest_ok reads are those the panel was opened for.
    lockBar(Anal_bar, true);
    Anal_lvw->setEnabled(false);
    Enti_frm->setEnabled(false);
    Tent_frm->setEnabled(false);
}

void FrmCCTE::Gest_his()
{
    Gest_trb_hist->setPlainText(Recl_his(shownEntity_));
    Gest_trb_hist->show();
    // The history gets its own X only over a new contact, which the visible accept button tells.
    // Opened for reading alone, it has no contact beneath to go back to, and the panel's X closes
    // it.
    Gehi_acc_nok->setVisible(Gest_acc_ok->isVisible());
    Gest_trb_hist->setFocus();
}

void FrmCCTE::Gest_ok()
{
    // A refusal leaves the panel open with everything typed still in it.
    if (Refu_pnl(Gest_act))
        return;
    Claim c;
    c.entity = shownEntity_;
    c.entityCode = shownCode_;
    c.entityName = Nomb_trb_enti->text();
    c.nextCall = Fech_trb_prox->date();
    c.plain = Gest_trb_actu->toPlainText();
    c.rich = Gest_trb_actu->toHtml();
    c.remind = Avis_trb->isChecked();
    for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
        // Blank or non-numeric text converts to 0, so headings and the added interest row drop out
        // even when selected. The amount is the sum of columns 5 and 6, whichever of them holds
        // it.
        if (item->isSelected() && item->text(0).toInt() > 0 && item->text(2).toInt() > 0)
            c.dues << ClaimDue{item->text(0).toInt(), item->text(2).toInt(),
                               Valr_imp(item->text(5)) + Valr_imp(item->text(6))};
    }
    Recl_grb(this, c);
    Gest_nok();
}

void FrmCCTE::Gest_nok()
{
    // This must precede hiding the panel, because Info_lost does nothing once the panel is
    // invisible. Accepting also ends here, so the information text is saved by either button.
    Info_lost();
    Gest_acc_ok->show();
    Anal_lvw->setEnabled(true);
    lockBar(Anal_bar, false);
    Enti_frm->setEnabled(true);
    Tent_frm->setEnabled(true);
    Gest_act->hide();
}

// The entity's text is written only when it changed, in both its forms.
void FrmCCTE::Info_lost()
{
    if (!Gest_act->isVisible() || infoEntity_ == 0 || Gest_trb_info->toHtml() == infoShown_)
        return;
    // The remembered text moves on only after a successful write, so a failed one is tried again
    // at the next call.
    if (Info_grb(infoEntity_, Gest_trb_info->toPlainText(), Gest_trb_info->toHtml()))
        infoShown_ = Gest_trb_info->toHtml();
}

} // namespace velmor
