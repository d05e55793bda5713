#include "framework/typing.h"

#include "core/ui.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace velmor {

bool typeable(QChar c, char16_t first, char16_t last)
{
    const char16_t u = c.unicode();
    return (u >= first && u <= last && u != 127) || QStringLiteral("ÁÉÍÓÚÜÑáéíóúüñ").contains(c);
}

QString Mayu_tec(const QString& typed)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        const QString up = QString(c).toUpper();
        out += up.size() == 1 ? up : QString(c);
    }
    return out;
}

void keepCase(QWidget* box) { box->setProperty("keepCase", true); }

bool keepsCase(const QWidget* box) { return box && box->property("keepCase").toBool(); }

bool leftByUser(const QEvent* e)
{
    const auto reason = static_cast<const QFocusEvent*>(e)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

bool Pega_lar(QLineEdit* box)
{
    if (!box || box->isReadOnly())
        return false;
    const QString pasted = QGuiApplication::clipboard()->text();
    const qsizetype after = box->text().size() - box->selectedText().size() + pasted.size();
    if (pasted.isEmpty() || after <= box->maxLength())
        return false;
    Mens_box(QStringLiteral("El Texto Pegado Excede los %1 Caracteres que Admite el Campo, no se Pegó !!")
                 .arg(box->maxLength()),
             MB::Exclamation);
    return true;
}

void Long_txt(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    // A short code box is only as wide as its text.
    if (maxLength <= 16)
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (maxLength + 2) + 12);
}

} // namespace velmor
