#pragma once

// The print of a confirmed commercial document through its type's template.
#include <QString>

namespace velmor {

// Prints, previews or sends the saved document `key` of type `typeKey` after the action just
// confirmed, as its type's print settings say; the values and applications of the companion
// document (0 for none) are printed with its own. Actions other than "Nuevo", "Abrir",
// "Autorizar", "Imprimir", "VistaPreliminar" and "Enviar" print nothing. Reads only: call it
// after the save lock is released. The output target is as it was when it returns.
void Comp_imp(const QString& action, int key, int typeKey, int companion);

} // namespace velmor
