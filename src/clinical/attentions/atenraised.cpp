/*
 * Builds a two-page tab for one kind of voucher and moves its data between the widgets and the
 * database. Whatever differs per kind comes from the Layout: captions, column numbers and the
 * functions that read, write, remove and list vouchers. Loading clears the tab, picks coded or
 * free entry, lists the history and then places the stored lines through showLine. Saving goes the
 * other way, from the sheet's rows through lineOf to the layout's write. Sheet rows count from 1,
 * the table widget's from 0.
 */
#include "clinical/attentions/atenraised.h"

#include "clinical/atenevolution.h"
#include "clinical/opening.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/actions.h"
#include "framework/bindings.h"
#include "framework/combos.h"
#include "framework/listviews.h"
#include "framework/lookups.h"
#include "framework/sheet.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace velmor {

namespace {

constexpr int EmptyRows = 16;

} // namespace

RaisedSection::RaisedSection(QWidget* parent, const Layout& layout) : QWidget(parent), layout_(layout)
{
    setObjectName(layout.name);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    tabs_ = Ctrl_new<QTabWidget>(this, layout.tabs);
    QWidget* fresh = Page_add(tabs_, layout.tabs + QStringLiteral("_nuev"), layout.newTab);
    QWidget* past = Page_add(tabs_, layout.tabs + QStringLiteral("_hist"), layout.historyTab);

    grid_ = Ctrl_new<QTableWidget>(Fram_add(fresh, layout.codedFrame, QStringLiteral("Detalle según Codificación")),
                                   layout.grid);
    Form_hoj(grid_, layout.gridSpec);
    sheet_ = new Sheet(grid_);
    detail_ =
        Ctrl_new<QTextEdit>(Fram_add(fresh, layout.detailFrame, QStringLiteral("Detalles Adicionales")), layout.detail);
    combo_ = Ctrl_new<QComboBox>(Fram_add(fresh, layout.assigneeFrame, layout.assigneeCaption), layout.combo);
    Llen_mae(combo_, layout.assigneeTable, layout.blank);

    history_ = Ctrl_new<QTableWidget>(past, layout.history);
    Form_hoj(history_, layout.historySpec);
    // A double click would otherwise open the cell's editor as well as the voucher.
    history_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(history_, &QTableWidget::cellDoubleClicked, this, [this] { Hist_ver(); });
    historyBar_ = Tool_new(past, layout.historyBar, {Act::Ver}, [this](const QString&) { Hist_ver(); });
    setFreeEntry(false);
}

void RaisedSection::setFreeEntry(bool free)
{
    for (int c : layout_.coded)
        grid_->setColumnHidden(c, free);
    grid_->setColumnHidden(layout_.free, !free);
    if (free)
        grid_->setColumnWidth(layout_.free, twipsToPx(layout_.freeWidth));
}

void RaisedSection::loadAttention(const AttentionContext& context)
{
    clearAttention();
    // Only "L" in the professional's column gives free entry; an empty or different value leaves
    // the coded columns showing.
    setFreeEntry(Rspt_sql(QStringLiteral("select %1 from [PROFESIO_PRIN] where [PROFESIO_PRIN].prof_prf = %2")
                              .arg(layout_.entryColumn, Lite_txt(context.professional)))
                     .trimmed()
                 == QLatin1String("L"));
    if (context.patient)
        Hist_lee(context.patient);
    // A new attention has no key yet, so it stops here with the blank grid and the patient's
    // history.
    if (!context.attention)
        return;
    const RaisedVoucher voucher = layout_.read(context.attention);
    // Lines keep their stored row numbers, so that saving again keeps them (and what other forms
    // recorded on them).
    int last = 0;
    // The highest row number sets the size, not the count of lines: lines on rows 1 and 4 give 4 +
    // 16 = 20 rows, with 2 and 3 left blank.
    for (const RaisedLine& l : voucher.lines)
        last = std::max(last, l.row);
    sheet_->clearLines();
    for (int r = 0; r < last + EmptyRows; ++r)
        sheet_->addLine();
    for (const RaisedLine& l : voucher.lines)
        showLine(l);
    sheet_->paint();
    const DetailText text = Atdt_lee(context.attention, layout_.which);
    if (!text.rich.isEmpty())
        detail_->setHtml(text.rich);
    else
        detail_->setPlainText(text.plain);
    Sele_cbx(combo_, voucher.assignee);
}

