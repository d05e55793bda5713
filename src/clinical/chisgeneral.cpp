/*
 * Shows a patient's clinical events in two alternative views, a grid and a read-only text, and
 * sends them to a printer, a file or mail. Arma_his fills both views in one call, so switching
 * between them only changes which is visible. The bar and a double click on the grid both go
 * through Hist_bot, and whatever is output or opened is read back from the grid's cells. Patient,
 * filters and form are read from the shared ChisState on use, so a changed filter shows only after
 * Arma_his runs again.
 */
#include "clinical/chisgeneral.h"

#include "clinical/atenevolution.h"
#include "clinical/atenhistoryview.h"
#include "clinical/chisstate.h"
#include "clinical/historygrid.h"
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

namespace {

// Serves both as the word the bar sends to Hist_bot and as the name switchView finds the button
// by, so it stays "Word" even while the button offers "Excel".
const QString Word = QStringLiteral("Word");

} // namespace

ChisGeneral::ChisGeneral(QWidget* parent, const ChisState* state) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("ChisGeneral"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Hist_bar =
        Tool_new(this, QStringLiteral("Hist_bar"), {Act::Ver, Word, Act::Sep, Act::Imprimir, Act::Guardar, Act::Enviar},
                 [this](const QString& word) { Hist_bot(word); });
    Hist_hoj = Ctrl_new<QTableWidget>(this, QStringLiteral("Hist_hoj"));
    Hist_hoj->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Hist_hoj->verticalHeader()->hide();
    Hist_hoj->setWordWrap(true);
    connect(Hist_hoj, &QTableWidget::cellDoubleClicked, this, [this] { Hist_bot(Act::Ver); });
    Hist_trb = Ctrl_new<QTextEdit>(this, QStringLiteral("Hist_trb"));
    Hist_trb->setReadOnly(true);
    Hist_trb->hide();
    layout->setStretchFactor(Hist_hoj, 1);
    layout->setStretchFactor(Hist_trb, 1);
}

void ChisGeneral::Arma_his()
{
    Armahist({state_->number, state_->professional, state_->filters.diagnosis, state_->filters.episode, true,
              seams().now().date()},
             Hist_hoj, Hist_trb);
}

void ChisGeneral::Hist_bot(const QString& word)
{
    if (word == Word)
        switchView();
    else if (word == Act::Imprimir || word == Act::Guardar || word == Act::Enviar)
        output(word);
    else if (word == Act::Ver)
        open();
}

void ChisGeneral::switchView()
{
    // isVisibleTo ignores whether the panel itself is on screen, so the answer holds on a hidden
    // tab too. The text starts hidden, so the first switch gets false here: it disables the four
    // actions and shows the text.
    const bool document = Hist_trb->isVisibleTo(this);
    for (const QLatin1String w : {Act::Ver, Act::Imprimir, Act::Guardar, Act::Enviar})
        if (QAction* a = Hist_bar->findChild<QAction*>(w))
            a->setEnabled(document);
    if (QAction* a = Hist_bar->findChild<QAction*>(Word)) {
        const QString offered = document ? Word : QStringLiteral("Excel");
        a->setToolTip(QStringLiteral("Ver en Formato ") + offered);
        a->setIcon(actionIcon(offered));
    }
    Hist_trb->setVisible(!document);
    Hist_hoj->setVisible(document);
}

// The title is taken before Acci_mar and put back at the end, whether or not anything was output.
// An empty Sali_par means there is no target, and the template is then not opened.
void ChisGeneral::output(const QString& word)
{
    Form* form = state_->form;
    const QString caption = form->windowTitle();
    form->Acci_mar(word);
    // Logged before the target is asked: a cancelled dialog keeps its entry.
    Agre_trb(form, word, QString());
    if (word == Act::Imprimir)
        Sali_imp();
    else if (word == Act::Guardar)
        Sali_arc();
    else
        Sali_mai(AtenHistoryView::mailAddress(), QString(), QString(), QString());
    if (!inicio().Sali_par.isEmpty())
        fill();
    form->setWindowTitle(caption);
}

// Events start on the row below the one Fila_tit gives, with the name on the row above it: for 5,
// the name goes to row 4 and three events to rows 6 to 8.
void ChisGeneral::fill()
{
    Relo_cur(true);
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmHIST"), 0)) {
        Sele_hoj(1);
        int r = Fila_tit();
        Llen_rng(workbook::Value(state_->name), QStringLiteral("B:B"), r - 1);
        for (int i = 0; i < Hist_hoj->rowCount(); ++i) {
            ++r;
            QString detail = cellText(Hist_hoj, i, 4);
            // "a\r\nb" becomes "a\nb": the line feed alone keeps the break inside the cell.
            detail.remove(QLatin1Char('\r'));
            Llen_rng({workbook::Value(cellText(Hist_hoj, i, 3)), workbook::Value(detail)}, QStringLiteral("B:C"), r);
            Bord_inf(r, 2, 3, workbook::Line::Dotted);
        }
        // r is still the last event's row, so the thin line closes the list there; with an empty
        // grid it falls under the title row.
        Bord_inf(r, 2, 3, workbook::Line::Thin);
        Ejec_mac();
        Sali_pln(QString(), 0);
    }
    // Outside the if, so that the cursor is also restored when the template does not open.
    Relo_cur(false);
}

void ChisGeneral::open()
{
    const int row = Hist_hoj->currentRow();
    if (Hist_hoj->rowCount() == 0 || row < 0)
        return;
    // The form of each kind of event and its number box; indications and news notes open none.
    static const QHash<QString, QPair<QString, QString>> forms{
        {QStringLiteral("A"), {QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb")}},
        {QStringLiteral("E"), {QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb")}},
        {QStringLiteral("R"), {QStringLiteral("FrmRECE"), QStringLiteral("Rece_trb")}},
        {QStringLiteral("I"), {QStringLiteral("FrmADMI"), QStringLiteral("Admi_trb")}},
        {QStringLiteral("L"), {QStringLiteral("FrmALTA"), QStringLiteral("Inta_trb")}},
    };
    // Column 0 holds the kind of event and column 1 its number: a row with "E" and "120" opens
    // FrmESTU with 120 for Estu_trb. A kind not in the table does nothing.
    const auto f = forms.constFind(cellText(Hist_hoj, row, 0));
    if (f != forms.constEnd())
        Vouc_ver(f->first, f->second, cellText(Hist_hoj, row, 1));
}

} // namespace velmor
