/*
 * Shows the statistical parameters as a tree and moves them by cut and paste, leaving the checks
 * and the writes to the functions of statparameters. nodes_ and items_ are parallel lists in load
 * order, filled together by Estr_crg. The form counts nodes from 1, with 0 for none, while the
 * lists and those functions count from 0. The cut node is kept as such an index in the tree's Tag
 * property, so it holds only while the load order stands. A successful paste or removal reads the
 * tree again.
 */
#include "clinical/statistics/FrmUEST.h"

#include "core/ui.h"
#include "framework/convert.h"
#include "framework/progress.h"
#include "framework/twips.h"
#include "framework/vocabulary.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmor {

namespace {

// The fore colour of the cut node, and of every other.
constexpr int CutColor = 12632256;
constexpr int NormalColor = 1;

// The null test is needed because node() gives null for an index past the end of items_, as when a
// reload brought fewer parameters.
void paint(QTreeWidgetItem* item, int bgr)
{
    if (item)
        item->setForeground(0, colorFromSystem(bgr));
}

} // namespace

FrmUEST::FrmUEST() : Form(QStringLiteral("FrmUEST"), QStringLiteral("UBICACIÓN DE PARÁMETROS ESTADÍSTICOS"))
{
    Arma_bar({});
    // No action is ever set here: the tree works at rest, outside the data frame.
    auto* datos = Body_new<QWidget>(QStringLiteral("Estr_frm"), 1);
    auto* layout = new QVBoxLayout(datos);
    Estr_bar = Tool_new(datos, QStringLiteral("Estr_bar"),
                        {QStringLiteral("Uno"), QStringLiteral("Dos"), QStringLiteral("Tres"), QStringLiteral("Cuatro"),
                         QStringLiteral("Cinco")},
                        [this](const QString& word) { command(word); });
    const QHash<QString, QString> tips{{QStringLiteral("Uno"), QStringLiteral("Cortar")},
                                       {QStringLiteral("Dos"), QStringLiteral("Pegar Insertando")},
                                       {QStringLiteral("Tres"), QStringLiteral("Pegar Agregando")},
                                       {QStringLiteral("Cuatro"), QStringLiteral("Pegar en Título")},
                                       {QStringLiteral("Cinco"), QStringLiteral("Quitar de Título")}};
    for (QAction* a : Estr_bar->actions())
        if (tips.contains(a->data().toString()))
            a->setToolTip(tips.value(a->data().toString()));
    Estr_tvw = Ctrl_new<QTreeWidget>(datos, QStringLiteral("Estr_tvw"));
    Estr_tvw->setHeaderHidden(true);
    Estr_tvw->setProperty("Tag", QString());
    layout->setStretchFactor(Estr_tvw, 1);
    Tabi_ord({Estr_tvw});
    Estr_crg();
    resize(twipsToPx(5400), twipsToPx(6600));
}

void FrmUEST::Estr_crg()
{
    Relo_cur(true);
    Estr_tvw->hide();
    Estr_tvw->clear();
    // clear() deletes the items, so their old pointers must leave items_ as well.
    items_.clear();
    nodes_ = Arbo_est();
    // n.under is -1 or the index of an earlier node, so the parent's item is already in items_
    // when its child is made.
    for (const ParameterNode& n : nodes_) {
        QTreeWidgetItem* parent = n.under >= 0 ? items_[n.under] : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent, {n.name}) : new QTreeWidgetItem(Estr_tvw, {n.name});
        item->setData(0, Qt::UserRole, QStringLiteral("E") + n.code);
        items_.append(item);
    }
    Estr_tvw->expandAll();
    Estr_tvw->show();
    Relo_cur(false);
}

int FrmUEST::cutIndex() const { return Estr_tvw->property("Tag").toString().toInt(); }

QTreeWidgetItem* FrmUEST::node(int index) const
{
    return index >= 1 && index <= items_.size() ? items_[index - 1] : nullptr;
}

// With no current item indexOf gives -1, which the added 1 turns into 0.
int FrmUEST::selectedIndex() const { return int(items_.indexOf(Estr_tvw->currentItem())) + 1; }

// Quit_nod indexes nodes_ with the selected index minus 1 and does not test it, so it must be
// reached through this guard.
void FrmUEST::command(const QString& word)
{
    // With no parameter, or none selected, there is nothing to move.
    if (selectedIndex() == 0)
        return;
    if (word == QLatin1String("Uno"))
        Cort_nod();
    else if (word == QLatin1String("Dos"))
        Pega_nod(Paste::Before);
    else if (word == QLatin1String("Tres"))
        Pega_nod(Paste::After);
    else if (word == QLatin1String("Cuatro"))
        Pega_nod(Paste::Into);
    else if (word == QLatin1String("Cinco"))
        Quit_nod();
}

// Cutting the node that is already cut cancels the cut. With 3 cut and 5 selected, 3 gets its
// normal colour back and Tag becomes "5"; a second press on 5 empties Tag.
void FrmUEST::Cort_nod()
{
    const int cut = cutIndex(), selected = selectedIndex();
    if (cut)
        paint(node(cut), NormalColor);
    if (selected != cut) {
        paint(node(selected), CutColor);
        Estr_tvw->setProperty("Tag", QString::number(selected));
    } else {
        Estr_tvw->setProperty("Tag", QString());
    }
}

// After a refusal or a failed write the cut stays pending, so another target can be tried.
void FrmUEST::Pega_nod(Paste how)
{
    const int cut = cutIndex();
    if (!cut)
        return;
    const QString why = Ubic_ctr(nodes_, cut - 1, selectedIndex() - 1, how);
    if (!why.isEmpty()) {
        Mens_box(why, MB::Exclamation);
        return;
    }
    Relo_cur(true);
    const bool done = Ubic_peg(nodes_, cut - 1, selectedIndex() - 1, how);
    Relo_cur(false);
    if (!done)
        return;
    // The paste changes the order of the parameters, so the old index could name another node
    // after the reload.
    Estr_tvw->setProperty("Tag", QString());
    Estr_crg();
}

void FrmUEST::Quit_nod()
{
    Relo_cur(true);
    const bool done = Ubic_qui(nodes_[selectedIndex() - 1].code);
    Relo_cur(false);
    // The load order does not change: a pending cut stays on its index.
    if (done)
        Estr_crg();
}

} // namespace velmor
