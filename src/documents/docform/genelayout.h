#pragma once

// Column widths of the document form's lists and grids set after their layout, in twips as the
// layout keeps them: a width of 0 hides the column.
class QTableWidget;
class QTreeWidget;

namespace velmor {

void Colw_lvw(QTreeWidget* list, int column, int twips);
void Colw_hoj(QTableWidget* grid, int column, int twips);

} // namespace velmor
