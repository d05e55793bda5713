/*
 * Does exact decimal arithmetic by holding a value as a whole mantissa divided by a power of ten.
 * Operations split sign from magnitude, work on the magnitude in 256 bits, and pass the wide
 * result through build, which rounds it back to a 128-bit mantissa with at most MaxScale decimals.
 * Text input goes the same way: read picks the numeric piece out of loose text and hands it to the
 * strict parse, and doubles are turned into text first. A result too large even without decimals
 * becomes the largest mantissa of its sign, except in parse, which reports failure instead.
 */
#include "core/decimal.h"

#include <QString>

#include <array>
#include <cmath>
#include <limits>

namespace velmor {

namespace {

using u128 = unsigned __int128;
using u64 = std::uint64_t;

// This is 2^127 - 1, used as the limit on both sides. Leaving out -2^127 keeps the range
// symmetric, so negating a stored mantissa cannot overflow.
constexpr __int128 maxMantissa = static_cast<__int128>(~u128(0) >> 1);

// An unsigned 256-bit magnitude, enough for the product of two mantissas or a mantissa scaled by
// 10^36, so that intermediate results never wrap before they are rounded back.
struct U256 {
    std::array<u64, 4> w{}; // little-endian words

    static U256 of(u128 v)
    {
        U256 r;
        r.w[0] = static_cast<u64>(v);
        r.w[1] = static_cast<u64>(v >> 64);
        return r;
    }
    bool isZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }
    bool fitsMantissa() const { return w[2] == 0 && w[3] == 0 && low() <= static_cast<u128>(maxMantissa); }
    u128 low() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }

    // this * k; false when the result does not fit.
    bool mulSmall(u64 k)
    {
        u64 carry = 0;
        for (auto& x : w) {
            // The sum cannot wrap: (2^64 - 1)^2 plus a 64-bit carry is still below 2^128. On a
            // false return the words hold the product with its top cut off, so the value is no
            // longer usable.
            const u128 p = static_cast<u128>(x) * k + carry;
            x = static_cast<u64>(p);
            carry = static_cast<u64>(p >> 64);
        }
        return carry == 0;
    }
    // this / k, returning the remainder.
    u64 divSmall(u64 k)
    {
        u128 rem = 0;
        for (int i = 3; i >= 0; --i) {
            // Long division from the top word down. The remainder is below k at each step, so the
            // partial quotient fits one word; k must not be zero.
            const u128 cur = (rem << 64) | w[i];
            w[i] = static_cast<u64>(cur / k);
            rem = cur % k;
        }
        return static_cast<u64>(rem);
    }
    bool add(const U256& o)
    {
        u64 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 s = static_cast<u128>(w[i]) + o.w[i] + carry;
            w[i] = static_cast<u64>(s);
            carry = static_cast<u64>(s >> 64);
        }
        return carry == 0;
    }
    void sub(const U256& o) // requires *this >= o
    {
        u64 borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const u64 a = w[i];
            const u64 d = a - o.w[i] - borrow;
            // Equal words borrow only when a borrow came in: 5 - 5 - 1 wraps to the highest word
            // value and must take one from the next word.
            borrow = (a < o.w[i] || (a == o.w[i] && borrow)) ? 1 : 0;
            w[i] = d;
        }
    }
    friend int cmp(const U256& a, const U256& b)
    {
        for (int i = 3; i >= 0; --i) {
            if (a.w[i] != b.w[i])
                return a.w[i] < b.w[i] ? -1 : 1;
        }
        return 0;
    }
    bool bit(int i) const { return (w[i / 64] >> (i % 64)) & 1; }
    void shl1()
    {
        for (int i = 3; i > 0; --i)
            w[i] = (w[i] << 1) | (w[i - 1] >> 63);
        w[0] <<= 1;
    }
    int bitLength() const
    {
        for (int i = 3; i >= 0; --i) {
            // The test is also needed because __builtin_clzll is undefined for 0. A zero magnitude
            // has length 0, which makes the loop in divMod run no steps.
            if (w[i])
                return i * 64 + 64 - __builtin_clzll(w[i]);
        }
        return 0;
    }
};

