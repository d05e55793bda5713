#pragma once

// The due-date panel of the account lists: the due date, the expected payment date, the locator
// (statement form only) and the observation of the focused row's due item; confirming writes them
// into every selected row that carries a due item, and into those rows' cells.
#include <QList>

class QGroupBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace velmor {

class Form;

class DuePanel {
public:
    // Built over the list's frame `datos`; `itemColumn` is the list's sub-item of the due item.
    DuePanel(Form* form, QWidget* datos, QTreeWidget* list, int itemColumn, bool locator);
    void open(const QTreeWidgetItem* row);
    void confirm();
    void cancel();
    bool isShown() const;
    // The fields and the two buttons, for the form's tab order.
    QList<QWidget*> controls() const;

private:
    Form* form_;
    QTreeWidget* list_;
    int itemColumn_;
    bool locator_;
    QGroupBox* frame_;
    QList<QLineEdit*> fields_; // Venc_dat(i)
    QList<QWidget*> buttons_;
};

} // namespace velmor
