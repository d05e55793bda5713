#include "framework/teardown.h"

#include <QObject>

namespace velmor {

void quietChildren(QObject* owner)
{
    for (QObject* c : owner->findChildren<QObject*>()) {
        c->blockSignals(true);
        // A child's destroyed is sent all the same.
        QObject::disconnect(c, nullptr, owner, nullptr);
    }
}

} // namespace velmor
