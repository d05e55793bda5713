/*
 * Checks a request number held in a box, colours the box by the outcome and returns a text, with
 * the obligation choosing how strict the check is.
 */
#include "clinical/studies/estulookup.h"

#include "clinical/studies/logic/studies.h"
#include "core/ui.h"
#include "framework/convert.h"
#include "framework/masterlookup.h"

#include <QLineEdit>

namespace velmor {

QString Estu_fnc(QLineEdit* box, const QString& obligation)
{
    if (!box)
        return QString();
    const QString text = box->text();
    // Only the test is trimmed: " 12 " counts as filled and is returned or looked up with its
    // spaces.
    const bool blank = text.trimmed().isEmpty();
    const auto fails = [box] {
        Colr_fnd(box, ErrorColor);
        return QString();
    };
    if (obligation.isEmpty()) {
        if (blank) {
            Mens_box(QStringLiteral("Número Incorrecto !!"), MB::Exclamation);
            return fails();
        }
        Colr_fnd(box, normalColor());
        return text;
    }
    if (blank && obligation == QLatin1String("N")) {
        Colr_fnd(box, normalColor());
        return QStringLiteral("_");
    }
    if (blank)
        return fails();
    // Reached only with a filled box, whatever the non-empty obligation; "N" excuses a blank
    // number, not a missing or cancelled request.
    const StudyFound f = Estu_bus(text);
    if (!f.found || f.cancelled)
        return Falt_fnc(box, f.found ? QStringLiteral("IA") : QStringLiteral("II"));
    Colr_fnd(box, normalColor());
    return f.date;
}

} // namespace velmor
