#pragma once

#include "admin/logic/grants.h"

#include <QIcon>
#include <QString>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

// The small images of the menu trees, by key: "Play" (an item that opens a window),
// "Carpeta" (a folder), "Autorizado", "Condicional" and "Prohibido".
QIcon menuIcon(const QString& key);

// Fills a tree with the items of a view, in their order. Granted items hang by their code (the
// parent is the code less its last letter), the whole table by pres_prs_madr. A parent code
// shorter than `prefixLength` makes a top node, and so does a parent that is not in the tree:
// an item is never lost because its parent is missing. `describe` gives each node its text and
// image key.
void fillMenuTree(QTreeWidget* tree, const MenuView& view, int prefixLength,
                  const std::function<QPair<QString, QString>(const MenuItem&)>& describe);

// The node's menu code (CellRole::Key) and image key (CellRole::IconKey).
QString nodeCode(const QTreeWidgetItem* node);
QString nodeImage(const QTreeWidgetItem* node);
// The node of a menu code, or nullptr.
QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& code);

} // namespace velmor
