#pragma once

// Opens an entity read-only in the form of its type (customers and prospects, suppliers,
// senders and destinations); other types open nothing.
#include <QString>

namespace velmor {

// With an empty type, `code` is the entity's key and type and code are read from it.
void Enti_abr(const QString& type, const QString& code);

} // namespace velmor
