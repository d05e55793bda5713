#include "framework/widgetkind.h"

#include "framework/commandbar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

namespace velmor {

namespace {

WidgetKind classify(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w))
        return WidgetKind::LineEdit;
    if (qobject_cast<const QTextEdit*>(w))
        return WidgetKind::TextEdit;
    if (qobject_cast<const QPlainTextEdit*>(w))
        return WidgetKind::PlainText;
    if (qobject_cast<const QComboBox*>(w))
        return WidgetKind::Combo;
    if (qobject_cast<const QDateEdit*>(w))
        return WidgetKind::DateEdit;
    if (qobject_cast<const QLabel*>(w))
        return WidgetKind::Label;
    if (qobject_cast<const QTableWidget*>(w))
        return WidgetKind::Table;
    if (qobject_cast<const QTreeWidget*>(w))
        return WidgetKind::Tree;
    if (qobject_cast<const QCheckBox*>(w))
        return WidgetKind::Check;
    if (qobject_cast<const QRadioButton*>(w))
        return WidgetKind::Radio;
    if (qobject_cast<const QAbstractButton*>(w))
        return WidgetKind::Button;
    if (qobject_cast<const QTabWidget*>(w))
        return WidgetKind::TabWidget;
    if (qobject_cast<const QTabBar*>(w))
        return WidgetKind::TabBar;
    if (qobject_cast<const CommandBar*>(w))
        return WidgetKind::CommandBar;
    if (qobject_cast<const QToolBar*>(w))
        return WidgetKind::ToolBar;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return WidgetKind::SpinBox;
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return WidgetKind::Control;
    return WidgetKind::Frame;
}

void collect(const QObject* parent, QList<QWidget*>& out)
{
    for (QObject* child : parent->children())
        if (child->isWidgetType()) {
            out.append(static_cast<QWidget*>(child));
            collect(child, out);
        }
}

} // namespace

QList<QWidget*> widgetsOf(const QWidget* root)
{
    QList<QWidget*> out;
    if (root)
        collect(root, out);
    return out;
}

WidgetKind widgetKind(const QWidget* w)
{
    // The widgets live in the interface thread only.
    static QHash<const QMetaObject*, WidgetKind> known;
    const QMetaObject* meta = w->metaObject();
    if (const auto it = known.constFind(meta); it != known.cend())
        return *it;
    const WidgetKind kind = classify(w);
    known.insert(meta, kind);
    return kind;
}

} // namespace velmor
