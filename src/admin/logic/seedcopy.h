#pragma once

#include "core/literals.h"
#include "core/recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace velmor {

// The one way the seeding phases read reference rows and carry their keys over. Reference
// tables are read on Cnx_auxi; look-ups and writes run on Cnx_prin.

// How a reference value is written into a seeding statement.
enum class SeedForm {
    Text,     // quoted, Null when blank (trailing blanks kept)
    Norm,     // upper case, trailing blanks removed, Null when blank
    Number,   // "." decimals, Null as 0
    Key,      // its number, Null when 0 or empty
    Stamp,    // 'yyyy-mm-dd hh:mm:ss', Null when no date or before 1900
    Constant, // no reference value: the column's `from` is written as it stands
};

struct SeedColumn {
    SeedColumn(const QString& name, SeedForm form = SeedForm::Text, const QString& from = QString())
        : name(name), form(form), from(from)
    {}
    QString name;
    SeedForm form = SeedForm::Text;
    QString from; // the reference column read, when it is not `name`; the literal of a Constant
};

// The literal of a reference value in the given form. Dates of the reference files are text
// "yyyy-mm-dd[ hh:mm:ss]"; the workstation's own date forms are read as well.
QString Seed_lit(const QVariant& value, SeedForm form);

// Reads every row of a reference query and checks that it carries the named columns. A table
// without one would copy Nulls in silence: the seeding stops with a message naming `table`
// (the table, or what the query joins) and the column. Not open when the read failed or a
// column is missing (already told).
Recordset Seed_qry(const QString& sql, const QString& table, const QStringList& columns);
// The whole reference table, in the file's order or by `order` (an "order by" list).
Recordset Seed_rst(const QString& table, const QStringList& columns, const QString& order = QString());

// Hands each row of the reference table (read as Seed_rst does) to `row`, which returns false
// to stop. False when the read failed or `row` stopped.
bool Seed_rows(const QString& table, const QStringList& columns, const std::function<bool(const Recordset&)>& row,
               const QString& order = QString());

// Copies every row of the reference table into the environment's table of the same name, one
// insert per row of the given columns.
bool Seed_copy(const QString& table, const QList<SeedColumn>& columns, const QString& order = QString());

// Writes fixed rows of the system's own vocabulary, one insert per row of `columns` ("a, b"):
// numbers as numbers, everything else as quoted text.
bool Seed_fix(const QString& table, const QString& columns, const QList<QVariantList>& rows);

// The first value of a query on the environment, empty when it gives no row. False when the
// query failed (already told).
bool Seed_fnd(const QString& sql, QString& value);

// The environment's key of the row of `table` whose code column holds `code` (a literal);
// empty when there is none.
QString Seed_env(const QString& table, const QString& keyColumn, const QString& codeColumn, const QString& code);

// Reference keys and the environment's keys of the same rows. Reference keys have gaps and
// the environment numbers its rows its own way, so a key is never copied as it stands: the
// reference row it names gives its code, and the environment's row of that code its key.
struct SeedKeys {
    QHash<QString, QString> keys; // reference key as Lite_rgt writes it -> environment key

    // The environment's key, empty when the reference names no row or one the environment lacks.
    QString operator()(const QVariant& referenceKey) const { return keys.value(Lite_rgt(referenceKey)); }
    // The same as a key literal: Null where there is none.
    QString lit(const QVariant& referenceKey) const { return Lite_rgt(operator()(referenceKey)); }
};

// Maps every row of the reference table (key and code columns under the same names on both
// sides; the code compared in `codeForm`, as the environment stored it). False when a read
// failed (already told).
bool Seed_map(SeedKeys& keys, const QString& table, const QString& keyColumn, const QString& codeColumn,
              SeedForm codeForm = SeedForm::Text);

// One reference key translated the same way, for a phase that translates a few.
QString Seed_key(const QString& table, const QString& keyColumn, const QString& codeColumn,
                 const QVariant& referenceKey);

} // namespace velmor
