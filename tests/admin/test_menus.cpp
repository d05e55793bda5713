/*
 * Drives the menu windows as a user would, with clicks and keys, over a small menu that is written
 * to the database before each test. A test logs a user in, gives grants to the user or the work
 * group, opens a window and compares its tree or buttons as lines of text. That order matters,
 * because the grants are stored under the logged user's key and the windows read them from the
 * tables when they open or are refilled. Most codes open a StubForm, so what counts is which form
 * opens and in what state. The tests of the pop-up menu and of list views at the end need no menu
 * data.
 */
#include "admin/FrmBARR.h"
#include "admin/FrmMENI.h"
#include "admin/FrmMENU.h"
#include "admin/dispatch.h"
#include "admin/forms.h"
#include "admin/menutree.h"
#include "admin/plusKey.h"
#include "admin/popupmenu.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/listviews.h"
#include "framework/lookups.h"

#include "support/casenames.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace velmor::test {
namespace {

// A stand-in for the windows the menu codes open.
class StubForm final : public Form {
public:
    // The class name becomes the object name, by which opened() finds the form. The hidden
    // Area_fij label is there to receive the text that an item of the prefix tree hands to its
    // form.
    explicit StubForm(const QString& name) : Form(name, name.toUpper())
    {
        // With the ABM bar the form has actions such as Nuevo, which the "+" key tests expect to
        // be running once the form is open.
        Arma_bar({QStringLiteral("ABM")});
        auto* area = new QLabel(this);
        area->setObjectName(QStringLiteral("Area_fij"));
        area->hide();
        addToBody(area);
    }
};

// A three-level menu. Its order numbers run against the codes, and "KP" names a parent that
// is not there.
struct Item {
    // Upper-case code of the item. Its letters do not place the item in the tree; the parent field
    // does.
    const char* code;
    // Empty for an item at the top. A parent that is not in the table, such as "K", leaves the
    // item at the top as well.
    const char* parent;
    const char* name;
    // Falls from 9 to 2 while the codes rise, so a tree sorted by it would come out reversed. The
    // shapes expected below are in code order.
    int order;
    // "F" is a folder, which opens nothing, and "P" an item that opens a form.
    const char* type;
    // "A" is active, "B" inactive. The inactive GNE still appears to full-access users, and the
    // prefix tree marks it Condicional and does not open it.
    const char* state;
};
const Item Menu[] = {
    {"G", "", "Estudios", 9, "F", "A"},
    {"GA", "G", "Resultados", 8, "P", "A"}, // FrmESTU
    {"GN", "G", "Consultas", 7, "F", "A"},
    {"GNB", "GN", "General", 6, "P", "A"},         // FrmCEST
    {"GNE", "GN", "Por Profesional", 5, "P", "B"}, // inactive
    {"KP", "K", "Prácticas", 4, "P", "A"},         // FrmPRAC
    {"V", "", "Personas", 3, "F", "A"},
    {"VC", "V", "Profesionales", 2, "P", "A"}, // FrmPROF
};

// Common ground of the menu tests: the menu above in the table, neither grants nor bar entries,
// and stub forms behind the codes. Nobody is logged in by this class; each test, or a derived
// SetUp(), calls user().
class MenuTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        for (const char* t : {"PRESTACI_PRIN", "PRESTACI_USUA", "PRESTACI_BARR"})
            ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [%1]").arg(QString::fromLatin1(t))));
        // Names hold accents, so they are read as UTF-8; as Latin-1, "Prácticas" would come out
        // garbled. The other fields are plain ASCII.
        for (const Item& i : Menu)
            ASSERT_TRUE(
                Grab_sql(QStringLiteral("insert into [PRESTACI_PRIN] (pres_prs, pres_prs_madr, nomb_prs, "
                                        "orde_prs, tipo_prs, esta_prs) values (%1, %2, %3, %4, %5, %6)")
                             .arg(Lite_txt(QString::fromLatin1(i.code)), Lite_txt(QString::fromLatin1(i.parent)),
                                  Lite_txt(QString::fromUtf8(i.name)), Lite_num(i.order),
                                  Lite_txt(QString::fromLatin1(i.type)), Lite_txt(QString::fromLatin1(i.state)))));
        // Each factory keeps its own copy of the name, because it runs when a code is opened, long
        // after this loop has ended.
        for (const char* f : {"FrmESTU", "FrmCEST", "FrmPROF", "FrmTURN", "FrmPRAC"})
            registerForm(QString::fromLatin1(f), [n = QString::fromLatin1(f)] { return new StubForm(n); });
        installMenuHooks(frame.get());
    }

    // A work group, and a user of the level in it; the user is logged in.
    int group() { return fixture::group(QStringLiteral("GR%1").arg(++serial_), QStringLiteral("GRUPO")); }
    // Logs in a new user with a code of its own and returns the key that grant() takes; groupKey 0
    // means no group. The group is written to the row after the login, so a group remembered at
    // login time would not be this one.
    int user(const QString& level, int groupKey = 0)
    {
        const int key = logIn(QStringLiteral("US%1").arg(++serial_), level);
        if (groupKey)
            Grab_sql(
                QStringLiteral("update [USUARIOS_PRIN] set usua_rgt_grup=%1 where usua_rgt=%2").arg(groupKey).arg(key));
        return key;
    }
    // The key may be a user's or a group's, since both kinds of grant are rows of PRESTACI_USUA
    // under usua_rgt.
    static void grant(int key, const QStringList& codes)
    {
        for (const QString& c : codes)
            ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_USUA] (pres_pru, usua_rgt) values (%1, %2)")
                                     .arg(Lite_txt(c))
                                     .arg(key)));
    }
    // The user may use every action of the process.
    static void allowActions(const QString& process)
    {
        // The actions are stored as one text in which each name is closed by a comma, the last one
        // too. The row is for the logged user, so user() has to come first.
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PROCESOS_USUA] (proc_pcu, usua_pcu, acti_pcu) "
                                            "values (%1, %2, 'Nuevo,Abrir,Ver,Anular,Eliminar,')")
                                 .arg(Lite_txt(process), Lite_txt(par().Usua_par))));
    }

    // The tree of a menu window.
    static QTreeWidget* menuTree(QWidget* w) { return find<QTreeWidget>(w, QStringLiteral("Menu_tvw")); }

    // The tree as lines "code text [image]", indented two blanks a level.
    static QStringList shape(QTreeWidget* tree)
    {
        QStringList lines;
        // The iterator also visits nodes inside collapsed branches, so a tree need not be expanded
        // to be compared. The indent comes from counting parents: GNB under GN under G has two,
        // which gives four blanks.
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QString(depth * 2, QLatin1Char(' ')) + nodeCode(*it) + QLatin1Char(' ') + (*it)->text(0)
                         + QStringLiteral(" [") + nodeImage(*it) + QLatin1Char(']');
        }
        return lines;
    }

    // The forms of a class open in the frame.
    QList<Form*> opened(const QString& cls) const
    {
        // Counts by object name, so several open copies of a class show up as several entries.
        QList<Form*> list;
        for (Form* f : frame->forms())
            if (f->objectName() == cls)
                list << f;
        return list;
    }
    QString status() const { return frame->statusBar()->currentMessage(); }

    static void click(QTreeWidget* tree, const QString& code)
    {
        // A fatal assertion in a helper leaves the helper and not the test, so after a missing
        // node the calling test goes on to its own checks.
        QTreeWidgetItem* node = findNode(tree, code);
        ASSERT_TRUE(node) << code.toStdString();
        // Scrolled into view first, because the click lands at a point of the viewport. A node
        // inside a collapsed branch has no rectangle to click, which is why callers expand the
        // tree before.
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
        pump();
    }
    static void enter(QTreeWidget* tree, const QString& code)
    {
        QTreeWidgetItem* node = findNode(tree, code);
        ASSERT_TRUE(node) << code.toStdString();
        tree->setCurrentItem(node);
        // The key goes to the tree itself and acts on the current item, so the item is made
        // current before Return is pressed.
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);
        pump();
    }

    static inline int serial_ = 0; // user and group codes are unique over the process
};

