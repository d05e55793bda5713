/*
 * Spells an amount in Spanish by cutting its digits into four groups of three plus the cents.
 * Grup_let words one group at a time, and Impo_let puts the scale words between the groups and
 * writes the cents as a fraction of 100. Each group's words end in a blank, so the pieces are
 * simply joined in order.
 */
#include "core/amountwords.h"

#include "core/values.h"

#include <algorithm>

namespace velmor {

namespace {

// "ciento " serves 101 to 199 only; Grup_let answers an exact 100 before it looks here.
const char* const hundreds[] = {"",
                                "ciento ",
                                "doscientos ",
                                "trescientos ",
                                "cuatrocientos ",
                                "quinientos ",
                                "seiscientos ",
                                "setecientos ",
                                "ochocientos ",
                                "novecientos "};
// The first three entries are blank because endings below 30 come from the next table.
const char* const tens[] = {"",           "",         "",         "treinta ", "cuarenta ",
                            "cincuenta ", "sesenta ", "setenta ", "ochenta ", "noventa "};
// 0 to 29; 1 and 21 depend on the flag.
const char* const upToTwentyNine[] = {"",
                                      "",
                                      "dos ",
                                      "tres ",
                                      "cuatro ",
                                      "cinco ",
                                      "seis ",
                                      "siete ",
                                      "ocho ",
                                      "nueve ",
                                      "diez ",
                                      "once ",
                                      "doce ",
                                      "trece ",
                                      "catorce ",
                                      "quince ",
                                      "dieciséis ",
                                      "diecisiete ",
                                      "dieciocho ",
                                      "diecinueve ",
                                      "veinte ",
                                      "",
                                      "veintidós ",
                                      "veintitrés ",
                                      "veinticuatro ",
                                      "veinticinco ",
                                      "veintiséis ",
                                      "veintisiete ",
                                      "veintiocho ",
                                      "veintinueve "};

} // namespace

QString Grup_let(const QString& group, int last)
{
    // Only ASCII digits pass, which keeps the subtractions below within 0 to 9 and so inside the
    // tables.
    if (group.size() != 3 || !std::all_of(group.begin(), group.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QString();
    if (group == QLatin1String("100"))
        return QStringLiteral("cien ");
    const int d1 = group[0].unicode() - '0', d2 = group[1].unicode() - '0', d3 = group[2].unicode() - '0';
    const int lastTwo = d2 * 10 + d3;
    const char* const one = last == 0 ? "un " : "uno ";
    QString words = QString::fromUtf8(hundreds[d1]);
    if (lastTwo == 1)
        words += QString::fromUtf8(one);
    else if (lastTwo == 21)
        words += QString::fromUtf8(last == 0 ? "veintiún " : "veintiuno ");
    else if (lastTwo < 30)
        words += QString::fromUtf8(upToTwentyNine[lastTwo]);
    else {
        words += QString::fromUtf8(tens[d2]);
        // The "y " appears only before a unit: 131 gives "ciento treinta y uno " with flag 1,
        // while 140 gives "ciento cuarenta ".
        if (d3 != 0)
            words += QStringLiteral("y ") + QString::fromUtf8(d3 == 1 ? one : upToTwentyNine[d3]);
    }
    return words;
}

QString Impo_let(const Decimal& amount)
{
    // Rounding comes before the limit test, so an amount just under the limit that rounds up to it
    // gives an empty text instead of overflowing the twelve digits.
    const Decimal value = amount.abs().rounded(2);
    static const Decimal limit = Decimal(1000000LL) * Decimal(1000000LL);
    if (value >= limit)
        return QString();

    // Twelve whole digits and two of cents.
    const QString digits = value.toString(2).remove(u'.').rightJustified(14, QLatin1Char('0'));
    // For 1234.5 the digits are 00000000123450: groups 000, 000, 001 and 234, cents 50, giving "un
    // mil doscientos treinta y cuatro con 50/100".
    const QString cents = digits.right(2);
    QString words = Grup_let(digits.mid(0, 3), 0);
    // This "mil " counts thousands of millions, and "millones " still follows even when the next
    // group is 000: 1000000000 starts "un mil millones ".
    if (value >= Decimal(1000000000LL))
        words += QStringLiteral("mil ");
    words += Grup_let(digits.mid(3, 3), 0);
    if (value >= Decimal(2000000LL))
        words += QStringLiteral("millones ");
    else if (value >= Decimal(1000000LL))
        words += QString::fromUtf8("millón ");
    // The group is tested here and not the value, since a larger amount can have no thousands:
    // 5000010 reads "cinco millones diez con 00/100".
    if (digits.mid(6, 3) != QLatin1String("000"))
        words += Grup_let(digits.mid(6, 3), 0) + QStringLiteral("mil ");
    words += Grup_let(digits.mid(9, 3), 1);
    return words + QStringLiteral("con ") + cents + QStringLiteral("/100");
}

QString Impo_let(const QVariant& amount) { return Impo_let(Valr_dbl(amount)); }

} // namespace velmor
