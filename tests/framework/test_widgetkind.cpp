// The kind of a control and the walk over a form's widgets, against what the casts and
// findChildren tell on the same widgets.
#include "framework/commandbar.h"
#include "framework/widgetkind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace velmor;

namespace {

// A class of the program's own, below one the kinds know.
class OwnBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
};

TEST(WidgetKind, EveryControlIsOfItsMostParticularKind)
{
    QWidget root;
    const std::vector<std::pair<QWidget*, WidgetKind>> cases{
        {new QLineEdit(&root), WidgetKind::LineEdit},       {new OwnBox(&root), WidgetKind::LineEdit},
        {new QTextEdit(&root), WidgetKind::TextEdit},       {new QTextBrowser(&root), WidgetKind::TextEdit},
        {new QPlainTextEdit(&root), WidgetKind::PlainText}, {new QComboBox(&root), WidgetKind::Combo},
        {new QDateEdit(&root), WidgetKind::DateEdit},       {new QDateTimeEdit(&root), WidgetKind::SpinBox},
        {new QSpinBox(&root), WidgetKind::SpinBox},         {new QLabel(&root), WidgetKind::Label},
        {new QTableWidget(&root), WidgetKind::Table},       {new QTableView(&root), WidgetKind::Control},
        {new QTreeWidget(&root), WidgetKind::Tree},         {new QListWidget(&root), WidgetKind::Control},
        {new QCheckBox(&root), WidgetKind::Check},          {new QRadioButton(&root), WidgetKind::Radio},
        {new QPushButton(&root), WidgetKind::Button},       {new QToolButton(&root), WidgetKind::Button},
        {new QTabWidget(&root), WidgetKind::TabWidget},     {new QTabBar(&root), WidgetKind::TabBar},
        {new CommandBar(&root), WidgetKind::CommandBar},    {new QToolBar(&root), WidgetKind::ToolBar},
        {new QGroupBox(&root), WidgetKind::Frame},          {new QWidget(&root), WidgetKind::Frame},
    };
    // Asked twice: the second answer comes from what the first one found.
    for (int round = 0; round < 2; ++round)
        for (const auto& [w, kind] : cases)
            EXPECT_EQ(widgetKind(w), kind) << w->metaObject()->className() << " round " << round;
}

// The walk with each widget's kind and name, as widgetKind and objectName tell them now, in the
// order findChildren gives.
QStringList walked(const QWidget* root)
{
    QStringList out;
    for (const WalkedWidget& w : walkOf(root))
        out << QStringLiteral("%1 %2 %3").arg(quintptr(w.widget)).arg(int(w.kind)).arg(w.name);
    return out;
}

QStringList found(const QWidget* root)
{
    QStringList out;
    for (const QWidget* w : root->findChildren<QWidget*>())
        out << QStringLiteral("%1 %2 %3").arg(quintptr(w)).arg(int(widgetKind(w))).arg(w->objectName());
    return out;
}

TEST(WidgetKind, TheWalkGivesWhatFindChildrenGivesInItsOrder)
{
    QWidget root;
    auto* layout = new QVBoxLayout(&root); // objects that are no widgets are passed over
    auto* frame = new QGroupBox(&root);
    layout->addWidget(frame);
    new QLineEdit(frame);
    auto* tabs = new QTabWidget(frame);
    tabs->addTab(new QLabel(QStringLiteral("uno")), QStringLiteral("Uno"));
    tabs->addTab(new QTableWidget(3, 2), QStringLiteral("Dos"));
    new QComboBox(&root);
    new QObject(frame);
    frame->setObjectName(QStringLiteral("Datos"));
    EXPECT_EQ(widgetsOf(&root), root.findChildren<QWidget*>());
    EXPECT_EQ(walked(&root), found(&root));
    EXPECT_TRUE(widgetsOf(nullptr).isEmpty());
    EXPECT_TRUE(walkOf(nullptr).isEmpty());
    EXPECT_TRUE(widgetsOf(new QLabel(&root)).isEmpty());
}

// While a walk is kept, every pass gives what findChildren gives at that moment: after a widget is
// added, deleted, taken out or raised the kept list is walked again, and no pass meets a widget
// that is gone. Another root is walked as it stands, and once the walk ends nothing is kept.
TEST(WidgetKind, AKeptWalkFollowsEveryChangeOfTheWidgets)
{
    QWidget root, other;
    auto* frame = new QGroupBox(&root);
    frame->setObjectName(QStringLiteral("Marco_frm"));
    auto* box = new QLineEdit(frame);
    box->setObjectName(QStringLiteral("Nomb_trb"));
    new QLineEdit(&other);
    const auto same = [&](const char* when) {
        EXPECT_EQ(widgetsOf(&root), root.findChildren<QWidget*>()) << when;
        EXPECT_EQ(widgetsOf(&other), other.findChildren<QWidget*>()) << when;
        EXPECT_EQ(walked(&root), found(&root)) << when;
        EXPECT_EQ(walked(&other), found(&other)) << when;
    };
    {
        const WidgetWalk walk(&root);
        same("al empezar");
        same("de nuevo, sin cambios");
        auto* added = new QComboBox(frame); // with the widgets it holds
        added->setObjectName(QStringLiteral("Tipo_cbx"));
        same("con un control nuevo");
        delete box;
        same("con un control borrado");
        auto* label = new QLabel(&root);
        frame->raise(); // the frame after the label now
        same("con el marco delante");
        label->setParent(&other);
        same("con un control llevado a otro");
        // A window the root owns (a dialog, a combo's popup) is walked with it.
        auto* dialog = new QWidget(frame, Qt::Dialog);
        same("con una ventana propia");
        auto* inDialog = new QLineEdit(dialog);
        same("con un control en la ventana propia");
        delete inDialog;
        same("con el control de la ventana borrado");
        // A part deleted with what it holds; a window of no one changing meanwhile.
        QWidget apart;
        auto* inner = new QGroupBox(frame);
        new QLineEdit(new QGroupBox(inner));
        same("con un grupo dentro de otro");
        new QLineEdit(&apart);
        delete inner;
        same("con el grupo borrado entero");
        const WidgetWalk second(&other); // a second walk keeps nothing
        delete added;
        same("con la segunda viva");
    }
    new QLabel(frame);
    same("sin la vuelta");
}

} // namespace
