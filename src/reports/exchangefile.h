#pragma once

#include "core/connection.h"
#include "reports/logic/exchanges.h"

#include <QString>
#include <QStringList>

// Exchange files: a file database holding one family of the environment's tables, written by an
// export and read by an import on the second connection.
namespace velmor {

// The checks before an exchange runs: an export asks before replacing a file; an import needs a
// file that is an exchange file holding `mainTable`. False (told) when the exchange must not run.
bool Inte_val(const QString& path, bool exporting, const QString& mainTable);
// Opens the exchange file on Cnx_auxi: an export makes it new with the tables of the family.
bool Inte_abr(const QString& path, bool exporting, const QString& family);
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

} // namespace velmor
