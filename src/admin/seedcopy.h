#pragma once

#include "core/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace velmor {

// How a reference value is written into a seeding statement.
enum class SeedForm {
    Text,   // quoted, Null when blank (trailing blanks kept)
    Number, // "." decimals, Null as 0
    Key,    // its number, Null when 0 or empty
    Stamp,  // 'yyyy-mm-dd hh:mm:ss', Null when no date or before 1900
};

struct SeedColumn {
    QString name;
    SeedForm form = SeedForm::Text;
};

// The literal of a reference value in the given form. Dates of the reference files are text
// "yyyy-mm-dd[ hh:mm:ss]"; the workstation's own date forms are read as well.
QString Seed_lit(const QVariant& value, SeedForm form);

// Reads the named columns of every row of the reference table open on Cnx_auxi, in the file's
// order or in `order` (a column list for "order by"), and hands each row to `row`, which
// returns false to stop. A missing table or column fails the read, whose message names it.
// False when the read failed or `row` stopped.
bool Seed_rows(const QString& table, const QStringList& columns, const std::function<bool(const Recordset&)>& row,
               const QString& order = QString());

// Copies every row of the reference table into the environment's table of the same name: one
// insert per row of the given columns, each under the same name on both sides.
bool Seed_copy(const QString& table, const QList<SeedColumn>& columns, const QString& order = QString());

// Translates a key number of the reference into the environment's key of the same row: the
// reference row numbered `referenceKey` gives its code, and the environment's row of that code
// gives the key. Empty when either row is missing, so that a gap or a stale number of the
// reference never lands on another row.
QString Seed_key(const QString& table, const QString& keyColumn, const QString& codeColumn,
                 const QVariant& referenceKey);

} // namespace velmor
