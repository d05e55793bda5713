/*
 * Builds a history and shows it in a form's grid and text box, either of which may be null and is
 * then skipped. The rows, colours and heights are taken from the result as they stand, so what a
 * row looks like is decided where it is built.
 */
#include "clinical/historygrid.h"

#include "framework/convert.h"
#include "framework/listviews.h"
#include "framework/progress.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>
#include <QTextEdit>

namespace velmor {

void Hist_mos(const HistoryResult& history, bool full, QTableWidget* grid, QTextEdit* text)
{
    if (grid) {
        QFont font = grid->font();
        font.setPointSize(HistFontPoints);
        grid->setFont(font);
        // Dropping the rows first deletes the old items with their backgrounds, so no colour of an
        // earlier history remains.
        grid->setRowCount(0);
        Form_hoj(grid, Hist_col());
        grid->setRowCount(int(history.rows.size()));
        for (int r = 0; r < history.rows.size(); ++r) {
            const HistoryRow& row = history.rows.at(r);
            for (int c = 0; c < row.cells.size(); ++c)
                setCell(grid, r, c, row.cells.at(c));
            // Colours come after the cells: item() gives null where no item was set, and that
            // colour is then skipped.
            for (auto i = row.colors.cbegin(); i != row.colors.cend(); ++i)
                if (QTableWidgetItem* item = grid->item(r, i.key()))
                    item->setBackground(colorFromSystem(i.value()));
            grid->setRowHeight(r, twipsToPx(row.heightTwips > 0 ? row.heightTwips : HistStandardRow));
        }
    }
    if (text) {
        if (full)
            text->setHtml(history.document);
        else if (!history.appended.isEmpty())
            text->setPlainText(text->toPlainText() + history.appended);
    }
}

void Armahist(const HistoryRequest& request, QTableWidget* grid, QTextEdit* text)
{
    Relo_cur(true);
    Hist_mos(Armahist(request), request.full, grid, text);
    Relo_cur(false);
}

} // namespace velmor
