/*
 * Shows the menu codes as a tree marked with each one's grant state, and lets a double click
 * change it. Llen_pres fills the tree from the tables, Pres_dbl changes states, and Pres_aut
 * collects the codes to be granted. Between those calls the nodes themselves hold everything: the
 * code under Qt::UserRole and the state as the icon key, so changing a node's icon changes its
 * grant. Nothing is stored in the database here.
 */
#include "admin/grantstree.h"

#include "admin/logic/grants.h"
#include "core/literals.h"
#include "core/sqlexec.h"
#include "core/ui.h"
#include "framework/form.h"
#include "framework/listviews.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QSet>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace velmor {

QVariantMap Chic_ico()
{
    // The icons are taken from the application's style at each call, so a map built earlier does
    // not follow a later change of style.
    QStyle* s = QApplication::style();
    QVariantMap m;
    m.insert(GrantState::Prohibido, QVariant::fromValue(s->standardIcon(QStyle::SP_DialogCancelButton)));
    m.insert(GrantState::Condicional, QVariant::fromValue(s->standardIcon(QStyle::SP_MessageBoxQuestion)));
    m.insert(GrantState::Autorizado, QVariant::fromValue(s->standardIcon(QStyle::SP_DialogApplyButton)));
    m.insert(QStringLiteral("Usuario"), QVariant::fromValue(s->standardIcon(QStyle::SP_FileIcon)));
    m.insert(QStringLiteral("Grupo"), QVariant::fromValue(s->standardIcon(QStyle::SP_DirIcon)));
    m.insert(QStringLiteral("Excel"),
             QVariant::fromValue(QIcon::fromTheme(QStringLiteral("x-office-spreadsheet"),
                                                  s->standardIcon(QStyle::SP_FileDialogContentsView))));
    // The sign marks of the lists that add or subtract what a row stands for.
    m.insert(QStringLiteral("Mas"), QVariant::fromValue(s->standardIcon(QStyle::SP_ArrowUp)));
    m.insert(QStringLiteral("Menos"), QVariant::fromValue(s->standardIcon(QStyle::SP_ArrowDown)));
    m.insert(QStringLiteral("Blanco"), QVariant::fromValue(QIcon()));
    m.insert(QStringLiteral("Ok"), QVariant::fromValue(s->standardIcon(QStyle::SP_DialogApplyButton)));
    return m;
}

void Llen_pres(QTreeWidget* tree, const QString& code, const QString& level)
{
    if (!tree)
        return;
    // Repainting is off while the nodes are added, and must be switched on again at the end or the
    // tree stays frozen.
    tree->setUpdatesEnabled(false);
    tree->clear();
    const QString who = Lite_txt(code);
    QSet<QString> own, group;
    const Recordset u =
        Abre_rst(QStringLiteral("select usua_rgt, usua_rgt_grup from [USUARIOS_PRIN] where usua_usu = ") + who);
    // An unknown code leaves both sets empty, and every node then shows as Prohibido.
    if (u.isOpen() && !u.eof()) {
        for (const QString& c : ownGrants(u.field(0).toInt()))
            own.insert(c);
        if (!u.isNull(1))
            for (const QString& c : ownGrants(u.field(1).toInt()))
                group.insert(c);
    }
    // The levels are compared as text: "8" and "9" show the codes, but "10" would not, since "1"
    // sorts before "8".
    const bool showCode = level >= QLatin1String("8");
    QHash<QString, QTreeWidgetItem*> nodes;
    for (Recordset rs = Abre_rst(QStringLiteral("select pres_prs, nomb_prs, pres_prs_madr from [PRESTACI_PRIN] "
                                                "order by pres_prs"));
         !rs.eof(); rs.moveNext()) {
        const QString key = rs.text(0);
        QString text = rs.text(1);
        if (showCode)
            text += QStringLiteral(" (") + key + QLatin1Char(')');
        auto* node = new QTreeWidgetItem(QStringList{text});
        node->setData(0, Qt::UserRole, key);
        // A parent is found only if its row was read earlier, so the order by code matters: a node
        // whose parent sorts later or does not exist lands at the top level.
        if (QTreeWidgetItem* parent = nodes.value(rs.text(2)))
            parent->addChild(node);
        else
            tree->addTopLevelItem(node);
        nodes.insert(key, node);
        // The user's own grant wins over the group's. Condicional marks a code held through the
        // group alone.
        Icsm_lvw(node, own.contains(key)     ? GrantState::Autorizado
                       : group.contains(key) ? GrantState::Condicional
                                             : GrantState::Prohibido);
    }
    tree->setUpdatesEnabled(true);
}

QString Pres_cod(const QTreeWidgetItem* node) { return node ? node->data(0, Qt::UserRole).toString() : QString(); }

QString Pres_est(const QTreeWidgetItem* node) { return node ? node->data(0, CellRole::IconKey).toString() : QString(); }

void Pres_img(QTreeWidgetItem* node, const QString& state)
{
    Icsm_lvw(node, state);
    // Lets the window repaint as the state spreads, but also lets other events run before the
    // subtree is finished.
    ui().processEvents();
    for (int i = 0; i < node->childCount(); ++i)
        Pres_img(node->child(i), state);
}

void Pres_dbl(QTreeWidget* tree)
{
    // A double click while a state is still spreading would spread over it.
    static bool spreading = false;
    QTreeWidgetItem* node = tree ? tree->currentItem() : nullptr;
    if (!node || spreading)
        return;
    const QString state = Pres_est(node);
    spreading = true;
    if (state == GrantState::Prohibido) {
        // Authorizing a node authorizes its ancestors, but not their other branches. With A over
        // B, and B over C and D, a double click on a prohibited C marks C, B and A and leaves D as
        // it was.
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            Icsm_lvw(up, GrantState::Autorizado);
        Pres_img(node, GrantState::Autorizado);
    } else if (state == GrantState::Autorizado) {
        // Prohibiting covers the whole subtree, Condicional nodes included, and leaves the
        // ancestors authorized. A double click on a node that is itself Condicional changes
        // nothing.
        if (Mens_box(QStringLiteral("Desea Deshabilitar Esta Prestación y Subsiguientes ??"), MB::OkCancel)
            == Answer::Ok)
            Pres_img(node, GrantState::Prohibido);
    }
    spreading = false;
}

QStringList Pres_aut(const QTreeWidget* tree)
{
    QStringList codes;
    if (!tree)
        return codes;
    // The iterator takes a non-const tree, though nothing is changed. Parents come before their
    // children, and Condicional nodes are left out, so group grants do not turn into the user's
    // own.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        if (Pres_est(*it) == GrantState::Autorizado)
            codes << Pres_cod(*it);
    return codes;
}

} // namespace velmor
