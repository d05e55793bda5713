/*
 * Writes and reads the membership clauses that hold a multiple selection, and builds the
 * statements that list or search its rows. Accepted lists become a clause through twoListClause or
 * tickedClause; later sideSql splits the rows by that clause, while ticks answers for one code.
 * Conditions are added at the end, so a statement passed in must have no "order by" of its own.
 */
#include "lookups/logic/pick.h"

#include "core/literals.h"
#include "core/values.h"

namespace velmor::pick {

namespace {

QString joinWord(const QString& sql)
{
    return sql.toUpper().contains(QLatin1String("WHERE")) ? QStringLiteral(" and ") : QStringLiteral(" where ");
}

QString codeText(const QString& code, bool numeric)
{
    if (numeric)
        return Lite_num(code);
    QString quoted = code;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

QString emptyClause(bool numeric) { return numeric ? QStringLiteral("(0)") : QStringLiteral("('')"); }
QString allClause(bool numeric) { return QStringLiteral("not ") + emptyClause(numeric); }

bool isNot(const QString& clause) { return negatedSet(clause, Qt::CaseInsensitive); }

// Cuts four characters without looking at them, so test the clause with isNot first.
QString plainList(const QString& clause) { return clause.mid(4); }

QString listClause(const QStringList& codes, bool numeric, bool negated)
{
    QString out = negated ? QStringLiteral("not (") : QStringLiteral("(");
    // The placeholder keeps the list from being empty and lets each code simply follow a comma.
    out += numeric ? QStringLiteral("0") : QStringLiteral("''");
    for (const QString& code : codes)
        out += QLatin1Char(',') + codeText(code, numeric);
    return out + QLatin1Char(')');
}

QString twoListClause(const QStringList& chosen, const QStringList& others, bool numeric)
{
    // Tested first, since two empty lists would otherwise count as a tie and give a "not" clause.
    if (chosen.isEmpty())
        return emptyClause(numeric);
    if (chosen.size() < others.size())
        return listClause(chosen, numeric, false);
    return listClause(others, numeric, true);
}

QString tickedClause(const QStringList& ticked, const QStringList& unticked)
{
    if (ticked.isEmpty())
        return emptyClause(false);
    // Halved as a double so that 3 ticked of 7 compare with 3.5 and give the "in" clause; 2 of 4
    // give the "not" clause.
    const double half = double(ticked.size() + unticked.size()) / 2.0;
    if (half > double(ticked.size()))
        return listClause(ticked, false, false);
    return listClause(unticked, false, true);
}

QString swapped(const QString& clause) { return isNot(clause) ? plainList(clause) : QStringLiteral("not ") + clause; }

QString value(const QString& clause, const QString& order)
{
    return clause + QStringLiteral("##") + order + QStringLiteral("##");
}

int stateColor(int chosen, int others)
{
    if (chosen == 0)
        return NoneColor;
    return others == 0 ? AllColor : SomeColor;
}

QString sideSql(const QString& sql, const QString& keyColumn, const QString& clause, bool chosen, const QString& order)
{
    // For "not ('','C')" the chosen side gets "not in ('','C')" and the other side "in ('','C')";
    // a plain clause gives the reverse.
    const bool negated = isNot(clause);
    // The chosen rows are those the clause takes: "in" its list, or "not in" a "not" clause's.
    const bool in = chosen != negated;
    return sql + joinWord(sql) + keyColumn + (in ? QStringLiteral(" in ") : QStringLiteral(" not in "))
           + (negated ? plainList(clause) : clause) + QStringLiteral(" order by ") + order;
}

QString phrase(const QString& typed, bool widened)
{
    QString p = typed;
    // phraseSql sets the phrase between apostrophes as it stands, so one left here would end the
    // literal early.
    p.remove(QLatin1Char('\''));
    p.replace(QLatin1Char('*'), QLatin1Char('%'));
    return widened ? QLatin1Char('%') + p : p;
}

QString phraseSql(const QString& sql, const QString& keyColumn, const QString& descColumn, const QString& phrase,
                  bool extraColumns)
{
    // Each piece leaves its literal open, and the next begins with the "%'" that closes it. The
    // outer brackets hold the "or" terms together behind an "and".
    QString out = sql + joinWord(sql) + QLatin1Char('(') + keyColumn + QStringLiteral(" like '") + phrase
                  + QStringLiteral("%' or ") + descColumn + QStringLiteral(" like '") + phrase;
    if (extraColumns && sql.contains(QLatin1String("ENTIDADE_")))
        out += QStringLiteral("%' or pint_ent like '") + phrase;
    if (extraColumns && sql.contains(QLatin1String("ARTICULO_")))
        out += QStringLiteral("%' or pint_art like '") + phrase;
    return out + QStringLiteral("%')");
}

bool ticks(const QString& clause, const QString& code)
{
    QStringList codes;
    bool negatedInAnyCase = false; // unused: this window takes only the lower-case "not (" below
    selectionCodes(clause, &codes, &negatedInAnyCase);
    const bool holds = codes.contains(code);
    // Against "not ('','C')", "A" is ticked and "C" is not.
    return negatedSet(clause) ? !holds : holds;
}

} // namespace velmor::pick
