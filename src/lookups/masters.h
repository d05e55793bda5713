#pragma once

// What the small masters share: their public look-ups and the alerts image of a master form.
#include "framework/masterlookup.h"

#include <QString>

#include <functional>
#include <optional>

class QToolButton;
class QWidget;

namespace velmor {

// The alerts image of a master form: the picture "Alerta" with the tool tip "Alertas al
// Usuario"; a click runs `open` (the alert window of the form's record). The form hides it while
// its action is "Nuevo" (Aler_vis).
QToolButton* Aler_img(QWidget* parent, std::function<void()> open);
void Aler_vis(QToolButton* image, const QString& action);

} // namespace velmor
