#pragma once

#include <QString>

class QWidget;

namespace velmor {

// The public look-up of a practice code. `field` is a QLineEdit or a QTableWidget, whose current
// cell is then the field read, rewritten and painted. The obligation flag: empty checks only that
// the field is not blank (no read); "N" an optional field ("_" when empty); any other a required
// one (empty: "" in the error colour, no message). Otherwise the practice is found by its code,
// its dotless alternative code or the beginning of its name; the field then holds the practice's
// own code and the result is its name. A missing or cancelled practice gives "" with its message
// and the error colour.
QString Prac_fnc(QWidget* field, const QString& obligation);

} // namespace velmor