// ---- the menu tree ----

class MenuTree : public MenuTest {
protected:
    // Opens the menu and lets it settle, so the tree can be read straight away. The login and the
    // grants have to be in place by then.
    FrmMENU* menu()
    {
        FrmMENU* m = FrmMENU::Most_men();
        settle(m);
        return m;
    }
};

TEST_F(MenuTree, ShowsOwnAndGroupGrantsTogetherEachOnce)
{
    const int g = group();
    const int u = user(QStringLiteral("6"), g);
    grant(u, {"G", "GA", "GN", "GNB"});
    grant(g, {"G", "V", "VC"});
    FrmMENU* m = menu();
    // Own and group grants make seven rows, but "G" is in both and appears once, which leaves six
    // lines. GNE was granted to neither and is absent.
    EXPECT_EQ(shape(menuTree(m)),
              (QStringList{"G Estudios [Carpeta]", "  GA Resultados [Play]", "  GN Consultas [Carpeta]",
                           "    GNB General [Play]", "V Personas [Carpeta]", "  VC Profesionales [Play]"}));
    EXPECT_EQ(nodeCode(menuTree(m)->currentItem()), QStringLiteral("G"));
    EXPECT_EQ(m->helpTopic(), QStringLiteral("01"));
    EXPECT_TRUE(m->windowTitle().startsWith(QStringLiteral("MENÚ (")));
}

TEST_F(MenuTree, GroupGrantsAloneAreEnough)
{
    const int g = group();
    user(QStringLiteral("6"), g);
    grant(g, {"V", "VC"});
    EXPECT_EQ(shape(menuTree(menu())), (QStringList{"V Personas [Carpeta]", "  VC Profesionales [Play]"}));
}

TEST_F(MenuTree, WithoutGrantsNothingIsShown)
{
    const int g = group();
    const int other = user(QStringLiteral("6"), g);
    grant(other, {"G", "GA"}); // somebody else's grants reach nobody else
    user(QStringLiteral("7"), g);
    FrmMENU* m = menu();
    EXPECT_EQ(menuTree(m)->topLevelItemCount(), 0);
    // The environment has a menu: no exchange window, nothing told.
    EXPECT_EQ(frame->forms().size(), 1);
    EXPECT_TRUE(status().isEmpty());
}

TEST_F(MenuTree, GrantedItemWithoutItsParentStaysReachable)
{
    const int u = user(QStringLiteral("6"));
    grant(u, {"GNB", "KP"});
    // GNB was granted without GN, and the parent of KP does not exist. Both go to the top of the
    // tree, where the user can still open them.
    EXPECT_EQ(shape(menuTree(menu())), (QStringList{"GNB General [Play]", "KP Prácticas [Play]"}));
}

struct LevelCase {
    // The level is kept as text. "10" is among the cases because a comparison as text would put it
    // below "8" and hide the full menu.
    const char* level;
    // True when the level shows the whole menu whatever the grants are. That begins at 8.
    bool everything;
};

// GoogleTest finds this overload by the argument's type and prints a case with it instead of
// showing its raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

class MenuTreeLevels : public MenuTree, public testing::WithParamInterface<LevelCase> {};

TEST_P(MenuTreeLevels, FullAccessSeesEveryItemWithItsCode)
{
    const int u = user(QString::fromLatin1(GetParam().level));
    // These two grants are the complete tree at level 7. From level 8 on they make no difference:
    // all eight items appear, and the runnable ones carry their code in parentheses.
    grant(u, {"V", "VC"});
    const QStringList got = shape(menuTree(menu()));
    if (GetParam().everything)
        // The whole table, placed by pres_prs_madr; a missing parent puts the item at the top.
        EXPECT_EQ(got,
                  (QStringList{"G Estudios [Carpeta]", "  GA Resultados (GA) [Play]", "  GN Consultas [Carpeta]",
                               "    GNB General (GNB) [Play]", "    GNE Por Profesional (GNE) [Play]",
                               "KP Prácticas (KP) [Play]", "V Personas [Carpeta]", "  VC Profesionales (VC) [Play]"}));
    else
        EXPECT_EQ(got, (QStringList{"V Personas [Carpeta]", "  VC Profesionales [Play]"}));
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuTreeLevels,
                         testing::Values(LevelCase{"7", false}, LevelCase{"8", true}, LevelCase{"9", true},
                                         LevelCase{"10", true}),
                         velmor::test::ReadableName());

TEST_F(MenuTree, OpensRunnableItemsAndStaysOpen)
{
    user(QStringLiteral("8"));
    FrmMENU* m = menu();
    QTreeWidget* tree = menuTree(m);
    tree->expandAll();
    // GN and V are folders. Neither Return nor a click on them opens anything, so the menu stays
    // the only form in the frame.
    enter(tree, QStringLiteral("GN"));
    click(tree, QStringLiteral("V"));
    EXPECT_EQ(frame->forms().size(), 1);

    enter(tree, QStringLiteral("GA"));
    ASSERT_EQ(opened(QStringLiteral("FrmESTU")).size(), 1);
    Form* estu = opened(QStringLiteral("FrmESTU")).first();
    // The form receives the menu code it was opened by as its help topic.
    EXPECT_EQ(estu->helpTopic(), QStringLiteral("GA"));
    // A form opened from the tree comes with Cierre clear, while the quick-access bar and the "+"
    // key open theirs with it ticked.
    EXPECT_FALSE(estu->Cierre()->isChecked());

    click(tree, QStringLiteral("VC"));
    EXPECT_EQ(opened(QStringLiteral("FrmPROF")).size(), 1);
    EXPECT_EQ(FrmMENU::instance(), m);
}

