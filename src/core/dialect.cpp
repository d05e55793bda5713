#include "core/dialect.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <optional>

namespace velmor {

QHash<QString, QString>& Tabl_map()
{
    static QHash<QString, QString> map;
    return map;
}

bool isTableReference(const QString& text)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    return valid.match(text).hasMatch();
}

void Carg_tbl()
{
    auto& map = Tabl_map();
    map.clear();
    Recordset rs = Abre_rst(QStringLiteral("select tabl_tbl, orig_tbl from [TABLAS_PRIN] "
                                           "where orig_tbl is not null order by tabl_tbl"));
    // The replacement goes into statements as it stands: only a table name, with its schema or
    // without, is taken.
    QStringList refused;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const QString table = rs.text(0).trimmed();
        const QString target = rs.text(1).trimmed();
        if (isTableReference(target))
            map.insert(table.toUpper(), target);
        else
            refused << table;
    }
    if (!refused.isEmpty())
        Mens_box(QStringLiteral("El Catálogo de Tablas Redirige ") + refused.join(QStringLiteral(", "))
                     + QStringLiteral(" a un Nombre Inválido, se Usan con su Propio Nombre !!"),
                 MB::Exclamation);
}

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
// As the server reads a name (and a dollar quote's tag): every character outside ASCII belongs to
// one.
bool isTagChar(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x80 || isAsciiDigit(c) || u == u'_' || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}
bool isNameChar(QChar c) { return isTagChar(c) || c == QLatin1Char('$'); }

// Length of the dollar-quote tag ($$ or $tag$) starting at i, or 0 when none starts there. A name
// starts at `nameFrom` at the earliest, where a quoted stretch ended: the closing "$" of a dollar
// quote is no name's.
qsizetype dollarTag(const QString& s, qsizetype i, qsizetype nameFrom = 0)
{
    const qsizetype n = s.size();
    if (s[i] != QLatin1Char('$') || (i > nameFrom && isNameChar(s[i - 1])))
        return 0; // part of a name, or a parameter such as $1
    qsizetype j = i + 1;
    while (j < n && isTagChar(s[j]))
        ++j;
    if (j >= n || s[j] != QLatin1Char('$') || (j > i + 1 && isAsciiDigit(s[i + 1])))
        return 0;
    return j + 1 - i;
}

// White space as every server the program meets reads it: the vertical tab is none before
// version 16, so it joins no continued constant and keeps no UESCAPE clause to its constant here,
// which a newer server would at most refuse.
bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
           || c == QLatin1Char('\f');
}
bool isLineBreak(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }
bool startsWith(const QString& s, qsizetype i, char a, char b)
{
    return i + 1 < s.size() && s[i] == QLatin1Char(a) && s[i + 1] == QLatin1Char(b);
}
// Past the "--" comment at i: its line break, or the end.
qsizetype lineCommentEnd(const QString& s, qsizetype i)
{
    while (i < s.size() && !isLineBreak(s[i]))
        ++i;
    return i;
}
// Past the block comment at i. On the server comments nest: each "/*" inside waits for its own
// "*/".
qsizetype blockCommentEnd(const QString& s, qsizetype i, bool nested)
{
    const qsizetype n = s.size();
    int depth = 0;
    for (qsizetype j = i; j < n;) {
        if (startsWith(s, j, '/', '*') && (nested || depth == 0)) {
            ++depth;
            j += 2;
        } else if (startsWith(s, j, '*', '/')) {
            j += 2;
            if (--depth == 0)
                return j;
        } else {
            ++j;
        }
    }
    return n;
}
// Past the white space and comments from i.
qsizetype spaceEnd(const QString& s, qsizetype i)
{
    while (i < s.size()) {
        if (isSpace(s[i]))
            ++i;
        else if (startsWith(s, i, '-', '-'))
            i = lineCommentEnd(s, i);
        else if (startsWith(s, i, '/', '*'))
            i = blockCommentEnd(s, i, true);
        else
            break;
    }
    return i;
}

