/*
 * Keeps a record's categories in an editable list: it loads them, takes the typing directly on the
 * current row and writes them all back. Cate_crg marks the categories in use, and that mark is
 * what inUse and the Delete and Backspace keys consult. The rows at the end are blank, so a new
 * category is simply typed into one of them. Cate_grb deletes the stored rows and inserts those
 * that Cate_cod returns from the current ones.
 */
#include "lookups/categories.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/typing.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace velmor {

namespace {

constexpr int BlankRows = 32;
constexpr int NameWidth = 64; // nomb_att, nomb_pec
const QString InUse = QStringLiteral("*");

} // namespace

CategoryList::CategoryList(QWidget* parent, const QString& name, Style style) : QTreeWidget(parent), style_(style)
{
    setObjectName(name);
    Cols_lvw(this, QStringLiteral("||Descripción|>O.Ex."));
    setColumnWidth(Name, twipsToPx(8005));
    setColumnWidth(Order, twipsToPx(595));
    setColumnHidden(Order, !style.withOrder);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The whole row shows where the keys type.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // No cell editor opens; text enters through keyPressEvent, which applies the limits on
    // characters and length.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (style.withOrder)
        connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { Orde_lvw(this, column + 1); });
}

QTreeWidgetItem* CategoryList::addRow(const QString& code, const QString& name, const QVariant& order)
{
    auto* item = new QTreeWidgetItem(this);
    item->setText(Code, code);
    item->setText(Name, name);
    setCell(item, Order, order);
    return item;
}

void CategoryList::Cate_crg(const QString& sql)
{
    clear();
    Recordset rs = Abre_rst(sql);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(1);
        // The query has to give a category before the rows that mark it, because a mark is looked
        // for among the items already added. A mark for a code not yet listed has no effect.
        if (rs.field(0).toInt() == 0) {
            addRow(code, rs.text(2), rs.field(3).isNull() ? QVariant() : QVariant(rs.field(3).toInt()));
            continue;
        }
        // The search runs from the end and stops at the first match, so if a code is repeated the
        // last of its rows is marked.
        for (int i = topLevelItemCount() - 1; i >= 0; --i) {
            QTreeWidgetItem* item = topLevelItem(i);
            if (item->text(Code) != code)
                continue;
            item->setText(Mark, InUse);
            QFont bold = item->font(Name);
            bold.setBold(true);
            item->setFont(Name, bold);
            if (style_.redInUse)
                item->setForeground(Name, colorFromSystem(255));
            break;
        }
    }
    // The blank rows are added after a failed read as well, so the list can be typed into in that
    // case too.
    for (int i = 0; i < BlankRows; ++i)
        addRow(QString(), QString(), QVariant());
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

QList<Category> CategoryList::rows() const
{
    QList<Category> out;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = topLevelItem(i);
        // Blank rows are included, and an empty display order comes out as 0.
        out.append({item->text(Code), item->text(Name), cellValue(item, Order).toInt()});
    }
    return out;
}

bool CategoryList::inUse(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && item->text(Mark) == InUse;
}

bool CategoryList::Cate_grb(const QString& table, const QString& codeColumn, const QString& where,
                            const QString& columns, const std::function<QString(const Category&)>& values) const
{
    // The highest code must be read before the delete, which removes the very rows it is taken
    // from. Read afterwards, it would be lost, and new categories could get codes that had already
    // been given.
    const QString highest = Rspt_sql(QStringLiteral("select max(%1) from [%2]").arg(codeColumn, table) + where);
    if (!Elim_sql(QStringLiteral("delete from [%1]").arg(table) + where))
        return false;
    // The first insert that fails ends the save with false, and the rows after it are not sent.
    for (const Category& c : Cate_cod(rows(), highest))
        if (!Grab_sql(QStringLiteral("insert into [%1] (%2) values (%3)").arg(table, columns, values(c))))
            return false;
    return true;
}

QModelIndex CategoryList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // The row's first columns are hidden: the arrows land on the description, so that the row
    // they reach is the one selected.
    const QModelIndex to = QTreeWidget::moveCursor(action, modifiers);
    return to.isValid() ? to.siblingAtColumn(Name) : to;
}

void CategoryList::keyPressEvent(QKeyEvent* e)
{
    QTreeWidgetItem* item = currentItem();
    // Having no current row counts as locked, so the branches for Delete and Backspace can use the
    // item without testing it again.
    const bool locked = !item || item->text(Mark) == InUse;
    if (e->key() == Qt::Key_Delete) {
        if (!locked) {
            item->setText(Name, QString());
            if (style_.deleteClearsAll) {
                item->setText(Code, QString());
                setCell(item, Order, QVariant());
            }
        }
        // The key ends here even on a locked row and is not passed to the tree.
        return;
    }
    if (e->key() == Qt::Key_Backspace) {
        // chopped() must not be asked for more characters than the text has, hence the 0 for an
        // empty description.
        if (!locked)
            item->setText(Name, item->text(Name).chopped(item->text(Name).isEmpty() ? 0 : 1));
        return;
    }
    // A description takes the printable characters up to "Z" and every Spanish letter (the form
    // has upper-cased them already).
    if (item && e->text().size() == 1 && typeable(e->text().at(0), u' ', u'Z')) {
        // At 64 characters a further key is swallowed: the text stays as it is and the tree does
        // not get the key either.
        if (item->text(Name).size() < NameWidth)
            item->setText(Name, item->text(Name) + e->text());
        return;
    }
    QTreeWidget::keyPressEvent(e);
}

} // namespace velmor
