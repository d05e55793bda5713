/*
 * Copies the lines of an on-screen result list into a sheet of a spreadsheet template. queryLayout
 * and queueLayout turn a view into a ListLayout, and Expo_lst follows it without knowing which
 * form called. Rows are written top down from below the titles, and the borders and merges rely on
 * the row counter kept along the way.
 */
#include "docqueries/queryoutput.h"

#include "core/params.h"
#include "framework/listviews.h"
#include "framework/progress.h"
#include "framework/queryframes.h"
#include "framework/templates.h"
#include "platform/workbook/workbook.h"

#include <QTreeWidget>

namespace velmor {

ListLayout queryLayout(ccom::View view)
{
    switch (view) {
    case ccom::View::Articles:
        return {2, 10, 10, false};
    case ccom::View::Values:
        return {3, 16, 16, false};
    case ccom::View::Applications:
        // The only layout here with fewer cells than columns: 13 are read from the list and the
        // 14th column is written empty, so that the closing line still spans it.
        return {3, 13, 14, false};
    default:
        return {1, 7, 7, false};
    }
}

ListLayout queueLayout(caut::View view)
{
    switch (view) {
    case caut::View::Articles:
        // Likewise 9 list cells fill 10 sheet columns. Grouping compares neighbouring lines, so
        // lines of one document must stand together in the list.
        return {2, 9, 10, true};
    case caut::View::Values:
        return {3, 16, 16, true};
    default:
        return {1, 7, 7, false};
    }
}

void Expo_lst(QToolBar* bar, QTreeWidget* list, const QString& code, const ListLayout& layout, const QDate& from,
              const QDate& to, bool selectedOnly)
{
    const int count = list->topLevelItemCount();
    const QString range = QStringLiteral("A:") + Colu_xls(layout.columns);
    Expo_cns(
        bar, count, [&] { return openListingSheet(par().Plan_par, code, layout.sheet); },
        [&] {
            const int titles = Fila_tit();
            Llen_rng(workbook::Value(from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" <> ")
                                     + to.toString(QStringLiteral("dd/MM/yyyy"))),
                     QStringLiteral("A:A"), titles - 1);
            int row = titles;
            int groupStart = titles + 1;
            QString previous;
            // With a single line selected the whole list is written, as with none.
            const bool some = selectedOnly && Mult_lvw(list);
            for (int i = 0; i < count; ++i) {
                const QTreeWidgetItem* item = list->topLevelItem(i);
                if (some && !item->isSelected())
                    continue;
                Avan_prg(QStringLiteral("A"));
                ++row;
                QList<workbook::Value> values;
                // Cell 0 holds the key by which lines are grouped and is not written: list column
                // c goes to sheet column c.
                for (int c = 1; c <= layout.columns; ++c)
                    values << workbook::Value(c <= layout.cells ? item->text(c) : QString());
                Llen_rng(values, range, row);
                // A change of key closes the previous document. If its lines fill rows 6 to 8 and
                // the next document starts on row 9, columns 1 to 5 are each merged over rows 6 to
                // 8, a dashed line goes under row 8 and groupStart becomes 9. A one-line document
                // has groupStart equal to row - 1 and is not merged.
                if (layout.grouped && !previous.isEmpty() && item->text(0) != previous) {
                    // A document's lines repeat its header cells: the sheet shows them once.
                    for (int c = 1; c <= 5 && groupStart < row - 1; ++c)
                        plantilla().current()->merge({groupStart, c, row - 1, c});
                    Bord_inf(row - 1, 1, layout.columns, workbook::Line::Dashed);
                    groupStart = row;
                }
                previous = item->text(0);
            }
            Bord_inf(row, 1, layout.columns, workbook::Line::Thin);
        });
}

} // namespace velmor
