#pragma once

// What the save of a practice's result parameters decides from data alone: the numbers new
// parameters get, why the edited lists cannot be stored, and the statements that rewrite them.
#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace velmor {

// One result parameter as the editor holds it.
struct ResultParameter {
    int number = 0; // 0 until its first save
    QString name;
    // Normal limits for women and men (min, max, min, max), carried through unchanged; none = Null.
    std::array<std::optional<Decimal>, 4> ranges{};
    // Normal values for women, for men, the texts above, right of and below the result, and the
    // normal values by default: plain text as typed.
    std::array<QString, 6> texts{};
    QString order; // display order as typed; empty = its position in the list
    QString abbreviation;
};

// One row of the value lists: the position (from 1) in the parameter list of the parameter it
// belongs to, 0 for a free row.
struct ParameterValue {
    int position = 0;
    QString abbreviation;
    QString text;
};

// Whether a parameter is stored at all: one without a name is removed, and its values with it.
bool isNamed(const ResultParameter& p);

// The highest parameter number the practice has used: among its stored parameters and every
// stored protocol result of the practice, so that a removed parameter's number never returns
// and old results do not attach to a new parameter. Empty when the query failed (told).
std::optional<int> highestParameter(const QString& practice);

// Gives every named parameter without a number the next one above `highest` and above the
// numbers the list already holds, in list order.
void numberParameters(QList<ResultParameter>& parameters, int highest);

// Why the lists cannot be stored ("" when they can): a text longer than its column, a display
// order that is no small number, an abbreviation given twice in one parameter's list.
QString parametersRefusal(const QList<ResultParameter>& parameters, const QList<ParameterValue>& values);

// The statements of the save, in order: the practice's parameters deleted and the named ones
// inserted, then its values deleted and those of named parameters inserted. The parameters
// must be numbered first.
QStringList parameterStatements(const QString& practice, const QList<ResultParameter>& parameters,
                                const QList<ParameterValue>& values);

} // namespace velmor
