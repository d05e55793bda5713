#pragma once

#include <QString>
#include <QStringList>

namespace velmor {

// A context menu of the given texts at the mouse pointer. An element that is "-" (blanks
// around it allowed) is a separator. Popup returns the chosen element as it was given, or ""
// when the menu was closed without a choice. It keeps nothing between calls.
class cPopupMenu {
public:
    QString Popup(const QStringList& items) const;
};

} // namespace velmor
