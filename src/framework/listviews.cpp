/*
 * Sets up, fills, sorts and totals tree lists and table grids whose cells carry a typed value
 * beside the shown text. A column spec is parsed into ColumnSpec records and kept on the header
 * items, where later cell writes find their alignment and lookups their widths and keys, so
 * columns are set up before rows are filled. A list's sort state lives in dynamic properties of
 * the widget itself. Both sorts build their keys with typedKey and order them with compareKeys;
 * the grid sort first decides how cells that hold plain text are to be read.
 */
#include "framework/listviews.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/values.h"
#include "framework/twips.h"
#include "framework/typing.h"

#include <QDate>
#include <QDateTime>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace velmor {

namespace {

// Orde_lvw writes both properties and reads them at its next call to tell a second click on the
// same column from a first one.
const char* const SortColumnProperty = "SortColumn";
const char* const SortAscendingProperty = "SortAscending";

bool isDecimal(const QVariant& v) { return v.metaType() == QMetaType::fromType<Decimal>(); }

// Floating-point values are not counted, so a double is shown without its mask and sorts by its
// text.
bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& v) { return isDecimal(v) || isWholeNumber(v); }
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

QString shownText(const QVariant& value, const QString& mask)
{
    // A mask applies to numbers alone; a date or a text given with one is shown as if there were
    // none.
    if (!mask.isEmpty() && isNumber(value))
        return formatNumber(Decimal::fromVariant(value), mask);
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return regionalText(value);
}

// What a sort compares: empty cells first, then numbers, dates, texts.
struct SortKey {
    // compareKeys orders cells of different kinds by these enumerator values, so moving one
    // changes how mixed columns sort.
    enum Kind { Empty, Number, Date, Text } kind = Empty;
    Decimal number;
    QDateTime date;
    QString text;
};

// The shown text matters only when the value is neither a number nor a date; without any text the
// key stays Empty.
SortKey typedKey(const QVariant& v, const QString& text)
{
    SortKey k;
    if (isNumber(v)) {
        k.kind = SortKey::Number;
        k.number = Decimal::fromVariant(v);
    } else if (isDate(v)) {
        k.kind = SortKey::Date;
        // A plain date counts as midnight, so it can be compared with date-times and comes before
        // a later hour of the same day.
        k.date = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    } else if (!text.isEmpty()) {
        k.kind = SortKey::Text;
        k.text = text;
    }
    return k;
}

// Gives a negative, zero or positive result. Texts that differ only in case tie, and the stable
// sorts then leave their rows in the order they had.
int compareKeys(const SortKey& a, const SortKey& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case SortKey::Empty:
        return 0;
    case SortKey::Number:
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case SortKey::Date:
        return a.date < b.date ? -1 : (b.date < a.date ? 1 : 0);
    case SortKey::Text:
        return a.text.compare(b.text, Qt::CaseInsensitive);
    }
    return 0;
}

QDate dayMonthYear(const QString& text)
{
    // Other lengths give an invalid date without parsing; ten characters that name no real day,
    // such as 31/02/2026, give one too.
    return text.size() == 10 ? QDate::fromString(text, QStringLiteral("dd/MM/yyyy")) : QDate();
}

