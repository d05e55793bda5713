#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace velmor {

// Exact decimal number for money, prices, quantities and rates: a 128-bit mantissa and a scale
// (number of decimal places, 0..18). Never goes through binary floating point except on request.
class Decimal {
public:
    static constexpr int MaxScale = 18;

    constexpr Decimal() = default;
    Decimal(long long units); // NOLINT: a whole number converts implicitly
    static Decimal fromUnits(__int128 mantissa, int scale);

    // Strict parse of a plain decimal text: optional sign, digits, optional "." and digits,
    // optional exponent (E or e). No blanks, no grouping. Empty optional on anything else.
    static std::optional<Decimal> parse(QStringView text);
    // The numeric reading of a text the way the system always read numbers: blanks, tabs and
    // line feeds ignored anywhere; optional sign, digits with at most one "." and an optional
    // exponent (E or D); stops at the first other character; "&H" / "&O" prefixes read hex /
    // octal; a text with no number reads as 0.
    static Decimal read(QStringView text);
    // From a double, through its shortest round-trip text (15 significant digits).
    static Decimal fromDouble(double value);
    // From a QVariant of any numeric kind, a Decimal, or text (numeric reading); Null gives 0.
    static Decimal fromVariant(const QVariant& value);

    __int128 mantissa() const { return m_; }
    int scale() const { return s_; }
    bool isZero() const { return m_ == 0; }
    bool isNegative() const { return m_ < 0; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }

    // Rounded to the given number of decimals, half away from zero.
    Decimal rounded(int decimals) const;
    // Cut to the given number of decimals (towards zero).
    Decimal truncated(int decimals) const;
    // Trailing fractional zeros removed (12.50 -> 12.5, 3.00 -> 3).
    Decimal normalized() const;
    Decimal abs() const;

    // Plain digits with "." as decimal point, never exponent form; keeps the scale's digits
    // (12.50 stays "12.50"). decimals >= 0 rounds (half away from zero) to that many first.
    QString toString(int decimals = -1) const;
    // As toString but with the given decimal separator.
    QString toString(QChar separator, int decimals) const;
    double toDouble() const;
    // Whole part, rounded half away from zero; saturates at the 64-bit limits.
    long long toLongLong() const;

    Decimal operator-() const;
    Decimal& operator+=(const Decimal& o);
    Decimal& operator-=(const Decimal& o);
    Decimal& operator*=(const Decimal& o);
    friend Decimal operator+(Decimal a, const Decimal& b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal& b) { return a -= b; }
    friend Decimal operator*(Decimal a, const Decimal& b) { return a *= b; }
    // Quotient rounded half away from zero to `decimals` places; division by zero gives an
    // empty optional.
    static std::optional<Decimal> divide(const Decimal& a, const Decimal& b, int decimals);

    friend bool operator==(const Decimal& a, const Decimal& b) { return compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        const int c = compare(a, b);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

private:
    static int compare(const Decimal& a, const Decimal& b);
    // The mantissa kept as two 64-bit words: 8-byte alignment keeps a Decimal inside a QVariant
    // without a heap allocation (a plain __int128 would need 16).
    struct Words {
        quint64 lo = 0;
        qint64 hi = 0;
        constexpr Words() = default;
        constexpr Words(__int128 v) : lo(quint64(v)), hi(qint64(v >> 64)) {}                                // NOLINT
        constexpr operator __int128() const { return __int128((unsigned __int128)(quint64)hi << 64 | lo); } // NOLINT
        Words& operator/=(__int128 d)
        {
            *this = Words(__int128(*this) / d);
            return *this;
        }
    };
    Words m_;
    int s_ = 0;
};

} // namespace velmor

Q_DECLARE_TYPEINFO(velmor::Decimal, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(velmor::Decimal)
