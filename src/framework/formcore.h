#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace velmor {

class CommandBar;
class Form;

// A data form as the framework's helpers under Form see it: the sheet, the layout vocabulary,
// the rights, the work log and the main frame need its process, its bar, its activation and
// its labelled fields, not the whole action cycle. Form is the one class that implements it.
class FormCore : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The data form itself, for the lists of open forms that hand them on.
    virtual Form* dataForm() = 0;
    virtual const QString& process() const = 0;
    virtual void setProcess(const QString& p) = 0;
    virtual void setHelpTopic(const QString& t) = 0;
    virtual const QString& stretch() const = 0;
    virtual CommandBar* Comm_bar() const = 0;
    virtual QRadioButton* Cierre() const = 0;
    // The frame made the form the active one (true) or another one (false).
    virtual void frameActivation(bool active) = 0;
    // Fits its window to the frame's room: as wide as the body where the room allows, never past
    // the room's edges.
    virtual void fitToRoom() = 0;
    virtual QLineEdit* addText(QGroupBox* frame, const QString& name, const QString& label, int maxLength = 0) = 0;
    virtual QDateEdit* addDate(QGroupBox* frame, const QString& name, const QString& label) = 0;
    virtual QComboBox* addCombo(QGroupBox* frame, const QString& name, const QString& label) = 0;
};

} // namespace velmor
