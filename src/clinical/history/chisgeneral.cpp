/*
 * Shows the patient's summary in a grid and a document, both filled in one go by Armahist from the
 * shared state. The commands of the bar, of a double click on the grid and of the form's Ctrl keys
 * all enter through Hist_bot, which hands them to one AtenHistoryView.
 */
#include "clinical/history/chisgeneral.h"

#include "clinical/atenevolution.h"
#include "clinical/atenhistoryview.h"
#include "clinical/history/chisstate.h"
#include "clinical/historygrid.h"
#include "clinical/opening.h"
#include "core/params.h"
#include "framework/actions.h"
#include "framework/commandbar.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/seams.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"
#include "framework/worklog.h"

#include <QAction>
#include <QHash>
#include <QHeaderView>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

ChisGeneral::ChisGeneral(QWidget* parent, const ChisState* state) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ChisGeneral"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Hist_bar = AtenHistoryView::Hist_bar_new(this, [this](const QString& word) { Hist_bot(word); });
    Hist_hoj = Ctrl_new<QTableWidget>(this, QStringLiteral("Hist_hoj"));
    Hist_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Hist_hoj->verticalHeader()->hide();
    Hist_hoj->setWordWrap(true);
    connect(Hist_hoj, &QTableWidget::cellDoubleClicked, this, [this] { Hist_bot(Act::Ver); });
    Hist_trb = Ctrl_new<QTextEdit>(this, QStringLiteral("Hist_trb"));
    Hist_trb->setReadOnly(true);
    // The document starts hidden, so the grid is what the tab first shows.
    Hist_trb->hide();
    layout->setStretchFactor(Hist_hoj, 1);
    layout->setStretchFactor(Hist_trb, 1);
}

// Both widgets go to the same call, so grid and document describe the same patient and filters.
// The current date comes from seams() and not straight from the system clock.
void ChisGeneral::Arma_his()
{
    Armahist({state_->number, state_->professional, state_->filters.diagnosis, state_->filters.episode, true,
              seams().now().date()},
             Hist_hoj, Hist_trb);
}

void ChisGeneral::Hist_bot(const QString& word)
{
    // The view is made at the first command and kept for the later ones. It gets the name as a
    // function, so it reads the patient loaded at that moment and not the one present when it was
    // made.
    if (!view_)
        view_ = new AtenHistoryView(state_->form, Hist_trb, Hist_hoj, Hist_bar, [this] { return state_->name; },
                                    {.runMacro = true, .markOutput = true, .opens = QStringLiteral("AERIL")});
    view_->Acci_his(word);
}

} // namespace velmor
