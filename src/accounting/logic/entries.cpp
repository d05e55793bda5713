#include "accounting/logic/entries.h"

namespace velmor::accounting {

namespace {

__int128 power10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

Decimal evenRound(const Decimal& value, int decimals)
{
    if (value.scale() <= decimals)
        return value;
    const __int128 factor = power10(value.scale() - decimals);
    const __int128 m = value.mantissa();
    __int128 q = m / factor;
    const __int128 r = m % factor;
    const __int128 twice = (r < 0 ? -r : r) * 2;
    const int sign = m < 0 ? -1 : 1;
    if (twice > factor || (twice == factor && (q % 2) != 0))
        q += sign;
    return Decimal::fromUnits(q, decimals);
}

Decimal Bala_dif(const QList<TypedLine>& lines)
{
    // Each line is stored at cents: a total of the amounts as typed would call balanced an
    // entry whose stored lines are not, and the save would put the gap on its last line.
    Decimal total;
    for (const TypedLine& l : lines)
        total = total + l.debit.rounded(2) - l.credit.rounded(2);
    return total;
}

QList<StoredLine> Conv_lin(const QList<TypedLine>& lines, const Decimal& rate, bool swap)
{
    QList<StoredLine> out;
    Decimal debits, credits;
    int last = -1;
    for (const TypedLine& l : lines) {
        StoredLine s;
        const Decimal debit = swap ? l.credit : l.debit;
        const Decimal credit = swap ? l.debit : l.credit;
        s.debit = (debit * rate).rounded(2);
        s.credit = (credit * rate).rounded(2);
        s.amount = (debit - credit).rounded(2);
        debits = debits + s.debit;
        credits = credits + s.credit;
        if (!s.debit.isZero() || !s.credit.isZero())
            last = int(out.size());
        out << s;
    }
    // Only an entry balanced as typed is evened out: an unbalanced one is refused before.
    if (last >= 0 && Bala_dif(lines).isZero()) {
        const Decimal gap = debits - credits;
        StoredLine& l = out[last];
        if (!l.debit.isZero())
            l.debit = l.debit - gap;
        else
            l.credit = l.credit + gap;
    }
    return out;
}

long long Nume_val(const QString& text)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok);
    return ok && v > 0 ? v : 0;
}

QString Nume_fmt(const QString& typed)
{
    const long long v = Nume_val(typed);
    return v > 0 ? QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')) : typed;
}

} // namespace velmor::accounting
