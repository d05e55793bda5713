/*
 * Turns values into SQL literals, and typed text into the dates and numbers behind them. Text
 * passes through quoted(), which chooses between an apostrophe-delimited literal and Null. Dates
 * are read by readDate, and storableDate adds the 1900 limit for the date builders other than
 * Lite_fpr. Numbers are read through Decimal and written without apostrophes. No call leaves state
 * behind for the next, but Lite_fpr looks at the global Cnx_prin and may change its argument.
 */
#include "core/literals.h"

#include "core/connection.h"
#include "core/decimal.h"
#include "core/recordset.h"

#include <QDateTime>
#include <QRegularExpression>

namespace velmor {

namespace {

const QString nullLiteral = QStringLiteral("Null");

// Cuts only the space character: a tab or line feed at the end stays, so a text of one tab is not
// blank to quoted().
QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString quoted(QString text)
{
    // NULs go before the blank test, so that a text of only NULs and spaces becomes Null too.
    text.remove(QChar(u'\0'));
    if (rightTrimmed(text).isEmpty())
        return nullLiteral;
    // The trimmed copy served only the test; the literal keeps the trailing blanks, so "l'eau "
    // gives 'l''eau '.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A date the literals accept: readable, and not before 1900 (older dates mean "no date").
std::optional<DateReading> storableDate(const QVariant& value)
{
    auto r = readDate(value);
    if (!r || r->date.year() < 1900)
        return std::nullopt;
    return r;
}

QString isoDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
// Relies on readDate having put midnight where no time was given: 5/3/2024 gives "2024-03-05
// 00:00:00".
QString isoDateTime(const DateReading& r) { return isoDate(r.date) + r.time.toString(QStringLiteral(" HH:mm:ss")); }

} // namespace

QString upperLetters(const QString& text)
{
    // No capital is shorter than its letter: a text whose capitals are as long as itself took
    // them letter by letter, and only one holding a longer capital is walked.
    QString whole = text.toUpper();
    if (whole.size() == text.size())
        return whole;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one letter of two units; a lone surrogate counts as a
        // letter of one.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString letter = text.mid(i, n);
        const QString up = letter.toUpper();
        // The size is tested first, so up[0] exists when it is read. For "straße" the whole
        // capitals have 7 units against 6, so the walk runs, "SS" fails the size test and the
        // result is "STRAßE".
        out += up.size() == n && up[0].isHighSurrogate() == (n == 2) ? up : letter;
        i += n;
    }
    return out;
}

QString Norm_txt(const QString& text, const QString& flag)
{
    QString t = rightTrimmed(text);
    // With a flag other than "S" the case stays as typed and only the trailing blanks go.
    if (flag.isEmpty() || flag == QLatin1String("S"))
        t = upperLetters(t);
    return t;
}

QString Lite_txt(const QString& text) { return quoted(text); }

QString Lite_var(const QVariant& value)
{
    if (value.isNull())
        return nullLiteral;
    return quoted(regionalText(value));
}

QString Lite_nrm(const QString& text) { return quoted(Norm_txt(text)); }

QString Lite_idn(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString Like_esc(const QString& text)
{
    QString t = text;
    // Backslashes must go first: done later, this step would double the ones put before "%" and
    // "_" and undo their escape.
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('%'), QLatin1String("\\%"));
    t.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return t;
}

QString Lite_lik(const QString& text)
{
    // The outer "%" are added after the escaping, so they stay wildcards. They also keep quoted()
    // from answering Null: "a_b " gives upper('%A\_B%'), and an empty text gives upper('%%').
    return QStringLiteral("upper(") + quoted(QLatin1Char('%') + Like_esc(Norm_txt(text)) + QLatin1Char('%'))
           + QStringLiteral(") escape '\\'");
}

QString Lite_rgt(const QVariant& value)
{
    const Decimal key = Decimal::fromVariant(value);
    return key.isZero() ? nullLiteral : key.normalized().toString();
}

QString Lite_num(const QVariant& value)
{
    // Numeric kinds skip the text reading below, so their value does not pass through a regional
    // format.
    if (isNumberValue(value))
        return Decimal::fromVariant(value).normalized().toString();

    // Typed text: "," is the decimal comma, and a minus anywhere (5- as well as -5) makes the
    // number negative, except the sign of an exponent (1E-05 is small, not negative).
    const QString text = pointDecimalText(regionalText(value));
    QString digits;
    bool negative = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'-') {
            // Looks back over blanks for an exponent letter that follows a digit or a point. In
            // "1E-05" the minus finds "E" after "1" and is kept; in "5-" it finds "5", so it is
            // dropped and only sets the flag.
            qsizetype j = digits.size() - 1;
            while (j >= 0 && (digits[j] == u' ' || digits[j] == u'\t' || digits[j] == u'\n'))
                --j;
            const bool exponentSign = j >= 1 && QStringLiteral("EeDd").contains(digits[j])
                                      && (digits[j - 1].isDigit() || digits[j - 1] == u'.');
            if (!exponentSign) {
                negative = true;
                continue;
            }
        }
        digits.append(c);
    }
    // The sign comes from the flag alone, and several minus signs do not cancel out: "-5-" gives
    // -5.
    const Decimal n = Decimal::read(digits).abs();
    return (negative ? -n : n).normalized().toString();
}

