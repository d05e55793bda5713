// Openers of the search, picking and alert windows.
#include "framework/lookups.h"

#include "core/ui.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace velmor;

namespace {

// Replaces the application's window openers with lambdas and checks what Busq_tec, Busq_abr,
// Pint_lst and Avis_vnt pass to them. The openers and the modal hooks are shared by the whole
// program, so each test starts from an empty set and the previous ones are put back afterwards.
// The hooks count pauses and resumes, which shows when a window was run as modal.
class Lookups : public testing::Test {
protected:
    void SetUp() override
    {
        saved = lookupWindows();
        savedHooks = modalHooks();
        lookupWindows() = LookupWindows();
        modalHooks().before = [this] { ++paused; };
        modalHooks().after = [this] { ++resumed; };
    }
    void TearDown() override
    {
        // The hooks hold this fixture and the openers hold locals of the test by reference, so
        // neither may outlive the test.
        lookupWindows() = saved;
        modalHooks() = savedHooks;
    }
    LookupWindows saved;
    ModalHooks savedHooks;
    int paused = 0, resumed = 0;
};

TEST_F(Lookups, OnlyThePlusKeysSearch)
{
    int opened = 0;
    lookupWindows().searchModal = [&](const QString&, QWidget*, const QString&) { ++opened; };
    QLineEdit box;
    // None of these is a code that searchKeyCode gives for a plus key, so Busq_tec returns before
    // it opens a window or runs a hook.
    for (int key : {43, 0, 13, 106, 188})
        Busq_tec(key, "PACI", &box, "");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(paused, 0);
    QKeyEvent main(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, "+");
    // Only the keypad modifier tells the two plus keys apart. Any code Busq_tec does not know,
    // such as the 0 that minus yields, opens nothing.
    QKeyEvent pad(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
    QKeyEvent minus(QEvent::KeyPress, Qt::Key_Minus, Qt::NoModifier, "-");
    EXPECT_EQ(searchKeyCode(&main), KeyPlusMain);
    EXPECT_EQ(searchKeyCode(&pad), KeyPlusPad);
    EXPECT_EQ(searchKeyCode(&minus), 0);
}

TEST_F(Lookups, SearchFromATextBoxRemovesEveryPlus)
{
    QLineEdit box;
    bool disabledDuring = false;
    // Plays the window: it runs while Busq_tec waits, sees the box disabled and leaves a text with
    // pluses at the start, middle and end. After it returns the box is enabled again and "+00+12+"
    // becomes "0012".
    lookupWindows().searchModal = [&](const QString& type, QWidget* origin, const QString& filter) {
        EXPECT_EQ(type, "PACI");
        EXPECT_EQ(filter, "anul is Null");
        disabledDuring = !origin->isEnabled();
        static_cast<QLineEdit*>(origin)->setText("+00+12+");
    };
    Busq_tec(KeyPlusPad, "PACI", &box, "anul is Null");
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.text(), "0012");
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
}

// The plus signs are removed from a text box only; the combo keeps "A+B" as the window left it.
TEST_F(Lookups, ComboTextIsNotTouched)
{
    QComboBox combo;
    combo.setEditable(true);
    lookupWindows().searchModal = [](const QString&, QWidget* origin, const QString&) {
        static_cast<QComboBox*>(origin)->setEditText("A+B");
    };
    Busq_tec(KeyPlusMain, "ARTI", &combo, "");
    EXPECT_EQ(combo.currentText(), "A+B");
}

// SetUp left every opener empty. The notice goes to the status bar of the main window that holds
// the box, the box stays enabled and no pause is counted.
TEST_F(Lookups, MissingWindowsAreToldInTheStatusBar)
{
    QMainWindow main;
    auto* box = new QLineEdit(&main);
    main.setCentralWidget(box);
    Busq_tec(KeyPlusMain, "PACI", box, "");
    EXPECT_EQ(main.statusBar()->currentMessage(), "La Ventana de Búsqueda no Está Disponible");
    EXPECT_TRUE(box->isEnabled());
    Pint_lst(box, "select 1, 2", "", "", "");
    EXPECT_EQ(main.statusBar()->currentMessage(), "La Ventana de Selección no Está Disponible");
    EXPECT_EQ(paused, 0);
}

TEST_F(Lookups, OpenersHandTheirArgumentsOn)
{
    QStringList got;
    lookupWindows().searchModeless = [&](const QString& t, QWidget*, const QString& f) { got << t << f; };
    lookupWindows().pick = [&](QWidget*, const QString& s, const QString& o1, const QString& o2, const QString& l) {
        got << s << o1 << o2 << l;
    };
    lookupWindows().alerts = [&](const QString& k, const QString& c, const QString& n) { got << k << c << n; };
    // Neither Busq_abr nor Pint_lst needs an origin widget here; both pass the null pointer on.
    Busq_abr("ENTI", nullptr, "f");
    Pint_lst(nullptr, "sql", "1", "2", "lay");
    Avis_vnt("ARTI", "0001", "TORNILLO");
    EXPECT_EQ(got, QStringList({"ENTI", "f", "sql", "1", "2", "lay", "ARTI", "0001", "TORNILLO"}));
    EXPECT_EQ(paused, 1) << "only the picking window is modal here";
}

} // namespace
