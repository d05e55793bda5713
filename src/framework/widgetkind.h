#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace velmor {

// What a control is to the passes over a form's controls (clearing, reading, checking), found
// once per class: on a large form the chain of casts cost more than the work itself. Every
// control is of exactly one kind, its most particular one.
enum class WidgetKind : quint8 {
    LineEdit,
    TextEdit,
    PlainText,
    Combo,
    DateEdit,
    Label,
    Table, // a QTableWidget
    Tree,  // a QTreeWidget
    Check,
    Radio,
    Button, // any other button
    TabWidget,
    TabBar,
    CommandBar,
    ToolBar,
    SpinBox, // any other spin box
    Control, // any other scroll area
    Frame,   // anything else: a frame, a group, a page
};

WidgetKind widgetKind(const QWidget* w);

// Every widget inside `root`, in the order findChildren gives them: a widget before what it
// holds. Only widgets hold widgets, so the walk asks no class of any object.
QList<QWidget*> widgetsOf(const QWidget* root);

// A widget of a walk with its kind and name, which every pass over a form's controls asks.
struct WalkedWidget {
    QWidget* widget;
    WidgetKind kind;
    QString name;
};
// widgetsOf(root), each widget with its kind and name. While a WidgetWalk of `root` lives they are
// read once for all its passes: each reading of them reached into every widget's own memory
// again. The program names its controls when it makes them, so a name taken stays the name.
QList<WalkedWidget> walkOf(const QWidget* root);

// While one lives, widgetsOf(root) gives again the list it took of that root: each step of a
// confirmation passes over every control of the form, and the form keeps its shape meanwhile. A
// widget added, removed or raised anywhere makes the next pass walk the form again. One at a
// time: another made while one lives does nothing.
class WidgetWalk {
public:
    explicit WidgetWalk(const QWidget* root);
    ~WidgetWalk();
    WidgetWalk(const WidgetWalk&) = delete;
    WidgetWalk& operator=(const WidgetWalk&) = delete;

private:
    bool active_ = false;
};

} // namespace velmor
