#pragma once

#include <QString>
#include <QStringList>

namespace velmor {

// The multi-selection value of a filter control: a membership clause, "##", the order column,
// "##". The clause lists the codes of the shorter side: "('','A','B')" the codes chosen,
// "not ('','C')" everything but those; with numeric keys the placeholder is 0 and the codes are
// numbers.
namespace pick {

// The state colours painted on the filter control (system integers).
inline constexpr int AllColor = 8421631;
inline constexpr int SomeColor = 12632319;
inline constexpr int NoneColor = -2147483633; // button face

QString emptyClause(bool numeric);
QString allClause(bool numeric);
// A clause is a "not" clause when it begins with "NOT (" in any letter case (the two-list window).
bool isNot(const QString& clause);
// The clause without its leading "not " (a "not" clause's plain list).
QString plainList(const QString& clause);
// The clause written from a list of codes: "(''" or "not (''", ",'code'" each (apostrophes
// doubled; numeric: ",number"), ")".
QString listClause(const QStringList& codes, bool numeric, bool negated);
// The clause of the two lists: the chosen codes when they are fewer than the others, otherwise
// the "not" clause of the others (a tie included).
QString twoListClause(const QStringList& chosen, const QStringList& others, bool numeric);
// The clause of a ticked list: none ticked "('')"; fewer than half ticked their "in" clause;
// otherwise the "not" clause of the unticked ones.
QString tickedClause(const QStringList& ticked, const QStringList& unticked);
// The swap of a clause: a "not" clause loses its "not ", another one gains it.
QString swapped(const QString& clause);
// The value written back: clause "##" order "##".
QString value(const QString& clause, const QString& order);
// The colour of the lists at acceptance.
int stateColor(int chosen, int others);

// The statement of the rows on one side of the clause (chosen or not), ordered by the order
// column; " and " joins a statement that already holds a WHERE.
QString sideSql(const QString& sql, const QString& keyColumn, const QString& clause, bool chosen, const QString& order);
// The phrase as searched: apostrophes dropped, "*" read as "%", a leading "%" when widened.
QString phrase(const QString& typed, bool widened);
// The statement of the rows matching the phrase by key or description (and, for entities and
// articles, their search column when `extraColumns`).
QString phraseSql(const QString& sql, const QString& keyColumn, const QString& descColumn, const QString& phrase,
                  bool extraColumns);

// The phrase-list window reads a clause its own way: only a leading "not (" in lower case makes
// it a "not" clause, and a code is chosen when an "in" clause lists it (or a "not" clause does not).
bool ticks(const QString& clause, const QString& code);

} // namespace pick
} // namespace velmor
