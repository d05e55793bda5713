#pragma once

// The display grids the vademecum windows share: their column specs, their filling from the
// rows read and the merging of equal cells down a column.
#include "clinical/vademecum/logic/vademecumviews.h"

#include <QList>
#include <QString>

class QSlider;
class QTableWidget;
class QToolBar;
class QWidget;

namespace velmor {

enum class VadeGrid { Presentations, Links, Medicines, Alternatives };

// A read-only grid named `name` in the parent's layout, its columns set up for the kind.
QTableWidget* Vade_hoj(QWidget* parent, const QString& name, VadeGrid kind);
// Empties the grid to its heading and adds the rows: prices shown with the amount mask, dates as
// dd/mm/yyyy, Null as an empty cell.
void Vade_lle(QTableWidget* grid, VadeGrid kind, const VadeRows& rows);
// Equal cells in consecutive rows of the columns show as one (the grid keeps the columns asked
// for so far).
void Vade_mrg(QTableWidget* grid, const QList<int>& columns);
// The text of a column of the current row ("" without rows).
QString Vade_cel(const QTableWidget* grid, int column);
// A level slider 0..top in its frame, and a stored level shown on it: one that is not a whole
// number within the range (the import's "N") shows as 0.
QSlider* Vade_sld(QWidget* frame, const QString& name, int top);
void Vade_niv(QSlider* slider, const QString& level);
// The list tools' own tooltips: "Ver (Consultar)", "Nuevo (Agregar)" ...
void Vade_tip(QToolBar* bar);

} // namespace velmor
