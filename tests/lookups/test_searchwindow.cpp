// The search window opened from a field: modal and modeless, the list it fills, the pick.
#include "core/params.h"
#include "framework/chrome.h"
#include "framework/lookups.h"
#include "lookups/FrmBUSQ.h"
#include "support/formtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace velmor;
using namespace velmor::test;

namespace {

// Fixture with an origin field outside the frame and helpers for both ways of opening the search:
// modal() drives the window from inside the blocking call, openModeless() returns the window to
// the test.
class SearchWindow : public FormTest {
protected:
    void SetUp() override
    {
        // The base comes first, since it prepares the environment and the frame that the windows
        // open in.
        FormTest::SetUp();
        // The field that asks, on a window of its own beside the frame.
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        box = new QLineEdit(host.get());
        box->setObjectName("Codi_trb");
        // A second field gives the focus somewhere to go when it moves past the origin.
        next = new QLineEdit(host.get());
        next->setObjectName("Next_trb");
        layout->addWidget(box);
        layout->addWidget(next);
        host->show();
    }
    void TearDown() override
    {
        // The host goes before the base is torn down and takes its children along, including the
        // combo or grid that some tests add.
        host.reset();
        FormTest::TearDown();
    }
    // Makes codes C0001, C0002 and so on, with names CARGO 1, CARGO 2 without zeros. lpad cuts
    // longer numbers to four characters, so a count above 9999 would repeat codes.
    static void charges(int count, const QString& prefix = "C")
    {
        ASSERT_TRUE(Grab_sql(QStringLiteral("insert into [CARGOS_PRIN] (carg_crg, nomb_crg, tcrg_crg) "
                                            "select '%1' || lpad(g::text, 4, '0'), 'CARGO ' || g, 'P' "
                                            "from generate_series(1, %2) g")
                                 .arg(prefix)
                                 .arg(count)));
    }
    static FrmBUSQ* windowIn(QWidget* w) { return w->findChild<FrmBUSQ*>(); }
    static QTreeWidget* list(FrmBUSQ* w) { return find<QTreeWidget>(w, "Busq_lvw"); }
    static QLineEdit* phraseBox(FrmBUSQ* w) { return find<QLineEdit>(w, "Fras_trb"); }
    // The modeless window open in the frame.
    FrmBUSQ* openWindow() const
    {
        // Looks inside each subwindow, and gives null when none holds a search window; the tests
        // use that to see that it has closed.
        for (QMdiSubWindow* s : frame->area()->subWindowList())
            if (FrmBUSQ* w = windowIn(s))
                return w;
        return nullptr;
    }
    // Opens the modeless window for the box, as "+" typed into it does.
    FrmBUSQ* openModeless(const QString& type)
    {
        // Busq_abr does not wait for the window to close, so the pending events are run before
        // looking for it.
        Busq_abr(type, box, "");
        pump();
        FrmBUSQ* w = openWindow();
        EXPECT_TRUE(w);
        return w;
    }
    // Goes through the keyboard like a user: focus, text, Return. Return does the search, so the
    // rows can be checked as soon as this comes back.
    static void search(FrmBUSQ* w, const QString& phrase)
    {
        phraseBox(w)->setFocus(Qt::OtherFocusReason);
        phraseBox(w)->setText(phrase);
        QTest::keyClick(phraseBox(w), Qt::Key_Return);
    }
    // Runs `work` inside the modal window of Busq_tec, as the user would.
    void modal(const QString& type, QWidget* origin, const QString& filter, const std::function<void(FrmBUSQ*)>& work)
    {
        // Shows that the modal window really opened. Without it a call that did nothing would skip
        // the checks in work and the test would pass.
        bool ran = false;
        // Must be set before Busq_tec, which returns only after the window has finished. The
        // captured references stay valid because the lambda runs during that call.
        scriptedSeams().duringModal = [&](QDialog* d) {
            ran = true;
            FrmBUSQ* w = windowIn(d);
            ASSERT_TRUE(w);
            work(w);
        };
        scriptedSeams().expect("modal", "1");
        Busq_tec(KeyPlusMain, type, origin, filter);
        EXPECT_TRUE(ran);
    }

