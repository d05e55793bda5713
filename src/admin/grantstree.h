#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

// The grant states of a menu code for the user or work group being edited.
namespace GrantState {
inline const QString Prohibido = QStringLiteral("Prohibido");     // not granted
inline const QString Condicional = QStringLiteral("Condicional"); // granted to the user's work group only
inline const QString Autorizado = QStringLiteral("Autorizado");   // granted to the record itself
} // namespace GrantState

// The shared small images: the three grant states, "Usuario", "Grupo", "Excel" (the mark of
// a stored spreadsheet template), the signs "Mas" and "Menos", "Blanco" and "Ok".
QVariantMap Chic_ico();

// Fills the tree with every menu code and the state it has for the user or group of the code
// (an unknown or empty code: every node "Prohibido"). Nodes are added in code order; a code
// whose parent is not among the codes already added goes to the top. With full access the
// node texts end with the code.
void Llen_pres(QTreeWidget* tree, const QString& code, const QString& level);

// The menu code of a node.
QString Pres_cod(const QTreeWidgetItem* node);
// The state of a node.
QString Pres_est(const QTreeWidgetItem* node);
// Gives the node and everything below it the state.
void Pres_img(QTreeWidgetItem* node, const QString& state);
// The double click on the selected node: a withheld code is granted with the path that leads
// to it and everything below it; a granted one is withdrawn with everything below it once the
// user agrees; a code held through the group stays as it is.
void Pres_dbl(QTreeWidget* tree);
// The codes the record is granted itself, in the tree's order.
QStringList Pres_aut(const QTreeWidget* tree);

} // namespace velmor
