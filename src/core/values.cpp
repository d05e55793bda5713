/*
 * Turns typed texts and variants into numbers, dates, times and row filters, and writes numbers
 * back through masks. The functions named typed... judge a text without touching a box; Valr_box
 * and the Vali_ functions for boxes build on them, recolour the box and report a refusal through
 * Mens_box. Points and commas do not mean the same to every number reader here, so exchanging one
 * for another can change an amount. The selection functions at the end take apart one string made
 * of a set, "##", a label and "##".
 */
#include "core/values.h"

#include "core/masks.h"

#include "core/literals.h"
#include "core/params.h"
#include "core/recordset.h"
#include "core/ui.h"

#include <QDateTime>
#include <QRegularExpression>

#include <iterator>
#include <optional>

namespace velmor {

namespace {

// Drops blanks at the end only; leading blanks and tabs stay.
QString rightTrimmed(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

// A number written as text, whole: blanks around it, "," or "." as decimal separator.
std::optional<Decimal> numericText(const QVariant& v)
{
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return Decimal::parse(pointDecimalText(v.toString().trimmed()));
}

// Sign of a - b, or empty when either is Null (the comparison is then never true).
std::optional<int> compareValues(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return std::nullopt;
    // Both sides must read as dates; a date against anything else goes on to the steps below.
    const auto da = readDate(a), db = readDate(b);
    if (da && db) {
        const QDateTime ta(da->date, da->time), tb(db->date, db->time);
        return ta < tb ? -1 : (tb < ta ? 1 : 0);
    }
    // Texts that hold numbers compare by value: "10" is above "9", which the text comparison below
    // would reverse. When only one side is a number, both are compared as text.
    const auto na = isNumberValue(a) ? std::optional(Decimal::fromVariant(a)) : numericText(a);
    const auto nb = isNumberValue(b) ? std::optional(Decimal::fromVariant(b)) : numericText(b);
    if (na && nb)
        return *na < *nb ? -1 : (*nb < *na ? 1 : 0);
    const int c = QString::compare(regionalText(a), regionalText(b));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::optional<QTime> readTime(const QString& text)
{
    // The pattern checks the shape only. "25:00" passes it and is turned down by the validity test
    // of QTime below.
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*([0-9]{1,2}):([0-9]{1,2})(?::([0-9]{1,2}))?\s*$)"));
    const auto m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.hasCaptured(3) ? m.captured(3).toInt() : 0);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

// The box is marked before the message appears, so the user already sees which field is meant
// while the message stands.
void refuse(InputField& box, const char* message)
{
    box.refuse(QString::fromUtf8(message));
    Mens_box(QString::fromUtf8(message), MB::Exclamation);
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

} // namespace

int normalBackColor() { return par().Cfcn_par.toInt(); }

// Handed out by reference so that it can be replaced, for instance by a fixed day. It must not be
// left empty: completedDate calls it without a check, and calling an empty std::function throws.
std::function<QDate()>& todayProvider()
{
    static std::function<QDate()> provider = [] { return clockNow().date(); };
    return provider;
}

void Colr_fnd(InputField& field, int colour) { field.setBackColor(colour); }

void InputField::refuse(const QString&) { setBackColor(ErrorBackColor); }

// Only a strictly greater a wins, so a tie or a Null on either side gives b: (Null, 5) returns 5,
// but (5, Null) returns Null. The order of the arguments matters.
QVariant Mayo_var(const QVariant& a, const QVariant& b)
{
    const auto c = compareValues(a, b);
    return c && *c > 0 ? a : b;
}

// The same rule as in Mayo_var: b is returned on a tie and whenever a side is Null.
QVariant Meno_var(const QVariant& a, const QVariant& b)
{
    const auto c = compareValues(a, b);
    return c && *c < 0 ? a : b;
}

int Mayo_ent(int a, int b) { return a > b ? a : b; }
int Meno_ent(int a, int b) { return a < b ? a : b; }

// Changes the caller's variable: a Null becomes one blank, so later text handling meets a string.
// A text of blanks counts as empty too but is left as it is. The overload for constants works on a
// copy.
bool Vaci_val(QVariant& value)
{
    if (value.isNull()) {
        value = QStringLiteral(" ");
        return true;
    }
    return rightTrimmed(regionalText(value)).isEmpty();
}

bool Vaci_val(const QVariant& value)
{
    QVariant copy = value;
    return Vaci_val(copy);
}

Decimal Valr_dbl(const QVariant& value)
{
    if (isNumberValue(value))
        return Decimal::fromVariant(value);
    return Decimal::read(pointDecimalText(regionalText(value)));
}

// A point is a grouping only when one to three figures, the first not 0, are followed by groups of
// exactly three: "1.234" is 1234 and "1.234,5" is 1234.5, while "12.34" and "0.125" keep their
// decimals. A comma never groups, so "1,234" is 1.234. At least one whole figure is required: ",5"
// is refused. A negative count of decimals sets no limit.
std::optional<Decimal> typedNumber(const QString& typed, int decimals)
{
    // Points that group the whole part in threes are a grouping, always; otherwise one "," or one
    // "." separates the decimals.
    static const QRegularExpression number(
        QStringLiteral(R"(^([+-]?)(?:([1-9][0-9]{0,2}(?:\.[0-9]{3})+)(?:,([0-9]+))?|([0-9]+)(?:[.,]([0-9]+))?)$)"));
    const QRegularExpressionMatch m = number.match(typed.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const bool grouped = m.capturedLength(2) > 0;
    const QString whole = grouped ? m.captured(2).remove(u'.') : m.captured(4);
    const QString fraction = grouped ? m.captured(3) : m.captured(5);
    std::optional<Decimal> n =
        Decimal::parse(m.captured(1) + whole + (fraction.isEmpty() ? QString() : u'.' + fraction));
    // Zeros after the last significant decimal hold nothing: 1,50 fits a box of one decimal.
    if (n && decimals >= 0 && n->normalized().scale() > decimals)
        return std::nullopt;
    return n;
}

QString Long_why(const QString& caption, int width)
{
    return caption + QStringLiteral(" no Puede Tener Más de %1 Caracteres !!").arg(width);
}

// A width of zero or less sets no limit, and a text of exactly the width still fits. The empty
// result means there is nothing to refuse.
QString Long_ref(const QString& stored, const QString& caption, int width)
{
    return width > 0 && stored.size() > width ? Long_why(caption, width) : QString();
}

// Gives the reason that belongs to a refusal by typedNumber, or "" when the text is acceptable, a
// blank one included. The message about decimals needs a limit above zero: with a limit of 0,
// "1,5" is told to be no valid number.
QString typedRefusal(const QString& typed, const QString& caption, int decimals)
{
    if (typed.trimmed().isEmpty() || typedNumber(typed, decimals))
        return QString();
    if (decimals > 0 && typedNumber(typed))
        return caption + QStringLiteral(" no Puede Tener Más de %1 Decimales !!").arg(decimals);
    return caption + QStringLiteral(" no es un Número Válido !!");
}

// A blank box gives a default Decimal, a refused text gives nullopt, so the caller can tell
// "nothing typed" from "stop here". An accepted number also takes away the colour left by an
// earlier refusal.
std::optional<Decimal> Valr_box(InputField& box, const QString& caption, int decimals)
{
    const QString text = box.text();
    if (text.trimmed().isEmpty())
        return Decimal();
    if (std::optional<Decimal> n = typedNumber(text, decimals)) {
        Colr_fnd(box, normalBackColor());
        return n;
    }
    const QString message = typedRefusal(text, caption, decimals);
    box.refuse(message);
    Mens_box(message, MB::Exclamation);
    return std::nullopt;
}

Decimal Valr_mon(const QVariant& value) { return Valr_dbl(value).rounded(4); }

// Unlike typedNumber, each point in a text is dropped as a thousands mark, whatever follows it,
// before the comma becomes the decimal point: "1.234,5" turns into "1234.5", but "12.50" turns
// into "1250". Numbers skip this step, since they hold no marks to remove.
Decimal Valr_imp(const QVariant& value)
{
    if (isNumberValue(value))
        return Decimal::fromVariant(value).rounded(4);
    QString text = regionalText(value);
    text.remove(u'.');
    text.replace(u',', u'.');
    return Decimal::read(text).rounded(4);
}

namespace {

// The money mask "###,###,##0.00" written straight from the digits, as the general reading of a
// mask below writes it: points between thousands, a decimal comma, two decimals and a whole
// digit at least. A statement writes amounts by the thousand; reading the mask for each was most
// of its work. Empty when the amount does not fit the fast road.
QString groupedCents(const Decimal& d)
{
    const Decimal v = d.rounded(2);
    const __int128 magnitude = v.isNegative() ? -v.mantissa() : v.mantissa();
    constexpr __int128 Largest = 1'000'000'000'000'000'000; // what 64 bits hold
    // The mantissa counts cents only at a scale of 2. Any other case returns empty, which sends
    // formatNumber down its general road.
    if (v.scale() != 2 || magnitude >= Largest)
        return {};
    auto units = static_cast<quint64>(magnitude);
    // Filled from the end backwards. The limit above leaves 18 digits at most: 16 whole ones, 5
    // points, the comma, 2 decimals and a sign take 25 of the 32 places. A higher limit needs this
    // size checked again.
    char16_t text[32];
    qsizetype at = std::size(text);
    text[--at] = char16_t(u'0' + units % 10);
    units /= 10;
    text[--at] = char16_t(u'0' + units % 10);
    units /= 10;
    text[--at] = u',';
    // The first pass runs even when no units are left, which gives the whole digit: 5 cents come
    // out as "0,05". 1234567 cents come out as "12.345,67".
    for (int digits = 0; digits == 0 || units > 0; ++digits, units /= 10) {
        if (digits > 0 && digits % 3 == 0)
            text[--at] = u'.';
        text[--at] = char16_t(u'0' + units % 10);
    }
    if (v.isNegative())
        text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), qsizetype(std::size(text)) - at);
}

} // namespace

QString formatNumber(const Decimal& value, const QString& mask)
{
    // Without a mask the number shows just the decimals it has, behind a comma.
    if (mask.isEmpty())
        return value.normalized().toString(QLatin1Char(','), -1);
    if (mask == QLatin1String("###,###,##0.00"))
        if (QString fast = groupedCents(value); !fast.isEmpty())
            return fast;

    // Masks are written with "." for the decimals and "," for the grouping; the result swaps the
    // two.
    const qsizetype point = mask.indexOf(u'.');
    const QString intMask = point < 0 ? mask : mask.left(point);
    const QString fracMask = point < 0 ? QString() : mask.mid(point + 1);

    int decimals = 0;
    for (QChar c : fracMask)
        decimals += isPlaceholder(c) ? 1 : 0;
    qsizetype first = -1, last = -1, firstZero = -1;
    int places = 0;
    for (qsizetype i = 0; i < intMask.size(); ++i) {
        if (!isPlaceholder(intMask[i]))
            continue;
        if (first < 0)
            first = i;
        last = i;
        ++places;
        if (intMask[i] == u'0' && firstZero < 0)
            firstZero = i;
    }
    bool grouping = false;
    // Only a comma between two places asks for grouping. One before the first place or after the
    // last is merely left out of the result.
    for (qsizetype i = first + 1; first >= 0 && i < last; ++i)
        grouping = grouping || intMask[i] == u',';
    // Every place from the first "0" on shows a digit, leading zeros included.
    int minDigits = 0;
    for (qsizetype i = firstZero; firstZero >= 0 && i < intMask.size(); ++i)
        minDigits += isPlaceholder(intMask[i]) ? 1 : 0;

    const Decimal v = value.rounded(qMin(decimals, int(Decimal::MaxScale)));
    const QString plain = v.abs().toString(decimals); // more decimals than a Decimal holds are zeros
    const qsizetype dot = plain.indexOf(u'.');
    QString whole = dot < 0 ? plain : plain.left(dot);
    const QString fraction = dot < 0 ? QString() : plain.mid(dot + 1);
    // A lone zero is removed so that the mask decides whether it shows: 0.5 gives ",50" under
    // "#.00" and "0,50" under "0.00".
    if (whole == QLatin1String("0"))
        whole.clear();
    if (whole.size() < minDigits)
        whole.prepend(QString(minDigits - whole.size(), QLatin1Char('0')));

    QString out;
    if (first < 0) {
        out = intMask;
        out.remove(u',');
        out += whole; // a mask without whole places still shows the whole part
    } else if (grouping) {
        // Going from the right keeps the positions still to come valid: "1234567" gets its point
        // at 4, then at 1, and becomes "1.234.567".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char('.'));
        QString before = intMask.left(first), after = intMask.mid(last + 1);
        out = before.remove(u',') + whole + after.remove(u',');
    } else {
        // Digits fill the places from the right, with the literals kept between them, and the
        // first place takes all digits that remain, so a large number is never cut. Under "00-00",
        // 7 gives "00-07" and 12345 gives "123-45".
        qsizetype d = whole.size();
        for (qsizetype i = intMask.size() - 1; i >= 0; --i) {
            const QChar c = intMask[i];
            if (isPlaceholder(c)) {
                if (i == first) {
                    out.prepend(whole.left(d));
                    d = 0;
                } else if (d > 0) {
                    out.prepend(whole[--d]);
                }
            } else if (c != u',') {
                out.prepend(c);
            }
        }
    }

    if (point >= 0) {
        // "#" places at the end of the fraction drop their zeros.
        QList<bool> shown;
        int k = 0;
        for (QChar c : fracMask) {
            if (isPlaceholder(c))
                shown.append(true);
        }
        // Walks back over the fraction and stops at the first place that is a "0" or holds another
        // digit: 1.5 under "0.0##" has the fraction "500", loses the last two zeros and shows
        // "1,5".
        for (qsizetype i = fracMask.size() - 1, p = shown.size() - 1; i >= 0 && p >= 0; --i) {
            if (!isPlaceholder(fracMask[i]))
                continue;
            if (fracMask[i] != u'#' || fraction[p] != u'0')
                break;
            shown[p--] = false;
        }
        // The comma depends on the mask alone, not on the decimals left: 2 under "0.##" shows
        // "2,".
        out += QLatin1Char(',');
        for (QChar c : fracMask) {
            if (isPlaceholder(c)) {
                if (shown[k])
                    out += fraction[k];
                // Counts places, not characters of the mask, so literals inside the fraction do
                // not shift the digits.
                ++k;
            } else if (c != u',') {
                out += c;
            }
        }
    }
    // The sign comes from the rounded value, as the digits do.
    if (v.isNegative())
        out.prepend(QLatin1Char('-'));
    return out;
}

// Widens a mask so that formatNumber does not round the value: 1.2345 under "#,##0.00" gives
// "#,##0.00##", and 1.5 under "#,##0" gives "#,##0.#". The places go in right after the last one,
// so a literal at the end of the mask stays at the end. An empty mask needs no widening, as it
// shows all decimals.
QString Mask_exa(const Decimal& value, const QString& mask)
{
    if (mask.isEmpty())
        return mask;
    const qsizetype point = mask.indexOf(u'.');
    int decimals = 0;
    qsizetype lastPlace = -1;
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (isPlaceholder(mask[i])) {
            lastPlace = i;
            decimals += point >= 0 && i > point ? 1 : 0;
        }
    const int scale = value.normalized().scale();
    if (scale <= decimals)
        return mask;
    const QString more = (point < 0 ? QStringLiteral(".") : QString()) + QString(scale - decimals, u'#');
    return QString(mask).insert(lastPlace < 0 ? mask.size() : lastPlace + 1, more);
}

// Replaces the caller's value by the Decimal read from it. Zero gives "" under whatever mask, so a
// caller that must show a zero has to use formatNumber.
QString Form_num(QVariant& value, const QString& mask)
{
    const Decimal n = Valr_dbl(value);
    value = QVariant::fromValue(n);
    return n.isZero() ? QString() : formatNumber(n, mask);
}

QString Form_num(const QVariant& value, const QString& mask)
{
    QVariant copy = value;
    return Form_num(copy, mask);
}

// The box keeps its text; the result is what belongs in it. "12,5" gives "12,50", a blank counts
// as zero and gives "0,00", and a refused text comes back unchanged.
QString Vali_por(InputField& box)
{
    const QString text = box.text();
    Decimal rate;
    if (!text.trimmed().isEmpty()) {
        const std::optional<Decimal> typed = typedNumber(text, PercentDecimals);
        // A text that is no number, or that the two decimals shown would round, stays as typed
        // for the confirmation to stop on.
        if (!typed) {
            refuse(box, "Porcentaje Incorrecto !!");
            return text;
        }
        rate = *typed;
    }
    // Above 100 it stays as typed too: an emptied box would be saved as 0.
    if (rate > 100) {
        refuse(box, "Porcentaje Incorrecto !!");
        return text;
    }
    Colr_fnd(box, normalBackColor());
    return formatNumber(rate, QStringLiteral("##0.00"));
}

namespace {

// A short date completed from today: one or two figures are the day, four the day and month,
// six and eight the day, month and year; a text with "/" or "-" or of another length stays.
QString completedDate(const QString& typed)
{
    QString text = rightTrimmed(typed);
    if (text.isEmpty() || text.contains(u'/') || text.contains(u'-'))
        return text;
    const QDate today = todayProvider()();
    const QString month = QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    const QString year = QString::number(today.year());
    // The length alone decides, and figures are not checked here: "abcd" also gets its slashes and
    // is left for readDate to judge. "1203" becomes "12/03/" and this year; "120324" becomes
    // "12/03/24", with the century left to readDate. Three figures could be split in two ways and
    // stay as typed.
    switch (text.size()) {
    case 1:
    case 2:
        return text + u'/' + month + u'/' + year;
    case 4:
        return text.left(2) + u'/' + text.mid(2, 2) + u'/' + year;
    case 6:
    case 8:
        return text.left(2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4);
    default:
        return text;
    }
}

} // namespace

// The first year a date column stores: the literals write an older date as no date.
constexpr int FirstYear = 1900;

// Takes raw and completed texts alike: the first completion puts in "/", and a second one leaves
// such a text alone. Vali_fch relies on this.
std::optional<QDate> typedDay(const QString& typed)
{
    // A year before 1900 is stored as no date: it is no date to type either.
    if (const auto d = readDate(completedDate(typed)); d && d->date.year() >= FirstYear)
        return d->date;
    return std::nullopt;
}

bool Vali_fch(InputField& box, const QString& flag)
{
    const QString trimmed = rightTrimmed(box.text());
    const QString text = completedDate(trimmed);
    // The completed text enters the box before it is judged, so a refused "3102" stands there as
    // 31/02 of this year and shows how it was understood.
    if (text != trimmed)
        box.setText(text);
    if (const auto d = typedDay(text)) {
        box.setText(d->toString(QStringLiteral("dd/MM/yyyy")));
        Colr_fnd(box, normalBackColor());
        return true;
    }
    // Only the flag "N" lets an empty box pass; with another flag it is refused like a wrong date.
    if (text.isEmpty() && flag == QLatin1String("N")) {
        box.setText(text);
        Colr_fnd(box, normalBackColor());
        return true;
    }
    refuse(box, "Fecha Incorrecta !!");
    return false;
}

namespace {

// A short time completed to "hh:mm": one or two figures are the hour, three are "h" and "mm",
// four "hh" and "mm"; a text with ":" or of another length stays as typed.
QString completedTime(const QString& typed)
{
    QString text = rightTrimmed(typed);
    if (text.isEmpty() || text.contains(u':'))
        return text;
    // "7" becomes "07:00", "730" becomes "07:30" and "1730" becomes "17:30". The range is not
    // checked here: "99" becomes "99:00", which readTime refuses.
    switch (text.size()) {
    case 1:
        return u'0' + text + QLatin1String(":00");
    case 2:
        return text + QLatin1String(":00");
    case 3:
        return u'0' + text.left(1) + u':' + text.mid(1, 2);
    case 4:
        return text.left(2) + u':' + text.mid(2, 2);
    default:
        return text;
    }
}

} // namespace

// Seconds are accepted but not kept: "7:05:30" gives "07:05".
std::optional<QString> typedTime(const QString& typed)
{
    if (const auto t = readTime(completedTime(typed)))
        return t->toString(QStringLiteral("HH:mm"));
    return std::nullopt;
}

bool Vali_hor(InputField& box, const QString& flag)
{
    const QString trimmed = rightTrimmed(box.text());
    const QString text = completedTime(trimmed);
    if (!trimmed.isEmpty() && !trimmed.contains(u':'))
        box.setText(text);
    if (const auto t = typedTime(text)) {
        box.setText(*t);
        Colr_fnd(box, normalBackColor());
        return true;
    }
    // As with dates, an empty box passes only with the flag "N".
    if (text.isEmpty() && flag == QLatin1String("N")) {
        box.setText(text);
        Colr_fnd(box, normalBackColor());
        return true;
    }
    refuse(box, "Hora Incorrecta !!");
    return false;
}

namespace {

// Where the label's marks stand: the last "##" and the one before it (-1 when missing).
std::pair<qsizetype, qsizetype> selectionMarks(const QString& value)
{
    const qsizetype last = value.lastIndexOf(QLatin1String("##"));
    // Below 2 there is no room for an earlier mark. The test also keeps the start of the next
    // search from going negative, which lastIndexOf would count from the end and so find the last
    // mark again.
    if (last < 2)
        return {-1, last};
    return {value.lastIndexOf(QLatin1String("##"), last - 2), last};
}

// The position of a set's leading "not (", or -1.
qsizetype negationAt(const QString& set, Qt::CaseSensitivity cs)
{
    // Leading blanks are skipped, and the position returned is that of the "n", from which
    // Filt_sel cuts.
    qsizetype at = 0;
    while (at < set.size() && set.at(at) == QLatin1Char(' '))
        ++at;
    return QStringView(set).mid(at).startsWith(QLatin1String("not ("), cs) ? at : -1;
}

} // namespace

// "('A')##Uno##" gives "('A')". With a single mark the text before it is the set; without marks
// the whole text is.
QString selectionSet(const QString& value)
{
    const auto [opening, last] = selectionMarks(value);
    if (opening >= 0)
        return value.left(opening);
    return last >= 0 ? value.left(last) : value;
}

bool negatedSet(const QString& set, Qt::CaseSensitivity cs) { return negationAt(set, cs) >= 0; }

// Cuts the caller's string down to the bare set, so a label still needed must be read with
// Text_sel first. The result starts with a blank and follows a column name in the condition.
QString Filt_sel(QString& value, const QString& column)
{
    value = selectionSet(value);
    // "not in ('')" would leave out the rows whose column is Null.
    if (!column.isEmpty() && value.trimmed() == QLatin1String("not ('')"))
        return QLatin1String(" is not distinct from ") + column;
    // Skips the four characters of "not " and keeps the parenthesis: "not ('A')" becomes " not in
    // ('A')".
    if (const qsizetype negated = negationAt(value, Qt::CaseSensitive); negated >= 0)
        return QLatin1String(" not in ") + value.mid(negated + 4);
    return QLatin1String(" in ") + value;
}

QString Filt_sel(const QString& value, const QString& column)
{
    QString copy = value;
    return Filt_sel(copy, column);
}

QString Text_sel(const QString& value)
{
    const auto [opening, last] = selectionMarks(value);
    if (opening < 0)
        return QString();
    // In "('A')##Uno##" the marks stand at 5 and 10, so three characters are taken from 7 on:
    // "Uno".
    return value.mid(opening + 2, last - opening - 2);
}

// Takes a set back to its codes, without quotes. On false, codes may already hold those read
// before the fault, so it counts only when the result is true.
bool selectionCodes(const QString& set, QStringList* codes, bool* negated)
{
    QString list = set.trimmed();
    *negated = list.startsWith(QLatin1String("NOT"), Qt::CaseInsensitive);
    // A word that merely begins with these letters fails at the parenthesis test below.
    if (*negated)
        list = list.mid(3).trimmed();
    codes->clear();
    if (!list.startsWith(QLatin1Char('(')) || !list.endsWith(QLatin1Char(')')))
        return false;
    const QString inner = list.mid(1, list.size() - 2);
    qsizetype i = 0;
    const qsizetype n = inner.size();
    const auto skipBlanks = [&] {
        while (i < n && inner[i] == QLatin1Char(' '))
            ++i;
    };
    skipBlanks();
    // "()" is a valid set without codes, whereas "('')" holds one code, the empty one.
    if (i == n)
        return true;
    for (;;) {
        skipBlanks();
        if (i >= n || inner[i] != QLatin1Char('\''))
            return false;
        ++i;
        QString code;
        for (;;) {
            if (i >= n)
                return false;
            if (inner[i] == QLatin1Char('\'')) {
                // A doubled quote stands for one inside the code: 'O''B' is read as O'B. A single
                // quote ends the code.
                if (i + 1 < n && inner[i + 1] == QLatin1Char('\'')) {
                    code += QLatin1Char('\'');
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            code += inner[i++];
        }
        codes->append(code);
        skipBlanks();
        if (i == n)
            return true;
        if (inner[i] != QLatin1Char(','))
            return false;
        // After a comma the loop demands another quoted code, so a list ending in a comma is
        // refused.
        ++i;
    }
}

// False just for a text that begins with the set of one empty code, label or not; "not ('')"
// passes.
bool Vali_sel(const QString& value) { return !value.startsWith(QLatin1String("('')")); }

} // namespace velmor
