/*
 * Turns stored report text into statements ready to run, working on strings alone without touching
 * the database. Both binders restore the apostrophes with Sent_inf, swap placeholders for "$n"
 * markers while the values collect in BoundStep::params, and let Acci_sql classify the result.
 * Acci_sql judges by the words and parenthesis depths that wordsOf extracts, so the two have to
 * agree on what counts as a word. The order of params must match the marker numbers.
 */
#include "reports/logic/reportsql.h"

#include "core/dialect.h"
#include "core/values.h"

#include <QRegularExpression>

namespace velmor {

namespace {

// Replaces every occurrence of the placeholder (any letter case) by `with`.
QString replaceAll(QString text, const QString& placeholder, const QString& with)
{
    return text.replace(placeholder, with, Qt::CaseInsensitive);
}

// Leading spaces are kept and trailing ones dropped: "  ab  " becomes "  ab". Text of nothing but
// white space becomes Null.
QVariant textValue(const QString& typed)
{
    QString t = typed;
    t.replace(QLatin1Char('"'), QLatin1Char('\''));
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    if (t.trimmed().isEmpty())
        return {};
    return t;
}

} // namespace

QString Sent_inf(const QString& stored)
{
    QString t = stored;
    return t.replace(QLatin1Char('"'), QLatin1Char('\''));
}

namespace {

// The statement's words outside literals, quoted names and comments, each with the depth of
// parentheses it stands at, upper-cased; "$1" parameters are no words.
struct Word {
    QString text;
    int depth = 0;
};
// A single pass that tracks the depth as it goes: "with x as (select 1)" gives WITH, X and AS at
// depth 0, then SELECT and 1 at depth 1.
QList<Word> wordsOf(const QString& sql)
{
    QList<Word> words;
    int depth = 0;
    const qsizetype n = sql.size();
    const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        // A non-zero length skips the quoted stretch whole, so a parenthesis inside it cannot
        // shift the depth.
        if (const qsizetype quoted = quotedLength(sql, i)) {
            i += quoted;
        } else if (c == QLatin1Char('$')) {
            // Skips the digits too; otherwise "$1" would leave a word "1".
            for (++i; i < n && sql[i].isDigit(); ++i) {
            }
        } else if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            --depth;
            ++i;
        } else if (isWord(c)) {
            qsizetype j = i;
            // A "$" inside a name continues it, so the rest of the name is not taken for a word of
            // its own.
            while (j < n && (isWord(sql[j]) || sql[j] == QLatin1Char('$')))
                ++j;
            words << Word{sql.mid(i, j - i).toUpper(), depth};
            i = j;
        } else {
            ++i;
        }
    }
    return words;
}

} // namespace

bool Acci_sql(const QString& text)
{
    const QList<Word> words = wordsOf(text);
    // Blank or comment-only text counts as a query.
    if (words.isEmpty())
        return false;
    static const QStringList reads = {QStringLiteral("SELECT"), QStringLiteral("VALUES"), QStringLiteral("TABLE"),
                                      QStringLiteral("SHOW"), QStringLiteral("EXPLAIN")};
    const Word& first = words.first();
    if (first.text != QLatin1String("WITH"))
        return !reads.contains(first.text);
    // The common table expressions stand in parentheses: the statement is the first verb outside them.
    static const QStringList verbs = {QStringLiteral("SELECT"), QStringLiteral("VALUES"), QStringLiteral("TABLE"),
                                      QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                      QStringLiteral("MERGE")};
    // Compared with the depth of WITH rather than 0, because the whole statement may stand in
    // parentheses. In "with x as (select 1) delete from t" the SELECT at depth 1 is passed over
    // and DELETE at depth 0 makes it an action.
    for (const Word& w : words)
        if (w.depth == first.depth && verbs.contains(w.text))
            return !reads.contains(w.text);
    // A WITH without a recognised verb at its own depth is treated as an action.
    return true;
}

