#pragma once

// The public look-up of a master by its code (the `_fnc` of each master): the obligation rule,
// the search of the master's own, and its endings, found or not.
#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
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
// The end of a look-up that found nothing usable: the message ("II", "IA") and "", the field marked
// refused with it (Refu_box), so that no confirmation saves the record without the code typed.
QString Falt_fnc(InputField& field, const QString& message);
QString Falt_fnc(QLineEdit* box, const QString& message);
// The end of a look-up that found the record: the normal colour and the record's name.
QString Enco_fnc(InputField& field, const QString& name);
QString Enco_fnc(QLineEdit* box, const QString& name);

// What a master's search found for the text typed.
struct Found {
    bool found = false;
    bool cancelled = false;
    QString code;    // written into the field when not empty (found by name or another code)
    QString name;    // the record's name, what the look-up returns
    QString refusal; // why a record found is not usable (shown as an exclamation)
};
// The endings of a search: "II" when nothing was found, the code written back, "IA" when the
// record is cancelled, the refusal, or the name in the normal colour.
QString Look_end(InputField& field, const Found& found);
// A master's public look-up: the obligation rule, then the search of the typed text and its
// endings. `control` is a text box or a grid.
QString Look_fnc(QWidget* control, const QString& flag, const std::function<Found(const QString& typed)>& find);
// The search of a master by its exact code (normalised), its code and name columns from the
// definitions; `filter` adds a condition on its columns.
Found Mast_bus(const QString& table, const QString& typed, const QString& filter = {});
// The plain look-up of a master: Look_fnc over Mast_bus.
QString Mast_fnc(QWidget* control, const QString& table, const QString& flag, const QString& filter = {});

} // namespace velmor
