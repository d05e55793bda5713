#pragma once

// The frames and keys of a query form are the framework's; the bed queries add their type combo.
#include "framework/queryframes.h"

class QComboBox;

namespace velmor {

// Fills the bed-type combo: the types not cancelled, by name, their keys as codes, none chosen.
void Llen_tpl(QComboBox* combo);

} // namespace velmor