    std::unique_ptr<QWidget> host;
    // Plain pointers: both fields are children of host and are deleted with it.
    QLineEdit* box = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(SearchWindow, ModalPickWritesTheFirstColumnIntoTheOrigin)
{
    charges(3);
    box->setText("C+");
    modal("CARG", box, "", [&](FrmBUSQ* w) {
        EXPECT_TRUE(w->windowTitle().startsWith("BÚSQUEDA DE CARGOS (")) << w->windowTitle().toStdString();
        // The two asterisks mark the modal window; the title of the modeless one ends at the
        // parenthesis.
        EXPECT_TRUE(w->windowTitle().endsWith(") **"));
        EXPECT_TRUE(find<QCheckBox>(w, "Nuevo")->isChecked());
        EXPECT_EQ(list(w)->topLevelItemCount(), 0) << "activation lists nothing";
        EXPECT_EQ(list(w)->headerItem()->text(1), "Descripción");
        // C*2 becomes C%2%, which only C0002 of the three codes matches.
        search(w, "C*2");
        ASSERT_EQ(list(w)->topLevelItemCount(), 1);
        EXPECT_EQ(list(w)->topLevelItem(0)->text(1), "CARGO 2");
        EXPECT_EQ(phraseBox(w)->text(), "C2") << "the phrase without its wildcards";
        // Return means search in the phrase box and pick in the list, so the focus has to move
        // before the key is sent.
        list(w)->setFocus(Qt::OtherFocusReason);
        list(w)->setCurrentItem(list(w)->topLevelItem(0));
        QTest::keyClick(list(w), Qt::Key_Return);
    });
    EXPECT_EQ(box->text(), "C0002");
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(SearchWindow, TheBarSearchesAndShowsThePhraseWithoutWildcards)
{
    charges(2);
    modal("CARG", box, "", [&](FrmBUSQ* w) {
        // The bar must do the same as Return: C*1 finds C0001 and the box is left with C1, without
        // the star. That text is no longer the same search, so the next one clears the box first.
        phraseBox(w)->setText("C*1");
        choose(w, "Actualizar");
        EXPECT_EQ(list(w)->topLevelItemCount(), 1);
        EXPECT_EQ(phraseBox(w)->text(), "C1");
        EXPECT_TRUE(w->Comm_bar()->isEnabled("Actualizar"));
        EXPECT_FALSE(w->Comm_bar()->isEnabled("Detener"));
        // An empty phrase lists every row.
        phraseBox(w)->clear();
        choose(w, "Actualizar");
        EXPECT_EQ(list(w)->topLevelItemCount(), 2);
        QTest::keyClick(phraseBox(w), Qt::Key_Escape);
        pump();
    });
    EXPECT_EQ(box->text(), "") << "closing writes nothing";
}

TEST_F(SearchWindow, AThousandRowsGetTheMarkerAndPickingItWritesNothing)
{
    charges(1000);
    box->setText("X");
    modal("CARG", box, "", [&](FrmBUSQ* w) {
        search(w, "");
        // A thousand rows fill the cap, and one more is added to tell that there may be others.
        // Counting from zero, that marker is item 1000.
        ASSERT_EQ(list(w)->topLevelItemCount(), 1001);
        QTreeWidgetItem* last = list(w)->topLevelItem(1000);
        EXPECT_EQ(last->text(0), "");
        EXPECT_EQ(last->text(1), "<Máximo Alcanzado (Continúa)>");
        list(w)->setCurrentItem(last);
        QTest::mouseDClick(list(w)->viewport(), Qt::LeftButton, {}, list(w)->visualItemRect(last).center());
    });
    // The origin held X and ends up empty, because the marker's first column, the one a pick hands
    // over, has no text.
    EXPECT_EQ(box->text(), "");
}

TEST_F(SearchWindow, NineHundredNinetyNineRowsHaveNoMarker)
{
    // One row below the cap, the largest list that is known to be complete.
    charges(999);
    modal("CARG", box, "", [&](FrmBUSQ* w) {
        search(w, "");
        EXPECT_EQ(list(w)->topLevelItemCount(), 999);
        QTest::keyClick(phraseBox(w), Qt::Key_Escape);
        pump();
    });
}

TEST_F(SearchWindow, DetenerKeepsTheRowsListedSoFar)
{
    charges(1000);
    modal("CARG", box, "", [&](FrmBUSQ* w) {
        // Clicks "Detener" at every chance the window gives while it fills.
        QTimer stop;
        // An interval of zero fires whenever events are processed, so the click gets in only if
        // the window lets events through while it fills.
        QObject::connect(&stop, &QTimer::timeout, w, [w] {
            // Waits for a first row, so that stopping leaves something in the list to count.
            if (list(w)->topLevelItemCount() > 0 && w->Comm_bar()->isEnabled("Detener"))
                w->Comm_bar()->action("Detener")->trigger();
        });
        stop.start(0);
        search(w, "");
        stop.stop();
        const int listed = list(w)->topLevelItemCount();
        EXPECT_GT(listed, 0);
        // Fewer than a thousand shows that the fill was cut short. How many rows got in depends on
        // the timing, so no exact number is expected.
        EXPECT_LT(listed, 1000);
        EXPECT_FALSE(find<QGroupBox>(w, "Fras_frm")->isHidden());
        QTest::keyClick(phraseBox(w), Qt::Key_Escape);
        pump();
    });
}

TEST_F(SearchWindow, ColumnClicksSortAndToggle)
{
    charges(3);
    modal("CARG", box, "", [&](FrmBUSQ* w) {
        search(w, "");
        QHeaderView* header = list(w)->header();
        // Sends the header's signal directly, without needing the position of a column on screen.
        // The first click sorts upwards and the second on the same column downwards.
        emit header->sectionClicked(1);
        EXPECT_EQ(list(w)->topLevelItem(0)->text(1), "CARGO 1");
        emit header->sectionClicked(1);
        EXPECT_EQ(list(w)->topLevelItem(0)->text(1), "CARGO 3");
        QTest::keyClick(phraseBox(w), Qt::Key_Escape);
        pump();
    });
}

TEST_F(SearchWindow, ComboOriginSelectsTheItemOfThePickedCode)
{
    const QString key =
        Rspt_sql("insert into [DIAGNOST_PRIN] (diag_dia, nomb_dia) values ('J00', 'RESFRIO') returning diag_rgt");
    auto* combo = new QComboBox(host.get());
    // The key is the item's data, not its text. The pick gives the first column, which is the
    // record key for DIAG, and the item is found by it; 999999 stands for another record.
    combo->addItem("OTRO", "999999");
    combo->addItem("RESFRIO", key);
    combo->setCurrentIndex(0);
    modal("DIAG", combo, "", [&](FrmBUSQ* w) {
        EXPECT_TRUE(list(w)->isColumnHidden(0)) << "the key column has no width";
        search(w, "RES");
        ASSERT_EQ(list(w)->topLevelItemCount(), 1);
        list(w)->setCurrentItem(list(w)->topLevelItem(0));
        QTest::keyClick(list(w), Qt::Key_Return);
    });
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(SearchWindow, GridOriginGetsThePickedCodeInItsCurrentCell)
{
    charges(3);
    auto* grid = new QTableWidget(3, 2, host.get());
    // The pick goes to the current cell. The grid starts without items, so one has to be created
    // there, and a null item in the row below shows that nothing was written to it.
    grid->setCurrentCell(1, 0);
    modal("CARG", grid, "", [&](FrmBUSQ* w) {
        search(w, "C*2");
        ASSERT_EQ(list(w)->topLevelItemCount(), 1);
        list(w)->setCurrentItem(list(w)->topLevelItem(0));
        QTest::keyClick(list(w), Qt::Key_Return);
    });
    ASSERT_TRUE(grid->item(1, 0));
    EXPECT_EQ(grid->item(1, 0)->text(), "C0002");
    EXPECT_FALSE(grid->item(2, 0)) << "the row below is left alone";
}

TEST_F(SearchWindow, TemplateWithALayoutShowsItsColumnsAndRows)
{
    charges(2);
    // Here the column layout takes the place of the code and the template that of the filter.
    // Columns are split by the bar, and the blanks that set the width do not appear in the
    // heading.
    const QString layout = "Cargo    |>Nombre             ";
    const QString templ = "select carg_crg, nomb_crg from [CARGOS_PRIN] where carg_crg like #tecl# order by 1";
    modal(layout, box, templ, [&](FrmBUSQ* w) {
        EXPECT_EQ(list(w)->headerItem()->text(0), "Cargo");
        EXPECT_EQ(list(w)->columnCount(), 2);
        search(w, "C");
        EXPECT_EQ(list(w)->topLevelItemCount(), 2);
        list(w)->setCurrentItem(list(w)->topLevelItem(1));
        QTest::keyClick(list(w), Qt::Key_Return);
    });
    EXPECT_EQ(box->text(), "C0002");
}

TEST_F(SearchWindow, AnUnknownCodeShowsNothing)
{
    charges(2);
    modal("ZZZZ", box, "", [&](FrmBUSQ* w) {
        // A code that is not in the catalogue still opens the window, under the general title and
        // with an empty list.
        EXPECT_TRUE(w->windowTitle().startsWith("BÚSQUEDA DE INFORMACIÓN (")) << w->windowTitle().toStdString();
        search(w, "");
        EXPECT_EQ(list(w)->topLevelItemCount(), 0);
        EXPECT_FALSE(find<QGroupBox>(w, "Fras_frm")->isHidden());
        // Return has no row to pick here. The window is then closed with Esc from the phrase box.
        QTest::keyClick(list(w), Qt::Key_Return);
        QTest::keyClick(phraseBox(w), Qt::Key_Escape);
        pump();
    });
}

TEST_F(SearchWindow, ModelessWindowGivesTheOriginBack)
{
    charges(2);
    box->setText("+");
    FrmBUSQ* w = openModeless("CARG");
    ASSERT_TRUE(w);
    EXPECT_FALSE(find<QCheckBox>(w, "Nuevo")->isChecked());
    EXPECT_TRUE(w->windowTitle().startsWith("BÚSQUEDA DE CARGOS (")) << w->windowTitle().toStdString();
    EXPECT_TRUE(w->windowTitle().endsWith(")"));
    // The origin stays disabled as long as the modeless window is open, and the pick at the end
    // enables it again.
    EXPECT_FALSE(box->isEnabled()) << "one origin cannot open a second window";
    search(w, "C");
    EXPECT_EQ(list(w)->topLevelItemCount(), 2);
    // Coming back to the window is a new activation: empty list, empty phrase.
    w->Form_Activate();
    EXPECT_EQ(list(w)->topLevelItemCount(), 0);
    EXPECT_EQ(phraseBox(w)->text(), "");
    // The new activation emptied the list, so the rows have to be searched again before one can be
    // picked.
    search(w, "C");
    list(w)->setCurrentItem(list(w)->topLevelItem(0));
    QTest::mouseDClick(list(w)->viewport(), Qt::LeftButton, {},
                       list(w)->visualItemRect(list(w)->topLevelItem(0)).center());
    pump();
    EXPECT_FALSE(openWindow());
    EXPECT_EQ(box->text(), "C0001");
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(SearchWindow, EscInTheListWritesNothingAndMovesPastTheOrigin)
{
    charges(2);
    box->setText("C1");
    FrmBUSQ* w = openModeless("CARG");
    ASSERT_TRUE(w);
    search(w, "C");
    list(w)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list(w), Qt::Key_Escape);
    pump();
    EXPECT_FALSE(openWindow());
    EXPECT_EQ(box->text(), "C1");
    EXPECT_TRUE(box->isEnabled());
    // The host is made active first, so that the focus is asked for in the window of the origin.
    QApplication::setActiveWindow(host.get());
    pump();
    EXPECT_NE(QApplication::focusWidget(), box);
}

TEST_F(SearchWindow, ClosingTheFramesWindowGivesTheOriginBack)
{
    ASSERT_TRUE(openModeless("PACI"));
    EXPECT_FALSE(box->isEnabled());
    // Closes the window from outside, not by a key or a pick, and the origin must be released on
    // this way too.
    frame->area()->closeAllSubWindows();
    pump();
    EXPECT_FALSE(openWindow());
    EXPECT_TRUE(box->isEnabled());
}

// Each of the controls lies whole inside every parent up to the window, so nothing is cut off.
bool wholeIn(QWidget* w, QWidget* window)
{
    // Checks every parent on the way up, since a control can fit the window and still be cut off
    // by a frame between them. Reaching the top without meeting the window counts as a failure.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(QRect(w->mapTo(p, QPoint(0, 0)), w->size())))
            return false;
        if (p == window)
            return true;
    }
    return false;
}

// Stretched to a 1366x768 screen, the modal window opens with its phrase box and its list in
// sight, as the modeless one does.
TEST_F(SearchWindow, BothWindowsShowThePhraseAndTheListWhenStretched)
{
    // The destructor puts the switch and the screen size back even when an ASSERT leaves the test
    // early; otherwise the stretched state would carry over to later tests.
    struct Stretched {
        Stretched()
        {
            par().switches.insert(QStringLiteral("AV"), QStringLiteral("S"));
            setScreenSizeForChrome(QSize(1366, 768));
        }
        ~Stretched()
        {
            par().switches.remove(QStringLiteral("AV"));
            setScreenSizeForChrome(QSize());
        }
    } stretched;
    frame->resize(1366, 768 - 70);
    pump();
    const QRect screen(0, 0, 1366, 768);
    const auto inSight = [&](FrmBUSQ* w, QWidget* window) {
        // The casts give both controls one common type, which the braced list needs to be deduced.
        for (QWidget* c : {static_cast<QWidget*>(phraseBox(w)), static_cast<QWidget*>(list(w))}) {
            EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
            EXPECT_TRUE(wholeIn(c, window))
                << c->objectName().toStdString() << " in " << window->width() << "x" << window->height();
        }
        // Compares the size alone: the rectangle is placed at the corner, so where the window
        // stands does not matter.
        EXPECT_TRUE(screen.contains(QRect(QPoint(0, 0), window->size()))) << window->width() << "x" << window->height();
    };
    modal("CARG", box, "", [&](FrmBUSQ* w) {
        QWidget* dialog = w->window();
        dialog->show(); // as the modal run shows it
        pump();
        inSight(w, dialog);
        // The modal window has to be closed before the modeless one is opened for the same box
        // below.
        QTest::keyClick(phraseBox(w), Qt::Key_Escape);
        pump();
    });
    FrmBUSQ* w = openModeless("CARG");
    ASSERT_TRUE(w);
    // The reference here is the subwindow with its frame, so the search window itself must fit in
    // it too.
    inSight(w, frame->area()->activeSubWindow());
}

} // namespace