TEST_F(MenuTree, AFormOpenedFromTheTreeTakesTheKeyboard)
{
    ASSERT_TRUE(
        Grab_sql("insert into [PRESTACI_PRIN] (pres_prs, pres_prs_madr, nomb_prs, orde_prs, tipo_prs, esta_prs) "
                 "values ('Y', '', 'Sistema', 1, 'F', 'A'), ('YA', 'Y', 'Usuarios', 1, 'P', 'A')"));
    user(QStringLiteral("8"));
    QTreeWidget* tree = menuTree(menu());
    tree->expandAll();
    enum class By { Click, DoubleClick, Enter };
    for (const By by : {By::DoubleClick, By::Click, By::Enter}) {
        SCOPED_TRACE(int(by));
        if (by == By::Click) {
            click(tree, QStringLiteral("YA"));
        } else if (by == By::DoubleClick) {
            // As the window system sends it: a click, then a second press that is a double-click.
            click(tree, QStringLiteral("YA"));
            // The first press has already opened the form. The second must neither open another
            // one nor bring the keyboard back to the tree.
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                               tree->visualItemRect(findNode(tree, QStringLiteral("YA"))).center());
            pump();
        } else {
            enter(tree, QStringLiteral("YA"));
        }
        ASSERT_EQ(opened(QStringLiteral("FrmUSUA")).size(), 1);
        Form* usua = opened(QStringLiteral("FrmUSUA")).first();
        // The focus may be on the form itself or on any field inside it; both count as having the
        // keyboard.
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f && (f == usua || usua->isAncestorOf(f))) << (f ? f->objectName().toStdString() : "none");
        // The form's own keys answer at once, with no click into it first.
        scriptedUi().expect(QStringLiteral("Recuerde Utilizar F12 para Cerrar las Ventanas !!"));
        // The key is sent to whatever has the focus, as a real keyboard would do it. Sent to the
        // form directly, it would prove nothing about the focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        EXPECT_TRUE(scriptedUi().allShown());
        EXPECT_EQ(frame->area()->activeSubWindow()->widget(), usua);
        // Closed in each round, so that the next way of opening starts without the form and again
        // finds exactly one.
        usua->Cier_frm(CloseReason::Program);
        pump();
    }
}

TEST_F(MenuTree, TheTreeHasTheKeyboardWhenShown)
{
    user(QStringLiteral("8"));
    QTreeWidget* tree = menuTree(menu());
    // A tree with a single item would give the Down key below nowhere to go.
    ASSERT_GT(tree->topLevelItemCount(), 1);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_NE(tree->currentItem(), tree->topLevelItem(0));
}

// A label wider than the window's first width is shown whole: the window widens to it, up to half
// the frame's room, and beyond that the tree scrolls sideways to it.
TEST_F(MenuTree, LongLabelsAreShownWhole)
{
    const int u = user(QStringLiteral("9"));
    grant(u, {"V", "VC", "VP"});
    Grab_sql("update [PRESTACI_PRIN] set nomb_prs = 'CONSOLA DE ADMINISTRACIÓN DE USUARIOS Y GRUPOS DE TRABAJO' "
             "where pres_prs = 'VC'");
    // The window may take half the frame. Half of 1366 has room for the long label, so no sideways
    // scrolling is expected; half of 640 has not, so the tree must scroll.
    for (const int room : {1366, 640}) {
        SCOPED_TRACE(room);
        frame->resize(room, 768 - 70);
        pump();
        FrmMENU* m = menu();
        QTreeWidget* tree = menuTree(m);
        tree->expandAll();
        pump();
        QTreeWidgetItem* node = findNode(tree, QStringLiteral("VC"));
        ASSERT_TRUE(node);
        // The label ends at its left edge in the tree plus the width of its text, and the column
        // has to reach at least that far. The left edge includes the indent of the second level.
        EXPECT_GE(tree->header()->sectionSize(0),
                  tree->visualItemRect(node).left() + tree->fontMetrics().horizontalAdvance(node->text(0)));
        EXPECT_LE(m->parentWidget()->width(), frame->area()->viewport()->width() / 2);
        if (room == 1366)
            EXPECT_EQ(tree->horizontalScrollBar()->maximum(), 0) << tree->viewport()->width();
        else
            EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
        // The menu is a single window, so it is closed here for the next round to open a new one
        // and fit it to the other frame width.
        m->Cier_frm();
        pump();
    }
}

// The tree is the whole window: the room a form's frames leave below them is the tree's here.
TEST_F(MenuTree, TheTreeFillsItsWindow)
{
    user(QStringLiteral("8"));
    FrmMENU* m = menu();
    pump();
    const QWidget* body = m->bodyArea()->viewport();
    // Up to 24 pixels of the body may stay free for margins; more would be room the tree leaves
    // unused.
    EXPECT_GE(menuTree(m)->height(), body->height() - 24) << body->height();
}

TEST_F(MenuTree, OneWindowRefilledByF5AndRebuiltAfterClosing)
{
    // Marks the session as one with a logged user, to whom the farewell further down is addressed.
    inicio().loggedIn = true;
    const int u = user(QStringLiteral("6"));
    grant(u, {"V"});
    FrmMENU* m = menu();
    ASSERT_EQ(menuTree(m)->topLevelItemCount(), 1);
    // With no current item left, F5 has to choose one itself. It is checked below to be the first,
    // "G".
    menuTree(m)->setCurrentItem(nullptr);

    // F9 in any window brings the same menu forward.
    key(m, Qt::Key_F9);
    EXPECT_EQ(FrmMENU::instance(), m);
    EXPECT_EQ(opened(QStringLiteral("FrmMENU")).size(), 1);

    // Granted while the window is open; F5 fills the tree again from the tables and brings these
    // in.
    grant(u, {"G", "GA"});
    key(m, Qt::Key_F5);
    EXPECT_EQ(shape(menuTree(m)),
              (QStringList{"G Estudios [Carpeta]", "  GA Resultados [Play]", "V Personas [Carpeta]"}));
    EXPECT_EQ(nodeCode(menuTree(m)->currentItem()), QStringLiteral("G"));

    // The last window of a logged user: closing it thanks him.
    scriptedUi().expect(QStringLiteral("Gracias por Utilizar test_admin !!"));
    key(m, Qt::Key_F12);
    pump();
    EXPECT_FALSE(FrmMENU::instance());
    grant(u, {"GN"});
    FrmMENU* again = menu();
    // Compared with null and not with m, because the closed window is gone and a new one may lie
    // at the same address.
    EXPECT_NE(FrmMENU::instance(), nullptr);
    // G and V are the two top items. GN, granted after the window was closed, goes below G and
    // does not add a third.
    EXPECT_EQ(menuTree(again)->topLevelItemCount(), 2);
    EXPECT_EQ(findNode(menuTree(again), QStringLiteral("GN"))->parent(),
              findNode(menuTree(again), QStringLiteral("G")));
}

