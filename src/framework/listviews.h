#pragma once

#include "core/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class QTableWidget;
class QKeyEvent;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

// A cell keeps the exact value it was given in ValueRole (Decimal, QDate, QDateTime, whole
// numbers or text) beside the text it shows; sorts and totals use that value, never the shown
// text. Header items keep the column's width in twips, its key and its alignment.
namespace CellRole {
constexpr int Value = Qt::UserRole + 10;
constexpr int Twips = Qt::UserRole + 11;
constexpr int Key = Qt::UserRole + 12;
constexpr int Align = Qt::UserRole + 13;
constexpr int IconKey = Qt::UserRole + 14;
constexpr int ReportIconKey = Qt::UserRole + 15;
} // namespace CellRole

// One column of a column spec: the parts between "|"; "^" centre, else ">" right, else left;
// the heading without marks and trailing blanks; 110 twips per heading character and 45 per
// trailing blank; the key is the heading unless it is empty or a number other than 0.
struct ColumnSpec {
    QString heading;
    QString key;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool marked = false; // the part carried an alignment mark
    int twips = 0;
};
QList<ColumnSpec> Pars_col(const QString& spec);

// List views (report view): columns from a spec, rows from a query or from values.
void Cols_lvw(QTreeWidget* list, const QString& spec);
int columnTwips(const QTreeWidget* list, int column);
QString columnKey(const QTreeWidget* list, int column);
int columnOfKey(const QTreeWidget* list, const QString& key); // -1 when absent
void Llen_lvw(QTreeWidget* list, const QString& sql);
// Adds a row: values[0] the item, values[i] sub-item i; at position (1 = first) when above 0,
// else at the end. Returns the row.
QTreeWidgetItem* Agre_lvw(QTreeWidget* list, const QList<QVariant>& values, int position = 0);
// Sorts on the column clicked (1-based): a second click on the sort column reverses the order
// unless ascendingOnly. Rows added later are not sorted in.
void Orde_lvw(QTreeWidget* list, int column, bool ascendingOnly = false);
int sortColumn(const QTreeWidget* list); // 1-based; 0 before the first sort
bool sortedAscending(const QTreeWidget* list);
// Writes " " into the empty cells of the right-aligned columns after the first.
void Blan_lvw(QTreeWidget* list);
// Row icons by key of the list's image list (property "ImageList": a QVariantMap of QIcon).
void Icsm_lvw(QTreeWidgetItem* item, const QString& key);
// The report icon of a sub-item: column 0 (the item) unless told.
void Icrp_lvw(QTreeWidgetItem* item, const QString& key, int column = 0);
// Whether more than one of the list's rows is selected.
bool Mult_lvw(const QTreeWidget* list);
// A double click anywhere on the list, on a row or not (an empty list is told so by the handler),
// runs `run`.
void Dblc_any(QTreeWidget* list, const std::function<void()>& run);
// A double click on the list, or Enter on it, runs `open` (the current row's record opened).
void Dblc_lvw(QTreeWidget* list, const std::function<void()>& open);

// A cell's value and text: the value shown through the mask (a numeric display mask as
// formatNumber reads it) or, without a mask, as the workstation writes it.
void setCell(QTreeWidgetItem* item, int column, const QVariant& value, const QString& mask = QString());
QVariant cellValue(const QTreeWidgetItem* item, int column);
// A key typed into one column of a list's current row, as the editable lists take it: Backspace
// removes the last character, Delete empties it, a typeable character (upper-cased with `upper`)
// is appended while the text is shorter than `width`; any other character is ignored. True when
// the key was the column's; false without a current row, for Ctrl and Alt chords, and for Enter,
// Tab and the moving keys, which go on to the list and the form.
bool Tecl_col(QTreeWidget* list, int column, const QKeyEvent* k, int width, bool upper = true);
Decimal Suma_lvw(const QTreeWidget* list, int column);

// Grids: row 0 of the system is the header; data row r is Qt row r - 1.
void Form_hoj(QTableWidget* grid, const QString& spec);
// A month calendar: one column a day from Sunday, six weeks, as large as they are and never
// scrolled; the cells are read only.
void Form_mes(QTableWidget* grid);
int columnTwips(const QTableWidget* grid, int column);
// Sorts the data rows on the current column, ascending: dates as dates, amounts as numbers.
void Orde_hoj(QTableWidget* grid);
void setCell(QTableWidget* grid, int row, int column, const QVariant& value, const QString& mask = QString());
QVariant cellValue(const QTableWidget* grid, int row, int column);
QString cellText(const QTableWidget* grid, int row, int column);
Decimal Suma_hoj(const QTableWidget* grid, int column);

} // namespace velmor
