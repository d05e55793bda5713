#pragma once

// The entity-code boxes of every form: the check of a typed code (or the beginning of a name)
// and the code proposed for a new entity.
#include <QString>

class QLineEdit;

namespace velmor {

// Checks the entity of the type typed in the box. A code of digits is completed to the entity
// format first. `flag`: "" only requires a code that is not blank (the entity's own form; the code
// is returned), "N" optional ("_" for an empty box), any other obligatory. `scope` "CNS" refuses
// a restricted entity the user is not admitted to. A refusal shows the server's reason, paints
// the box and returns ""; otherwise the entity's code is written into the box (an entity found
// by its name replaces the name) and its name returned. With `alert`, an entity that has alerts
// opens them while the box's form is entering or changing a record.
QString Enti_fnc(QLineEdit* box, const QString& type, const QString& flag, const QString& scope, bool alert);

// Proposes a code in an empty box for the action: the type's numerator's next number for "Nuevo"
// (its last one otherwise), or without a numerator the highest numeric code of the type's
// entities. With a numerator the box is locked on "Nuevo" (except for banks): the save takes the
// definitive number, and the focus moves on. The box's text is selected in every case.
void Enti_GotFocus(QLineEdit* box, const QString& type, const QString& action);

// A box that shows an entity's name beside its code (Nomb_box of the entities' name).
QLineEdit* Nomb_enti_box(QLineEdit* box);

} // namespace velmor