TEST_F(MenuTree, EmptyEnvironmentOpensTheMenuExchange)
{
    ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [PRESTACI_PRIN]")));
    user(QStringLiteral("8"));
    FrmMENU* m = menu();
    EXPECT_EQ(menuTree(m)->topLevelItemCount(), 0);
    // An empty menu leads to code XDBB. Its form is not registered yet at this point, so the
    // status bar tells that it is not available.
    EXPECT_EQ(status(), QStringLiteral("XDBB: Prestación No Disponible en Esta Versión"));

    // Registered only now, so that the same code can succeed when F5 fills the tree a second time.
    registerForm(QStringLiteral("FrmIMEN"), [] { return new StubForm(QStringLiteral("FrmIMEN")); });
    m->setFocus();
    key(m, Qt::Key_F5);
    ASSERT_EQ(opened(QStringLiteral("FrmIMEN")).size(), 1);
    Form* exchange = opened(QStringLiteral("FrmIMEN")).first();
    EXPECT_EQ(exchange->helpTopic(), QStringLiteral("XDBB"));
    // Unlike the forms opened from an item of the tree, the exchange window comes with Cierre
    // ticked.
    EXPECT_TRUE(exchange->Cierre()->isChecked());
}

// ---- the prefix tree ----

struct BranchCase {
    // Code at which the branch starts; an empty one stands for the whole menu.
    const char* prefix;
    QStringList own;
    // Used only when the user's own grants have nothing inside the branch. The main tree differs:
    // it joins both.
    QStringList group;
    const char* level;
    // Expected lines as shape() gives them. The picture tells what an item can do: Prohibido for
    // folders, Autorizado for active items, Condicional for inactive ones.
    QStringList shape;
};

void PrintTo(const BranchCase& c, std::ostream* os)
{
    *os << "prefix '" << c.prefix << "' own " << c.own.join(QLatin1Char(',')).toStdString() << " group "
        << c.group.join(QLatin1Char(',')).toStdString() << " level " << c.level;
}

class PrefixTree : public MenuTest, public testing::WithParamInterface<BranchCase> {
protected:
    // Opens the prefix tree and waits until its window is active before the tree is read or
    // receives keys.
    FrmMENI* branch(const QString& prefix)
    {
        FrmMENI* w = FrmMENI::Most_ctx(prefix, frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        pump();
        return w;
    }
};

TEST_P(PrefixTree, ShowsOwnElseGroupElseFullAccessItemsOfTheBranch)
{
    const BranchCase& c = GetParam();
    const int g = group();
    const int u = user(QString::fromLatin1(c.level), g);
    grant(u, c.own);
    grant(g, c.group);
    FrmMENI* w = branch(QString::fromLatin1(c.prefix));
    EXPECT_EQ(shape(menuTree(w)), c.shape);
    // Nothing is opened from the window in these cases, and opening an item is what would close
    // it, so it is closed here.
    w->close();
}

// The last two cases guard the search by prefix. Put unescaped into a LIKE pattern, "_" would
// match any letter and "G%" the whole G branch; as plain characters they match no code, so the
// tree is empty even at level 8.
INSTANTIATE_TEST_SUITE_P(
    Branches, PrefixTree,
    testing::Values(
        BranchCase{"G",
                   {"G", "GN", "GNE"},
                   {},
                   "6",
                   {"G Estudios [Prohibido]", "  GN Consultas [Prohibido]", "    GNE Por Profesional [Condicional]"}},
        // The parent of the prefix is above the branch: the prefix's item is the top node.
        BranchCase{
            "GN", {"G", "GN", "GNE"}, {}, "6", {"GN Consultas [Prohibido]", "  GNE Por Profesional [Condicional]"}},
        // An empty prefix is the whole menu; own grants win over the group's.
        BranchCase{"", {"G", "GA"}, {"V", "VC"}, "6", {"G Estudios [Prohibido]", "  GA Resultados [Autorizado]"}},
        // Own grants outside the branch: the group's items of the branch.
        BranchCase{
            "GN", {"V", "VC"}, {"G", "GN", "GNB"}, "6", {"GN Consultas [Prohibido]", "  GNB General [Autorizado]"}},
        BranchCase{"G", {}, {}, "6", {}},
        BranchCase{"G",
                   {},
                   {},
                   "8",
                   {"G Estudios [Prohibido]", "  GA Resultados [Autorizado]", "  GN Consultas [Prohibido]",
                    "    GNB General [Autorizado]", "    GNE Por Profesional [Condicional]"}},
        BranchCase{"GN",
                   {},
                   {},
                   "8",
                   {"GN Consultas [Prohibido]", "  GNB General [Autorizado]", "  GNE Por Profesional [Condicional]"}},
        // A wildcard in the prefix is a character like any other.
        BranchCase{"_", {}, {}, "8", {}}, BranchCase{"G%", {}, {}, "8", {}}),
    velmor::test::ReadableName());

// Uses the fixture of the parameterised cases but is not one of them, so GetParam() must not be
// called here.
TEST_F(PrefixTree, OpensOnlyActiveRunnableItemsThenCloses)
{
    user(QStringLiteral("8"));
    // The pointer turns null when the window is destroyed, which is how the test sees that it
    // closed itself.
    QPointer<FrmMENI> w = branch(QStringLiteral("GN"));
    QTreeWidget* tree = menuTree(w);
    tree->expandAll();
    // GNE is inactive and GN a folder. Choosing either opens nothing and leaves the window in
    // place.
    enter(tree, QStringLiteral("GNE"));
    click(tree, QStringLiteral("GN"));
    ASSERT_TRUE(w);
    EXPECT_TRUE(frame->forms().isEmpty());

    enter(tree, QStringLiteral("GNB"));
    ASSERT_EQ(opened(QStringLiteral("FrmCEST")).size(), 1);
    Form* cest = opened(QStringLiteral("FrmCEST")).first();
    // The text reaches the form through its Area_fij label; for the item "General" it is GEN.
    EXPECT_EQ(cest->findChild<QLabel*>(QStringLiteral("Area_fij"))->text(), QStringLiteral("GEN"));
    EXPECT_FALSE(cest->Cierre()->isChecked());
    EXPECT_FALSE(w);

    QPointer<FrmMENI> other = branch(QStringLiteral("V"));
    // Escape closes the window without choosing anything.
    QTest::keyClick(menuTree(other), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(other);
}

// ---- the quick-access bar ----

class QuickBar : public MenuTest {
protected:
    // The bar belongs to a user, so one is logged in before any entry is written; entry() and
    // rows() take the key from par().
    void SetUp() override
    {
        MenuTest::SetUp();
        user(QStringLiteral("6"));
    }
    // Shows the bar. While an earlier one is only hidden, this brings back the same window with
    // its entries read again.
    FrmBARR* bar()
    {
        FrmBARR* b = FrmBARR::Most_bar();
        EXPECT_TRUE(QTest::qWaitForWindowActive(b));
        pump();
        return b;
    }
    // An entry of the user's bar, for a code of the user's menu unless told otherwise.
    static void entry(int place, const QString& code, const QString& name, bool granted = true)
    {
        // Writes to the table only. A bar already on screen learns of the entry at the next bar()
        // or Llen_bar().
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [PRESTACI_BARR] (pres_prb, usua_rgt, secu_prb, tttx_prb) "
                                            "values (%1, %2, %3, %4)")
                                 .arg(Lite_txt(code), par().Urgt_par, Lite_num(place), Lite_txt(name))));
        if (granted)
            grant(par().Urgt_par.toInt(), {code});
    }
    // The buttons as "code:caption".
    static QStringList buttons(FrmBARR* b)
    {
        // The list follows the buttons from left to right and includes Nuevo, which comes after
        // the entries.
        QStringList out;
        for (QAction* a : b->Comm_bar()->actions())
            out << a->data().toString() + QLatin1Char(':') + a->text();
        return out;
    }
    // The entries in the table as "place code name".
    static QStringList rows()
    {
        // Reads the logged user's entries alone, in the order of their places, so a change made
        // for somebody else would not appear.
        QStringList out;
        for (Recordset rs = Abre_rst(QStringLiteral("select secu_prb, pres_prb, tttx_prb from [PRESTACI_BARR] "
                                                    "where usua_rgt=")
                                     + par().Urgt_par + QStringLiteral(" order by secu_prb"));
             !rs.eof(); rs.moveNext())
            out << rs.text(0) + QLatin1Char(' ') + rs.text(1) + QLatin1Char(' ') + rs.text(2);
        return out;
    }
    // Fills the entry panel as the user would and saves it.
    void save(FrmBARR* b, const QString& place, const QString& code, const QString& name)
    {
        // The place is typed before the code, because leaving the place box may change the number
        // in it. The panel closes after a save and after a repeated code, but stays open when the
        // place is refused, so callers check its state themselves.
        b->Comm_bar()->findChild<QAction*>(QStringLiteral("Nuevo"))->trigger();
        pump();
        ASSERT_TRUE(find<QFrame>(b, "Pres_act")->isVisible());
        type(b, QStringLiteral("Orde_trb"), place);
        find<QLineEdit>(b, QStringLiteral("Pres_trb"))->clear(); // the panel keeps the last code typed
        type(b, QStringLiteral("Pres_trb"), code);
        type(b, QStringLiteral("Tttx_trb"), name);
        QTest::mouseClick(find<QPushButton>(b, QStringLiteral("Acep_acc_ok")), Qt::LeftButton);
        pump();
    }
    // A digit typed into the bar, where its focus is.
    void digit(FrmBARR* b, Qt::Key k) { key(b, k); }
};

