/*
 * Shows a menu view as a tree and finds its nodes again by menu code. fillMenuTree stores the code
 * and image key in each node's data, which nodeCode, nodeImage and findNode read back, so callers
 * need no table of their own.
 */
#include "admin/menutree.h"

#include "framework/listviews.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velmor {

QIcon menuIcon(const QString& key)
{
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("Play"), QStyle::SP_MediaPlay},
        {QStringLiteral("Carpeta"), QStyle::SP_DirIcon},
        {QStringLiteral("Autorizado"), QStyle::SP_DialogYesButton},
        {QStringLiteral("Condicional"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("Prohibido"), QStyle::SP_DialogNoButton},
    };
    const auto it = standard.constFind(key);
    // Standard icons come from the application's style, so without an application, as for an
    // unknown key, the icon is empty.
    if (it == standard.constEnd() || !qApp)
        return QIcon();
    return qApp->style()->standardIcon(*it);
}

void fillMenuTree(QTreeWidget* tree, const MenuView& view, int prefixLength,
                  const std::function<QPair<QString, QString>(const MenuItem&)>& describe)
{
    tree->clear();
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const MenuItem& item : view.items) {
        // Code "ABC" hangs under "AB". An empty code is cut by 0, because chopped() may not remove
        // more than there is.
        const QString parent = view.everyItem ? item.parent : item.code.chopped(item.code.isEmpty() ? 0 : 1);
        // Only nodes already made are found, so a parent must come before its children in
        // view.items.
        QTreeWidgetItem* above = parent.size() < prefixLength ? nullptr : nodes.value(parent);
        auto* node = above ? new QTreeWidgetItem(above) : new QTreeWidgetItem(tree);
        const auto [text, image] = describe(item);
        node->setText(0, text);
        node->setData(0, CellRole::Key, item.code);
        node->setData(0, CellRole::IconKey, image);
        node->setIcon(0, menuIcon(image));
        nodes.insert(item.code, node);
    }
}

QString nodeCode(const QTreeWidgetItem* node) { return node ? node->data(0, CellRole::Key).toString() : QString(); }
QString nodeImage(const QTreeWidgetItem* node)
{
    return node ? node->data(0, CellRole::IconKey).toString() : QString();
}

QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& code)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (nodeCode(*it) == code)
            return *it;
    return nullptr;
}

} // namespace velmor
