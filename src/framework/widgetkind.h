#pragma once

#include <QList>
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

} // namespace velmor
