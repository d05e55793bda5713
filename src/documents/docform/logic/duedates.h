#pragma once

// The due dates of a commercial document: the instalments of its payment condition laid out from
// the document date, and the share of the total each one takes.
#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace velmor {

// One instalment line of a payment condition.
struct Instalment {
    int item = 0;
    int days = 0;
    std::optional<Decimal> percentage = {}; // of the total; none when the line has no percentage
    QString note = {};
};

// A payment condition with its instalments in item order. `kind` "M" counts the days from the
// end of the document's month, "I" is a cash condition, any other from the document date.
struct PaymentCondition {
    int key = 0;
    QString kind = {};
    QString defaultValueType = {}; // the value type proposed for cash payment, or empty
    QList<Instalment> instalments = {};
    bool cash() const { return kind.trimmed() == QLatin1String("I"); }
};

// One row of the due-date grid.
struct DueDate {
    QString number = {}; // "0001" when laid out from the condition
    QDate date = {};
    std::optional<Decimal> amount = {};
    QString note = {};
    QString term = {}; // the days followed by the condition's kind ("30M"); empty for rows typed by hand
    std::optional<Decimal> percentage = {};
};

// The due date of an instalment: the document date, or the last day of its month for kind "M",
// plus the days.
QDate Venc_fch(const QDate& documentDate, int days, const QString& kind);
// The rows of the condition's instalments, dated from the document date, without amounts.
QList<DueDate> Venc_lay(const PaymentCondition& condition, const QDate& documentDate);
// The date of a laid-out row again for a new document date, from its term ("30M", "15");
// nothing for a row without a term.
std::optional<QDate> Venc_ter(const QString& term, const QDate& documentDate);
// The amounts of the leading rows that carry a percentage (the walk stops at the first without):
// each the total's share rounded to cents, halves to even, and the first row takes what the
// rounding left over, so that the amounts add up to the total exactly when the percentages
// make 100.
QList<Decimal> Venc_imp(const Decimal& total, const QList<std::optional<Decimal>>& percentages);
// The same shares written into the rows; rows from the first without a percentage on keep theirs.
void Venc_asg(QList<DueDate>& rows, const Decimal& total);

// The payment condition by its key, with its instalments in item order; nothing when the key is
// 0, the condition does not exist or the query failed (the failure was shown).
std::optional<PaymentCondition> Cond_lee(int key);

// Rounded to the given decimals, halves to the even digit: the rounding of instalment shares
// and of the currency conversions of the totals.
Decimal roundedToEven(const Decimal& value, int decimals);

} // namespace velmor
