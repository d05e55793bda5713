/*
 * Runs the bar of a history tab: it swaps the rich text with the grid, sends the grid out through
 * a template, or opens the event of the current row. Words enter through Acci_his. An output first
 * marks the form's bar and logs the work, then lets the Sali_ step settle the destination, and
 * fill writes the sheet only when that left one in Sali_par. The widgets belong to the caller;
 * grid columns 0 and 1 carry an event's letter and key, columns 3 and 4 the texts that are
 * printed.
 */
#include "clinical/atenhistoryview.h"

#include "clinical/opening.h"
#include "core/params.h"
#include "core/startup.h"
#include "framework/actions.h"
#include "framework/combos.h"
#include "framework/commandbar.h"
#include "framework/form.h"
#include "framework/listviews.h"
#include "framework/output.h"
#include "framework/progress.h"
#include "framework/startparams.h"
#include "framework/templates.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QIcon>
#include <QSettings>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>

namespace velmor {

namespace {

// The history bar's switch between the rich text and the grid.
const QString Word = Act::Word;

} // namespace

// The view is a child of Hist_bar and is deleted with it; the form, the text box and the grid are
// only pointed to and must outlive it.
AtenHistoryView::AtenHistoryView(Form* form, QTextEdit* Hist_trb, QTableWidget* Hist_hoj, QToolBar* Hist_bar,
                                 std::function<QString()> patientName, HistorySheet sheet)
    : QObject(Hist_bar), form(form), Hist_trb(Hist_trb), Hist_hoj(Hist_hoj), Hist_bar(Hist_bar),
      patientName(std::move(patientName)), sheet(sheet)
{}

// The combo is read when a sheet is filled, not here, so the heading follows a patient chosen
// later.
AtenHistoryView::AtenHistoryView(Form* form, QTextEdit* Hist_trb, QTableWidget* Hist_hoj, QToolBar* Hist_bar,
                                 QComboBox* Paci_cbx)
    : AtenHistoryView(form, Hist_trb, Hist_hoj, Hist_bar, [Paci_cbx] { return Text_cbx(Paci_cbx); })
{}

QToolBar* AtenHistoryView::Hist_bar_new(QWidget* parent, const std::function<void(const QString& word)>& run)
{
    // Static, because a tab builds its bar before it has a view: AtenHistory makes the view at the
    // first word clicked.
    return Tool_new(parent, QStringLiteral("Hist_bar"),
                    {Act::Ver, Word, Act::Sep, Act::Imprimir, Act::Guardar, Act::Enviar}, run);
}

QString AtenHistoryView::mailAddress()
{
    QSettings s(settingsFilePath(), QSettings::IniFormat);
    const QString domain = s.value(QStringLiteral("Correo/Dominio")).toString().trimmed();
    // The file is read at each call, so a changed domain counts at the next output; one made only
    // of blanks counts as not set.
    return domain.isEmpty() ? QString() : par().Usua_par + QLatin1Char('@') + domain;
}

void AtenHistoryView::Acci_his(const QString& word)
{
    if (word == Word)
        switchView();
    else if (word == Act::Imprimir || word == Act::Guardar || word == Act::Enviar)
        output(word);
    else if (word == Act::Ver)
        open();
}

void AtenHistoryView::switchView()
{
    // Asked relative to the parent, so the answer is right even while the whole tab is hidden. It
    // holds the state before the switch.
    const bool rich = Hist_trb->isVisibleTo(Hist_trb->parentWidget());
    // These words work on the grid, so they are enabled exactly when the rich text is about to
    // give way to it.
    for (const QLatin1String w : {Act::Ver, Act::Imprimir, Act::Guardar, Act::Enviar})
        if (QAction* a = Hist_bar->findChild<QAction*>(w))
            a->setEnabled(rich);
    if (QAction* a = Hist_bar->findChild<QAction*>(Word)) {
        // The button offers the view not shown: leaving the rich text it offers "Word", leaving
        // the grid "Excel".
        const QString offered = rich ? Word : QStringLiteral("Excel");
        a->setToolTip(QStringLiteral("Ver en Formato ") + offered);
        a->setIcon(actionIcon(offered));
    }
    Hist_trb->setVisible(!rich);
    Hist_hoj->setVisible(rich);
}

void AtenHistoryView::output(const QString& word)
{
    if (!form)
        return;
    // Read before Acci_mar marks the new word; the caption is put back at the end, the action only
    // when the sheet does not keep the output marked.
    const QString caption = form->windowTitle();
    const QString action = form->action();
    form->Acci_mar(word);
    // The entry stays even when the output is then given up.
    Agre_trb(form, word, QString());
    if (word == Act::Imprimir)
        Sali_imp();
    else if (word == Act::Guardar)
        Sali_arc();
    else
        Sali_mai(mailAddress(), QString(), QString(), QString());
    // An empty Sali_par means there is nowhere to send the sheet: nothing is filled, but the
    // action and caption below are still restored.
    if (!inicio().Sali_par.isEmpty())
        fill();
    if (!sheet.markOutput)
        form->Acci_mar(action);
    form->setWindowTitle(caption);
}

void AtenHistoryView::fill()
{
    // Paired with the call at the end, which stands outside the template's block so that it also
    // runs when the template does not open.
    Relo_cur(true);
    if (Abre_pln(par().Plan_par, QStringLiteral("FrmHIST"), 0)) {
        Sele_hoj(1);
        int t = Fila_tit();
        // The name goes one row above the title row and the events start one below it: with a
        // title row of 6, the name is in row 5 and three events fill rows 7 to 9.
        Llen_rng(workbook::Value(patientName ? patientName() : QString()), QStringLiteral("B"), t - 1);
        for (int i = 0; i < Hist_hoj->rowCount(); ++i) {
            ++t;
            QString detail = cellText(Hist_hoj, i, 4);
            // Only the carriage returns go; line feeds stay, so a description still breaks where
            // it has them.
            if (!sheet.keepLineBreaks)
                detail.remove(QLatin1Char('\r'));
            Llen_rng({workbook::Value(cellText(Hist_hoj, i, 3)), workbook::Value(detail)}, QStringLiteral("B:C"), t);
            Bord_inf(t, 2, 3, workbook::Line::Dotted);
        }
        // Here t is the last row written, whose dotted border gets a thin one to close the table;
        // with no events it is the title row.
        Bord_inf(t, 2, 3, workbook::Line::Thin);
        if (sheet.runMacro)
            Ejec_mac();
        Sali_pln(QString(), 0);
    }
    Relo_cur(false);
}

void AtenHistoryView::open()
{
    const int row = Hist_hoj->currentRow();
    if (Hist_hoj->rowCount() == 0 || row < 0)
        return;
    // An event's letter gives the form to open and the name of the field that goes with the key
    // from column 1.
    static const QHash<QString, QPair<QString, QString>> forms{
        {QStringLiteral("A"), {QStringLiteral("FrmATEN"), QStringLiteral("Aten_trb")}},
        {QStringLiteral("E"), {QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb")}},
        {QStringLiteral("R"), {QStringLiteral("FrmRECE"), QStringLiteral("Rece_trb")}},
        {QStringLiteral("I"), {QStringLiteral("FrmADMI"), QStringLiteral("Admi_trb")}},
        {QStringLiteral("L"), {QStringLiteral("FrmALTA"), QStringLiteral("Inta_trb")}},
    };
    const QString kind = cellText(Hist_hoj, row, 0);
    const auto f = forms.constFind(kind);
    // Both tests are needed: the table knows "I" and "L", but with the default "AER" such rows do
    // nothing. An unknown or empty letter already fails the first.
    if (f != forms.constEnd() && sheet.opens.contains(kind))
        Abre_frm(f->first, f->second, cellText(Hist_hoj, row, 1), Act::Ver);
}

} // namespace velmor
