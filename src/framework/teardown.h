#pragma once

class QObject;

namespace velmor {

// Qt takes an object's children down after the object's own destructor has run: hidden, then
// deleted one by one, they signal as they go (a window left, a tab taken away, a child destroyed),
// and a slot that hears them then runs on an object no longer of its class. A widget that connects
// what it holds to itself calls this first in its destructor: what it holds signals nothing more,
// and their destruction no longer reaches it.
void quietChildren(QObject* owner);

} // namespace velmor