// Schoolbook multiplication on 64-bit halves: the two cross products move up one word and the high
// product two. The full product is below 2^256, so the results of add need no check.
U256 mul(u128 a, u128 b)
{
    const u64 a0 = static_cast<u64>(a), a1 = static_cast<u64>(a >> 64);
    const u64 b0 = static_cast<u64>(b), b1 = static_cast<u64>(b >> 64);
    U256 r = U256::of(static_cast<u128>(a0) * b0);
    U256 t = U256::of(static_cast<u128>(a0) * b1);
    // The words move from the top down, so each one is read before it is overwritten.
    t.w[3] = t.w[2], t.w[2] = t.w[1], t.w[1] = t.w[0], t.w[0] = 0;
    r.add(t);
    t = U256::of(static_cast<u128>(a1) * b0);
    t.w[3] = t.w[2], t.w[2] = t.w[1], t.w[1] = t.w[0], t.w[0] = 0;
    r.add(t);
    t = U256::of(static_cast<u128>(a1) * b1);
    t.w[3] = t.w[1], t.w[2] = t.w[0], t.w[1] = 0, t.w[0] = 0;
    r.add(t);
    return r;
}

// Multiplies by 10^n; false when the result does not fit.
bool mulPow10(U256& v, int n)
{
    while (n > 0) {
        // 10^19 is the largest power of ten that fits 64 bits, so bigger powers go in several
        // steps. With n of 0 or less the value stays as it is.
        const int step = n > 19 ? 19 : n;
        u64 k = 1;
        for (int i = 0; i < step; ++i)
            k *= 10;
        if (!v.mulSmall(k))
            return false;
        n -= step;
    }
    return true;
}

// Divides by 10^n towards zero.
void divPow10(U256& v, int n)
{
    while (n > 0) {
        const int step = n > 19 ? 19 : n;
        u64 k = 1;
        for (int i = 0; i < step; ++i)
            k *= 10;
        v.divSmall(k);
        n -= step;
    }
}

// Drops n decimal digits, half away from zero (only the first dropped digit decides).
U256 dropDigits(U256 v, int n)
{
    if (n <= 0)
        return v;
    // Cutting all but one of the digits first leaves the first dropped digit as the next
    // remainder. Dropping two digits of 12349 gives 1234, then 123 with digit 4, so the result is
    // 123; rounding digit by digit would give 124.
    divPow10(v, n - 1);
    const u64 digit = v.divSmall(10);
    if (digit >= 5)
        v.add(U256::of(1));
    return v;
}

// Quotient and remainder of two 256-bit magnitudes (d not zero).
U256 divMod(const U256& n, const U256& d, U256& rem)
{
    U256 q;
    rem = U256();
    // Binary long division, one bit of n at a time from the highest. The remainder is below d
    // before each step, so one subtraction is enough to bring it back there.
    for (int i = n.bitLength() - 1; i >= 0; --i) {
        rem.shl1();
        if (n.bit(i))
            rem.w[0] |= 1;
        if (cmp(rem, d) >= 0) {
            rem.sub(d);
            q.w[i / 64] |= u64(1) << (i % 64);
        }
    }
    return q;
}

// The subtraction is done unsigned because negating -2^127 as a signed value would overflow; here
// it gives 2^127.
u128 magnitude(__int128 m) { return m < 0 ? u128(0) - static_cast<u128>(m) : static_cast<u128>(m); }

// On overflow the mantissa is already set to the limit with scale 0, so a caller that ignores the
// flag gets a saturated value.
struct Built {
    __int128 mantissa = 0;
    int scale = 0;
    bool overflow = false;
};

