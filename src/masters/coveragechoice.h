#pragma once

#include <functional>

class QComboBox;

namespace velmor {

class Form;

// The coverage a list form works on: the frame "Obra_frm" ("Cobertura Médica") in the form's key
// frame, holding the combo "Obra_cbx" of the coverages not cancelled, by name, none chosen.
// `chosen` runs each time the user leaves the combo while an action is set and a coverage is
// chosen.
QComboBox* Obra_cho(Form* form, std::function<void()> chosen);
// The same for the providers not cancelled: the frame "Pres_frm" ("Prestador") with the combo
// "Pres_cbx", where "+" opens the search of providers.
QComboBox* Pres_cho(Form* form, std::function<void()> chosen);

} // namespace velmor