bool isNumberValue(const QVariant& v)
{
    // Decimal is not a built-in type, so its id is no compile-time constant and cannot be a case
    // of the switch.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return true;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString pointDecimalText(const QString& text)
{
    QString t = text;
    const qsizetype comma = t.lastIndexOf(u',');
    // The points go only when a comma follows the last of them: "1.234,56" becomes "1234.56",
    // while "1.234" keeps its point and is a little over one.
    if (comma >= 0 && t.lastIndexOf(u'.') >= 0 && t.lastIndexOf(u'.') < comma)
        t.remove(u'.');
    return t.replace(u',', u'.');
}

QString Fech_hms(const QVariant& value)
{
    const auto r = storableDate(value);
    return r ? isoDateTime(*r) : QString();
}

QString Fech_ams(const QVariant& value)
{
    const auto r = storableDate(value);
    return r ? isoDate(r->date) : QString();
}

QString Lite_fhr(const QVariant& value)
{
    const auto r = storableDate(value);
    return r ? QLatin1Char('\'') + isoDateTime(*r) + QLatin1Char('\'') : nullLiteral;
}

QString Lite_fch(const QVariant& value)
{
    const auto r = storableDate(value);
    return r ? QLatin1Char('\'') + isoDate(r->date) + QLatin1Char('\'') : nullLiteral;
}

QString Lite_fpr(QVariant& value)
{
    // Tested before the date is read, so without a server connection the caller's variable is left
    // untouched.
    if (!(Cnx_prin && Cnx_prin->isServer()))
        return nullLiteral;
    const auto r = readDate(value);
    if (!r)
        return nullLiteral;
    // Reached only once the text has been read as a date; other text keeps its blanks. "5/3/2024
    // 14:30 " gives '2024-03-05 14:30' and leaves "5/3/2024 14:30" in the variable.
    if (value.typeId() == QMetaType::QString)
        value = rightTrimmed(value.toString());
    QString literal = QLatin1Char('\'') + isoDate(r->date);
    if (r->hasTime)
        literal += r->time.toString(r->hasSeconds ? QStringLiteral(" HH:mm:ss") : QStringLiteral(" HH:mm"));
    return literal + QLatin1Char('\'');
}

QString Lite_fpr(const QVariant& value)
{
    // The non-const copy selects the other overload; passing value itself would call this one
    // again without end.
    QVariant copy = value;
    return Lite_fpr(copy);
}

std::optional<DateReading> readDate(const QVariant& value)
{
    DateReading r;
    switch (value.typeId()) {
    case QMetaType::QDate:
        r.date = value.toDate();
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        r.date = dt.date();
        r.time = dt.time();
        // A QDateTime counts as given to the second, so Lite_fpr writes its seconds even when they
        // are 0.
        r.hasTime = r.hasSeconds = true;
        break;
    }
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // The \2 asks for the same separator twice: 5/3-2024 is no date. The pattern checks only
        // the shape; the ranges are left to QDate and QTime.
        static const QRegularExpression pattern(QStringLiteral(
            R"(^\s*([0-9]{1,2})([/-])([0-9]{1,2})\2([0-9]{4}|[0-9]{2})(?:\s+([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?)?\s*$)"));
        const auto m = pattern.match(value.toString());
        if (!m.hasMatch())
            return std::nullopt;
        int year = m.captured(4).toInt();
        // The test is on the digits typed, not on the value: "30" is 1930 and "29" is 2029, but
        // "0029" stays the year 29.
        if (m.captured(4).size() == 2)
            year += year >= 30 ? 1900 : 2000;
        r.date = QDate(year, m.captured(3).toInt(), m.captured(1).toInt());
        r.time = QTime(0, 0);
        if (m.hasCaptured(5)) {
            r.time = QTime(m.captured(5).toInt(), m.captured(6).toInt(), m.hasCaptured(7) ? m.captured(7).toInt() : 0);
            r.hasTime = true;
            r.hasSeconds = m.hasCaptured(7);
        }
        break;
    }
    default:
        return std::nullopt;
    }
    // Refuses what matched the pattern but does not exist, such as 31/2/2024 or a time of 25:00,
    // and also a null QDate or QDateTime.
    if (!r.date.isValid() || (r.hasTime && !r.time.isValid()))
        return std::nullopt;
    // The QDate case leaves the time unset, and a default QTime is invalid rather than midnight.
    if (!r.hasTime)
        r.time = QTime(0, 0);
    return r;
}

} // namespace velmor
