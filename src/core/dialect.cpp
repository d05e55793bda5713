#include "core/dialect.h"

#include "core/recordset.h"
#include "core/sqlexec.h"
#include "core/ui.h"

#include <QRegularExpression>
#include <QStringList>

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
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// Length of the dollar-quote tag ($$ or $tag$) starting at i, or 0 when none starts there.
qsizetype dollarTag(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    if (s[i] != QLatin1Char('$') || (i > 0 && isNameChar(s[i - 1])))
        return 0; // part of a name, or a parameter such as $1
    qsizetype j = i + 1;
    while (j < n && (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_')))
        ++j;
    if (j >= n || s[j] != QLatin1Char('$') || (j > i + 1 && s[i + 1].isDigit()))
        return 0;
    return j + 1 - i;
}

// Length of the quoted or commented stretch starting at i, or 0 when none starts there.
qsizetype skipQuoted(const QString& s, qsizetype i)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // In an escape string (E'...') a backslash takes the next character, quote included.
        const bool escapes = c == QLatin1Char('\'') && i > 0
                             && (s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e'))
                             && (i < 2 || !isNameChar(s[i - 2]));
        qsizetype j = i + 1;
        while (j < n) {
            if (escapes && s[j] == QLatin1Char('\\')) {
                j += 2;
                continue;
            }
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) { // doubled quote inside
                    j += 2;
                    continue;
                }
                return j + 1 - i;
            }
            ++j;
        }
        return n - i;
    }
    if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
        const qsizetype e = s.indexOf(QLatin1Char('\n'), i);
        return (e < 0 ? n : e) - i;
    }
    if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
        const qsizetype e = s.indexOf(QLatin1String("*/"), i + 2);
        return (e < 0 ? n : e + 2) - i;
    }
    if (const qsizetype t = dollarTag(s, i)) { // dollar quoting: $$...$$ or $tag$...$tag$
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

// A string literal of `length` characters at i, for a server whose reading of backslashes
// depends on standard_conforming_strings: a plain literal holding a backslash becomes the
// escape string that means the same under standard strings and under either setting, so no
// text inside it can end it early. Escape strings, Unicode strings and an unterminated quote
// stay as they are.
void appendServerLiteral(const QString& s, qsizetype i, qsizetype length, QString& out)
{
    const QStringView literal = QStringView(s).mid(i, length);
    const bool prefixed =
        i > 0 && ((s[i - 1] == QLatin1Char('E') || s[i - 1] == QLatin1Char('e')) && (i < 2 || !isNameChar(s[i - 2])));
    const bool unicode = i > 0 && s[i - 1] == QLatin1Char('&');
    const bool closed = length >= 2 && literal.back() == QLatin1Char('\'');
    if (prefixed || unicode || !closed || !literal.contains(QLatin1Char('\\'))) {
        out += literal;
        return;
    }
    if (i > 0 && isNameChar(s[i - 1]))
        out += QLatin1Char(' ');
    out += QLatin1Char('E');
    for (const QChar c : literal) {
        if (c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
}

// Copies the text, letting `rewrite` replace what starts at a position outside quoted text and
// comments: it appends its replacement and returns how many characters it consumed, or 0.
// With `intoBodies`, dollar-quoted bodies count as code: only their tags are passed over. With
// `serverLiterals`, string literals are written as appendServerLiteral writes them.
template <typename Rewrite>
QString rewriteOutsideQuotes(const QString& s, const Starts& starts, Rewrite rewrite, bool intoBodies = false,
                             bool serverLiterals = false)
{
    QString out;
    out.reserve(s.size() + 16);
    const qsizetype n = s.size();
    const QChar* d = s.constData();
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
        if (const qsizetype t = intoBodies ? dollarTag(s, i) : 0) {
            out += QStringView(s).mid(i, t);
            i += t;
        } else if (const qsizetype q = skipQuoted(s, i)) {
            if (serverLiterals && s[i] == QLatin1Char('\''))
                appendServerLiteral(s, i, q, out);
            else
                out += QStringView(s).mid(i, q);
            i += q;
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
qsizetype tableMarker(const QString& s, qsizetype i, QString& out)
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
    const auto& map = Tabl_map();
    const auto it = map.isEmpty() ? map.constEnd() : map.constFind(name.toString().toUpper());
    if (it != map.constEnd())
        out += *it;
    else
        out += name;
    return j + 1 - i;
}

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
        false, true);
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
    return rewriteOutsideQuotes(sql, starts, [](const QString& s, qsizetype i, QString& out) -> qsizetype {
        if (matchesAt(s, i, getdate)) {
            out += QLatin1String("datetime('now','localtime')");
            return getdate.size();
        }
        if (matchesAt(s, i, substring)) {
            out += QLatin1String("substr(");
            return substring.size();
        }
        return 0;
    });
}

} // namespace

QString Trad_obj(const QString& text)
{
    static constexpr Starts starts("[");
    return rewriteOutsideQuotes(text, starts, tableMarker, true);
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
