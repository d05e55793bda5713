// Time-range fields of query periods.
#include "framework/timerange.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace velmor;

// Hora_rng works as a switch: hidden boxes are shown with the whole day, shown ones are cleared
// and hidden.
TEST(TimeRange, PeriAccShowsTheWholeDayThenHidesEmpty)
{
    QWidget form;
    auto* from = new QLineEdit(&form);
    auto* to = new QLineEdit(&form);
    from->hide();
    to->hide();
    Hora_rng(from, to);
    // The form is never shown, so isVisible() would be false throughout; isHidden() tells what was
    // set on the box itself.
    EXPECT_FALSE(from->isHidden());
    EXPECT_FALSE(to->isHidden());
    EXPECT_EQ(from->text(), "00:00");
    EXPECT_EQ(to->text(), "23:59");
    from->setText("08:30");
    Hora_rng(from, to);
    EXPECT_TRUE(from->isHidden());
    EXPECT_TRUE(to->isHidden());
    EXPECT_EQ(from->text(), "");
    EXPECT_EQ(to->text(), "");
}
