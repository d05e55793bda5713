#pragma once

#include "framework/form.h"

class QTabWidget;
class QTreeWidget;

namespace velmor {

// The result of a report run from a record: its rows in a sortable list, or its finished
// workbook with one page per sheet.
class FrmEXCE final : public Form {
    Q_OBJECT
public:
    FrmEXCE();

    QTreeWidget* list() const { return Exce_lvw; }
    // Shows the workbook file, its sheets as read-only pages; false (told) when it cannot be read.
    bool showWorkbook(const QString& path);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QTreeWidget* Exce_lvw;
    QTabWidget* Exce_trb;
};

} // namespace velmor
