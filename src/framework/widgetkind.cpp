#include "framework/widgetkind.h"

#include "framework/commandbar.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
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

// The walk a WidgetWalk keeps, and the watch that drops it when the widgets change: every child
// event of the program passes through the application's filters. Only a change under the root
// counts: the save's own objects come and go elsewhere all the time.
class KeptWalk final : public QObject {
public:
    explicit KeptWalk(const QWidget* root) : root(root) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ChildAdded:
            if (const QObject* child = static_cast<QChildEvent*>(e)->child();
                (!child || child->isWidgetType()) && under(watched))
                taken = false;
            break;
        case QEvent::ChildRemoved: // a widget being deleted no longer says it is one
        case QEvent::ZOrderChange:
            if (under(watched))
                taken = false;
            break;
        default:
            break;
        }
        return false;
    }
    // The root or inside it, across the windows it owns (a combo's popup, a dialog), as the walk
    // goes.
    bool under(const QObject* o) const
    {
        for (; o; o = o->parent())
            if (o == root)
                return true;
        return false;
    }
    const QWidget* root;
    QList<QWidget*> all;
    bool taken = false;
    // `all` with kinds and names, once a pass asked for them.
    QList<WalkedWidget> walked;
    bool described = false;
};

KeptWalk* kept = nullptr;

} // namespace

QList<QWidget*> widgetsOf(const QWidget* root)
{
    if (kept && root == kept->root) {
        if (!kept->taken) {
            kept->all.clear();
            collect(root, kept->all);
            kept->taken = true;
            kept->described = false;
        }
        return kept->all;
    }
    QList<QWidget*> out;
    if (root)
        collect(root, out);
    return out;
}

namespace {

QList<WalkedWidget> described(const QList<QWidget*>& all)
{
    QList<WalkedWidget> out;
    out.reserve(all.size());
    for (QWidget* w : all)
        out.append({w, widgetKind(w), w->objectName()});
    return out;
}

} // namespace

QList<WalkedWidget> walkOf(const QWidget* root)
{
    if (kept && root == kept->root) {
        if (!kept->taken || !kept->described) {
            const QList<QWidget*> all = widgetsOf(root);
            kept->walked = described(all);
            kept->described = true;
        }
        return kept->walked;
    }
    return described(widgetsOf(root));
}

WidgetWalk::WidgetWalk(const QWidget* root)
{
    if (kept || !root || !QCoreApplication::instance())
        return;
    kept = new KeptWalk(root);
    QCoreApplication::instance()->installEventFilter(kept);
    active_ = true;
}

WidgetWalk::~WidgetWalk()
{
    if (!active_)
        return;
    delete kept; // its filter goes with it
    kept = nullptr;
}

WidgetKind widgetKind(const QWidget* w)
{
    // The widgets live in the interface thread only.
    static QHash<const QMetaObject*, WidgetKind> known;
    // A pass meets long runs of one class (a panel's boxes, a page's frames).
    static const QMetaObject* lastMeta = nullptr;
    static WidgetKind lastKind = WidgetKind::Frame;
    const QMetaObject* meta = w->metaObject();
    if (meta == lastMeta)
        return lastKind;
    WidgetKind kind;
    if (const auto it = known.constFind(meta); it != known.cend()) {
        kind = *it;
    } else {
        kind = classify(w);
        known.insert(meta, kind);
    }
    lastMeta = meta;
    lastKind = kind;
    return kind;
}

} // namespace velmor