void RaisedSection::clearAttention()
{
    sheet_->clearLines();
    for (int r = 0; r < EmptyRows; ++r)
        sheet_->addLine();
    sheet_->paint();
    detail_->clear();
    if (combo_->count() > 0)
        combo_->setCurrentIndex(0);
}

void RaisedSection::setEditable(bool editable)
{
    grid_->setEnabled(editable);
    // Read-only rather than disabled, so a long detail can still be scrolled and copied.
    detail_->setReadOnly(!editable);
    combo_->setEnabled(editable);
}

bool RaisedSection::saveAttention(const AttentionContext& context)
{
    sheet_->commit();
    RaisedVoucher voucher;
    for (int r = 1; r <= sheet_->lines(); ++r)
        if (const auto line = lineOf(r))
            voucher.lines.append(*line);
    const QString plain = Norm_txt(detail_->toPlainText(), QStringLiteral("xxNxx"));
    voucher.detail = plain;
    // An empty editor still returns an HTML skeleton from toHtml, so emptiness is judged on the
    // plain text.
    voucher.detailRich = plain.isEmpty() && !keepsEmptyRichText() ? QString() : detail_->toHtml();
    voucher.assignee = Codi_cbx(combo_).text();
    // The detail is stored first; if that fails, the voucher's lines are not written and the
    // result is false.
    return Atdt_grb(context.attention, layout_.which, {voucher.detail, voucher.detailRich})
           && layout_.write(context.attention, voucher);
}

bool RaisedSection::deleteAttention(const AttentionContext& context) { return layout_.remove(context.attention); }

void RaisedSection::Hist_lee(int patient)
{
    history_->setRowCount(0);
    for (const HistoryLine& l : layout_.earlier(patient)) {
        const int r = history_->rowCount();
        history_->insertRow(r);
        // The first cell must hold the voucher's code, because Hist_ver opens the voucher with the
        // text of column 0.
        const QStringList cells = historyCells(l);
        for (int c = 0; c < cells.size(); ++c)
            history_->setItem(r, c, new QTableWidgetItem(cells.at(c)));
    }
}

void RaisedSection::Hist_ver()
{
    const int r = history_->currentRow();
    if (r < 0 || history_->rowCount() == 0 || !history_->item(r, 0))
        return;
    Abre_frm(layout_.voucherForm, layout_.voucherBox, history_->item(r, 0)->text(), Act::Ver);
}

std::optional<RaisedLine> RaisedSection::countedLine(int row, int code, int name, int free) const
{
    const QString typedCode = sheet_->text(row, code).trimmed();
    const bool found = !sheet_->text(row, name).trimmed().isEmpty();
    const QString detail = Norm_txt(sheet_->text(row, free));
    // With code "12" and no name, a row with detail "x" is kept with an empty code, and one
    // without detail is dropped.
    if ((typedCode.isEmpty() || !found) && detail.isEmpty())
        return std::nullopt;
    RaisedLine l;
    l.row = row;
    l.code = found ? typedCode : QString();
    l.detail = detail;
    return l;
}

void RaisedSection::search(int column, const QString& code, const QString& filter)
{
    const int row = grid_->currentRow() + 1;
    if (sheet_->takesInput(row, column))
        sheet_->setText(row, column, sheet_->text(row, column) + QLatin1Char('+'));
    Busq_abr(code, grid_, filter);
}

bool RaisedSection::erase(QKeyEvent* k, const QList<int>& also)
{
    // False leaves other keys to the caller.
    if (k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Delete)
        return false;
    const int row = grid_->currentRow() + 1;
    const int column = grid_->currentColumn();
    // With no current cell the key still counts as taken, though nothing changes.
    if (row < 1 || column < 0)
        return true;
    const QString text = sheet_->text(row, column);
    // On "123" Backspace leaves "12" and Delete leaves nothing; on an empty cell Backspace changes
    // nothing.
    sheet_->setText(row, column,
                    k->key() == Qt::Key_Backspace ? text.left(std::max(0, int(text.size()) - 1)) : QString());
    // These are emptied even when Backspace leaves part of the text, so what belonged to the old
    // code does not stay beside the new one.
    for (int c : also)
        sheet_->setText(row, c, QString());
    return true;
}

} // namespace velmor