TEST_F(QuickBar, WithoutEntriesOnlyNuevoAndDigitsDoNothing)
{
    FrmBARR* b = bar();
    EXPECT_EQ(buttons(b), (QStringList{"Nuevo:Nuevo"}));
    // Nuevo is the leftmost button here, yet the digit 0 must not press it: digits belong to the
    // entries.
    digit(b, Qt::Key_0);
    EXPECT_TRUE(frame->forms().isEmpty());
    EXPECT_TRUE(b->isVisible());
}

TEST_F(QuickBar, DigitKeysOpenTheirButtonsAndHideTheBar)
{
    entry(0, "GA", "Resultados");
    entry(1, "VC", "Profesionales");
    entry(2, "AA", "Turnos");
    FrmBARR* b = bar();
    EXPECT_EQ(buttons(b), (QStringList{"GA:Resultados", "VC:Profesionales", "AA:Turnos", "Nuevo:Nuevo"}));
    const QList<QPair<Qt::Key, const char*>> keys = {
        {Qt::Key_0, "FrmESTU"}, {Qt::Key_1, "FrmPROF"}, {Qt::Key_2, "FrmTURN"}};
    for (const auto& [k, cls] : keys) {
        ASSERT_EQ(bar(), b); // F8 shows the same bar again
        digit(b, k);
        ASSERT_EQ(opened(QString::fromLatin1(cls)).size(), 1) << cls;
        // A form opened from the bar has Cierre ticked, unlike one opened from the menu tree.
        EXPECT_TRUE(opened(QString::fromLatin1(cls)).first()->Cierre()->isChecked());
        // A digit hides the bar without unloading it, which is why the next bar() returns the same
        // window.
        EXPECT_TRUE(b->isHidden());
    }
    bar();
    // Three entries answer to 0, 1 and 2. The fourth button is Nuevo, so 3 opens nothing and the
    // bar stays visible.
    digit(b, Qt::Key_3);
    EXPECT_EQ(frame->forms().size(), 3);
    EXPECT_TRUE(b->isVisible());
}

TEST_F(QuickBar, KeysCountButtonsFromTheLeft)
{
    entry(0, "GA", "Resultados");
    entry(5, "VC", "Profesionales");
    FrmBARR* b = bar();
    EXPECT_EQ(b->Comm_bar()->actions().at(1)->data().toString(), QStringLiteral("VC"));
    // The entry at place 5 is the second button, so it answers to 1. Its place number, tried next,
    // opens nothing.
    digit(b, Qt::Key_1);
    EXPECT_EQ(opened(QStringLiteral("FrmPROF")).size(), 1);
    bar();
    digit(b, Qt::Key_5);
    EXPECT_EQ(frame->forms().size(), 1);
}

TEST_F(QuickBar, ClickOpensAndUnloadsTheBar)
{
    entry(0, "VC", "Profesionales");
    FrmBARR* b = bar();
    b->Comm_bar()->actions().at(0)->trigger();
    pump();
    ASSERT_EQ(opened(QStringLiteral("FrmPROF")).size(), 1);
    EXPECT_TRUE(opened(QStringLiteral("FrmPROF")).first()->Cierre()->isChecked());
    // A click unloads the bar where a digit only hides it. The test asks instance() because b must
    // not be used any more.
    EXPECT_FALSE(FrmBARR::instance());
}

