#pragma once

#include <QString>

class QGroupBox;
class QTextEdit;

namespace velmor {

class Grid;

// The "Detalles Adicionales" of a reservation or a disabling: the frame Deta_frm at the cell with
// the rich-text box Deta_trb, typed as it comes, and its hidden format bar Deta_bar (right click).
QTextEdit* Deta_add(Grid& grid, int row, int column, int columns);

} // namespace velmor
