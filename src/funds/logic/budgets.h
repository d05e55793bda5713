#pragma once

// The monthly budgets of the imputations (PRESUPUE_PRIN): a year rewritten at once.
#include "core/decimal.h"

#include <QList>

#include <optional>

namespace velmor {

struct MonthBudget {
    int imputation = 0; // apli_rgt
    int month = 0;      // 1..12
    Decimal amount;
};

// Whether the year is one the month dates can hold (1900 to 2078).
bool Anio_ok(int year);
// The amount as the column keeps it (two decimals, half away from zero), or nothing when it does
// not fit decimal(12,2).
std::optional<Decimal> Pres_col(const Decimal& amount);
// Inside the caller's transaction: the year's budgets of the imputations given replaced by the
// amounts above zero. False when a statement failed.
bool Grab_pres(int year, const QList<int>& imputations, const QList<MonthBudget>& budgets);

} // namespace velmor
