#pragma once

// What other forms read of a practice's structure: the practices a composed practice stands
// for, placed into a practices grid, and the charges a set of practices generates.
#include "masters/logic/tariff.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmor {

// A component of a composed practice, at the grid row it takes.
struct PracticeComponent {
    int row = 0;
    QString code, name;
    friend bool operator==(const PracticeComponent&, const PracticeComponent&) = default;
};

// The components of the practice entered in row `start` of a practices grid: each at row
// start + its sequence - 1, in sequence order, so the first takes the composed practice's own row
// and a gap in the sequences leaves a row out. Components whose practice no longer exists are
// left out; a practice without components gives none. One level only: a component's own
// components are not expanded.
QList<PracticeComponent> practiceComponents(const QString& practice, int start);

// The charges the practices generate, one line per charge with its quantities summed (a practice
// listed twice counts twice), in the order of the charge codes. Charges that no longer exist are
// left out.
QList<ChargeLine> generatedCharges(const QStringList& practices);

} // namespace velmor
