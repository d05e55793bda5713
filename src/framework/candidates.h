#pragma once

// Candidate lists: a list view with a check box per row, showing every candidate row of a master
// with the record's own rows ticked; the save rewrites the record's rows from the ticks.
#include <QString>
#include <QStringList>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

class Recordset;

// Fills the list from the query: its first `cells` columns are the row's cells, the next tells
// whether the record holds the row (ticked); `each` dresses every row added from the rest.
void Cand_lvw(QTreeWidget* list, const QString& sql, int cells,
              const std::function<void(QTreeWidgetItem*, const Recordset&)>& each = {});
// The cells of `column` of the ticked rows, in list order.
QStringList Cand_sel(const QTreeWidget* list, int column);
// Inside the caller's transaction: deletes the rows of `table` whose `keyColumn` is `key` and
// inserts one row (key, value) per value literal. False when a statement failed.
bool Cand_grb(const QString& table, const QString& keyColumn, const QString& key, const QString& valueColumn,
              const QStringList& values);

} // namespace velmor
