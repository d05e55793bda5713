#pragma once

#include "clinical/statistics/logic/statparameters.h"
#include "framework/form.h"

class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor {

// The placement of the history's statistical parameters: their tree, in which a parameter is cut
// and pasted before or after another, into a title, or taken out of its title. It writes only the
// order and the parent of the parameters, outside the save lock.
class FrmUEST final : public Form {
    Q_OBJECT
public:
    FrmUEST();

    // The buttons of Estr_bar by their tags: "Uno" cut, "Dos" paste before, "Tres" paste after,
    // "Cuatro" paste into the title, "Cinco" out of the title.
    void command(const QString& word);
    // Reads the parameters into the tree again.
    void Estr_crg();
    // The index (from 1) of the cut node, 0 when none is cut.
    int cutIndex() const;

private:
    void Cort_nod();
    void Pega_nod(Paste how);
    void Quit_nod();
    // The node of an index (from 1), and the index of the selected node (0 when none).
    QTreeWidgetItem* node(int index) const;
    int selectedIndex() const;

    QToolBar* Estr_bar;
    QTreeWidget* Estr_tvw;
    QList<ParameterNode> nodes_;
    QList<QTreeWidgetItem*> items_;
};

} // namespace velmor
