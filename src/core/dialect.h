#pragma once

#include "core/connection.h"

#include <QHash>
#include <QString>

namespace velmor {

// What "->" stands for in client SQL on the server: the schema of the environment's own
// functions.
inline constexpr const char* FunctionQualifier = "public.";

// Table-name map: bracketed table names that the environment's catalogue replaces by another
// text, keyed by the upper-case table name.
QHash<QString, QString>& Tabl_map();

// Reloads the map from TABLAS_PRIN of the environment open on Cnx_prin. Only replacements that
// are a table name ("tabla" or "esquema.tabla") are taken; the others are told and left out.
void Carg_tbl();
// A replacement the map takes.
bool isTableReference(const QString& text);

// Rewrites client SQL for the connection. On the server: a bracketed name in the map becomes
// its replacement, any other bracketed name loses its brackets, "->" becomes the qualifier of
// the environment's functions and "@>" becomes "->". On a file database: getdate() becomes the
// local current time and substring( becomes substr(. Quoted literals, quoted identifiers and
// comments are never rewritten, so text typed by users travels as typed. On the server the text
// is read as the server reads it (comments nest, a constant continued on the next line is one,
// E'' takes escapes), and a constant whose reading depends on standard_conforming_strings (a
// plain or national one holding a backslash, a Unicode one) goes as the escape string of what it
// means under standard strings, which reads alike whatever setting the session was given.
QString Trad_sql(const QString& sql, const Connection* cnx);

// The text of a server object with its bracketed table names resolved through the map, in the
// code of dollar-quoted bodies too, so that a redirect reaches views, functions and triggers.
// String literals, quoted identifiers and comments stay as they are.
QString Trad_obj(const QString& text);
// Length of the string constant (all its pieces), quoted name, comment or dollar-quoted text
// that starts at i, as the server reads it; 0 when none starts there.
qsizetype quotedLength(const QString& sql, qsizetype i);

// The text with its bracketed table names bare, whatever the catalogue redirects: what a
// statement says, wherever its tables stand.
QString bareTableNames(const QString& text);
// The same rewrite for an engine, without a connection.
QString Trad_sql(const QString& sql, Engine engine);
inline QString Trad_sql(const QString& sql, const ConnectionPtr& cnx) { return Trad_sql(sql, cnx.get()); }

} // namespace velmor