// The bar is a way into the user's own menu, not around it; and a bar kept from an earlier
// session shows the entries of whoever works now.
TEST_F(QuickBar, EntriesOutsideTheMenuOpenNothingAndTheBarFollowsTheUser)
{
    // The last argument leaves out the grant: the entry is on the bar, but its code is not in the
    // user's menu.
    entry(0, "VC", "Profesionales", false);
    FrmBARR* b = bar();
    scriptedUi().expect("Su Menú No Contempla Esta Prestación !!");
    digit(b, Qt::Key_0);
    EXPECT_TRUE(opened(QStringLiteral("FrmPROF")).isEmpty());

    user(QStringLiteral("6"));
    entry(0, "AA", "Turnos");
    // The window is the same one as before the change of user; only its buttons are read anew.
    EXPECT_EQ(bar(), b);
    EXPECT_EQ(buttons(b), (QStringList{"AA:Turnos", "Nuevo:Nuevo"}));
}

TEST_F(QuickBar, PanelAddsReplacesAndDeletesEntries)
{
    FrmBARR* b = bar();
    // A code typed in lower case is stored in upper case; the name keeps its case.
    save(b, "0", "ga", "mis Resultados");
    EXPECT_EQ(rows(), (QStringList{"0 GA mis Resultados"}));
    EXPECT_EQ(buttons(b), (QStringList{"GA:mis Resultados", "Nuevo:Nuevo"}));
    EXPECT_FALSE(find<QFrame>(b, "Pres_act")->isVisible());

    save(b, "1", "VC", "Prof");
    // A new code at a place taken replaces that entry.
    save(b, "0", "AA", "Turnos");
    EXPECT_EQ(rows(), (QStringList{"0 AA Turnos", "1 VC Prof"}));

    // An empty code deletes the entry at the place; at an empty place nothing changes.
    save(b, "0", "", "");
    // The place stays empty: "VC" keeps its place 1 and does not move down to 0.
    EXPECT_EQ(rows(), (QStringList{"1 VC Prof"}));
    save(b, "0", "", "");
    EXPECT_EQ(rows(), (QStringList{"1 VC Prof"}));
    EXPECT_EQ(buttons(b), (QStringList{"VC:Prof", "Nuevo:Nuevo"}));
}

TEST_F(QuickBar, CodeAlreadyOnTheBarIsRefused)
{
    entry(0, "GA", "Resultados");
    entry(1, "VC", "Profesionales");
    FrmBARR* b = bar();
    for (const char* place : {"0", "1"}) { // elsewhere, and its own place again
        scriptedUi().expect(QStringLiteral("Ya Existe Esta Prestación !!"));
        save(b, place, "VC", "Otro");
        EXPECT_EQ(rows(), (QStringList{"0 GA Resultados", "1 VC Profesionales"}));
        // A repeated code closes the panel and keeps the table as it was, while a place out of
        // range leaves the panel open for correction.
        EXPECT_FALSE(find<QFrame>(b, "Pres_act")->isVisible());
        EXPECT_EQ(buttons(b), (QStringList{"GA:Resultados", "VC:Profesionales", "Nuevo:Nuevo"}));
    }
}

TEST_F(QuickBar, OrderBoxProposesTheNextPlaceAndCutsLargerOnes)
{
    entry(0, "GA", "Resultados");
    entry(1, "VC", "Profesionales");
    FrmBARR* b = bar();
    b->Comm_bar()->findChild<QAction*>(QStringLiteral("Nuevo"))->trigger();
    pump();
    auto* orde = find<QLineEdit>(b, QStringLiteral("Orde_trb"));
    // The number stays as typed while the box has the focus. Moving on to the code box cuts it:
    // places 0 and 1 are taken, so 7 becomes 2, the next one.
    type(b, QStringLiteral("Orde_trb"), "7");
    EXPECT_EQ(orde->text(), QStringLiteral("7"));
    type(b, QStringLiteral("Pres_trb"), "aa ");
    EXPECT_EQ(orde->text(), QStringLiteral("2"));
    // Entering the box with Tab proposes the next place again, so the 1 set here gives way to 2.
    orde->setText(QStringLiteral("1"));
    orde->setFocus(Qt::TabFocusReason);
    pump();
    EXPECT_EQ(orde->text(), QStringLiteral("2"));
    type(b, QStringLiteral("Tttx_trb"), "t");
    // The code typed as "aa " has lost its blank and is in upper case once the box is left.
    EXPECT_EQ(find<QLineEdit>(b, QStringLiteral("Pres_trb"))->text(), QStringLiteral("AA"));

    // Cancel closes the panel and saves nothing.
    QTest::mouseClick(find<QPushButton>(b, QStringLiteral("Acep_acc_nok")), Qt::LeftButton);
    pump();
    EXPECT_FALSE(find<QFrame>(b, "Pres_act")->isVisible());
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(QuickBar, PlacesOutsideZeroToNineAreRefused)
{
    FrmBARR* b = bar();
    scriptedUi().expect(QStringLiteral("El Orden Debe Ser un Número Entre 0 y 9 !!"));
    // A negative place is refused at the acceptance, and neither an entry nor a change of the bar
    // results from it.
    save(b, "-1", "GA", "Resultados");
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(find<QFrame>(b, "Pres_act")->isVisible()); // the user may correct the place
    // A place that is no number is told as it is left and at the acceptance, never place 0.
    scriptedUi().expect(QStringLiteral("Orden no es un Número Válido !!"));
    scriptedUi().expect(QStringLiteral("El Orden Debe Ser un Número Entre 0 y 9 !!"));
    save(b, "1x", "GA", "Resultados");
    EXPECT_TRUE(scriptedUi().allShown());
    EXPECT_TRUE(rows().isEmpty());

    // With ten entries the box proposes place 10, which has no digit.
    for (int i = 0; i < 10; ++i)
        entry(i, QStringLiteral("C%1").arg(i), QString());
    // The ten entries went straight into the table, so the bar is filled again to make the order
    // box count them.
    b->Llen_bar();
    scriptedUi().expect(QStringLiteral("El Orden Debe Ser un Número Entre 0 y 9 !!"));
    // The order box is emptied after the code is typed and then left, so the 10 read below is the
    // box's own proposal.
    type(b, QStringLiteral("Pres_trb"), "GA");
    type(b, QStringLiteral("Orde_trb"), "");
    type(b, QStringLiteral("Tttx_trb"), "");
    EXPECT_EQ(find<QLineEdit>(b, QStringLiteral("Orde_trb"))->text(), QStringLiteral("10"));
    // Calls the handler of the accept button directly. Place 10 is out of range, so the table
    // keeps its ten entries and GA is not among them.
    b->Acep_acc_ok_Click();
    EXPECT_EQ(rows().size(), 10);
    EXPECT_EQ(Rspt_sql(QStringLiteral("select count(*) from [PRESTACI_BARR] where pres_prb='GA'")),
              QStringLiteral("0"));
}

// ---- the "+" key ----

class PlusKey : public MenuTest {
protected:
    // Replaces the search window by a recorder that notes type and filter as "PROF|filter", so a
    // test can see which search was asked for without a window opening. The box starts with its
    // text as it is once the "+" has been typed.
    void SetUp() override
    {
        MenuTest::SetUp();
        lookupWindows().searchModal = [this](const QString& type, QWidget*, const QString& filter) {
            searches << type + QLatin1Char('|') + filter;
        };
        box.setText(QStringLiteral("12+"));
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture, so it is removed before the fixture is
        // destroyed.
        lookupWindows().searchModal = nullptr;
        MenuTest::TearDown();
    }
    // The user's detail row with rest_usd, or none when rest is null.
    static void restricted(int key, const char* rest)
    {
        // A rest_usd of 1 ties the "+" key to the user's menu and 0 lets it jump anywhere. Having
        // no row counts like 1.
        ASSERT_TRUE(Elim_sql(QStringLiteral("delete from [USUARIOS_DETA] where usua_rgt=%1").arg(key)));
        if (rest) {
            ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [USUARIOS_DETA] (usua_rgt, rest_usd) values (%1, %2)")
                                     .arg(key)
                                     .arg(QString::fromLatin1(rest))));
        }
    }

    QStringList searches;
    QLineEdit box;
};

