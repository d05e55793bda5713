#include "admin/plusKey.h"

#include "admin/dispatch.h"
#include "admin/logic/grants.h"
#include "admin/popupmenu.h"
#include "core/ui.h"
#include "framework/lookups.h"
#include "framework/startparams.h"
#include "framework/vocabulary.h"

#include <QLineEdit>
#include <QPointer>

namespace velmor {

void Tecl_mas(QWidget* field, int keyCode, int modifiers, const QString& menuCode, const QString& searchType,
              const QString& searchFilter)
{
    if (keyCode != KeyPlusMain && keyCode != KeyPlusPad)
        return;
    // Ctrl counts only alone: with Shift or Alt as well it is another key.
    const bool ctrl = (Qt::KeyboardModifiers(modifiers) & ~Qt::KeypadModifier) == Qt::ControlModifier;
    const bool searchable = !(searchType + searchFilter).isEmpty();
    const bool interactive = inicio().Mint_par;

    QString choice;
    if (searchable && !ctrl && !interactive) {
        choice = QStringLiteral("+Buscar");
    } else if (ctrl || interactive) {
        QStringList items;
        if (searchable && !ctrl)
            items << QStringLiteral("+Buscar") << QStringLiteral("-");
        items << Act::Nuevo << Act::Abrir << Act::Ver << Act::Anular << Act::Eliminar;
        choice = cPopupMenu().Popup(items);
    }
    if (choice.isEmpty())
        return;
    if (choice == QLatin1String("+Buscar")) {
        Busq_tec(keyCode, searchType, field, searchFilter);
        return;
    }
    if (auto* box = qobject_cast<QLineEdit*>(field))
        box->clear();
    if (!mayJumpTo(menuCode)) {
        Mens_box(QStringLiteral("Su Menú No Contempla Esta Prestación !!"), MB::Critical);
        return;
    }
    // No key reaches the field while the master form loads and starts its action.
    QPointer<QWidget> origin(field);
    if (origin)
        origin->setEnabled(false);
    Abre_prs(menuCode, true, choice);
    if (origin)
        origin->setEnabled(true);
}

} // namespace velmor
