#pragma once

#include "inpatient/logic/staysheets.h"

#include <QString>

namespace velmor {

// Prints a stay record on its template: after the printer prompt, the record's row goes to row 2
// of sheet 2 over `span` and the patient to row 4 (A:Y); sheet 1 is made current, its ZERN step
// runs and the workbook goes to the printer whatever target was chosen, which is put back after.
// A record not found prints the template with its data sheet empty.
void Impr_hoj(const QString& prompt, const QString& code, const StaySheet& sheet, const QString& span);

} // namespace velmor
