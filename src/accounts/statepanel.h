#pragma once

// The state panel of the account lists ("Asignar Estado"): the states a document may be given and
// its history; confirming records the chosen state. While it is shown the list's frame is
// disabled.
#include <QString>

class QComboBox;
class QGroupBox;
class QTreeWidget;
class QWidget;

namespace velmor {

class Form;

class StatePanel {
public:
    // Built in the form's body; `datos` is the frame disabled while the panel is open.
    StatePanel(Form* form, QWidget* datos);
    // Opens on the document, or tells that it may be given no state.
    void open(const QString& document);
    void confirm();
    void cancel();
    bool isShown() const;

private:
    Form* form_;
    QWidget* datos_;
    QGroupBox* frame_;
    QComboBox* combo_;
    QTreeWidget* history_;
    int document_ = 0;
};

} // namespace velmor
