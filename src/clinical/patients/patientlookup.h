#pragma once

#include <QDate>
#include <QString>

class QLineEdit;

namespace velmor {

// Paci_fnc: the patient look-up of every patient field. The obligation: empty only checks that
// the box is not blank ("CI"); "N" takes an empty box ("_"); any other requires the patient (an
// empty box: "" in the error colour, no message). The patient is found by the exact number typed
// or else by the beginning of the name (the box then holds his number); missing ("II"),
// cancelled ("IA") or, on a date after 2000, no longer covered on that day ("Paciente Sin
// Cobertura !!") gives "" with the box in the error colour. A valid patient gives his name, the
// box the normal colour, and with `alerts` his alert window when he has alerts.
QString Paci_fnc(QLineEdit* box, const QString& obligation, bool alerts = false, const QDate& date = QDate());

} // namespace velmor
