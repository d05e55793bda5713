/*
 * Opens the shared look-up windows through function slots that the windows fill in themselves, so
 * a form can ask for a search, a selection or an alert list without including the window's code.
 * Each opener tests its slot first, because calling an empty std::function throws; an empty slot
 * ends in a notice to the user instead.
 */
#include "framework/lookups.h"

#include "core/ui.h"
#include "core/values.h"
#include "framework/FrmMDIS.h"
#include "framework/convert.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace velmor {

namespace {

// A missing window is told in the status bar of the window that holds the origin.
void tellMissing(QWidget* origin, const QString& text) { showNotice(text, origin); }

} // namespace

LookupWindows& lookupWindows()
{
    // Built on the first call, so a window can register its opener whenever it is created.
    static LookupWindows windows;
    return windows;
}

int searchKeyCode(const QKeyEvent* event)
{
    // A null event counts as any other key and gives 0, which Busq_tec ignores.
    if (!event || event->key() != Qt::Key_Plus)
        return 0;
    return event->modifiers() & Qt::KeypadModifier ? KeyPlusPad : KeyPlusMain;
}

void Busq_abr(const QString& type, QWidget* origin, const QString& filter)
{
    if (!lookupWindows().searchModeless) {
        tellMissing(origin, QStringLiteral("La Ventana de Búsqueda no Está Disponible"));
        return;
    }
    lookupWindows().searchModeless(type, origin, filter);
}

void Busq_tec(int keyCode, const QString& type, QWidget* origin, const QString& filter)
{
    if (keyCode != KeyPlusMain && keyCode != KeyPlusPad)
        return;
    if (!lookupWindows().searchModal) {
        tellMissing(origin, QStringLiteral("La Ventana de Búsqueda no Está Disponible"));
        return;
    }
    {
        // The pause ends with this block, before the text is edited below.
        ModalPause pause;
        // Disabled across the yield and the window, so it cannot be typed into twice.
        if (origin)
            origin->setEnabled(false);
        ui().processEvents();
        lookupWindows().searchModal(type, origin, filter);
        if (origin) {
            origin->setEnabled(true);
            origin->setFocus();
        }
    }
    // The "+" that opened the search may have been typed into the box as well: "12+" becomes "12".
    if (auto* box = qobject_cast<QLineEdit*>(origin))
        box->setText(box->text().remove(QLatin1Char('+')));
}

void Pint_lst(QWidget* origin, const QString& sql, const QString& order1, const QString& order2, const QString& layout)
{
    if (!lookupWindows().pick) {
        tellMissing(origin, QStringLiteral("La Ventana de Selección no Está Disponible"));
        return;
    }
    ModalPause pause;
    lookupWindows().pick(origin, sql, order1, order2, layout);
    // A group picked is no longer the choice a refusal painted.
    if (origin && Vali_sel(origin->property("Tag").toString()))
        Colr_fnd(origin, normalColor());
}

void Avis_vnt(const QString& kind, const QString& code, const QString& name)
{
    if (!lookupWindows().alerts) {
        tellMissing(nullptr, QStringLiteral("La Ventana de Avisos no Está Disponible"));
        return;
    }
    lookupWindows().alerts(kind, code, name);
}

} // namespace velmor
