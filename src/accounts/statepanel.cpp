/*
 * Shows a panel inside an account form in which the user gives a document a new state and sees its
 * history. Opening it stores the document key, fills the combo and the history and blocks the
 * form's data area; confirming saves and then closes through the same path as cancelling. The
 * queries and the save come from the ecmp functions of docqueries.
 */
#include "accounts/statepanel.h"

#include "core/params.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "docqueries/logic/documentstates.h"
#include "framework/combos.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace velmor {

StatePanel::StatePanel(Form* form, QWidget* datos) : form_(form), datos_(datos)
{
    frame_ = form->Body_new<QGroupBox>(QStringLiteral("Ecmp_frm_asig"), QStringLiteral("Asignar Estado"));
    layOut(frame_, Lay::Stack);
    combo_ = Ctrl_new<QComboBox>(frame_, QStringLiteral("Ecmp_cbx_asig"));
    history_ = Ctrl_new<QTreeWidget>(frame_, QStringLiteral("Ecmp_lvw"));
    history_->setRootIsDecorated(false);
    Cols_lvw(history_, QStringLiteral("<Estado") + QString(35, QLatin1Char(' '))
                           + QStringLiteral("|<Fecha Comp.|<Fecha Cmpl.|<Responsable|"));
    QGroupBox* buttons = Fram_add(frame_, QStringLiteral("Ecmp_bot"), QString(), Lay::Row);
    auto* ok = Row_add<QPushButton>(buttons, QStringLiteral("Ecmp_acc_ok"), QStringLiteral(" V"));
    auto* nok = Row_add<QPushButton>(buttons, QStringLiteral("Ecmp_acc_nok"), QStringLiteral("X"));
    // The handlers hold a pointer to this panel, and the connections last until the form or the
    // button goes, so the panel must live as long as they can fire.
    QObject::connect(ok, &QPushButton::clicked, form, [this] { confirm(); });
    QObject::connect(nok, &QPushButton::clicked, form, [this] { cancel(); });
    frame_->hide();
}

bool StatePanel::isShown() const { return frame_->isVisible(); }

void StatePanel::open(const QString& document)
{
    // A row whose text is no document key (an entity, the opening or totals row) is offered nothing.
    document_ = document.toInt();
    Llen_cbx(combo_, ecmp::Esta_sql(document_, par().Urgt_par), QString::number(ecmp::Esta_act(document_)));
    // Leaving here, before the frame is shown and the data area disabled, keeps the form usable
    // when there is nothing to offer.
    if (combo_->count() == 0) {
        Mens_box(QStringLiteral("No Dispone de Estados para Asignar !!"), MB::Critical);
        return;
    }
    // The tree is reused between openings, so the rows of the previous document must go first.
    history_->clear();
    for (Recordset rs = Abre_rst(ecmp::Hist_sql(document_)); !rs.eof(); rs.moveNext())
        Agre_lvw(history_, {rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4)});
    frame_->show();
    combo_->setFocus();
    // The data area stays disabled until cancel() runs, so the user cannot work in it while the
    // panel is waiting for an answer.
    datos_->setEnabled(false);
}

void StatePanel::confirm()
{
    // The document is the one stored by open(), not read again from the list.
    ecmp::Esta_grb(form_, form_->process(), document_, Codi_cbx(combo_).text().toInt(), par().Usua_par);
    cancel();
}

// Undoes the last steps of open() and writes nothing. Each way of closing the panel must pass
// here, or the data area would stay disabled.
void StatePanel::cancel()
{
    frame_->hide();
    datos_->setEnabled(true);
}

} // namespace velmor