// The opening quote of the next piece of a string constant whose piece closed just before i, or
// -1 when the constant ends there. On the server two quoted pieces are one constant when only
// white space with a line break, and "--" comments, stand between them (no block comment).
qsizetype continuedAt(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    while (i < n && !isLineBreak(s[i]) && (isSpace(s[i]) || startsWith(s, i, '-', '-')))
        i = s[i] == QLatin1Char('-') ? lineCommentEnd(s, i) : i + 1;
    if (i >= n || !isLineBreak(s[i]))
        return -1;
    for (++i; i < n;) {
        if (isSpace(s[i])) {
            ++i;
        } else if (startsWith(s, i, '-', '-')) {
            // A comment between the pieces ends its line.
            i = lineCommentEnd(s, i);
            if (i >= n)
                return -1;
            ++i;
        } else {
            break;
        }
    }
    return i < n && s[i] == QLatin1Char('\'') ? i : -1;
}

// How the server reads a string constant, by what stands before its opening quote: E'' takes
// backslash escapes under either setting; U&'' takes Unicode escapes and is refused when
// standard_conforming_strings is off; N'' is a plain constant of national characters; B'' and
// X'' hold bits and know no escape; a plain one reads backslashes as the setting says.
enum class Constant { Plain, Escape, Unicode, National, Bits };
Constant constantAt(const QString& s, qsizetype i, qsizetype nameFrom)
{
    // The prefix stands alone, not at the end of a longer name.
    const auto alone = [&](qsizetype length) { return i - length <= nameFrom || !isNameChar(s[i - length - 1]); };
    if (i <= nameFrom)
        return Constant::Plain;
    switch (s[i - 1].unicode()) {
    case 'E':
    case 'e':
        return alone(1) ? Constant::Escape : Constant::Plain;
    case 'N':
    case 'n':
        return alone(1) ? Constant::National : Constant::Plain;
    case 'B':
    case 'b':
    case 'X':
    case 'x':
        return alone(1) ? Constant::Bits : Constant::Plain;
    case '&':
        return i - 2 >= nameFrom && (s[i - 2] == QLatin1Char('U') || s[i - 2] == QLatin1Char('u')) && alone(2)
                   ? Constant::Unicode
                   : Constant::Plain;
    default:
        return Constant::Plain;
    }
}

// A string constant whose first opening quote is at i: its pieces (each from its opening quote
// to past its closing one, or to the end when it does not close), all of the same kind.
struct StringConstant {
    Constant kind = Constant::Plain;
    QList<std::pair<qsizetype, qsizetype>> pieces;
    bool closed = true;
    qsizetype end() const { return pieces.back().second; }
};
StringConstant stringConstant(const QString& s, qsizetype i, bool server, qsizetype nameFrom = 0)
{
    const qsizetype n = s.size();
    StringConstant c;
    c.kind = server ? constantAt(s, i, nameFrom) : Constant::Plain;
    const bool escapes = c.kind == Constant::Escape;
    for (qsizetype open = i; open >= 0;) {
        qsizetype j = open + 1;
        c.closed = false;
        while (j < n) {
            if (escapes && s[j] == QLatin1Char('\\')) {
                j += 2;
            } else if (s[j] != QLatin1Char('\'')) {
                ++j;
            } else if (j + 1 < n && s[j + 1] == QLatin1Char('\'')) { // doubled quote inside
                j += 2;
            } else {
                c.closed = true;
                ++j;
                break;
            }
        }
        j = std::min(j, n);
        c.pieces.append({open, j});
        open = c.closed && server ? continuedAt(s, j) : -1;
    }
    return c;
}

// Length of the quoted or commented stretch starting at i, or 0 when none starts there: as the
// server reads them, or as a file database does (no escape string, no continued constant, no
// nested comment).
qsizetype skipQuoted(const QString& s, qsizetype i, bool server, qsizetype nameFrom = 0)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == QLatin1Char('\''))
        return stringConstant(s, i, server, nameFrom).end() - i;
    if (c == QLatin1Char('"')) {
        for (qsizetype j = i + 1; j < n; ++j)
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) { // doubled quote inside
                    ++j;
                    continue;
                }
                return j + 1 - i;
            }
        return n - i;
    }
    if (startsWith(s, i, '-', '-'))
        return lineCommentEnd(s, i) - i;
    if (startsWith(s, i, '/', '*'))
        return blockCommentEnd(s, i, server) - i;
    if (const qsizetype t = dollarTag(s, i, nameFrom)) { // dollar quoting: $$...$$ or $tag$...$tag$
        const qsizetype e = s.indexOf(QStringView(s).mid(i, t), i + t);
        return (e < 0 ? n : e + t) - i;
    }
    return 0;
}

