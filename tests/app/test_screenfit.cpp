// Every form of the build works on a 1366x768 screen: what does not fit the frame's room
// scrolls, so each of its controls can be brought into view.
#include "admin/dispatch.h"
#include "app/program.h"
#include "support/fixtures.h"
#include "support/formtest.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace velmor::test {
namespace {

bool partOfAnother(const QWidget* w, const QWidget* form)
{
    for (const QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p)
            || qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// Scrolled to, the control's top-left corner (the middle of a side larger than the view) lies
// in the view of each of its parents up to the frame's room.
bool reachable(Form* form, QWidget* w, QWidget* room)
{
    QScrollArea* body = form->bodyArea();
    const QSize view = body->viewport()->size();
    QPoint corner(qMin(4, w->width() / 2), qMin(4, w->height() / 2));
    if (body->widget()->isAncestorOf(w)) {
        body->ensureWidgetVisible(w, 0, 0);
        if (w->width() > view.width())
            corner.setX(w->width() / 2);
        if (w->height() > view.height())
            corner.setY(w->height() / 2);
    }
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (!p->rect().contains(w->mapTo(p, corner)))
            return false;
        if (p == room)
            return true;
    }
    return false;
}

class ScreenFit : public FormTest {};

TEST_F(ScreenFit, EveryControlOfEveryFormCanBeReachedAt1366x768)
{
    registerProgramForms();
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    fixture::documentAreas();
    // The frame maximised on a 1366x768 screen: the desktop's panel and the title bar take
    // some 70 pixels, and the frame shows its status bar.
    frame->statusBar()->show();
    frame->resize(1366, 768 - 70);
    pump();
    QWidget* room = frame->area()->viewport();
    QSet<QString> seen;
    for (const DispatchRow& r : dispatchTable()) {
        if (r.rule == InstanceRule::None || !isFormRegistered(r.formClass) || seen.contains(r.formClass))
            continue;
        seen.insert(r.formClass);
        SCOPED_TRACE((r.code + QLatin1Char(' ') + r.formClass).toStdString());
        const QList<Form*> before = frame->forms();
        Abre_prs(r.code);
        pump();
        Form* form = nullptr;
        for (Form* f : frame->forms())
            if (!before.contains(f))
                form = f;
        ASSERT_TRUE(form);
        QList<QTabWidget*> tabs = form->findChildren<QTabWidget*>();
        tabs.prepend(nullptr); // the form as it opens
        for (QTabWidget* tab : tabs) {
            for (int page = 0; page < (tab ? tab->count() : 1); ++page) {
                if (tab)
                    tab->setCurrentIndex(page);
                pump();
                for (QWidget* w : form->findChildren<QWidget*>()) {
                    const QString name = w->objectName();
                    if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !w->isVisible() || w->width() == 0
                        || w->height() == 0 || partOfAnother(w, form))
                        continue;
                    EXPECT_TRUE(reachable(form, w, room)) << name.toStdString();
                }
            }
        }
        form->Cier_frm();
        pump();
    }
    EXPECT_TRUE(seen.contains(QStringLiteral("FrmUSUA")));
}

// Windows opened one after another are placed where the frame has room, never past its edge.
TEST_F(ScreenFit, FormsOpenedOneAfterAnotherStayInsideTheFrame)
{
    logIn(QStringLiteral("ADMIN"), QStringLiteral("9"));
    fixture::documentAreas();
    frame->statusBar()->show();
    frame->resize(1366, 768 - 70);
    pump();
    const QRect room = frame->area()->viewport()->rect();
    for (const char* code : {"YTA", "YTB", "YTC", "YTD", "YTA", "YY"}) {
        SCOPED_TRACE(code);
        Abre_prs(QString::fromLatin1(code));
        pump();
        QMdiSubWindow* sub = frame->area()->activeSubWindow();
        ASSERT_TRUE(sub);
        EXPECT_TRUE(room.contains(sub->geometry()))
            << sub->geometry().x() << "," << sub->geometry().y() << " " << sub->width() << "x" << sub->height();
    }
}

} // namespace
} // namespace velmor::test
