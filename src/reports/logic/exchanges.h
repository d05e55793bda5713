#pragma once

#include "core/connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statements of the exchange files (a file database holding one family of the environment's
// tables, on the second connection) and of the imports and exports of menus, templates and
// special reports.
namespace velmor {

class Recordset;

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
    // The numbers that count something (a width, a sheet): never below 0.
    QStringList counts = {};
    // The columns that take only some values, with those values (numbers as numbers, texts as
    // they are stored); a Null or blank value passes.
    QHash<QString, QStringList> domains = {};
    // The column that marks a row of the main table cancelled: such a row does not travel.
    QString cancelled = {};
};

// The statement that tells a file holds the table.
QString Inte_tab(const QString& table);
// The statement that tells a file's table has the column.
QString Inte_col(const QString& table, const QString& column);
// The rows of a table that travel: the main table's rows under `where` (a condition on the main
// table, or empty for all), another table's rows whose code is among them.
QString Inte_sel(const ExchangeTable& t, const ExchangeTable& main, const QString& where);
// The insert of a travelling row ($1 ... in the order of the columns, the counter last).
QString Inte_ins(const ExchangeTable& t);
// The delete of the target's rows of a code ($1) before its row is written.
QString Inte_del(const ExchangeTable& t);
// The values of the row as they travel: numbers as numbers (an empty one as 0; a text that is no
// number read whole stays as it is, for the import's check to refuse), blank texts as Null, bytes
// as bytes.
QList<QVariant> Inte_fil(const ExchangeTable& t, const Recordset& rs);
// The codes a table of the open exchange file holds.
QStringList Inte_cod(const QString& table, const QString& code);
// Runs a write with bound values ($1, $2 ...) on either kind of connection; a failure is told.
bool Inte_grb(const QString& sql, const QList<QVariant>& values, const ConnectionPtr& cnx);

// Menus: the picker of the items exported.
QString Menu_pin();
// Whether the file holds a whole menu (more than 30 items), which replaces the environment's.
bool Menu_ent(const ConnectionPtr& file);
// Empties the environment's menu, and its grants with `grants`, before a whole one comes in.
bool Menu_bor(bool grants);
// Writes into the file the grants of the items chosen (`filter` a condition on the item's code)
// with the code of their user or group: keys differ from one environment to another.
bool Menu_exu(const QString& filter);
// Writes the file's grants into the environment by the code of their user or group, leaving out
// the items in `skipped`; `missing` counts the grants whose user or group the environment lacks.
bool Menu_imu(const QStringList& skipped, int* missing);

// Templates: the picker of the templates exported (cancelled ones too).
QString Plan_pin();
// Writes the file's templates into the environment, but those in `skipped`: one of a code the
// environment holds is rewritten in its own row (document types keep it by its key).
bool Plan_imp(const QStringList& skipped);

// Special reports: the picker of the reports exported (live ones).
QString Info_pin();
// Deletes the environment's rows of the tables for the codes (the reports replaced whole).
bool Info_bor(const QList<ExchangeTable>& tables, const QStringList& codes);

} // namespace velmor