// An amount as the workstation writes it: thousands points, decimal comma.
bool readAmount(const QString& text, Decimal& out)
{
    // Points must part groups of exactly three digits: 1.234,50 and 1234,5 match, while 12.34 and
    // 1,234.00 do not. On a mismatch the caller's `out` is left untouched.
    static const QRegularExpression amount(QStringLiteral("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    if (!amount.match(text.trimmed()).hasMatch())
        return false;
    out = Valr_imp(text.trimmed());
    return true;
}

// A shown column's width: its twips, widened where they do not hold its heading in the header's
// font, nor under a "Fecha" heading the date it shows.
int columnPx(QAbstractItemView* list, QHeaderView* header, const ColumnSpec& c)
{
    const int px = twipsToPx(c.twips);
    // Without a heading there is nothing to make room for, so an empty spec part keeps its width
    // of 0.
    if (c.heading.isEmpty())
        return px;
    int needed = header->fontMetrics().horizontalAdvance(c.heading)
                 + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The date is just a sample of the full length dd/MM/yyyy. It is measured in the list's font,
    // not the header's, with the margin that the style leaves on both sides of a cell's text.
    if (c.heading.startsWith(QLatin1String("Fecha")))
        needed =
            std::max(needed, list->fontMetrics().horizontalAdvance(QStringLiteral("28/12/2026"))
                                 + 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1));
    return std::max(px, needed);
}

// A shown column grows to the text of a cell it paints: a code, a date and time or a name typed
// longer than the heading gave room for is never shown cut. Only painted rows are measured, so a
// long list costs nothing more; a column is never narrowed.
class WholeCells : public QStyledItemDelegate {
public:
    explicit WholeCells(QAbstractItemView* view, QHeaderView* header) : QStyledItemDelegate(view), header_(header) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const int column = index.column();
        // A hidden section has size 0 and must stay hidden; sections in a mode other than
        // Interactive are sized by the header or by code, so they are left alone.
        if (!header_ || header_->sectionSize(column) == 0
            || header_->sectionResizeMode(column) != QHeaderView::Interactive)
            return;
        // On one line: a grid wraps its cells, and its fixed rows then cut the second line.
        QStyleOptionViewItem line(option);
        line.features &= ~QStyleOptionViewItem::WrapText;
        const int needed = sizeHint(line, index).width();
        if (needed <= option.rect.width())
            return;
        // Resizing a section during a paint would change the layout being drawn, so the growth is
        // queued until the event loop runs again.
        QMetaObject::invokeMethod(
            header_,
            [header = header_, column, needed] {
                // Tested again because several cells may have queued a growth meanwhile. If a
                // column of 70 px gets requests for 80, 95 and 90, it ends at 95: the last finds
                // it wide enough. It may also have been hidden since.
                if (header && header->sectionSize(column) > 0 && header->sectionSize(column) < needed)
                    header->resizeSection(column, needed);
            },
            Qt::QueuedConnection);
    }

private:
    // Guarded because a view's header can be replaced while this delegate lives on.
    QPointer<QHeaderView> header_;
};

// Lists and grids the program sets up show their cells whole, unless a form gave the view a
// delegate of its own.
void showCellsWhole(QAbstractItemView* view, QHeaderView* header)
{
    QAbstractItemDelegate* given = view->itemDelegate();
    // WholeCells has no Q_OBJECT, so its meta object is that of QStyledItemDelegate as well. The
    // cast tells the two apart and keeps a second setup of the same view from adding another
    // delegate.
    if (given && !dynamic_cast<WholeCells*>(given) && given->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view->setItemDelegate(new WholeCells(view, header));
}

// Absent data gives an empty alignment, which callers take as "nothing told" and replace with
// their own default.
Qt::Alignment headerAlignment(const QVariant& stored)
{
    return stored.isValid() ? Qt::Alignment(stored.toInt()) : Qt::Alignment();
}

} // namespace

// For "<Nombre  |>Total" the first column is left-aligned with 6 * 110 + 2 * 45 = 750 twips and
// the second right-aligned with 5 * 110 = 550. An empty spec still gives one column, without
// heading and 0 twips wide.
QList<ColumnSpec> Pars_col(const QString& spec)
{
    QList<ColumnSpec> columns;
    for (const QString& part : spec.split(QLatin1Char('|'))) {
        ColumnSpec c;
        if (part.contains(QLatin1Char('^')))
            c.alignment = Qt::AlignHCenter;
        else if (part.contains(QLatin1Char('>')))
            c.alignment = Qt::AlignRight;
        // Kept apart from the alignment because "<" and no mark both give AlignLeft, yet a grid
        // treats them differently.
        c.marked =
            part.contains(QLatin1Char('^')) || part.contains(QLatin1Char('>')) || part.contains(QLatin1Char('<'));
        QString heading = part;
        heading.remove(QLatin1Char('<')).remove(QLatin1Char('>')).remove(QLatin1Char('^'));
        // Just the trailing blanks are cut and counted at 45 twips; leading ones stay in the
        // heading and count as characters.
        qsizetype end = heading.size();
        while (end > 0 && heading[end - 1] == QLatin1Char(' '))
            --end;
        const qsizetype blanks = heading.size() - end;
        c.heading = heading.left(end);
        c.twips = int(110 * c.heading.size() + 45 * blanks);
        // A heading such as 12 gets no key, so columnOfKey cannot find that column.
        if (!c.heading.isEmpty() && Decimal::read(c.heading).isZero())
            c.key = c.heading;
        columns.append(c);
    }
    return columns;
}

