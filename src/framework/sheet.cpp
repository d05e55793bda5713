#include "framework/sheet.h"

#include "core/ui.h"
#include "core/values.h"
#include "framework/convert.h"
#include "framework/formcore.h"
#include "framework/listviews.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

namespace velmor {

// Past 209 come Ó, Ú, Ü and, where the case is kept, the small accented letters and ñ, which the
// range alone leaves out.
namespace {

// A value the cell was given (a number, as loaded or read on leaving) rather than typed text.
bool givenValue(const QVariant& v) { return v.isValid() && v.typeId() != QMetaType::QString; }

// The text of a numeric cell whose refusal was told, until the cell is typed into again.
constexpr int ToldRole = Qt::UserRole + 30;

bool isNumeric(SheetColumn::Kind kind) { return kind == SheetColumn::Amount || kind == SheetColumn::Whole; }

// The decimals an amount column takes: those it is given, else as many as its mask shows, since
// a value shown rounded would be stored so.
int decimalsOf(const SheetColumn& how)
{
    if (how.decimals >= 0 || how.mask.isEmpty())
        return how.decimals;
    const qsizetype point = how.mask.indexOf(u'.');
    if (point < 0)
        return 0;
    int places = 0;
    for (const QChar c : how.mask.mid(point + 1))
        places += c == u'0' || c == u'#' ? 1 : 0;
    return places;
}

// What a typed text stands for in a numeric column, read whole (typedNumber): nothing when it
// does not read; a blank cell is 0. An amount takes no more decimals than its column; in a whole
// column a number with a decimal part is rounded, or cut where the column drops decimals.
std::optional<Decimal> typedValue(const SheetColumn& how, const QString& text)
{
    if (text.trimmed().isEmpty())
        return Decimal();
    if (how.kind != SheetColumn::Whole)
        return typedNumber(text, decimalsOf(how));
    if (const std::optional<Decimal> n = typedNumber(text, 0))
        return n;
    const std::optional<Decimal> n = typedNumber(text);
    if (!n)
        return std::nullopt;
    return how.truncates ? n->truncated(0) : n->rounded(0);
}

} // namespace

Sheet::Sheet(QTableWidget* grid) : QObject(grid), grid_(grid)
{
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->installEventFilter(this);
    // The form's key preview runs before the sheet, so that a cell gets the character as the
    // form has upper-cased it and the form's own keys win (a filter installed later runs first).
    for (QWidget* p = grid_->parentWidget(); p; p = p->parentWidget()) {
        if (auto* form = qobject_cast<FormCore*>(p)) {
            grid_->installEventFilter(form);
            break;
        }
    }
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int, int, int previousRow, int previousColumn) {
        leave(previousRow + 1, previousColumn);
        leftRow_ = leftColumn_ = -1;
    });
}

