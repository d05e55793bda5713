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
    EXPECT_EQ(widgetsOf(&root), root.findChildren<QWidget*>());
    EXPECT_TRUE(widgetsOf(nullptr).isEmpty());
    EXPECT_TRUE(widgetsOf(new QLabel(&root)).isEmpty());
}

} // namespace