// Brings a wide magnitude at any scale back to a mantissa that fits and a scale of at most
// MaxScale, giving up decimals (rounded half away from zero) before giving up.
Built build(bool negative, U256 mag, int scale)
{
    Built b;
    // A negative scale stands for trailing zeros: mantissa 5 at scale -3 becomes 5000 at scale 0.
    if (scale < 0) {
        if (!mulPow10(mag, -scale))
            return {negative ? -maxMantissa : maxMantissa, 0, true};
        scale = 0;
    }
    // Starts with the digits beyond MaxScale and gives up one more decimal per turn until the
    // mantissa fits. Each try rounds the untouched magnitude, not the previous try, so rounding
    // does not add up. The last try leaves no decimals.
    for (int drop = scale > Decimal::MaxScale ? scale - Decimal::MaxScale : 0; drop <= scale; ++drop) {
        const U256 r = dropDigits(mag, drop);
        if (r.fitsMantissa()) {
            const auto m = static_cast<__int128>(r.low());
            b.mantissa = negative ? -m : m;
            b.scale = scale - drop;
            return b;
        }
    }
    return {negative ? -maxMantissa : maxMantissa, 0, true};
}

// Magnitudes of two values at their common scale.
int align(const Decimal& a, const Decimal& b, U256& ma, U256& mb)
{
    // Taking the larger scale means that only zeros are appended and no digit is lost: 1.5 and
    // 0.25 become 150 and 25 at scale 2.
    const int s = a.scale() > b.scale() ? a.scale() : b.scale();
    ma = U256::of(magnitude(a.mantissa()));
    mb = U256::of(magnitude(b.mantissa()));
    mulPow10(ma, s - a.scale()); // at most 10^18 on a 128-bit magnitude: always fits
    mulPow10(mb, s - b.scale());
    return s;
}

// A carriage return or a no-break space is not among these, so read stops at one: "1", carriage
// return, "2" reads as 1.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

// Runs during static initialisation to register the type with Qt's meta-type system; the constant
// exists only to trigger the call.
[[maybe_unused]] const int registered = [] {
    qRegisterMetaType<Decimal>();
    return 0;
}();

} // namespace

Decimal::Decimal(long long units) : m_(units), s_(0) {}

Decimal Decimal::fromUnits(__int128 mantissa, int scale)
{
    if (scale >= 0 && scale <= MaxScale && mantissa <= maxMantissa && mantissa >= -maxMantissa) {
        Decimal d; // already in range: the common case of values read from the database
        d.m_ = mantissa;
        d.s_ = scale;
        return d;
    }
    // Takes scales outside 0..MaxScale and the mantissa -2^127. A mantissa of 12345 at scale 20
    // comes back as 123 at scale 18.
    const Built b = build(mantissa < 0, U256::of(magnitude(mantissa)), scale);
    Decimal d;
    d.m_ = b.mantissa;
    d.s_ = b.scale;
    return d;
}

std::optional<Decimal> Decimal::parse(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    // Leaving out leading zeros makes the size checks below count significant digits only. The
    // zeros after the point still count in fraction: "0.005" gives digits "5" and fraction 3.
    QByteArray digits; // significant digits, leading zeros skipped
    long long fraction = 0;
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            if (point)
                ++fraction;
            if (!digits.isEmpty() || c != u'0')
                digits.append(char(c.unicode()));
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone sign or point is refused here, while ".5" and "5." pass.
    if (!anyDigit)
        return std::nullopt;
    long long exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            expNegative = text[i++] == u'-';
        bool expDigit = false;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            expDigit = true;
            // Further exponent digits are consumed but no longer added, so the exponent stays
            // below 1000000 and cannot overflow.
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i].unicode() - '0');
        }
        if (!expDigit)
            return std::nullopt;
        if (expNegative)
            exponent = -exponent;
    }
    if (i != n)
        return std::nullopt;

    // The exponent shifts the point: "1.25e1" has digits 125, fraction 2 and exponent 1, hence
    // scale 1 and the value 12.5.
    long long scale = fraction - exponent;
    bool up = false;
    if (scale > MaxScale) {
        const long long drop = scale - MaxScale;
        // Looks at the first digit about to be dropped. "5e-19" drops its only digit and rounds up
        // to 10^-18; in "5e-20" the first dropped place is an implied zero, so nothing is added
        // and the result is 0.
        if (drop <= digits.size())
            up = digits[digits.size() - drop] >= '5';
        digits.chop(drop);
        scale = MaxScale;
    }
    if (scale < 0) {
        // Bounds the zeros about to be appended, which a large exponent could otherwise run into
        // the hundreds of thousands.
        if (digits.size() - scale > 80)
            return std::nullopt;
        digits.append(QByteArray(int(-scale), '0'));
        scale = 0;
    }
    // Any 76-digit number is below 2^256, so the unchecked mulSmall and add calls below cannot
    // overflow. A longer one has at least 59 digits before the point, far beyond the 39 of the
    // largest mantissa.
    if (digits.size() > 76)
        return std::nullopt;
    U256 mag;
    for (char c : digits) {
        mag.mulSmall(10);
        mag.add(U256::of(static_cast<u128>(c - '0')));
    }
    // Added to the magnitude before the sign is applied, so halves move away from zero for
    // negative numbers too.
    if (up)
        mag.add(U256::of(1));
    const Built b = build(negative, mag, int(scale));
    if (b.overflow)
        return std::nullopt;
    Decimal d;
    d.m_ = b.mantissa;
    d.s_ = b.scale;
    return d;
}

