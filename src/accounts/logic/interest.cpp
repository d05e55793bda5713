/*
 * Calculates on the texts of a displayed list, not on the database: dates and amounts are parsed
 * back from the cells, so the results are as exact as what the list shows. One part sums interest
 * and tax over the selected rows, the other rebuilds the balance column after amounts have
 * changed.
 */
#include "accounts/logic/interest.h"

#include "accounts/logic/accountqueries.h"
#include "core/values.h"

namespace velmor::accounts {

QString centsMask(const QString& userMask) { return userMask.contains(QLatin1Char('.')) ? userMask : AmountMask; }

QDate dueOf(const QStringList& cells)
{
    // value(4) gives an empty text for a row with fewer cells, so a short row yields an invalid
    // date instead of an index error.
    return QDate::fromString(cells.value(4).trimmed(), QStringLiteral("dd/MM/yyyy"));
}

int daysTo(const QDate& due, const QDate& reference) { return int(due.daysTo(reference)); }

Interest Inte_cal(const QList<InterestRow>& rows, const Decimal& monthlyRate, const Decimal& taxRate,
                  const QDate& reference)
{
    Interest r;
    for (const InterestRow& row : rows) {
        const QDate due = dueOf(row.cells);
        if (!row.selected || !due.isValid())
            continue;
        const Decimal amount = Valr_imp(row.cells.value(5)) - Valr_imp(row.cells.value(6));
        // The divisor 3000 is 30 days times 100 percent: 30 days at a rate of 3 on 1000 give 90000
        // / 3000 = 30. A row due after the reference date has negative days and lowers the net.
        const Decimal product = Decimal(daysTo(due, reference)) * monthlyRate * amount;
        r.net += Decimal::divide(product, Decimal(3000), 4).value_or(Decimal());
    }
    r.tax = Decimal::divide(r.net * taxRate, Decimal(100), 4).value_or(Decimal());
    // Both parts are rounded before adding, so the gross matches the two figures as shown: 10.004
    // and 2.104 give 12.10, where rounding their sum would give 12.11.
    r.gross = r.net.rounded(2) + r.tax.rounded(2);
    return r;
}

Decimal Inte_fac(const Decimal& monthlyRate, int days)
{
    // A rate of 3 over 15 days gives 1 + 45 / 3000 = 1.015.
    return Decimal(1) + Decimal::divide(monthlyRate * Decimal(days), Decimal(3000), 10).value_or(Decimal());
}

QStringList Sald_rec(const QList<QStringList>& rows, const QString& mask)
{
    QStringList out;
    Decimal balance, grand;
    // Every branch adds exactly one text, which keeps the result aligned with the rows by index.
    for (const QStringList& cells : rows) {
        const QString text = cells.value(0);
        if (text.startsWith(QLatin1Char('E'))) {
            balance = Decimal();
            out << cells.value(7);
            continue;
        }
        if (text.isEmpty() && cells.value(1) == OpeningText) {
            balance = Valr_imp(cells.value(7));
            grand += balance;
            out << cells.value(7);
            continue;
        }
        if (text.isEmpty() && cells.value(1) == u"TOTAL") {
            out << formatNumber(grand, mask);
            continue;
        }
        if (text.isEmpty() && cells.value(1).isEmpty()) {
            out << cells.value(7);
            continue;
        }
        const Decimal change = Valr_imp(cells.value(5)) - Valr_imp(cells.value(6));
        balance += change;
        grand += change;
        // A balance of zero is shown as an empty cell: an opening of 100, a debit of 50 and a
        // credit of 150 give 150 and then a blank.
        out << (balance.isZero() ? QString() : formatNumber(balance, mask));
    }
    return out;
}

} // namespace velmor::accounts
