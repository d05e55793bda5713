#pragma once

// What the account lists of the query forms share: filling the list from a query's rows, their
// filters' branch combo and pickers, and the run of a workbook output of what the list shows.
#include "accounts/logic/accountqueries.h"
#include "platform/workbook/workbook.h"

#include <QList>
#include <QString>

class QComboBox;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;
class QWidget;

namespace velmor::accounts {

// Logs the filling, empties the list and adds the rows: overdue ones red from sub-item 1 on, the
// report icons "Notas" (sub-item 10) and "Estado" (sub-item 11), entity headings marked.
// Then tells the documents the rows leave out of their sums for want of a rate.
void Fill_lvw(QTreeWidget* list, const ListRows& rows);
// Tells the documents a query left out of its sums for want of a rate, if any.
void Sinp_msg(const QStringList& documents);

// The picking lists of markets and, for the chosen entity type, of entities.
void Merc_pint(QPushButton* button);
void Enti_pint(QPushButton* button, QComboBox* entityType);
// The historic or current parity is chosen only for the unified currency.
void Pari_vis(QComboBox* currency, QRadioButton* historic, QRadioButton* current);

// The first control of the tab order that is shown and enabled takes the keyboard, so that what
// the user types on opening goes into the form.
void Foco_ini(const QList<QWidget*>& order);

// Workbook cells from a list's texts: an amount exact from its text, a date as a date.
workbook::Value amountCell(const QString& shown);
workbook::Value dateCell(const QString& shown);
// A title band over columns 1 to `last` of the row: bold italic, grey when solid, lined above and
// below, centred, merged.
void Band_xls(int row, int last, workbook::Line line, bool solid);
// The last line lined below, the workbook's macro run and the workbook handed to its target.
void Fina_xls(int row, int last);

// An output run over a list: the list's bar stays locked and the progress window open until the
// run ends, however it ends; `activity` also shows the activity window meanwhile.
class SheetRun {
public:
    SheetRun(QToolBar* bar, bool activity);
    ~SheetRun();
    SheetRun(const SheetRun&) = delete;
    SheetRun& operator=(const SheetRun&) = delete;

private:
    QToolBar* bar_;
    bool activity_;
};

} // namespace velmor::accounts