// The actions a pop-up offers, in the order in which it lists them.
const QStringList Actions = {"Nuevo", "Abrir", "Ver", "Anular", "Eliminar"};

struct OfferCase {
    int key;
    int modifiers;
    // Goes to Mint_par. When it is set, a plain "+" asks through the pop-up instead of searching
    // at once.
    bool interactive;
    // Type of the search tied to the field; empty when the field has none.
    const char* type;
    bool popup;      // a pop-up is shown (and dismissed)
    bool withSearch; // ... offering "+Buscar"
    bool searches;   // the search runs at once
};

void PrintTo(const OfferCase& c, std::ostream* os)
{
    *os << "key " << c.key << " modifiers " << c.modifiers << (c.interactive ? " interactive" : "") << " type '"
        << c.type << "'";
}

class PlusKeyOffers : public PlusKey, public testing::WithParamInterface<OfferCase> {};

// A plain "+" searches at once, or offers "+Buscar" above the actions in interactive mode. With
// Ctrl the actions alone are offered, search or not. On a field without a search, a plain "+" does
// nothing unless the mode is interactive, and then the pop-up has only the actions.
TEST_P(PlusKeyOffers, SearchesOrOffersThePopup)
{
    const OfferCase& c = GetParam();
    inicio().Mint_par = c.interactive;
    // The empty answer dismisses the pop-up, so a case that shows one must still end with nothing
    // searched and nothing opened.
    if (c.popup)
        scriptedSeams().expect(QStringLiteral("popup"), QString());
    Tecl_mas(&box, c.key, c.modifiers, QStringLiteral("VC"), QString::fromLatin1(c.type), QString());
    if (c.popup) {
        ASSERT_EQ(scriptedSeams().popups.size(), 1);
        const QStringList offered = c.withSearch ? QStringList{"+Buscar", "-"} + Actions : Actions;
        EXPECT_EQ(scriptedSeams().popups.first(), offered);
    } else {
        EXPECT_TRUE(scriptedSeams().popups.isEmpty());
    }
    const QStringList searched = c.searches ? QStringList{"PROF|"} : QStringList();
    EXPECT_EQ(searches, searched);
    // Nothing else happens: the search only takes the "+" away, and nothing opens.
    EXPECT_EQ(box.text(), c.searches ? QStringLiteral("12") : QStringLiteral("12+"));
    EXPECT_TRUE(frame->forms().isEmpty());
}

constexpr int Ctrl = Qt::ControlModifier;
// The keypad's own modifier must not matter, so both plus keys search alike. Ctrl together with
// Shift behaves like a plain "+", and key 65 is no plus key, so it does nothing even with Ctrl in
// interactive mode.
INSTANTIATE_TEST_SUITE_P(Offers, PlusKeyOffers,
                         testing::Values(OfferCase{KeyPlusMain, 0, false, "PROF", false, false, true},
                                         OfferCase{KeyPlusPad, Qt::KeypadModifier, false, "PROF", false, false, true},
                                         OfferCase{KeyPlusMain, Ctrl, false, "PROF", true, false, false},
                                         OfferCase{KeyPlusMain, 0, true, "PROF", true, true, false},
                                         OfferCase{KeyPlusMain, Ctrl, true, "PROF", true, false, false},
                                         OfferCase{KeyPlusMain, 0, false, "", false, false, false},
                                         OfferCase{KeyPlusMain, 0, true, "", true, false, false},
                                         OfferCase{KeyPlusMain, Ctrl, false, "", true, false, false},
                                         // Ctrl with Shift is not Ctrl.
                                         OfferCase{KeyPlusMain, Ctrl | Qt::ShiftModifier, false, "PROF", false, false,
                                                   true},
                                         OfferCase{65, Ctrl, true, "PROF", false, false, false}),
                         velmor::test::ReadableName());

TEST_F(PlusKey, SearchChosenFromThePopupSearches)
{
    inicio().Mint_par = true;
    scriptedSeams().expect(QStringLiteral("popup"), QStringLiteral("+Buscar"));
    // The filter given with the key reaches the search unchanged, behind its type.
    Tecl_mas(&box, KeyPlusMain, 0, QStringLiteral("VC"), QStringLiteral("PROF"), QStringLiteral("anul is Null"));
    EXPECT_EQ(searches, QStringList{"PROF|anul is Null"});
    EXPECT_TRUE(frame->forms().isEmpty());
}

struct JumpCase {
    const char* rest; // rest_usd, or nullptr for no detail row
    bool own;
    bool group;
    // True when the jump is allowed: by an own or group grant, by a rest_usd of 0, or by a level
    // with full access.
    bool opens;
    const char* level = "6";
};

void PrintTo(const JumpCase& c, std::ostream* os)
{
    *os << "level " << c.level << " rest_usd " << (c.rest ? c.rest : "none") << (c.own ? " own grant" : "")
        << (c.group ? " group grant" : "");
}

class PlusKeyJumps : public PlusKey, public testing::WithParamInterface<JumpCase> {};

