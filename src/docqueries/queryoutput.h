#pragma once

// The spreadsheet output of the two query forms: the lines of the result list below the print
// titles of the view's sheet, the period above them, the closing line under the last.
#include "docqueries/logic/authqueue.h"
#include "docqueries/logic/documentquery.h"

#include <QDate>
#include <QString>

class QToolBar;
class QTreeWidget;

namespace velmor {

// Where a view's lines go: the template's sheet, the list cells written (from 1), the columns a
// line fills (the cells the view lacks stay empty) and the closing line's last column.
struct ListLayout {
    int sheet = 1;
    int cells = 7;
    int columns = 7;
    // The authorisation queue: the header cells of one document's lines merged, a dashed line
    // under each document but the last.
    bool grouped = false;
};
ListLayout queryLayout(ccom::View view);
ListLayout queueLayout(caut::View view);

// Writes the list into the template `code` and delivers it. The document query writes only the
// selected lines when more than one is; the queue writes every line.
void Expo_lst(QToolBar* bar, QTreeWidget* list, const QString& code, const ListLayout& layout, const QDate& from,
              const QDate& to, bool selectedOnly);

} // namespace velmor
