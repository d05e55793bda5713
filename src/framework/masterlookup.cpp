/*
 * Looks a master record up by the code in a field and gives back its name, while the field's
 * colour and the messages tell the user how it went. Look_fnc is the path: Oblg_fnc may settle the
 * matter from the text and flag alone, otherwise the search passed in runs and Look_end turns its
 * result into an ending. Mast_bus is the search by exact code, and Mast_fnc joins the two. The
 * QLineEdit overloads wrap the box and call the InputField ones.
 */
#include "framework/masterlookup.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/bindings.h"
#include "framework/convert.h"

#include <QLineEdit>

#include <memory>

namespace velmor {

std::optional<QString> Oblg_fnc(InputField& field, const QString& flag)
{
    const QString text = field.text();
    const bool blank = Norm_txt(text).isEmpty();
    // An emptied box is no longer the code a look-up refused: the required checks judge it.
    if (blank)
        Colr_fnd(field, normalColor());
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
    field.refuse(message);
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

QString Look_end(InputField& field, const Found& found)
{
    if (!found.found)
        return Falt_fnc(field, QStringLiteral("II"));
    // Written before the tests below, so the field shows the code found even when the record is
    // then refused.
    if (!found.code.isEmpty())
        field.setText(found.code);
    if (found.cancelled)
        return Falt_fnc(field, QStringLiteral("IA"));
    if (!found.refusal.isEmpty()) {
        Mens_box(found.refusal, MB::Exclamation);
        field.refuse(found.refusal);
        return QString();
    }
    return Enco_fnc(field, found.name);
}

QString Look_fnc(QWidget* control, const QString& flag, const std::function<Found(const QString& typed)>& find)
{
    const std::unique_ptr<InputField> field = fieldOf(control);
    if (!field)
        return QString();
    // What counts is whether a value is present, not its content: an empty string here is already
    // the final answer.
    if (const auto early = Oblg_fnc(*field, flag))
        return *early;
    return Look_end(*field, find(field->text()));
}

Found Mast_bus(const QString& table, const QString& typed, const QString& filter)
{
    const Master m = masterOf(table);
    // All markers are replaced in one pass, so a "%1" inside the typed text stays as it is.
    const Recordset rs = Abre_rst(QStringLiteral("select %1, anul from [%2] where %3 = %4%5")
                                      .arg(m.name, table, m.code, Lite_nrm(typed),
                                           filter.isEmpty() ? QString() : QStringLiteral(" and ") + filter));
    Found found;
    found.found = rs.isOpen() && !rs.eof();
    if (found.found) {
        // A record counts as cancelled as soon as its anul column holds a value.
        found.cancelled = !rs.isNull(1);
        found.name = rs.text(0);
    }
    return found;
}

QString Mast_fnc(QWidget* control, const QString& table, const QString& flag, const QString& filter)
{
    // Capturing by reference is enough because Look_fnc runs the search before it returns.
    return Look_fnc(control, flag, [&](const QString& typed) { return Mast_bus(table, typed, filter); });
}

} // namespace velmor
