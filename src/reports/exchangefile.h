#pragma once

#include "core/connection.h"

#include <QString>
#include <QStringList>

// Exchange files: a file database holding one family of the environment's tables, written by an
// export and read by an import on the second connection.
namespace velmor {

// One table of a family: its code column and the columns that travel (the code first); numbers
// travel as numbers (an empty one as 0), the rest as text (a blank one as Null) or bytes.
struct ExchangeTable {
    QString table;
    QString code;
    QStringList columns;
    QStringList numbers = {};
    // One row per code that the target may hold already (a detail its trigger made): replaced.
    bool replaces = false;
    // A numbered key column the file's table wants filled: the rows are numbered from 1.
    QString counter = {};
};

// The checks before an exchange runs: an export asks before replacing a file; an import needs a
// file that is an exchange file holding `mainTable`. False (told) when the exchange must not run.
bool Inte_val(const QString& path, bool exporting, const QString& mainTable);
// Opens the exchange file on Cnx_auxi: an export makes it new with the tables of the family.
bool Inte_abr(const QString& path, bool exporting, const QString& family);
// The codes a table of the open exchange file holds.
QStringList Inte_cod(const QString& table, const QString& code);
// Copies the rows of a table from one connection to the other: the main table's rows under
// `where` (a condition on the main table, or empty for all), another table's rows whose code is
// among them. A row whose code the target already holds (a detail its trigger made) is replaced.
// Rows of a code in `skipped` are left out.
bool Inte_cpy(const ExchangeTable& t, const ExchangeTable& main, const QString& where, const ConnectionPtr& from,
              const ConnectionPtr& to, const QStringList& skipped = {});
// The rows of an import whose values the environment's columns cannot hold, found before
// anything is written: the codes they belong to (left out whole, in every table) and a line for
// each row ("<table> <code>: <column> <reason>").
struct ExchangeRefusals {
    QStringList codes;
    QStringList lines;
    bool failed = false; // the file could not be read as the tables it should hold (told)
    // "Filas Rechazadas: n" and the lines; "" when none was refused.
    QString summary() const;
};
ExchangeRefusals Inte_rch(const QList<ExchangeTable>& tables, const ExchangeTable& main, const QString& where,
                          const ConnectionPtr& from);
// Runs a write with bound values ($1, $2 ...) on either kind of connection; a failure is told.
bool Inte_grb(const QString& sql, const QList<QVariant>& values, const ConnectionPtr& cnx);

} // namespace velmor
