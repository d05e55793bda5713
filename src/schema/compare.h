#pragma once

#include "core/connection.h"
#include "schema/definitions.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The structure of a work environment (its tables, columns, primary keys and indexes) read from
// a database or from the definition files, and the script that brings one structure into line
// with another: "actu_str.sql", written for psql and never run by the program.
namespace velmor::schema {

struct StructColumn {
    QString name;  // as the catalogue holds it
    QString ident; // as a statement writes it (quoted when it must be)
    QString type;  // the server's own spelling: "character varying(64)", "integer"
    bool notNull = false;
    QChar identity;    // 'd' by default, 'a' always, null for none
    bool known = true; // a built-in type: a script can create it anywhere
    QString typeCode;  // the type's number on the server, for the unknown-type message
};

struct StructTable {
    QString name;
    QString ident;
    QList<StructColumn> columns;
    const StructColumn* column(const QString& name) const; // exact name
};

struct StructKey {
    QString name;
    QString ident;
    QString table; // the table's name
    bool primary = false;
    QString signature; // what makes two keys the same key: kind, table, method, columns
    QString create;    // the statement that creates it, without ";"
};

struct Structure {
    QList<StructTable> tables; // in name order
    QList<StructKey> keys;     // primary keys and the indexes that back no constraint
    const StructTable* table(const QString& name) const;
    const StructKey* key(const QString& name) const;
    const StructKey* primaryOf(const QString& table) const;
};

// The query of the user tables of the environment (columns oid, relname): the public schema's
// tables, not the partitions nor what an extension brought.
QString userTablesSql();

// The user tables of the database's public schema (not those of extensions) with their keys.
// nullopt when a query failed (the execution layer told why).
std::optional<Structure> readStructure(const ConnectionPtr& cnx);
// The structure that a full build creates from the definitions.
Structure definedStructure(const Definitions& defs);

// The script lines that make `target` look like `source`, inside one transaction, in four
// sections each closed by the comment line "-- GO": index drops, primary key drops, table
// creation with added and altered columns and the keys to create, then table and column drops.
// A key is dropped only when the script creates its replacement. A source column of a type the
// script cannot create is told with the message of unknown types and left out.
QStringList structureScript(const Structure& source, const Structure& target,
                            const std::function<void(const QString& caption)>& caption = {});

// The statements that bring every column of `environment` whose type in `defined` is wider (a
// larger integer, a longer text, more digits on either side of a number's point, a finer time)
// to that type, one per table: what it holds fits the wider type whole. A column kept wider than
// its definition, or of another kind, is left as it is.
QStringList widenings(const Structure& environment, const Structure& defined);

// The script file in the temporary folder.
QString structureScriptPath();
// Writes the lines to the file, replacing it. False with the reason in *error.
bool writeStructureScript(const QStringList& lines, const QString& path, QString* error);

} // namespace velmor::schema
