#pragma once

// The main row of an entity, written by the forms that keep entities of one type inside their
// save lock: the code numbered, the row through the entity procedure, the cancel and delete.
#include "core/ui.h"

#include <QString>

class QLineEdit;

namespace velmor {

// Whether the type already keeps an entity of the code.
bool Enti_exi(const QString& type, const QString& code);

struct EntitySave {
    int key = 0;     // the record's key; 0 when the save stops
    QString refusal; // why it stops, to be told after the lock ("" when told already)
    int style = MB::Exclamation;
};
// Under "Nuevo" a code box locked on the type's numerator takes its next number, passing over
// codes typed by hand, and a code stored meanwhile by another workstation is refused
// ("<kind> Existente !!"). Then ENTIDADE_ACTU writes the main row of "Nuevo" and "Abrir" (valid
// from today for ten years) or finds the key for another action ("<kind> Inexistente !!" when the
// entity is gone).
EntitySave Enti_grb(const QString& action, QLineEdit* code, const QString& type, const QString& name, int restricted,
                    const QString& account, const QString& kind);

// "Anular" (a toggle) or "Eliminar" of the entity: "" when done, else the refusal to tell.
QString Enti_baj(const QString& action, int key);

} // namespace velmor
