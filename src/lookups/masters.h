#pragma once

// What the small masters share: the obligation rule of their public look-ups and the alerts
// image of a master form.
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;
class QWidget;

namespace velmor {

class InputField;

// The obligation rule of a master's public look-up, decided before any read. With an empty flag
// nothing is looked up: a code that is not blank is returned as typed in the normal colour, a
// blank one gets the error colour, "CI" and "". With the flag "N" an empty code gives "_"; with
// another flag an empty code gives "" in the error colour, without a message. No value: the
// look-up runs. The field is a text box or a grid's current cell.
std::optional<QString> Oblg_fnc(InputField& field, const QString& flag);
std::optional<QString> Oblg_fnc(QLineEdit* box, const QString& flag);
// The end of a look-up that found nothing usable: the message ("II", "IA"), the error colour, "".
QString Falt_fnc(InputField& field, const QString& message);
QString Falt_fnc(QLineEdit* box, const QString& message);
// The end of a look-up that found the record: the normal colour and the record's name.
QString Enco_fnc(InputField& field, const QString& name);
QString Enco_fnc(QLineEdit* box, const QString& name);

// The alerts image of a master form: the picture "Alerta" with the tool tip "Alertas al
// Usuario"; a click runs `open` (the alert window of the form's record). The form hides it while
// its action is "Nuevo" (Aler_vis).
QToolButton* Aler_img(QWidget* parent, std::function<void()> open);
void Aler_vis(QToolButton* image, const QString& action);

} // namespace velmor
