#pragma once

#include <QString>

class QComboBox;

namespace velmor {

// Required choice: true when the combo holds one, else painted with the error colour, so that the
// refusal for missing data (Falt_inf) takes the user to it; a choice made since takes the mark off.
bool Cbx_req(QComboBox* combo);
// The same for a choice the form judges itself (an item chosen in a combo without codes).
bool Cbx_req(QComboBox* combo, bool chosen);
// The refusal for missing data in a form's own words; the first field the checks marked takes
// the focus, in view, as with Falt_inf().
void Falt_inf(const QString& text, int style);

} // namespace velmor