// ---- list views -------------------------------------------------------------------------

void Cols_lvw(QTreeWidget* list, const QString& spec)
{
    if (!list)
        return;
    // The list is hidden while its columns are rebuilt and shown again only if it was visible, so
    // setting up a list that is still hidden does not show it.
    const bool visible = list->isVisible();
    if (visible)
        list->hide();
    list->clear();
    const QList<ColumnSpec> columns = Pars_col(spec);
    list->setColumnCount(int(columns.size()));
    auto* header = new QTreeWidgetItem;
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnSpec& c = columns[i];
        header->setText(i, c.heading);
        header->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
        header->setData(i, CellRole::Twips, c.twips);
        header->setData(i, CellRole::Key, c.key);
        header->setData(i, CellRole::Align, int(c.alignment));
    }
    list->setHeaderItem(header);
    list->setRootIsDecorated(false);
    // The style's own minimum would make narrow columns wider than asked, and a stretched last
    // section would lose its set width.
    list->header()->setMinimumSectionSize(0);
    list->header()->setStretchLastSection(false);
    for (int i = 0; i < columns.size(); ++i) {
        list->setColumnWidth(i, columnPx(list, list->header(), columns[i]));
        // Width decides here, not the heading: a part of two blanks gives 90 twips and stays
        // visible in a list.
        list->setColumnHidden(i, columns[i].twips == 0);
    }
    // Column 0 matches no 1-based column, so the first sort after a setup is ascending.
    list->setProperty(SortColumnProperty, 0);
    list->setProperty(SortAscendingProperty, true);
    showCellsWhole(list, list->header());
    if (visible)
        list->show();
}

int columnTwips(const QTreeWidget* list, int column)
{
    return list && list->headerItem() ? list->headerItem()->data(column, CellRole::Twips).toInt() : 0;
}

QString columnKey(const QTreeWidget* list, int column)
{
    return list && list->headerItem() ? list->headerItem()->data(column, CellRole::Key).toString() : QString();
}

int columnOfKey(const QTreeWidget* list, const QString& key)
{
    // Columns without a key hold an empty one, and an empty search key would match the first of
    // them.
    if (!list || key.isEmpty())
        return -1;
    for (int i = 0; i < list->columnCount(); ++i)
        if (columnKey(list, i) == key)
            return i;
    return -1;
}