// The characters at which a quoted stretch, a comment or a rewrite may start; the text between
// them is copied as it is, in one piece.
struct Starts {
    bool ascii[128] = {};
    explicit constexpr Starts(const char* extra)
    {
        for (const char* c = "'\"-/$"; *c; ++c)
            ascii[int(*c)] = true;
        for (const char* c = extra; *c; ++c)
            ascii[int(*c)] = true;
    }
    bool at(QChar c) const { return c.unicode() < 128 && ascii[c.unicode()]; }
};

bool isHex(QChar c) { return c.unicode() < 128 && std::isxdigit(c.unicode()); }
bool hexAt(const QString& s, qsizetype i, qsizetype count)
{
    if (i + count > s.size())
        return false;
    for (qsizetype k = i; k < i + count; ++k)
        if (!isHex(s[k]))
            return false;
    return true;
}

// One character of an escape string's text.
void appendEscaped(QChar c, QString& out)
{
    if (c == QLatin1Char('\\'))
        out += QLatin1String("\\\\");
    else if (c == QLatin1Char('\''))
        out += QLatin1String("''");
    else
        out += c;
}

// The text of a constant's pieces, as one, doubled quotes read.
QString constantText(const QString& s, const StringConstant& c)
{
    QString text;
    for (const auto& [open, end] : c.pieces)
        text += QStringView(s).mid(open + 1, end - open - 2);
    return text.replace(QLatin1String("''"), QLatin1String("'"));
}

