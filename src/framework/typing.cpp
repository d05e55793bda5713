/*
 * Rules what a line edit accepts from typing, pasting and the program. Each rule's state (case
 * kept, length bound, column held) sits in dynamic properties on the box, so nothing is tracked
 * apart from the widget. Text_box may raise maxLength() to hold an overlong text, so the paste
 * check and keepRefusal read the limit through boxLength.
 */
#include "framework/typing.h"

#include "core/literals.h"
#include "core/ui.h"
#include "core/values.h"
#include "schema/definitions.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace velmor {

bool typeable(QChar c, char16_t first, char16_t last)
{
    const char16_t u = c.unicode();
    // 127 is the DEL control code. The Spanish letters pass whatever the range is: with `last` at
    // "Z", "a" (97) is refused while "á" (225) is accepted.
    return (u >= first && u <= last && u != 127) || QStringLiteral("ÁÉÍÓÚÜÑáéíóúüñ").contains(c);
}

QString Mayu_tec(const QString& typed) { return upperLetters(typed); }

void keepCase(QWidget* box) { box->setProperty("keepCase", true); }

bool keepsCase(const QWidget* box) { return box && box->property("keepCase").toBool(); }

bool leftByUser(const QEvent* e)
{
    // The cast is unchecked, so `e` must be a focus event.
    const auto reason = static_cast<const QFocusEvent*>(e)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

bool Pega_lar(QLineEdit* box)
{
    if (!box || box->isReadOnly())
        return false;
    const QString pasted = QGuiApplication::clipboard()->text();
    // The selection is replaced, so it does not count: with 8 of 10 characters and 3 selected,
    // pasting 5 gives 10 and fits, pasting 6 gives 11 and is refused.
    const qsizetype after = box->text().size() - box->selectedText().size() + pasted.size();
    if (pasted.isEmpty() || after <= boxLength(box))
        return false;
    Mens_box(QStringLiteral("El Texto Pegado Excede los %1 Caracteres que Admite el Campo, no se Pegó !!")
                 .arg(boxLength(box)),
             MB::Exclamation);
    return true;
}

bool Pega_txt(QLineEdit* box)
{
    if (box->isReadOnly())
        return false;
    // True also after a refusal: the paste is dealt with, and the box's own must not run and cut
    // it.
    if (Pega_lar(box))
        return true;
    // A date's or a number's own line, and a combo's, keep their own paste.
    const QWidget* owner = box->parentWidget();
    if (keepsCase(box) || qobject_cast<const QAbstractSpinBox*>(owner) || qobject_cast<const QComboBox*>(owner))
        return false;
    box->insert(Mayu_tec(QGuiApplication::clipboard()->text()));
    return true;
}

void Long_txt(QLineEdit* box, int maxLength)
{
    box->setMaxLength(maxLength);
    // A short code box is only as wide as its text.
    if (maxLength <= 16)
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (maxLength + 2) + 12);
}

namespace {
// The length a box takes while it holds a longer text written by the program.
const char* const Bound = "velmorBound";
} // namespace

int boxLength(const QLineEdit* box)
{
    const QVariant bound = box->property(Bound);
    return bound.isValid() ? bound.toInt() : box->maxLength();
}

void Text_box(QLineEdit* box, const QString& text)
{
    // A box taking 10 given 14 characters gets Bound 10 and maxLength 14; a second long text still
    // reads 10 here, not 14.
    const int bound = boxLength(box);
    if (text.size() <= bound) {
        box->setMaxLength(bound);
        // An invalid QVariant removes the property, which boxLength reads as no bound.
        box->setProperty(Bound, QVariant());
        box->setText(text);
        return;
    }
    // Connected once per box; later long texts reuse the watcher, which does nothing while Bound
    // is unset.
    if (!box->property(Bound).isValid() && !box->property("velmorBoundWatched").toBool()) {
        box->setProperty("velmorBoundWatched", true);
        // Shortened to what it takes, the box takes no more than that again.
        QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& now) {
            const QVariant held = box->property(Bound);
            if (held.isValid() && now.size() <= held.toInt()) {
                box->setProperty(Bound, QVariant());
                box->setMaxLength(held.toInt());
            }
        });
    }
    box->setProperty(Bound, bound);
    // The limit goes up before setText, which would otherwise cut the text.
    box->setMaxLength(int(text.size()));
    box->setText(text);
}

namespace {
const char* const HeldColumn = "velmorHeldColumn";
} // namespace

void holdColumn(QLineEdit* box, const QString& table, const QString& column)
{
    box->setProperty(HeldColumn, QStringList{table, column});
}

QStringList heldColumn(const QLineEdit* box) { return box->property(HeldColumn).toStringList(); }

QString keepRefusal(const QLineEdit* box, const QString& caption)
{
    using schema::ColumnType;
    const QString text = box->text();
    const QStringList held = heldColumn(box);
    const schema::Table* t = held.size() == 2 ? schema::Definitions::instance().table(held[0]) : nullptr;
    const schema::Column* c = t ? t->column(held[1]) : nullptr;
    if (c && c->parsedType.length > 0)
        return Long_ref(text, caption, c->parsedType.length);
    // With no column found, the box is judged as text by its own length.
    switch (c ? c->parsedType.base : ColumnType::Text) {
    case ColumnType::SmallInt:
    case ColumnType::Int:
    case ColumnType::Identity:
    case ColumnType::BigInt:
    case ColumnType::Decimal: {
        const std::optional<Decimal> n = typedNumber(text);
        return n && !c->parsedType.holds(*n) ? caption + QStringLiteral(" Está Fuera de Rango !!") : QString();
    }
    default:
        return Long_ref(text, caption, boxLength(box));
    }
}

} // namespace velmor