void setCell(QTreeWidgetItem* item, int column, const QVariant& value, const QString& mask)
{
    if (!item)
        return;
    item->setText(column, shownText(value, mask));
    item->setData(column, CellRole::Value, value);
    // The alignment comes from the list's header, so the item must already be in a list; outside
    // one it keeps the alignment it had.
    if (const QTreeWidget* list = item->treeWidget(); list && list->headerItem()) {
        const Qt::Alignment a = headerAlignment(list->headerItem()->data(column, CellRole::Align));
        item->setTextAlignment(column, (a ? a : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

bool Tecl_col(QTreeWidget* list, int column, const QKeyEvent* k, int width, bool upper)
{
    QTreeWidgetItem* item = list ? list->currentItem() : nullptr;
    if (!item || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Editing works on the shown text and stores the result as text: a cell holding the number 125
    // holds the text 12 after Backspace.
    const QString text = item->text(column);
    switch (k->key()) {
    case Qt::Key_Backspace:
        setCell(item, column, text.chopped(text.isEmpty() ? 0 : 1));
        return true;
    case Qt::Key_Delete:
        setCell(item, column, QString());
        return true;
    default:
        break;
    }
    const QString typed = upper ? Mayu_tec(k->text()) : k->text();
    // Moving keys carry no text, and Enter and Tab carry control characters below 32, so both are
    // left to the list.
    if (typed.isEmpty() || typed.at(0).unicode() < 32)
        return false;
    // Any other character is the column's, taken or ignored: the list's own search by the typed
    // letter would move the current row.
    if (typed.size() == 1 && typeable(typed.at(0)) && text.size() < width)
        setCell(item, column, text + typed);
    return true;
}

QVariant cellValue(const QTreeWidgetItem* item, int column)
{
    if (!item)
        return {};
    const QVariant v = item->data(column, CellRole::Value);
    // A cell whose value was not stored falls back to its shown text, so sorts and totals can
    // still read it.
    return v.isValid() ? v : QVariant(item->text(column));
}

void Llen_lvw(QTreeWidget* list, const QString& sql)
{
    if (!list)
        return;
    Recordset rs = Abre_rst(sql, true);
    list->clear();
    QList<QTreeWidgetItem*> rows;
    for (; !rs.eof(); rs.moveNext()) {
        auto* item = new QTreeWidgetItem;
        rows.append(item);
        list->addTopLevelItem(item);
        for (int c = 0; c < rs.fieldCount(); ++c) {
            const QVariant v = rs.field(c);
            item->setText(c, rs.text(c));
            // A null field is stored as an empty text, since an invalid value would make cellValue
            // fall back to the shown text.
            item->setData(c, CellRole::Value, v.isValid() ? v : QVariant(QString()));
        }
    }
    // Runs over the list's columns, not the query's fields, as the two counts may differ.
    for (QTreeWidgetItem* item : rows)
        for (int c = 0; c < list->columnCount(); ++c) {
            const Qt::Alignment a = headerAlignment(list->headerItem()->data(c, CellRole::Align));
            item->setTextAlignment(c, (a ? a : Qt::AlignLeft) | Qt::AlignVCenter);
        }
}

QTreeWidgetItem* Agre_lvw(QTreeWidget* list, const QList<QVariant>& values, int position)
{
    if (!list)
        return nullptr;
    auto* item = new QTreeWidgetItem;
    // With three rows, position 1 inserts at the top and 4 at the end; 0, negative positions and 5
    // or more append. The row joins the list before its cells are set, because setCell takes their
    // alignment from the header.
    if (position > 0 && position <= list->topLevelItemCount() + 1)
        list->insertTopLevelItem(position - 1, item);
    else
        list->addTopLevelItem(item);
    for (int c = 0; c < values.size(); ++c)
        setCell(item, c, values[c]);
    return item;
}

void Orde_lvw(QTreeWidget* list, int column, bool ascendingOnly)
{
    if (!list || column < 1 || column > list->columnCount())
        return;
    bool ascending = true;
    // Only the column of the last sort can reverse; any other starts ascending.
    if (column == sortColumn(list) && !ascendingOnly)
        ascending = !sortedAscending(list);
    const int c = column - 1;
    QList<QTreeWidgetItem*> rows;
    // Taking the items out hands them over undeleted, with their values and icons, until they are
    // added back below.
    while (list->topLevelItemCount() > 0)
        rows.append(list->takeTopLevelItem(0));
    // Descending order turns the comparison round instead of the finished list, so equal rows keep
    // their order both ways. The numbers 3 and 10 with an empty cell sort as empty, 3, 10 and then
    // as 10, 3, empty.
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        const int r = compareKeys(typedKey(cellValue(a, c), a->text(c)), typedKey(cellValue(b, c), b->text(c)));
        return ascending ? r < 0 : r > 0;
    });
    list->addTopLevelItems(rows);
    list->setProperty(SortColumnProperty, column);
    list->setProperty(SortAscendingProperty, ascending);
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(c, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int sortColumn(const QTreeWidget* list) { return list ? list->property(SortColumnProperty).toInt() : 0; }

bool sortedAscending(const QTreeWidget* list)
{
    // A list that was not set up or sorted yet counts as ascending, and so does null.
    return !list || !list->property(SortAscendingProperty).isValid() || list->property(SortAscendingProperty).toBool();
}

void Blan_lvw(QTreeWidget* list)
{
    if (!list || !list->headerItem())
        return;
    for (int c = 1; c < list->columnCount(); ++c) {
        if (headerAlignment(list->headerItem()->data(c, CellRole::Align)) != Qt::AlignRight)
            continue;
        // Just the shown text is changed; a value stored with the cell stays as it was.
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(c).isEmpty())
                list->topLevelItem(r)->setText(c, QStringLiteral(" "));
    }
}

namespace {
// The images belong to the list, so an item outside one, or a key the map lacks, gets an empty
// icon.
QIcon imageOf(const QTreeWidgetItem* item, const QString& key)
{
    const QTreeWidget* list = item->treeWidget();
    return list ? list->property("ImageList").toMap().value(key).value<QIcon>() : QIcon();
}
} // namespace

void Icsm_lvw(QTreeWidgetItem* item, const QString& key)
{
    if (!item)
        return;
    // The key is kept even when no image matches it, so it can still be read back from the item.
    item->setData(0, CellRole::IconKey, key);
    item->setIcon(0, imageOf(item, key));
}

void Icrp_lvw(QTreeWidgetItem* item, const QString& key, int column)
{
    if (!item)
        return;
    // The key has a role of its own and does not overwrite the one from Icsm_lvw, but in column 0
    // both set the same icon and the later call shows.
    item->setData(column, CellRole::ReportIconKey, key);
    item->setIcon(column, imageOf(item, key));
}

bool Mult_lvw(const QTreeWidget* list)
{
    int selected = 0;
    // The null test sits in the loop condition, so without a list the count stays 0 and the answer
    // is false.
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->isSelected())
            ++selected;
    return selected > 1;
}

namespace {

// Has the list as parent, so it lives as long as the list and no one else has to delete it.
class EnterOpens final : public QObject {
public:
    EnterOpens(QTreeWidget* list, std::function<void()> open) : QObject(list), open_(std::move(open))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                open_();
                // The key is used up here, so neither the view's own handling nor a dialog's
                // default button acts on it as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> open_;
};

// A double click on the list's empty room, where no row takes it.
class EmptyDoubleClicks final : public QObject {
public:
    EmptyDoubleClicks(QTreeWidget* list, std::function<void()> run) : QObject(list), list_(list), run_(std::move(run))
    {
        // An item view gets its mouse events through its viewport, so a filter on the list itself
        // would not see the click.
        list->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* m = static_cast<QMouseEvent*>(event);
            // Double clicks on a row are left to the itemDoubleClicked connection in Dblc_any;
            // running here too would call the handler twice.
            if (m->button() == Qt::LeftButton && !list_->itemAt(m->position().toPoint()))
                run_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QTreeWidget* list_;
    std::function<void()> run_;
};

} // namespace

// Needs a list, not null. Each call adds one more connection and filter, so a second call on the
// same list makes a double click run both handlers.
void Dblc_any(QTreeWidget* list, const std::function<void()>& run)
{
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list, [run] { run(); });
    new EmptyDoubleClicks(list, run);
}

void Dblc_lvw(QTreeWidget* list, const std::function<void()>& open)
{
    Dblc_any(list, open);
    new EnterOpens(list, open);
}

Decimal Suma_lvw(const QTreeWidget* list, int column)
{
    Decimal total;
    if (!list)
        return total;
    // Columns count from 0 here, while Orde_lvw counts them from 1.
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        total += Valr_dbl(cellValue(list->topLevelItem(r), column));
    return total;
}

// ---- grids ------------------------------------------------------------------------------

void Form_mes(QTableWidget* grid)
{
    Form_hoj(grid, QStringLiteral("^Dom.|^Lun.|^Mar.|^Mié.|^Jue.|^Vie.|^Sáb."));
    // Replaces the widths Form_hoj took from the headings, 440 twips for four characters, with the
    // same width for all seven days.
    for (int c = 0; c < 7; ++c)
        grid->setColumnWidth(c, twipsToPx(545));
    grid->verticalHeader()->hide();
    // Six rows hold the longest case: 31 days starting on a Saturday take 6 + 31 = 37 cells, more
    // than the 35 of five rows and within the 42 of six.
    grid->setRowCount(6);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bars off, cells outside the window could not be reached, so the minimum
    // covers all columns and rows, the header and the frame on both sides. It is worked out last,
    // from the final widths.
    grid->setMinimumSize(7 * grid->columnWidth(0) + 2 * grid->frameWidth(),
                         grid->horizontalHeader()->sizeHint().height()
                             + 6 * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
}

void Form_hoj(QTableWidget* grid, const QString& spec)
{
    if (!grid)
        return;
    // Going through 0 columns drops the old cells and headings, so nothing of an earlier spec
    // remains; the row count is kept.
    grid->setColumnCount(0);
    const QList<ColumnSpec> columns = Pars_col(spec);
    grid->setColumnCount(int(columns.size()));
    grid->horizontalHeader()->setMinimumSectionSize(0);
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnSpec& c = columns[i];
        auto* header = new QTableWidgetItem(c.heading);
        header->setData(CellRole::Twips, c.twips);
        // A part without a mark leaves the column to the grid: numbers right, text left.
        header->setData(CellRole::Align, c.marked ? int(c.alignment) : 0);
        header->setTextAlignment((c.marked ? c.alignment : Qt::AlignLeft) | Qt::AlignVCenter);
        grid->setHorizontalHeaderItem(i, header);
        grid->setColumnWidth(i, columnPx(grid, grid->horizontalHeader(), c));
        // A grid hides a column for its missing heading, even where trailing blanks gave it some
        // width.
        grid->setColumnHidden(i, c.heading.isEmpty());
    }
    showCellsWhole(grid, grid->horizontalHeader());
    // Leaves no cell current after a setup; Orde_hoj then takes the first row and column.
    grid->setCurrentCell(-1, -1);
}

int columnTwips(const QTableWidget* grid, int column)
{
    const QTableWidgetItem* h = grid ? grid->horizontalHeaderItem(column) : nullptr;
    // A column without a heading is hidden, so it reports 0 even if its header item stores a
    // width, such as 90 for two blanks.
    return h ? (h->text().isEmpty() ? 0 : h->data(CellRole::Twips).toInt()) : 0;
}

void setCell(QTableWidget* grid, int row, int column, const QVariant& value, const QString& mask)
{
    if (!grid || row < 0 || column < 0 || row >= grid->rowCount() || column >= grid->columnCount())
        return;
    QTableWidgetItem* item = grid->item(row, column);
    // Cells that were not written yet have no item; one is made at the first write and belongs to
    // the grid from then on.
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(shownText(value, mask));
    item->setData(CellRole::Value, value);
    const QTableWidgetItem* h = grid->horizontalHeaderItem(column);
    Qt::Alignment a = h ? headerAlignment(h->data(CellRole::Align)) : Qt::Alignment();
    // The header told no alignment, so the value decides: numbers right, dates and texts left.
    if (!a)
        a = isNumber(value) ? Qt::AlignRight : Qt::AlignLeft;
    item->setTextAlignment(a | Qt::AlignVCenter);
}

QString cellText(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

QVariant cellValue(const QTableWidget* grid, int row, int column)
{
    const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
    // A cell without an item reads as an empty text, not as an invalid value.
    if (!item)
        return QString();
    const QVariant v = item->data(CellRole::Value);
    return v.isValid() ? v : QVariant(item->text());
}

Decimal Suma_hoj(const QTableWidget* grid, int column)
{
    Decimal total;
    if (!grid)
        return total;
    for (int r = 0; r < grid->rowCount(); ++r)
        total += Valr_dbl(cellValue(grid, r, column));
    return total;
}

// The block of selected cells around the current one sets the range. With rows 2 to 5 and columns
// 1 to 2 selected, just those rows are sorted, by column 1 and then by column 2.
void Orde_hoj(QTableWidget* grid)
{
    if (!grid || grid->rowCount() == 0)
        return;
    const int cur = std::max(grid->currentRow(), 0);
    const int cc = std::max(grid->currentColumn(), 0);
    int top = 0, bottom = grid->rowCount() - 1, left = cc, right = cc;
    for (const QTableWidgetSelectionRange& r : grid->selectedRanges()) {
        if (r.topRow() <= cur && cur <= r.bottomRow() && r.leftColumn() <= cc && cc <= r.rightColumn()) {
            // A selection within one row limits no rows: the whole grid is sorted, but the
            // selected columns still serve as keys.
            if (r.rowCount() > 1) {
                top = r.topRow();
                bottom = r.bottomRow();
            }
            left = r.leftColumn();
            right = r.rightColumn();
            break;
        }
    }

    // How a key column reads a cell that carries only text, decided by the current row's cell:
    // a date dd/mm/yyyy, a number below 100000 (generic: numbers as numbers), or text.
    enum class Reading { Date, Generic, Text };
    QList<Reading> readings;
    for (int c = left; c <= right; ++c) {
        const QVariant v = cellValue(grid, cur, c);
        const QString t = cellText(grid, cur, c);
        Decimal amount;
        // If the current row shows 1.500,00 the column is read as numbers; if it shows 0 or
        // 250.000 as plain text, the column is read as text.
        if (isDate(v) || dayMonthYear(t).isValid())
            readings.append(Reading::Date);
        else if (isNumber(v) || (readAmount(t, amount) && !amount.isZero() && amount < Decimal(100000)))
            readings.append(Reading::Generic);
        else
            readings.append(Reading::Text);
    }
    auto keyOf = [&](int row, int c) {
        const QVariant v = cellValue(grid, row, c);
        const QString t = cellText(grid, row, c);
        // A stored number or date counts as what it is, whatever reading the column got; readings
        // matter for cells with text alone.
        if (isNumber(v) || isDate(v))
            return typedKey(v, t);
        SortKey k;
        switch (readings[c - left]) {
        case Reading::Date:
            if (const QDate d = dayMonthYear(t); d.isValid())
                return typedKey(d, t);
            break;
        case Reading::Generic:
            if (Decimal n; readAmount(t, n))
                return typedKey(QVariant::fromValue(n), t);
            break;
        case Reading::Text:
            break;
        }
        // Text that does not fit the column's reading sorts as text, after the numbers and dates,
        // and an empty cell comes first.
        return typedKey(QString(), t);
    };

    struct Row {
        QList<SortKey> keys;
        QList<QTableWidgetItem*> items;
    };
    QList<Row> rows;
    for (int r = top; r <= bottom; ++r) {
        Row row;
        // Keys are read before the cells are taken out, since keyOf looks them up in the grid.
        for (int c = left; c <= right; ++c)
            row.keys.append(keyOf(r, c));
        // The whole row moves, including columns that are no key. Until setItem gives them back,
        // the items belong to no grid; a cell without an item travels as null and stays empty.
        for (int c = 0; c < grid->columnCount(); ++c)
            row.items.append(grid->takeItem(r, c));
        rows.append(row);
    }
    // Keys are compared from left to right and the first difference decides; rows equal in all of
    // them keep their order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        for (int i = 0; i < a.keys.size(); ++i)
            if (const int r = compareKeys(a.keys[i], b.keys[i]); r != 0)
                return r < 0;
        return false;
    });
    // Rows go back into the block they came from, starting at `top`, so those outside it do not
    // move.
    for (int i = 0; i < rows.size(); ++i)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->setItem(top + i, c, rows[i].items[c]);
}

} // namespace velmor
