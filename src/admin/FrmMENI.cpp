/*
 * Fills a small pop-up tree with one branch of the menu and opens the item picked in it. Most_ctx
 * stores the prefix in the hidden box before it shows and activates the window, because the
 * activation is what makes Arma_ctx read that box and fill the tree. A click or the Return key
 * leads to openSelected, which hands the item's code to Abre_prs and closes the window. Closing
 * also deletes it.
 */
#include "admin/FrmMENI.h"

#include "admin/dispatch.h"
#include "admin/menutree.h"
#include "core/params.h"
#include "framework/FrmMDIS.h"
#include "framework/convert.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

FrmMENI::FrmMENI(QWidget* owner)
    : QWidget(owner), tree_(new QTreeWidget(this)), prefix_(new QLineEdit(this)),
      aceptar_(new QPushButton(QStringLiteral("&Aceptar"), this)), bar_(new QToolBar(this))
{
    setObjectName(QStringLiteral("FrmMENI"));
    setWindowTitle(QStringLiteral("MENÚ CONTEXTUAL (") + par().Base_par + QLatin1Char(')'));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Closing destroys the window, so the pointer Most_ctx returns must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    tree_->setObjectName(QStringLiteral("Menu_tvw"));
    tree_->setToolTip(QStringLiteral("Menú Contextual"));
    tree_->setHeaderHidden(true);
    // The tree receives key presses before this window does, so Return and the closing keys are
    // caught on their way to it.
    tree_->installEventFilter(this);
    prefix_->setObjectName(QStringLiteral("Meni_trb"));
    prefix_->hide();
    aceptar_->setObjectName(QStringLiteral("Aceptar"));
    aceptar_->hide();
    bar_->setObjectName(QStringLiteral("Comm_bar"));
    bar_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tree_);
    resize(twipsToPx(3120), twipsToPx(1155));
    connect(tree_, &QTreeWidget::itemClicked, this, [this] { openSelected(); });
}

FrmMENI* FrmMENI::Most_ctx(const QString& prefix, QWidget* owner)
{
    if (!owner)
        owner = FrmMDIS::instance();
    auto* w = new FrmMENI(owner);
    w->prefix_->setText(prefix);
    // Centre minus centre gives the top left corner: in an owner 1000 pixels wide (centre 499), a
    // window 200 wide (centre 99) starts at 400. Without any owner the position is left to the
    // system.
    if (owner)
        w->move(owner->mapToGlobal(owner->rect().center()) - w->rect().center());
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void FrmMENI::Arma_ctx()
{
    tree_->hide();
    const QString prefix = prefix_->text();
    fillMenuTree(tree_, branchView(par().Urgt_par.toInt(), par().Acce_par, prefix), int(prefix.size()),
                 [](const MenuItem& item) {
                     // The inactive state is tested first, so an inactive item shows "Condicional"
                     // even if it is runnable. openSelected accepts "Autorizado" alone, so these
                     // names decide what can be opened.
                     const char* image = !item.active() ? "Condicional" : item.runnable() ? "Autorizado" : "Prohibido";
                     return qMakePair(item.name, QString::fromLatin1(image));
                 });
    tree_->show();
}

void FrmMENI::openSelected()
{
    QTreeWidgetItem* node = tree_->currentItem();
    if (!node || nodeImage(node) != QLatin1String("Autorizado"))
        return;
    Abre_prs(nodeCode(node), false, QString());
    close();
}

bool FrmMENI::event(QEvent* e)
{
    // Every activation reads the branch anew.
    if (e->type() == QEvent::WindowActivate)
        Arma_ctx();
    return QWidget::event(e);
}

bool FrmMENI::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == tree_ && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openSelected();
            return true;
        }
        if (key == Qt::Key_F12 || key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// Serves the closing keys when they reach the window itself and not the tree, whose filter has
// already used them up.
void FrmMENI::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F12 || e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace velmor
