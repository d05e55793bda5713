/*
 * Builds the alerts button of a master form and sets its visibility from the form's action.
 */
#include "lookups/masters.h"

#include "core/literals.h"
#include "core/ui.h"
#include "framework/commandbar.h"
#include "framework/convert.h"
#include "framework/form.h"
#include "framework/vocabulary.h"

#include <QIcon>
#include <QLineEdit>
#include <QToolButton>

namespace velmor {

QToolButton* Aler_img(QWidget* parent, std::function<void()> open)
{
    auto* image = new QToolButton(parent);
    image->setObjectName(QStringLiteral("Aler_acc"));
    image->setIcon(actionIcon(QStringLiteral("Alerta")));
    image->setAutoRaise(true);
    // Without focus of its own, a click leaves the keyboard in the box being edited.
    image->setFocusPolicy(Qt::NoFocus);
    Tips_ctl({{image, QStringLiteral("Alertas al Usuario")}});
    QObject::connect(image, &QToolButton::clicked, image, [open = std::move(open)] { open(); });
    return image;
}

void Aler_vis(QToolButton* image, const QString& action)
{
    // An empty action changes nothing: the button keeps its last visibility.
    if (!action.isEmpty())
        image->setVisible(action != Act::Nuevo);
}

} // namespace velmor
