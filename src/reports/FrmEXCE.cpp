/*
 * Shows a finished report in one of two hidden child views: a sortable list, or a tab widget with
 * one read-only grid per workbook sheet. showWorkbook loads the file, sizes a grid to each sheet's
 * used area, fills it with formatted text and reveals the tabs. The list is only handed out
 * through list(), so whoever fills it must also show it.
 */
#include "reports/FrmEXCE.h"

#include "core/ui.h"
#include "framework/listviews.h"
#include "framework/messages.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"
#include "platform/workbook/workbook.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace velmor {

FrmEXCE::FrmEXCE() : Form(QStringLiteral("FrmEXCE"), QStringLiteral("VISUALIZADOR EXCEL"))
{
    setStretch(QStringLiteral("VH"));
    Arma_bar({});
    Exce_lvw = Body_new<QTreeWidget>(QStringLiteral("Exce_lvw"), 1);
    Exce_lvw->setRootIsDecorated(false);
    Exce_lvw->hide();
    // Header sections count from zero while the sort call is given c + 1, so a click on the first
    // heading sorts by column 1.
    connect(Exce_lvw->header(), &QHeaderView::sectionClicked, this, [this](int c) { Orde_lvw(Exce_lvw, c + 1); });
    Exce_trb = Body_new<QTabWidget>(QStringLiteral("Exce_trb"), 1);
    Exce_trb->hide();
    resize(twipsToPx(9600), twipsToPx(6000));
}

void FrmEXCE::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    if (!isVisible())
        return;
    // The subtraction can go negative in a very small window, so each side stops at zero.
    Exce_lvw->resize(std::max(0, width() - twipsToPx(105)), std::max(0, height() - twipsToPx(420)));
}

bool FrmEXCE::showWorkbook(const QString& path)
{
    workbook::Workbook book;
    if (!book.load(path)) {
        Mens_box(book.error(), MB::Critical);
        return false;
    }
    Exce_trb->clear();
    for (int n = 1; n <= book.sheetCount(); ++n) {
        workbook::Sheet* sheet = book.sheet(n);
        int columns = 0;
        const int rows = sheet->lastRow();
        // Finds the widest used column, up to 52. Each row is searched only beyond the width found
        // so far: if row 1 ends at column 3, row 2 starts at column 4.
        for (int r = 1; r <= rows; ++r)
            for (int c = columns + 1; c <= 52; ++c)
                if (!sheet->value(r, c).isEmpty())
                    columns = c;
        auto* grid = Ctrl_new<QTableWidget>(Exce_trb, QStringLiteral("Exce_hoj(%1)").arg(n));
        grid->setRowCount(rows);
        grid->setColumnCount(columns);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QStringList letters;
        for (int c = 1; c <= columns; ++c)
            letters << workbook::columnName(c);
        grid->setHorizontalHeaderLabels(letters);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c) {
                const workbook::Value v = sheet->value(r, c);
                if (v.isEmpty())
                    continue;
                // Only dates are formatted here; one with a time also gets hours and minutes.
                const QString shown = !(v.kind() == workbook::Value::Kind::Date) ? v.text()
                                      : v.hasTime() ? v.dateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                                                    : v.date().toString(QStringLiteral("dd/MM/yyyy"));
                auto* item = new QTableWidgetItem(shown);
                if (v.kind() == workbook::Value::Kind::Number)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Sheet cells count from 1 and grid cells from 0.
                grid->setItem(r - 1, c - 1, item);
            }
        Exce_trb->addTab(grid, sheet->name());
    }
    Exce_trb->show();
    return true;
}

} // namespace velmor
