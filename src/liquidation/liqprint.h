#pragma once

#include <QString>

namespace velmor {

// The liquidation of the number printed into the template "FrmLIQU": its header on sheet 2 (to a
// coverage) or 4 (to a professional), its lines and their total below the print titles of sheet 1
// or 3, delivered to the output the user chose.
void Liqu_prn(const QString& number, const QString& kind, bool coverageSheets);

} // namespace velmor
