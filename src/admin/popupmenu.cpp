#include "admin/popupmenu.h"

#include "core/ui.h"
#include "framework/seams.h"

namespace velmor {

QString cPopupMenu::Popup(const QStringList& items) const
{
    // Modal like a message box: the frame's timers wait for it.
    ModalPause pause;
    return seams().popupMenu(items);
}

} // namespace velmor
