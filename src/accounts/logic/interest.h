#pragma once

// Late-payment interest on the selected due dates of an account list: monthly rate over 30-day
// months on Debe minus Haber, and the list's balances recomputed after it is applied.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace velmor::accounts {

// An amount mask that keeps the cents: the user's one when it has decimals.
QString centsMask(const QString& userMask);

// The row of the list as the calculation reads it (sub-items 4 to 7 and the item text).
struct InterestRow {
    bool selected = false;
    QStringList cells; // the item text and the sub-items, as shown
};

struct Interest {
    Decimal net, tax, gross;
};

// The due date of a row, invalid when its sub-item 4 holds none (headers, totals, balances).
QDate dueOf(const QStringList& cells);
// Days from the due date to the reference date (negative when it falls due later).
int daysTo(const QDate& due, const QDate& reference);

// Interest of the counted rows: each row's share rounded to a money amount, taxes on the sum.
Interest Inte_cal(const QList<InterestRow>& rows, const Decimal& monthlyRate, const Decimal& taxRate,
                  const QDate& reference);
// The factor a row's amount grows by under "Distribuida".
Decimal Inte_fac(const Decimal& monthlyRate, int days);

// Recomputes the "Saldo" column (sub-item 7) as a running sum of Debe less Haber. An opening
// balance row keeps its balance and the sum starts from it; an entity's heading row starts the sum
// again for that entity; the "TOTAL" row gets the sum of every entity. Returns the new texts of
// sub-item 7 by row.
QStringList Sald_rec(const QList<QStringList>& rows, const QString& mask);

} // namespace velmor::accounts
