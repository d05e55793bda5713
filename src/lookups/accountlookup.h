#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace velmor {

// The look-up of an account code typed in a text box or in a grid's current cell. `kinds` lists
// the account types allowed, as "('F')" or "('A','F','R')". With an empty flag nothing is read:
// a code that is not blank comes back as typed, a blank one gets "CI". Otherwise an empty code
// gives "_" under "N" and "" (error colour, no message) under "S" and "O"; a code is completed
// with zeros to ten characters and written back; a missing account (or one of another type) says
// "II" and empties a text box, a cancelled one says "IA" and puts its stored code back, both
// giving "" and painting the error colour only under "S"; an active account gives its name, with
// " (CC)" when its lines take a centre, and opens its alerts when it has any.
QString Cuen_fnc(QWidget* control, const QString& kinds, const QString& flag);
// A default account of a master: final or restricted final, an empty code allowed.
QString Cuen_fnc(QLineEdit* box);

} // namespace velmor
