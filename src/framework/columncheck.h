#pragma once

// A value from outside the program (an imported workbook or exchange file) checked against the
// column it is going to, before the save: the server would refuse it and undo the whole import.
#include <QString>
#include <QVariant>

namespace velmor {

// Why the value cannot be stored in the column ("" when it can): "de más de N caracteres" for
// a text longer than its column, "fuera de rango" for a number its column cannot hold, "no es
// un número" for a text in a number column, "no es un número entero" for a fraction in a whole
// one. Null, blank, dates and bytes pass.
QString Colu_rch(const QString& table, const QString& column, const QVariant& value);

} // namespace velmor
