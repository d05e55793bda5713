/*
 * Runs three grids of a study request: the practices asked for, the answers to the service's
 * requirements and the patient's earlier practices. Loading a request fills the first two, and
 * choosing a service refills only the answers. While the user types, leaving a code cell looks up
 * its name and expands composed practices. The two collecting methods then read the sheets back
 * into lists. Sheet lines count from 1 and Qt grid rows from 0, and a grid is disabled while it is
 * filled so that its leave handler does nothing.
 */
#include "clinical/studies/estupractices.h"

#include "clinical/atenevolution.h"
#include "clinical/opening.h"
#include "core/literals.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "masters/practicelookup.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QToolBar>

namespace velmor {

namespace {

const QString PracticeSpec = QStringLiteral("<Práctica     |<Práctica") + QString(172, QLatin1Char(' '))
                             + QStringLiteral("|<Detalle") + QString(158, QLatin1Char(' '));
// The first column has no heading: it carries the requirement's number, which the answers are
// collected by.
const QString AnswerSpec = QStringLiteral(
    "|<Nombre                         |>Detalle                                                           ");
// The two columns without a heading take the request's number and the practice's row, the first
// two cells Hist_lee writes.
const QString HistorySpec = QStringLiteral(
    "||<Fecha          |<Práctica     |<Detalle                                |<Resultado                       "
    "                                        |<Profesional   ");
// In twips, 1440 to the inch: 8415 come to 561 pixels at 96 dpi.
constexpr int FreeWidth = 8415;

QTableWidget* grid(QWidget* parent, const QString& name, const QString& spec)
{
    auto* g = Ctrl_new<QTableWidget>(parent, name);
    g->verticalHeader()->hide();
    Form_hoj(g, spec);
    return g;
}

} // namespace

EstuPractices::EstuPractices(QWidget* practices, QWidget* requirements, QWidget* history) : QObject(practices)
{
    practices_ = grid(practices, QStringLiteral("Prac_hoj"), PracticeSpec);
    practices_->setColumnHidden(Free, true);
    practiceSheet_ = new Sheet(practices_);
    practiceSheet_->setColumn(
        Code, {SheetColumn::Text, Long_col(QStringLiteral("PRACTICA_PRIN"), QStringLiteral("prac_pra")), {}, false});
    // The free text is kept as typed up to what its column stores.
    practiceSheet_->setColumn(
        Free, {SheetColumn::Text, Long_col(QStringLiteral("ESTUDIOS_PRAC"), QStringLiteral("deta_esp")), {}, false});
    practiceSheet_->onKey([this](QKeyEvent* k) { return practiceKey(k); });
    practiceSheet_->onLeave([this](int row, int column) { Prac_lee(row, column); });

    requirements_ = grid(requirements, QStringLiteral("Requ_hoj"), AnswerSpec);
    answerSheet_ = new Sheet(requirements_);
    answerSheet_->setColumn(Answer, {SheetColumn::Text, 0, {}, false});
    // An answer needs a requirement to be kept by: the rows below the service's take none.
    answerSheet_->setAdmits([this](int row, int) { return !answerSheet_->text(row, Requirement).isEmpty(); });
    // The text is normalised once the cell is left, not at each key. The enabled test keeps
    // fillAnswers from setting this off while it writes the lines.
    answerSheet_->onLeave([this](int row, int column) {
        if (row >= 1 && column == Answer && requirements_->isEnabled())
            answerSheet_->setText(row, Answer, Norm_txt(answerSheet_->text(row, Answer)));
    });

    historyBar_ =
        Tool_new(history, QStringLiteral("Prac_bar_hist"), {Act::Ver}, [this](const QString&) { Hist_ver(); });
    history_ = grid(history, QStringLiteral("Prac_hoj_hist"), HistorySpec);
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(history_, &QTableWidget::cellDoubleClicked, this, [this] { Hist_ver(); });
    // Comes last because it fills both sheets, which must exist by then; request 0 leaves just
    // blank entry lines.
    load(0);
}

// Switches the grid to free text: with the code and name columns hidden, a line is kept by its
// free text alone. load looks at the hidden code column to choose where the cursor goes.
void EstuPractices::setFreeEntry()
{
    practices_->setColumnHidden(Code, true);
    practices_->setColumnHidden(Name, true);
    practices_->setColumnHidden(Free, false);
    practices_->setColumnWidth(Free, twipsToPx(FreeWidth));
}

void EstuPractices::load(int request)
{
    // Prac_lee returns at once on a disabled grid, so filling the cells or moving the current one
    // looks up no practice and expands none.
    practices_->setEnabled(false);
    practiceSheet_->clearLines();
    const QList<StudyPractice> lines = request ? Estu_pra(request) : QList<StudyPractice>{};
    // Lines keep their stored rows, so that saving again keeps them and what was recorded on them.
    int last = 0;
    for (const StudyPractice& l : lines)
        last = std::max(last, l.row);
    // The highest stored row decides the size, not the number of lines: with rows 2 and 5 stored
    // there are 5 + EntryRows lines, and 1, 3 and 4 stay blank.
    for (int r = 0; r < last + EntryRows; ++r)
        practiceSheet_->addLine();
    for (const StudyPractice& l : lines) {
        practiceSheet_->setText(l.row, Code, l.code);
        practiceSheet_->setText(l.row, Free, l.detail);
        practiceSheet_->setText(l.row, Name, l.name);
    }
    practiceSheet_->paint();
    // The cursor must start in a visible column, which is the free text once setFreeEntry has
    // hidden the code.
    practices_->setCurrentCell(0, practices_->isColumnHidden(Code) ? Free : Code);
    practices_->setEnabled(true);
    fillAnswers(request ? Estu_req(request) : QList<StudyAnswer>{});
}

// Replaces the whole answer sheet, so answers typed for the former service are dropped; the
// practices stay as they are.
void EstuPractices::Serv_lee(int service) { fillAnswers(Serv_req(service)); }

void EstuPractices::fillAnswers(const QList<StudyAnswer>& answers)
{
    requirements_->setEnabled(false);
    answerSheet_->clearLines();
    for (const StudyAnswer& a : answers)
        answerSheet_->addLine({QString::number(a.requirement), a.name, a.answer});
    // These lines have no requirement number, so the admit rule set in the constructor refuses
    // typing in them.
    for (int r = 0; r < EntryRows; ++r)
        answerSheet_->addLine();
    answerSheet_->paint();
    requirements_->setCurrentCell(0, Answer);
    requirements_->setEnabled(true);
}

// The grid is emptied before the patient is tested, so patient 0 leaves it blank instead of
// showing the former patient's rows.
void EstuPractices::Hist_lee(int patient)
{
    history_->setRowCount(0);
    if (!patient)
        return;
    for (const EarlierPractice& p : Prac_his(patient)) {
        const int r = history_->rowCount();
        history_->insertRow(r);
        const QStringList cells{p.number, QString::number(p.row), p.date, p.code, p.detail, p.result, p.professional};
        for (int c = 0; c < cells.size(); ++c)
            history_->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void EstuPractices::Hist_ver()
{
    const int r = history_->currentRow();
    if (r < 0 || history_->rowCount() == 0)
        return;
    // Column 0 is the unheaded request number that Hist_lee put there; the form is opened on it
    // for viewing.
    Abre_frm(QStringLiteral("FrmESTU"), QStringLiteral("Estu_trb"), cellText(history_, r, 0), Act::Ver);
}

bool EstuPractices::practiceKey(QKeyEvent* k)
{
    const int row = practices_->currentRow() + 1;
    const int column = practices_->currentColumn();
    if (column != Code && column != Free)
        return false;
    if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
        const QString text = practiceSheet_->text(row, column);
        // Backspace takes the last character, "ABC" becoming "AB", and leaves an empty cell empty;
        // Delete empties the cell.
        practiceSheet_->setText(row, column,
                                k->key() == Qt::Key_Backspace ? text.chopped(text.isEmpty() ? 0 : 1) : QString());
        // The name belonged to the code before the change. Without it practices() ignores the code
        // until Prac_lee finds a name again.
        practiceSheet_->setText(row, Name, QString());
        return true;
    }
    if (column == Code && k->text() == QLatin1String("+")) {
        // The plus sign is written only where the cell takes input, but the search is started
        // either way. A code holding it is not looked up by Prac_lee.
        if (practiceSheet_->takesInput(row, Code))
            practiceSheet_->setText(row, Code, practiceSheet_->text(row, Code) + QLatin1Char('+'));
        Busq_abr(QStringLiteral("PRAC"), practices_, QString());
        return true;
    }
    return false;
}

// A code cell left: the practice's name, and a composed practice expanded into its components
// from its row down.
void EstuPractices::Prac_lee(int row, int column)
{
    if (row < 1 || column != Code || !practices_->isEnabled())
        return;
    const QString typed = practiceSheet_->text(row, Code);
    if (typed.trimmed().isEmpty() || typed.contains(QLatin1Char('+'))) {
        practiceSheet_->setText(row, Name, QString());
        return;
    }
    const QString name = Prac_fnc(practices_, QStringLiteral("N"));
    practiceSheet_->setText(row, Name, name);
    // An unknown code stops here with its name emptied, so nothing is expanded from it.
    if (name.isEmpty())
        return;
    // Each component brings its own target row, counted from the row passed in, and replaces the
    // code and name there. With 10 lines and a component for row 12, two lines are added first.
    for (const StudyPractice& c : Prac_cmp(practiceSheet_->text(row, Code), row)) {
        // Components past the last row get rows of their own rather than being left out.
        while (practiceSheet_->lines() < c.row)
            practiceSheet_->addLine();
        practiceSheet_->setText(c.row, Code, c.code);
        practiceSheet_->setText(c.row, Name, c.name);
    }
}

QList<StudyPractice> EstuPractices::practices() const
{
    QList<StudyPractice> out;
    for (int r = 1; r <= practiceSheet_->lines(); ++r) {
        const QString code = practiceSheet_->text(r, Code).trimmed();
        const bool named = !practiceSheet_->text(r, Name).trimmed().isEmpty();
        const QString free = Norm_txt(practiceSheet_->text(r, Free));
        // A code counts only with a name beside it. An unnamed code without free text drops the
        // line; with free text the line is kept and its code left empty.
        if ((code.isEmpty() || !named) && free.isEmpty())
            continue;
        out << StudyPractice{r, named ? code : QString(), free, practiceSheet_->text(r, Name)};
    }
    return out;
}

// Only requirements with an answer are returned. Normalising serves the test for emptiness here;
// the text handed on is the cell's own, already normalised if the cell was left after typing.
QList<StudyAnswer> EstuPractices::answers() const
{
    QList<StudyAnswer> out;
    for (int r = 1; r <= answerSheet_->lines(); ++r)
        if (!Norm_txt(answerSheet_->text(r, Answer)).isEmpty())
            out << StudyAnswer{answerSheet_->text(r, Requirement).toInt(), answerSheet_->text(r, Wording),
                               answerSheet_->text(r, Answer)};
    return out;
}

} // namespace velmor
