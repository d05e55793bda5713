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

std::optional<QString> Oblg_fnc(QLineEdit* box, const QString& flag)
{
    const bool blank = Norm_txt(box->text()).isEmpty();
    if (flag.isEmpty()) {
        if (blank) {
            Colr_fnd(box, ErrorColor);
            Mens_box(QStringLiteral("CI"));
            return QString();
        }
        Colr_fnd(box, normalColor());
        return box->text();
    }
    if (!blank)
        return std::nullopt;
    const bool optional = flag == QLatin1String("N");
    Colr_fnd(box, optional ? normalColor() : ErrorColor);
    return optional ? QStringLiteral("_") : QString();
}

QString Falt_fnc(QLineEdit* box, const QString& message)
{
    Mens_box(message);
    Colr_fnd(box, ErrorColor);
    return QString();
}

QString Enco_fnc(QLineEdit* box, const QString& name)
{
    Colr_fnd(box, normalColor());
    return name;
}

QToolButton* Aler_img(QWidget* parent, std::function<void()> open)
{
    auto* image = new QToolButton(parent);
    image->setObjectName(QStringLiteral("Aler_acc"));
    image->setIcon(actionIcon(QStringLiteral("Alerta")));
    image->setAutoRaise(true);
    image->setFocusPolicy(Qt::NoFocus);
    Tips_ctl({{image, QStringLiteral("Alertas al Usuario")}});
    QObject::connect(image, &QToolButton::clicked, image, [open = std::move(open)] { open(); });
    return image;
}

void Aler_vis(QToolButton* image, const QString& action)
{
    if (!action.isEmpty())
        image->setVisible(action != Act::Nuevo);
}

} // namespace velmor
