#pragma once

#include "schema/definitions.h"

#include <QString>
#include <QStringList>

// The statements that create tables, primary keys and indexes from their definitions. Every
// function only writes SQL text, one statement per string, in the order it must run.
namespace velmor::schema::ddl {

// PostgreSQL, the environment's database.
// The column's type as the server's catalogue writes it (format_type), identity left aside: the
// emitted tables and the structure comparison with a live database use this one spelling.
QString pgType(const ColumnType& t);
// The identity clause of kind 'd' (by default, what the tables use) or 'a' (always).
QString identityClause(QChar kind);
// Drops the table with whatever depends on it (views) and creates it empty; without `replace`
// (a database known to have none) only creates it.
QStringList pgCreateTable(const Table& t, bool replace = true);
// Drops the key or index of the same name (unless `replace` is false) and creates it. A unique
// index over a column that allows Null treats Null as a value (two rows with Null in it
// collide), as the environment always has; the table is looked up in defs.
QStringList pgCreateKey(const KeyDef& k, const Definitions& defs, bool replace = true);
// A key's column as the server writes it in the index: with the pattern operator class of
// its type in a pattern index, as the expressions of the other forms.
QString pgKeyColumn(const KeyDef& k, const QString& column, const Definitions& defs);
// The condition of a partial index as the server writes it (" WHERE ..."), "" for the others.
QString pgKeyCondition(const KeyDef& k, const Definitions& defs);
// What a query writes to read a whole-number index ("whole" lines) of a column: the number, and
// the condition, which must be the index's own for the planner to read the highest from it.
QString wholeNumberValue(const QString& column);
QString wholeNumberCondition(const QString& column);
// True for a unique index over at least one column that allows Null.
bool nullsNotDistinct(const KeyDef& k, const Definitions& defs);

// SQLite, the exchange files of special reports, menus and templates.
// The families that go into exchange files.
const QStringList& exchangeFamilies();
// "" for a type that never goes into an exchange file (decimal).
QString sqliteType(const ColumnType& t);
// Creates the table in a new file (nothing to drop). Refuses, with an empty list and the reason
// in *error, a table that holds a decimal column: amounts never go into an exchange file.
QStringList sqliteCreateTable(const Table& t, QString* error = nullptr);

} // namespace velmor::schema::ddl
