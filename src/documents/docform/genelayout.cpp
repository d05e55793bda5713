/*
 * Sets a column's width on a tree list or a table grid, ignoring a null widget or an index out of
 * range, and records the twips on the column's header.
 */
#include "documents/docform/genelayout.h"

#include "framework/listviews.h"
#include "framework/twips.h"

#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

void Colw_lvw(QTreeWidget* list, int column, int twips)
{
    if (!list || column < 0 || column >= list->columnCount())
        return;
    if (QTreeWidgetItem* header = list->headerItem())
        header->setData(column, CellRole::Twips, twips);
    list->setColumnHidden(column, twips == 0);
    list->setColumnWidth(column, twipsToPx(twips));
}

void Colw_hoj(QTableWidget* grid, int column, int twips)
{
    if (!grid || column < 0 || column >= grid->columnCount())
        return;
    if (QTableWidgetItem* header = grid->horizontalHeaderItem(column))
        header->setData(CellRole::Twips, twips);
    grid->setColumnHidden(column, twips == 0);
    // A zero width hides the column but leaves its pixel width alone, unlike the list version
    // above.
    if (twips > 0)
        grid->setColumnWidth(column, twipsToPx(twips));
}

} // namespace velmor