Sheet* Sheet::of(const QTableWidget* grid)
{
    return grid ? grid->findChild<Sheet*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QTableWidget* Sheet::grid() const { return grid_; }

void Sheet::setColumn(int column, const SheetColumn& how)
{
    if (column >= 0)
        columns_.insert(column, how);
}

void Sheet::setColumns(int from, const SheetColumn& how)
{
    from = std::max(from, 0);
    columns_.removeIf([from](const auto& it) { return it.key() >= from; });
    tailFrom_ = from;
    tail_ = how;
}

SheetColumn Sheet::column(int column) const
{
    if (const auto it = columns_.constFind(column); it != columns_.constEnd())
        return *it;
    return tailFrom_ >= 0 && column >= tailFrom_ ? tail_ : SheetColumn();
}

void Sheet::setAdmits(std::function<bool(int row, int column)> f) { admits_ = std::move(f); }

void Sheet::onLeave(std::function<void(int row, int column)> f) { leave_ = std::move(f); }

void Sheet::onKey(std::function<bool(QKeyEvent*)> f) { key_ = std::move(f); }

int Sheet::lines() const { return grid_->rowCount(); }

int Sheet::addLine(const QStringList& cells)
{
    const int at = grid_->rowCount();
    grid_->insertRow(at);
    for (int c = 0; c < grid_->columnCount(); ++c)
        setText(at + 1, c, c < cells.size() ? cells[c] : QString());
    return at + 1;
}

void Sheet::removeLine(int row)
{
    if (row < 1 || row > lines())
        return;
    quiet_ = true;
    grid_->removeRow(row - 1);
    quiet_ = false;
    leftRow_ = leftColumn_ = -1;
}

void Sheet::clearLines()
{
    quiet_ = true;
    grid_->setRowCount(0);
    quiet_ = false;
    leftRow_ = leftColumn_ = -1;
}

QString Sheet::text(int row, int column) const { return cellText(grid_, row - 1, column); }

void Sheet::setText(int row, int column, const QString& text)
{
    if (row < 1 || row > lines() || column < 0 || column >= grid_->columnCount())
        return;
    const SheetColumn how = this->column(column);
    if (isNumeric(how.kind)) {
        const std::optional<Decimal> value = typedValue(how, text);
        if (how.keepsZero && text.trimmed().isEmpty())
            edit(row, column, QString());
        else if (value)
            setAmount(row, column, *value);
        else
            edit(row, column, text); // refused when it is left, never read as another number
        return;
    }
    setCell(grid_, row - 1, column, text);
}

Decimal Sheet::amount(int row, int column) const
{
    const QTableWidgetItem* item = grid_->item(row - 1, column);
    if (!item)
        return Decimal();
    const QVariant v = item->data(CellRole::Value);
    if (givenValue(v))
        return Valr_dbl(v);
    // Typed and not yet left: what leaving it will make of it.
    const SheetColumn how = this->column(column);
    return isNumeric(how.kind) ? typedValue(how, item->text()).value_or(Decimal()) : Valr_dbl(item->text());
}

QString Sheet::refusal(int row, int column) const
{
    const QTableWidgetItem* item = grid_->item(row - 1, column);
    if (!item || !isNumeric(this->column(column).kind) || givenValue(item->data(CellRole::Value))
        || typedValue(this->column(column), item->text()))
        return QString();
    const QTableWidgetItem* h = grid_->horizontalHeaderItem(column);
    const QString caption = h ? h->text().trimmed() : QString();
    const SheetColumn how = this->column(column);
    return typedRefusal(item->text(), caption.isEmpty() ? QStringLiteral("El Valor") : caption,
                        how.kind == SheetColumn::Whole ? -1 : decimalsOf(how));
}

quint64 Sheet::refusalOrder() const { return refused_; }

QString Sheet::refusal() const
{
    for (int r = 1; r <= lines(); ++r)
        for (int c = 0; c < grid_->columnCount(); ++c)
            if (QString why = refusal(r, c); !why.isEmpty())
                return why;
    return QString();
}

bool Sheet::isBlank(int row, int column) const { return text(row, column).trimmed().isEmpty(); }

void Sheet::setAmount(int row, int column, const Decimal& value)
{
    if (row < 1 || row > lines() || column < 0 || column >= grid_->columnCount())
        return;
    const SheetColumn how = this->column(column);
    if (value.isZero() && !how.keepsZero) {
        edit(row, column, QString());
        return;
    }
    setCell(grid_, row - 1, column, QVariant::fromValue(value), how.mask);
    // A mask without a fixed digit shows nothing for 0, which would read as an empty cell.
    if (QTableWidgetItem* item = grid_->item(row - 1, column); item->text().isEmpty())
        item->setText(QStringLiteral("0"));
}

bool Sheet::takesInput(int row, int column) const
{
    if (row < 1 || row > lines() || column < 0 || column >= grid_->columnCount())
        return false;
    return this->column(column).kind != SheetColumn::Fixed && (!admits_ || admits_(row, column));
}

void Sheet::commit() { leave(grid_->currentRow() + 1, grid_->currentColumn()); }

void Sheet::paint()
{
    const QColor normal = colorFromSystem(normalColor());
    for (int r = 1; r <= lines(); ++r) {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            QTableWidgetItem* item = grid_->item(r - 1, c);
            if (takesInput(r, c)) {
                if (!item) {
                    setCell(grid_, r - 1, c, QString());
                    item = grid_->item(r - 1, c);
                }
                item->setBackground(normal);
            } else if (item) {
                item->setData(Qt::BackgroundRole, QVariant());
            }
        }
    }
}

