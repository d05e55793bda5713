#pragma once

#include <QString>

#include <functional>

class QLineEdit;

namespace velmor {

class Form;

// The voucher number shown as an action starts: for "Nuevo" the next one, read at once as if typed
// and left; otherwise, in an empty box, the latest one, selected. It is only a proposal: a new
// number is taken again inside the save lock. `number(step)` is the highest stored plus step, ""
// when the numbering is exhausted: then `exhausted` is told and nothing proposed.
void Nume_prp(Form* form, QLineEdit* box, const QString& action, const QString& exhausted,
              const std::function<QString(int step)>& number);

} // namespace velmor