TEST_P(PlusKeyJumps, OpensTheMasterFormOnlyWhenTheMenuAllows)
{
    const JumpCase& c = GetParam();
    const int g = group();
    const int u = user(QString::fromLatin1(c.level), g);
    restricted(u, c.rest);
    // The user has some menu in every case, but one without VC unless the case grants it. A
    // refusal therefore speaks of the item and not of an empty menu.
    grant(u, {"G", "GA"});
    if (c.own)
        grant(u, {"V", "VC"});
    if (c.group)
        grant(g, {"V", "VC"});
    // The actions of the master are allowed in all cases, so the menu alone decides whether the
    // form opens.
    allowActions(QStringLiteral("FrmPROF"));
    if (!c.opens)
        scriptedUi().expect(QStringLiteral("Su Menú No Contempla Esta Prestación !!"));
    scriptedSeams().expect(QStringLiteral("popup"), QStringLiteral("Nuevo"));
    Tecl_mas(&box, KeyPlusMain, Ctrl, QStringLiteral("VC"), QStringLiteral("PROF"), QString());

    // The text box is emptied and enabled whether or not the jump was allowed; a combo box keeps
    // its text.
    EXPECT_TRUE(box.text().isEmpty());
    EXPECT_TRUE(box.isEnabled());
    const QList<Form*> prof = opened(QStringLiteral("FrmPROF"));
    ASSERT_EQ(prof.size(), c.opens ? 1 : 0);
    if (c.opens) {
        EXPECT_TRUE(prof.first()->Cierre()->isChecked());
        // The action picked in the pop-up is already running in the form that opened.
        EXPECT_EQ(prof.first()->action(), QStringLiteral("Nuevo"));
    }
}

INSTANTIATE_TEST_SUITE_P(Jumps, PlusKeyJumps,
                         testing::Values(JumpCase{"1", true, false, true}, JumpCase{"1", false, true, true},
                                         JumpCase{"1", false, false, false}, JumpCase{"0", false, false, true},
                                         JumpCase{nullptr, false, false, false},
                                         // Full access sees the whole menu, so it jumps everywhere.
                                         JumpCase{"1", false, false, true, "8"},
                                         JumpCase{nullptr, false, false, true, "9"}),
                         velmor::test::ReadableName());

TEST_F(PlusKey, ComboKeepsItsTextAndUnknownCodesOpenNothing)
{
    const int u = user(QStringLiteral("6"));
    // With 0 the menu does not restrict the user, so the code "QQ", which is no item at all, is
    // the reason that nothing opens.
    restricted(u, "0");
    QComboBox combo;
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("ABC"));
    scriptedSeams().expect(QStringLiteral("popup"), QStringLiteral("Abrir"));
    Tecl_mas(&combo, KeyPlusMain, Ctrl, QStringLiteral("QQ"), QString(), QString());
    EXPECT_EQ(combo.currentText(), QStringLiteral("ABC"));
    EXPECT_TRUE(frame->forms().isEmpty());
    EXPECT_TRUE(status().isEmpty());
}

// A form with a look-up field of the currencies' master.
class FrmLOOK final : public Form {
public:
    FrmLOOK() : Form(QStringLiteral("FrmLOOK"), QStringLiteral("BUSQUEDAS"))
    {
        Arma_bar({QStringLiteral("ABM")});
        mone = addCombo(Datos(), QStringLiteral("Mone_cbx"), QStringLiteral("Moneda :"));
        mone->setEditable(true);
        // Ties the field to the menu code of its master, EDB. No search type goes with it, so a
        // plain "+" has nothing to run here.
        setMasterLookup(mone, QStringLiteral("EDB"));
        // No action has been chosen on this form, so the frame is enabled by hand; a field in a
        // disabled frame cannot take the focus or the key.
        Datos()->setEnabled(true);
    }
    QComboBox* mone;
};

// The "+" key typed on a look-up field of a live form reaches the jump: a full-access user
// without any grant opens the master of the field's code in the chosen action.
TEST_F(PlusKey, KeyOnALookupFieldJumpsToItsMaster)
{
    admin::registerForms();
    registerForm(QStringLiteral("FrmMONE"), [] { return new StubForm(QStringLiteral("FrmMONE")); });
    user(QStringLiteral("8"));
    auto* f = open(new FrmLOOK);
    f->mone->setFocus(Qt::OtherFocusReason);
    // Plain "+" on a field without a search offers nothing.
    key(f, Qt::Key_Plus);
    EXPECT_TRUE(scriptedSeams().popups.isEmpty());
    EXPECT_TRUE(opened(QStringLiteral("FrmMONE")).isEmpty());

    scriptedSeams().expect(QStringLiteral("popup"), QStringLiteral("Nuevo"));
    // The user has no grants at all; level 8 alone lets the jump through to the currencies' form.
    key(f, Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(scriptedSeams().popups.size(), 1);
    const QList<Form*> mone = opened(QStringLiteral("FrmMONE"));
    ASSERT_EQ(mone.size(), 1);
    EXPECT_EQ(mone.first()->action(), QStringLiteral("Nuevo"));
    EXPECT_TRUE(mone.first()->Cierre()->isChecked());
    EXPECT_TRUE(f->mone->isEnabled());
}

// ---- the pop-up menu on Qt ----

// The real menu, answered with keys once it is shown.
QString popupAnswered(const QStringList& items, const QList<Qt::Key>& keys)
{
    // Without the scripted seams the real menu appears. Popup() does not return until it is
    // answered, so the keys are sent from a timer that fires while it is open.
    setSeams(nullptr);
    QTimer::singleShot(50, [keys] {
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu)
            return;
        for (Qt::Key k : keys)
            QTest::keyClick(menu, k);
    });
    const QString chosen = cPopupMenu().Popup(items);
    // The scripted answers are put back at once, since other tests expect them and not a real
    // menu.
    setSeams(&scriptedSeams());
    return chosen;
}

TEST(PopupMenu, ReturnsTheChosenElementAsGiven)
{
    // The blanks around " - " do not keep it from being a separator, and the blanks of "  Uno "
    // come back with the choice. The two equal items show that the answer is the text and not a
    // position.
    const QStringList items = {"  Uno ", " - ", "Dos", "Dos"};
    EXPECT_EQ(popupAnswered(items, {Qt::Key_Down, Qt::Key_Return}), QStringLiteral("  Uno "));
    // The separator is passed over.
    EXPECT_EQ(popupAnswered(items, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}), QStringLiteral("Dos"));
    // Escape gives an empty text, the same answer the tests above script for a dismissed pop-up.
    EXPECT_EQ(popupAnswered(items, {Qt::Key_Escape}), QString());
}

// ---- list views ----

TEST(ListViews, MultipleSelectionNeedsTwoRows)
{
    QTreeWidget list;
    // In this mode each setSelected() adds a row. With single selection the second row would
    // replace the first and the count would never reach two.
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < 3; ++i)
        new QTreeWidgetItem(&list, QStringList{QString::number(i)});
    // Goes through 0, 1, 2 and 3 selected rows: the answer turns true at the second and stays so.
    EXPECT_FALSE(Mult_lvw(&list));
    list.topLevelItem(1)->setSelected(true);
    EXPECT_FALSE(Mult_lvw(&list));
    list.topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(Mult_lvw(&list));
    list.topLevelItem(0)->setSelected(true);
    EXPECT_TRUE(Mult_lvw(&list));
}

} // namespace
} // namespace velmor::test
