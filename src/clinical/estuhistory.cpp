/*
 * A history panel for a host form that puts off building until it is on screen. setPatient stores
 * the patient and empties both views; Hist_arm then builds them, at once if the panel is visible
 * or else from showEvent, and builtFor_ keeps it from building the same patient twice. Output and
 * opening work from the grid, and the host form's action and title are borrowed during an output
 * and then given back.
 */
#include "clinical/estuhistory.h"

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

namespace {

const QString Word = QStringLiteral("Word");

} // namespace

EstuHistory::EstuHistory(QWidget* parent, Form* form, QLineEdit* name) : QWidget(parent), form_(form), name_(name)
{
    setObjectName(QStringLiteral("EstuHistory"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    bar_ =
        Tool_new(this, QStringLiteral("Hist_bar"), {Act::Ver, Word, Act::Sep, Act::Imprimir, Act::Guardar, Act::Enviar},
                 [this](const QString& word) { Hist_bot(word); });
    grid_ = Ctrl_new<QTableWidget>(this, QStringLiteral("Hist_hoj"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Hist_bot(Act::Ver); });
    text_ = Ctrl_new<QTextEdit>(this, QStringLiteral("Hist_trb"));
    text_->setReadOnly(true);
    text_->hide();
}

// Clearing builtFor_ makes a call with the same patient rebuild the history, so this also serves
// as a refresh. An empty number just leaves both views blank.
void EstuHistory::setPatient(const QString& number, const QString& professional)
{
    patient_ = number;
    professional_ = professional;
    builtFor_.clear();
    grid_->setRowCount(0);
    text_->clear();
    if (isVisible())
        Hist_arm();
}

void EstuHistory::Hist_arm()
{
    if (patient_.isEmpty() || patient_ == builtFor_)
        return;
    HistoryRequest request;
    request.patient = patient_;
    request.professional = professional_;
    request.full = true;
    Armahist(request, grid_, text_);
    // Only a history with rows counts as built. A patient with none leaves this empty, so each
    // later show looks again and picks up events recorded meanwhile.
    builtFor_ = grid_->rowCount() > 0 ? patient_ : QString();
}

// Show events also come when a minimized window is restored; the check in Hist_arm makes those
// repeats cost nothing once the history is built.
void EstuHistory::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    Hist_arm();
}

void EstuHistory::Hist_bot(const QString& word)
{
    if (word == Word)
        switchView();
    else if (word == Act::VistaPreliminar || word == Act::Imprimir || word == Act::Guardar || word == Act::Enviar)
        output(word);
    else if (word == Act::Ver)
        open();
}

void EstuHistory::switchView()
{
    const bool rich = text_->isVisibleTo(this);
    // These actions work on the grid, so they are enabled only when the switch leads back to it.
    for (const QLatin1String w : {Act::Ver, Act::Imprimir, Act::Guardar, Act::Enviar})
        if (QAction* a = bar_->findChild<QAction*>(w))
            a->setEnabled(rich);
    if (QAction* a = bar_->findChild<QAction*>(Word)) {
        const QString offered = rich ? Word : QStringLiteral("Excel");
        a->setToolTip(QStringLiteral("Ver en Formato ") + offered);
        a->setIcon(actionIcon(offered));
    }
    text_->setVisible(!rich);
    grid_->setVisible(rich);
}

void EstuHistory::output(const QString& word)
{
    // Both must be read before Acci_mar marks the form with the output's word, since they are what
    // the end of the method restores.
    const QString caption = form_->windowTitle();
    const QString action = form_->action();
    form_->Acci_mar(word);
    // The entry stays even when the output is then given up.
    Agre_trb(form_, word, QString());
    // Sali_par is shared, so a target left by an earlier output would otherwise pass the check
    // below after a cancelled dialog.
    inicio().Sali_par.clear();
    // The preview asks for nothing: it sets the target itself and goes straight on to the
    // template.
    if (word == Act::VistaPreliminar)
        inicio().Sali_par = QStringLiteral("PANTALLA");
    else if (word == Act::Imprimir)
        Sali_imp();
    else if (word == Act::Guardar)
        Sali_arc();
    else
        Sali_mai(AtenHistoryView::mailAddress(), QString(), QString(), QString());
    if (!inicio().Sali_par.isEmpty()) {
        Relo_cur(true);
        if (Abre_pln(par().Plan_par, QStringLiteral("FrmHIST"), 0)) {
            Sele_hoj(1);
            int t = Fila_tit();
            // With t = 7 the name goes to B6 and the first event to row 8, as t is raised before
            // each row is written.
            Llen_rng(workbook::Value(name_->text()), QStringLiteral("B"), t - 1);
            // The description goes as built, its line breaks included.
            for (int i = 0; i < grid_->rowCount(); ++i) {
                ++t;
                Llen_rng({workbook::Value(cellText(grid_, i, 3)), workbook::Value(cellText(grid_, i, 4))},
                         QStringLiteral("B:C"), t);
                Bord_inf(t, 2, 3, workbook::Line::Dotted);
            }
            // Replaces the dotted line under the last event, where t stopped.
            Bord_inf(t, 2, 3, workbook::Line::Thin);
            Sali_pln(QString(), 0);
        }
        Relo_cur(false);
    }
    form_->Acci_mar(action);
    // The title comes last so that nothing the Acci_mar above does to it remains.
    form_->setWindowTitle(caption);
}

void EstuHistory::open()
{
    const int row = grid_->currentRow();
    // currentRow is -1 when no cell is current, and a row without a kind has nothing to open.
    if (grid_->rowCount() < 1 || row < 0 || cellText(grid_, row, 0).isEmpty())
        return;
    static const QHash<QString, QPair<QString, QString>> forms{
        {QStringLiteral("A"), {QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb")}},
        {QStringLiteral("E"), {QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb")}},
        {QStringLiteral("R"), {QStringLiteral("FrmRECE"), QStringLiteral("Rece_trb")}},
    };
    const auto f = forms.constFind(cellText(grid_, row, 0));
    // Kinds outside the table are ignored. The form is opened with Act::Ver, for example FrmRECE
    // with the row's number for Rece_trb.
    if (f != forms.constEnd())
        Abre_frm(f->first, f->second, cellText(grid_, row, 1), Act::Ver);
}

} // namespace velmor
