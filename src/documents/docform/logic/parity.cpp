/*
 * Proposes, shows and reads back a document's parity, with the rates themselves coming from
 * Pari_fnc. Pari_prp turns a rate that is not positive into "none", and Pari_map relies on that to
 * leave such currencies out. Pari_lee applies the same lower bound to typed text and adds the
 * upper bound of the stored column.
 */
#include "documents/docform/logic/parity.h"

#include "core/values.h"
#include "documents/docform/logic/pricing.h"

namespace velmor {

namespace {

// decimal(10,6): four whole digits.
Decimal largestParity() { return Decimal::fromUnits(9999999999, ParityDecimals); }

} // namespace

QString parityMask() { return QStringLiteral("####0.000000"); }

std::optional<Decimal> Pari_prp(const QString& currency, const QDate& date, const QString& localCurrency)
{
    const Decimal rate = Pari_fnc(currency, date, localCurrency);
    // Pari_fnc returns a plain number, so a missing rate can only be told by its value; a caller
    // must not convert with 0.
    if (rate.sign() <= 0)
        return std::nullopt;
    return rate.rounded(ParityDecimals);
}

QString Pari_txt(const std::optional<Decimal>& parity)
{
    return parity ? formatNumber(*parity, parityMask()) : QString();
}

ParityEntry Pari_lee(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return {.value = std::nullopt, .refusal = QStringLiteral("Indique la Paridad !!")};
    // Read whole with the decimals the column holds: never rounded to them.
    const std::optional<Decimal> read = typedNumber(typed, ParityDecimals);
    if (!read)
        return {.value = std::nullopt, .refusal = typedRefusal(typed, QStringLiteral("Paridad"), ParityDecimals)};
    const Decimal value = *read;
    if (value.sign() <= 0)
        return {.value = std::nullopt, .refusal = QStringLiteral("Paridad Incorrecta !!")};
    // The largest value is 9999.999999, so 10000 is refused here with a message instead of
    // reaching a column that cannot hold it.
    if (value > largestParity())
        return {.value = std::nullopt,
                .refusal = QStringLiteral("La Paridad no Puede Ser Mayor a %1 !!")
                               .arg(formatNumber(largestParity(), parityMask()))};
    return {.value = value, .refusal = QString()};
}

QHash<QString, Decimal> Pari_map(const QStringList& currencies, const QDate& date, const QString& localCurrency)
{
    QHash<QString, Decimal> rates;
    QStringList asked;
    for (const QString& c : currencies) {
        const QString code = c.trimmed();
        // The check is against the codes asked, not the rates found, so a currency without a rate
        // is not queried again either.
        if (asked.contains(code))
            continue;
        asked.append(code);
        if (const std::optional<Decimal> rate = Pari_prp(code, date, localCurrency))
            rates.insert(code, *rate);
    }
    return rates;
}

} // namespace velmor
