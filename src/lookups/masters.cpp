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

std::optional<QString> Oblg_fnc(InputField& field, const QString& flag)
{
    const QString text = field.text();
    const bool blank = Norm_txt(text).isEmpty();
    if (flag.isEmpty()) {
        if (blank) {
            Colr_fnd(field, ErrorColor);
            Mens_box(QStringLiteral("CI"));
            return QString();
        }
        Colr_fnd(field, normalColor());
        return text;
    }
    if (!blank)
        return std::nullopt;
    const bool optional = flag == QLatin1String("N");
    Colr_fnd(field, optional ? normalColor() : ErrorColor);
    return optional ? QStringLiteral("_") : QString();
}

std::optional<QString> Oblg_fnc(QLineEdit* box, const QString& flag)
{
    LineField field(box);
    return Oblg_fnc(field, flag);
}

QString Falt_fnc(InputField& field, const QString& message)
{
    Mens_box(message);
    Colr_fnd(field, ErrorColor);
    return QString();
}

QString Falt_fnc(QLineEdit* box, const QString& message)
{
    LineField field(box);
    return Falt_fnc(field, message);
}

QString Enco_fnc(InputField& field, const QString& name)
{
    Colr_fnd(field, normalColor());
    return name;
}

QString Enco_fnc(QLineEdit* box, const QString& name)
{
    LineField field(box);
    return Enco_fnc(field, name);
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
