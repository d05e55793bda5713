/*
 * Turns what a user types in the search window into SQL text and the list of values bound to it.
 * searchPattern makes the LIKE pattern, which goes on to searchStatement for a catalogue entry or
 * to templateStatement for a caller's own SQL. In a catalogue statement the pattern, filter and
 * session values travel as numbered parameters, while tables, columns and joins are pasted in from
 * the entry as text. The pattern is bound before the other values, so the order of the bind calls
 * fixes the numbering.
 */
#include "lookups/logic/search.h"

#include "core/literals.h"

#include <QRegularExpression>

namespace velmor {

namespace {

// The escape clause of every pattern the window builds.
const QString Escape = QStringLiteral(" escape '\\'");

// Whether the pattern ends with a wildcard rather than with an escaped "%".
bool endsWithWildcard(const QString& pattern)
{
    if (!pattern.endsWith(QLatin1Char('%')))
        return false;
    // An odd run of backslashes escapes the final percent, an even run is made of escaped
    // backslashes and leaves it a wildcard: \% counts 1 and gives false, \\% counts 2 and gives
    // true.
    qsizetype slashes = 0;
    for (qsizetype i = pattern.size() - 2; i >= 0 && pattern[i] == QLatin1Char('\\'); --i)
        ++slashes;
    return slashes % 2 == 0;
}

// Numbers the bound values as they are added.
struct Binder {
    QList<QVariant> params;
    QString bind(const QString& value)
    {
        // An empty value is bound as null, and a comparison with null is never true in SQL, so a
        // condition on it finds no row.
        params.append(value.isEmpty() ? QVariant() : QVariant(value));
        return QLatin1Char('$') + QString::number(params.size());
    }
};

// All terms share one placeholder, so the pattern is bound once however many columns are searched:
// v.nomb_atr with $1 becomes v.nomb_atr like $1 escape '\'.
QStringList phraseTerms(const QStringList& columns, const QString& placeholder)
{
    QStringList terms;
    for (const QString& c : columns)
        terms << (c.contains(QLatin1String("%1")) ? c.arg(placeholder + Escape)
                                                  : c + QStringLiteral(" like ") + placeholder + Escape);
    return terms;
}

// The parentheses keep the alternatives together, because "and" binds tighter than "or" and the
// later conditions would otherwise apply to the last column only.
QString phraseCondition(const QStringList& terms)
{
    return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

QString layoutSpec(const QList<SearchColumn>& layout)
{
    QStringList parts;
    for (const SearchColumn& c : layout) {
        const QString mark = c.align == 'R' ? QStringLiteral(">") : c.align == 'C' ? QStringLiteral("^") : QString();
        // A heading of 6 characters at 1020 twips leaves 1020 - 660 = 360, thus 8 blanks; a column
        // narrower than its heading gets none.
        const int blanks = qMax(0, (c.twips - 110 * int(c.heading.size())) / 45);
        parts << mark + c.heading + QString(blanks, QLatin1Char(' '));
    }
    return parts.join(QLatin1Char('|'));
}

QList<SearchColumn> defaultLayout()
{
    return {{QStringLiteral("Código"), 1020},
            {QStringLiteral("Descripción"), 3955},
            {QStringLiteral("Observaciones"), 3320}};
}

QString defaultLayoutSpec() { return layoutSpec(defaultLayout()); }

bool isLayoutCode(const QString& code) { return code.contains(QLatin1Char('|')); }

bool isTemplateFilter(const QString& filter) { return filter.contains(QLatin1String("SELECT"), Qt::CaseInsensitive); }

QString searchPattern(const QString& typed, bool anywhere)
{
    QString p;
    for (const QChar c : typed) {
        if (c == QLatin1Char('*'))
            p += QLatin1Char('%');
        else
            p += Like_esc(QString(c));
    }
    if (anywhere)
        p.prepend(QLatin1Char('%'));
    // A phrase already ending in "*" gets no second wildcard: "ab*" and "ab" both give ab%. An
    // empty phrase ends up as a lone %.
    if (!endsWithWildcard(p))
        p += QLatin1Char('%');
    return p;
}

QString shownPhrase(const QString& typed)
{
    QString s = typed;
    return s.remove(QLatin1Char('*')).remove(QLatin1Char('%'));
}

SearchStatement searchStatement(const SearchEntry& e, const QString& filter, const QString& pattern, bool onlyCancelled,
                                const SearchSession& session)
{
    Binder b;
    QString rows = e.rows;
    QStringList where;
    // The pattern takes $1 here, ahead of the filter. An entry without phrase columns binds no
    // pattern, and its filter then becomes $1.
    const QStringList terms = e.phrase.isEmpty() ? QStringList() : phraseTerms(e.phrase, b.bind(pattern));
    if (!terms.isEmpty() && !e.large)
        where << phraseCondition(terms);

    switch (e.filter) {
    case SearchFilter::None:
        break;
    // The condition is added even for an empty filter, whose null value makes the list come out
    // empty.
    case SearchFilter::Required:
        where << e.filterColumn + QStringLiteral(" = ") + b.bind(filter);
        break;
    case SearchFilter::WhenNotEmpty:
        if (!blank(filter))
            where << e.filterColumn + QStringLiteral(" = ") + b.bind(filter);
        break;
    case SearchFilter::Special:
        // Without a filter the type table is joined under the alias t and the area is a literal,
        // so nothing more is bound.
        if (e.code == QLatin1String("ARTI")) {
            if (blank(filter)) {
                rows += QStringLiteral(" inner join [TIPOARTI_PRIN] t on t.tart_tar = v.tart_art");
                where << QStringLiteral("t.area_tar = 'CON'");
            } else {
                where << e.filterColumn + QStringLiteral(" = ") + b.bind(filter);
            }
        } else if (e.code == QLatin1String("COMP")) {
            // Document type in 1-3, point of issue in 4-7, then the entity's code.
            const QString type = filter.left(3);
            where << QStringLiteral("v.sucu_com = ") + b.bind(session.branch.trimmed());
            where << QStringLiteral("v.tcom_com = ") + b.bind(blank(type) ? QString() : type);
            // The places are fixed: "ABC00120007" splits into ABC, 0012 and 0007 with a
            // four-character entity format. A blank point drops its condition but must still fill
            // its four places when an entity follows, whereas a blank type is bound as null and
            // finds nothing.
            if (!blank(filter.mid(3, 4)))
                where << QStringLiteral("v.punt_com = ") + b.bind(filter.mid(3, 4));
            if (filter.size() > 7)
                where << QStringLiteral("e.enti_ent = ") + b.bind(filter.mid(7, session.entityFormat.size()));
        } else if (e.code == QLatin1String("USUA")) {
            if (!blank(filter))
                where << e.filterColumn + QStringLiteral(" = ") + b.bind(filter);
            // Levels are numbers: "10" is above "9". A level that is no number lets nobody be seen
            // but the user himself.
            bool numeric = false;
            // toInt returns 0 on failure, so the flag is what tells a real level 0 from text; text
            // is bound as null.
            const int level = session.level.trimmed().toInt(&numeric);
            // The case yields null for a stored level that is not all digits, where a bare cast
            // would stop the whole query with an error. Users of the same level are not below it.
            const QString below =
                QStringLiteral("case when trim(v.acce_usu) ~ '^[0-9]+$' then cast(trim(v.acce_usu) as "
                               "integer) end < cast(")
                + b.bind(numeric ? QString::number(level) : QString()) + QStringLiteral(" as integer)");
            // The word "Null" must become a real null, since casting that word to integer would
            // fail.
            const QString key = Lite_rgt(session.userKey);
            const QString self = QStringLiteral("v.usua_rgt = cast(")
                                 + b.bind(key == QLatin1String("Null") ? QString() : key)
                                 + QStringLiteral(" as integer)");
            where << QLatin1Char('(') + below + QStringLiteral(" or ") + self + QLatin1Char(')');
        } else if (e.code == QLatin1String("TDAT")) {
            // Within one area its title row ("*") is no data type to pick.
            if (!blank(filter) && filter.trimmed() != QLatin1String("*")) {
                where << e.filterColumn + QStringLiteral(" = ") + b.bind(filter);
                where << QStringLiteral("rtrim(v.tdat_tdt) <> '*'");
            }
        }
        break;
    }
    // An entry without this column lists the same rows whether or not onlyCancelled is set.
    if (!e.cancelled.isEmpty())
        where << e.cancelled + (onlyCancelled ? QStringLiteral(" is not Null") : QStringLiteral(" is Null"));

    const QString select = QStringLiteral("select ") + e.columns + QStringLiteral(" from ") + rows;
    if (e.large) {
        // One read per phrase column, each through its own index and planned as the plain read
        // of that column alone; a row is gathered by the first of them that it matches. "offset
        // 0" keeps the server from folding the gathering into the ordered read.
        QStringList reads;
        // With terms a, b and c the reads take a, then b and not a, then c and neither a nor b, so
        // "union all" repeats no row. The coalesce matters when an earlier column is null: "not
        // null" is null and would lose the row. Without terms one read still runs.
        for (qsizetype i = 0; i < qMax<qsizetype>(terms.size(), 1); ++i) {
            QStringList conditions = where;
            if (!terms.isEmpty()) {
                conditions.prepend(terms[i]);
                if (i > 0)
                    conditions.insert(1, QStringLiteral("not coalesce(") + terms.mid(0, i).join(QStringLiteral(" or "))
                                             + QStringLiteral(", false)"));
            }
            reads << select
                         + (conditions.isEmpty()
                                ? QString()
                                : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and ")));
        }
        // Outside the gathering only m exists, so "v.fech_ate desc" must become "fech_ate desc";
        // the ordered column therefore has to be in the select list.
        static const QRegularExpression alias(QStringLiteral("\\b[a-z]\\."));
        const QString sql = QStringLiteral("select * from (") + reads.join(QStringLiteral(" union all "))
                            + QStringLiteral(" offset 0) m order by ") + QString(e.order).remove(alias)
                            + QStringLiteral(" limit 1000");
        return {sql, b.params};
    }
    QString sql = select;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // The limit applies after the ordering, so a longer result keeps its first 1000 rows in that
    // order.
    sql += QStringLiteral(" order by ") + e.order + QStringLiteral(" limit 1000");
    return {sql, b.params};
}

SearchStatement templateStatement(const QString& templ, const QString& pattern, bool onlyCancelled)
{
    static const QRegularExpression tecl(QStringLiteral("#tecl#"), QRegularExpression::CaseInsensitiveOption);
    SearchStatement s;
    if (templ.contains(tecl)) {
        // The pattern is bound; a "#tecl#" written inside a quoted text ('%#tecl#%') becomes the
        // text around it joined to the bound pattern.
        const QString bound = QStringLiteral("$1::text");
        // The template is copied piece by piece, cut at the apostrophes; start marks the first
        // character not yet copied. The loop runs one step past the end to flush the last piece.
        bool quoted = false;
        qsizetype start = 0;
        for (qsizetype i = 0; i <= templ.size(); ++i) {
            const bool end = i == templ.size();
            if (!end && templ[i] == QLatin1Char('\'')) {
                if (quoted && i + 1 < templ.size() && templ[i + 1] == QLatin1Char('\'')) {
                    ++i; // a doubled apostrophe inside the text
                    continue;
                }
                if (!quoted) {
                    s.sql += QString(templ.mid(start, i - start)).replace(tecl, bound);
                    start = i;
                } else {
                    // The piece includes both apostrophes, so '%#tecl#%' becomes ('%' || $1::text
                    // || '%'). The parentheses keep the joined text one operand.
                    const QString text = templ.mid(start, i + 1 - start);
                    s.sql += text.contains(tecl) ? QLatin1Char('(')
                                                       + QString(text).replace(tecl, QStringLiteral("' || ") + bound
                                                                                         + QStringLiteral(" || '"))
                                                       + QLatin1Char(')')
                                                 : text;
                    start = i + 1;
                }
                quoted = !quoted;
            } else if (end) {
                s.sql += QString(templ.mid(start)).replace(tecl, bound);
            }
        }
        // One value serves every occurrence, since all of them were replaced by $1.
        s.params << pattern;
    } else {
        s.sql = templ;
    }
    if (!onlyCancelled)
        return s;

    // The main table: the first one read, with its alias when it has one.
    static const QRegularExpression from(
        QStringLiteral("\\bfrom\\s+\\[?([A-Za-z0-9_.]+)\\]?(?:\\s+(?:as\\s+)?([A-Za-z_][A-Za-z0-9_]*))?"),
        QRegularExpression::CaseInsensitiveOption);
    // The alias is optional in the expression above, so in "from X where" the word "where" is
    // captured as one and has to be thrown out.
    static const QStringList keywords{"where", "inner", "left",  "right", "full",  "cross", "join",
                                      "on",    "order", "group", "limit", "union", "having"};
    const QRegularExpressionMatch m = from.match(s.sql);
    QStringList names;
    if (m.hasMatch()) {
        names << m.captured(1).section(QLatin1Char('.'), -1);
        if (!m.captured(2).isEmpty() && !keywords.contains(m.captured(2).toLower()))
            names << m.captured(2);
    }
    // The look-behind stops a match from starting inside a qualified or longer name, so "p.anul is
    // Null" is caught with its qualifier p and not as a bare anul.
    static const QRegularExpression anul(QStringLiteral("(?<![\\w\\].])(?:\\[?([A-Za-z0-9_]+)\\]?\\.)?anul is Null"));
    QString out;
    qsizetype last = 0;
    for (auto it = anul.globalMatch(s.sql); it.hasNext();) {
        const QRegularExpressionMatch a = it.next();
        const QString qualifier = a.captured(1);
        // A bare anul counts as the main table's. With "from A v join B p", v.anul and A.anul are
        // turned round and p.anul is copied unchanged.
        bool own = qualifier.isEmpty();
        for (const QString& n : names)
            own = own || qualifier.compare(n, Qt::CaseInsensitive) == 0;
        out += s.sql.mid(last, a.capturedStart() - last);
        out += own ? a.captured(0).replace(QLatin1String("anul is Null"), QLatin1String("anul is not Null"))
                   : a.captured(0);
        last = a.capturedEnd();
    }
    out += s.sql.mid(last);
    s.sql = out;
    return s;
}

} // namespace velmor
