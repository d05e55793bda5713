#pragma once

// The statistical parameters of the clinical history (ESTADIST_PRIN) as their master, their
// placement tree and the statistical query keep them: the tree every form builds, the options
// of a parameter with their in-use marks, and the placement moves.
#include <QList>
#include <QString>

namespace velmor {

// One node of the parameters' tree: the valid parameters in the order of (orde_ehc, esta_ehc),
// each under its parent's node when that node came before it.
struct ParameterNode {
    QString code;   // esta_ehc
    QString name;   // nomb_ehc
    QString kind;   // tipo_ehc
    QString parent; // esta_ehc_padr as stored ("" for none)
    // The index of the node it hangs from, -1 at the root. A parent that is cancelled, missing,
    // placed later or the node's own descendant cannot hold it: the node stands at the root.
    int under = -1;
};
QList<ParameterNode> Arbo_est();
// The same placing over nodes already read (code, parent in load order).
void Arbo_ubi(QList<ParameterNode>& nodes);

// ---- the options of a parameter ----

struct StatOption {
    QString code;       // opci_eho
    QString name;       // nomb_eho
    bool inUse = false; // an attention recorded it for the parameter
};
// The parameter's options by code, marked when an attention chose them.
QList<StatOption> Opci_est(const QString& parameter);

// The rows to store for the grid's rows and the parameter's type: options ("O") give every row
// with a text a code "O<n>", numbering on from the highest number among the codes; a coded table
// ("C") keeps the rows with a code (an empty text stays empty); any other type stores none.
QList<StatOption> Opci_cod(const QString& kind, const QList<StatOption>& rows);
// The first code that two stored rows would share ("" when none).
QString Opci_rep(const QList<StatOption>& rows);
// Rewrites the options of the parameter: inside the caller's save.
bool Opci_grb(const QString& parameter, const QList<StatOption>& stored);

// True when `parent` is the parameter itself or hangs, however deep, from it: choosing it as the
// parameter's parent would make the parameter its own ancestor.
bool Padr_cic(const QString& parameter, const QString& parent);

// ---- placement ----

enum class Paste { Before, After, Into };
// Renumbers every node 10, 20, ... in the tree's order and gives the cut node the order of the
// selected one minus 5 (Before) or plus 5 (After, Into); Into also hangs it from the selected
// one. One transaction: all of it or nothing. Indexes are those of `nodes` (0-based).
bool Ubic_peg(const QList<ParameterNode>& nodes, int cut, int selected, Paste how);
// Why a paste cannot be made ("" when it can): a node pasted into itself or into one of its
// descendants, or more parameters than the orders of ten can number.
QString Ubic_ctr(const QList<ParameterNode>& nodes, int cut, int selected, Paste how);
// The parameter leaves its title.
bool Ubic_qui(const QString& parameter);

} // namespace velmor
