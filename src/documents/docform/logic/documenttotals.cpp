/*
 * Computes the money figures of a document in one pass over a TotalsInput, keeping no state
 * between calls. Article lines feed the subtotal, the bonuses and the tax bases, then the values
 * join the subtotal, then the document's discount is taken on what is left, and the taxes and the
 * total close the sum. The order matters because the discount needs the subtotal with its values,
 * and a tax may need the amounts of those before it. A value that cannot be converted ends the run
 * with a refusal, before any figure is written to the result.
 */
#include "documents/docform/logic/documenttotals.h"

#include "core/values.h"
#include "documents/docform/logic/duedates.h"

#include <QStringList>

namespace velmor {

namespace {

Decimal mask(const Decimal& x) { return x.rounded(AmountDecimals); }
// The currency value of an exact product: four decimals, halves to even.
Decimal cur(const Decimal& x) { return roundedToEven(x, 4); }
Decimal percentOf(const Decimal& x, const Decimal& percent) { return x * percent * Decimal::fromUnits(1, 2); }

// A code is listed when it is one of the comma-separated items, never a piece of a longer one.
bool listed(const QString& list, const QString& code)
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return false;
    for (const QString& item : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (item.trimmed() == wanted)
            return true;
    return false;
}

// A line without a tax category reaches every tax that applies to some category.
bool reaches(const TotalsTax& tax, const QString& category)
{
    if (category.trimmed().isEmpty())
        return !tax.categories.trimmed().isEmpty();
    return listed(tax.categories, category);
}

QString code(const QString& currency) { return currency.trimmed(); }

} // namespace

// A substring test: the empty text is contained in the list, which is how a document without an
// action recomputes.
bool Tota_act(const QString& action) { return QStringLiteral("Nuevo,Abrir,Iniciar,").contains(action); }

DocumentTotals Tota_cal(const TotalsInput& in)
{
    DocumentTotals out;
    const QString shownMask = QStringLiteral("###,###,##0.00");
    if (!Tota_act(in.action)) {
        out.total = in.shownTotal;
        out.totalShown = formatNumber(in.shownTotal, shownMask);
        return out;
    }

    Decimal subtotal, discount, total;
    QList<TaxTotal> taxes;
    for (const TotalsTax& t : in.taxes)
        taxes.append({.code = t.code, .base = t.fixed ? t.base : Decimal(), .amount = t.amount});

    if (in.mode == TotalsMode::Document) {
        for (const TotalsLine& line : in.lines) {
            const Decimal q = line.quantity.rounded(4), p = line.price.rounded(4), b = line.bonus.rounded(4);
            // Rounding at each line shows in the cents: three lines of 0.004 leave 0.00, where a
            // sum rounded once would give 0.01.
            subtotal = mask(subtotal + q * p);
            // Until the loop ends this holds the lines' net, not the discount: 3 units at 10 with
            // a 10 percent bonus add 30 to the subtotal and 27 here, and the subtraction after the
            // loop leaves 3.
            discount = mask(discount + q * p - cur(percentOf(q * p, b)));
            // With the quantity field disabled a line of zero quantity is taxed as one unit: a
            // price of 50 adds nothing to the subtotal and 50 to the base.
            const Decimal taxed = in.quantityFixed && q.isZero() ? Decimal(1) : q;
            for (qsizetype i = 0; i < in.taxes.size(); ++i)
                if (!in.taxes[i].fixed && reaches(in.taxes[i], line.taxCategory))
                    taxes[i].base = mask(taxes[i].base + p * taxed - percentOf(p * taxed, b));
        }
        discount = mask(subtotal - discount);
    }

    // Values in another currency go through the default currency: their own rate in, the
    // document's parity out.
    const QString documentCurrency = code(in.currency);
    const bool documentIsLocal = documentCurrency.isEmpty() || documentCurrency == code(in.localCurrency);
    Decimal values;
    for (const TotalsValue& v : in.values) {
        const Decimal sign(v.movement == in.valueMovement ? 1 : -1);
        const QString currency = code(v.currency);
        if (currency == documentCurrency) {
            values += sign * v.amount;
            continue;
        }
        Decimal rate(1);
        if (!currency.isEmpty() && currency != code(in.localCurrency)) {
            const auto found = in.rates.constFind(currency);
            if (found == in.rates.constEnd() || found->sign() <= 0) {
                out.refusal =
                    QStringLiteral("La Moneda %1 no Tiene Paridad a la Fecha del Comprobante !!").arg(currency);
                return out;
            }
            rate = *found;
        }
        Decimal converted = v.amount * rate;
        if (!documentIsLocal) {
            // A value of 100 at a rate of 1.5 is 150 in the default currency and, with a document
            // parity of 1.2, 125 here; the sign test keeps a zero parity out of the division.
            const std::optional<Decimal> back =
                in.parity.sign() > 0 ? Decimal::divide(converted, in.parity, 10) : std::optional<Decimal>();
            if (!back) {
                out.refusal = QStringLiteral("Indique la Paridad del Comprobante !!");
                return out;
            }
            converted = *back;
        }
        values += sign * converted;
    }
    subtotal = mask(subtotal + values);

    const Decimal d = in.discountPercent.rounded(4);
    // The percentage falls on the subtotal less the bonuses: 1000 less 100 at 10 percent adds 90,
    // for a discount of 190.
    discount = mask(discount + cur(percentOf(subtotal - discount, d)));

    for (qsizetype i = 0; i < in.taxes.size(); ++i) {
        const TotalsTax& t = in.taxes[i];
        TaxTotal& r = taxes[i];
        if (!t.fixed) {
            if (!d.isZero())
                r.base = mask(r.base - cur(percentOf(r.base, d)));
            // Only the taxes above this one join its base: a tax never feeds on its own amount,
            // so computing twice gives the same figures.
            if (!t.related.trimmed().isEmpty())
                for (qsizetype k = 0; k < i; ++k)
                    if (listed(t.related, taxes[k].code))
                        r.base = mask(r.base + taxes[k].amount);
            r.amount = mask(percentOf(r.base, t.rate));
            // The minimum is compared after the discount and the related taxes have changed the
            // base, which is kept even when the amount drops to zero.
            if (r.base < t.minimum)
                r.amount = mask(Decimal());
        }
        total = mask(total + r.amount);
    }
    total = mask(total + subtotal - discount);

    out.recomputed = true;
    out.subtotal = subtotal;
    out.discount = discount;
    out.net = subtotal - discount;
    out.total = total;
    out.taxes = taxes;
    out.points = total.rounded(0).toLongLong();
    out.pointsText = out.points == 0 ? QString() : QString::number(out.points);
    if (in.currentAccount != 0) {
        if (!total.isZero() && !in.defaultValueType.trimmed().isEmpty() && in.valueDetailEmpty)
            out.proposedValue = ProposedValue{.movement = in.valueMovement,
                                              .type = in.defaultValueType.trimmed(),
                                              .currency = documentCurrency,
                                              .amount = total};
        out.dueAmounts = Venc_imp(total, in.duePercentages);
    }
    out.totalShown = formatNumber(total, shownMask);
    return out;
}

} // namespace velmor
