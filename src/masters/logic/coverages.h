#pragma once

// The plans of a health coverage as its form keeps them: the lines of the plan grid that are
// stored, why they cannot be, and their rewrite.
#include <QList>
#include <QString>

namespace velmor {

// One line of the plan grid: the plan code and the code of its own tariff contract.
struct PlanLine {
    QString plan;
    QString contract;
    friend bool operator==(const PlanLine&, const PlanLine&) = default;
};

// The lines stored: those with a plan code, in grid order (a contract without a plan is no plan).
QList<PlanLine> Plan_lin(const QList<PlanLine>& lines);

// Why the plans cannot be stored ("" when they can): a plan code given twice, a code or a contract
// longer than its column.
QString Plan_ref(const QList<PlanLine>& plans);

// Rewrites the plans of the coverage (its key) as the lines say, inside the caller's transaction:
// a plan kept is updated in place, so that the columns this form does not show stay as they were;
// a new one is inserted and one no longer listed is deleted. False when a statement failed.
bool Plan_grb(int coverage, const QList<PlanLine>& plans);

} // namespace velmor