Decimal Decimal::read(QStringView text)
{
    QString s;
    s.reserve(text.size());
    for (QChar c : text) {
        if (!isBlank(c))
            s.append(c);
    }
    // The prefix must come first: "-&H10" takes the decimal path, finds no digit and reads as 0.
    // The digits are read as an unsigned number, so "&HFFFF" is 65535.
    if (s.size() >= 2 && s[0] == u'&' && (s[1] == u'H' || s[1] == u'h' || s[1] == u'O' || s[1] == u'o')) {
        const bool hex = s[1] == u'H' || s[1] == u'h';
        const int base = hex ? 16 : 8;
        U256 mag;
        bool full = false;
        for (qsizetype i = 2; i < s.size() && !full; ++i) {
            const char16_t c = QChar(s[i]).toLower().unicode();
            int d = -1;
            if (c >= u'0' && c <= u'9')
                d = c - u'0';
            else if (hex && c >= u'a' && c <= u'f')
                d = c - u'a' + 10;
            if (d < 0 || d >= base)
                break;
            // The multiplication must come before the addition. Testing the fit after each digit
            // stops the loop at the first value past the limit, long before 256 bits run out.
            full = !mag.mulSmall(u64(base)) || !mag.add(U256::of(static_cast<u128>(d))) || !mag.fitsMantissa();
        }
        if (full)
            return fromUnits(maxMantissa, 0);
        return fromUnits(static_cast<__int128>(mag.low()), 0);
    }

    // The longest leading piece that is a number: sign, digits with one point, exponent.
    qsizetype i = 0;
    const qsizetype n = s.size();
    QString num;
    if (i < n && (s[i] == u'+' || s[i] == u'-'))
        num.append(s[i++]);
    bool point = false;
    bool anyDigit = false;
    for (; i < n; ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            num.append(c);
        } else if (c == u'.' && !point) {
            point = true;
            num.append(c);
        } else {
            break;
        }
    }
    if (!anyDigit)
        return Decimal();
    // The exponent is kept only when it has a digit, so "12E+" reads as 12. A "D" is written as
    // "E", the only letter parse knows: "1.5D2" becomes "1.5E2", which is 150.
    if (i < n && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        qsizetype j = i + 1;
        QString exp = QStringLiteral("E");
        if (j < n && (s[j] == u'+' || s[j] == u'-'))
            exp.append(s[j++]);
        const qsizetype start = j;
        while (j < n && s[j] >= u'0' && s[j] <= u'9')
            exp.append(s[j++]);
        if (j > start)
            num.append(exp);
    }
    if (const auto d = parse(num))
        return *d;
    // Only a magnitude beyond the mantissa fails here: the nearest value is the limit.
    return fromUnits(num.startsWith(u'-') ? -maxMantissa : maxMantissa, 0);
}

