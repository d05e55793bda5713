// The look every form takes when it opens, and its stretch to the screen with AV.
#include "framework/chrome.h"

#include "core/params.h"
#include "framework/convert.h"
#include "support/eventcount.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace velmor;

namespace {

class Chrome : public ::testing::Test {
protected:
    void SetUp() override { setScreenSizeForChrome(QSize(1024, 768)); }
    void TearDown() override
    {
        setScreenSizeForChrome(QSize());
        par().switches.remove(QStringLiteral("AV"));
    }
    static void stretchOn(bool on)
    {
        if (on)
            par().switches.insert(QStringLiteral("AV"), QStringLiteral("S"));
        else
            par().switches.remove(QStringLiteral("AV"));
    }
};

TEST_F(Chrome, FormGrowsByTheScreenExcessOnlyWithTheSwitch)
{
    struct Case {
        bool av;
        const char* flags;
        QSize size;
        int top;
    } cases[] = {
        {false, "VH", {640, 480}, 50},           // without AV the design size and place stay
        {true, "VH", {640 + 384, 480 + 288}, 0}, // 5760 x 4320 twips more, moved to the top
        {true, "V", {640, 480 + 288}, 0},        {true, "H", {640 + 384, 480}, 50}, {true, "", {640, 480}, 50},
    };
    for (const Case& c : cases) {
        stretchOn(c.av);
        QWidget form;
        form.setGeometry(30, 50, 640, 480);
        Aspe_frm(&form, QString::fromLatin1(c.flags));
        EXPECT_EQ(form.size(), c.size) << c.flags << " av=" << c.av;
        EXPECT_EQ(form.y(), c.top) << c.flags << " av=" << c.av;
    }
}

TEST_F(Chrome, ControlsMoveAndStretchByTheirFlags)
{
    stretchOn(true);
    QWidget form;
    auto* atOrigin = new QWidget(&form);
    atOrigin->setGeometry(0, 0, 100, 20);
    auto* placed = new QWidget(&form);
    placed->setGeometry(10, 20, 100, 20);
    Movr_ctl(atOrigin, QString());
    Movr_ctl(placed, QString()); // empty flags: both ways
    EXPECT_EQ(atOrigin->pos(), QPoint(0, 0));
    EXPECT_EQ(placed->pos(), QPoint(10 + 384, 20 + 288));
    Movr_ctl(placed, QStringLiteral("H"));
    EXPECT_EQ(placed->pos(), QPoint(10 + 2 * 384, 20 + 288));

    Estr_ctl(placed, QString()); // empty flags: nothing
    EXPECT_EQ(placed->size(), QSize(100, 20));
    Estr_ctl(placed, QStringLiteral("VH"));
    EXPECT_EQ(placed->size(), QSize(100 + 384, 20 + 288));

    // On a screen smaller than the design the move goes back; the stretch does not apply.
    setScreenSizeForChrome(QSize(600, 400));
    Movr_ctl(placed, QStringLiteral("V"));
    EXPECT_EQ(placed->y(), 20 + 288 - 80);
    Estr_ctl(placed, QStringLiteral("VH"));
    EXPECT_EQ(placed->size(), QSize(100 + 384, 20 + 288));
}

TEST_F(Chrome, ControlsTakeTheColoursAndFontsOfTheParameters)
{
    QWidget form;
    auto* box = new QLineEdit(&form);
    auto* label = new QLabel(QStringLiteral("Código :"), &form);
    auto* frame = new QGroupBox(QStringLiteral("Datos"), &form);
    auto* inFrame = new QLineEdit(frame);
    auto* inRow = new QLineEdit(new QWidget(frame));
    Aspe_frm(&form, QString());
    EXPECT_EQ(backColor(box), normalColor());
    EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(frame->font().family(), QStringLiteral("Verdana"));
    // The frame's font is its caption's: what it holds keeps the program's, whose metrics the
    // widths in twips were drawn for.
    for (QLineEdit* held : {inFrame, inRow})
        EXPECT_EQ(QFontInfo(held->font()).family(), QFontInfo(programFont()).family());
}

// The font the layouts were measured for is the one drawn: the setup's metric twin of Arial, not
// a wider substitute.
TEST_F(Chrome, TheProgramDrawsWithArialsMetricTwin)
{
    const QFontInfo drawn(QApplication::font());
    EXPECT_EQ(drawn.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(drawn.pointSize(), 8);
}

} // namespace

namespace {

// A box painted the colour it has already takes no change (the clearing of a form paints every
// box); one of another colour takes it in every state, and a combo's face goes with it.
TEST(BackColour, PaintedOnlyWhenItDiffers)
{
    QWidget form;
    auto* box = new QLineEdit(&form);
    auto* combo = new QComboBox(&form);
    for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(combo)}) {
        test::EventCount changes(QEvent::PaletteChange);
        w->installEventFilter(&changes);
        Colr_fnd(w, ErrorColor);
        EXPECT_EQ(changes.count, 1);
        Colr_fnd(w, ErrorColor);
        EXPECT_EQ(changes.count, 1);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(w->palette().color(group, QPalette::Base), colorFromSystem(ErrorColor));
        EXPECT_EQ(w->palette().color(QPalette::Button) == colorFromSystem(ErrorColor), w == combo);
        Colr_fnd(w, normalColor());
        EXPECT_EQ(changes.count, 2);
        EXPECT_EQ(backColor(w), normalColor());
        // The same colour inherited from the form is not the box's own: it is set on the box.
        w->setPalette(QPalette());
        QPalette inherited = form.palette();
        inherited.setColor(QPalette::Base, colorFromSystem(normalColor()));
        form.setPalette(inherited);
        const int before = changes.count;
        Colr_fnd(w, normalColor());
        EXPECT_TRUE(w->palette().isBrushSet(QPalette::Active, QPalette::Base));
        EXPECT_GT(changes.count, before);
        form.setPalette(QPalette());
        w->removeEventFilter(&changes);
    }
    // A brush of the colour that is no plain one (a pattern, one moved) is no box of that colour:
    // it is painted plain.
    QBrush moved(colorFromSystem(normalColor()));
    moved.setTransform(QTransform::fromTranslate(3, 0));
    for (const QBrush& brush : {QBrush(colorFromSystem(normalColor()), Qt::Dense4Pattern), moved}) {
        QPalette painted = box->palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            painted.setBrush(group, QPalette::Base, brush);
        box->setPalette(painted);
        Colr_fnd(box, normalColor());
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            EXPECT_EQ(box->palette().brush(group, QPalette::Base), QBrush(colorFromSystem(normalColor())))
                << brush.style();
    }
}

} // namespace