BoundStep Bind_inf(const QString& stored, const QMap<int, ReportParam>& given)
{
    BoundStep step;
    QString text = Sent_inf(stored);
    for (int i = 1; i <= 10; ++i) {
        const auto it = given.constFind(i);
        if (it == given.constEnd())
            continue;
        const ReportParam& p = *it;
        // Padded to four digits: slot 1 is "#0001" and slot 10 is "#0010", so no slot's
        // placeholder is the beginning of another's.
        const QString hash = QStringLiteral("#%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString at = QStringLiteral("@%1").arg(i, 4, 10, QLatin1Char('0'));
        // A slot that the text never mentions adds no value, which keeps params in step with the
        // markers.
        if (!text.contains(hash, Qt::CaseInsensitive) && !text.contains(at, Qt::CaseInsensitive))
            continue;
        QString with;
        // Appending first makes the size the 1-based marker number: the first value gets "$1".
        const auto add = [&](const QVariant& v) {
            step.params << v;
            return QStringLiteral("$%1").arg(step.params.size());
        };
        if (p.kind == QLatin1String("N")) {
            with = add(Valr_dbl(p.text).toString()) + QStringLiteral("::numeric");
        } else if (p.kind == QLatin1String("C") || p.kind == QLatin1String("D")) {
            // Typed, so that an empty text (Null) is a text too where nothing else tells its type.
            with = add(textValue(p.text)) + QStringLiteral("::text");
        } else if (p.kind == QLatin1String("F")) {
            // The date travels as compact text, 5 March 2024 as "20240305"; an invalid date
            // becomes Null.
            with = add(p.date.isValid() ? QVariant(p.date.toString(QStringLiteral("yyyyMMdd"))) : QVariant());
        } else if (p.kind == QLatin1String("P")) {
            QStringList codes;
            bool negated = false;
            // Leaves with sql still empty and only the error set, which the caller must test
            // before running the step.
            if (!selectionCodes(selectionSet(Sent_inf(p.text)), &codes, &negated)) {
                step.error = QStringLiteral("La Selección del Parámetro %1 no es Válida !!").arg(i);
                return step;
            }
            // One null text stands in for an empty selection, since "in ()" is not valid SQL.
            if (codes.isEmpty())
                codes << QString();
            QStringList marks;
            for (const QString& c : codes)
                marks << add(c);
            // The operator comes with the list, so the stored text puts the placeholder right
            // after the column: two codes give " in ($1,$2)".
            with = (negated ? QStringLiteral(" not in (") : QStringLiteral(" in (")) + marks.join(QLatin1Char(','))
                   + QLatin1Char(')');
        } else {
            continue;
        }
        // Both spellings and all repeats share the same markers, so a value is bound once however
        // often its slot appears.
        text = replaceAll(replaceAll(text, hash, with), at, with);
    }
    step.sql = text;
    step.action = Acci_sql(text);
    return step;
}

BoundStep Bind_reg(const QString& stored, int article, int entity, int document)
{
    BoundStep step;
    QString text = Sent_inf(stored);
    const std::pair<const char*, int> keys[] = {{"@Arti", article}, {"@ENTI", entity}, {"@COMP", document}};
    // Markers are numbered by what the text uses: if only "@COMP" occurs, it becomes
    // "$1::integer". The cast gives a Null key a type.
    for (const auto& [placeholder, key] : keys) {
        if (!text.contains(QLatin1String(placeholder), Qt::CaseInsensitive))
            continue;
        step.params << (key == 0 ? QVariant() : QVariant(key));
        text = replaceAll(text, QLatin1String(placeholder), QStringLiteral("$%1::integer").arg(step.params.size()));
    }
    step.sql = text;
    step.action = Acci_sql(text);
    return step;
}

QString Info_lst(int userKey)
{
    const QString key = QString::number(userKey);
    // The group join can match several users for one grant, and a report may be granted both ways,
    // hence "distinct". Both %1 take the same key.
    return QStringLiteral("select distinct info_inf, nomb_inf from [INFORMES_PRIN] "
                          "inner join [INFORMES_USUA] on [INFORMES_USUA].info_inu = [INFORMES_PRIN].info_inf "
                          "left outer join [USUARIOS_PRIN] as USUARIOS_USUA "
                          "on USUARIOS_USUA.usua_usu = [INFORMES_USUA].usua_inu "
                          "left outer join [USUARIOS_PRIN] as USUARIOS_GRUP "
                          "on USUARIOS_GRUP.usua_usu_grup = [INFORMES_USUA].usua_inu "
                          "where coalesce([INFORMES_PRIN].acce_inf, 0) = 0 and [INFORMES_PRIN].anul is Null "
                          "and (USUARIOS_USUA.usua_rgt = %1 or USUARIOS_GRUP.usua_rgt = %1) "
                          "order by nomb_inf")
        .arg(key);
}

QString Deta_inf(const QString& storedRich) { return Sent_inf(storedRich); }

QString Deta_inf(const QString& storedRich, const QString& storedPlain)
{
    if (!storedRich.trimmed().isEmpty())
        return Sent_inf(storedRich);
    if (storedPlain.trimmed().isEmpty())
        return {};
    // The order matters: quotes are restored before escaping would turn them into entities, and
    // "<br>" goes in afterwards so that it stays a tag. "a<b", a line break and "c" give
    // "<p>a&lt;b<br>c</p>".
    return QStringLiteral("<p>")
           + Sent_inf(storedPlain).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))
           + QStringLiteral("</p>");
}

} // namespace velmor
