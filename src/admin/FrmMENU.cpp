#include "admin/FrmMENU.h"

#include "admin/FrmBARR.h"
#include "admin/dispatch.h"
#include "admin/menutree.h"
#include "core/params.h"
#include "framework/FrmMDIS.h"
#include "framework/convert.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace velmor {

namespace {
QPointer<FrmMENU> single;
}

FrmMENU::FrmMENU()
    : Form(QStringLiteral("FrmMENU"), QStringLiteral("MENÚ")),
      tree_(Body_new<QTreeWidget>(QStringLiteral("Menu_tvw"), 1))
{
    tree_->setHeaderHidden(true);
    tree_->setColumnCount(1);
    // Labels wider than the narrow window are shown whole: the tree scrolls sideways.
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    QFont f = tree_->font();
    f.setFamily(QStringLiteral("Verdana"));
    tree_->setFont(f);
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { openSelected(); });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this] { fitLabels(); });
    // The first click of a double-click opened the form; the second one pressed the tree and took
    // the keyboard back. The form opened keeps it.
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!opened_)
            return;
        bringForward(opened_);
        if (QWidget* f = QApplication::focusWidget(); !f || (f != opened_ && !opened_->isAncestorOf(f)))
            opened_->setFocus(Qt::OtherFocusReason);
    });

    int height = twipsToPx(6450);
    if (!par().sw(QStringLiteral("AV")).isEmpty())
        if (const QScreen* s = QApplication::primaryScreen())
            height = s->geometry().height() - twipsToPx(420);
    resize(twipsToPx(3675), height);
}

FrmMENU* FrmMENU::instance() { return single; }

FrmMENU* FrmMENU::Most_men()
{
    if (!single) {
        single = new FrmMENU;
        // The help topic of the menu is "01".
        Most_frm(single, QStringLiteral("01"));
        single->Arma_men();
    } else {
        bringForward(single);
    }
    // The arrows move in the tree at once.
    single->tree_->setFocus(Qt::OtherFocusReason);
    return single;
}

void FrmMENU::Arma_men()
{
    tree_->hide();
    const bool codes = fullAccess(par().Acce_par);
    fillMenuTree(tree_, menuView(par().Urgt_par.toInt(), par().Acce_par), 0, [codes](const MenuItem& item) {
        QString text = item.name;
        if (item.runnable() && codes)
            text += QStringLiteral(" (") + item.code + QLatin1Char(')');
        return qMakePair(text, QString::fromLatin1(item.runnable() ? "Play" : "Carpeta"));
    });
    if (tree_->topLevelItemCount() > 0) {
        tree_->setCurrentItem(tree_->topLevelItem(0));
    } else if (menuIsEmpty()) {
        // An environment without a menu: the exchange window imports one.
        if (Form* exchange = newFormOrTell(QStringLiteral("FrmIMEN"), QStringLiteral("XDBB")))
            Most_frm(exchange, QStringLiteral("XDBB"), QString(), true);
    }
    tree_->show();
    fitLabels();
}

// The window widens to the labels shown, up to half the frame's room: beyond it the tree scrolls
// sideways. It never narrows, so that the window does not jump as branches open and close.
void FrmMENU::fitLabels()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || !sub->mdiArea() || sub->isMaximized())
        return;
    tree_->header()->resizeSections(QHeaderView::ResizeToContents);
    const int labels = tree_->header()->sectionSize(0);
    const int scrollBar = tree_->verticalScrollBar()->isVisible() ? 0 : tree_->verticalScrollBar()->sizeHint().width();
    const int wanted = sub->width() + labels - tree_->viewport()->width() + scrollBar;
    const int width = std::min(wanted, sub->mdiArea()->viewport()->width() / 2);
    if (width > sub->width())
        sub->resize(width, sub->height());
}

void FrmMENU::openSelected()
{
    QTreeWidgetItem* node = tree_->currentItem();
    opened_ = nullptr;
    if (!node || nodeImage(node) != QLatin1String("Play"))
        return;
    Abre_prs(nodeCode(node), false, QString());
    if (FrmMDIS* frame = FrmMDIS::instance())
        if (QMdiSubWindow* sub = frame->area()->activeSubWindow())
            if (auto* f = qobject_cast<Form*>(sub->widget()); f && f != this)
                opened_ = f;
}

bool FrmMENU::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const auto mods = k->modifiers() & ~Qt::KeypadModifier;
        if (k->key() == Qt::Key_F5 && mods == Qt::NoModifier) {
            Arma_men();
            return true;
        }
        if (watched == tree_ && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
            openSelected();
            return true;
        }
    }
    return Form::eventFilter(watched, e);
}

void installMenuHooks(FrmMDIS* frame)
{
    frame->onMenuTree = [] { FrmMENU::Most_men(); };
    frame->onQuickBar = [] { FrmBARR::Most_bar(); };
}

} // namespace velmor
