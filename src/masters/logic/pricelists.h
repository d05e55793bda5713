#pragma once

#include "core/decimal.h"

#include <QList>
#include <QString>

#include <optional>

// The prices a coverage's price list keeps for its charges: CARGOS_OBRA for a coverage with one
// price per charge, CARGOS_PLAN for one priced per plan. The rows also hold what the charge
// record owns (alternative code, maxima, authorisation), which the list never changes.
namespace velmor {

// A price of a listed charge: for the coverage (plan empty) or for one of its plans. None is a
// cleared price; 0 is a price.
struct ListPrice {
    int charge = 0;
    QString plan;
    std::optional<Decimal> price;
};

// The first price that does not fit a price column (12 digits, 2 of them decimals), or -1.
int Rang_lpd(const QList<ListPrice>& prices);

// Writes the listed prices of the coverage: a price is updated or inserted; a cleared one
// removes its row when the row keeps nothing else, and is stored as Null otherwise, so that the
// tariff look-up falls to the contracts for it. Charges that are not listed keep their prices;
// a charge deleted meanwhile gets no row. Runs in the caller's transaction; true on success.
bool Grab_lpd(int coverage, bool perPlan, const QList<ListPrice>& prices);

// Deletes every price row of the coverage, of both tables.
bool Elim_lpd(int coverage);

} // namespace velmor
