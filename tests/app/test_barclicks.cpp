// The values bar of a value egress and of a bank deposit clicked right after the header, the body
// scrolled down to it: leaving the number sends the keyboard to the date, and the one click on
// "Nuevo" still opens the line panel.
#include "app/moneyroad.h"

#include <QWindow>

namespace velmor::test {
namespace {

class BarClicks : public MoneyRoad {
protected:
    // A click as the mouse makes it: pressed and let go at one point of the window, on whatever
    // lies there at each moment.
    static void click(QWidget* w)
    {
        QWindow* window = w->window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(w->mapToGlobal(w->rect().center())));
        pump();
    }
    static QString focused()
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    static bool inView(FrmGENE* f, const QWidget* w)
    {
        const QRect seen(w->mapTo(f->bodyArea()->viewport(), QPoint()), w->size());
        return f->bodyArea()->viewport()->rect().contains(seen);
    }
};

TEST_F(BarClicks, OneClickOnTheValuesNuevoRightAfterTheHeaderOpensTheLinePanel)
{
    firstMasters();
    for (const char* code : {"REAC", "REAA"}) {
        SCOPED_TRACE(code);
        Abre_prs(QLatin1String(code));
        pump();
        auto* f = qobject_cast<FrmGENE*>(documentForm(QLatin1String(code)));
        ASSERT_TRUE(f);
        settle(f);
        choose(f, QStringLiteral("Nuevo"));
        enter(f, "Enti_trb", QStringLiteral("0001"));
        for (int i = 0; i < 4 && focused() != u"Nume_trb"; ++i)
            key(f, Qt::Key_Tab);
        ASSERT_EQ(focused(), QStringLiteral("Nume_trb"));
        ASSERT_FALSE(find<QLineEdit>(f, "Nume_trb")->text().trimmed().isEmpty()) << "the number is proposed";
        ASSERT_EQ(find<QTabWidget>(f, "Detalle")->currentWidget(), f->Detalle_page(1));

        // The wheel brings the values bar up, the date out of sight above.
        auto* bar = find<QToolBar>(f, "Valo_bar");
        QScrollBar* scroll = f->bodyArea()->verticalScrollBar();
        scroll->setValue(bar->mapTo(f->bodyArea()->widget(), QPoint()).y() - 60);
        pump();
        ASSERT_FALSE(inView(f, find<QWidget>(f, "Fech_trb")));
        QWidget* nuevo = nullptr;
        for (QAction* a : bar->actions())
            if (a->data().toString() == u"Nuevo")
                nuevo = bar->widgetForAction(a);
        ASSERT_TRUE(nuevo && inView(f, nuevo));

        click(nuevo);
        EXPECT_TRUE(f->Datos()->isEnabled()) << "the number was read as the click left it";
        EXPECT_FALSE(find<QGroupBox>(f, "Valo_act")->isHidden()) << "the click was lost";
        EXPECT_EQ(focused(), QStringLiteral("Valo_dat(1)"));
        close(f);
    }
}

} // namespace
} // namespace velmor::test
