/*
 * Turns a stored payment condition into dated rows and divides a document's total among them.
 * Cond_lee reads the condition, Venc_lay dates its instalments, and Venc_asg fills in the amounts
 * as a separate step, so the rows can exist before the total is known. Venc_ter dates a row again
 * from the term text that Venc_lay wrote, so both must keep the same format: days first, then the
 * kind.
 */
#include "documents/docform/logic/duedates.h"

#include "core/literals.h"
#include "core/recordset.h"
#include "core/sqlexec.h"

#include <QRegularExpression>

namespace velmor {

Decimal roundedToEven(const Decimal& value, int decimals)
{
    if (value.scale() <= decimals)
        return value;
    const Decimal cut = value.truncated(decimals);
    const Decimal rest = (value - cut).abs();
    const Decimal half = Decimal::fromUnits(5, decimals + 1);
    // The step carries the value's sign, so rounding up moves away from zero: -2.357 cuts to -2.35
    // and becomes -2.36.
    const Decimal step = Decimal::fromUnits(value.isNegative() ? -1 : 1, decimals);
    if (rest < half)
        return cut;
    if (rest > half)
        return cut + step;
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const bool odd = (cut * Decimal(scale)).normalized().mantissa() % 2 != 0;
    return odd ? cut + step : cut;
}

QDate Venc_fch(const QDate& documentDate, int days, const QString& kind)
{
    QDate base = documentDate;
    // Going to the first of the month, one month on and one day back finds the month's end
    // whatever its length. A document of 15 March with 30 days and kind "M" starts from 31 March
    // and falls due on 30 April.
    if (kind.trimmed() == QLatin1String("M"))
        base = QDate(documentDate.year(), documentDate.month(), 1).addMonths(1).addDays(-1);
    return base.addDays(days);
}

QList<DueDate> Venc_lay(const PaymentCondition& condition, const QDate& documentDate)
{
    QList<DueDate> rows;
    int n = 0;
    for (const Instalment& line : condition.instalments) {
        ++n;
        rows.append({.number = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')),
                     .date = Venc_fch(documentDate, line.days, condition.kind),
                     .amount = std::nullopt,
                     .note = line.note,
                     .term = QString::number(line.days) + condition.kind.trimmed(),
                     .percentage = line.percentage});
    }
    return rows;
}

std::optional<QDate> Venc_ter(const QString& term, const QDate& documentDate)
{
    const QString t = term.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Both parts may be empty: "30M" gives 30 and "M", "15" gives 15 and no kind, and "M" alone
    // gives 0 days from the month's end.
    static const QRegularExpression parts(QStringLiteral("^([+-]?\\d*)(.*)$"));
    const QRegularExpressionMatch m = parts.match(t);
    const int days = m.captured(1).toInt(); // no digits: no days, as the term of a line without days
    return Venc_fch(documentDate, days, m.captured(2));
}

QList<Decimal> Venc_imp(const Decimal& total, const QList<std::optional<Decimal>>& percentages)
{
    QList<Decimal> shares;
    Decimal sum;
    for (const std::optional<Decimal>& p : percentages) {
        if (!p)
            break;
        const Decimal share = roundedToEven(total * *p * Decimal::fromUnits(1, 2), 2);
        shares.append(share);
        sum += share;
    }
    // Example: 100.01 in two halves gives 50.005 each, rounded to 50.00; the shares add up to
    // 100.00, so the first row becomes 50.01.
    if (!shares.isEmpty())
        shares.first() += total - sum;
    return shares;
}

void Venc_asg(QList<DueDate>& rows, const Decimal& total)
{
    QList<std::optional<Decimal>> percentages;
    for (const DueDate& row : rows)
        percentages.append(row.percentage);
    const QList<Decimal> shares = Venc_imp(total, percentages);
    // The shares stop at the first row without a percentage, so they are never more than the rows
    // and share i belongs to row i.
    for (qsizetype i = 0; i < shares.size(); ++i)
        rows[i].amount = shares[i];
}

std::optional<PaymentCondition> Cond_lee(int key)
{
    if (key == 0)
        return std::nullopt;
    // The condition's own row always comes, so that a condition without instalments still gives
    // its kind and its default value type; the instalments follow their item order, which decides
    // the row that takes the rounding.
    Recordset rs = Abre_rst(
        QStringLiteral("select [TIPOVALO_PRIN].tval_tvl, [CONDPAGO_PRIN].tipo_cnd, [CONDPAGO_VENC].item_cnv, "
                       "[CONDPAGO_VENC].dias_cnv, [CONDPAGO_VENC].porc_cnv, [CONDPAGO_VENC].obse_cnv "
                       "from ([CONDPAGO_PRIN] left outer join [CONDPAGO_VENC] "
                       "on [CONDPAGO_VENC].cond_rgt = [CONDPAGO_PRIN].cond_rgt) "
                       "left outer join [TIPOVALO_PRIN] on [TIPOVALO_PRIN].tval_tvl = [CONDPAGO_PRIN].tval_cnd_omis "
                       "where [CONDPAGO_PRIN].cond_rgt = %1 "
                       "order by [CONDPAGO_VENC].item_cnv")
            .arg(Lite_rgt(key)));
    if (!rs.isOpen() || rs.eof())
        return std::nullopt;
    // The condition's own columns repeat on each joined row, so they are taken from the first one
    // before the loop moves on.
    PaymentCondition condition{.key = key,
                               .kind = rs.text(QStringLiteral("tipo_cnd")).trimmed(),
                               .defaultValueType = rs.text(QStringLiteral("tval_tvl")).trimmed()};
    for (; !rs.eof(); rs.moveNext()) {
        // A condition without instalments comes as a single row with a null item; it must not
        // become an instalment of 0 days.
        if (rs.field(QStringLiteral("item_cnv")).isNull())
            continue;
        // A null percentage stays "none" rather than 0, because Venc_imp ends its walk there.
        const QVariant percentage = rs.field(QStringLiteral("porc_cnv"));
        condition.instalments.append(
            {.item = rs.field(QStringLiteral("item_cnv")).toInt(),
             .days = rs.field(QStringLiteral("dias_cnv")).toInt(),
             .percentage = percentage.isNull() ? std::nullopt : std::optional(Decimal::fromVariant(percentage)),
             .note = rs.text(QStringLiteral("obse_cnv"))});
    }
    return condition;
}

} // namespace velmor
