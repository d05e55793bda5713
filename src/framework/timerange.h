#pragma once

class QLineEdit;

namespace velmor {

// The time range of a query period: shows both boxes with the whole day ("00:00" to "23:59")
// when they are hidden, else empties and hides them.
void Hora_rng(QLineEdit* from, QLineEdit* to);

} // namespace velmor