bool Sheet::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != grid_)
        return false;
    if (e->type() == QEvent::KeyPress)
        return key(static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::FocusOut) {
        if (leftByUser(e))
            commit();
    }
    return false;
}

bool Sheet::key(QKeyEvent* k)
{
    if (key_ && key_(k))
        return true;
    if (!grid_->isEnabled() || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int row = grid_->currentRow() + 1;
    const int column = grid_->currentColumn();
    const bool inCell = row >= 1 && row <= lines() && column >= 0 && column < grid_->columnCount();
    const SheetColumn how = this->column(column);
    const QString now = text(row, column);

    switch (k->key()) {
    case Qt::Key_Backspace:
        // Shortening and emptying do not ask the per-cell rule: a value that cannot be typed
        // can still be taken away.
        if (!inCell || how.kind == SheetColumn::Fixed)
            return false;
        if (!now.isEmpty())
            edit(row, column, now.chopped(1));
        return true;
    case Qt::Key_Delete:
        if (!inCell || how.kind == SheetColumn::Fixed)
            return false;
        edit(row, column, QString());
        return true;
    default:
        break;
    }

    const QString typed = k->text();
    if (typed.isEmpty() || typed.at(0).unicode() < 32)
        return false; // Enter, Tab, Escape and the moving keys go to the grid and the form
    // Every other character is the sheet's, taken or ignored: the grid's own search by the
    // typed letter would move the current cell.
    if (typed.size() == 1 && typeable(typed.at(0)) && inCell && takesInput(row, column)
        && (how.cap <= 0 || now.size() < how.cap))
        edit(row, column, now + typed);
    return true;
}

void Sheet::edit(int row, int column, const QString& text)
{
    setCell(grid_, row - 1, column, text);
    if (QTableWidgetItem* item = grid_->item(row - 1, column))
        item->setData(ToldRole, QVariant());
    // A number being typed stands where it will stand once it is read.
    const QTableWidgetItem* h = grid_->horizontalHeaderItem(column);
    if (isNumeric(this->column(column).kind) && !(h && h->data(CellRole::Align).toInt()))
        grid_->item(row - 1, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    leftRow_ = leftColumn_ = -1;
}

void Sheet::leave(int row, int column)
{
    if (quiet_ || !grid_->isEnabled() || row < 1 || row > lines() || column < 0 || column >= grid_->columnCount())
        return;
    if (row == leftRow_ && column == leftColumn_)
        return;
    rewrite(row, column);
    leftRow_ = row;
    leftColumn_ = column;
    if (!leave_)
        return;
    // The hook sees the cell being left as the current one, as the look-ups of a grid read and
    // paint its current cell; the cell entered is current again after it.
    const int toRow = grid_->currentRow();
    const int toColumn = grid_->currentColumn();
    const bool moved = toRow != row - 1 || toColumn != column;
    if (moved) {
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(row - 1, column);
    }
    leave_(row, column);
    if (moved) {
        const QSignalBlocker quiet(grid_);
        grid_->setCurrentCell(toRow, toColumn);
    }
}

void Sheet::rewrite(int row, int column)
{
    const SheetColumn how = this->column(column);
    const QTableWidgetItem* item = grid_->item(row - 1, column);
    if (!item || !isNumeric(how.kind))
        return;
    // A value the cell was given stays as it is; only typed text is read again.
    if (const QVariant v = item->data(CellRole::Value); givenValue(v)) {
        setAmount(row, column, Valr_dbl(v));
        return;
    }
    const QVariant told = item->data(ToldRole);
    setText(row, column, item->text());
    // A text that is no number stays as typed, painted, and the form's confirmation stops on it.
    // Left again untouched (the grid losing the focus), it is not told twice.
    QTableWidgetItem* cell = grid_->item(row - 1, column);
    if (const QString why = refusal(row, column); !why.isEmpty()) {
        if (!cell)
            return;
        cell->setBackground(colorFromSystem(ErrorColor));
        if (told.isValid() && told.toString() == cell->text())
            return;
        cell->setData(ToldRole, cell->text());
        refused_ = noteRefusal();
        Mens_box(why, MB::Exclamation);
    } else if (cell && takesInput(row, column)) {
        cell->setBackground(colorFromSystem(normalColor()));
    }
}

} // namespace velmor