// The text of an escape string's pieces, its escapes read; none when an escape is one the server
// refuses or gives no ASCII character (what such a constant holds is asked only of an ASCII one).
std::optional<QString> escapedText(const QString& s, const StringConstant& c)
{
    QString text;
    for (const auto& [open, end] : c.pieces) {
        const QStringView p = QStringView(s).mid(open + 1, end - open - 2);
        for (qsizetype k = 0; k < p.size(); ++k) {
            if (p[k] == QLatin1Char('\'')) { // a doubled quote
                text += p[k++];
                continue;
            }
            if (p[k] != QLatin1Char('\\')) {
                text += p[k];
                continue;
            }
            const char16_t e = p[++k].unicode(); // a closed constant's backslash escapes what follows
            const auto digits = [&](int base, qsizetype most) {
                uint value = 0;
                qsizetype taken = 0;
                for (; taken < most && k + 1 < p.size(); ++taken) {
                    const char16_t d = p[k + 1].unicode();
                    const int v = d >= u'0' && d <= u'9'   ? d - u'0'
                                  : d >= u'a' && d <= u'f' ? d - u'a' + 10
                                  : d >= u'A' && d <= u'F' ? d - u'A' + 10
                                                           : 99;
                    if (v >= base)
                        break;
                    value = value * uint(base) + uint(v);
                    ++k;
                }
                return std::pair{value, taken};
            };
            uint code = e;
            if (e >= u'0' && e <= u'7') {
                --k;
                code = digits(8, 3).first & 0xFF;
            } else if (e == u'x' && k + 1 < p.size() && isHex(p[k + 1])) {
                code = digits(16, 2).first;
            } else if (e == u'u' || e == u'U') {
                const qsizetype wanted = e == u'u' ? 4 : 8;
                const auto [value, taken] = digits(16, wanted);
                if (taken < wanted)
                    return std::nullopt;
                code = value;
            } else {
                static const std::pair<char16_t, char16_t> named[] = {
                    {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'}, {u'r', u'\r'}, {u't', u'\t'}};
                for (const auto& [letter, meant] : named)
                    if (e == letter)
                        code = meant;
            }
            if (code == 0 || code >= 0x80)
                return std::nullopt;
            text += QChar(char16_t(code));
        }
    }
    return text;
}

// Where what a UESCAPE clause after a Unicode constant or name ending at `end` holds starts (past
// the white space and comments after the word), or -1 when no clause follows.
qsizetype uescapeAt(const QString& s, qsizetype end)
{
    static const QLatin1String uescape("uescape");
    const qsizetype n = s.size();
    const qsizetype word = spaceEnd(s, end);
    if (n - word < uescape.size() || QStringView(s).mid(word, uescape.size()).compare(uescape, Qt::CaseInsensitive) != 0
        || (word + uescape.size() < n && isNameChar(s[word + uescape.size()])))
        return -1;
    return spaceEnd(s, word + uescape.size());
}

// The escape character that the UESCAPE clause after a Unicode constant ending at `end` gives,
// and where the clause ends: the server takes the clause's constant as it reads a plain string
// (a plain constant, all its pieces, an escape string or a dollar-quoted one) and refuses all but
// one ASCII character that is no hexadecimal digit, "+", quote or white space. Without a clause
// the escape is the backslash. A clause refused gives no escape, and ends past the constant it
// holds, of whatever kind, which must then go as written too: rewritten, a Unicode one would
// turn into a simple string that the server takes.
struct UnicodeEscape {
    QChar escape; // none when the clause is refused
    qsizetype end;
};
UnicodeEscape unicodeEscape(const QString& s, qsizetype end)
{
    const qsizetype n = s.size();
    const qsizetype q = uescapeAt(s, end);
    if (q < 0)
        return {QLatin1Char('\\'), end};
    if (q >= n)
        return {QChar(), q};
    std::optional<QString> text;
    if (const qsizetype t = dollarTag(s, q)) {
        const qsizetype close = s.indexOf(QStringView(s).mid(q, t), q + t);
        if (close < 0)
            return {QChar(), n};
        end = close + t;
        // A dollar-quoted constant is never continued: a quoted piece on the next line would
        // continue the escape string written in the clause's place.
        if (continuedAt(s, end) >= 0)
            return {QChar(), end};
        text = s.mid(q + t, close - q - t);
    } else {
        // The constant's opening quote, past its prefix (E, N, B, X or U&), when a constant stands
        // there.
        const auto quoteAt = [&](qsizetype k) { return k < n && s[k] == QLatin1Char('\''); };
        qsizetype open = q;
        if (!quoteAt(q))
            open = QStringLiteral("EeNnBbXx").contains(s[q]) && quoteAt(q + 1) ? q + 1
                   : (s[q] == QLatin1Char('U') || s[q] == QLatin1Char('u')) && q + 1 < n && s[q + 1] == QLatin1Char('&')
                           && quoteAt(q + 2)
                       ? q + 2
                       : -1;
        if (open < 0)
            return {QChar(), q};
        const StringConstant e = stringConstant(s, open, true);
        end = e.end();
        if (!e.closed || (e.kind != Constant::Plain && e.kind != Constant::Escape))
            return {QChar(), end};
        text = e.kind == Constant::Escape ? escapedText(s, e) : constantText(s, e);
    }
    const QChar c = text && text->size() == 1 ? text->at(0) : QChar();
    // A vertical tab is white space to a newer server, which refuses it here.
    if (c.isNull() || c.unicode() >= 0x80 || isHex(c) || isSpace(c) || c == QLatin1Char('\v') || c == QLatin1Char('+')
        || c == QLatin1Char('\'') || c == QLatin1Char('"'))
        return {QChar(), end};
    return {c, end};
}

// The Unicode constant at i (its "U&" already written) with its UESCAPE clause, as the escape
// string of the same text, which reads alike whatever standard_conforming_strings says; returns
// the length it took. When its escapes or its clause are not sound it goes as written, its clause
// too, and the server refuses it under either setting.
qsizetype appendUnicodeConstant(const QString& s, qsizetype i, const StringConstant& c, QString& out)
{
    const auto asWritten = [&](qsizetype end) {
        out += QStringView(s).mid(i, end - i);
        return end - i;
    };
    if (!c.closed)
        return asWritten(c.end());
    const auto [escape, end] = unicodeEscape(s, c.end());
    if (escape.isNull())
        return asWritten(end);
    const QString text = constantText(s, c);
    QString e = QStringLiteral("E'");
    for (qsizetype k = 0; k < text.size();) {
        if (text[k] != escape) {
            appendEscaped(text[k++], e);
        } else if (k + 1 < text.size() && text[k + 1] == escape) {
            appendEscaped(escape, e);
            k += 2;
        } else if (hexAt(text, k + 1, 4)) {
            e += QLatin1String("\\u");
            e += QStringView(text).mid(k + 1, 4);
            k += 5;
        } else if (k + 1 < text.size() && text[k + 1] == QLatin1Char('+') && hexAt(text, k + 2, 6)) {
            e += QLatin1String("\\U00");
            e += QStringView(text).mid(k + 2, 6);
            k += 8;
        } else {
            return asWritten(end);
        }
    }
    out.chop(2);
    out += e + QLatin1Char('\'');
    return end - i;
}

// The string constant at i, for a server whose reading of backslashes depends on
// standard_conforming_strings, written so that it reads as under standard strings whatever the
// setting, and so that no text inside it can end it early: a plain or national constant holding
// a backslash becomes the escape string of the same text (the E on its first piece, every
// piece's backslashes doubled), a Unicode one the escape string of what it means. One that does
// not end goes so too, and does not end under either setting. Escape strings and bit strings stay
// as they are. Returns the length taken.
qsizetype appendServerLiteral(const QString& s, qsizetype i, qsizetype nameFrom, QString& out)
{
    const StringConstant c = stringConstant(s, i, true, nameFrom);
    const qsizetype length = c.end() - i;
    if (c.kind == Constant::Unicode)
        return appendUnicodeConstant(s, i, c, out);
    const bool plain = c.kind == Constant::Plain || c.kind == Constant::National;
    if (!plain || !QStringView(s).mid(i, length).contains(QLatin1Char('\\'))) {
        out += QStringView(s).mid(i, length);
        return length;
    }
    if (c.kind == Constant::National) {
        // N'' is the type's name before a plain constant: it goes written out.
        out.chop(1);
        out += QLatin1String("NCHAR ");
    } else if (i > 0 && isNameChar(s[i - 1])) {
        out += QLatin1Char(' ');
    }
    out += QLatin1Char('E');
    qsizetype from = i;
    for (const auto& [open, end] : c.pieces) {
        out += QStringView(s).mid(from, open - from); // what stands between the pieces
        for (const QChar ch : QStringView(s).mid(open, end - open)) {
            if (ch == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += ch;
        }
        from = end;
    }
    return length;
}

// The quoted name at i, as written; returns the length taken. After a Unicode name (U&"") the
// server takes a UESCAPE clause whose constant is a simple string only: a Unicode constant there
// goes as written too, refused under either setting, where rewritten it would be an escape string
// that the server takes. Any other constant is written as everywhere, and reads alike.
qsizetype appendServerName(const QString& s, qsizetype i, qsizetype nameFrom, QString& out)
{
    qsizetype end = i + skipQuoted(s, i, true, nameFrom);
    if (constantAt(s, i, nameFrom) == Constant::Unicode) {
        const qsizetype q = uescapeAt(s, end);
        if (q >= 0 && q + 2 < s.size() && (s[q] == QLatin1Char('U') || s[q] == QLatin1Char('u'))
            && s[q + 1] == QLatin1Char('&') && s[q + 2] == QLatin1Char('\''))
            end = stringConstant(s, q + 2, true).end();
    }
    out += QStringView(s).mid(i, end - i);
    return end - i;
}

// How rewriteOutsideQuotes reads the text: as the server does, string constants written as
// appendServerLiteral writes them; as the server does, dollar-quoted bodies as code (only their
// tags are passed over), string constants as they are; or as a file database does.
enum class Reading { ServerStatement, ServerObject, File };

// Copies the text, letting `rewrite` replace what starts at a position outside quoted text and
// comments: it appends its replacement and returns how many characters it consumed, or 0.
template <typename Rewrite>
QString rewriteOutsideQuotes(const QString& s, const Starts& starts, Rewrite rewrite, Reading reading)
{
    const bool server = reading != Reading::File;
    QString out;
    out.reserve(s.size() + 16);
    const qsizetype n = s.size();
    const QChar* d = s.constData();
    qsizetype nameFrom = 0; // where the last quoted stretch ended
    for (qsizetype i = 0; i < n;) {
        qsizetype j = i;
        while (j < n && !starts.at(d[j]))
            ++j;
        if (j > i) {
            out += QStringView(d + i, j - i);
            i = j;
            if (i == n)
                break;
        }
        if (const qsizetype t = reading == Reading::ServerObject ? dollarTag(s, i, nameFrom) : 0) {
            out += QStringView(s).mid(i, t);
            nameFrom = i += t;
        } else if (reading == Reading::ServerStatement && s[i] == QLatin1Char('\'')) {
            nameFrom = i += appendServerLiteral(s, i, nameFrom, out);
        } else if (reading == Reading::ServerStatement && s[i] == QLatin1Char('"')) {
            nameFrom = i += appendServerName(s, i, nameFrom, out);
        } else if (const qsizetype q = skipQuoted(s, i, server, nameFrom)) {
            out += QStringView(s).mid(i, q);
            nameFrom = i += q;
        } else if (const qsizetype r = rewrite(s, i, out)) {
            i += r;
        } else {
            out += s[i];
            ++i;
        }
    }
    return out;
}

// A bracketed table name at i: appends its replacement from the map (or the bare name) and
// returns the length consumed, or 0 when none stands there.
qsizetype tableName(const QString& s, qsizetype i, QString& out, const QHash<QString, QString>& map)
{
    const qsizetype n = s.size();
    // A bracket right after a name or a closing bracket is an array subscript, not a name.
    const bool subscript =
        i > 0 && (isNameChar(s[i - 1]) || s[i - 1] == QLatin1Char(')') || s[i - 1] == QLatin1Char(']'));
    if (s[i] != QLatin1Char('[') || subscript || i + 1 >= n || !isNameStart(s[i + 1]))
        return 0;
    qsizetype j = i + 1;
    while (j < n && isNameChar(s[j]))
        ++j;
    if (j >= n || s[j] != QLatin1Char(']'))
        return 0;
    const QStringView name = QStringView(s).mid(i + 1, j - i - 1);
    // Most catalogues redirect nothing: no name needs looking up then.
    const auto it = map.isEmpty() ? map.constEnd() : map.constFind(name.toString().toUpper());
    if (it != map.constEnd())
        out += *it;
    else
        out += name;
    return j + 1 - i;
}

qsizetype tableMarker(const QString& s, qsizetype i, QString& out) { return tableName(s, i, out, Tabl_map()); }

QString rewriteServer(const QString& sql)
{
    static constexpr Starts starts("[@");
    return rewriteOutsideQuotes(
        sql, starts,
        [](const QString& s, qsizetype i, QString& out) -> qsizetype {
            const qsizetype n = s.size();
            const QChar c = s[i];
            if (const qsizetype t = tableMarker(s, i, out))
                return t;
            if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('>')) {
                out += QLatin1String(FunctionQualifier);
                return 2;
            }
            if (c == QLatin1Char('@') && i + 1 < n && s[i + 1] == QLatin1Char('>')) {
                out += QLatin1String("->");
                return 2;
            }
            return 0;
        },
        Reading::ServerStatement);
}

bool matchesAt(const QString& s, qsizetype i, QLatin1String word)
{
    return s.size() - i >= word.size() && QStringView(s).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0
           && (i == 0 || !isNameChar(s[i - 1]));
}

QString rewriteFile(const QString& sql)
{
    static const QLatin1String getdate("getdate()"), substring("substring(");
    static constexpr Starts starts("gGsS");
    return rewriteOutsideQuotes(
        sql, starts,
        [](const QString& s, qsizetype i, QString& out) -> qsizetype {
            if (matchesAt(s, i, getdate)) {
                out += QLatin1String("datetime('now','localtime')");
                return getdate.size();
            }
            if (matchesAt(s, i, substring)) {
                out += QLatin1String("substr(");
                return substring.size();
            }
            return 0;
        },
        Reading::File);
}

} // namespace

QString Trad_obj(const QString& text)
{
    static constexpr Starts starts("[");
    return rewriteOutsideQuotes(text, starts, tableMarker, Reading::ServerObject);
}

qsizetype quotedLength(const QString& sql, qsizetype i)
{
    return i >= 0 && i < sql.size() ? skipQuoted(sql, i, true) : 0;
}

QString bareTableNames(const QString& text)
{
    static constexpr Starts starts("[");
    static const QHash<QString, QString> none;
    return rewriteOutsideQuotes(
        text, starts, [](const QString& s, qsizetype i, QString& out) { return tableName(s, i, out, none); },
        Reading::ServerObject);
}

QString Trad_sql(const QString& sql, Engine engine)
{
    switch (engine) {
    case Engine::Server:
        return rewriteServer(sql);
    case Engine::File:
        return rewriteFile(sql);
    case Engine::None:
        break;
    }
    return sql;
}

QString Trad_sql(const QString& sql, const Connection* cnx) { return cnx ? Trad_sql(sql, cnx->engine()) : sql; }

} // namespace velmor
