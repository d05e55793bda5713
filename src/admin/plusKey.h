#pragma once

#include <QString>

class QWidget;

namespace velmor {

// The "+" key of a look-up field (key codes 187 and 107; others do nothing). It searches the
// field's master records or, with Ctrl alone or with interactive menus on, offers a pop-up:
// "+Buscar" (when the field can be searched and Ctrl is not held) and the actions "Nuevo",
// "Abrir", "Ver", "Anular", "Eliminar". An action opens the master form of `menuCode` in that
// action, closing after its confirmation, when the user's menu allows the jump.
// `modifiers` is the key event's Qt::KeyboardModifiers.
void Tecl_mas(QWidget* field, int keyCode, int modifiers, const QString& menuCode, const QString& searchType,
              const QString& searchFilter);

} // namespace velmor
