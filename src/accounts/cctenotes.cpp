// The current-account form's notes panel: the notes of the selected due dates, added or read.
#include "accounts/FrmCCTE.h"
#include "accounts/logic/duenotes.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/panels.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

using namespace accounts;

// The notes panel over the list.
void FrmCCTE::buildNotes()
{
    Nota_act = Fram_add(Datos(), QStringLiteral("Nota_act"), QString(), Lay::Stack);
    Nota_bar = Ctrl_new<QToolBar>(Nota_act, QStringLiteral("Nota_bar"));
    Nota_dat = Rich_box(Nota_act, QStringLiteral("Nota_dat(0)"), Nota_bar);
    QGroupBox* notaButtons = Fram_add(Nota_act, QStringLiteral("Nota_bot"), QString(), Lay::Row);
    Nota_acc_ok = Row_add<QPushButton>(notaButtons, QStringLiteral("Nota_acc_ok"), QStringLiteral(" V"));
    auto* notaNok = Row_add<QPushButton>(notaButtons, QStringLiteral("Nota_acc_nok"), QStringLiteral("X"));
    connect(Nota_acc_ok, &QPushButton::clicked, this, [this] { Nota_ok(); });
    connect(notaNok, &QPushButton::clicked, this, [this] { Nota_nok(); });
    Nota_act->hide();
}

void FrmCCTE::Nota_abr(bool adding)
{
    Nota_dat->clear();
    if (!adding) {
        const QTreeWidgetItem* row = selectedRow();
        // Columns 0 and 2 together form the key of the due date whose notes are read.
        Nota_dat->setPlainText(Nota_txt({row->text(0).toInt(), row->text(2).toInt()}));
    }
    // Without the accept button the panel can only be read and closed, so reading never reaches
    // Nota_grb.
    Nota_acc_ok->setVisible(adding);
    Nota_act->show();
    Nota_dat->setFocus();
    // Adding locks the list because Nota_ok takes its due dates from the selection at that moment.
    // Reading has already fetched its text and locks nothing.
    if (adding) {
        lockBar(Anal_bar, true);
        Anal_lvw->setEnabled(false);
        Enti_frm->setEnabled(false);
        Tent_frm->setEnabled(false);
    }
}

void FrmCCTE::Nota_ok()
{
    const QString plain = Nota_dat->toPlainText();
    const QList<DueKey> keys = selectedDues();
    // The tests run in this order so that a blank note, or a selection without due dates, writes
    // nothing. The icons follow only when Nota_grb reports success.
    if (!plain.trimmed().isEmpty() && !keys.isEmpty()
        && Nota_grb(this, keys, plain, Nota_dat->toHtml(), par().Usua_par))
        for (int i = 0; i < Anal_lvw->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = Anal_lvw->topLevelItem(i);
            // The same columns decide here as in the key, so headings get no icon. Marking the
            // rows in place spares a new query.
            if (item->isSelected() && item->text(0).toInt() > 0 && item->text(2).toInt() > 0)
                Icrp_lvw(item, QStringLiteral("Notas"), 10);
        }
    Nota_nok();
}

void FrmCCTE::Nota_nok()
{
    // Brings back the button that a reading hid; the unlocking below changes nothing after a
    // reading, which locked nothing.
    Nota_acc_ok->show();
    Anal_lvw->setEnabled(true);
    lockBar(Anal_bar, false);
    Enti_frm->setEnabled(true);
    Tent_frm->setEnabled(true);
    Nota_act->hide();
}

} // namespace velmor