Decimal Decimal::fromDouble(double value)
{
    if (std::isnan(value))
        return Decimal();
    if (std::isinf(value))
        return fromUnits(value < 0 ? -maxMantissa : maxMantissa, 0);
    // Fifteen digits hide the binary noise: 0.1 + 0.2 prints as "0.3" and is stored as exactly
    // that. The format may produce an exponent, which parse accepts.
    if (const auto d = parse(QString::number(value, 'g', 15)))
        return *d;
    return fromUnits(value < 0 ? -maxMantissa : maxMantissa, 0);
}

Decimal Decimal::fromVariant(const QVariant& value)
{
    if (value.isNull())
        return Decimal();
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return Decimal(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // The constructor takes a signed value, which would turn numbers above 2^63 - 1 negative,
        // so unsigned ones go through the 128-bit mantissa.
        return fromUnits(static_cast<__int128>(value.toULongLong()), 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QByteArray:
        return read(QString::fromUtf8(value.toByteArray()));
    default:
        return read(value.toString());
    }
}

Decimal Decimal::rounded(int decimals) const
{
    decimals = qBound(0, decimals, MaxScale);
    if (decimals >= s_) {
        U256 mag = U256::of(magnitude(m_));
        // Asking for more decimals appends zeros, 12.5 to three places being 12500 at scale 3.
        // When the longer mantissa would not fit, the value comes back unchanged with its smaller
        // scale, and toString supplies the zeros itself.
        if (!mulPow10(mag, decimals - s_) || !mag.fitsMantissa())
            return *this;
        Decimal d;
        d.m_ = m_ < 0 ? -static_cast<__int128>(mag.low()) : static_cast<__int128>(mag.low());
        d.s_ = decimals;
        return d;
    }
    const U256 r = dropDigits(U256::of(magnitude(m_)), s_ - decimals);
    Decimal d;
    const auto m = static_cast<__int128>(r.low()); // never larger than before
    d.m_ = m_ < 0 ? -m : m;
    d.s_ = decimals;
    return d;
}

Decimal Decimal::truncated(int decimals) const
{
    decimals = qBound(0, decimals, MaxScale);
    // Unlike rounded, this never pads: 12.5 cut to three places stays at scale 1.
    if (decimals >= s_)
        return *this;
    __int128 p = 1;
    for (int i = decimals; i < s_; ++i)
        p *= 10;
    Decimal d;
    // Signed division cuts towards zero, so -1.29 to one place is -129 / 10 = -12, that is -1.2.
    d.m_ = m_ / p;
    d.s_ = decimals;
    return d;
}

Decimal Decimal::normalized() const
{
    Decimal d = *this;
    // Stops at scale 0, so the zeros of a whole number such as 100 stay.
    while (d.s_ > 0 && d.m_ % 10 == 0) {
        d.m_ /= 10;
        --d.s_;
    }
    if (d.m_ == 0)
        d.s_ = 0;
    return d;
}

Decimal Decimal::abs() const
{
    Decimal d = *this;
    if (d.m_ < 0)
        d.m_ = -d.m_;
    return d;
}

QString Decimal::toString(int decimals) const { return toString(QLatin1Char('.'), decimals); }

QString Decimal::toString(QChar separator, int decimals) const
{
    const Decimal v = decimals >= 0 ? rounded(decimals) : *this;
    u128 mag = magnitude(v.m_);
    QString digits;
    // The body runs at least once, so zero still gives the digit "0".
    do {
        digits.prepend(QLatin1Char(char('0' + int(mag % 10))));
        mag /= 10;
    } while (mag != 0);
    if (v.s_ > 0) {
        // Pads until one digit stands before the separator: mantissa 5 at scale 3 becomes "0005",
        // then "0.005".
        if (digits.size() <= v.s_)
            digits.prepend(QString(v.s_ - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - v.s_, separator);
    }
    // A value too large to carry the asked decimals in its mantissa still shows them.
    if (decimals > v.s_) {
        if (v.s_ == 0)
            digits.append(separator);
        digits.append(QString(decimals - v.s_, QLatin1Char('0')));
    }
    // The sign is taken after rounding, so -0.004 at two decimals prints "0.00" without a minus.
    if (v.m_ < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}

double Decimal::toDouble() const { return toString().toDouble(); }

long long Decimal::toLongLong() const
{
    // The limits are compared in 128 bits before the cast, so an oversized value saturates instead
    // of wrapping.
    const __int128 m = rounded(0).mantissa();
    if (m > std::numeric_limits<long long>::max())
        return std::numeric_limits<long long>::max();
    if (m < std::numeric_limits<long long>::min())
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(m);
}

Decimal Decimal::operator-() const
{
    Decimal d = *this;
    d.m_ = -d.m_;
    return d;
}

Decimal& Decimal::operator+=(const Decimal& o)
{
    U256 a, b;
    const int s = align(*this, o, a, b);
    const bool na = m_ < 0, nb = o.m_ < 0;
    bool negative = na;
    // With equal signs the magnitudes add up; otherwise the smaller is taken from the larger, as
    // sub requires, and the larger one gives the sign. For 1.5 + -0.25 this is 150 - 25 = 125 at
    // scale 2, or 1.25.
    if (na == nb) {
        a.add(b);
    } else if (cmp(a, b) >= 0) {
        a.sub(b);
    } else {
        b.sub(a);
        a = b;
        negative = nb;
    }
    const Built r = build(negative, a, s);
    m_ = r.mantissa;
    s_ = r.scale;
    return *this;
}

Decimal& Decimal::operator-=(const Decimal& o) { return *this += -o; }

Decimal& Decimal::operator*=(const Decimal& o)
{
    // The scales add up, to 36 at most, and build rounds the excess away: 1.25 * 0.5 is 125 * 5 =
    // 625 at scale 3, or 0.625.
    const Built r = build((m_ < 0) != (o.m_ < 0), mul(magnitude(m_), magnitude(o.m_)), s_ + o.s_);
    m_ = r.mantissa;
    s_ = r.scale;
    return *this;
}

std::optional<Decimal> Decimal::divide(const Decimal& a, const Decimal& b, int decimals)
{
    if (b.isZero())
        return std::nullopt;
    decimals = qBound(0, decimals, MaxScale);
    // The power of ten that makes the whole quotient of the mantissas come out at the wanted
    // scale. When it is negative the divisor is scaled up instead, so the dividend loses no
    // digits.
    const int e = b.s_ + decimals - a.s_;
    U256 n = U256::of(magnitude(a.m_));
    U256 d = U256::of(magnitude(b.m_));
    mulPow10(e > 0 ? n : d, e > 0 ? e : -e); // at most 10^36 on a 128-bit magnitude: fits
    U256 rem;
    U256 q = divMod(n, d, rem);
    U256 twice = rem;
    twice.shl1(); // rem < d < 2^255: no overflow
    // Rounds up when the remainder is at least half the divisor. For 2 / 3 at two decimals, 200 /
    // 3 gives 66 with remainder 2, and 4 >= 3 makes it 0.67.
    if (cmp(twice, d) >= 0)
        q.add(U256::of(1));
    const Built r = build((a.m_ < 0) != (b.m_ < 0), q, decimals);
    Decimal out;
    out.m_ = r.mantissa;
    out.s_ = r.scale;
    return out;
}

int Decimal::compare(const Decimal& a, const Decimal& b)
{
    // Differing signs settle the order without scaling. For equal signs the magnitudes decide,
    // reversed for negatives: -2 is less than -1 although its magnitude is larger. Scale plays no
    // part, so 1.5 equals 1.50.
    if (a.sign() != b.sign())
        return a.sign() < b.sign() ? -1 : 1;
    U256 ma, mb;
    align(a, b, ma, mb);
    const int c = cmp(ma, mb);
    return a.m_ < 0 ? -c : c;
}

} // namespace velmor
