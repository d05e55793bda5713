#pragma once

#include <QString>

namespace velmor {

// Hist_xls: the whole clinical history of the patient with the number into the template
// "FrmCHIS" (its identity on row 1 of sheet 2, the events from row 10 of sheet 1, a dotted line
// where the date changes), delivered to the output target chosen before.
void Hist_xls(const QString& patientNumber);

} // namespace velmor
