/*
 * Runs the results grid of a protocol and the "Novedades" frame that edits one result as longer
 * text. show fills the grid, typing goes through the rules given to the Sheet, and lines reads
 * back what the save needs. The frame has no store of its own: each change of its text is written
 * at once to the grid row in editing_, so closing it loses nothing. Sheet rows count from 1 and
 * QTableWidget rows from 0, hence the +1 and -1 between them.
 */
#include "clinical/protocols/protresults.h"

#include "core/params.h"
#include "framework/actions.h"
#include "framework/listviews.h"
#include "framework/sheet.h"
#include "framework/typing.h"
#include "framework/vocabulary.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// These follow the heading given to Form_hoj and the order in which show adds its values. A blank
// PracticeColumn is what marks a parameter row throughout this class.
constexpr int SequenceColumn = 0, CodeColumn = 1, ParameterColumn = 2, PracticeColumn = 3, NameColumn = 4,
              ResultColumn = 5, ValidatorColumn = 6;

QString blanks(const QString& heading, int count) { return heading + QString(count, QLatin1Char(' ')); }

QString shown(const QDate& d) { return d.isValid() ? d.toString(DateShape) : QString(); }

} // namespace

ProtResults::ProtResults(QWidget* page, std::function<QString()> action, std::function<QString()> patient)
    : QObject(page), action_(std::move(action)), patient_(std::move(patient))
{
    Resu_hoj = Ctrl_new<QTableWidget>(page, QStringLiteral("Resu_hoj"));
    Form_hoj(Resu_hoj, QStringLiteral("|||") + blanks(QStringLiteral("<Práctica"), 5) + QLatin1Char('|')
                           + blanks(QStringLiteral("<Detalle"), 98) + QLatin1Char('|')
                           + blanks(QStringLiteral(">Resultado"), 42) + QStringLiteral("|Autorizó|Fecha"));
    Resu_hoj->verticalHeader()->hide();
    sheet_ = new Sheet(Resu_hoj);
    sheet_->setColumn(ResultColumn, {SheetColumn::Text, 0, {}});
    sheet_->setAdmits([this](int row, int column) {
        // Every parameter row shows the input colour; only those the user may change take keys.
        return column == ResultColumn && (painting_ ? sheet_->isBlank(row, PracticeColumn) : editable(row));
    });
    // Answering true keeps the key from the sheet. Deletion keys are checked here because they
    // would change a result without typing a character.
    sheet_->onKey([this](QKeyEvent* k) {
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Resu_hoj_DblClick();
            return true;
        }
        // A result validated by another user is not shortened nor emptied either.
        return (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) && !editable(Resu_hoj->currentRow() + 1);
    });
    sheet_->onLeave([this](int row, int column) {
        if (column == ResultColumn)
            Resu_abr(row);
    });
    connect(Resu_hoj, &QTableWidget::cellDoubleClicked, this, [this] { Resu_hoj_DblClick(); });

    Dete_frm = Fram_new(page, QStringLiteral("Dete_frm"), QStringLiteral("Novedades"));
    auto* row = new QHBoxLayout(Dete_frm);
    page->layout()->addWidget(Dete_frm);
    Dete_trb = Ctrl_new<QTextEdit>(Dete_frm, QStringLiteral("Dete_trb"));
    // The cell receives plain text, so formatting pasted here would be lost on the way.
    Dete_trb->setAcceptRichText(false);
    keepCase(Dete_trb);
    Dete_trb->installEventFilter(this);
    row->setStretchFactor(Dete_trb, 1);
    Hist_lvw = Ctrl_new<QTreeWidget>(Dete_frm, QStringLiteral("Hist_lvw"));
    Cols_lvw(Hist_lvw, QStringLiteral("|<F. Protoc.|<F. Muestra|") + blanks(QStringLiteral("<Número ID."), 6)
                           + QLatin1Char('|') + blanks(QStringLiteral(">Valor"), 26));
    row->setStretchFactor(Hist_lvw, 1);
    Dete_frm->hide();
    // Writes only for a row that still exists and while the frame may be edited; editing_ is 0
    // while the frame is being filled.
    connect(Dete_trb, &QTextEdit::textChanged, this, [this] {
        if (editing_ > 0 && editing_ <= sheet_->lines() && !Dete_trb->isReadOnly())
            sheet_->setText(editing_, ResultColumn, Dete_trb->toPlainText());
    });
}

void ProtResults::clear()
{
    // Reset before the lines go, so that no late text change is written to a row of the next
    // protocol.
    editing_ = 0;
    Dete_frm->hide();
    Hist_lvw->clear();
    sheet_->clearLines();
}

