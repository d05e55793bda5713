#pragma once

namespace velmor {

// Prints the ticket of the key through the template "FrmTICK": its data into the second sheet,
// the first sheet to the printer, whatever output the user chose, which is put back afterwards.
void Impr_tck(int key);

} // namespace velmor
