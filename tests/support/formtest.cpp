#include "support/formtest.h"
#include "support/fixtures.h"

#include "core/literals.h"
#include "core/sqlexec.h"
#include "framework/outputtarget.h"

#include <QImage>
#include <QKeyEvent>
#include <QMdiSubWindow>

namespace velmor::test {

void FormTest::SetUp()
{
    DbTest::SetUp();
    inicio() = StartParams();
    // The output of the run (the printer last chosen, its copies) is a test's own too.
    salida() = OutputState();
    // A session whose parameters ask for no confirmation notice and no messaging; the tests of
    // those turn them on.
    inicio().Exit_par = false;
    inicio().Mens_par = false;
    frame = std::make_unique<FrmMDIS>();
    frame->show();
    QApplication::setActiveWindow(frame.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
}

void FormTest::TearDown()
{
    inicio().loggedIn = false;
    closeForms();
    frame.reset();
    pump();
    DbTest::TearDown();
}

void FormTest::closeForms()
{
    // A set-up that failed before the frame was made (the server unreachable) fails its test
    // alone: the binary goes on to the next one.
    if (!frame)
        return;
    for (Form* f : frame->forms())
        f->Cier_frm(CloseReason::Program);
    pump();
}

void FormTest::settle(QWidget* w)
{
    QApplication::setActiveWindow(frame.get());
    pump();
    if (w->focusWidget())
        w->focusWidget()->setFocus();
}

QColor FormTest::shownColor(QWidget* control)
{
    // The left part inside the frame: clear of the border and of a combo's arrow.
    const QImage shot = control->grab().toImage();
    const int right = shot.width() * 3 / 5, bottom = shot.height() - 4;
    long red = 0, green = 0, blue = 0, n = 0;
    for (int y = 4; y < bottom; ++y)
        for (int x = 4; x < right; ++x, ++n) {
            const QColor c = shot.pixelColor(x, y);
            red += c.red();
            green += c.green();
            blue += c.blue();
        }
    return n ? QColor(int(red / n), int(green / n), int(blue / n)) : QColor();
}

void FormTest::pump()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

void FormTest::choose(Form* form, const QString& word)
{
    QAction* a = form->Comm_bar()->action(word);
    ASSERT_TRUE(a) << "no action " << word.toStdString();
    ASSERT_TRUE(a->isEnabled()) << word.toStdString() << " is disabled";
    a->trigger();
    pump();
}

void FormTest::type(Form* form, const QString& name, const QString& text)
{
    QWidget* w = form->findChild<QWidget*>(name);
    ASSERT_TRUE(w) << "no control " << name.toStdString();
    w->setFocus(Qt::OtherFocusReason);
    // Key by key with the character's own text, so that every Spanish letter can be typed.
    for (const QChar c : text) {
        const auto k = Qt::Key(c.toUpper().unicode());
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &press);
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : w, &release);
    }
}

void FormTest::key(Form* form, Qt::Key k, Qt::KeyboardModifiers m)
{
    QWidget* target = QApplication::focusWidget();
    if (!target || !form->isAncestorOf(target))
        target = form;
    QTest::keyClick(target, k, m);
    pump();
}

int FormTest::logIn(const QString& code, const QString& level, const QString& group)
{
    const int key = fixture::user({.code = code, .name = code, .level = level, .groupCode = group});
    par().Urgt_par = QString::number(key);
    par().Usua_par = code;
    par().Acce_par = level;
    return key;
}

} // namespace velmor::test
