#pragma once

#include "platform/workbook/workbook.h"

#include <QString>
#include <QVariant>

class QTableWidget;
class QTreeWidget;

// Grids and list views to and from spreadsheet files. The layout is positional both ways:
// sheet row r is the table's data row r (from 1), sheet column A onward the table's columns;
// headings are not written. Cells keep their kind: amounts and numbers go out as numbers with
// their exact digits, dates as dates, the rest as text, and come back the same way.
namespace velmor {

// Asks for the file ("Guardar Como"; refused while Exce_par is not ticked) and saves the grid's
// data rows into it; empty cells are left blank. A name ending in ".xls" is written in that
// format through the spreadsheet program. `code` names the workbook's template (empty: none).
void Expo_hoj(QTableWidget* grid, const QString& code = QString());
// As Expo_hoj for a list view: at most 65500 items, the item's text in column A and sub-item c
// in column c + 1.
void Expo_lvw(QTreeWidget* list, const QString& code = QString());

// Asks for a workbook (".xls" or ".xlsx") and fills the table from its first sheet, from row 1
// down to the first row whose column A is empty; the table's columns are not changed and
// sheet columns beyond them are ignored. Nothing happens when no file is chosen.
void Impo_hoj(QTableWidget* grid);
void Impo_lvw(QTreeWidget* list);

// The workbook cell for a table value: Decimal and whole numbers with their exact digits,
// dates as dates, booleans, the rest as text (an empty text is an empty cell).
workbook::Value exchangeCell(const QVariant& v);

// The table value for a workbook cell. `like` is a value the column already held, which
// decides what a number comes back as: a whole number where the column held whole numbers,
// its text where it held text, else a Decimal with the stored digits.
QVariant exchangeValue(const workbook::Value& cell, const QVariant& like = QVariant());

// Saves the workbook under `path`; a name ending in ".xls" is converted through the
// spreadsheet program. False with *error set on failure (the file is then left as it was).
bool saveExchangeBook(workbook::Workbook& book, const QString& path, QString* error);
// Opens `path` (".xls" through a private temporary ".xlsx", removed afterwards) into *book.
bool loadExchangeBook(const QString& path, workbook::Workbook* book, QString* error);

} // namespace velmor
