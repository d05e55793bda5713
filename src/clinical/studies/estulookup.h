#pragma once

#include <QString>

class QLineEdit;

namespace velmor {

// Estu_fnc: the public look-up of a study request's number in a box. The obligation: empty only
// checks that the box is not blank ("Número Incorrecto !!") and gives its text; "N" takes an empty
// box ("_"); any other requires the request (an empty box: "" in the error colour, no message).
// A stored request gives its date as text in the normal colour; a missing one "II", a cancelled one
// "IA", both "" in the error colour. The box's text is never rewritten.
QString Estu_fnc(QLineEdit* box, const QString& obligation);

} // namespace velmor
