#pragma once

// The searches behind the public look-ups of the vademecum: a medicine or a drug by its code as
// typed, else by the beginning of its name; a presentation of a medicine by its number.
#include <QString>

#include <optional>

namespace velmor {

struct MedicineFound {
    bool found = false;
    bool cancelled = false;
    bool byName = false; // found by the beginning of its name: its code replaces what was typed
    bool alerts = false; // the medicine has an alert (MEDICAME_AVIS)
    QString code;
    QString name;
};

// Medi_bus: the medicine whose code is exactly the text (a quote is part of it), else the first
// in name order whose name begins with the text (a % or _ typed is itself, not a wildcard).
MedicineFound Medi_bus(const QString& typed);
// Drog_bus: the same over the drugs (no alerts).
MedicineFound Drog_bus(const QString& typed);
// Prsn_bus: the name of the medicine's presentation of that number; none when it has no such one.
std::optional<QString> Prsn_bus(const QString& medicine, const QString& typed);

} // namespace velmor