void ProtResults::show(const QList<ResultGridRow>& rows)
{
    sheet_->clearLines();
    for (const ResultGridRow& r : rows) {
        // A practice row carries its code twice and no parameter number; a parameter row leaves
        // the practice column blank. Parameter 2 of practice "A" with sequence 1 starts "1", "A",
        // "2", "".
        const int line = sheet_->addLine(
            {QString::number(r.sequence), r.code, r.practice ? QString() : QString::number(r.parameter),
             r.practice ? r.code : QString(), r.name, r.result, r.validatedBy,
             r.validatedAt.isValid() ? r.validatedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString()});
        if (r.practice)
            if (QTableWidgetItem* item = Resu_hoj->item(line - 1, NameColumn)) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
    }
    // The flag makes the admits rule answer by row type during the painting; afterwards it answers
    // by who may edit.
    painting_ = true;
    sheet_->paint();
    painting_ = false;
}

QList<ResultLine> ProtResults::lines() const
{
    // Practice rows and parameters without a result are left out. The name goes along because the
    // save compares it with the parameter's present name.
    QList<ResultLine> list;
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (sheet_->isBlank(r, PracticeColumn) && !sheet_->text(r, ResultColumn).isEmpty())
            list.append({sheet_->text(r, SequenceColumn).toInt(), sheet_->text(r, CodeColumn),
                         sheet_->text(r, ParameterColumn).toInt(), sheet_->text(r, NameColumn),
                         sheet_->text(r, ResultColumn)});
    return list;
}

void ProtResults::commit() { sheet_->commit(); }

bool ProtResults::editable(int row) const
{
    // Row 0, which stands for no current row, is refused here before any cell is read.
    if (row < 1 || row > sheet_->lines() || action_() == Act::Ver || !sheet_->isBlank(row, PracticeColumn))
        return false;
    const QString by = sheet_->text(row, ValidatorColumn);
    return by.isEmpty() || by == par().Usua_par;
}

void ProtResults::Resu_abr(int row)
{
    if (!Resu_hoj->isEnabled() || sheet_->isBlank(row, ResultColumn) || !editable(row))
        return;
    // Replaces a typed abbreviation by its full name; if the parameter's list has "NEG" for
    // "Negativo", leaving the cell shows "Negativo". Text that matches no abbreviation stays as
    // typed.
    const QString name = Prot_abr(sheet_->text(row, CodeColumn), sheet_->text(row, ParameterColumn).toInt(),
                                  sheet_->text(row, ResultColumn));
    if (!name.isEmpty())
        sheet_->setText(row, ResultColumn, name);
}

void ProtResults::Resu_hoj_DblClick()
{
    const int row = Resu_hoj->currentRow() + 1;
    if (row < 1)
        return;
    // editable cannot serve here because it refuses every row in "Ver". In that action any row
    // opens read-only, a practice row with an empty history; otherwise the row must be a parameter
    // that the user may change.
    const bool view = action_() == Act::Ver;
    const bool parameter = sheet_->isBlank(row, PracticeColumn);
    const QString by = sheet_->text(row, ValidatorColumn);
    if (!view && !(parameter && (by.isEmpty() || by == par().Usua_par)))
        return;
    Hist_lvw->clear();
    if (parameter)
        for (const EarlierResult& e :
             Prot_his(sheet_->text(row, CodeColumn), sheet_->text(row, ParameterColumn).toInt(), patient_()))
            Agre_lvw(Hist_lvw, {e.protocol, shown(e.date), shown(e.sampleDate), e.sample, e.value});
    // Filling the text box fires textChanged. With editing_ still on the former row, say 3,
    // opening row 5 would copy the text of row 5 into row 3, so the new row is set only after the
    // text.
    editing_ = 0;
    Dete_frm->setTitle(sheet_->text(row, NameColumn));
    Dete_trb->setReadOnly(view);
    Dete_trb->setPlainText(sheet_->text(row, ResultColumn));
    editing_ = row;
    Dete_frm->show();
    // The frame closes when the text box loses the focus, so it must have it first.
    Dete_trb->setFocus(Qt::OtherFocusReason);
}

// Nothing is saved here, since the cell is already up to date; a second call changes nothing.
void ProtResults::Dete_cer()
{
    editing_ = 0;
    Dete_frm->hide();
}

bool ProtResults::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != Dete_trb)
        return false;
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        Dete_cer();
        return true;
    }
    // The event is passed on, as the text box needs it for its own focus handling.
    if (e->type() == QEvent::FocusOut)
        Dete_cer();
    return false;
}

} // namespace velmor
