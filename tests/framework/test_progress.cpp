// Busy pointer and progress window.
#include "framework/progress.h"

#include "framework/convert.h"

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

using namespace velmor;

namespace {

TEST(Progress, StartBoundsAndCount)
{
    // A count of 0 still gives a maximum of 1, as a QProgressBar whose range is 0 to 0 shows a
    // busy indicator. The first "A" reaches 1 and the second changes nothing.
    Avan_prg("I", 0);
    ASSERT_TRUE(Avan_frm());
    EXPECT_EQ(Avan_frm()->windowTitle(), "Avance del Proceso");
    EXPECT_EQ(Avan_frm()->Avan_key()->maximum(), 1);
    EXPECT_TRUE(busyPointer());
    Avan_prg("A");
    Avan_prg("A");
    EXPECT_EQ(Avan_frm()->Avan_key()->value(), 1) << "never past the maximum";
    EXPECT_EQ(Avan_frm()->Avan_trb()->text(), "1");
    Avan_prg("F");
    EXPECT_FALSE(Avan_frm());
    EXPECT_FALSE(busyPointer());
}

TEST(Progress, BarNarrowsAbove1000Steps)
{
    Avan_prg("I", 1000);
    const int full = Avan_frm()->barTwips();
    EXPECT_NEAR(full, 9255, 15);
    // The window is closed between runs so that the next "I" starts a new one with its own width:
    // 1000 steps keep the full bar, 1001 take 750 off.
    Avan_prg("F");
    Avan_prg("I", 1001);
    EXPECT_NEAR(Avan_frm()->barTwips(), full - 750, 15);
    Avan_prg("F");
}

TEST(Progress, PRaisesTheMaximumAndOtherModesDoNothing)
{
    Avan_prg("I", 100);
    Avan_prg("P", 250);
    EXPECT_EQ(Avan_frm()->Avan_key()->maximum(), 250);
    EXPECT_EQ(Avan_frm()->Avan_key()->value(), 250);
    EXPECT_EQ(Avan_frm()->Avan_trb()->text(), "250");
    Avan_prg("X", 5);
    Avan_prg("a");
    EXPECT_EQ(Avan_frm()->Avan_key()->value(), 250);
    Avan_prg("F");
    Avan_prg("A"); // no window: nothing happens
    EXPECT_FALSE(Avan_frm());
}

TEST(Progress, ReloCur)
{
    Relo_cur(true);
    // The calls are not counted: a single false undoes both, although Qt keeps its override
    // cursors on a stack.
    Relo_cur(true);
    EXPECT_TRUE(busyPointer());
    Relo_cur(false);
    EXPECT_FALSE(QApplication::overrideCursor()) << "back to the default pointer at once";
}

} // namespace
