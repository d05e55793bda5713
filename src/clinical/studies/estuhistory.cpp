/*
 * Shows a patient's history lazily: a change of patient only empties the grid and the text, and
 * they are filled when the widget is on screen. Showing the widget and changing the patient both
 * lead to one build step, which skips a patient already built. Bar words and double clicks on the
 * grid go to one shared view object, made at the first use.
 */
#include "clinical/studies/estuhistory.h"

#include "clinical/atenhistoryview.h"
#include "clinical/historygrid.h"
#include "clinical/opening.h"
#include "core/params.h"
#include "framework/actions.h"
#include "framework/commandbar.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

EstuHistory::EstuHistory(QWidget* parent, Form* form, QLineEdit* name) : QWidget(parent), form_(form), name_(name)
{
    setObjectName(QStringLiteral("EstuHistory"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    bar_ = AtenHistoryView::Hist_bar_new(this, [this](const QString& word) { Hist_bot(word); });
    grid_ = Ctrl_new<QTableWidget>(this, QStringLiteral("Hist_hoj"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Hist_bot(Act::Ver); });
    text_ = Ctrl_new<QTextEdit>(this, QStringLiteral("Hist_trb"));
    text_->setReadOnly(true);
    text_->hide();
}

void EstuHistory::setPatient(const QString& number, const QString& professional)
{
    patient_ = number;
    professional_ = professional;
    // Forgetting the built patient makes even the same number build again, since the grid and text
    // have just been emptied.
    builtFor_.clear();
    grid_->setRowCount(0);
    text_->clear();
    if (isVisible())
        Hist_arm();
}

void EstuHistory::Hist_arm()
{
    // Nothing is built without a patient, nor twice for the same one, so switching tabs back and
    // forth costs no new reading.
    if (patient_.isEmpty() || patient_ == builtFor_)
        return;
    HistoryRequest request;
    request.patient = patient_;
    request.professional = professional_;
    request.full = true;
    Armahist(request, grid_, text_);
    // A history that gave no rows is not marked as built, so the next showing asks for it again.
    builtFor_ = grid_->rowCount() > 0 ? patient_ : QString();
}

void EstuHistory::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Hist_arm();
}

void EstuHistory::Hist_bot(const QString& word)
{
    // The name is read from its box through the lambda, not copied when the view is made.
    if (!view_)
        view_ =
            new AtenHistoryView(form_, text_, grid_, bar_, [this] { return name_->text(); }, {.keepLineBreaks = true});
    view_->Acci_his(word);
}

} // namespace velmor
