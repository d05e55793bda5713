#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

// The statements of a special report on their way to the server: stored text back to runnable
// text, placeholders turned into bound parameters, and the test that tells a query from an
// action statement.
namespace velmor {

// The value of one parameter slot as the runner holds it.
struct ReportParam {
    QString kind; // "C", "D", "N", "F", "P"; any other letter replaces nothing
    QString text; // the box's text (C, D, N) or the picker's list text (P)
    QDate date;   // the date picker's value (F)
};

// A statement ready to run: its text with "$n" in place of each placeholder and the values.
struct BoundStep {
    QString sql;
    QList<QVariant> params;
    bool action = false; // run without reading rows
    QString error;       // a parameter that cannot be bound; the step must not run
};

// The stored statement text as it runs: every double quote back to an apostrophe.
QString Sent_inf(const QString& stored);

// Binds the slots (1 to 10) into the stored statement: each "#000i" and "@000i", in any letter
// case, becomes a parameter of the slot's value, so no value can change what the statement
// does. Whether the statement is an action is decided on the text before the values.
BoundStep Bind_inf(const QString& stored, const QMap<int, ReportParam>& given);

// As Bind_inf for a report run from a record: "@Arti", "@ENTI" and "@COMP" become the keys of
// the article, entity and document (Null when 0); numbered placeholders stay.
BoundStep Bind_reg(const QString& stored, int article, int entity, int document);

// The action-statement test, by what the statement is, not by a word inside it: a query begins
// with SELECT, VALUES, TABLE, SHOW or EXPLAIN (after comments and parentheses), or is a WITH whose
// statement is one of those; every other statement is an action. Words inside literals, quoted
// names, comments and longer names do not count.
bool Acci_sql(const QString& text);

// The statement of the runner's report list for the user's key: live interactive reports that
// INFORMES_USUA grants to the user's code or to his work group, once each, by name. A report
// seeded without its accessibility counts as interactive.
QString Info_lst(int userKey);

// The help text a report shows, its stored rich text with apostrophes restored.
QString Deta_inf(const QString& storedRich);
// The same as rich text from either column: the rich one, else the plain one (a seeded report
// has only that).
QString Deta_inf(const QString& storedRich, const QString& storedPlain);

} // namespace velmor
